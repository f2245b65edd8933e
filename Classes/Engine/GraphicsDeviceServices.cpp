#include "Classes/Engine/GraphicsDeviceServices.h"

namespace
{
GraphicsDeviceServices s_Defaults;
// Main thread only.
GraphicsDeviceServices* s_Installed = nullptr;
} // namespace

void* GraphicsDeviceServices::createDevice(int)
{
    return nullptr;
}

void GraphicsDeviceServices::finishRendering() {}

RenderSurfaceHandle GraphicsDeviceServices::createColorSurface(GfxDeviceKind, RenderSurfaceHandle, unsigned, unsigned,
                                                               int, int, bool, int, int)
{
    return nullptr;
}

RenderSurfaceHandle GraphicsDeviceServices::createDepthSurface(GfxDeviceKind, RenderSurfaceHandle, unsigned, unsigned,
                                                               int, int, bool, int, int)
{
    return nullptr;
}

void GraphicsDeviceServices::destroyColorSurface(GfxDeviceKind, RenderSurfaceHandle) {}

void GraphicsDeviceServices::destroyDepthSurface(GfxDeviceKind, RenderSurfaceHandle) {}

void GraphicsDeviceServices::registerFramebuffer(GfxDeviceKind, RenderSurfaceHandle, RenderSurfaceHandle, unsigned) {}

void GraphicsDeviceServices::setBackBufferSurfaces(GfxDeviceKind, RenderSurfaceHandle, RenderSurfaceHandle) {}

void GraphicsDeviceServices::blitTargetToSystemBuffer(unsigned, int, int, int, int) {}

bool GraphicsDeviceServices::queryGLExtension(const char*)
{
    return false;
}

GraphicsDeviceServices& GetGraphicsDeviceServices()
{
    return s_Installed != nullptr ? *s_Installed : s_Defaults;
}

void SetGraphicsDeviceServices(GraphicsDeviceServices* services)
{
    s_Installed = services;
}
