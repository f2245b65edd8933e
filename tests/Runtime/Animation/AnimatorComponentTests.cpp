// The Animator over real game objects, transforms, avatars, controllers and
// clips: binding and clearing, the manager's lists and passes, root motion
// and its messages, culling, the job batches, the animation interface of
// skinned meshes, sampling a single clip, override controllers, and the
// memory snapshots with the recording and playback buffer.
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Animator/AnimatorManager.h"
#include "Runtime/Animation/Animator/AnimatorMemorySnapshot.h"
#include "Runtime/Animation/Animator/AnimatorModule.h"
#include "Runtime/Animation/Animator/AnimatorOverrideController.h"
#include "Runtime/Animation/Animator/AvatarPlayback.h"
#include "Runtime/Animation/Animator/MotiveAnimation.h"
#include "Runtime/Animation/SampleAnimation.h"
#include "Runtime/Animation/TransformPathHash.h"
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/Animation/motive/ClipSampling.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/AnimatorMoveRecord.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneStandInClasses.h"
#include "tests/support/animation/AnimatorAssets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace motive;

namespace animator_component_tests
{
// A script-like component on the animated object: it says which animator
// messages it handles, journals them and runs the test's action.
class Listener : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(Listener, Behaviour, 99, false)
public:
    Listener(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    uint32_t ListHandledMessages() override { return handled; }
    // Bits returned by ListHandledMessages. The tests set them before AttachComponent, or call
    // UpdateSupportedMessages after a change, so that the game object has asked for the current
    // value before the next frame.
    uint32_t handled = 0;
    std::vector<std::string> journal;
    // Runs after the message has been journaled and may move the object or answer through the
    // message's data. Left empty, the listener just keeps its journal.
    std::function<void(Listener&, const char*, MessageData&)> action;
};

// Registered for the Listener class alone, which is what makes the cast valid. A line is the
// message's name, followed by the number if the message carries an int: OnAnimatorIK for layer 1
// becomes "OnAnimatorIK 1".
void ListenerMessage(Object* receiver, int messageID, MessageData& data)
{
    auto& listener = *static_cast<Listener*>(receiver);
    const char* name = GetMessageHandler().MessageIDToName(messageID);
    std::string line = name;
    if (data.type == MessageIdentifier::kIntParameter)
        line += " " + std::to_string(int(data.data));
    listener.journal.push_back(line);
    if (listener.action)
        listener.action(listener, name, data);
}
} // namespace animator_component_tests

using animator_component_tests::Listener;

namespace
{
// Bits for Listener::handled. A listener without the first one is sent the built-in move message
// instead of OnAnimatorMove.
constexpr uint32_t kHandlesAnimatorMove = 64;
constexpr uint32_t kHandlesAnimatorIK = 128;

// Extends the root's hash register by one name, so it serves direct children of the animated root.
// A deeper path would need another HashChildPath for each further level.
uint32_t ChildPath(const char* name)
{
    return PathHashOfRegister(HashChildPath(kRootPathRegister, name));
}

// Tests build a figure with Figure, step it with Frames and read the outcome from the transforms
// or from the animator's memory set. State times in that memory are fractions of the state's
// length: Idle plays a rest clip of 2 seconds in most of the tests, so a step of 0.1 s adds 0.05.
class AnimatorComponentTest : public SceneFixture
{
protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        CreateNameConversionTables();
        RegisterAnimationClipClasses();
        RegisterAnimatorClasses();
        RegisterAnimatorOverrideControllerClass();
        Object::RegisterClassCallbacks(Listener::kClassID, &Listener::RegisterClass, nullptr, nullptr, nullptr);
        Object::RegisterAllClasses();
        // The message tables again, with the animator's handlers and the listener's.
        CreateMessageHandler();
        Animator::InitializeClass();
        AnimatorOverrideController::InitializeClass();
        for (const MessageIdentifier* message : {&kOnAnimatorMove, &kOnAnimatorMoveBuiltin, &kOnAnimatorIK})
            MessageHandler::RegisterMessageCallback(Listener::kClassID, *message,
                                                    &animator_component_tests::ListenerMessage, 0);
        // Initialised after the last callback has been registered, so that its tables take in the
        // animator's, the override controller's and the listener's handlers.
        GetMessageHandler().Initialize();
        CreateAnimationBindingCache();
    }

    void TearDown() override
    {
        // The objects go first, while the animator's class state, the binding cache and the name
        // tables they were set up with still exist.
        DeleteAllLiveObjects();
        Animator::CleanupClass();
        DestroyAnimationBindingCache();
        DestroyNameConversionTables();
        SceneFixture::TearDown();
    }

    GameObject* Child(GameObject& parent, const char* name, const Vector3f& local)
    {
        GameObject* child = NewGameObject(name);
        TransformOf(*child).SetParent(&TransformOf(parent), kSetParentDefault);
        TransformOf(*child).SetLocalPosition(local);
        return child;
    }

    // A generic clip whose rise, sine and lift curves are the hips' position.
    AnimationClip* HipsClip(const char* name, float length, float lift)
    {
        auto* clip = NewObject<AnimationClip>();
        clip->SetName(name);
        clip->SetSampleRate(30.0f);
        animator_assets::FillCompiledClip(*clip, length, lift);
        // One binding covers three curves: attribute 1 is a position, so the clip's rise, sine and
        // lift become the x, y and z of the hips. It is in place before the clip awakes.
        clip->GetBindingConstant().genericBindings = {GenericBinding{ChildPath("Hips"), 1, 0, 4, 0, 0}};
        clip->AwakeAfterLoad(kDefaultAwakeFromLoad);
        return clip;
    }

    // The two-state controller (Idle plays rest, Walk blends rest and stride on Speed).
    AnimatorController* Controller(AnimationClip* rest, AnimationClip* stride)
    {
        auto* controller = NewObject<AnimatorController>();
        controller->SetName("Locomotion");
        animator_assets::FillTwoStateController(*controller);
        // Idle plays entry 0, and Walk blends entries 1 and 2. The rest clip therefore stands in
        // the list twice, once for each state that uses it.
        controller->SetAnimationClips(
            {PPtr<AnimationClip>(rest), PPtr<AnimationClip>(rest), PPtr<AnimationClip>(stride)});
        controller->AwakeAfterLoad(kDefaultAwakeFromLoad);
        return controller;
    }

    Avatar* HumanAvatar()
    {
        auto* avatar = NewObject<Avatar>();
        avatar->SetName("Figure Avatar");
        animator_assets::FillHumanoidAvatar(*avatar);
        avatar->AwakeAfterLoad(kDefaultAwakeFromLoad);
        return avatar;
    }

    // A figure (root, hips, spine) with an animator playing the controller.
    Animator& Figure(const char* name, RuntimeAnimatorController* controller, Avatar* avatar = nullptr,
                     int updateMode = Animator::kNormalUpdate)
    {
        GameObject* root = NewGameObject(name);
        GameObject* hips = Child(*root, "Hips", Vector3f(0, 1, 0));
        Child(*hips, "Spine", Vector3f(0, 0.2f, 0));
        auto* animator = NewObject<Animator>();
        // Runs before the setters, so that resetting cannot undo what they set. Controller, avatar
        // and update mode are in place before the animator is attached and awakes; both pointers
        // may be null.
        animator->Reset();
        animator->SetController(controller);
        animator->SetAvatar(avatar);
        animator->SetUpdateMode(updateMode);
        root->AttachComponent(*animator);
        animator->AwakeAfterLoad(kDefaultAwakeFromLoad);
        return *animator;
    }

    // Relies on Figure adding the hips as the first child of the root.
    static Transform& Hips(Animator& animator) { return *animator.GetGameObject()->GetTransform()->GetChild(0); }

    // Steps one animator without the manager's lists. The dt is passed both as scaled and as
    // unscaled time, so the update mode makes no difference here. Tests of root motion and events
    // turn the second pass off to see what the first one leaves behind.
    static void Frames(Animator& animator, int count, float dt, bool first = true, bool second = true)
    {
        Animator* list = &animator;
        for (int i = 0; i < count; ++i)
            UpdateAnimatorBatch(&list, 1, dt, first, second, dt);
    }

