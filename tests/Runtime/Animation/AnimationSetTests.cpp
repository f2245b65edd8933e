// The animation set a controller builds over its clips: how many clips its
// trees blend at once, the run-time controllers' clip slots, the merge of the
// clips' bindings into one value list with each clip's curve tables, the
// layer masks, the parameter map, and one animator's caches over the set.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/AnimationSetBindings.h"
#include "Runtime/Animation/motive/ControllerConstant.h"
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/Animation/motive/ValueNames.h"
#include "tests/Runtime/Animation/AnimatorFixture.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"
#include "tests/support/animation/AnimatorAssets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace motive;
using namespace motive_fixtures;

namespace animation_set_tests
{
constexpr uint16_t kTransform = 4;
constexpr uint16_t kAnimator = 95;
constexpr uint16_t kRenderer = 23;

// A position takes three consecutive curves of its clip. The tests below count curve indices on
// that basis.
GenericBinding Position(uint32_t path)
{
    return GenericBinding{path, 1, 0, kTransform, 0, 0};
}
// A rotation takes four curves, so whatever follows it in a clip starts four further on.
GenericBinding Rotation(uint32_t path)
{
    return GenericBinding{path, 2, 0, kTransform, 0, 0};
}
GenericBinding Scale(uint32_t path)
{
    return GenericBinding{path, 3, 0, kTransform, 0, 0};
}
// The class matters. With kAnimator the attribute can drive a controller parameter or the gravity
// weight, while with the default class it is a plain float value.
GenericBinding Float(uint32_t path, uint32_t attribute, uint16_t classID = kRenderer)
{
    return GenericBinding{path, attribute, 0, classID, 0, 0};
}
// Differs from Float only in the last field, which makes the merge place it among the integer
// values.
GenericBinding Reference(uint32_t path, uint32_t attribute)
{
    return GenericBinding{path, attribute, 0, kRenderer, 0, 1};
}
// The 8 sets this apart from Float(0, attribute, kAnimator): a muscle binding uses up one curve
// but gets no entry in the merged value list.
GenericBinding Muscle(uint32_t attribute)
{
    return GenericBinding{0, attribute, 0, kAnimator, 8, 0};
}

// A state machine of one state playing the tree, in a controller of the given layers.
ControllerConstant* OneStateController(BlobArena& arena, BlendTreeConstant* tree, uint32_t layerCount = 1)
{
    // A null tree is passed with a count of 0, so the state has no tree at all.
    StateConstant* state =
        CreateStateConstant(nullptr, 0, 1.0f, true, false, 0.0f, &tree, tree != nullptr ? 1 : 0, 1, 2, 0, true,
                            arena.Allocator());
    StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, layerCount, arena.Allocator());
    // Every layer names state machine 0 and differs only in its own number l, so layers after the
    // first are synced to the first one's states.
    std::vector<LayerConstant*> layers;
    for (uint32_t l = 0; l < layerCount; ++l)
        layers.push_back(CreateLayerConstant(0, l, arena.Allocator()));
    return CreateControllerConstant(layerCount, layers.data(), 1, &machine, arena.Values({}), nullptr,
                                    arena.Allocator());
}

