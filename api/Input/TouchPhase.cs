namespace NexilEngine
{
    // The system's touch phases, numbered as the engine keeps them.
    public enum TouchPhase
    {
        Began = 0,
        Moved = 1,
        Stationary = 2,
        Ended = 3,
        Canceled = 4,
    }
}
