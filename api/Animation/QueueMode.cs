namespace NexilEngine
{
    // When a queued play starts: once the others have played, or at once.
    public enum QueueMode
    {
        CompleteOthers = 0,
        PlayNow = 2,
    }
}
