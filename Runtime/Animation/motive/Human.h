#pragma once

#include "Runtime/Animation/motive/BlobTransfer.h"
#include "Runtime/Animation/motive/Hand.h"
#include "Runtime/Animation/motive/HumanPose.h"
#include "Runtime/Animation/motive/Skeleton.h"

#include <cstdint>

// The humanoid description an avatar carries: a standard body of 24 human
// bones mapped onto the nodes of a human skeleton, each bone's mass, the two
// hands, and the factors that shape retargeting. The bone index is the bone's
// identity everywhere (masks, tables, the muscle mapping); muscles are
// numbered as HumanPose's m_DoFArray, goals as its m_GoalArray.
namespace motive
{
enum HumanBone : int
{
    kHips = 0,
    kLeftUpperLeg,
    kRightUpperLeg,
    kLeftLowerLeg,
    kRightLowerLeg,
    kLeftFoot,
    kRightFoot,
    kSpine,
    kChest,
    kNeck,
    kHead,
    kLeftShoulder,
    kRightShoulder,
    kLeftUpperArm,
    kRightUpperArm,
    kLeftLowerArm,
    kRightLowerArm,
    kLeftHand,
    kRightHand,
    kLeftToes,
    kRightToes,
    kLeftEye,
    kRightEye,
    kJaw,
    kHumanBoneCount
};

enum HumanGoalIndex : int
{
    kLeftFootGoal = 0,
    kRightFootGoal,
    kLeftHandGoal,
    kRightHandGoal,
};

// Muscle groups: the middle line and head, each leg, each arm.
constexpr int kFirstLeftLegMuscle = 18;
constexpr int kFirstRightLegMuscle = 26;
constexpr int kFirstLeftArmMuscle = 34;
constexpr int kFirstRightArmMuscle = 43;
constexpr int kLegMuscleCount = 8;
constexpr int kArmMuscleCount = 9;

// Parts of a human pose: bit 0 the root, bit m + 1 muscle m, bit 53 + g goal
// g's transform, bits 57 and 58 the left and right fingers. Bit k is bit
// k mod 32 of word k / 32. Stored as the layers' body mask.
struct HumanPartMask
{
    static constexpr int kRootBit = 0;
    static constexpr int kFirstMuscleBit = 1;
    static constexpr int kFirstGoalBit = 53;
    static constexpr int kLeftHandBit = 57;
    static constexpr int kRightHandBit = 58;
    static constexpr uint32_t kFullWord1 = 0x07FFFFFFu;

    uint32_t word0 = 0;
    uint32_t word1 = 0;

    bool Test(int bit) const { return ((bit < 32 ? word0 : word1) >> (bit % 32) & 1u) != 0; }
    void Set(int bit, bool value)
    {
        uint32_t& word = bit < 32 ? word0 : word1;
        const uint32_t flag = 1u << (bit % 32);
        word = value ? word | flag : word & ~flag;
    }
    bool IsFull() const { return word0 == 0xFFFFFFFFu && word1 == kFullWord1; }

    static const char* GetTypeString() { return "HumanPoseMask"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(word0, "word0");
        transfer.Transfer(word1, "word1");
    }
};

// Carried with the avatar; nothing of the pose code reads them.
struct alignas(16) Handle
{
    xform m_X;
    uint32_t m_ParentHumanIndex = 0xFFFFFFFFu;
    uint32_t m_ID = 0xFFFFFFFFu;

    static const char* GetTypeString() { return "Handle"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_ParentHumanIndex, "m_ParentHumanIndex");
        transfer.Transfer(m_ID, "m_ID");
    }
};

struct alignas(16) Collider
{
    xform m_X;
    uint32_t m_Type = 1;
    uint32_t m_XMotionType = 0;
    uint32_t m_YMotionType = 0;
    uint32_t m_ZMotionType = 0;
    float m_MinLimitX = 0.0f;
    float m_MaxLimitX = 0.0f;
    float m_MaxLimitY = 0.0f;
    float m_MaxLimitZ = 0.0f;

