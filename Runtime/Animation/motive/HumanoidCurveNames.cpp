/*
 * Builds and serves two static tables: the channel names by slot, and pairs of slot and hash
 * sorted by hash. The initialiser writes the names group by group, hashes them as stored, then
 * sorts. Nothing here locks, so the build must not overlap with readers.
 */
#include "Runtime/Animation/motive/HumanoidCurveNames.h"

#include "Runtime/Animation/motive/CRC32.h"
#include "Runtime/Animation/motive/Hand.h"
#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/HumanPose.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace motive
{
namespace
{
char s_Names[kHumanoidCurveCount][kHumanoidCurveNameSize];
HumanoidCurveNameIndexEntry s_Index[kHumanoidCurveCount];

// Bounded by the field: at most 127 characters and the terminating zero.
void SetName(size_t slot, const std::string& name)
{
    // strncpy fills the rest of the field with zeros, so a shorter name leaves nothing of an
    // earlier one behind, but it adds no terminator to a name of 127 characters or more; the next
    // line does.
    std::strncpy(s_Names[slot], name.c_str(), kHumanoidCurveNameSize - 1);
    s_Names[slot][kHumanoidCurveNameSize - 1] = '\0';
}

void SetTransformNames(size_t first, const std::string& t, const std::string& q)
{
    static const char* const kAxes[] = {".x", ".y", ".z", ".w"};
    for (size_t i = 0; i < 3; ++i)
        SetName(first + i, t + kAxes[i]);
    // The rotation follows the three translation slots: with first = 7, RootQ.x is slot 10 and
    // RootQ.w slot 13.
    for (size_t i = 0; i < 4; ++i)
        SetName(first + 3 + i, q + kAxes[i]);
}
} // namespace

void InitializeHumanoidCurveNames()
{
    SetTransformNames(kMotionChannels, "MotionT", "MotionQ");
    SetTransformNames(kRootChannels, "RootT", "RootQ");
    static constexpr int kGoalBones[kHumanGoalCount] = {kLeftFoot, kRightFoot, kLeftHand, kRightHand};
    for (size_t g = 0; g < kHumanGoalCount; ++g)
    {
        const std::string bone = GetHumanBoneName(kGoalBones[g]);
        // The left hand is goal 2, so its transform starts at slot 14 + 7 * 2 = 28.
        SetTransformNames(kGoalChannels + kChannelsPerTransform * g, bone + "T", bone + "Q");
    }
    for (size_t k = 0; k < kHumanDoFCount; ++k)
        SetName(kBodyMuscleChannels + k, GetMuscleName(int(k)));
    for (const auto& [first, side] : {std::pair<size_t, const char*>{kLeftHandChannels, "LeftHand."},
                                      std::pair<size_t, const char*>{kRightHandChannels, "RightHand."}})
        for (int f = 0; f < kFingerCount; ++f)
            for (int m = 0; m < kMusclesPerFinger; ++m)
                SetName(first + size_t(kMusclesPerFinger * f + m),
                        std::string(side) + GetFingerName(f) + "." + GetFingerMuscleName(m));
    // The slot is stored beside the hash because sorting breaks the match between position and
    // slot.
    for (size_t k = 0; k < kHumanoidCurveCount; ++k)
        s_Index[k] = {int(k), ComputeCRC32(s_Names[k])};
    std::sort(std::begin(s_Index), std::end(s_Index),
              [](const HumanoidCurveNameIndexEntry& a, const HumanoidCurveNameIndexEntry& b) { return a.hash < b.hash; });
}

const char* GetHumanoidCurveName(size_t slot)
{
    return slot < kHumanoidCurveCount ? s_Names[slot] : "";
}

const HumanoidCurveNameIndexEntry* GetHumanoidCurveNameIndex()
{
    return s_Index;
}
} // namespace motive
