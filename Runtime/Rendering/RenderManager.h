#pragma once

#include "Runtime/foundation/math/Rectf.h"

#include <vector>

class Camera;

// What the render manager's loops ask of a camera beyond its settings: its
// culling and its rendering, which belong to the render loops. Null entries
// skip the step (nothing is drawn); main thread.
struct RenderManagerCameraHooks
{
    void (*cull)(Camera& camera) = nullptr;
    void (*render)(Camera& camera) = nullptr;
};
// Returns the previous table.
RenderManagerCameraHooks SetRenderManagerCameraHooks(const RenderManagerCameraHooks& hooks);

// The cameras that render and the window they render into. Cameras that
// render into a texture and those that render to the screen are kept in two
// lists, each ordered by depth (equal depths in the order they were added).
// While a camera loop runs, additions and removals are only recorded and are
// applied when the loop ends, so scripts may enable or disable cameras from
// inside rendering. Main thread.
class RenderManager
{
public:
    // Removes the camera from every list first, so a changed depth or target
    // takes effect.
    void AddCamera(Camera* camera);
    void RemoveCamera(Camera* camera);
    void AddRemoveCamerasDelayed();
    bool HasCamera(const Camera* camera) const;
    // The screen cameras in render order.
    const std::vector<Camera*>& GetCameras() const { return m_Cameras; }
    const std::vector<Camera*>& GetOffscreenCameras() const { return m_OffscreenCameras; }

    // Culls and renders every enabled texture camera, then (RenderCameras)
    // every enabled screen camera, in order. A camera that disables itself
    // while it is culled is not rendered.
    void RenderOffscreenCameras();
    void RenderCameras();
    bool IsInsideCameraLoop() const { return m_InsideCameraLoop; }

    Camera* GetCurrentCamera() const { return m_CurrentCamera; }
    void SetCurrentCamera(Camera* camera) { m_CurrentCamera = camera; }

    const Rectf& GetWindowRect() const { return m_WindowRect; }
    // A changed rectangle lets every screen camera with a derived aspect
    // recompute it; texture cameras keep theirs.
    void SetWindowRect(const Rectf& rect);

private:
    void RenderCamera(Camera& camera);

    std::vector<Camera*> m_Cameras;
    std::vector<Camera*> m_OffscreenCameras;
    std::vector<Camera*> m_CamerasToAdd;
    std::vector<Camera*> m_CamerasToRemove;
    bool m_InsideCameraLoop = false;
    Camera* m_CurrentCamera = nullptr;
    Rectf m_WindowRect{0.0f, 0.0f, 128.0f, 128.0f};
};

// The render manager made by the graphics settings' class start-up; null
// before it and after its clean-up.
RenderManager* GetRenderManagerPtr();
// Assumes it exists.
RenderManager& GetRenderManager();
// Creating twice keeps the first; destroying clears the global.
void CreateRenderManager();
void DestroyRenderManager();
