#pragma once

#include <vector>

class Object;

// The state-machine animation's assets of the sample data: the humanoid
// avatar "Sample Figure", the controller "Sample Locomotion" (idle and walk,
// on its "Speed" parameter) and its two generic clips "Sample Rest" (clip 0)
// and "Sample Stride" (clip 1), each with its compiled constant, whose curves
// drive three floats of the animator. The controller lists its clips by leaf
// slot (rest, rest, stride). Beside them the humanoid clip "Sample Walk
// Cycle", one looping stride of the figure in channel curves (root, feet,
// upper legs) without motion channels. And a figure to play them on: the
// game object "Sample Figure" with a transform for every node of the avatar,
// and an Animator with the avatar and the controller "Sample Figure Motion"
// (the same two states: Idle plays "Sample Hips Rest", which moves the
// figure's hips, Walk the walk cycle). Stored with the first scene, which
// the player loads at start-up.
namespace SampleAnimator
{
constexpr const char* kAvatarName = "Sample Figure";
constexpr const char* kControllerName = "Sample Locomotion";
constexpr const char* kRestClipName = "Sample Rest";
constexpr const char* kStrideClipName = "Sample Stride";
constexpr float kRestSeconds = 2.0f;
constexpr float kStrideSeconds = 0.8f;
constexpr const char* kWalkCycleClipName = "Sample Walk Cycle";
constexpr float kWalkCycleSeconds = 1.0f;
constexpr const char* kGravityWeightValue = "GravityWeight";
constexpr const char* kSwayValue = "Sway";
constexpr const char* kLiftValue = "Lift";
constexpr const char* kFigureObjectName = "Sample Figure";
constexpr const char* kFigureControllerName = "Sample Figure Motion";
constexpr const char* kHipsRestClipName = "Sample Hips Rest";
constexpr const char* kHipsBoneName = "Hips";
constexpr float kHipsRestLift = 0.1f;

// Appends the assets and the figure to `objects`. Runs in the authoring engine.
void Add(std::vector<Object*>& objects);
} // namespace SampleAnimator
