#pragma once

// The game tests' input, injected where the player's own input arrives:
// fingers as the game view's touch batches into the engine's touch table,
// and keys, mouse buttons, the mouse position and wheel, joystick axes and
// typed text into the input manager, and the user's side of the on-screen
// keyboard. Also the platform code that scripts read from
// Application.platform, which a test may set in place of the player's own.
// Main thread only.

// The input manager's class, with the host's other extra classes.
void RegisterGameTestInputClasses();
// The input manager in its slot and the touch layer's screen size; after the
// engine host started.
void InstallGameTestInput();
void RegisterGameInputHooks();

// The display tick's input step, before a test frame: the touches sent since
// the last tick become this frame's touches.
void BeginGameTestInputFrame();
// After the frame's time update, as the player loop runs it: the axes.
void ProcessGameTestInput();
// The end of a test frame: the keys that went down or up, the wheel and the
// typed text are over.
void EndGameTestInputFrame();
