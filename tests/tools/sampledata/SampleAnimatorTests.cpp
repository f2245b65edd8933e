// The state-machine animation's sample assets as the sample data tool writes
// them into the first scene, read back through the persistent manager and
// the awake queue of the player's engine: the humanoid avatar, the
// controller and its two compiled clips, then played with the runtime core
// (the controller's state machine over its clips, the clips sampled, the
// avatar's skeleton posed, the walk retargeted onto it and its feet set on
// their goals), an animator's evaluation over them (the controller's layers
// into the animator's values, the figure's second pass into its skeleton
// pose), and the figure whose Animator the manager updates frame by frame.
#include "tools/sampledata/SampleAnimator.h"

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/Animator.h"
#include "Runtime/Animation/Animator/AnimatorController.h"
#include "Runtime/Animation/Animator/AnimatorManager.h"
#include "Runtime/Animation/Animator/AnimatorMemorySnapshot.h"
#include "Runtime/Animation/Animator/Avatar.h"
#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/Animation/motive/ClipSampling.h"
#include "Runtime/Animation/motive/AnimatorEvaluation.h"
#include "Runtime/Animation/motive/AvatarRetargeting.h"
#include "Runtime/Animation/motive/BlendTree.h"
#include "Runtime/Animation/motive/StateMachine.h"
#include "Runtime/Animation/motive/HumanClip.h"
#include "Runtime/Animation/motive/HumanGoals.h"
#include "Runtime/Animation/motive/HumanRetargeting.h"
#include "Runtime/Animation/motive/HumanRootMotion.h"
#include "Runtime/Animation/motive/HumanSkeletonPose.h"
#include "Runtime/Animation/motive/HumanoidCurveNames.h"
#include "Runtime/Animation/motive/JointAngles.h"
#include "Runtime/Animation/motive/RecordAllocation.h"
#include "Runtime/Animation/motive/StateMachineEvaluation.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/animation/AnimatorAssets.h"
#include "tests/tools/sampledata/AuthoredLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using namespace motive;

namespace
{
// Compares x, y and z to within 1e-4 and leaves w out, so points and plain difference vectors can
// both be passed. The three checks are non-fatal, so one failing call reports each axis that is
// off.
void ExpectNearPoint(const float4& a, const float4& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Goes through the loaded objects of T's class and returns the first whose name matches, or null
// when there is none. The downcast relies on the search being limited to T::kClassID. Callers must
// check the result, since an asset that failed to load shows up here as null.
template <class T> T* FindLoaded(const char* name)
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(T::kClassID, &objects, false);
    for (Object* object : objects)
        if (std::string(object->GetName()) == name)
            return static_cast<T*>(object);
    return nullptr;
}

// The level is written and loaded once for the suite, so the tests share one set of loaded
// objects. A test that changes a loaded clip or the figure's Animator has to put it back, or
// rebind the Animator, before the next test reads it.
class SampleAnimatorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        // The assertion carries the reason a step failed. A FindLoaded in a later test would then
        // come back null, which is why the tests check their assets before they use them.
        ASSERT_TRUE(WriteAndLoadLevel("sample-animator", &SampleAnimator::Add, s_Level, error)) << error;
    }
    static void TearDownTestSuite() { RemoveAuthoredLevel(s_Level); }

    static AuthoredLevel s_Level;
};
AuthoredLevel SampleAnimatorTest::s_Level;
} // namespace

TEST_F(SampleAnimatorTest, TheAssetsLoadWhole_TheControllerLinkedToItsClips)
{
    // The streamed front() is evaluated only when the expectation fails, that is, when there is at
    // least one message. An empty list therefore never reaches it.
    EXPECT_TRUE(s_Level.loadMessages.empty()) << s_Level.loadMessages.front();
    const Avatar* avatar = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(avatar->GetAvatarConstant(), nullptr);
    EXPECT_TRUE(avatar->IsHumanoid());
    // The skeleton stores hashed bone names, and the avatar's own table turns a hash back into
    // text. The check covers both the node order (index 3) and that table.
    EXPECT_EQ(avatar->GetNameForID(avatar->GetAvatarConstant()->m_AvatarSkeleton->m_ID[3]), "Head");

    AnimatorController* controller = FindLoaded<AnimatorController>(SampleAnimator::kControllerName);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->GetControllerConstant(), nullptr);
    const RuntimeAnimatorController::ClipList clips = controller->GetAnimationClips();
    // The size check is fatal because slots 0 and 2 are indexed next. Idle has one leaf and the
    // walk's blend has two, which makes three slots over two clips, with the stride in the last
    // one.
    ASSERT_EQ(clips.size(), 3u) << "one clip per leaf slot";
    AnimationClip* rest = clips[0];
    AnimationClip* stride = clips[2];
    ASSERT_NE(rest, nullptr);
    ASSERT_NE(stride, nullptr);
    EXPECT_STREQ(rest->GetName(), SampleAnimator::kRestClipName);
    EXPECT_STREQ(stride->GetName(), SampleAnimator::kStrideClipName);
    EXPECT_EQ(controller->GetClipDependencies().size(), 3u) << "the awakened controller hears its clips, once per slot";
    ASSERT_NE(stride->GetMuscleClip(), nullptr);
    EXPECT_FLOAT_EQ(stride->GetLength(), SampleAnimator::kStrideSeconds);
    EXPECT_EQ(controller->GetNameForID(ComputeCRC32("Speed")), "Speed");
}

