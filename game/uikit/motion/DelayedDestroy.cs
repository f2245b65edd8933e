using NexilEngine;

// An object the update manager destroys once the real time passes dueTime.
public class DelayedDestroy
{
    public Object target;
    // Real seconds since start-up.
    public float dueTime;
}
