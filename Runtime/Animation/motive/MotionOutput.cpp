/*
 * Decides which transforms of a motion take part in an operation, then copies, blends or layers
 * just those. SelectMotionParts turns the flags and the body mask into four switches, and
 * ForEachSelected hands the matching member pointers to a lambda, so one lambda can reach the same
 * member in both destination and source. Copy, additive and override leave the unselected
 * transforms as they were, while the blend first resets all eight. Gravity's weight is a plain
 * float outside the visitor, so each operation handles it separately under the delta switch.
 */
#include "Runtime/Animation/motive/MotionOutput.h"

#include <algorithm>

namespace motive
{
namespace
{
// Visits the selected transforms by their member.
template <class Visit> void ForEachSelected(const MotionParts& parts, Visit visit)
{
    if (parts.delta)
        visit(&MotionResult::m_DX);
    if (parts.motion)
    {
        visit(&MotionResult::m_MotionX);
        visit(&MotionResult::m_MotionStartX);
        visit(&MotionResult::m_MotionStopX);
    }
    if (parts.feet)
    {
        visit(&MotionResult::m_PrevRootX);
        visit(&MotionResult::m_PrevLeftFootX);
        visit(&MotionResult::m_PrevRightFootX);
    }
    if (parts.target)
        visit(&MotionResult::m_TargetX);
}
} // namespace

MotionParts SelectMotionParts(bool rootMotion, bool human, const HumanPartMask& bodyMask)
{
    // For a human without root motion whose mask has the root but lacks a leg muscle, delta and
    // target are selected, motion and feet are not.
    const bool root = human && bodyMask.Test(HumanPartMask::kRootBit);
    MotionParts parts;
    parts.delta = rootMotion || root;
    parts.motion = rootMotion;
    parts.feet = human && MaskHasLegMuscles(bodyMask);
    parts.target = root;
    return parts;
}

void CopyMotionResult(MotionResult& destination, const MotionResult& source, bool rootMotion, bool human,
                      const HumanPartMask& bodyMask)
{
    const MotionParts parts = SelectMotionParts(rootMotion, human, bodyMask);
    ForEachSelected(parts, [&](xform MotionResult::*part) { destination.*part = source.*part; });
    if (parts.delta)
        destination.m_GravityWeight = source.m_GravityWeight;
}

void BlendMotionResults(MotionResult& destination, const MotionResult* const* sources, const float* weights,
                        uint32_t count, bool rootMotion, bool human, const HumanPartMask& bodyMask)
{
    // The rotation starts at zero, not at the identity, because it is an accumulator that is
    // normalised after the loop. Parts that are not selected keep these values.
    const xform cleared{{0.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
    for (xform* x : {&destination.m_DX, &destination.m_MotionX, &destination.m_MotionStartX, &destination.m_MotionStopX,
                     &destination.m_PrevRootX, &destination.m_PrevLeftFootX, &destination.m_PrevRightFootX,
                     &destination.m_TargetX})
        *x = cleared;
    destination.m_GravityWeight = 0.0f;
    const MotionParts parts = SelectMotionParts(rootMotion, human, bodyMask);
    float sum = 0.0f;
    for (uint32_t i = 0; i < count; ++i)
    {
        const float w = weights[i];
        const MotionResult& source = *sources[i];
        sum += w;
        ForEachSelected(parts, [&](xform MotionResult::*part) {
            xform& x = destination.*part;
            const xform& s = source.*part;
            x.t = x.t + s.t * w;
            // q and -q are the same rotation, so a source on the opposite side of the running sum
            // is subtracted; otherwise the two would cancel. For the first source the dot product
            // is 0 and its weight keeps its sign.
            x.q = x.q + s.q * (Dot(x.q, s.q) < 0.0f ? -w : w);
        });
        if (parts.delta)
            destination.m_GravityWeight += w * source.m_GravityWeight;
    }
    // Weights adding up to 0.75 leave 0.25 for the identity; with no sources it is 1, so the
    // normalised result is the identity and not a zero quaternion.
    const float rest = std::clamp(1.0f - sum, 0.0f, 1.0f);
    ForEachSelected(parts, [&](xform MotionResult::*part) {
        xform& x = destination.*part;
        x.q = QuatNormalize(x.q + float4(0.0f, 0.0f, 0.0f, rest));
    });
    // Gravity's weight becomes a true average, unlike the translations: weights 0.25 and 0.25 over
    // gravity weights 1 and 0 give 0.25 / 0.5 = 0.5. The test on the sum avoids dividing by zero.
    if (parts.delta && sum > 0.0f)
        destination.m_GravityWeight /= sum;
}

void AddMotionResultAdditive(MotionResult& destination, const MotionResult& layer, float weight, bool rootMotion,
                             bool human, const HumanPartMask& bodyMask)
{
    const MotionParts parts = SelectMotionParts(rootMotion, human, bodyMask);
    ForEachSelected(parts, [&](xform MotionResult::*part) {
        // The layer goes on the right, so its motion applies in the frame of what is already
        // accumulated.
        destination.*part = ComposeXform(destination.*part, WeightXform(layer.*part, weight));
    });
    if (parts.delta)
        destination.m_GravityWeight += weight * layer.m_GravityWeight;
}

void AddMotionResultOverride(MotionResult& destination, const MotionResult& layer, float weight, bool rootMotion,
                             bool human, const HumanPartMask& bodyMask)
{
    // Written as a negation so that a NaN weight also takes the copy and does not spread through
    // the blend.
    if (!(weight < 1.0f))
    {
        CopyMotionResult(destination, layer, rootMotion, human, bodyMask);
        return;
    }
    const MotionParts parts = SelectMotionParts(rootMotion, human, bodyMask);
    ForEachSelected(parts, [&](xform MotionResult::*part) {
        xform& a = destination.*part;
        const xform& b = layer.*part;
        // Flipping the layer's rotation to the destination's side makes the blend take the shorter
        // way round.
        const float sign = Dot(a.q, b.q) < 0.0f ? -1.0f : 1.0f;
        a.t = a.t + (b.t - a.t) * weight;
        a.q = QuatNormalize(a.q + (b.q * sign - a.q) * weight);
        // Scales blend as a product of powers: from 1 toward 4 at weight 0.5 gives 1 * 2 = 2. The
        // sign comes from the destination alone.
        a.s = SignOf(a.s) * PowAbs(a.s, 1.0f - weight) * PowAbs(b.s, weight);
    });
    if (parts.delta)
        destination.m_GravityWeight += weight * (layer.m_GravityWeight - destination.m_GravityWeight);
}
} // namespace motive
