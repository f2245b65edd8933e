// Rendering a camera outside the camera loop (on request, optionally with a
// replacement shader, with the device state kept around it), and stereo
// rendering of both eyes.
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Renderer.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/graphics/device/GfxDevice.h"

#include <cmath>

namespace
{
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;

// Without a stereo service this does nothing, so callers need no check.
void SelectStereoEye(int eye)
{
    if (const auto select = GetCameraServices().setStereoEye)
        select(eye);
}

// What a standalone render puts back: the device's viewport, target and
// matrices, and the render manager's current camera.
struct SavedRenderState
{
    // Copies for the numbers and matrices, plain borrowed pointers for the texture and camera:
    // both must still exist when Restore runs.
    int viewport[4] = {0, 0, 0, 0};
    RenderTexture* activeTexture = nullptr;
    Camera* camera = nullptr;
    Matrix4x4f world;
    Matrix4x4f view;
    Matrix4x4f projection;

    void Save(GfxDevice& device)
    {
        device.GetViewport(viewport);
        activeTexture = RenderTexture::GetActive();
        RenderManager* manager = GetRenderManagerPtr();
        camera = manager != nullptr ? manager->GetCurrentCamera() : nullptr;
        world = device.GetWorldMatrix();
        view = device.GetViewMatrix();
        projection = device.GetProjectionMatrix();
    }
    void Restore(GfxDevice& device) const
    {
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->SetCurrentCamera(camera);
        // The earlier camera sets its shader values again. This goes first because SetupRender
        // also writes the view and projection matrices, which the saved ones below must then
        // replace.
        if (camera != nullptr)
            camera->SetupRender(0);
        RenderTexture::SetActive(activeTexture);
        device.SetViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        device.SetViewMatrix(view);
        device.SetWorldMatrix(world);
        device.SetProjectionMatrix(projection);
        // The clip planes follow the matrices, so they are set once those are back.
        SetCameraWorldClipPlanes(device);
    }
};
} // namespace

// Culls and renders this camera at once, with or without a frame in progress. The standalone flag
// added below makes Render draw the extras for a disabled camera too.
void Camera::StandaloneRender(int flags, Shader* replacementShader, const std::string& replacementTag)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    // Renderers are brought up to date before the cull, which would otherwise work with bounds
    // from before the latest changes.
    UpdateAllRenderers();
    const bool restore = (flags & kRenderFlagDontRestoreRenderState) == 0;
    SavedRenderState saved;
    // The state is saved before this camera is made current; a later save would record this camera
    // as the one to go back to.
    if (restore)
        saved.Save(device);
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(this);
    UpdateImplicitAspect();

    CullResults results;
    CullWithReplacement(replacementShader, replacementShader != nullptr ? replacementTag : std::string(), results);

    // A frame is begun here only if none is open, and the same flag decides who ends it. A call
    // from inside a frame must leave that frame open for its owner.
    const bool beganFrame = !device.IsInsideFrame();
    if (beganFrame)
    {
        device.BeginFrame();
        if (!device.IsValidState())
        {
            device.EndFrame();
            return;
        }
    }
    // A replacement shader also silences the messages: DoRender then sends neither pre-render nor
    // post-render, and Render skips the GUI layer hook.
    Render(results, flags | (replacementShader != nullptr ? kRenderFlagStandalone | kRenderFlagDontSendMessages
                                                          : kRenderFlagStandalone));
    // Restoring talks to the device, so it happens while the frame is still open.
    if (restore)
        saved.Restore(device);
    if (beganFrame)
        device.EndFrame();
}

// A camera with a target texture renders once, whatever the output device; stereo also needs a
// service that reports it.
bool Camera::IsStereoEnabled() const
{
    const CameraServices& services = GetCameraServices();
    return static_cast<RenderTexture*>(m_TargetTexture) == nullptr && services.isStereoOutput != nullptr &&
           services.isStereoOutput();
}

// Renders the camera twice with matrices shifted per eye, using the camera's own matrix setters
// for Cull and Render. Everything those setters may touch is saved first and put back at the end.
void Camera::RenderStereo(int flags)
{
    const Matrix4x4f view = GetWorldToCameraMatrix();
    const Matrix4x4f projection = GetProjectionMatrix();
    const bool implicitView = m_ImplicitWorldToCamera;
    const bool implicitProjection = m_ImplicitProjection;
    const bool implicitCustomProjection = m_ImplicitCustomProjection;
    const Matrix4x4f customProjection = m_CustomProjection;
    const float tanHalfFov = std::tan(m_FieldOfView * kDegreesToRadians * 0.5f);

    Matrix4x4f eyeViews[2];
    Matrix4x4f eyeProjections[2];
    CullResults eyeResults[2];
    // Both eyes are culled before either is drawn, each with its own matrices and its own result.
    // This happens for a disabled camera too; just the drawing depends on GetEnabled.
    for (int eye = 0; eye < 2; ++eye)
    {
        const float s = eye == 0 ? -1.0f : 1.0f;
        eyeViews[eye] = view;
        eyeViews[eye][12] += m_StereoSeparation * s * 0.5f;
        eyeProjections[eye] = projection;
        eyeProjections[eye][8] += -s * m_StereoSeparation / (2.0f * m_StereoConvergence * m_Aspect * tanHalfFov);
        SetWorldToCameraMatrix(eyeViews[eye]);
        SetProjectionMatrix(eyeProjections[eye]);
        Cull(eyeResults[eye]);
    }
    if (GetEnabled())
    {
        for (int eye = 0; eye < 2; ++eye)
        {
            SelectStereoEye(eye);
            // The loop above left the second eye's matrices on the camera, so they have to be set
            // again to match the cull result being drawn.
            SetWorldToCameraMatrix(eyeViews[eye]);
            SetProjectionMatrix(eyeProjections[eye]);
            // The intermediate renderers of the frame serve both eyes.
            Render(eyeResults[eye], eye == 0 ? flags | kRenderFlagKeepIntermediateRenderers : flags);
        }
        // Eye 0 is selected again so that whatever is drawn next doesn't land in the second eye by
        // accident.
        SelectStereoEye(0);
    }
    SetWorldToCameraMatrix(view);
    SetProjectionMatrix(projection);
    // The flags and the custom projection are written after the setters, so that any change the
    // setters made to them is undone. A camera whose matrices followed its transform and lens goes
    // on doing so.
    m_ImplicitWorldToCamera = implicitView;
    m_ImplicitProjection = implicitProjection;
    m_ImplicitCustomProjection = implicitCustomProjection;
    m_CustomProjection = customProjection;
    // Marks the cached matrices as outdated, so that no value computed for an eye survives.
    m_WorldToCameraDirty = m_ProjectionDirty = m_WorldToClipDirty = true;
}
