#include "Runtime/Rendering/RenderManager.h"

#include "Runtime/Rendering/Camera.h"

#include <algorithm>

namespace
{
RenderManager* gRenderManager = nullptr;
}

void RenderManager::AddCamera(Camera* camera)
{
    if (camera == nullptr || HasCamera(camera))
        return;
    const float depth = camera->GetDepth();
    const auto at = std::find_if(m_Cameras.begin(), m_Cameras.end(),
                                 [depth](const Camera* other) { return other->GetDepth() > depth; });
    m_Cameras.insert(at, camera);
}

void RenderManager::RemoveCamera(Camera* camera)
{
    m_Cameras.erase(std::remove(m_Cameras.begin(), m_Cameras.end(), camera), m_Cameras.end());
    if (m_CurrentCamera == camera)
        m_CurrentCamera = nullptr;
}

bool RenderManager::HasCamera(const Camera* camera) const
{
    return std::find(m_Cameras.begin(), m_Cameras.end(), camera) != m_Cameras.end();
}

void RenderManager::SetWindowRect(const Rectf& rect)
{
    if (rect == m_WindowRect)
        return;
    m_WindowRect = rect;
    for (Camera* camera : m_Cameras)
        camera->UpdateImplicitAspect();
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
