/*
 * Advances one playing clip: its time, its weight and the events passed on the way. UpdateTime
 * moves the unwrapped m_Time, lets FireEventPasses fold it into m_WrappedTime while FireEvents
 * walks the event list, then runs the fades, which may stop the state. Handlers can change speed
 * or time in the middle of a walk; m_CursorState is how the walk notices, and how the next one
 * knows whether m_EventCursor still holds. Blending reads the wrapped time, the weight and the
 * curve table that Animation fills.
 */
#include "Runtime/Animation/AnimationState.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/GameTimeSource.h"

#include <cmath>
#include <limits>

namespace
{
constexpr float kEndless = std::numeric_limits<float>::infinity();
// Fade times at or below this are taken as none: the weight jumps in one update.
constexpr float kMinimumFadeTime = 0.001f;
constexpr float kInstantFadeSpeed = 100000.0f;
// A negative cycle quotient is rounded towards minus infinity by truncating it less one.
constexpr float kCycleRounding = 0.99999994f;

// Zero is a sign of its own, so stopping or starting playback counts as a change of direction.
int SignOf(float value)
{
    return value > 0.0f ? 1 : (value < 0.0f ? -1 : 0);
}

// The number of whole clip spans from the start to x.
int CycleOf(double x, float start, float length)
{
    // Truncation alone would put a quotient of -0.25 in cycle 0 along with 0.25. The rounding term
    // makes it about -1.25, hence cycle -1, so odd and even runs alternate below the start too.
    const float quotient = float((x - double(start)) / double(length));
    return quotient >= 0.0f ? int(quotient) : int(quotient - kCycleRounding);
}

bool IsOdd(int value)
{
    return (value & 1) != 0;
}

float LoopedTime(double time, float start, float length)
{
    // Subtracted in double, and only the result narrowed. Range 1 to 3: time 6.5 gives a = 5.5,
    // less two spans 1.5, so 2.5; time 0.5 gives a = -0.5, whose floor is -1, so 2.5 as well.
    const float a = float(time - double(start));
    return start + (a - length * std::floor(a / length));
}

// One period is up and back, two spans long. Range 0 to 2: time 2.5 is 0.5 past the turn and gives
// 1.5; time 4.5 is in the next period and gives 0.5.
float PingPongTime(double time, float start, float length)
{
    const float a = float(time - double(start));
    const float twice = 2.0f * length;
    return start + (length - std::fabs((a - twice * std::floor(a / twice)) - length));
}
} // namespace

// The stop lies outside the half-open range: a loop folds it to the start, while ping-pong and the
// clamping modes give the stop. Other modes return an outside time unchanged.
float WrapAnimationTime(float time, std::pair<float, float> range, int wrapMode)
{
    const float start = range.first;
    const float stop = range.second;
    const bool clamps = wrapMode == kWrapOnce || wrapMode == kWrapClampForever;
    if (time >= stop && clamps)
        return stop;
    if (time < start && clamps)
        return start;
    if (time >= start && time < stop)
        return time;
    if (wrapMode != kWrapLoop && wrapMode != kWrapPingPong)
        return time;
    const float length = stop - start;
    // An empty (or inverted) range has nowhere to fold to but its start.
    if (!(length > 0.0f))
        return start;
    return wrapMode == kWrapLoop ? LoopedTime(time, start, length) : PingPongTime(time, start, length);
}

AnimationState::AnimationState() = default;

AnimationState::~AnimationState()
{
    Cleanup();
}

// The state joins the clip's list of states through m_ClipNode and starts disabled with no weight.
// Without a clip, the name and range stay as they were.
void AnimationState::Init(const std::string& name, AnimationClip* clip, double globalTime, int wrapMode, bool isClone)
{
    m_IsClone = isClone;
    m_Clip = clip;
    if (clip != nullptr)
    {
        m_ClipRange = clip->GetRange();
        clip->GetStates().push_back(m_ClipNode);
        m_Name = name;
        m_ClipHasEvents = clip->HasEvents();
    }
    m_EventCursor = -1;
    m_Weight = 0.0f;
    m_WrappedTime = 0.0f;
    m_Time = 0.0;
    m_LastGlobalTime = globalTime;
    m_Layer = 0;
    m_Speed = 1.0f;
    m_SyncedSpeed = 1.0f;
    m_FadeOutLength = 0.0f;
    m_Fading = false;
    m_Enabled = false;
    m_StopWhenFadedOut = false;
    m_AutoCleanup = false;
    m_AutoFadeOutStarted = false;
    m_MarkedForRemoval = false;
    m_CursorState = CursorState::kSeek;
    SetWrapMode(wrapMode);
    m_Time = 0.0;
    m_WrappedTime = WrapAnimationTime(0.0f, m_ClipRange, m_WrapMode);
    m_CursorState = CursorState::kSeek;
    m_DirtyMask = kDirtyRebind | kDirtySort;
}

