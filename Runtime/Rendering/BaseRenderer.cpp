/*
 * Holds a renderer's transform defaults, lightmap slot and custom-property hash, and pushes
 * per-draw values out to materials and the device. The property path runs from the renderer's
 * block, through a check of what the chosen subshader reads, into material setters. The fade path
 * writes device state and the global keyword set instead, so its effect outlasts the call and
 * carries over to later draws until it is set again.
 */
#include "Runtime/Rendering/BaseRenderer.h"

#include "Runtime/foundation/hashing/MurmurHash.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"

#include <cstring>

namespace
{
constexpr uint32_t kCustomPropertiesHashSeed = 0x9747b28c;
// The fade value that means "no fade in progress".
constexpr float kNoLODFade = 0.999f;
constexpr int kMaxLightmapIndex = 255;
} // namespace

BaseRenderer::BaseRenderer(uint8_t rendererType) : m_RendererType(rendererType)
{
    m_TransformInfo.worldMatrix.SetIdentity();
    m_TransformInfo.worldAABB = AABB::zero;
    m_TransformInfo.localAABB = AABB::zero;
    m_TransformInfo.invScale = 1.0f;
    m_TransformInfo.transformType = kNoScaleTransform;
}

BaseRenderer::~BaseRenderer() = default;

// The value -1 clears the slot silently, while other out-of-range values clear it and log an
// error.
void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
    {
        m_LightmapIndex = kNoLightmap;
        return;
    }
    // Must come before the narrowing cast below, where 256 would wrap to 0 and select a real
    // lightmap.
    if (index < 0 || index > kMaxLightmapIndex)
    {
        m_LightmapIndex = kNoLightmap;
        ErrorString("Lightmap index must be less than 256");
        return;
    }
    m_LightmapIndex = uint8_t(index);
}

// Hashes the raw bytes of the block's floats and stores the result, so the stored hash goes stale
// if the values change afterwards. Without a block it is 0.
uint32_t BaseRenderer::ComputeCustomPropertiesHash()
{
    m_CustomPropertiesHash = 0;
    if (m_CustomProperties != nullptr)
        m_CustomPropertiesHash =
            MurmurHash2(m_CustomProperties->GetValues().data(), m_CustomProperties->GetValues().size() * sizeof(float),
                        kCustomPropertiesHashSeed);
    return m_CustomPropertiesHash;
}

namespace
{
// The subshader's passes, when any of them reads a property; null otherwise.
const Prismal::SubShader* SubShaderReadingProperties(const Shader* shader, int subShaderIndex)
{
    const Prismal::IntShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr || subShaderIndex < 0 || subShaderIndex >= int(runtime->subShaders.size()))
        return nullptr;
    const Prismal::SubShader* subShader = runtime->subShaders[subShaderIndex];
    for (const Prismal::Pass* pass : subShader->passes)
    {
        // One pass with a dependency is enough, and the whole subshader is returned.
        if (!pass->propertyDependencies.empty())
            return subShader;
    }
    return nullptr;
}

bool SubShaderReads(const Prismal::SubShader& subShader, int nameID)
{
    for (const Prismal::Pass* pass : subShader.passes)
    {
        if (pass->propertyDependencies.count(nameID) != 0)
            return true;
    }
    return false;
}
} // namespace

void ApplyCustomPropertiesToMaterial(const BaseRenderer& renderer, Material* material, Shader* shader,
                                     int subShaderIndex)
{
    const MaterialPropertyBlock* block = renderer.GetCustomProperties();
    if (block == nullptr || block->GetProperties().empty() || material == nullptr)
        return;
    const Prismal::SubShader* subShader = SubShaderReadingProperties(shader, subShaderIndex);
    if (subShader == nullptr)
        return;
    // Texture rows carry device IDs, not values a material keeps.
    for (const MaterialPropertyBlock::Property& row : block->GetProperties())
    {
        // A row is copied if at least one pass reads its name.
        if (row.texDim != 0 || !SubShaderReads(*subShader, row.nameIndex))
            continue;
        // The offset counts floats, not bytes. Shape picks the setter: 1x4 goes in as a color, 1x1
        // as a float, 4x4 as a matrix, and another shape such as 1x3 is skipped.
        const float* value = block->GetValues().data() + row.offset;
        if (row.rows == 1 && row.cols == 4)
            material->SetColor(row.nameIndex, ColorRGBAf(value[0], value[1], value[2], value[3]));
        else if (row.rows == 1 && row.cols == 1)
            material->SetFloat(row.nameIndex, *value);
        else if (row.rows == 4 && row.cols == 4)
            material->SetMatrix(row.nameIndex, value);
    }
}

void SetupLODFade(GfxDevice& device, float lodFade, float invScale)
{
    device.SetInverseScale(invScale);
    device.GetBuiltinParamValues().perDrawVector = Vector4f(0.0f, 0.0f, lodFade, invScale);
    static const int keyword = ShaderKeywords::GetKeywordIndex("ENABLE_LOD_FADE");
    ShaderKeywordSet keywords = GetGlobalShaderKeywords();
    // The comparison is exact, so a caller without a fade must pass 0.999f itself; 1.0f would turn
    // the keyword on.
    if (lodFade != kNoLODFade)
        EnableShaderKeyword(keywords, keyword);
    else
        DisableShaderKeyword(keywords, keyword);
    SetGlobalShaderKeywords(keywords);
}
