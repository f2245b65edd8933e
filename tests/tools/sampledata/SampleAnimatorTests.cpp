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
#include <string>
#include <vector>

using namespace motive;

namespace
{
void ExpectNearPoint(const float4& a, const float4& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

template <class T> T* FindLoaded(const char* name)
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(T::kClassID, &objects, false);
    for (Object* object : objects)
        if (std::string(object->GetName()) == name)
            return static_cast<T*>(object);
    return nullptr;
}

class SampleAnimatorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        std::string error;
        ASSERT_TRUE(WriteAndLoadLevel("sample-animator", &SampleAnimator::Add, s_Level, error)) << error;
    }
    static void TearDownTestSuite() { RemoveAuthoredLevel(s_Level); }

    static AuthoredLevel s_Level;
};
AuthoredLevel SampleAnimatorTest::s_Level;
} // namespace

TEST_F(SampleAnimatorTest, TheAssetsLoadWhole_TheControllerLinkedToItsClips)
{
    EXPECT_TRUE(s_Level.loadMessages.empty()) << s_Level.loadMessages.front();
    const Avatar* avatar = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(avatar->GetAvatarConstant(), nullptr);
    EXPECT_TRUE(avatar->IsHumanoid());
    EXPECT_EQ(avatar->GetNameForID(avatar->GetAvatarConstant()->m_AvatarSkeleton->m_ID[3]), "Head");

    AnimatorController* controller = FindLoaded<AnimatorController>(SampleAnimator::kControllerName);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->GetControllerConstant(), nullptr);
    const RuntimeAnimatorController::ClipList clips = controller->GetAnimationClips();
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

