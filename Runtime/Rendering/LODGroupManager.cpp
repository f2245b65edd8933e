/*
 * Keeps a flat array of LOD group records and works out from it, for one camera, which levels of
 * each group to draw. Groups add, refill and remove their records; size and level heights are
 * turned into switch distances at that time, so the per-camera pass merely compares numbers.
 * CalculateLODMasks derives one scale from the camera and the bias, then walks the records with
 * the perspective or the orthographic selection. Indices are positions in the array, so moving a
 * record also means telling its group.
 */
#include "Runtime/Rendering/LODGroupManager.h"

#include "Runtime/Rendering/LODGroup.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
LODGroupManager* gLODGroupManager = nullptr;

// Transition heights at or below this give no cross-fade band.
constexpr float kMinimumTransitionHeight = 1e-5f;

// The first level from level0 whose switch distance the scaled squared
// distance is below, with the next level's bit beside it inside the band.
// A bit shifted past level 7 falls out of the byte.
inline void SelectPerspective(const LODGroupRecord& r, float distanceSq, int level0, uint8_t bit0, uint8_t& mask,
                              float& fade)
{
    // Set first, so a group beyond its last switch distance, or one without levels from level0 on,
    // ends with nothing to draw.
    mask = 0;
    fade = 0.0f;
    if (distanceSq > r.maxDistanceSqr)
        return;
    uint8_t bit = bit0;
    for (int i = level0; i < r.lodCount; ++i, bit = uint8_t(bit << 1))
    {
        const float switchDistance = r.switchDistances[i];
        // Compares squares to avoid a root for each level. With world size 1 and heights 0.6, 0.3
        // and 0.1 the switch distances are about 1.67, 3.33 and 10. A 60 degree camera at distance
        // 2 gives a scaled distance of about 2.31, so level 1 is chosen.
        if (!(distanceSq < switchDistance * switchDistance))
            continue;
        if (r.fadeDistance != 0.0f)
        {
            const float d = switchDistance - std::sqrt(distanceSq);
            if (d < r.fadeDistance)
            {
                // With a switch distance of 3.33, a band of 0.33 and a scaled distance of 3.23, d
                // is 0.1 and the fade about 0.3. In the last level the second bit names no level,
                // so the group fades out to nothing.
                mask = uint8_t(bit | (bit << 1));
                fade = d / r.fadeDistance;
                return;
            }
        }
        mask = bit;
        fade = 1.0f;
        return;
    }
}

// Camera distance plays no part here: the scale itself is compared with the switch distances. An
// orthographic size of 4 gives a scale of 8 at bias 1, which selects a level that switches at 10.
inline void SelectOrthographic(const LODGroupRecord& r, float scale, int level0, uint8_t bit0, uint8_t& mask,
                               float& fade)
{
    mask = 0;
    fade = 0.0f;
    uint8_t bit = bit0;
    for (int i = level0; i < r.lodCount; ++i, bit = uint8_t(bit << 1))
    {
        if (!(scale < r.switchDistances[i]))
            continue;
        // d is above 0 at this point, so a band of 0 fails the next test and is never used as a
        // divisor.
        const float d = r.switchDistances[i] - scale;
        if (d < r.fadeDistance)
        {
            mask = uint8_t(bit | (bit << 1));
            fade = d / r.fadeDistance;
        }
        else
        {
            mask = bit;
            fade = 1.0f;
        }
        return;
    }
}
} // namespace

// The empty record takes index 0 before a group can be added. It has no levels, and the selection
// loops start behind it.
LODGroupManager::LODGroupManager() : m_Records(kMemDynamicArray)
{
    m_Records.push_back(LODGroupRecord());
}

int LODGroupManager::AddLODGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize)
{
    const int index = int(m_Records.size());
    m_Records.push_back(LODGroupRecord());
    // The group learns its index before the record is filled; the refill needs the new slot to
    // exist already.
    group.SetLODGroupIndex(index);
    UpdateLODGroupParameters(index, group, worldReferencePoint, worldSize);
    return index;
}

// With records 0 to 3, removing index 1 copies record 3 into slot 1 and changes that group's index
// from 3 to 1. Index 0 and unregistered groups return early, with their index left as it was.
void LODGroupManager::RemoveLODGroup(LODGroup& group)
{
    const int index = group.GetLODGroupIndex();
    if (index <= 0 || size_t(index) >= m_Records.size())
        return;
    LODGroupRecord& last = m_Records.back();
    if (last.lodGroup != nullptr)
        last.lodGroup->SetLODGroupIndex(index);
    m_Records[size_t(index)] = last;
    m_Records.pop_back();
    // Comes last because the removed group may itself own the last record; the call above then
    // gave it its old index again.
    group.m_LODGroupIndex = LODGroup::kNotRegistered;
}

