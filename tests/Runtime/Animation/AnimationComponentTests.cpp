/*
 * Exercises the legacy Animation component on a test clock: playing, fading, queueing, clip
 * removal, culling, the manager's update passes, the stored form and network access. Clips are
 * built so that the sampled x position gives away the clip time, which lets a test check timing by
 * reading a transform. A typical test attaches clips to an object, starts states by name, moves
 * the clock and then reads weights, times, counts or logged messages. AdvanceTo moves the clock
 * and updates, while SetTime moves it alone, so a test using SetTime must trigger the update
 * itself.
 */
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/AnimationStateNetworkProvider.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Animation/LegacyAnimationFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
// The missing state's name is part of the text, so this constant fits only lookups of 'run'. Tests
// that compare against it must ask for exactly that name.
const char* const kNotFound = "The animation state run could not be played because it couldn't be found!\nPlease "
                              "attach an animation clip with the name 'run' or call this function only for existing "
                              "animations.";

// Adds a clip builder and a stepped clock to the legacy fixture, so tests can state expected
// positions directly in seconds.
class ComponentTest : public LegacyAnimationFixture
{
protected:
    // A clip that moves x from 0 to length over its length.
    AnimationClip* Ramp(const char* name, int wrapMode, float length = 1.0f)
    {
        AnimationClip* clip = NewClip(name, wrapMode);
        // Key values equal key times, so x reads back as the wrapped clip time. With length 2 in
        // loop mode, 2.5 s gives 0.5.
        SetCurve(*clip, "", 4, "m_LocalPosition.x", Linear({{0, 0}, {length, length}}));
        return clip;
    }
    // Advances in steps of the given length up to the time.
    void RunTo(double end, double step = 0.05)
    {
        // The clock is read once, and the first update lies one step after it. The 1e-9 slack
        // keeps rounding from dropping the last step. The end is hit only if the distance is a
        // whole number of steps: from 1.02 to 2.1 the last update is at 2.07, and a distance
        // shorter than a step runs nothing.
        for (double t = Now() + step; t < end + 1e-9; t += step)
            AdvanceTo(t);
    }
};

TEST_F(ComponentTest, TheDefaultClipPlaysWhenTheComponentAwakes_AndItsStateTimeAdvances)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* walk = Ramp("walk", kWrapLoop, 2.0f);
    // The last argument names the default clip, which is why the state plays without any call to
    // Play.
    Animation* animation = AddAnimation(*hero, {walk}, walk);
    EXPECT_TRUE(animation->IsPlayingByName("walk"));
    EXPECT_TRUE(animation->IsLinked());
    AdvanceTo(0.5);
    EXPECT_FLOAT_EQ(LocalPosition(*hero).x, 0.5f);
    // One large jump must wrap as well as small steps do: 2.5 s in a 2 s clip is 0.5 again.
    AdvanceTo(2.5);
    EXPECT_FLOAT_EQ(LocalPosition(*hero).x, 0.5f) << "looped";
}

TEST_F(ComponentTest, PlayingAStateAgain_DoesNotRestartIt)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = AddAnimation(*hero, {Ramp("walk", kWrapLoop)});
    EXPECT_TRUE(animation->Play("walk", Animation::kStopSameLayer));
    AdvanceTo(0.5);
    // Lowering the weight first shows what the second Play does change: the weight returns to 1
    // while the time stays at 0.5.
    animation->GetState("walk")->SetWeight(0.4f);
    animation->Play("walk", Animation::kStopSameLayer);
    EXPECT_FLOAT_EQ(float(animation->GetState("walk")->GetTime()), 0.5f);
    EXPECT_EQ(animation->GetState("walk")->GetWeight(), 1.0f);
}

