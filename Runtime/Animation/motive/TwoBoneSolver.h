#pragma once

#include "Runtime/Animation/motive/Skeleton.h"

#include <cstdint>

// Arms and legs as two-bone chains: a top joint a, a middle joint b and an
// end node c below them. Both operations read the chain's global positions
// and write the result into the local pose.
namespace motive
{
// Lengthens the two lower segments (the local translations of b and c) when
// the target is within the stretch factor k (every lane the same) of the
// chain's reach: by up to 1 + k, quadratically from a distance of (1 - k)
// chain lengths to (1 + k). A chain of no length is left alone. The skeleton
// is not used.
void StretchTwoBoneChain(const Skeleton& skeleton, int32_t a, int32_t b, int32_t c, const float4* target,
                         const float4* stretch, SkeletonPose& localPose, SkeletonPose& globalPose);
// Bends b and aims a so that c moves toward the target by the weight: the
// middle joint follows the weight linearly, the top joint by 1 - (1 - w)^4;
// with weight 1 a target within reach is met exactly, one beyond it gets the
// straightened chain pointing at it. The global pose must be valid for a's
// parent; on return the local rotations of a and b hold the result and the
// global entries of a, b and c must be recomputed. A straight chain, which
// has no bend plane, bends about the middle joint's main bend axis (the z
// axis of its joint frame); when that lies along the chain too it is only
// aimed.
void SolveTwoBoneIK(const Skeleton& skeleton, int32_t a, int32_t b, int32_t c, const float4* target, float weight,
                    SkeletonPose& localPose, SkeletonPose& globalPose);
} // namespace motive
