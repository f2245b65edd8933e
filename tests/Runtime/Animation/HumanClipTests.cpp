// A humanoid clip evaluated at one time: its pose from the channel values,
// its motion from the motion channels or from the body, the loop's end-to-
// start correction, the target-matching transform and mirroring.
#include "Runtime/Animation/motive/HumanClip.h"
#include "Runtime/Animation/motive/ClipMotion.h"
#include "Runtime/Animation/motive/HumanPoseOperations.h"
#include "Runtime/Animation/motive/HumanoidCurveNames.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace motive;
using namespace motive_fixtures;

namespace
{
constexpr uint32_t kCurves = 42; // motion, root and the four goals, seven channels each

// Folds from the left, starting at the identity: {a, b, c} gives a * b * c, so a later part is
// expressed in the frame of the ones before it.
xform Compose(std::initializer_list<xform> parts)
{
    xform result;
    for (const xform& x : parts)
        result = ComposeXform(result, x);
    return result;
}

// Replaces the scale and keeps translation and rotation. Expected values pass through it where the
// evaluated transform is to have scale 1.
xform Unit(xform x)
{
    x.s = float4(1, 1, 1, 1);
    return x;
}

xform Translation(float x, float y, float z)
{
    xform result;
    result.t = float4(x, y, z, 0);
    return result;
}

// The rotation with w made non-negative (the same turn).
xform PositiveW(xform x)
{
    // Both signs mean the same rotation, but the comparisons are by component, so an expected
    // delta has to follow the sign rule of m_DX.
    if (x.q.w < 0.0f)
        x.q = -x.q;
    return x;
}

// The fixture holds one clip, its settings and its evaluation memory. A test changes the settings
// after SetUp and calls Run, which leaves its results in motion and pose. The start and stop
// transforms are stored once in SetUp, so changing samples or settings later does not update them.
class HumanClipTest : public ::testing::Test
{
protected:
    // A clip from 0.2 to 1.4 s over curves sampled at 0, 1 and 2 s: the motion,
    // root and goal channels each move and turn differently.
    void SetUp() override
    {
        // The length is 1.2 s, so a normalized position p lies at clip time 0.2 + 1.2 * p: 0.5 is
        // 0.8 s and 0.7 is 1.04 s. The expected clip times in the tests follow from this.
        constant = arena.ClipOfLength(0.2f, 1.4f);
        clip = arena.New<Clip>();
        clip->m_DenseClip.m_FrameCount = 3;
        clip->m_DenseClip.m_CurveCount = kCurves;
        clip->m_DenseClip.m_SampleRate = 1.0f;
        std::vector<float> samples;
        for (int frame = 0; frame < 3; ++frame)
            for (uint32_t curve = 0; curve < kCurves; ++curve)
            {
                // Channels 0 to 2 are the translation, 3 to 5 the x, y and z of the rotation, and
                // 6 its w.
                const uint32_t channel = curve % kChannelsPerTransform;
                // The group number makes each transform move differently, so a mix-up between them
                // shows. Curve 8, the root's y, is 0.1 + 2 * 0.4 * 2 = 1.7 in frame 2.
                const float group = float(curve / kChannelsPerTransform);
                // The rotation samples are not of unit length after frame 0, because w stays 1
                // while x, y and z grow.
                if (channel < 3)
                    samples.push_back(0.1f * group + float(frame) * (0.3f + 0.1f * float(channel)) * (1.0f + group));
                else if (channel < 6)
                    samples.push_back(float(frame) * 0.15f * float(channel - 2) * (channel == 4 ? 1.0f + group : 0.5f));
                else
                    samples.push_back(1.0f);
            }
        arena.Fill(clip->m_DenseClip.m_SampleArray, samples);
        constant->m_Clip.Set(clip);
        // An entry of -1 means that no curve drives the channel. The muscle channels keep it, so
        // they have no animation of their own in these tests.
        for (int32_t& entry : constant->m_IndexArray)
            entry = -1;
        // Channel and curve numbers are the same for the first 42 channels, so an array of curve
        // values can be indexed by channel.
        for (uint32_t i = 0; i < kCurves; ++i)
            constant->m_IndexArray[i] = int32_t(i);
        constant->m_KeepOriginalPositionY = false;
        // The memory must exist, and the clip and index array must be filled, before the
        // transforms below are sampled through them.
        memory = CreateClipMemory(*clip, kCurves, allocator);
        constant->m_MotionStartX = M(0.2f);
        constant->m_MotionStopX = M(1.4f);
        constant->m_StartX = GetClipRootX(*constant, *memory, 0.2f);
        // The delta leads from the body at the end to the body at the start, and the tests recover
        // the end as m_StartX times its inverse. It is not derived from the samples, so that end
        // differs from the root sampled at 1.4 s and the two sources can be told apart.
        constant->m_DeltaPose.m_RootX = Translation(0.1f, 0.0f, -0.2f);
        constant->m_DeltaPose.m_RootX.q = QuatNormalize({0.0f, 0.1f, 0.0f, 1.0f});
    }
    // The clip memory comes from the allocator and not from the arena, so it has to be released
    // explicitly.
    void TearDown() override { DestroyClipMemory(memory, allocator); }

