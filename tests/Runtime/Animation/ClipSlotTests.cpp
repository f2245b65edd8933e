// A clip's sampled curves into an animator's values through its slot's
// binding tables, its start and stop values for additive layers and loop
// blends, and a skeleton pose to and from the values.
#include "Runtime/Animation/motive/AnimatorEvaluation.h"
#include "Runtime/Animation/motive/AvatarConstant.h"
#include "Runtime/Animation/motive/SkeletonValues.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace motive;
using namespace motive_fixtures;

namespace clip_slot_tests
{
// One value of each kind that curves feed, and a second float and int left unbound.
struct Slot
{
    // Builds an animator's value arrays and a slot whose tables say which curve feeds which value.
    // Values are indexed within their kind, so the seven entries give one position, rotation and
    // scale, and two floats and ints each.
    Slot()
    {
        constant = arena.Values({{1, kPositionType},
                                 {2, kQuaternionType},
                                 {3, kScaleType},
                                 {4, kFloatType},
                                 {5, kFloatType},
                                 {6, kIntType},
                                 {7, kIntType}});
        defaults = CreateValueArray(*constant, arena.Allocator());
        values = CreateValueArray(*constant, arena.Allocator());
        mask = CreateValueArrayMask(*constant, arena.Allocator());
        // Defaults differ from anything the curves supply, and the 9 in w tells a copied default
        // from a position built from curves, whose w is 0.
        defaults->m_PositionValues[0] = {9, 9, 9, 9};
        defaults->m_FloatValues[1] = 7.0f;
        defaults->m_IntValues[0] = -5;
        defaults->m_IntValues[1] = 42;
        // The slot's clip points into this object's own arrays. A copied Slot would still refer to
        // the tables of the one it was copied from.
        clip.m_Bindings[kPositionBinding] = position;
        clip.m_Bindings[kRotationBinding] = rotation;
        clip.m_Bindings[kScaleBinding] = scale;
        clip.m_Bindings[kFloatBinding] = floats;
        clip.m_Bindings[kIntBinding] = ints;
        clip.m_PPtrMapping = mapping;
        clip.m_PPtrMappingCount = 3;
    }
    BlobArena arena;
    ValueArrayConstant* constant;
    ValueArray* defaults;
    ValueArray* values;
    ValueArrayMask* mask;
    // An entry is the first curve of its value, and -1 means unbound. The position takes curves 0
    // to 2, the rotation 3 to 6, the scale 7 to 9, then one float at 10 and one int at 11: twelve
    // curves in all.
    int16_t position[1] = {0};
    int16_t rotation[1] = {3};
    int16_t scale[1] = {7};
    int16_t floats[2] = {10, -1};
    int16_t ints[2] = {11, -1};
    // An int curve doesn't carry the value itself. Its whole part picks an entry of this mapping,
    // and that entry is stored.
    int32_t mapping[3] = {100, 200, 300};
    AnimationSetClip clip;
};

TEST(ValuesFromClip, BoundValuesTakeTheirCurves_TheOthersTheirDefaults)
{
    Slot slot;
    const float c[12] = {1, 2, 3, 0.5f, 0.5f, 0.5f, 0.5f, 4, 5, 6, 0.25f, 2.7f};
    // The fourth argument is the size in bytes of one mapping entry.
    ValuesFromClip(*slot.defaults, slot.clip, c, int32_t(sizeof(int32_t)), *slot.values, *slot.mask);
    ExpectNear4(slot.values->m_PositionValues[0], {1, 2, 3, 0}, 0.0f);
    ExpectNear4(slot.values->m_QuaternionValues[0], {0.5f, 0.5f, 0.5f, 0.5f}, 0.0f);
    // The curves give three components; w is filled in as 1 for a scale and 0 for a position.
    ExpectNear4(slot.values->m_ScaleValues[0], {4, 5, 6, 1}, 0.0f);
    EXPECT_EQ(slot.values->m_FloatValues[0], 0.25f);
    EXPECT_EQ(slot.values->m_FloatValues[1], 7.0f);
    EXPECT_EQ(slot.values->m_IntValues[0], 300) << "2.7 selects the mapping's entry 2";
    EXPECT_EQ(slot.values->m_IntValues[1], 42);
    EXPECT_TRUE(slot.mask->m_PositionValues[0] && slot.mask->m_QuaternionValues[0] && slot.mask->m_ScaleValues[0]);
    EXPECT_TRUE(slot.mask->m_FloatValues[0] && slot.mask->m_IntValues[0]);
    EXPECT_FALSE(slot.mask->m_FloatValues[1] || slot.mask->m_IntValues[1]);

    // Without a binding table for the position, it keeps its default and its bit is clear.
    slot.clip.m_Bindings[kPositionBinding] = nullptr;
    // The arrays still hold the first run's result, so this also shows that an unbound value is
    // written back to its default and its mask bit cleared, rather than left alone.
    ValuesFromClip(*slot.defaults, slot.clip, c, int32_t(sizeof(int32_t)), *slot.values, *slot.mask);
    ExpectNear4(slot.values->m_PositionValues[0], {9, 9, 9, 9}, 0.0f);
    EXPECT_FALSE(slot.mask->m_PositionValues[0]);
}

TEST(ValuesFromClip, AnIntCurveOutsideItsMapping_KeepsTheDefault)
{
    // The mapping has entries 0 to 2. -0.5 must be refused before it is cut to a whole number,
    // which would turn it into the valid entry 0. 3 is the first index past the end, and a NaN has
    // no whole number to convert to.
    for (const float curve : {-0.5f, 3.0f, 1e9f, std::numeric_limits<float>::quiet_NaN()})
    {
        // A new slot for each value keeps an earlier result from hiding a missing write.
        Slot slot;
        float c[12] = {};
        c[11] = curve;
        ValuesFromClip(*slot.defaults, slot.clip, c, int32_t(sizeof(int32_t)), *slot.values, *slot.mask);
        EXPECT_EQ(slot.values->m_IntValues[0], -5) << curve;
        EXPECT_FALSE(slot.mask->m_IntValues[0]) << curve;
    }
    // A mapping whose element size is not known yet maps nothing.
    Slot slot;
    float c[12] = {};
    // With a known element size this curve would select entry 1, the value 200.
    c[11] = 1.0f;
    ValuesFromClip(*slot.defaults, slot.clip, c, -1, *slot.values, *slot.mask);
    EXPECT_EQ(slot.values->m_IntValues[0], -5);
}

TEST(DeltasFromClip, WritesTheStartAndStopOfTheMarkedValuesOnly)
{
    Slot slot;
    ClipMuscleConstant* constant = slot.arena.ClipOfLength(0.0f, 1.0f);
    std::vector<ValueDelta> deltas;
    // Curve n starts at n and stops at n + 0.5, so each number read back names the curve it came
    // from.
    for (int curve = 0; curve < 12; ++curve)
        deltas.push_back({float(curve), float(curve) + 0.5f});
    slot.arena.Fill(constant->m_ValueArrayDelta, deltas);
    ValueArray* start = CreateValueArray(*slot.constant, slot.arena.Allocator());
    ValueArray* stop = CreateValueArray(*slot.constant, slot.arena.Allocator());
    // The marker stands out from the scale's own start of (7, 8, 9), so an unwanted write would be
    // seen.
    start->m_ScaleValues[0] = {-1, -1, -1, -1};
    // Here the mask is an input. Everything is marked and then the scale is taken out, although
    // its curves are bound.
    SetValueMask(*slot.mask, true);
    slot.mask->m_ScaleValues[0] = false;
    DeltasFromClip(*constant, slot.clip, *slot.mask, *start, *stop);
    ExpectNear4(start->m_PositionValues[0], {0, 1, 2, 0}, 0.0f);
    // The rotation begins at curve 3, so its stop is 3.5 to 6.5 over four curves.
    ExpectNear4(stop->m_QuaternionValues[0], {3.5f, 4.5f, 5.5f, 6.5f}, 0.0f);
    ExpectNear4(start->m_ScaleValues[0], {-1, -1, -1, -1}, 0.0f);
    // The first float is bound to curve 10.
    EXPECT_EQ(start->m_FloatValues[0], 10.0f);
    EXPECT_EQ(stop->m_FloatValues[0], 10.5f);
}
} // namespace clip_slot_tests