TEST_F(SampleAnimatorTest, TheControllersStateMachine_WalksOnSpeed_OverTheLoadedClips)
{
    AnimatorController* controller = FindLoaded<AnimatorController>(SampleAnimator::kControllerName);
    ASSERT_NE(controller, nullptr);
    const ControllerConstant& constant = *controller->GetControllerConstant();
    const StateMachineConstant& machine = *constant.m_StateMachineArray[constant.m_LayerArray[0]->m_StateMachineIndex];
    // The animation set the controller built when it was awakened.
    ASSERT_NE(controller->GetAnimationSetBindings(), nullptr);
    const AnimationSet& set = *controller->GetAnimationSetBindings()->animationSet;

    memory::MotiveAllocator allocator(kMemAnimation);
    StateMachineMemory* memory = CreateStateMachineMemory(machine, allocator);
    StateMachineWorkspace* workspace = CreateStateMachineWorkspace(machine, set.m_MaxBlendedClipCount, allocator);
    StateMachineOutput* output = CreateStateMachineOutput(machine, set.m_MaxBlendedClipCount, allocator);
    ValueArray* values = CreateValueArray(*constant.m_Values, allocator);
    ValueArrayCopy(*constant.m_DefaultValues, *values);
    bool triggers[2] = {};
    workspace->m_ValuesConstant = constant.m_Values.Get();
    workspace->m_TriggerFlags = triggers;
    const float weight = 1.0f;
    GotoStateInfo gotoState;
    auto step = [&](float dt)
    {
        EvaluateStateMachine(machine, StateMachineInput{dt, values, &weight, &gotoState}, *output, *memory, *workspace,
                             &set);
    };

    step(0.1f);
    EXPECT_EQ(memory->m_CurrentStateIndex, 0u);
    EXPECT_FLOAT_EQ(memory->m_CurrentStateDuration, SampleAnimator::kRestSeconds);
    const int32_t speed = FindValueIndex(constant.m_Values.Get(), ComputeCRC32("Speed"));
    ASSERT_GE(speed, 0);
    values->m_FloatValues[constant.m_Values->m_ValueArray[uint32_t(speed)].m_Index] = 1.0f;
    for (int frame = 0; frame < 30 && memory->m_CurrentStateIndex == 0; ++frame)
        step(0.1f);
    ASSERT_EQ(memory->m_CurrentStateIndex, 1u) << "walking";
    step(0.1f);
    // Speed 1 between the thresholds 0.5 and 2: two thirds rest, one third stride.
    const MotionSetOutput& walk = output->m_CurrentState.m_MotionSets[0];
    ASSERT_EQ(walk.m_Count, 2u);
    EXPECT_EQ(walk.m_ClipIndices[1], 2u);
    EXPECT_NEAR(walk.m_Weights[0], 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(memory->m_CurrentStateDuration,
                2.0f / 3.0f * SampleAnimator::kRestSeconds + 1.0f / 3.0f * SampleAnimator::kStrideSeconds, 1e-5f);

    DestroyValueArray(values, allocator);
    DestroyStateMachineOutput(output, allocator);
    DestroyStateMachineWorkspace(workspace, allocator);
    DestroyStateMachineMemory(memory, allocator);
}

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
    const int32_t liftValue = FindValueIndex(set.m_DynamicValuesConstant, lift);
    ASSERT_GE(liftValue, 0);
    const uint32_t liftIndex = set.m_DynamicValuesConstant->m_ValueArray[uint32_t(liftValue)].m_Index;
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
    AnimationSetMemory* memory = CreateAnimationSetMemory(set, false, allocator);
    ASSERT_NE(memory, nullptr);
    ASSERT_EQ(memory->m_ClipOutput->m_Count, 3u);
    const AnimationSetClip& stride = set.m_ClipArray[2];
    EvaluateClip(*stride.m_Constant->m_Clip, ClipInput{0.1f}, *memory->m_ClipMemoryArray[2], *memory->m_ClipOutput);
    const int16_t curve = stride.m_Bindings[kFloatBinding][liftIndex];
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
    ClipMemory* memory = CreateClipMemory(clip, 3, allocator);
    float values[3] = {};
    ClipOutput output{values, 3};
    // Half-way up the rise at a quarter of the clip; the constant curve holds the lift.
    EvaluateClip(clip, ClipInput{SampleAnimator::kStrideSeconds / 4.0f}, *memory, output);
    EXPECT_NEAR(values[0], values[2] / 2.0f, 1e-5f);
    EXPECT_GT(values[2], 0.0f);
    DestroyClipMemory(memory, allocator);

    const Avatar* avatar = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
    ASSERT_NE(avatar, nullptr);
    const AvatarConstant& constant = *avatar->GetAvatarConstant();
    const Skeleton& skeleton = *constant.m_AvatarSkeleton;
    SkeletonPose* local = CreateSkeletonPose(skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(skeleton, allocator);
    CopySkeletonPose(*constant.m_DefaultPose, *local);
    const int32_t head = constant.m_Human->m_HumanBoneIndex[kHead];
    SetJointDoF(skeleton, *local, {0.0f, 0.5f, 0.0f, 0.0f}, head);
    LocalToGlobalPose(skeleton, *local, *global);
    EXPECT_NEAR(GetJointDoF(skeleton, *local, head).y, 0.5f, 1e-4f);
    // The head stands above the hips.
    EXPECT_GT(global->m_X[uint32_t(head)].t.y, global->m_X[uint32_t(constant.m_Human->m_HumanBoneIndex[kHips])].t.y);
    DestroySkeletonPose(global, allocator);
    DestroySkeletonPose(local, allocator);
}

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
    ASSERT_EQ(bindings.size(), 23u);
    const HumanoidCurveNameIndexEntry* names = GetHumanoidCurveNameIndex();
    for (size_t curve = 0; curve < bindings.size(); ++curve)
    {
        EXPECT_TRUE(IsMuscleBinding(bindings[curve])) << curve;
        const HumanoidCurveNameIndexEntry* entry =
            std::find_if(names, names + kHumanoidCurveCount,
                         [&](const HumanoidCurveNameIndexEntry& e) { return e.hash == bindings[curve].attribute; });
        ASSERT_NE(entry, names + kHumanoidCurveCount) << curve;
        EXPECT_EQ(constant->m_IndexArray[size_t(entry->index)], int32_t(curve)) << curve;
    }

    const Clip& clip = *constant->m_Clip;
    memory::MotiveAllocator allocator(kMemAnimation);
    ClipMemory* memory = CreateClipMemory(clip, uint32_t(bindings.size()), allocator);
    ClipOutput* output = CreateClipOutput(uint32_t(bindings.size()), allocator);
    HumanPose pose;
    auto evaluate = [&](float previous, float current) {
        ClipEvaluationInput input;
        input.m_PreviousTime = previous;
        input.m_Time = current;
        input.m_TargetIndex = 0;
        float position = 0.0f, loops = 0.0f;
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
    MotionResult motion = evaluate(0.2f, 0.25f);
    EXPECT_NEAR(motion.m_DX.t.z, 0.05f * stride, 2e-3f);
    EXPECT_NEAR(motion.m_MotionX.t.z, 0.25f * stride, 1e-3f);
    EXPECT_NEAR(pose.m_RootX.t.z, 0.0f, 1e-3f) << "the body stays over its motion";
    EXPECT_NEAR(pose.m_RootX.t.y, animator_assets::kWalkHipHeight, 0.05f);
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
    auto feetAt = [&](float time) {
        evaluate(time - 0.05f, time);
        CopySkeletonPose(*figure.m_DefaultPose, *local);
        HumanPose folded = pose;
        FoldMissingBoneMuscles(*figure.m_Human, folded);
        HumanPoseToSkeletonPose(*figure.m_Human, folded, *local);
        LocalToGlobalPose(skeleton, *local, *global);
        // Each foot from its own hip joint.
        auto at = [&](int bone) { return global->m_X[uint32_t(figure.m_Human->m_HumanBoneIndex[size_t(bone)])].t; };
        return std::pair{at(kLeftFoot) - at(kLeftUpperLeg), at(kRightFoot) - at(kRightUpperLeg)};
    };
    const auto [left1, right1] = feetAt(0.25f);
    EXPECT_NEAR(pose.m_DoFArray[size_t(kBoneMuscles[kLeftUpperLeg][0])], 0.6f, 0.01f);
    EXPECT_NEAR(pose.m_DoFArray[size_t(kBoneMuscles[kRightUpperLeg][0])], -0.6f, 0.01f);
    const auto [left3, right3] = feetAt(0.75f);
    EXPECT_GT(std::fabs(left1.x - left3.x) + std::fabs(left1.z - left3.z), 0.1f) << "the left leg swings";
    // Half a cycle later each leg takes the other's turn.
    ExpectNearPoint(left1, right3);
    ExpectNearPoint(right1, left3);
    DestroySkeletonPose(global, allocator);
    DestroySkeletonPose(local, allocator);
    DestroyClipOutput(output, allocator);
    DestroyClipMemory(memory, allocator);
}

TEST_F(SampleAnimatorTest, TheFiguresAnimator_LoadsIntoTheManager_AndItsFramesMoveTheHips)
{
    GameObject* figure = nullptr;
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(Animator::kClassID, &objects, false);
    ASSERT_EQ(objects.size(), 1u);
    auto& animator = *static_cast<Animator*>(objects[0]);
    figure = animator.GetGameObject();
    ASSERT_NE(figure, nullptr);
    EXPECT_STREQ(figure->GetName(), SampleAnimator::kFigureObjectName);
    EXPECT_EQ(animator.GetAvatar(), FindLoaded<Avatar>(SampleAnimator::kAvatarName));
    ASSERT_TRUE(animator.IsInitialized()) << "bound to the avatar and the controller when awoken";
    AnimatorManager* manager = GetAnimatorManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->GetFrameList().size(), 1u);
    EXPECT_EQ(manager->GetFrameList()[0], &animator);

    Transform* hips = figure->GetTransform()->GetChild(0);
    ASSERT_NE(hips, nullptr);
    EXPECT_STREQ(hips->GetName(), SampleAnimator::kHipsBoneName);
    Transform* spine = hips->GetChild(0);
    const Vector3f spineBefore = spine->GetLocalPosition();

    // Frames of 0.1 s through both passes: Idle plays the rest clip, whose
    // three curves are the hips' position.
    AnimationClip* rest = FindLoaded<AnimationClip>(SampleAnimator::kHipsRestClipName);
    ASSERT_NE(rest, nullptr);
    const Clip& clip = *rest->GetMuscleClip()->m_Clip;
    memory::MotiveAllocator allocator(kMemAnimation);
    ClipMemory* memory = CreateClipMemory(clip, 3, allocator);
    float expected[3] = {};
    ClipOutput output{expected, 3};
    std::vector<Vector3f> seen;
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
    EXPECT_GT(seen.back().x, seen.front().x) << "the hips rise over the frames";
    EXPECT_NE(seen.back().y, seen.front().y);
    // The bones the clips do not animate keep their place.
    EXPECT_EQ(spine->GetLocalPosition(), spineBefore);
}

