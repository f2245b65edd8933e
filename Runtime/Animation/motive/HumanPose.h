#pragma once

#include "Runtime/Animation/motive/BlobTransfer.h"
#include "Runtime/Animation/motive/Math.h"
#include "Runtime/Animation/motive/OffsetPtr.h"

#include <cstddef>
#include <cstdint>

// A humanoid body in muscle space: a root transform, four limb goals, a
// look-at target, 52 body muscles and 20 finger muscles per hand, each
// muscle a joint angle normalised by the joint's limits (0 the rest, -1 and
// +1 the limits). Clips, states and layers each give one; the pose
// operations mix them.
namespace motive
{
constexpr size_t kHumanGoalCount = 4;
constexpr size_t kHumanDoFCount = 52;
constexpr size_t kHandDoFCount = 20;

// A limb goal: the transform the limb reaches for, and how much of its position and rotation.
struct alignas(16) HumanGoal
{
    xform m_X;
    float m_WeightT = 0.0f;
    float m_WeightR = 0.0f;

    static const char* GetTypeString() { return "HumanGoal"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_X, "m_X");
        transfer.Transfer(m_WeightT, "m_WeightT");
        transfer.Transfer(m_WeightR, "m_WeightR");
    }
};

// The finger muscles by finger muscle index (finger x 4 + muscle); the grab
// transform and the four values after the muscles are carried with the pose.
struct alignas(16) HandPose
{
    xform m_GrabX;
    StaticArray<float, kHandDoFCount> m_DoFArray{};
    float m_Override = 0.0f;
    float m_CloseOpen = 0.0f;
    float m_InOut = 0.0f;
    float m_Grab = 0.0f;

    static const char* GetTypeString() { return "HandPose"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_GrabX, "m_GrabX");
        TransferStaticArray(m_DoFArray, "m_DoFArray", transfer);
        transfer.Transfer(m_Override, "m_Override");
        transfer.Transfer(m_CloseOpen, "m_CloseOpen");
        transfer.Transfer(m_InOut, "m_InOut");
        transfer.Transfer(m_Grab, "m_Grab");
    }
};

struct alignas(16) HumanPose
{
    xform m_RootX;
    float4 m_LookAtPosition;
    float4 m_LookAtWeight;
    StaticArray<HumanGoal, kHumanGoalCount> m_GoalArray{};
    HandPose m_LeftHandPose;
    HandPose m_RightHandPose;
    StaticArray<float, kHumanDoFCount> m_DoFArray{};

    static const char* GetTypeString() { return "HumanPose"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_RootX, "m_RootX");
        transfer.Transfer(m_LookAtPosition, "m_LookAtPosition");
        transfer.Transfer(m_LookAtWeight, "m_LookAtWeight");
        TransferStaticArray(m_GoalArray, "m_GoalArray", transfer);
        transfer.Transfer(m_LeftHandPose, "m_LeftHandPose");
        transfer.Transfer(m_RightHandPose, "m_RightHandPose");
        TransferStaticArray(m_DoFArray, "m_DoFArray", transfer);
    }
};
} // namespace motive
