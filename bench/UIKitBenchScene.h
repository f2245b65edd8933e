#pragma once

#include <mono/metadata/image.h>

// The scene of the toolkit's benchmarks: the game's assemblies and the
// benchmark's on the engine's rendering classes (which find the toolkit's
// shaders by name) and the headless OpenGL ES context, with the player's time
// manager; with physics, also the 3D physics classes and the physics manager,
// for ray casts into colliders, and the input manager with the pointer. Returns the benchmark assembly's image, or
// null (with a message) when the context or the host does not start. Never
// stopped: the scene lives until the process ends, as the runtime does.
MonoImage* StartUIKitBenchScene(const char* benchmarkAssemblyPath, bool withPhysics = false);
