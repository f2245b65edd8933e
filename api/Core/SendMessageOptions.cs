namespace NexilEngine
{
    // Whether a message must find a receiver; accepted and not enforced.
    public enum SendMessageOptions
    {
        RequireReceiver = 0,
        DontRequireReceiver = 1
    }
}
