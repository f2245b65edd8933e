#pragma once

#include <string>

class AwakeAfterLoadQueue;

// Main-thread steps of swapping loaded level objects in as the active scene.

// Destroys the current scene: every game object neither stored in a file nor
// marked as kept (roots first, each with its hierarchy), then the level
// managers; prints "UnloadTime: %f ms\n".
void UnloadGameScene();
// A level replaces the scene: registers, installs its level managers, wakes, tidies up.
void IntegrateLoadedScene(const std::string& levelPath, AwakeAfterLoadQueue& awakeQueue);
// A level adds to the scene: registers, wakes and merges its lightmap settings.
void IntegrateAdditiveScene(const std::string& levelPath, AwakeAfterLoadQueue& awakeQueue);
// The start-up file replaces the level managers and wakes its objects.
void IntegrateMainData(AwakeAfterLoadQueue& awakeQueue);
// Closes the level's file unless it is a registered stream, then wakes every queued object.
void AwakeLoadedScene(const std::string& levelPath, AwakeAfterLoadQueue& awakeQueue);
// After a scene-replacing load: unused assets, caches, managed heap, delayed calls, quality.
void CleanupAfterSceneLoad();
// The additively loaded LightmapSettings: its lightmaps join the current ones
// (renderer indices shifted), and the loaded object is destroyed.
void MergeLoadedLightmapSettings(AwakeAfterLoadQueue& awakeQueue);
void ShiftLightmapIndicesOfLoadedObjects(AwakeAfterLoadQueue& awakeQueue);
