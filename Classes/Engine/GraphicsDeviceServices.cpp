/*
 * Gives the shell a graphics device object to call at all times: the one linked in the shell
 * engine services, or a default whose methods do nothing and return null or false.
 */
#include "Classes/Engine/GraphicsDeviceServices.h"
#include "Classes/Engine/ShellEngineServices.h"

namespace
{
GraphicsDeviceServices s_Defaults;
} // namespace

void* GraphicsDeviceServices::createDevice(int)
{
    return nullptr;
}

void GraphicsDeviceServices::finishRendering() {}

// The null returned here may be passed on to destroyColorSurface, so callers can pair the two
// calls without checking whether a device is linked.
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

// The link is read on each call. A reference obtained before the link was set keeps answering with
// the defaults, so fetch it again at each use and do not store it.
GraphicsDeviceServices& GetGraphicsDeviceServices()
{
    GraphicsDeviceServices* linked = GetShellEngineServices().graphicsDevice;
    return linked != nullptr ? *linked : s_Defaults;
}
