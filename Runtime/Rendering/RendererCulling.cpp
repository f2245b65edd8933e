/*
 * Works out which scene nodes a camera or a shadow-casting light has to consider, as one list of
 * node indices for each node list. There are three ways in: planes alone, occlusion data for a
 * camera, and occlusion data for shadow casters, the last of which also needs the camera's
 * finished output. Each one sizes its lists with CullingOutput::Prepare, fills them with a test on
 * bounds, then thins them in place with the per-node rules of IsSceneNodeVisible. When occlusion
 * data is absent or its query fails, the work is done again with planes alone.
 */
#include "Runtime/Rendering/RendererCulling.h"

#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Rendering/Occlusion/OcclusionData.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <cmath>
#include <vector>

CullingOutput::~CullingOutput()
{
    for (CullingIndexList& list : lists)
        MemFree(list.indices, kMemDynamicArray);
}

// Empties the list and makes room for count indices, without keeping the old ones. The buffer only
// grows: with a capacity of 100, a request for 80 reuses it and one for 120 replaces it. A null
// result is a failure only if count is above zero, since an empty list may have no buffer yet.
int* CullingOutput::Prepare(int list, size_t count)
{
    CullingIndexList& l = lists[list];
    if (count > l.capacity)
    {
        MemFree(l.indices, kMemDynamicArray);
        l.indices = static_cast<int*>(MemAlloc(count * sizeof(int), kMemDynamicArray, kDefaultMemoryAlignment,
                                               __FILE__, __LINE__));
        // A failed allocation sets the capacity to zero, so the next request with a count above
        // zero tries again instead of using a null buffer.
        l.capacity = l.indices != nullptr ? count : 0;
    }
    l.count = 0;
    return l.indices;
}

#if defined(__SSE2__)
namespace
{
// Four planes as columns: normal components, their absolute values and the
// distances. Unused lanes are all zero, which every box passes.
struct PlaneQuad
{
    __m128 nx, ny, nz, d, ax, ay, az;
};

int MakePlaneQuads(const Plane* planes, int planeCount, PlaneQuad* quads)
{
    // Rounds up to whole groups of four: six planes take two quads, the second with two unused
    // lanes.
    const int quadCount = (planeCount + 3) / 4;
    for (int q = 0; q < quadCount; ++q)
    {
        alignas(16) float c[7][4] = {};
        for (int lane = 0; lane < 4; ++lane)
        {
            const int i = q * 4 + lane;
            if (i >= planeCount)
                break;
            c[0][lane] = planes[i].normal.x, c[1][lane] = planes[i].normal.y, c[2][lane] = planes[i].normal.z;
            c[3][lane] = planes[i].distance;
            c[4][lane] = std::fabs(planes[i].normal.x), c[5][lane] = std::fabs(planes[i].normal.y);
            c[6][lane] = std::fabs(planes[i].normal.z);
        }
        quads[q] = {_mm_load_ps(c[0]), _mm_load_ps(c[1]), _mm_load_ps(c[2]), _mm_load_ps(c[3]),
                    _mm_load_ps(c[4]), _mm_load_ps(c[5]), _mm_load_ps(c[6])};
    }
    return quadCount;
}

// Sign bits of the planes (one lane each) that the box lies wholly outside.
// The sum is formed in the order the single-box test uses, so both agree to
// the bit: (x + z) + (y + distance), each axis centre * n + extent * |n|.
inline int OutsideMask(const PlaneQuad& p, __m128 cx, __m128 cy, __m128 cz, __m128 ex, __m128 ey, __m128 ez)
{
    // The extent times |n| is the box's reach towards the plane's inner side, so the sum is the
    // distance of its innermost corner. With normal (1, 0, 0) and distance 0, a box at x = -3 with
    // extent 1 gives -2 and is outside; at x = -0.5 it gives 0.5 and is kept. A sum of exactly
    // zero, a touching box, counts as inside.
    const __m128 lx = _mm_add_ps(_mm_mul_ps(cx, p.nx), _mm_mul_ps(ex, p.ax));
    const __m128 ly = _mm_add_ps(_mm_mul_ps(cy, p.ny), _mm_mul_ps(ey, p.ay));
    const __m128 lz = _mm_add_ps(_mm_mul_ps(cz, p.nz), _mm_mul_ps(ez, p.az));
    const __m128 sum = _mm_add_ps(_mm_add_ps(lx, lz), _mm_add_ps(ly, p.d));
    return _mm_movemask_ps(_mm_cmplt_ps(sum, _mm_setzero_ps()));
}
} // namespace

