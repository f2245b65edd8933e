// The terrain's level-of-detail choice and the neighbour fix-up, as tree
// logic over heightmaps made from formulas.
#include "Runtime/Terrain/Heightmap.h"
#include "Runtime/Terrain/PatchTree.h"
#include "tests/support/terrain/TerrainAssets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>

namespace
{
constexpr float kCell = 2.0f; // world size of one heightmap cell

// Makes a standalone heightmap with no owning asset. Levels 3 gives 128 cells a side, that is 8 x
// 8 finest patches of 16 cells.
std::unique_ptr<Heightmap> MakeHeightmap(int levels, const terrain_assets::HeightFormula& formula)
{
    auto heightmap = std::make_unique<Heightmap>(nullptr);
    terrain_assets::FillHeightmap(*heightmap, levels, Vector3f(kCell, 40.0f, kCell), formula);
    return heightmap;
}

int CountState(PatchTree& tree, int state)
{
    int count = 0;
    for (const PatchTreeNode& p : tree.GetPatches())
        count += p.state == state ? 1 : 0;
    return count;
}

// Every heightmap sample area of the terrain is drawn by exactly one patch:
// drawn patches' areas add up to the whole grid and no drawn patch has a drawn ancestor.
void ExpectDrawnPatchesTileTheTerrain(PatchTree& tree)
{
    long area = 0;
    for (const PatchTreeNode& p : tree.GetPatches())
    {
        if (p.state != PatchTreeNode::kDrawn)
            continue;
        // Area is counted in finest patches, so a patch of level 2 weighs 4^2 = 16.
        area += 1L << (2 * p.level);
        for (int level = p.level + 1; level <= tree.GetLevels(); ++level)
        {
            const int shift = level - p.level;
            // An ancestor that is drawn would overlap this patch, and one that is covered would
            // mean something above it is drawn. Only split ancestors fit.
            ASSERT_EQ(tree.GetPatch(p.x >> shift, p.z >> shift, level)->state, PatchTreeNode::kSplit);
        }
    }
    // A tree with levels 3 must add up to 64. Together with the ancestor check this excludes gaps
    // as well as overlaps.
    EXPECT_EQ(area, 1L << (2 * tree.GetLevels()));
}
} // namespace

TEST(PatchTree, MaximumLevelOfDetailIsClampedToTheTree)
{
    const auto heightmap = MakeHeightmap(3, &terrain_assets::Waves);
    // The camera stands inside a finest patch and the factor is huge, so only the requested finest
    // level can stop the splitting.
    const Vector3f inside = heightmap->GetPatchBounds(0, 0, 0).m_Center;
    const float huge = 1e30f;

    PatchTree negative, zero, coarse;
    negative.Build(*heightmap, Vector3f::zero);
    zero.Build(*heightmap, Vector3f::zero);
    coarse.Build(*heightmap, Vector3f::zero);
    // -1 must act like 0, which the comparison of every node's state with the second tree
    // confirms.
    negative.SelectLevelOfDetail(inside, -1, huge, 0.0f);
    zero.SelectLevelOfDetail(inside, 0, huge, 0.0f);
    // 7 exceeds the tree's top level of 3, so the choice ends at the root, drawn as one patch.
    coarse.SelectLevelOfDetail(inside, 7, huge, 0.0f);

    EXPECT_EQ(negative.GetFinestLevel(), 0);
    for (size_t i = 0; i < zero.GetPatches().size(); ++i)
        EXPECT_EQ(negative.GetPatches()[i].state, zero.GetPatches()[i].state) << i;
    // The whole finest level is drawn, 8 x 8 patches.
    EXPECT_EQ(CountState(zero, PatchTreeNode::kDrawn), 64);

    EXPECT_EQ(CountState(coarse, PatchTreeNode::kDrawn), 1);
    EXPECT_EQ(coarse.GetRoot().state, PatchTreeNode::kDrawn);
}

