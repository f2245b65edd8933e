// The front-axis correction of a camera-facing billboard: none, or a turn
// about the object's up axis (180, 270 or 90 degrees) or its right axis (90
// or 270 degrees).
public enum BillboardFrontAxis
{
    None = 0,
    Up180 = 1,
    Up270 = 2,
    Up90 = 3,
    Right90 = 4,
    Right270 = 5,
}

// A billboard's roll: none, a fixed random angle, or a continuous spin.
public enum BillboardRotation
{
    None = 0,
    RandomAngle = 1,
    Spin = 2,
}

// The axis a billboard rolls about.
public enum BillboardAxis
{
    X = 0,
    Y = 1,
    Z = 2,
}
