namespace NexilEngine
{
    // The frame a move or turn is measured in.
    public enum Space
    {
        World = 0,
        Self = 1,
    }
}
