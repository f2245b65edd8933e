/*
 * Tests how a legacy animation state keeps its time and weight. The first test calls the wrap
 * function directly. The others add clips to an Animation, take the state by its clip's name and
 * move the clock with AdvanceTo, whose argument is an absolute time and not a step. What they then
 * check on the state is the outcome of those updates: wrapped time, fades, stopping at the end,
 * and the removal of queued clones.
 */
#include "Runtime/Animation/AnimationState.h"
#include "tests/Runtime/Animation/LegacyAnimationFixture.h"

#include <cmath>
#include <limits>

namespace
{
using StateTest = LegacyAnimationFixture;

TEST(WrapAnimationTimeTest, FoldsOrHoldsTimesOutsideTheRangeByWrapMode)
{
    const std::pair<float, float> range(0.0f, 2.0f);
    // With the range 0 to 2, looping takes -0.5 to 1.5 and the exact multiple 4.0 to the start.
    // Ping-pong has a period of 4: 2.5 is 0.5 past the end and comes back to 1.5, while 4.5 is 0.5
    // into the next period. Once and clamp-forever hold the nearer end. The default mode and the
    // unknown mode 3 leave the time as it is.
    const struct
    {
        int wrapMode;
        float time;
        float expected;
    } cases[] = {
        {kWrapLoop, 2.5f, 0.5f},
        {kWrapLoop, -0.5f, 1.5f},
        {kWrapLoop, 4.0f, 0.0f},
        {kWrapLoop, 1.0f, 1.0f},
        {kWrapPingPong, 2.5f, 1.5f},
        {kWrapPingPong, 4.5f, 0.5f},
        {kWrapPingPong, -0.5f, 0.5f},
        {kWrapOnce, 3.0f, 2.0f},
        {kWrapOnce, -1.0f, 0.0f},
        {kWrapClampForever, 3.0f, 2.0f},
        {kWrapDefault, 3.0f, 3.0f},
        {kWrapDefault, -1.0f, -1.0f},
        {3, 5.0f, 5.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.wrapMode << " at " << c.time);
        EXPECT_FLOAT_EQ(WrapAnimationTime(c.time, range, c.wrapMode), c.expected);
    }
    // A range that starts later folds about its own start; an empty one holds its start.
    EXPECT_FLOAT_EQ(WrapAnimationTime(2.25f, {0.5f, 2.0f}, kWrapLoop), 0.75f);
    EXPECT_FLOAT_EQ(WrapAnimationTime(5.0f, {1.0f, 1.0f}, kWrapLoop), 1.0f);
    EXPECT_FLOAT_EQ(WrapAnimationTime(5.0f, {1.0f, 1.0f}, kWrapPingPong), 1.0f);
}

TEST_F(StateTest, AtSpeedZero_TimeStands_ButAFadeRunsOnRealTime)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* walk = NewClip("walk", kWrapLoop);
    SetCurve(*walk, "", 4, "m_LocalPosition.x", Linear({{0, 0}, {1, 1}}));
    Animation* animation = AddAnimation(*hero, {walk});
    // Fades from 0 to 1 over one second, so half a second of clock time must give 0.5 even though
    // the state's own time does not move.
    animation->Blend("walk", 1.0f, 1.0f);
    AnimationState* state = animation->GetState("walk");
    state->SetSpeed(0.0f);
    AdvanceTo(0.5);
    EXPECT_EQ(state->GetTime(), 0.0);
    EXPECT_NEAR(state->GetWeight(), 0.5f, 1e-5f);
}

TEST_F(StateTest, AFadeOfNoLength_ReachesItsTargetInTheNextUpdate)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* walk = NewClip("walk", kWrapLoop);
    SetCurve(*walk, "", 4, "m_LocalPosition.x", Linear({{0, 0}, {1, 1}}));
    Animation* animation = AddAnimation(*hero, {walk});
    animation->Blend("walk", 0.6f, 0.0f);
    AdvanceTo(0.01);
    EXPECT_FLOAT_EQ(animation->GetState("walk")->GetWeight(), 0.6f);
    EXPECT_FALSE(animation->GetState("walk")->IsFading());
}

