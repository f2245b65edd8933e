// The humanoid channels' names and their sorted hash index, a state's time
// turned into a clip's, and a humanoid clip's transform channels sampled
// through its channel table.
#include "Runtime/Animation/motive/ClipChannels.h"
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/Animation/motive/HumanoidCurveNames.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace motive;
using namespace motive_fixtures;

TEST(HumanoidCurveNamesTest, TheSlotsHoldTheirChannelsNames_AndTheIndexIsSortedByHash)
{
    // The names and the index are read through getters below, so the tables have to be built
    // first.
    InitializeHumanoidCurveNames();
    // Up to slot 41 the channels come in blocks of seven, three for T and four for Q: the motion
    // starts at 0, the root at 7, the left foot at 14. The rows sample block edges, where a
    // shifted table would show first.
    const std::pair<size_t, const char*> names[] = {
        {0, "MotionT.x"},         {6, "MotionQ.w"},          {7, "RootT.x"},
        {14, "LeftFootT.x"},      {20, "LeftFootQ.w"},       {21, "RightFootT.x"},
        {41, "RightHandQ.w"},     {42, "Spine Front-Back"},  {93, "Right Hand In-Out"},
        {94, "LeftHand.Thumb.1 Stretched"}, {95, "LeftHand.Thumb.Spread"}, {133, "RightHand.Little.3 Stretched"},
    };
    for (const auto& [slot, name] : names)
        EXPECT_STREQ(GetHumanoidCurveName(slot), name) << slot;
    EXPECT_EQ(ComputeCRC32(GetHumanoidCurveName(0)), 0x0934FEA1u);

    const HumanoidCurveNameIndexEntry* index = GetHumanoidCurveNameIndex();
    // Each entry pairs a hash with the slot it belongs to. MotionT.x, slot 0, hashes to
    // 0x0934FEA1, the second smallest value, and therefore stands at position 1.
    EXPECT_EQ(index[0].index, 92);
    EXPECT_EQ(index[1].index, 0);
    EXPECT_EQ(index[2].index, 34);
    EXPECT_EQ(index[kHumanoidCurveCount - 1].index, 9);
    // Strict ordering also proves that no two names share a hash, so a hash identifies at most one
    // slot.
    for (size_t k = 1; k < kHumanoidCurveCount; ++k)
        EXPECT_LT(index[k - 1].hash, index[k].hash) << "distinct and ascending at " << k;
    InitializeHumanoidCurveNames();
    EXPECT_EQ(GetHumanoidCurveNameIndex()[1].index, 0) << "a second build writes the same";
}

TEST(ClipTimeTest, NormalisedTimesBecomeClipTimes_ByLoopReverseAndOffset)
{
    struct Case
    {
        float n, start, stop, offset;
        bool loop, reverse;
        float time, position, loops;
    };
    // Without looping the time is clamped and the offset ignored: 1.7 ends at the stop time. With
    // looping the offset is added and the whole part removed: 0.3 + 0.5 = 0.8, reversed to 0.2,
    // gives 1 + 0.2 * 2 = 1.4. In the last row -0.75 + 0.5 = -0.25 is not wrapped upwards, so the
    // time 0.5 lies before the start.
    const Case cases[] = {
        {1.7f, 1, 3, 0, false, false, 3.0f, 1.0f, 1.0f},
        {1.7f, 1, 3, 0, true, false, 2.4f, 0.7f, 1.0f},
        {0.3f, 1, 3, 0.5f, true, true, 1.4f, 0.2f, 0.0f},
        {0.3f, 1, 3, 0.5f, false, true, 2.4f, 0.7f, 0.0f},
        {-0.75f, 1, 3, 0.5f, true, false, 0.5f, -0.25f, -0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.n << " loop " << c.loop << " reverse " << c.reverse);
        // Neither 9 is an expected result, so an output the function fails to write is noticed.
        float position = 9.0f;
        float loops = 9.0f;
        EXPECT_NEAR(ComputeClipTime(c.n, c.start, c.stop, c.offset, c.loop, c.reverse, position, loops), c.time, 1e-5f);
        EXPECT_NEAR(position, c.position, 1e-5f);
        EXPECT_EQ(loops, c.loops);
        // Equality treats 0 and -0 as the same, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(loops), std::signbit(c.loops)) << "modff keeps the sign of the whole part";
    }
}