void AnimationState::Cleanup()
{
    m_Clip = nullptr;
    ReleaseCurves();
    m_ClipNode.RemoveFromList();
    m_Name.clear();
    m_ParentName.clear();
    ReleaseScriptWrapper();
}

void AnimationState::SetEnabled(bool enabled)
{
    // A state that starts playing counts its time from now, not from when it last played.
    if (enabled && !m_Enabled)
        m_LastGlobalTime = GetGameTime();
    m_Enabled = enabled;
}

// The given time is kept unfolded beside its wrapped copy. The seek mark does two jobs: the next
// event walk looks up its cursor afresh, and a walk in progress learns that its handler moved the
// time.
void AnimationState::SetTime(float seconds)
{
    m_Time = seconds;
    m_WrappedTime = WrapAnimationTime(seconds, m_ClipRange, m_WrapMode);
    m_CursorState = CursorState::kSeek;
}

float AnimationState::GetNormalizedTime() const
{
    return m_ClipRange.second > 0.0f ? float(m_Time) / m_ClipRange.second : 0.0f;
}

float AnimationState::GetNormalizedSpeed() const
{
    return m_ClipRange.second > 0.0f ? m_Speed / m_ClipRange.second : 0.0f;
}

void AnimationState::SetSpeed(float speed)
{
    if (m_CursorState == CursorState::kParked)
    {
        // Playback stopped at an event: the cursor steps past it in the new direction.
        if (speed != 0.0f)
        {
            // Without this step the event that stopped playback would fire again. Odd ping-pong
            // runs walk the list against the speed: range 0 to 2, time 3, speed 1 is cycle 1, so
            // the cursor steps down.
            int direction = speed > 0.0f ? 1 : -1;
            const float length = m_ClipRange.second - m_ClipRange.first;
            if (m_WrapMode == kWrapPingPong && length > 0.0f &&
                IsOdd(int(std::floor((m_Time - double(m_ClipRange.first)) / double(length)))))
                direction = -direction;
            m_EventCursor += direction;
            m_CursorState = CursorState::kValid;
        }
    }
    else if (SignOf(m_Speed) != SignOf(speed))
    {
        // The cursor names the next event in the old direction, which no longer holds after a
        // turn. A change of pace, say from 1 to 2, keeps it.
        m_CursorState = CursorState::kSeek;
    }
    m_Speed = speed;
    m_SyncedSpeed = speed;
    UpdateFadeOutEnd();
}

void AnimationState::SetNormalizedSpeed(float value)
{
    m_Speed = value * m_ClipRange.second;
    m_SyncedSpeed = m_Speed;
}

void AnimationState::SetLayer(int layer)
{
    m_Layer = layer;
    m_DirtyMask |= kDirtySort;
}

void AnimationState::SetWrapMode(int wrapMode)
{
    m_WrapMode = wrapMode;
    m_WrappedTime = WrapAnimationTime(float(m_Time), m_ClipRange, m_WrapMode);
    UpdateFadeOutEnd();
}

// Over 0 to 2, playing once ends at 2 forwards and at 0 backwards; speed 0 counts as forwards. The
// other modes have no end, hence infinity. Speed, range and wrap mode must be set first.
void AnimationState::UpdateFadeOutEnd()
{
    const bool forward = m_Speed >= 0.0f;
    if (m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce)
        m_FadeOutEnd = forward ? m_ClipRange.second : m_ClipRange.first;
    else
        m_FadeOutEnd = forward ? kEndless : -kEndless;
}

// Rewinds and disables but leaves the weight alone. Stopping a state that is already disabled does
// not mark it for removal.
void AnimationState::Stop()
{
    if (m_Enabled && m_AutoCleanup)
        m_MarkedForRemoval = true;
    m_Enabled = false;
    m_Time = 0.0;
    m_WrappedTime = WrapAnimationTime(0.0f, m_ClipRange, m_WrapMode);
    m_Fading = false;
    m_StopWhenFadedOut = false;
    m_CursorState = CursorState::kSeek;
}