TEST(AnimationSetCapacityTest, TwiceTheMostClipsOneTreeBlends_AndAtLeastTwo)
{
    struct Case
    {
        const char* what;
        std::vector<NodeShape> tree;
        uint32_t expected;
    };
    // Children counting 1, 3 and 1: a 1D node weighs two neighbours (3 + 1), any other all five.
    const std::vector<NodeShape> threeUnder = {Leaf(0), Leaf(1), Leaf(2)};
    // Children are indices into the flat node list, so the push order must not change: the root is
    // 0, a leaf is 1, the inner blend is 2 with its leaves at 3 to 5, and the last leaf is 6. The
    // root's children 1, 2 and 6 therefore count 1, 3 and 1 clips.
    auto nested = [&](uint32_t outerType) {
        std::vector<NodeShape> nodes = {outerType == kBlend1d ? Blend1d(0, {1, 2, 6}, {0, 1, 2})
                                                              : Blend2d(outerType, 0, 1, {1, 2, 6}, {})};
        nodes.push_back(Leaf(0));
        nodes.push_back(Blend2d(kBlend2dDirectional, 0, 1, {3, 4, 5}, {}));
        nodes.insert(nodes.end(), threeUnder.begin(), threeUnder.end());
        nodes.push_back(Leaf(4));
        return nodes;
    };
    // Expected values are twice the blended count. Two leaves give 4, the 1D root gives 2 * (3 +
    // 1) = 8, and the directional root gives 2 * 5 = 10. No tree would give 0, so the minimum of 2
    // applies.
    const Case cases[] = {
        {"no tree", {}, 2},
        {"one clip", {Leaf(0)}, 2},
        {"a 1D blend of two", {Blend1d(0, {1, 2}, {0, 1}), Leaf(0), Leaf(1)}, 4},
        {"a 1D blend of 1, 3 and 1", nested(kBlend1d), 8},
        {"a directional blend of 1, 3 and 1", nested(kBlend2dDirectional), 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BlobArena arena;
        ControllerConstant* controller = OneStateController(arena, c.tree.empty() ? nullptr : MakeBlendTree(arena, c.tree));
        EXPECT_EQ(ComputeMaxBlendedClipCount(*controller), c.expected);
        // Separate from the arena, so the live count at the end covers the set's own allocations
        // and nothing of the controller's.
        CountingAllocator allocator;
        AnimationSet* set = CreateAnimationSet(*controller, 3, allocator);
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->m_MaxBlendedClipCount, c.expected);
        // The last of the three slots asked for. A set made without bindings has no clip in its
        // slots yet, which -1 marks.
        EXPECT_EQ(set->m_ClipArray[2].m_ClipIndex, -1);
        EXPECT_EQ(set->m_PPtrMappingElementSize, -1);
        DestroyAnimationSet(set, allocator);
        EXPECT_EQ(allocator.live, 0);
    }
}

TEST(AnimationSetCapacityTest, ARunTimeController_GivesASyncedLayerItsOwnRunOfClipSlots)
{
    BlobArena arena;
    BlendTreeConstant* tree = MakeBlendTree(arena, {Blend1d(0, {1, 2}, {0, 1}), Leaf(0), Leaf(1)});
    // One tree per layer: each state below plays trees[0] on the first layer and trees[1] on the
    // synced one. Both are the same two-leaf tree, so every run of slots has length 2.
    BlendTreeConstant* trees[] = {tree, tree};
    StateConstant* states[] = {
        CreateStateConstant(nullptr, 0, 1.0f, true, false, 0.0f, trees, 2, 1, 1, 0, true, arena.Allocator()),
        CreateStateConstant(nullptr, 0, 1.0f, true, false, 0.0f, trees, 2, 2, 2, 0, true, arena.Allocator())};
    StateMachineConstant* machine = CreateStateMachineConstant(states, 2, 0, nullptr, 0, 2, arena.Allocator());
    LayerConstant* layers[] = {CreateLayerConstant(0, 0, arena.Allocator()), CreateLayerConstant(0, 1, arena.Allocator())};
    EXPECT_TRUE(layers[1]->m_IKPass);
    EXPECT_EQ(layers[1]->m_BodyMask.word0, 0u);
    ControllerConstant* controller =
        CreateControllerConstant(2, layers, 1, &machine, arena.Values({}), nullptr, arena.Allocator());
    ASSERT_NE(controller, nullptr);
    // The controller refers to the layer it was given and makes no copy of it.
    EXPECT_EQ(controller->m_LayerArray[1].Get(), layers[1]);
    // Two leaves per state: the first layer takes slots 0-3, the synced one 4-7.
    EXPECT_EQ(states[0]->m_LeafInfoArray[0].m_IndexOffset, 0u);
    EXPECT_EQ(states[1]->m_LeafInfoArray[0].m_IndexOffset, 2u);
    EXPECT_EQ(states[0]->m_LeafInfoArray[1].m_IndexOffset, 4u);
    // With two states of two leaves, an offset is layer * 4 + state * 2, here 4 + 2 = 6. A layer's
    // run covers all its states before the next layer's begins.
    EXPECT_EQ(states[1]->m_LeafInfoArray[1].m_IndexOffset, 6u);
}

