/*
 * Computes the root motion of one clip between two evaluations. ComputeClipMotion samples the
 * motion channels at the previous and current times, puts them with the stored start and stop
 * transforms, and brings all four into one space by the same yaw reduction and settings. The delta
 * is then composed from them, through the clip's ends when the time wrapped, and reduced to a pure
 * turn about Y with unit scale.
 */
#include "Runtime/Animation/motive/ClipMotion.h"

#include "Runtime/Animation/motive/HumanoidCurveNames.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace motive
{
namespace
{
constexpr float kDegreesToRadians = 0.017453292f;
// Slightly under a quarter turn in radians, so the tangent of the clamped half angle stays finite
// and keeps its sign.
constexpr float kLargestHalfTurnTangentAngle = 1.5707954f;

float SignOrZero(float v)
{
    return v > 0.0f ? 1.0f : v < 0.0f ? -1.0f : 0.0f;
}
} // namespace

float4 YawRotation(const float4& q)
{
    return QuatNormalize({0.0f, q.y, 0.0f, q.w});
}

xform RigidInverse(const xform& a)
{
    xform result;
    result.q = QuatConj(a.q);
    // Undoing p -> q*p + t gives conj(q)*p - conj(q)*t, so the negated translation must be turned
    // by the inverse rotation.
    result.t = QuatRotate(result.q, -a.t);
    return result;
}

void ApplyRootMotionSettings(const ClipMuscleConstant& constant, const xform& start, const float4& offset, xform& x)
{
    // The loop-blend steps must precede the keep steps. With both set for Y and a start height of
    // 0.9, a sampled 1.1 first becomes 0.9 and then 0, leaving only the level.
    if (constant.m_LoopBlendOrientation)
        x.q = start.q;
    if (constant.m_LoopBlendPositionY)
        x.t.y = start.t.y;
    if (constant.m_LoopBlendPositionXZ)
    {
        x.t.x = start.t.x;
        x.t.z = start.t.z;
    }
    if (constant.m_KeepOriginalOrientation)
        x.q = QuatMul(QuatConj(start.q), x.q);
    if (constant.m_KeepOriginalPositionY)
        x.t.y -= start.t.y;
    if (constant.m_KeepOriginalPositionXZ)
    {
        x.t.x -= start.t.x;
        x.t.z -= start.t.z;
    }
    // The offset turns the rotation alone; the translation keeps its direction.
    x.q = QuatMul(offset, x.q);
    x.t.y += constant.m_Level;
}

float4 OrientationOffsetRotation(float degrees)
{
    const float theta = degrees * kDegreesToRadians;
    const float sum = std::fabs(theta) * 0.5f + kHalfPi;
    // This is half of theta with its sign. For 90 degrees it is about 0.785, whose tangent 1 gives
    // (0, 1, 0, 1), normalised to (0, 0.707, 0, 0.707).
    float half = SignOrZero(theta) * (sum - kHalfPi);
    half = std::clamp(half, -kLargestHalfTurnTangentAngle, kLargestHalfTurnTangentAngle);
    return QuatNormalize({0.0f, std::tan(half), 0.0f, 1.0f});
}

void ComputeClipMotion(const ClipMuscleConstant& constant, const ClipEvaluationInput& input, MotionResult& motion,
                       ClipMemory& memory)
{
    motion.m_DX = xform{};
    motion.m_MotionX = xform{};
    // The first motion channel stands for the whole group: when it has no curve, nothing is
    // sampled.
    if (constant.m_IndexArray[kMotionChannels] == -1)
        return;
    const float cycleOffset = constant.m_CycleOffset + input.m_CycleOffset;
    float previousPosition = 0.0f, currentPosition = 0.0f, loops = 0.0f;
    const float previousTime = ComputeClipTime(input.m_PreviousTime, constant.m_StartTime, constant.m_StopTime,
                                               cycleOffset, constant.m_LoopTime, input.m_Reverse, previousPosition,
                                               loops);
    const float currentTime = ComputeClipTime(input.m_Time, constant.m_StartTime, constant.m_StopTime, cycleOffset,
                                              constant.m_LoopTime, input.m_Reverse, currentPosition, loops);
    // The previous time is sampled first, so forward play moves the streamed cache on without
    // restarting it.
    xform parts[4] = {GetClipMotionX(constant, memory, previousTime), GetClipMotionX(constant, memory, currentTime),
                      constant.m_MotionStartX, constant.m_MotionStopX};
    for (xform& x : parts)
        x.q = YawRotation(x.q);
    // This must be a copy: the loop below rewrites parts[2] before it uses start for parts[3].
    const xform start = parts[2];
    const float4 offset = OrientationOffsetRotation(constant.m_OrientationOffsetY);
    for (xform& x : parts)
        ApplyRootMotionSettings(constant, start, offset, x);
    const xform& previous = parts[0];
    const xform& current = parts[1];
    motion.m_MotionX = current;
    motion.m_MotionStartX = parts[2];
    motion.m_MotionStopX = parts[3];

    xform delta = ComposeXform(RigidInverse(previous), current);
    // A change of more than half the clip counts as a wrap. From 0.9 to 0.1 the delta runs from
    // 0.9 to the stop, then from the start to 0.1; from 0.1 to 0.9 it runs back through the start
    // and in from the stop.
    if (constant.m_LoopTime && std::fabs(currentPosition - previousPosition) > 0.5f)
    {
        // Only one wrap is counted: forward across the end, or backward across the start.
        const xform& through = currentPosition < previousPosition ? parts[3] : parts[2];
        const xform& from = currentPosition < previousPosition ? parts[2] : parts[3];
        delta = ComposeXform(ComposeXform(ComposeXform(RigidInverse(previous), through), RigidInverse(from)), current);
    }
    // Blended parts contribute no motion, so their delta is set exactly, whatever the composition
    // left there.
    if (constant.m_LoopBlendPositionY)
        delta.t.y = 0.0f;
    if (constant.m_LoopBlendPositionXZ)
        delta.t.x = delta.t.z = 0.0f;
    if (constant.m_LoopBlendOrientation)
        delta.q = kIdentityQuaternion;
    // y / w is the tangent of the half turn, so a quaternion and its negation give the same
    // result: y and w both -0.707 become y 1 and w 1, a 90 degree turn. The small substitute
    // avoids dividing by zero at a half turn, and the clamp keeps the reciprocal finite.
    const float w = delta.q.w != 0.0f ? delta.q.w : 1e-6f;
    const float r = std::clamp(1.0f / w, -FLT_MAX, FLT_MAX);
    delta.q = QuatNormalize({0.0f, delta.q.y * r, 0.0f, 1.0f});
    delta.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
    motion.m_DX = delta;
}
} // namespace motive
