// What a camera does after its cull: the path in force, set-up of viewport
// and matrices, clearing, and the render loop between the script messages.
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderLoop.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"

namespace
{
bool IsLinearColorSpace()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->GetDesiredColorSpace() == 1;
}

void SendCameraMessage(Camera& camera, const MessageIdentifier& message)
{
    if (GameObject* gameObject = camera.GetGameObject())
    {
        MessageData data;
        gameObject->SendMessageAny(message, data);
    }
}
} // namespace

int Camera::CalculateRenderingPath() const
{
    int path = m_RenderingPath;
    if (path < 0)
    {
        const PlayerSettings* settings = GetPlayerSettingsPtr();
        path = settings != nullptr ? settings->GetRenderingPath() : kRenderPathForward;
    }
    // No device of this system offers the light pre-pass, and an orthographic
    // camera could not use it anyway.
    if (path == kRenderPathPrePass)
        path = kRenderPathForward;
    if (path == kRenderPathForward && GetGraphicsCaps().shaderLevel < 20)
        path = kRenderPathVertex;
    return path;
}

uint32_t Camera::GetClearBits(int clearFlags)
{
    switch (clearFlags)
    {
    case kSkybox:
    case kSolidColor:
        return 7;
    case kDepthOnly:
        return 6;
    case kDontClear:
        return 0;
    default:
        return 7;
    }
}

void Camera::Clear(bool colorOnly)
{
    uint32_t bits = GetClearBits(m_ClearFlags);
    if (colorOnly)
        bits &= 1u;
    if (bits == 0)
        return;
    ColorRGBAf color = m_BackGroundColor;
    if (IsLinearColorSpace())
        color = GammaToLinear(color);
    ClearRect(bits, GetPixelRect(true), color);
}

void Camera::ClearRect(uint32_t flags, const Rectf& rect, const ColorRGBAf& color)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    RectInt pixels;
    RectfToRectInt(rect, pixels);
    SetupViewportFromRect(device, pixels);
    device.SetScissorRect(pixels.x, pixels.y, pixels.width, pixels.height);
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    device.Clear(flags, rgba, 1.0f, 0);
    device.DisableScissor();
}

void Camera::SetupRender(int flags)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    if ((flags & kRenderFlagSetRenderTarget) != 0)
    {
        RectInt viewport;
        RectfToRectInt(GetPixelRect(true), viewport);
        SetupViewportFromRect(device, viewport);
        device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    }
    device.SetProjectionMatrix(GetProjectionMatrix());
    device.SetViewMatrix(GetWorldToCameraMatrix());
}

RenderLoopContext& Camera::GetRenderLoop()
{
    if (m_RenderLoop == nullptr)
        m_RenderLoop = RenderLoopContext::Create(*this);
    return *m_RenderLoop;
}

void Camera::Render(CullResults& results, int flags)
{
    if (!IsValidToRender() || !results.isValid)
        return;
    if (m_IsRendering)
    {
        LogString("Attempting to render from a camera that is currently rendering. Create a copy of the camera "
                  "(Camear.CopyFrom) if you wish to do this.",
                  0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
        return;
    }
    m_IsRendering = true;
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(this);
    SetupRender(flags | kRenderFlagPrepareImageFilters);
    DoRender(results, nullptr, flags);
    if ((flags & kRenderFlagStandalone) != 0 || GetEnabled())
    {
        if (results.replacementShader == nullptr)
            if (RenderManager* manager = GetRenderManagerPtr())
                manager->InvokeOnRenderObject();
    }
    m_IsRendering = false;
    if ((flags & kRenderFlagKeepIntermediateRenderers) == 0)
        GetIntermediateRenderers().Clear(0);
    GetRenderLoop().ReleaseTempTextures();
}

void Camera::DoRender(CullResults& results, void (*renderFunction)(RenderLoopContext&, CullResults&), int flags)
{
    if (!IsValidToRender())
        return;
    const bool messages = (flags & kRenderFlagDontSendMessages) == 0;
    if (messages)
        SendCameraMessage(*this, kOnPreRender);
    RenderLoopContext& loop = GetRenderLoop();
    if (renderFunction != nullptr)
        renderFunction(loop, results);
    else
        DoRenderLoop(loop, results.renderPath, results, false);
    if (messages)
        SendCameraMessage(*this, kOnPostRender);
    if (IsGfxDevice())
        GetGfxDevice().SetNormalizationBackface(0, false);
}
