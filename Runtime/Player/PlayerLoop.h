#pragma once

// The player's pause states.
enum PlayerPauseState : int
{
    kPlayerRunning = 0,
    kPlayerPausedByOS = 2,
};

// One frame of the engine: time, input, the fixed steps, the behaviours'
// updates, the modules' hooks, rendering and presenting, the script-message
// queue and the end-of-frame clean-up. False only when the frame was skipped
// because the graphics device is lost; true otherwise, also when re-entered
// (which is refused with "PlayerLoop called recursively!"). Main thread only.
bool PlayerLoop();
// The render step: the cameras, the canvas overlay hook and the GUI repaint.
void PlayerRender();

// Nothing happens before the build settings exist or when the state is unchanged.
void SetPlayerPause(int state);
int GetPlayerPause();

// Sets the quit request and sends "OnApplicationQuit"; false when a script
// cancelled the quit meanwhile and force is not set.
bool NotifyPlayerQuit(bool force);

// Incremented once per frame, after the input manager's end of frame.
int GetGlobalFrameCount();