// Drives the state machine directly, without an animator: the test creates the memory, workspace
// and output that an animator would own, changes one parameter and watches the state index, the
// clip weights and the blended duration.
TEST_F(SampleAnimatorTest, TheControllersStateMachine_WalksOnSpeed_OverTheLoadedClips)
{
    AnimatorController* controller = FindLoaded<AnimatorController>(SampleAnimator::kControllerName);
    ASSERT_NE(controller, nullptr);
    const ControllerConstant& constant = *controller->GetControllerConstant();
    // Two lookups: the first layer names its state machine by index, and that index selects the
    // machine in the controller's array.
    const StateMachineConstant& machine = *constant.m_StateMachineArray[constant.m_LayerArray[0]->m_StateMachineIndex];
    // The animation set the controller built when it was awakened.
    ASSERT_NE(controller->GetAnimationSetBindings(), nullptr);
    const AnimationSet& set = *controller->GetAnimationSetBindings()->animationSet;

    memory::MotiveAllocator allocator(kMemAnimation);
    StateMachineMemory* memory = CreateStateMachineMemory(machine, allocator);
    // The workspace and the output are sized by the set's largest number of clips blended at once,
    // so they must be made from the same set that is later passed to the evaluation.
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(machine, set.m_MaxBlendedClipCount, allocator);
    StateMachineOutput* output = CreateStateMachineOutput(machine, set.m_MaxBlendedClipCount, allocator);
    ValueArray* values = CreateValueArray(*constant.m_Values, allocator);
    ValueArrayCopy(*constant.m_DefaultValues, *values);
    bool triggers[2] = {};
    // The workspace only points at the parameter table and the trigger flags. Both pointers have
    // to be set before the first step, and the local array has to outlive the last one.
    workspace->m_ValuesConstant = constant.m_Values.Get();
    workspace->m_TriggerFlags = triggers;
    const float weight = 1.0f;
    GotoStateInfo gotoState;
    auto step = [&](float dt)
    {
        // Memory, workspace and output are the same records on each call, so the current state and
        // its time carry on from step to step. The values are read through the pointer, so a
        // parameter written between two calls is seen by the next one.
        EvaluateStateMachine(machine, StateMachineInput{dt, values, &weight, &gotoState}, *output, *memory, *workspace,
                             &set);
    };

    // Speed still has its default here, so the machine stays in state 0 and its duration is that
    // of the one rest clip.
    step(0.1f);
    EXPECT_EQ(memory->m_CurrentStateIndex, 0u);
    EXPECT_FLOAT_EQ(memory->m_CurrentStateDuration, SampleAnimator::kRestSeconds);
    // The search by hash returns a position in the table of values, negative when the name is not
    // there. That entry's m_Index then gives the place in the array of floats. The two numbers
    // need not be equal, so both lookups are needed.
    const int32_t speed = FindValueIndex(constant.m_Values.Get(), ComputeCRC32("Speed"));
    ASSERT_GE(speed, 0);
    values->m_FloatValues[constant.m_Values->m_ValueArray[uint32_t(speed)].m_Index] = 1.0f;
    // Steps until the state index changes, for at most 30 frames of 0.1 s, or 3 s. The limit turns
    // a transition that never completes into a failed check instead of an endless loop.
    for (int frame = 0; frame < 30 && memory->m_CurrentStateIndex == 0; ++frame)
        step(0.1f);
    ASSERT_EQ(memory->m_CurrentStateIndex, 1u) << "walking";
    // One step that lies wholly in state 1, so the output read below is the walk's and not that of
    // the change into it.
    step(0.1f);
    // Speed 1 between the thresholds 0.5 and 2: two thirds rest, one third stride.
    const MotionSetOutput& walk = output->m_CurrentState.m_MotionSets[0];
    ASSERT_EQ(walk.m_Count, 2u);
    EXPECT_EQ(walk.m_Entries[1].m_ClipIndex, 2u);
    // The lower clip's weight is the distance to the upper threshold over the gap between the two:
    // (2 - 1) / (2 - 0.5) = 2/3, which leaves 1/3 for the stride. The state's duration is the
    // clips' lengths averaged with the same weights.
    EXPECT_NEAR(walk.m_Entries[0].m_Weight, 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(memory->m_CurrentStateDuration,
                2.0f / 3.0f * SampleAnimator::kRestSeconds + 1.0f / 3.0f * SampleAnimator::kStrideSeconds, 1e-5f);

    // The records go back to the allocator that made them, in the reverse order of their creation.
    DestroyValueArray(values, allocator);
    DestroyStateMachineOutput(output, allocator);
    DestroyStateMachineWorkspace(workspace, allocator);
    DestroyStateMachineMemory(memory, allocator);
}

// Checks the tables that lead from an animator's value to a clip's curve. The value is found by
// its hashed name, its index selects an entry in the slot's binding table, and that entry is the
// curve's position in the sampled output.
TEST_F(SampleAnimatorTest, TheControllersAnimationSet_FeedsTheAnimatorsFloats_FromEachClipsCurves)
{
    AnimatorController* controller = FindLoaded<AnimatorController>(SampleAnimator::kControllerName);
    ASSERT_NE(controller, nullptr);
    const AnimationSetBindings* bindings = controller->GetAnimationSetBindings();
    ASSERT_NE(bindings, nullptr);
    // Both clips drive the same three floats: one value each, in binding order.
    ASSERT_EQ(bindings->floatBindingCount, 3);
    EXPECT_EQ(bindings->transformBindingCount, 0u);
    const AnimationSet& set = *bindings->animationSet;
    const uint32_t lift = ComputeCRC32(SampleAnimator::kLiftValue);
    // The value's place among the floats is the key into each slot's binding table further down,
    // so a missing name has to stop the test here.
    const int32_t liftValue = FindValueIndex(set.m_DynamicValuesConstant, lift);
    ASSERT_GE(liftValue, 0);
    const uint32_t liftIndex = set.m_DynamicValuesConstant->m_ValueArray[uint32_t(liftValue)].m_Index;
    // The set keeps the gravity weight as a position among the floats, not as a position in the
    // table of values, so the expected number is read from the entry's m_Index.
    EXPECT_EQ(
        set.m_GravityWeightIndex,
        int32_t(set.m_DynamicValuesConstant
                    ->m_ValueArray[uint32_t(FindValueIndex(set.m_DynamicValuesConstant, ComputeCRC32("GravityWeight")))]
                    .m_Index));
    ASSERT_EQ(set.m_ClipCount, 3u);
    for (uint32_t slot = 0; slot < 3; ++slot)
        EXPECT_EQ(set.m_ClipArray[slot].m_BoundCurveCount, 3u) << slot;

    // One animator's caches over the set: the stride's slot sampled, its lift read through the slot's table.
    memory::MotiveAllocator allocator(kMemAnimation);
    // One memory serves the whole set: a clip memory for each slot, and one output buffer that
    // sampling any slot overwrites. Its count of 3 is enough for each slot, as each has three
    // bound curves.
    AnimationSetMemory* memory = CreateAnimationSetMemory(set, false, allocator);
    ASSERT_NE(memory, nullptr);
    ASSERT_EQ(memory->m_ClipOutput->m_Count, 3u);
    const AnimationSetClip& stride = set.m_ClipArray[2];
    // Slot 2 is sampled into the shared buffer with its own clip memory. The values stay the
    // stride's until another slot is sampled.
    EvaluateClip(*stride.m_Constant->m_Clip, ClipInput{0.1f}, *memory->m_ClipMemoryArray[2], *memory->m_ClipOutput);
    const int16_t curve = stride.m_Bindings[kFloatBinding][liftIndex];
    // This check is fatal because the number indexes the output on the next line.
    ASSERT_EQ(curve, 2) << "the lift is the clip's constant curve";
    EXPECT_GT(memory->m_ClipOutput->m_Values[curve], 0.0f);
    DestroyAnimationSetMemory(memory, allocator);
}

TEST_F(SampleAnimatorTest, TheLoadedClipsSample_AndTheAvatarsSkeletonPoses)
{
    AnimationClip* stride = FindLoaded<AnimationClip>(SampleAnimator::kStrideClipName);
    ASSERT_NE(stride, nullptr);
    const Clip& clip = *stride->GetMuscleClip()->m_Clip;
    memory::MotiveAllocator allocator(kMemAnimation);
    // The clip memory and the output buffer are both made for three curves, the number this clip
    // has. The three values live on the stack, so ClipOutput here only wraps them.
    ClipMemory* memory = CreateClipMemory(clip, 3, allocator);
    float values[3] = {};
    ClipOutput output{values, 3};
    // Half-way up the rise at a quarter of the clip; the constant curve holds the lift.
    EvaluateClip(clip, ClipInput{SampleAnimator::kStrideSeconds / 4.0f}, *memory, output);
    // The first curve has risen to half the height of the constant one: with the stride's lift of
    // 0.1 it reads 0.05 at a quarter of the clip. The next check rules out the case where both are
    // zero and the comparison would hold for nothing.
    EXPECT_NEAR(values[0], values[2] / 2.0f, 1e-5f);
    EXPECT_GT(values[2], 0.0f);
    DestroyClipMemory(memory, allocator);

    const Avatar* avatar = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
    ASSERT_NE(avatar, nullptr);
    const AvatarConstant& constant = *avatar->GetAvatarConstant();
    const Skeleton& skeleton = *constant.m_AvatarSkeleton;
    // Two poses over the same skeleton: joints are edited in the local one, relative to their
    // parents, and the global one is derived from it. Editing the local pose leaves the global one
    // as it was until LocalToGlobalPose runs again.
    SkeletonPose* local = CreateSkeletonPose(skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(skeleton, allocator);
    // A new pose has to be filled before a single joint is set. Starting from the default pose
    // gives the other joints real places, which the height check at the end depends on.
    CopySkeletonPose(*constant.m_DefaultPose, *local);
    const int32_t head = constant.m_Human->m_HumanBoneIndex[kHead];
    // Turns the head by 0.5 on its y degree of freedom. The read-back below must give the same
    // 0.5, so setting and getting are checked as inverses of each other.
    SetJointDoF(skeleton, *local, {0.0f, 0.5f, 0.0f, 0.0f}, head);
    LocalToGlobalPose(skeleton, *local, *global);
    EXPECT_NEAR(GetJointDoF(skeleton, *local, head).y, 0.5f, 1e-4f);
    // The head stands above the hips.
    EXPECT_GT(global->m_X[uint32_t(head)].t.y, global->m_X[uint32_t(constant.m_Human->m_HumanBoneIndex[kHips])].t.y);
    DestroySkeletonPose(global, allocator);
    DestroySkeletonPose(local, allocator);
}

// Evaluates the walk by hand, without a state machine: first its channel table, then the motion it
// yields within a cycle and across the loop, and last the leg positions it gives the sample
// figure.
TEST_F(SampleAnimatorTest, TheWalkCycle_EvaluatesAsAHumanClip_AndPosesTheSampleFigure)
{
    AnimationClip* walk = FindLoaded<AnimationClip>(SampleAnimator::kWalkCycleClipName);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->GetAnimationType(), AnimationClip::kHumanoid);
    ClipMuscleConstant* constant = walk->GetMuscleClip();
    ASSERT_NE(constant, nullptr);
    ASSERT_TRUE(constant->m_LoopTime);
    EXPECT_FALSE(HasMotionCurves(*constant));

    // Each binding names the channel the clip's table gives its curve.
    const std::vector<GenericBinding>& bindings = walk->GetBindingConstant().genericBindings;
    // Fatal because the clip memory and output further down are sized from this list, and the
    // channel table is checked against the positions in it.
    ASSERT_EQ(bindings.size(), 23u);
    const HumanoidCurveNameIndexEntry* names = GetHumanoidCurveNameIndex();
    for (size_t curve = 0; curve < bindings.size(); ++curve)
    {
        EXPECT_TRUE(IsMuscleBinding(bindings[curve])) << curve;
        // A linear search of the table of humanoid channel names by hash. The result is the end
        // pointer when a binding matches no channel, so the assertion after it has to come before
        // the entry is read.
        const HumanoidCurveNameIndexEntry* entry =
            std::find_if(names, names + kHumanoidCurveCount,
                         [&](const HumanoidCurveNameIndexEntry& e) { return e.hash == bindings[curve].attribute; });
        ASSERT_NE(entry, names + kHumanoidCurveCount) << curve;
        // The clip's table runs the other way, from channel to curve. Curve number n, bound to
        // some channel, must be found again at that channel's place in the table.
        EXPECT_EQ(constant->m_IndexArray[size_t(entry->index)], int32_t(curve)) << curve;
    }

    const Clip& clip = *constant->m_Clip;
    memory::MotiveAllocator allocator(kMemAnimation);
    ClipMemory* memory = CreateClipMemory(clip, uint32_t(bindings.size()), allocator);
    ClipOutput* output = CreateClipOutput(uint32_t(bindings.size()), allocator);
    HumanPose pose;
    // One frame of human clip evaluation from the previous time to the current one. The curves are
    // sampled at the current time, the previous root and feet are worked out into the motion, and
    // the human clip then reads both. The shared pose is overwritten on each call, and the motion
    // is returned by value.
    auto evaluate = [&](float previous, float current) {
        ClipEvaluationInput input;
        input.m_PreviousTime = previous;
        input.m_Time = current;
        input.m_TargetIndex = 0;
        float position = 0.0f, loops = 0.0f;
        // Brings the time back into the clip's range before the curves are sampled, so 1.05 s in
        // this cycle of one second samples at 0.05 s. The input record keeps the unwrapped times.
        const float time = ComputeClipTime(current, constant->m_StartTime, constant->m_StopTime, 0.0f, true, false,
                                           position, loops);
        EvaluateClip(clip, ClipInput{time}, *memory, *output);
        MotionResult motion;
        ComputePreviousRootAndFeet(*constant, input, motion, *memory);
        EvaluateHumanClip(*constant, input, output->m_Values, motion, pose, *memory);
        return motion;
    };

    // The body carries the figure forward a stride per cycle, also across the loop's end.
    const float stride = animator_assets::kWalkStride;
    // A quarter into the cycle: the frame covers 0.05 of a cycle and, with a stride of 1.2, moves
    // the body 0.06. The motion since the start is 0.25 * 1.2 = 0.3.
    MotionResult motion = evaluate(0.2f, 0.25f);
    EXPECT_NEAR(motion.m_DX.t.z, 0.05f * stride, 2e-3f);
    EXPECT_NEAR(motion.m_MotionX.t.z, 0.25f * stride, 1e-3f);
    EXPECT_NEAR(pose.m_RootX.t.z, 0.0f, 1e-3f) << "the body stays over its motion";
    EXPECT_NEAR(pose.m_RootX.t.y, animator_assets::kWalkHipHeight, 0.05f);
    // The frame runs over the loop's end, from 0.95 to 1.05, and has to give 0.1 * 1.2 = 0.12
    // forward. Subtracting the wrapped times instead would give 0.05 - 0.95, a jump of nearly a
    // whole stride backwards.
    motion = evaluate(0.95f, 1.05f);
    EXPECT_NEAR(motion.m_DX.t.z, 0.1f * stride, 2e-3f);
    EXPECT_NEAR(motion.m_DX.t.y, 0.0f, 0.05f);

    // The pose's upper-leg muscles turn the sample figure's legs in opposite phase.
    const Avatar* avatar = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
    ASSERT_NE(avatar, nullptr);
    const AvatarConstant& figure = *avatar->GetAvatarConstant();
    const Skeleton& skeleton = *figure.m_AvatarSkeleton;
    SkeletonPose* local = CreateSkeletonPose(skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(skeleton, allocator);
    // Poses the figure at one time and returns the left and right foot, each relative to its own
    // hip joint. Measuring from the hip takes out the body's travel, so two different times can be
    // compared. The default pose is copied in first on each call, so nothing is left over from the
    // call before.
    auto feetAt = [&](float time) {
        evaluate(time - 0.05f, time);
        CopySkeletonPose(*figure.m_DefaultPose, *local);
        // The folding changes the pose it is given. It works on a copy, so that the shared pose
        // keeps the clip's own muscle values for the checks below.
        HumanPose folded = pose;
        FoldMissingBoneMuscles(*figure.m_Human, folded);
        HumanPoseToSkeletonPose(*figure.m_Human, folded, *local);
        LocalToGlobalPose(skeleton, *local, *global);
        // Each foot from its own hip joint.
        auto at = [&](int bone) { return global->m_X[uint32_t(figure.m_Human->m_HumanBoneIndex[size_t(bone)])].t; };
        return std::pair{at(kLeftFoot) - at(kLeftUpperLeg), at(kRightFoot) - at(kRightUpperLeg)};
    };
    const auto [left1, right1] = feetAt(0.25f);
    // The shared pose holds the last evaluated time, so these two checks belong between the calls
    // for 0.25 and 0.75. The legs stand at +0.6 and -0.6, the two ends of the swing.
    EXPECT_NEAR(pose.m_DoFArray[size_t(kBoneMuscles[kLeftUpperLeg][0])], 0.6f, 0.01f);
    EXPECT_NEAR(pose.m_DoFArray[size_t(kBoneMuscles[kRightUpperLeg][0])], -0.6f, 0.01f);
    const auto [left3, right3] = feetAt(0.75f);
    // Sums the change along x and z, so the check does not depend on which of the two axes the leg
    // swings along. Without it, legs that never moved would also pass the comparison of opposite
    // phases.
    EXPECT_GT(std::fabs(left1.x - left3.x) + std::fabs(left1.z - left3.z), 0.1f) << "the left leg swings";
    // Half a cycle later each leg takes the other's turn.
    ExpectNearPoint(left1, right3);
    ExpectNearPoint(right1, left3);
    DestroySkeletonPose(global, allocator);
    DestroySkeletonPose(local, allocator);
    DestroyClipOutput(output, allocator);
    DestroyClipMemory(memory, allocator);
}

// The first test that updates the loaded Animator. It expects Idle at time zero at the start,
// which holds because no test above it steps the manager. A test placed before it that does so
// would have to rebind the figure first.
TEST_F(SampleAnimatorTest, TheFiguresAnimator_LoadsIntoTheManager_AndItsFramesMoveTheHips)
{
    GameObject* figure = nullptr;
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(Animator::kClassID, &objects, false);
    // Exactly one Animator in the level lets the code take the first object found without looking
    // it up by name.
    ASSERT_EQ(objects.size(), 1u);
    auto& animator = *static_cast<Animator*>(objects[0]);
    figure = animator.GetGameObject();
    ASSERT_NE(figure, nullptr);
    EXPECT_STREQ(figure->GetName(), SampleAnimator::kFigureObjectName);
    EXPECT_EQ(animator.GetAvatar(), FindLoaded<Avatar>(SampleAnimator::kAvatarName));
    // Fatal, because the frames below compare the hips with a sampled clip and mean nothing for an
    // animator that is not bound.
    ASSERT_TRUE(animator.IsInitialized()) << "bound to the avatar and the controller when awoken";
    AnimatorManager* manager = GetAnimatorManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetFrameList().size(), 1u);
    EXPECT_EQ(manager->GetFrameList()[0], &animator);

    Transform* hips = figure->GetTransform()->GetChild(0);
    ASSERT_NE(hips, nullptr);
    EXPECT_STREQ(hips->GetName(), SampleAnimator::kHipsBoneName);
    Transform* spine = hips->GetChild(0);
    // Remembered before the first frame, so that the last check can tell whether the update
    // touched a bone that no curve drives.
    const Vector3f spineBefore = spine->GetLocalPosition();

    // Frames of 0.1 s through both passes: Idle plays the rest clip, whose
    // three curves are the hips' position.
    AnimationClip* rest = FindLoaded<AnimationClip>(SampleAnimator::kHipsRestClipName);
    ASSERT_NE(rest, nullptr);
    const Clip& clip = *rest->GetMuscleClip()->m_Clip;
    memory::MotiveAllocator allocator(kMemAnimation);
    // A separate clip memory for the expected values. The test samples the rest clip itself and
    // shares no sampling state with the animator.
    ClipMemory* memory = CreateClipMemory(clip, 3, allocator);
    float expected[3] = {};
    ClipOutput output{expected, 3};
    std::vector<Vector3f> seen;
    // Counting starts at 1 because an update advances the time before it samples: after the first
    // one the hips stand where the clip is at 0.1 s, after the fifth where it is at 0.5 s.
    for (int frame = 1; frame <= 5; ++frame)
    {
        UpdateAnimatorBatch(manager->GetFrameList().data(), manager->GetFrameList().size(), 0.1f, true, true, 0.1f);
        const Vector3f at = hips->GetLocalPosition();
        seen.push_back(at);
        EvaluateClip(clip, ClipInput{0.1f * float(frame)}, *memory, output);
        EXPECT_NEAR(at.x, expected[0], 1e-4f) << frame;
        EXPECT_NEAR(at.y, expected[1], 1e-4f) << frame;
        EXPECT_NEAR(at.z, SampleAnimator::kHipsRestLift, 1e-5f) << frame;
    }
    DestroyClipMemory(memory, allocator);
    // Shows that the frames really moved the hips. The comparisons inside the loop would also pass
    // for a clip that stands still.
    EXPECT_GT(seen.back().x, seen.front().x) << "the hips rise over the frames";
    EXPECT_NE(seen.back().y, seen.front().y);
    // The bones the clips do not animate keep their place.
    EXPECT_EQ(spine->GetLocalPosition(), spineBefore);
}

// Runs the second pass step by step on one pose of the walk: retargeting onto the figure, then the
// solve for the feet. The two feet cover both outcomes, one goal within reach of the leg and one
// beyond it.
TEST_F(SampleAnimatorTest, TheWalkCycleRetargetsOntoTheSampleFigure_AndTheIKPassSetsItsFeetOnTheGoals)
{
    AnimationClip* walk = FindLoaded<AnimationClip>(SampleAnimator::kWalkCycleClipName);
    const Avatar* avatar = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
    ASSERT_NE(walk, nullptr);
    ASSERT_NE(avatar, nullptr);
    const ClipMuscleConstant& constant = *walk->GetMuscleClip();
    const Clip& clip = *constant.m_Clip;
    // The memory, the output and the clip's bindings must agree on the number of curves, so the
    // count is taken from the clip.
    const uint32_t curves = uint32_t(walk->GetBindingConstant().genericBindings.size());
    memory::MotiveAllocator allocator(kMemAnimation);
    ClipMemory* memory = CreateClipMemory(clip, curves, allocator);
    ClipOutput* output = CreateClipOutput(curves, allocator);
    HumanPose pose;
    InitHumanPose(pose);
    ClipEvaluationInput input;
    input.m_PreviousTime = 0.2f;
    input.m_Time = 0.25f;
    input.m_TargetIndex = 0;
    EvaluateClip(clip, ClipInput{0.25f}, *memory, *output);
    MotionResult motion;
    ComputePreviousRootAndFeet(constant, input, motion, *memory);
    EvaluateHumanClip(constant, input, output->m_Values, motion, pose, *memory);

    const AvatarConstant& figure = *avatar->GetAvatarConstant();
    const Human& human = *figure.m_Human;
    // The three poses are made for the human's own skeleton, which is the one that the retargeting
    // and the goal solver work on. The third is working space for the solver.
    SkeletonPose* local = CreateSkeletonPose(*human.m_Skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(*human.m_Skeleton, allocator);
    SkeletonPose* scratch = CreateSkeletonPose(*human.m_Skeleton, allocator);
    HumanPose retargeted;
    InitHumanPose(retargeted);
    xform placement;
    // A placement away from the origin, 2 sideways and 1 ahead, so that a step that leaves the
    // avatar's place out gives a visibly wrong result.
    placement.t = {2.0f, 0.0f, 1.0f, 0.0f};
    RetargetHumanPoseToSkeleton(human, pose, nullptr, &placement, retargeted, *local, *global);
    LocalToGlobalPose(*human.m_Skeleton, *local, *global);
    // The figure's own body centre stands on the pose's root, placed.
    float4 center;
    // The body's centre is computed from global joint places, so the local pose has to be
    // converted before this call.
    ComputeCenterOfMass(center, human, *global);
    ExpectNearPoint(center, ComposeXform(placement, pose.m_RootX).t);
    // The muscle value in the clip's pose comes out as the angle on the leg's z degree of freedom.
    // This ties the muscle table to the joint it turns.
    EXPECT_NEAR(GetJointDoF(*human.m_Skeleton, *local, human.m_HumanBoneIndex[kLeftUpperLeg]).z,
                pose.m_DoFArray[size_t(kBoneMuscles[kLeftUpperLeg][0])], 2e-3f);

    // Both feet reach for the goals the clip gave them.
    for (const int goal : {int(kLeftFootGoal), int(kRightFootGoal)})
        retargeted.m_GoalArray[size_t(goal)].m_WeightT = 1.0f;
    // Goals count for the solver once they have a weight. The clip supplies their places, and the
    // loop above sets the weight of both feet to 1.
    ASSERT_TRUE(HumanPoseNeedsGoals(retargeted));
    // Reads the global pose at the time of the call, so the same lambda gives the old joint places
    // before the solve and the new ones after it.
    auto at = [&](int bone) { return global->m_X[uint32_t(human.m_HumanBoneIndex[size_t(bone)])].t; };
    const float4 rightTop = at(kRightUpperLeg);
    // The sum of thigh and shin, measured before the solve because the solve may stretch both.
    // Taken afterwards, it would already contain the stretch that the check below is meant to
    // find.
    const float legLength = Length3(at(kRightLowerLeg) - rightTop) + Length3(at(kRightFoot) - at(kRightLowerLeg));
    // The solver changes the local pose, so the global pose has to be computed again before the
    // feet are read.
    SolveHumanGoals(human, retargeted, *local, *global, *scratch);
    LocalToGlobalPose(*human.m_Skeleton, *local, *global);
    // The forward foot's goal is within the leg's stretched reach: the foot stands on it.
    ExpectNearPoint(at(kLeftFoot), retargeted.m_GoalArray[kLeftFootGoal].m_X.t);
    // The trailing foot's goal lies beyond it (the figure's hips ride high over
    // the clip's stride): the leg stretches its most and points at the goal.
    const float4 toGoal = retargeted.m_GoalArray[kRightFootGoal].m_X.t - rightTop;
    // Makes sure the trailing goal really is out of reach, more than 5 percent beyond the
    // unstretched leg. If the sample figure's proportions change, this stops the test before the
    // checks on a fully stretched leg give a confusing failure.
    ASSERT_GT(Length3(toGoal), 1.05f * legLength);
    const float4 leg = at(kRightFoot) - rightTop;
    // The hip stays where it was and the leg grows to its limit. With a stretch of 0.05, for
    // example, a leg of length 1 would end up 1.05 long.
    EXPECT_NEAR(Length3(leg), (1.0f + human.m_LegStretch) * legLength, 1e-4f);
    // The length of the cross product divided by the length of toGoal is the foot's distance from
    // the line between hip and goal. The limit therefore means that the foot is less than 1e-4 off
    // that line, however far away the goal is.
    EXPECT_LT(Length3(Cross3(leg, toGoal)), 1e-4f * Length3(toGoal));
    DestroySkeletonPose(scratch, allocator);
    DestroySkeletonPose(global, allocator);
    DestroySkeletonPose(local, allocator);
    DestroyClipOutput(output, allocator);
    DestroyClipMemory(memory, allocator);
}

namespace
{
// One animator's records over the loaded controller and an avatar, bound as
// the animator binds them: the set's values are the dynamic values, at 0 by default.
struct AnimatorRun
{
    // Builds the records in the order they depend on each other: the avatar's memory and scratch
    // come first, then the controller's parts, which hang from them. The dynamic values, their
    // defaults and the output values are made from the same table, so one index fits them all.
    AnimatorRun(const AvatarConstant& avatarConstant, const ControllerConstant& controllerConstant,
                const AnimationSet& animationSet)
        : avatar(avatarConstant), controller(controllerConstant), set(animationSet)
    {
        const ValueArrayConstant& dynamic = *set.m_DynamicValuesConstant;
        defaults = CreateValueArray(dynamic, allocator);
        input = CreateAvatarFrameInput(avatar, allocator);
        // One goto-state record per layer, the input's to free.
        input->m_GotoStateArray = NewArray(allocator, controller.m_LayerArray.count, GotoStateInfo{});
        memory = CreateAvatarMemory(avatar, allocator);
        memory->m_ControllerMemory.Set(CreateControllerMemory(controller, avatar, set, dynamic, allocator));
        scratch = CreateAvatarScratch(avatar, allocator);
        scratch->m_ControllerScratch = CreateControllerScratch(controller, avatar, set, dynamic, allocator);
        output = CreateAvatarFrameOutput(avatar, false, allocator);
        output->m_DynamicValues = CreateValueArray(dynamic, allocator);
        setMemory = CreateAnimationSetMemory(set, false, allocator);
        // The bindings keep the addresses of the constants and of the defaults. The avatar,
        // controller and set passed to the constructor must therefore outlive the run.
        bindings = EvaluationBindings{&dynamic, defaults, nullptr, nullptr, &avatar, &controller, &set};
    }
    // The controller's scratch and memory are reached through the avatar's records, so each is
    // destroyed before the record that points to it. The constants belong to the caller and are
    // left alone.
    ~AnimatorRun()
    {
        DestroyAnimationSetMemory(setMemory, allocator);
        DestroyAvatarFrameOutput(output, allocator);
        DestroyControllerScratch(scratch->m_ControllerScratch, allocator);
        DestroyAvatarScratch(scratch, allocator);
        DestroyControllerMemory(memory->m_ControllerMemory.Get(), allocator);
        DestroyAvatarMemory(memory, allocator);
        DestroyAvatarFrameInput(input, allocator);
        DestroyValueArray(defaults, allocator);
    }
    // Runs the first pass only: the state machines and the blending into values, pose and motion.
    // Tests that need root motion, retargeting or the skeleton call those stages themselves
    // afterwards, in that order.
    void Step(float dt)
    {
        input->m_DeltaTime = dt;
        EvaluateAnimatorFirstPass(bindings, *input, *output, *memory, *scratch, *setMemory);
    }
    // Returns a reference into the controller's memory, so a test can both set a flag and see
    // whether a transition cleared it. The name must be a parameter of the controller, because the
    // index is used without a check.
    bool& Parameter(const char* name)
    {
        const int32_t value = FindValueIndex(controller.m_Values.Get(), ComputeCRC32(name));
        return memory->m_ControllerMemory->m_Values
            ->m_BoolValues[controller.m_Values->m_ValueArray[uint32_t(value)].m_Index];
    }
    void SetSpeed(float speed)
    {
        // The same two lookups as for a flag, but into the floats. The write goes to the live
        // controller memory and counts from the next Step on.
        const int32_t value = FindValueIndex(controller.m_Values.Get(), ComputeCRC32("Speed"));
        memory->m_ControllerMemory->m_Values
            ->m_FloatValues[controller.m_Values->m_ValueArray[uint32_t(value)].m_Index] = speed;
    }
    // Reads an animated value from the last Step's output through the set's table. Parameters are
    // kept in the controller's table and are reached through Parameter and SetSpeed instead.
    float Value(const char* name) const
    {
        const int32_t value = FindValueIndex(set.m_DynamicValuesConstant, ComputeCRC32(name));
        return output->m_DynamicValues
            ->m_FloatValues[set.m_DynamicValuesConstant->m_ValueArray[uint32_t(value)].m_Index];
    }
    // The current state of the first state machine. While a transition runs this is still the
    // state being left, so it changes once the transition is complete.
    uint32_t State() const { return memory->m_ControllerMemory->m_StateMachineMemory.Get()[0]->m_CurrentStateIndex; }

    const AvatarConstant& avatar;
    const ControllerConstant& controller;
    const AnimationSet& set;
    memory::MotiveAllocator allocator{kMemAnimation};
    ValueArray* defaults = nullptr;
    AvatarFrameInput* input = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarScratch* scratch = nullptr;
    AvatarFrameOutput* output = nullptr;
    AnimationSetMemory* setMemory = nullptr;
    EvaluationBindings bindings;
};
} // namespace

TEST_F(SampleAnimatorTest, AnAnimatorOfTheLoadedController_BlendsItsClipsIntoItsValues_AndConsumesItsTriggers)
{
    AnimatorController* controller = FindLoaded<AnimatorController>(SampleAnimator::kControllerName);
    const Avatar* figure = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(figure, nullptr);
    // A generic avatar over the figure's skeleton: values only, no motion.
    const AvatarConstant& rig = *figure->GetAvatarConstant();
    memory::MotiveAllocator allocator(kMemAnimation);
    // No human and a root-motion index of -1, so the evaluation blends values and computes neither
    // a human pose nor motion.
    AvatarConstant* generic = CreateAvatarConstant(rig.m_AvatarSkeleton.Get(), rig.m_AvatarSkeletonPose.Get(),
                                                   rig.m_DefaultPose.Get(), nullptr, nullptr, -1, xform{}, allocator);
    ASSERT_NE(generic, nullptr);
    const AnimationSet& set = *controller->GetAnimationSetBindings()->animationSet;
    {
        // The run lives in a block of its own because it refers to the generic avatar. It must be
        // gone before that avatar is destroyed at the end of the test.
        AnimatorRun run(*generic, *controller->GetControllerConstant(), set);
        // Idle plays the rest clip alone: its values go straight to the output.
        run.Step(0.1f);
        ASSERT_EQ(run.State(), 0u);
        EXPECT_FLOAT_EQ(run.Value(SampleAnimator::kLiftValue), 0.02f);
        EXPECT_EQ(run.scratch->m_ControllerScratch->m_BlendedClipCount, 1);

        run.SetSpeed(1.0f);
        bool blended = false;
        // Continues until the walk state is reached and a blended value has been seen, for at most
        // 40 frames of 0.05 s, or 2 s.
        for (int frame = 0; frame < 40 && (run.State() != 1 || !blended); ++frame)
        {
            run.Step(0.05f);
            // In the transition both states play: the lift lies between the two clips'.
            const float lift = run.Value(SampleAnimator::kLiftValue);
            // The limits lie just inside the two steady values, 0.02 in Idle and 2/3 * 0.02 + 1/3
            // * 0.1 = 0.04667 in Walk. Only a frame that mixes both states can fall strictly
            // between them.
            blended = blended || (lift > 0.0201f && lift < 0.0466f);
        }
        ASSERT_EQ(run.State(), 1u);
        EXPECT_TRUE(blended);
        run.Step(0.05f);
        // Walk at speed 1: two thirds rest, one third stride.
        EXPECT_NEAR(run.Value(SampleAnimator::kLiftValue), 2.0f / 3.0f * 0.02f + 1.0f / 3.0f * 0.1f, 1e-5f);
        EXPECT_EQ(run.scratch->m_ControllerScratch->m_BlendedClipCount, 2);

        // An unused trigger stays set; one a transition takes is consumed.
        run.Parameter(animator_assets::kGroundedParameter) = false;
        run.Parameter(animator_assets::kJumpParameter) = true;
        run.Step(0.05f);
        // The jump was asked for while the figure is off the ground, so no transition takes the
        // trigger and it has to survive the step.
        EXPECT_TRUE(run.Parameter(animator_assets::kJumpParameter));
        // Taken while grounded, it is consumed when its transition completes, back in Idle.
        run.Parameter(animator_assets::kGroundedParameter) = true;
        // Waits for the trigger to be cleared, for at most 20 frames of 0.05 s, or 1 s. The flag
        // goes down when the transition completes, so the state checked after the loop is already
        // the new one.
        for (int frame = 0; frame < 20 && run.Parameter(animator_assets::kJumpParameter); ++frame)
            run.Step(0.05f);
        EXPECT_FALSE(run.Parameter(animator_assets::kJumpParameter));
        EXPECT_EQ(run.State(), 0u);
    }
    DestroyAvatarConstant(generic, allocator);
}

// Puts the walk's pose into an animator's output by hand and then runs the three later stages on
// it. This checks those stages without a state machine that has to reach the walk first.
TEST_F(SampleAnimatorTest, TheSampleFiguresSecondPass_WritesTheRetargetedWalkIntoItsSkeletonPose)
{
    AnimatorController* controller = FindLoaded<AnimatorController>(SampleAnimator::kControllerName);
    const Avatar* avatar = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
    AnimationClip* walk = FindLoaded<AnimationClip>(SampleAnimator::kWalkCycleClipName);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(walk, nullptr);
    const AvatarConstant& figure = *avatar->GetAvatarConstant();
    AnimatorRun run(figure, *controller->GetControllerConstant(), *controller->GetAnimationSetBindings()->animationSet);

    // The walk's pose as the layers would leave it, the avatar placed ahead.
    const ClipMuscleConstant& constant = *walk->GetMuscleClip();
    const uint32_t curves = uint32_t(walk->GetBindingConstant().genericBindings.size());
    ClipMemory* clipMemory = CreateClipMemory(*constant.m_Clip, curves, run.allocator);
    ClipOutput* clipOutput = CreateClipOutput(curves, run.allocator);
    ClipEvaluationInput input;
    input.m_PreviousTime = 0.45f;
    input.m_Time = 0.5f;
    input.m_TargetIndex = 0;
    EvaluateClip(*constant.m_Clip, ClipInput{0.5f}, *clipMemory, *clipOutput);
    MotionResult motion;
    ComputePreviousRootAndFeet(constant, input, motion, *clipMemory);
    // A reference to the run's own output pose. The stages below change it in place, which is why
    // the checks afterwards can read the consumed goal weights and the placed root from it.
    HumanPose& pose = *run.output->m_HumanPose;
    EvaluateHumanClip(constant, input, clipOutput->m_Values, motion, pose, *clipMemory);
    *run.output->m_BaseHumanPose = pose;
    run.memory->m_AvatarX.t = {0.0f, 0.0f, 3.0f, 0.0f};
    // Both feet asked onto their goals (the feet under the body mid-stride are within reach).
    run.scratch->m_IKOnFeet = true;

    // The order matters: retargeting builds the figure's human pose, the foot solve corrects it,
    // and the last stage writes the result into the avatar's skeleton pose. That skeleton pose is
    // what the checks below read.
    EvaluateRetarget(figure, *run.input, *run.output, *run.memory, *run.scratch, run.bindings.m_Controller);
    EvaluateIK(figure, *run.input, *run.output, *run.memory, *run.scratch, run.bindings.m_Controller);
    EvaluateHumanSkeleton(figure, *run.input, *run.output, *run.memory, *run.scratch, run.bindings.m_Controller);

    const Skeleton& skeleton = *figure.m_AvatarSkeleton;
    SkeletonPose* world = CreateSkeletonPose(skeleton, run.allocator);
    LocalToGlobalPose(skeleton, *run.output->m_SkeletonPose, *world);
    const Human& human = *figure.m_Human;
    // The goals were consumed and kept as the feet for the next frame's stabilisation.
    EXPECT_EQ(pose.m_GoalArray[kLeftFootGoal].m_WeightT, 0.0f);
    // The figure's legs, stretched their most, fall a little short of the
    // clip's feet: each points straight at its goal from its hip.
    for (const int side : {0, 1})
    {
        // The goals themselves have been used up by now, so the feet are compared with the copies
        // kept in the avatar's memory.
        const xform& kept = side == 0 ? run.memory->m_LeftFootX : run.memory->m_RightFootX;
        const float4 hip = world->m_X[uint32_t(human.m_HumanBoneIndex[side == 0 ? kLeftUpperLeg : kRightUpperLeg])].t;
        const float4 foot = world->m_X[uint32_t(human.m_HumanBoneIndex[side == 0 ? kLeftFoot : kRightFoot])].t;
        EXPECT_LT(Length3(kept.t - foot), 0.02f) << side;
        // Divided by the distance from hip to goal, the cross product is the foot's distance from
        // that line, which must stay below 1e-3. The check above allows the foot to fall up to
        // 0.02 short, but this one hardly lets it leave the line.
        EXPECT_LT(Length3(Cross3(foot - hip, kept.t - hip)), 1e-3f * Length3(kept.t - hip)) << side;
    }
    // The body stands over the placed root (the pose's root is the placed one now).
    EXPECT_NEAR(pose.m_RootX.t.z, 3.0f, 0.05f);
    EXPECT_NEAR(world->m_X[uint32_t(human.m_HumanBoneIndex[kHips])].t.z, pose.m_RootX.t.z, 0.05f);
    DestroySkeletonPose(world, run.allocator);
    DestroyClipOutput(clipOutput, run.allocator);
    DestroyClipMemory(clipMemory, run.allocator);
}

namespace
{
// The loaded "Sample Locomotion", and a generic avatar over the figure's
// skeleton (values only, no motion) to play it on.
struct LoadedLocomotion
{
    // Leaves `generic` null when an asset is missing, so a test needs to check that one pointer
    // before it uses the rest. The controller is already looked up at this point, because member
    // initialisers run before the constructor's body.
    LoadedLocomotion()
    {
        const Avatar* figure = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
        if (controller == nullptr || figure == nullptr || controller->GetAnimationSetBindings() == nullptr)
            return;
        const AvatarConstant& rig = *figure->GetAvatarConstant();
        generic = CreateAvatarConstant(rig.m_AvatarSkeleton.Get(), rig.m_AvatarSkeletonPose.Get(),
                                       rig.m_DefaultPose.Get(), nullptr, nullptr, -1, xform{}, arena);
    }
    // To be called only after `generic` was found non-null, which also proves the controller and
    // its bindings.
    const AnimationSet& Set() const { return *controller->GetAnimationSetBindings()->animationSet; }
    AnimatorController* controller = FindLoaded<AnimatorController>(SampleAnimator::kControllerName);
    // Holds the generic avatar and the records that the tests add to it. They are not destroyed
    // one by one, so nothing made from the arena may be used after this struct is gone.
    memory::ChainedAllocator arena{4096};
    AvatarConstant* generic = nullptr;
};
} // namespace

TEST_F(SampleAnimatorTest, ASecondLayerOverTheLoadedController_OverridesByItsWeight_AndAddsNothingAtZero)
{
    LoadedLocomotion locomotion;
    ASSERT_NE(locomotion.generic, nullptr);
    const ControllerConstant& loaded = *locomotion.controller->GetControllerConstant();
    memory::Allocator& arena = locomotion.arena;

    // The loaded controller's layer, and over it a layer of one state that plays the stride (slot 2).
    BlendTreeConstant* tree = CreateBlendTreeConstant(0, arena);
    // The leaf's own clip index is 0, and the state's offset of 2, set below, moves it to slot 2
    // of the set. The same one-leaf tree can play any slot this way.
    tree->m_NodeArray[0]->m_ClipIndex = 0;
    StateConstant* stride =
        CreateStateConstant(nullptr, 0, 1.0f, false, false, 0.0f, &tree, 1, 1u, 2u, 0u, true, arena);
    stride->m_LeafInfoArray[0].m_IndexOffset = 2;
    StateMachineConstant* machine = CreateStateMachineConstant(&stride, 1, 0, nullptr, 0, 1, arena);
    struct Case
    {
        // In the cases below, 0 is a layer that overrides and 1 a layer that adds.
        int32_t mode;
        float weight;
        float lift;
    };
    // Overriding mixes by weight: half of 0.02 and half of 0.1 give 0.06, and full weight gives
    // 0.1. Adding with weight 0 leaves the base layer's 0.02 as it was.
    const Case cases[] = {{0, 0.5f, 0.06f}, {0, 1.0f, 0.1f}, {1, 0.0f, 0.02f}};
    for (const Case& c : cases)
    {
        LayerConstant* top = NewRecord<LayerConstant>(arena);
        top->m_StateMachineIndex = 1;
        top->m_LayerBlendingMode = c.mode;
        top->m_DefaultWeight = c.weight;
        InitFullHumanPartMask(top->m_BodyMask);
        // A controller on the stack that borrows the loaded layer, state machine and parameters
        // and adds one layer and one machine. The loaded controller itself stays unchanged for the
        // other tests.
        ControllerConstant layered;
        AllocateArray(layered.m_LayerArray, 2, arena, OffsetPtr<LayerConstant>());
        layered.m_LayerArray[0].Set(loaded.m_LayerArray[0].Get());
        layered.m_LayerArray[1].Set(top);
        AllocateArray(layered.m_StateMachineArray, 2, arena, OffsetPtr<StateMachineConstant>());
        layered.m_StateMachineArray[0].Set(loaded.m_StateMachineArray[0].Get());
        layered.m_StateMachineArray[1].Set(machine);
        layered.m_Values.Set(loaded.m_Values.Get());
        layered.m_DefaultValues.Set(loaded.m_DefaultValues.Get());

        AnimatorRun run(*locomotion.generic, layered, locomotion.Set());
        run.Step(0.1f);
        // Layer 0 idles on the rest clip (lift 0.02); the stride's lift is 0.1.
        EXPECT_NEAR(run.Value(SampleAnimator::kLiftValue), c.lift, 1e-6f) << c.mode << " " << c.weight;
        // Both layers' clips are counted in each case, also in the one where the upper layer has
        // weight 0 and changes nothing.
        EXPECT_EQ(run.scratch->m_ControllerScratch->m_BlendedClipCount, 2);
    }
}

namespace
{
// A controller of one state that plays the loaded walk (with foot IK), over
// a set of that one clip; its humanoid channels feed the pose, not values;
// and the loaded figure to play it on.
struct WalkController
{
    // Returns early when the walk or the avatar is missing and leaves `set` null, so a test checks
    // `set` before anything else. The controller gets no parameters, since its single state needs
    // none.
    WalkController()
    {
        const Avatar* avatar = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
        if (walk == nullptr || avatar == nullptr)
            return;
        figure = avatar->GetAvatarConstant();
        BlendTreeConstant* tree = CreateBlendTreeConstant(0, arena);
        tree->m_NodeArray[0]->m_ClipIndex = 0;
        // The leaf's duration is the cycle's length in seconds, which gives the state the walk's
        // own timing.
        tree->m_NodeArray[0]->m_Duration = SampleAnimator::kWalkCycleSeconds;
        // The first of the flags is true here and false for the other states built in these tests.
        // It is the one that asks for foot IK, and a test below sees it arrive as m_IKOnFeet.
        StateConstant* state =
            CreateStateConstant(nullptr, 0, 1.0f, true, false, 0.0f, &tree, 1, 1u, 2u, 0u, true, arena);
        StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, arena);
        LayerConstant* layer = NewRecord<LayerConstant>(arena);
        InitFullHumanPartMask(layer->m_BodyMask);
        AllocateArray(controller.m_LayerArray, 1, arena, OffsetPtr<LayerConstant>());
        controller.m_LayerArray[0].Set(layer);
        AllocateArray(controller.m_StateMachineArray, 1, arena, OffsetPtr<StateMachineConstant>());
        controller.m_StateMachineArray[0].Set(machine);
        set = CreateAnimationSet(controller, 1, arena);
        const uint32_t types[] = {kFloatType};
        // A run builds its value arrays from this table, so the set needs one even though the walk
        // feeds the pose and not values. A single float is enough.
        set->m_DynamicValuesConstant = CreateValueArrayConstantFromTypes(types, 1, arena);
        // The set points at the loaded clip's own constant. A change made to that constant is
        // therefore seen by the next evaluation, which one test below relies on.
        set->m_ClipArray[0].m_Constant = walk->GetMuscleClip();
        set->m_ClipArray[0].m_ClipIndex = 0;
    }
    AnimationClip* walk = FindLoaded<AnimationClip>(SampleAnimator::kWalkCycleClipName);
    const AvatarConstant* figure = nullptr;
    memory::ChainedAllocator arena{4096};
    ControllerConstant controller;
    AnimationSet* set = nullptr;
};
} // namespace

TEST_F(SampleAnimatorTest, AHumanoidAnimatorPlayingTheLoadedWalk_MovesTheFigureAndPosesItEveryFrame)
{
    const WalkController walking;
    ASSERT_NE(walking.set, nullptr);
    const AvatarConstant& figure = *walking.figure;
    const ControllerConstant& controller = walking.controller;
    AnimatorRun run(figure, controller, *walking.set);
    const Human& human = *figure.m_Human;
    const Skeleton& skeleton = *figure.m_AvatarSkeleton;
    SkeletonPose* world = CreateSkeletonPose(skeleton, run.allocator);
    const float dt = 0.05f;
    for (int frame = 0; frame < 10; ++frame)
    {
        // A whole frame by hand: the first pass computes motion and pose, the root motion moves
        // the avatar, and the later stages pose the figure at its new place. Moving the root after
        // the retargeting would leave the pose one frame behind the avatar.
        run.Step(dt);
        AccumulateRootMotion(figure, *run.input, *run.output, *run.memory);
        EvaluateRetarget(figure, *run.input, *run.output, *run.memory, *run.scratch, &controller);
        EvaluateIK(figure, *run.input, *run.output, *run.memory, *run.scratch, &controller);
        EvaluateHumanSkeleton(figure, *run.input, *run.output, *run.memory, *run.scratch, &controller);
        // Cleared after the last stage, so that the frames after this one are not evaluated as the
        // first.
        run.memory->m_FirstEval = false;
        ASSERT_EQ(run.scratch->m_ControllerScratch->m_BlendedClipCount, 1) << frame;
        EXPECT_TRUE(run.scratch->m_IKOnFeet) << "the state asks for foot IK";
        LocalToGlobalPose(skeleton, *run.output->m_SkeletonPose, *world);
        // The figure stands over its moved root, its hips at about the walk's height.
        const float4 hips = world->m_X[uint32_t(human.m_HumanBoneIndex[kHips])].t;
        // Hips and root are compared in the same frame. The tolerance of 0.1 leaves room for the
        // body's sway over its root.
        EXPECT_NEAR(hips.z, run.memory->m_AvatarX.t.z, 0.1f) << frame;
        EXPECT_NEAR(hips.y, animator_assets::kWalkHipHeight, 0.15f) << frame;
    }
    // Half a second of a stride of 1.2 per second walks the avatar about 0.6 forward.
    EXPECT_NEAR(run.memory->m_AvatarX.t.z, 0.5f * animator_assets::kWalkStride, 0.15f);
    // The pivot's weight is a share between the two feet, so it has to stay within 0 and 1.
    EXPECT_GE(run.memory->m_PivotWeight, 0.0f);
    EXPECT_LE(run.memory->m_PivotWeight, 1.0f);
    DestroySkeletonPose(world, run.allocator);
}

TEST_F(SampleAnimatorTest, AnAvatarWithRootMotion_TakesEachClipsGravityWeightFromItsGravityCurve)
{
    AnimatorController* controller = FindLoaded<AnimatorController>(SampleAnimator::kControllerName);
    const Avatar* figure = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(figure, nullptr);
    // The figure's skeleton as a generic avatar whose root-motion bone is the hips.
    const AvatarConstant& rig = *figure->GetAvatarConstant();
    memory::ChainedAllocator arena(4096);
    // A root-motion skeleton of two nodes with the hips as a child of the figure. The index 1
    // passed on the next line is the hips' place in this chain.
    Skeleton* chain = animator_assets::MakeNamedSkeleton(arena, {"Figure", "Hips"}, {-1, 0});
    AvatarConstant* rooted = CreateAvatarConstant(rig.m_AvatarSkeleton.Get(), rig.m_AvatarSkeletonPose.Get(),
                                                  rig.m_DefaultPose.Get(), nullptr, chain, 1, xform{}, arena);
    ASSERT_NE(rooted, nullptr);
    ASSERT_TRUE(HasRootMotion(*rooted));
    AnimatorRun run(*rooted, *controller->GetControllerConstant(),
                    *controller->GetAnimationSetBindings()->animationSet);
    // Three frames of 0.1 s with Speed untouched, so the run stays in Idle and a single clip
    // decides the gravity weight.
    for (int frame = 0; frame < 3; ++frame)
    {
        run.Step(0.1f);
        // Idle's single clip: the layer's motion is the slot's, whose gravity weight is the clip's curve.
        const float gravity = run.Value(SampleAnimator::kGravityWeightValue);
        EXPECT_GT(gravity, 0.0f) << frame;
        EXPECT_FLOAT_EQ(run.output->m_Motion->m_GravityWeight, gravity) << frame;
    }
}

namespace
{
// Searches depth first, the node itself before its children, and returns the first match or null.
// With two bones of the same name under the root, the earlier one in this order is found.
Transform* FindBone(Transform& root, const char* name)
{
    if (std::string(root.GetGameObject()->GetName()) == name)
        return &root;
    for (int i = 0; i < root.GetChildCount(); ++i)
        if (Transform* found = FindBone(*root.GetChild(i), name))
            return found;
    return nullptr;
}

// The loaded figure's Animator at the origin, bound afresh (its state
// machine back in Idle, whatever earlier frames did) and given Speed 1, so
// that its next frames set it walking; null when it is not there.
Animator* RestartTheFigureWalking()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(Animator::kClassID, &objects, false);
    AnimatorController* controller = FindLoaded<AnimatorController>(SampleAnimator::kFigureControllerName);
    // Checked before anything is changed, so a level with no Animator, or with more than one, is
    // left as it was.
    if (objects.size() != 1 || controller == nullptr || GetAnimatorManager() == nullptr)
        return nullptr;
    auto& animator = *static_cast<Animator*>(objects[0]);
    animator.GetGameObject()->GetTransform()->SetPositionAndRotation(Vector3f(0, 0, 0), Quaternionf(0, 0, 0, 1));
    // Rebinding has to come before the parameter is written, because the speed belongs to the
    // fresh controller memory and a value written earlier would not count.
    animator.ClearObject();
    const ControllerConstant& constant = *controller->GetControllerConstant();
    const int32_t speed = FindValueIndex(constant.m_Values.Get(), ComputeCRC32(animator_assets::kSpeedParameter));
    // The animator must have bound itself again before its memory is read, and the parameter must
    // exist before its index is used.
    if (!animator.IsInitialized() || speed < 0)
        return nullptr;
    animator.GetMemorySet().memory->m_ControllerMemory->m_Values
        ->m_FloatValues[constant.m_Values->m_ValueArray[uint32_t(speed)].m_Index] = 1.0f;
    return &animator;
}
} // namespace

