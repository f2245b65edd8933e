using System;

// What the framework's later parts give its base layer: the window manager,
// the server addresses and the request retry store. Each
// entry is null until its part installs it, and goes away when the base layer
// can call that part directly; the null behaviour is stated per entry.
public static class FrameworkHooks
{
    // Opens the network waiting window (window type 0) unless it is open.
    // Null: no window opens.
    public static Action OpenWaitingWindow;

    // The base address of a server of the game by kind: 0 the configuration
    // downloads, 1 the asset bundles. Null: the empty text.
    public static Func<int, string> BuildServerAddress;

    // Keeps a copy of a request with its cancel callback, so that a transport
    // failure can offer to send it again. Null: nothing is kept.
    public static Action<Notification, RetryCancelHandler> StoreForRetry;
}
