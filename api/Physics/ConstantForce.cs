namespace NexilEngine
{
    // A component that pushes its rigid body every physics step; scripts only
    // find it through the game object's shortcut.
    public sealed class ConstantForce : Component
    {
    }
}
