#pragma once

// The internal calls only the game's test host registers: TestLog, through
// which the managed tests read what the engine logged, TestFrames, through
// which they run engine frames on a clock they move, TestResources, through
// which they put text assets into the built-in resources, TestScreen,
// through which they size the screen and read its sleep time-out, and
// TestInput and TestPlatform (GameInputHooks.h).
void RegisterGameTestHooks();
// Hands RegisterGameTestHooks to the scripting bridge; before the runtime starts.
void InstallGameTestHooks();

// The platform's screen manager on a 720 x 1280 screen, whose idle timer
// switches nothing outside the process; before the tests run.
void InstallGameTestScreen();

// The capture that TestLog reads, for the whole run of the tests.
void StartGameTestLog();
void StopGameTestLog();