// Holds a two-state controller and at most one built set of bindings. The set is made with the
// counting allocator, so each test also checks on its way out that destroying the set releases all
// it took.
class AnimationSetBindingsTest : public AnimatorFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because the controller is created through it.
        AnimatorFixture::SetUp();
        controller = NewController("Controller");
        animator_assets::FillTwoStateController(*controller);
    }
    void TearDown() override
    {
        // The set must go before the count is read. A test that never called Build passes null
        // here, as does the first call of Build.
        DestroyAnimationSetBindings(built, allocator);
        EXPECT_EQ(allocator.live, 0) << "everything the set made is freed with it";
        AnimatorFixture::TearDown();
    }

    // A compiled clip of `sampled` animated curves, then constant curves of
    // the given values, whose curves the bindings name in order.
    AnimationClip* ClipWith(uint32_t sampled, const std::vector<float>& constants,
                            std::vector<GenericBinding> bindings)
    {
        AnimationClip* clip = NewClip("Clip");
        clip->SetAnimationType(AnimationClip::kGeneric);
        ClipMuscleConstant* constant = clip->CreateMuscleClip(0);
        // The clip's data comes from its own allocator and not from the fixture's counting one, so
        // clips never disturb the live count.
        memory::Allocator& blob = clip->GetBlobAllocator();
        Clip* part = NewRecord<Clip>(blob, 16);
        constant->m_Clip.Set(part);
        // Only the number of sampled curves is set. Curve indices run through these first and then
        // the constants: with sampled = 3, curve 3 is constants[0].
        part->m_DenseClip.m_CurveCount = sampled;
        AllocateArray(part->m_ConstantClip.data, constants.size(), blob);
        std::copy(constants.begin(), constants.end(), part->m_ConstantClip.data.begin());
        clip->SetMuscleClipSize(4096);
        // Bindings carry no curve index. Each starts where the one before it ends, so their order
        // here decides which curves they read.
        clip->GetBindingConstant().genericBindings = std::move(bindings);
        return clip;
    }

    const AnimationSetBindings& Build(const std::vector<AnimationClip*>& clips)
    {
        // List order is slot order, and a null clip keeps its slot, so the clip indices of the
        // others do not shift.
        RuntimeAnimatorController::ClipList list;
        for (AnimationClip* clip : clips)
            list.push_back(PPtr<AnimationClip>(clip));
        // Frees the previous set, so any reference taken from an earlier Build is dead after this
        // line. Tests that build twice keep the first reference in an inner scope or read it at
        // once.
        DestroyAnimationSetBindings(built, allocator);
        built = CreateAnimationSetBindings(controller->GetControllerConstant(), list, allocator);
        EXPECT_NE(built, nullptr);
        return *built;
    }

    // The curve slot j's table gives the value of that kind and index.
    int16_t Curve(size_t slot, AnimationSetBindingKind kind, uint32_t index) const
    {
        // The index counts within one kind, in the order of the merged value list, and not in the
        // order of the clip's own bindings. -1 means the clip has no curve for that value. A slot
        // without a compiled clip has no tables, so it must not be asked.
        return built->animationSet->m_ClipArray[slot].m_Bindings[kind][index];
    }

    CountingAllocator allocator;
    AnimatorController* controller = nullptr;
    AnimationSetBindings* built = nullptr;
};

TEST_F(AnimationSetBindingsTest, TwoClipsOnOneFloat_ShareOneValue_EachWithItsOwnCurve)
{
    AnimationClip* a = ClipWith(1, {}, {Float(7, 100)});
    // The position takes curves 0 to 2, which leaves curve 3 for the float that clip a has at
    // curve 0.
    AnimationClip* b = ClipWith(4, {}, {Position(5), Float(7, 100)});
    const AnimationSetBindings& bindings = Build({a, b});
    ASSERT_EQ(bindings.floatBindingCount, 1);
    EXPECT_EQ(bindings.floatBindings[0].attribute, 100u);
    ASSERT_EQ(bindings.transformBindingCount, 1u);
    EXPECT_EQ(Curve(0, kFloatBinding, 0), 0);
    EXPECT_EQ(Curve(1, kFloatBinding, 0), 3) << "after the position's three curves";
    EXPECT_EQ(Curve(1, kPositionBinding, 0), 0);
    EXPECT_EQ(Curve(0, kPositionBinding, 0), -1) << "the first clip does not move the transform";
    const AnimationSet& set = *bindings.animationSet;
    EXPECT_EQ(set.m_ClipArray[1].m_ClipIndex, 1);
    // CreateAnimationSet alone leaves -1 here, as the capacity test shows. Building the bindings
    // fills it in.
    EXPECT_EQ(set.m_PPtrMappingElementSize, 4);
    // Floats first, then the transform by its path.
    const ValueArrayConstant& values = *set.m_DynamicValuesConstant;
    // Three bindings went in and two values come out, because the float with the same path and
    // attribute in both clips is merged. A position is one value although it reads three curves.
    ASSERT_EQ(values.m_ValueArray.count, 2u);
    EXPECT_EQ(values.m_ValueArray[0].m_Type, uint32_t(kFloatType));
    EXPECT_EQ(values.m_ValueArray[1].m_Type, uint32_t(kPositionType));
    EXPECT_EQ(values.m_ValueArray[1].m_ID, 5u);
}

