/*
 * Checks the human rig data and the functions that fill, read and validate it: default values,
 * name and index tables, part masks, finger muscles and index checks. The hand tests share a
 * fixture that builds a small skeleton and pose; they write muscles with HandPoseToSkeletonPose
 * and read the resulting joint angles back with GetJointDoF. The validation tests start from a
 * well-formed human, break one thing at a time and look for the matching text in the reported
 * problem.
 */
#include "Runtime/Animation/motive/Hand.h"
#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/HumanValidation.h"
#include "Runtime/Animation/motive/JointAngles.h"
#include "tests/Runtime/Animation/MotiveFixtures.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace motive;
using namespace motive_fixtures;

TEST(HumanTests, ANewHuman_HasNoBonesAndTheDefaultMassesSummingToOne)
{
    const Human human;
    float total = 0.0f;
    for (const float mass : human.m_HumanBoneMass)
        total += mass;
    EXPECT_NEAR(total, 1.0f, 1e-6f);
    // The default masses are shares of a body of 82.5, so the chest's 24 becomes about 0.291. The
    // jaw weighs nothing and adds nothing to the sum.
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[kChest], 24.0f / 82.5f);
    EXPECT_FLOAT_EQ(human.m_HumanBoneMass[kLeftToes], 0.2f / 82.5f);
    EXPECT_EQ(human.m_HumanBoneMass[kJaw], 0.0f);
    // An index of -1 marks a bone or collider that is mapped to nothing.
    EXPECT_EQ(human.m_HumanBoneIndex[kHips], -1);
    EXPECT_EQ(human.m_ColliderIndex[kJaw], -1);
    EXPECT_TRUE(human.m_Skeleton.IsNull());
    EXPECT_EQ(human.m_Scale, 1.0f);
    EXPECT_EQ(human.m_ForeArmTwist, 0.5f);
    EXPECT_EQ(human.m_LegStretch, 0.05f);
    EXPECT_FALSE(human.m_HasLeftHand);
    // Slot 14 is the last of the hand's fifteen: five fingers times three phalanges.
    EXPECT_EQ(Hand().m_HandBoneIndex[14], -1);

    // Each field is first moved off its expected value, so the checks below pass only if
    // InitHumanPose really writes it.
    HumanPose pose;
    pose.m_GoalArray[2].m_WeightT = 1.0f;
    pose.m_GoalArray[2].m_X.t = {1, 1, 1, 1};
    pose.m_DoFArray[3] = 0.5f;
    pose.m_RightHandPose.m_Grab = 0.5f;
    InitHumanPose(pose);
    for (const HumanGoal& goal : pose.m_GoalArray)
    {
        EXPECT_EQ(goal.m_X, xform{});
        EXPECT_EQ(goal.m_WeightT, 0.0f);
    }
    EXPECT_EQ(pose.m_DoFArray[3], 0.0f);
    EXPECT_EQ(pose.m_RightHandPose.m_Grab, 0.0f);
}

TEST(HumanTests, TheVocabulary_NamesBonesMusclesFingersAndGoals)
{
    EXPECT_STREQ(GetHumanBoneName(kHips), "Hips");
    EXPECT_STREQ(GetHumanBoneName(kJaw), "Jaw");
    EXPECT_STREQ(GetMuscleName(0), "Spine Front-Back");
    EXPECT_STREQ(GetMuscleName(24), "Left Foot Twist In-Out");
    EXPECT_STREQ(GetMuscleName(51), "Right Hand In-Out");
    // The foot's twist muscle drives the foot's y angle, not its x angle.
    EXPECT_EQ(kBoneMuscles[kLeftFoot][1], 24);
    // The second index is the angle lane (x, y, z), and -1 marks a lane that no muscle drives.
    EXPECT_EQ(kBoneMuscles[kLeftFoot][2], -1);
    EXPECT_EQ(kBoneMuscles[kRightUpperArm][0], 45);
    EXPECT_EQ(kGoalChains[kRightHandGoal][2], kRightLowerArm);
    // With w at 0 this is half a turn, about the axis midway between x and z.
    EXPECT_EQ(GetGoalAxisRotation(2), float4(0.707107f, 0, 0.707107f, 0));
    EXPECT_STREQ(GetFingerName(4), "Little");
    EXPECT_STREQ(GetPhalangeName(1), "Intermediate");
    EXPECT_STREQ(GetFingerMuscleName(1), "Spread");
}

