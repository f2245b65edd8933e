namespace NexilEngine
{
    // A body of the 2D simulation; scripts reach it through its colliders.
    public sealed class Rigidbody2D : Component
    {
    }
}