TEST_F(AnimationSetBindingsTest, ConstantTransforms_ComeLastWithTheirValues_OnlyWhenEqualInEveryClip)
{
    // Path 1 constant in A and animated in B; path 2 constant and equal in
    // both; path 3 constant in both with different values; rotation 4 equal.
    AnimationClip* a = ClipWith(0, {1, 1, 1, 4, 5, 6, 7, 7, 7, 0, 0, 0, 1},
                                {Position(1), Position(2), Position(3), Rotation(4)});
    // Curves 0 to 2 are sampled and belong to path 1, so the constants start at path 2: 4, 5, 6,
    // then 8, 8, 8 for path 3 and four numbers for the rotation.
    AnimationClip* b = ClipWith(3, {4, 5, 6, 8, 8, 8, 0, 0, 0, 1}, {Position(1), Position(2), Position(3), Rotation(4)});
    const AnimationSetBindings& bindings = Build({a, b});
    ASSERT_EQ(bindings.transformBindingCount, 4u);
    // Paths 1 and 3. Path 1 is sampled in B, and path 3 is constant in each clip but 7 in one and
    // 8 in the other, so no single stored value could stand for both.
    EXPECT_EQ(bindings.animatedTransformCount, 2u);
    // The animated transforms fill the front and the shared constants the tail, so
    // animatedTransformCount marks the border between them. Path 3 therefore moves ahead of path
    // 2.
    const uint32_t paths[] = {1, 3, 2, 4};
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_EQ(bindings.transformBindings[i].path, paths[i]) << i;
    EXPECT_EQ(bindings.transformBindings[3].bindType, 2);
    // Three numbers for position 2 and four for rotation 4, packed in the order of the tail.
    ASSERT_EQ(bindings.constantCurveValueCount, 7);
    const std::vector<float> constants(bindings.constantCurveValues, bindings.constantCurveValues + 7);
    EXPECT_EQ(constants, (std::vector<float>{4, 5, 6, 0, 0, 0, 1}));
    // Each clip's position table in value order (1, 3, 2): its own curve of each.
    EXPECT_EQ(Curve(0, kPositionBinding, 0), 0);
    // Value 1 is path 3, the third binding of the clip, so its curves start at 2 * 3 = 6.
    EXPECT_EQ(Curve(0, kPositionBinding, 1), 6);
    EXPECT_EQ(Curve(0, kPositionBinding, 2), 3);
    // The rotation follows three positions in the clip, hence curve 9, but it is the first and
    // only value of its own kind, hence index 0.
    EXPECT_EQ(Curve(1, kRotationBinding, 0), 9);
    // The constant tail does not count towards what a clip animates.
    EXPECT_EQ(bindings.animationSet->m_ClipArray[0].m_BoundCurveCount, 9u);
}

TEST_F(AnimationSetBindingsTest, HumanoidChannels_TakeNoValue_ButAdvanceTheCurves)
{
    // The two muscles use curves 0 and 1, so the float reads curve 2. Skipping them without
    // advancing would give the float a muscle's curve.
    AnimationClip* clip = ClipWith(3, {}, {Muscle(1), Muscle(2), Float(0, 9)});
    const AnimationSetBindings& bindings = Build({clip});
    ASSERT_EQ(bindings.floatBindingCount, 1);
    EXPECT_EQ(bindings.animationSet->m_DynamicValuesConstant->m_ValueArray.count, 1u);
    EXPECT_EQ(Curve(0, kFloatBinding, 0), 2);
}

TEST_F(AnimationSetBindingsTest, TheBoundCurveCount_ReachesTheLastHumanoidChannel)
{
    std::vector<GenericBinding> twelve;
    for (uint32_t i = 0; i < 12; ++i)
        twelve.push_back(Float(0, 50 + i));
    AnimationClip* clip = ClipWith(41, {}, twelve);
    // The twelve floats need only curves 0 to 11. A humanoid channel at curve 40 raises the count
    // to 40 + 1 = 41, because the count is a limit on the curve index and not a tally of bindings.
    clip->GetMuscleClip()->m_IndexArray[5] = 40;
    EXPECT_EQ(Build({clip}).animationSet->m_ClipArray[0].m_BoundCurveCount, 41u);
    // -1 unmaps the channel, and the next build falls back to the floats' 12.
    clip->GetMuscleClip()->m_IndexArray[5] = -1;
    EXPECT_EQ(Build({clip}).animationSet->m_ClipArray[0].m_BoundCurveCount, 12u);
}