// Steps the loaded Animator and a hand-run evaluation side by side with the same time steps and
// compares them in each frame. What the manager writes into the transforms must be what the
// pipeline's stages compute.
TEST_F(SampleAnimatorTest, TheLoadedFigureWalks_ItsBonesAndItsPlaceAsThePipelineComputesThem)
{
    Animator* walking = RestartTheFigureWalking();
    ASSERT_NE(walking, nullptr);
    Animator& animator = *walking;
    AnimatorController* controller = FindLoaded<AnimatorController>(SampleAnimator::kFigureControllerName);
    const Avatar* avatar = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
    ASSERT_NE(avatar, nullptr);
    Transform& figure = *animator.GetGameObject()->GetTransform();
    AnimatorManager& manager = *GetAnimatorManager();
    ASSERT_EQ(manager.GetFrameList().size(), 1u);

    // The same evaluation beside it, run by the pipeline's entry points alone.
    const AvatarConstant& constant = *avatar->GetAvatarConstant();
    const ControllerConstant& controllerConstant = *controller->GetControllerConstant();
    AnimatorRun run(constant, controllerConstant, *controller->GetAnimationSetBindings()->animationSet);
    // Both sides start in Idle with Speed 1, so their transitions begin and end on the same
    // frames.
    run.SetSpeed(1.0f);
    const ControllerMemory& memory = *animator.GetMemorySet().memory->m_ControllerMemory;

    const std::vector<animator_assets::FigureNodeInfo> nodes = animator_assets::HumanoidFigureNodes();
    // Filled in the order of the figure's nodes, so that one index fits the node, its transform
    // and the entry in the skeleton pose.
    std::vector<Transform*> bones;
    for (const animator_assets::FigureNodeInfo& node : nodes)
        bones.push_back(node.parent < 0 ? &figure : FindBone(figure, node.name));
    const Human& human = *constant.m_Human;
    const uint32_t hips = uint32_t(human.m_HumanBoneIndex[kHips]);
    const uint32_t leftLeg = uint32_t(human.m_HumanBoneIndex[kLeftUpperLeg]);
    const uint32_t rightLeg = uint32_t(human.m_HumanBoneIndex[kRightUpperLeg]);
    const float dt = 0.05f;
    std::vector<Quaternionf> leftSwing;
    for (int frame = 0; frame < 30; ++frame)
    {
        UpdateAnimatorBatch(manager.GetFrameList().data(), manager.GetFrameList().size(), dt, true, true, dt);
        run.Step(dt);
        AccumulateRootMotion(constant, *run.input, *run.output, *run.memory);
        EvaluateRetarget(constant, *run.input, *run.output, *run.memory, *run.scratch, &controllerConstant);
        EvaluateIK(constant, *run.input, *run.output, *run.memory, *run.scratch, &controllerConstant);
        EvaluateHumanSkeleton(constant, *run.input, *run.output, *run.memory, *run.scratch, &controllerConstant);
        run.memory->m_FirstEval = false;

        // Root motion carries the figure's own transform; every bone takes the
        // pipeline's skeleton pose (the hips' position excepted: Idle's clip
        // animates it as a generic value, which is written over the pose).
        const Vector3f at = figure.GetPosition();
        EXPECT_NEAR(at.z, run.memory->m_AvatarX.t.z, 1e-4f) << frame;
        EXPECT_NEAR(at.x, run.memory->m_AvatarX.t.x, 1e-4f) << frame;
        const SkeletonPose& pose = *run.output->m_SkeletonPose;
        // Starts at 1 because node 0 is the figure itself. Its transform is moved by root motion
        // and was compared just above.
        for (uint32_t i = 1; i < nodes.size(); ++i)
        {
            ASSERT_NE(bones[i], nullptr) << nodes[i].name;
            const float4 q = QuatNormalize(pose.m_X[i].q);
            const Quaternionf r = bones[i]->GetLocalRotation();
            // A quaternion and its negation are the same turn.
            const float dot = std::fabs(q.x * r.x + q.y * r.y + q.z * r.z + q.w * r.w);
            EXPECT_NEAR(dot, 1.0f, 1e-5f) << nodes[i].name << " " << frame;
            if (i == hips)
                continue;
            const Vector3f p = bones[i]->GetLocalPosition();
            EXPECT_NEAR(p.x, pose.m_X[i].t.x, 1e-4f) << nodes[i].name << " " << frame;
            EXPECT_NEAR(p.y, pose.m_X[i].t.y, 1e-4f) << nodes[i].name << " " << frame;
            EXPECT_NEAR(p.z, pose.m_X[i].t.z, 1e-4f) << nodes[i].name << " " << frame;
        }
        leftSwing.push_back(bones[leftLeg]->GetLocalRotation());
    }
    EXPECT_EQ(memory.m_StateMachineMemory.Get()[0]->m_CurrentStateIndex, 1u) << "walking";
    // A second and a half, the first quarter of it turning from Idle to Walk:
    // about a stride and a quarter forward.
    EXPECT_GT(figure.GetPosition().z, 1.0f * animator_assets::kWalkStride);
    EXPECT_LT(figure.GetPosition().z, 1.5f * animator_assets::kWalkStride);
    // The legs swing, in opposite phase: the left leg's turn at the last frame
    // is not the one half a cycle (ten frames) before, and mirrors the right's.
    const Quaternionf now = leftSwing.back();
    // With 30 frames kept, the last has index 29 and this one index 19. Ten frames of 0.05 s lie
    // between them, half of the one-second cycle.
    const Quaternionf before = leftSwing[leftSwing.size() - 11];
    // The absolute dot product is the cosine of half the angle between the two turns. Below 0.999
    // means that they differ by more than about 5 degrees.
    EXPECT_LT(std::fabs(now.x * before.x + now.y * before.y + now.z * before.z + now.w * before.w), 0.999f);
    const Quaternionf right = bones[rightLeg]->GetLocalRotation();
    EXPECT_LT(std::fabs(now.x * right.x + now.y * right.y + now.z * right.z + now.w * right.w), 0.999f);
}

