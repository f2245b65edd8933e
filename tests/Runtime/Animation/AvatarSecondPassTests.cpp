// An avatar's root motion and feet, and its humanoid second pass (retarget,
// IK, the human skeleton written into the avatar's pose), on the records an
// animator makes for a full human body.
#include "Runtime/Animation/motive/AvatarRetargeting.h"
#include "Runtime/Animation/motive/HumanPoseOperations.h"
#include "Runtime/Animation/motive/HumanRootMotion.h"
#include "Runtime/Animation/motive/HumanSkeletonPose.h"
#include "Runtime/Animation/motive/JointAngles.h"
#include "Runtime/Animation/motive/RecordAllocation.h"
#include "tests/Runtime/Animation/HumanBodyTestSupport.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace motive;
using namespace motive_fixtures;
using namespace human_body_tests;

namespace avatar_second_pass_tests
{
// The body's skeleton as the avatar's and the human's, with one animator's records.
struct HumanAvatar : Body
{
    // The human's skeleton and rest pose serve as the avatar's too, so both sides have the same
    // nodes in the same order. The nullptr and -1 leave the avatar without a root-motion bone.
    explicit HumanAvatar(uint32_t layers = 1)
    {
        motive::Skeleton* humanSkeleton = human->m_Skeleton.Get();
        avatar = CreateAvatarConstant(humanSkeleton, human->m_SkeletonPose.Get(), human->m_SkeletonPose.Get(), human,
                                      nullptr, -1, xform{}, allocator);
        // The layer entries stay null: the retarget test varies only how many there are.
        AllocateArray(controller.m_LayerArray, layers, allocator, OffsetPtr<LayerConstant>());
        input = CreateAvatarFrameInput(*avatar, allocator);
        memory = CreateAvatarMemory(*avatar, allocator);
        scratch = CreateAvatarScratch(*avatar, allocator);
        output = CreateAvatarFrameOutput(*avatar, false, allocator);
        // Both poses start from the initial state because the tests fill in only the few fields
        // they check.
        InitHumanPose(*output->m_HumanPose);
        InitHumanPose(*output->m_BaseHumanPose);
        // Speeds turn into distances through this step: at 0.1 s, a speed of 3 allows a move of
        // 0.3.
        input->m_DeltaTime = 0.1f;
    }
    void Retarget() { EvaluateRetarget(*avatar, *input, *output, *memory, *scratch, &controller); }
    void IK() { EvaluateIK(*avatar, *input, *output, *memory, *scratch, &controller); }
    void WriteSkeleton() { EvaluateHumanSkeleton(*avatar, *input, *output, *memory, *scratch, &controller); }
    // Reaches into the layers' result, not the base pose. The reference is writable, so tests both
    // set goals and read back what a pass made of them.
    HumanGoal& Goal(int goal) { return output->m_HumanPose->m_GoalArray[size_t(goal)]; }

