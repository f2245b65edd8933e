#include "Runtime/Player/TimeManager.h"

#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Player/PlayerFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
constexpr double kFrame = 0.02;
constexpr float kMaximumStep = 1.0f / 3.0f;
const char* const kTimeScaleError = "Time.timeScale is out of range. Needs to be between 0 and 100.";

class TimeManagerTest : public PlayerFixture
{
protected:
    // One frame after the clock moved by the seconds.
    void Frame(double seconds)
    {
        AdvanceClock(seconds);
        time->Update();
    }

    int CountFixedSteps()
    {
        int steps = 0;
        while (time->StepFixed())
            ++steps;
        return steps;
    }
};

void AppendFloat(dynamic_array<UInt8>& bytes, float value)
{
    UInt8 raw[sizeof(value)];
    std::memcpy(raw, &value, sizeof(value));
    for (UInt8 byte : raw)
        bytes.push_back(byte);
}

float FloatBits(const dynamic_array<UInt8>& bytes, size_t offset)
{
    float value = 0.0f;
    std::memcpy(&value, bytes.data() + offset, sizeof(value));
    return value;
}
} // namespace

TEST_F(TimeManagerTest, FirstFrames_KeepTimeZero_ThenStepNominally_ThenFollowTheClock)
{
    for (float scale : {1.0f, 0.5f, 2.0f})
    {
        SCOPED_TRACE(scale);
        time->SetTimeScale(scale);
        time->ResetTime();

        Frame(0.5);
        EXPECT_EQ(time->GetCurTime(), 0.0);
        EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);
        EXPECT_FLOAT_EQ(time->GetInvDeltaTime(), 50.0f);

        Frame(0.5);
        EXPECT_NEAR(time->GetCurTime(), double(0.02f * scale), 1e-9);

        const double before = time->GetCurTime();
        Frame(0.05);
        EXPECT_NEAR(time->GetCurTime() - before, 0.05 * scale, 1e-6);
        EXPECT_NEAR(time->GetDeltaTime(), 0.05 * scale, 1e-6);
        EXPECT_NEAR(time->GetInvDeltaTime(), 1.0 / (0.05 * scale), 1e-2);
        EXPECT_EQ(time->GetFrameCount(), 3);
    }
}

TEST_F(TimeManagerTest, Stall_AdvancesByTheMaximumTimestepTimesTheScale)
{
    for (float scale : {1.0f, 0.5f})
    {
        SCOPED_TRACE(scale);
        time->SetTimeScale(scale);
        time->ResetTime();
        Frame(kFrame);
        Frame(kFrame);
        const double before = time->GetCurTime();
        Frame(2.0);
        EXPECT_NEAR(time->GetCurTime() - before, double(kMaximumStep * scale), 1e-7);
        // The frame after the stall continues from the clamped time, not from the wall clock.
        const double afterStall = time->GetCurTime();
        Frame(kFrame);
        EXPECT_NEAR(time->GetCurTime() - afterStall, kFrame * scale, 1e-6);
    }
}

TEST_F(TimeManagerTest, FrameWithoutClockProgress_StillAdvancesByTheSmallestStep)
{
    Frame(kFrame);
    Frame(kFrame);
    const double before = time->GetCurTime();
    Frame(0.0);
    EXPECT_NEAR(time->GetCurTime() - before, 1e-5, 1e-9);
    EXPECT_FLOAT_EQ(time->GetInvDeltaTime(), 1.0f);
}

TEST_F(TimeManagerTest, FixedSteps_AtMostSeventeenPerStalledFrame_AndCatchUpWithTheFrameTime)
{
    int most = 0;
    // Several phases of the fixed steps against the frame time.
    for (double offset = 0.0; offset < 0.02; offset += 0.0025)
    {
        SCOPED_TRACE(offset);
        time->ResetTime();
        Frame(kFrame);
        CountFixedSteps();
        Frame(kFrame);
        CountFixedSteps();
        Frame(offset + 0.001);
        CountFixedSteps();
        Frame(5.0);
        const int steps = CountFixedSteps();
        EXPECT_LE(steps, 17);
        most = std::max(most, steps);
        EXPECT_LE(time->GetFixedTime(), time->GetDynamicTime().curFrameTime);
        EXPECT_GT(time->GetFixedTime() + time->GetFixedDeltaTime(), time->GetDynamicTime().curFrameTime);
        EXPECT_FALSE(time->IsUsingFixedTimeStep());
        EXPECT_EQ(time->GetCurTime(), time->GetDynamicTime().curFrameTime);
    }
    EXPECT_EQ(most, 17);
}

