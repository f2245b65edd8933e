namespace NexilEngine
{
    // A yield instruction the scheduler treats as any other value: the coroutine resumes next frame.
    public sealed class CoroutineYield : YieldInstruction
    {
    }
}
