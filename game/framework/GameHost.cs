// The game's main behaviour as the framework sees it: set when the first
// one wakes, cleared when it goes; null before and after (no frame loop).
public static class GameHost
{
    private static IGameHost s_Current;

    public static IGameHost Current
    {
        get { return s_Current; }
        set { s_Current = value; }
    }
}
