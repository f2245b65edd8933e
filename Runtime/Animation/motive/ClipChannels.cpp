/*
 * Turns a normalised time into a time inside a clip and reads transforms at such a time through
 * the constant's index array. ComputeClipTime comes first; the motion, root and goal getters then
 * take its result and differ only in the channel they start from. Streamed curves are read through
 * the ClipMemory the caller passes, so consecutive reads at one time share the same cached keys.
 */
#include "Runtime/Animation/motive/ClipChannels.h"

#include "Runtime/Animation/motive/HumanoidCurveNames.h"

#include <algorithm>
#include <cmath>

namespace motive
{
namespace
{
xform SampleTransformChannels(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime, int first)
{
    // The identity's value of each channel: T.x to Q.z are 0, Q.w is 1.
    float values[kChannelsPerTransform] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    const Clip* clip = constant.m_Clip.Get();
    if (clip != nullptr)
    {
        const ClipInput input{clipTime};
        for (int i = 0; i < kChannelsPerTransform; ++i)
        {
            // Without a curve the channel keeps its preset, so a clip with translation alone still
            // yields a valid rotation.
            const int32_t curve = constant.m_IndexArray[size_t(first + i)];
            if (curve != -1)
                values[i] = EvaluateClipAtIndex(*clip, input, memory, uint32_t(curve));
        }
    }
    xform x;
    x.t = float4(values[0], values[1], values[2], 0.0f);
    const float length = values[3] * values[3] + values[4] * values[4] + values[5] * values[5] + values[6] * values[6];
    // length is the squared norm; zero, infinite or NaN samples leave x.q at its default instead
    // of dividing by them.
    if (length > 0.0f && std::isfinite(length))
    {
        const float inverse = 1.0f / std::sqrt(length);
        x.q = float4(values[3] * inverse, values[4] * inverse, values[5] * inverse, values[6] * inverse);
    }
    return x;
}
} // namespace

float ComputeClipTime(float normalizedTime, float startTime, float stopTime, float cycleOffset, bool loop,
                      bool reverse, float& position, float& loops)
{
    float whole = 0.0f;
    // With start 1, stop 3, time 2.25 and offset 0.5, the sum 2.75 splits into loops 2 and
    // fraction 0.75, giving 2.5, or 1.5 when reversed.
    const float fraction = std::modf(normalizedTime + cycleOffset, &whole);
    loops = whole;
    // A clip that does not loop ignores cycleOffset for its place, though loops still counts it.
    float u = std::clamp(normalizedTime, 0.0f, 1.0f);
    if (loop)
        u = fraction;
    if (reverse)
        u = 1.0f - u;
    position = u;
    return startTime + (stopTime - startTime) * u;
}

xform GetClipMotionX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime)
{
    return SampleTransformChannels(constant, memory, clipTime, kMotionChannels);
}

xform GetClipRootX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime)
{
    return SampleTransformChannels(constant, memory, clipTime, kRootChannels);
}

xform GetClipGoalX(const ClipMuscleConstant& constant, ClipMemory& memory, float clipTime, int goal)
{
    return SampleTransformChannels(constant, memory, clipTime, kGoalChannels + kChannelsPerTransform * goal);
}

void ComputePreviousRootAndFeet(const ClipMuscleConstant& constant, const ClipEvaluationInput& input,
                                MotionResult& motion, ClipMemory& memory)
{
    float position = 0.0f;
    float loops = 0.0f;
    const float time = ComputeClipTime(input.m_PreviousTime, constant.m_StartTime, constant.m_StopTime,
                                       constant.m_CycleOffset + input.m_CycleOffset, constant.m_LoopTime,
                                       input.m_Reverse, position, loops);
    // All three reads use one time, so the streamed cache advances at most once.
    motion.m_PrevRootX = GetClipRootX(constant, memory, time);
    motion.m_PrevLeftFootX = GetClipGoalX(constant, memory, time, 0);
    motion.m_PrevRightFootX = GetClipGoalX(constant, memory, time, 1);
}
} // namespace motive
