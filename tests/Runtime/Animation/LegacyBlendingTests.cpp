#include "Runtime/Animation/AnimationState.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "tests/Runtime/Animation/LegacyAnimationFixture.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{
class BlendingTest : public LegacyAnimationFixture
{
protected:
    // A looping clip that holds the hero's x at the value.
    AnimationClip* HoldX(const std::string& name, float value)
    {
        AnimationClip* clip = NewClip(name.c_str(), kWrapLoop);
        SetCurve(*clip, "", 4, "m_LocalPosition.x", Linear({{0, value}, {1, value}}));
        return clip;
    }
    // Plays the state at a fixed weight and layer, without fading.
    static void Hold(Animation& animation, const std::string& name, float weight, int layer = 0)
    {
        AnimationState* state = animation.GetState(name);
        ASSERT_NE(state, nullptr) << name;
        state->SetEnabled(true);
        state->SetWeightImmediate(weight, false);
        state->SetLayer(layer);
    }
};

struct LooseState
{
    int layer;
    float weight;
};

// States made by hand for the weight functions, in the order given.
std::vector<std::unique_ptr<AnimationState>> MakeStates(const std::vector<LooseState>& wanted)
{
    std::vector<std::unique_ptr<AnimationState>> states;
    for (const LooseState& loose : wanted)
    {
        auto state = std::make_unique<AnimationState>();
        state->Init("s", nullptr, 0.0, kWrapLoop, false);
        state->SetLayer(loose.layer);
        state->SetWeight(loose.weight);
        states.push_back(std::move(state));
    }
    return states;
}

TEST(LayerWeightsTest, HigherLayersTakeWeightFirst_AndEveryCurvesWeightsSumToOne)
{
    const struct
    {
        const char* what;
        std::vector<LooseState> states;
        uint32_t participation;
        std::vector<float> expected;
    } cases[] = {
        {"one state drives fully", {{0, 0.5f}}, 0x1, {1.0f}},
        {"a layer under 1 leaves the rest", {{1, 0.7f}, {0, 1.0f}}, 0x3, {0.7f, 0.3f}},
        {"a full layer leaves nothing", {{1, 1.0f}, {1, 1.0f}, {0, 1.0f}}, 0x7, {0.5f, 0.5f, 0.0f}},
        {"one layer is normalised", {{0, 0.2f}, {0, 0.2f}}, 0x3, {0.5f, 0.5f}},
        {"only participants count", {{1, 1.0f}, {0, 1.0f}}, 0x2, {0.0f, 1.0f}},
        // A state that does not drive the curve sits between two layers: it
        // must not join the lower layer's states to the higher one's group.
        {"layers stay apart past a non-participant", {{2, 1.0f}, {1, 1.0f}, {1, 1.0f}}, 0x5, {1.0f, 0.0f, 0.0f}},
        {"nothing weighs", {{0, 0.0f}, {0, 0.0f}}, 0x3, {0.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto owned = MakeStates(c.states);
        std::vector<const AnimationState*> states;
        for (const auto& state : owned)
            states.push_back(state.get());
        std::vector<float> weights(states.size(), -1.0f);
        Animation::CalculateLayerWeights(states.data(), int(states.size()), weights.data(), c.participation);
        for (size_t i = 0; i < weights.size(); ++i)
            EXPECT_NEAR(weights[i], c.expected[i], 1e-6f) << "state " << i;
    }
}

TEST_F(BlendingTest, StatesSortByDescendingLayer_ThenByDescendingName)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = AddAnimation(*hero, {HoldX("b", 1), HoldX("a", 2), HoldX("c", 3), HoldX("ab", 4)});
    animation->GetState("c")->SetLayer(1);
    Hold(*animation, "a", 1.0f);
    animation->Sample();
    std::vector<std::string> order;
    for (const AnimationState* state : animation->GetStates())
        order.push_back(state->GetName());
    EXPECT_EQ(order, (std::vector<std::string>{"c", "b", "ab", "a"}));
}

TEST_F(BlendingTest, LayeredWeightsReachTheTransform)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = AddAnimation(*hero, {HoldX("base", 10), HoldX("over", 20)});
    Hold(*animation, "base", 1.0f, 0);
    Hold(*animation, "over", 0.7f, 1);
    animation->Sample();
    EXPECT_NEAR(LocalPosition(*hero).x, 0.7f * 20 + 0.3f * 10, 1e-4f);
    // A lone state at a small weight still drives its curves fully.
    animation->GetState("over")->Stop();
    animation->GetState("base")->SetWeight(0.2f);
    animation->Sample();
    EXPECT_NEAR(LocalPosition(*hero).x, 10.0f, 1e-5f);
}