    // Takes a clip time in seconds, not a normalized position.
    xform M(float time) { return GetClipMotionX(*constant, *memory, time); }
    xform Goal(int goal, float time) { return GetClipGoalX(*constant, *memory, time, goal); }

    // Every curve at the clip time of the input's current time.
    std::vector<float> ValuesAt(const ClipEvaluationInput& input)
    {
        // ComputeClipTime also reports the position and the loop count. They are not needed here
        // but must be passed.
        float position = 0.0f, loops = 0.0f;
        const float time = ComputeClipTime(input.m_Time, constant->m_StartTime, constant->m_StopTime,
                                           constant->m_CycleOffset + input.m_CycleOffset, constant->m_LoopTime,
                                           input.m_Reverse, position, loops);
        std::vector<float> values(kCurves);
        for (uint32_t i = 0; i < kCurves; ++i)
            values[i] = EvaluateClipAtIndex(*clip, {time}, *memory, i);
        return values;
    }

    // Both results are reset so that nothing from an earlier run can satisfy a check. The previous
    // root and feet are written into motion first, and the evaluation then continues on that same
    // object, so the order of the two calls matters.
    void Run(const ClipEvaluationInput& input, const std::vector<float>& values)
    {
        motion = MotionResult{};
        pose = HumanPose{};
        ComputePreviousRootAndFeet(*constant, input, motion, *memory);
        EvaluateHumanClip(*constant, input, values.data(), motion, pose, *memory);
    }
    void Run(const ClipEvaluationInput& input) { Run(input, ValuesAt(input)); }

    // Times are normalized positions in the cycle. By default the target is index 0 at position 1,
    // the end of the clip.
    static ClipEvaluationInput Times(float previous, float current, int target = 0, float targetTime = 1.0f)
    {
        ClipEvaluationInput input;
        input.m_PreviousTime = previous;
        input.m_Time = current;
        input.m_TargetIndex = target;
        input.m_TargetTime = targetTime;
        return input;
    }

    // Unmaps the seven motion channels, so the motion has to be derived from the body. The samples
    // and the stored motion start and stop stay as they were.
    void WithoutMotionChannels()
    {
        for (int i = 0; i < kChannelsPerTransform; ++i)
            constant->m_IndexArray[size_t(kMotionChannels + i)] = -1;
    }

    BlobArena arena;
    memory::MotiveAllocator allocator{kMemAnimation};
    // The constant and the clip live in the arena and are not freed one by one.
    ClipMuscleConstant* constant = nullptr;
    Clip* clip = nullptr;
    ClipMemory* memory = nullptr;
    MotionResult motion;
    HumanPose pose;
};
} // namespace