    // The state machine of the first layer. The reference points into the animator's memory, which
    // is gone after a clear and replaced by rebinding, compacting or restoring, so the tests call
    // this again and do not keep the result. The animator has to be bound.
    static StateMachineMemory& Machine(Animator& animator)
    {
        return *animator.GetMemorySet().memory->m_ControllerMemory->m_StateMachineMemory.Get()[0].Get();
    }

    // Writes the parameter straight into the controller's memory. The name's hash finds the entry
    // in the value list, and that entry's m_Index is the slot in the float array, which need not
    // be the same number. A failed assertion leaves just this helper, not the calling test.
    static void SetSpeed(Animator& animator, float speed)
    {
        const ControllerConstant& controller = *animator.GetMemorySet().controllerConstant;
        const int32_t index = FindValueIndex(controller.m_Values.Get(), ComputeCRC32("Speed"));
        ASSERT_GE(index, 0);
        animator.GetMemorySet()
            .memory->m_ControllerMemory->m_Values
            ->m_FloatValues[controller.m_Values->m_ValueArray[uint32_t(index)].m_Index] = speed;
    }

    // The rest clip's curves at a time, as the hips' position.
    static Vector3f Sampled(AnimationClip& clip, float time)
    {
        // Evaluates the clip without an animator, as an independent expectation for the pose. The
        // clip has three curves, so the memory and the output are made for 3 floats; the time is
        // in seconds.
        memory::MotiveAllocator allocator(kMemAnimation);
        ClipMemory* memory = CreateClipMemory(*clip.GetMuscleClip()->m_Clip, 3, allocator);
        float values[3] = {};
        ClipOutput output{values, 3};
        EvaluateClip(*clip.GetMuscleClip()->m_Clip, ClipInput{time}, *memory, output);
        DestroyClipMemory(memory, allocator);
        return Vector3f(values[0], values[1], values[2]);
    }

    // The tolerance leaves room for rounding, such as three steps of 0.1 against a clip sampled at
    // 0.3.
    static void ExpectNear(const Vector3f& a, const Vector3f& b, float tolerance = 1e-4f)
    {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
};
} // namespace

// ---- Binding and clearing ----

TEST_F(AnimatorComponentTest, WithoutAnAvatar_ItOwnsAnEmptyConstant_AndGenericCurvesStillPlay)
{
    AnimationClip* rest = HipsClip("Rest", 2.0f, 0.1f);
    Animator& animator = Figure("Figure", Controller(rest, HipsClip("Stride", 0.8f, 0.3f)));
    ASSERT_TRUE(animator.IsInitialized());
    const Animator::MemorySet& set = animator.GetMemorySet();
    EXPECT_TRUE(set.ownsAvatarConstant);
    ASSERT_NE(set.avatarConstant, nullptr);
    EXPECT_TRUE(set.avatarConstant->m_AvatarSkeleton.IsNull());
    // -1 says that no bone drives root motion.
    EXPECT_EQ(set.avatarConstant->m_RootMotionBoneIndex, -1);

    Frames(animator, 3, 0.1f);
    ExpectNear(Hips(animator).GetLocalPosition(), Sampled(*rest, 0.3f));
    // Makes sure that the comparison above was not between two poses at rest: the x curve has to
    // have moved the hips.
    EXPECT_GT(Hips(animator).GetLocalPosition().x, 0.0f);
}

TEST_F(AnimatorComponentTest, WithoutAController_ItStaysOutOfTheManager_AndBindsOnceItHasOne)
{
    Animator& animator = Figure("Figure", nullptr);
    EXPECT_FALSE(animator.IsInitialized());
    // -1 marks an animator that is not in the list.
    EXPECT_EQ(animator.m_FrameListIndex, -1);
    EXPECT_TRUE(GetAnimatorManager()->GetFrameList().empty());
    // Each pass retries the binding.
    animator.SetController(Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f)));
    // IsInitialized does more than ask: it binds the animator if that has become possible. Calling
    // it is what makes the controller set above take effect.
    EXPECT_TRUE(animator.IsInitialized());
}

TEST_F(AnimatorComponentTest, EachModifiedMessage_ClearsTheAnimator_WhichRebindsInItsDefaultState)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*send)(Animator&);
    };
    const Case cases[] = {
        {"avatar", [](Animator& a) { a.GetAvatar()->AwakeAfterLoad(kDefaultAwakeFromLoad); }},
        {"controller", [](Animator& a) { a.GetController()->NotifyUsers(kOnDidModifyAnimatorController); }},
        {"motion",
         [](Animator& a)
         {
             MessageData none;
             a.GetGameObject()->SendMessageAny(kOnDidModifyMotion, none);
         }},
    };
    AnimatorController* controller = Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f));
    Avatar* avatar = HumanAvatar();
    for (const Case& c : cases)
    {
        Animator& animator = Figure(c.name, controller, avatar);
        ASSERT_TRUE(animator.IsInitialized()) << c.name;
        SetSpeed(animator, 1.0f);
        // Ten steps of 0.1 s at Speed 1 carry the machine from Idle (state 0) into Walk (state 1).
        // Finding state 0 afterwards can then be put down to the new binding.
        Frames(animator, 10, 0.1f);
        ASSERT_EQ(Machine(animator).m_CurrentStateIndex, 1u) << c.name << ": walking";
        c.send(animator);
        // Looked at before IsInitialized is called again, since that call would bind the animator
        // and hide that it had been cleared.
        EXPECT_EQ(animator.GetMemorySet().memory, nullptr) << c.name << ": cleared";
        ASSERT_TRUE(animator.IsInitialized()) << c.name;
        EXPECT_EQ(Machine(animator).m_CurrentStateIndex, 0u) << c.name << ": back in Idle";
        EXPECT_FLOAT_EQ(Machine(animator).m_CurrentStatePreviousTime, 0.0f) << c.name;
        // Takes the figure out of play before the next round, which sends its message through the
        // same controller and avatar.
        animator.GetGameObject()->SetActive(false);
    }
}

TEST_F(AnimatorComponentTest, ClearingAnAnimator_TellsItsListeners_AndDeactivationFreesEveryRecord)
{
    Animator& animator =
        Figure("Figure", Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f)), HumanAvatar());
    ASSERT_TRUE(animator.IsInitialized());
    int cleared = 0;
    // Captures nothing, so that it converts to the callback type; the counter travels through the
    // user pointer instead.
    auto listener = [](void* user, Object*, int kind)
    {
        if (kind == kAnimatorClearedEvent)
            ++*static_cast<int*>(user);
    };
    animator.AddEventCallback(listener, &cleared);
    animator.GetGameObject()->SetActive(false);
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(animator.GetMemorySet().memory, nullptr);
    EXPECT_EQ(animator.m_FrameListIndex, -1) << "an inactive animator leaves the manager";
    EXPECT_FALSE(animator.IsInitialized()) << "an inactive game object does not bind";
    // The counter lives on the test's stack while the animator lives until TearDown. Left
    // registered, the callback could write to a variable that no longer exists.
    animator.RemoveEventCallback(listener, &cleared);
}

// ---- The manager ----

