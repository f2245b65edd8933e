#include "Classes/Engine/RenderManagerServices.h"

namespace
{
RenderManagerServices s_Defaults;
// Main thread only.
RenderManagerServices* s_Installed = nullptr;
} // namespace

void RenderManagerServices::setWindowRect(float, float, float, float) {}

void RenderManagerServices::releaseCamerasOfSurface(RenderSurfaceHandle, RenderSurfaceHandle) {}

RenderManagerServices& GetRenderManagerServices()
{
    return s_Installed != nullptr ? *s_Installed : s_Defaults;
}

void SetRenderManagerServices(RenderManagerServices* services)
{
    s_Installed = services;
}
