/*
 * Checks renderer culling on small hand-built scenes and the pass filter that depends on soft
 * vegetation. The scene tests fill a CullingParameters with planes, masks and node lists, run the
 * cull, and compare the surviving indices with a literal list. Bounds and nodes are parallel
 * arrays, so an index in the output names both the box and its node. One test compares the batched
 * plane test with the single-box test on random input, and another runs the per-node checks
 * without any plane test. The node lists hold raw pointers into local vectors, which must stay
 * alive and unresized until the cull returns.
 */
#include "Runtime/Geometry/Intersection.h"
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/Rendering/RendererCulling.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace
{
// Stands only as a non-null node renderer; culling never calls it.
class CullingTestRenderer final : public BaseRenderer
{
public:
    CullingTestRenderer() : BaseRenderer(1) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
};

// Nodes store this object's address, so it has static lifetime and one instance serves all of
// them.
CullingTestRenderer gCullingRenderer;

// An axis-aligned view box [-10, 10] on x and y, z from -1 (near) to -100
// (far), as six planes in frustum order.
void SetBoxFrustum(CullingParameters& p)
{
    // A point is inside when normal · point + distance is at least 0. Here x + 10 >= 0 keeps x >=
    // -10.
    p.planes[0] = Plane(1, 0, 0, 10);
    p.planes[1] = Plane(-1, 0, 0, 10);
    p.planes[2] = Plane(0, 1, 0, 10);
    p.planes[3] = Plane(0, -1, 0, 10);
    // The normal points down -z: -z - 1 >= 0 keeps z <= -1, while the next plane, z + 100 >= 0,
    // keeps z >= -100.
    p.planes[4] = Plane(0, 0, -1, -1);
    p.planes[5] = Plane(0, 0, 1, 100);
    p.planeCount = 6;
}

SceneNode MakeCullingNode(int layer)
{
    SceneNode n;
    n.renderer = &gCullingRenderer;
    n.layer = layer;
    return n;
}

// Copies just the first count indices of one list, so leftovers past count do not affect a
// comparison, and an empty list gives an empty vector.
std::vector<int> Visible(const CullingOutput& out, int list)
{
    return std::vector<int>(out.lists[list].indices, out.lists[list].indices + out.lists[list].count);
}

TEST(RendererCulling, PlaneCullingKeepsBoxesInsideOrTouchingEveryPlaneInNodeOrder)
{
    CullingParameters p;
    SetBoxFrustum(p);
    // Each box is a centre and half-sizes. Against the right plane, the box at x = 11 gives -11 +
    // 10 + 1 = 0, which still counts as touching. Against the far plane, the last one gives -150 +
    // 100 + 60 = 10, so it stays although its centre is outside.
    const std::vector<AABB> bounds = {
        AABB(Vector3f(0, 0, -50), Vector3f(1, 1, 1)),    // inside
        AABB(Vector3f(20, 0, -50), Vector3f(1, 1, 1)),   // right of the view
        AABB(Vector3f(11, 0, -50), Vector3f(1, 1, 1)),   // touches the right plane
        AABB(Vector3f(0, 0, 5), Vector3f(1, 1, 1)),      // behind the near plane
        AABB(Vector3f(0, 0, -150), Vector3f(60, 1, 60)), // straddles far
    };
    std::vector<SceneNode> nodes(bounds.size(), MakeCullingNode(0));
    p.nodeLists[2] = {bounds.data(), nodes.data(), bounds.size()};
    CullingOutput out;
    CullRenderersWithPlanes(p, out);
    EXPECT_EQ(Visible(out, 2), (std::vector<int>{0, 2, 4}));
    // Only list 2 was given nodes, so the cull must leave the other lists with a count of 0.
    for (int l : {0, 1, 3, 4})
        EXPECT_EQ(out.lists[l].count, 0u);
}

TEST(RendererCulling, BatchedPlaneTestAgreesWithTheSingleBoxTest)
{
    // Random boxes against a perspective-like frustum and up to ten planes,
    // including boxes that touch a plane exactly.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> pos(-60, 60), size(0, 6), n(-1, 1);
    std::vector<AABB> boxes;
    for (int i = 0; i < 4000; ++i)
        boxes.push_back(AABB(Vector3f(pos(random), pos(random), pos(random)), Vector3f(size(random), size(random), size(random))));
    boxes.push_back(AABB(Vector3f(11, 0, -50), Vector3f(1, 1, 1)));
    // With 0 planes nothing can reject a box, so both tests must return every index.
    for (int planeCount : {0, 1, 4, 5, 6, 8, 10})
    {
        SCOPED_TRACE(planeCount);
        Plane planes[kMaxCullingPlanes];
        for (int i = 0; i < planeCount; ++i)
        {
            Vector3f v(n(random), n(random), n(random));
            // Dividing by the length makes the normal a unit vector, so the distance is in world
            // units. Halving pos puts it between -30 and 30, which lets planes cut through the
            // cloud of boxes instead of missing it.
            const float len = std::sqrt(Dot(v, v));
            planes[i] = Plane(v.x / len, v.y / len, v.z / len, pos(random) * 0.5f);
        }
        // Sized for the case where every box survives, then trimmed to the returned count. The
        // comparison also covers order, as the single-box loop collects indices in ascending
        // order.
        std::vector<int> batched(boxes.size());
        const size_t count = CullBoxesWithPlanes(boxes.data(), boxes.size(), planes, planeCount, batched.data());
        batched.resize(count);
        std::vector<int> single;
        for (size_t i = 0; i < boxes.size(); ++i)
            if (IntersectAABBPlaneBounds(boxes[i], planes, planeCount))
                single.push_back(int(i));
        EXPECT_EQ(batched, single);
    }
}

struct NodeVisibilityCase
{
    const char* name;
    int layer;
    bool hasRenderer;
    bool pending;
    uint32_t lodMask;
    int cullMode;
    float layerDistance;
    float centerZ;
    bool visible;
};

// The spherical case at z = -900 lies far past the far plane yet is expected visible, so this
// function does not test the frustum planes. The 50 and 49.9 cases pin the spherical limit: a
// centre 50 away passes at exactly 50 and fails just below, even though the box's near face is at
// 49.
TEST(RendererCulling, IsSceneNodeVisibleChecksLayerRendererPendingLodAndDistance)
{
    // Layer 3 is masked out; LOD group 1 shows level 1 only (mask 0b10).
    const NodeVisibilityCase cases[] = {
        {"plain node", 0, true, false, 0, kLayerCullNone, 0, -50, true},
        {"layer not in mask", 3, true, false, 0, kLayerCullNone, 0, -50, false},
        {"empty node", 0, false, false, 0, kLayerCullNone, 0, -50, false},
        {"pending removal", 0, true, true, 0, kLayerCullNone, 0, -50, false},
        {"lod mask 0 is never LOD-culled", 0, true, false, 0, kLayerCullNone, 0, -50, true},
        {"lod level shown", 0, true, false, 0b10, kLayerCullNone, 0, -50, true},
        {"lod level hidden", 0, true, false, 0b01, kLayerCullNone, 0, -50, false},
        {"mode 0 ignores the distances", 0, true, false, 0, kLayerCullNone, 5, -50, true},
        {"spherical distance 0 keeps all", 0, true, false, 0, kLayerCullSpherical, 0, -900, true},
        {"spherical inside", 0, true, false, 0, kLayerCullSpherical, 50, -50, true},
        {"spherical beyond", 0, true, false, 0, kLayerCullSpherical, 49.9f, -50, false},
        {"planar within the layer's far", 0, true, false, 0, kLayerCullPlanar, 30, -30, true},
        {"planar beyond the layer's far", 0, true, false, 0, kLayerCullPlanar, 30, -40, false},
    };
    for (const NodeVisibilityCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CullingParameters p;
        SetBoxFrustum(p);
        p.layerMask = ~(1u << 3);
        // Indexed by lodGroupIndex. A node in group 1 is shown when its mask shares a bit with
        // 0b10: 0b10 & 0b10 is non-zero, 0b01 & 0b10 is 0.
        const uint8_t lodMasks[] = {0xFF, 0b10};
        p.lodMasks = lodMasks;
        p.layerCullMode = c.cullMode;
        p.layerCullDistances[c.layer] = c.layerDistance;
        SceneNode node = MakeCullingNode(c.layer);
        if (!c.hasRenderer)
            node.renderer = nullptr;
        node.pendingRemoval = c.pending;
        node.lodMask = c.lodMask;
        node.lodGroupIndex = c.lodMask != 0 ? 1 : 0;
        const AABB box(Vector3f(0, 0, c.centerZ), Vector3f(1, 1, 1));
        EXPECT_EQ(IsSceneNodeVisible(node, box, p), c.visible);
    }
}

TEST(RendererCulling, FilterCompactsInPlaceAcrossLists)
{
    CullingParameters p;
    SetBoxFrustum(p);
    p.layerMask = 1u;
    // All four boxes lie inside the view, so only the layer mask and pendingRemoval can drop a
    // node. Both lists share this array; the dynamic one reads its first two entries.
    std::vector<AABB> bounds(4, AABB(Vector3f(0, 0, -10), Vector3f(1, 1, 1)));
    std::vector<SceneNode> staticNodes = {MakeCullingNode(0), MakeCullingNode(1), MakeCullingNode(0), MakeCullingNode(0)};
    staticNodes[2].pendingRemoval = true;
    std::vector<SceneNode> dynamicNodes = {MakeCullingNode(1), MakeCullingNode(0)};
    p.nodeLists[0] = {bounds.data(), staticNodes.data(), staticNodes.size()};
    p.nodeLists[1] = {bounds.data(), dynamicNodes.data(), dynamicNodes.size()};
    CullingOutput out;
    CullRenderersWithPlanes(p, out);
    // Static node 1 fails the layer mask and node 2 is pending removal, leaving 0 and 3. Indices
    // restart at 0 in each list, so the surviving dynamic node is 1.
    EXPECT_EQ(Visible(out, 0), (std::vector<int>{0, 3}));
    EXPECT_EQ(Visible(out, 1), (std::vector<int>{1}));
    // A second pass over a smaller scene reuses the lists.
    p.nodeLists[0].count = 1;
    CullRenderersWithPlanes(p, out);
    // Index 3 from the first pass must not show up again when the same output is reused.
    EXPECT_EQ(Visible(out, 0), (std::vector<int>{0}));
}
} // namespace

#include "Runtime/Rendering/RenderQuality.h"

namespace
{
TEST(RenderQuality, PassRequirementsAgainstSoftVegetation)
{
    // Bit 0 passes only with soft vegetation on, while 2, 3 and 0x8000 fail even then. 0x10000
    // passes with it off, so that bit is not treated as a requirement.
    const struct
    {
        uint32_t bits;
        bool soft, allowed;
    } cases[] = {{0, false, true}, {0, true, true},   {1, false, false}, {1, true, true},
                 {2, true, false}, {3, true, false}, {0x8000, true, false}, {0x10000, false, true}};
    for (const auto& c : cases)
        EXPECT_EQ(IsPassRequirementAllowedByQuality(c.bits, c.soft), c.allowed) << c.bits << " " << c.soft;
    // No quality settings loaded: soft vegetation is off.
    EXPECT_FALSE(IsSoftVegetationOn());
    // The one-argument form takes the soft vegetation state from the quality settings, so this
    // result relies on no earlier test in the process having loaded any.
    EXPECT_FALSE(IsPassRequirementAllowedByQuality(1));
}
} // namespace
