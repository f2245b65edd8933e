using System;

// What the main city reaches of features that stand outside it. Each entry is
// null until its feature installs it; the null behaviour is per entry.
public static class MainCityHooks
{
    // The pop-up of window 155 waits to be shown once the city has slid in;
    // the city clears it when it opens the window. Null: nothing waits.
    public static Func<bool> PopupPending;
    public static Action ClearPopup;

    // The counter of the function menu's entry 175: the entry shows only
    // while it is above 0. Null: 0.
    public static Func<int> MenuEntryCounter;

    public static void Reset()
    {
        PopupPending = null;
        ClearPopup = null;
        MenuEntryCounter = null;
    }
}
