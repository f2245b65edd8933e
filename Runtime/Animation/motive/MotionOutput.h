#pragma once

#include "Runtime/Animation/motive/AnimatorMemory.h"
#include "Runtime/Animation/motive/Human.h"

#include <cstdint>

// Copying and combining the motions of clips and layers. Each operation
// touches only the parts of a motion that the flags and the layer's body
// mask select: the delta (and gravity's weight) with root motion, or for a
// human whose mask has the root; the motion transforms with root motion;
// the previous root and feet for a human whose mask has every leg muscle;
// the target for a human whose mask has the root.
namespace motive
{
struct MotionParts
{
    bool delta = false;
    bool motion = false;
    bool feet = false;
    bool target = false;
};
MotionParts SelectMotionParts(bool rootMotion, bool human, const HumanPartMask& bodyMask);

void CopyMotionResult(MotionResult& destination, const MotionResult& source, bool rootMotion, bool human,
                      const HumanPartMask& bodyMask);
// A weighted sum of the sources; a weight sum below 1 pulls the rotations
// toward the identity, and the scales are not blended (they stay 1).
void BlendMotionResults(MotionResult& destination, const MotionResult* const* sources, const float* weights,
                        uint32_t count, bool rootMotion, bool human, const HumanPartMask& bodyMask);
// destination ⊗ the layer's motion weighted by weight.
void AddMotionResultAdditive(MotionResult& destination, const MotionResult& layer, float weight, bool rootMotion,
                             bool human, const HumanPartMask& bodyMask);
// From destination toward the layer's motion by weight (a copy at 1 and above).
void AddMotionResultOverride(MotionResult& destination, const MotionResult& layer, float weight, bool rootMotion,
                             bool human, const HumanPartMask& bodyMask);
} // namespace motive