void AnimationState::SetWeightTarget(float target, float fadeTime, bool stopWhenFaded)
{
    const float speed =
        fadeTime > kMinimumFadeTime ? (target - m_Weight) / fadeTime : (target - m_Weight) * kInstantFadeSpeed;
    // A second fade towards the same target never slows a faster one down.
    const bool keep =
        m_Fading && std::fabs(m_TargetWeight - target) < kMinimumWeight && std::fabs(m_FadeSpeed) > std::fabs(speed);
    if (!keep)
        m_FadeSpeed = speed;
    // A weight already at its target gives no speed, and UpdateBlend would not cross the target to
    // end the fade. This speed overshoots at the next step and is snapped back.
    if (std::fabs(m_FadeSpeed) < kMinimumWeight)
        m_FadeSpeed = kInstantFadeSpeed;
    m_TargetWeight = target;
    m_AutoFadeOutStarted = false;
    m_StopWhenFadedOut = stopWhenFaded;
    m_Fading = true;
}

void AnimationState::SetWeightImmediate(float weight, bool stopWhenFaded)
{
    m_Weight = weight;
    m_Fading = false;
    m_AutoFadeOutStarted = false;
    m_StopWhenFadedOut = stopWhenFaded;
}

bool AnimationState::UpdateBlend(float deltaTime, bool snap)
{
    m_Weight += deltaTime * m_FadeSpeed;
    const bool ended =
        snap || (m_FadeSpeed > 0.0f && m_Weight > m_TargetWeight) || (m_FadeSpeed <= 0.0f && m_Weight < m_TargetWeight);
    if (!ended)
        return false;
    m_Weight = m_TargetWeight;
    m_Fading = false;
    m_AutoFadeOutStarted = false;
    if (!m_StopWhenFadedOut)
        return false;
    // Saved before Stop rewinds it; BeginFinalFrameSample samples at this time.
    m_SavedWrappedTime = m_WrappedTime;
    Stop();
    return true;
}

bool AnimationState::UpdateFading(float deltaTime)
{
    bool stopped = false;
    if (!m_AutoFadeOutStarted && (m_WrapMode == kWrapDefault || m_WrapMode == kWrapOnce))
    {
        // How far the time is past the point where the fade begins. End 2, fade 0.5, time 1.6: it
        // began at 1.5, so into is 0.1, and from weight 1 at speed -2 the first step gives 0.8.
        const double overshoot = m_Speed >= 0.0f ? m_Time - double(m_FadeOutEnd - m_FadeOutLength)
                                                 : double(m_FadeOutEnd + m_FadeOutLength) - m_Time;
        const float into = float(overshoot);
        if (into > 0.0f)
        {
            // The fade-out starts where it should have begun: its first step is
            // the time since then, and this update's time is already in it.
            SetWeightTarget(0.0f, m_FadeOutLength, true);
            // Set after SetWeightTarget, which clears the flag, and before UpdateBlend, which
            // clears it again when the fade ends. A fade length of zero snaps and stops the state
            // in this same update.
            m_AutoFadeOutStarted = true;
            return UpdateBlend(into, m_FadeOutLength == 0.0f);
        }
    }
    if (m_Fading)
        stopped = UpdateBlend(deltaTime, false);
    return stopped;
}

// Returns true when the state stopped in this update. With no advance the event walk is skipped,
// so a state parked at an event does not fire it again.
bool AnimationState::UpdateTime(double globalTime, Animation& owner)
{
    const float delta = float(globalTime - m_LastGlobalTime);
    m_LastGlobalTime = globalTime;
    const float advance = m_SyncedSpeed * delta;
    if (advance != 0.0f)
    {
        m_Time += double(advance);
        const float before = m_WrappedTime;
        FireEventPasses(before, advance, owner);
    }
    // Fades run on real time, whatever the state's speed.
    return UpdateFading(delta);
}

