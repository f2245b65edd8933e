using System;

// What the framework's later parts give its base layer: the window manager,
// the configuration files, the file helpers and the request retry store. Each
// entry is null until its part installs it, and goes away when the base layer
// can call that part directly; the null behaviour is stated per entry.
public static class FrameworkHooks
{
    // Opens the network waiting window (window type 0) unless it is open.
    // Null: no window opens.
    public static Action OpenWaitingWindow;

    // The text of a configuration file by its name: the downloaded copy when
    // there is one, else the built-in copy; null or empty when neither exists.
    // Null: no configuration file has a text.
    public static Func<string, string> GetConfigText;

    // Writes the text to the file at the path, replacing it; a failure is
    // logged by the writer. Null: nothing is written.
    public static Action<string, string> SaveTextFile;

    // Keeps a copy of a request with its cancel callback, so that a transport
    // failure can offer to send it again. Null: nothing is kept.
    public static Action<Notification, RetryCancelHandler> StoreForRetry;
}
