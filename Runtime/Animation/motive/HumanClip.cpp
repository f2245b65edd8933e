/*
 * Turns the sampled curve values of a humanoid clip into a pose and into its root motion. Values
 * reach the pose through the channel table, while the motion transforms come either from the
 * clip's motion curves or from BodyMotion, and both sources feed the same later steps.
 * EvaluateHumanClip reads the previous root and feet out of the motion result before it overwrites
 * them, so these must be filled in beforehand. It applies the loop correction, moves everything
 * into the frame of the motion, takes the delta and the target, and mirrors near the end.
 */
#include "Runtime/Animation/motive/HumanClip.h"

#include "Runtime/Animation/motive/ClipMotion.h"
#include "Runtime/Animation/motive/HumanPoseOperations.h"
#include "Runtime/Animation/motive/HumanoidCurveNames.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace motive
{
namespace
{
// Target indices build on each other: from 1 up the body's offset is added to the motion target,
// and from 2 up a goal as well, so index 3 means goal 1.
constexpr int kTargetBody = 1;
constexpr int kFirstTargetGoal = 2;

// Channel k's value through the clip's channel table, or its default.
template <class Read> float ChannelValue(const ClipMuscleConstant& constant, int k, float fallback, const Read& read)
{
    // An entry of -1 marks a channel without a curve; it must be tested before the cast, which
    // would turn it into a huge index.
    const int32_t curve = constant.m_IndexArray[size_t(k)];
    return curve == -1 ? fallback : read(uint32_t(curve));
}

// Reads seven channels in a row from first: three of translation, then the rotation's x, y, z, w.
// The default of 1 for w makes a clip without rotation curves give the identity, not a zero
// quaternion that cannot be normalised.
template <class Read> xform ChannelTransform(const ClipMuscleConstant& constant, int first, const Read& read)
{
    xform x;
    x.t = float4(ChannelValue(constant, first, 0.0f, read), ChannelValue(constant, first + 1, 0.0f, read),
                 ChannelValue(constant, first + 2, 0.0f, read), 0.0f);
    x.q = QuatNormalize({ChannelValue(constant, first + 3, 0.0f, read), ChannelValue(constant, first + 4, 0.0f, read),
                         ChannelValue(constant, first + 5, 0.0f, read), ChannelValue(constant, first + 6, 1.0f, read)});
    return x;
}

template <class Read> void FillPose(const ClipMuscleConstant& constant, const Read& read, HumanPose& pose)
{
    pose.m_RootX = ChannelTransform(constant, kRootChannels, read);
    for (size_t g = 0; g < kHumanGoalCount; ++g)
    {
        const xform x = ChannelTransform(constant, kGoalChannels + kChannelsPerTransform * int(g), read);
        // Translation and rotation are assigned one by one, since copying the whole transform
        // would also replace the goal's scale.
        pose.m_GoalArray[g].m_X.t = x.t;
        pose.m_GoalArray[g].m_X.q = x.q;
    }
    for (size_t i = 0; i < kHumanDoFCount; ++i)
        pose.m_DoFArray[i] = ChannelValue(constant, kBodyMuscleChannels + int(i), 0.0f, read);
    for (size_t i = 0; i < kHandDoFCount; ++i)
    {
        pose.m_LeftHandPose.m_DoFArray[i] = ChannelValue(constant, kLeftHandChannels + int(i), 0.0f, read);
        pose.m_RightHandPose.m_DoFArray[i] = ChannelValue(constant, kRightHandChannels + int(i), 0.0f, read);
    }
}

// a composed with b, the result's scale 1: the transforms whose scale the clip evaluation drops.
xform ComposeRigid(const xform& a, const xform& b)
{
    xform result = ComposeXform(a, b);
    result.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
    return result;
}

xform WithUnitScale(xform x)
{
    x.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
    return x;
}

// The frame's delta in tangent form: w kept non-negative, and for a clip that
// derives its motion from the body only the turn about Y and the movement its
// loop-blend settings leave.
xform CleanDelta(const ClipMuscleConstant& constant, xform delta, bool bodyDerived)
{
    const float w = delta.q.w != 0.0f ? delta.q.w : 1e-6f;
    // The reciprocal of a tiny w can overflow to infinity, and infinity times a zero component
    // would be NaN; the clamp prevents that.
    const float r = std::clamp(1.0f / w, -FLT_MAX, FLT_MAX);
    float4 v{delta.q.x * r, delta.q.y * r, delta.q.z * r, 1.0f};
    if (bodyDerived)
    {
        // With x and z gone from the tangent form, normalising leaves just the turn about Y.
        v.x = v.z = 0.0f;
        if (constant.m_LoopBlendPositionY)
            delta.t.y = 0.0f;
        if (constant.m_LoopBlendPositionXZ)
            delta.t.x = delta.t.z = 0.0f;
        if (constant.m_LoopBlendOrientation)
            v.y = 0.0f;
    }
    delta.q = QuatNormalize(v);
    delta.s = float4(1.0f, 1.0f, 1.0f, 1.0f);
    return delta;
}

// x composed with step n times (none below 1), by squaring: a target time
// far ahead costs a few dozen products, not one per cycle. The step is rigid,
// so the grouping does not change the result.
xform Advance(xform x, xform step, float n)
{
    // Written as a negated test so that a NaN also returns x unchanged.
    if (!(n >= 1.0f))
        return x;
    // The fraction is dropped, so 2.9 gives two steps. The cap keeps the cast within 64 bits, as
    // converting a larger float is undefined.
    uint64_t count = n < 1e18f ? uint64_t(n) : uint64_t(1e18f);
    // Each round handles one bit of count while step doubles its reach: for 5 (binary 101) x takes
    // the single step, skips the double one and takes the fourfold one. Powers of one step
    // commute, so low bits may go first.
    for (; count != 0; count >>= 1)
    {
        if ((count & 1) != 0)
            x = ComposeXform(x, step);
        step = ComposeXform(step, step);
    }
    return x;
}
} // namespace

// The values are indexed by curve number, not by channel, so the array must cover every curve the
// channel table names.
void GetHumanPoseFromValues(const ClipMuscleConstant& constant, const float* values, HumanPose& pose)
{
    FillPose(constant, [values](uint32_t curve) { return values[curve]; }, pose);
}

void GetHumanPoseFromStartValues(const ClipMuscleConstant& constant, const ValueDelta* deltas, HumanPose& pose)
{
    FillPose(constant, [deltas](uint32_t curve) { return deltas[curve].m_Start; }, pose);
}

// One mapped channel is enough: EvaluateHumanClip then reads the motion from the clip and does not
// use BodyMotion at all.
bool HasMotionCurves(const ClipMuscleConstant& constant)
{
    for (int i = 0; i < kChannelsPerTransform; ++i)
        if (constant.m_IndexArray[size_t(kMotionChannels + i)] != -1)
            return true;
    return false;
}

int GetClipCurveCount(const ClipMuscleConstant& constant)
{
    const Clip* clip = constant.m_Clip.Get();
    return clip != nullptr ? int(CountClipCurves(*clip)) : 0;
}

// Solves x composed with b = a for x. The clip's delta pose leads from the end back to the start,
// so start times inverse delta gives the end transform without sampling the clip there.
void XformMulInverse(xform& out, const xform& a, const xform& b)
{
    out = ComposeXform(a, InvertXform(b));
}

// m_Start is computed by Project, which reads m_Constant, so the member declared first must stay
// ahead of it. The constant is held by reference and has to outlive this object.
BodyMotion::BodyMotion(const ClipMuscleConstant& constant)
    : m_Constant(constant), m_Offset(OrientationOffsetRotation(constant.m_OrientationOffsetY)),
      m_Start(Project(constant.m_StartX, constant.m_LeftFootStartX, constant.m_RightFootStartX))
{
}

xform BodyMotion::Project(xform body, const xform& leftFoot, const xform& rightFoot) const
{
    if (m_Constant.m_HeightFromFeet)
    {
        // Foot heights need the body's full rotation and scale, so they are taken before the
        // rotation is reduced to its turn about Y below.
        const float left = (body.t + QuatRotate(body.q, body.s * leftFoot.t)).y;
        const float right = (body.t + QuatRotate(body.q, body.s * rightFoot.t)).y;
        // The lowest of the three wins: with an upright body at 1.0 and feet 0.9 and 0.7 below it,
        // the height becomes 0.1.
        body.t.y = std::min({body.t.y, left, right});
    }
    body.q = YawRotation(body.q);
    return body;
}

xform BodyMotion::Derive(xform body, const xform& leftFoot, const xform& rightFoot) const
{
    body = Project(body, leftFoot, rightFoot);
    ApplyRootMotionSettings(m_Constant, m_Start, m_Offset, body);
    return body;
}

void EvaluateHumanClip(const ClipMuscleConstant& constant, const ClipEvaluationInput& input, const float* values,
                       MotionResult& motion, HumanPose& pose, ClipMemory& memory)
{
    // The clip's own offset and the caller's add up, and the sum applies to the previous, current
    // and target times alike.
    const float cycleOffset = constant.m_CycleOffset + input.m_CycleOffset;
    const auto clipTime = [&](float normalizedTime, float& position, float& loops) {
        return ComputeClipTime(normalizedTime, constant.m_StartTime, constant.m_StopTime, cycleOffset,
                               constant.m_LoopTime, input.m_Reverse, position, loops);
    };
    float previousPosition = 0.0f, currentPosition = 0.0f, previousLoops = 0.0f, currentLoops = 0.0f;
    const float previousTime = clipTime(input.m_PreviousTime, previousPosition, previousLoops);
    const float currentTime = clipTime(input.m_Time, currentPosition, currentLoops);
    // Two mirror requests cancel out: the result is mirrored when exactly one of the clip and the
    // input asks for it.
    const bool mirror = input.m_Mirror != constant.m_Mirror;
    const HumanPose& deltaPose = constant.m_DeltaPose;

    xform endBody;
    XformMulInverse(endBody, constant.m_StartX, deltaPose.m_RootX);
    GetHumanPoseFromValues(constant, values, pose);
    // Kept aside because the loop blend and the change of frame below both overwrite the pose's
    // root, while later steps still need the sampled one.
    const xform root = pose.m_RootX;

    // The target: at the clip's end, or sampled at the target time.
    const bool targetAtEnd = input.m_TargetTime == 1.0f;
    // These values serve a target at the clip's end: a position of 1 takes the full loop
    // correction. Any other target time replaces all three.
    float targetPosition = 1.0f, targetLoops = 0.0f;
    float targetTime = constant.m_StopTime;
    if (!targetAtEnd)
        targetTime = clipTime(input.m_TargetTime, targetPosition, targetLoops);
    const xform targetBody = targetAtEnd ? endBody : GetClipRootX(constant, memory, targetTime);
    int targetGoal = -1;
    xform goalAtTarget;
    // Goals come in left and right pairs, so flipping the lowest bit changes sides: index 4 is
    // goal 2, or goal 3 when mirrored.
    if (input.m_TargetIndex >= kFirstTargetGoal)
    {
        // Mirrored, the other side's foot or hand is the one that ends where the target is.
        targetGoal = (input.m_TargetIndex - kFirstTargetGoal) ^ (mirror ? 1 : 0);
        goalAtTarget = GetClipGoalX(constant, memory, targetTime, targetGoal);
    }

    // The motion transforms: previous, current, start, end and the target's.
    const bool bodyDerived = !HasMotionCurves(constant);
    xform previous, current, start, end, target;
    if (!bodyDerived)
    {
        previous = GetClipMotionX(constant, memory, previousTime);
        current = GetClipMotionX(constant, memory, currentTime);
        start = constant.m_MotionStartX;
        end = constant.m_MotionStopX;
        target = targetAtEnd ? end : GetClipMotionX(constant, memory, targetTime);
    }
    else
    {
        const BodyMotion body(constant);
        xform endLeftFoot, endRightFoot;
        XformMulInverse(endLeftFoot, constant.m_LeftFootStartX, deltaPose.m_GoalArray[0].m_X);
        XformMulInverse(endRightFoot, constant.m_RightFootStartX, deltaPose.m_GoalArray[1].m_X);
        // The motion result still holds the previous feet relative to the previous root here, as
        // Derive expects; further down they are replaced by feet in the frame of the motion.
        previous = body.Derive(motion.m_PrevRootX, motion.m_PrevLeftFootX, motion.m_PrevRightFootX);
        current = body.Derive(root, pose.m_GoalArray[0].m_X, pose.m_GoalArray[1].m_X);
        // The start goes through Derive as well, because the start BodyMotion keeps has not had
        // the root-motion settings applied.
        start = body.Derive(constant.m_StartX, constant.m_LeftFootStartX, constant.m_RightFootStartX);
        end = body.Derive(endBody, endLeftFoot, endRightFoot);
        target = body.Derive(targetBody, GetClipGoalX(constant, memory, targetTime, 0),
                             GetClipGoalX(constant, memory, targetTime, 1));
    }

    // The pose and the previous feet in the frame of their motion; a blended
    // loop adds the share of its end-to-start correction its position has reached.
    const bool loopBlend = constant.m_LoopTime && constant.m_LoopBlend;
    xform currentCorrection, previousCorrection, targetCorrection;
    if (loopBlend)
    {
        // The body relative to the motion at the start, seen from the same at the end (unit scale).
        const xform rootCorrection = ComposeRigid(
            ComposeXform(ComposeXform(RigidInverse(endBody), WithUnitScale(end)), RigidInverse(start)),
            constant.m_StartX);
        // The position serves as the weight: a quarter into the cycle adds a quarter of the
        // correction, and the end adds all of it, so that the last frame meets the first.
        currentCorrection = WeightXform(rootCorrection, currentPosition);
        previousCorrection = WeightXform(rootCorrection, previousPosition);
        targetCorrection = WeightXform(rootCorrection, targetPosition);
        HumanPose weighted;
        ScaleHumanPose(weighted, deltaPose, currentPosition);
        // This settles the muscles and the goals. The root it also changes is replaced just below
        // from the saved root and its own correction.
        ComposeHumanPoses(pose, pose, weighted);
    }
    const xform newRoot = ComposeRigid(RigidInverse(current), ComposeXform(root, currentCorrection));
    pose.m_RootX = newRoot;
    // Goals are sampled relative to the body; this moves them into the frame of the motion. Derive
    // needs them relative to the body, so it has to run before this loop.
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_X = ComposeXform(newRoot, goal.m_X);

    // The same recipe as for the current root, with the previous motion and the previous
    // position's correction.
    xform previousFrame =
        ComposeRigid(RigidInverse(previous), ComposeXform(WithUnitScale(motion.m_PrevRootX), previousCorrection));
    xform leftFoot = motion.m_PrevLeftFootX, rightFoot = motion.m_PrevRightFootX;
    if (loopBlend)
    {
        leftFoot = ComposeXform(leftFoot, WeightXform(deltaPose.m_GoalArray[0].m_X, previousPosition));
        rightFoot = ComposeXform(rightFoot, WeightXform(deltaPose.m_GoalArray[1].m_X, previousPosition));
    }
    motion.m_PrevLeftFootX = ComposeXform(previousFrame, leftFoot);
    motion.m_PrevRightFootX = ComposeXform(previousFrame, rightFoot);

    // The delta: direct, or run through the loop's end or start when the time wrapped.
    xform delta;
    if (constant.m_LoopTime)
    {
        // A jump of more than half a cycle counts as a wrap, so 0.9 to 0.1 is a forward step
        // through the end. With motion running from 0 to 10 and going from 9 to 1, the delta is 1
        // up to the end plus 1 from the start, 2 in all rather than -8.
        if (std::fabs(currentPosition - previousPosition) > 0.5f)
        {
            const bool forward = currentPosition < previousPosition;
            delta = ComposeXform(ComposeXform(ComposeXform(RigidInverse(previous), forward ? end : start),
                                              RigidInverse(forward ? start : end)),
                                 current);
        }
        else if (currentPosition != previousPosition)
            delta = ComposeXform(RigidInverse(previous), current);
    }
    else if (input.m_PreviousTime != input.m_Time)
        delta = ComposeXform(RigidInverse(previous), current);
    delta = CleanDelta(constant, delta, bodyDerived);

    // The target body part at the target time, relative to the current motion.
    xform relativeBody = ComposeXform(RigidInverse(target), targetBody);
    if (loopBlend)
    {
        relativeBody = ComposeXform(relativeBody, targetCorrection);
        if (targetGoal != -1)
            goalAtTarget =
                ComposeXform(goalAtTarget, WeightXform(deltaPose.m_GoalArray[size_t(targetGoal)].m_X, targetPosition));
        // A target in a later cycle is reached after that many cycles of motion.
        const float cycles = (targetAtEnd ? 0.0f : targetLoops) - currentLoops;
        // Start to end is the motion of one cycle: a target in loop 3 seen from loop 1 adds two of
        // them. Zero or negative counts leave the target where it is.
        target = Advance(target, ComposeXform(RigidInverse(start), WithUnitScale(end)), cycles);
    }
    xform targetX = ComposeRigid(RigidInverse(current), target);

    if (mirror)
    {
        MirrorHumanPose(pose);
        delta = MirrorXform(delta, nullptr);
        // Reflection alone leaves a foot or hand with the axes of the side it came from; a half
        // turn about Y for feet and about Z for hands brings them to the other side's.
        const float4 footTurn{0.0f, 1.0f, 0.0f, 0.0f};
        const float4 handTurn{0.0f, 0.0f, 1.0f, 0.0f};
        // Saved first, because the next line overwrites the left foot that the right one is made
        // from.
        const xform left = motion.m_PrevLeftFootX;
        motion.m_PrevLeftFootX = MirrorXform(motion.m_PrevRightFootX, &footTurn);
        motion.m_PrevRightFootX = MirrorXform(left, &footTurn);
        targetX = MirrorXform(targetX, nullptr);
        relativeBody = MirrorXform(relativeBody, nullptr);
        if (targetGoal != -1)
            goalAtTarget = MirrorXform(goalAtTarget, targetGoal < 2 ? &footTurn : &handTurn);
    }
    // The body's offset has to come before the goal, as the goal is relative to the body. Both
    // were mirrored above, together with the target they extend.
    if (input.m_TargetIndex >= kTargetBody)
        targetX = ComposeXform(targetX, relativeBody);
    if (targetGoal != -1)
        targetX = ComposeXform(targetX, goalAtTarget);

    motion.m_TargetX = WithUnitScale(targetX);
    motion.m_DX = delta;
    // The motion transform is stored as the clip gives it, without mirroring, unlike the delta and
    // the target.
    motion.m_MotionX = WithUnitScale(current);
}
} // namespace motive
