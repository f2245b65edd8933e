#pragma once

#include "Runtime/foundation/geometry/Plane.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// The level's baked occlusion data in this engine's own format: the objects
// (renderers) and gates (portals) it knows, each with the user ID that names
// its entry in the scene settings' lists and its world box.
//
// Stored block, little-endian 32-bit words: the magic "NXOC", the version
// (1), the object count, the gate count, then per object and per gate its
// user ID and its box (centre xyz, extents xyz as floats). A block whose
// first word is 0xBAADC0DE holds nothing; any other block is of a format
// this engine cannot use.
class OcclusionData
{
public:
    static constexpr uint32_t kMagic = 0x434F584Eu; // "NXOC"
    static constexpr uint32_t kVersion = 1;
    static constexpr uint32_t kEmptyMarker = 0xBAADC0DEu;
    static constexpr size_t kHeaderSize = 16;
    static constexpr size_t kEntrySize = 28;

    enum LoadResult
    {
        kLoaded = 0,
        kEmptyBlock = 1,
        kDeprecatedFormat = 2,
    };

    struct Entry
    {
        uint32_t userID = 0;
        AABB bounds;
    };

    // Null unless the block is a complete block of this format: the counts
    // must match the block's length exactly, so a block cut short or padded
    // with foreign bytes is refused before anything is allocated for it.
    static std::unique_ptr<OcclusionData> Load(const uint8_t* bytes, size_t size, LoadResult* result);
    // The stored block of these objects and gates.
    static std::vector<uint8_t> Write(const std::vector<Entry>& objects, const std::vector<Entry>& gates);

    size_t GetObjectCount() const { return m_Objects.size(); }
    size_t GetGateCount() const { return m_Gates.size(); }
    uint32_t GetObjectUserID(size_t i) const { return m_Objects[i].userID; }
    uint32_t GetGateUserID(size_t g) const { return m_Gates[g].userID; }
    const AABB& GetObjectBounds(size_t i) const { return m_Objects[i].bounds; }
    const AABB& GetGateBounds(size_t g) const { return m_Gates[g].bounds; }
    // The block it was loaded from, written back as it was.
    const std::vector<uint8_t>& GetBytes() const { return m_Bytes; }

private:
    std::vector<Entry> m_Objects;
    std::vector<Entry> m_Gates;
    std::vector<uint8_t> m_Bytes;
};

// A view as the occlusion queries take it: extra planes beyond the frustum,
// then the frustum from the world-to-clip matrix, and the viewer's position.
struct OcclusionFrustum
{
    static constexpr int kMaxPlanes = 10;
    Plane planes[kMaxPlanes];
    int planeCount = 0;
    Vector3f position{0.0f, 0.0f, 0.0f};

    void AddExtraPlanes(const Plane* extra, int count);
    void SetFrustum(const Matrix4x4f& worldToClip, const Vector3f& viewerPosition);
};

// The visibility queries over one bound data block. An object is visible when
// its box lies inside the frustum and it is not shut in by a closed gate (its
// box centre inside the gate's box). Gates are open until told otherwise.
// The query's working memory is one fixed block; a data block with more
// objects than it can list makes the queries fail with kErrorOutOfMemory.
class OcclusionQuery
{
public:
    static constexpr size_t kMemorySize = 102400;
    static constexpr size_t kObjectCapacity = kMemorySize / sizeof(int32_t);
    static constexpr int kOK = 0;
    static constexpr int kErrorOutOfMemory = 5;

    explicit OcclusionQuery(const OcclusionData& data);

    const OcclusionData& GetData() const { return m_Data; }
    // One bit per gate, set = open; the buffer is the caller's and must
    // outlive the query (null: every gate open).
    void SetGateStates(const uint32_t* bits) { m_GateStates = bits; }
    bool IsGateOpen(size_t gate) const
    {
        return m_GateStates == nullptr || (m_GateStates[gate / 32] & (1u << (gate % 32))) != 0;
    }

    // The visible objects' indices, ascending, into out (room for the
    // object count); count receives how many.
    int QueryPortalVisibility(const OcclusionFrustum& frustum, int* out, size_t& count) const;
    bool IsBoxVisible(const OcclusionFrustum& frustum, const AABB& box) const;
    // The objects and given boxes whose shadow, cast along the light
    // direction, may fall into the frustum.
    int QueryShadowCasters(const OcclusionFrustum& frustum, const Vector3f& lightDirection, const AABB* boxes,
                           size_t boxCount, int* staticOut, size_t& staticCount, int* dynamicOut,
                           size_t& dynamicCount) const;

private:
    bool IsShutByClosedGate(const Vector3f& point) const;

    const OcclusionData& m_Data;
    const uint32_t* m_GateStates = nullptr;
};

// Gate bits of a buffer for count gates, zeroed: ((count + 31) / 32) words.
inline size_t OcclusionGateWordCount(size_t gateCount)
{
    return (gateCount + 31) / 32;
}
