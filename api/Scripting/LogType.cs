namespace NexilEngine
{
    // The kind of a log entry, numbered as the engine passes it to the log handler.
    public enum LogType
    {
        Error = 0,
        Assert = 1,
        Warning = 2,
        Log = 3,
        Exception = 4,
    }
}
