namespace NexilEngine
{
    // The base of the 3D colliders; the engine's collider gives it its shape. Its script members come with the physics bindings.
    public class Collider : Component
    {
    }
}
