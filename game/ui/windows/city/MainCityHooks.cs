using System;

// The timed stage activity of table 1103, as the main city's label reads it.
public interface ITimedStageActivity
{
    // The activity runs.
    bool Active { get; }

    // It ended and waits to be claimed.
    bool Finished { get; }

    // A running activity's countdown is set.
    bool TimerSet { get; }

    string RemainingText();
}

// What the main city reaches of features that stand outside it. Each entry is
// null until its feature installs it; the null behaviour is per entry.
public static class MainCityHooks
{
    // The per-window gate asked before most buttons act (its key): true when
    // it showed its own box and the button must do nothing. Null: no gate.
    public static Func<int, bool> WindowGate;

    // The same gate for taps on the city's buildings. Null: no gate.
    public static Func<int, bool> BuildingGate;

    // Null: the city label of the timed activity stays hidden.
    public static ITimedStageActivity TimedStages;

    // The pop-up of window 155 waits to be shown once the city has slid in;
    // the city clears it when it opens the window. Null: nothing waits.
    public static Func<bool> PopupPending;
    public static Action ClearPopup;

    // The counter of the function menu's entry 175: the entry shows only
    // while it is above 0. Null: 0.
    public static Func<int> MenuEntryCounter;

    public static void Reset()
    {
        WindowGate = null;
        BuildingGate = null;
        TimedStages = null;
        PopupPending = null;
        ClearPopup = null;
        MenuEntryCounter = null;
    }

    internal static bool Gated(Func<int, bool> gate, int key)
    {
        return gate != null && gate(key);
    }
}
