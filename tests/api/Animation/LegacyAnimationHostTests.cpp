// The legacy player with scripts: clip events fired as its states pass them
// (and handlers that change the playback), the managed Animation API, and
// curves that drive script fields.
#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationBinder.h"
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationModule.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"
#include "tests/api/Support/EngineHostFixture.h"
#include "tests/support/enginehost/TestGameClock.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Journal = std::vector<std::string>;

class LegacyAnimationHost : public EngineHostFixture
{
protected:
    LegacyAnimationHost() { Options().registerExtraClasses = &RegisterAnimationClasses; }

    void SetUp() override
    {
        EngineHostFixture::SetUp();
        CreateAnimationBindingCache();
        CreateAnimationBinder();
    }
    void TearDown() override
    {
        DestroyAnimationBinder();
        DestroyAnimationBindingCache();
        EngineHostFixture::TearDown();
    }

    static AnimationCurve Ramp(float length)
    {
        AnimationCurve curve;
        Keyframe start(0.0f, 0.0f);
        Keyframe end(length, length);
        start.outSlope = end.inSlope = 1.0f;
        curve.AddKey(start);
        curve.AddKey(end);
        return curve;
    }

    // A clip of one second with events of the method at the times; each
    // event's float is its time.
    AnimationClip* EventClip(const char* name, int wrapMode, const char* method, std::vector<float> times)
    {
        auto* clip = static_cast<AnimationClip*>(EngineHost::NewLooseObject(AnimationClip::kClassID));
        clip->SetName(name);
        clip->SetWrapMode(wrapMode);
        const AnimationCurve curve = Ramp(1.0f);
        clip->SetCurve("", 4, PPtr<MonoScript>(), "m_LocalPosition.x", &curve);
        for (const float time : times)
        {
            AnimationEvent event;
            event.time = time;
            event.functionName = method;
            event.floatParameter = time;
            clip->AddEvent(event);
        }
        return clip;
    }

    // The component with the clip, on an object with the event script, playing it.
    Animation* Play(GameObject& gameObject, AnimationClip& clip)
    {
        AddScript(gameObject, "ClipEvents");
        auto* animation = static_cast<Animation*>(EngineHost::NewLooseObject(Animation::kClassID));
        animation->SetClips({PPtr<AnimationClip>(&clip)});
        gameObject.AttachComponent(*animation);
        animation->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        animation->Play(clip.GetName(), Animation::kStopSameLayer);
        return animation;
    }

    // One manager pass at the clock's new time.
    static void Update(double time)
    {
        TestGameClock::SetTime(time);
        GetAnimationManager()->UpdateList(false, time);
    }
};

TEST_F(LegacyAnimationHost, ALoopThatWrapsInOneUpdate_FiresTheEventsBeforeTheEndThenThoseAfterTheStart)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = Play(*hero, *EventClip("walk", kWrapLoop, "Mark", {0.2f, 0.9f}));
    AnimationState* state = animation->GetState("walk");
    state->SetTime(0.8f);
    TakeJournal();
    Update(0.5);
    EXPECT_EQ(TakeJournal(), (Journal{"mark 0.9", "mark 0.2"}));
    EXPECT_NEAR(state->GetWrappedTime(), 0.3f, 1e-5f);
    EXPECT_NEAR(hero->GetTransform()->GetLocalPosition().x, 0.3f, 1e-5f);
}

// After a jump past the last event the walk starts beyond the list, not at
// the cursor a wrap left behind: nothing fires until the loop comes round.
TEST_F(LegacyAnimationHost, AJumpPastTheLastEvent_FiresNothingUntilTheLoopComesRound)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = Play(*hero, *EventClip("walk", kWrapLoop, "Mark", {0.2f}));
    AnimationState* state = animation->GetState("walk");
    TakeJournal();
    Update(1.1);
    EXPECT_EQ(TakeJournal(), Journal{"mark 0.2"});
    state->SetTime(0.8f);
    Update(1.2);
    EXPECT_EQ(TakeJournal(), Journal{});
    Update(1.5);
    EXPECT_EQ(TakeJournal(), Journal{"mark 0.2"});
}

TEST_F(LegacyAnimationHost, AnEventAtThePassesEnd_Fires_AndAOnceClipsStopEventFiresAsItEnds)
{
    GameObject* hero = NewGameObject("Hero");
    Play(*hero, *EventClip("walk", kWrapOnce, "Mark", {0.5f, 1.0f}));
    TakeJournal();
    Update(0.5);
    EXPECT_EQ(TakeJournal(), Journal{"mark 0.5"});
    Update(0.9);
    EXPECT_EQ(TakeJournal(), Journal{});
    Update(1.2);
    EXPECT_EQ(TakeJournal(), Journal{"mark 1"});
}