TEST_F(AnimatorComponentTest, TheManagersLists_KeepEveryIndex_WhenAnimatorsLeave)
{
    AnimatorController* controller = Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f));
    Animator& a = Figure("A", controller);
    Animator& b = Figure("B", controller);
    Animator& c = Figure("C", controller);
    Animator& physics = Figure("P", controller, nullptr, Animator::kPhysicsUpdate);
    AnimatorManager& manager = *GetAnimatorManager();
    // Animators enter the list in the order they were made. The one updated with physics goes to
    // the other list and has -1 as its frame index.
    ASSERT_EQ(manager.GetFrameList(), (std::vector<Animator*>{&a, &b, &c}));
    EXPECT_EQ(manager.GetPhysicsList(), std::vector<Animator*>{&physics});
    EXPECT_EQ(physics.m_PhysicsListIndex, 0);
    EXPECT_EQ(physics.m_FrameListIndex, -1);
    // The player loop's four animator passes; with no time passing they do nothing.
    manager.FixedFirstPass();
    manager.FixedSecondPass();
    manager.FirstPass();
    manager.SecondPass();
    EXPECT_FLOAT_EQ(Machine(physics).m_CurrentStatePreviousTime, 0.0f);
    EXPECT_FLOAT_EQ(Machine(a).m_CurrentStatePreviousTime, 0.0f);

    // Removal fills the gap with the last entry and does not shift the rest: {a, b, c} without a
    // becomes {c, b}. The stored indices have to follow, so c goes from 2 to 0, b stays at 1 and a
    // gets -1.
    a.RemoveFromManager();
    EXPECT_EQ(manager.GetFrameList(), (std::vector<Animator*>{&c, &b})) << "the last moves into the freed slot";
    EXPECT_EQ(c.m_FrameListIndex, 0);
    EXPECT_EQ(b.m_FrameListIndex, 1);
    EXPECT_EQ(a.m_FrameListIndex, -1);
    physics.RemoveFromManager();
    EXPECT_TRUE(manager.GetPhysicsList().empty());
    EXPECT_EQ(physics.m_PhysicsListIndex, -1);

    // A destroyed animator leaves its list.
    DeleteObjectImmediate(&c);
    EXPECT_EQ(manager.GetFrameList(), std::vector<Animator*>{&b});
    // c held slot 0, so b, the last entry, moved from 1 to 0.
    EXPECT_EQ(b.m_FrameListIndex, 0);
}

TEST_F(AnimatorComponentTest, EachUpdateMode_StepsByItsOwnTime)
{
    AnimatorController* controller = Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f));
    Animator& normal = Figure("Normal", controller);
    Animator& unscaled = Figure("Unscaled", controller, nullptr, Animator::kUnscaledTimeUpdate);
    Animator* both[] = {&normal, &unscaled};
    // A paused game: no scaled time passes, real time does.
    for (int i = 0; i < 4; ++i)
        UpdateAnimatorBatch(both, 2, 0.0f, true, true, 0.05f);
    EXPECT_FLOAT_EQ(Machine(normal).m_CurrentStatePreviousTime, 0.0f);
    // Four steps of 0.05 s are 0.2 s, which is 0.1 of the 2 s rest clip. The last argument of the
    // batch call is the unscaled time, and the normal animator does not look at it.
    EXPECT_NEAR(Machine(unscaled).m_CurrentStatePreviousTime, 4 * 0.05f / 2.0f, 1e-6f);
    EXPECT_TRUE(normal.GetMemorySet().memory->m_FirstEval) << "no time passed for the pose";
}

TEST_F(AnimatorComponentTest, AnAnimatorCulledByItsRenderers_StillAdvances_ButItsPoseIsNotWritten)
{
    AnimatorController* controller = Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f));
    Animator& animator = Figure("Culled", controller);
    animator.SetCullingMode(Animator::kBasedOnRenderers);
    // Visibility is worked out in this call. The figure has no renderer below it, so it counts as
    // not visible from here on.
    animator.InitializeVisibilityCulling();
    EXPECT_FALSE(animator.IsVisible()) << "no renderer under it";
    const Vector3f before = Hips(animator).GetLocalPosition();
    Frames(animator, 3, 0.1f);
    // Three steps of 0.1 s over the 2 s clip give 0.15: the state machine has run as usual, while
    // the hips below are still exactly where they were.
    EXPECT_NEAR(Machine(animator).m_CurrentStatePreviousTime, 0.3f / 2.0f, 1e-6f);
    EXPECT_EQ(Hips(animator).GetLocalPosition(), before);
}

TEST_F(AnimatorComponentTest, OnAnimatorIK_IsSentPerLayerWithTheIKPass_ToAHumanWhoseObjectHandlesIt)
{
    Animator& animator =
        Figure("Figure", Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f)), HumanAvatar());
    auto* listener = NewObject<Listener>();
    listener->handled = kHandlesAnimatorIK;
    animator.GetGameObject()->AttachComponent(*listener);
    // Takes the IK lines out of the journal and empties it, so a second call reports just the
    // frames since the first. Searching backwards from position 0 can match at the start alone,
    // which makes rfind a test for a prefix.
    auto ikMessages = [&]
    {
        std::vector<std::string> ik;
        for (const std::string& line : listener->journal)
            if (line.rfind("OnAnimatorIK", 0) == 0)
                ik.push_back(line);
        listener->journal.clear();
        return ik;
    };
    Frames(animator, 2, 0.1f);
    EXPECT_EQ(ikMessages(), (std::vector<std::string>{"OnAnimatorIK 0", "OnAnimatorIK 0"}))
        << "one layer, once a frame";

    listener->handled = 0;
    // Changing the listener's field is not enough: the game object has to ask its components again
    // which messages they handle.
    animator.GetGameObject()->UpdateSupportedMessages();
    Frames(animator, 1, 0.1f);
    EXPECT_TRUE(ikMessages().empty()) << "nothing handles it";
}

TEST_F(AnimatorComponentTest, OfThreeLayers_OnlyTheOneWithTheIKPass_GetsOnAnimatorIK)
{
    AnimationClip* rest = HipsClip("Rest", 2.0f, 0.1f);
    auto* controller = NewObject<AnimatorController>();
    controller->SetName("Layers");
    // The parts are made with the controller's own allocator, because the assignment further down
    // hands them to the controller's constant, which goes on using them after the local pointers
    // are gone.
    memory::Allocator& allocator = controller->GetAllocator();
    // Three layers, each over a state machine of one state playing the rest clip.
    LayerConstant* layers[3];
    StateMachineConstant* machines[3];
    for (uint32_t l = 0; l < 3; ++l)
    {
        BlendTreeConstant* tree = CreateBlendTreeConstant(ComputeCRC32("Rest"), allocator);
        // The same 2 seconds as the rest clip, so that a state lasts as long as the clip it plays.
        tree->m_NodeArray[0]->m_Duration = 2.0f;
        StateConstant* state =
            CreateStateConstant(nullptr, 0, 1.0f, false, false, 0.0f, &tree, 1, l + 1, l + 1, 0, true, allocator);
        machines[l] = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, allocator);
        // Layer l runs state machine l, so the arrays of layers and machines have to stay in the
        // same order.
        layers[l] = CreateLayerConstant(l, 0, allocator);
        // Full weight lets all three layers play their clip, which the count of blended clips at
        // the end relies on.
        layers[l]->m_DefaultWeight = 1.0f;
        // True for the middle layer alone. A message carrying 0 or 2 would show that the wrong
        // layer was picked, and three messages a frame that the flag was ignored.
        layers[l]->m_IKPass = l == 1;
    }
    // The controller has no parameters, so the list of values and its defaults are both empty, but
    // they are still passed as arrays and not as null.
    ValueArrayConstant* values = CreateValueArrayConstantFromTypes(nullptr, 0, allocator);
    ControllerConstant* built = motive::CreateControllerConstant(3, layers, 3, machines, values,
                                                                 CreateValueArray(*values, allocator), allocator);
    *controller->CreateControllerConstant(0) = *built;
    // Three entries, one for the state of each layer, though they are the same clip.
    controller->SetAnimationClips({PPtr<AnimationClip>(rest), PPtr<AnimationClip>(rest), PPtr<AnimationClip>(rest)});
    controller->AwakeAfterLoad(kDefaultAwakeFromLoad);

    Animator& animator = Figure("Figure", controller, HumanAvatar());
    auto* listener = NewObject<Listener>();
    listener->handled = kHandlesAnimatorIK;
    animator.GetGameObject()->AttachComponent(*listener);
    Frames(animator, 2, 0.1f);
    std::vector<std::string> ik;
    for (const std::string& line : listener->journal)
        if (line.rfind("OnAnimatorIK", 0) == 0)
            ik.push_back(line);
    EXPECT_EQ(ik, (std::vector<std::string>{"OnAnimatorIK 1", "OnAnimatorIK 1"})) << "once a frame, for layer 1";
    // The three layers all played their clip.
    EXPECT_EQ(animator.GetMemorySet().scratch->m_ControllerScratch->m_BlendedClipCount, 3);
}

