// The direction of a mesh trail's tip point from its object.
public enum KxTrailAxis
{
    Forward = 0,
    Back = 1,
    Right = 2,
    Left = 3,
    Up = 4,
    Down = 5,
}
