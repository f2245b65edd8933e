#pragma once

#include "Runtime/foundation/math/Rectf.h"

#include <vector>

class Camera;

// The cameras that render and the window they render into. Cameras are kept
// ordered by depth (equal depths in the order they were added). This holds
// only what cameras and the viewport helpers ask of the render manager; the
// frame loop that culls and renders every camera is built over it later.
// Main thread.
class RenderManager
{
public:
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    bool HasCamera(const Camera* camera) const;
    const std::vector<Camera*>& GetCameras() const { return m_Cameras; }

    Camera* GetCurrentCamera() const { return m_CurrentCamera; }
    void SetCurrentCamera(Camera* camera) { m_CurrentCamera = camera; }

    const Rectf& GetWindowRect() const { return m_WindowRect; }
    // A changed rectangle lets every camera with a derived aspect recompute it.
    void SetWindowRect(const Rectf& rect);

private:
    std::vector<Camera*> m_Cameras;
    Camera* m_CurrentCamera = nullptr;
    Rectf m_WindowRect{0.0f, 0.0f, 0.0f, 0.0f};
};

// The render manager made by the graphics settings' class start-up; null
// before it and after its clean-up.
RenderManager* GetRenderManagerPtr();
// Assumes it exists.
RenderManager& GetRenderManager();
// Creating twice keeps the first; destroying clears the global.
void CreateRenderManager();
void DestroyRenderManager();
