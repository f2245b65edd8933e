namespace NexilEngine
{
    // The shapes GameObject.CreatePrimitive makes; the values are those the engine reads.
    public enum PrimitiveType
    {
        Sphere = 0,
        Capsule = 1,
        Cylinder = 2,
        Cube = 3,
        Plane = 4,
        Quad = 5
    }
}