// Ping-pong runs up and down the clip: a pass that turns at an end fires the
// events up to it, then those on the way back (an event at the end once).
TEST_F(LegacyAnimationHost, PingPong_FiresTheEventsOnBothSidesOfATurn)
{
    const struct
    {
        const char* what;
        float from;
        double to;
        Journal expected;
    } cases[] = {
        {"rising", 0.1f, 0.3, {"mark 0.25"}},
        {"turning at the stop", 0.7f, 0.6, {"mark 0.75", "mark 1", "mark 0.75"}},
        {"falling", 1.2f, 0.1, {"mark 0.75"}},
        {"turning at the start", 1.8f, 0.5, {"mark 0", "mark 0.25"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        TestGameClock::SetTime(0.0);
        GameObject* hero = NewGameObject("Hero");
        Animation* animation = Play(*hero, *EventClip("walk", kWrapPingPong, "Mark", {0.0f, 0.25f, 0.75f, 1.0f}));
        animation->GetState("walk")->SetTime(c.from);
        TakeJournal();
        Update(c.to);
        EXPECT_EQ(TakeJournal(), c.expected);
        DestroyGameObjectHierarchy(*hero);
    }
}

TEST_F(LegacyAnimationHost, AHandlerThatStopsTheSpeed_ParksTheStateAtItsEvent_UntilItMovesOn)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = Play(*hero, *EventClip("walk", kWrapLoop, "Park", {0.5f}));
    AnimationState* state = animation->GetState("walk");
    TakeJournal();
    Update(0.7);
    EXPECT_EQ(TakeJournal(), Journal{"park 0.5"});
    EXPECT_FLOAT_EQ(float(state->GetTime()), 0.5f);
    EXPECT_FLOAT_EQ(state->GetWrappedTime(), 0.5f);
    EXPECT_FLOAT_EQ(hero->GetTransform()->GetLocalPosition().x, 0.5f);
    Update(1.0);
    EXPECT_FLOAT_EQ(float(state->GetTime()), 0.5f);
    state->SetSpeed(1.0f);
    Update(1.2);
    EXPECT_EQ(TakeJournal(), Journal{}) << "the parked event does not fire again";
    EXPECT_NEAR(state->GetWrappedTime(), 0.7f, 1e-5f);
}

// A handler that turns a ping-pong state round on its way back from the stop
// leaves it at the event: its time is one that folds to the event's place.
TEST_F(LegacyAnimationHost, AHandlerThatReversesAPingPongAfterATurn_LeavesItsTimeAtTheEventsPlace)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = Play(*hero, *EventClip("walk", kWrapPingPong, "Reverse", {0.75f}));
    AnimationState* state = animation->GetState("walk");
    state->SetTime(0.8f);
    TakeJournal();
    Update(0.5);
    EXPECT_EQ(TakeJournal(), Journal{"reverse 0.75"});
    EXPECT_FLOAT_EQ(state->GetWrappedTime(), 0.75f);
    EXPECT_NEAR(WrapAnimationTime(float(state->GetTime()), state->GetClipRange(), kWrapPingPong), 0.75f, 1e-5f);
    EXPECT_LT(state->GetSpeed(), 0.0f);
    Update(0.6);
    EXPECT_EQ(TakeJournal(), Journal{});
    EXPECT_NEAR(state->GetWrappedTime(), 0.85f, 1e-5f) << "it runs back up towards the stop";
}

// The handler removes the clip whose event it handles: the state goes once
// the update is over, and nothing is read from it after.
TEST_F(LegacyAnimationHost, AHandlerThatRemovesItsOwnClip_EndsTheStateAfterTheUpdate)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = Play(*hero, *EventClip("walk", kWrapLoop, "RemoveOwnClip", {0.25f, 0.5f}));
    TakeJournal();
    Update(0.6);
    EXPECT_EQ(TakeJournal(), Journal{"remove 0.25"});
    EXPECT_EQ(animation->GetClipCount(), 0);
    EXPECT_EQ(animation->GetStateCount(), 0);
    Update(1.0);
    EXPECT_EQ(TakeJournal(), Journal{});
}

TEST_F(LegacyAnimationHost, TheManagedAPI_PlaysAScriptMadeClip_AndItsStateObjectFollowsTheState)
{
    GameObject* hero = NewGameObject("Hero");
    EXPECT_EQ(Call("AnimationScenarios", "PlayRamp", {Wrapper(hero)}),
              "played True playing True True length 2 wrap Loop clips 1");
    Update(0.5);
    EXPECT_EQ(Call("AnimationScenarios", "ReadWalk", {Wrapper(hero)}), "time 0.5 x 0.5");
    Update(2.25);
    EXPECT_EQ(Call("AnimationScenarios", "ReadWalk", {Wrapper(hero)}), "time 2.25 x 0.25");
    float time = 1.5f;
    EXPECT_EQ(Call("AnimationScenarios", "SampleAt", {Wrapper(hero), &time}), "x 1.5");
    EXPECT_EQ(Call("AnimationScenarios", "RemoveAndRead", {Wrapper(hero)}), "length 0 name '' states 0 found False");
    EXPECT_TRUE(LoggedContaining("rror").empty());
}

