#include "Runtime/Animation/motive/HumanRootMotion.h"

#include <algorithm>
#include <cmath>

namespace motive
{
namespace
{
// Below these the foot may not move at all; above the upper ones it may move twice as fast.
constexpr float kStillSpeed = 0.1f;
constexpr float kFastSpeed = 1.0f;
constexpr float kStillAngularSpeed = 0.17453292f;
constexpr float kFastAngularSpeed = 1.7453293f;

float Lane(const float4& v, int lane)
{
    return (&v.x)[lane];
}

float& Lane(float4& v, int lane)
{
    return (&v.x)[lane];
}

float SpeedLimit(float x, float still, float fast)
{
    if (x <= still)
        return 0.0f;
    return x > fast ? 2.0f * x : x;
}

// A scalar part of exactly 0 is read as a tiny one, so the vector stays finite.
float NonZero(float w)
{
    return w == 0.0f ? 1e-6f : w;
}

xform ScaledDelta(const xform& delta, float scale)
{
    xform d = delta;
    d.t = d.t * scale;
    return d;
}

void MeasureFoot(const xform& previous, const xform& now, float deltaTime, float& speed, float& angularSpeed)
{
    const float4 moved = Reciprocal(previous.s) * QuatRotate(QuatConj(previous.q), now.t - previous.t);
    speed = std::max(speed, Length3(moved) / deltaTime);
    const float turn = Length3(RotationVector(QuatNormalize(QuatMul(QuatConj(previous.q), now.q))));
    angularSpeed = std::max(angularSpeed, turn / deltaTime);
}
} // namespace

float4 RotationVector(const float4& q)
{
    const float w = NonZero(q.w);
    return {2.0f * std::atan(q.x / w), 2.0f * std::atan(q.y / w), 2.0f * std::atan(q.z / w), 0.0f};
}

float4 RotationFromVector(const float4& v)
{
    auto tangent = [](float angle) { return std::tan(std::clamp(angle * 0.5f, kLowestHalfAngle, kHighestHalfAngle)); };
    return QuatNormalize({tangent(v.x), tangent(v.y), tangent(v.z), 1.0f});
}

void UpdateFootSpeedMaxima(const MotionResult& motion, const HumanPose& pose, float deltaTime, float4& maxima)
{
    if (deltaTime == 0.0f)
        return;
    MeasureFoot(motion.m_PrevLeftFootX, ComposeXform(motion.m_DX, pose.m_GoalArray[kLeftFootGoal].m_X), deltaTime,
                Lane(maxima, kLeftFootSpeed), Lane(maxima, kLeftFootAngularSpeed));
    MeasureFoot(motion.m_PrevRightFootX, ComposeXform(motion.m_DX, pose.m_GoalArray[kRightFootGoal].m_X), deltaTime,
                Lane(maxima, kRightFootSpeed), Lane(maxima, kRightFootAngularSpeed));
}

void UpdateFeetPivot(const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarFrameOutput& output,
                     AvatarMemory& memory, AvatarScratch& scratch)
{
    MotionResult& motion = *output.m_Motion;
    if (!memory.m_FirstEval)
    {
        const float4 previous =
            motion.m_PrevLeftFootX.t + (motion.m_PrevRightFootX.t - motion.m_PrevLeftFootX.t) * memory.m_PivotWeight;
        float4 shift = (memory.m_Pivot - previous) * input.m_FeetPivotWeight;
        shift.y = 0.0f;
        motion.m_DX.t = motion.m_DX.t + QuatRotate(motion.m_DX.q, motion.m_DX.s * shift);
    }
    const float left = Lane(scratch.m_FootSpeedMaxima, kLeftFootSpeed);
    const float right = Lane(scratch.m_FootSpeedMaxima, kRightFootSpeed);
    memory.m_PivotWeight = std::clamp((left + 0.25f) / (left + right + 0.5f), 0.0f, 1.0f);
    const HumanPose& pose = *output.m_HumanPose;
    const float4& leftFoot = pose.m_GoalArray[kLeftFootGoal].m_X.t;
    memory.m_Pivot = leftFoot + (pose.m_GoalArray[kRightFootGoal].m_X.t - leftFoot) * memory.m_PivotWeight;
    scratch.m_BodyX = ComposeXform(memory.m_AvatarX, ScaledDelta(motion.m_DX, avatar.m_Human->m_Scale));
}

void AccumulateRootMotion(const AvatarConstant& avatar, const AvatarFrameInput&, AvatarFrameOutput& output,
                          AvatarMemory& memory)
{
    const bool human = IsHumanAvatar(avatar);
    if (!human && !HasRootMotion(avatar))
        return;
    const float scale = human ? avatar.m_Human->m_Scale : 1.0f;
    memory.m_AvatarX = ComposeXform(memory.m_AvatarX, ScaledDelta(output.m_Motion->m_DX, scale));
}

void StabilizeFoot(bool left, const AvatarConstant& avatar, const AvatarFrameInput& input, AvatarMemory& memory,
                   const AvatarScratch& scratch, AvatarFrameOutput& output)
{
    HumanGoal& goal = output.m_HumanPose->m_GoalArray[left ? kLeftFootGoal : kRightFootGoal];
    xform& foot = left ? memory.m_LeftFootX : memory.m_RightFootX;
    goal.m_WeightT = 1.0f;
    goal.m_WeightR = 1.0f;
    const float dt = input.m_DeltaTime;
    // A frame that takes no time (a paused animator) has no speeds to limit by.
    if (input.m_StabilizeFeet && !memory.m_FirstEval && dt > 0.0f)
    {
        const xform& body = scratch.m_BodyX;
        const float bodySpeed = Length3(body.t - memory.m_AvatarX.t) / dt;
        const float bodyTurn =
            Length3(RotationVector(QuatNormalize(QuatMul(QuatConj(memory.m_AvatarX.q), body.q)))) / dt;
        const float4& maxima = scratch.m_FootSpeedMaxima;

        const float limit =
            SpeedLimit(bodySpeed + Lane(maxima, left ? kLeftFootSpeed : kRightFootSpeed), kStillSpeed, kFastSpeed);
        const float4 step = goal.m_X.t - foot.t;
        const float speed = Length3(step) / dt;
        if (speed > 0.0f)
            foot.t = foot.t + step * (std::min(limit, speed) / speed);

        const float angularLimit =
            SpeedLimit(bodyTurn + Lane(maxima, left ? kLeftFootAngularSpeed : kRightFootAngularSpeed),
                       kStillAngularSpeed, kFastAngularSpeed);
        const float4 turn = RotationVector(QuatMul(QuatConj(foot.q), goal.m_X.q));
        const float angularSpeed = Length3(turn) / dt;
        if (angularSpeed > 0.0f)
            foot.q = QuatMul(foot.q, RotationFromVector(turn * (std::min(angularLimit, angularSpeed) / angularSpeed)));
        goal.m_X.t = foot.t;
        goal.m_X.q = foot.q;
        goal.m_X.s = foot.s;
    }
    const float spacing = (left ? -1.0f : 1.0f) * avatar.m_Human->m_Scale * avatar.m_Human->m_FeetSpacing;
    float4 aside = QuatRotate(goal.m_X.q, {0.0f, 0.0f, spacing, 0.0f});
    aside.y = 0.0f;
    goal.m_X.t = goal.m_X.t + aside;
}
} // namespace motive
