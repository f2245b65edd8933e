namespace NexilEngine
{
    // A collider shaped like a mesh; it has no script members of its own.
    public class MeshCollider : Collider
    {
    }
}
