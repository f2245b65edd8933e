/*
 * Turns the monotonic clock into game time on two lines, frame time and fixed-step time, and
 * copies the one being run into the active time. Update moves the frame line, scaling and capping
 * the real time that passed; StepFixed then moves the fixed line towards it, one step per call.
 * Its refusal puts the frame line back into the active time, so the caller must loop until it
 * returns false. The zero time shifts whenever the frame line departs from the clock, so that
 * dropped or scaled time is not counted again.
 */
#include "Runtime/Player/TimeManager.h"

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/noise/WindForce.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/GameTimeSource.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cmath>

namespace
{
// The advance of the frame after a reset or a pause, before scaling.
constexpr float kNominalResetStep = 0.02f;
// The smallest advance of a frame, before scaling.
constexpr double kMinimumFrameStep = 1e-5;
constexpr float kUnitTimeScaleTolerance = 1e-6f;
constexpr float kSmoothingDecay = 0.8f;
constexpr float kSmoothingGain = 0.2f;

// Exponential smoothing whose first step after a reset takes the new delta as it is.
void SmoothDelta(TimeHolder& holder, float delta)
{
    holder.smoothingWeight = holder.smoothingWeight * kSmoothingDecay + kSmoothingGain;
    // From weight 0 the first call gives weight 0.2 and k 1, so the old average drops out; the
    // next gives 0.36 and about 0.56, and k settles towards 0.2.
    const float k = kSmoothingGain / holder.smoothingWeight;
    holder.smoothDeltaTime = delta * k + (1.0f - k) * holder.smoothDeltaTime;
}

void AdvanceTo(TimeHolder& holder, double time, float delta)
{
    holder.lastFrameTime = holder.curFrameTime;
    holder.curFrameTime = time;
    holder.deltaTime = delta;
    holder.invDeltaTime = SafeReciprocal(delta);
    SmoothDelta(holder, delta);
}

double CurrentManagerTime()
{
    const TimeManager* manager = GetTimeManagerPtr();
    return manager != nullptr ? manager->GetCurTime() : 0.0;
}

int CurrentManagerFrameCount()
{
    const TimeManager* manager = GetTimeManagerPtr();
    return manager != nullptr ? manager->GetFrameCount() : 0;
}
} // namespace

TimeManager::TimeManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // ResetTime divides by the fixed step, which is still 0 until this line.
    m_FixedTime.deltaTime = kDefaultFixedTimestep;
    ResetTime();
    SetGameTimeSource({&CurrentManagerTime, &CurrentManagerFrameCount});
}

TimeManager::~TimeManager() = default;

TimeManager* GetTimeManagerPtr()
{
    return static_cast<TimeManager*>(GetManagerFromSlotIfExists(ManagerContext::kTimeManager));
}

TimeManager& GetTimeManager()
{
    return *static_cast<TimeManager*>(GetManagerFromSlot(ManagerContext::kTimeManager));
}

void TimeManager::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // The limits hold before the loaded step is used: a step of 0 would never let StepFixed refuse.
    CheckConsistency();
    m_FixedTime.invDeltaTime = 1.0f / m_FixedTime.deltaTime;
    m_FixedTime.smoothDeltaTime = m_FixedTime.deltaTime;
}

void TimeManager::CheckConsistency()
{
    Super::CheckConsistency();
    // NaN would pass both comparisons: it takes the smallest step.
    if (!(m_FixedTime.deltaTime >= kMinimumFixedTimestep))
        m_FixedTime.deltaTime = kMinimumFixedTimestep;
    else if (m_FixedTime.deltaTime > kMaximumFixedTimestep)
        m_FixedTime.deltaTime = kMaximumFixedTimestep;
    // Must follow the clamp of the fixed step, whose result is the lower bound here: a fixed step
    // of 0.5 raises a maximum of 0.333 to 0.5. NaN fails the comparison and is replaced too.
    if (!(m_MaximumTimestep >= m_FixedTime.deltaTime))
        m_MaximumTimestep = m_FixedTime.deltaTime;
}

void TimeManager::SetFixedDeltaTime(float fixedDeltaTime)
{
    m_FixedTime.deltaTime = fixedDeltaTime;
    CheckConsistency();
    m_FixedTime.invDeltaTime = 1.0f / m_FixedTime.deltaTime;
}

void TimeManager::SetMaximumDeltaTime(float maximumTimestep)
{
    m_MaximumTimestep = maximumTimestep;
    CheckConsistency();
}

