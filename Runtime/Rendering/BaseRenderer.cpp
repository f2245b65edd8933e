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

void CustomPropertyBlock::AddFloat(int nameID, float value)
{
    entries.push_back(Entry{nameID, kFloats, 1, uint32_t(values.size())});
    values.push_back(value);
}

void CustomPropertyBlock::AddColor(int nameID, const float rgba[4])
{
    entries.push_back(Entry{nameID, kFloats, 4, uint32_t(values.size())});
    for (int i = 0; i < 4; ++i)
        values.push_back(rgba[i]);
}

void CustomPropertyBlock::AddMatrix(int nameID, const Matrix4x4f& matrix)
{
    entries.push_back(Entry{nameID, kMatrix, 4, uint32_t(values.size())});
    for (int i = 0; i < 16; ++i)
        values.push_back(matrix[i]);
}

void CustomPropertyBlock::Clear()
{
    entries.clear();
    values.clear();
}

void CustomPropertyBlock::SetComponent(int nameID, int columns, int index, float value)
{
    for (const Entry& entry : entries)
    {
        if (entry.nameID != nameID)
            continue;
        if (entry.type != kFloats || entry.columns != columns)
        {
            ErrorString("The material property is different from already stored property.");
            return;
        }
        values[entry.offset + uint32_t(index)] = value;
        return;
    }
    entries.push_back(Entry{nameID, kFloats, uint8_t(columns), uint32_t(values.size())});
    for (int i = 0; i < columns; ++i)
        values.push_back(i == index ? value : 0.0f);
}

const float* CustomPropertyBlock::Find(int nameID, int columns) const
{
    for (const Entry& entry : entries)
    {
        if (entry.nameID == nameID)
            return entry.type == kFloats && entry.columns == columns ? values.data() + entry.offset : nullptr;
    }
    return nullptr;
}

BaseRenderer::BaseRenderer(uint8_t rendererType) : m_RendererType(rendererType)
{
    m_TransformInfo.worldMatrix.SetIdentity();
    m_TransformInfo.worldAABB = AABB::zero;
    m_TransformInfo.localAABB = AABB::zero;
    m_TransformInfo.invScale = 1.0f;
    m_TransformInfo.transformType = kNoScaleTransform;
}

BaseRenderer::~BaseRenderer() = default;

void BaseRenderer::SetLightmapIndex(int index)
{
    if (index == -1)
    {
        m_LightmapIndex = kNoLightmap;
        return;
    }
    if (index < 0 || index > kMaxLightmapIndex)
    {
        m_LightmapIndex = kNoLightmap;
        ErrorString("Lightmap index must be less than 256");
        return;
    }
    m_LightmapIndex = uint8_t(index);
}

uint32_t BaseRenderer::ComputeCustomPropertiesHash()
{
    m_CustomPropertiesHash = 0;
    if (m_CustomProperties != nullptr)
        m_CustomPropertiesHash =
            MurmurHash2(m_CustomProperties->values.data(), m_CustomProperties->values.size() * sizeof(float),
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
    const CustomPropertyBlock* block = renderer.GetCustomProperties();
    if (block == nullptr || block->entries.empty() || material == nullptr)
        return;
    const Prismal::SubShader* subShader = SubShaderReadingProperties(shader, subShaderIndex);
    if (subShader == nullptr)
        return;
    for (const CustomPropertyBlock::Entry& entry : block->entries)
    {
        if (!SubShaderReads(*subShader, entry.nameID))
            continue;
        const float* value = block->values.data() + entry.offset;
        if (entry.type == CustomPropertyBlock::kFloats && entry.columns == 4)
            material->SetColor(entry.nameID, ColorRGBAf(value[0], value[1], value[2], value[3]));
        else if (entry.type == CustomPropertyBlock::kFloats && entry.columns == 1)
            material->SetFloat(entry.nameID, *value);
        else if (entry.type == CustomPropertyBlock::kMatrix && entry.columns == 4)
            material->SetMatrix(entry.nameID, value);
    }
}

void SetupLODFade(GfxDevice& device, float lodFade, float invScale)
{
    device.SetInverseScale(invScale);
    device.GetBuiltinParamValues().perDrawVector = Vector4f(0.0f, 0.0f, lodFade, invScale);
    static const int keyword = ShaderKeywords::GetKeywordIndex("ENABLE_LOD_FADE");
    ShaderKeywordSet keywords = GetGlobalShaderKeywords();
    if (lodFade != kNoLODFade)
        EnableShaderKeyword(keywords, keyword);
    else
        DisableShaderKeyword(keywords, keyword);
    SetGlobalShaderKeywords(keywords);
}