    AvatarConstant* avatar = nullptr;
    ControllerConstant controller;
    AvatarFrameInput* input = nullptr;
    AvatarMemory* memory = nullptr;
    AvatarScratch* scratch = nullptr;
    AvatarFrameOutput* output = nullptr;
};

TEST(UpdateFeetPivot, ThePivotWeightLeansTowardTheFootThatMovesLess)
{
    struct Case
    {
        float left;
        float right;
        float weight;
    };
    const Case cases[] = {{0.0f, 0.0f, 0.5f}, {10.0f, 0.0f, 10.25f / 10.5f}, {0.0f, 10.0f, 0.25f / 10.5f}};
    for (const Case& c : cases)
    {
        HumanAvatar figure;
        ResetMotionResult(*figure.output->m_Motion);
        figure.Goal(kLeftFootGoal).m_X.t = {-0.2f, 0.0f, 0.0f, 0.0f};
        figure.Goal(kRightFootGoal).m_X.t = {0.2f, 0.0f, 1.0f, 0.0f};
        // The four maxima are the left foot's linear and angular speed, then the right foot's
        // linear and angular speed.
        figure.scratch->m_FootSpeedMaxima = {c.left, 0.0f, c.right, 0.0f};
        UpdateFeetPivot(*figure.avatar, *figure.input, *figure.output, *figure.memory, *figure.scratch);
        EXPECT_NEAR(figure.memory->m_PivotWeight, c.weight, 1e-6f);
        // The pivot is left + weight * (right - left). The feet are 0.4 apart in x and 1 apart in
        // z, so z equals the weight itself.
        ExpectNear4(figure.memory->m_Pivot, {-0.2f + 0.4f * c.weight, 0.0f, c.weight, 0.0f}, 1e-6f);
    }
}

// The previous feet are blended with the stored weight: at 0.5 their middle is (0, 0.1, 0), and
// the stored pivot lies 0.3 ahead of it in z. That difference is added to the delta, 0.5 + 0.3 =
// 0.8. The first evaluation has no earlier pivot to hold, so it leaves the delta at 0.5.
TEST(UpdateFeetPivot, AfterTheFirstEvaluation_TheDeltaKeepsTheLastPivotInPlace_OnTheGround)
{
    HumanAvatar figure;
    figure.human->m_Scale = 2.0f;
    MotionResult& motion = *figure.output->m_Motion;
    ResetMotionResult(motion);
    motion.m_DX.t = {0.0f, 0.0f, 0.5f, 0.0f};
    motion.m_PrevLeftFootX.t = {-0.2f, 0.1f, 0.0f, 0.0f};
    motion.m_PrevRightFootX.t = {0.2f, 0.1f, 0.0f, 0.0f};
    figure.memory->m_Pivot = {0.0f, 0.5f, 0.3f, 0.0f};
    figure.memory->m_PivotWeight = 0.5f;
    figure.memory->m_AvatarX.t = {1.0f, 0.0f, 0.0f, 0.0f};
    figure.input->m_FeetPivotWeight = 1.0f;

    figure.memory->m_FirstEval = true;
    UpdateFeetPivot(*figure.avatar, *figure.input, *figure.output, *figure.memory, *figure.scratch);
    ExpectNear4(motion.m_DX.t, {0.0f, 0.0f, 0.5f, 0.0f}, 0.0f);
    // The first call has already stored a new pivot and weight, so both are set again; otherwise
    // the second call would measure from its own feet and not from the values chosen here.
    figure.memory->m_Pivot = {0.0f, 0.5f, 0.3f, 0.0f};
    figure.memory->m_PivotWeight = 0.5f;
    figure.memory->m_FirstEval = false;
    UpdateFeetPivot(*figure.avatar, *figure.input, *figure.output, *figure.memory, *figure.scratch);
    // The pivot 0.3 ahead of the previous feet, the height left out.
    ExpectNear4(motion.m_DX.t, {0.0f, 0.0f, 0.8f, 0.0f}, 1e-6f);
    // The body transform has the delta scaled by the human.
    ExpectNear4(figure.scratch->m_BodyX.t, {1.0f, 0.0f, 1.6f, 0.0f}, 1e-6f);
}

// With motion just reset, the left goal's 0.2 in 0.1 s is a speed of 2 and replaces 0.5, while the
// right foot's turn of 0.1 rad is 1 rad/s and does not replace 3. Turning 0.5 rad then gives 5,
// which does.
TEST(UpdateFootSpeedMaxima, KeepsTheFastestFeetOfTheFrame_AndSkipsAFrameOfNoTime)
{
    MotionResult motion;
    ResetMotionResult(motion);
    HumanPose pose;
    InitHumanPose(pose);
    pose.m_GoalArray[kLeftFootGoal].m_X.t = {0.0f, 0.0f, 0.2f, 0.0f};
    pose.m_GoalArray[kRightFootGoal].m_X.q = AboutAxis(1, 0.1f);
    float4 maxima{0.5f, 0.0f, 0.0f, 3.0f};
    UpdateFootSpeedMaxima(motion, pose, 0.1f, maxima);
    ExpectNear4(maxima, {2.0f, 0.0f, 0.0f, 3.0f}, 1e-5f);
    pose.m_GoalArray[kRightFootGoal].m_X.q = AboutAxis(1, 0.5f);
    UpdateFootSpeedMaxima(motion, pose, 0.1f, maxima);
    EXPECT_NEAR(maxima.w, 5.0f, 1e-4f);
    // A jump of 9 would beat any maximum so far, but with a step of zero there is no speed to
    // compute, and the left foot's 2 must stay.
    pose.m_GoalArray[kLeftFootGoal].m_X.t = {0.0f, 0.0f, 9.0f, 0.0f};
    UpdateFootSpeedMaxima(motion, pose, 0.0f, maxima);
    EXPECT_NEAR(maxima.x, 2.0f, 1e-5f);
}

// The delta is applied in the avatar's own frame: a quarter turn about y takes z onto x, so one
// unit forward becomes 1 * 1.5 along x. Only the translation is scaled; the angles just add up.
TEST(AccumulateRootMotion, MovesTheAvatarByTheDelta_ScaledForAHuman)
{
    HumanAvatar figure;
    figure.human->m_Scale = 1.5f;
    ResetMotionResult(*figure.output->m_Motion);
    figure.output->m_Motion->m_DX.t = {0.0f, 0.0f, 1.0f, 0.0f};
    figure.output->m_Motion->m_DX.q = AboutAxis(1, 0.2f);
    figure.memory->m_AvatarX.q = AboutAxis(1, 1.5707964f);
    AccumulateRootMotion(*figure.avatar, *figure.input, *figure.output, *figure.memory);
    ExpectNear4(figure.memory->m_AvatarX.t, {1.5f, 0.0f, 0.0f, 0.0f}, 1e-5f);
    EXPECT_NEAR(RotationAngle(figure.memory->m_AvatarX.q), 1.5707964f + 0.2f, 1e-5f);

    // A generic avatar with a root-motion bone takes the delta as it is.
    BlobArena arena;
    Skeleton* chain = arena.MakeSkeleton({-1, 0});
    AvatarConstant* generic = CreateAvatarConstant(chain, arena.MakePose({xform{}, xform{}}), nullptr, nullptr, chain,
                                                   1, xform{}, arena.Allocator());
    AvatarMemory memory;
    AccumulateRootMotion(*generic, *figure.input, *figure.output, memory);
    ExpectNear4(memory.m_AvatarX.t, {0.0f, 0.0f, 1.0f, 0.0f}, 1e-6f);
}

// The foot may move at most allowed speed * 0.1 s from its stored place towards a goal one unit
// away. A speed of 0.6 gives 0.06; 1.5 is doubled to 3 and gives 0.3; 40 would give 8, so the move
// stops at the goal, as the fmin below expects.
TEST(StabilizeFoot, TheGoalLeavesTheFootsLastPlaceNoFasterThanBodyAndFootMove)
{
    struct Case
    {
        float footSpeed;
        float allowedSpeed;
    };
    // Body still; the foot's speed maximum decides: below 0.1 nothing, up to 1 itself, above twice.
    const Case cases[] = {{0.05f, 0.0f}, {0.6f, 0.6f}, {1.5f, 3.0f}, {40.0f, 80.0f}};
    for (const Case& c : cases)
    {
        HumanAvatar figure;
        // Without this the stored foot place would not be used, and the goal would not be held
        // back.
        figure.memory->m_FirstEval = false;
        figure.input->m_StabilizeFeet = true;
        figure.memory->m_LeftFootX.t = {-0.1f, 0.0f, 0.0f, 0.0f};
        figure.Goal(kLeftFootGoal).m_X.t = {-0.1f, 0.0f, 1.0f, 0.0f};
        figure.scratch->m_FootSpeedMaxima = {c.footSpeed, 0.0f, 0.0f, 0.0f};
        StabilizeFoot(true, *figure.avatar, *figure.input, *figure.memory, *figure.scratch, *figure.output);
        const float moved = std::fmin(c.allowedSpeed * figure.input->m_DeltaTime, 1.0f);
        ExpectNear4(figure.Goal(kLeftFootGoal).m_X.t, {-0.1f, 0.0f, moved, 0.0f}, 1e-6f);
        // The limited goal becomes the stored place, so the next frame measures from where the
        // foot was really put and not from where the animation wanted it.
        ExpectNear4(figure.memory->m_LeftFootX.t, figure.Goal(kLeftFootGoal).m_X.t, 0.0f);
        EXPECT_EQ(figure.Goal(kLeftFootGoal).m_WeightT, 1.0f);
        EXPECT_EQ(figure.Goal(kLeftFootGoal).m_WeightR, 1.0f);
    }
}

// The first half checks rotation: the goal asks for 0.5 rad but gets 0.3 * 0.1 = 0.03. The second
// half leaves the first-evaluation flag as the new memory has it, and the spacing of 0.1 times the
// scale of 2 still shifts the foot by 0.2.
TEST(StabilizeFoot, TurnsAreLimitedToo_AndTheFeetSpacingAppliesEvenInTheFirstEvaluation)
{
    HumanAvatar figure;
    figure.memory->m_FirstEval = false;
    figure.input->m_StabilizeFeet = true;
    figure.Goal(kRightFootGoal).m_X.q = AboutAxis(1, 0.5f);
    // Angular speeds: 0.3 rad/s of the foot allow 0.03 rad in the frame's 0.1 s.
    figure.scratch->m_FootSpeedMaxima = {0.0f, 0.0f, 0.0f, 0.3f};
    StabilizeFoot(false, *figure.avatar, *figure.input, *figure.memory, *figure.scratch, *figure.output);
    EXPECT_NEAR(RotationAngle(figure.Goal(kRightFootGoal).m_X.q), 0.03f, 1e-4f);

    HumanAvatar first;
    first.human->m_FeetSpacing = 0.1f;
    first.human->m_Scale = 2.0f;
    first.input->m_StabilizeFeet = true;
    first.Goal(kLeftFootGoal).m_X.t = {0.0f, 0.0f, 1.0f, 0.0f};
    first.Goal(kLeftFootGoal).m_X.q = AboutAxis(1, 1.5707964f);
    StabilizeFoot(true, *first.avatar, *first.input, *first.memory, *first.scratch, *first.output);
    // Not held back; set 0.2 to the left of its own forward (its z turned onto x).
    ExpectNear4(first.Goal(kLeftFootGoal).m_X.t, {-0.2f, 0.0f, 1.0f, 0.0f}, 1e-5f);
    EXPECT_EQ(first.Goal(kLeftFootGoal).m_WeightT, 1.0f);
}

// With one layer, the muscles and the root both come from the base pose. With two, the muscles
// come from the layers' result while the root stays with the base, unless the pose-only flag makes
// the root follow the result as well.
TEST(EvaluateRetarget, TheBaseAndAlternativePoses_FollowThePoseOnlyFlagAndTheLayerCount)
{
    struct Case
    {
        uint32_t layers;
        bool poseOnly;
        float upperLegMuscle;
        float rootX;
    };
    // The base pose holds muscle 0.2 and root x 1, the layers' result 0.6 and root x 3.
    const Case cases[] = {{1, false, 0.2f, 1.0f}, {2, false, 0.6f, 1.0f}, {2, true, 0.6f, 3.0f}};
    for (const Case& c : cases)
    {
        HumanAvatar figure(c.layers);
        figure.input->m_PoseOnly = c.poseOnly;
        figure.output->m_BaseHumanPose->m_DoFArray[18] = 0.2f;
        figure.output->m_BaseHumanPose->m_RootX.t = {1.0f, 1.0f, 0.0f, 0.0f};
        figure.output->m_HumanPose->m_DoFArray[18] = 0.6f;
        figure.output->m_HumanPose->m_RootX.t = {3.0f, 1.0f, 0.0f, 0.0f};
        figure.memory->m_AvatarX.t = {0.0f, 0.0f, 5.0f, 0.0f};
        figure.Retarget();
        const SkeletonPose& local = *figure.scratch->m_HumanLocalPose;
        // Muscle 18 is the one that shows up as the z angle of the left upper leg, so this joint
        // tells which pose was used.
        EXPECT_NEAR(GetJointDoF(figure.Skeleton(), local, figure.Node(kLeftUpperLeg)).z, c.upperLegMuscle, 1e-3f)
            << c.layers << c.poseOnly;
        // The z of 5 is the avatar's own place: the root node is written in world space and not
        // relative to the avatar.
        ExpectNear4(local.m_X[0].t, {c.rootX, 1.0f, 5.0f, 0.0f}, 1e-6f);
    }
}

// The goal weights reveal whether stabilising ran, since it raises them to 1. Each case needs a
// fresh figure, because a raised weight would remain in the pose.
TEST(EvaluateRetarget, StabilisesTheFeet_OnlyWhenAStateAskedForFootIK)
{
    for (const bool footIK : {false, true})
    {
        HumanAvatar figure;
        figure.scratch->m_IKOnFeet = footIK;
        figure.Retarget();
        EXPECT_EQ(figure.Goal(kLeftFootGoal).m_WeightT, footIK ? 1.0f : 0.0f);
        EXPECT_EQ(figure.Goal(kRightFootGoal).m_WeightR, footIK ? 1.0f : 0.0f);
    }
}

// The foot goals are recorded in memory even when no weight asks for a solve. A solve then clears
// all the weights and the look-at request, so that a request lasts for one evaluation only.
TEST(EvaluateIK, SolvesOnlyWhenAsked_KeepsTheFeet_AndConsumesTheRequest)
{
    HumanAvatar figure;
    figure.output->m_HumanPose->m_RootX.t = {0.0f, 1.0f, 0.0f, 0.0f};
    figure.Retarget();
    figure.Goal(kLeftFootGoal).m_X.t = {-0.3f, 0.3f, 0.2f, 0.0f};
    figure.Goal(kRightFootGoal).m_X.t = {0.3f, 0.0f, 0.0f, 0.0f};
    const SkeletonPose& local = *figure.scratch->m_HumanLocalPose;
    // This has to be a copy: local refers to the scratch pose that the IK pass changes in place.
    const xform upperLeg = local.m_X[uint32_t(figure.Node(kLeftUpperLeg))];
    figure.IK();
    // No weight, no IK.
    ExpectNearXform(local.m_X[uint32_t(figure.Node(kLeftUpperLeg))], upperLeg, 0.0f);
    ExpectNearXform(figure.memory->m_LeftFootX, figure.Goal(kLeftFootGoal).m_X, 0.0f);
    ExpectNearXform(figure.memory->m_RightFootX, figure.Goal(kRightFootGoal).m_X, 0.0f);

    figure.Goal(kLeftFootGoal).m_WeightT = 1.0f;
    figure.Goal(kRightHandGoal).m_WeightR = 0.5f;
    figure.output->m_HumanPose->m_LookAtWeight = {0.5f, 0.0f, 1.0f, 0.0f};
    figure.IK();
    // The goal is compared in global space, while the solver leaves local transforms, so the
    // global pose is rebuilt first.
    LocalToGlobalPose(figure.Skeleton(), local, *figure.global);
    ExpectNear4(figure.Global(kLeftFoot).t, figure.Goal(kLeftFootGoal).m_X.t, 1e-5f);
    for (size_t goal = 0; goal < kHumanGoalCount; ++goal)
    {
        EXPECT_EQ(figure.Goal(int(goal)).m_WeightT, 0.0f);
        EXPECT_EQ(figure.Goal(int(goal)).m_WeightR, 0.0f);
    }
    ExpectNear4(figure.output->m_HumanPose->m_LookAtWeight, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
}

TEST(EvaluateHumanSkeleton, WritesTheHumansNodesUnderTheAvatar_AndLeavesTheRest)
{
    // An avatar skeleton with one more node above the human's root and one beside it:
    // avatar node 1 holds the human root, nodes 2.. the human's others, the last none of them.
    HumanAvatar figure;
    const Skeleton& human = figure.Skeleton();
    const uint32_t n = human.m_NodeCount;
    std::vector<int32_t> parents{-1};
    std::vector<Axes> axes{Axes{}};
    std::vector<uint32_t> ids{7u};
    std::vector<xform> rest(1);
    for (uint32_t i = 0; i < n; ++i)
    {
        // Adding one makes room for the extra top node: the human root's -1 becomes 0, and human
        // node i becomes avatar node i + 1. Its identifier is carried over unchanged, which lets
        // the mapping find it at the new index.
        parents.push_back(human.m_Node[i].m_ParentId + 1);
        axes.push_back(i == 0 ? Axes{} : human.m_AxesArray[i - 1]);
        ids.push_back(human.m_ID[i]);
        rest.push_back(figure.human->m_SkeletonPose->m_X[i]);
    }
    parents.push_back(0);
    axes.push_back(Axes{});
    ids.push_back(9u);
    rest.push_back(xform{});
    // The node holding the human root rests 0.5 up, whereas the retargeted human root will stand
    // at height 1 and z 2 + 2 = 4. Copying the hips' local transform unchanged would therefore not
    // keep them in place.
    rest[1].t = {0.0f, 0.5f, 0.0f, 0.0f};
    rest[n + 1].t = {4.0f, 0.0f, 0.0f, 0.0f};
    BlobArena arena;
    Skeleton* skeleton = arena.MakeSkeleton(parents, axes, ids);
    SkeletonPose* restPose = arena.MakePose(rest);
    AvatarConstant* avatar =
        CreateAvatarConstant(skeleton, restPose, restPose, figure.human, nullptr, -1, xform{}, arena.Allocator());
    AvatarFrameOutput* output = CreateAvatarFrameOutput(*avatar, false, arena.Allocator());
    ASSERT_EQ(avatar->m_HumanSkeletonIndexArray[0], 1);

    HumanPose& pose = *figure.output->m_HumanPose;
    pose.m_RootX.t = {0.0f, 1.0f, 2.0f, 0.0f};
    pose.m_DoFArray[18] = 0.5f;
    figure.memory->m_AvatarX.t = {0.0f, 0.0f, 2.0f, 0.0f};
    figure.Retarget();
    figure.IK();
    SkeletonPose& humanLocal = *figure.scratch->m_HumanLocalPose;
    LocalToGlobalPose(human, humanLocal, *figure.global);
    // Taken by value before the skeleton pass, which works on the same scratch records.
    const xform hipsInWorld = figure.global->m_X[1];
    // Only this pass uses the larger avatar and its output; the retarget and IK before it ran on
    // the figure's own avatar and left their result in the shared scratch.
    EvaluateHumanSkeleton(*avatar, *figure.input, *output, *figure.memory, *figure.scratch, &figure.controller);

    SkeletonPose* world = CreateSkeletonPose(*skeleton, arena.Allocator());
    LocalToGlobalPose(*skeleton, *output->m_SkeletonPose, *world);
    // The avatar's top node carries the avatar's place exactly, hence the zero tolerance.
    ExpectNearXform(output->m_SkeletonPose->m_X[0], figure.memory->m_AvatarX, 0.0f);
    // The node that is not the human's keeps its rest.
    ExpectNearXform(output->m_SkeletonPose->m_X[n + 1], rest[n + 1], 0.0f);
    // The hips keep their retargeted place in the world, under the avatar node above them.
    ExpectNearXform(world->m_X[2], hipsInWorld, 1e-5f);
    // The human's other nodes keep their local transforms (the twist shared out aside).
    ExpectNearXform(output->m_SkeletonPose->m_X[1 + uint32_t(figure.Node(kHead))],
                    humanLocal.m_X[uint32_t(figure.Node(kHead))], 1e-6f);
}
TEST(EvaluateHumanSkeleton, AnAvatarThatMapsFewerHumanNodesThanItsHumanHas_IsLeftAlone)
{
    // As a damaged avatar loads: the human skeleton whole, its mapping cut short.
    HumanAvatar figure;
    figure.Retarget();
    figure.IK();
    // A copy of the output pose, since the check is that the pass writes nothing at all, neither
    // for an empty mapping nor for one that is a single entry short.
    const std::vector<xform> before(figure.output->m_SkeletonPose->m_X.begin(),
                                    figure.output->m_SkeletonPose->m_X.end());
    for (const uint32_t count : {0u, figure.Skeleton().m_NodeCount - 1})
    {
        figure.avatar->m_HumanSkeletonIndexArray.count = count;
        if (count == 0)
            figure.avatar->m_HumanSkeletonIndexArray.data.Set(nullptr);
        figure.WriteSkeleton();
        for (size_t i = 0; i < before.size(); ++i)
            ExpectNearXform(figure.output->m_SkeletonPose->m_X[i], before[i], 0.0f);
    }
}
} // namespace avatar_second_pass_tests