TEST_F(SampleAnimatorTest, TheWalkCycleRetargetsOntoTheSampleFigure_AndTheIKPassSetsItsFeetOnTheGoals)
{
    AnimationClip* walk = FindLoaded<AnimationClip>(SampleAnimator::kWalkCycleClipName);
    const Avatar* avatar = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
    ASSERT_NE(walk, nullptr);
    ASSERT_NE(avatar, nullptr);
    const ClipMuscleConstant& constant = *walk->GetMuscleClip();
    const Clip& clip = *constant.m_Clip;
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
    SkeletonPose* local = CreateSkeletonPose(*human.m_Skeleton, allocator);
    SkeletonPose* global = CreateSkeletonPose(*human.m_Skeleton, allocator);
    SkeletonPose* scratch = CreateSkeletonPose(*human.m_Skeleton, allocator);
    HumanPose retargeted;
    InitHumanPose(retargeted);
    xform placement;
    placement.t = {2.0f, 0.0f, 1.0f, 0.0f};
    RetargetHumanPoseToSkeleton(human, pose, nullptr, &placement, retargeted, *local, *global);
    LocalToGlobalPose(*human.m_Skeleton, *local, *global);
    // The figure's own body centre stands on the pose's root, placed.
    float4 center;
    ComputeCenterOfMass(center, human, *global);
    ExpectNearPoint(center, ComposeXform(placement, pose.m_RootX).t);
    EXPECT_NEAR(GetJointDoF(*human.m_Skeleton, *local, human.m_HumanBoneIndex[kLeftUpperLeg]).z,
                pose.m_DoFArray[size_t(kBoneMuscles[kLeftUpperLeg][0])], 2e-3f);

    // Both feet reach for the goals the clip gave them.
    for (const int goal : {int(kLeftFootGoal), int(kRightFootGoal)})
        retargeted.m_GoalArray[size_t(goal)].m_WeightT = 1.0f;
    ASSERT_TRUE(HumanPoseNeedsGoals(retargeted));
    auto at = [&](int bone) { return global->m_X[uint32_t(human.m_HumanBoneIndex[size_t(bone)])].t; };
    const float4 rightTop = at(kRightUpperLeg);
    const float legLength = Length3(at(kRightLowerLeg) - rightTop) + Length3(at(kRightFoot) - at(kRightLowerLeg));
    SolveHumanGoals(human, retargeted, *local, *global, *scratch);
    LocalToGlobalPose(*human.m_Skeleton, *local, *global);
    // The forward foot's goal is within the leg's stretched reach: the foot stands on it.
    ExpectNearPoint(at(kLeftFoot), retargeted.m_GoalArray[kLeftFootGoal].m_X.t);
    // The trailing foot's goal lies beyond it (the figure's hips ride high over
    // the clip's stride): the leg stretches its most and points at the goal.
    const float4 toGoal = retargeted.m_GoalArray[kRightFootGoal].m_X.t - rightTop;
    ASSERT_GT(Length3(toGoal), 1.05f * legLength);
    const float4 leg = at(kRightFoot) - rightTop;
    EXPECT_NEAR(Length3(leg), (1.0f + human.m_LegStretch) * legLength, 1e-4f);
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
        bindings = EvaluationBindings{&dynamic, defaults, nullptr, nullptr, &avatar, &controller, &set};
    }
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
    void Step(float dt)
    {
        input->m_DeltaTime = dt;
        EvaluateAnimatorFirstPass(bindings, *input, *output, *memory, *scratch, *setMemory);
    }
    bool& Parameter(const char* name)
    {
        const int32_t value = FindValueIndex(controller.m_Values.Get(), ComputeCRC32(name));
        return memory->m_ControllerMemory->m_Values
            ->m_BoolValues[controller.m_Values->m_ValueArray[uint32_t(value)].m_Index];
    }
    void SetSpeed(float speed)
    {
        const int32_t value = FindValueIndex(controller.m_Values.Get(), ComputeCRC32("Speed"));
        memory->m_ControllerMemory->m_Values
            ->m_FloatValues[controller.m_Values->m_ValueArray[uint32_t(value)].m_Index] = speed;
    }
    float Value(const char* name) const
    {
        const int32_t value = FindValueIndex(set.m_DynamicValuesConstant, ComputeCRC32(name));
        return output->m_DynamicValues
            ->m_FloatValues[set.m_DynamicValuesConstant->m_ValueArray[uint32_t(value)].m_Index];
    }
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
    AvatarConstant* generic = CreateAvatarConstant(rig.m_AvatarSkeleton.Get(), rig.m_AvatarSkeletonPose.Get(),
                                                   rig.m_DefaultPose.Get(), nullptr, nullptr, -1, xform{}, allocator);
    ASSERT_NE(generic, nullptr);
    const AnimationSet& set = *controller->GetAnimationSetBindings()->animationSet;
    {
        AnimatorRun run(*generic, *controller->GetControllerConstant(), set);
        // Idle plays the rest clip alone: its values go straight to the output.
        run.Step(0.1f);
        ASSERT_EQ(run.State(), 0u);
        EXPECT_FLOAT_EQ(run.Value(SampleAnimator::kLiftValue), 0.02f);
        EXPECT_EQ(run.scratch->m_ControllerScratch->m_BlendedClipCount, 1);

        run.SetSpeed(1.0f);
        bool blended = false;
        for (int frame = 0; frame < 40 && (run.State() != 1 || !blended); ++frame)
        {
            run.Step(0.05f);
            // In the transition both states play: the lift lies between the two clips'.
            const float lift = run.Value(SampleAnimator::kLiftValue);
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
        EXPECT_TRUE(run.Parameter(animator_assets::kJumpParameter));
        // Taken while grounded, it is consumed when its transition completes, back in Idle.
        run.Parameter(animator_assets::kGroundedParameter) = true;
        for (int frame = 0; frame < 20 && run.Parameter(animator_assets::kJumpParameter); ++frame)
            run.Step(0.05f);
        EXPECT_FALSE(run.Parameter(animator_assets::kJumpParameter));
        EXPECT_EQ(run.State(), 0u);
    }
    DestroyAvatarConstant(generic, allocator);
}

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
    HumanPose& pose = *run.output->m_HumanPose;
    EvaluateHumanClip(constant, input, clipOutput->m_Values, motion, pose, *clipMemory);
    *run.output->m_BaseHumanPose = pose;
    run.memory->m_AvatarX.t = {0.0f, 0.0f, 3.0f, 0.0f};
    // Both feet asked onto their goals (the feet under the body mid-stride are within reach).
    run.scratch->m_IKOnFeet = true;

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
        const xform& kept = side == 0 ? run.memory->m_LeftFootX : run.memory->m_RightFootX;
        const float4 hip = world->m_X[uint32_t(human.m_HumanBoneIndex[side == 0 ? kLeftUpperLeg : kRightUpperLeg])].t;
        const float4 foot = world->m_X[uint32_t(human.m_HumanBoneIndex[side == 0 ? kLeftFoot : kRightFoot])].t;
        EXPECT_LT(Length3(kept.t - foot), 0.02f) << side;
        EXPECT_LT(Length3(Cross3(foot - hip, kept.t - hip)), 1e-3f * Length3(kept.t - hip)) << side;
    }
    // The body stands over the placed root (the pose's root is the placed one now).
    EXPECT_NEAR(pose.m_RootX.t.z, 3.0f, 0.05f);
    EXPECT_NEAR(world->m_X[uint32_t(human.m_HumanBoneIndex[kHips])].t.z, pose.m_RootX.t.z, 0.05f);
    DestroySkeletonPose(world, run.allocator);
    DestroyClipOutput(clipOutput, run.allocator);
    DestroyClipMemory(clipMemory, run.allocator);
}

