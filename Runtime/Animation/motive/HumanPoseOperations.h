#pragma once

#include "Runtime/Animation/motive/Human.h"
#include "Runtime/Animation/motive/HumanPose.h"

#include <cstdint>

// Mixing humanoid poses in muscle space. The transforms of a pose are its root
// and the four goals' m_X; its muscles are the 52 body muscles and both
// hands' 20 finger muscles. No operation touches the look-at, the goal
// weights or the hand values other than the finger muscles: those keep what
// the output held. Out may be an input only where said.
namespace motive
{
// Identity transforms, muscles 0.
void ClearHumanPose(HumanPose& pose);
// The transforms too unless musclesOnly; always the muscles.
void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly);
// The parts the mask selects; the others are cleared.
void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPartMask& mask);
// out = a composed with b (transforms composed, muscles added); out may be a or b.
void ComposeHumanPoses(HumanPose& out, const HumanPose& a, const HumanPose& b);
// out = a relative to b (unit scales, muscles subtracted); out may be a or b.
void DiffHumanPoses(HumanPose& out, const HumanPose& a, const HumanPose& b);
// out = a weighted by w (translations and muscles times w, the rotations'
// vector parts times w, scales to the power w); out may be a.
void ScaleHumanPose(HumanPose& out, const HumanPose& a, float weight);
// A transform mirrored about the x = 0 plane; a goal's rotation then turns
// by its limb's half turn (turn null for none).
xform MirrorXform(const xform& x, const float4* turn);
// Left and right exchanged about the x = 0 plane, in place.
void MirrorHumanPose(HumanPose& pose);
// The weighted blend of count poses; a weight sum short of 1 goes to the
// identity rotation. out must not be one of the inputs.
void BlendHumanPoses(HumanPose& out, const HumanPose* const* poses, const float* weights, uint32_t count);
// The override layer: the accumulated pose mixed towards the layer's masked parts.
void BlendHumanPoseLayer(HumanPose& accumulated, const HumanPose& layer, float weight, const HumanPartMask& mask);
// The additive layer: the layer's masked parts, weighted, added on.
void AddHumanPoseLayer(HumanPose& accumulated, const HumanPose& layer, float weight, const HumanPartMask& mask);
} // namespace motive