void TimeManager::SetTime(double time)
{
    AdvanceTo(m_DynamicTime, time, float(time - m_DynamicTime.curFrameTime));
    m_ActiveTime = m_DynamicTime;
    // Makes the clock minus the zero time equal the new time: at clock 100 and time 4 it becomes
    // 96, and a frame at 100.5 finds a target of 4.5.
    m_ZeroTime = GetMonotonicSeconds() - time;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    const double now = GetMonotonicSeconds();
    m_UnscaledDeltaTime = now - m_LastUnscaledReading;
    m_LastUnscaledReading = now;

    // Leaves the time and the other flag alone, so that the next frame takes the nominal step
    // below.
    if (m_FirstFrameAfterReset)
    {
        m_FirstFrameAfterReset = false;
        return;
    }
    if (m_ResetTimeOnNextFrame)
    {
        m_ResetTimeOnNextFrame = false;
        SetTime(m_DynamicTime.curFrameTime + double(kNominalResetStep * m_TimeScale));
        // Cleared after SetTime, which has just raised the weight and copied it into the active
        // time; the next delta then replaces the average instead of blending with it.
        m_DynamicTime.smoothingWeight = 0.0f;
        m_ActiveTime.smoothingWeight = 0.0f;
        return;
    }

    const double target = now - m_ZeroTime;
    const double elapsed = target - m_DynamicTime.curFrameTime;
    // The elapsed time is real time, and the scale applies to the step taken. After a stall of 2
    // seconds at scale 1 the time moves by the maximum step, a third of a second by default, and
    // SetTime drops the rest. A clock that stood still yields the minimum step.
    if (elapsed > double(m_MaximumTimestep))
        SetTime(m_DynamicTime.curFrameTime + double(m_MaximumTimestep * m_TimeScale));
    else if (elapsed < kMinimumFrameStep)
        SetTime(m_DynamicTime.curFrameTime + kMinimumFrameStep * double(m_TimeScale));
    else if (std::fabs(m_TimeScale - 1.0f) < kUnitTimeScaleTolerance)
    {
        // Following the clock exactly keeps zeroTime where it is.
        AdvanceTo(m_DynamicTime, target, float(elapsed));
        m_ActiveTime = m_DynamicTime;
    }
    else
        SetTime(m_DynamicTime.curFrameTime + double(float(elapsed) * m_TimeScale));
}

bool TimeManager::StepFixed()
{
    // Past the first step after a reset, with frame time 0.05, fixed time 0 and step 0.02, the
    // steps to 0.02 and 0.04 are granted and the one to 0.06 is refused.
    const double next = m_FixedTime.curFrameTime + double(m_FixedTime.deltaTime);
    if (next <= m_DynamicTime.curFrameTime)
    {
        m_FixedTime.lastFrameTime = m_FixedTime.curFrameTime;
        // The first step after a reset runs at the unchanged time even when the next one is
        // already due.
        if (!m_FirstFixedFrameAfterReset)
            m_FixedTime.curFrameTime = next;
    }
    else if (m_FirstFixedFrameAfterReset)
    {
        // One step at the unchanged time, so that a frame after a reset still runs the fixed updates once.
        m_FixedTime.lastFrameTime = m_FixedTime.curFrameTime;
    }
    else
    {
        m_ActiveTime = m_DynamicTime;
        m_InFixedTimeStep = false;
        return false;
    }
    m_ActiveTime = m_FixedTime;
    m_InFixedTimeStep = true;
    m_FirstFixedFrameAfterReset = false;
    return true;
}

void TimeManager::ResetTime()
{
    m_DynamicTime.curFrameTime = 0.0;
    m_DynamicTime.lastFrameTime = 0.0;
    m_DynamicTime.deltaTime = kNominalResetStep;
    m_DynamicTime.invDeltaTime = 1.0f / kNominalResetStep;
    m_DynamicTime.smoothDeltaTime = 0.0f;
    m_DynamicTime.smoothingWeight = 0.0f;

    m_FixedTime.curFrameTime = 0.0;
    m_FixedTime.lastFrameTime = 0.0;
    m_FixedTime.invDeltaTime = 1.0f / m_FixedTime.deltaTime;

    m_ActiveTime = m_DynamicTime;
    m_FirstFrameAfterReset = true;
    m_ResetTimeOnNextFrame = true;
    m_FirstFixedFrameAfterReset = true;
    m_FrameCount = 0;
    m_ZeroTime = GetMonotonicSeconds();
    m_RealZeroTime = m_ZeroTime;
    m_LastUnscaledReading = m_ZeroTime;
    m_UnscaledDeltaTime = 0.0;
}

void TimeManager::SetTimeScale(float scale)
{
    // A refused value leaves the scale as it was; 0 is accepted and holds the frame time still.
    if (scale >= kMinimumTimeScale && scale <= kMaximumTimeScale)
        m_TimeScale = scale;
    else
        ErrorString("Time.timeScale is out of range. Needs to be between 0 and 100.");
}

double TimeManager::GetRealtimeSinceStartup() const
{
    return GetMonotonicSeconds() - m_RealZeroTime;
}

namespace
{
// The wind's pulse follows the time scripts read.
double WindTime()
{
    // Reads the active time, so a call made during a fixed step gets the fixed time.
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetCurTime() : 0.0;
}

void InitializeTimeManagerClass()
{
    SetWindTimeSource(&WindTime);
}

void CleanupTimeManagerClass()
{
    SetWindTimeSource(nullptr);
}
} // namespace

void TimeManager::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &TimeManager::RegisterClass, &InitializeTimeManagerClass, nullptr,
                                   &CleanupTimeManagerClass);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(TimeManager)