TEST_F(SampleAnimatorTest, ASecondLayerOverTheLoadedController_OverridesByItsWeight_AndAddsNothingAtZero)
{
    AnimatorController* controller = FindLoaded<AnimatorController>(SampleAnimator::kControllerName);
    const Avatar* figure = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(figure, nullptr);
    const ControllerConstant& loaded = *controller->GetControllerConstant();
    const AnimationSet& set = *controller->GetAnimationSetBindings()->animationSet;
    const AvatarConstant& rig = *figure->GetAvatarConstant();
    memory::ChainedAllocator arena(4096);
    AvatarConstant* generic = CreateAvatarConstant(rig.m_AvatarSkeleton.Get(), rig.m_AvatarSkeletonPose.Get(),
                                                   rig.m_DefaultPose.Get(), nullptr, nullptr, -1, xform{}, arena);

    // The loaded controller's layer, and over it a layer of one state that plays the stride (slot 2).
    BlendTreeConstant* tree = CreateBlendTreeConstant(0, arena);
    tree->m_NodeArray[0]->m_ClipIndex = 0;
    StateConstant* stride =
        CreateStateConstant(nullptr, 0, 1.0f, false, false, 0.0f, &tree, 1, 1u, 2u, 0u, true, arena);
    stride->m_LeafInfoArray[0].m_IndexOffset = 2;
    StateMachineConstant* machine = CreateStateMachineConstant(&stride, 1, 0, nullptr, 0, 1, arena);
    struct Case
    {
        int32_t mode;
        float weight;
        float lift;
    };
    const Case cases[] = {{0, 0.5f, 0.06f}, {0, 1.0f, 0.1f}, {1, 0.0f, 0.02f}};
    for (const Case& c : cases)
    {
        LayerConstant* top = NewRecord<LayerConstant>(arena);
        top->m_StateMachineIndex = 1;
        top->m_LayerBlendingMode = c.mode;
        top->m_DefaultWeight = c.weight;
        InitFullHumanPartMask(top->m_BodyMask);
        ControllerConstant layered;
        AllocateArray(layered.m_LayerArray, 2, arena, OffsetPtr<LayerConstant>());
        layered.m_LayerArray[0].Set(loaded.m_LayerArray[0].Get());
        layered.m_LayerArray[1].Set(top);
        AllocateArray(layered.m_StateMachineArray, 2, arena, OffsetPtr<StateMachineConstant>());
        layered.m_StateMachineArray[0].Set(loaded.m_StateMachineArray[0].Get());
        layered.m_StateMachineArray[1].Set(machine);
        layered.m_Values.Set(loaded.m_Values.Get());
        layered.m_DefaultValues.Set(loaded.m_DefaultValues.Get());

        AnimatorRun run(*generic, layered, set);
        run.Step(0.1f);
        // Layer 0 idles on the rest clip (lift 0.02); the stride's lift is 0.1.
        EXPECT_NEAR(run.Value(SampleAnimator::kLiftValue), c.lift, 1e-6f) << c.mode << " " << c.weight;
        EXPECT_EQ(run.scratch->m_ControllerScratch->m_BlendedClipCount, 2);
    }
}