// Writes the indices of the boxes that pass, in ascending order, and returns how many there are.
// The out array needs room for count entries even if few boxes pass, because rejected indices are
// written too before being overwritten.
size_t CullBoxesWithPlanes(const AABB* bounds, size_t count, const Plane* planes, int planeCount, int* out)
{
    // Without planes there is nothing to reject a box, and the loop below reads quads[0]
    // unconditionally, so this case must leave early.
    if (planeCount <= 0)
    {
        for (size_t i = 0; i < count; ++i)
            out[i] = int(i);
        return count;
    }
    // Keeps the fixed array from overflowing. Leaving planes out can only let more boxes through,
    // never reject a visible one.
    if (planeCount > kMaxCullingPlanes)
        planeCount = kMaxCullingPlanes;
    PlaneQuad quads[(kMaxCullingPlanes + 3) / 4];
    const int quadCount = MakePlaneQuads(planes, planeCount, quads);
    size_t visible = 0;
    for (size_t i = 0; i < count; ++i)
    {
        const AABB& b = bounds[i];
        const __m128 cx = _mm_set1_ps(b.m_Center.x), cy = _mm_set1_ps(b.m_Center.y), cz = _mm_set1_ps(b.m_Center.z);
        const __m128 ex = _mm_set1_ps(b.m_Extent.x), ey = _mm_set1_ps(b.m_Extent.y), ez = _mm_set1_ps(b.m_Extent.z);
        int outside = OutsideMask(quads[0], cx, cy, cz, ex, ey, ez);
        for (int q = 1; q < quadCount; ++q)
            outside |= OutsideMask(quads[q], cx, cy, cz, ex, ey, ez);
        // Written always, kept only when inside: no branch on visibility,
        // which is mixed at random across a scene.
        out[visible] = int(i);
        visible += outside == 0 ? 1 : 0;
    }
    return visible;
}
#else
size_t CullBoxesWithPlanes(const AABB* bounds, size_t count, const Plane* planes, int planeCount, int* out)
{
    size_t visible = 0;
    for (size_t i = 0; i < count; ++i)
    {
        if (IntersectAABBPlaneBounds(bounds[i], planes, planeCount))
            out[visible++] = int(i);
    }
    return visible;
}
#endif

// Applies the rules that planes and occlusion do not cover: layer mask, pending removal, LOD and
// the cull distance of the layer. The layer range is tested first because the layer is then used
// as a shift count and as an array index.
bool IsSceneNodeVisible(const SceneNode& node, const AABB& bounds, const CullingParameters& parameters)
{
    if (node.layer < 0 || node.layer >= kLayerCount || (parameters.layerMask & (1u << node.layer)) == 0 ||
        node.renderer == nullptr)
        return false;
    if (node.pendingRemoval)
        return false;
    // A zero lodMask means the node is not limited by LOD. Otherwise it must share a bit with its
    // group's current mask: node mask 2 is hidden under group mask 1 and shown under 3. Without
    // any group masks, LOD nodes are hidden.
    if (node.lodMask != 0 && (parameters.lodMasks == nullptr ||
                              (parameters.lodMasks[node.lodGroupIndex] & node.lodMask) == 0))
        return false;
    const float distance = parameters.layerCullDistances[node.layer];
    switch (parameters.layerCullMode)
    {
    case kLayerCullSpherical:
    {
        // Zero means the layer has no distance limit of its own.
        if (distance == 0.0f)
            return true;
        const Vector3f d = bounds.m_Center - parameters.cameraPosition;
        // Compares squares to avoid a root, and measures to the box centre, ignoring its extent:
        // with a distance of 10, a centre offset by (6, 8, 0) gives 100 <= 100 and is kept.
        return Dot(d, d) <= distance * distance;
    }
    case kLayerCullPlanar:
    {
        // Moves the far plane to the layer's own distance while keeping its direction. This mode
        // needs at least six planes, with the far one at index 5.
        const Plane& farPlane = parameters.planes[5];
        const Plane layerPlane(farPlane.normal.x, farPlane.normal.y, farPlane.normal.z, distance);
        return IntersectAABBPlaneBounds(bounds, &layerPlane, 1);
    }
    default:
        return true;
    }
}

