#pragma once

// The entry through which main starts the engine runtime and hands it the
// command line: the player's one-time runtime initialisation, then the
// command-line set-up. Returns true.
bool InitRuntimeWithArguments(int argumentCount, const char** arguments);

// The player's one-time runtime initialisation; filled by the player core.
// The default does nothing.
using PlayerRuntimeInitializer = void (*)();
void SetPlayerRuntimeInitializer(PlayerRuntimeInitializer initializer);
