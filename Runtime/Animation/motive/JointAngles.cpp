/*
 * Converts between a node's local rotation and its joint angles. Reading strips the pre- and
 * post-rotation, takes the angles from the remaining quaternion, applies the signs and divides by
 * the limits; writing goes the opposite way for the tangent-based axes types, so a change to one
 * side needs its counterpart in the other. Aligning a bone axis is a separate correction that
 * works on whole rotations and uses only the post-rotation.
 */
#include "Runtime/Animation/motive/JointAngles.h"

#include <cmath>

namespace motive
{
namespace
{
constexpr float kPi = 3.14159265358979f;
// A scalar part of exactly 0 reads as this, so the tangents stay finite.
constexpr float kSmallestScalar = 1e-6f;
// 0.5 - 1e-6 rounded to float: past it the Euler split is at its pole.
constexpr float kEulerPole = 0.49999899f;
// A type other than these three takes the last branch in both directions, where the half-angle
// tangents are the quaternion's vector part as they stand.
constexpr uint32_t kTwistThenSwing = 1;
constexpr uint32_t kSwingThenTwist = 2;
constexpr uint32_t kEuler = 3;

const Axes* AxesOf(const Skeleton& skeleton, int32_t node)
{
    const int32_t axes = skeleton.m_Node[uint32_t(node)].m_AxesId;
    return axes >= 0 ? &skeleton.m_AxesArray[uint32_t(axes)] : nullptr;
}

float NonZeroScalar(float w)
{
    // Negative zero compares equal to 0 as well, so a half turn gets the positive 1e-6: for {1, 0,
    // 0, 0} the ratio is 1e6, and twice its arctangent is just under pi.
    return w == 0.0f ? kSmallestScalar : w;
}

// v over the limit of its side; a limit of 0 reads as 0, a limit on the wrong side leaves v.
float NormaliseByLimits(float v, float minimum, float maximum)
{
    // Each side has its own limit: with limits -0.5 and 2, an angle of 1 gives 0.5 and -0.25 gives
    // -0.5. Nothing is clamped, so 3 gives 1.5.
    if (v > 0.0f)
        return maximum > 0.0f ? v / maximum : (maximum < 0.0f ? v : 0.0f);
    if (v < 0.0f)
        return minimum < 0.0f ? v / -minimum : (minimum > 0.0f ? v : 0.0f);
    return v;
}

float ScaleByLimits(float d, float minimum, float maximum)
{
    // Undoes NormaliseByLimits where the side's limit has the proper sign: 0.5 with a maximum of 2
    // gives 1 again. A limit of 0 loses the angle in both directions.
    if (d > 0.0f)
        return maximum > 0.0f ? d * maximum : (maximum < 0.0f ? d : 0.0f);
    if (d < 0.0f)
        return minimum < 0.0f ? d * -minimum : (minimum > 0.0f ? d : 0.0f);
    return d;
}

// tan(h) for |h| up to about pi/2, by a rational approximation.
float HalfAngleTangent(float angle)
{
    float h = angle * 0.5f;
    // The denominator below reaches 0 slightly past pi/2 and then turns negative. Without the
    // clamp an angle of 4 would give h = 2 and a tangent of the wrong sign.
    h = h < kLowestHalfAngle ? kLowestHalfAngle : (h > kHighestHalfAngle ? kHighestHalfAngle : h);
    const float h2 = h * h;
    return (h - 0.095782302f * h2 * h) / (1.0f - 0.42911619f * h2 + 0.0097099366f * h2 * h2);
}

float4 AxisRotation(int axis, float angle)
{
    const float s = std::sin(angle * 0.5f);
    const float c = std::cos(angle * 0.5f);
    return {axis == 0 ? s : 0.0f, axis == 1 ? s : 0.0f, axis == 2 ? s : 0.0f, c};
}

float4 EulerAngles(const float4& q)
{
    const float g = q.x * q.z - q.w * q.y;
    // Here g is -sin(y) / 2, so this is y at -pi/2. There x and z turn about the same line and
    // cannot be told apart: x takes the whole turn and z is set to 0. The next branch does the
    // same for +pi/2.
    if (g >= kEulerPole)
        return {std::atan2(q.w * q.x - q.y * q.z, -(q.x * q.z + q.w * q.y)), -kPi / 2.0f, 0.0f, 0.0f};
    if (g <= -kEulerPole)
        return {std::atan2(q.w * q.x - q.y * q.z, q.x * q.z + q.w * q.y), kPi / 2.0f, 0.0f, 0.0f};
    // The pole branches have taken the extremes, so the argument stays strictly inside -1 to 1,
    // where asin is defined.
    const float y = float(std::asin(-2.0 * double(g)));
    const float x = std::atan2(2.0f * (q.w * q.x + q.y * q.z), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    const float z = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    return {x, y, z, 0.0f};
}
} // namespace

float4 GetJointDoF(const Skeleton& skeleton, const SkeletonPose& localPose, int32_t node)
{
    const float4 q = localPose.m_X[uint32_t(node)].q;
    const Axes* axes = AxesOf(skeleton, node);
    if (axes == nullptr)
    {
        const float w = NonZeroScalar(q.w);
        return {q.x / w, q.y / w, q.z / w, 0.0f};
    }
    // The local rotation is PreQ * qd * conj(PostQ), as SetJointDoF composes it; multiplying by
    // the inverses on both sides leaves the joint's own rotation.
    const float4 qd = QuatNormalize(QuatMul(QuatMul(QuatConj(axes->m_PreQ), q), axes->m_PostQ));
    float4 angles;
    if (axes->m_Type == kEuler)
    {
        angles = EulerAngles(qd);
    }
    else
    {
        const float w = NonZeroScalar(qd.w);
        const float tx = qd.x / w;
        const float ty = qd.y / w;
        const float tz = qd.z / w;
        // SetJointDoF mixes the twist into the bends, and dividing by this term separates them
        // again. For twist-then-swing, tangents 1, 0.5 and 0.25 are written as y = 0.75 and z =
        // -0.25; here (0.75 + 0.25) / 2 = 0.5 and (-0.25 + 0.75) / 2 = 0.25 come back.
        const float twist = 1.0f + tx * tx;
        if (axes->m_Type == kTwistThenSwing)
            angles = {2.0f * std::atan(tx), 2.0f * std::atan((ty - tx * tz) / twist),
                      2.0f * std::atan((tz + tx * ty) / twist), 0.0f};
        else if (axes->m_Type == kSwingThenTwist)
            angles = {2.0f * std::atan(tx), 2.0f * std::atan((ty + tx * tz) / twist),
                      2.0f * std::atan((tz - tx * ty) / twist), 0.0f};
        else
            angles = {2.0f * std::atan(tx), 2.0f * std::atan(ty), 2.0f * std::atan(tz), 0.0f};
        // Only the sign bit counts, so -0 flips too. The flip comes before the limits because they
        // apply to the signed angle; SetJointDoF therefore scales first and flips after.
        if (std::signbit(axes->m_Sgn.x))
            angles.x = -angles.x;
        if (std::signbit(axes->m_Sgn.y))
            angles.y = -angles.y;
        if (std::signbit(axes->m_Sgn.z))
            angles.z = -angles.z;
    }
    const Limit& limit = axes->m_Limit;
    return {NormaliseByLimits(angles.x, limit.m_Min.x, limit.m_Max.x),
            NormaliseByLimits(angles.y, limit.m_Min.y, limit.m_Max.y),
            NormaliseByLimits(angles.z, limit.m_Min.z, limit.m_Max.z), 0.0f};
}

void SetJointDoF(const Skeleton& skeleton, SkeletonPose& localPose, const float4& angles, int32_t node)
{
    float4& q = localPose.m_X[uint32_t(node)].q;
    const Axes* axes = AxesOf(skeleton, node);
    if (axes == nullptr)
    {
        // A scalar part of 1 makes the angles the ratios of vector to scalar part, which is what
        // GetJointDoF reads from a node without axes.
        q = QuatNormalize({angles.x, angles.y, angles.z, 1.0f});
        return;
    }
    float4 qd;
    if (axes->m_Type == kEuler)
    {
        // The angles are radians here: neither the signs nor the limits apply.
        qd = QuatMul(QuatMul(AxisRotation(2, angles.z), AxisRotation(1, angles.y)), AxisRotation(0, angles.x));
    }
    else
    {
        const Limit& limit = axes->m_Limit;
        float tx = HalfAngleTangent(ScaleByLimits(angles.x, limit.m_Min.x, limit.m_Max.x));
        float ty = HalfAngleTangent(ScaleByLimits(angles.y, limit.m_Min.y, limit.m_Max.y));
        float tz = HalfAngleTangent(ScaleByLimits(angles.z, limit.m_Min.z, limit.m_Max.z));
        if (std::signbit(axes->m_Sgn.x))
            tx = -tx;
        if (std::signbit(axes->m_Sgn.y))
            ty = -ty;
        if (std::signbit(axes->m_Sgn.z))
            tz = -tz;
        // These are the products of a twist {tx, 0, 0, 1} and a swing {0, ty, tz, 1}, with the
        // factor applied first on the right. Their length is not 1, hence the normalisation after
        // the branches.
        if (axes->m_Type == kTwistThenSwing)
            qd = {tx, ty + tx * tz, tz - tx * ty, 1.0f};
        else if (axes->m_Type == kSwingThenTwist)
            qd = {tx, ty - tx * tz, tz + tx * ty, 1.0f};
        else
            qd = {tx, ty, tz, 1.0f};
        qd = QuatNormalize(qd);
    }
    q = QuatNormalize(QuatMul(QuatMul(axes->m_PreQ, qd), QuatConj(axes->m_PostQ)));
}

void AlignBoneAxis(const Skeleton& skeleton, const float4& reference, float4& rotation, int32_t node)
{
    const Axes* axes = AxesOf(skeleton, node);
    if (axes == nullptr)
        return;
    const float4 boneAxis{1.0f, 0.0f, 0.0f, 0.0f};
    const float4 u = QuatRotate(QuatNormalize(QuatMul(rotation, axes->m_PostQ)), boneAxis);
    const float4 v = QuatRotate(QuatNormalize(QuatMul(reference, axes->m_PostQ)), boneAxis);
    // The arc multiplies from the left because u and v are directions in the space the rotation
    // maps into. If they already agree, the arc is the identity and the rotation keeps its twist.
    rotation = QuatNormalize(QuatMul(ShortestArcRotation(u, v), rotation));
}
} // namespace motive
