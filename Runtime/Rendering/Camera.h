#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"
#include "Runtime/Rendering/IntermediateRenderer.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Rectf.h"
#include "Runtime/foundation/math/Vector4f.h"
#include "Runtime/graphics/device/GfxDeviceTypes.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/BitField.h"
#include "Runtime/serialize/MathTransfers.h"
#include "Runtime/serialize/SerializationTypes.h"

#include <memory>
#include <string>

struct CameraCullingParameters;
struct CameraCullingRequest;
struct CullResults;
class ImageFilters;
class Material;
struct Plane;
struct RenderLoopContext;
class Shader;

// The camera's normalized viewport as stored: a "Rectf" whose record carries
// version 2 (other Rectf fields keep version 1).
using CameraViewportRectField = VersionedRectfField<2>;

// What the camera needs of the platform's displays and of subsystems above
// this library. Null entries: one display, no stereo output, no eye to
// select, no skybox and no GUI layer.
struct CameraServices
{
    int (*getDisplayCount)() = nullptr;
    // Whether the screen shows two eyes.
    bool (*isStereoOutput)() = nullptr;
    // Tells the device which eye (0 or 1) the next draws are for.
    void (*setStereoEye)(int eye) = nullptr;
};
// The cameras' link to those services (ServiceLink.h), made by the player at
// start-up; tests make their own.
using CameraLink = ServiceLink<CameraServices>;

inline const CameraServices& GetCameraServices()
{
    return CameraLink::Current();
}

class Camera;
// Draws the camera's game object's enabled GUI layer, after the camera has
// rendered its scene. Null: cameras draw no GUI layer.
using CameraGUILayerHook = void (*)(Camera& camera);
CameraGUILayerHook SetCameraGUILayerHook(CameraGUILayerHook hook);