TEST_F(SampleAnimatorTest, ASyncedLayer_WeighsTheStatesDuration_OnlyWhenItAffectsTiming)
{
    LoadedLocomotion locomotion;
    ASSERT_NE(locomotion.generic, nullptr);
    const ControllerConstant& loaded = *locomotion.controller->GetControllerConstant();
    memory::Allocator& arena = locomotion.arena;

    // One state of two motion sets: the base layer's plays the rest clip (slot 0),
    // the synced layer's the stride (slot 2).
    // (A leaf's duration scales its clip's length.)
    BlendTreeConstant* trees[2] = {CreateBlendTreeConstant(0, arena), CreateBlendTreeConstant(0, arena)};
    // The leaf's duration scales the length of its clip, so 1 keeps the expected durations equal
    // to the clips' own lengths.
    for (BlendTreeConstant* tree : trees)
        tree->m_NodeArray[0]->m_Duration = 1.0f;
    // The two trees make two motion sets in one state, and the state machine below is created for
    // two sets as well. A synced layer picks its set by index and shares the state.
    StateConstant* state = CreateStateConstant(nullptr, 0, 1.0f, false, false, 0.0f, trees, 2, 1u, 2u, 0u, true, arena);
    state->m_LeafInfoArray[0].m_IndexOffset = 0;
    state->m_LeafInfoArray[1].m_IndexOffset = 2;
    StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 2, arena);
    struct Case
    {
        bool affectsTiming;
        float weight;
        float duration;
    };
    // A synced layer at full weight that affects timing hides the base layer's duration.
    const Case cases[] = {{false, 1.0f, SampleAnimator::kRestSeconds},
                          {true, 1.0f, SampleAnimator::kStrideSeconds},
                          {true, 0.5f, 0.5f * SampleAnimator::kRestSeconds + 0.5f * SampleAnimator::kStrideSeconds}};
    for (const Case& c : cases)
    {
        LayerConstant* layers[2] = {NewRecord<LayerConstant>(arena), NewRecord<LayerConstant>(arena)};
        // The second layer gets no state machine of its own. It follows the base layer's machine
        // and plays that machine's motion set 1.
        layers[1]->m_StateMachineMotionSetIndex = 1;
        layers[1]->m_SyncedLayerAffectsTiming = c.affectsTiming;
        layers[1]->m_DefaultWeight = c.weight;
        ControllerConstant synced;
        AllocateArray(synced.m_LayerArray, 2, arena, OffsetPtr<LayerConstant>());
        for (uint32_t l = 0; l < 2; ++l)
        {
            InitFullHumanPartMask(layers[l]->m_BodyMask);
            synced.m_LayerArray[l].Set(layers[l]);
        }
        AllocateArray(synced.m_StateMachineArray, 1, arena, OffsetPtr<StateMachineConstant>());
        synced.m_StateMachineArray[0].Set(machine);
        synced.m_Values.Set(loaded.m_Values.Get());
        synced.m_DefaultValues.Set(loaded.m_DefaultValues.Get());

        AnimatorRun run(*locomotion.generic, synced, locomotion.Set());
        run.Step(0.1f);
        const StateMachineMemory& memory = *run.memory->m_ControllerMemory->m_StateMachineMemory.Get()[0];
        // The state's length is the base clip's times (1 - weight) plus the synced clip's times
        // the weight, when the layer affects timing. Weight 1 leaves the stride's length alone and
        // 0.5 gives the mean of the two, while without the flag the rest clip's length stands.
        EXPECT_NEAR(memory.m_CurrentStateDuration, c.duration, 1e-5f) << c.affectsTiming << " " << c.weight;
        EXPECT_EQ(run.scratch->m_ControllerScratch->m_BlendedClipCount, 2) << "both layers play";
    }
}

