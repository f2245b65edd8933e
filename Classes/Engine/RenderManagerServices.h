#pragma once

#include "Classes/Engine/GraphicsDeviceServices.h"

// What the shell needs of the engine's render manager and cameras. The
// defaults do nothing.
class RenderManagerServices
{
public:
    virtual ~RenderManagerServices() = default;

    // The rectangle of the main window that cameras render into.
    virtual void setWindowRect(float x, float y, float width, float height);
    // Finishes GL work, then gives every camera that renders into the colour
    // or the depth surface the device's default target back.
    virtual void releaseCamerasOfSurface(RenderSurfaceHandle color, RenderSurfaceHandle depth);
};

// The shell engine link's (ShellEngineServices.h), or the defaults.
RenderManagerServices& GetRenderManagerServices();