namespace skeleton_values_tests
{
TEST(SkeletonPoseFromValues, AnimatedChannelsComeFromTheValues_TheOthersFromTheDefaultPose_MaskedNodesStay)
{
    BlobArena arena;
    Skeleton* skeleton = arena.MakeSkeleton({-1, 0, 1, 1});
    xform rest;
    rest.t = {1, 1, 1, 0};
    SkeletonPose* defaults = arena.MakePose({rest, rest, rest, rest});
    // The pose starts at identity while the default pose is moved by (1, 1, 1), so a node that was
    // skipped can be told from one that took its default.
    SkeletonPose* pose = arena.MakePose(std::vector<xform>(4));
    ValueArrayConstant* constant = arena.Values({{1, kPositionType}, {2, kPositionType}, {3, kQuaternionType}});
    ValueArray* values = CreateValueArray(*constant, arena.Allocator());
    values->m_PositionValues[0] = {5, 0, 0, 0};
    values->m_PositionValues[1] = {0, 6, 0, 0};
    values->m_QuaternionValues[0] = {0, 1, 0, 0};
    // Each row gives a node's position, rotation and scale index, with -1 for a channel that isn't
    // animated. Node 1 has the second position and the rotation but no scale, and node 2 has
    // nothing.
    const SkeletonValueIndices table[4] = {{0, -1, -1}, {1, 0, -1}, {-1, -1, -1}, {0, -1, -1}};
    const int32_t humanNodes[4] = {-1, -1, -1, 7};

    // Node 3 is masked by its entry of 7 in the human node table, where -1 leaves a node free.
    // With 1 as the last argument node 0 stays untouched too, so neither takes the position that
    // its row names.
    SkeletonPoseFromValues(*skeleton, *defaults, *values, table, *pose, humanNodes, 1);
    ExpectNearXform(pose->m_X[0], xform{}, 0.0f);
    ExpectNear4(pose->m_X[1].t, {0, 6, 0, 0}, 0.0f);
    ExpectNear4(pose->m_X[1].q, {0, 1, 0, 0}, 0.0f);
    ExpectNear4(pose->m_X[1].s, rest.s, 0.0f);
    ExpectNearXform(pose->m_X[2], rest, 0.0f);
    ExpectNearXform(pose->m_X[3], xform{}, 0.0f);

    // And back: each animated channel takes the pose's value.
    pose->m_X[0].t = {-1, -2, -3, 0};
    ValuesFromSkeletonPose(*skeleton, *pose, table, *values);
    // Nodes 0 and 3 share a value: the later node writes last.
    ExpectNear4(values->m_PositionValues[0], {0, 0, 0, 0}, 0.0f);
    ExpectNear4(values->m_PositionValues[1], {0, 6, 0, 0}, 0.0f);
}
} // namespace skeleton_values_tests