// ---- Root motion ----

TEST_F(AnimatorComponentTest, OnAnimatorMove_TakesOverTheRootMotion_AndTheAvatarPlaceFollowsTheTransform)
{
    Animator& animator =
        Figure("Figure", Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f)), HumanAvatar());
    auto* listener = NewObject<Listener>();
    listener->handled = kHandlesAnimatorMove;
    listener->action = [](Listener& self, const char* name, MessageData&)
    {
        if (std::strcmp(name, "OnAnimatorMove") == 0)
            self.GetGameObject()->GetTransform()->SetPosition(Vector3f(2, 0, 3));
    };
    animator.GetGameObject()->AttachComponent(*listener);
    Frames(animator, 1, 0.1f);
    EXPECT_EQ(listener->journal, (std::vector<std::string>{"OnAnimatorMove"})) << "not the built-in message";
    // The listener moved the transform while the frame was running, and no frame follows. Finding
    // (2, 0, 3) here shows that the move has reached the animator's memory, from which later root
    // motion goes on.
    const float4 t = animator.GetMemorySet().memory->m_AvatarX.t;
    EXPECT_EQ(Vector3f(t.x, t.y, t.z), Vector3f(2, 0, 3));
}

TEST_F(AnimatorComponentTest, TheBuiltinRootMotion_IsLeftToAHandlerThatApplies_ElseTheAnimatorPlacesTheRoot)
{
    for (const bool applies : {true, false})
    {
        Animator& animator =
            Figure(applies ? "Applies" : "Ignores",
                   Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f)), HumanAvatar());
        auto* listener = NewObject<Listener>();
        listener->action = [applies](Listener&, const char* name, MessageData& data)
        {
            // The message carries a pointer to an AnimatorMoveRecord as an integer. The listener
            // answers by setting handled in that record, which the animator reads once the message
            // has returned.
            if (std::strcmp(name, "OnAnimatorMoveBuiltin") == 0)
                reinterpret_cast<AnimatorMoveRecord*>(data.data)->handled = applies;
        };
        animator.GetGameObject()->AttachComponent(*listener);
        ASSERT_TRUE(animator.IsInitialized());
        // Where the root motion has carried the avatar, away from the transform.
        animator.GetMemorySet().memory->m_AvatarX.t = float4(7, 0, 0, 0);
        Frames(animator, 1, 0.1f, true, false);
        // The listener has not announced the OnAnimatorMove bit, so the built-in message is the
        // one sent.
        EXPECT_EQ(listener->journal, (std::vector<std::string>{"OnAnimatorMoveBuiltin"}));
        // A handler that sets handled takes over the placing of the root. The one here moves
        // nothing, so the root stays at 0. Without it the animator writes its own place, x = 7, to
        // the transform.
        const Vector3f expected = applies ? Vector3f(0, 0, 0) : Vector3f(7, 0, 0);
        EXPECT_EQ(animator.GetGameObject()->GetTransform()->GetPosition(), expected) << applies;
        // Ends the round's figure, so that the next one runs with no other active animator.
        animator.GetGameObject()->SetActive(false);
    }
}

TEST_F(AnimatorComponentTest, AFigureThatLostItsTransform_PlaysOnWithoutMovingAnything)
{
    // As damaged data can leave it: the game object's Transform gone after the animator was set up.
    Animator& animator =
        Figure("Figure", Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f)), HumanAvatar());
    ASSERT_TRUE(animator.IsInitialized());
    GameObject& gameObject = *animator.GetGameObject();
    Transform* transform = gameObject.GetTransform();
    // Detaches the Transform without deleting it, so the animator stays bound while its game
    // object answers null for the transform.
    for (int i = 0; i < gameObject.GetComponentCount(); ++i)
        if (gameObject.GetComponentAtIndex(i) == transform)
            gameObject.RemoveComponentAtIndex(i);
    ASSERT_EQ(gameObject.GetTransform(), nullptr);
    // There is no pose to compare. The frames have to run through with a null transform, for a
    // human and with root motion, and leave the animator bound.
    Frames(animator, 2, 0.1f, true, false);
    EXPECT_TRUE(animator.IsInitialized());
    // Its game object no longer holds it, so it is deleted here by itself.
    DeleteObjectImmediate(transform);
}

TEST_F(AnimatorComponentTest, MovingTheTransformBetweenFrames_MovesTheAvatarPlace)
{
    Animator& animator =
        Figure("Figure", Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f)), HumanAvatar());
    ASSERT_TRUE(animator.IsInitialized());
    Transform& own = *animator.GetGameObject()->GetTransform();
    own.SetPosition(Vector3f(1, 2, 3));
    // Already of unit length, 0.36 + 0.64 = 1, so the components can be compared whether or not
    // they are normalised on the way.
    own.SetRotation(Quaternionf(0, 0.6f, 0, 0.8f));
    own.SetLocalScale(Vector3f(2, 2, 2));
    // Read without running a frame: changes of the transform reach the animator's memory as they
    // happen.
    const xform& x = animator.GetMemorySet().memory->m_AvatarX;
    EXPECT_EQ(x.t, float4(1, 2, 3, 0));
    EXPECT_NEAR(x.q.y, 0.6f, 1e-6f);
    EXPECT_NEAR(x.q.w, 0.8f, 1e-6f);
    // The comparison takes in the fourth component too, which is 1 for the scale and 0 for the
    // translation above.
    EXPECT_EQ(x.s, float4(2, 2, 2, 1));
}

// ---- Events ----

TEST_F(AnimatorComponentTest, TheClipsPlayed_AreReportedForEvents_AndAClearedAnimatorHasNoneLeftToFire)
{
    AnimationClip* rest = HipsClip("Rest", 2.0f, 0.1f);
    Animator& animator = Figure("Figure", Controller(rest, HipsClip("Stride", 0.8f, 0.3f)));
    ASSERT_TRUE(animator.IsInitialized());
    // Without the second pass the records are read as the first pass has left them.
    Frames(animator, 1, 0.1f, true, false);
    const ControllerScratch* scratch = animator.GetMemorySet().scratch->m_ControllerScratch;
    ASSERT_EQ(scratch->m_BlendedClipCount, 1) << "Idle plays the rest clip alone";
    EXPECT_EQ(scratch->m_BlendedClips[0].m_ClipID, 0);
    // Clip records hold seconds, not fractions of the state: one frame of 0.1 s runs from 0.0 to
    // 0.1, where the state's own time would be 0.05. The span between both times is what the
    // events of a frame are taken from.
    EXPECT_NEAR(scratch->m_BlendedClips[0].m_Time, 0.1f, 1e-6f);
    EXPECT_NEAR(scratch->m_BlendedClips[0].m_PreviousTime, 0.0f, 1e-6f);
    // Walking: both of Walk's clips, weighed by the blend.
    SetSpeed(animator, 1.0f);
    Frames(animator, 10, 0.1f, true, false);
    scratch = animator.GetMemorySet().scratch->m_ControllerScratch;
    ASSERT_EQ(scratch->m_BlendedClipCount, 2);
    // The split between rest and stride depends on Speed and on the blend tree, so the sum is
    // checked and not the two weights.
    EXPECT_NEAR(scratch->m_BlendedClips[0].m_Weight + scratch->m_BlendedClips[1].m_Weight, 1.0f, 1e-5f);
    // The records are read again before each: a handler that clears the
    // animator leaves a fresh binding with nothing to fire.
    animator.ClearObject();
    animator.FireAnimationEvents();
    // The scratch exists again although ClearObject had dropped it: firing the events has bound
    // the animator anew, and no frame has filled the records since.
    EXPECT_EQ(animator.GetMemorySet().scratch->m_ControllerScratch->m_BlendedClipCount, 0);
}

// ---- Allocation ----

