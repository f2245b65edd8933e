#pragma once

// The engine's rendering classes for the game's tests: textures, render
// textures, shaders, materials, meshes, mesh filters and mesh renderers,
// lights and cameras, on the OpenGL ES device of the headless context, with
// the shader language started and the shader name map in its slot. The map
// holds the UI toolkit's shaders, as the player's global managers hold them,
// so that scripts find them by name.

// Registers the classes; with the host's other classes, before they are set up.
void RegisterGameTestRenderingClasses();
// The internal call of TestRendering (tests/game/support/TestRendering.cs),
// with the host's other bindings, before the runtime starts.
void InstallGameTestRenderingCalls();
// The headless context, current on this thread; false when none can be made.
// Before the application's folders are set: the context sets folders of its own.
bool MakeGameTestRenderingContext();
// After the host started, with the context: the device, the shader language
// and the shader name map.
void StartGameTestRendering();
// Before the host stops: the name map and the renderers go.
void StopGameTestRendering();
// After the host stopped: the shader language's defaults and the device go.
void ReleaseGameTestRendering();