TEST_F(SampleAnimatorTest, AHumanClipsTargetIndex_IsClampedToTheGoals_AndItsGravityWeightFollowsItsLoopBlend)
{
    const WalkController walking;
    ASSERT_NE(walking.set, nullptr);
    const AvatarConstant& figure = *walking.figure;
    // A negative index means that no value carries gravity, so the second half of the test sees
    // the fallback.
    ASSERT_LT(walking.set->m_GravityWeightIndex, 0) << "no clip of the set has a gravity curve";
    // One frame from the start with the given match target; the frame's motion.
    auto frame = [&](int32_t target)
    {
        // Each call builds a new run, so the frame always starts from the beginning. The motion is
        // returned by value because the run's output is freed when the lambda ends.
        AnimatorRun run(figure, walking.controller, *walking.set);
        run.input->m_TargetIndex = target;
        run.Step(0.25f);
        return *run.output->m_Motion;
    };
    // Compares position and rotation bit for bit. An index out of range must take the same path as
    // its clamped value, so not even rounding may differ.
    auto same = [](const xform& a, const xform& b)
    { return std::memcmp(&a.t, &b.t, sizeof(float4)) == 0 && std::memcmp(&a.q, &b.q, sizeof(float4)) == 0; };
    // Out of range, the index is the nearest of the six targets: -1 the root, 9 the right hand.
    EXPECT_TRUE(same(frame(-1).m_TargetX, frame(0).m_TargetX));
    // The targets are 0 to 5, so 9 becomes 5, just as -1 becomes 0 above.
    EXPECT_TRUE(same(frame(9).m_TargetX, frame(5).m_TargetX));
    EXPECT_FALSE(same(frame(2).m_TargetX, frame(0).m_TargetX)) << "the left foot's target is not the root's";

    // Without a gravity curve the weight is the clip's vertical loop blend: 1 with it, else 0.
    ClipMuscleConstant& constant = *walking.walk->GetMuscleClip();
    // The flag belongs to the loaded clip that the other tests use too, so it is remembered here
    // and written back at the end. The checks in between are non-fatal, so the write-back is
    // always reached.
    const bool kept = constant.m_LoopBlendPositionY;
    for (const bool loopBlendY : {false, true})
    {
        constant.m_LoopBlendPositionY = loopBlendY;
        EXPECT_EQ(frame(0).m_GravityWeight, loopBlendY ? 1.0f : 0.0f) << loopBlendY;
    }
    constant.m_LoopBlendPositionY = kept;
}