TEST(HumanPoseFromValuesTest, ChannelsFillThePose_MissingOnesTakeTheirDefaults_AndTheRestIsKept)
{
    ClipMuscleConstant constant;
    for (int32_t& entry : constant.m_IndexArray)
        entry = -1;
    const float values[] = {2.0f, 0.25f, -0.5f, 0.75f, 3.0f};
    constant.m_IndexArray[11] = 0;                       // RootQ.y
    constant.m_IndexArray[kGoalChannels + 7 + 1] = 1;    // goal 1's T.y
    constant.m_IndexArray[kBodyMuscleChannels + 5] = 2;  // body muscle 5
    constant.m_IndexArray[kLeftHandChannels + 19] = 3;   // the left hand's last finger muscle
    constant.m_IndexArray[kRightHandChannels] = 4;       // the right hand's first

    HumanPose pose;
    // These four values are set beforehand to separate what is kept from what is written: the
    // scale, the weight and the grab survive, while the muscle without a curve goes back to 0.
    pose.m_GoalArray[1].m_X.s = float4(2, 2, 2, 1);
    pose.m_GoalArray[1].m_WeightT = 0.6f;
    pose.m_LeftHandPose.m_Grab = 0.3f;
    pose.m_DoFArray[7] = 9.0f;
    GetHumanPoseFromValues(constant, values, pose);

    // With y = 2 and w defaulting to 1, the rotation is normalized by sqrt(5): 2 / 2.236 =
    // 0.894427 and 1 / 2.236 = 0.447214.
    ExpectNear4(pose.m_RootX.q, {0.0f, 0.894427f, 0.0f, 0.447214f});
    ExpectNear4(pose.m_RootX.t, {0, 0, 0, 0});
    ExpectNear4(pose.m_GoalArray[0].m_X.q, kIdentityQuaternion);
    ExpectNear4(pose.m_GoalArray[1].m_X.t, {0, 0.25f, 0, 0});
    ExpectNear4(pose.m_GoalArray[1].m_X.s, {2, 2, 2, 1});
    EXPECT_FLOAT_EQ(pose.m_GoalArray[1].m_WeightT, 0.6f);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[5], -0.5f);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[7], 0.0f);
    EXPECT_FLOAT_EQ(pose.m_LeftHandPose.m_DoFArray[19], 0.75f);
    EXPECT_FLOAT_EQ(pose.m_RightHandPose.m_DoFArray[0], 3.0f);
    EXPECT_FLOAT_EQ(pose.m_LeftHandPose.m_Grab, 0.3f);

    // Just the first number of a pair is used. The 5 in the first pair leaves the root unrotated,
    // and the 1.5 in the second becomes the goal's height.
    const ValueDelta deltas[] = {{0.0f, 5.0f}, {1.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
    GetHumanPoseFromStartValues(constant, deltas, pose);
    ExpectNear4(pose.m_RootX.q, kIdentityQuaternion);
    ExpectNear4(pose.m_GoalArray[1].m_X.t, {0, 1.5f, 0, 0});
}

// The clip memory's size: every curve of the clip, dense here, and the
// constant ones after them; a constant without a clip has none. The count
// reads the clip through the constant and leaves the constant as it was.
TEST_F(HumanClipTest, GetClipCurveCount_CountsStreamedDenseAndConstantCurves)
{
    EXPECT_EQ(GetClipCurveCount(*constant), int(kCurves));
    arena.Fill(clip->m_ConstantClip.data, std::vector<float>{1.0f, 2.0f, 3.0f});
    // A copy of the constant's bytes catches a write to any field, including ones this test does
    // not name.
    const std::vector<unsigned char> before(reinterpret_cast<const unsigned char*>(constant),
                                            reinterpret_cast<const unsigned char*>(constant + 1));
    EXPECT_EQ(GetClipCurveCount(*constant), int(kCurves) + 3);
    EXPECT_EQ(std::vector<unsigned char>(reinterpret_cast<const unsigned char*>(constant),
                                         reinterpret_cast<const unsigned char*>(constant + 1)),
              before);
    EXPECT_EQ(GetClipCurveCount(ClipMuscleConstant()), 0);
}

// When looping, a jump of more than 0.5 between the wrapped positions counts as crossing an end of
// the clip. From 0.9 to 1.1 the wrapped position falls to 0.1, a jump of -0.8, so it crossed
// forward; from 0.1 to 0.9 it is +0.8 and counts as backward.
TEST_F(HumanClipTest, MotionChannels_GiveTheMotionAndTheDelta_DirectlyOrThroughTheLoop)
{
    struct Case
    {
        const char* what;
        bool loop;
        float previous, current;
        float from, to; // clip times
        int wrap;       // 0 none, 1 across the end, -1 across the start
    };
    const Case cases[] = {
        {"not looping", false, 0.45f, 0.55f, 0.74f, 0.86f, 0},
        {"forward across the end", true, 0.9f, 1.1f, 1.28f, 0.32f, 1},
        {"backward across the start", true, 0.1f, 0.9f, 0.32f, 1.28f, -1},
        {"a difference of exactly 0.5 is direct", true, 0.25f, 0.75f, 0.5f, 1.1f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        constant->m_LoopTime = c.loop;
        Run(Times(c.previous, c.current));
        xform expected = ComposeXform(RigidInverse(M(c.from)), M(c.to));
        // The delta has two parts, from the previous time to the end and from the start to the
        // current time. The direct difference would instead jump back over nearly the whole clip.
        if (c.wrap > 0)
            expected = Compose({RigidInverse(M(c.from)), constant->m_MotionStopX,
                                RigidInverse(constant->m_MotionStartX), M(c.to)});
        if (c.wrap < 0)
            expected = Compose({RigidInverse(M(c.from)), constant->m_MotionStartX,
                                RigidInverse(constant->m_MotionStopX), M(c.to)});
        ExpectNearXform(motion.m_DX, Unit(PositiveW(expected)), 1e-4f);
        ExpectNearXform(motion.m_MotionX, Unit(M(c.to)));
        // The pose is the body in the frame of the current motion.
        ExpectNearXform(pose.m_RootX, Unit(ComposeXform(RigidInverse(M(c.to)), GetClipRootX(*constant, *memory, c.to))),
                        1e-4f);
    }

    // The last case left looping on, so equal times are checked with looping first and then
    // without.
    Run(Times(0.3f, 0.3f));
    ExpectNearXform(motion.m_DX, xform{});
    constant->m_LoopTime = false;
    Run(Times(0.3f, 0.3f));
    ExpectNearXform(motion.m_DX, xform{});

    // Played in reverse, 0.45 to 0.55 runs from position 0.55 back to 0.45.
    ClipEvaluationInput reverse = Times(0.45f, 0.55f);
    // Reverse maps position p to 1 - p: the previous 0.45 samples at 0.55, which is 0.86 s, and
    // the current 0.55 at 0.45, which is 0.74 s.
    reverse.m_Reverse = true;
    Run(reverse);
    ExpectNearXform(motion.m_MotionX, Unit(M(0.74f)));
    ExpectNearXform(motion.m_DX, Unit(PositiveW(ComposeXform(RigidInverse(M(0.86f)), M(0.74f)))), 1e-4f);
}

TEST_F(HumanClipTest, ADeltaTurningPastAHalfTurn_ComesOutWithANonNegativeW)
{
    // The motion's rotation ends at (0, 0.8, 0, -0.6): from near the identity the delta's w is negative.
    float* samples = clip->m_DenseClip.m_SampleArray.data.Get();
    // Frames 1 and 2 get the same rotation, so at 1.4 s, between them, it is exactly this one.
    // Frame 0 keeps the identity.
    for (int frame = 1; frame < 3; ++frame)
    {
        // The motion is the first transform of a frame, and 3 skips its translation.
        float* q = samples + frame * kCurves + 3;
        q[0] = 0.0f, q[1] = 0.8f, q[2] = 0.0f, q[3] = -0.6f;
    }
    Run(Times(0.0f, 1.0f));
    const xform raw = ComposeXform(RigidInverse(M(0.2f)), M(1.4f));
    // Checks the premise: with a non-negative w here, the sign flip would not be tested at all.
    ASSERT_LT(raw.q.w, 0.0f);
    EXPECT_GE(motion.m_DX.q.w, 0.0f);
    ExpectNear4(motion.m_DX.q, -raw.q, 1e-4f);
}

// Index 0 asks for the motion itself, 1 for the body, and from 2 on for goal index - 2, so 4 reads
// goal 2. At position 1 the stored stop motion and the end body from the start and the delta are
// used; at an earlier position motion and body are sampled.
TEST_F(HumanClipTest, TheTarget_IsTheBodyPartAtTheTargetTimeInTheFrameOfTheCurrentMotion)
{
    const float current = 0.5f; // clip time 0.8
    const xform inverseCurrent = RigidInverse(M(0.8f));
    xform endBody;
    XformMulInverse(endBody, constant->m_StartX, constant->m_DeltaPose.m_RootX);
    const xform stop = constant->m_MotionStopX;

    Run(Times(0.4f, current, 0));
    ExpectNearXform(motion.m_TargetX, Unit(ComposeXform(inverseCurrent, stop)), 1e-4f);
    Run(Times(0.4f, current, 1));
    // The stop transform and its inverse cancel, which leaves the end body seen from the current
    // motion.
    ExpectNearXform(motion.m_TargetX, Unit(Compose({inverseCurrent, stop, RigidInverse(stop), endBody})), 1e-4f);
    Run(Times(0.4f, current, 4));
    ExpectNearXform(motion.m_TargetX,
                    Unit(Compose({inverseCurrent, stop, RigidInverse(stop), endBody, Goal(2, 1.4f)})), 1e-4f);

    // At 0.7 the motion, root and goal are sampled at that position's clip time, 1.04.
    const xform target = M(1.04f);
    const xform body = GetClipRootX(*constant, *memory, 1.04f);
    Run(Times(0.4f, current, 3, 0.7f));
    ExpectNearXform(motion.m_TargetX,
                    Unit(Compose({inverseCurrent, target, RigidInverse(target), body, Goal(1, 1.04f)})), 1e-4f);
}

TEST_F(HumanClipTest, Mirroring_SwapsTheSides_AndTwoMirrorFlagsCancel)
{
    const ClipEvaluationInput plain = Times(0.4f, 0.5f, 2);
    Run(plain);
    const HumanPose plainPose = pose;
    const MotionResult plainMotion = motion;

    ClipEvaluationInput both = plain;
    // One flag comes with the input and the other with the clip. Together they must give the plain
    // result, not a pose mirrored twice with leftovers.
    both.m_Mirror = true;
    constant->m_Mirror = true;
    Run(both);
    ExpectNearXform(pose.m_RootX, plainPose.m_RootX);
    ExpectNearXform(pose.m_GoalArray[0].m_X, plainPose.m_GoalArray[0].m_X);
    ExpectNearXform(motion.m_DX, plainMotion.m_DX);
    ExpectNearXform(motion.m_TargetX, plainMotion.m_TargetX);

    constant->m_Mirror = false;
    // Half turns about y for the feet and about z for the hands, passed to MirrorXform along with
    // the goal being mirrored.
    const float4 footTurn{0, 1, 0, 0}, handTurn{0, 0, 1, 0};
    const xform inverseCurrent = RigidInverse(M(0.8f));
    const xform stop = constant->m_MotionStopX;
    xform endBody;
    XformMulInverse(endBody, constant->m_StartX, constant->m_DeltaPose.m_RootX);
    const xform relativeBody = MirrorXform(ComposeXform(RigidInverse(stop), endBody), nullptr);
    // The sampled goal is the opposite side's: target 2 is goal 0 but reads goal 1, target 3 reads
    // goal 0, and target 4, goal 2, reads goal 3.
    for (const auto& [index, sampled, turn] :
         {std::tuple{2, 1, &footTurn}, std::tuple{3, 0, &footTurn}, std::tuple{4, 3, &handTurn}})
    {
        SCOPED_TRACE(index);
        ClipEvaluationInput mirrored = Times(0.4f, 0.5f, index);
        mirrored.m_Mirror = true;
        Run(mirrored);
        // The motion, body and goal steps are mirrored one by one and then chained, since just the
        // goal takes the extra turn.
        const xform expected = Compose({MirrorXform(Unit(ComposeXform(inverseCurrent, stop)), nullptr), relativeBody,
                                        MirrorXform(Goal(sampled, 1.4f), turn)});
        ExpectNearXform(motion.m_TargetX, Unit(expected), 1e-4f);
    }
    // The pose and motion still hold the last pass of the loop above. It used the same two times
    // as the plain run, so they can be compared with that run mirrored afterwards.
    HumanPose mirroredPlain = plainPose;
    MirrorHumanPose(mirroredPlain);
    ExpectNearXform(pose.m_RootX, mirroredPlain.m_RootX);
    ExpectNearXform(pose.m_GoalArray[0].m_X, mirroredPlain.m_GoalArray[0].m_X);
    ExpectNearXform(motion.m_DX, MirrorXform(plainMotion.m_DX, nullptr));
    ExpectNearXform(motion.m_PrevLeftFootX, MirrorXform(plainMotion.m_PrevRightFootX, &footTurn));
    // The motion transform itself is reported unmirrored, unlike the delta and the feet.
    ExpectNearXform(motion.m_MotionX, plainMotion.m_MotionX);
}

TEST_F(HumanClipTest, WithoutMotionChannels_TheBodyGivesTheMotion_ByTheClipsSettings)
{
    WithoutMotionChannels();
    struct Case
    {
        const char* what;
        bool keepY, loopY, keepOrientation, loopOrientation;
        float offset, level;
        float y;      // every derived transform's height, or NAN when it follows the body
        float4 turn;  // every derived transform's rotation, or NAN
    };
    // NaN marks a value that follows the body, so the check computes it from the body instead of
    // reading it from the table.
    const float nan = std::nanf("");
    // The first case gives the body's height plus 0.25. The second pins the height at the level
    // for every body. The third pins the rotation at 20° about y, which is sin 10° = 0.173648 and
    // cos 10° = 0.984808.
    const Case cases[] = {
        {"level 0.25 raises", false, false, false, false, 0.0f, 0.25f, nan, {nan, nan, nan, nan}},
        {"kept and blended height with the level", true, true, false, false, 0.0f, 0.25f, 0.25f, {nan, nan, nan, nan}},
        {"kept and blended orientation turned 20°", false, false, true, true, 20.0f, 0.0f, nan,
         {0.0f, 0.173648f, 0.0f, 0.984808f}},
    };
    // Three different bodies are needed to show that a pinned height or rotation really ignores
    // the body.
    const xform bodies[] = {constant->m_StartX, GetClipRootX(*constant, *memory, 0.9f),
                            GetClipRootX(*constant, *memory, 1.3f)};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        constant->m_KeepOriginalPositionY = c.keepY;
        constant->m_LoopBlendPositionY = c.loopY;
        constant->m_KeepOriginalOrientation = c.keepOrientation;
        constant->m_LoopBlendOrientation = c.loopOrientation;
        constant->m_OrientationOffsetY = c.offset;
        constant->m_Level = c.level;
        // Built after the settings of the case are written, because it takes them from the
        // constant.
        const BodyMotion derive(*constant);
        for (const xform& body : bodies)
        {
            const xform m = derive.Derive(body, xform{}, xform{});
            EXPECT_NEAR(m.t.y, std::isnan(c.y) ? body.t.y + c.level : c.y, 1e-5f);
            ExpectNear4(m.q, std::isnan(c.turn.x) ? YawRotation(body.q) : c.turn);
        }
    }

    // The level moves every motion transform alike: the delta does not change.
    constant->m_KeepOriginalOrientation = constant->m_LoopBlendOrientation = false;
    constant->m_OrientationOffsetY = 0.0f;
    constant->m_Level = 0.0f;
    Run(Times(0.3f, 0.6f));
    const xform flat = motion.m_DX;
    // The body tilts as well as turns, but just its turn about y may reach the motion: y is
    // non-zero while x and z are exactly 0.
    EXPECT_GT(std::fabs(flat.q.y), 1e-3f);
    EXPECT_EQ(flat.q.x, 0.0f);
    EXPECT_EQ(flat.q.z, 0.0f);
    constant->m_Level = 0.25f;
    Run(Times(0.3f, 0.6f));
    ExpectNearXform(motion.m_DX, flat);

    // All three loop-blend settings: no movement and no turn.
    constant->m_LoopBlendPositionY = constant->m_LoopBlendPositionXZ = constant->m_LoopBlendOrientation = true;
    Run(Times(0.3f, 0.6f));
    ExpectNearXform(motion.m_DX, xform{});
}

TEST_F(HumanClipTest, HeightFromFeet_PutsTheMotionUnderTheLowerFoot)
{
    WithoutMotionChannels();
    constant->m_HeightFromFeet = true;
    // The values are written by hand instead of sampled. The w of the root and of each goal has to
    // be 1, giving identity rotations, so that heights simply add up.
    std::vector<float> values(kCurves, 0.0f);
    values[kRootChannels + 1] = 1.0f;
    values[kRootChannels + 6] = 1.0f;
    for (int goal = 0; goal < 4; ++goal)
        values[size_t(kGoalChannels + kChannelsPerTransform * goal + 6)] = 1.0f;
    values[kGoalChannels + 1] = -0.9f;
    values[kGoalChannels + kChannelsPerTransform + 1] = -0.8f;
    Run(Times(0.3f, 0.6f), values);
    // The body is at height 1 and the feet are 0.9 and 0.8 below it. The lower foot is at 1 - 0.9
    // = 0.1, which becomes the motion's height, and the body is 0.9 above that.
    EXPECT_NEAR(motion.m_MotionX.t.y, 0.1f, 1e-5f);
    EXPECT_NEAR(pose.m_RootX.t.y, 0.9f, 1e-5f);

    // At the end the start feet made relative by the delta pose set the height;
    // the target takes the feet sampled at the stop time: the two can differ.
    constant->m_DeltaPose.m_GoalArray[0].m_X = Translation(0.0f, 0.5f, 0.0f);
    constant->m_StartX = Translation(0.0f, 1.0f, 0.0f);
    const BodyMotion derive(*constant);
    xform endBody, endLeft, endRight;
    XformMulInverse(endBody, constant->m_StartX, constant->m_DeltaPose.m_RootX);
    XformMulInverse(endLeft, constant->m_LeftFootStartX, constant->m_DeltaPose.m_GoalArray[0].m_X);
    XformMulInverse(endRight, constant->m_RightFootStartX, constant->m_DeltaPose.m_GoalArray[1].m_X);
    const xform end = derive.Derive(endBody, endLeft, endRight);
    // Undoing the delta of 0.5 puts the left foot at -0.5, below the right one, so the motion lies
    // 0.5 under the body.
    EXPECT_NEAR(end.t.y, endBody.t.y - 0.5f, 1e-5f);
    Run(Times(0.3f, 0.6f, 0), values);
    // The left foot's sampled height is 1.4 in frame 1 and 2.6 in frame 2, so feet sampled at 1.4
    // s give a quite different height from the -0.5 above.
    const xform target = derive.Derive(endBody, Goal(0, 1.4f), Goal(1, 1.4f));
    // The two heights must differ, or the comparison below could not tell which feet the target
    // used.
    EXPECT_GT(std::fabs(target.t.y - end.t.y), 1e-3f);
    ExpectNearXform(motion.m_TargetX, Unit(ComposeXform(RigidInverse(motion.m_MotionX), target)), 1e-4f);
}

TEST_F(HumanClipTest, LoopBlend_SpreadsTheEndToStartCorrectionOverTheCycle)
{
    constant->m_LoopTime = true;
    HumanPose& delta = constant->m_DeltaPose;
    delta.m_GoalArray[0].m_X = Translation(0.0f, 0.2f, 0.1f);
    // The negative scale covers weighting by a power: the magnitude is raised to the weight and
    // the sign is kept, so -2 becomes -1 at weight 0 and -1.41421 at 0.5.
    delta.m_GoalArray[0].m_X.s = float4(-2, 1, 1, 1);
    delta.m_DoFArray[3] = 0.4f;
    delta.m_RightHandPose.m_DoFArray[2] = -0.2f;

    // Position 0: the plain pose, and loop blend without loop time does nothing.
    Run(Times(0.0f, 0.0f));
    const HumanPose plainAtStart = pose;
    const MotionResult plainMotion = motion;
    constant->m_LoopBlend = true;
    Run(Times(0.0f, 0.0f));
    ExpectNearXform(pose.m_RootX, plainAtStart.m_RootX);
    // The weight 0 keeps the sign of the delta's negative scale lane.
    ExpectNear4(motion.m_PrevLeftFootX.t, plainMotion.m_PrevLeftFootX.t);
    ExpectNear4(motion.m_PrevLeftFootX.q, plainMotion.m_PrevLeftFootX.q);
    ExpectNear4(motion.m_PrevLeftFootX.s, {-1, 1, 1, 1});
    ExpectNearXform(motion.m_PrevRightFootX, plainMotion.m_PrevRightFootX);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[3], plainAtStart.m_DoFArray[3]);
    // Loop blend is still on here. The same times run again with it off must match, since the
    // correction needs looping as well.
    constant->m_LoopTime = false;
    Run(Times(0.4f, 0.5f));
    const HumanPose plainMiddle = pose;
    constant->m_LoopBlend = false;
    Run(Times(0.4f, 0.5f));
    ExpectNearXform(pose.m_RootX, plainMiddle.m_RootX);
    EXPECT_FLOAT_EQ(pose.m_DoFArray[3], plainMiddle.m_DoFArray[3]);

    // Half way the goal's scale of -2 counts as -sqrt(2); the muscles carry half the delta.
    constant->m_LoopTime = true;
    Run(Times(0.4f, 0.5f));
    const HumanPose halfPlain = pose;
    constant->m_LoopBlend = true;
    Run(Times(0.4f, 0.5f));
    EXPECT_NEAR(pose.m_GoalArray[0].m_X.s.x, -1.41421f, 1e-4f);
    // Position 0.5 is the weight: 0.5 * 0.4 = 0.2 is added here, and 0.5 * -0.2 = -0.1 for the
    // finger muscle.
    EXPECT_NEAR(pose.m_DoFArray[3], halfPlain.m_DoFArray[3] + 0.2f, 1e-6f);
    EXPECT_NEAR(pose.m_RightHandPose.m_DoFArray[2], halfPlain.m_RightHandPose.m_DoFArray[2] - 0.1f, 1e-6f);

    // Position 1 (reverse from 0): the root carries the whole correction.
    ClipEvaluationInput atEnd = Times(0.0f, 0.0f);
    // Time 0 played in reverse is position 1, so the correction has weight 1 and the sample time
    // is 1.4 s. Time 1 going forward would wrap to the start when looping.
    atEnd.m_Reverse = true;
    Run(atEnd);
    const xform current = M(1.4f);
    xform endBody;
    XformMulInverse(endBody, constant->m_StartX, delta.m_RootX);
    // Leads from the body at the end to where the start body lies one cycle of motion later, so
    // applying it in full makes the end meet the next start.
    const xform correction = Unit(Compose({RigidInverse(endBody), Unit(constant->m_MotionStopX),
                                           RigidInverse(constant->m_MotionStartX), constant->m_StartX}));
    const xform root = GetClipRootX(*constant, *memory, 1.4f);
    ExpectNearXform(pose.m_RootX, Unit(Compose({RigidInverse(current), root, correction})), 1e-4f);
    // No curve drives this muscle, so its plain value is 0 and the whole delta of 0.4 remains.
    EXPECT_NEAR(pose.m_DoFArray[3], 0.4f, 1e-6f);
    // The goal is chained after the corrected root and carries its own delta. The expected value
    // keeps its scale, because the -2 has to come through.
    ExpectNearXform(pose.m_GoalArray[0].m_X,
                    Compose({pose.m_RootX, Goal(0, 1.4f), delta.m_GoalArray[0].m_X}), 1e-4f);

    // The previous feet take the share of the previous position (0.4 at clip time 0.68).
    Run(Times(0.4f, 0.5f));
    // The weight is the previous position, 0.4, and not the current 0.5. Using the current one
    // would move the previous feet by a different share than they had in the last update.
    const xform previousFrame = Unit(Compose({RigidInverse(M(0.68f)), Unit(GetClipRootX(*constant, *memory, 0.68f)),
                                              WeightXform(correction, 0.4f)}));
    ExpectNearXform(motion.m_PrevLeftFootX,
                    Compose({previousFrame, Goal(0, 0.68f), WeightXform(delta.m_GoalArray[0].m_X, 0.4f)}), 1e-4f);
}

