/*
 * Softens a screen-space shadow texture by drawing it as one full-screen quad into a temporary
 * target, using a material given eight sample offsets. The offsets grow with the requested
 * softness and the viewport size. On success the source goes back to the temporary pool and the
 * caller receives the new texture in its place. If no material, pool or target can be had, the
 * source itself is returned unblurred and still belongs to the caller.
 */
#include "Runtime/Rendering/Shadows/ScreenShadowBlur.h"

#include "Runtime/Rendering/DeviceMatricesState.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/Rendering/Viewport.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/RenderTexture.h"
#include "Runtime/graphics/textures/RenderTextureTempPool.h"

#include <algorithm>
#include <string>

namespace
{
// Sizes both the offset table and the property name list, so the three must change together.
constexpr int kTapCount = 8;
// Points on the unit disc the eight taps read.
constexpr float kTaps[kTapCount][2] = {
    {-0.957152f, -0.387798f},  {-0.799006f, 0.953368f}, {0.940856f, 0.726248f}, {0.59923f, -0.8810998f},
    {-0.288248f, -0.8555254f}, {0.038728f, 0.890072f},  {0.9541f, -0.130284f},  {-0.455428f, 0.317178f},
};
constexpr int kHideAndDontSave = 13;
// The rotated pattern reaches further per tap.
constexpr float kRotatedSoftnessScale = 0.8f;
constexpr float kPerWidthPixel = 0.0015625f;
constexpr float kPerHeightPixel = 0.0020833334f;
constexpr float kMaxScale = 2.0f;
constexpr float kFadeNumerator = 4.0f;
constexpr float kDistanceNumerator = 0.2f;

// A blur material made on first use; a missing shader is looked for again
// at the next call. Kept by instance ID, so that a destroyed material is
// made again rather than used.
Material* BlurMaterial(PPtr<Material>& slot, const char* shaderName)
{
    if (Material* material = slot)
        return material;
    ScriptMapper* mapper = GetScriptMapper();
    Shader* shader = mapper != nullptr ? mapper->FindShader(shaderName) : nullptr;
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(shader, kHideAndDontSave);
    slot = material;
    return material;
}

int OffsetPropertyName(int tap)
{
    // Looked up on the first call only. The tap is not checked and must be 0 to 7.
    static const int s_Names[kTapCount] = {
        Prismal::FastPropertyName("_BlurOffsets0").index, Prismal::FastPropertyName("_BlurOffsets1").index,
        Prismal::FastPropertyName("_BlurOffsets2").index, Prismal::FastPropertyName("_BlurOffsets3").index,
        Prismal::FastPropertyName("_BlurOffsets4").index, Prismal::FastPropertyName("_BlurOffsets5").index,
        Prismal::FastPropertyName("_BlurOffsets6").index, Prismal::FastPropertyName("_BlurOffsets7").index,
    };
    return s_Names[tap];
}
} // namespace

float ScreenShadowBlurScale(int viewportWidth, int viewportHeight)
{
    // Scales with viewport area, held between 1 and 2. 800 by 600 gives 1.25 * 600 * 0.0020833334,
    // about 1.56; 1280 by 720 gives about 3 and is cut to 2. An empty viewport gives 1.
    const float s = (float(viewportWidth) * kPerWidthPixel) * float(viewportHeight) * kPerHeightPixel;
    return s < 1.0f ? 1.0f : std::min(kMaxScale, s);
}

void ScreenShadowBlurOffset(int tap, float radius, float texelWidth, float texelHeight, float out[4])
{
    // Turns a disc point into a texture coordinate offset. Tap 0 with radius 2 and a texel width
    // of 0.001 gives x = -0.957152 * 0.001 * 2, about -0.0019, or nearly two texels to the left.
    out[0] = kTaps[tap][0] * texelWidth * radius;
    out[1] = kTaps[tap][1] * texelHeight * radius;
    out[2] = 0.0f;
    out[3] = 0.0f;
}

