namespace NexilEngine
{
    // Priority of background loading threads; the numbers are the engine's thread priorities.
    public enum ThreadPriority
    {
        Low = 0,
        BelowNormal = 1,
        Normal = 2,
        High = 4,
    }
}
