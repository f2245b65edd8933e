#pragma once

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator/AnimatorController.h"
#include "Runtime/Animation/Animator/Avatar.h"
#include "Runtime/Animation/motive/AvatarConstant.h"
#include "Runtime/Animation/motive/ControllerConstant.h"

#include <cstdint>
#include <vector>

// Avatar and controller constants made in code, in the asset's own
// allocator, for the tests, the benchmarks and the sample data.
namespace animator_assets
{
// Starts an object registry of the named-object, clip and animator asset
// classes, with the name conversion tables and a message handler, for the
// programs that read and write these assets without the player's engine
// (benchmarks, fuzz targets and their seed makers). Once per process.
void StartAssetRegistry();

// A skeleton of named nodes under the given parents (parents first), each
// node identified by the hash of its transform path below node 0 (whose is 0).
motive::Skeleton* MakeNamedSkeleton(motive::memory::Allocator& allocator, const std::vector<const char*>& names,
                                    const std::vector<int32_t>& parents);
// One transform per node: the identity turned, and moved by offset along y.
motive::SkeletonPose* MakeStandingPose(motive::memory::Allocator& allocator, const motive::Skeleton& skeleton,
                                       float offset);

// A small humanoid figure: node 0 its root, then the fifteen bones a body
// needs, one chain per limb, each bone with joint axes; its skeleton serves
// as the avatar's and the human's, the mappings between them filled. The
// avatar's texts name every node's identifier.
motive::AvatarConstant* FillHumanoidAvatar(Avatar& avatar);
constexpr uint32_t kHumanoidNodeCount = 16;
// The figure's nodes as FillHumanoidAvatar lays them out: node 0 the root
// (parent -1), then each bone under its parent with its offset from it.
struct FigureNodeInfo
{
    const char* name;
    int32_t parent;
    motive::float4 offset;
};
std::vector<FigureNodeInfo> HumanoidFigureNodes();

// A controller of one layer over one state machine of two states: "Idle"
// plays clip 0, "Walk" a 1D blend of clips 0 and 1 on "Speed" (thresholds
// 0.5 and 2). Idle goes to Walk when Speed is above 0.5, Walk back below it,
// and from any state the trigger "Jump" returns to Idle while "Grounded".
// Parameters Speed (float), Jump (trigger), Grounded (bool, true by
// default). The leaves take clip slots 0, 1 and 2. The controller's texts
// name every parameter and state.
motive::ControllerConstant* FillTwoStateController(AnimatorController& controller);
constexpr const char* kSpeedParameter = "Speed";
constexpr const char* kJumpParameter = "Jump";
constexpr const char* kGroundedParameter = "Grounded";
constexpr const char* kIdleState = "Idle";
constexpr const char* kWalkState = "Walk";
constexpr uint32_t kTwoStateClipSlots = 3;

// Makes the clip a generic animator clip whose compiled constant lasts
// length seconds: a streamed curve rising to lift half-way and back, a dense
// curve of one sine over the length at 30 frames per second, and one
// constant curve of lift.
motive::ClipMuscleConstant* FillCompiledClip(AnimationClip& clip, float length, float lift);
constexpr uint32_t kCompiledClipCurves = 3;

// Makes the clip a looping humanoid animator clip of one stride cycle over
// length seconds, dense at 30 frames per second, with no motion channels:
// the body root walks kWalkStride forward (z) with a bob, the feet goals
// swing a step forward and back under it in opposite phase, and the upper
// legs' front-back muscles swing with them. Its bindings name the channels;
// the constant's start, feet and delta pose follow the curves.
motive::ClipMuscleConstant* FillHumanoidWalkClip(AnimationClip& clip, float length);
constexpr float kWalkStride = 1.2f;
constexpr float kWalkHipHeight = 1.0f;
constexpr float kWalkStep = 0.3f;
} // namespace animator_assets