TEST_F(BlendingTest, AStateTooLightToSample_WritesNothing)
{
    GameObject* hero = NewGameObject("Hero");
    hero->GetTransform()->SetLocalPosition(Vector3f(5, 0, 0));
    Animation* animation = AddAnimation(*hero, {HoldX("faint", 9)});
    Hold(*animation, "faint", 0.00005f);
    animation->Sample();
    AdvanceTo(0.1);
    EXPECT_EQ(LocalPosition(*hero).x, 5.0f);
}

TEST_F(BlendingTest, OppositeQuaternionsOfOneRotation_BlendToIt)
{
    GameObject* hero = NewGameObject("Hero");
    const float s = std::sqrt(0.5f);
    const Quaternionf q(0, s, 0, s);
    AnimationClip* plus = NewClip("plus", kWrapLoop);
    AnimationClip* minus = NewClip("minus", kWrapLoop);
    const char* components[] = {"m_LocalRotation.x", "m_LocalRotation.y", "m_LocalRotation.z", "m_LocalRotation.w"};
    for (int i = 0; i < 4; ++i)
    {
        SetCurve(*plus, "", 4, components[i], Linear({{0, q[i]}, {1, q[i]}}));
        SetCurve(*minus, "", 4, components[i], Linear({{0, -q[i]}, {1, -q[i]}}));
    }
    Animation* animation = AddAnimation(*hero, {plus, minus});
    Hold(*animation, "plus", 1.0f);
    Hold(*animation, "minus", 1.0f);
    animation->Sample();
    const Quaternionf result = hero->GetTransform()->GetLocalRotation();
    EXPECT_NEAR(std::fabs(Dot(result, q)), 1.0f, 1e-5f);
}

// A lone state writes its rotation normalised and its scale with the scale
// type worked out again, as the blend of several states does.
TEST_F(BlendingTest, ALoneState_WritesItsRotationNormalised_AndItsScaleWithItsType)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* pose = NewClip("pose", kWrapLoop);
    const float rotation[] = {0.0f, 1.2f, 0.0f, 1.6f};
    const char* rotationNames[] = {"m_LocalRotation.x", "m_LocalRotation.y", "m_LocalRotation.z", "m_LocalRotation.w"};
    const float scale[] = {-1.0f, 2.0f, 2.0f};
    const char* scaleNames[] = {"m_LocalScale.x", "m_LocalScale.y", "m_LocalScale.z"};
    for (int i = 0; i < 4; ++i)
        SetCurve(*pose, "", 4, rotationNames[i], Linear({{0, rotation[i]}, {1, rotation[i]}}));
    for (int i = 0; i < 3; ++i)
        SetCurve(*pose, "", 4, scaleNames[i], Linear({{0, scale[i]}, {1, scale[i]}}));
    Animation* animation = AddAnimation(*hero, {pose});
    Hold(*animation, "pose", 0.5f);
    animation->Sample();
    const Quaternionf written = hero->GetTransform()->GetLocalRotation();
    EXPECT_NEAR(written.y, 0.6f, 1e-6f);
    EXPECT_NEAR(written.w, 0.8f, 1e-6f);
    EXPECT_EQ(hero->GetTransform()->GetLocalScale(), Vector3f(-1, 2, 2));
    EXPECT_EQ(hero->GetTransform()->GetLocalScaleType(), kNonUniformScaleTransform | kOddNegativeScaleTransform);
}

