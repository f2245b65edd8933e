/*
 * Samples clips onto a GameObject at a given time and checks what is written to its transform and
 * to an animated component. Clips are built from short linear curves, so the expected value can be
 * read off the time. One test installs a hook through which an attached animator may claim a clip;
 * a refusal sends the sampling back to the clip's own curves.
 */
#include "Runtime/Animation/SampleAnimation.h"
#include "tests/Runtime/Animation/LegacyAnimationFixture.h"

#include <optional>

namespace
{
// Stands for the state-machine animator: it takes the clips it is told to.
class ClipTakingAnimator : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(ClipTakingAnimator, Behaviour, 95, false)
public:
    ClipTakingAnimator(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    // The one clip the hook claims. While it is null, every clip is refused.
    AnimationClip* accepted = nullptr;
    std::vector<float> sampledTimes;
};

// Returning true claims the clip and keeps the legacy curves from being applied; false leaves it
// to them. The cast is unchecked, so the hook may be called only with a ClipTakingAnimator.
bool AnimatorSample(Component& animator, AnimationClip& clip, float time)
{
    auto& taker = static_cast<ClipTakingAnimator&>(animator);
    if (&clip != taker.accepted)
        return false;
    taker.sampledTimes.push_back(time);
    return true;
}

class SampleAnimationTest : public LegacyAnimationFixture
{
protected:
    void RegisterExtraClasses() override
    {
        // Object::Produce makes the animator from its class ID, so the class has to be registered
        // first.
        Object::RegisterClassCallbacks(ClipTakingAnimator::kClassID, &ClipTakingAnimator::RegisterClass, nullptr,
                                       nullptr, nullptr);
    }
    void TearDown() override
    {
        // The link goes before the base fixture tears down, so the hooks do not outlast the test's
        // objects.
        sampleLink.reset();
        LegacyAnimationFixture::TearDown();
    }
    // x equals the time between 0 and 1 s. Past the end, x therefore shows directly which time the
    // wrap mode chose.
    AnimationClip* Ramp(int wrapMode)
    {
        AnimationClip* clip = NewClip("ramp", wrapMode);
        SetCurve(*clip, "", 4, "m_LocalPosition.x", Linear({{0, 0}, {1, 1}}));
        return clip;
    }
    std::optional<SampleAnimationLink> sampleLink;
};

TEST_F(SampleAnimationTest, PastTheEnd_LoopWrapsTheTimeAndOnceHoldsTheEnd)
{
    GameObject* hero = NewGameObject("Hero");
    const struct
    {
        int wrapMode;
        // At 1.25 s, looping gives 1.25 - 1 = 0.25, once holds the last key at 1, and ping-pong
        // runs back to 2 - 1.25 = 0.75.
        float expected;
    } cases[] = {{kWrapLoop, 0.25f}, {kWrapOnce, 1.0f}, {kWrapPingPong, 0.75f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.wrapMode);
        SampleAnimation(*hero, *Ramp(c.wrapMode), 1.25f);
        EXPECT_FLOAT_EQ(LocalPosition(*hero).x, c.expected);
    }
}

TEST_F(SampleAnimationTest, ACurveOfOneKeyIsSkipped_AndAZeroRotationIsWrittenAsTheIdentity)
{
    GameObject* hero = NewGameObject("Hero");
    // The starting position and rotation differ from the defaults, so an untouched value can be
    // told from one that was written.
    hero->GetTransform()->SetLocalPosition(Vector3f(5, 0, 0));
    hero->GetTransform()->SetLocalRotation(Quaternionf(0, 1, 0, 0));
    AnimationClip* clip = NewClip("odd");
    SetCurve(*clip, "", 4, "m_LocalPosition.x", Linear({{0, 9}}));
    // Four zero curves sample to a quaternion of length 0, which cannot be normalized.
    for (const char* component : {"m_LocalRotation.x", "m_LocalRotation.y", "m_LocalRotation.z", "m_LocalRotation.w"})
        SetCurve(*clip, "", 4, component, Linear({{0, 0}, {1, 0}}));
    SampleAnimation(*hero, *clip, 0.5f);
    EXPECT_EQ(LocalPosition(*hero).x, 5.0f);
    EXPECT_EQ(hero->GetTransform()->GetLocalRotation(), Quaternionf(0, 0, 0, 1));
}

TEST_F(SampleAnimationTest, FieldCurvesAreWrittenAndTheirObjectToldOnce_MissingTargetsSkipped)
{
    GameObject* hero = NewGameObject("Hero");
    AnimatedDial* dial = AddDial(*hero);
    AnimationClip* clip = NewClip("glow");
    SetCurve(*clip, "", AnimatedDial::kClassID, "m_Level", Linear({{0, 0}, {1, 2}}));
    // This path names no child, and the next curve names no field of the dial. Neither may stop
    // the first curve from being applied.
    SetCurve(*clip, "Nobody", AnimatedDial::kClassID, "m_Level", Linear({{0, 0}, {1, 2}}));
    SetCurve(*clip, "", AnimatedDial::kClassID, "m_Missing", Linear({{0, 0}, {1, 2}}));
    SampleAnimation(*hero, *clip, 0.5f);
    EXPECT_FLOAT_EQ(dial->level, 1.0f);
    // Comparing the whole vector checks the mode and also that there was exactly one call.
    EXPECT_EQ(dial->awakeModes, std::vector<int>{16});
}

TEST_F(SampleAnimationTest, AnAnimatorThatTakesTheClip_PosesAlone_OthersFallBackToTheLegacyCurves)
{
    SampleAnimationHooks hooks;
    hooks.animatorSampleAnimation = &AnimatorSample;
    sampleLink.emplace(hooks);
    GameObject* hero = NewGameObject("Hero");
    auto* animator = static_cast<ClipTakingAnimator*>(
        Object::Produce(ClipTakingAnimator::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    hero->AttachComponent(*animator);
    AnimationClip* taken = Ramp(kWrapLoop);
    // Same curve and wrap mode as the other clip, so only the clip's identity can make the results
    // differ.
    AnimationClip* legacy = Ramp(kWrapLoop);
    animator->accepted = taken;
    SampleAnimation(*hero, *taken, 1.25f);
    // The looped curve would have given 0.25, so 0 shows that it was not applied.
    EXPECT_EQ(LocalPosition(*hero).x, 0.0f);
    EXPECT_EQ(animator->sampledTimes, std::vector<float>{1.25f}) << "the animator gets the unwrapped time";
    SampleAnimation(*hero, *legacy, 1.25f);
    EXPECT_FLOAT_EQ(LocalPosition(*hero).x, 0.25f);
}
} // namespace
