// The far trees' machinery over the real tree store: the imposter's cell
// layout and angle factors, the partition of the trees into leaves, the
// culling walk that sorts them into meshes, batches and single billboards,
// the billboard geometry, and the tree renderer's fade, bend and activity.
#include "Runtime/Terrain/TreeBatchNode.h"
#include "Runtime/Terrain/TreeImposterTexture.h"
#include "Runtime/Terrain/TreeInstanceRenderer.h"
#include "Runtime/foundation/geometry/Plane.h"
#include "tests/Runtime/Terrain/TreeStoreFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// One row of the layout table: the input aspects, one per cell, and the texture width expected for
// them. The row comments give the texel sum e that the width is chosen from.
struct LayoutCase
{
    std::vector<float> aspects;
    int width;
};

TEST(TreeImposterLayout, WidthIsTheNearerPowerOfTwoCappedAt2048_CellsOneTexelInsideTheirShares)
{
    // The sums fit 256 * min(aspect, 1) + 1 texels a cell: aspect 2 takes 257, the same as aspect
    // 1, and aspect 0.5 takes 129. The extra texel matters to the rounding: 257 still rounds down
    // to 256, while 771 lies past the midpoint 768 between 512 and 1024 and so rounds up.
    const LayoutCase cases[] = {
        {{2.0f}, 256},                        // e = 257: 257 - 256 < 512 - 257
        {{1.0f, 1.0f, 1.0f}, 1024},           // e = 771: 771 - 512 is not below 1024 - 771
        {std::vector<float>(20, 1.0f), 2048}, // e = 5140, capped
        {{0.5f}, 128},                        // 129 texels
    };
    for (const LayoutCase& c : cases)
    {
        std::vector<Rectf> cells;
        EXPECT_EQ(TreeImposterTexture::LayoutCells(c.aspects, cells), c.width) << c.aspects.size();
        ASSERT_EQ(cells.size(), c.aspects.size());
    }
    std::vector<Rectf> one;
    TreeImposterTexture::LayoutCells({2.0f}, one);
    EXPECT_FLOAT_EQ(one[0].x, 1.0f / 256.0f);
    EXPECT_FLOAT_EQ(one[0].y, 0.0f);
    // The cell's share is 256 of the 257 texels, and one texel of the 256 wide texture is taken
    // off at either side, hence the 2/256. The height keeps its full range, so only neighbours in
    // x are kept apart.
    EXPECT_FLOAT_EQ(one[0].width, 256.0f / 257.0f - 2.0f / 256.0f);
    EXPECT_FLOAT_EQ(one[0].height, 1.0f);
    std::vector<Rectf> three;
    TreeImposterTexture::LayoutCells({1.0f, 1.0f, 1.0f}, three);
    EXPECT_FLOAT_EQ(three[1].x, 256.0f / 771.0f + 1.0f / 1024.0f) << "cells follow their shares";
    // The last cell ends at 768/771 - 1/1024, about 0.995, so it stays inside the texture.
    EXPECT_LT(three[2].x + three[2].width, 1.0f);
}

TEST(TreeImposterLayout, AngleFactorsFollowThePitch)
{
    struct Case
    {
        float degrees, b;
    };
    // b moves in steps with the size of the pitch and ignores its sign, so -30 degrees gives the
    // same 0.1 as 30. a is 1 - cos(pitch), which is even as well.
    for (const Case& c : {Case{30.0f, 0.1f}, Case{65.0f, 0.5f}, Case{90.0f, 1.0f}, Case{-30.0f, 0.1f}})
    {
        float a = 0.0f, b = 0.0f;
        TreeImposterTexture::ComputeBillboardAngleFactors(c.degrees * 3.14159265f / 180.0f, a, b);
        EXPECT_NEAR(b, c.b, 1e-5f) << c.degrees;
        EXPECT_NEAR(a, 1.0f - std::cos(c.degrees * 3.14159265f / 180.0f), 1e-5f) << c.degrees;
    }
    // A pitch stored as 350 degrees reads as -10.
    float a = 0.0f, b = 0.0f;
    TreeImposterTexture::ComputeBillboardAngleFactors(350.0f * 3.14159265f / 180.0f, a, b);
    EXPECT_NEAR(a, 1.0f - std::cos(10.0f * 3.14159265f / 180.0f), 1e-5f);
    // This is the check that proves the wrap: cos(350) equals cos(10), so a is the same with or
    // without it, whereas b depends on the pitch being read as a small angle.
    EXPECT_FLOAT_EQ(b, 0.1f);
}

