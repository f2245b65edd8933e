namespace NexilEngine
{
    // A simulated body. Its script members come with the physics bindings.
    public class Rigidbody : Component
    {
    }
}