class ClipChannelTest : public ::testing::Test
{
protected:
    // A clip whose constant curves hold the values, with the channel slots mapped to curves.
    ClipMuscleConstant& Clip(const std::vector<float>& values, const std::vector<std::pair<int, int32_t>>& slots)
    {
        ClipMuscleConstant* constant = arena.ClipOfLength(0.0f, 1.0f);
        motive::Clip* clip = arena.New<motive::Clip>();
        arena.Fill(clip->m_ConstantClip.data, values);
        constant->m_Clip.Set(clip);
        // An entry of -1 marks a channel without a curve; the listed slots are mapped afterwards.
        for (int32_t& entry : constant->m_IndexArray)
            entry = -1;
        for (const auto& [slot, curve] : slots)
            constant->m_IndexArray[size_t(slot)] = curve;
        memory = CreateClipMemory(*clip, uint32_t(values.size()), allocator);
        return *constant;
    }
    void TearDown() override { DestroyClipMemory(memory, allocator); }

    BlobArena arena;
    memory::MotiveAllocator allocator{kMemAnimation};
    ClipMemory* memory = nullptr;
};

TEST_F(ClipChannelTest, MissingChannelsGiveTheIdentity_AndRotationsAreNormalised)
{
    // Root: T.y and a rotation of (0, 0, 2, 0); the left hand's rotation all zero; the motion has nothing.
    ClipMuscleConstant& constant =
        Clip({1.5f, 2.0f, 0.0f},
             {{kRootChannels + 1, 0}, {kRootChannels + 5, 1}, {kRootChannels + 6, 2}, {kGoalChannels + 14 + 3, 2},
              {kGoalChannels + 14 + 4, 2}, {kGoalChannels + 14 + 5, 2}, {kGoalChannels + 14 + 6, 2}});
    EXPECT_EQ(GetClipMotionX(constant, *memory, 0.5f), xform{});
    const xform root = GetClipRootX(constant, *memory, 0.5f);
    EXPECT_EQ(root.t, float4(0, 1.5f, 0, 0));
    EXPECT_EQ(root.q, float4(0, 0, 1, 0));
    EXPECT_EQ(root.s, float4(1, 1, 1, 1));
    EXPECT_EQ(GetClipGoalX(constant, *memory, 0.5f, 2).q, float4(0, 0, 0, 1)) << "four zero samples";
}

TEST_F(ClipChannelTest, ThePreviousRootAndFeet_AreSampledAtThePreviousTime_AndNothingElseChanges)
{
    // Curve 0 feeds the root's T.x and curve 1 the T.z of goal 1, the right foot. The left foot,
    // goal 0, has no curves and must come out as the identity.
    ClipMuscleConstant& constant = Clip({0.25f, -1.0f}, {{kRootChannels, 0}, {kGoalChannels + 7 + 2, 1}});
    MotionResult motion;
    // These two settings are markers: the call fills only the previous transforms, so both must
    // survive it.
    motion.m_DX.t = float4(7, 7, 7, 0);
    motion.m_GravityWeight = 0.5f;
    ClipEvaluationInput input;
    input.m_PreviousTime = 0.4f;
    ComputePreviousRootAndFeet(constant, input, motion, *memory);
    EXPECT_EQ(motion.m_PrevRootX.t, float4(0.25f, 0, 0, 0));
    EXPECT_EQ(motion.m_PrevLeftFootX, xform{});
    EXPECT_EQ(motion.m_PrevRightFootX.t, float4(0, 0, -1.0f, 0));
    EXPECT_EQ(motion.m_DX.t, float4(7, 7, 7, 0));
    EXPECT_EQ(motion.m_TargetX, xform{});
    EXPECT_FLOAT_EQ(motion.m_GravityWeight, 0.5f);
}
