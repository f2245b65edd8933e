#pragma once

// Prefabs that a window benchmark's managed half builds in code, filed in
// the engine's resource table as the player's data file files its prefabs,
// so that the game's resource loader (and through it the window manager)
// loads them by path.

#include <mono/metadata/image.h>
#include <mono/metadata/object.h>

namespace WindowPrefabAssets
{
// The internal call a benchmark registers under its own class's name
// ("MyResources::AddPrefab"): the prefab, built inactive so that nothing of
// it wakes, becomes an asset under the (lower-case) path whose root is
// marked active, so that its copies come out active and wake. A null path
// or an object that is no game object is ignored.
void AddPrefab(MonoString* path, MonoObject* prefab);

// The engine host over the game's two assemblies, the window prefab
// descriptions and the benchmark's own assembly (the file of the path), with
// a screen of the size, the time and physics managers (the rows' touch boxes) and coroutines, and
// direct calls into the ahead-of-time code; image becomes the benchmark
// assembly's. False when the host did not start. The host lives until the
// process ends, as the runtime does.
bool StartWindowScene(const char* benchmarkAssembly, int screenWidth, int screenHeight, MonoImage*& image);
} // namespace WindowPrefabAssets