namespace
{
// Counts the requests the memory manager serves (in fixed storage: it must not
// allocate itself).
struct AllocationCounter final : AllocationObserver
{
    void OnAllocation(MemoryLabel label, size_t) override
    {
        // Keeps the label of the first request for the failure message, as that is where a search
        // has to start; later ones are just counted.
        if (count == 0)
            firstLabel = label;
        ++count;
    }
    int count = 0;
    MemoryLabel firstLabel = kMemDefault;
};
} // namespace

// Once the animators are bound and have run, their frames ask the memory
// manager for nothing: not while a state plays, not when a transition starts,
// blends and ends, not in the second pass of a human (IK, retargeting and the
// skeleton written back), not when the batches are cut into slices for the
// job workers.
TEST_F(AnimatorComponentTest, StartedAnimators_AllocateNothingPerFrame_ThroughTransitionsAndBothPasses)
{
    struct Case
    {
        const char* what;
        // With 160 figures a batch has enough work to be cut into jobs, which two figures would
        // not give.
        int figures;
        bool workers;
    };
    for (const Case& run : {Case{"on the main thread", 2, false}, Case{"on the workers", 160, true}})
    {
        SCOPED_TRACE(run.what);
        AnimatorController* controller = Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f));
        Avatar* human = HumanAvatar();
        std::vector<Animator*> animators;
        for (int i = 0; i < run.figures; ++i)
        {
            // Figures with an odd number are human and the others generic, so that one batch holds
            // both kinds, and animators[0] and animators[1] are one of each. The temporary name
            // lives until the end of this statement, which is as long as Figure needs the
            // characters.
            animators.push_back(&Figure(("F" + std::to_string(i)).c_str(), controller, i % 2 == 1 ? human : nullptr));
            ASSERT_TRUE(animators.back()->IsInitialized());
        }
        if (run.workers)
        {
            CreateJobScheduler();
            // A group's job array grows on the group's first use, and which free
            // group a batch gets depends on the workers' timing: every group is
            // used once first, as a running game's frames soon have.
            std::vector<int> groups;
            for (int g = 0; g < kJobGroupCount; ++g)
                groups.push_back(GetJobScheduler()->BeginGroup(1));
            // A negative number means that no group was free, so there is nothing to wait for.
            for (int group : groups)
                if (group >= 0)
                    GetJobScheduler()->WaitForGroup(group);
        }
        // One frame before counting starts, so that whatever is made on first use is not charged
        // to the frames that follow.
        UpdateAnimatorBatch(animators.data(), animators.size(), 0.05f, true, true, 0.05f);

        AllocationCounter counter;
        // From here until the observer is removed, anything that allocates counts. The loop
        // therefore does nothing besides setting parameters and updating; a string or a growing
        // vector in it could spoil the result.
        SetAllocationObserver(&counter);
        int transitionFrames = 0;
        // 80 frames of 0.05 s are 4 seconds. Speed is 1 in frames 10 to 44, 1.75 seconds, which
        // leaves time for both transitions to start, blend and end while requests are counted.
        for (int frame = 0; frame < 80; ++frame)
        {
            // Walk from frame 10, stop again from frame 45: two transitions each.
            const float speed = frame >= 10 && frame < 45 ? 1.0f : 0.0f;
            for (Animator* animator : animators)
                SetSpeed(*animator, speed);
            UpdateAnimatorBatch(animators.data(), animators.size(), 0.05f, true, true, 0.05f);
            transitionFrames += Machine(*animators[1]).m_InTransition ? 1 : 0;
        }
        // Removed before the checks, since the counter is local to this round and later
        // allocations are no concern of it.
        SetAllocationObserver(nullptr);
        if (run.workers)
            DestroyJobScheduler();

        EXPECT_EQ(counter.count, 0) << "first under " << GetMemoryLabelName(counter.firstLabel);
        EXPECT_GE(transitionFrames, 2) << "the frames went through transitions";
        // The human and the generic figure were given the same speeds, so they have to end in the
        // same state.
        EXPECT_EQ(Machine(*animators[0]).m_CurrentStateIndex, Machine(*animators[1]).m_CurrentStateIndex);
        // Clears the scene for the next round. The pointers gathered in this one are invalid from
        // here on.
        DeleteAllLiveObjects();
    }
}

// ---- Jobs ----

TEST_F(AnimatorComponentTest, JobsOnWorkers_GiveTheSamePoses_AsTheMainThread_EvenWithoutFreeGroups)
{
    AnimatorController* controller = Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f));
    // Enough figures for the batches to be cut into slices for the workers.
    std::vector<Animator*> animators;
    for (int i = 0; i < 200; ++i)
    {
        Animator& animator = Figure(("F" + std::to_string(i)).c_str(), controller);
        ASSERT_TRUE(animator.IsInitialized());
        // Speeds run from 0 to 2.75 in steps of 0.25 and repeat after twelve figures, so that one
        // batch mixes figures at rest with figures blending at different weights.
        SetSpeed(animator, 0.25f * float(i % 12));
        animators.push_back(&animator);
    }
    // Steps the whole batch and then reads the hips in the order of the animators, so that two
    // runs can be compared entry by entry.
    auto run = [&](int frames)
    {
        std::vector<Vector3f> poses;
        for (int f = 0; f < frames; ++f)
            UpdateAnimatorBatch(animators.data(), animators.size(), 0.07f, true, true, 0.07f);
        for (Animator* animator : animators)
            poses.push_back(Hips(*animator).GetLocalPosition());
        return poses;
    };
    // Brings the figures back to a common start. Clearing drops their state, IsInitialized binds
    // them again, and the speed has to be set anew because it was stored in the memory that has
    // been dropped.
    auto reset = [&]
    {
        for (Animator* animator : animators)
        {
            animator->ClearObject();
            ASSERT_TRUE(animator->IsInitialized());
            // The index in the frame list has to lead to the same speed as the creation index did
            // above, or the runs would start from different values.
            SetSpeed(*animator, 0.25f * float(animator->m_FrameListIndex % 12));
        }
    };
    // As long as there is no scheduler the batches run in line, which makes the next run the
    // reference for the other two.
    ASSERT_EQ(GetJobScheduler(), nullptr);
    const std::vector<Vector3f> inline_ = run(20);
    reset();
    CreateJobScheduler();
    ASSERT_NE(GetJobScheduler(), nullptr);
    const std::vector<Vector3f> workers = run(20);
    // Compared without a tolerance: a figure's pose must not depend on how the batch was cut or on
    // which thread worked on it.
    EXPECT_EQ(workers, inline_) << "bit for bit";

    // Every group taken: the batches run on the main thread.
    reset();
    std::vector<int> held;
    {
        // Takes in whatever is logged while the groups run out; its contents are not checked.
        LogCapture log;
        // Asks for as many groups as there are and keeps them, so that the batches find none free
        // and have to fall back.
        for (int g = 0; g < kJobGroupCount; ++g)
            held.push_back(GetJobScheduler()->BeginGroup(1));
        const std::vector<Vector3f> exhausted = run(20);
        EXPECT_EQ(exhausted, inline_);
    }
    // The held groups are finished before the scheduler is destroyed. Negative entries are
    // requests that got no group.
    for (int group : held)
        if (group >= 0)
            GetJobScheduler()->WaitForGroup(group);
    DestroyJobScheduler();
}

