// What a camera does after its cull: the path in force, the set-up of
// target, viewport, matrices and built-in shader values, clearing, and the
// render loop between the script messages with the extras after it.
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/FlareManager.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/RenderLoop.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/Rendering/Skybox.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/foundation/time/MachTime.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/RenderSurface.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>
#include <cmath>

namespace
{
CameraGUILayerHook gGUILayerHook = nullptr;

// Shaders see deltas within these bounds, so that a stall or a burst of
// frames never reaches them as an extreme value.
constexpr float kMinShaderDeltaTime = 0.005f;
constexpr float kMaxShaderDeltaTime = 0.2f;

// A camera without a game object has nobody to tell, and the call does nothing.
void SendCameraMessage(Camera& camera, const MessageIdentifier& message)
{
    if (GameObject* gameObject = camera.GetGameObject())
    {
        MessageData data;
        gameObject->SendMessageAny(message, data);
    }
}

// Null when no quality settings exist; callers have to provide their own default, as
// QualityAntiAliasing does with 0.
const QualitySetting* CurrentQuality()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? &quality->GetCurrent() : nullptr;
}

int QualityAntiAliasing()
{
    const QualitySetting* level = CurrentQuality();
    return level != nullptr ? level->antiAliasing : 0;
}

bool DeviceHasMultisampledRenderTextures()
{
    return GetGraphicsCaps().hasMultiSample;
}

// The device's default HDR format is used as an index into the support table, so it is checked
// against the table's range first. A device without such a format simply counts as unsupported.
bool DeviceSupportsHDRRenderTextures()
{
    if (!IsGfxDevice())
        return false;
    const int format = int(GetGfxDevice().GetDefaultHDRRTFormat());
    return format >= 0 && format < kRenderTextureFormatCount && GetGraphicsCaps().supportsRenderTextureFormat[format];
}

// Turns a built-in parameter's name into its index in the device's value array, or -1 for a name
// that is not built in.
int VectorSlot(const char* name)
{
    int index = -1;
    return IsBuiltinVectorParam(name, &index) ? index : -1;
}

int MatrixSlot(const char* name)
{
    int index = -1;
    return IsBuiltinMatrixParam(name, &index) ? index : -1;
}

float ClampedShaderDelta(float dt)
{
    return std::clamp(dt, kMinShaderDeltaTime, kMaxShaderDeltaTime);
}

// The cast relies on the lookup by T::kClassID yielding a T. Null covers a missing game object, a
// missing component and a disabled one.
template <class T> T* EnabledComponent(const Camera& camera)
{
    GameObject* gameObject = camera.GetGameObject();
    auto* component = gameObject != nullptr ? static_cast<T*>(gameObject->QueryComponentExact(T::kClassID)) : nullptr;
    return component != nullptr && component->GetEnabled() ? component : nullptr;
}
} // namespace

// The previous hook is handed back so that a caller can reinstate it later. Passing null switches
// the GUI layer step off, since Render tests the hook before calling it.
CameraGUILayerHook SetCameraGUILayerHook(CameraGUILayerHook hook)
{
    const CameraGUILayerHook previous = gGUILayerHook;
    gGUILayerHook = hook;
    return previous;
}

// A negative path on the camera means "use the player settings", with forward as the default when
// there are none. The result is then lowered to what the device and camera can do.
int Camera::CalculateRenderingPath() const
{
    int path = m_RenderingPath;
    if (path < 0)
    {
        const PlayerSettings* settings = GetPlayerSettingsPtr();
        path = settings != nullptr ? settings->GetRenderingPath() : kRenderPathForward;
    }
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    // The order of the two checks matters, because a fallback can fall further. An orthographic
    // camera set to pre-pass on a device of shader level 15 first becomes forward and then vertex.
    if (path == kRenderPathPrePass && (!caps.hasPrePassRenderLoop || m_Orthographic || !RenderTexture::IsEnabled()))
        path = kRenderPathForward;
    if (path == kRenderPathForward && caps.shaderLevel < 20)
        path = kRenderPathVertex;
    return path;
}

// Antialiasing rules HDR out except in the pre-pass path, where GetTargetAntiAliasing asks for a
// single sample anyway.
bool Camera::CalculateUsingHDR() const
{
    return m_HDR && DeviceSupportsHDRRenderTextures() &&
           (QualityAntiAliasing() == 0 || CalculateRenderingPath() == kRenderPathPrePass);
}