void FilterVisibleRenderers(CullingIndexList& list, const SceneNode* nodes, const AABB* bounds,
                            const CullingParameters& parameters)
{
    size_t kept = 0;
    for (size_t i = 0; i < list.count; ++i)
    {
        const int index = list.indices[i];
        // Compacting in place works because kept never passes i, so no unread index is
        // overwritten. The order is preserved, and each index must already be valid for both nodes
        // and bounds.
        if (IsSceneNodeVisible(nodes[index], bounds[index], parameters))
            list.indices[kept++] = index;
    }
    list.count = kept;
}

void CullRenderersWithPlanes(const CullingParameters& parameters, CullingOutput& output)
{
    for (int l = 0; l < kCullingNodeListCount; ++l)
    {
        const CullingNodeList& nodes = parameters.nodeLists[l];
        int* indices = output.Prepare(l, nodes.count);
        // Prepare has already set the count to zero, so a list whose buffer could not be allocated
        // comes out empty while the others are still culled.
        if (nodes.count > 0 && indices == nullptr)
            continue;
        output.lists[l].count =
            CullBoxesWithPlanes(nodes.bounds, nodes.count, parameters.planes, parameters.planeCount, indices);
        FilterVisibleRenderers(output.lists[l], nodes.nodes, nodes.bounds, parameters);
    }
}

void SetupOcclusionFrustum(const CullingParameters& parameters, OcclusionFrustum& frustum)
{
    frustum.planeCount = 0;
    // The first six planes are not handed over, as the matrix given below describes the frustum;
    // with eight planes, only 6 and 7 are added as extras.
    if (parameters.planeCount > 6)
        frustum.AddExtraPlanes(parameters.planes + 6, parameters.planeCount - 6);
    frustum.SetFrustum(parameters.worldToClipMatrix, parameters.cameraPosition);
}

namespace
{
void FallBackToPlanes(CullingParameters& parameters, CullingOutput& output)
{
    // Changes the caller's own parameters, so the cleared flags remain visible after the call. The
    // plane pass prepares every list again, which discards whatever a failed query left behind.
    parameters.occlusionFlags = 0;
    CullRenderersWithPlanes(parameters, output);
}
} // namespace

void CullRenderersWithOcclusion(CullingParameters& parameters, CullingOutput& output)
{
    const OcclusionQuery* query = parameters.occlusionQuery;
    if (query == nullptr)
    {
        FallBackToPlanes(parameters, output);
        return;
    }
    OcclusionFrustum frustum;
    SetupOcclusionFrustum(parameters, frustum);
    const CullingNodeList& statics = parameters.nodeLists[0];
    // Sized by the objects in the occlusion data rather than by the node list, because the query
    // answers with object indices and there may be more of those than nodes.
    int* staticIndices = output.Prepare(0, query->GetData().GetObjectCount());
    size_t staticCount = 0;
    if ((staticIndices == nullptr && query->GetData().GetObjectCount() > 0) ||
        query->QueryPortalVisibility(frustum, staticIndices, staticCount) != OcclusionQuery::kOK)
    {
        FallBackToPlanes(parameters, output);
        return;
    }
    // Objects past the node list (it is always as long once bound) are dropped.
    size_t kept = 0;
    for (size_t i = 0; i < staticCount; ++i)
    {
        // The cast turns a negative index into a huge one, so this single comparison drops it as
        // well.
        if (size_t(staticIndices[i]) < statics.count)
            staticIndices[kept++] = staticIndices[i];
    }
    output.lists[0].count = kept;
    FilterVisibleRenderers(output.lists[0], statics.nodes, statics.bounds, parameters);

    for (int l = 1; l < kCullingNodeListCount; ++l)
    {
        const CullingNodeList& nodes = parameters.nodeLists[l];
        int* indices = output.Prepare(l, nodes.count);
        if (nodes.count > 0 && indices == nullptr)
            continue;
        size_t visible = 0;
        for (size_t i = 0; i < nodes.count; ++i)
        {
            // The portal query covers list 0 alone; nodes of the other lists are tested one box at
            // a time.
            if (query->IsBoxVisible(frustum, nodes.bounds[i]))
                indices[visible++] = int(i);
        }
        output.lists[l].count = visible;
        FilterVisibleRenderers(output.lists[l], nodes.nodes, nodes.bounds, parameters);
    }
}

