#pragma once

#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/Memory.h"

#include <cstdint>

// A full humanoid made in code for the retargeting and IK tests and
// benchmarks: a root, the 24 human bones and both hands' 15 phalanges (55
// nodes), standing in a T-pose facing +z with its left side toward -x and
// the hips a metre up. Every node but the root has axes: identity pre- and
// post-rotations, twist-then-swing, limits of one radian each way (so a
// joint angle reads as radians), its length the distance to its first child.
namespace human_body
{
constexpr uint32_t kNodeCount = 55;
constexpr float kHipHeight = 1.0f;
constexpr float kUpperLegLength = 0.45f;
constexpr float kLowerLegLength = 0.45f;
constexpr float kFootLength = 0.15f;
constexpr float kUpperArmLength = 0.3f;
constexpr float kLowerArmLength = 0.25f;

struct Options
{
    // The optional bones, absent from the human (their nodes stay in the skeleton) when false.
    bool chest = true;
    bool neck = true;
    bool shoulders = true;
    bool eyes = true;
    bool hands = true;
};

// The human, its skeleton and reference pose, all in the allocator (which
// must outlive them and is expected to free them together).
motive::Human* MakeHumanBody(motive::memory::Allocator& allocator, const Options& options = {});
} // namespace human_body
