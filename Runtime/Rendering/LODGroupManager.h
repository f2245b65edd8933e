#pragma once

#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/memory/dynamic_array.h"

#include <cstddef>
#include <cstdint>

class LODGroup;

// A group holds at most this many levels; a record this many switch distances.
constexpr int kMaximumLODLevels = 8;

// One enabled LOD group as the selection reads it: a flat block of floats.
struct LODGroupRecord
{
    Vector3f worldReferencePoint{0.0f, 0.0f, 0.0f};
    // Square of the largest switch distance: beyond it a perspective camera
    // culls the whole group.
    float maxDistanceSqr = 0.0f;
    // Level i is used while the scaled camera distance is below entry i
    // (the world size over the level's screen-relative height).
    float switchDistances[kMaximumLODLevels] = {};
    int32_t lodCount = 0;
    // Width of the cross-fade band before each switch distance; 0 = none.
    float fadeDistance = 0.0f;
    LODGroup* lodGroup = nullptr;
};

// What the selection reads of a camera.
struct LODParameters
{
    bool orthographic = false;
    Vector3f cameraPosition{0.0f, 0.0f, 0.0f};
    // Vertical, in degrees.
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
};

// The records of every registered, enabled LOD group, and the per-camera
// choice of which of their levels to draw. Record 0 is reserved (all zero,
// owned by no group), so group indices start at 1 and index 0 selects
// nothing. A removed record is filled by the last one, whose group (and its
// renderers' scene nodes) learn their new index. Main thread; no locks.
class LODGroupManager
{
public:
    LODGroupManager();

    // Appends a record for the group, tells the group its index and fills
    // the record; returns the index.
    int AddLODGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    // Moves the last record into the group's place; the group's index becomes -1.
    void RemoveLODGroup(LODGroup& group);
    // Refills the record from the group's levels and transition height.
    void UpdateLODGroupParameters(int index, LODGroup& group, const Vector3f& worldReferencePoint, float worldSize);
    // Only the reference point moved (no scale change).
    void UpdateLODGroupPosition(int index, const Vector3f& worldReferencePoint);

    // 2 tan(fov / 2) for a perspective camera, 2 x the orthographic size
    // otherwise.
    static float CalculateLODScale(const LODParameters& camera);
    // Fills masks[g] (bit i: draw level i) and fades[g] (1 with one level,
    // falling towards 0 across a cross-fade, 0 with none) for every record;
    // both arrays hold at least GetLODGroupCount() entries.
    void CalculateLODMasks(const LODParameters& camera, uint8_t* masks, float* fades) const;

    // Records, record 0 included.
    size_t GetLODGroupCount() const { return m_Records.size(); }
    const LODGroupRecord& GetRecord(int index) const { return m_Records[size_t(index)]; }

    // Scales every switch distance up: a bias of 2 keeps each level to twice the distance.
    float GetLODBias() const { return m_LODBias; }
    void SetLODBias(float bias) { m_LODBias = bias; }
    // The finest level that may be selected; a negative level counts as 0.
    int GetMaximumLODLevel() const { return m_MaximumLODLevel; }
    void SetMaximumLODLevel(int level) { m_MaximumLODLevel = level > 0 ? level : 0; }

private:
    dynamic_array<LODGroupRecord> m_Records;
    float m_LODBias = 1.0f;
    int m_MaximumLODLevel = 0;
};

// The process's manager, made by the LOD group class's start-up.
void InitializeLODGroupManager();
void CleanupLODGroupManager();
LODGroupManager& GetLODGroupManager();
// Null before the LOD group class has started.
LODGroupManager* GetLODGroupManagerPtr();