TEST_F(TimeManagerTest, FirstStepAfterReset_IsGrantedWithoutAdvancing_TheNextFollowsTheFrameTime)
{
    Frame(kFrame);
    ASSERT_TRUE(time->StepFixed());
    EXPECT_EQ(time->GetFixedTime(), 0.0);
    EXPECT_TRUE(time->IsUsingFixedTimeStep());
    EXPECT_FLOAT_EQ(time->GetDeltaTime(), 0.02f);
    EXPECT_FALSE(time->StepFixed());
    EXPECT_FALSE(time->IsUsingFixedTimeStep());

    Frame(kFrame);
    ASSERT_TRUE(time->StepFixed());
    EXPECT_NEAR(time->GetFixedTime(), 0.02, 1e-9);
    EXPECT_EQ(time->GetCurTime(), time->GetFixedTime());
    EXPECT_FALSE(time->StepFixed());
}

TEST_F(TimeManagerTest, TimeScaleZero_FreezesTimeAndRunsNoFixedStepAfterTheFirst)
{
    time->SetTimeScale(0.0f);
    Frame(kFrame);
    EXPECT_EQ(CountFixedSteps(), 1);
    for (int frame = 0; frame < 5; ++frame)
    {
        SCOPED_TRACE(frame);
        Frame(kFrame);
        EXPECT_EQ(time->GetCurTime(), 0.0);
        EXPECT_EQ(time->GetDeltaTime(), 0.0f);
        EXPECT_EQ(time->GetInvDeltaTime(), 1.0f);
        EXPECT_EQ(CountFixedSteps(), 0);
    }
}

TEST_F(TimeManagerTest, SetTimeScale_AcceptsZeroToHundred_RefusesOthersWithTheError)
{
    struct Case
    {
        float value;
        bool accepted;
    };
    const Case cases[] = {{0.0f, true},
                          {100.0f, true},
                          {0.5f, true},
                          {100.5f, false},
                          {-0.1f, false},
                          {std::numeric_limits<float>::quiet_NaN(), false},
                          {std::numeric_limits<float>::infinity(), false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value);
        time->SetTimeScale(3.0f);
        PlayerLogCapture log;
        time->SetTimeScale(c.value);
        if (c.accepted)
        {
            EXPECT_EQ(time->GetTimeScale(), c.value);
            EXPECT_EQ(log.CountContaining(kTimeScaleError), 0);
        }
        else
        {
            EXPECT_EQ(time->GetTimeScale(), 3.0f);
            EXPECT_EQ(log.CountContaining(kTimeScaleError), 1);
        }
    }
}

TEST_F(TimeManagerTest, LoadedValues_FixedTimestepClamped_MaximumRaisedToIt)
{
    struct Case
    {
        float fixedStep;
        float maximumStep;
        float expectedFixed;
        float expectedMaximum;
    };
    const Case cases[] = {
        {0.00001f, 0.5f, 0.0001f, 0.5f},
        {20.0f, 0.5f, 10.0f, 10.0f},
        {0.05f, 0.01f, 0.05f, 0.05f},
        {0.02f, kMaximumStep, 0.02f, kMaximumStep},
        {std::numeric_limits<float>::quiet_NaN(), 0.5f, 0.0001f, 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fixedStep);
        dynamic_array<UInt8> bytes(kMemTempAlloc);
        AppendFloat(bytes, c.fixedStep);
        AppendFloat(bytes, c.maximumStep);
        AppendFloat(bytes, 1.0f);
        ReadObjectFromArray(*time, bytes, 0);
        time->CheckConsistency();
        EXPECT_FLOAT_EQ(time->GetFixedDeltaTime(), c.expectedFixed);
        EXPECT_FLOAT_EQ(time->GetMaximumDeltaTime(), c.expectedMaximum);
    }
}

TEST_F(TimeManagerTest, LoadedZeroTimestep_IsRaisedOnAwake_SoTheFixedStepsStillEnd)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    AppendFloat(bytes, 0.0f);
    AppendFloat(bytes, kMaximumStep);
    AppendFloat(bytes, 1.0f);
    ReadObjectFromArray(*time, bytes, 0);
    time->AwakeAfterLoad(0);
    EXPECT_FLOAT_EQ(time->GetFixedDeltaTime(), 0.0001f);
    EXPECT_FLOAT_EQ(time->GetFixedTimeHolder().invDeltaTime, 10000.0f);
    time->ResetTime();
    Frame(kFrame);
    CountFixedSteps();
    Frame(kFrame);
    // 0.02 s of frame time in 0.0001 s steps.
    const int steps = CountFixedSteps();
    EXPECT_GE(steps, 199);
    EXPECT_LE(steps, 201);
}