// The new wrapped time for the wrap mode, and the event passes between the
// old one and it. A handler that sets the wrapped time itself keeps it.
void AnimationState::FireEventPasses(float before, float advance, Animation& owner)
{
    // The old wrapped time plus the advance, not folded, is local: comparing it with the range
    // shows whether a loop crossed an end. FireEvents also gets a clip position (reference) and
    // the unwrapped time belonging to it (base), from which it dates an event.
    const float start = m_ClipRange.first;
    const float stop = m_ClipRange.second;
    const float length = stop - start;
    const double t = m_Time;
    const float local = before + advance;
    const bool forward = m_SyncedSpeed >= 0.0f;
    const bool events = m_ClipHasEvents && m_Clip != nullptr;
    float wrapped = local;

    switch (m_WrapMode)
    {
    case kWrapDefault:
        if (events)
            FireEvents(local, forward, owner, start, start, false);
        break;
    case kWrapOnce:
    case kWrapClampForever:
        wrapped = float(std::fmin(std::fmax(t, double(start)), double(stop)));
        if (events)
            FireEvents(float(t), forward, owner, start, start, false);
        break;
    case kWrapLoop:
        if (!(length > 0.0f))
        {
            wrapped = start;
            break;
        }
        if (local >= stop)
        {
            wrapped = LoopedTime(t, start, length);
            // The unwrapped time at which the run being finished began. Range 0 to 2, from 1.5 to
            // 2.5: base is 0 and an event at 1.8 is dated 1.8; the second pass uses base 2 and
            // dates one at 0.2 as 2.2.
            const double base = t - double(wrapped - start) - double(length);
            if (events && FireEvents(stop, forward, owner, start, base, false))
            {
                // Reached only if the first pass ran through. Otherwise a handler has redirected
                // the state, and events beyond the seam must not fire.
                m_EventCursor = 0;
                m_CursorState = CursorState::kValid;
                FireEvents(wrapped, forward, owner, start, base + double(length), false);
            }
        }
        else if (local >= start)
        {
            if (events)
                FireEvents(local, forward, owner, start, t - double(local - start), false);
        }
        else
        {
            wrapped = LoopedTime(t, start, length);
            const double base = t + double(stop - wrapped);
            if (events && FireEvents(start, forward, owner, start, base, false))
            {
                m_EventCursor = int(m_Clip->GetEvents().size()) - 1;
                m_CursorState = CursorState::kValid;
                FireEvents(wrapped, forward, owner, start, base - double(length), false);
            }
        }
        break;
    case kWrapPingPong:
    {
        if (!(length > 0.0f))
        {
            wrapped = start;
            break;
        }
        wrapped = PingPongTime(t, start, length);
        if (!events)
            break;
        const int previousCycle = CycleOf(t - double(advance), start, length);
        const int cycle = CycleOf(t, start, length);
        // Which way the wrapped time moves now: odd cycles run backwards.
        const bool rising = forward != IsOdd(cycle);
        if (previousCycle == cycle)
        {
            // An event at x of this run lies |x - wrapped| away in time, later or earlier by the run's direction.
            FireEvents(wrapped, rising, owner, wrapped, t, IsOdd(cycle));
        }
        else if (rising)
        {
            // Turned at the start: back down to it, then up to the new time.
            const double base = forward ? t - double(wrapped - start) : t + double(wrapped - start);
            // The moment of the turn is base: 4 for time 4.5 over 0 to 2. An event at 0.3 is dated
            // 3.7 before it and 4.3 after, hence the opposite reversed flags of the two passes.
            if (FireEvents(start, false, owner, start, base, forward))
            {
                const AnimationClip::Events& list = m_Clip->GetEvents();
                // An event exactly at the start fired on the way down, since a walk includes its
                // end point, so the way up begins with the next.
                m_EventCursor = !list.empty() && list.front().time == start ? 1 : 0;
                m_CursorState = CursorState::kValid;
                FireEvents(wrapped, true, owner, start, base, !forward);
            }
        }
        else
        {
            // Turned at the stop: up to it, then back down to the new time.
            const double base = forward ? t - double(stop - wrapped) : t + double(stop - wrapped);
            if (FireEvents(stop, true, owner, stop, base, !forward))
            {
                const AnimationClip::Events& list = m_Clip->GetEvents();
                const int count = int(list.size());
                m_EventCursor = count > 0 && list.back().time == stop ? count - 2 : count - 1;
                m_CursorState = CursorState::kValid;
                FireEvents(wrapped, false, owner, stop, base, forward);
            }
        }
        break;
    }
    default:
        ErrorString("Unknown wrapMode");
        break;
    }

    if (m_WrappedTime == before)
        m_WrappedTime = wrapped;
}