TEST(HumanTests, PartMasks_SelectTheRootMusclesGoalsAndHands)
{
    // Bit 58 is the last part. Bit 59 lies past the parts, and a full mask leaves it clear.
    HumanPartMask full;
    InitFullHumanPartMask(full);
    EXPECT_TRUE(full.Test(58));
    EXPECT_FALSE(full.Test(59));
    EXPECT_TRUE(full.IsFull());
    EXPECT_TRUE(MaskHasLegMuscles(full));

    HumanPartMask noRightToes = full;
    noRightToes.Set(34, false);
    EXPECT_FALSE(MaskHasLegMuscles(noRightToes));
    EXPECT_FALSE(noRightToes.IsFull());

    // Bits 19 to 34 are enough on their own, and all sixteen are needed. Clearing 34 above and 19
    // below tests both ends, so a range that is one bit short would fail.
    HumanPartMask legsOnly;
    for (int bit = 19; bit <= 34; ++bit)
        legsOnly.Set(bit, true);
    EXPECT_TRUE(MaskHasLegMuscles(legsOnly));
    legsOnly.Set(19, false);
    EXPECT_FALSE(MaskHasLegMuscles(legsOnly));
}

// A hand of five fingers, three nodes each, under a root: node 1 + 3f + p.
class HandTest : public ::testing::Test
{
protected:
    // Gives every node the same recognisable transform and every phalange a joint with limits,
    // then lists the phalanges in the hand by slot 3f + p.
    HandTest()
    {
        std::vector<int32_t> parents{-1};
        std::vector<Axes> axes{Axes{}};
        for (int finger = 0; finger < kFingerCount; ++finger)
        {
            for (int phalange = 0; phalange < kPhalangesPerFinger; ++phalange)
            {
                // Before the push, size() is the number of the new node, so size() - 1 is the node
                // before it. For finger 1, the first phalange becomes node 4 under the root and
                // the second becomes node 5 under node 4.
                parents.push_back(phalange == 0 ? 0 : int32_t(parents.size()) - 1);
                Axes joint;
                joint.m_Type = 1;
                // The two z limits differ in size, so bending one way is scaled differently from
                // bending the other.
                joint.m_Limit.m_Min = {-1, -0.5f, -1.5f, 0};
                joint.m_Limit.m_Max = {1, 0.5f, 0.5f, 0};
                axes.push_back(joint);
                // After the push, size() - 1 is the new node itself: slot 3 holds node 4.
                m_Hand.m_HandBoneIndex[size_t(finger * 3 + phalange)] = int32_t(parents.size()) - 1;
            }
        }
        m_Skeleton = m_Arena.MakeSkeleton(parents, axes);
        // The starting rotation is not the identity, so writing zero angles visibly changes a node
        // and skipped nodes can be told apart.
        xform marked;
        marked.q = QuatNormalize({0.3f, 0.3f, 0.3f, 1.0f});
        marked.t = {0, 0, 1, 0};
        m_Pose = m_Arena.MakePose(std::vector<xform>(parents.size(), marked));
    }

    // The skeleton and pose pointers below come from this arena, and the fixture never deletes
    // them itself.
    BlobArena m_Arena;
    Hand m_Hand;
    Skeleton* m_Skeleton = nullptr;
    SkeletonPose* m_Pose = nullptr;
};