TEST(PatchTree, ACameraInsideAPatchSplitsItToTheFinestLevelUnlessItsErrorIsZero)
{
    const auto waves = MakeHeightmap(3, &terrain_assets::Waves);
    PatchTree tree;
    tree.Build(*waves, Vector3f(100.0f, 0.0f, 50.0f));
    // Heightmap bounds are local to the terrain, so the position given to Build has to be added to
    // place the camera inside the patch.
    const Vector3f inside = waves->GetPatchBounds(5, 2, 0).m_Center + Vector3f(100.0f, 0.0f, 50.0f);
    // A tiny factor: only distance 0 (inside the box) splits.
    tree.SelectLevelOfDetail(inside, 0, 1e-6f, 0.0f);
    EXPECT_EQ(tree.GetPatch(5, 2, 0)->state, PatchTreeNode::kDrawn);
    // Halving the coordinates leads to the parent: (5, 2) at level 0 lies under (2, 1) at level 1.
    EXPECT_EQ(tree.GetPatch(2, 1, 1)->state, PatchTreeNode::kSplit);
    ExpectDrawnPatchesTileTheTerrain(tree);

    const auto flat = MakeHeightmap(3, &terrain_assets::Flat);
    PatchTree flatTree;
    flatTree.Build(*flat, Vector3f::zero);
    // The errors are set to zero by hand, so the result rests on the tree's own rule and not on
    // what the fill stored. Even a camera inside the patch with a large factor must then leave the
    // root whole.
    for (PatchTreeNode& p : flatTree.GetPatches())
        p.maxError = 0.0f;
    flatTree.SelectLevelOfDetail(flat->GetPatchBounds(5, 2, 0).m_Center, 0, 1e6f, 0.0f);
    EXPECT_EQ(flatTree.GetRoot().state, PatchTreeNode::kDrawn);
}

TEST(PatchTree, BasemapDistanceDecidesWhichDrawnPatchesAreNear)
{
    const auto heightmap = MakeHeightmap(2, &terrain_assets::Waves);
    PatchTree tree;
    tree.Build(*heightmap, Vector3f::zero);
    const Vector3f camera(10.0f, 30.0f, 10.0f);
    struct Case
    {
        float distance;
        bool near;
    };
    // The two extremes decide the flag for every patch without any need to know its distance:
    // nothing is nearer than 0, and everything here is nearer than the largest float.
    for (const Case c : {Case{0.0f, false}, Case{std::numeric_limits<float>::max(), true}})
    {
        tree.SelectLevelOfDetail(camera, 0, 50.0f, c.distance);
        int drawn = 0;
        for (const PatchTreeNode& p : tree.GetPatches())
        {
            if (p.state != PatchTreeNode::kDrawn)
                continue;
            ++drawn;
            EXPECT_EQ((p.flags & PatchTreeNode::kNearerThanBasemap) != 0, c.near) << c.distance;
        }
        // Without a drawn patch the loop above would check nothing and still pass.
        EXPECT_GT(drawn, 0);
    }
}

TEST(PatchTree, BordersWithoutAnAdjoiningTerrainAreFullResolution)
{
    const auto heightmap = MakeHeightmap(2, &terrain_assets::Waves);
    PatchTree tree;
    tree.Build(*heightmap, Vector3f::zero);
    // From a million units away with a factor of 1 the root is not split, so its four sides are
    // the terrain's borders.
    tree.SelectLevelOfDetail(Vector3f(-1e6f, 0.0f, -1e6f), 0, 1.0f, 0.0f);
    ASSERT_EQ(tree.GetRoot().state, PatchTreeNode::kDrawn);
    // All four bits are set: with no neighbour linked there is no coarser patch to match, so each
    // side keeps its full resolution.
    EXPECT_EQ(tree.ComputeEdgeMask(tree.GetRoot()), 15);
    // Stepping over a border without a linked terrain gives null, as do levels above the root or
    // below 0.
    EXPECT_EQ(tree.GetPatch(-1, 0, 0), nullptr);
    EXPECT_EQ(tree.GetPatch(0, 0, 3), nullptr);
    EXPECT_EQ(tree.GetPatch(0, 0, -1), nullptr);
}