// Tells whether the scene must go to an intermediate texture first. Pre-pass needs one even
// without filters. In the other paths multisampling above 1 turns it off, even with filters
// present; without multisampling the presence of a filter decides.
bool Camera::NeedsImageFilterTexture() const
{
    if (CalculateRenderingPath() == kRenderPathPrePass)
        return true;
    if (DeviceHasMultisampledRenderTextures() && QualityAntiAliasing() > 1)
        return false;
    const ImageFilters* filters = GetImageFilters();
    return filters != nullptr && !filters->IsEmpty();
}

// A sample count other than 1 is possible just for a camera with a target texture, on a device
// with multisampled textures, outside the pre-pass path.
int Camera::GetTargetAntiAliasing() const
{
    const RenderTexture* target = m_TargetTexture;
    if (target != nullptr && DeviceHasMultisampledRenderTextures() && CalculateRenderingPath() != kRenderPathPrePass)
        return target->GetAntiAliasing();
    return 1;
}

bool Camera::RendersIntoBackBuffer(bool wantsImageFilterTexture) const
{
    if (wantsImageFilterTexture || static_cast<RenderTexture*>(m_TargetTexture) != nullptr)
        return false;
    // A null first buffer is the device's back buffer.
    const RenderSurfaceHandle first = m_TargetColorBuffers[0];
    if (first != nullptr && !first->backBuffer)
        return false;
    if (QualityAntiAliasing() > 1 && DeviceHasMultisampledRenderTextures())
        return true;
    // Without multisampling, a camera that clears depth only or not at all draws straight over
    // what the back buffer holds. One that clears colour may start in an intermediate texture,
    // since it needs nothing of the earlier picture.
    return m_ClearFlags != kSkybox && m_ClearFlags != kSolidColor;
}

// The filters live inside the render loop context, which GetRenderLoop creates on demand. Until
// then this is null, and SetupRender falls back to the camera's own target.
ImageFilters* Camera::GetImageFilters() const
{
    return m_RenderLoop != nullptr ? &m_RenderLoop->imageFilters : nullptr;
}

// Reports the reasons and changes nothing; CalculateUsingHDR makes the decision. Both warnings can
// appear for the same camera.
void Camera::CheckHDRSupport() const
{
    if (QualityAntiAliasing() > 0 && CalculateRenderingPath() == kRenderPathForward)
        LogString("HDR and MultisampleAntiAliasing (in Forward Rendering Path) is not supported. This camera will "
                  "render without HDR buffers. Disable Antialiasing in the Quality settings if you want to use HDR.",
                  0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
    if (!DeviceSupportsHDRRenderTextures())
        LogString("HDR RenderTexture format is not supported on this platform. This camera will render without HDR "
                  "buffers.",
                  0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
}

// Bit 1 is colour, as Clear's mask shows, and the 6 of depth-only is everything but colour. An
// unknown value clears everything, like a solid colour.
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
    // Keeps just the colour bit. For a depth-only camera 6 & 1 is 0, so the call then returns
    // without touching the device.
    if (colorOnly)
        bits &= 1u;
    if (bits == 0)
        return;
    ColorRGBAf color = m_BackGroundColor;
    // The background colour is stored in gamma space and has to be converted before it is written
    // to a linear target.
    if (IsLinearColorSpace())
        color = GammaToLinear(color);
    ClearRect(bits, GetCameraTargetRect(), color);
}

void Camera::ClearRect(uint32_t flags, const Rectf& rect, const ColorRGBAf& color)
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    RectInt pixels;
    RectfToRectInt(rect, pixels);
    SetupViewportFromRect(device, pixels);
    // A viewport alone does not bound a clear on every graphics API, so the scissor confines it to
    // the rectangle. It is switched off again below, or later draws would be cut to the same area.
    device.SetScissorRect(pixels.x, pixels.y, pixels.width, pixels.height);
    const float rgba[4] = {color.r, color.g, color.b, color.a};
    const uint64_t start = MachAbsoluteTime();
    device.Clear(flags, rgba, 1.0f, 0);
    // Adds the processor time spent in the clear call to the frame's statistics; work the graphics
    // card does later is not in it.
    device.GetFrameStats().clearTicks += MachAbsoluteTime() - start;
    device.DisableScissor();
}

// No skybox component exists in this build: the render settings' material.
Material* Camera::GetSkyboxMaterial() const
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    return settings != nullptr ? settings->GetSkyboxMaterial() : nullptr;
}

