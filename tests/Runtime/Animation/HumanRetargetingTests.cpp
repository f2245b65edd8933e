// Human poses onto the human skeleton: the muscles folded and written as
// joint rotations, the body frame, and the retargeting that places the hips
// under the pose's root.
#include "Runtime/Animation/motive/HumanPoseOperations.h"
#include "Runtime/Animation/motive/HumanRetargeting.h"
#include "Runtime/Animation/motive/HumanSkeletonPose.h"
#include "Runtime/Animation/motive/JointAngles.h"
#include "tests/Runtime/Animation/HumanBodyTestSupport.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace motive;
using namespace motive_fixtures;
using namespace human_body_tests;

namespace human_retargeting_tests
{
// With no muscle input a joint's rotation is its pre-rotation times the conjugate of its
// post-rotation. The loop starts past the hips, which this conversion does not write.
TEST(HumanPoseToSkeletonPose, MusclesAtZero_GiveEachJointItsRestRotation_AndKeepTranslationsAndTheHips)
{
    Body body;
    // Pre- and post-rotations about different axes make the order of the product and the conjugate
    // count: the arm must come out as 0.4 about y followed on the right by +0.3 about z.
    body.AxesOf(kLeftUpperArm).m_PreQ = AboutAxis(1, 0.4f);
    body.AxesOf(kLeftUpperArm).m_PostQ = AboutAxis(2, -0.3f);
    body.AxesOf(kHead).m_PreQ = AboutAxis(0, 0.2f);
    // Stale rotations in every node tell a joint that was written from one that was skipped. The
    // hips must still hold this value at the end.
    const float4 stale = AboutAxis(2, 1.0f);
    for (xform& x : body.local->m_X)
        x.q = stale;
    HumanPose pose;
    InitHumanPose(pose);

    HumanPoseToSkeletonPose(*body.human, pose, *body.local);
    for (int bone = kHips + 1; bone < kHumanBoneCount; ++bone)
    {
        const Axes& axes = body.AxesOf(bone);
        ExpectNear4(body.Local(bone).q, QuatNormalize(QuatMul(axes.m_PreQ, QuatConj(axes.m_PostQ))), 1e-5f);
        ExpectNear4(body.Local(bone).t, body.human->m_SkeletonPose->m_X[uint32_t(body.Node(bone))].t, 0.0f);
    }
    ExpectNear4(body.Local(kHips).q, stale, 0.0f);
}

// Sets one muscle at a time on a fresh body and reads the joint's angles back. The chosen angle
// must return 0.4 and the other two zero, so a muscle wired to the wrong axis or leaking into
// another one fails.
TEST(HumanPoseToSkeletonPose, EachMuscleTurnsItsJointAboutItsOwnAngle)
{
    struct Case
    {
        int muscle;
        int bone;
        int angle;
    };
    // Left Foot Twist In-Out the foot's y, Left Lower Leg Twist In-Out the lower leg's x,
    // Spine Front-Back the spine's z, Right Arm Twist In-Out the upper arm's x.
    const Case cases[] = {{24, kLeftFoot, 1}, {22, kLeftLowerLeg, 0}, {0, kSpine, 2}, {47, kRightUpperArm, 0}};
    for (const Case& c : cases)
    {
        Body body;
        HumanPose pose;
        InitHumanPose(pose);
        pose.m_DoFArray[size_t(c.muscle)] = 0.4f;
        HumanPoseToSkeletonPose(*body.human, pose, *body.local);
        const float4 angles = GetJointDoF(body.Skeleton(), *body.local, body.Node(c.bone));
        // Reads x, y and z as lanes 0 to 2, matching the angle index of the case.
        for (int lane = 0; lane < 3; ++lane)
            EXPECT_NEAR((&angles.x)[lane], lane == c.angle ? 0.4f : 0.0f, 1e-3f) << c.muscle << " lane " << lane;
    }
}

TEST(HumanPoseToSkeletonPose, FingerMusclesReachTheHandsPhalanges_OnlyWhenTheHumanHasTheHand)
{
    for (const bool hasHand : {true, false})
    {
        Body body;
        // Only the flag changes; the hand's data stays in place. That is why the phalange index
        // below can be read in both cases, and why the flag alone must stop the finger muscles.
        body.human->m_HasLeftHand = hasHand;
        HumanPose pose;
        InitHumanPose(pose);
        pose.m_LeftHandPose.m_DoFArray[4] = 0.8f; // the index finger's "1 Stretched"
        HumanPoseToSkeletonPose(*body.human, pose, *body.local);
        const int32_t proximal = body.human->m_LeftHand->m_HandBoneIndex[3];
        EXPECT_EQ(RotationAngle(body.local->m_X[uint32_t(proximal)].q) > 0.1f, hasHand);
    }
}

TEST(FoldMissingBoneMuscles, AbsentBonesPassTheirMusclesOn)
{
    struct Case
    {
        const char* what;
        human_body::Options options;
        int from;
        int into;
        float fromValue;
        float intoValue;
        float folded;
    };
    // Each set of options lacks a single part of the body, so a muscle can move only for the
    // reason its case names.
    human_body::Options noNeck, noChest, noShoulders;
    noNeck.neck = false;
    noChest.chest = false;
    noShoulders.shoulders = false;
    const Case cases[] = {
        {"neck nod into head nod", noNeck, 6, 9, 0.2f, 0.3f, 0.5f},
        {"neck turn into head turn", noNeck, 8, 11, -0.1f, 0.4f, 0.3f},
        {"chest front-back into spine", noChest, 3, 0, 0.25f, 0.5f, 0.75f},
        {"left shoulder down-up into arm", noShoulders, 34, 36, 1.0f, 0.0f, 0.15f},
        {"left shoulder front-back into arm", noShoulders, 35, 37, 1.0f, 0.0f, 0.28125f},
        {"right shoulder down-up into arm", noShoulders, 43, 45, -1.0f, 0.5f, 0.35f},
        {"neck present keeps its muscles", {}, 6, 9, 0.2f, 0.3f, 0.3f},
    };
    // The folded value is the target's own plus a share of the absent bone's. Neck and chest pass
    // on their whole value, 0.2 + 0.3 = 0.5. The shoulders pass a fraction: down-up uses 0.15, so
    // -1 * 0.15 + 0.5 = 0.35.
    for (const Case& c : cases)
    {
        Body body(c.options);
        HumanPose pose;
        InitHumanPose(pose);
        pose.m_DoFArray[size_t(c.from)] = c.fromValue;
        pose.m_DoFArray[size_t(c.into)] = c.intoValue;
        FoldMissingBoneMuscles(*body.human, pose);
        EXPECT_NEAR(pose.m_DoFArray[size_t(c.into)], c.folded, 1e-6f) << c.what;
        // When a muscle has been passed on its source must read zero, or the same motion would be
        // held twice. In the last case the target keeps 0.3, so the neck muscle has to keep its
        // 0.2.
        const bool moved = c.folded != c.intoValue;
        EXPECT_FLOAT_EQ(pose.m_DoFArray[size_t(c.from)], moved ? 0.0f : c.fromValue) << c.what;
    }
}

// Global positions for the bones the body frame reads, all else at the origin.
void PlaceFrameBones(Body& body, const float4& rotation)
{
    // An upright figure two units tall, left at -x and right at +x. Its sideways and upward
    // directions lie along x and y, so its frame is the identity until the given rotation turns
    // it. The positions are in the same order as the bones below.
    const float4 at[4] = {{-1, 0, 0, 0}, {1, 0, 0, 0}, {-1, 2, 0, 0}, {1, 2, 0, 0}};
    const int bones[4] = {kLeftUpperLeg, kRightUpperLeg, kLeftUpperArm, kRightUpperArm};
    for (int i = 0; i < 4; ++i)
        body.Global(bones[i]).t = QuatRotate(rotation, at[i]);
}

TEST(ComputeBodyOrientation, FollowsHipsAndShoulders_RelativeToTheHumanRoot)
{
    Body body;
    float4 q;
    PlaceFrameBones(body, kIdentityQuaternion);
    ComputeBodyOrientation(q, *body.human, *body.global);
    ExpectNear4(q, kIdentityQuaternion, 1e-6f);

    // A quarter turn about y is (0, sin 45, 0, cos 45) as a quaternion, hence the two values of
    // 0.707107.
    PlaceFrameBones(body, AboutAxis(1, 1.5707964f));
    ComputeBodyOrientation(q, *body.human, *body.global);
    ExpectNear4(q, {0.0f, 0.707107f, 0.0f, 0.707107f}, 1e-5f);

    // The bones are still turned by 90 degrees, and now the human's root is too, so the relative
    // rotation is the identity. The absolute value of w is taken because q and -q are the same
    // rotation.
    body.human->m_RootX.q = AboutAxis(1, 1.5707964f);
    ComputeBodyOrientation(q, *body.human, *body.global);
    EXPECT_NEAR(std::fabs(q.w), 1.0f, 1e-5f) << "the root's own turn is taken out";

    // Every bone at one point: no frame, and no NaN either.
    body.human->m_RootX.q = kIdentityQuaternion;
    PlaceFrameBones(body, kIdentityQuaternion);
    // The shared point is off the origin, so the directions between the bones vanish while the
    // positions do not. The result must be exactly the identity.
    for (xform& x : body.global->m_X)
        x.t = {0.3f, 0.3f, 0.3f, 0.0f};
    ComputeBodyOrientation(q, *body.human, *body.global);
    ExpectNear4(q, kIdentityQuaternion, 0.0f);
}

TEST(ComputeCenterOfMass, WeighsTheBoneCentres_ByTheirMasses)
{
    Body body;
    body.Pose();
    float4 center;
    // All of the mass on one bone puts the centre at that bone's centre.
    auto massOn = [&](int bone)
    {
        for (float& mass : body.human->m_HumanBoneMass)
            mass = 0.0f;
        // A mass of 2 instead of 1 shows that the weighted sum is divided by the total; without
        // that the centre would land at twice the position.
        body.human->m_HumanBoneMass[size_t(bone)] = 2.0f;
    };
    massOn(kHead);
    ComputeCenterOfMass(center, *body.human, *body.global);
    ExpectNear4(center, body.Global(kHead).t, 1e-6f);
    massOn(kLeftLowerArm);
    ComputeCenterOfMass(center, *body.human, *body.global);
    // A limb segment's centre lies half-way between its own joint and the next one, here the elbow
    // and the hand.
    ExpectNear4(center, (body.Global(kLeftLowerArm).t + body.Global(kLeftHand).t) * 0.5f, 1e-6f);
    // The spine's segment ends at the chest, or without one between it and the arms.
    massOn(kSpine);
    ComputeCenterOfMass(center, *body.human, *body.global);
    ExpectNear4(center, (body.Global(kSpine).t + body.Global(kChest).t) * 0.5f, 1e-6f);
    // An index of -1 marks the chest as absent while the mass stays on the spine. The centre then
    // moves nine tenths of the way from the spine to the point midway between the upper arms: 0.1
    // + 0.45 + 0.45 = 1.
    body.human->m_HumanBoneIndex[kChest] = -1;
    ComputeCenterOfMass(center, *body.human, *body.global);
    ExpectNear4(center,
                body.Global(kSpine).t * 0.1f + (body.Global(kLeftUpperArm).t + body.Global(kRightUpperArm).t) * 0.45f,
                1e-6f);
    // No mass at all: the hips stand for the body.
    for (float& mass : body.human->m_HumanBoneMass)
        mass = 0.0f;
    // With a total mass of zero there is nothing to divide by, so the hips' position is returned
    // exactly.
    ComputeCenterOfMass(center, *body.human, *body.global);
    ExpectNear4(center, body.Global(kHips).t, 0.0f);
}

TEST(ComputeCenterOfMass, WithTheDefaultMasses_IsTheBodysCentre_AndMovesWithIt)
{
    Body body;
    body.Pose();
    float4 center;
    ComputeCenterOfMass(center, *body.human, *body.global);
    // The standing figure is symmetric about x = 0 and flat in z = 0 but for the eyes, jaw and toes.
    EXPECT_NEAR(center.x, 0.0f, 1e-5f);
    EXPECT_GT(center.y, 0.8f);
    EXPECT_LT(center.y, 1.3f);
    // The centre is an average whose weights sum to one, so moving each node by the same shift
    // must move the centre by just that shift.
    const float4 shift{2.0f, -1.0f, 0.5f, 0.0f};
    for (xform& x : body.global->m_X)
        x.t = x.t + shift;
    float4 moved;
    ComputeCenterOfMass(moved, *body.human, *body.global);
    ExpectNear4(moved, center + shift, 1e-5f);
}

HumanPose SourcePose()
{
    HumanPose pose;
    InitHumanPose(pose);
    pose.m_RootX.t = {0.3f, 1.1f, -0.4f, 0.0f};
    pose.m_RootX.q = QuatNormalize({0.1f, 0.3f, -0.05f, 1.0f});
    for (size_t k = 0; k < kHumanGoalCount; ++k)
    {
        pose.m_GoalArray[k].m_X.t = {0.2f * float(k) - 0.3f, 0.1f * float(k), 0.25f, 0.0f};
        pose.m_GoalArray[k].m_X.q = QuatNormalize({0.0f, 0.2f * float(k), 0.1f, 1.0f});
        pose.m_GoalArray[k].m_WeightT = 0.7f;
    }
    pose.m_DoFArray[0] = 0.3f;   // spine front-back
    pose.m_DoFArray[9] = -0.2f;  // head nod
    pose.m_DoFArray[18] = 0.5f;  // left upper leg front-back
    pose.m_DoFArray[21] = -0.6f; // left lower leg stretch
    pose.m_DoFArray[36] = 0.4f;  // left arm down-up
    pose.m_DoFArray[49] = 0.35f; // right forearm twist
    return pose;
}

TEST(RetargetHumanPoseToSkeleton, PutsTheAvatarsOwnBodyCentreAndOrientation_OnThePosesRoot)
{
    Body body;
    const HumanPose source = SourcePose();
    HumanPose destination;
    InitHumanPose(destination);
    const xform identity;
    RetargetHumanPoseToSkeleton(*body.human, source, nullptr, &identity, destination, *body.local, *body.global);

    // Node 0 takes the pose's root itself. The hips below it are then placed so that the body's
    // centre and orientation, not the hips, end up on that root.
    ExpectNearXform(body.local->m_X[0], source.m_RootX, 1e-6f);
    ExpectNearXform(destination.m_RootX, source.m_RootX, 1e-6f);
    EXPECT_FLOAT_EQ(destination.m_GoalArray[1].m_WeightT, 0.0f) << "the goal weights are not written";
    // The muscles became joint rotations.
    EXPECT_NEAR(GetJointDoF(body.Skeleton(), *body.local, body.Node(kLeftUpperLeg)).z, 0.5f, 1e-3f);
    // Global transforms are rebuilt from the local pose, so the centre and orientation are
    // measured on the skeleton as written and not taken from what the retargeting left in its
    // global output.
    body.Pose();
    float4 center, orientation;
    ComputeCenterOfMass(center, *body.human, *body.global);
    ComputeBodyOrientation(orientation, *body.human, *body.global);
    ExpectNear4(center, source.m_RootX.t, 1e-5f);
    EXPECT_LT(AngleBetween(orientation, source.m_RootX.q), 1e-3f);
}

TEST(RetargetHumanPoseToSkeleton, ScalesTranslationsByTheHuman_ThenPlacesThemUnderTheRoot)
{
    Body body;
    body.human->m_Scale = 2.0f;
    const HumanPose source = SourcePose();
    HumanPose destination;
    InitHumanPose(destination);
    const xform identity;
    RetargetHumanPoseToSkeleton(*body.human, source, nullptr, &identity, destination, *body.local, *body.global);
    // The human's scale multiplies translations alone: a root at (0.3, 1.1, -0.4) goes to (0.6,
    // 2.2, -0.8), and its rotation is unchanged. The goals follow the same rule.
    ExpectNear4(destination.m_RootX.t, source.m_RootX.t * 2.0f, 1e-6f);
    ExpectNear4(destination.m_RootX.q, source.m_RootX.q, 1e-6f);
    ExpectNear4(destination.m_GoalArray[kLeftHandGoal].m_X.t, source.m_GoalArray[kLeftHandGoal].m_X.t * 2.0f, 1e-6f);
    ExpectNear4(destination.m_GoalArray[kLeftHandGoal].m_X.q, source.m_GoalArray[kLeftHandGoal].m_X.q, 1e-6f);

    xform placement;
    placement.t = {5.0f, 0.0f, -3.0f, 0.0f};
    placement.q = AboutAxis(1, 0.7f);
    RetargetHumanPoseToSkeleton(*body.human, source, nullptr, &placement, destination, *body.local, *body.global);
    // The expected root is scaled first and placed second. In the other order the placement's own
    // offset of (5, 0, -3) would be doubled as well.
    xform scaledRoot = source.m_RootX;
    scaledRoot.t = scaledRoot.t * 2.0f;
    ExpectNearXform(destination.m_RootX, ComposeXform(placement, scaledRoot), 1e-5f);
    ExpectNearXform(body.local->m_X[0], destination.m_RootX, 1e-6f);
}

TEST(RetargetHumanPoseToSkeleton, MovesFootGoalsBackByTheFootsLength_AndLeavesHandGoals)
{
    Body body;
    body.AxesOf(kLeftFoot).m_Length = 0.3f;
    body.AxesOf(kRightFoot).m_Length = 0.3f;
    HumanPose source = SourcePose();
    // A turned foot goal makes the direction of the shift matter: it runs along the goal's own -x
    // and not along the world's.
    source.m_GoalArray[kLeftFootGoal].m_X.q = AboutAxis(1, 0.5f);
    HumanPose destination;
    InitHumanPose(destination);
    xform placement;
    placement.s = {2.0f, 2.0f, 2.0f, 1.0f};
    RetargetHumanPoseToSkeleton(*body.human, source, nullptr, &placement, destination, *body.local, *body.global);
    for (const int goal : {int(kLeftFootGoal), int(kRightFootGoal)})
    {
        const xform& in = source.m_GoalArray[size_t(goal)].m_X;
        // The foot's length of 0.3 grows with the placement's scale of 2 to 0.6. For the left
        // goal, turned 0.5 about y, the shift is about (-0.527, 0, 0.288).
        const float4 back = QuatRotate(in.q, {-0.6f, 0.0f, 0.0f, 0.0f});
        ExpectNear4(destination.m_GoalArray[size_t(goal)].m_X.t, in.t * 2.0f + back, 1e-5f);
    }
    ExpectNear4(destination.m_GoalArray[kRightHandGoal].m_X.t, source.m_GoalArray[kRightHandGoal].m_X.t * 2.0f, 1e-6f);
}

// The two inputs have separate roles: the source supplies the root and decides where the hips go,
// and the alternative supplies goals and muscles. Its far-off root at (9, 9, 9) must therefore
// leave no trace.
TEST(RetargetHumanPoseToSkeleton, AnAlternativePoseGivesGoalsAndMuscles_TheSourceRootAndHips)
{
    Body body;
    const HumanPose source = SourcePose();
    HumanPose alternative = SourcePose();
    alternative.m_RootX.t = {9.0f, 9.0f, 9.0f, 0.0f};
    alternative.m_GoalArray[kLeftHandGoal].m_X.t = {-0.7f, 1.4f, 0.2f, 0.0f};
    alternative.m_DoFArray[18] = -0.4f;
    // A strongly bent spine would move the centre of mass, and with it the hips, if the hips were
    // worked out from the alternative's muscles.
    alternative.m_DoFArray[0] = 0.9f;
    HumanPose destination;
    InitHumanPose(destination);
    const xform identity;
    RetargetHumanPoseToSkeleton(*body.human, source, &alternative, &identity, destination, *body.local, *body.global);
    ExpectNear4(destination.m_RootX.t, source.m_RootX.t, 1e-6f);
    ExpectNear4(destination.m_GoalArray[kLeftHandGoal].m_X.t, alternative.m_GoalArray[kLeftHandGoal].m_X.t, 1e-6f);
    EXPECT_FLOAT_EQ(destination.m_DoFArray[18], -0.4f);
    EXPECT_NEAR(GetJointDoF(body.Skeleton(), *body.local, body.Node(kLeftUpperLeg)).z, -0.4f, 1e-3f);

    // The hips where the source's muscles put them.
    Body plain;
    HumanPose plainDestination;
    InitHumanPose(plainDestination);
    // The reference run uses the source alone on a second body. Equal hips in both runs show that
    // the alternative had no part in placing them.
    RetargetHumanPoseToSkeleton(*plain.human, source, nullptr, &identity, plainDestination, *plain.local,
                                *plain.global);
    ExpectNearXform(body.Local(kHips), plain.Local(kHips), 1e-6f);
}

TEST(DistributeLimbTwist, SharesEachSegmentsTwist_LowerSegmentsBeforeUpperOnes)
{
    Body body;
    body.human->m_ArmTwist = 0.5f;
    body.human->m_ForeArmTwist = 0.5f;
    // The left upper arm twisted 0.8 about its bone: its lower arm takes half,
    // and that half stays in the lower arm, whose own split already ran.
    body.Local(kLeftUpperArm).q = AboutAxis(0, 0.8f);
    // The right forearm's twist halves into the hand.
    body.Local(kRightLowerArm).q = AboutAxis(0, 0.6f);
    // The legs keep their whole twist with factors of 1.
    body.human->m_LegTwist = 1.0f;
    body.human->m_UpperLegTwist = 1.0f;
    body.Local(kLeftLowerLeg).q = AboutAxis(0, 0.3f);
    // Global rotations have to be current before the hand's is recorded, and are rebuilt after the
    // split for the same reason.
    body.Pose();
    const float4 handBefore = body.Global(kRightHand).q;

    DistributeLimbTwist(*body.human, *body.local, *body.scratch);
    const auto twist = [&](int bone) { return GetJointDoF(body.Skeleton(), *body.local, body.Node(bone)).x; };
    EXPECT_NEAR(twist(kLeftUpperArm), 0.4f, 1e-3f);
    EXPECT_NEAR(twist(kLeftLowerArm), 0.4f, 1e-3f);
    EXPECT_NEAR(twist(kLeftHand), 0.0f, 1e-3f);
    // The right forearm's 0.6 splits into 0.3 kept and 0.3 given to the hand. What the parent
    // loses the child gains, so the hand's world rotation does not change.
    EXPECT_NEAR(twist(kRightLowerArm), 0.3f, 1e-3f);
    EXPECT_NEAR(twist(kRightHand), 0.3f, 1e-3f);
    EXPECT_NEAR(twist(kLeftLowerLeg), 0.3f, 1e-3f);
    body.Pose();
    EXPECT_LT(AngleBetween(body.Global(kRightHand).q, handBefore), 1e-3f) << "the hand's world rotation is kept";
}
} // namespace human_retargeting_tests
