using NexilEngine;

// The game the tweens run in: its main behaviour fills this when it wakes and
// clears it when it goes. Without one there is no black texture and nothing
// is logged, as the game's logging front logs nothing without its main
// behaviour. Main thread only.
public static class TweenGame
{
    private static ITweenGame s_Current;

    public static ITweenGame Current
    {
        get { return s_Current; }
        set { s_Current = value; }
    }

    public static Texture BlackTexture
    {
        get { return s_Current != null ? s_Current.BlackTexture : null; }
    }

    public static void LogError(object message)
    {
        if (s_Current != null)
            s_Current.LogError(message);
    }

    public static void LogWarning(object message)
    {
        if (s_Current != null)
            s_Current.LogWarning(message);
    }
}