// Walks from the cursor to the given position, end included. False means a handler redirected the
// playback, and the caller drops its second pass.
bool AnimationState::FireEvents(float to, bool forward, Animation& owner, float reference, double base, bool reversed)
{
    if (m_Clip == nullptr)
        return true;
    const int startSign = SignOf(m_SyncedSpeed);
    const float startWrapped = m_WrappedTime;
    if (m_CursorState == CursorState::kSeek)
    {
        // Where the walk starts: the first event not before the wrapped time
        // (the last not after it, backwards). With none, the walk starts past the end.
        const AnimationClip::Events& list = m_Clip->GetEvents();
        const int count = int(list.size());
        int found = forward ? count : -1;
        if (forward)
        {
            for (int i = 0; i < count; ++i)
                if (list[size_t(i)].time >= m_WrappedTime)
                {
                    found = i;
                    break;
                }
        }
        else
        {
            for (int i = count - 1; i >= 0; --i)
                if (list[size_t(i)].time <= m_WrappedTime)
                {
                    found = i;
                    break;
                }
        }
        m_EventCursor = found;
        m_CursorState = CursorState::kValid;
    }
    if (m_EventCursor < 0)
        return true;

    while (m_Clip != nullptr && m_EventCursor >= 0 && m_EventCursor < int(m_Clip->GetEvents().size()))
    {
        // A copy: the handler may add events to the clip and move the list.
        const AnimationEvent event = m_Clip->GetEvents()[size_t(m_EventCursor)];
        const float x = event.time;
        if (forward ? x > to : x < to)
            return true;
        FireAnimationEvent(event, this, owner);
        // A handler that only changes the pace leaves the cursor valid and the walk goes on;
        // SetTime or a change of sign marks a seek.
        if (m_CursorState != CursorState::kSeek)
        {
            m_EventCursor += forward ? 1 : -1;
            continue;
        }
        // The handler set the time or turned the playback round.
        if (SignOf(m_SyncedSpeed) == startSign || m_WrappedTime != startWrapped)
            return false;
        // It reversed or stopped the playback where it stood: the state stays at the event.
        m_Time = reversed ? base - double(x - reference) : base + double(x - reference);
        m_WrappedTime = x;
        if (m_SyncedSpeed != 0.0f)
        {
            // Steps back over the event just fired, so reversed playback does not repeat it. A
            // stopped state has no direction yet and leaves the step to SetSpeed.
            m_EventCursor += forward ? -1 : 1;
            m_CursorState = CursorState::kValid;
        }
        else
        {
            m_CursorState = CursorState::kParked;
        }
        return false;
    }
    return true;
}

// Brings back the time UpdateBlend saved, for one more sample. EndFinalFrameSample must follow:
// its swap restores both times. m_Enabled is written directly because SetEnabled would also reset
// m_LastGlobalTime.
void AnimationState::BeginFinalFrameSample()
{
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    m_SavedWeight = m_Weight;
    m_Weight = kFinalFrameWeight;
    m_Enabled = true;
}

void AnimationState::EndFinalFrameSample()
{
    std::swap(m_WrappedTime, m_SavedWrappedTime);
    m_Weight = m_SavedWeight;
    m_Enabled = false;
}

void AnimationState::AllocateCurves(int count)
{
    ReleaseCurves();
    m_OwnsCurves = true;
    m_Curves = count > 0 ? new void*[size_t(count)]() : nullptr;
}

void AnimationState::ReleaseCurves()
{
    // Frees only the table; its entries point at curves held by the clip.
    if (m_OwnsCurves)
        delete[] m_Curves;
    m_Curves = nullptr;
    m_OwnsCurves = false;
}

// Borrows the table, which stays valid only until the source releases or reallocates it.
void AnimationState::ShareCurves(const AnimationState& source)
{
    ReleaseCurves();
    m_OwnsCurves = false;
    m_Curves = source.m_Curves;
}

// A null clip cuts the states loose, and the list is emptied only after the walk that needs its
// links. Otherwise the range and event flag copied in Init are refreshed. Both cases ask for a
// rebind, as the curve tables point into the clip.
void AnimationState::OnClipChanged(AnimationClip* clip, IntrusiveList<AnimationState>& states)
{
    for (IntrusiveListNode<AnimationState>* node = states.first(); node != nullptr; node = states.next(node))
    {
        AnimationState& state = *node->GetOwner();
        if (clip != nullptr)
        {
            state.m_ClipRange = clip->GetRange();
            state.m_ClipHasEvents = clip->HasEvents();
        }
        else
        {
            state.m_Clip = nullptr;
            state.m_ClipHasEvents = false;
        }
        state.m_DirtyMask |= kDirtyRebind;
    }
    if (clip == nullptr)
        states.clear();
}
