#pragma once

// The engine's rendering classes for the game's tests: textures, render
// textures, shaders, materials, meshes, mesh filters and mesh renderers,
// lights and cameras, on the OpenGL ES device of the headless context, with
// the shader language started and the shader name map in its slot. The map
// holds the UI toolkit's shaders, as the player's global managers hold them,
// and the test shaders (GameTestRendering.cpp), so that scripts find them by
// name. Without a context there is no device and no shader.

// Registers the classes; with the host's other classes, before they are set up.
void RegisterGameTestRenderingClasses();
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
// The render manager's window (the cameras' screen) follows the test screen.
void SetGameTestWindowSize(int width, int height);

// The internal calls of TestTextures, through which tests read what scripts
// cannot (a texture's format code and its count of mip levels), and of
// TestRendering (tests/game/support/TestRendering.cs), which draws a camera
// into a target of its own, reads it back and writes it as a PNG, and hands
// out the sample atlas; and of TestObjects, which counts live engine objects.
void RegisterGameTestRenderingHooks();
