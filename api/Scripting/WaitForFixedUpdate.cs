namespace NexilEngine
{
    // Resumes the coroutine after the next fixed update.
    public sealed class WaitForFixedUpdate : YieldInstruction
    {
    }
}