TEST_F(LegacyAnimationHost, StatesByIndexAndName_ClipRanges_AndBounds)
{
    GameObject* hero = NewGameObject("Hero");
    EXPECT_EQ(Call("AnimationScenarios", "StatesClipsAndBounds", {Wrapper(hero)}),
              "states 2 below NexilException 'Animation State out of bounds!' at count NexilException 'Animation "
              "State out of bounds!' first walk clip True none True range 0-2 bounds 0,0,0 0,0,0 clip 1,2,3 1,2,3 no type NullReferenceException '(null)' "
              "info True True");
}

// A cross-fade by name only fades over 0.3 s: half-way after 0.15 s.
TEST_F(LegacyAnimationHost, CrossFadeByNameOnly_FadesOverTheDefaultLength)
{
    GameObject* hero = NewGameObject("Hero");
    EXPECT_EQ(Call("AnimationScenarios", "CrossFadeToRun", {Wrapper(hero)}), "fading");
    Update(0.15);
    EXPECT_EQ(Call("AnimationScenarios", "Weights", {Wrapper(hero)}), "walk 0.5 run 0.5");
    Update(0.3);
    EXPECT_EQ(Call("AnimationScenarios", "Weights", {Wrapper(hero)}), "walk 0 run 1");
}

// A script's own event: its setters read back, the clip fires the copy it
// took when added (not the later edits), the handler sees the firing state,
// and a null event raises.
TEST_F(LegacyAnimationHost, AScriptMadeEvent_IsCopiedIntoTheClip_AndFiresWithItsState)
{
    GameObject* hero = NewGameObject("Hero");
    AddScript(*hero, "ClipEvents");
    EXPECT_EQ(Call("AnimationScenarios", "PlayScriptEvent", {Wrapper(hero)}),
              "Described 0.5 hello 7 True 1 state True null NullReferenceException '(null)'");
    TakeJournal();
    Update(0.75);
    EXPECT_EQ(TakeJournal(), Journal{"event walk Described 0.5 hello 7"});
    EXPECT_EQ(Call("ClipEvents", "LastEventAfterItsCall"), "state True name ''");
}

TEST_F(LegacyAnimationHost, SampleAnimation_PosesTheObjectWithAScriptMadeClip)
{
    GameObject* hero = NewGameObject("Hero");
    EXPECT_EQ(Call("AnimationScenarios", "SampleAnimation", {Wrapper(hero)}), "x 0.5");
}

// A float curve of a script field goes through the script's managed
// instance: the legacy binder finds the field by the script's layout.
TEST_F(LegacyAnimationHost, ScriptFieldCurves_WriteIntoTheScriptsInstance)
{
    GameObject* hero = NewGameObject("Hero");
    AddScript(*hero, "FieldHolder");
    EXPECT_EQ(Call("AnimationScenarios", "SampleField", {Wrapper(hero)}), "level 2 lit True count 0");
}

// The binding cache keeps one table per script class: two classes, two
// tables; a compiled binding of a script's field writes the instance.
TEST_F(LegacyAnimationHost, TheBindingCache_KeepsATablePerScriptClass_AndItsTargetsWriteTheInstance)
{
    GameObject* hero = NewGameObject("Hero");
    MonoBehaviour* holder = AddScript(*hero, "FieldHolder");
    MonoBehaviour* other = AddScript(*hero, "OtherFieldHolder");
    AnimationBindingCache& cache = *GetAnimationBindingCache();
    const struct
    {
        MonoBehaviour* behaviour;
        const char* field;
        int expected;
    } cases[] = {
        {holder, "level", kAnimationFloatValueType},
        {holder, "lit", kAnimationBoolValueType},
        {holder, "count", -1},
        {other, "other", kAnimationFloatValueType},
        {other, "level", -1},
    };
    std::vector<CurveTarget> targets;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.field);
        GenericBinding binding;
        binding.classID = MonoBehaviour::kClassID;
        binding.script = c.behaviour->GetScript().GetInstanceID();
        binding.attribute = ComputeCRC32(c.field);
        CurveTarget target;
        EXPECT_EQ(cache.BindGenericBinding(binding, *hero->GetTransform(), target), c.expected);
        if (c.expected != -1)
            targets.push_back(target);
    }
    EXPECT_EQ(cache.GetScriptTableCount(), 2u);
    ASSERT_EQ(targets.size(), 3u);
    SetCurveFloatValue(targets[0], 0.75f);
    SetCurveFloatValue(targets[1], 1.0f);
    EXPECT_EQ(Call("FieldHolder", "DescribeOf", {Wrapper(holder)}), "level 0.75 lit True count 0");
    EXPECT_FLOAT_EQ(GetCurveFloatValue(targets[0]), 0.75f);
    cache.ClearScriptTables();
    EXPECT_EQ(cache.GetScriptTableCount(), 0u);
}
} // namespace