TEST(TreeRendererMaths, FadeIsOneUpToTheMeshDistanceAndNearZeroAtTheEndOfTheCrossFade)
{
    EXPECT_FLOAT_EQ(TreeInstanceRenderer::ComputeFade(50.0f, 10.0f, 50.0f), 1.0f);
    EXPECT_FLOAT_EQ(TreeInstanceRenderer::ComputeFade(50.0f, 10.0f, 20.0f), 1.0f);
    // A linear ramp would give 0.001 here and miss the tolerance, so the curve has to flatten
    // towards its end while still passing through 0.5 halfway, at 55.
    EXPECT_NEAR(TreeInstanceRenderer::ComputeFade(50.0f, 10.0f, 59.99f), 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(TreeInstanceRenderer::ComputeFade(50.0f, 10.0f, 55.0f), 0.5f);
    // A cross-fade of zero length has to be handled apart, since dividing by it would be
    // meaningless; the fade then stays 1 even at 80, well past the mesh distance of 50.
    EXPECT_FLOAT_EQ(TreeInstanceRenderer::ComputeFade(50.0f, 0.0f, 80.0f), 1.0f) << "no cross-fade";
}

TEST(TreeRendererMaths, NoWindBendsNothing_AndWindBendsAwayFromItsSource)
{
    // The position and the last argument are deliberately not zero: whatever they contribute must
    // vanish when the wind is zero, leaving the exact identity. Elements 0, 5, 10 and 15 are the
    // diagonal.
    const Matrix4x4f still =
        TreeInstanceRenderer::ComputeBendMatrix(Vector4f(0, 0, 0, 0), 1.0f, Vector3f(3, 0, 7), 2.5f);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(still[i], (i % 5 == 0) ? 1.0f : 0.0f) << i;
    // Wind along +x tips the tree's top (+y) towards +x by 7 degrees a unit of force.
    const Matrix4x4f bent =
        TreeInstanceRenderer::ComputeBendMatrix(Vector4f(1, 0, 0, 0), 1.0f, Vector3f(0, 0, 0), 0.0f);
    const Vector3f top = bent.MultiplyPoint3(Vector3f(0, 1, 0));
    EXPECT_NEAR(top.x, std::sin(7.0f * 3.14159265f / 180.0f), 1e-5f);
    EXPECT_NEAR(top.y, std::cos(7.0f * 3.14159265f / 180.0f), 1e-5f);
}

// Fixture with one usable prototype and a cull state that points into the fixture. The state holds
// the addresses of the tree store and of the cell vector, so both must outlive its use; replacing
// the vector's contents later is harmless, as the vector object itself stays put.
class TreeBatchTest : public TreeStoreTest
{
protected:
    // One prototype (bounds centre (0, 2, 0), extents (1, 2, 3)) with a material.
    void SetUp() override
    {
        TreeStoreTest::SetUp();
        GameObject* prefab = NewPrefab("Oak", {"Transform", "MeshFilter", "MeshRenderer"});
        auto* renderer = static_cast<MeshRenderer*>(prefab->QueryComponentExact(MeshRenderer::kClassID));
        renderer->SetMaterialCount(1);
        renderer->SetMaterial(PPtr<Material>(NewMaterial(leafShader)), 0);
        // The refresh comes after the material is set, so that the store's prototype data is taken
        // from the finished prefab.
        Trees().RefreshPrototypes();
        state.trees = &Trees();
        state.cells = &cells;
        cells = {Rectf(0.25f, 0.0f, 0.5f, 1.0f)};
        state.terrainSize = Vector3f(1000.0f, 100.0f, 1000.0f);
        world.TakeConsole();
    }

    TreeStore& Trees() { return terrain->GetTreeDatabase(); }
    // Positions are fractions of the terrain size: x 0.5 is 500 units on this 1000 unit terrain.
    // The tree goes straight into the store's list without rebuilding any partition, so a test has
    // to add its trees before it calls BuildTree, whose leaves refer to them by index.
    void AddTree(const Vector3f& position, float widthScale = 1.0f, float heightScale = 1.0f)
    {
        TreeInstance tree;
        tree.position = position;
        tree.widthScale = widthScale;
        tree.heightScale = heightScale;
        tree.color = ColorRGBA32(255, 128, 0, 255);
        tree.lightmapColor = ColorRGBA32(255, 255, 255, 128);
        Trees().m_TreeInstances.push_back(tree);
    }
    // Frustum planes that pass everything / nothing.
    static void OpenFrustum(Plane planes[6])
    {
        // The planes need not enclose a volume. With normal +y a point's signed distance is y +
        // 1e9, positive for every tree in these tests; the closed version gives y - 1e9, negative
        // for them all.
        for (int i = 0; i < 6; ++i)
            planes[i] = Plane(0, 1, 0, 1e9f);
    }
    static void ClosedFrustum(Plane planes[6])
    {
        for (int i = 0; i < 6; ++i)
            planes[i] = Plane(0, 1, 0, -1e9f);
    }
    // Turns the leaf's index buffer back into store indices, in drawing order. Each tree has six
    // indices, the first being its quad's lowest vertex, so a first index of 12 means quad 3 and
    // thus the fourth entry of GetInstances(). This works because a re-sort rewrites the indices
    // and leaves the quads in the leaf's own order.
    std::vector<int> IndexOrder(const TreeBatchNode& leaf) const
    {
        std::vector<uint32_t> indices;
        leaf.GetBillboardMesh()->GetIndices(indices, 0);
        std::vector<int> order;
        for (size_t k = 0; k < indices.size(); k += 6)
            order.push_back(leaf.GetInstances()[indices[k] / 4]);
        return order;
    }

    std::vector<Rectf> cells;
    TreeCullState state;
};
} // namespace

