#pragma once

#include "Runtime/objects/Object.h"

#include <string>

class AwakeAfterLoadQueue;

// Main-thread steps of swapping loaded level objects in as the active scene.

// Destroys the current scene: every game object neither stored in a file nor
// marked as kept (roots first, each with its hierarchy), then the level
// managers; prints "UnloadTime: %f ms\n".
void UnloadGameScene();
// A level's objects become the scene: registers them, installs the level's
// managers and wakes everything (AwakeLoadedScene).
void IntegrateLoadedScene(const std::string& levelPath, AwakeAfterLoadQueue& awakeQueue);
// A level adds to the scene: registers and wakes its objects, then runs the
// additive load steps of the level managers it brought (RunAdditiveLoadSteps).
void IntegrateAdditiveScene(const std::string& levelPath, AwakeAfterLoadQueue& awakeQueue);
// The start-up file replaces the level managers and wakes its objects, then
// the after-load delayed calls run. The player's own integration
// (IntegratePlayerMainData) adds its subsystems' steps.
void IntegrateMainData(AwakeAfterLoadQueue& awakeQueue);
// Closes the level's file unless it is a registered stream, then wakes every queued object.
void AwakeLoadedScene(const std::string& levelPath, AwakeAfterLoadQueue& awakeQueue);
// Loading's own tidying after a scene-replacing load: the unused assets, then
// the after-load delayed calls. The player's level switch (SwitchLevel) tidies
// its subsystems between the two.
void CleanupAfterSceneLoad();
// The delayed calls that wait for a scene to have loaded (mode 16).
void RunAfterSceneLoadDelayedCalls();
// The step the class of a level manager registered for an additive load
// (Object::ClassInfo::additiveLoadStep); null for any other class and an
// unregistered ID. Read on the preload thread too: the registry is fixed then.
Object::AdditiveLoadStep AdditiveLoadStepOfClass(int classID);
// Each manager of the queue whose class has an additive load step is handed
// to it, in the order the managers were queued.
void RunAdditiveLoadSteps(const AwakeAfterLoadQueue& awakeQueue);
