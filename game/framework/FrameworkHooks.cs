using System;

// What the framework's later parts give its base layer: the update window,
// the sound manager and the local-push scheduler. Each entry is null until
// its part installs it, and goes away when the base layer can call that part
// directly; the null behaviour is stated per entry.
public static class FrameworkHooks
{
    // Tells the update window that the bundle downloads ended, so that it
    // goes on to its next step. Null: nobody is told.
    public static Action UpdateDownloadsFinished;

    // Takes the update window's step counter back by one and clears its busy
    // flag, so that the failed download step runs again. Null: the window is
    // not told.
    public static Action RepeatUpdateStep;

    // The game's leave operation, after a cancelled update. Null: logged only.
    public static Action LeaveGame;

    // Plays the sound of the sound record of that id. Null: silence.
    public static Action<int> PlaySound;

    // Files a clicked button's tag with the local-push scheduler under its
    // next running index. Null: nothing is filed.
    public static Action<string> RegisterPushTag;

    // Counts one opening of the window type for the local-push scheduler.
    // Null: nothing is counted.
    public static Action<EnumUIType> CountWindowOpen;
}
