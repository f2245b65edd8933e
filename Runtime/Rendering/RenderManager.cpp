/*
 * Keeps two depth-ordered camera lists, one for cameras with a target texture and one for the
 * rest, and walks them to cull and render. While a walk runs, m_InsideCameraLoop turns AddCamera
 * and RemoveCamera into entries on two pending lists, which AddRemoveCamerasDelayed replays once
 * the flag is down. RenderCamera makes a camera current before working on it, and the functions
 * handed to the render textures and to mesh drawing read that camera back through the global
 * manager. Those functions are installed and taken out together with the manager.
 */
#include "Runtime/Rendering/RenderManager.h"

#include "Runtime/Mesh/MeshDrawing.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/RendererScene.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/textures/RenderTextureRenderHooks.h"
#include "Runtime/objects/GameObject.h"

#include <algorithm>
#include <optional>

namespace
{
RenderManager* gRenderManager = nullptr;
// The render textures' link to this manager's camera and window, for as long as it lives.
std::optional<RenderTextureRenderLink> gRenderTextureLink;

// Compares addresses only and never reads the camera, so the pointer may be to one already
// destroyed. An absent camera leaves the list as it was.
void EraseCamera(std::vector<Camera*>& list, const Camera* camera)
{
    list.erase(std::remove(list.begin(), list.end(), camera), list.end());
}

bool Contains(const std::vector<Camera*>& list, const Camera* camera)
{
    return std::find(list.begin(), list.end(), camera) != list.end();
}
} // namespace

void RenderManager::AddCamera(Camera* camera)
{
    if (camera == nullptr)
        return;
    // Cancelling the recorded removal lets the last call win: a camera removed and added again
    // within one loop stays, and RenderCamera no longer skips it.
    if (m_InsideCameraLoop)
    {
        EraseCamera(m_CamerasToRemove, camera);
        m_CamerasToAdd.push_back(camera);
        return;
    }
    EraseCamera(m_CamerasToAdd, camera);
    EraseCamera(m_CamerasToRemove, camera);
    EraseCamera(m_Cameras, camera);
    EraseCamera(m_OffscreenCameras, camera);
    std::vector<Camera*>& list = camera->GetTargetTexture() != nullptr ? m_OffscreenCameras : m_Cameras;
    const float depth = camera->GetDepth();
    // Stops at the first camera that is strictly deeper: with depths 0, 1, 1, 2, a new camera of
    // depth 1 goes in at index 3, behind its equals. With none deeper it goes to the end.
    const auto at =
        std::find_if(list.begin(), list.end(), [depth](const Camera* other) { return other->GetDepth() > depth; });
    list.insert(at, camera);
}

void RenderManager::RemoveCamera(Camera* camera)
{
    // A recorded addition has to go too, or the camera would come back when the loop ends. Erasing
    // the earlier removal as well keeps at most one entry for it.
    EraseCamera(m_CamerasToAdd, camera);
    EraseCamera(m_CamerasToRemove, camera);
    // The walked lists are left alone during a loop, since erasing would shift the indexes and
    // skip a camera. RenderCamera checks the pending removals instead.
    if (m_InsideCameraLoop)
        m_CamerasToRemove.push_back(camera);
    else
    {
        EraseCamera(m_Cameras, camera);
        EraseCamera(m_OffscreenCameras, camera);
    }
    if (m_CurrentCamera == camera)
        m_CurrentCamera = m_Cameras.empty() ? nullptr : m_Cameras.front();
}

void RenderManager::AddRemoveCamerasDelayed()
{
    // Both lists are emptied into locals because RemoveCamera and AddCamera edit the members while
    // these loops run. The calls act on the real lists only when the loop flag is already false;
    // otherwise they would just record everything again.
    const std::vector<Camera*> removals = std::move(m_CamerasToRemove);
    const std::vector<Camera*> additions = std::move(m_CamerasToAdd);
    m_CamerasToRemove.clear();
    m_CamerasToAdd.clear();
    for (Camera* camera : removals)
        RemoveCamera(camera);
    for (Camera* camera : additions)
        AddCamera(camera);
}

bool RenderManager::HasCamera(const Camera* camera) const
{
    return Contains(m_Cameras, camera) || Contains(m_OffscreenCameras, camera);
}

void RenderManager::RenderCamera(Camera& camera)
{
    // A camera removed during this loop may already be destroyed: it is not
    // touched again, as a disabled one would not be rendered either.
    if (Contains(m_CamerasToRemove, &camera))
    {
        // Cleared so that nothing reads a destroyed camera through GetCurrentCamera.
        m_CurrentCamera = nullptr;
        return;
    }
    // Set before the enabled test, so a disabled camera in the list still becomes the current one.
    m_CurrentCamera = &camera;
    if (!camera.GetEnabled())
        return;
    if (camera.IsStereoEnabled())
    {
        camera.RenderStereo(Camera::kRenderFlagSetRenderTarget);
        return;
    }
    // The results live until the render is over.
    CullResults results;
    camera.Cull(results);
    if (camera.GetEnabled())
        camera.Render(results, Camera::kRenderFlagSetRenderTarget);
}

void RenderManager::RenderOffscreenCameras()
{
    m_InsideCameraLoop = true;
    // Indexed: the list does not change during the loop, but a hook may
    // re-enter the manager.
    for (size_t i = 0; i < m_OffscreenCameras.size(); ++i)
        RenderCamera(*m_OffscreenCameras[i]);
    // Has to drop before the delayed changes are applied, or they would be queued once more.
    m_InsideCameraLoop = false;
    AddRemoveCamerasDelayed();
}

