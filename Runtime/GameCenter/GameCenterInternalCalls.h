#pragma once

// The internal calls of GameCenterPlatform, all made on the main thread.
// Installed as a registrar, so they reach the runtime when it starts.
void InstallGameCenterInternalCalls();
// Registers them with the runtime now.
void RegisterGameCenterInternalCalls();