RenderTexture* BlurScreenShadowMap(RenderTexture* source, float farClip, float softness, float softnessFade)
{
    static PPtr<Material> s_PlainMaterial;
    static PPtr<Material> s_RotatedMaterial;
    static const int s_BlurParams = Prismal::FastPropertyName("nexil_ShadowBlurParams").index;
    static const int s_MainTex = Prismal::FastPropertyName("_MainTex").index;

    // farClip is a divisor and must not be 0. A far clip of 100 with a softnessFade of 1 gives
    // 0.002 and 0.04.
    if (Prismal::PropertySheet* globals = Prismal::GetGlobalProperties())
        globals->SetVector(s_BlurParams,
                           Vector4f(kDistanceNumerator / farClip, kFadeNumerator / farClip * softnessFade, 0.0f, 0.0f));
    // Set before the early returns, so a source handed back unblurred is point filtered too.
    source->GetSettings().m_FilterMode = kFilterPoint;

    Material* plain = BlurMaterial(s_PlainMaterial, "Hidden/Shadow-ScreenBlur");
    Material* rotated = BlurMaterial(s_RotatedMaterial, "Hidden/Shadow-ScreenBlurRotated");
    // The rotated shader wins when it is supported, even if the plain one is missing. Its softness
    // is reduced to match its wider reach: 4 becomes 3.2.
    Material* material = plain;
    if (rotated != nullptr && rotated->GetShader() != nullptr && rotated->GetShader()->IsSupported())
    {
        material = rotated;
        softness *= kRotatedSoftnessScale;
    }
    RenderTextureTempPool* pool = GetRenderTextureTempPool();
    if (material == nullptr || pool == nullptr)
        return source;
    RenderTexture* destination =
        pool->GetTempBuffer(-1, -1, kDepthFormatNone, kRTFormatARGB32, 0, kRTReadWriteLinear, 1);
    if (destination == nullptr)
        return source;
    RenderTexture::SetActive(destination, 0, -1, kRTActivateDeviceBits);

    RenderManager* manager = GetRenderManagerPtr();
    // Without a manager the size is 0 by 0, which still yields a scale of 1.
    const RectInt viewport = manager != nullptr ? manager->GetCurrentViewport() : RectInt{0, 0, 0, 0};
    const float radius = softness * ScreenShadowBlurScale(viewport.width, viewport.height);

    GfxDevice& device = GetGfxDevice();
    DeviceMatricesState saved;
    // Saved before the full-screen projection replaces the matrices, and restored once the quad is
    // drawn.
    DeviceMatricesState::Save(saved, device);
    const float clearColor[4] = {1.0f, 0.0f, 1.0f, 0.0f};
    device.Clear(kGfxClearColor, clearColor, 1.0f, 0);
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false, device);

    // The material is shared by all calls, so every offset is rewritten each time, and before
    // SetPass, so that the pass is bound with this call's values.
    for (int tap = 0; tap < kTapCount; ++tap)
    {
        float offset[4];
        ScreenShadowBlurOffset(tap, radius, source->GetTexelSizeX(), source->GetTexelSizeY(), offset);
        material->SetColor(OffsetPropertyName(tap), ColorRGBAf(offset[0], offset[1], offset[2], offset[3]));
    }
    material->SetTexture(s_MainTex, source);
    material->SetPass(0, 0);

    device.ImmediateBegin(kPrimitiveQuads);
    // Each corner serves as both position and texture coordinate, so the quad shows the whole
    // source exactly once.
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& corner : corners)
    {
        device.ImmediateTexCoord(0, corner[0], corner[1], 0.0f);
        device.ImmediateVertex(corner[0], corner[1], 0.0f);
    }
    device.ImmediateEnd();

    // Released only after the quad that reads it has been submitted; the caller must use the
    // returned texture from here on. The destination is left as the active target, as only the
    // matrices are restored.
    pool->ReleaseTempBuffer(source);
    DeviceMatricesState::Restore(saved);
    return destination;
}