void Camera::RenderSkybox()
{
    if (m_ClearFlags != kSkybox)
        return;
    ::RenderSkybox(GetSkyboxMaterial(), *this);
}

// Chooses the current target, then hands viewport, matrices and shader values to the device. The
// flags decide how much is done: Prepare readies the filters, SetRenderTarget binds the target.
// With 0 the bound target is left as it is, which the depth passes and SavedRenderState::Restore
// rely on.
void Camera::SetupRender(int flags)
{
    m_UsingHDR = CalculateUsingHDR();
    const bool wantsTexture = NeedsImageFilterTexture();
    const int samples = GetTargetAntiAliasing();
    ImageFilters* filters = GetImageFilters();
    // Preparing comes before the first or final texture is asked for below, and it needs the HDR
    // choice just stored in m_UsingHDR.
    if ((flags & kRenderFlagPrepareImageFilters) != 0 && filters != nullptr)
        filters->Prepare(wantsTexture, m_UsingHDR, samples);

    RenderTexture* target = m_TargetTexture;
    // Starts from null so that a texture left by an earlier set-up can't pass for this one's; null
    // after the next block means that no filter texture applies.
    m_CurrentTargetTexture = nullptr;
    if (filters != nullptr && !RendersIntoBackBuffer(wantsTexture))
    {
        if ((flags & kRenderFlagSetRenderTargetFinal) != 0)
            m_CurrentTargetTexture = filters->GetFinalTexture();
        else
        {
            m_CurrentTargetTexture = filters->GetFirstTexture();
            // A camera that keeps the existing colour must find it in the intermediate texture
            // too, so the target's content is copied in first. Skybox and solid colour clears
            // overwrite it and need no copy.
            if (m_CurrentTargetTexture != nullptr && target != nullptr &&
                (m_ClearFlags == kDepthOnly || m_ClearFlags == kDontClear))
                filters->BlitCopy(target, m_CurrentTargetTexture);
        }
    }
    if (m_CurrentTargetTexture == nullptr)
        m_CurrentTargetTexture = target;

    RenderManager* manager = GetRenderManagerPtr();
    RectInt pixelRect;
    RectfToRectInt(GetPixelRect(false), pixelRect);
    if (manager != nullptr)
        manager->SetCurrentViewport(pixelRect);

    // The target choice and the manager's viewport above are kept even without a device; the rest
    // needs one.
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    if ((flags & kRenderFlagSetRenderTarget) != 0)
    {
        // The platform knows no display but the main one: nothing to select.
        m_CurrentTargetTexture = RenderTexture::GetAvailable(m_CurrentTargetTexture);
        // The returned surface tells what was really bound, and the viewport depends on it.
        const RenderSurfaceHandle bound = SetActiveRenderTargets();
        if (m_TargetDisplay == 0)
        {
            RectInt viewport;
            // On the back buffer the camera's own pixel rectangle applies. For a texture
            // GetCameraTargetRect decides between that rectangle and the full area of an
            // intermediate one.
            if (bound != nullptr && bound->backBuffer)
                viewport = pixelRect;
            else
                RectfToRectInt(GetCameraTargetRect(), viewport);
            SetupViewportFromRect(device, viewport);
            device.SetViewport(viewport.x, viewport.y, viewport.width, viewport.height);
        }
    }
    device.SetProjectionMatrix(GetProjectionMatrix());
    device.SetViewMatrix(GetWorldToCameraMatrix());
    SetupShaderParams();
}

// Packs each delta with its reciprocal. The lower bound also prevents a division by zero: a delta
// of 0 becomes 0.005 with reciprocal 200, and a stall of 1 second becomes 0.2 with reciprocal 5.
Vector4f Camera::ShaderDeltaTime(float deltaTime, float smoothDeltaTime)
{
    const float dt = ClampedShaderDelta(deltaTime);
    const float smooth = ClampedShaderDelta(smoothDeltaTime);
    return Vector4f(dt, 1.0f / dt, smooth, 1.0f / smooth);
}

