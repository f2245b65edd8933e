/*
 * Turns the casters of one shadow pass into a sorted list of draws and submits them to the device.
 * RenderShadowCasters has MakeShadowDrawEntries filter the casters by mask bit and pack mesh,
 * transform type and depth into a key, and the sort puts draws of equal state side by side. It
 * then walks the list and sets up a pass only where ShadowDrawNeedsNewPass finds a change. Entries
 * hold indices into the caster and part arrays, so both must stay unchanged until the last draw.
 */
#include "Runtime/Rendering/Shadows/ShadowCasterDrawing.h"

#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/SceneNode.h"
#include "Runtime/Rendering/Shadows/ShadowCullData.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"

#include <algorithm>
#include <cmath>

namespace
{
// A mask for two bits, not a bit count. Shifted by 14 it fills bits 14 and 15, between the depth
// code below and the mesh ID from bit 16 up, so changing one width means moving the others.
constexpr uint32_t kTransformTypeBits = 3;
constexpr int kTransformTypeShift = 14;
constexpr int kMeshSortShift = 16;

BaseRenderer& CasterRenderer(const ShadowCaster& caster)
{
    return *caster.node->renderer;
}
} // namespace

uint32_t ShadowDepthCode(const Matrix4x4f& m, const Vector3f& c)
{
    const float z = m.Get(2, 0) * c.x + m.Get(2, 1) * c.y + m.Get(2, 2) * c.z + m.Get(2, 3);
    const float w = m.Get(3, 0) * c.x + m.Get(3, 1) * c.y + m.Get(3, 2) * c.z + m.Get(3, 3);
    const float depth = z / w;
    if (depth > 1.0f)
        return kShadowDepthCodeMask;
    // Negated so that NaN, which fails every ordered comparison, also ends here and never reaches
    // the integer cast. A depth of 0.5 goes on to 16383 * 0.5, cut to 8191.
    if (!(depth > 0.0f))
        return 0;
    return uint32_t(float(kShadowDepthCodeMask) * depth) & kShadowDepthCodeMask;
}

void MakeShadowDrawEntries(int passIndex, const dynamic_array<ShadowCaster>& casters,
                           const dynamic_array<ShadowCasterPart>& parts, const ShadowCullData& data,
                           dynamic_array<ShadowDrawEntry>& out)
{
    out.clear();
    out.reserve(parts.size());
    for (size_t c = 0; c < casters.size(); ++c)
    {
        const ShadowCaster& caster = casters[c];
        // Mask 5 puts a caster into passes 0 and 2; mask 0 keeps it out of every pass.
        if ((caster.mask & (1 << passIndex)) == 0)
            continue;
        BaseRenderer& renderer = CasterRenderer(caster);
        RefreshTransformInfo(renderer);
        const uint32_t key = (renderer.GetMeshIdentifier() & 0xFFFFu) << kMeshSortShift |
                             (renderer.GetTransformInfo().transformType & kTransformTypeBits) << kTransformTypeShift |
                             ShadowDepthCode(data.cullWorldToClip, caster.worldBounds->m_Center);
        for (uint32_t p = caster.firstPart; p < caster.endPart; ++p)
        {
            Material& material = *parts[p].material;
            // The properties must exist before the hash is read, since the hash decides both the
            // sort order and which draws share a pass.
            if (material.GetPropertiesIfBuilt() == nullptr)
                material.BuildProperties();
            out.push_back(ShadowDrawEntry{key, material.GetShadowCasterHash(), uint32_t(c), p});
        }
    }
    SortShadowDrawEntries(out);
}

void SortShadowDrawEntries(dynamic_array<ShadowDrawEntry>& entries)
{
    // std::sort is the unstable introsort the order is defined for.
    std::sort(entries.begin(), entries.end(),
              [](const ShadowDrawEntry& a, const ShadowDrawEntry& b)
              { return a.materialHash != b.materialHash ? a.materialHash < b.materialHash : a.key < b.key; });
}

bool ShadowDrawNeedsNewPass(const ShadowDrawEntry& previous, uint32_t previousCustomHash,
                            const ShadowDrawEntry& current, uint32_t currentCustomHash)
{
    // Depth only orders draws and must not split a run: keys 0x00050001 and 0x00053FFF can share a
    // pass, while 0x00054000 carries another transform type and cannot.
    return (previous.key & ~kShadowDepthCodeMask) != (current.key & ~kShadowDepthCodeMask) ||
           previous.materialHash != current.materialHash || previousCustomHash != currentCustomHash;
}

void RenderShadowCasters(int passIndex, const dynamic_array<ShadowCaster>& casters,
                         const dynamic_array<ShadowCasterPart>& parts, const ShadowCullData& data)
{
    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f savedView = device.GetViewMatrix();
    const Matrix4x4f savedWorld = device.GetWorldMatrix();
    device.SetInverseScale(1.0f);

    dynamic_array<ShadowDrawEntry> entries(kMemTempAlloc);
    MakeShadowDrawEntries(passIndex, casters, parts, data, entries);
    device.GetFrameStats().shadowCasterCount += int(entries.size());

    // Each draw goes out on its own; consecutive draws of one material, mesh
    // and transform type share the pass set-up.
    const ChannelAssigns* channels = nullptr;
    uint32_t previousCustomHash = 0;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        const ShadowDrawEntry& entry = entries[i];
        const ShadowCasterPart& part = parts[entry.partIndex];
        BaseRenderer& renderer = CasterRenderer(casters[entry.casterIndex]);
        RefreshTransformInfo(renderer);
        ApplyCustomPropertiesToMaterial(renderer, part.material, part.shader, part.subShaderIndex);
        const uint32_t customHash = renderer.GetCustomPropertiesHash();
        // The custom property hash is not a sort criterion, so neighbours with equal keys may
        // still differ in it and need their own set-up.
        if (i == 0 || ShadowDrawNeedsNewPass(entries[i - 1], previousCustomHash, entry, customHash))
            channels = part.material->SetCachedPass2WithShader(part.shader, part.subShaderIndex);
        // Updated before the skip below, so that it always belongs to entries[i - 1] in the next
        // round.
        previousCustomHash = customHash;
        // A null result is kept, so later draws sharing this set-up are skipped too, until a new
        // pass is set.
        if (channels == nullptr)
            continue;
        const TransformInfo& info = renderer.GetTransformInfo();
        device.SetWorldMatrixAndType(info.worldMatrix, int(info.transformType));
        renderer.Render(part.subsetIndex, *channels);
    }

    device.SetViewMatrix(savedView);
    device.SetWorldMatrix(savedWorld);
}