void LODGroupManager::UpdateLODGroupParameters(int index, LODGroup& group, const Vector3f& worldReferencePoint,
                                               float worldSize)
{
    LODGroupRecord& record = m_Records[size_t(index)];
    const std::vector<LOD>& lods = group.GetLODs();
    record.worldReferencePoint = worldReferencePoint;
    record.lodGroup = &group;
    // A group read with more levels than a record holds uses the first ones.
    record.lodCount = int32_t(std::min(lods.size(), size_t(kMaximumLODLevels)));
    float maxDistance = 0.0f;
    for (int i = 0; i < record.lodCount; ++i)
    {
        // A lower height gives a larger distance: size 2 at height 0.5 switches at 4, at height
        // 0.1 at 20.
        record.switchDistances[i] = worldSize / lods[size_t(i)].screenRelativeHeight;
        // The heights are not sorted, so the largest distance need not belong to the last level.
        maxDistance = std::max(maxDistance, record.switchDistances[i]);
    }
    record.maxDistanceSqr = maxDistance * maxDistance;
    // The band comes from level 0 alone and has the same width before every switch.
    const float transition = group.GetScreenRelativeTransitionHeight();
    if (transition > kMinimumTransitionHeight && record.lodCount > 0)
    {
        const float h0 = lods[0].screenRelativeHeight;
        // With size 1, h0 of 0.6 and a transition of 0.1, the band is 1 / 0.5 - 1 / 0.6, about
        // 0.33.
        record.fadeDistance = worldSize / (h0 - transition) - worldSize / h0;
    }
    else
        record.fadeDistance = 0.0f;
}

void LODGroupManager::UpdateLODGroupPosition(int index, const Vector3f& worldReferencePoint)
{
    m_Records[size_t(index)].worldReferencePoint = worldReferencePoint;
}

// Dividing by 360 instead of 180 halves the angle while converting it to radians: 60 degrees gives
// 2 tan(30 degrees), about 1.155.
float LODGroupManager::CalculateLODScale(const LODParameters& camera)
{
    if (camera.orthographic)
        return 2.0f * camera.orthographicSize;
    return float(2.0 * std::tan(double(camera.fieldOfView) * std::numbers::pi / 360.0));
}

void LODGroupManager::CalculateLODMasks(const LODParameters& camera, uint8_t* masks, float* fades) const
{
    const float scale = CalculateLODScale(camera) / m_LODBias;
    // The loops below start at 1, so the reserved entry is filled here.
    masks[0] = 0;
    fades[0] = 0.0f;
    const int level0 = m_MaximumLODLevel;
    // Shifted in 32 bits and kept in a byte: a level of 8 or more selects nothing.
    const uint8_t bit0 = level0 < kMaximumLODLevels ? uint8_t(1u << level0) : 0;
    const size_t count = m_Records.size();
    const LODGroupRecord* records = m_Records.data();
    if (camera.orthographic)
    {
        for (size_t g = 1; g < count; ++g)
            SelectOrthographic(records[g], scale, level0, bit0, masks[g], fades[g]);
        return;
    }
    // The distances stay squared, so the scale is squared to match.
    const float scaleSq = scale * scale;
    const Vector3f c = camera.cameraPosition;
    for (size_t g = 1; g < count; ++g)
    {
        const Vector3f d = records[g].worldReferencePoint - c;
        SelectPerspective(records[g], scaleSq * Dot(d, d), level0, bit0, masks[g], fades[g]);
    }
}

// A repeated call keeps the existing manager and its records.
void InitializeLODGroupManager()
{
    if (gLODGroupManager == nullptr)
        gLODGroupManager = new LODGroupManager();
}

void CleanupLODGroupManager()
{
    delete gLODGroupManager;
    gLODGroupManager = nullptr;
}

// Requires InitializeLODGroupManager to have run; code that may come earlier or later uses the
// pointer form.
LODGroupManager& GetLODGroupManager()
{
    return *gLODGroupManager;
}

LODGroupManager* GetLODGroupManagerPtr()
{
    return gLODGroupManager;
}
