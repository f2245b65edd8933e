#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

#include <string>

// What the natives reach in the shell above them: the shell's table
// (ShellBindingTable), linked by the player's modules. Each is null without
// it: a screenshot or a
// URL is dropped, a display reads zero sizes and null buffers and keeps its
// resolution, and the device's identifier and model read null. Main thread.
struct ShellBindingHooks
{
    // Application.CaptureScreenshot: the file, inside the documents folder, at
    // the end of the frame; the factor is clamped to 0..16.
    void (*queueScreenshot)(const std::string& fileName, int superSize) = nullptr;
    // Application.OpenURL.
    void (*openURL)(const std::string& url) = nullptr;
    // The display's drawable size, its buffers and its rendering resolution.
    void (*getDisplayDrawableSize)(void* display, int* width, int* height) = nullptr;
    void (*getDisplayRenderBuffers)(void* display, void** colorBuffer, void** depthBuffer) = nullptr;
    void (*setDisplayRenderingResolution)(void* display, int width, int height) = nullptr;
    // SystemInfo's device texts; null when unknown.
    const char* (*deviceUniqueIdentifier)() = nullptr;
    const char* (*deviceModel)() = nullptr;
};

// The natives' link to it (ServiceLink.h); hosts of scripts make their own.
using ShellBindingLink = ServiceLink<ShellBindingHooks>;
