/*
 * Arithmetic on whole humanoid poses: copying, composing, differencing, scaling, mirroring and
 * blending them. Each operation treats the root and the goals as one run of transforms, reached by
 * index, and handles the body and finger muscles as plain numbers. Transforms combine by
 * composition or by normalised blends, muscles by sums and products. The look-at values and the
 * goals' weights are not handled here, so an output pose keeps its own.
 */
#include "Runtime/Animation/motive/HumanPoseOperations.h"

#include <algorithm>
#include <utility>

namespace motive
{
namespace
{
// The root, then the four goals.
constexpr int kPoseXformCount = 1 + int(kHumanGoalCount);

// Index 0 is the root and 1 to 4 are goals 0 to 3; XformBit uses the same numbering, so one loop
// counter serves both the transform and its mask bit.
xform& PoseXform(HumanPose& pose, int i)
{
    return i == 0 ? pose.m_RootX : pose.m_GoalArray[size_t(i - 1)].m_X;
}

const xform& PoseXform(const HumanPose& pose, int i)
{
    return i == 0 ? pose.m_RootX : pose.m_GoalArray[size_t(i - 1)].m_X;
}

int XformBit(int i)
{
    return i == 0 ? HumanPartMask::kRootBit : HumanPartMask::kFirstGoalBit + (i - 1);
}

// Calls f(out, a, b) for every muscle value: the body's, then each hand's fingers.
template <class F> void ForEachMuscle(HumanPose& out, const HumanPose& a, const HumanPose& b, F f)
{
    // The function gets one value at a time, so out may be the same pose as a or b as long as f
    // reads its inputs before it writes.
    for (size_t m = 0; m < kHumanDoFCount; ++m)
        f(out.m_DoFArray[m], a.m_DoFArray[m], b.m_DoFArray[m]);
    for (size_t m = 0; m < kHandDoFCount; ++m)
    {
        f(out.m_LeftHandPose.m_DoFArray[m], a.m_LeftHandPose.m_DoFArray[m], b.m_LeftHandPose.m_DoFArray[m]);
        f(out.m_RightHandPose.m_DoFArray[m], a.m_RightHandPose.m_DoFArray[m], b.m_RightHandPose.m_DoFArray[m]);
    }
}

// Calls f(out, layer) for the muscles the mask selects.
template <class F> void ForEachMaskedMuscle(HumanPose& out, const HumanPose& layer, const HumanPartMask& mask, F f)
{
    for (size_t m = 0; m < kHumanDoFCount; ++m)
        if (mask.Test(HumanPartMask::kFirstMuscleBit + int(m)))
            f(out.m_DoFArray[m], layer.m_DoFArray[m]);
    // A hand has a single mask bit, so its twenty finger muscles are taken all together or not at
    // all, while each body muscle has a bit of its own.
    if (mask.Test(HumanPartMask::kLeftHandBit))
        for (size_t m = 0; m < kHandDoFCount; ++m)
            f(out.m_LeftHandPose.m_DoFArray[m], layer.m_LeftHandPose.m_DoFArray[m]);
    if (mask.Test(HumanPartMask::kRightHandBit))
        for (size_t m = 0; m < kHandDoFCount; ++m)
            f(out.m_RightHandPose.m_DoFArray[m], layer.m_RightHandPose.m_DoFArray[m]);
}


// The sign of each of the middle line's muscles under mirroring: front-back
// and down-up keep theirs, left-right and twists turn over.
constexpr float kMiddleLineMirrorSigns[kFirstLeftLegMuscle] = {1, -1, -1, 1, -1, -1, 1, -1, -1,
                                                               1, -1, -1, 1, -1, 1,  -1, 1, -1};
} // namespace

void ClearHumanPose(HumanPose& pose)
{
    for (int i = 0; i < kPoseXformCount; ++i)
        PoseXform(pose, i) = xform{};
    ForEachMuscle(pose, pose, pose, [](float& out, float, float) { out = 0.0f; });
}

void CopyHumanPose(HumanPose& destination, const HumanPose& source, bool musclesOnly)
{
    // With musclesOnly set, the destination keeps its own root and goal transforms.
    if (!musclesOnly)
        for (int i = 0; i < kPoseXformCount; ++i)
            PoseXform(destination, i) = PoseXform(source, i);
    std::copy(source.m_DoFArray.begin(), source.m_DoFArray.end(), destination.m_DoFArray.begin());
    CopyHandPoseMuscles(source.m_LeftHandPose, destination.m_LeftHandPose);
    CopyHandPoseMuscles(source.m_RightHandPose, destination.m_RightHandPose);
}

void CopyHumanPoseMasked(HumanPose& destination, const HumanPose& source, const HumanPartMask& mask)
{
    if (mask.IsFull())
    {
        CopyHumanPose(destination, source, false);
        return;
    }
    // Parts outside the mask are reset, not kept: muscles go to 0 here and transforms to a default
    // one below. The layer functions further down leave such parts as they are.
    for (size_t m = 0; m < kHumanDoFCount; ++m)
        destination.m_DoFArray[m] = mask.Test(HumanPartMask::kFirstMuscleBit + int(m)) ? source.m_DoFArray[m] : 0.0f;
    const bool left = mask.Test(HumanPartMask::kLeftHandBit);
    const bool right = mask.Test(HumanPartMask::kRightHandBit);
    for (size_t m = 0; m < kHandDoFCount; ++m)
    {
        destination.m_LeftHandPose.m_DoFArray[m] = left ? source.m_LeftHandPose.m_DoFArray[m] : 0.0f;
        destination.m_RightHandPose.m_DoFArray[m] = right ? source.m_RightHandPose.m_DoFArray[m] : 0.0f;
    }
    for (int i = 0; i < kPoseXformCount; ++i)
        PoseXform(destination, i) = mask.Test(XformBit(i)) ? PoseXform(source, i) : xform{};
}

// The inverse of DiffHumanPoses as far as translations, rotations and muscles go: composing b with
// the difference of a and b gives a again. The order matters for the transforms, where b acts in
// a's frame.
void ComposeHumanPoses(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    for (int i = 0; i < kPoseXformCount; ++i)
        PoseXform(out, i) = ComposeXform(PoseXform(a, i), PoseXform(b, i));
    ForEachMuscle(out, a, b, [](float& o, float x, float y) { o = x + y; });
}

// Gives what must be composed onto b to reach a: for muscles at 0.7 and 0.2 that is 0.5. Scale
// takes no part in the difference.
void DiffHumanPoses(HumanPose& out, const HumanPose& a, const HumanPose& b)
{
    for (int i = 0; i < kPoseXformCount; ++i)
    {
        const xform& from = PoseXform(a, i);
        const xform& to = PoseXform(b, i);
        const float4 inverse = QuatConj(to.q);
        // Built aside, because out may be a or b, and writing its translation directly would spoil
        // an input that is still needed.
        xform difference;
        // The offset is turned into b's frame, since composing will rotate it by b again.
        difference.t = QuatRotate(inverse, from.t - to.t);
        difference.q = QuatNormalize(QuatMul(inverse, from.q));
        PoseXform(out, i) = difference;
    }
    ForEachMuscle(out, a, b, [](float& o, float x, float y) { o = x - y; });
}

// A weight of 0 leaves the muscles at 0 and 1 keeps them; EvaluateHumanClip uses this to take the
// share of the loop correction that a position has reached.
void ScaleHumanPose(HumanPose& out, const HumanPose& a, float weight)
{
    for (int i = 0; i < kPoseXformCount; ++i)
        PoseXform(out, i) = WeightXform(PoseXform(a, i), weight);
    ForEachMuscle(out, a, a, [weight](float& o, float x, float) { o = x * weight; });
}

// Reflects across the plane x = 0: translation (1, 2, 3) becomes (-1, 2, 3), and a turn of 30
// degrees about Y becomes -30. The optional turn is multiplied on the right, so it acts in the
// transform's own frame.
xform MirrorXform(const xform& x, const float4* turn)
{
    xform result = x;
    result.t.x = -x.t.x;
    result.q = {x.q.x, -x.q.y, -x.q.z, x.q.w};
    if (turn != nullptr)
        result.q = QuatMul(result.q, *turn);
    return result;
}

void MirrorHumanPose(HumanPose& pose)
{
    for (int m = 0; m < kFirstLeftLegMuscle; ++m)
        pose.m_DoFArray[size_t(m)] *= kMiddleLineMirrorSigns[m];
    // Limb muscles trade sides with their sign unchanged, unlike the middle line's, which have no
    // partner and are mirrored by sign alone.
    for (int d = 0; d < kLegMuscleCount; ++d)
        std::swap(pose.m_DoFArray[size_t(kFirstLeftLegMuscle + d)], pose.m_DoFArray[size_t(kFirstRightLegMuscle + d)]);
    for (int d = 0; d < kArmMuscleCount; ++d)
        std::swap(pose.m_DoFArray[size_t(kFirstLeftArmMuscle + d)], pose.m_DoFArray[size_t(kFirstRightArmMuscle + d)]);
    for (size_t m = 0; m < kHandDoFCount; ++m)
        std::swap(pose.m_LeftHandPose.m_DoFArray[m], pose.m_RightHandPose.m_DoFArray[m]);

    pose.m_RootX = MirrorXform(pose.m_RootX, nullptr);
    const float4 footTurn{0.0f, 1.0f, 0.0f, 0.0f};
    const float4 handTurn{0.0f, 0.0f, 1.0f, 0.0f};
    // The goals' weights stay with their index: only the transforms change sides.
    const xform leftFoot = pose.m_GoalArray[kLeftFootGoal].m_X;
    // Both left goals are saved first, since the lines below overwrite them before the right ones
    // are made from them.
    const xform leftHand = pose.m_GoalArray[kLeftHandGoal].m_X;
    pose.m_GoalArray[kLeftFootGoal].m_X = MirrorXform(pose.m_GoalArray[kRightFootGoal].m_X, &footTurn);
    pose.m_GoalArray[kRightFootGoal].m_X = MirrorXform(leftFoot, &footTurn);
    pose.m_GoalArray[kLeftHandGoal].m_X = MirrorXform(pose.m_GoalArray[kRightHandGoal].m_X, &handTurn);
    pose.m_GoalArray[kRightHandGoal].m_X = MirrorXform(leftHand, &handTurn);
}

void BlendHumanPoses(HumanPose& out, const HumanPose* const* poses, const float* weights, uint32_t count)
{
    // The output is cleared before any input is read, so it must not be one of the poses being
    // blended.
    ForEachMuscle(out, out, out, [](float& o, float, float) { o = 0.0f; });
    for (int i = 0; i < kPoseXformCount; ++i)
    {
        xform& x = PoseXform(out, i);
        x.t = float4{};
        // The rotation sum starts at zero, not at the identity, so that the first pose goes in as
        // it stands; scales are multiplied together and therefore start at 1.
        x.q = float4{};
        x.s = {1.0f, 1.0f, 1.0f, 1.0f};
    }
    float total = 0.0f;
    for (uint32_t k = 0; k < count; ++k)
    {
        const HumanPose& pose = *poses[k];
        const float w = weights[k];
        ForEachMuscle(out, pose, pose, [w](float& o, float v, float) { o += w * v; });
        for (int i = 0; i < kPoseXformCount; ++i)
        {
            xform& x = PoseXform(out, i);
            const xform& in = PoseXform(pose, i);
            x.t = x.t + in.t * w;
            // q and -q are the same rotation but would cancel in a sum, so each one is added with
            // the sign that agrees with the sum so far.
            x.q = Dot(x.q, in.q) < 0.0f ? x.q - in.q * w : x.q + in.q * w;
            x.s = x.s * ScaleWeight(in.s, w);
        }
        total += w;
    }
    // Weight missing from a full 1 goes to the identity rotation: weights of 0.3 and 0.5 leave
    // 0.2. Muscles and translations are not divided by the total, so they shrink toward 0 in the
    // same way, and a count of 0 gives a neutral pose.
    const float rest = std::clamp(1.0f - total, 0.0f, 1.0f);
    for (int i = 0; i < kPoseXformCount; ++i)
    {
        xform& x = PoseXform(out, i);
        x.q = QuatNormalize(x.q + float4{0.0f, 0.0f, 0.0f, rest});
    }
}

void BlendHumanPoseLayer(HumanPose& accumulated, const HumanPose& layer, float weight, const HumanPartMask& mask)
{
    // The negated test also turns away a NaN weight, which would otherwise spread into the pose.
    if (!(weight > 0.0f))
        return;
    // From a weight of 1 up the layer replaces the value outright, so it arrives exactly and
    // larger weights do not overshoot.
    const bool whole = weight >= 1.0f;
    ForEachMaskedMuscle(accumulated, layer, mask, [weight, whole](float& p, float l) {
        p = whole ? l : p * (1.0f - weight) + l * weight;
    });
    for (int i = 0; i < kPoseXformCount; ++i)
    {
        // A part outside the mask keeps what the lower layers have put there.
        if (!mask.Test(XformBit(i)))
            continue;
        xform& p = PoseXform(accumulated, i);
        const xform& l = PoseXform(layer, i);
        if (whole)
        {
            p = l;
            continue;
        }
        p.t = p.t * (1.0f - weight) + l.t * weight;
        // Flipped to the accumulated rotation's side, so that the blend takes the shorter way
        // round.
        const float4 lq = Dot(p.q, l.q) < 0.0f ? -l.q : l.q;
        p.q = QuatNormalize(p.q * (1.0f - weight) + lq * weight);
        // Scales blend as a geometric mean: 1 and 4 at a weight of 0.5 give 2. The powers work on
        // magnitudes, so the sign is put back separately, from the layer only when its weight is
        // above one half.
        p.s = SignOf(weight > 0.5f ? l.s : p.s) * PowAbs(p.s, 1.0f - weight) * PowAbs(l.s, weight);
    }
}

void AddHumanPoseLayer(HumanPose& accumulated, const HumanPose& layer, float weight, const HumanPartMask& mask)
{
    if (!(weight > 0.0f))
        return;
    // Nothing is capped or normalised here: 0.1 plus a layer value of 0.4 at a weight of 0.5 gives
    // 0.3, and a weight above 1 exaggerates the layer.
    ForEachMaskedMuscle(accumulated, layer, mask, [weight](float& p, float l) { p += l * weight; });
    for (int i = 0; i < kPoseXformCount; ++i)
    {
        if (!mask.Test(XformBit(i)))
            continue;
        xform& p = PoseXform(accumulated, i);
        // The weighted layer goes on the right, so its movement and turn act in the frame of the
        // pose beneath it.
        p = ComposeXform(p, WeightXform(PoseXform(layer, i), weight));
    }
}
} // namespace motive
