#include "Runtime/Rendering/BaseRenderer.h"

#include "Runtime/Rendering/RendererServices.h"
#include "Runtime/foundation/hashing/MurmurHash.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"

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

BaseRenderer::BaseRenderer(uint8_t rendererType) : m_RendererType(rendererType)
{
    m_TransformInfo.worldMatrix.SetIdentity();
    m_TransformInfo.worldAABB = AABB::zero;
    m_TransformInfo.localAABB = AABB::zero;
    m_TransformInfo.invScale = 1.0f;
    m_TransformInfo.transformType = kNoScaleTransform;
}

BaseRenderer::~BaseRenderer() = default;

void BaseRenderer::GetWorldAABB(AABB& out)
{
    if (m_TransformInfoDirty || m_BoundsDirty)
    {
        UpdateTransformInfo();
        m_TransformInfoDirty = false;
        m_BoundsDirty = false;
    }
    out = m_TransformInfo.worldAABB;
}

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
        m_CustomPropertiesHash = MurmurHash2(m_CustomProperties->values.data(),
                                             m_CustomProperties->values.size() * sizeof(float),
                                             kCustomPropertiesHashSeed);
    return m_CustomPropertiesHash;
}

void ApplyCustomPropertiesToMaterial(const BaseRenderer& renderer, Material* material, Shader* shader,
                                     int subShaderIndex)
{
    const CustomPropertyBlock* block = renderer.GetCustomProperties();
    const RendererServices& services = GetRendererServices();
    if (block == nullptr || block->entries.empty() || services.getUsedPropertyNames == nullptr)
        return;
    int usedCount = 0;
    const int* used = services.getUsedPropertyNames(shader, subShaderIndex, &usedCount);
    if (used == nullptr)
        return;
    for (const CustomPropertyBlock::Entry& entry : block->entries)
    {
        bool isUsed = false;
        for (int i = 0; i < usedCount && !isUsed; ++i)
            isUsed = used[i] == entry.nameID;
        if (!isUsed)
            continue;
        const float* value = block->values.data() + entry.offset;
        if (entry.type == CustomPropertyBlock::kFloats && entry.columns == 4)
        {
            if (services.setMaterialColor != nullptr)
                services.setMaterialColor(material, entry.nameID, value);
        }
        else if (entry.type == CustomPropertyBlock::kFloats && entry.columns == 1)
        {
            if (services.setMaterialFloat != nullptr)
                services.setMaterialFloat(material, entry.nameID, *value);
        }
        else if (entry.type == CustomPropertyBlock::kMatrix && entry.columns == 4)
        {
            if (services.setMaterialMatrix != nullptr)
                services.setMaterialMatrix(material, entry.nameID, value);
        }
    }
}

void SetupLODFade(GfxDevice& device, float lodFade, float invScale)
{
    device.SetInverseScale(invScale);
    device.GetBuiltinParamValues().perDrawVector = Vector4f(0.0f, 0.0f, lodFade, invScale);
    const RendererServices& services = GetRendererServices();
    if (services.setGlobalKeyword == nullptr || services.getKeywordIndex == nullptr)
        return;
    static const int keyword = services.getKeywordIndex("ENABLE_LOD_FADE");
    services.setGlobalKeyword(keyword, lodFade != kNoLODFade);
}
