#pragma once

// Whether the game runs (IsGameRunning, ManagerContext.h) is true for the
// whole run of the player. A tool that only authors data (no managed
// runtime, no game loop) clears it once at its start, so that the objects it
// builds behave as in edit mode and warn about no missing script.
void SetGameRunning(bool running);