TEST_F(ComponentTest, ACrossFadeFadesTheLayerOut_AndStopsAllLayersOnlyWhenAsked)
{
    for (const int mode : {Animation::kStopSameLayer, Animation::kStopAllLayers})
    {
        SCOPED_TRACE(mode);
        // Puts the clock back so that the second mode meets the same fade times with a fresh
        // object and component.
        SetTime(0.0);
        GameObject* hero = NewGameObject("Hero");
        Animation* animation =
            AddAnimation(*hero, {Ramp("walk", kWrapLoop), Ramp("run", kWrapLoop), Ramp("wave", kWrapLoop)});
        // On layer 1, wave is out of reach of a stop limited to layer 0, so its enabled flag at
        // the end tells the two modes apart.
        animation->GetState("wave")->SetLayer(1);
        animation->Play("walk", Animation::kStopSameLayer);
        animation->Play("wave", Animation::kStopSameLayer);
        AdvanceTo(0.1);
        // The fade runs from 0.1 to 0.4. At 0.25 it is 0.15 / 0.3 = half done, so both weights are
        // 0.5, and 0.45 lies past its end.
        animation->CrossFade("run", 0.3f, mode);
        AdvanceTo(0.25);
        EXPECT_NEAR(animation->GetState("walk")->GetWeight(), 0.5f, 1e-4f);
        EXPECT_NEAR(animation->GetState("run")->GetWeight(), 0.5f, 1e-4f);
        AdvanceTo(0.45);
        EXPECT_FALSE(animation->GetState("walk")->IsEnabled()) << "stopped once faded out";
        EXPECT_EQ(animation->GetState("walk")->GetWeight(), 0.0f);
        EXPECT_EQ(animation->GetState("run")->GetWeight(), 1.0f);
        EXPECT_EQ(animation->GetState("wave")->IsEnabled(), mode == Animation::kStopSameLayer);
    }
}

TEST_F(ComponentTest, AQueuedPlay_StartsInTheUpdateTheOnceClipBeforeItStops)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = AddAnimation(*hero, {Ramp("a", kWrapOnce), Ramp("b", kWrapLoop)});
    animation->Play("a", Animation::kStopSameLayer);
    // PlayQueued returns a new state, not the one named 'b'. The clone stays disabled until the
    // other states have finished.
    AnimationState* clone = animation->PlayQueued("b", 0.0f, Animation::kCompleteOthers, Animation::kStopSameLayer);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetName(), "b - Queued Clone");
    EXPECT_FALSE(clone->IsEnabled());
    RunTo(0.95);
    EXPECT_FALSE(clone->IsEnabled());
    EXPECT_EQ(animation->GetQueueLength(), 1);
    // The 1 s clip has run out by 1.02. The same update stops it and starts the clone, so there is
    // no update in which neither plays.
    AdvanceTo(1.02);
    EXPECT_FALSE(animation->GetState("a")->IsEnabled());
    EXPECT_TRUE(clone->IsEnabled());
    EXPECT_EQ(animation->GetQueueLength(), 0);
    // The clone has a longer name of its own, yet a query for the source state's name also finds
    // it.
    EXPECT_TRUE(animation->IsPlayingByName("b"));
}

TEST_F(ComponentTest, StoppingAQueuedStateByName_DropsItsEntryAndItsClone)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = AddAnimation(*hero, {Ramp("a", kWrapOnce), Ramp("b", kWrapLoop)});
    animation->Play("a", Animation::kStopSameLayer);
    animation->PlayQueued("b", 0.0f, Animation::kCompleteOthers, Animation::kStopSameLayer);
    // Two states come from the clips and the third is the queued clone.
    EXPECT_EQ(animation->GetStateCount(), 3);
    // Stopping by the source name also cancels a clone that has not started. The queue entry goes
    // at once, without waiting for an update.
    animation->StopByName("b");
    EXPECT_EQ(animation->GetQueueLength(), 0);
    // Runs past the end of 'a', the moment at which a leftover entry would have started its clone.
    RunTo(1.2);
    EXPECT_FALSE(animation->IsPlayingByName("b"));
    EXPECT_EQ(animation->GetStateCount(), 2);
}

TEST_F(ComponentTest, TwoClonesOfOneState_KeepItsNamePlayingWhileEitherPlays)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = AddAnimation(*hero, {Ramp("a", kWrapOnce), Ramp("b", kWrapOnce)});
    animation->Play("a", Animation::kStopSameLayer);
    AnimationState* first = animation->PlayQueued("b", 0.0f, Animation::kCompleteOthers, 0);
    AnimationState* second = animation->PlayQueued("b", 0.0f, Animation::kCompleteOthers, 0);
    // Clones of one state share a name, so only the returned pointers tell them apart.
    EXPECT_EQ(first->GetName(), second->GetName());
    AdvanceTo(1.02);
    EXPECT_TRUE(first->IsEnabled());
    // The second clone has to wait for the first one too, so a single update does not start both.
    EXPECT_FALSE(second->IsEnabled());
    EXPECT_TRUE(animation->IsPlayingByName("b"));
    // Updates run up to 2.07. The first clone started at 1.02 and lasts 1 s, so by then the second
    // has taken over. The clone pointers are not used from here on, because finished clones are
    // destroyed.
    RunTo(2.1);
    EXPECT_TRUE(animation->IsPlayingByName("b")) << "the second clone plays on";
    RunTo(3.2);
    EXPECT_FALSE(animation->IsPlayingByName("b"));
    EXPECT_EQ(animation->GetStateCount(), 2) << "both clones are gone";
}