    static const char* GetTypeString() { return "Collider"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_Type, "m_Type");
        transfer.Transfer(m_XMotionType, "m_XMotionType");
        transfer.Transfer(m_YMotionType, "m_YMotionType");
        transfer.Transfer(m_ZMotionType, "m_ZMotionType");
        transfer.Transfer(m_MinLimitX, "m_MinLimitX");
        transfer.Transfer(m_MaxLimitX, "m_MaxLimitX");
        transfer.Transfer(m_MaxLimitY, "m_MaxLimitY");
        transfer.Transfer(m_MaxLimitZ, "m_MaxLimitZ");
    }
};

// A new Human is InitHuman's.
struct alignas(16) Human
{
    xform m_RootX;
    OffsetPtr<Skeleton> m_Skeleton;
    // The human skeleton's reference local pose.
    OffsetPtr<SkeletonPose> m_SkeletonPose;
    OffsetPtr<Hand> m_LeftHand;
    OffsetPtr<Hand> m_RightHand;
    OffsetArray<Handle> m_Handles;
    OffsetArray<Collider> m_ColliderArray;
    // The skeleton node of each bone, -1 where the avatar lacks it.
    StaticArray<int32_t, kHumanBoneCount> m_HumanBoneIndex;
    // Relative masses, summing to 1.
    StaticArray<float, kHumanBoneCount> m_HumanBoneMass;
    StaticArray<int32_t, kHumanBoneCount> m_ColliderIndex;
    float m_Scale = 1.0f;
    // The shares of twist each limb segment keeps.
    float m_ArmTwist = 0.5f;
    float m_ForeArmTwist = 0.5f;
    float m_UpperLegTwist = 0.5f;
    float m_LegTwist = 0.5f;
    float m_ArmStretch = 0.05f;
    float m_LegStretch = 0.05f;
    float m_FeetSpacing = 0.0f;
    bool m_HasLeftHand = false;
    bool m_HasRightHand = false;

    Human();

    static const char* GetTypeString() { return "Human"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_RootX, "m_RootX");
        TransferBlobPointer(m_Skeleton, "m_Skeleton", transfer);
        TransferBlobPointer(m_SkeletonPose, "m_SkeletonPose", transfer);
        TransferBlobPointer(m_LeftHand, "m_LeftHand", transfer);
        TransferBlobPointer(m_RightHand, "m_RightHand", transfer);
        TransferBlobArray(m_Handles, "m_Handles", transfer);
        TransferBlobArray(m_ColliderArray, "m_ColliderArray", transfer);
        TransferStaticArray(m_HumanBoneIndex, "m_HumanBoneIndex", transfer);
        TransferStaticArray(m_HumanBoneMass, "m_HumanBoneMass", transfer);
        TransferStaticArray(m_ColliderIndex, "m_ColliderIndex", transfer);
        transfer.Transfer(m_Scale, "m_Scale");
        transfer.Transfer(m_ArmTwist, "m_ArmTwist");
        transfer.Transfer(m_ForeArmTwist, "m_ForeArmTwist");
        transfer.Transfer(m_UpperLegTwist, "m_UpperLegTwist");
        transfer.Transfer(m_LegTwist, "m_LegTwist");
        transfer.Transfer(m_ArmStretch, "m_ArmStretch");
        transfer.Transfer(m_LegStretch, "m_LegStretch");
        transfer.Transfer(m_FeetSpacing, "m_FeetSpacing");
        transfer.Transfer(m_HasLeftHand, "m_HasLeftHand");
        transfer.Transfer(m_HasRightHand, "m_HasRightHand");
        transfer.Align();
    }
};

// The names; the index is not checked (0-23, 0-51).
const char* GetHumanBoneName(int bone);
const char* GetMuscleName(int muscle);
// The fixed rotation a goal's transform is taken relative to.
float4 GetGoalAxisRotation(int goal);
// The muscles that turn each bone, in the order (z, y, x): -1 where the angle stays 0.
extern const int32_t kBoneMuscles[kHumanBoneCount][3];
// Each goal's limb: {end bone, top bone, middle bone, end bone}.
extern const int32_t kGoalChains[4][4];

// No skeleton, no hands, every bone absent, the default masses normalised to
// sum 1, scale 1, twists 0.5, stretches 0.05.
Human& InitHuman(Human& human);
// The root and the goals at the identity, every weight and muscle 0.
HumanPose& InitHumanPose(HumanPose& pose);
void InitFullHumanPartMask(HumanPartMask& mask);
// Whether the mask selects all sixteen leg muscles.
bool MaskHasLegMuscles(const HumanPartMask& mask);
} // namespace motive