TEST_F(HandTest, AFingerPose_WritesEveryListedPhalangesRotation_AndNothingElse)
{
    HandPose pose;
    InitHandPose(pose);
    pose.m_DoFArray[1 * kMusclesPerFinger + 1] = 0.4f; // the index finger's Spread
    m_Hand.m_HandBoneIndex[2 * 3 + 1] = -1;            // no intermediate phalange on the middle finger
    // Slot 7 is node 8, since the root takes node 0. The node stays in the skeleton and only its
    // entry in the hand is gone. All nodes start out equal, so this copy also serves for checking
    // the root.
    const xform untouched = m_Pose->m_X[2 * 3 + 1 + 1];
    HandPoseToSkeletonPose(m_Hand, *m_Skeleton, pose, *m_Pose);

    EXPECT_EQ(m_Pose->m_X[0], untouched) << "the root is no phalange";
    EXPECT_EQ(m_Pose->m_X[2 * 3 + 1 + 1], untouched) << "an unlisted phalange keeps its rotation";
    for (int bone = 0; bone < kHandBoneCount; ++bone)
    {
        const int32_t node = m_Hand.m_HandBoneIndex[size_t(bone)];
        if (node < 0)
            continue;
        SCOPED_TRACE(bone);
        const float4 angles = GetJointDoF(*m_Skeleton, *m_Pose, node);
        EXPECT_NEAR(angles.x, 0.0f, 1e-5f);
        // Slot 3 is the index finger's proximal phalange. Spread turns only that one, on y, and
        // the finger's other two phalanges stay at zero.
        EXPECT_NEAR(angles.y, bone == 3 ? 0.4f : 0.0f, 1e-4f);
        EXPECT_NEAR(angles.z, 0.0f, 1e-5f);
        EXPECT_EQ(m_Pose->m_X[uint32_t(node)].t, untouched.t) << "translations stay";
    }

    // Stretches bend the phalanges each their own.
    pose.m_DoFArray[0] = -0.5f; // thumb, 1 Stretched: the proximal phalange
    pose.m_DoFArray[3] = 0.25f; // thumb, 3 Stretched: the distal one
    HandPoseToSkeletonPose(m_Hand, *m_Skeleton, pose, *m_Pose);
    EXPECT_NEAR(GetJointDoF(*m_Skeleton, *m_Pose, m_Hand.m_HandBoneIndex[0]).z, -0.5f, 1e-4f);
    // The middle phalange has its own muscle, still at 0, and must not pick up a bend from its
    // neighbours. Under z limits of -1.5 and 0.5, the outer two bend by 0.75 and 0.125 radians.
    EXPECT_NEAR(GetJointDoF(*m_Skeleton, *m_Pose, m_Hand.m_HandBoneIndex[1]).z, 0.0f, 1e-5f);
    EXPECT_NEAR(GetJointDoF(*m_Skeleton, *m_Pose, m_Hand.m_HandBoneIndex[2]).z, 0.25f, 1e-4f);
}

TEST_F(HandTest, AFreshHand_WritesNothing_AndCopyingMusclesLeavesTheRest)
{
    const Hand fresh;
    const std::vector<xform> before(m_Pose->m_X.begin(), m_Pose->m_X.end());
    HandPose pose;
    // A muscle away from zero, so that any write through the fresh hand would show in the pose.
    pose.m_DoFArray[5] = 1.0f;
    HandPoseToSkeletonPose(fresh, *m_Skeleton, pose, *m_Pose);
    EXPECT_EQ(std::vector<xform>(m_Pose->m_X.begin(), m_Pose->m_X.end()), before);

    HandPose destination;
    // Every field that is not a muscle gets its own value, and the source's grab of 9 would show
    // up if the whole pose were copied.
    destination.m_GrabX.t = {1, 2, 3, 4};
    destination.m_Override = 0.1f;
    destination.m_CloseOpen = 0.2f;
    destination.m_InOut = 0.3f;
    destination.m_Grab = 0.4f;
    pose.m_Grab = 9.0f;
    CopyHandPoseMuscles(pose, destination);
    EXPECT_EQ(destination.m_DoFArray[5], 1.0f);
    EXPECT_EQ(destination.m_GrabX.t, float4(1, 2, 3, 4));
    EXPECT_EQ(destination.m_Override, 0.1f);
    EXPECT_EQ(destination.m_CloseOpen, 0.2f);
    EXPECT_EQ(destination.m_InOut, 0.3f);
    EXPECT_EQ(destination.m_Grab, 0.4f);
}

