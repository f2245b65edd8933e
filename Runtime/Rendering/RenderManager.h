#pragma once

#include "Runtime/Rendering/Viewport.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObject.h"

#include <map>
#include <vector>

class Camera;
class Matrix4x4f;
struct RenderSurfaceBase;

// Something the render loops draw at a render-queue position besides the
// scene's renderers (the halos at 3000).
class CameraRenderable
{
public:
    virtual ~CameraRenderable() = default;
    virtual void RenderRenderable(Camera& camera) = 0;
};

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
    // every enabled screen camera, in order (both eyes of a stereo camera).
    // A camera that disables itself while it is culled is not rendered.
    void RenderOffscreenCameras();
    void RenderCameras();
    bool IsInsideCameraLoop() const { return m_InsideCameraLoop; }

    Camera* GetCurrentCamera() const { return m_CurrentCamera; }
    void SetCurrentCamera(Camera* camera) { m_CurrentCamera = camera; }
    // The current camera's pixel rectangle in whole pixels, as its set-up
    // left it.
    const RectInt& GetCurrentViewport() const { return m_CurrentViewport; }
    void SetCurrentViewport(const RectInt& rect) { m_CurrentViewport = rect; }

    const Rectf& GetWindowRect() const { return m_WindowRect; }
    // A changed rectangle lets every screen camera with a derived aspect
    // recompute it; texture cameras keep theirs.
    void SetWindowRect(const Rectf& rect);

    // Every camera whose first colour buffer is color or whose depth buffer
    // is depth draws into the back buffer again, after the device has
    // finished its work (the surfaces are about to go away).
    void ReleaseCamerasOfSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth);

    // Extra renderables, ordered by queue; equal queues keep the order they
    // were added in.
    void AddRenderCallback(CameraRenderable* object, int queue);
    void RemoveRenderCallbacks(CameraRenderable* object);
    const std::multimap<int, CameraRenderable*>& GetRenderCallbacks() const { return m_RenderCallbacks; }

    // Script behaviours whose script has "OnRenderObject" link themselves
    // here; the camera calls InvokeOnRenderObject after it rendered. Each is
    // started first if it has not started, and called while its game object
    // is active. A behaviour may link or unlink others, or itself, from
    // inside the call.
    void AddToRenderObjectList(BehaviourListNode& node) { m_OnRenderObjectBehaviours.PushBack(node); }
    void InvokeOnRenderObject();
    int GetRenderObjectBehaviourCount() const { return m_OnRenderObjectBehaviours.Count(); }

private:
    void RenderCamera(Camera& camera);

    std::vector<Camera*> m_Cameras;
    std::vector<Camera*> m_OffscreenCameras;
    std::vector<Camera*> m_CamerasToAdd;
    std::vector<Camera*> m_CamerasToRemove;
    bool m_InsideCameraLoop = false;
    Camera* m_CurrentCamera = nullptr;
    RectInt m_CurrentViewport{0, 0, 0, 0};
    Rectf m_WindowRect{0.0f, 0.0f, 128.0f, 128.0f};
    std::multimap<int, CameraRenderable*> m_RenderCallbacks;
    BehaviourList m_OnRenderObjectBehaviours;
};

// The render manager made by the graphics settings' class start-up; null
// before it and after its clean-up.
RenderManager* GetRenderManagerPtr();
// Assumes it exists.
RenderManager& GetRenderManager();
// Creating twice keeps the first; destroying clears the global. While the
// manager exists, render textures size their requests by its current
// camera and mesh drawing places meshes under that camera's view.
void CreateRenderManager();
void DestroyRenderManager();

// Hands an object's world matrix and transform type to the device before a draw.
void SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType);
