namespace NexilEngine
{
    // A capsule collider. Its script members come with the physics bindings.
    public class CapsuleCollider : Collider
    {
    }
}
