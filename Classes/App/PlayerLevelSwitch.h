#pragma once

#include <string>

class AwakeAfterLoadQueue;

// The player's scene-replacing loads, read from the top: each calls every
// subsystem's step of the switch in its order. The loader hands a finished
// level (or the start-up's main data) to them on the main thread.

// A level replaces the scene: the objects kept across levels (and what they
// reference) survive, the old scene goes, the new one is installed and woken,
// the caches are tidied, the physics and the quality level apply again, and
// the scene is told "OnLevelWasLoaded" with its index. The old scene's unused
// assets and the managed garbage go at the start of the next frames
// (CollectAfterLevelSwitch): each costs a frame's worth of time on its own.
void SwitchLevel(int levelIndex, const std::string& levelPath, AwakeAfterLoadQueue& loadedObjects);
// After a level switch, once: unloads the assets nothing uses any more at the
// first call that finds no load under way or queued and the walk's
// preparation done (each call does a slice of it; after the scripts load it
// takes a few frames), then collects the whole managed heap once, at the call
// after the unload. The player's loop calls it at the start of every frame;
// without a switch since the last collection it does nothing. True when it
// unloaded or collected.
bool CollectAfterLevelSwitch();
// The first level's collection, before the first frame: the walk's
// preparation looks at every class of every assembly the scripts loaded
// (50-60 ms, some 14 frames of slices), and the start-up, which draws
// nothing yet, does it whole (within a bound; what is left goes to the
// frames' slices), then the collection as the first frame would.
void CollectAfterFirstLevel();
// The start-up's main data replaces the level managers and wakes its objects.
void IntegratePlayerMainData(AwakeAfterLoadQueue& loadedObjects);