// A batch goes to the workers only with enough work, in jobs of several
// animators each and a few per thread, and only while its step's batches
// were faster there than in line; now and then it goes the other way, so
// that both measures stay fresh.
TEST(AnimatorBatchJobsTest, CutsOnlyWorkThatPays_IntoJobsOfSeveralAnimators_TheFasterWayWithAProbeOfTheOther)
{
    struct Case
    {
        const char* what;
        // The measured cost of one animator in line. Multiplied by the count it is the batch's
        // work: 300 x 100 = 30000 is too little to cut, 300 x 200 = 60000 gives 6 jobs.
        double inLine;
        // The cost measured on the workers, 0 while there is no measurement yet. With 0 a large
        // enough batch goes to the workers, so that a measurement can be had.
        double onWorkers;
        size_t count;
        // Worker threads without the calling one. Three workers make four threads, and four jobs
        // for each of them are the upper limit of 16.
        size_t workers;
        // Batches since the slower way was last tried. With the interval of 32 used below, 31
        // makes a probe due and turns the choice around for one batch, from 16 jobs to 1 or from 1
        // to 16, while 5 keeps to the faster way.
        uint32_t sinceProbe;
        // 1 means that the batch runs in line. Ten costly animators give 2 jobs and not 6, since a
        // job takes at least four of them.
        size_t jobs;
    };
    const Case cases[] = {
        {"no workers", 1000.0, 0.0, 1000, 0, 0, 1},
        {"below the batch's work", 300.0, 0.0, 100, 3, 0, 1},
        {"not yet measured on the workers", 300.0, 0.0, 200, 3, 0, 6},
        {"at least four animators a job", 6000.0, 0.0, 10, 3, 0, 2},
        {"four jobs a thread at most", 1000.0, 0.0, 1000, 3, 0, 16},
        {"workers faster", 1000.0, 400.0, 1000, 3, 5, 16},
        {"workers faster: an in-line probe", 1000.0, 400.0, 1000, 3, 31, 1},
        {"workers slower: in line", 1000.0, 1200.0, 1000, 3, 5, 1},
        {"workers slower: a probe on them", 1000.0, 1200.0, 1000, 3, 31, 16},
    };
    // A longer probe interval (after lost probes) holds the probe back.
    EXPECT_EQ(AnimatorBatchJobs(1000.0, 1200.0, 1000, 3, 31, 64), 1u);
    // With an interval of 64 the probe falls due at 63, one before the interval, just as it does
    // at 31 for an interval of 32.
    EXPECT_EQ(AnimatorBatchJobs(1000.0, 1200.0, 1000, 3, 63, 64), 16u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AnimatorBatchJobs(c.inLine, c.onWorkers, c.count, c.workers, c.sinceProbe, 32), c.jobs);
    }
}

// ---- The animation interface ----

TEST_F(AnimatorComponentTest, TheAnimationInterface_IsRegistered_AndFindsTheAnimatorAbove)
{
    ASSERT_NE(GetIAnimation(), nullptr);
    EXPECT_NE(Animator::GetSampleAnimationHooks().animatorSampleAnimation, nullptr);
    Animator& animator = Figure("Figure", nullptr);
    // Two levels below the animator, so the search has to climb past the hips. The animator has no
    // controller and is found all the same.
    GameObject* spine = TransformOf(*animator.GetGameObject()).GetChild(0)->GetChild(0)->GetGameObject();
    EXPECT_EQ(FindAnimatorInParents(*spine), &animator);
    EXPECT_EQ(FindAnimatorInParents(*NewGameObject("Alone")), nullptr);
}

TEST_F(AnimatorComponentTest, BindingBones_MatchesTheAvatarSkeleton_OnlyWithoutATransformHierarchy)
{
    Avatar* avatar = HumanAvatar();
    IAnimation& animation = *GetIAnimation();
    Animator& hierarchy = Figure("Hierarchy", nullptr, avatar);
    const Skeleton& skeleton = *avatar->GetAvatarConstant()->m_AvatarSkeleton;
    // Skeleton nodes out of order, with a hash that no node has in third place. The result for a
    // bone is its node index, so the expected answers are 1 and 3 before the search meets the
    // unknown one.
    const uint32_t hashes[5] = {skeleton.m_ID[1], skeleton.m_ID[3], 0xDEADBEEFu, skeleton.m_ID[2], skeleton.m_ID[4]};
    // 7 is a mark that tells an entry left alone from one that was written.
    uint16_t out[5] = {7, 7, 7, 7, 7};
    {
        LogCapture log;
        EXPECT_FALSE(animation.BindBonesToSkeleton(hierarchy, hashes, 5, out));
        EXPECT_TRUE(log.Entries().empty()) << "bones that are transforms are not an error";
    }

    Animator& optimized = Figure("Optimized", nullptr, avatar);
    optimized.SetHasTransformHierarchy(false);
    // Drops whatever was bound under the former setting, so that the next use binds in the form
    // without a transform hierarchy.
    optimized.ClearObject();
    EXPECT_TRUE(animation.BindBonesToSkeleton(optimized, hashes, 0, out)) << "no bones";
    EXPECT_EQ(out[0], 7);
    LogCapture log;
    EXPECT_FALSE(animation.BindBonesToSkeleton(optimized, hashes, 5, out));
    EXPECT_EQ(out[0], 1);
    EXPECT_EQ(out[1], 3);
    // The largest 16-bit value, 65535, marks the bone that was not found.
    EXPECT_EQ(out[2], uint16_t(-1));
    EXPECT_EQ(out[3], 7) << "nothing after the missing bone";
    // One message for the whole call. It names the avatar and carries the avatar's instance ID as
    // its context, not the animator's.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_NE(log.Entries()[0].message.find("skeleton of the Avatar(Figure Avatar)."), std::string::npos);
    EXPECT_EQ(log.Entries()[0].instanceID, avatar->GetInstanceID());
}

TEST_F(AnimatorComponentTest, BoneMatrices_BeforeTheFirstEvaluation_AreTheDefaultPoseAtTheTransform)
{
    Avatar* avatar = HumanAvatar();
    Animator& animator = Figure("Optimized", nullptr, avatar);
    animator.SetHasTransformHierarchy(false);
    animator.ClearObject();
    // Moved after the clear and with no frame run, so the matrices have to take the root's place
    // from the transform itself.
    animator.GetGameObject()->GetTransform()->SetPosition(Vector3f(10, 0, 0));
    const std::vector<animator_assets::FigureNodeInfo> nodes = animator_assets::HumanoidFigureNodes();
    const uint16_t indices[2] = {1, 3};
    // Read in column-major order below: elements 12 and 13 are the x and y of the translation.
    Matrix4x4f out[2];
    ASSERT_TRUE(GetIAnimation()->ComputeBoneMatrices(animator, indices, 2, out));
    // Hips at its offset from the placed root; the head at the chain's sum.
    EXPECT_NEAR(out[0][12], 10.0f, 1e-5f);
    EXPECT_NEAR(out[0][13], nodes[1].offset.y, 1e-5f);
    EXPECT_NEAR(out[1][13], nodes[1].offset.y + nodes[2].offset.y + nodes[3].offset.y, 1e-5f);
    EXPECT_EQ(GetIAnimation()->GetGlobalSkeletonPose(animator), nullptr) << "nothing evaluated yet";
}

// ---- Sampling a clip ----

TEST_F(AnimatorComponentTest, SampleAnimation_PosesAnAnimatorClip_AndLeavesLegacyClipsToTheirOwnPath)
{
    AnimationClip* rest = HipsClip("Rest", 2.0f, 0.1f);
    // Has no controller: sampling needs the figure and the clip, not an animator that is bound for
    // playing.
    Animator& animator = Figure("Figure", nullptr);
    EXPECT_TRUE(animator.SampleAnimation(*rest, 0.5f));
    ExpectNear(Hips(animator).GetLocalPosition(), Sampled(*rest, 0.5f));

    auto* legacy = NewObject<AnimationClip>();
    legacy->SetName("Legacy");
    const Vector3f before = Hips(animator).GetLocalPosition();
    // False tells the caller that nothing was posed and that the clip has to be sampled in another
    // way. The clip was not filled with compiled curves as those from HipsClip are.
    EXPECT_FALSE(animator.SampleAnimation(*legacy, 0.2f));
    EXPECT_EQ(Hips(animator).GetLocalPosition(), before);
}

// ---- Override controllers ----

