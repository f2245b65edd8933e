#include "Runtime/Animation/motive/TwoBoneSolver.h"

#include "Runtime/Animation/motive/JointAngles.h"

#include <algorithm>
#include <cmath>

namespace motive
{
namespace
{
// The middle joint is solved from a plain bend: its twist (y) is dropped and
// its side bend (z) softened, so the solver's bend axis is its own.
const float4 kMiddleJointKeep{1.0f, 0.0f, 0.9f, 0.0f};

// Below this sine of the angle between its segments a chain counts as straight.
constexpr float kStraightChain = 1e-6f;

const float4& MiddlePostRotation(const Skeleton& skeleton, int32_t node)
{
    const int32_t axes = skeleton.m_Node[uint32_t(node)].m_AxesId;
    return axes >= 0 ? skeleton.m_AxesArray[uint32_t(axes)].m_PostQ : kIdentityQuaternion;
}

float BendAngle(float la, float lb, float lac)
{
    const float denominator = 2.0f * la * lb;
    if (!(denominator > 0.0f))
        return 0.0f;
    return std::acos(std::clamp((la * la + lb * lb - lac * lac) / denominator, -1.0f, 1.0f));
}
} // namespace

void StretchTwoBoneChain(const Skeleton& /*skeleton*/, int32_t a, int32_t b, int32_t c, const float4* target,
                         const float4* stretch, SkeletonPose& localPose, SkeletonPose& globalPose)
{
    const float4 A = globalPose.m_X[uint32_t(a)].t;
    const float4 B = globalPose.m_X[uint32_t(b)].t;
    const float4 C = globalPose.m_X[uint32_t(c)].t;
    const float chain = Length3(B - A) + Length3(C - B);
    if (!(chain > 0.0f))
        return;
    const float k = stretch->x;
    if (!(k > 0.0f))
        return;
    const float ratio = Length3(*target - A) / chain;
    if (!(ratio > 1.0f - k))
        return;
    const float x = std::clamp((ratio - (1.0f - k)) / (2.0f * k), 0.0f, 1.0f);
    const float f = 1.0f + k * x * x;
    localPose.m_X[uint32_t(b)].t = localPose.m_X[uint32_t(b)].t * f;
    localPose.m_X[uint32_t(c)].t = localPose.m_X[uint32_t(c)].t * f;
}

void SolveTwoBoneIK(const Skeleton& skeleton, int32_t a, int32_t b, int32_t c, const float4* target, float weight,
                    SkeletonPose& localPose, SkeletonPose& globalPose)
{
    xform* local = localPose.m_X.begin();
    xform* global = globalPose.m_X.begin();
    const float4 T = *target;
    const float4 topBefore = local[a].q;
    const float4 middleBefore = local[b].q;
    SetJointDoF(skeleton, localPose, GetJointDoF(skeleton, localPose, b) * kMiddleJointKeep, b);
    LocalToGlobalChain(skeleton, localPose, globalPose, c, a);

    // Bend the middle joint to the angle that puts the end at the target's distance from the top.
    const float4 A = global[a].t;
    const float4 B = global[b].t;
    const float4 C = global[c].t;
    const float la = Length3(B - A);
    const float lb = Length3(C - B);
    const float current = BendAngle(la, lb, Length3(C - A));
    const float wanted = BendAngle(la, lb, Length3(T - A));
    // The bend axis, of length the sine of the angle between the segments.
    float4 axis = Cross3(B - A, C - B) * (la * lb > 0.0f ? 1.0f / (la * lb) : 0.0f);
    if (!(Length3(axis) > kStraightChain) && la > 0.0f)
    {
        // A straight chain has no bend plane of its own: it bends about the
        // middle joint's main bend axis (its joint frame's z), made square
        // to the chain.
        const float4 bend = QuatRotate(QuatMul(global[b].q, MiddlePostRotation(skeleton, b)), {0.0f, 0.0f, 1.0f, 0.0f});
        const float4 along = (B - A) * (1.0f / la);
        axis = bend - along * Dot3(bend, along);
    }
    const float axisLength = Length3(axis);
    if (axisLength > kStraightChain)
    {
        const float half = (current - wanted) * 0.5f;
        const float4 n = axis * (std::sin(half) / axisLength);
        global[b].q = QuatNormalize(QuatMul({n.x, n.y, n.z, std::cos(half)}, global[b].q));
    }
    GlobalToLocalChain(skeleton, globalPose, localPose, b, b);
    local[b].q = QuatNlerp(middleBefore, local[b].q, weight);
    LocalToGlobalChain(skeleton, localPose, globalPose, c, b);

    // Aim the top joint so the end lies on the line toward the target.
    const float4 aim = ShortestArcRotation(global[c].t - A, T - A);
    global[a].q = QuatNormalize(QuatMul(aim, global[a].q));
    GlobalToLocalChain(skeleton, globalPose, localPose, a, a);
    local[a].q = QuatNlerp(local[a].q, topBefore, std::pow(1.0f - weight, 4.0f));
}
} // namespace motive
