/*
 * Evaluates blend trees and compares the clip records and duration they produce with values worked
 * out by hand. A test describes nodes with Blend1d, Blend2d and Leaf, MakeBlendTree turns the list
 * into a tree in the arena, and an evaluation at given x and y fills an output. The fixture's
 * output and workspace are reused by successive evaluations, so records must be read before the
 * next one. Node lists are positional: the root comes first and a blend names its children by
 * their place in the list. Leaf counting is checked separately and needs no evaluation.
 */
#include "Runtime/Animation/motive/BlendTree.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace motive;
using namespace motive_fixtures;

namespace blend_tree_tests
{
// The two IDs must differ from each other and from 999, which the tests use for a parameter that
// does not exist.
constexpr uint32_t kX = 100;
constexpr uint32_t kY = 101;
constexpr float kPi = 3.14159265358979f;

// Evaluates trees over the parameters x and y, one clip of length 2 per leaf slot.
class BlendTreeTest : public ::testing::Test
{
protected:
    // The values are declared in the order x, y, so x is float value 0 and y is float value 1, the
    // places Evaluate writes to. The clip runs from 1 to 3, hence its length of 2. The six slots
    // cover the clip IDs used here, which go up to 4.
    BlendTreeTest()
        : m_Values(m_Arena.Values({{kX, kFloatType}, {kY, kFloatType}})),
          m_Parameters(CreateValueArray(*m_Values, m_Arena.Allocator())),
          m_Clip(m_Arena.ClipOfLength(1.0f, 3.0f)), m_Set({m_Clip, m_Clip, m_Clip, m_Clip, m_Clip, m_Clip})
    {
    }

    // The weights of the tree's leaves by clip ID (0 for leaves without a record).
    std::vector<float> LeafWeights(const BlendTreeConstant& tree, float x, float y = 0.0f)
    {
        // The result is indexed by clip ID, so the tree's IDs must run from 0 to the leaf count
        // minus one; a larger ID would write outside the vector.
        Evaluate(tree, x, y);
        std::vector<float> weights(GetLeafCount(tree), 0.0f);
        // Records are packed from the front and end at the first kNoClipID or at the capacity. The
        // capacity is tested first so that a full output is not read past its end.
        for (uint32_t i = 0; i < m_Output->m_Capacity && m_Output->m_Leaves[i].m_ClipID != kNoClipID; ++i)
            weights[m_Output->m_Leaves[i].m_ClipID] = m_Output->m_Leaves[i].m_Weight;
        return weights;
    }

    // A null set selects the fixture's six equal clips; a test passes its own set when it needs an
    // empty slot.
    void Evaluate(const BlendTreeConstant& tree, float x, float y = 0.0f, const AnimationSet* set = nullptr)
    {
        m_Parameters->m_FloatValues[0] = x;
        m_Parameters->m_FloatValues[1] = y;
        BlendTreeInput input{m_Values, m_Parameters};
        EvaluateBlendTree(tree, input, *m_Output, *m_Workspace, set != nullptr ? set : &m_Set.set, 0);
    }

    // Children at the given positions, each a leaf whose clip ID is its child number.
    BlendTreeConstant* Plane(uint32_t blendType, const std::vector<Vector2f>& positions)
    {
        // Node 0 is the blend itself, so child number i sits at node i + 1 while its clip ID stays
        // i. Three positions give the children {1, 2, 3} and leaves with clips 0, 1 and 2.
        std::vector<uint32_t> children;
        for (uint32_t i = 0; i < positions.size(); ++i)
            children.push_back(i + 1);
        std::vector<NodeShape> nodes{Blend2d(blendType, kX, kY, children, positions)};
        for (uint32_t i = 0; i < positions.size(); ++i)
            nodes.push_back(Leaf(i));
        return MakeBlendTree(m_Arena, nodes);
    }