TEST_F(SampleAnimatorTest, TheFigureEvaluatedTwiceFromOneSnapshot_GivesBitIdenticalPoses)
{
    Animator* walking = RestartTheFigureWalking();
    ASSERT_NE(walking, nullptr);
    Animator& animator = *walking;
    AnimatorManager& manager = *GetAnimatorManager();
    auto step = [&] {
        UpdateAnimatorBatch(manager.GetFrameList().data(), manager.GetFrameList().size(), 0.05f, true, true, 0.05f);
    };
    // Into the transition from Idle to Walk, both states playing.
    for (int frame = 0; frame < 8; ++frame)
        step();
    // Eight frames of 0.05 s, or 0.4 s, must end inside the transition. There the snapshot has to
    // cover two playing states and not just one.
    ASSERT_TRUE(animator.GetMemorySet().memory->m_ControllerMemory->m_StateMachineMemory.Get()[0]->m_InTransition);

    Transform& figure = *animator.GetGameObject()->GetTransform();
    // The snapshot holds the avatar's memory but not the figure's transform. Position and rotation
    // are saved beside it, as the next step's root motion starts from them.
    const std::vector<uint8_t> snapshot = SnapshotAvatarMemory(*animator.GetMemorySet().memory);
    const Vector3f position = figure.GetPosition();
    const Quaternionf rotation = figure.GetRotation();
    // The figure's world pose after one more frame: every bone's place and turn.
    auto pose = [&]
    {
        // Seven floats for each transform, gathered with a stack instead of recursion. The
        // visiting order depends only on the hierarchy, so two calls give lists that can be
        // compared position by position.
        std::vector<float> out;
        std::vector<Transform*> pending{&figure};
        while (!pending.empty())
        {
            Transform* t = pending.back();
            pending.pop_back();
            const Vector3f p = t->GetPosition();
            const Quaternionf q = t->GetRotation();
            out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
            for (int i = 0; i < t->GetChildCount(); ++i)
                pending.push_back(t->GetChild(i));
        }
        return out;
    };
    step();
    const std::vector<float> first = pose();
    alignas(16) static uint8_t block[1 << 16];
    // The block has a fixed size of 65536 bytes, so the snapshot is checked against it before it
    // is placed there.
    ASSERT_LE(snapshot.size(), sizeof(block));
    animator.RestoreAvatarMemory(*PlaceAvatarMemorySnapshot(snapshot, block));
    // Both halves of the state go back before the second step. With the memory alone restored, the
    // figure would walk on from where the first step had left it.
    figure.SetPositionAndRotation(position, rotation);
    step();
    const std::vector<float> second = pose();
    ASSERT_EQ(first.size(), second.size());
    // Compares bits and not values within a tolerance: the same memory and the same time step must
    // give the same floats. The sizes were checked just before because memcmp reads as many bytes
    // as the first list has.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // Steps once more and expects another pose. Without this, a figure that does not move at all
    // would pass the comparison above.
    EXPECT_NE(first, [&] { step(); return pose(); }()) << "the next frame moves on";
}