TEST_F(SampleAnimatorTest, AHumanoidAnimatorPlayingTheLoadedWalk_MovesTheFigureAndPosesItEveryFrame)
{
    const Avatar* avatar = FindLoaded<Avatar>(SampleAnimator::kAvatarName);
    AnimationClip* walk = FindLoaded<AnimationClip>(SampleAnimator::kWalkCycleClipName);
    ASSERT_NE(avatar, nullptr);
    ASSERT_NE(walk, nullptr);
    const AvatarConstant& figure = *avatar->GetAvatarConstant();

    // A controller of one state that plays the walk (with foot IK), over a set
    // of that one clip; its humanoid channels feed the pose, not values.
    memory::ChainedAllocator arena(4096);
    BlendTreeConstant* tree = CreateBlendTreeConstant(0, arena);
    tree->m_NodeArray[0]->m_ClipIndex = 0;
    tree->m_NodeArray[0]->m_Duration = SampleAnimator::kWalkCycleSeconds;
    StateConstant* state = CreateStateConstant(nullptr, 0, 1.0f, true, false, 0.0f, &tree, 1, 1u, 2u, 0u, true, arena);
    StateMachineConstant* machine = CreateStateMachineConstant(&state, 1, 0, nullptr, 0, 1, arena);
    LayerConstant* layer = NewRecord<LayerConstant>(arena);
    InitFullHumanPartMask(layer->m_BodyMask);
    ControllerConstant controller;
    AllocateArray(controller.m_LayerArray, 1, arena, OffsetPtr<LayerConstant>());
    controller.m_LayerArray[0].Set(layer);
    AllocateArray(controller.m_StateMachineArray, 1, arena, OffsetPtr<StateMachineConstant>());
    controller.m_StateMachineArray[0].Set(machine);
    AnimationSet* set = CreateAnimationSet(controller, 1, arena);
    const uint32_t types[] = {kFloatType};
    set->m_DynamicValuesConstant = CreateValueArrayConstantFromTypes(types, 1, arena);
    set->m_ClipArray[0].m_Constant = walk->GetMuscleClip();
    set->m_ClipArray[0].m_ClipIndex = 0;

    AnimatorRun run(figure, controller, *set);
    const Human& human = *figure.m_Human;
    const Skeleton& skeleton = *figure.m_AvatarSkeleton;
    SkeletonPose* world = CreateSkeletonPose(skeleton, run.allocator);
    const float dt = 0.05f;
    for (int frame = 0; frame < 10; ++frame)
    {
        run.Step(dt);
        AccumulateRootMotion(figure, *run.input, *run.output, *run.memory);
        EvaluateRetarget(figure, *run.input, *run.output, *run.memory, *run.scratch, &controller);
        EvaluateIK(figure, *run.input, *run.output, *run.memory, *run.scratch, &controller);
        EvaluateHumanSkeleton(figure, *run.input, *run.output, *run.memory, *run.scratch, &controller);
        run.memory->m_FirstEval = false;
        ASSERT_EQ(run.scratch->m_ControllerScratch->m_BlendedClipCount, 1) << frame;
        EXPECT_TRUE(run.scratch->m_IKOnFeet) << "the state asks for foot IK";
        LocalToGlobalPose(skeleton, *run.output->m_SkeletonPose, *world);
        // The figure stands over its moved root, its hips at about the walk's height.
        const float4 hips = world->m_X[uint32_t(human.m_HumanBoneIndex[kHips])].t;
        EXPECT_NEAR(hips.z, run.memory->m_AvatarX.t.z, 0.1f) << frame;
        EXPECT_NEAR(hips.y, animator_assets::kWalkHipHeight, 0.15f) << frame;
    }
    // Half a second of a stride of 1.2 per second walks the avatar about 0.6 forward.
    EXPECT_NEAR(run.memory->m_AvatarX.t.z, 0.5f * animator_assets::kWalkStride, 0.15f);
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
    Skeleton* chain = animator_assets::MakeNamedSkeleton(arena, {"Figure", "Hips"}, {-1, 0});
    AvatarConstant* rooted = CreateAvatarConstant(rig.m_AvatarSkeleton.Get(), rig.m_AvatarSkeletonPose.Get(),
                                                  rig.m_DefaultPose.Get(), nullptr, chain, 1, xform{}, arena);
    ASSERT_NE(rooted, nullptr);
    ASSERT_TRUE(HasRootMotion(*rooted));
    AnimatorRun run(*rooted, *controller->GetControllerConstant(),
                    *controller->GetAnimationSetBindings()->animationSet);
    for (int frame = 0; frame < 3; ++frame)
    {
        run.Step(0.1f);
        // Idle's single clip: the layer's motion is the slot's, whose gravity weight is the clip's curve.
        const float gravity = run.Value(SampleAnimator::kGravityWeightValue);
        EXPECT_GT(gravity, 0.0f) << frame;
        EXPECT_FLOAT_EQ(run.output->m_Motion->m_GravityWeight, gravity) << frame;
    }
}