// Fills the device's built-in values for this camera. The slots are static, so the names are
// looked up on the first call and the indices reused for every camera after it.
void Camera::SetupShaderParams()
{
    if (!IsGfxDevice())
        return;
    GfxDevice& device = GetGfxDevice();
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    static const int cameraPosition = VectorSlot("_WorldSpaceCameraPos");
    static const int projectionParams = VectorSlot("_ProjectionParams");
    static const int screenParams = VectorSlot("_ScreenParams");
    static const int zBufferParams = VectorSlot("_ZBufferParams");
    static const int time = VectorSlot("_Time");
    static const int sinTime = VectorSlot("_SinTime");
    static const int cosTime = VectorSlot("_CosTime");
    static const int piTime = VectorSlot("_PiTime");
    static const int deltaTime = VectorSlot("nexil_DeltaTime");
    static const int colorSpaceGrey = VectorSlot("nexil_ColorSpaceGrey");
    static const int worldToCamera = MatrixSlot("_WorldToCamera");
    static const int cameraToWorld = MatrixSlot("_CameraToWorld");

    const Vector3f position = GetPosition();
    values.vectors[cameraPosition] = Vector4f(position.x, position.y, position.z, 0.0f);
    const float n = GetProjectionNear();
    const float f = GetProjectionFar();
    values.vectors[projectionParams] = Vector4f(device.GetInvertProjectionMatrix() ? -1.0f : 1.0f, n, f, 1.0f / f);
    const Rectf screen = GetPixelRect(true);
    // The last two components are one plus the size of a pixel: at a width of 1000 the third is
    // 1.001.
    values.vectors[screenParams] =
        Vector4f(screen.width, screen.height, 1.0f + 1.0f / screen.width, 1.0f + 1.0f / screen.height);
    const float farOverNear = f / n;
    // The first pair gives depth as a fraction of the far plane by 1 / (x * d + y), the second
    // gives distance by 1 / (z * d + w). With near 1 and far 100 the vector is (-99, 100, -0.99,
    // 1): d = 0 yields 0.01 and 1, d = 1 yields 1 and 100.
    values.vectors[zBufferParams] =
        Vector4f(1.0f - farOverNear, farOverNear, (1.0f - farOverNear) / f, farOverNear / f);

    const TimeManager* timeManager = GetTimeManagerPtr();
    const float t = timeManager != nullptr ? float(timeManager->GetCurTime()) : 0.0f;
    // Ready-made speeds for shaders: at t = 20 the vector is (1, 20, 40, 60).
    values.vectors[time] = Vector4f(t * 0.05f, t, 2.0f * t, 3.0f * t);
    values.vectors[sinTime] = Vector4f(std::sin(t / 8.0f), std::sin(t / 4.0f), std::sin(t / 2.0f), std::sin(t));
    values.vectors[cosTime] = Vector4f(std::cos(t / 8.0f), std::cos(t / 4.0f), std::cos(t / 2.0f), std::cos(t));
    // Wrapping at pi keeps the values small however long the game runs. At t = 4 they are about
    // 0.858, 1.717, 2.575 and 0.292.
    values.vectors[piTime] =
        Vector4f(std::fmod(t, kPI), std::fmod(2.0f * t, kPI), std::fmod(3.0f * t, kPI), std::fmod(4.0f * t, kPI));
    values.vectors[deltaTime] = timeManager != nullptr
                                    ? ShaderDeltaTime(timeManager->GetDeltaTime(), timeManager->GetSmoothDeltaTime())
                                    : ShaderDeltaTime(0.0f, 0.0f);
    // Middle grey in the active colour space. The power is the sRGB decoding curve, which turns
    // 0.5 into about 0.214; alpha stays 0.5 in both cases.
    const float grey = IsLinearColorSpace() ? std::pow((0.5f + 0.055f) / 1.055f, 2.4f) : 0.5f;
    values.vectors[colorSpaceGrey] = Vector4f(grey, grey, grey, 0.5f);

    // Both matrices come from the transform and not from GetWorldToCameraMatrix, so a view matrix
    // set by hand does not show in them. Without a transform they stay identity.
    Matrix4x4f noScale;
    noScale.SetIdentity();
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
    if (transform != nullptr)
        transform->GetWorldToLocalMatrixNoScale(noScale);
    values.matrices[worldToCamera] = noScale;
    Matrix4x4f toWorld;
    toWorld.SetIdentity();
    if (transform != nullptr)
        transform->GetLocalToWorldMatrixNoScale(toWorld);
    values.matrices[cameraToWorld] = toWorld;

    if (Prismal::PropertySheet* globals = Prismal::GetGlobalProperties())
    {
        static const int reflection = Prismal::FastPropertyName("_Reflection").index;
        Matrix4x4f flip;
        flip.SetScale(Vector3f(1.0f, -1.0f, 1.0f));
        // A mirrored copy, with the y axis flipped; noScale itself is already stored above and
        // must stay unflipped.
        Matrix4x4f reflected = noScale;
        reflected *= flip;
        globals->SetFloatArray(reflection, 16, reflected.m_Data);
    }
    SetCameraWorldClipPlanes(device);
}

