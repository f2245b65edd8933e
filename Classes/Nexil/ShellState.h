#pragma once

// Process-wide flags of the shell; main thread only.
struct ShellState
{
    // The game view is shown and the engine renders.
    bool engineStarted = false;
    // The application resigned active and has not become active again: display-link ticks do nothing.
    bool didResignActive = false;
    // The present callback does nothing (frames run during surface re-creation and the first show).
    bool suppressPresent = false;
    // The graphics device reported that it is up; surfaces are only rebuilt after that.
    bool graphicsInited = false;
};

ShellState& GetShellState();
