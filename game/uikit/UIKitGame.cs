// The game the toolkit runs in: its main behaviour fills this when it wakes
// and clears it when it goes. Without one the toolkit answers as a game
// that locks nothing. Main thread only.
public static class UIKitGame
{
    private static IUIKitGame s_Current;

    public static IUIKitGame Current
    {
        get { return s_Current; }
        set { s_Current = value; }
    }

    public static bool DragLocked
    {
        get { return s_Current != null && s_Current.DragLocked; }
    }
}