TEST_F(BlendingTest, ACurveOfOneKey_MovesNothing)
{
    GameObject* hero = NewGameObject("Hero");
    hero->GetTransform()->SetLocalPosition(Vector3f(5, 6, 7));
    AnimationClip* still = NewClip("still", kWrapLoop);
    SetCurve(*still, "", 4, "m_LocalPosition.x", Linear({{0.5f, 1}}));
    Animation* animation = AddAnimation(*hero, {still}, still);
    ASSERT_TRUE(animation->IsPlaying());
    AdvanceTo(0.25);
    EXPECT_EQ(LocalPosition(*hero), Vector3f(5, 6, 7));
}

// With more than 32 states taking part the general pass runs; it gives what
// the masked pass gives for the same weights.
TEST_F(BlendingTest, ThirtyThreeStates_TakeTheGeneralPass_WithTheSameResult)
{
    GameObject* hero = NewGameObject("Hero");
    std::vector<AnimationClip*> clips;
    float sum = 0.0f;
    for (int i = 0; i < 33; ++i)
    {
        clips.push_back(HoldX("clip" + std::to_string(i), float(i)));
        sum += float(i);
    }
    Animation* animation = AddAnimation(*hero, {});
    for (AnimationClip* clip : clips)
        animation->AddClip(clip, clip->GetName());
    for (AnimationClip* clip : clips)
        Hold(*animation, clip->GetName(), 1.0f);
    animation->Sample();
    EXPECT_NEAR(LocalPosition(*hero).x, sum / 33.0f, 1e-4f);
    animation->GetState("clip32")->Stop();
    animation->Sample();
    EXPECT_NEAR(LocalPosition(*hero).x, (sum - 32.0f) / 32.0f, 1e-4f);
}

TEST_F(BlendingTest, FieldCurves_TellTheirObjectOncePerRunOfWrites)
{
    GameObject* hero = NewGameObject("Hero");
    GameObject* arm = NewGameObject("Arm", hero);
    AnimatedDial* heroDial = AddDial(*hero);
    AnimatedDial* armDial = AddDial(*arm);
    AnimationClip* glow = NewClip("glow", kWrapLoop);
    SetCurve(*glow, "", AnimatedDial::kClassID, "m_Level", Linear({{0, 0}, {1, 1}}));
    SetCurve(*glow, "", AnimatedDial::kClassID, "m_Lit", Linear({{0, 1}, {1, 1}}));
    SetCurve(*glow, "Arm", AnimatedDial::kClassID, "m_Level", Linear({{0, 2}, {1, 4}}));
    Animation* animation = AddAnimation(*hero, {glow});
    Hold(*animation, "glow", 1.0f);
    animation->GetState("glow")->SetTime(0.5f);
    animation->Sample();
    EXPECT_FLOAT_EQ(heroDial->level, 0.5f);
    EXPECT_TRUE(heroDial->lit);
    EXPECT_FLOAT_EQ(armDial->level, 3.0f);
    EXPECT_EQ(heroDial->awakeModes, std::vector<int>{0});
    EXPECT_EQ(armDial->awakeModes, std::vector<int>{0});
}

TEST_F(BlendingTest, TheAnimatedTransformsAreToldTheyChanged)
{
    GameObject* hero = NewGameObject("Hero");
    AddDial(*hero);
    Animation* animation = AddAnimation(*hero, {HoldX("walk", 3)});
    Hold(*animation, "walk", 1.0f);
    const int before = TransformMessages();
    animation->Sample();
    EXPECT_EQ(TransformMessages(), before + 1);
    EXPECT_EQ(animation->GetTransformChangeMask(), 1);
}