// Queueing and stopping over and over must not pile up clones that never play.
TEST_F(ComponentTest, RepeatedQueueAndStop_LeavesTheStateCountFlat)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = AddAnimation(*hero, {Ramp("a", kWrapOnce), Ramp("b", kWrapLoop)});
    for (int i = 0; i < 100; ++i)
    {
        animation->Play("a", Animation::kStopSameLayer);
        animation->PlayQueued("b", 0.0f, Animation::kCompleteOthers, 0);
        animation->Stop();
        // An update runs only in every tenth round. After the one at i = 90, nine rounds queue and
        // stop without any update, so the count cannot depend on updates alone to stay low.
        if (i % 10 == 0)
            AdvanceTo(Now() + 0.01);
    }
    // One stopped clone may still be waiting for cleanup, hence the limit of 3. The next update
    // must bring the count down to the two clip states.
    EXPECT_LE(animation->GetStateCount(), 3);
    AdvanceTo(Now() + 0.01);
    EXPECT_EQ(animation->GetStateCount(), 2);
}

TEST_F(ComponentTest, AddClipWithFrames_CutsThePartOfTheClipShiftedToStart)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* source = Ramp("long", kWrapOnce);
    // At 30 frames per second, frames 10 to 20 span 1/3 s to 2/3 s of the source. The cut clip
    // therefore covers 0 to 1/3 s.
    source->SetSampleRate(30.0f);
    Animation* animation = AddAnimation(*hero, {source});
    animation->AddClip(source, "part", 10, 20, false);
    EXPECT_EQ(animation->GetClipCount(), 2);
    AnimationState* part = animation->GetState("part");
    ASSERT_NE(part, nullptr);
    AnimationClip* clip = part->GetClip();
    // The cut must be a clip of its own; the source stays in the list beside it.
    ASSERT_NE(clip, source);
    EXPECT_STREQ(clip->GetName(), "part");
    EXPECT_NEAR(clip->GetRange().first, 0.0f, 1e-6f);
    EXPECT_NEAR(clip->GetRange().second, 1.0f / 3.0f, 1e-5f);
    // Enabling the state and setting its weight by hand lets Sample evaluate it at a chosen time
    // without moving the clock.
    part->SetEnabled(true);
    part->SetWeightImmediate(1.0f, false);
    animation->Sample();
    // Only the key times are shifted, not the values: time 0 of the part is frame 10 of the
    // source, where x is 1/3. At 1/3 s it is frame 20, where x is 2/3.
    EXPECT_NEAR(LocalPosition(*hero).x, 1.0f / 3.0f, 1e-5f);
    part->SetTime(1.0f / 3.0f);
    animation->Sample();
    EXPECT_NEAR(LocalPosition(*hero).x, 2.0f / 3.0f, 1e-5f);

    // Without a frame rate there are no frames to cut.
    source->SetSampleRate(0.0f);
    // The refused cut must leave nothing behind, neither a clip nor a state, and it reports the
    // reason once.
    animation->AddClip(source, "none", 1, 2, false);
    EXPECT_EQ(animation->GetClipCount(), 2);
    EXPECT_EQ(animation->GetState("none"), nullptr);
    EXPECT_EQ(Log().CountContaining("has no frame rate"), 1);
}

TEST_F(ComponentTest, RemovingAClip_DestroysItsStatesAndTheirQueuedClones)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* a = Ramp("a", kWrapOnce);
    AnimationClip* b = Ramp("b", kWrapLoop);
    Animation* animation = AddAnimation(*hero, {a, b});
    animation->Play("a", Animation::kStopSameLayer);
    animation->PlayQueued("b", 0.0f, Animation::kCompleteOthers, 0);
    // No update runs before the checks below, so the state, its clone and the queue entry must all
    // be gone when the call returns.
    animation->RemoveClip(b);
    EXPECT_EQ(animation->GetClipCount(), 1);
    EXPECT_EQ(animation->GetStateCount(), 1);
    EXPECT_EQ(animation->GetQueueLength(), 0);
    // Plays 'a' past its end, where the queued clone would have started. The removal by name then
    // empties the component.
    RunTo(1.2);
    animation->RemoveClipByName("a");
    EXPECT_EQ(animation->GetClipCount(), 0);
    EXPECT_EQ(animation->GetStateCount(), 0);
}

