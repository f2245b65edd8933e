namespace NexilEngine
{
    // What a coroutine may yield to be resumed by the engine.
    public class YieldInstruction
    {
    }
}
