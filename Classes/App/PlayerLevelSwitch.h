#pragma once

#include <string>

class AwakeAfterLoadQueue;

// The player's scene-replacing loads, read from the top: each calls every
// subsystem's step of the switch in its order. The loader hands a finished
// level (or the start-up's main data) to them on the main thread.

// A level replaces the scene: the objects kept across levels (and what they
// reference) survive, the old scene goes, the new one is installed and woken,
// the caches and the heaps are tidied, the physics and the quality level
// apply again, and the scene is told "OnLevelWasLoaded" with its index.
void SwitchLevel(int levelIndex, const std::string& levelPath, AwakeAfterLoadQueue& loadedObjects);
// The start-up's main data replaces the level managers and wakes its objects.
void IntegratePlayerMainData(AwakeAfterLoadQueue& loadedObjects);