// A field write during the sample (here: the notification of a field curve)
// may remove the clip that is being sampled: its states go after the update.
TEST_F(ComponentTest, RemovingTheClipWhileItIsSampled_DestroysItsStatesAfterTheUpdate)
{
    GameObject* hero = NewGameObject("Hero");
    AnimatedDial* dial = AddDial(*hero);
    AnimationClip* glow = NewClip("glow", kWrapLoop);
    SetCurve(*glow, "", AnimatedDial::kClassID, "m_Level", Linear({{0, 0}, {1, 1}}));
    Animation* animation = AddAnimation(*hero, {glow}, glow);
    // The sampled write to m_Level triggers this callback, so RemoveClip runs while the update is
    // still using the clip's state.
    dial->onAwake = [&](int) { animation->RemoveClip(glow); };
    AdvanceTo(0.5);
    // The write that set off the removal still counts: the level holds the value for 0.5 s.
    EXPECT_FLOAT_EQ(dial->level, 0.5f);
    EXPECT_EQ(animation->GetStateCount(), 0);
    // Later notifications must not ask for the removal again. The next update then shows that
    // nothing writes the level any more, as it stays at 0.5 instead of going to 0.6.
    dial->onAwake = nullptr;
    AdvanceTo(0.6);
    EXPECT_FLOAT_EQ(dial->level, 0.5f);
}

TEST_F(ComponentTest, UnknownNamesAndNonLegacyClips_AreReportedInTheirOwnWords)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* humanoid = Ramp("jump", kWrapOnce);
    humanoid->SetAnimationType(AnimationClip::kHumanoid);
    Animation* animation = AddAnimation(*hero, {Ramp("walk", kWrapLoop), humanoid});
    // Play returns true even though no state has this name, so its result cannot be used to test
    // whether a state exists. PlayQueued signals the same case with null.
    EXPECT_TRUE(animation->Play("run", Animation::kStopSameLayer));
    animation->CrossFade("run", 0.2f, 0);
    animation->Blend("run", 1.0f, 0.2f);
    EXPECT_EQ(animation->PlayQueued("run", 0.0f, 0, 0), nullptr);
    // Play, CrossFade, Blend and PlayQueued each report the missing name once.
    EXPECT_EQ(Log().CountOf(kNotFound), 4);
    // The humanoid clip gets no state, which leaves only 'walk'. Its message names both the clip
    // and the object.
    EXPECT_EQ(animation->GetStateCount(), 1);
    EXPECT_EQ(Log().CountOf("The AnimationClip 'jump' used by the Animation component 'Hero' must be marked as "
                            "Legacy."),
              1);

    // Setting the default clip does not add it to the clip list, so playing the default fails with
    // a message of its own.
    animation->SetClip(PPtr<AnimationClip>(Ramp("elsewhere", kWrapOnce)));
    EXPECT_FALSE(animation->PlayDefaultAnimation(0));
    EXPECT_EQ(Log().CountOf("Default clip could not be found in attached animations list."), 1);
}

TEST_F(ComponentTest, AnInactiveObjectOrAnEmptyClipList_IsNeverLinked)
{
    GameObject* idle = NewGameObject("Idle");
    // The object is active here, so the empty clip list alone keeps the component unlinked.
    Animation* empty = AddAnimation(*idle, {});
    EXPECT_FALSE(empty->IsLinked());
    GameObject* hidden = NewGameObject("Hidden");
    // The object is deactivated before the component is added, so neither the default clip nor the
    // later Play call may link it.
    hidden->SetActive(false);
    AnimationClip* walk = Ramp("walk", kWrapLoop);
    Animation* inactive = AddAnimation(*hidden, {walk}, walk);
    EXPECT_FALSE(inactive->IsLinked());
    inactive->Play("walk", 0);
    EXPECT_FALSE(inactive->IsLinked());
    // Activating the object is enough to link the component, and switching off the component alone
    // unlinks it again.
    hidden->SetActive(true);
    EXPECT_TRUE(inactive->IsLinked());
    inactive->SetEnabled(false);
    EXPECT_FALSE(inactive->IsLinked());
}