TEST_F(AnimationSetBindingsTest, LayerMasks_ARootOnlyMaskAtWeightZero_KeepsOnlyTheFloats)
{
    ControllerConstant& constant = *controller->GetMutableControllerConstant();
    AnimationClip* clip = ClipWith(5, {}, {Float(0, 9), Reference(0, 3), Position(0)});
    {
        // The inner scope ends this reference before the next Build frees the set behind it.
        const AnimationSetBindings& bindings = Build({clip});
        const ValueArrayMask& all = *bindings.animationSet->m_LayerMaskArray[0];
        EXPECT_TRUE(all.m_FloatValues[0] && all.m_IntValues[0] && all.m_PositionValues[0]) << "no mask: everything";
    }
    SkeletonMask* mask = NewRecord<SkeletonMask>(controller->GetAllocator());
    // One element for path 0, the path all three bindings use, at weight 0.
    AllocateArray(mask->m_Data, 1, controller->GetAllocator(), SkeletonMaskElement{0, 0.0f});
    constant.m_LayerArray[0]->m_SkeletonMask.Set(mask);
    {
        const ValueArrayMask& masked = *Build({clip}).animationSet->m_LayerMaskArray[0];
        EXPECT_TRUE(masked.m_FloatValues[0]);
        EXPECT_FALSE(masked.m_IntValues[0]);
        EXPECT_FALSE(masked.m_PositionValues[0]);
    }
    // The mask is changed in place in the controller's constant. The next Build works the layer
    // masks out again, so the new weight takes effect without another controller.
    mask->m_Data[0].m_Weight = 1.0f;
    const ValueArrayMask& weighed = *Build({clip}).animationSet->m_LayerMaskArray[0];
    EXPECT_TRUE(weighed.m_PositionValues[0]) << "the root path at a weight above 0";
    EXPECT_FALSE(weighed.m_IntValues[0]) << "the reference's attribute is not a masked path";
}

TEST_F(AnimationSetBindingsTest, AnimatorCurves_FillTheParameterMap_AndGravitysIndex)
{
    // Parameters and curves meet by hash: a binding drives a parameter when its attribute equals
    // the CRC32 of the parameter's name and its class is the animator.
    const uint32_t speed = ComputeCRC32(animator_assets::kSpeedParameter);
    const uint32_t gravity = GetValueNameID(kGravityWeightValueName);
    ASSERT_EQ(gravity, 0x7D7FBE84u);
    // The unrelated float comes first so that Speed lands on value 1. An index of 0 could not be
    // told from a map that was merely zeroed.
    AnimationClip* withoutGravity = ClipWith(2, {}, {Float(0, 77), Float(0, speed, kAnimator)});
    {
        const AnimationSet& set = *Build({withoutGravity}).animationSet;
        // The map has one entry per controller parameter, driven or not, and -1 marks those that
        // no curve drives.
        ASSERT_EQ(set.m_ParameterCount, 3u);
        EXPECT_EQ(set.m_ParameterMap[0], 1) << "Speed is driven by float value 1";
        EXPECT_EQ(set.m_ParameterMap[1], -1);
        EXPECT_EQ(set.m_GravityWeightIndex, -1);
    }
    // The same attribute on another class is no parameter curve.
    AnimationClip* rendererSpeed = ClipWith(2, {}, {Float(0, speed), Float(0, gravity, kAnimator)});
    const AnimationSet& set = *Build({rendererSpeed}).animationSet;
    EXPECT_EQ(set.m_ParameterMap[0], -1);
    // Gravity is found by its attribute on the animator class, as the second float value. It has
    // an index of its own and needs no controller parameter.
    EXPECT_EQ(set.m_GravityWeightIndex, 1);
}

