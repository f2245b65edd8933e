// A generic clip's root motion between two evaluations: the direct delta,
// the wrap across a looping clip's end or start, the orientation offset, the
// level and the loop-blend settings.
#include "Runtime/Animation/motive/ClipMotion.h"
#include "Runtime/Animation/motive/HumanoidCurveNames.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace motive;
using namespace motive_fixtures;

namespace
{
// Shared state for the motion cases: a looping-capable clip, its sampling memory and the start and
// stop transforms that a wrap passes through. Each test gets its own instance, so changes to the
// constant don't reach other tests.
class ClipMotionTest : public ::testing::Test
{
protected:
    // A clip from 0 to 2 s whose motion moves along x and y and turns about Y
    // (sampled at 1 frame per second), starting and stopping where its curves do.
    void SetUp() override
    {
        constant = arena.ClipOfLength(0.0f, 2.0f);
        Clip* clip = arena.New<Clip>();
        clip->m_DenseClip.m_FrameCount = 3;
        clip->m_DenseClip.m_CurveCount = 7;
        clip->m_DenseClip.m_SampleRate = 1.0f;
        // Frames of T.x, T.y, T.z, Q.x, Q.y, Q.z, Q.w.
        arena.Fill(clip->m_DenseClip.m_SampleArray,
                   {0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f,   //
                    1.0f, 1.5f, 0.5f, 0.3f, 0.2f, 0.0f, 0.9f,   //
                    3.0f, 2.0f, 1.0f, 0.0f, 0.5f, 0.0f, 0.8f});
        constant->m_Clip.Set(clip);
        // An entry of -1 means that the channel has no curve. Every entry is cleared first so that
        // nothing but the seven motion channels is bound, to curves 0 to 6 in the order of the
        // samples.
        for (int32_t& entry : constant->m_IndexArray)
            entry = -1;
        for (int i = 0; i < 7; ++i)
            constant->m_IndexArray[size_t(kMotionChannels + i)] = i;
        memory = CreateClipMemory(*clip, 7, allocator);
        // Yawed samples the clip, so the curves, the index table and the memory must be in place
        // before these two lines.
        constant->m_MotionStartX = Yawed(0.0f);
        constant->m_MotionStopX = Yawed(2.0f);
        // The unusual scale makes it visible where the stop transform's scale ends up: it is
        // passed on in the result's stop, but must not leak into the delta.
        constant->m_MotionStopX.s = float4(3, 3, 3, 1);
        // Compiled clips keep their original height by default: the plain cases below do not.
        constant->m_KeepOriginalPositionY = false;
    }
    void TearDown() override { DestroyClipMemory(memory, allocator); }

    // The motion transform at a clip time, its rotation reduced to the turn about Y.
    xform Yawed(float time)
    {
        // Dropping x and z and normalizing keeps the turn about Y. At time 1 the samples (0.3,
        // 0.2, 0, 0.9) become about (0, 0.217, 0, 0.976).
        xform x = GetClipMotionX(*constant, *memory, time);
        x.q = QuatNormalize({0.0f, x.q.y, 0.0f, x.q.w});
        return x;
    }

    // Times are given in clip lengths, not seconds: 0.3 is 0.6 s in this clip of 2 s. A new result
    // is used on each run, so nothing carries over from an earlier one.
    MotionResult Run(float previous, float current)
    {
        ClipEvaluationInput input;
        input.m_PreviousTime = previous;
        input.m_Time = current;
        MotionResult motion;
        ComputeClipMotion(*constant, input, motion, *memory);
        return motion;
    }

    BlobArena arena;
    memory::MotiveAllocator allocator{kMemAnimation};
    ClipMuscleConstant* constant = nullptr;
    ClipMemory* memory = nullptr;
};
} // namespace

