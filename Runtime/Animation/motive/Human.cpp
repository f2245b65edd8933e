/*
 * Holds the fixed tables of the humanoid body and puts humans, poses and part masks into their
 * starting state. The tables are tied together by position: bone tables follow HumanBone, goal
 * tables follow HumanGoalIndex, and the muscle numbers in kBoneMuscles index both the muscle names
 * and a pose's m_DoFArray. Reordering one table therefore means changing the others and the
 * constants in the header with it.
 */
#include "Runtime/Animation/motive/Human.h"

#include <algorithm>

namespace motive
{
namespace
{
// In HumanBone order, so the enum value is the index.
constexpr const char* kHumanBoneNames[kHumanBoneCount] = {
    "Hips",          "LeftUpperLeg",  "RightUpperLeg", "LeftLowerLeg", "RightLowerLeg", "LeftFoot",
    "RightFoot",     "Spine",         "Chest",         "Neck",         "Head",          "LeftShoulder",
    "RightShoulder", "LeftUpperArm",  "RightUpperArm", "LeftLowerArm", "RightLowerArm", "LeftHand",
    "RightHand",     "LeftToes",      "RightToes",     "LeftEye",      "RightEye",      "Jaw"};

// The position is the muscle number. Groups must start where the header's constants say: "Left
// Upper Leg Front-Back" is 18, which is kFirstLeftLegMuscle.
constexpr const char* kMuscleNames[kHumanDoFCount] = {
    "Spine Front-Back", "Spine Left-Right", "Spine Twist Left-Right", "Chest Front-Back", "Chest Left-Right",
    "Chest Twist Left-Right", "Neck Nod Down-Up", "Neck Tilt Left-Right", "Neck Turn Left-Right",
    "Head Nod Down-Up", "Head Tilt Left-Right", "Head Turn Left-Right", "Left Eye Down-Up", "Left Eye In-Out",
    "Right Eye Down-Up", "Right Eye In-Out", "Jaw Close", "Jaw Left-Right", "Left Upper Leg Front-Back",
    "Left Upper Leg In-Out", "Left Upper Leg Twist In-Out", "Left Lower Leg Stretch", "Left Lower Leg Twist In-Out",
    "Left Foot Up-Down", "Left Foot Twist In-Out", "Left Toes Up-Down", "Right Upper Leg Front-Back",
    "Right Upper Leg In-Out", "Right Upper Leg Twist In-Out", "Right Lower Leg Stretch",
    "Right Lower Leg Twist In-Out", "Right Foot Up-Down", "Right Foot Twist In-Out", "Right Toes Up-Down",
    "Left Shoulder Down-Up", "Left Shoulder Front-Back", "Left Arm Down-Up", "Left Arm Front-Back",
    "Left Arm Twist In-Out", "Left Forearm Stretch", "Left Forearm Twist In-Out", "Left Hand Down-Up",
    "Left Hand In-Out", "Right Shoulder Down-Up", "Right Shoulder Front-Back", "Right Arm Down-Up",
    "Right Arm Front-Back", "Right Arm Twist In-Out", "Right Forearm Stretch", "Right Forearm Twist In-Out",
    "Right Hand Down-Up", "Right Hand In-Out"};

// Relative weights in HumanBone order, which InitHuman scales to sum to 1. The eyes and the jaw
// count for nothing.
constexpr float kDefaultBoneMass[kHumanBoneCount] = {12.0f, 10.0f, 10.0f, 4.0f, 4.0f, 0.8f, 0.8f, 2.5f,
                                                     24.0f, 1.0f,  4.0f,  0.5f, 0.5f, 2.0f, 2.0f, 1.5f,
                                                     1.5f,  0.5f,  0.5f,  0.2f, 0.2f, 0.0f, 0.0f, 0.0f};

// One unit quaternion per goal. The feet share a rotation, while each hand has its own.
const float4 kGoalAxisRotations[4] = {{0.5f, -0.5f, 0.5f, 0.5f},
                                      {0.5f, -0.5f, 0.5f, 0.5f},
                                      {0.707107f, 0.0f, 0.707107f, 0.0f},
                                      {0.0f, 0.707107f, 0.0f, 0.707107f}};
} // namespace

// Row 3, the left lower leg, reads {21, -1, 22}: muscle 21 (stretch) drives z, nothing drives y,
// and 22 (twist) drives x. The hips have no muscles, and each of the 52 muscles appears exactly
// once.
const int32_t kBoneMuscles[kHumanBoneCount][3] = {
    {-1, -1, -1}, {18, 19, 20}, {26, 27, 28}, {21, -1, 22}, {29, -1, 30}, {23, 24, -1}, {31, 32, -1}, {0, 1, 2},
    {3, 4, 5},    {6, 7, 8},    {9, 10, 11},  {34, 35, -1}, {43, 44, -1}, {36, 37, 38}, {45, 46, 47}, {39, -1, 40},
    {48, -1, 49}, {41, 42, -1}, {50, 51, -1}, {25, -1, -1}, {33, -1, -1}, {12, 13, -1}, {14, 15, -1}, {16, 17, -1}};

// Rows follow the goal order. Entries 1 to 3 run down the limb, and entry 0 gives its end
// directly.
const int32_t kGoalChains[4][4] = {{kLeftFoot, kLeftUpperLeg, kLeftLowerLeg, kLeftFoot},
                                   {kRightFoot, kRightUpperLeg, kRightLowerLeg, kRightFoot},
                                   {kLeftHand, kLeftUpperArm, kLeftLowerArm, kLeftHand},
                                   {kRightHand, kRightUpperArm, kRightLowerArm, kRightHand}};

Human::Human()
{
    InitHuman(*this);
}

const char* GetHumanBoneName(int bone)
{
    return kHumanBoneNames[bone];
}

const char* GetMuscleName(int muscle)
{
    return kMuscleNames[muscle];
}

float4 GetGoalAxisRotation(int goal)
{
    return kGoalAxisRotations[goal];
}

// Resets every field, so it also serves for a Human already in use. The pointers are dropped
// without freeing what they pointed at.
Human& InitHuman(Human& human)
{
    human.m_RootX = xform{};
    human.m_Skeleton.Set(nullptr);
    human.m_SkeletonPose.Set(nullptr);
    human.m_LeftHand.Set(nullptr);
    human.m_RightHand.Set(nullptr);
    human.m_Handles = {};
    human.m_ColliderArray = {};
    std::fill(human.m_HumanBoneIndex.begin(), human.m_HumanBoneIndex.end(), -1);
    std::fill(human.m_ColliderIndex.begin(), human.m_ColliderIndex.end(), -1);
    // The table sums to 82.5, so the hips get 12 / 82.5, about 0.145. Summing here keeps the
    // result normalised if a table entry changes.
    float total = 0.0f;
    for (const float mass : kDefaultBoneMass)
        total += mass;
    for (int bone = 0; bone < kHumanBoneCount; ++bone)
        human.m_HumanBoneMass[size_t(bone)] = kDefaultBoneMass[bone] / total;
    human.m_Scale = 1.0f;
    human.m_ArmTwist = 0.5f;
    human.m_ForeArmTwist = 0.5f;
    human.m_UpperLegTwist = 0.5f;
    human.m_LegTwist = 0.5f;
    human.m_ArmStretch = 0.05f;
    human.m_LegStretch = 0.05f;
    human.m_FeetSpacing = 0.0f;
    human.m_HasLeftHand = false;
    human.m_HasRightHand = false;
    return human;
}

// Also resets both hand poses through InitHandPose, so nothing of an earlier pose remains in
// goals, look-at or fingers.
HumanPose& InitHumanPose(HumanPose& pose)
{
    pose.m_RootX = xform{};
    pose.m_LookAtPosition = float4{};
    pose.m_LookAtWeight = float4{};
    for (HumanGoal& goal : pose.m_GoalArray)
    {
        goal.m_X = xform{};
        goal.m_WeightT = 0.0f;
        goal.m_WeightR = 0.0f;
    }
    InitHandPose(pose.m_LeftHandPose);
    InitHandPose(pose.m_RightHandPose);
    std::fill(pose.m_DoFArray.begin(), pose.m_DoFArray.end(), 0.0f);
    return pose;
}

void InitFullHumanPartMask(HumanPartMask& mask)
{
    mask.word0 = 0xFFFFFFFFu;
    // Bits 32 to 58 are bits 0 to 26 of this word, ending with the right fingers. The five bits
    // above stay clear, because IsFull compares the whole word.
    mask.word1 = HumanPartMask::kFullWord1;
}

// One missing muscle in either leg is enough for false.
bool MaskHasLegMuscles(const HumanPartMask& mask)
{
    for (int d = 0; d < kLegMuscleCount; ++d)
    {
        // The left leg covers bits 19 to 26 and the right leg 27 to 34. The right leg crosses from
        // word0 into word1, so the bits are read through Test and not with a mask on one word.
        if (!mask.Test(HumanPartMask::kFirstMuscleBit + kFirstLeftLegMuscle + d) ||
            !mask.Test(HumanPartMask::kFirstMuscleBit + kFirstRightLegMuscle + d))
            return false;
    }
    return true;
}
} // namespace motive