TEST_F(AnimationSetBindingsTest, MissingClipsAndBindingsPastTheCurves_FeedNothing)
{
    // Two constant values for a position's three curves, and a float past the clip's curves.
    AnimationClip* short_ = ClipWith(0, {1, 2}, {Position(3), Float(0, 5)});
    AnimationClip* uncompiled = NewClip("Uncompiled");
    // Slot 0 has a clip without compiled data, slot 1 the short clip, and slot 2 no clip.
    const AnimationSetBindings& bindings = Build({uncompiled, short_, nullptr});
    const AnimationSet& set = *bindings.animationSet;
    ASSERT_EQ(set.m_ClipCount, 3u);
    // A slot without compiled data has neither a constant nor tables, so a reader has to check for
    // null before indexing.
    EXPECT_EQ(set.m_ClipArray[0].m_Constant, nullptr);
    EXPECT_EQ(set.m_ClipArray[0].m_Bindings[kFloatBinding], nullptr);
    // The clip index is set even for a null clip, so it does not tell whether the slot can be
    // played.
    EXPECT_EQ(set.m_ClipArray[2].m_ClipIndex, 2);
    EXPECT_EQ(bindings.animatedTransformCount, 1u) << "values it cannot read are not constant";
    EXPECT_EQ(bindings.constantCurveValueCount, 0);
    // The position would need curves 0 to 2 and the clip has just 0 and 1. A partly covered
    // binding gets -1 as a whole.
    EXPECT_EQ(Curve(1, kPositionBinding, 0), -1);
    EXPECT_EQ(Curve(1, kFloatBinding, 0), -1);
    // The bindings ask for four curves, but the count stops at the two the clip has.
    EXPECT_EQ(set.m_ClipArray[1].m_BoundCurveCount, 2u);

    EXPECT_EQ(CreateAnimationSetBindings(nullptr, {}, allocator), nullptr) << "no constant, no set";
}

TEST_F(AnimationSetBindingsTest, WhereverTheAllocatorFails_TheBuildAnswersNull_AndLeaksNothing)
{
    AnimationClip* a = ClipWith(1, {1, 2, 3}, {Float(0, 9), Position(2), Reference(0, 4)});
    AnimationClip* b = ClipWith(3, {}, {Position(2)});
    // The builder is called directly, because Build expects a result and here null is the normal
    // answer until the last pass.
    const RuntimeAnimatorController::ClipList list = {PPtr<AnimationClip>(a), PPtr<AnimationClip>(b)};
    // Each pass lets one more allocation through than the one before, so every allocation of the
    // build gets its turn to fail. The loop ends with the first build that succeeds.
    for (int failAt = 0;; ++failAt)
    {
        CountingAllocator failing;
        failing.failAt = failAt;
        AnimationSetBindings* result = CreateAnimationSetBindings(controller->GetControllerConstant(), list, failing);
        if (result != nullptr)
        {
            // Guards the test itself: a build that succeeded at once would end the loop with
            // hardly any failure tried.
            EXPECT_GT(failAt, 10);
            DestroyAnimationSetBindings(result, failing);
            EXPECT_EQ(failing.live, 0);
            break;
        }
        // After a failure there is no result to destroy, so the builder must already have released
        // what it had allocated.
        EXPECT_EQ(failing.live, 0) << "failing at allocation " << failAt;
    }
}

TEST_F(AnimationSetBindingsTest, AnAnimatorsSetMemory_SizesEachClipsCache_ByTheFlag)
{
    // Curves 0 and 1 are sampled and bound, and 2 and 3 are constants that no binding names. The
    // clip has four curves but a bound count of 2.
    AnimationClip* a = ClipWith(2, {0.5f, 0.25f}, {Float(0, 9), Float(0, 10)});
    AnimationClip* b = ClipWith(1, {}, {Float(0, 9)});
    const AnimationSet& set = *Build({a, nullptr, b}).animationSet;
    for (const bool bound : {false, true})
    {
        SCOPED_TRACE(bound ? "bound counts" : "every curve");
        AnimationSetMemory* memory = CreateAnimationSetMemory(set, bound, allocator);
        ASSERT_NE(memory, nullptr);
        ASSERT_EQ(memory->m_ClipCount, 3u);
        EXPECT_EQ(memory->m_ClipMemoryArray[1], nullptr) << "no clip, no cache";
        // Cut to the bound count of 2, the cache stops before the first constant curve, so it
        // needs no room for constants.
        EXPECT_EQ(memory->m_ClipMemoryArray[0]->m_ConstantCount, bound ? 0u : 2u);
        // The output is shared by the clips and takes the size of the largest: 4 against 1 with
        // every curve, 2 against 1 with the bound counts.
        EXPECT_EQ(memory->m_ClipOutput->m_Count, bound ? 2u : 4u);
        DestroyAnimationSetMemory(memory, allocator);
    }
}
} // namespace animation_set_tests