TEST_F(TreeBatchTest, FiveHundredTreesMakeOneLeaf_OneMoreSplitsAtTheCentreOfThePositions)
{
    // World x runs from 100 to 898.4 in steps of 1.6 while z is constant, so only a split across x
    // can separate the trees.
    for (int i = 0; i < 500; ++i)
        AddTree(Vector3f(0.1f + 0.0016f * float(i), 0.0f, 0.5f));
    auto root = TreeBatchNode::BuildTree(Trees(), Vector3f(0, 0, 0), state.terrainSize, 500);
    EXPECT_TRUE(root->IsLeaf());
    EXPECT_EQ(root->GetInstances().size(), 500u);
    EXPECT_EQ(root->GetPrototypes(), std::vector<int>{0});
    // The box holds every tree's scaled prototype box around its world position.
    EXPECT_NEAR(root->GetBounds().m_Center.y, 2.0f, 1e-4f);
    EXPECT_NEAR(root->GetBounds().m_Extent.z, 3.0f, 1e-4f);

    // The 501st tree passes the limit and puts the largest x at 900, so the plane lies at (100 +
    // 900) / 2 = 500, stored as the distance -500. The inner node keeps no indices of its own; the
    // two children share all 501.
    AddTree(Vector3f(0.9f, 0.0f, 0.5f));
    root = TreeBatchNode::BuildTree(Trees(), Vector3f(0, 0, 0), state.terrainSize, 500);
    ASSERT_FALSE(root->IsLeaf());
    EXPECT_TRUE(root->GetInstances().empty());
    EXPECT_EQ(root->GetSplitNormal(), Vector3f(1, 0, 0));
    EXPECT_FLOAT_EQ(root->GetSplitDistance(), -0.5f * (100.0f + 900.0f));
    EXPECT_EQ(root->GetPositiveChild()->GetInstances().size() + root->GetNegativeChild()->GetInstances().size(), 501u);
    // The comparison is strict: a tree lying on the plane, as tree 250 does near x 500, belongs to
    // the negative child.
    for (int index : root->GetPositiveChild()->GetInstances())
        EXPECT_GT(Trees().m_TreeInstances[size_t(index)].position.x * 1000.0f, 500.0f);
}