namespace generic_root_motion_tests
{
TEST(GenericRootMotionValues, TheRootMotionBoneKeepsItsPlace_UnderTheMovedChainRoot)
{
    BlobArena arena;
    // Root, hips (the root-motion bone) and a spine; the chain is root and hips.
    Skeleton* skeleton = arena.MakeSkeleton({-1, 0, 1});
    Skeleton* chain = arena.MakeSkeleton({-1, 0});
    xform hipsRest;
    hipsRest.t = {0, 1, 0, 0};
    // A unit rotation, since 0.36 + 0.64 = 1. The hips have no rotation curve, so a pose built for
    // them depends on this one.
    hipsRest.q = {0, 0, 0.6f, 0.8f};
    SkeletonPose* rest = arena.MakePose({xform{}, hipsRest, xform{}});
    AvatarConstant* avatar = CreateAvatarConstant(skeleton, rest, rest, nullptr, chain, 1, xform{}, arena.Allocator());
    ASSERT_NE(avatar, nullptr);
    AvatarScratch* scratch = CreateAvatarScratch(*avatar, arena.Allocator());
    // The root motion step needs this local pose, so there is no point in going on without it.
    ASSERT_NE(scratch->m_RootMotionLocalPose, nullptr);

    ValueArrayConstant* constant = arena.Values({{1, kPositionType}});
    ControllerScratch controllerScratch;
    controllerScratch.m_StartValues = CreateValueArray(*constant, arena.Allocator());
    controllerScratch.m_StopValues = CreateValueArray(*constant, arena.Allocator());
    // The scratch borrows an object on this function's stack. The arena is declared earlier and
    // therefore outlives it, which is why the pointer is cleared at the end.
    scratch->m_ControllerScratch = &controllerScratch;
    ValueArray* values = CreateValueArray(*constant, arena.Allocator());
    // Only the hips' position is animated; their rotation comes from the rest pose.
    const SkeletonValueIndices table[3] = {{-1, -1, -1}, {0, -1, -1}, {-1, -1, -1}};
    EvaluationBindings bindings;
    bindings.m_Avatar = avatar;
    bindings.m_SkeletonValueIndices = table;

    MotionResult motion;
    // The stop transform isn't set below and stays as the reset leaves it, so the stop value is
    // expected to come back unchanged.
    ResetMotionResult(motion);
    motion.m_MotionX.t = {0, 0, 2, 0};
    motion.m_MotionStartX.t = {0, 0, -1, 0};
    values->m_PositionValues[0] = {0, 1, 2, 0};
    controllerScratch.m_StartValues->m_PositionValues[0] = {0, 1, 0, 0};
    controllerScratch.m_StopValues->m_PositionValues[0] = {0.5f, 1, 0, 0};
    // Each value is expressed relative to its own motion transform: the current one with the
    // motion, the start with the motion's start, the stop with its stop. The current z becomes 2 -
    // 2 = 0 and the start's 0 - (-1) = 1, so the hips return to the same place once the root has
    // been moved.
    GenericRootMotionValues(bindings, motion, *values, *scratch);
    ExpectNear4(values->m_PositionValues[0], {0, 1, 0, 0}, 1e-6f);
    ExpectNear4(controllerScratch.m_StartValues->m_PositionValues[0], {0, 1, 1, 0}, 1e-6f);
    ExpectNear4(controllerScratch.m_StopValues->m_PositionValues[0], {0.5f, 1, 0, 0}, 1e-6f);

    // A turned motion: the bone's place is expressed in the turned root's frame.
    motion.m_MotionX = xform{};
    motion.m_MotionX.q = {0, 0.70710678f, 0, 0.70710678f};
    values->m_PositionValues[0] = {1, 1, 0, 0};
    // This call converts the start and stop values a second time, so just the current one is set
    // anew and checked. Turning (1, 1, 0) back by 90 degrees about Y gives (0, 1, 1).
    GenericRootMotionValues(bindings, motion, *values, *scratch);
    ExpectNear4(values->m_PositionValues[0], QuatRotate(QuatConj(motion.m_MotionX.q), {1, 1, 0, 0}), 1e-5f);
    scratch->m_ControllerScratch = nullptr;
}
} // namespace generic_root_motion_tests
