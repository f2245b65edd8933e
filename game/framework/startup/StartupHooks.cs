using System;

// What the start-up loader needs of a part that comes later: the UI objects
// that hold widgets. Null until that part installs it; then the loader
// releases nothing.
public static class StartupHooks
{
    // Releases the widget the loader holds, when the loader goes away.
    public static Action<StartupLoader> ReleaseHeldWidget;
}