TEST(HumanValidationTests, SkeletonsAndHumans_AreRefusedForIndicesPastWhatTheyHold)
{
    struct Case
    {
        const char* what;
        std::function<void(Human&, Skeleton&)> damage;
        // Text that must occur in the reported problem; empty means the human must pass.
        const char* problem;
    };
    const Case cases[] = {
        {"a well-formed human", [](Human&, Skeleton&) {}, ""},
        {"a second root", [](Human&, Skeleton& s) { s.m_Node[2].m_ParentId = -1; }, "node 2 under parent -1"},
        {"a parent after its child", [](Human&, Skeleton& s) { s.m_Node[1].m_ParentId = 3; }, "node 1 under parent 3"},
        {"a root with a parent", [](Human&, Skeleton& s) { s.m_Node[0].m_ParentId = 0; }, "node 0"},
        {"axes past the skeleton's", [](Human&, Skeleton& s) { s.m_Node[3].m_AxesId = 4; }, "axes 4 of 1"},
        {"a bone past the nodes", [](Human& h, Skeleton&) { h.m_HumanBoneIndex[kHead] = 4; }, "Head names node 4"},
        {"a collider that is not there", [](Human& h, Skeleton&) { h.m_ColliderIndex[kSpine] = 0; }, "collider 0"},
        {"a hand node past the nodes", [](Human& h, Skeleton&) { h.m_LeftHand->m_HandBoneIndex[3] = 9; }, "left hand names node 9"},
        {"a reference pose of the wrong size", [](Human& h, Skeleton&) { h.m_SkeletonPose->m_X.count = 3; }, "reference pose holds 3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Everything is rebuilt for each case, so one case's damage cannot reach the next.
        BlobArena arena;
        Human* human = arena.New<Human>();
        // Four nodes, with 2 and 3 both under 1, and a single axes entry. Node 4 is therefore the
        // first index out of range.
        Skeleton* skeleton = arena.MakeSkeleton({-1, 0, 1, 1}, {Axes{}});
        human->m_Skeleton.Set(skeleton);
        human->m_SkeletonPose.Set(arena.MakePose(std::vector<xform>(4)));
        human->m_LeftHand.Set(arena.New<Hand>());
        human->m_HasLeftHand = true;
        human->m_HumanBoneIndex[kHips] = 0;
        c.damage(*human, *skeleton);
        const std::string problem = ValidateHuman(*human);
        // Every string contains the empty string, so a search would accept any problem here; the
        // well-formed case needs an exact comparison.
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(HumanValidationTests, AHumanWithoutOneOfTheBonesTheBodyNeeds_IsNotAFullHumanoid)
{
    Human human;
    // A new human maps no bones, so the search stops at the first one required, the hips.
    EXPECT_EQ(FindMissingRequiredBone(human), kHips);
    // No skeleton is attached; the bone numbers merely serve as indices that are not -1.
    for (int bone = 0; bone < kHumanBoneCount; ++bone)
        human.m_HumanBoneIndex[size_t(bone)] = bone;
    EXPECT_TRUE(HasRequiredHumanBones(human));
    // The chest, neck, shoulders, toes, eyes and jaw may be missing.
    for (const int optional : {kChest, kNeck, kLeftShoulder, kRightShoulder, kLeftToes, kRightToes, kLeftEye, kRightEye, kJaw})
        human.m_HumanBoneIndex[size_t(optional)] = -1;
    EXPECT_TRUE(HasRequiredHumanBones(human));
    human.m_HumanBoneIndex[kLeftLowerArm] = -1;
    EXPECT_EQ(FindMissingRequiredBone(human), kLeftLowerArm);
}
