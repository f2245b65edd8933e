#pragma once

#include <cstddef>
#include <cstdint>

// The names of the 134 channels a humanoid clip drives, in the order of a
// clip constant's channel table: the motion and root transforms, the four
// goals' transforms, the 52 body muscles and 20 finger muscles per hand,
// with an index of their CRC-32s sorted ascending. Built once at the
// state-machine animation's class set-up; playback addresses channels by
// slot and never reads the names.
namespace motive
{
constexpr size_t kHumanoidCurveCount = 134;
constexpr size_t kHumanoidCurveNameSize = 128;

// The first slot of each channel group.
constexpr int kMotionChannels = 0;
constexpr int kRootChannels = 7;
constexpr int kGoalChannels = 14;
constexpr int kChannelsPerTransform = 7;
constexpr int kBodyMuscleChannels = 42;
constexpr int kLeftHandChannels = 94;
constexpr int kRightHandChannels = 114;

struct HumanoidCurveNameIndexEntry
{
    int index;
    uint32_t hash;
};

// Fills both tables; building again writes the same.
void InitializeHumanoidCurveNames();
// The slot's name; empty before the build.
const char* GetHumanoidCurveName(size_t slot);
// kHumanoidCurveCount entries, ascending by hash.
const HumanoidCurveNameIndexEntry* GetHumanoidCurveNameIndex();
} // namespace motive