// A destroyed target is noticed at the next sample: the bindings are made
// anew without it.
TEST_F(BlendingTest, ADestroyedTarget_IsDroppedAtTheNextSample)
{
    GameObject* hero = NewGameObject("Hero");
    GameObject* arm = NewGameObject("Arm", hero);
    AnimationClip* wave = NewClip("wave", kWrapLoop);
    SetCurve(*wave, "Arm", 4, "m_LocalPosition.x", Linear({{0, 1}, {1, 1}}));
    SetCurve(*wave, "", 4, "m_LocalPosition.y", Linear({{0, 2}, {1, 2}}));
    Animation* animation = AddAnimation(*hero, {wave});
    Hold(*animation, "wave", 1.0f);
    animation->Sample();
    EXPECT_EQ(LocalPosition(*arm).x, 1.0f);
    DestroyGameObjectHierarchy(*arm);
    hero->GetTransform()->SetLocalPosition(Vector3f(0, 0, 0));
    animation->Sample();
    EXPECT_EQ(LocalPosition(*hero).y, 2.0f);
    ASSERT_EQ(animation->GetBoundCurves().size(), 2u);
    EXPECT_EQ(animation->GetBoundCurves()[0].bindType, kLegacyUnbound);
}

// Hero, Arm below it and Hand below Arm, each moved along x by one looping
// clip (the hero at 1, the arm at 2, the hand at 3 units a second), playing.
struct Rig
{
    GameObject* hero;
    GameObject* arm;
    GameObject* hand;
    Animation* animation;
};

class PlayingRigTest : public BlendingTest
{
protected:
    // At scale 1, so that the children's places reach the world.
    GameObject* NewBone(const char* name, GameObject* parent = nullptr)
    {
        GameObject* bone = NewGameObject(name, parent);
        bone->GetTransform()->SetLocalScale(Vector3f(1, 1, 1));
        return bone;
    }

    Rig NewRig()
    {
        Rig rig{};
        rig.hero = NewBone("Hero");
        rig.arm = NewBone("Arm", rig.hero);
        rig.hand = NewBone("Hand", rig.arm);
        AnimationClip* wave = NewClip("wave", kWrapLoop);
        SetCurve(*wave, "", 4, "m_LocalPosition.x", Linear({{0, 0}, {1, 1}}));
        SetCurve(*wave, "Arm", 4, "m_LocalPosition.x", Linear({{0, 0}, {1, 2}}));
        SetCurve(*wave, "Arm/Hand", 4, "m_LocalPosition.x", Linear({{0, 0}, {1, 3}}));
        rig.animation = AddAnimation(*rig.hero, {wave}, wave);
        return rig;
    }

    static int UnboundSlots(const Animation& animation)
    {
        int unbound = 0;
        for (const LegacyCurveTarget& target : animation.GetBoundCurves())
            unbound += target.bindType == kLegacyUnbound ? 1 : 0;
        return unbound;
    }

    // The world x as the renderers read it: through the kept world matrix.
    static float WorldX(GameObject& gameObject)
    {
        return gameObject.GetTransform()->GetLocalToWorldMatrix().Get(0, 3);
    }
};

TEST_F(PlayingRigTest, TargetsDestroyedMidPlay_AreDropped_AndTheOthersPlayOn)
{
    Rig rig = NewRig();
    AdvanceTo(0.25);
    EXPECT_FLOAT_EQ(LocalPosition(*rig.hand).x, 0.75f);

    DestroyGameObjectHierarchy(*rig.hand);
    AdvanceTo(0.5);
    EXPECT_FLOAT_EQ(LocalPosition(*rig.hero).x, 0.5f);
    EXPECT_FLOAT_EQ(LocalPosition(*rig.arm).x, 1.0f);
    EXPECT_FLOAT_EQ(WorldX(*rig.arm), 1.5f);
    EXPECT_EQ(UnboundSlots(*rig.animation), 1);

    // A bone made anew under the old name waits for the next binding.
    GameObject* hand = NewBone("Hand", rig.arm);
    AdvanceTo(0.625);
    EXPECT_EQ(UnboundSlots(*rig.animation), 1);
    EXPECT_FLOAT_EQ(LocalPosition(*hand).x, 0.0f);
    AnimationClip* still = NewClip("still", kWrapLoop);
    SetCurve(*still, "Arm/Hand", 4, "m_LocalPosition.y", Linear({{0, 5}, {1, 5}}));
    rig.animation->AddClip(still, "still");
    AdvanceTo(0.75);
    EXPECT_EQ(UnboundSlots(*rig.animation), 0);
    EXPECT_FLOAT_EQ(LocalPosition(*hand).x, 2.25f);
}

