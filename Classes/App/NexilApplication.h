#pragma once

class NexilAppController;

// The platform's application loop over SDL2: it launches the delegate, turns
// window focus and application events into becoming and resigning active,
// runs the next-turn tasks and clocks frames with the delegate's display link.
// Without a display it runs headless (EGL surfaceless, no window, no events).
// Main thread only; returns when the platform asks the application to quit.
int RunApplicationLoop(NexilAppController& controller);

// No display to open a window on: SDL_VIDEODRIVER is "offscreen" or "dummy",
// or it is unset and neither DISPLAY nor WAYLAND_DISPLAY is set.
bool ShouldRunHeadless();
