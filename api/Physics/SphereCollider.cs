namespace NexilEngine
{
    // A sphere collider. Its script members come with the physics bindings.
    public class SphereCollider : Collider
    {
    }
}
