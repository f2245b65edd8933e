/*
 * Reads and writes a binary block of object and gate boxes, and answers visibility queries over
 * it. Load checks the whole size before it parses an entry, so the entry reader has no bounds
 * checks of its own. A query tests every object box in turn against the planes of an
 * OcclusionFrustum and reports indices into the object list, not user IDs. Boxes that cannot be
 * tested are reported as visible in both kinds of query.
 */
#include "Runtime/Rendering/Occlusion/OcclusionData.h"

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Rendering/Viewport.h"

#include <cmath>
#include <cstring>

namespace
{
// Copied byte by byte because the address need not be aligned for a word. The bytes are taken in
// the machine's own order, as AppendWord writes them.
uint32_t ReadWord(const uint8_t* at)
{
    uint32_t value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

float ReadFloat(const uint8_t* at)
{
    float value;
    std::memcpy(&value, at, sizeof(value));
    return value;
}

void AppendWord(std::vector<uint8_t>& out, uint32_t value)
{
    uint8_t bytes[4];
    std::memcpy(bytes, &value, sizeof(value));
    out.insert(out.end(), bytes, bytes + 4);
}

void AppendFloat(std::vector<uint8_t>& out, float value)
{
    uint32_t word;
    std::memcpy(&word, &value, sizeof(word));
    AppendWord(out, word);
}

// An entry is seven words: the user ID at byte 0, the centre at 4, 8 and 12, the extent at 16, 20
// and 24. The caller must have checked that count entries are there. The returned address is just
// past the last one, which is where the next list starts.
const uint8_t* ReadEntries(const uint8_t* at, size_t count, std::vector<OcclusionData::Entry>& out)
{
    out.resize(count);
    for (OcclusionData::Entry& entry : out)
    {
        entry.userID = ReadWord(at);
        entry.bounds.m_Center = Vector3f(ReadFloat(at + 4), ReadFloat(at + 8), ReadFloat(at + 12));
        entry.bounds.m_Extent = Vector3f(ReadFloat(at + 16), ReadFloat(at + 20), ReadFloat(at + 24));
        at += OcclusionData::kEntrySize;
    }
    return at;
}

// A box that cannot be tested (a NaN or infinite value) counts as visible:
// culling it away could hide a renderer for good.
bool IsFiniteBox(const AABB& box)
{
    const float values[6] = {box.m_Center.x, box.m_Center.y, box.m_Center.z,
                             box.m_Extent.x, box.m_Extent.y, box.m_Extent.z};
    for (float v : values)
    {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

// Points on a face count as inside. A negative extent contains nothing.
bool Contains(const AABB& box, const Vector3f& p)
{
    const Vector3f d = p - box.m_Center;
    return std::fabs(d.x) <= box.m_Extent.x && std::fabs(d.y) <= box.m_Extent.y && std::fabs(d.z) <= box.m_Extent.z;
}
} // namespace

std::unique_ptr<OcclusionData> OcclusionData::Load(const uint8_t* bytes, size_t size, LoadResult* result)
{
    LoadResult ignored;
    LoadResult& r = result != nullptr ? *result : ignored;
    // Tested before the header size, since an empty block may be as short as this one word.
    if (size >= 4 && ReadWord(bytes) == kEmptyMarker)
    {
        r = kEmptyBlock;
        return nullptr;
    }
    // Set up front so that each failing return below reports it; only a complete parse replaces
    // it.
    r = kDeprecatedFormat;
    // The size test precedes the reads, so a short block is refused without reading past its end.
    if (bytes == nullptr || size < kHeaderSize || ReadWord(bytes) != kMagic || ReadWord(bytes + 4) != kVersion)
        return nullptr;
    const uint64_t objectCount = ReadWord(bytes + 8);
    const uint64_t gateCount = ReadWord(bytes + 12);
    // 64-bit arithmetic: two counts near 2^32 cannot wrap into a small size.
    if (uint64_t(kHeaderSize) + (objectCount + gateCount) * kEntrySize != uint64_t(size))
        return nullptr;
    auto data = std::make_unique<OcclusionData>();
    const uint8_t* at = ReadEntries(bytes + kHeaderSize, size_t(objectCount), data->m_Objects);
    ReadEntries(at, size_t(gateCount), data->m_Gates);
    // The block is copied, so the caller may release its buffer after the call.
    data->m_Bytes.assign(bytes, bytes + size);
    r = kLoaded;
    return data;
}

// Produces the layout Load expects: four header words, all objects, then all gates. Two objects
// and one gate give 16 + 3 * 28 = 100 bytes. Load finds the gates only by the object count, so the
// order of the lists must not change.
std::vector<uint8_t> OcclusionData::Write(const std::vector<Entry>& objects, const std::vector<Entry>& gates)
{
    std::vector<uint8_t> out;
    out.reserve(kHeaderSize + (objects.size() + gates.size()) * kEntrySize);
    AppendWord(out, kMagic);
    AppendWord(out, kVersion);
    AppendWord(out, uint32_t(objects.size()));
    AppendWord(out, uint32_t(gates.size()));
    for (const std::vector<Entry>* list : {&objects, &gates})
    {
        for (const Entry& entry : *list)
        {
            AppendWord(out, entry.userID);
            AppendFloat(out, entry.bounds.m_Center.x);
            AppendFloat(out, entry.bounds.m_Center.y);
            AppendFloat(out, entry.bounds.m_Center.z);
            AppendFloat(out, entry.bounds.m_Extent.x);
            AppendFloat(out, entry.bounds.m_Extent.y);
            AppendFloat(out, entry.bounds.m_Extent.z);
        }
    }
    return out;
}

// Planes beyond the capacity are dropped silently. That errs on the visible side, because fewer
// planes cull fewer boxes.
void OcclusionFrustum::AddExtraPlanes(const Plane* extra, int count)
{
    for (int i = 0; i < count && planeCount < kMaxPlanes; ++i)
        planes[planeCount++] = extra[i];
}

// Adds its six planes to those already present and does not reset the count. On a reused frustum
// the old planes would go on culling.
void OcclusionFrustum::SetFrustum(const Matrix4x4f& worldToClip, const Vector3f& viewerPosition)
{
    Plane frustum[6];
    ExtractProjectionPlanes(worldToClip, frustum);
    AddExtraPlanes(frustum, 6);
    position = viewerPosition;
}

OcclusionQuery::OcclusionQuery(const OcclusionData& data) : m_Data(data) {}

// Without gate states every gate counts as open. Otherwise one closed gate around the point is
// enough.
bool OcclusionQuery::IsShutByClosedGate(const Vector3f& point) const
{
    if (m_GateStates == nullptr)
        return false;
    for (size_t g = 0; g < m_Data.GetGateCount(); ++g)
    {
        if (!IsGateOpen(g) && Contains(m_Data.GetGateBounds(g), point))
            return true;
    }
    return false;
}

// Gates are tested against the centre only. With a closed gate reaching from x = -2 to 2, a box
// centred at x = 1.5 can be hidden, while one centred at 2.5 is not, even if it overlaps the gate.
bool OcclusionQuery::IsBoxVisible(const OcclusionFrustum& frustum, const AABB& box) const
{
    if (!IsFiniteBox(box))
        return true;
    return IntersectAABBPlaneBounds(box, frustum.planes, frustum.planeCount) && !IsShutByClosedGate(box.m_Center);
}

// The output must have room for every object, at most kObjectCapacity entries. Indices come out in
// ascending order. With too many objects nothing is written and the count is 0.
int OcclusionQuery::QueryPortalVisibility(const OcclusionFrustum& frustum, int* out, size_t& count) const
{
    count = 0;
    if (m_Data.GetObjectCount() > kObjectCapacity)
        return kErrorOutOfMemory;
    for (size_t i = 0; i < m_Data.GetObjectCount(); ++i)
    {
        if (IsBoxVisible(frustum, m_Data.GetObjectBounds(i)))
            out[count++] = int(i);
    }
    return kOK;
}

// Static indices refer to the objects of the data, dynamic ones to the boxes passed in, so
// dynamicOut needs room for boxCount entries. The capacity check covers the static list only, and
// gates play no part here.
int OcclusionQuery::QueryShadowCasters(const OcclusionFrustum& frustum, const Vector3f& lightDirection,
                                       const AABB* boxes, size_t boxCount, int* staticOut, size_t& staticCount,
                                       int* dynamicOut, size_t& dynamicCount) const
{
    staticCount = 0;
    dynamicCount = 0;
    if (m_Data.GetObjectCount() > kObjectCapacity)
        return kErrorOutOfMemory;
    // The box swept without end along the light: a plane whose normal has
    // the light going into it is always reached, any other one must be
    // reached by the box itself.
    auto casts = [&](const AABB& box) {
        if (!IsFiniteBox(box))
            return true;
        for (int p = 0; p < frustum.planeCount; ++p)
        {
            const Plane& plane = frustum.planes[p];
            // For light going down (0, -1, 0), a top plane with normal (0, -1, 0) gives 1 and is
            // skipped, since a box above it still throws its shadow into view. A bottom plane with
            // normal (0, 1, 0) gives -1, so a box wholly below it is rejected. At 0 the light runs
            // along the plane and cannot carry the box across, so the box itself is tested.
            if (Dot(plane.normal, lightDirection) > 0.0f)
                continue;
            if (!IntersectAABBPlaneBounds(box, &plane, 1))
                return false;
        }
        return true;
    };
    for (size_t i = 0; i < m_Data.GetObjectCount(); ++i)
    {
        if (casts(m_Data.GetObjectBounds(i)))
            staticOut[staticCount++] = int(i);
    }
    for (size_t i = 0; i < boxCount; ++i)
    {
        if (casts(boxes[i]))
            dynamicOut[dynamicCount++] = int(i);
    }
    return kOK;
}