TEST_F(ComponentTest, CulledByItsRenderers_ItUpdatesOnlyWhileOneIsVisible_AndCatchesUpAtOnce)
{
    GameObject* hero = NewGameObject("Hero");
    // The renderer sits on a child, so the component has to gather its culling renderers from the
    // hierarchy below it.
    GameObject* body = NewGameObject("Body", hero);
    MeshRenderer* renderer = AddRenderer(*body);
    AnimationClip* walk = Ramp("walk", kWrapLoop, 4.0f);
    Animation* animation = AddAnimation(*hero, {walk});
    animation->SetCullingType(Animation::kBasedOnRenderers);
    animation->Play("walk", 0);
    EXPECT_EQ(animation->GetCullingRenderers(), std::vector<Renderer*>{renderer});
    // The state is playing, but no renderer has reported itself visible yet, so the component gets
    // no updates.
    EXPECT_FALSE(animation->IsLinked());
    AdvanceTo(0.5);
    EXPECT_EQ(LocalPosition(*hero).x, 0.0f);

    // Moves the clock without an update, so the new position can only come from the visibility
    // notification. The time spent hidden counts: the state was played at 0, hence 0.75.
    SetTime(0.75);
    renderer->RendererBecameVisible();
    EXPECT_TRUE(animation->IsLinked());
    EXPECT_FLOAT_EQ(LocalPosition(*hero).x, 0.75f) << "brought up to date when it comes into view";
    renderer->RendererBecameInvisible();
    EXPECT_FALSE(animation->IsLinked());
    // Makes the component linked once more, so that destroying the visible renderer is what has to
    // unlink it.
    renderer->RendererBecameVisible();
    DestroyGameObjectHierarchy(*body);
    EXPECT_TRUE(animation->GetCullingRenderers().empty());
    EXPECT_FALSE(animation->IsLinked());

    // Without any renderer it is never visible; culling off animates again.
    animation->SetCullingType(3);
    EXPECT_EQ(animation->GetCullingType(), Animation::kBasedOnRenderers);
    EXPECT_FALSE(animation->IsLinked());
    animation->SetCullingType(Animation::kAlwaysAnimate);
    EXPECT_TRUE(animation->IsLinked());
}

TEST_F(ComponentTest, DeactivationStopsEveryStateAndForgetsTheBindings)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* walk = Ramp("walk", kWrapLoop);
    Animation* animation = AddAnimation(*hero, {walk}, walk);
    AdvanceTo(0.5);
    // Makes sure curves were bound at all; otherwise the check for an empty list after
    // deactivation would prove nothing.
    ASSERT_FALSE(animation->GetBoundCurves().empty());
    hero->SetActive(false);
    EXPECT_FALSE(animation->IsPlaying());
    EXPECT_TRUE(animation->GetBoundCurves().empty());
}

TEST_F(ComponentTest, SyncedStatesOfALayer_ShareOneNormalisedTimeAndSpeed)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = AddAnimation(*hero, {Ramp("walk", kWrapLoop, 1.0f), Ramp("run", kWrapLoop, 2.0f)});
    // A fade length of 0 brings in both states at once, and Blend leaves the other state of the
    // layer playing.
    animation->Blend("walk", 1.0f, 0.0f);
    animation->Blend("run", 1.0f, 0.0f);
    AdvanceTo(0.01);
    animation->SyncLayer(0);
    AdvanceTo(0.5);
    AnimationState* walk = animation->GetState("walk");
    AnimationState* run = animation->GetState("run");
    EXPECT_NEAR(walk->GetNormalizedTime(), run->GetNormalizedTime(), 1e-5f);
    // To keep equal normalised times, a clip twice as long must run twice as fast. Dividing each
    // speed by its clip length must give the same number.
    EXPECT_NEAR(walk->GetSyncedSpeed() / 1.0f, run->GetSyncedSpeed() / 2.0f, 1e-5f);
}

