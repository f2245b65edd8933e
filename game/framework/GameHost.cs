// The game's main behaviour as the framework sees it: set when the first
// one wakes, cleared when it goes; null before and after (no frame loop).
public static class GameHost
{
    // The child of the host object that carries the default pool group.
    public const string PoolHolderName = "PoolHolder";

    // The run's states: from construction, and once the start-up sequence has run.
    public const int StateCreated = 1;
    public const int StateRunning = 3;

    private static IGameHost s_Current;

    public static IGameHost Current
    {
        get { return s_Current; }
        set { s_Current = value; }
    }
}