TEST_F(SampleAnimatorTest, WithoutItsBoneTransforms_TheWalkingFiguresSkeletonPoseIsTheOneThePipelineWrites)
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(Animator::kClassID, &objects, false);
    ASSERT_EQ(objects.size(), 1u);
    // Set before the restart, so that the fresh binding is made without the bone transforms.
    static_cast<Animator*>(objects[0])->SetHasTransformHierarchy(false);
    Animator* walking = RestartTheFigureWalking();
    ASSERT_NE(walking, nullptr);
    Animator& animator = *walking;
    Transform& hips = *animator.GetGameObject()->GetTransform()->GetChild(0);

    // Used here for its avatar alone. The controller that is played is the figure's own, looked up
    // below.
    const WalkController walk;
    ASSERT_NE(walk.figure, nullptr);
    const AvatarConstant& figure = *walk.figure;
    AnimatorController* controller = FindLoaded<AnimatorController>(SampleAnimator::kFigureControllerName);
    const ControllerConstant& constant = *controller->GetControllerConstant();
    AnimatorRun run(figure, constant, *controller->GetAnimationSetBindings()->animationSet);
    run.SetSpeed(1.0f);
    const Skeleton& skeleton = *figure.m_AvatarSkeleton;
    SkeletonPose* expected = CreateSkeletonPose(skeleton, run.allocator);
    AnimatorManager& manager = *GetAnimatorManager();
    for (int frame = 0; frame < 20; ++frame)
    {
        UpdateAnimatorBatch(manager.GetFrameList().data(), manager.GetFrameList().size(), 0.05f, true, true, 0.05f);
        run.Step(0.05f);
        AccumulateRootMotion(figure, *run.input, *run.output, *run.memory);
        EvaluateRetarget(figure, *run.input, *run.output, *run.memory, *run.scratch, &constant);
        EvaluateIK(figure, *run.input, *run.output, *run.memory, *run.scratch, &constant);
        EvaluateHumanSkeleton(figure, *run.input, *run.output, *run.memory, *run.scratch, &constant);
        run.memory->m_FirstEval = false;
        // The pipeline's pose is local to each parent while the animator hands out world places,
        // so it is converted before the two are compared.
        LocalToGlobalPose(skeleton, *run.output->m_SkeletonPose, *expected);

        // The animator's world pose of every node is the human skeleton the pipeline wrote.
        const SkeletonPose* pose = animator.GetGlobalSkeletonPose();
        ASSERT_NE(pose, nullptr) << frame;
        for (uint32_t i = 0; i < skeleton.m_NodeCount; ++i)
        {
            const float4 d = pose->m_X[i].t - expected->m_X[i].t;
            EXPECT_LT(Length3(d), 1e-4f) << i << " " << frame;
            // Both rotations are normalised and the sign of the dot product is dropped, since q
            // and -q are the same turn.
            EXPECT_NEAR(std::fabs(Dot(QuatNormalize(pose->m_X[i].q), QuatNormalize(expected->m_X[i].q))), 1.0f,
                        1e-5f)
                << i << " " << frame;
        }
    }
    EXPECT_GT(animator.GetGameObject()->GetTransform()->GetPosition().z, 0.5f) << "root motion carries the figure";
    // A transform left under the figure for a node (exposed) follows the node's world place.
    const float4 at = expected->m_X[uint32_t(figure.m_Human->m_HumanBoneIndex[kHips])].t;
    EXPECT_NEAR(hips.GetPosition().x, at.x, 1e-4f);
    EXPECT_NEAR(hips.GetPosition().y, at.y, 1e-4f);
    EXPECT_NEAR(hips.GetPosition().z, at.z, 1e-4f);
    DestroySkeletonPose(expected, run.allocator);
    // The Animator is shared with the other tests, so the flag goes back and the binding is made
    // again with the bone transforms in use.
    animator.SetHasTransformHierarchy(true);
    animator.ClearObject();
}