// The camera's output must come from the same node lists, since its indices are used to look up
// bounds here. From list 1 on, only nodes the camera saw are offered to the query, so no others
// can come back as casters.
void CullShadowCastersWithOcclusion(CullingParameters& parameters, CullingOutput& output)
{
    const OcclusionQuery* query = parameters.occlusionQuery;
    const CullingOutput* camera = parameters.cameraOutput;
    if (query == nullptr || camera == nullptr)
    {
        FallBackToPlanes(parameters, output);
        return;
    }
    OcclusionFrustum frustum;
    SetupOcclusionFrustum(parameters, frustum);

    // The nodes the camera saw, as one list: each list's indices offset by
    // the node counts of the lists before it.
    size_t offsets[kCullingNodeListCount] = {};
    std::vector<int> combined;
    std::vector<AABB> boxes;
    size_t offset = 0;
    for (int l = 1; l < kCullingNodeListCount; ++l)
    {
        // If list 1 holds 10 nodes, list 2 starts at 10 and its node 3 becomes 13 in the combined
        // numbering.
        offsets[l] = offset;
        const CullingIndexList& seen = camera->lists[l];
        for (size_t i = 0; i < seen.count; ++i)
        {
            const int local = seen.indices[i];
            if (local < 0 || size_t(local) >= parameters.nodeLists[l].count)
                continue;
            combined.push_back(int(offset) + local);
            boxes.push_back(parameters.nodeLists[l].bounds[local]);
        }
        offset += parameters.nodeLists[l].count;
    }

    std::vector<int> dynamicCasters(boxes.size());
    int* staticIndices = output.Prepare(0, query->GetData().GetObjectCount());
    size_t staticCount = 0, dynamicCount = 0;
    if ((staticIndices == nullptr && query->GetData().GetObjectCount() > 0) ||
        query->QueryShadowCasters(frustum, parameters.lightDirection, boxes.data(), boxes.size(), staticIndices,
                                  staticCount, dynamicCasters.data(), dynamicCount) != OcclusionQuery::kOK)
    {
        FallBackToPlanes(parameters, output);
        return;
    }
    size_t kept = 0;
    for (size_t i = 0; i < staticCount; ++i)
    {
        if (size_t(staticIndices[i]) < parameters.nodeLists[0].count)
            staticIndices[kept++] = staticIndices[i];
    }
    output.lists[0].count = kept;

    // Also clears the results of an earlier cull, so a list that gets no casters below ends up
    // empty.
    for (int l = 1; l < kCullingNodeListCount; ++l)
        output.Prepare(l, parameters.nodeLists[l].count);
    for (size_t r = 0; r < dynamicCount; ++r)
    {
        // The query's answers are positions in boxes. The combined array was filled in step with
        // it and gives the numbered node for each position.
        const int index = combined[size_t(dynamicCasters[r])];
        // The last list whose start the combined index reaches.
        int l = kCullingNodeListCount - 1;
        // An empty list has the same start as the one after it, so searching from the end passes
        // over it and finds the list that really holds the node.
        while (l > 1 && size_t(index) < offsets[l])
            --l;
        CullingIndexList& list = output.lists[l];
        list.indices[list.count++] = index - int(offsets[l]);
    }
    for (int l = 0; l < kCullingNodeListCount; ++l)
        FilterVisibleRenderers(output.lists[l], parameters.nodeLists[l].nodes, parameters.nodeLists[l].bounds,
                               parameters);
}