// A once clip cross-faded in over 0.3 s fades out over its last 0.3 s and
// stops when it passes its end; that update still shows its last frame.
TEST_F(StateTest, AOnceClipWithACrossFade_FadesOutOverItsLastStretch_AndShowsItsLastFrame)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* attack = NewClip("attack", kWrapOnce);
    SetCurve(*attack, "", 4, "m_LocalPosition.x", Linear({{0, 0}, {1, 1}}));
    Animation* animation = AddAnimation(*hero, {attack});
    animation->CrossFade("attack", 0.3f, Animation::kStopSameLayer);
    AnimationState* state = animation->GetState("attack");
    // The last step is 0.70, where the remaining 0.3 s still equals the fade length and the weight
    // is therefore full. The limit of 0.71 leaves room for the rounding of the summed steps.
    for (double t = 0.05; t < 0.71; t += 0.05)
        AdvanceTo(t);
    EXPECT_FLOAT_EQ(state->GetWeight(), 1.0f);
    AdvanceTo(0.85);
    // The weight is the time left over the fade length: (1 - 0.85) / 0.3 = 0.5, and at 0.95 it is
    // 0.05 / 0.3 = 1/6.
    EXPECT_NEAR(state->GetWeight(), 0.5f, 1e-4f) << "half-way through the fade-out";
    AdvanceTo(0.95);
    EXPECT_TRUE(state->IsEnabled());
    EXPECT_NEAR(state->GetWeight(), 1.0f / 6.0f, 1e-4f);
    AdvanceTo(1.05);
    EXPECT_FALSE(state->IsEnabled());
    EXPECT_EQ(state->GetWeight(), 0.0f);
    // The weight already reads 0, yet the object stands at the clip's end. The pose must be
    // sampled before the stopped state drops out.
    EXPECT_FLOAT_EQ(LocalPosition(*hero).x, 1.0f) << "the final frame is sampled";
}

TEST_F(StateTest, WithoutAFade_AOnceClipStopsAsSoonAsItPassesItsEnd)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* attack = NewClip("attack", kWrapOnce);
    SetCurve(*attack, "", 4, "m_LocalPosition.x", Linear({{0, 0}, {1, 1}}));
    Animation* animation = AddAnimation(*hero, {attack});
    animation->Play("attack", Animation::kStopSameLayer);
    AdvanceTo(0.99);
    EXPECT_TRUE(animation->IsPlaying());
    AdvanceTo(1.01);
    EXPECT_FALSE(animation->IsPlaying());
    // Exactly 1, neither the 0.99 of the update before nor a value past the end: the last sample
    // is taken at the clip's stop time.
    EXPECT_FLOAT_EQ(LocalPosition(*hero).x, 1.0f);
}

TEST_F(StateTest, NormalisedValuesUseTheRangesStop_NotItsSpan)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* late = NewClip("late");
    // Keys at 0.5 and 2.0 make the stop, 2.0, differ from the span, 1.5, so the two ways of
    // normalising give different results.
    SetCurve(*late, "", 4, "m_LocalPosition.x", Linear({{0.5f, 0}, {2.0f, 1}}));
    Animation* animation = AddAnimation(*hero, {late});
    AnimationState* state = animation->GetState("late");
    // 0.5 * 2.0 = 1.0. Measured over the span it would be 0.5 + 0.5 * 1.5 = 1.25.
    state->SetNormalizedTime(0.5f);
    EXPECT_FLOAT_EQ(float(state->GetTime()), 1.0f);
    EXPECT_FLOAT_EQ(state->GetNormalizedTime(), 0.5f);
    EXPECT_FLOAT_EQ(state->GetLength(), 2.0f);
    // Speed is scaled by the stop as well: 0.25 * 2.0 = 0.5.
    state->SetNormalizedSpeed(0.25f);
    EXPECT_FLOAT_EQ(state->GetSpeed(), 0.5f);
}

TEST_F(StateTest, AnUnknownWrapMode_IsReportedOnEveryMovingUpdate_AndTimeRunsAsByDefault)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* walk = NewClip("walk");
    SetCurve(*walk, "", 4, "m_LocalPosition.x", Linear({{0, 0}, {1, 1}}));
    Animation* animation = AddAnimation(*hero, {walk});
    AnimationState* state = animation->GetState("walk");
    animation->Play("walk", Animation::kStopSameLayer);
    state->SetWrapMode(3);
    AdvanceTo(0.25);
    AdvanceTo(0.5);
    EXPECT_EQ(Log().CountOf("Unknown wrapMode"), 2);
    EXPECT_FLOAT_EQ(float(state->GetTime()), 0.5f);
    EXPECT_FLOAT_EQ(state->GetWrappedTime(), 0.5f);
    state->SetSpeed(0.0f);
    AdvanceTo(0.75);
    EXPECT_EQ(Log().CountOf("Unknown wrapMode"), 2) << "no report while time stands";
}

