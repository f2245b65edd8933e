using System;

// What the framework's later parts give its base layer: the server
// addresses, the update window, the sound manager, the local-push scheduler
// and the request retry store. Each entry is null until its part installs it,
// and goes away when the base layer can call that part directly; the null
// behaviour is stated per entry.
public static class FrameworkHooks
{
    // The base address of a server of the game by kind: 0 the configuration
    // downloads, 1 the asset bundles. Null: the empty text.
    public static Func<int, string> BuildServerAddress;

    // Keeps a copy of a request with its cancel callback, so that a transport
    // failure can offer to send it again. Null: nothing is kept.
    public static Action<Notification, RetryCancelHandler> StoreForRetry;

    // Tells the update window that the bundle downloads ended, so that it
    // goes on to its next step. Null: nobody is told.
    public static Action UpdateDownloadsFinished;

    // Plays the sound of the sound record of that id. Null: silence.
    public static Action<int> PlaySound;

    // Files a clicked button's tag with the local-push scheduler under its
    // next running index. Null: nothing is filed.
    public static Action<string> RegisterPushTag;

    // Counts one opening of the window type for the local-push scheduler.
    // Null: nothing is counted.
    public static Action<EnumUIType> CountWindowOpen;
}