TEST_F(TreeBatchTest, TreesThatShareOnePositionAreNeverSplit)
{
    // The widths differ, so the trees' boxes differ too, but the partition goes by position. A
    // plane through the one shared point would leave all the trees on one side and the splitting
    // would never end, so the leaf is allowed to exceed the limit of 500.
    for (int i = 0; i < 600; ++i)
        AddTree(Vector3f(0.3f, 0.0f, 0.3f), 1.0f + 0.001f * float(i));
    auto root = TreeBatchNode::BuildTree(Trees(), Vector3f(0, 0, 0), state.terrainSize, 500);
    EXPECT_TRUE(root->IsLeaf());
    EXPECT_EQ(root->GetInstances().size(), 600u);
}

TEST_F(TreeBatchTest, AFarLeafIsABatch_ReSortedOnlyWhenTheCameraCrossesIntoAnotherViewClass)
{
    // World x rises 500, 501, 502, 503 while z falls 506, 504, 502, 500, so sorting along
    // different directions gives different orders.
    for (int i = 0; i < 4; ++i)
        AddTree(Vector3f(0.5f + 0.001f * float(i), 0.0f, 0.5f + 0.002f * float(3 - i)));
    auto root = TreeBatchNode::BuildTree(Trees(), Vector3f(0, 0, 0), state.terrainSize, 500);
    state.treeDistanceSquared = 1e8f;
    // Below zero the whole leaf counts as far even with the camera above it.
    state.meshFadeDistanceSquared = -1.0f;
    Plane planes[6];
    OpenFrustum(planes);
    std::vector<int> singles;

    // Above the leaf (class 4): the stored order.
    TreeBatchNode::CullTrees(state, root.get(), planes, singles, Vector3f(501.5f, 50.0f, 503.0f));
    ASSERT_EQ(state.batches.size(), 1u);
    EXPECT_EQ(root->GetViewClass(), 4);
    EXPECT_EQ(IndexOrder(*root), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(state.meshTrees.empty());
    EXPECT_TRUE(singles.empty());
    EXPECT_STREQ(root->GetBillboardMesh()->GetName(), "tree billboard");
    EXPECT_EQ(root->GetBillboardMesh()->GetHideFlags(), 4);
    EXPECT_EQ(root->GetBillboardMesh()->GetVertexCount(), 16);

    // Far along -x (class 3): sorted by x ascending, the farthest first.
    state.meshFadeDistanceSquared = 10.0f;
    state.batches.clear();
    TreeBatchNode::CullTrees(state, root.get(), planes, singles, Vector3f(100.0f, 0.0f, 503.0f));
    // The class depends on where the camera stands against the leaf in x and z. The values here
    // fit a grid of three by three, x giving the column and z the row: 4 is level with the leaf in
    // both, 3 is below it in x only, 6 below it in both.
    EXPECT_EQ(root->GetViewClass(), 3);
    // Tree 3 at x 503 is farthest from the camera at x 100 and is drawn first, tree 0 at x 500
    // last, which is back to front order.
    EXPECT_EQ(IndexOrder(*root), (std::vector<int>{3, 2, 1, 0}));
    const Mesh* mesh = root->GetBillboardMesh();
    // Moving within the class keeps the batch and its order; the indices stay as they were set.
    Trees().m_TreeInstances[0].position.x = 0.9f;
    state.batches.clear();
    TreeBatchNode::CullTrees(state, root.get(), planes, singles, Vector3f(120.0f, 0.0f, 503.0f));
    EXPECT_EQ(root->GetBillboardMesh(), mesh);
    // Tree 0 now stands at x 900 in the store, so a new sort would put it first. Finding it still
    // last shows that no sort took place.
    EXPECT_EQ(IndexOrder(*root), (std::vector<int>{3, 2, 1, 0}));
    // Into class 6 (behind in z too): sorted again along (-1, 0, -1).
    state.batches.clear();
    TreeBatchNode::CullTrees(state, root.get(), planes, singles, Vector3f(120.0f, 0.0f, 100.0f));
    EXPECT_EQ(root->GetViewClass(), 6);
    // Along this diagonal the largest x + z is farthest: 900 + 506 for tree 0 against 501 + 504
    // for tree 1.
    EXPECT_EQ(IndexOrder(*root).front(), 0) << "the tree moved to x 0.9 is now the farthest";
}

TEST_F(TreeBatchTest, ALeafBeyondTheTreeDistanceIsNotExamined_AndAnOffScreenFadingTreeIsInNoList)
{
    AddTree(Vector3f(0.1f, 0.0f, 0.1f));  // 100 units from the camera
    AddTree(Vector3f(0.11f, 0.0f, 0.1f)); // 110
    AddTree(Vector3f(0.13f, 0.0f, 0.1f)); // 130
    // The walk writes a squared distance here, which can't be negative, so -1 marks a tree that
    // was never visited.
    for (TreeInstance& tree : Trees().m_TreeInstances)
        tree.temporaryDistance = -1.0f;
    auto root = TreeBatchNode::BuildTree(Trees(), Vector3f(0, 0, 0), state.terrainSize, 500);
    Plane planes[6];
    OpenFrustum(planes);
    std::vector<int> singles;
    const Vector3f camera(0.0f, 0.0f, 100.0f);

    // The leaf's box starts at x 99, one prototype extent before the first tree, so a tree
    // distance of 50 rejects the leaf as a whole.
    state.treeDistanceSquared = 50.0f * 50.0f;
    state.meshFadeDistanceSquared = 20.0f * 20.0f;
    TreeBatchNode::CullTrees(state, root.get(), planes, singles, camera);
    EXPECT_TRUE(state.meshTrees.empty() && state.batches.empty() && singles.empty());
    EXPECT_FLOAT_EQ(Trees().m_TreeInstances[0].temporaryDistance, -1.0f) << "not examined";

    // The leaf straddles the mesh-fade distance: tree by tree.
    state.treeDistanceSquared = 125.0f * 125.0f;
    state.meshFadeDistanceSquared = 105.0f * 105.0f;
    TreeBatchNode::CullTrees(state, root.get(), planes, singles, camera);
    // Tree 0 at 100 is within the mesh-fade distance of 105, tree 1 at 110 lies between that and
    // the tree distance of 125, and tree 2 at 130 is beyond both. Tree 2 enters neither list, yet
    // its distance is still recorded.
    EXPECT_EQ(state.meshTrees, std::vector<int>{0});
    EXPECT_EQ(singles, std::vector<int>{1});
    EXPECT_FLOAT_EQ(Trees().m_TreeInstances[2].temporaryDistance, 130.0f * 130.0f);

    state.meshTrees.clear();
    singles.clear();
    ClosedFrustum(planes);
    TreeBatchNode::CullTrees(state, root.get(), planes, singles, camera);
    EXPECT_EQ(state.meshTrees, std::vector<int>{0}) << "mesh trees are the camera's culling's to test";
    EXPECT_TRUE(singles.empty()) << "outside the frustum";
}

TEST_F(TreeBatchTest, BillboardVerticesCarryTheCellTheSizesAndTheTintedColour)
{
    AddTree(Vector3f(0.5f, 0.1f, 0.25f), 2.0f, 0.5f);
    Mesh* mesh = CreateMeshFromCode();
    TreeBatchNode::GenerateBillboardMesh(state, *mesh, {0}, true);
    ASSERT_EQ(mesh->GetVertexCount(), 4);
    std::vector<Vector3f> positions(4);
    std::vector<Vector2f> uv0(4), uv1(4);
    std::vector<ColorRGBA32> colors(4);
    mesh->GetVertices(positions.data());
    mesh->GetUv(0, uv0.data());
    mesh->GetUv(1, uv1.data());
    mesh->GetColors32(colors.data());
    // Oak: height 4, visible height 4, width 5.7 (M = 5.7).
    const float m = 5.7f;
    for (int v = 0; v < 4; ++v)
    {
        // All four corners share the tree's world position; the offsets that spread them into a
        // quad travel in the two uv sets.
        EXPECT_EQ(positions[size_t(v)], Vector3f(500.0f, 10.0f, 250.0f));
        EXPECT_EQ(colors[size_t(v)], ColorRGBA32(255, 128, 0, 128)) << "colour x lightmap colour";
        // Bit 0 of the vertex number picks the right side and bit 1 the top, giving bottom left,
        // bottom right, top left, top right.
        const bool right = (v & 1) != 0, top = v >= 2;
        EXPECT_FLOAT_EQ(uv0[size_t(v)].x, right ? 0.75f : 0.25f);
        EXPECT_NEAR(uv0[size_t(v)].y, (top ? 0.5f : -0.5f) * 2.0f * m, 1e-4f);
        EXPECT_NEAR(uv1[size_t(v)].x, (right ? 0.5f : -0.5f) * 2.0f * 5.7f, 1e-4f);
        // The cell spans 5.7 units but the tree is only 4 high, so 0.85 is left over at each end.
        // Scaled by the height scale 0.5, the quad runs from -0.425 to 2.425.
        EXPECT_NEAR(uv1[size_t(v)].y, top ? 0.5f * (4.0f + (m - 4.0f) / 2.0f) : -0.5f * ((m - 4.0f) / 2.0f), 1e-4f);
    }
    // The height of 4 scaled by 0.5 gives a box from y 10, the tree's foot, up to 12.
    EXPECT_NEAR(mesh->GetBounds().m_Center.y, 10.0f + 0.5f * (4.0f - 2.0f), 1e-4f);
    EXPECT_NEAR(mesh->GetBounds().m_Extent.y, 1.0f, 1e-4f);
    std::vector<uint32_t> indices;
    mesh->GetIndices(indices, 0);
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 2, 2, 1, 3}));

    // Two trees: the bounds are the union of their boxes, the quads in list order.
    AddTree(Vector3f(0.51f, 0.0f, 0.25f));
    // Filling the same mesh again replaces its contents, hence 8 vertices below rather than 12.
    TreeBatchNode::GenerateBillboardMesh(state, *mesh, {1, 0}, true);
    const AABB& both = mesh->GetBounds();
    EXPECT_NEAR(both.m_Center.x - both.m_Extent.x, 500.0f - 5.7f, 1e-3f) << "the wide tree's left side";
    EXPECT_NEAR(both.m_Center.x + both.m_Extent.x, 510.0f + 2.85f, 1e-3f) << "the second tree's right side";
    EXPECT_NEAR(both.m_Center.y - both.m_Extent.y, 0.0f, 1e-3f);
    EXPECT_NEAR(both.m_Center.y + both.m_Extent.y, 12.0f, 1e-3f);
    ASSERT_EQ(mesh->GetVertexCount(), 8);
    // GetVertices writes through a raw pointer, so the vector must have room for all 8 vertices
    // before the call.
    positions.resize(8);
    mesh->GetVertices(positions.data());
    EXPECT_EQ(positions[0], Vector3f(510.0f, 0.0f, 250.0f));
    DeleteObjectImmediate(mesh);
}

