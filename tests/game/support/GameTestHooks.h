#pragma once

// The internal calls only the game's test host registers: TestLog, through
// which the managed tests read what the engine logged, TestFrames, through
// which they run engine frames on a clock they move, and TestResources,
// through which they put text assets into the built-in resources.
void RegisterGameTestHooks();
// Hands RegisterGameTestHooks to the scripting bridge; before the runtime starts.
void InstallGameTestHooks();

// The capture that TestLog reads, for the whole run of the tests.
void StartGameTestLog();
void StopGameTestLog();