void RenderManager::RenderCameras()
{
    m_InsideCameraLoop = true;
    RendererScene* scene = GetRendererScenePtr();
    for (size_t i = 0; i < m_Cameras.size(); ++i)
    {
        if (scene != nullptr)
            scene->RebuildOcclusionIfNeeded();
        RenderCamera(*m_Cameras[i]);
        // Runs after RenderCamera has returned, when the cull results local to that call are
        // already gone.
        if (scene != nullptr)
            scene->FlushPendingRemovals();
    }
    m_InsideCameraLoop = false;
    AddRemoveCamerasDelayed();
}

void RenderManager::SetWindowRect(const Rectf& rect)
{
    m_WindowRect = rect;
    for (Camera* camera : m_Cameras)
        camera->UpdateImplicitAspect();
}

void RenderManager::ReleaseCamerasOfSurface(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    if (IsGfxDevice())
        GetGfxDevice().FinishRendering();
    for (const std::vector<Camera*>* list : {&m_OffscreenCameras, &m_Cameras})
    {
        // Copied: a camera that changes targets may move between the lists.
        const std::vector<Camera*> cameras = *list;
        for (Camera* camera : cameras)
        {
            // The null tests keep a null argument from matching a camera whose own buffer pointer
            // is null, so a caller may pass just one surface.
            if ((color != nullptr && camera->GetTargetColorBuffer(0) == color) ||
                (depth != nullptr && camera->GetTargetDepthBuffer() == depth))
                camera->SetTargetBuffersFromTexture(nullptr);
        }
    }
}

void RenderManager::AddRenderCallback(CameraRenderable* object, int queue)
{
    // A multimap inserts after the entries of an equal key.
    m_RenderCallbacks.emplace(queue, object);
}

void RenderManager::RemoveRenderCallbacks(CameraRenderable* object)
{
    // An object registered at several queues loses all its entries. Erasing returns the following
    // iterator, so the walk goes on without touching the erased one.
    for (auto it = m_RenderCallbacks.begin(); it != m_RenderCallbacks.end();)
        it = it->second == object ? m_RenderCallbacks.erase(it) : std::next(it);
}

void RenderManager::InvokeOnRenderObject()
{
    if (m_OnRenderObjectBehaviours.IsEmpty())
        return;
    // The behaviours wait on a list of their own, so that a call may link or
    // unlink any of them; each goes back to the manager's list before it is
    // called. Whatever is left unlinks when the local list goes.
    BehaviourList waiting;
    waiting.SpliceBack(m_OnRenderObjectBehaviours);
    // Each pass takes one node off the waiting list, so the loop ends. A behaviour that first
    // links itself during a call joins the manager's list and is called at the next invocation.
    while (BehaviourListNode* node = waiting.First())
    {
        m_OnRenderObjectBehaviours.PushBack(*node);
        Behaviour* behaviour = node->GetOwner();
        // Read before the start, because afterwards the pointer may dangle; the lookup below then
        // compares addresses without reading through it.
        const int32_t instanceID = behaviour->GetInstanceID();
        behaviour->EnsureStarted();
        // Its Start may have destroyed it.
        if (Object::FindLoadedObject(instanceID) != behaviour)
            continue;
        GameObject* gameObject = behaviour->GetGameObject();
        if (gameObject != nullptr && gameObject->IsActive())
            behaviour->CallOnRenderObject();
    }
}

void SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType)
{
    GetGfxDevice().SetWorldMatrixAndType(matrix, transformType);
}

RenderManager* GetRenderManagerPtr()
{
    return gRenderManager;
}

RenderManager& GetRenderManager()
{
    return *gRenderManager;
}

namespace
{
// Fills x, y, width, height in that order. Without a manager or a current camera it returns false
// and leaves rect untouched.
bool CurrentCameraPixelRect(int rect[4])
{
    Camera* camera = gRenderManager != nullptr ? gRenderManager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return false;
    RectInt pixels;
    RectfToRectInt(camera->GetPixelRect(false), pixels);
    rect[0] = pixels.x, rect[1] = pixels.y, rect[2] = pixels.width, rect[3] = pixels.height;
    return true;
}

// Needs a living manager, which holds because the link that carries this function exists only
// while the manager does.
void WindowRect(int rect[4])
{
    RectInt pixels;
    RectfToRectInt(gRenderManager->GetWindowRect(), pixels);
    rect[0] = pixels.x, rect[1] = pixels.y, rect[2] = pixels.width, rect[3] = pixels.height;
}

bool CurrentCameraView(Matrix4x4f& worldToCamera)
{
    Camera* camera = gRenderManager != nullptr ? gRenderManager->GetCurrentCamera() : nullptr;
    if (camera == nullptr)
        return false;
    worldToCamera = camera->GetWorldToCameraMatrix();
    return true;
}
} // namespace

void CreateRenderManager()
{
    if (gRenderManager != nullptr)
        return;
    // The manager comes before the hooks, since WindowRect dereferences the global without a test.
    gRenderManager = new RenderManager();
    RenderTextureRenderHooks hooks;
    hooks.getCurrentCameraPixelRect = &CurrentCameraPixelRect;
    hooks.getWindowRect = &WindowRect;
    gRenderTextureLink.emplace(hooks);
    SetCurrentCameraViewSource(&CurrentCameraView);
}

void DestroyRenderManager()
{
    if (gRenderManager == nullptr)
        return;
    // The hooks go first, while the manager they reach into is still alive.
    gRenderTextureLink.reset();
    SetCurrentCameraViewSource(nullptr);
    delete gRenderManager;
    gRenderManager = nullptr;
}
