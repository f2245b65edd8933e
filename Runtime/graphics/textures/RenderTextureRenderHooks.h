#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

// What render textures and their pool take from the rendering pipeline (its
// render manager and current camera), which comes later. Every entry may be
// null; the null behaviour is stated per entry. Main thread.
struct RenderTextureRenderHooks
{
    // The current camera's pixel rectangle rounded to integers (x, y, width,
    // height). Null, or false: no camera renders, and the pool cannot size a
    // request relative to it.
    bool (*getCurrentCameraPixelRect)(int rect[4]) = nullptr;
    // The render manager's current window rectangle (x, y, width, height).
    // Null: the whole screen as the screen manager reports it.
    void (*getWindowRect)(int rect[4]) = nullptr;
};

// The render textures' link to it (ServiceLink.h): the render manager makes
// one for as long as it lives; tests make their own.
using RenderTextureRenderLink = ServiceLink<RenderTextureRenderHooks>;

// False without a current camera.
bool GetCurrentCameraPixelRect(int rect[4]);
// The window rectangle turned into the device viewport, flipped vertically
// against the screen height.
void SetupViewportFromWindowRect();
