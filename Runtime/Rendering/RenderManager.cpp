#include "Runtime/Rendering/RenderManager.h"

namespace
{
RenderManager* gRenderManager = nullptr;
}

RenderManager* GetRenderManagerPtr()
{
    return gRenderManager;
}

RenderManager& GetRenderManager()
{
    return *gRenderManager;
}

void CreateRenderManager()
{
    if (gRenderManager == nullptr)
        gRenderManager = new RenderManager();
}

void DestroyRenderManager()
{
    delete gRenderManager;
    gRenderManager = nullptr;
}
