namespace NexilEngine
{
    // The base class of every script component; its native half is the engine's script behaviour.
    public partial class MonoBehaviour : Behaviour
    {
    }
}