// A clip whose keys all sit at one time has an empty range: looping and
// ping-ponging it hold the start instead of dividing by its length.
TEST_F(StateTest, AnEmptyRangeUnderLoopOrPingPong_StaysAtItsStart_WithoutNaN)
{
    for (const int mode : {kWrapLoop, kWrapPingPong})
    {
        SCOPED_TRACE(mode);
        // The clock is set back because each pass advances to 0.3 and 0.7 again, on a new object.
        SetTime(0.0);
        GameObject* hero = NewGameObject("Hero");
        AnimationClip* pose = NewClip("pose", mode);
        // A single key at time 0 gives a range from 0 to 0, so both the wrap length and the stop
        // used for normalising are zero.
        SetCurve(*pose, "", 4, "m_LocalPosition.x", Linear({{0, 3}}));
        Animation* animation = AddAnimation(*hero, {pose});
        animation->Play("pose", Animation::kStopSameLayer);
        AnimationState* state = animation->GetState("pose");
        AdvanceTo(0.3);
        AdvanceTo(0.7);
        EXPECT_EQ(state->GetWrappedTime(), 0.0f);
        EXPECT_TRUE(std::isfinite(float(state->GetTime())));
        EXPECT_EQ(state->GetNormalizedTime(), 0.0f);
        EXPECT_TRUE(state->IsEnabled());
    }
}

TEST_F(StateTest, StoppingKeepsWeightAndLayer_AndAQueuedCloneThatStopsPlayingIsMarkedToGo)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* walk = NewClip("walk", kWrapLoop);
    SetCurve(*walk, "", 4, "m_LocalPosition.x", Linear({{0, 0}, {1, 1}}));
    Animation* animation = AddAnimation(*hero, {walk});
    AnimationState* state = animation->GetState("walk");
    animation->Play("walk", Animation::kStopSameLayer);
    // The layer is changed after Play, so the checks show that Stop keeps it and that the clone
    // below takes it over.
    state->SetLayer(2);
    AdvanceTo(0.4);
    // Stop disables the state and rewinds its time. The state itself stays with the component,
    // since only queued clones are marked for removal.
    state->Stop();
    EXPECT_FALSE(state->IsEnabled());
    EXPECT_EQ(state->GetTime(), 0.0);
    EXPECT_EQ(state->GetWeight(), 1.0f);
    EXPECT_EQ(state->GetLayer(), 2);
    EXPECT_FALSE(state->IsMarkedForRemoval());

    AnimationState* clone = animation->PlayQueued("walk", 0.0f, Animation::kPlayNow, Animation::kStopSameLayer);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "walk - Queued Clone");
    EXPECT_EQ(clone->GetParentName(), "walk");
    EXPECT_EQ(clone->GetLayer(), 2);
    EXPECT_TRUE(clone->IsEnabled());
    // Stopping only marks the clone. It still exists on the next line, but after the following
    // update the pointer must not be used.
    clone->Stop();
    EXPECT_TRUE(clone->IsMarkedForRemoval());
    AdvanceTo(0.5);
    EXPECT_EQ(animation->GetStateCount(), 1) << "the next update destroys it";
}

TEST_F(StateTest, AStateOfADestroyedClip_KeepsItsTimeButForgetsTheClip)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* walk = NewClip("walk", kWrapLoop);
    SetCurve(*walk, "", 4, "m_LocalPosition.x", Linear({{0, 0}, {1, 1}}));
    Animation* animation = AddAnimation(*hero, {walk});
    animation->Play("walk", Animation::kStopSameLayer);
    AnimationState* state = animation->GetState("walk");
    AdvanceTo(0.25);
    // The clip goes while its state is playing. The state drops its pointer and raises the rebind
    // flag, since its curves can no longer be bound as before.
    DeleteObjectImmediate(walk);
    EXPECT_EQ(state->GetClip(), nullptr);
    EXPECT_NE(state->GetDirtyMask() & AnimationState::kDirtyRebind, 0);
    AdvanceTo(0.5);
    // Time runs on from 0.25 to 0.5 without a clip. The state can also still be found as "walk",
    // which the queued play below relies on.
    EXPECT_FLOAT_EQ(float(state->GetTime()), 0.5f);
    // A clone of it is made without a name.
    AnimationState* clone = animation->PlayQueued("walk", 0.0f, Animation::kCompleteOthers, 0);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "");
}
} // namespace