// Plays the same walk with and without an additive copy on top. The difference between the two
// runs is exactly what the additive layer contributes.
TEST_F(SampleAnimatorTest, AnAdditiveHumanLayer_AddsItsPosesChange_ButNoMotionAndNoGoals)
{
    const WalkController walking;
    ASSERT_NE(walking.set, nullptr);
    const AvatarConstant& figure = *walking.figure;
    // The walk, and over it the walk again on an additive layer at full weight.
    memory::ChainedAllocator arena(4096);
    LayerConstant* additive = NewRecord<LayerConstant>(arena);
    additive->m_StateMachineIndex = 1;
    // Mode 1 makes the layer add. The full weight and the full body mask keep its contribution
    // unscaled, which the exact formula at the end needs.
    additive->m_LayerBlendingMode = 1;
    additive->m_DefaultWeight = 1.0f;
    InitFullHumanPartMask(additive->m_BodyMask);
    ControllerConstant layered;
    AllocateArray(layered.m_LayerArray, 2, arena, OffsetPtr<LayerConstant>());
    layered.m_LayerArray[0].Set(walking.controller.m_LayerArray[0].Get());
    layered.m_LayerArray[1].Set(additive);
    // Both entries point at the same machine. Each layer therefore plays the same clip at the same
    // time, and the added change equals the base layer's own swing.
    AllocateArray(layered.m_StateMachineArray, 2, arena, OffsetPtr<StateMachineConstant>());
    for (uint32_t m = 0; m < 2; ++m)
        layered.m_StateMachineArray[m].Set(walking.controller.m_StateMachineArray[0].Get());

    AnimatorRun alone(figure, walking.controller, *walking.set);
    AnimatorRun both(figure, layered, *walking.set);
    for (AnimatorRun* run : {&alone, &both})
        run->Step(0.25f);
    const MotionResult& motion = *both.output->m_Motion;
    // Had the upper layer's motion been added as well, the frame's movement would be about twice
    // as long here.
    ExpectNearPoint(motion.m_DX.t, alone.output->m_Motion->m_DX.t);
    EXPECT_NEAR(std::fabs(Dot(motion.m_DX.q, alone.output->m_Motion->m_DX.q)), 1.0f, 1e-6f) << "no motion added";
    const HumanPose& pose = *both.output->m_HumanPose;
    const HumanPose& base = *alone.output->m_HumanPose;
    for (const int goal : {int(kLeftFootGoal), int(kRightFootGoal)})
        ExpectNearPoint(pose.m_GoalArray[size_t(goal)].m_X.t, base.m_GoalArray[size_t(goal)].m_X.t);
    // The upper leg swung from its start is swung that much again.
    const size_t leg = size_t(kBoneMuscles[kLeftUpperLeg][0]);
    const ClipMuscleConstant& constant = *walking.walk->GetMuscleClip();
    HumanPose first;
    // The additive layer's reference is the clip's pose at its start, taken from the start values
    // stored with the clip.
    GetHumanPoseFromStartValues(constant, constant.m_ValueArrayDelta.begin(), first);
    const float start = first.m_DoFArray[leg];
    // The leg has to be away from its start, or the doubled swing below could not be told from no
    // change at all.
    EXPECT_GT(std::fabs(base.m_DoFArray[leg] - start), 0.1f);
    // The layer adds base - start to base, which makes 2 * base - start. With a base of 0.6 and a
    // start of 0.1, for example, the result would be 1.1.
    EXPECT_NEAR(pose.m_DoFArray[leg], 2.0f * base.m_DoFArray[leg] - start, 1e-4f);
}