TEST_F(AnimatorComponentTest, AnOverrideController_SwapsTheFirstMatchingClip_AndAnswersItsBasesConstant)
{
    AnimationClip* rest = HipsClip("Rest", 2.0f, 0.1f);
    AnimationClip* stride = HipsClip("Stride", 0.8f, 0.3f);
    AnimationClip* sneak = HipsClip("Sneak", 1.0f, 0.05f);
    AnimationClip* crawl = HipsClip("Crawl", 1.0f, 0.02f);
    AnimatorController* base = Controller(rest, stride);
    auto* override = NewObject<AnimatorOverrideController>();
    override->SetBase(base);
    // Pairs of an original clip and its replacement, matched against the base's list of rest,
    // rest, stride. A replacement is not looked up again, so an entry for a clip that the base
    // does not hold has no effect.
    override->GetOverrides() = {{PPtr<AnimationClip>(rest), PPtr<AnimationClip>(sneak)},
                                {PPtr<AnimationClip>(rest), PPtr<AnimationClip>(crawl)},
                                {PPtr<AnimationClip>(crawl), PPtr<AnimationClip>(stride)},
                                {PPtr<AnimationClip>(stride), PPtr<AnimationClip>()}};
    override->AwakeAfterLoad(kDefaultAwakeFromLoad);
    // Rest becomes Sneak (the first entry wins); Crawl is not in the base;
    // Stride's override is unset, so Stride plays but registers nothing.
    EXPECT_EQ(override->GetAnimationClips(),
              (RuntimeAnimatorController::ClipList{PPtr<AnimationClip>(sneak), PPtr<AnimationClip>(sneak),
                                                   PPtr<AnimationClip>(stride)}));
    EXPECT_EQ(override->GetClipsForRegistration()[2], PPtr<AnimationClip>());
    // Entry by entry (as the events are fired) the same list, through a second override too.
    auto* outer = NewObject<AnimatorOverrideController>();
    // An override without entries of its own, which has to pass on what the inner one answers.
    outer->SetBase(override);
    outer->AwakeAfterLoad(kDefaultAwakeFromLoad);
    for (const RuntimeAnimatorController* controller :
         {static_cast<RuntimeAnimatorController*>(override), static_cast<RuntimeAnimatorController*>(outer)})
    {
        RuntimeAnimatorController::ClipList entries;
        for (size_t i = 0; i < controller->GetAnimationClipCount(); ++i)
            entries.push_back(controller->GetAnimationClip(i));
        EXPECT_EQ(entries, override->GetAnimationClips());
    }
    EXPECT_EQ(override->GetControllerConstant(), base->GetControllerConstant());
    EXPECT_EQ(override->GetNameForID(ComputeCRC32("Speed")), "Speed");
    EXPECT_EQ(outer->GetControllerConstant(), base->GetControllerConstant()) << "the innermost constant";

    // An animator plays the overridden clips.
    Animator& animator = Figure("Figure", override);
    Frames(animator, 3, 0.1f);
    // Idle plays entry 0, which is now Sneak, so three frames of 0.1 s have to match that clip at
    // 0.3 s and not the rest clip.
    ExpectNear(Hips(animator).GetLocalPosition(), Sampled(*sneak, 0.3f));
}

TEST_F(AnimatorComponentTest, AnOverrideControllersSet_IsDroppedWhenTheBaseChanges_AndItsAnimatorsUnbind)
{
    AnimatorController* base = Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f));
    auto* override = NewObject<AnimatorOverrideController>();
    override->SetBase(base);
    override->AwakeAfterLoad(kDefaultAwakeFromLoad);
    Animator& animator = Figure("Figure", override);
    ASSERT_TRUE(animator.IsInitialized());
    const AnimationSetBindings* before = override->GetAnimationSetBindings();
    ASSERT_NE(before, nullptr);

    // Sent by the base alone. The override has to drop its own set and pass the change on, or the
    // figure would go on using bindings that are gone.
    base->NotifyUsers(kOnDidModifyAnimatorController);
    EXPECT_EQ(animator.GetMemorySet().memory, nullptr) << "no animator keeps the dropped set";
    ASSERT_TRUE(animator.IsInitialized()) << "it rebinds over a new set";
    // Compared with the set the override holds now. A difference from the earlier pointer would
    // prove little, since a new set may get the address of the freed one.
    EXPECT_EQ(animator.GetMemorySet().animationSet, override->GetAnimationSetBindings()->animationSet);

    // Without a base there is nothing to build, and the overrides go.
    auto* orphan = NewObject<AnimatorOverrideController>();
    orphan->GetOverrides() = {{PPtr<AnimationClip>(), PPtr<AnimationClip>()}};
    // Asking for the bindings is what empties the overrides when there is no base, so the check
    // below has to follow it.
    EXPECT_EQ(orphan->GetAnimationSetBindings(), nullptr);
    EXPECT_TRUE(orphan->GetOverrides().empty());
    EXPECT_TRUE(orphan->GetAnimationClips().empty());
    EXPECT_EQ(orphan->GetNameForID(1), "");
}

// ---- Memory snapshots and the playback buffer ----

namespace
{
// A 16-aligned home for a snapshot's bytes.
struct AlignedBlock
{
    explicit AlignedBlock(size_t size) : bytes(size + 16) {}
    // Rounds the start of the buffer up to a multiple of 16, which moves it by 0 to 15 bytes: an
    // address ending in 8 goes up to the next one ending in 0. The 16 extra bytes of the
    // constructor leave room for that. The address holds as long as the block lives.
    void* Get() { return reinterpret_cast<void*>((reinterpret_cast<uintptr_t>(bytes.data()) + 15) & ~uintptr_t(15)); }
    std::vector<uint8_t> bytes;
};

// The end is exclusive: a pointer just past the block's last byte does not count as inside.
bool Inside(const void* pointer, const void* block, size_t size)
{
    const auto* p = static_cast<const uint8_t*>(pointer);
    const auto* b = static_cast<const uint8_t*>(block);
    return p >= b && p < b + size;
}

// Copies the field's eight bytes as they are stored. Reading through the field's own type would
// follow the offset and give an address, while the tests want the stored number, with 0 for
// nothing there.
int64_t OffsetAt(const void* field)
{
    int64_t offset = 0;
    std::memcpy(&offset, field, sizeof(offset));
    return offset;
}
} // namespace

TEST_F(AnimatorComponentTest, ASnapshot_IsOneRelocatableBlock_OfTheAnimatorsState)
{
    Animator& animator = Figure("Figure", Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f)));
    ASSERT_TRUE(animator.IsInitialized());
    SetSpeed(animator, 1.0f);
    Frames(animator, 10, 0.1f);
    const AvatarMemory& memory = *animator.GetMemorySet().memory;
    const std::vector<uint8_t> first = SnapshotAvatarMemory(memory);
    // Compares the raw bytes, so a snapshot must not contain addresses or leftover padding that
    // change from one call to the next.
    EXPECT_EQ(SnapshotAvatarMemory(memory), first) << "an unchanged state gives the same bytes";
    EXPECT_EQ(first.size() % 16, 0u);

    // Placed at two different aligned addresses, each copy resolves within itself.
    for (size_t shift : {0u, 48u})
    {
        // Enlarged by the shift, so that the moved copy still fits. 48 is a multiple of 16, which
        // keeps both places aligned.
        AlignedBlock home(first.size() + shift);
        void* at = static_cast<uint8_t*>(home.Get()) + shift;
        const AvatarMemory& copy = *PlaceAvatarMemorySnapshot(first, at);
        const ControllerMemory& controller = *copy.m_ControllerMemory;
        // An assertion and not an expectation, since the checks below read through this pointer.
        ASSERT_TRUE(Inside(&controller, at, first.size())) << shift;
        const StateMachineMemory& machine = *controller.m_StateMachineMemory.Get()[0];
        EXPECT_TRUE(Inside(&machine, at, first.size()));
        EXPECT_EQ(machine.m_CurrentStateIndex, Machine(animator).m_CurrentStateIndex);
        EXPECT_EQ(machine.m_CurrentStatePreviousTime, Machine(animator).m_CurrentStatePreviousTime);
        EXPECT_EQ(controller.m_Values->m_FloatValues[0], memory.m_ControllerMemory->m_Values->m_FloatValues[0]);
        EXPECT_EQ(copy.m_AvatarX, memory.m_AvatarX);
        // Without a human or root motion a blending state has neither motion nor pose.
        const BlendingState& blending = controller.m_InteruptedTransitionsBlendingStateArray.Get()[0];
        EXPECT_EQ(OffsetAt(&blending.m_MotionBlending), 0);
        EXPECT_EQ(OffsetAt(&blending.m_HumanPoseBlending), 0);
        // No int parameter: an empty array is offset 0.
        EXPECT_EQ(controller.m_Values->m_IntValues.count, 0u);
        EXPECT_EQ(OffsetAt(&controller.m_Values->m_IntValues.data), 0);
        // Records come in pre-order: the controller right after the avatar memory.
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(&controller) - static_cast<const uint8_t*>(at),
                  int64_t(sizeof(AvatarMemory)));
    }
}

