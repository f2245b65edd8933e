#pragma once

// Levels that the game tests build: a level file holding one root game
// object (with a behaviour of a game class when asked), loaded by name as
// the player loads levels (the persistent store, the level switch and the
// preloading step of each test frame). Install
// after the engine host started; RemoveGameTestLevels at the end deletes the
// files written.
void InstallGameLevelLoading();
void RegisterGameLevelHooks();
void UpdateGameLevelLoading();
void RemoveGameTestLevels();
