#pragma once

#include "Runtime/Animation/motive/BlobTransfer.h"
#include "Runtime/Animation/motive/HumanPose.h"
#include "Runtime/Animation/motive/Skeleton.h"

#include <cstdint>

// The fingers of a humanoid hand: which skeleton node stands for each
// phalange (hand bone = finger x 3 + phalange), and the finger pose of twenty
// muscles (finger muscle = finger x 4 + muscle). Fingers in order: thumb,
// index, middle, ring, little; phalanges proximal, intermediate, distal;
// finger muscles "1 Stretched", "Spread", "2 Stretched", "3 Stretched".
namespace motive
{
constexpr int kFingerCount = 5;
constexpr int kPhalangesPerFinger = 3;
constexpr int kMusclesPerFinger = 4;
constexpr int kHandBoneCount = kFingerCount * kPhalangesPerFinger;

struct Hand
{
    // The skeleton node of each phalange; -1 where the avatar has none.
    StaticArray<int32_t, kHandBoneCount> m_HandBoneIndex;

    Hand();

    static const char* GetTypeString() { return "Hand"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferStaticArray(m_HandBoneIndex, "m_HandBoneIndex", transfer);
    }
};

// The names; the index is not checked (0-4, 0-2 and 0-3).
const char* GetFingerName(int finger);
const char* GetPhalangeName(int phalange);
const char* GetFingerMuscleName(int muscle);

// Every phalange absent.
Hand& InitHand(Hand& hand);
// The grab transform the identity, every muscle and carried value 0.
HandPose& InitHandPose(HandPose& pose);
// The 20 finger muscles alone.
void CopyHandPoseMuscles(const HandPose& source, HandPose& destination);
// Writes the finger joints' local rotations (Spread and "1 Stretched" bend
// the proximal phalange, "2 Stretched" and "3 Stretched" the other two) into
// the nodes the hand lists; no other node is touched.
void HandPoseToSkeletonPose(const Hand& hand, const Skeleton& skeleton, const HandPose& pose,
                            SkeletonPose& localPose);
} // namespace motive