TEST_F(AnimatorComponentTest, CompactingAndRestoring_KeepTheState_AndALargerSnapshotGetsABlockOfItsSize)
{
    AnimatorController* controller = Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f));
    Animator& animator = Figure("Figure", controller);
    ASSERT_TRUE(animator.IsInitialized());
    Frames(animator, 3, 0.1f);
    // Copied by value, because compacting puts the state into another block and a reference would
    // point at the old one.
    const float time = Machine(animator).m_CurrentStatePreviousTime;
    animator.CompactAvatarMemory();
    // The size of the single block that now holds the whole state. It has to agree with a snapshot
    // taken of that state.
    const uint32_t size = animator.GetMemorySet().memoryBlockSize;
    EXPECT_EQ(size, SnapshotAvatarMemory(*animator.GetMemorySet().memory).size());
    EXPECT_EQ(Machine(animator).m_CurrentStatePreviousTime, time);
    Frames(animator, 2, 0.1f);
    // Two more steps of 0.1 s add 0.2 s, or 0.1 of the 2 s clip, to the time kept before
    // compacting.
    EXPECT_NEAR(Machine(animator).m_CurrentStatePreviousTime, time + 0.2f / 2.0f, 1e-6f)
        << "it plays on from the block";

    // A human's state holds poses: its snapshot does not fit the generic block.
    Animator& human = Figure("Human", controller, HumanAvatar());
    ASSERT_TRUE(human.IsInitialized());
    const std::vector<uint8_t> larger = SnapshotAvatarMemory(*human.GetMemorySet().memory);
    ASSERT_GT(larger.size(), size);
    // The block from compacting is too small for this state and has to be replaced by one of the
    // larger size. A snapshot taken afterwards must give back the source's bytes.
    animator.RestoreAvatarMemory(*human.GetMemorySet().memory);
    EXPECT_EQ(animator.GetMemorySet().memoryBlockSize, larger.size());
    EXPECT_EQ(SnapshotAvatarMemory(*animator.GetMemorySet().memory), larger);
    animator.GetGameObject()->SetActive(false);
    EXPECT_EQ(animator.GetMemorySet().memory, nullptr) << "the block is freed as one record";
}

TEST_F(AnimatorComponentTest, ThePlaybackRing_KeepsTheNewestFrames_AndAnswersTheFrameInForce)
{
    Animator& animator = Figure("Figure", Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f)));
    ASSERT_TRUE(animator.IsInitialized());
    const AvatarMemory& memory = *animator.GetMemorySet().memory;
    AvatarPlayback ring(kMemAnimation);
    float frameTime = 0.0f;
    // With nothing recorded there is no frame to answer with, and the times report -1.
    EXPECT_EQ(ring.PlayFrame(1.0f, frameTime), nullptr);
    EXPECT_EQ(ring.CursorTime(), -1.0f);
    EXPECT_EQ(ring.StopTime(), -1.0f);
    {
        LogCapture log;
        ring.RecordFrame(0.1f, memory);
        EXPECT_EQ(log.CountOf("Could not record Animator. Frame allocation has failed."), 1) << "no buffer";
        EXPECT_EQ(ring.GetStart(), -1);
    }
    // Four recordings go into three slots. Times 0.0, 0.1 and 0.2 fill slots 0 to 2, then 0.3
    // overwrites slot 0. The oldest frame is now in slot 1 and the newest in slot 0, so the slots
    // are not in order of time.
    ring.SetCapacity(3);
    for (int i = 0; i < 4; ++i)
        ring.RecordFrame(0.1f, memory);
    const std::vector<AvatarPlayback::Frame>& frames = ring.GetFrames();
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_NEAR(frames[0].time, 0.3f, 1e-6f);
    EXPECT_NEAR(frames[1].time, 0.1f, 1e-6f);
    EXPECT_NEAR(frames[2].time, 0.2f, 1e-6f);
    EXPECT_EQ(ring.GetStart(), 1);
    EXPECT_EQ(ring.GetStop(), 0);
    EXPECT_EQ(ring.GetCursor(), 0);

    struct Case
    {
        float time;
        // The slot expected, not the age of the frame. 0.15 lies between 0.1 and 0.2 and gives the
        // earlier one, slot 1; 0.05 is before the oldest frame and is held to it; 9 is past the
        // end and gives the newest, slot 0.
        int32_t frame;
    };
    for (const Case& c : {Case{0.15f, 1}, Case{0.05f, 1}, Case{0.25f, 2}, Case{9.0f, 0}})
    {
        EXPECT_EQ(ring.PlayFrame(c.time, frameTime), frames[size_t(c.frame)].memory) << c.time;
        EXPECT_EQ(frameTime, frames[size_t(c.frame)].time) << c.time;
        EXPECT_EQ(ring.GetCursor(), c.frame) << c.time;
    }

    AvatarPlayback list(kMemAnimation);
    // Capacity 0 sets no limit: the frames grow as a plain list and the start stays at 0. Five
    // recordings of 0.1 s end at 0.4, since the first one is at 0.
    list.SetCapacity(0);
    for (int i = 0; i < 5; ++i)
        list.RecordFrame(0.1f, memory);
    EXPECT_EQ(list.GetFrames().size(), 5u);
    EXPECT_EQ(list.GetStart(), 0);
    EXPECT_NEAR(list.StopTime(), 0.4f, 1e-6f);
}

TEST_F(AnimatorComponentTest, ARecordedAnimator_SeeksBackToARecordedFrame_AndPlaysOnFromIt)
{
    Animator& animator = Figure("Figure", Controller(HipsClip("Rest", 2.0f, 0.1f), HipsClip("Stride", 0.8f, 0.3f)));
    ASSERT_TRUE(animator.IsInitialized());
    // No limit, so the six frames below are all kept and slot 2 is the one recorded at 0.2 s.
    animator.GetPlayback().SetCapacity(0);
    animator.SetRecorderMode(Animator::kRecorderRecord);
    Frames(animator, 6, 0.1f);
    ASSERT_EQ(animator.GetPlayback().GetFrames().size(), 6u);
    // Kept as a number, to be compared with the state once playback has restored that frame.
    const float recordedAt2 = animator.GetPlayback()
                                  .GetFrames()[2]
                                  .memory->m_ControllerMemory->m_StateMachineMemory.Get()[0]
                                  ->m_CurrentStatePreviousTime;

    // Playback: the frame at 0.2 s restored, then advanced by the 0.05 s past it.
    animator.SetRecorderMode(Animator::kRecorderPlayback);
    animator.SeekPlayback(0.25f);
    // A size other than 0 shows that the state now lies in one block, as restoring a snapshot
    // leaves it.
    EXPECT_NE(animator.GetMemorySet().memoryBlockSize, 0u);
    EXPECT_NEAR(animator.GetPlaybackRemainder(), 0.05f, 1e-6f);
    EXPECT_EQ(Machine(animator).m_CurrentStatePreviousTime, recordedAt2);
    Frames(animator, 1, 0.1f);
    // The frame's own 0.1 s is not used. The step is the remainder of 0.05 s, which adds 0.025 to
    // the fraction of the 2 s clip, and the remainder is then used up.
    EXPECT_NEAR(Machine(animator).m_CurrentStatePreviousTime, recordedAt2 + 0.05f / 2.0f, 1e-6f);
    EXPECT_EQ(animator.GetPlaybackRemainder(), 0.0f);
}
