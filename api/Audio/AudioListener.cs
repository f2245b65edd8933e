namespace NexilEngine
{
    // Where the scene's sounds are heard from.
    public sealed class AudioListener : Behaviour
    {
    }
}