TEST_F(ComponentTest, TheManagerUpdatesPhysicsAnimationOnlyInFixedSteps_EachAtItsFixedTime)
{
    GameObject* hero = NewGameObject("Hero");
    GameObject* box = NewGameObject("Box");
    Animation* frame = AddAnimation(*hero, {Ramp("walk", kWrapLoop, 10.0f)});
    Animation* physics = AddAnimation(*box, {Ramp("walk", kWrapLoop, 10.0f)});
    frame->Play("walk", 0);
    physics->Play("walk", 0);
    // Changing the flag on a playing component moves it from the frame list to the fixed list, so
    // each list then holds one entry.
    physics->SetAnimatePhysics(true);
    AnimationManager& manager = *GetAnimationManager();
    EXPECT_EQ(manager.GetFrameList().Count(), 1);
    EXPECT_EQ(manager.GetFixedList().Count(), 1);

    // A 0.05 s frame under the 0.02 s fixed step: two steps, then three.
    std::vector<float> fixedTimes;
    double fixedTime = 0.0;
    for (const double frameEnd : {0.05, 0.10})
    {
        // The fixed time carries over between frames. The frame ending at 0.05 takes the steps
        // 0.02 and 0.04, the one ending at 0.10 takes 0.06, 0.08 and 0.10. The slack keeps
        // rounding from losing the last one.
        while (fixedTime + 0.02 <= frameEnd + 1e-9)
        {
            fixedTime += 0.02;
            // The flag picks the fixed list. The state must show the time of its own step, not the
            // end of the frame.
            manager.UpdateList(true, fixedTime);
            fixedTimes.push_back(float(physics->GetState("walk")->GetTime()));
        }
        manager.UpdateList(false, frameEnd);
        EXPECT_FLOAT_EQ(float(frame->GetState("walk")->GetTime()), float(frameEnd));
    }
    ASSERT_EQ(fixedTimes.size(), 5u);
    for (size_t i = 0; i < fixedTimes.size(); ++i)
        EXPECT_NEAR(fixedTimes[i], 0.02f * float(i + 1), 1e-5f);
    EXPECT_NEAR(LocalPosition(*box).x, 0.1f, 1e-5f);
    // Without a time manager the player loop's step runs the frame list.
    SetTime(0.2);
    AnimationManager::Update();
    EXPECT_FLOAT_EQ(float(frame->GetState("walk")->GetTime()), 0.2f);
    // The physics state stays at 0.1, its last fixed step, because this update ran only the frame
    // list.
    EXPECT_NEAR(float(physics->GetState("walk")->GetTime()), 0.1f, 1e-5f);
}

// During a pass a component may switch itself off (it is not visited again)
// and switch another on (that one waits for the next pass).
TEST_F(ComponentTest, AComponentLeavingOrJoiningDuringThePass_IsNotVisitedAgainOrYet)
{
    GameObject* first = NewGameObject("First");
    GameObject* second = NewGameObject("Second");
    GameObject* third = NewGameObject("Third");
    AnimatedDial* dial = AddDial(*first);
    AnimationClip* glow = NewClip("glow", kWrapLoop);
    SetCurve(*glow, "", AnimatedDial::kClassID, "m_Level", Linear({{0, 0}, {10, 10}}));
    Animation* a = AddAnimation(*first, {glow}, glow);
    Animation* b = AddAnimation(*second, {Ramp("walk", kWrapLoop, 10.0f)});
    Animation* c = AddAnimation(*third, {Ramp("walk", kWrapLoop, 10.0f)});
    b->Play("walk", 0);
    c->Play("walk", 0);
    // Switching off the component keeps its state playing, unlike deactivating the object, which
    // stops the states. That is why c can read 0.7 later without another Play.
    c->SetEnabled(false);
    // Runs inside the sampling of a, so both changes reach the list while the manager is walking
    // through it.
    dial->onAwake = [&](int)
    {
        a->SetEnabled(false);
        c->SetEnabled(true);
    };
    AdvanceTo(0.5);
    EXPECT_FLOAT_EQ(dial->level, 0.5f);
    EXPECT_FALSE(a->IsLinked());
    EXPECT_FLOAT_EQ(float(b->GetState("walk")->GetTime()), 0.5f) << "the rest of the pass runs";
    EXPECT_EQ(c->GetState("walk")->GetTime(), 0.0) << "joined during the pass";
    EXPECT_TRUE(c->IsLinked());
    dial->onAwake = nullptr;
    AdvanceTo(0.7);
    EXPECT_FLOAT_EQ(float(c->GetState("walk")->GetTime()), 0.7f) << "its state counts from when it was played";
}

