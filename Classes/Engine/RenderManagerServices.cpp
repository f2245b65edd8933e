/*
 * Gives the shell no-op window and camera calls unless a render manager is linked, a choice the
 * getter makes anew on each call.
 */
#include "Classes/Engine/RenderManagerServices.h"
#include "Classes/Engine/ShellEngineServices.h"

namespace
{
RenderManagerServices s_Defaults;
} // namespace

void RenderManagerServices::setWindowRect(float, float, float, float) {}

void RenderManagerServices::releaseCamerasOfSurface(RenderSurfaceHandle, RenderSurfaceHandle) {}

RenderManagerServices& GetRenderManagerServices()
{
    RenderManagerServices* linked = GetShellEngineServices().renderManager;
    return linked != nullptr ? *linked : s_Defaults;
}
