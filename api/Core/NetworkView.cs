namespace NexilEngine
{
    // A component of the engine's network layer; scripts only hold it.
    public sealed class NetworkView : Behaviour
    {
    }
}