TEST_F(ClipMotionTest, TheDelta_RunsDirectly_OrAcrossTheLoopWhenTheTimeWrapped)
{
    struct Case
    {
        const char* what;
        bool loop;
        float previous, current;
        // Clip times of the two evaluations and which wrap: 0 none, 1 forward, -1 backward.
        float from, to;
        int wrap;
    };
    // When looping, the fractions of the two times are compared, and a difference of more than
    // half a cycle counts as a wrap. From 0.9 to 1.1 the fraction changes by -0.8, so the clip
    // passed its end. From 0.9 to 1.41 it changes by -0.49, which is taken as a direct step back.
    // From 0.3 to 0.9 it changes by +0.6, a step backward across the start.
    const Case cases[] = {
        {"plain", false, 0.1f, 0.3f, 0.2f, 0.6f, 0},
        {"forward across the end", true, 0.9f, 1.1f, 1.8f, 0.2f, 1},
        {"half a cycle back is direct", true, 0.9f, 1.41f, 1.8f, 0.82f, 0},
        {"forward wrap from 0.7 to 0.1", true, 0.7f, 0.1f, 1.4f, 0.2f, 1},
        {"backward across the start", true, 0.3f, 0.9f, 0.6f, 1.8f, -1},
        {"not looping clamps", false, 0.9f, 1.1f, 1.8f, 2.0f, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        constant->m_LoopTime = c.loop;
        const MotionResult motion = Run(c.previous, c.current);
        const xform previous = Yawed(c.from);
        const xform current = Yawed(c.to);
        xform expected = ComposeXform(RigidInverse(previous), current);
        if (c.wrap != 0)
        {
            const xform& through = c.wrap > 0 ? constant->m_MotionStopX : constant->m_MotionStartX;
            const xform& from = c.wrap > 0 ? constant->m_MotionStartX : constant->m_MotionStopX;
            // The path runs from the previous transform to the edge it leaves by, then from the
            // opposite edge to the current one. For 1.8 s to 0.2 s, leaving turns aside, x gains 3
            // - 2.6 up to the stop and 0.2 - 0 after the start, 0.6 in all. The direct difference
            // would be -2.4.
            expected = ComposeXform(ComposeXform(ComposeXform(RigidInverse(previous), through), RigidInverse(from)),
                                    current);
        }
        expected.s = float4(1, 1, 1, 1);
        ExpectNearXform(motion.m_DX, expected);
        ExpectNearXform(motion.m_MotionX, current);
        ExpectNear4(motion.m_MotionStopX.s, float4(3, 3, 3, 1));
    }
}

TEST_F(ClipMotionTest, WithoutMotionChannels_OnlyTheDeltaAndMotionAreReset)
{
    // Clearing the first motion channel is enough for the clip to count as having no motion,
    // although the other six are still bound.
    constant->m_IndexArray[kMotionChannels] = -1;
    MotionResult motion;
    motion.m_MotionStartX.t = float4(5, 0, 0, 0);
    motion.m_DX.t = float4(1, 1, 1, 0);
    ComputeClipMotion(*constant, ClipEvaluationInput{}, motion, *memory);
    EXPECT_EQ(motion.m_DX, xform{});
    EXPECT_EQ(motion.m_MotionX, xform{});
    EXPECT_EQ(motion.m_MotionStartX.t, float4(5, 0, 0, 0));
}

TEST_F(ClipMotionTest, TheOffsetTurns_TheLevelLifts_AndLoopBlendingFlattens)
{
    // The offset is in degrees and becomes (0, sin(a/2), 0, cos(a/2)); 20 degrees gives sin 10 =
    // 0.173648. An unlimited 200 degrees would give a negative w, so the positive w below shows
    // that the angle is held under 180.
    EXPECT_EQ(OrientationOffsetRotation(0.0f), float4(0, 0, 0, 1));
    ExpectNear4(OrientationOffsetRotation(90.0f), float4(0, 0.707107f, 0, 0.707107f));
    ExpectNear4(OrientationOffsetRotation(20.0f), float4(0, 0.173648f, 0, 0.984808f));
    const float4 beyond = OrientationOffsetRotation(200.0f);
    EXPECT_NEAR(beyond.y, 1.0f, 1e-6f);
    EXPECT_GT(beyond.w, 0.0f) << "just short of a half turn";

    const MotionResult plain = Run(0.1f, 0.3f);
    // With the start at identity, the start in the result is the offset rotation alone.
    constant->m_MotionStartX = xform{};
    constant->m_OrientationOffsetY = 90.0f;
    ExpectNear4(Run(0.1f, 0.3f).m_MotionStartX.q, float4(0, 0.707107f, 0, 0.707107f));
    constant->m_OrientationOffsetY = 0.0f;
    // The settings live in the shared constant, so each block undoes its own before the next is
    // compared with the plain run.
    constant->m_MotionStartX = Yawed(0.0f);

    // The level raises the motion and the stop alike, here from a height of 1.3 to 1.55 at 0.6 s.
    // It cancels out between two evaluations, so the delta stays the same.
    constant->m_Level = 0.25f;
    const MotionResult lifted = Run(0.1f, 0.3f);
    EXPECT_NEAR(lifted.m_MotionX.t.y, plain.m_MotionX.t.y + 0.25f, 1e-5f);
    EXPECT_NEAR(lifted.m_MotionStopX.t.y, plain.m_MotionStopX.t.y + 0.25f, 1e-5f);
    ExpectNearXform(lifted.m_DX, plain.m_DX);
    constant->m_Level = 0.0f;

    // Blending the height holds the motion at the start's height, which leaves no vertical delta.
    // Keeping the original height as well moves the reference to 0.
    constant->m_LoopBlendPositionY = true;
    const MotionResult flat = Run(0.1f, 0.3f);
    EXPECT_EQ(flat.m_DX.t.y, 0.0f);
    EXPECT_FLOAT_EQ(flat.m_MotionX.t.y, constant->m_MotionStartX.t.y);
    constant->m_KeepOriginalPositionY = true;
    EXPECT_FLOAT_EQ(Run(0.1f, 0.3f).m_MotionStopX.t.y, 0.0f);
    constant->m_LoopBlendPositionY = false;
    constant->m_KeepOriginalPositionY = false;

    // The same pair of settings for the turn: the motion takes the start's rotation, or identity
    // when the original orientation is kept, and the delta doesn't turn.
    constant->m_LoopBlendOrientation = true;
    const MotionResult unturned = Run(0.1f, 0.3f);
    EXPECT_EQ(unturned.m_DX.q, float4(0, 0, 0, 1));
    ExpectNear4(unturned.m_MotionX.q, constant->m_MotionStartX.q);
    constant->m_KeepOriginalOrientation = true;
    ExpectNear4(Run(0.1f, 0.3f).m_MotionX.q, float4(0, 0, 0, 1));
}
