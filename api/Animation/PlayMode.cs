namespace NexilEngine
{
    // Which states a play stops: those of the played state's layer, or all.
    public enum PlayMode
    {
        StopSameLayer = 0,
        StopAll = 4,
    }
}
