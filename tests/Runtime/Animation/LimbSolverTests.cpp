// The limb twist corrections and the two-bone limb solver, on the left arm
// and the left leg of a full human body.
#include "Runtime/Animation/motive/JointAngles.h"
#include "Runtime/Animation/motive/LimbTwist.h"
#include "Runtime/Animation/motive/TwoBoneSolver.h"
#include "tests/Runtime/Animation/HumanBodyTestSupport.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace motive;
using namespace motive_fixtures;
using namespace human_body_tests;

namespace limb_solver_tests
{
// The angle of a rotation about +x, signed (for rotations that are pure twists).
float TwistAngle(const float4& q)
{
    const float4 p = q.w < 0.0f ? -q : q;
    return 2.0f * std::atan2(p.x, p.w);
}

// The arm's lower segment and hand, each with limits of the given radians on the twist.
struct Arm : Body
{
    Arm(float middleTwistLimit = 1.0f, float endTwistLimit = 1.0f)
    {
        AxesOf(kLeftLowerArm).m_Limit.m_Min.x = -middleTwistLimit;
        AxesOf(kLeftLowerArm).m_Limit.m_Max.x = middleTwistLimit;
        AxesOf(kLeftHand).m_Limit.m_Min.x = -endTwistLimit;
        AxesOf(kLeftHand).m_Limit.m_Max.x = endTwistLimit;
    }
    // The hand's rotation relative to the upper arm (the lower arm's parent).
    float4 HandUnderUpperArm() { return QuatMul(Local(kLeftLowerArm).q, Local(kLeftHand).q); }
    void ExpectScratchParentIsIdentity(int upperBone)
    {
        const int32_t parent = Skeleton().m_Node[uint32_t(Node(upperBone))].m_ParentId;
        ExpectNear4(scratch->m_X[uint32_t(parent)].q, kIdentityQuaternion, 0.0f);
    }
};

TEST(TransferEndTwist, TheEndsTwistMovesToTheMiddleBone_ABendStaysWhereItIs)
{
    struct Case
    {
        const char* what;
        float4 middle;
        float4 end;
        float middleTwistAfter;
        float4 endAfter;
        float middleLimit;
        float endLimit;
    };
    const Case cases[] = {
        {"a pure twist", kIdentityQuaternion, AboutAxis(0, 0.8f), 0.8f, kIdentityQuaternion, 1.0f, 1.0f},
        {"a bend about y", kIdentityQuaternion, AboutAxis(1, 0.6f), 0.0f, AboutAxis(1, 0.6f), 1.0f, 1.0f},
        {"a bend about z", kIdentityQuaternion, AboutAxis(2, -0.5f), 0.0f, AboutAxis(2, -0.5f), 1.0f, 1.0f},
        // The twist moves as an angle, whatever the two limits.
        {"twists under other limits", AboutAxis(0, 0.3f), AboutAxis(0, 0.6f), 0.9f, kIdentityQuaternion, 2.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        Arm arm(c.middleLimit, c.endLimit);
        arm.Local(kLeftLowerArm).q = c.middle;
        arm.Local(kLeftHand).q = c.end;
        const float4 handBefore = arm.HandUnderUpperArm();
        TransferEndTwist(*arm.human, *arm.local, *arm.scratch, kLeftLowerArm, kLeftHand);
        EXPECT_NEAR(TwistAngle(arm.Local(kLeftLowerArm).q), c.middleTwistAfter, 1e-4f) << c.what;
        EXPECT_LT(AngleBetween(arm.Local(kLeftHand).q, c.endAfter), 1e-4f) << c.what;
        EXPECT_LT(AngleBetween(arm.HandUnderUpperArm(), handBefore), 1e-4f) << c.what << ": the hand keeps its turn";
        arm.ExpectScratchParentIsIdentity(kLeftLowerArm);
    }
}

TEST(SplitSegmentTwist, TheUpperBoneKeepsItsShare_TheLowerTakesTheRest)
{
    struct Case
    {
        float upper;
        float lower;
        float weight;
        float upperAfter;
        float lowerAfter;
    };
    const Case cases[] = {
        {0.8f, 0.4f, 1.0f, 0.8f, 0.4f},  {0.8f, 0.4f, 0.5f, 0.4f, 0.8f},      {0.8f, 0.4f, 0.25f, 0.2f, 1.0f},
        {0.6f, -0.2f, 0.0f, 0.0f, 0.4f}, {-0.5f, 0.0f, 0.5f, -0.25f, -0.25f},
    };
    for (const Case& c : cases)
    {
        Arm arm;
        // A bend of the upper arm that the split must leave pointing the same way.
        arm.Local(kLeftUpperArm).q = QuatMul(AboutAxis(2, 0.4f), AboutAxis(0, c.upper));
        arm.Local(kLeftLowerArm).q = AboutAxis(0, c.lower);
        arm.Pose();
        const float4 lowerBefore = arm.Global(kLeftLowerArm).q;
        const float4 boneBefore = QuatRotate(arm.Global(kLeftUpperArm).q, {1.0f, 0.0f, 0.0f, 0.0f});
        const float4 weight{c.weight, c.weight, c.weight, c.weight};
        SplitSegmentTwist(*arm.human, *arm.local, *arm.scratch, kLeftUpperArm, kLeftLowerArm, &weight);
        EXPECT_NEAR(GetJointDoF(arm.Skeleton(), *arm.local, arm.Node(kLeftUpperArm)).x, c.upperAfter, 2e-4f)
            << c.weight;
        EXPECT_NEAR(TwistAngle(arm.Local(kLeftLowerArm).q), c.lowerAfter, 2e-4f) << c.weight;
        arm.ExpectScratchParentIsIdentity(kLeftUpperArm);
        arm.Pose();
        EXPECT_LT(AngleBetween(arm.Global(kLeftLowerArm).q, lowerBefore), 2e-4f) << c.weight;
        ExpectNear4(QuatRotate(arm.Global(kLeftUpperArm).q, {1.0f, 0.0f, 0.0f, 0.0f}), boneBefore, 1e-4f);
    }
}

// The left leg with its knee bent forward by the angle: top a (upper leg), middle b (knee), end c (foot).
struct Leg : Body
{
    explicit Leg(float knee = 0.6f)
    {
        Local(kLeftLowerLeg).q = AboutAxis(0, knee);
        Pose();
    }
    int32_t a() const { return Node(kLeftUpperLeg); }
    int32_t b() const { return Node(kLeftLowerLeg); }
    int32_t c() const { return Node(kLeftFoot); }
    float4 Top() { return Global(kLeftUpperLeg).t; }
    float4 Foot() { return Global(kLeftFoot).t; }
    void Solve(const float4& target, float weight)
    {
        SolveTwoBoneIK(Skeleton(), a(), b(), c(), &target, weight, *local, *global);
        Pose();
    }
};

TEST(SolveTwoBoneIK, AFullWeightPutsTheEndOnAReachableTarget)
{
    const float4 targets[] = {{-0.1f, 0.25f, 0.3f, 0.0f}, {0.2f, 0.4f, -0.2f, 0.0f}, {-0.4f, 0.5f, 0.1f, 0.0f}};
    for (const float4& target : targets)
    {
        Leg leg;
        leg.Solve(target, 1.0f);
        ExpectNear4(leg.Foot(), target, 1e-5f);
        EXPECT_FALSE(std::isnan(leg.Local(kLeftUpperLeg).q.x));
    }
}

TEST(SolveTwoBoneIK, WeightZeroLeavesTheChainAsItWas_EvenItsDroppedKneeTwist)
{
    Leg leg;
    // A knee turned about all three of its angles: the solver's reset drops
    // the y angle, and a weight of 0 must bring it back.
    leg.Local(kLeftLowerLeg).q =
        QuatNormalize(QuatMul(AboutAxis(0, 0.6f), QuatMul(AboutAxis(1, 0.3f), AboutAxis(2, 0.2f))));
    leg.Local(kLeftUpperLeg).q = AboutAxis(2, 0.1f);
    leg.Pose();
    const float4 top = leg.Local(kLeftUpperLeg).q;
    const float4 knee = leg.Local(kLeftLowerLeg).q;
    leg.Solve({0.3f, 0.2f, 0.4f, 0.0f}, 0.0f);
    EXPECT_LT(AngleBetween(leg.Local(kLeftUpperLeg).q, top), 1e-5f);
    EXPECT_LT(AngleBetween(leg.Local(kLeftLowerLeg).q, knee), 1e-5f);
}

TEST(SolveTwoBoneIK, HalfWeight_BendsTheKneeHalfWay_AndAimsTheTopBy15Sixteenths)
{
    // A target as far from the top as the foot is: no bend, only the aim.
    Leg leg;
    const float4 A = leg.Top();
    const float reach = Length3(leg.Foot() - A);
    const float4 target = A + float4{0.3f, -0.8f, 0.5f, 0.0f} * (reach / Length3({0.3f, -0.8f, 0.5f, 0.0f}));
    const float4 topBefore = leg.Local(kLeftUpperLeg).q;
    const float4 kneeBefore = leg.Local(kLeftLowerLeg).q;
    // The upper leg's parent (the hips) is unturned, so the aim applies to its local rotation.
    const float4 aimed = QuatNormalize(QuatMul(ShortestArcRotation(leg.Foot() - A, target - A), topBefore));
    leg.Solve(target, 0.5f);
    EXPECT_LT(AngleBetween(leg.Local(kLeftLowerLeg).q, kneeBefore), 1e-4f);
    EXPECT_LT(AngleBetween(leg.Local(kLeftUpperLeg).q, QuatNlerp(aimed, topBefore, 0.0625f)), 1e-4f);

    // A target that needs a straighter knee: the knee's bend goes half-way.
    Leg bent(1.0f);
    Leg full(1.0f);
    const float4 closer = bent.Top() + float4{0.0f, -0.85f, 0.1f, 0.0f};
    const float4 knee0 = bent.Local(kLeftLowerLeg).q;
    full.Solve(closer, 1.0f);
    bent.Solve(closer, 0.5f);
    EXPECT_LT(AngleBetween(bent.Local(kLeftLowerLeg).q, QuatNlerp(knee0, full.Local(kLeftLowerLeg).q, 0.5f)), 1e-4f);
    EXPECT_GT(AngleBetween(bent.Local(kLeftLowerLeg).q, knee0), 0.05f);
}

TEST(SolveTwoBoneIK, ATargetOutOfReach_StraightensTheChainTowardIt)
{
    Leg leg;
    const float4 A = leg.Top();
    const float4 target = A + float4{0.6f, -1.2f, 0.6f, 0.0f};
    leg.Solve(target, 1.0f);
    const float4 foot = leg.Foot() - A;
    EXPECT_NEAR(Length3(foot), human_body::kUpperLegLength + human_body::kLowerLegLength, 1e-4f);
    EXPECT_LT(Length3(Cross3(foot, target - A)), 1e-4f * Length3(target - A)) << "pointing at the target";
    EXPECT_GT(Dot3(foot, target - A), 0.0f);
}

TEST(SolveTwoBoneIK, AStraightChain_BendsAboutTheMiddleJointsOwnAxis_OrIsOnlyAimedWhenThatIsAlongIt)
{
    Leg leg(0.0f);
    const float4 A = leg.Top();
    const float4 target = A + float4{0.2f, -0.5f, 0.3f, 0.0f};
    leg.Solve(target, 1.0f);
    ExpectNear4(leg.Foot(), target, 1e-5f);

    // The knee's joint frame turned so that its bend axis (z) runs down the leg.
    Leg along(0.0f);
    along.AxesOf(kLeftLowerLeg).m_PostQ = AboutAxis(0, 1.5707964f);
    along.Solve(target, 1.0f);
    const float4 foot = along.Foot() - A;
    for (const float lane : {foot.x, foot.y, foot.z})
        EXPECT_FALSE(std::isnan(lane));
    EXPECT_NEAR(Length3(foot), human_body::kUpperLegLength + human_body::kLowerLegLength, 1e-4f) << "still straight";
    EXPECT_LT(Length3(Cross3(foot, target - A)), 1e-4f) << "aimed along the line to the target";
}

TEST(StretchTwoBoneChain, LengthensTheLowerSegments_OnlyNearTheChainsReach)
{
    struct Case
    {
        float chainLengths;
        float k;
        float factor;
    };
    const Case cases[] = {{1.25f, 0.05f, 1.05f}, {0.975f, 0.05f, 1.003125f}, {0.95f, 0.05f, 1.0f},
                          {0.5f, 0.05f, 1.0f},   {1.0f, 0.2f, 1.05f},        {1.5f, 0.0f, 1.0f}};
    for (const Case& c : cases)
    {
        Leg leg(0.0f);
        const float4 A = leg.Top();
        const float chain = human_body::kUpperLegLength + human_body::kLowerLegLength;
        const float4 target = A + float4{0.0f, -1.0f, 0.0f, 0.0f} * (chain * c.chainLengths);
        const float4 k{c.k, c.k, c.k, c.k};
        const xform knee = leg.Local(kLeftLowerLeg);
        const xform foot = leg.Local(kLeftFoot);
        StretchTwoBoneChain(leg.Skeleton(), leg.a(), leg.b(), leg.c(), &target, &k, *leg.local, *leg.global);
        ExpectNear4(leg.Local(kLeftLowerLeg).t, knee.t * c.factor, 1e-6f);
        ExpectNear4(leg.Local(kLeftFoot).t, foot.t * c.factor, 1e-6f);
        ExpectNear4(leg.Local(kLeftUpperLeg).t, leg.human->m_SkeletonPose->m_X[uint32_t(leg.a())].t, 0.0f);
    }
    // A chain of no length has no ratio to stretch by.
    Leg leg(0.0f);
    for (const int bone : {int(kLeftUpperLeg), int(kLeftLowerLeg), int(kLeftFoot)})
        leg.Global(bone).t = {1.0f, 1.0f, 1.0f, 0.0f};
    const float4 target{0.0f, 0.0f, 0.0f, 0.0f};
    const float4 k{0.05f, 0.05f, 0.05f, 0.05f};
    const float4 before = leg.Local(kLeftFoot).t;
    StretchTwoBoneChain(leg.Skeleton(), leg.a(), leg.b(), leg.c(), &target, &k, *leg.local, *leg.global);
    ExpectNear4(leg.Local(kLeftFoot).t, before, 0.0f);
}
} // namespace limb_solver_tests
