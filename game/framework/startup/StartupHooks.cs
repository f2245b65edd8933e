using System;

// What the start-up loader shows on screen, which needs the UI kit's slider,
// label and effect manager. Each entry is null until the UI kit installs it;
// then the loader shows nothing.
public static class StartupHooks
{
    // Plays the loader's effect on its progress bar, when the loader starts.
    public static Action<StartupLoader> PlayProgressEffect;

    // Shows the progress: the bar's value between 0 and 1 and the label's text.
    public static Action<StartupLoader, float, string> ShowProgress;

    // Releases the widget the loader holds, when the loader goes away.
    public static Action<StartupLoader> ReleaseHeldWidget;
}
