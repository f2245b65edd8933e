using System;

// What the start-up loader needs of parts that come later: the effect
// manager and the UI objects that hold widgets. Each entry is null until its
// part installs it; then the loader plays no effect and releases nothing.
public static class StartupHooks
{
    // Plays the loader's effect on its progress bar, when the loader starts.
    public static Action<StartupLoader> PlayProgressEffect;

    // Releases the widget the loader holds, when the loader goes away.
    public static Action<StartupLoader> ReleaseHeldWidget;
}