    // The arena has to stay the first member. Initialisation follows declaration order, and the
    // members below draw on the arena, while m_Parameters also reads m_Values and m_Set reads
    // m_Clip.
    BlobArena m_Arena;
    ValueArrayConstant* m_Values;
    ValueArray* m_Parameters;
    const ClipMuscleConstant* m_Clip;
    AnimationSetFixture m_Set;
    // Eight records exceed the five leaves of the largest tree evaluated into this output, so no
    // leaf is dropped for lack of room.
    BlendTreeOutput* m_Output = CreateBlendTreeOutput(8, m_Arena.Allocator());
    BlendTreeWorkspace* m_Workspace = CreateBlendTreeWorkspace(16, m_Arena.Allocator());
};

void ExpectWeights(const std::vector<float>& actual, const std::vector<float>& expected)
{
    // A size mismatch leaves this helper before the loop can index past the shorter vector; the
    // calling test still goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "child " << i;
}

TEST_F(BlendTreeTest, OneDimension_SharesTheWeightBetweenTheBracketingThresholds_ClampedAtTheEnds)
{
    const BlendTreeConstant* tree =
        MakeBlendTree(m_Arena, {Blend1d(kX, {1, 2, 3}, {0, 1, 2}), Leaf(0), Leaf(1), Leaf(2)});
    struct Case
    {
        float x;
        std::vector<float> weights;
    };
    // At x = 0.25, a quarter of the way from threshold 0 to 1, child 0 gets 1 - 0.25 = 0.75 and
    // child 1 gets 0.25. Exactly on threshold 1 its child takes everything. 5 lies above the last
    // threshold and -3 below the first, so the end child gets the full weight instead of an
    // extrapolated one.
    const Case cases[] = {{0.25f, {0.75f, 0.25f, 0}}, {1.0f, {0, 1, 0}}, {5.0f, {0, 0, 1}}, {-3.0f, {1, 0, 0}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.x);
        ExpectWeights(LeafWeights(*tree, c.x), c.weights);
    }
    // A single child has no second threshold to share with, so it keeps weight 1 on both sides of
    // its own threshold.
    const BlendTreeConstant* single = MakeBlendTree(m_Arena, {Blend1d(kX, {1}, {0.5f}), Leaf(0)});
    ExpectWeights(LeafWeights(*single, -7.0f), {1});
    ExpectWeights(LeafWeights(*single, 7.0f), {1});
}

TEST_F(BlendTreeTest, OneDimension_EqualThresholds_GiveTheFirstOfThemTheWeight)
{
    const BlendTreeConstant* tree =
        MakeBlendTree(m_Arena, {Blend1d(kX, {1, 2, 3, 4}, {0, 1, 1, 2}), Leaf(0), Leaf(1), Leaf(2), Leaf(3)});
    // Children 1 and 2 share threshold 1, an interval of zero width that could yield no ratio. On
    // the threshold child 1 wins. Above it child 2 is the lower neighbour, so 1.5 splits evenly
    // between children 2 and 3; below it child 1 is the upper neighbour, so 0.5 splits between
    // children 0 and 1.
    ExpectWeights(LeafWeights(*tree, 1.0f), {0, 1, 0, 0});
    ExpectWeights(LeafWeights(*tree, 1.5f), {0, 0, 0.5f, 0.5f});
    ExpectWeights(LeafWeights(*tree, 0.5f), {0.5f, 0.5f, 0, 0});
}

TEST_F(BlendTreeTest, Directional_WeightsTheTwoChildrenAroundTheInput_AndTheCentre)
{
    const BlendTreeConstant* cross = Plane(kBlend2dDirectional, {{0, 1}, {1, 0}, {0, -1}, {-1, 0}});
    // The input (0.5, 0.5) is 0.5 * (0, 1) + 0.5 * (1, 0), so the first two children get those
    // factors as weights and the opposite two get none.
    ExpectWeights(LeafWeights(*cross, 0.5f, 0.5f), {0.5f, 0.5f, 0, 0});
    // At the origin without a centre child every child shares.
    ExpectWeights(LeafWeights(*cross, 0.0f, 0.0f), {0.25f, 0.25f, 0.25f, 0.25f});

    const BlendTreeConstant* centred = Plane(kBlend2dDirectional, {{1, 0}, {0, 1}, {-1, 0}, {0, -1}, {0, 0}});
    // The input lies a quarter of the way out to child 0, which gets 0.25; the centre, child 4,
    // takes the remaining 0.75.
    ExpectWeights(LeafWeights(*centred, 0.25f, 0.0f), {0.25f, 0, 0, 0, 0.75f});
    ExpectWeights(LeafWeights(*centred, 0.0f, 0.0f), {0, 0, 0, 0, 1});
    // Past the children the pair is renormalised and the centre gets nothing.
    ExpectWeights(LeafWeights(*centred, 2.0f, 2.0f), {0.5f, 0.5f, 0, 0, 0});

    // Two children at the centre: no weight anywhere, no record, duration 1.
    const BlendTreeConstant* twoCentres = Plane(kBlend2dDirectional, {{0, 0}, {1, 0}, {0, 0}});
    // The output is read directly because the duration is checked along with the missing record.
    Evaluate(*twoCentres, 0.5f, 0.5f);
    EXPECT_EQ(m_Output->m_Leaves[0].m_ClipID, kNoClipID);
    EXPECT_EQ(m_Output->m_Duration, 1.0f);

    // Children on one line through the centre, on either side of the input,
    // span nothing: only the centre weighs.
    const BlendTreeConstant* line = Plane(kBlend2dDirectional, {{1, 0}, {-1, 0}, {0, 0}});
    // The determinant of (1, 0) and (-1, 0) is 1 * 0 - 0 * -1 = 0, so no combination of the two
    // reaches (0, 0.5), and the centre keeps the full weight.
    ExpectWeights(LeafWeights(*line, 0.0f, 0.5f), {0, 0, 1});
}

TEST_F(BlendTreeTest, PolarBands_StartFromWholeRadiansOffTheInput)
{
    // Two children without neighbours: each weighs its start 1 - k/pi, then normalised.
    std::vector<NodeShape> nodes{Blend2d(kBlend2dPolarBands, kX, kY, {1, 2},
                                        {{std::cos(0.5f), std::sin(0.5f)}, {std::cos(1.5f), std::sin(1.5f)}}),
                                Leaf(0), Leaf(1)};
    // The pair tables hold one entry per ordered pair, 2 * 2 = 4. Zeros suffice because the empty
    // neighbour lists leave each child with just its starting weight.
    nodes[0].pairVectors.assign(4, Vector2f(0, 0));
    nodes[0].pairAvgMagInv.assign(4, 0.0f);
    nodes[0].neighbors = {{}, {}};
    const BlendTreeConstant* tree = MakeBlendTree(m_Arena, nodes);
    // The input (1, 0) has angle 0 and the same length as both children, so angle alone separates
    // them. The angles 0.5 and 1.5 are cut to k = 0 and k = 1, giving starts of 1 and about 0.682,
    // which normalise to about 0.595 and 0.405. Uncut angles would give about 0.617 and 0.383
    // instead.
    const float second = 1.0f - 1.0f / kPi;
    ExpectWeights(LeafWeights(*tree, 1.0f, 0.0f), {1.0f / (1.0f + second), second / (1.0f + second)});
}

TEST_F(BlendTreeTest, CartesianBands_NeighboursCutTheWeight_AndNoWeightAtAllSharesEvenly)
{
    // Children at x = 0 and x = 1; each pair vector points from the child to the other.
    std::vector<NodeShape> nodes{Blend2d(kBlend2dCartesianBands, kX, kY, {1, 2}, {{0, 0}, {1, 0}}), Leaf(0), Leaf(1)};
    // The vector from child i to child j is stored at i + j * count: entry 2 goes from child 0 to
    // child 1, entry 1 the other way. Swapping the two would make the projections below negative
    // and spoil the split.
    nodes[0].pairVectors = {{0, 0}, {-1, 0}, {1, 0}, {0, 0}};
    nodes[0].pairAvgMagInv = {0, 1, 1, 0};
    // Neighbours are child numbers counted from 0, not node indices, which start at 1 for the
    // children.
    nodes[0].neighbors = {{1}, {0}};
    const BlendTreeConstant* tree = MakeBlendTree(m_Arena, nodes);
    // For child 0 the offset 0.25 projects to 0.25 on its pair vector, leaving 1 - 0.25 = 0.75.
    // For child 1 the offset -0.75 projects to 0.75 on (-1, 0), leaving 0.25. At x = 1 child 0 is
    // cut to zero.
    ExpectWeights(LeafWeights(*tree, 0.25f, 0.0f), {0.75f, 0.25f});
    ExpectWeights(LeafWeights(*tree, 1.0f, 0.0f), {0, 1});
}

TEST_F(BlendTreeTest, Leaves_CarryDirectionMirrorAndOffset_AndTheDurationWeighsScaledLengths)
{
    NodeShape backwards = Leaf(1, -1.0f);
    backwards.mirror = true;
    backwards.cycleOffset = 0.25f;
    const BlendTreeConstant* tree =
        MakeBlendTree(m_Arena, {Blend1d(kX, {1, 2, 3}, {0, 1, 2}), Leaf(0, 0.5f), backwards, Leaf(2)});
    // Slot 0 has a clip of length 2, slot 1 none, slot 2 one of length 2.
    const AnimationSetFixture gaps({m_Clip, nullptr, m_Clip});

    // At x = 0.5 leaves 0 and 1 weigh 0.5 each, and leaf 2 weighs nothing and therefore gets no
    // record.
    Evaluate(*tree, 0.5f, 0.0f, &gaps.set);
    const BlendTreeLeaf& first = m_Output->m_Leaves[0];
    const BlendTreeLeaf& second = m_Output->m_Leaves[1];
    EXPECT_EQ(first.m_ClipID, 0u);
    EXPECT_FALSE(first.m_Reverse);
    EXPECT_EQ(second.m_ClipID, 1u);
    EXPECT_FLOAT_EQ(second.m_Weight, 0.5f) << "a missing clip still plays its weight";
    EXPECT_TRUE(second.m_Mirror);
    EXPECT_EQ(second.m_CycleOffset, 0.25f);
    EXPECT_EQ(m_Output->m_Leaves[2].m_ClipID, kNoClipID);
    // Only leaf 0 has a length to add: weight 0.5 times the clip length 2 times its factor 0.5,
    // which is 0.5. The sum is not divided by the weight that found a clip.
    EXPECT_FLOAT_EQ(m_Output->m_Duration, 0.5f * (2.0f * 0.5f));

    // With the clip there, the backwards leaf reverses and adds its length.
    Evaluate(*tree, 0.5f);
    EXPECT_TRUE(m_Output->m_Leaves[1].m_Reverse);
    // The factor -1 counts by its size, so leaf 1 adds 0.5 * 2 = 1 to the 0.5 of leaf 0.
    EXPECT_FLOAT_EQ(m_Output->m_Duration, 0.5f * 1.0f + 0.5f * 2.0f);
}

TEST_F(BlendTreeTest, NodesThatComputeNoWeights_LeaveTheirChildrenSilent_AndTheTreeLastsOneSecond)
{
    // The parameter is not among the values.
    const BlendTreeConstant* unknown = MakeBlendTree(m_Arena, {Blend1d(999, {1, 2}, {0, 1}), Leaf(0), Leaf(1)});
    Evaluate(*unknown, 0.5f);
    EXPECT_EQ(m_Output->m_Leaves[0].m_ClipID, kNoClipID);
    EXPECT_EQ(m_Output->m_Duration, 1.0f);
    // An earlier tree's weights do not leak into the next one.
    const BlendTreeConstant* known = MakeBlendTree(m_Arena, {Blend1d(kX, {1, 2}, {0, 1}), Leaf(0), Leaf(1)});
    // This run only fills the shared workspace with two weights of 0.5; the next tree has the same
    // shape, so stale weights would show up as records.
    Evaluate(*known, 0.5f);
    NodeShape strange = Blend1d(kX, {1, 2}, {0, 1});
    strange.blendType = 9;
    const BlendTreeConstant* unknownType = MakeBlendTree(m_Arena, {strange, Leaf(0), Leaf(1)});
    Evaluate(*unknownType, 0.5f);
    EXPECT_EQ(m_Output->m_Leaves[0].m_ClipID, kNoClipID);

    // A value-initialised tree has no nodes at all, not even a root, and must still evaluate.
    const BlendTreeConstant empty{};
    Evaluate(empty, 0.5f);
    EXPECT_EQ(m_Output->m_Duration, 1.0f);
    EXPECT_EQ(GetMaxActiveLeafCount(empty), 0u);
}

// A blend whose children are exactly the leaves after it is evaluated on a
// shorter road than other trees; a trailing leaf that is nobody's child puts
// the same tree on the general one. Both must give the same leaves, bit for bit.
TEST_F(BlendTreeTest, OneBlendOverItsLeaves_GivesWhatTheGeneralWalkGives)
{
    NodeShape backwards = Leaf(1, -0.5f);
    backwards.mirror = true;
    backwards.cycleOffset = 0.25f;
    const std::vector<Vector2f> plane{{0, 0}, {1, 0}, {0, 1}};
    NodeShape bands = Blend2d(kBlend2dCartesianBands, kX, kY, {1, 2, 3}, plane);
    // Three children need 3 * 3 pair entries. The neighbour lists are empty, so the zeros cut no
    // weight.
    bands.pairVectors.assign(9, Vector2f(0, 0));
    bands.pairAvgMagInv.assign(9, 0.0f);
    bands.neighbors.assign(3, {});
    struct Case
    {
        const char* name;
        NodeShape root;
        float x, y;
    };
    const Case cases[] = {
        {"1D between two", Blend1d(kX, {1, 2, 3}, {0, 1, 2}), 0.25f, 0},
        {"1D clamped low", Blend1d(kX, {1, 2, 3}, {0, 1, 2}), -4.0f, 0},
        {"1D on equal thresholds", Blend1d(kX, {1, 2, 3}, {0, 1, 1}), 1.0f, 0},
        {"1D unknown parameter", Blend1d(999, {1, 2, 3}, {0, 1, 2}), 0.5f, 0},
        {"directional", Blend2d(kBlend2dDirectional, kX, kY, {1, 2, 3}, plane), 0.3f, 0.4f},
        {"cartesian bands", bands, 0.2f, 0.6f},
    };
    // Slots of different lengths, so that a leaf reading another's slot shows.
    const AnimationSetFixture lengths({m_Arena.ClipOfLength(0.0f, 1.0f), m_Arena.ClipOfLength(0.0f, 2.0f),
                                       m_Arena.ClipOfLength(0.0f, 3.0f), m_Arena.ClipOfLength(0.0f, 5.0f),
                                       m_Arena.ClipOfLength(0.0f, 7.0f)});
    // Capacity 1 is too small for the cases where two or more leaves play, which checks that both
    // roads keep the same record and still agree on the duration. Capacity 8 has room for them
    // all.
    for (const uint32_t capacity : {1u, 8u})
    {
        BlendTreeOutput* flatOutput = CreateBlendTreeOutput(capacity, m_Arena.Allocator());
        BlendTreeOutput* generalOutput = CreateBlendTreeOutput(capacity, m_Arena.Allocator());
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.name) + ", capacity " + std::to_string(capacity));
            const BlendTreeConstant* flat = MakeBlendTree(m_Arena, {c.root, Leaf(0, 0.5f), backwards, Leaf(2)});
            // The root's children are nodes 1 to 3, so Leaf(3) at node 4 never receives a weight.
            const BlendTreeConstant* general =
                MakeBlendTree(m_Arena, {c.root, Leaf(0, 0.5f), backwards, Leaf(2), Leaf(3)});
            m_Parameters->m_FloatValues[0] = c.x;
            m_Parameters->m_FloatValues[1] = c.y;
            const BlendTreeInput input{m_Values, m_Parameters};
            EvaluateBlendTree(*flat, input, *flatOutput, *m_Workspace, &lengths.set, 1);
            EvaluateBlendTree(*general, input, *generalOutput, *m_Workspace, &lengths.set, 1);
            EXPECT_EQ(flatOutput->m_Duration, generalOutput->m_Duration);
            // Both outputs run through the cases in the same order, so the comparison covers slots
            // behind the last record too. Without a clip ID the other fields of a slot mean
            // nothing and are skipped.
            for (uint32_t i = 0; i < capacity; ++i)
            {
                const BlendTreeLeaf& a = flatOutput->m_Leaves[i];
                const BlendTreeLeaf& b = generalOutput->m_Leaves[i];
                EXPECT_EQ(a.m_ClipID, b.m_ClipID) << "slot " << i;
                if (a.m_ClipID == kNoClipID || b.m_ClipID == kNoClipID)
                    continue;
                EXPECT_EQ(a.m_Weight, b.m_Weight) << "slot " << i;
                EXPECT_EQ(a.m_Reverse, b.m_Reverse) << "slot " << i;
                EXPECT_EQ(a.m_Mirror, b.m_Mirror) << "slot " << i;
                EXPECT_EQ(a.m_CycleOffset, b.m_CycleOffset) << "slot " << i;
            }
        }
    }
}