// The component may go before the bones it drives, and the bones before the
// component: neither order may reach what has gone.
TEST_F(PlayingRigTest, TheComponentAndItsTargets_GoInEitherOrder)
{
    Rig first = NewRig();
    AdvanceTo(0.25);
    const auto hooked = [&](GameObject* bone)
    { return bone->GetTransform()->HasEventCallback(&Animation::BoundTargetEvent, first.animation); };
    EXPECT_TRUE(hooked(first.hero) && hooked(first.arm) && hooked(first.hand));
    DestroyObjectWithChecks(first.animation);
    EXPECT_FALSE(hooked(first.hero) || hooked(first.arm) || hooked(first.hand));
    DestroyGameObjectHierarchy(*first.hero);
    AdvanceTo(0.5);

    Rig second = NewRig();
    AdvanceTo(0.75);
    DestroyGameObjectHierarchy(*second.arm);
    DestroyGameObjectHierarchy(*second.hero);
    AdvanceTo(1.0);

    Rig third = NewRig();
    AdvanceTo(1.25);
    EXPECT_FLOAT_EQ(LocalPosition(*third.hand).x, 0.75f);
}

// A bone moved elsewhere keeps the binding it had (nothing is bound anew):
// it is still driven, and its world placement follows its new parent and the
// values written to it every frame. A transform that joins a driven bone is
// told of every change as a child of it, and a listener that joins is told too.
TEST_F(PlayingRigTest, ABoneReparentedMidPlay_IsStillDrivenAndToldItChanged)
{
    Rig rig = NewRig();
    GameObject* stand = NewBone("Stand");
    stand->GetTransform()->SetLocalPosition(Vector3f(10, 0, 0));
    AdvanceTo(0.25);
    EXPECT_FLOAT_EQ(WorldX(*rig.hand), 0.25f + 0.5f + 0.75f);

    rig.hand->GetTransform()->SetParent(stand->GetTransform(), kSetParentDefault);
    for (const double t : {0.375, 0.5, 0.625})
    {
        SCOPED_TRACE(t);
        AdvanceTo(t);
        EXPECT_FLOAT_EQ(LocalPosition(*rig.hand).x, 3.0f * float(t));
        EXPECT_FLOAT_EQ(WorldX(*rig.hand), 10.0f + 3.0f * float(t));
        EXPECT_FLOAT_EQ(WorldX(*rig.arm), 3.0f * float(t));
    }
    EXPECT_EQ(UnboundSlots(*rig.animation), 0);

    GameObject* sword = NewBone("Sword", rig.arm);
    sword->GetTransform()->SetLocalPosition(Vector3f(0, 1, 0));
    AdvanceTo(0.75);
    EXPECT_FLOAT_EQ(WorldX(*sword), 0.75f + 1.5f);
    sword->GetTransform()->SetHasChanged(false);
    AdvanceTo(0.875);
    EXPECT_TRUE(sword->GetTransform()->GetHasChanged());
    EXPECT_FLOAT_EQ(WorldX(*sword), 0.875f + 1.75f);

    AddDial(*sword);
    const int before = TransformMessages();
    AdvanceTo(0.9375);
    EXPECT_EQ(TransformMessages(), before + 1);
}
} // namespace
