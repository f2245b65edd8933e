namespace NexilEngine
{
    // How a force reaches a body: the physics engine's own numbers.
    public enum ForceMode
    {
        Force = 0,
        Impulse = 1,
        VelocityChange = 2,
        Acceleration = 5,
    }
}