TEST(BlendTreeCountTests, LeafCounts_AndTheMostLeavesThatPlayAtOnce)
{
    BlobArena arena;
    // A root over three subtrees of 1, 3 and 1 playing leaves.
    auto threeUnder = [&](uint32_t rootType) {
        // The root's children are nodes 1, 2 and 6 because the middle blend's own leaves occupy
        // nodes 3 to 5. Replacing the type leaves a 2D root without positions, which is enough
        // here since the tree is only counted, never evaluated.
        NodeShape root = Blend1d(kX, {1, 2, 6}, {0, 1, 2});
        root.blendType = rootType;
        NodeShape middle = Blend2d(kBlend2dDirectional, kX, kY, {3, 4, 5}, {{1, 0}, {0, 1}, {-1, 0}});
        return MakeBlendTree(arena, {root, Leaf(0), middle, Leaf(1), Leaf(2), Leaf(3), Leaf(4)});
    };
    const BlendTreeConstant* oneDimensional = threeUnder(kBlend1d);
    // A 1D blend plays at most two children at once, so the bound is 3 + 1 = 4. A directional
    // blend can play all of them, 1 + 3 + 1 = 5.
    EXPECT_EQ(GetMaxActiveLeafCount(*oneDimensional), 4u);
    EXPECT_EQ(GetMaxActiveLeafCount(*threeUnder(kBlend2dDirectional)), 5u);
    EXPECT_EQ(GetLeafCount(*oneDimensional), 5u);
    // FillLeafIDs receives a bare pointer, so the vector must already have room for GetLeafCount
    // entries.
    std::vector<uint32_t> ids(5);
    FillLeafIDs(*oneDimensional, ids.data());
    EXPECT_EQ(ids, (std::vector<uint32_t>{0, 1, 2, 3, 4}));

    memory::MotiveAllocator allocator(kMemAnimation);
    // A clip ID alone yields a tree of one leaf node, which must go back to the allocator it came
    // from.
    BlendTreeConstant* leaf = CreateBlendTreeConstant(42, allocator);
    ASSERT_EQ(leaf->m_NodeArray.count, 1u);
    EXPECT_EQ(leaf->m_NodeArray[0]->m_ClipID, 42u);
    EXPECT_EQ(leaf->m_NodeArray[0]->m_Duration, 1.0f);
    EXPECT_FALSE(leaf->m_NodeArray[0]->m_Mirror);
    EXPECT_EQ(GetMaxActiveLeafCount(*leaf), 1u);
    DestroyBlendTreeConstant(leaf, allocator);
}
} // namespace blend_tree_tests
