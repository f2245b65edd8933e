namespace NexilEngine
{
    // A box collider. Its script members come with the physics bindings.
    public class BoxCollider : Collider
    {
    }
}