TEST_F(TimeManagerTest, PauseRestart_NextFrameStepsNominallyInsteadOfJumpingTheGap)
{
    Frame(kFrame);
    Frame(kFrame);
    Frame(kFrame);
    const double before = time->GetCurTime();
    time->RestartTimingOnNextFrame();
    Frame(30.0);
    EXPECT_NEAR(time->GetCurTime() - before, 0.02, 1e-7);
    EXPECT_FLOAT_EQ(time->GetSmoothDeltaTime(), 0.02f);
    // Then the clock is followed again from the restarted time.
    const double restarted = time->GetCurTime();
    Frame(0.03);
    EXPECT_NEAR(time->GetCurTime() - restarted, 0.03, 1e-6);
}

TEST_F(TimeManagerTest, DidFinishLoadingLevel_HoldsOneFrameThenStepsNominally)
{
    Frame(kFrame);
    Frame(kFrame);
    const double before = time->GetCurTime();
    time->DidFinishLoadingLevel();
    Frame(3.0);
    EXPECT_EQ(time->GetCurTime(), before);
    Frame(3.0);
    EXPECT_NEAR(time->GetCurTime() - before, 0.02, 1e-7);
}

TEST_F(TimeManagerTest, SmoothDeltaTime_FirstStepAfterResetTakesTheDelta_ThenSmooths)
{
    Frame(kFrame);
    Frame(kFrame);
    // The nominal step after a reset leaves the weight at 0: the next delta is taken as it is.
    Frame(0.1);
    EXPECT_NEAR(time->GetSmoothDeltaTime(), 0.1f, 1e-6);
    Frame(0.05);
    // Weight 0.2 -> 0.36: k = 0.2 / 0.36.
    const float k = 0.2f / 0.36f;
    EXPECT_NEAR(time->GetSmoothDeltaTime(), 0.05f * k + (1.0f - k) * 0.1f, 1e-6);
}

TEST_F(TimeManagerTest, RealtimeSinceStartup_CountsFromTheLastReset)
{
    AdvanceClock(4.0);
    EXPECT_DOUBLE_EQ(time->GetRealtimeSinceStartup(), 4.0);
    time->ResetTime();
    AdvanceClock(1.5);
    EXPECT_DOUBLE_EQ(time->GetRealtimeSinceStartup(), 1.5);
}

TEST_F(TimeManagerTest, StoredFields_RoundTripInOrder_AndAwakeDerivesTheFixedInverse)
{
    time->SetFixedDeltaTime(0.04f);
    time->SetMaximumDeltaTime(0.25f);
    time->SetTimeScale(0.75f);
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*time, bytes, 0);
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(FloatBits(bytes, 0), 0.04f);
    EXPECT_EQ(FloatBits(bytes, 4), 0.25f);
    EXPECT_EQ(FloatBits(bytes, 8), 0.75f);

    TimeManager* copy = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ReadObjectFromArray(*copy, bytes, 0);
    copy->AwakeAfterLoad(0);
    EXPECT_EQ(copy->GetFixedDeltaTime(), 0.04f);
    EXPECT_FLOAT_EQ(copy->GetFixedTimeHolder().invDeltaTime, 25.0f);
    EXPECT_EQ(copy->GetFixedTimeHolder().smoothDeltaTime, 0.04f);
    EXPECT_EQ(copy->GetMaximumDeltaTime(), 0.25f);
    EXPECT_EQ(copy->GetTimeScale(), 0.75f);
}

TEST_F(TimeManagerTest, TypeTree_ThreeFloatsWithTheStoredMetaFlag)
{
    TypeTree tree;
    GenerateTypeTree(*time, tree, 0);
    EXPECT_EQ(tree.name, "Base");
    EXPECT_EQ(tree.type, "TimeManager");
    const char* names[] = {"Fixed Timestep", "Maximum Allowed Timestep", "m_TimeScale"};
    ASSERT_EQ(tree.children.size(), 3u);
    int i = 0;
    for (const TypeTree& child : tree.children)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(child.name, names[i]);
        EXPECT_EQ(child.type, "float");
        EXPECT_EQ(child.metaFlags & kTimeManagerFieldMetaFlags, kTimeManagerFieldMetaFlags);
        ++i;
    }
}

TEST_F(TimeManagerTest, Construction_DefaultsAndTheGameClockReadsTheManager)
{
    EXPECT_FLOAT_EQ(time->GetFixedDeltaTime(), 0.02f);
    EXPECT_FLOAT_EQ(time->GetMaximumDeltaTime(), kMaximumStep);
    EXPECT_EQ(time->GetTimeScale(), 1.0f);
    EXPECT_EQ(time->GetFrameCount(), 0);
    EXPECT_EQ(GetTimeManagerPtr(), time);
}
