// The camera depth textures: which of them a frame needs by the depth
// texture mode and the path, and drawing the visible nodes into them with
// the built-in depth shaders.
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/CullResults.h"
#include "Runtime/Rendering/RenderLoop.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"

namespace
{
constexpr const char* kDepthShaderName = "Hidden/Camera-DepthTexture";
constexpr const char* kDepthNormalsShaderName = "Hidden/Camera-DepthNormalTexture";

// Null stands for three cases alike: no script mapper yet, no shader of that name, or a shader
// this device can't run. RenderDepthTexture takes null as the sign to draw nothing.
Shader* SupportedBuiltinShader(const char* name)
{
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(name) : nullptr;
    return shader != nullptr && shader->IsSupported() ? shader : nullptr;
}

bool IsGLESRenderer(GfxDeviceRenderer renderer)
{
    return renderer == kGfxRendererOpenGLES20 || renderer == kGfxRendererOpenGLES30;
}

// The whole global set is read, changed in one keyword and written back, so the other keywords
// keep their state. The keyword's index is looked up on the first call and kept.
void SetSoftParticles(bool on)
{
    static const int keyword = ShaderKeywords::GetKeywordIndex("SOFTPARTICLES_ON");
    ShaderKeywordSet keywords = GetGlobalShaderKeywords();
    if (on)
        EnableShaderKeyword(keywords, keyword);
    else
        DisableShaderKeyword(keywords, keyword);
    SetGlobalShaderKeywords(keywords);
}
} // namespace

Shader* Camera::GetDepthTextureShader()
{
    return SupportedBuiltinShader(kDepthShaderName);
}

Shader* Camera::GetDepthNormalsTextureShader()
{
    return SupportedBuiltinShader(kDepthNormalsShaderName);
}

// Outside the pre-pass path the mode passes through unchanged. In the pre-pass path the caller's
// depth bit is overruled: cleared with a native depth texture, set without one. The depth-normals
// bit is dropped either way. Mode 0 therefore stays 0 with native depth and becomes
// kDepthTexDepthBit without it.
int Camera::DepthTexturesToDraw(int mode, int renderingPath, bool nativeDepthTexture)
{
    if (renderingPath != kRenderPathPrePass)
        return mode;
    if (nativeDepthTexture)
        mode &= ~kDepthTexDepthBit;
    else
        mode |= kDepthTexDepthBit;
    return mode & ~kDepthTexDepthNormalsBit;
}

void Camera::ReleaseDepthTextures()
{
    RenderTextureTempPool* pool = GetRenderTextureTempPool();
    if (pool != nullptr)
    {
        pool->ReleaseTempBuffer(m_DepthTexture);
        pool->ReleaseTempBuffer(m_DepthNormalsTexture);
    }
    // The pointers are cleared even when there is no pool, so that the camera doesn't go on
    // pointing at buffers it has given up.
    m_DepthTexture = nullptr;
    m_DepthNormalsTexture = nullptr;
}

void Camera::UpdateDepthTextures(CullResults& results)
{
    // The keyword is global and would carry over from the camera rendered before, so it starts off
    // here, ahead of every return below.
    SetSoftParticles(false);
    const QualitySettings* quality = GetQualitySettingsPtr();
    const bool softParticles = quality != nullptr && quality->GetCurrent().softParticles;
    const int path = CalculateRenderingPath();
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    // This has to precede the return for mode 0: with native depth the pre-pass path draws no
    // depth texture here, yet still gets soft particles.
    if (softParticles && path == kRenderPathPrePass)
        SetSoftParticles(true);

    const int mode = DepthTexturesToDraw(m_DepthTextureMode, path, caps.hasNativeDepthTexture);
    if (mode == 0)
        return;
    if (caps.shaderLevel < 20 || !RenderTexture::IsEnabled() || !caps.supportsRenderTextureFormat[kRTFormatDepth])
        return;
    // The other paths get the keyword just when the depth texture is among those to draw, and
    // after the device has passed the checks above.
    if (softParticles && (mode & kDepthTexDepthBit) != 0)
        SetSoftParticles(true);
    if (!IsValidToRender())
        return;

    bool drawn = false;
    if ((mode & kDepthTexDepthBit) != 0)
    {
        RenderDepthTexture(results, m_DepthTexture, kRTFormatDepth, GetDepthTextureShader(), ColorRGBAf(1, 1, 1, 1),
                           "_CameraDepthTexture");
        drawn = drawn || m_DepthTexture != nullptr;
    }
    if ((mode & kDepthTexDepthNormalsBit) != 0)
    {
        RenderDepthTexture(results, m_DepthNormalsTexture, kRTFormatARGB32, GetDepthNormalsTextureShader(),
                           ColorRGBAf(0.5f, 0.5f, 1, 1), "_CameraDepthNormalsTexture");
        drawn = drawn || m_DepthNormalsTexture != nullptr;
    }
    // The depth passes leave their own texture active. On OpenGL ES the camera's target is bound
    // again at once, provided at least one texture was obtained.
    if (drawn && IsGfxDevice() && IsGLESRenderer(GetGfxDevice().GetRenderer()))
        SetActiveRenderTargets();
}

void Camera::RenderDepthTexture(CullResults& results, RenderTexture*& slot, int colorFormat, Shader* shader,
                                const ColorRGBAf& clearColor, const char* propertyName)
{
    if (shader == nullptr)
        return;
    RenderTextureTempPool* pool = GetRenderTextureTempPool();
    if (pool == nullptr)
        return;
    // The old buffer goes back to the pool before the slot is overwritten; otherwise its pointer
    // would be lost and it could not be returned.
    pool->ReleaseTempBuffer(slot);
    slot = pool->GetTempBuffer(kTempBufferCameraSize, kTempBufferCameraSize, kDepthFormat16, colorFormat, 0,
                               kRTReadWriteLinear, 1);
    if (slot == nullptr)
        return;
    // Point sampling returns stored values as they are; blending neighbours across an edge would
    // give a depth that belongs to neither surface.
    slot->SetFilterMode(kFilterPoint);
    RenderTexture::SetActive(slot);
    const float rgba[4] = {clearColor.r, clearColor.g, clearColor.b, clearColor.a};
    GfxDevice& device = GetGfxDevice();
    device.Clear(7, rgba, 1.0f, 0);
    // Without flags SetupRender binds no target and prepares no image filters, so the slot stays
    // active while the matrices and shader values are set for the draw.
    SetupRender(0);
    RenderSceneShaderReplacement(results.nodes, shader, "RenderType");
    device.SetNormalizationBackface(0, false);
    slot->SetGlobalProperty(propertyName);
}
