#pragma once

// The player's process state that the application's frame, the shell and the
// scripts share: the pause state, the quit notification and the global frame
// counter. The frame itself (PlayerLoop) is the application's. Main thread only.

// The player's pause states.
enum PlayerPauseState : int
{
    kPlayerRunning = 0,
    kPlayerPausedByOS = 2,
};

// Nothing happens before the build settings exist or when the state is unchanged.
void SetPlayerPause(int state);
int GetPlayerPause();

// Sets the quit request and sends "OnApplicationQuit"; false when a script
// cancelled the quit meanwhile and force is not set.
bool NotifyPlayerQuit(bool force);

// Incremented once per frame, after the input manager's end of frame.
int GetGlobalFrameCount();
// The frame's step that counts it.
void AdvanceGlobalFrameCount();
