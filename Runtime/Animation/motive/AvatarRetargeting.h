#pragma once

#include "Runtime/Animation/motive/AnimatorMemory.h"

// An animator's humanoid second pass, one job per animator: the frame's
// human pose retargeted onto the human skeleton (its feet stabilised when a
// state asked for foot IK), the IK pass the pose asks for, and the human
// skeleton written into the avatar's skeleton pose output. Each operation
// does nothing for an avatar without a human skeleton; the retarget and the
// IK pass also need a controller.
namespace motive
{
// The output human pose (the base pose retargeted, with the layers' result as
// the alternative pose when there are two layers or more) onto the scratch's
// local human pose under m_AvatarX. With the input's pose-only flag the human
// pose is taken as the base pose first.
void EvaluateRetarget(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                      AvatarMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller);
// When the human pose has a look-at or goal weight above 0: the humanoid IK
// pass on the scratch's local human pose. Always: the foot goals kept for
// the next frame's stabilisation, and the pose's look-at and goal weights
// cleared (the request is consumed).
void EvaluateIK(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                AvatarMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller);
// The limb twist shared out on the local human pose, then its nodes written
// into the output skeleton pose (a copy of the avatar's skeleton pose under
// m_AvatarX): the human's first node below its root keeps the placement the
// retarget gave it, re-expressed under the avatar node that holds the human
// root.
void EvaluateHumanSkeleton(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                           AvatarMemory& memory, AvatarScratch& scratch, const ControllerConstant* controller);
} // namespace motive