TEST_F(ComponentTest, TheStoredForm_ListsItsFieldsAtVersionThree_AndReadsOldCullingTypesAsOne)
{
    GameObject* hero = NewGameObject("Hero");
    AnimationClip* walk = Ramp("walk", kWrapLoop);
    Animation* animation = AddAnimation(*hero, {walk}, walk);
    TypeTree tree;
    GenerateTypeTree(*animation, tree, 0);
    EXPECT_EQ(tree.version, 3);
    std::vector<std::string> fields;
    for (const TypeTree& child : tree.children)
        fields.push_back(child.type + " " + child.name);
    // Names, types and order are all compared, because the order decides where each value lies in
    // the stored bytes.
    EXPECT_EQ(fields,
              (std::vector<std::string>{"PPtr<GameObject> m_GameObject", "UInt8 m_Enabled",
                                        "PPtr<AnimationClip> m_Animation", "vector m_Animations", "int m_WrapMode",
                                        "bool m_PlayAutomatically", "bool m_AnimatePhysics", "int m_CullingType"}));
    // Comparing the masked value with the whole mask requires every one of its bits, while other
    // flags may be set as well.
    EXPECT_EQ(tree.FindChildByPath("m_Animation")->metaFlags & Animation::kClipFieldMetaFlags,
              Animation::kClipFieldMetaFlags);
    // Two one-byte bools come before an int, so the second one carries the alignment flag that
    // pads the data.
    EXPECT_NE(tree.FindChildByPath("m_AnimatePhysics")->metaFlags & kAlignBytesFlag, 0);

    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*animation, bytes, 0);
    // Guards the subtraction below, which would wrap around on a shorter array.
    ASSERT_GE(bytes.size(), 4u);
    const int32_t stored = 3;
    // m_CullingType is the last field and an int, so it fills the final four bytes. A field stored
    // after it would make this overwrite the wrong value.
    std::memcpy(bytes.data() + bytes.size() - 4, &stored, 4);
    auto* copy = static_cast<Animation*>(
        Object::Produce(Animation::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    ReadObjectFromArray(*copy, bytes, 0);
    EXPECT_EQ(copy->GetCullingType(), Animation::kBasedOnRenderers);
    EXPECT_EQ(copy->GetClips().size(), 1u);
    EXPECT_EQ(copy->GetClip().GetInstanceID(), walk->GetInstanceID());

    const auto& renames = GetNameConversionTables()->fieldNameConversions;
    // The table is looked up by class and current field name and holds the former names. A missing
    // entry makes at() throw, which fails the test.
    EXPECT_EQ(renames.at({"Animation", "m_AnimatePhysics"}).count("m_PlayFixedFrameRate"), 1u);
    EXPECT_EQ(renames.at({"Animation", "m_AnimateOnlyIfVisible"}).count("m_AnimateIfVisible"), 1u);
}

TEST_F(ComponentTest, TheNetworkProvider_ReadsAndSetsEachStatesPlayTimeAndWeight)
{
    GameObject* hero = NewGameObject("Hero");
    Animation* animation = AddAnimation(*hero, {Ramp("walk", kWrapLoop), Ramp("run", kWrapLoop)});
    IAnimationStateNetworkProvider* provider = GetIAnimationStateNetworkProvider();
    ASSERT_EQ(provider, &GetAnimationStateNetworkProvider());
    EXPECT_EQ(provider->GetNetworkStateCount(*animation), 2);
    // The provider accepts an object of another type and reports no states for it.
    EXPECT_EQ(provider->GetNetworkStateCount(*hero), 0);
    // Index 1 is 'run', the second clip added. The values are enabled, time and weight, in that
    // order.
    provider->SetNetworkState(*animation, 1, {true, 0.25f, 0.5f});
    IAnimationStateNetworkProvider::NetworkState state;
    ASSERT_TRUE(provider->GetNetworkState(*animation, 1, state));
    EXPECT_TRUE(state.enabled);
    EXPECT_FLOAT_EQ(state.time, 0.25f);
    EXPECT_FLOAT_EQ(state.weight, 0.5f);
    EXPECT_TRUE(animation->IsPlayingByName("run"));
    // With two states, index 2 is one past the end and must be refused by the return value.
    EXPECT_FALSE(provider->GetNetworkState(*animation, 2, state));
}
} // namespace
