/*
 * Sets up hands and finger poses, and turns the twenty finger muscles into local joint rotations.
 * A Hand says which skeleton node stands for each phalange, a HandPose holds the muscle values,
 * and the conversion joins the two, leaving the joint limits and rotation to SetJointDoF.
 */
#include "Runtime/Animation/motive/Hand.h"

#include "Runtime/Animation/motive/JointAngles.h"

#include <algorithm>

namespace motive
{
namespace
{
constexpr const char* kFingerNames[kFingerCount] = {"Thumb", "Index", "Middle", "Ring", "Little"};
constexpr const char* kPhalangeNames[kPhalangesPerFinger] = {"Proximal", "Intermediate", "Distal"};
constexpr const char* kFingerMuscleNames[kMusclesPerFinger] = {"1 Stretched", "Spread", "2 Stretched",
                                                               "3 Stretched"};
// Offsets within a finger's four muscles. Spread sits between the stretches, so a phalange number
// cannot serve as a muscle offset.
constexpr int kStretch1 = 0;
constexpr int kSpread = 1;
constexpr int kStretch2 = 2;
constexpr int kStretch3 = 3;
} // namespace

Hand::Hand()
{
    InitHand(*this);
}

const char* GetFingerName(int finger)
{
    return kFingerNames[finger];
}

const char* GetPhalangeName(int phalange)
{
    return kPhalangeNames[phalange];
}

const char* GetFingerMuscleName(int muscle)
{
    return kFingerMuscleNames[muscle];
}

Hand& InitHand(Hand& hand)
{
    // Absence is -1 because 0 is a usable node index; the pose conversion skips negative entries.
    std::fill(hand.m_HandBoneIndex.begin(), hand.m_HandBoneIndex.end(), -1);
    return hand;
}

HandPose& InitHandPose(HandPose& pose)
{
    pose.m_GrabX = xform{};
    std::fill(pose.m_DoFArray.begin(), pose.m_DoFArray.end(), 0.0f);
    pose.m_Override = 0.0f;
    pose.m_CloseOpen = 0.0f;
    pose.m_InOut = 0.0f;
    pose.m_Grab = 0.0f;
    return pose;
}

void CopyHandPoseMuscles(const HandPose& source, HandPose& destination)
{
    std::copy(source.m_DoFArray.begin(), source.m_DoFArray.end(), destination.m_DoFArray.begin());
}

void HandPoseToSkeletonPose(const Hand& hand, const Skeleton& skeleton, const HandPose& pose,
                            SkeletonPose& localPose)
{
    for (int finger = 0; finger < kFingerCount; ++finger)
    {
        // For the ring finger (3) the muscles start at 12 and the phalanges at 9.
        const float* muscles = &pose.m_DoFArray[size_t(finger * kMusclesPerFinger)];
        for (int phalange = 0; phalange < kPhalangesPerFinger; ++phalange)
        {
            const int32_t node = hand.m_HandBoneIndex[size_t(finger * kPhalangesPerFinger + phalange)];
            if (node < 0)
                continue;
            float4 angles;
            // Stretch goes in z and spread in y. Only the proximal phalange spreads; the other two
            // take a single stretch each.
            if (phalange == 0)
                angles = {0.0f, muscles[kSpread], muscles[kStretch1], 0.0f};
            else
                angles = {0.0f, 0.0f, muscles[phalange == 1 ? kStretch2 : kStretch3], 0.0f};
            SetJointDoF(skeleton, localPose, angles, node);
        }
    }
}
} // namespace motive
