/*
 * Exercises an animator controller through storing, reading back, awakening and changes of its
 * clips. Most tests author a small controller of two states, take its stored bytes and restore
 * them into a second controller, then look at what arrived. A constant whose indices or counts
 * contradict each other is dropped while reading, so a later awakening has nothing to build a set
 * from. The other tests follow the links between assets: a changed clip reaches the controllers in
 * its user list, and a controller passes the news on to its own users.
 */
#include "Runtime/Animation/Animator/AnimatorController.h"
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/Runtime/Animation/AnimatorFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/animation/AnimatorAssets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace motive;

namespace animator_controller_tests
{
// The first clip given to TwoStates fills slots 0 and 1 and the second fills slot 2, so a test can
// watch one clip that serves two slots. Null clips are accepted and leave the slots unset, which
// suits the tests that look only at the constant.
class AnimatorControllerTest : public AnimatorFixture
{
protected:
    // The clips by leaf slot: Idle's first, then Walk's first and second.
    AnimatorController* TwoStates(const char* name, AnimationClip* first, AnimationClip* second)
    {
        AnimatorController* controller = NewController(name);
        animator_assets::FillTwoStateController(*controller);
        controller->SetAnimationClips(
            {PPtr<AnimationClip>(first), PPtr<AnimationClip>(first), PPtr<AnimationClip>(second)});
        return controller;
    }
};

TEST_F(AnimatorControllerTest, AStoredController_ReadsBackWhole_AndStoresTheSameBytesAgain)
{
    AnimationClip* rest = NewClip("Rest");
    AnimationClip* stride = NewClip("Stride");
    AnimatorController* authored = TwoStates("Locomotion", rest, stride);
    // The bytes are taken before anything is loaded and kept for the end of the test, where
    // storing the loaded controller has to give them again.
    const std::vector<UInt8> bytes = Stored(*authored);

    AnimatorController* loaded = NewController("");
    Restore(*loaded, bytes);
    const ControllerConstant* constant = loaded->GetControllerConstant();
    ASSERT_NE(constant, nullptr);
    ASSERT_EQ(constant->m_LayerArray.count, 1u);
    EXPECT_TRUE(constant->m_LayerArray[0]->m_BodyMask.IsFull());
    ASSERT_EQ(constant->m_StateMachineArray.count, 1u);
    const StateMachineConstant& machine = *constant->m_StateMachineArray[0];
    ASSERT_EQ(machine.m_StateConstantArray.count, 2u);
    const StateConstant& walk = *machine.m_StateConstantArray[1];
    // States are identified by the CRC32 of their name, not by the text. The texts are kept apart
    // and looked up with GetNameForID.
    EXPECT_EQ(walk.m_NameID, ComputeCRC32("Walk"));
    // Idle uses slot 0 of the clip list, so Walk's leaves start at 1 and reach the clips in slots
    // 1 and 2.
    EXPECT_EQ(walk.m_LeafInfoArray[0].m_IndexOffset, 1u);
    // Three nodes for two clips: the blending node and its two leaves.
    EXPECT_EQ(walk.m_BlendTreeConstantArray[0]->m_NodeArray.count, 3u);
    EXPECT_EQ(walk.m_TransitionConstantArray[0]->m_ConditionConstantArray[0]->m_ConditionMode,
              uint32_t(kConditionLessThan));
    EXPECT_EQ(machine.m_AnyStateTransitionConstantArray[0]->m_ConditionConstantArray.count, 2u);
    EXPECT_EQ(constant->m_Values->m_ValueArray.count, 3u);
    EXPECT_TRUE(constant->m_DefaultValues->m_BoolValues[1]);
    EXPECT_EQ(loaded->GetNameForID(ComputeCRC32("Base Layer.Idle")), "Base Layer.Idle");
    EXPECT_EQ(loaded->GetNameForID(1), "");
    ASSERT_EQ(loaded->GetAnimationClips().size(), 3u);
    EXPECT_EQ(loaded->GetAnimationClips()[2], PPtr<AnimationClip>(stride));
    EXPECT_EQ(Stored(*loaded), bytes);
}

TEST_F(AnimatorControllerTest, AnEmptyLayerArray_AndALayerWithoutStateMachine_ReadAsStored)
{
    AnimatorController* authored = NewController("Empty");
    // A constant with zero layers is still a constant: it has to come back non-null, with a null
    // layer array inside.
    authored->CreateControllerConstant(0);
    AnimatorController* loaded = NewController("");
    Restore(*loaded, Stored(*authored));
    ASSERT_NE(loaded->GetControllerConstant(), nullptr);
    EXPECT_EQ(loaded->GetControllerConstant()->m_LayerArray.count, 0u);
    EXPECT_TRUE(loaded->GetControllerConstant()->m_LayerArray.data.IsNull());

    AnimatorController* silent = TwoStates("Silent", nullptr, nullptr);
    // kNoStateMachine is a legal value for the index and survives the round trip, whereas an index
    // merely past the last state machine gets the controller dropped, as the test below shows.
    silent->GetMutableControllerConstant()->m_LayerArray[0]->m_StateMachineIndex = kNoStateMachine;
    AnimatorController* reread = NewController("");
    Restore(*reread, Stored(*silent));
    ASSERT_NE(reread->GetControllerConstant(), nullptr);
    EXPECT_EQ(reread->GetControllerConstant()->m_LayerArray[0]->m_StateMachineIndex, kNoStateMachine);
}

// The constants are damaged in memory and then stored as usual. The bytes are therefore well
// formed, and what fails is the check of how the parts refer to each other.
TEST_F(AnimatorControllerTest, AConstantThatDoesNotHoldTogether_IsDroppedWithOneError_AndBuildsNoSet)
{
    struct Case
    {
        const char* what;
        // A plain function pointer is enough, since the lambdas in the table capture nothing.
        void (*damage)(ControllerConstant&);
        const char* message;
    };
    // The table holds indices far past the end, such as state 4 of 2, and one exactly at the
    // count: motion set 1 of 1 is out of range because the sets are numbered from 0.
    const Case cases[] = {
        {"a destination past the states",
         [](ControllerConstant& c) { c.m_StateMachineArray[0]->m_StateConstantArray[0]->m_TransitionConstantArray[0]->m_DestinationState = 4; },
         "The animator controller 'Broken' is dropped: in its state machine 0 a transition leads to state 4 of 2."},
        {"a layer past the state machines", [](ControllerConstant& c) { c.m_LayerArray[0]->m_StateMachineIndex = 3; },
         "The animator controller 'Broken' is dropped: its layer 0 plays state machine 3 of 1."},
        {"a motion set the machine lacks",
         [](ControllerConstant& c) { c.m_LayerArray[0]->m_StateMachineMotionSetIndex = 1; },
         "The animator controller 'Broken' is dropped: its layer 0 plays motion set 1 of 1."},
        {"a state machine of more motion sets than layers to play them",
         [](ControllerConstant& c) {
             // One state-less machine asking for a million motion sets.
             StateMachineConstant* empty = c.m_StateMachineArray[0].Get();
             // With the states and the any-state transitions gone, no per-set array in the machine
             // is left to contradict the count. Only the comparison with the number of layers can
             // catch it.
             empty->m_StateConstantArray = {};
             empty->m_AnyStateTransitionConstantArray = {};
             empty->m_MotionSetCount = 1000000;
         },
         "The animator controller 'Broken' is dropped: its state machine 0 has 1000000 motion sets for 1 layers."},
        {"a parameter numbered past its kind", [](ControllerConstant& c) { c.m_Values->m_ValueArray[0].m_Index = 2; },
         "The animator controller 'Broken' is dropped: its parameter"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new controller for each case, so that the damage of one does not carry over into the
        // next.
        AnimatorController* broken = TwoStates("Broken", nullptr, nullptr);
        c.damage(*broken->GetMutableControllerConstant());
        const std::vector<UInt8> bytes = Stored(*broken);
        // The capture starts after the damaged controller was stored, so the single message
        // counted below comes from reading.
        LogCapture log;
        AnimatorController* loaded = NewController("");
        Restore(*loaded, bytes);
        EXPECT_EQ(loaded->GetControllerConstant(), nullptr);
        const std::vector<std::string> messages = log.Messages();
        // Fatal, because the next line reads the first message.
        ASSERT_EQ(messages.size(), 1u);
        // rfind from position 0 tests for a prefix. The message in the table may thus stop early,
        // as the one about the parameter does.
        EXPECT_EQ(messages[0].rfind(c.message, 0), 0u) << messages[0];
        // Awakening is still allowed after the drop and must simply leave the bindings null.
        loaded->AwakeAfterLoad(0);
        EXPECT_EQ(loaded->GetAnimationSetBindings(), nullptr);
    }
}

TEST_F(AnimatorControllerTest, Awakening_LinksTheClipsAndBuildsTheAnimationSetOnce)
{
    AnimationClip* rest = NewClip("Rest");
    AnimationClip* stride = NewClip("Stride");
    // Only this clip gets a compiled constant. The other stays without one, which gives the test
    // an empty slot to look at.
    animator_assets::FillCompiledClip(*rest, 1.0f, 0.1f);
    AnimatorController* controller = TwoStates("Locomotion", rest, stride);
    controller->AwakeAfterLoad(0);
    const AnimationSetBindings* bindings = controller->GetAnimationSetBindings();
    ASSERT_NE(bindings, nullptr);
    const AnimationSet& set = *bindings->animationSet;
    ASSERT_EQ(set.m_ClipCount, 3u);
    // The set points at the clip's own constant and does not copy it. That is why any change of
    // the clip has to lead to a new set.
    EXPECT_EQ(set.m_ClipArray[0].m_Constant, rest->GetMuscleClip());
    EXPECT_EQ(set.m_ClipArray[1].m_Constant, rest->GetMuscleClip());
    EXPECT_EQ(set.m_ClipArray[2].m_Constant, nullptr) << "a clip without a compiled constant keeps an empty slot";
    EXPECT_EQ(set.m_ClipArray[2].m_ClipIndex, 2);
    EXPECT_EQ(set.m_MaxBlendedClipCount, 4u) << "Walk blends two clips at once";
    EXPECT_EQ(rest->GetUserList().size(), 2u) << "linked once per slot it fills";
    controller->AwakeAfterLoad(0);
    EXPECT_EQ(controller->GetAnimationSetBindings(), bindings) << "built once";

    // A clip's change builds the set anew: the slot no longer holds the constant that went.
    animator_assets::FillCompiledClip(*stride, 0.5f, 0.2f);
    // The new constant is in place before the clip tells its users. The rebuilt set is then had
    // just by asking for the bindings, without a second awakening.
    stride->MarkModified(false);
    const AnimationSetBindings* rebuilt = controller->GetAnimationSetBindings();
    ASSERT_NE(rebuilt, bindings);
    EXPECT_EQ(rebuilt->animationSet->m_ClipArray[2].m_Constant, stride->GetMuscleClip());
    // Passing true empties the slots of this clip, so the set no longer points at its constant.
    rest->MarkModified(true);
    EXPECT_EQ(controller->GetAnimationSetBindings()->animationSet->m_ClipArray[0].m_Constant, nullptr);

    AnimatorController* empty = NewController("Empty");
    empty->AwakeAfterLoad(0);
    EXPECT_EQ(empty->GetAnimationSetBindings(), nullptr) << "no constant, no set";
}

TEST_F(AnimatorControllerTest, ClipRegistration_LinksEachResolvingClipOnce_AndDestructionUnlinksThem)
{
    AnimationClip* first = NewClip("First");
    AnimationClip* second = NewClip("Second");
    AnimatorController* controller = NewController("Users");
    // Of the four references, one is unset and one names an object that does not exist. Two are
    // left to link, hence two dependencies.
    controller->SetAnimationClips({PPtr<AnimationClip>(first), PPtr<AnimationClip>(), PPtr<AnimationClip>(999999),
                                   PPtr<AnimationClip>(second)});
    controller->RegisterAsClipUser();
    // The second call must not add links: each clip still counts one user afterwards.
    controller->RegisterAsClipUser();
    EXPECT_EQ(controller->GetClipDependencies().size(), 2u);
    EXPECT_EQ(first->GetUserList().size(), 1u);
    EXPECT_EQ(second->GetUserList().size(), 1u);

    AssetUserWatcher* animator = NewUser("animator", controller->GetUserList());
    // The news takes two steps: the clip tells the controller, and the controller tells the
    // watcher in its own user list.
    first->MarkModified(false);
    EXPECT_EQ(Journal(), std::vector<std::string>{"Controller animator"});
    // Emptied so that the next comparison sees only what the deletion sends.
    Journal().clear();
    {
        // The registry lock is held for the deletion alone and released at the end of the block,
        // before the journal is examined.
        ObjectRegistryLock lock;
        Object::DeleteObject(controller);
    }
    // The controller's own part and its base each tell the users.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"Controller animator", "Controller animator"}));
    EXPECT_EQ(animator->node.GetTarget(), nullptr);
    // Were the link still there, the next change of the clip would be sent to a controller that no
    // longer exists. The change of the second clip below has to reach nobody.
    EXPECT_EQ(first->GetUserList().size(), 0u);
    Journal().clear();
    second->MarkModified(false);
    EXPECT_TRUE(Journal().empty());
}

TEST_F(AnimatorControllerTest, StoredTexts_KeepTheFirstOfARepeatedIdentifier)
{
    AnimatorController* controller = NewController("Texts");
    controller->CreateControllerConstant(0);
    controller->GetIdentifierTexts() = {{3, "first"}, {4, "later"}};
    std::vector<UInt8> bytes = Stored(*controller);
    // A stored entry is the four-byte identifier, the four-byte length of the text and its
    // letters: 4, 5, "later". Searching for the whole entry avoids hitting some other 4 in the
    // stream.
    const UInt8 key4[] = {4, 0, 0, 0, 5, 0, 0, 0, 'l', 'a', 't', 'e', 'r'};
    const auto at = std::search(bytes.begin(), bytes.end(), std::begin(key4), std::end(key4));
    ASSERT_NE(at, bytes.end());
    *at = 3;
    AnimatorController* loaded = NewController("");
    // The bytes now hold identifier 3 twice, with "first" and then "later". The second entry is
    // ignored, and nothing remains under 4.
    Restore(*loaded, bytes);
    EXPECT_EQ(loaded->GetNameForID(3), "first");
    EXPECT_EQ(loaded->GetNameForID(4), "");
}
} // namespace animator_controller_tests
