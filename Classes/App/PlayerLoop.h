#pragma once

// One frame of the player, read from the top: time, input, the fixed steps,
// the behaviours' updates, each subsystem's step in its place, rendering and
// presenting, the script-message queue and the end-of-frame clean-up. Every
// step is a direct call; a subsystem that has not started does nothing in
// its step. False only when the frame was skipped because the graphics
// device is lost; true otherwise, also when re-entered (which is refused
// with "PlayerLoop called recursively!"). Main thread only.
bool PlayerLoop();
// The render step: the cameras, the canvas overlay and the GUI repaint.
void PlayerRender();
