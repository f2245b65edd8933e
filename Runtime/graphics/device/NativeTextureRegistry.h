#pragma once

#include <cstdint>

// The process-wide map from engine texture ID to the native (GL) texture
// handle registered for it. Main thread only: it has no lock.

// Creates the registry on the first call; later calls do nothing.
void InitNativeTextureRegistry();
bool IsNativeTextureRegistryCreated();
// Enters the pair, or replaces the handle of an ID that is already there.
void RegisterNativeTexture(int textureID, uintptr_t handle);
// The registered handle, 0 when the ID has none (or the registry does not exist).
uintptr_t FindRegisteredNativeTexture(int textureID);
// Removes the ID; false when it was not there.
bool ForgetTextureID(int textureID);