TEST_F(HumanClipTest, LoopBlend_ATargetInALaterCycle_IsAdvancedByOneCycleOfMotion)
{
    constant->m_LoopTime = true;
    // Target time 1.7 is position 0.7 of the next cycle, so it is sampled at 1.04 s. With loop
    // blend off, the extra cycle is not added to the result.
    Run(Times(0.3f, 0.4f, 0, 1.7f));
    const xform inverseCurrent = RigidInverse(M(0.68f));
    const xform target = M(1.04f);
    ExpectNearXform(motion.m_TargetX, Unit(ComposeXform(inverseCurrent, target)), 1e-4f);

    constant->m_LoopBlend = true;
    Run(Times(0.3f, 0.4f, 0, 1.7f));
    // The motion of one whole cycle, from the start to the stop. It is appended on the right, so
    // it is applied in the frame of the target.
    const xform cycle = ComposeXform(RigidInverse(constant->m_MotionStartX), Unit(constant->m_MotionStopX));
    ExpectNearXform(motion.m_TargetX, Unit(Compose({inverseCurrent, target, cycle})), 1e-4f);
    // In the same cycle nothing is added.
    Run(Times(0.3f, 0.4f, 0, 0.7f));
    ExpectNearXform(motion.m_TargetX, Unit(ComposeXform(inverseCurrent, target)), 1e-4f);
}

TEST_F(HumanClipTest, LoopBlend_ATargetManyCyclesAhead_TakesEachCycle_AndAFarOneStaysBounded)
{
    constant->m_LoopTime = constant->m_LoopBlend = true;
    Run(Times(0.3f, 0.4f, 0, 3.7f));
    const xform cycle = ComposeXform(RigidInverse(constant->m_MotionStartX), Unit(constant->m_MotionStopX));
    // 3.7 is three cycles ahead at position 0.7, so the cycle is applied three times. As it also
    // turns, the three steps do not reduce to three times its translation.
    ExpectNearXform(motion.m_TargetX, Unit(Compose({RigidInverse(M(0.68f)), M(1.04f), cycle, cycle, cycle})), 1e-4f);

    // A billion cycles ahead (a script's target time) answers at once, with a unit rotation.
    Run(Times(0.3f, 0.4f, 0, 1e9f));
    // Just the rotation is checked: finite and of squared length 1. Composing very many rotations
    // would let rounding errors grow, and the test does not fix which transform comes out.
    EXPECT_TRUE(std::isfinite(motion.m_TargetX.q.w));
    EXPECT_NEAR(Dot(motion.m_TargetX.q, motion.m_TargetX.q), 1.0f, 1e-4f);
}
