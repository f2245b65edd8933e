// The humanoid IK pass on a full human body: the look-at of spine, head and
// eyes, the limbs reaching for their goals, and the goals' rotations.
#include "Runtime/Animation/motive/HumanGoals.h"
#include "Runtime/Animation/motive/HumanSkeletonPose.h"
#include "Runtime/Animation/motive/JointAngles.h"
#include "tests/Runtime/Animation/HumanBodyTestSupport.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace motive;
using namespace motive_fixtures;
using namespace human_body_tests;

namespace human_goals_tests
{
constexpr float kRadiansPerDegree = 3.14159265f / 180.0f;

HumanPose RestPose()
{
    HumanPose pose;
    InitHumanPose(pose);
    return pose;
}

void ExpectSameLocalPose(const SkeletonPose& a, const SkeletonPose& b)
{
    for (uint32_t i = 0; i < a.m_X.count; ++i)
        ExpectNearXform(a.m_X[i], b.m_X[i], 0.0f);
}

struct Figure : Body
{
    explicit Figure(const human_body::Options& options = {}) : Body(options)
    {
        // A slightly turned stance, so no solve starts from a degenerate chain.
        Local(kLeftLowerLeg).q = AboutAxis(0, 0.3f);
        Local(kRightLowerLeg).q = AboutAxis(0, 0.3f);
        Local(kLeftLowerArm).q = AboutAxis(1, 0.4f);
        Local(kRightLowerArm).q = AboutAxis(1, -0.4f);
        Pose();
        before = CreateSkeletonPose(Skeleton(), allocator);
        CopySkeletonPose(*local, *before);
    }
    void Solve(const HumanPose& pose)
    {
        SolveHumanGoals(*human, pose, *local, *global, *scratch);
        Pose();
    }
    // The head's look direction from its joint frame (-y here: the frame is the node's).
    float4 HeadLook()
    {
        float4 frame;
        RotationToJointFrame(frame, *human, Node(kHead), Global(kHead).q);
        return QuatRotate(frame, {0.0f, -1.0f, 0.0f, 0.0f});
    }
    float4 EyePoint()
    {
        xform between;
        between.t = (human->m_SkeletonPose->m_X[uint32_t(Node(kLeftEye))].t +
                     human->m_SkeletonPose->m_X[uint32_t(Node(kRightEye))].t) *
                    0.5f;
        return ComposeXform(Global(kHead), between).t;
    }
    SkeletonPose* before = nullptr;
};

float AngleBetweenDirections(const float4& u, const float4& v)
{
    return std::atan2(Length3(Cross3(u, v)), Dot3(u, v));
}

TEST(SolveHumanGoals, NoWeights_OrTheOverallLookAtWeightAlone_MovesNoBone)
{
    Figure figure;
    HumanPose pose = RestPose();
    pose.m_LookAtPosition = {1.0f, 0.5f, 2.0f, 0.0f};
    pose.m_GoalArray[kLeftHandGoal].m_X.t = {3.0f, 3.0f, 3.0f, 0.0f};
    EXPECT_FALSE(HumanPoseNeedsGoals(pose));
    figure.Solve(pose);
    ExpectSameLocalPose(*figure.local, *figure.before);

    pose.m_LookAtWeight = {1.0f, 0.0f, 0.0f, 0.0f};
    EXPECT_TRUE(HumanPoseNeedsGoals(pose));
    figure.Solve(pose);
    ExpectSameLocalPose(*figure.local, *figure.before);
}

TEST(SolveHumanGoals, TheHeadTurnsOntoATargetWithinTheLimit)
{
    Figure figure;
    HumanPose pose = RestPose();
    // Within 90 degrees of the head's look direction, and a weight that allows 90 degrees.
    pose.m_LookAtPosition = figure.EyePoint() + float4{0.4f, -1.0f, 0.6f, 0.0f};
    pose.m_LookAtWeight = {0.5f, 0.0f, 1.0f, 0.0f};
    figure.Solve(pose);
    const float4 toTarget = pose.m_LookAtPosition - figure.EyePoint();
    EXPECT_LT(AngleBetweenDirections(figure.HeadLook(), toTarget), 1e-4f * kRadiansPerDegree);
    EXPECT_GT(AngleBetween(figure.Local(kHead).q, figure.before->m_X[uint32_t(figure.Node(kHead))].q), 0.3f);
    ExpectNearXform(figure.Local(kSpine), figure.before->m_X[uint32_t(figure.Node(kSpine))], 0.0f);
}

TEST(SolveHumanGoals, AFullOverallWeight_PullsAnyTargetOffTheLookTowardIt)
{
    Figure figure;
    HumanPose pose = RestPose();
    pose.m_LookAtPosition = figure.EyePoint() + float4{0.4f, -1.0f, 0.6f, 0.0f};
    pose.m_LookAtWeight = {1.0f, 0.0f, 1.0f, 0.0f};
    const float4 lookBefore = figure.HeadLook();
    figure.Solve(pose);
    const float4 toTarget = pose.m_LookAtPosition - figure.EyePoint();
    const float off = AngleBetweenDirections(figure.HeadLook(), toTarget);
    EXPECT_GT(off, 1.0f * kRadiansPerDegree) << "the head stops short of the target";
    EXPECT_GT(AngleBetweenDirections(figure.HeadLook(), lookBefore), 1.0f * kRadiansPerDegree) << "but turns";
}

TEST(SolveHumanGoals, TheSpineTakesHalfTheBodyWeight_WhenAChestShares_ItAll_WithoutOne)
{
    human_body::Options noChest;
    noChest.chest = false;
    Figure withChest;
    Figure without(noChest);
    HumanPose pose = RestPose();
    pose.m_LookAtPosition = withChest.EyePoint() + float4{0.8f, -1.0f, 0.2f, 0.0f};
    pose.m_LookAtWeight = {0.9f, 1.0f, 0.0f, 0.0f};
    withChest.Solve(pose);
    without.Solve(pose);
    // The spine turns first, from the same stance: the same arc, its vector part weighted.
    const float halfWith = RotationAngle(withChest.Local(kSpine).q) / 2.0f;
    const float halfWithout = RotationAngle(without.Local(kSpine).q) / 2.0f;
    EXPECT_GT(halfWithout, 0.01f);
    EXPECT_NEAR(std::tan(halfWith), 0.5f * std::tan(halfWithout), 1e-5f);
    EXPECT_GT(RotationAngle(withChest.Local(kChest).q), 0.01f) << "the chest takes the whole weight";
    // The chest node of the chestless human is no bone and stays.
    const uint32_t chestNode = uint32_t(withChest.Node(kChest));
    ExpectNear4(without.local->m_X[chestNode].q, without.before->m_X[chestNode].q, 0.0f);
}

TEST(SolveHumanGoals, TheEyesTurnTowardTheTarget_WhenTheyAreThere)
{
    Figure figure;
    HumanPose pose = RestPose();
    // Ahead, some 95 degrees off the head's look: a low overall weight lets
    // the cone open that far (its half-angle cosine is cos(0.8 * 90 degrees)).
    pose.m_LookAtPosition = figure.EyePoint() + float4{-0.3f, 0.1f, 1.0f, 0.0f};
    pose.m_LookAtWeight = {0.2f, 0.0f, 0.0f, 1.0f};
    figure.Solve(pose);
    for (const int eye : {int(kLeftEye), int(kRightEye)})
    {
        // The eye is turned by its axis -x, so it looks along its frame's +x.
        const float4 look = QuatRotate(figure.Global(eye).q, {1.0f, 0.0f, 0.0f, 0.0f});
        EXPECT_LT(AngleBetweenDirections(look, pose.m_LookAtPosition - figure.Global(eye).t), 1e-3f) << eye;
    }
    human_body::Options noEyes;
    noEyes.eyes = false;
    Figure blind(noEyes);
    blind.Solve(pose);
    ExpectSameLocalPose(*blind.local, *blind.before);
}

TEST(SolveHumanGoals, AFootGoalOfFullWeightPutsTheFootOnIt_EvenJustBeyondTheLegsReach)
{
    Figure figure;
    HumanPose pose = RestPose();
    const float4 top = figure.Global(kLeftUpperLeg).t;
    const float reach = human_body::kUpperLegLength + human_body::kLowerLegLength;
    const float4 goals[] = {top + float4{0.1f, -0.7f, 0.2f, 0.0f},
                            // 1.02 leg lengths away: the leg stretches by 1 + 0.05 * 0.7^2.
                            top + float4{0.0f, -1.0f, 0.0f, 0.0f} * (1.02f * reach)};
    const float4 rightFoot = figure.Global(kRightFoot).t;
    for (const float4& goal : goals)
    {
        CopySkeletonPose(*figure.before, *figure.local);
        figure.Pose();
        pose.m_GoalArray[kLeftFootGoal].m_X.t = goal;
        pose.m_GoalArray[kLeftFootGoal].m_WeightT = 1.0f;
        figure.Solve(pose);
        ExpectNear4(figure.Global(kLeftFoot).t, goal, 2e-5f);
        ExpectNear4(figure.Global(kRightFoot).t, rightFoot, 0.0f);
    }
    // Half the weight aims half-way: the foot moves, short of the goal.
    CopySkeletonPose(*figure.before, *figure.local);
    figure.Pose();
    const float4 start = figure.Global(kLeftFoot).t;
    pose.m_GoalArray[kLeftFootGoal].m_X.t = goals[0];
    pose.m_GoalArray[kLeftFootGoal].m_WeightT = 0.5f;
    figure.Solve(pose);
    const float moved = Length3(figure.Global(kLeftFoot).t - start);
    EXPECT_GT(moved, 0.02f);
    EXPECT_LT(moved, Length3(goals[0] - start) * 0.5f + 1e-4f);
}

TEST(SolveHumanGoals, AHandGoalsRotation_BecomesTheHandsOwn_ItsTwistGivenToTheForearm)
{
    Figure figure;
    HumanPose pose = RestPose();
    const float4 goal = QuatNormalize(QuatMul(AboutAxis(0, 0.7f), AboutAxis(2, 0.3f)));
    pose.m_GoalArray[kLeftHandGoal].m_X.q = goal;
    pose.m_GoalArray[kLeftHandGoal].m_WeightR = 1.0f;
    const float4 handPosition = figure.Global(kLeftHand).t;
    figure.Solve(pose);
    EXPECT_LT(AngleBetween(figure.Global(kLeftHand).q, goal), 1e-4f);
    // A rotation goal alone moves no position.
    ExpectNear4(figure.Global(kLeftHand).t, handPosition, 1e-5f);
    EXPECT_NEAR(GetJointDoF(figure.Skeleton(), *figure.local, figure.Node(kLeftHand)).x, 0.0f, 1e-3f)
        << "the hand keeps no twist of its own";
    EXPECT_GT(std::fabs(GetJointDoF(figure.Skeleton(), *figure.local, figure.Node(kLeftLowerArm)).x), 0.3f);
}
} // namespace human_goals_tests