// Four terrains in a 2 x 2 grid, neighbours linked: after the fix-up every
// drawn patch meets areas drawn at most one level coarser, across borders
// too, and each terrain is still tiled exactly once.
TEST(PatchTree, AfterTheFixUpNoDrawnPatchMeetsAnAreaTwoLevelsCoarser)
{
    const auto heightmap = MakeHeightmap(3, &terrain_assets::Waves);
    // 128 cells of 2 units make 256, so the second terrain of each row starts where the first ends
    // and the borders coincide.
    const float side = 128.0f * kCell;
    PatchTree trees[2][2]; // [z][x]
    for (int z = 0; z < 2; ++z)
        for (int x = 0; x < 2; ++x)
            trees[z][x].Build(*heightmap, Vector3f(side * x, 0.0f, side * z));
    // Null stands for a side without a terrain, at the outer border of the grid.
    auto at = [&](int x, int z) -> PatchTree* {
        return (x < 0 || x > 1 || z < 0 || z > 1) ? nullptr : &trees[z][x];
    };

    // The fixed seed repeats the same camera positions, so a failing frame number can be found
    // again.
    std::mt19937 random(1234);
    // From -51.2 to 563.2 over terrains reaching from 0 to 512, so some cameras stand outside.
    std::uniform_real_distribution<float> across(-0.2f * side, 2.2f * side);
    std::uniform_real_distribution<float> height(0.0f, 60.0f);
    int coarserEdges = 0;
    for (int frame = 0; frame < 200; ++frame)
    {
        const Vector3f camera(across(random), height(random), across(random));
        // The three passes must stay separate. The fix-up compares a tree with its neighbours, so
        // all four need this frame's choice and their links before the first of them is adjusted.
        for (int z = 0; z < 2; ++z)
            for (int x = 0; x < 2; ++x)
                trees[z][x].SelectLevelOfDetail(camera, 0, 8.0f, 0.0f);
        for (int z = 0; z < 2; ++z)
            for (int x = 0; x < 2; ++x)
                trees[z][x].SetNeighbours(at(x - 1, z), at(x, z + 1), at(x + 1, z), at(x, z - 1));
        for (int z = 0; z < 2; ++z)
            for (int x = 0; x < 2; ++x)
                trees[z][x].EnforceNeighbourLevels();

        // The directions follow the bits of the edge mask, so direction i belongs to bit 1 << i:
        // -x, +x, +z, -z.
        const int stepX[4] = {-1, 1, 0, 0};
        const int stepZ[4] = {0, 0, 1, -1};
        for (int z = 0; z < 2; ++z)
        {
            for (int x = 0; x < 2; ++x)
            {
                PatchTree& tree = trees[z][x];
                ExpectDrawnPatchesTileTheTerrain(tree);
                for (const PatchTreeNode& p : tree.GetPatches())
                {
                    if (p.state != PatchTreeNode::kDrawn)
                        continue;
                    for (int i = 0; i < 4; ++i)
                    {
                        PatchTree* owner = nullptr;
                        // The lookup may cross into a linked terrain; owner then names the tree
                        // that holds the node, and its parent must be sought there.
                        const PatchTreeNode* n = tree.GetPatch(p.x + stepX[i], p.z + stepZ[i], p.level, &owner);
                        // A covered node lies under a coarser drawn patch. A null one is beyond
                        // the grid, and a drawn or split one is as fine as this patch or finer, so
                        // neither can break the rule.
                        if (n == nullptr || n->state != PatchTreeNode::kCovered)
                            continue;
                        ++coarserEdges;
                        const PatchTreeNode* parent = owner->GetPatch(n->x / 2, n->z / 2, n->level + 1);
                        ASSERT_NE(parent, nullptr);
                        // If the parent were itself covered, the drawn patch would be at least two
                        // levels up.
                        ASSERT_EQ(parent->state, PatchTreeNode::kDrawn)
                            << "frame " << frame << ": patch " << p.x << "," << p.z << " level " << p.level
                            << " meets an area drawn two or more levels coarser";
                        // The side that meets the coarser patch must have its bit clear, so that
                        // it is drawn at half resolution and matches the neighbour's vertices.
                        EXPECT_EQ(tree.ComputeEdgeMask(p) & (1 << i), 0);
                    }
                }
            }
        }
    }
    // The cameras make patches meet coarser ones, so the check saw real cases.
    EXPECT_GT(coarserEdges, 200);
}