TEST_F(TreeBatchTest, ARendererOverPrototypesWithoutMaterialsStaysInactive)
{
    AddTree(Vector3f(0.5f, 0.0f, 0.5f));
    {
        // The inner scope destroys this renderer before the prototypes it was built from are
        // cleared.
        TreeInstanceRenderer active(Trees(), Vector3f(0, 0, 0), -1);
        EXPECT_TRUE(active.IsActive());
        EXPECT_EQ(active.GetTreeRendererCount(), 1u) << "one submesh, one material";
        EXPECT_NE(active.GetRoot(), nullptr);
    }
    world.TakeConsole();
    Trees().m_TreePrototypes.clear();
    NewPrefab("Bare", {"Transform", "MeshFilter", "MeshRenderer"});
    // Index 0 is valid again right after the clear because NewPrefab also registers the new prefab
    // as a prototype.
    auto* bare = static_cast<MeshRenderer*>(
        static_cast<GameObject*>(Trees().m_TreePrototypes[0].prefab)->QueryComponentExact(MeshRenderer::kClassID));
    bare->SetMaterialCount(0);
    Trees().RefreshPrototypes();
    TreeInstanceRenderer inactive(Trees(), Vector3f(0, 0, 0), -1);
    // An explicit rebuild must not wake the renderer either: with no material to draw, it still
    // has no partition and no tree renderers, although the store holds a tree.
    inactive.RebuildTrees();
    EXPECT_FALSE(inactive.IsActive());
    EXPECT_EQ(inactive.GetRoot(), nullptr);
    EXPECT_EQ(inactive.GetTreeRendererCount(), 0u);
}