// The camera becomes current first, because SetupRender then sets the viewport on the same render
// manager. No image filters are prepared on this route.
void Camera::MakeCurrentAndSetup()
{
    if (RenderManager* manager = GetRenderManagerPtr())
        manager->SetCurrentCamera(this);
    SetupRender(kRenderFlagStandalone | kRenderFlagSetRenderTarget);
}

// Creates the context on first use and keeps it for later frames.
RenderLoopContext& Camera::GetRenderLoop()
{
    if (m_RenderLoop == nullptr)
        m_RenderLoop = RenderLoopContext::Create(*this);
    return *m_RenderLoop;
}

// One full render of a culled camera: depth textures, set-up, the loop, then the extras and the
// release of temporary textures. It returns early, without side effects on the camera, for an
// invalid camera or cull result.
void Camera::Render(CullResults& results, int flags)
{
    if (!IsValidToRender() || !results.isValid)
        return;
    // Script messages and hooks run inside a render and could ask for the same camera again. The
    // nested call is refused, since it would overwrite the current target and the depth textures
    // in use.
    if (m_IsRendering)
    {
        LogString("Attempting to render from a camera that is currently rendering. Create a copy of the camera "
                  "(Camear.CopyFrom) if you wish to do this.",
                  0, __FILE__, __LINE__, kLogModeWarning, GetInstanceID());
        return;
    }
    m_IsRendering = true;
    const Vector3f position = GetPosition();
    const TimeManager* time = GetTimeManagerPtr();
    // Movement since the last render times the inverse frame time: 0.5 units at an inverse of 60
    // is a velocity of 30 units per second. Without a time manager it is zero.
    m_Velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    m_LastPosition = position;
    RenderManager* manager = GetRenderManagerPtr();
    if (manager != nullptr)
        manager->SetCurrentCamera(this);

    // The context must exist before the next two calls, which reach the image filters through it
    // and would otherwise find none.
    RenderLoopContext& loop = GetRenderLoop();
    // The depth passes bind their own targets and run SetupRender themselves, so they come before
    // the camera's real set-up, which replaces what they left.
    UpdateDepthTextures(results);
    SetupRender(flags | kRenderFlagPrepareImageFilters);
    DoRender(results, nullptr, flags);

    // A standalone render draws the extras even when the camera is disabled; otherwise it has to
    // be enabled.
    const bool drawsExtras = (flags & kRenderFlagStandalone) != 0 || GetEnabled();
    if (drawsExtras)
    {
        // Flares and the render-object callbacks don't use the replacement shader, so they are
        // left out with one. The image filters below still run.
        if (results.replacementShader == nullptr)
        {
            if (EnabledComponent<FlareLayer>(*this) != nullptr && IsGfxDevice())
                FlareManager::Get().RenderFlares(*this, GetGfxDevice());
            if (manager != nullptr)
                manager->InvokeOnRenderObject();
        }
        loop.RenderImageFilters(m_TargetTexture, false);
    }
    // With the filters done, the current target goes back to the camera's own, so the GUI layer
    // hook sees the camera's rectangle in GetCameraTargetRect. The rendering mark is lifted before
    // the hook runs.
    m_CurrentTargetTexture = m_TargetTexture;
    m_IsRendering = false;

    if ((flags & kRenderFlagDontSendMessages) == 0 && drawsExtras && gGUILayerHook != nullptr)
        gGUILayerHook(*this);
    // The flag keeps these renderers for a further render of the same frame, as RenderStereo needs
    // after its first eye.
    if ((flags & kRenderFlagKeepIntermediateRenderers) == 0)
        GetIntermediateRenderers().Clear(0);
    loop.ReleaseTempTextures();
    // Released last, because the loop, the filters and the hook may still sample them.
    ReleaseDepthTextures();
}

// Runs the given function in place of the standard loop, or the standard loop when it is null,
// between the pre-render and post-render messages.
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
    // Puts the device's backface setting back to its neutral state, as RenderDepthTexture does
    // after its own draw.
    if (IsGfxDevice())
        GetGfxDevice().SetNormalizationBackface(0, false);
    Shader::ApplyErrorFallbacks();
}
