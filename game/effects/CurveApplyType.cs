// The property a curve animation entry drives.
public enum CurveApplyType
{
    None = 0,
    Position = 1,
    Rotation = 2,
    Scale = 3,
    MaterialColor = 4,
    ScrollSpeed = 5,
    MeshColor = 6,
}
