#pragma once

// The immediate-mode GUI for the game's tests (tests/game/support/TestGUI.cs):
// between TestGUI.Begin and TestGUI.End the GUI manager runs the passes of
// the behaviours with OnGUI that were made in between, over the sample data's
// built-in resources (the GUI's skin and default font); a test sends it
// frames of mouse events and repaints, and can read a repaint back from the
// headless OpenGL ES device.
void RegisterGameTestGUIHooks();