// The component that looks at the scene: projection settings, the normalized
// viewport, clear settings, layer masks and target, from which it derives
// (lazily, under dirty flags) its view, projection and world-to-clip matrices,
// its pixel rectangle and its aspect, and converts between world, screen and
// viewport coordinates. Main thread only.
class Camera : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(Camera, Behaviour, 20, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    enum ClearFlags
    {
        kSkybox = 1,
        kSolidColor = 2,
        kDepthOnly = 3,
        kDontClear = 4,
    };
    enum RenderingPath
    {
        kRenderPathUsePlayerSettings = -1,
        kRenderPathVertex = 0,
        kRenderPathForward = 1,
        kRenderPathPrePass = 2,
    };

    Camera(MemoryLabel label, ObjectCreationMode mode);
    ~Camera() override;

    void Reset() override;
    void CheckConsistency() override;
    void AwakeAfterLoad(int awakeMode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static void InitializeClass();
    static void ClassRegistrationStub();

    // Projection settings; each marks the projection and world-to-clip dirty.
    void SetFieldOfView(float degrees);
    void SetNear(float value);
    void SetFar(float value);
    void SetOrthographicSize(float value);
    void SetOrthographic(bool value);
    // Stops the aspect from following the pixel rectangle.
    void SetAspect(float aspect);
    float GetFieldOfView() const { return m_FieldOfView; }
    float GetNear() const { return m_NearClip; }
    float GetFar() const { return m_FarClip; }
    float GetOrthographicSize() const { return m_OrthographicSize; }
    bool GetOrthographic() const { return m_Orthographic; }
    float GetAspect() const { return m_Aspect; }
    void ResetAspect();
    void UpdateImplicitAspect();

    void SetClearFlags(int flags) { m_ClearFlags = flags; }
    int GetClearFlags() const { return m_ClearFlags; }
    void SetCullingMask(UInt32 mask) { m_CullingMask.m_Bits = mask; }
    UInt32 GetCullingMask() const { return m_CullingMask.m_Bits; }
    void SetEventMask(UInt32 mask) { m_EventMask = mask; }
    UInt32 GetEventMask() const { return m_EventMask; }
    void SetBackgroundColor(const ColorRGBAf& color) { m_BackGroundColor = color; }
    const ColorRGBAf& GetBackgroundColor() const { return m_BackGroundColor; }
    void SetDepth(float depth);
    float GetDepth() const { return m_Depth; }
    int GetRenderingPath() const { return m_RenderingPath; }
    void SetRenderingPath(int path) { m_RenderingPath = path; }
    UInt32 GetTargetDisplay() const { return m_TargetDisplay; }
    void SetTargetDisplay(UInt32 display) { m_TargetDisplay = display; }
    RenderTexture* GetTargetTexture() const { return m_TargetTexture; }
    // Through the target buffers: the camera may move between the render
    // manager's screen and texture lists.
    void SetTargetTexture(RenderTexture* texture) { SetTargetBuffersFromTexture(texture); }
    const Rectf& GetNormalizedViewportRect() const { return m_NormalizedViewPortRect; }
    void SetNormalizedViewportRect(const Rectf& rect);
    Vector3f GetPosition() const;

    // Detaches the view from the transform until ResetWorldToCameraMatrix.
    void SetWorldToCameraMatrix(const Matrix4x4f& matrix);
    // The view follows the transform again, rebuilt on the next query.
    void ResetWorldToCameraMatrix();
    void SetProjectionMatrix(const Matrix4x4f& matrix);
    // The projection follows the camera's settings again, rebuilt on the next query.
    void ResetProjectionMatrix();
    const Matrix4x4f& GetWorldToCameraMatrix() const;
    const Matrix4x4f& GetProjectionMatrix() const;
    const Matrix4x4f& GetWorldToClipMatrix() const;
    Matrix4x4f GetCameraToWorldMatrix() const;
    const Matrix4x4f& GetCustomProjection() const { return m_CustomProjection; }
    bool IsImplicitCustomProjection() const { return m_ImplicitCustomProjection; }
    void CalculateProjectionMatrix(float zNear, float zFar, Matrix4x4f& out) const;
    void CalculateCustomProjectionWithNear(float zNear, Matrix4x4f& out) const;
    float GetProjectionNear() const;
    float GetProjectionFar() const;

    Rectf GetTargetSurfaceRect(bool zeroOrigin) const;
    Rectf GetPixelRect(bool zeroOrigin) const;

    Vector3f WorldToScreenPoint(const Vector3f& p, bool* success = nullptr) const;
    Vector3f ScreenToWorldPoint(const Vector3f& p, bool* success = nullptr) const;
    Vector3f WorldToViewportPoint(const Vector3f& p) const;
    Vector3f ScreenToViewportPoint(const Vector3f& p) const;
    Vector3f ViewportToWorldPoint(const Vector3f& p) const;
    void ScreenPointToRay(const Vector3f& p, Vector3f& origin, Vector3f& direction) const;
    Vector3f ViewportToCameraPoint(const Vector3f& p) const;
    float GetFarPlaneWorldWidth() const;

    bool IsValidToRender() const;

    IntermediateRendererList& GetIntermediateRenderers() { return *m_IntermediateRenderers; }

    // The transform moved: the view and world-to-clip follow it again.
    void OnTransformChanged();

    // Culling. Cull finds what the camera draws with lights; the
    // replacement variant also culls a disabled camera (it serves rendering
    // on request) and records the replacement shader and tag.
    void Cull(CullResults& results);
    void CullWithReplacement(Shader* shader, const std::string& tag, CullResults& results);
    void CustomCull(const CameraCullingRequest& request, CullResults& results);
    void PrepareCullingParameters(const CameraCullingRequest& request, int renderPath, CullResults& results);
    void CalculateCullingParameters(CameraCullingParameters& parameters) const;
    void SetupBaseCullingParameters(CameraCullingParameters& parameters, const Plane* planes, int planeCount) const;
    // The six frustum planes of worldToClip and the value the layer far
    // distances are offset by; with the implicit view (or when forced) the
    // near and far planes lie across the view axis at near and farDistance.
    void CalculateFarPlaneDistance(const Matrix4x4f& worldToClip, float farDistance, Plane planes[6],
                                   float& baseFarDistance, bool forceViewAxisPlanes) const;
    bool IsCulling() const { return m_IsCulling; }
    // The path in force: the camera's own or the player's; the light
    // pre-pass falls back to forward without the device's pre-pass, for an
    // orthographic camera or without render textures, and forward to
    // vertex-lit below shader level 20.
    int CalculateRenderingPath() const;

    // Rendering after the cull.
    enum RenderFlags
    {
        kRenderFlagStandalone = 1,
        kRenderFlagSetRenderTarget = 2,
        kRenderFlagPrepareImageFilters = 4,
        kRenderFlagDontRestoreRenderState = 8,
        kRenderFlagSetRenderTargetFinal = 16,
        kRenderFlagDontSendMessages = 32,
        kRenderFlagKeepIntermediateRenderers = 64,
    };
    void Render(CullResults& results, int flags);
    void DoRender(CullResults& results, void (*renderFunction)(RenderLoopContext&, CullResults&), int flags);
    // Target, viewport, matrices and the built-in shader values.
    void SetupRender(int flags);
    void SetupShaderParams();
    // What shaders see of the frame's delta times: (dt, 1/dt, smooth dt,
    // 1/smooth dt), each delta held within [0.005, 0.2].
    static Vector4f ShaderDeltaTime(float deltaTime, float smoothDeltaTime);
    // Makes the camera the render manager's current one and sets it up
    // with its target and viewport.
    void MakeCurrentAndSetup();
    // Clears the target rectangle by the clear flags (only colour when asked).
    void Clear(bool colorOnly = false);
    void ClearRect(uint32_t flags, const Rectf& rect, const ColorRGBAf& color);
    // The clear bits (1 colour, 2 depth, 4 stencil) the clear flags ask for.
    static uint32_t GetClearBits(int clearFlags);
    bool IsRendering() const { return m_IsRendering; }
    RenderLoopContext& GetRenderLoop();
    // Draws the skybox when the clear flags ask for it and one is set.
    void RenderSkybox();
    Material* GetSkyboxMaterial() const;

    // The tests of the set-up: HDR buffers in use, whether image filters
    // want a texture of their own, the samples of the target, and whether
    // the camera draws straight into the back buffer.
    bool CalculateUsingHDR() const;
    bool IsUsingHDR() const { return m_UsingHDR; }
    // Whether the camera asks for HDR buffers.
    bool GetHDR() const { return m_HDR; }
    void SetHDR(bool hdr) { m_HDR = hdr; }
    bool NeedsImageFilterTexture() const;
    int GetTargetAntiAliasing() const;
    bool RendersIntoBackBuffer(bool wantsImageFilterTexture) const;
    // The camera's "OnRenderImage" filters; null while it has none.
    ImageFilters* GetImageFilters() const;
    // Logs why HDR buffers will not be used (at wake-up with HDR set).
    void CheckHDRSupport() const;

    // Render targets. Without a current target the camera draws into its
    // target buffers; a null buffer stands for the device's back buffer of
    // the moment, so that a camera never holds a surface the platform has
    // replaced.
    void SetTargetBuffers(RenderTexture* texture, int count, const RenderSurfaceHandle* colors,
                          RenderSurfaceHandle depth, RenderTexture* buffersTexture);
    // The texture's surfaces, or the back buffer for null.
    void SetTargetBuffersFromTexture(RenderTexture* texture);
    int GetTargetColorBufferCount() const { return m_TargetColorBufferCount; }
    RenderSurfaceHandle GetTargetColorBuffer(int index) const { return m_TargetColorBuffers[index]; }
    RenderSurfaceHandle GetTargetDepthBuffer() const { return m_TargetDepthBuffer; }
    RenderTexture* GetTargetBuffersTexture() const { return m_TargetBuffersTexture; }
    // Binds the current target, or the target buffers; answers the first
    // colour surface bound.
    RenderSurfaceHandle SetActiveRenderTargets();
    RenderTexture* GetCurrentTargetTexture() const { return m_CurrentTargetTexture; }
    void SetCurrentTargetTexture(RenderTexture* texture) { m_CurrentTargetTexture = texture; }
    // The pixel rectangle, or the whole current target when that is not
    // the camera's target texture.
    Rectf GetCameraTargetRect() const;
    int GetCubeFace() const { return m_CubeFace; }
    void SetCubeFace(int face) { m_CubeFace = face; }

    // Depth textures: bit 0 the depth texture, bit 1 depth and normals.
    enum DepthTextureModes
    {
        kDepthTexDepthBit = 1,
        kDepthTexDepthNormalsBit = 2,
    };
    int GetDepthTextureMode() const { return m_DepthTextureMode; }
    void SetDepthTextureMode(int mode) { m_DepthTextureMode = mode; }
    RenderTexture* GetDepthTexture() const { return m_DepthTexture; }
    RenderTexture* GetDepthNormalsTexture() const { return m_DepthNormalsTexture; }
    void UpdateDepthTextures(CullResults& results);
    // The depth textures a frame draws for the mode: the light pre-pass
    // makes the depth texture itself where the device has native depth
    // textures (and needs it drawn where not) and always its own normals.
    static int DepthTexturesToDraw(int mode, int renderingPath, bool nativeDepthTexture);
    void RenderDepthTexture(CullResults& results, RenderTexture*& slot, int colorFormat, Shader* shader,
                            const ColorRGBAf& clearColor, const char* propertyName);
    // The built-in depth shaders; null when missing or not supported.
    static Shader* GetDepthTextureShader();
    static Shader* GetDepthNormalsTextureShader();

    // Culls and renders the camera outside the camera loop (even when it is
    // disabled), optionally with a replacement shader.
    void StandaloneRender(int flags, Shader* replacementShader, const std::string& replacementTag);
    // Both eyes, the left one first.
    void RenderStereo(int flags);
    bool IsStereoEnabled() const;
    const Vector3f& GetVelocity() const { return m_Velocity; }

    // The shader the camera renders everything with, by tag, when set.
    void SetReplacementShader(Shader* shader, const std::string& tag);
    Shader* GetReplacementShader() const;
    const std::string& GetReplacementTag() const { return m_ReplacementTag; }

    // Per-layer cull distances; 0 means the far plane.
    void SetLayerCullDistances(const float distances[32]);
    const float* GetLayerCullDistances() const { return m_LayerCullDistances; }
    void SetLayerCullSpherical(bool spherical) { m_LayerCullSpherical = spherical; }
    bool GetLayerCullSpherical() const { return m_LayerCullSpherical; }
    // 0 by the projection, 1 by distance, 2 by view depth.
    int GetTransparencySortMode() const { return m_SortMode; }
    void SetTransparencySortMode(int mode) { m_SortMode = mode; }
    bool IsImplicitWorldToCamera() const { return m_ImplicitWorldToCamera; }

    int m_ClearFlags = kSkybox;
    ColorRGBAf m_BackGroundColor;
    Rectf m_NormalizedViewPortRect{0, 0, 1, 1};
    float m_NearClip = 0.3f;
    float m_FarClip = 1000.0f;
    float m_FieldOfView = 60.0f;
    bool m_Orthographic = false;
    float m_OrthographicSize = 5.0f;
    float m_Depth = 0.0f;
    BitField m_CullingMask{0xFFFFFFFFu};
    int m_RenderingPath = kRenderPathUsePlayerSettings;
    PPtr<RenderTexture> m_TargetTexture;
    UInt32 m_TargetDisplay = 0;
    bool m_HDR = false;
    bool m_OcclusionCulling = true;
    float m_StereoConvergence = 10.0f;
    float m_StereoSeparation = 0.022f;

private:
    // Gives the depth textures back to the temporary pool.
    void ReleaseDepthTextures();
    void MarkProjectionDirty()
    {
        m_ProjectionDirty = true;
        m_WorldToClipDirty = true;
    }

    mutable Matrix4x4f m_WorldToCamera;
    mutable Matrix4x4f m_Projection;
    mutable Matrix4x4f m_WorldToClip;
    Matrix4x4f m_CustomProjection;
    std::unique_ptr<IntermediateRendererList> m_IntermediateRenderers;
    UInt32 m_EventMask = 0xFFFFFFFFu;
    Vector3f m_Velocity{0, 0, 0};
    Vector3f m_LastPosition{0, 0, 0};
    float m_LayerCullDistances[32] = {};
    float m_Aspect = 1.0f;
    int m_SortMode = 0;
    int m_CubeFace = -1;
    int m_DepthTextureMode = 0;
    mutable bool m_WorldToCameraDirty = true;
    mutable bool m_ProjectionDirty = true;
    mutable bool m_WorldToClipDirty = true;
    bool m_ImplicitWorldToCamera = true;
    bool m_ImplicitProjection = true;
    bool m_ImplicitCustomProjection = true;
    bool m_ImplicitAspect = true;
    bool m_IsCulling = false;
    bool m_IsRendering = false;
    bool m_UsingHDR = false;
    RenderLoopContext* m_RenderLoop = nullptr;
    RenderSurfaceHandle m_TargetColorBuffers[4] = {};
    int m_TargetColorBufferCount = 1;
    RenderSurfaceHandle m_TargetDepthBuffer = nullptr;
    RenderTexture* m_TargetBuffersTexture = nullptr;
    RenderTexture* m_CurrentTargetTexture = nullptr;
    RenderTexture* m_DepthTexture = nullptr;
    RenderTexture* m_DepthNormalsTexture = nullptr;
    bool m_LayerCullSpherical = false;
    PPtr<Shader> m_ReplacementShader;
    std::string m_ReplacementTag;
};

template <class TransferFunction> void Camera::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    constexpr int kHiddenInEditor = 2048;
    UInt32 clearFlags = UInt32(m_ClearFlags);
    transfer.Transfer(clearFlags, "m_ClearFlags", kHiddenInEditor);
    m_ClearFlags = int(clearFlags);
    transfer.Transfer(m_BackGroundColor, "m_BackGroundColor", kHiddenInEditor);
    CameraViewportRectField viewport{m_NormalizedViewPortRect};
    transfer.Transfer(viewport, "m_NormalizedViewPortRect");
    transfer.Transfer(m_NearClip, "near clip plane");
    transfer.Transfer(m_FarClip, "far clip plane");
    transfer.Transfer(m_FieldOfView, "field of view", kHiddenInEditor);
    transfer.Transfer(m_Orthographic, "orthographic");
    transfer.Align();
    transfer.Transfer(m_OrthographicSize, "orthographic size");
    transfer.Transfer(m_Depth, "m_Depth");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_TargetTexture, "m_TargetTexture");
    transfer.Transfer(m_TargetDisplay, "m_TargetDisplay");
    transfer.Transfer(m_HDR, "m_HDR");
    transfer.Transfer(m_OcclusionCulling, "m_OcclusionCulling");
    transfer.Align();
    transfer.Transfer(m_StereoConvergence, "m_StereoConvergence");
    transfer.Transfer(m_StereoSeparation, "m_StereoSeparation");
}
