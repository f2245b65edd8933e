using System;

// What the framework's later parts give its base layer: the window manager.
// Each
// entry is null until its part installs it, and goes away when the base layer
// can call that part directly; the null behaviour is stated per entry.
public static class FrameworkHooks
{
    // Opens the network waiting window (window type 0) unless it is open.
    // Null: no window opens.
    public static Action OpenWaitingWindow;
}
