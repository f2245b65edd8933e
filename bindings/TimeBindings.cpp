// Natives of NexilEngine.Time: the time manager's clocks. The player always
// has a time manager; without one (an engine without global managers) the
// clocks read 0 and the scale cannot be set.
#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Player/TimeManager.h"

namespace
{
float Time_get_time()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetCurTime()) : 0.0f;
}

float Time_get_deltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetDeltaTime() : 0.0f;
}

float Time_get_fixedDeltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetFixedDeltaTime() : 0.0f;
}

float Time_get_timeScale()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? time->GetTimeScale() : 0.0f;
}

// Values outside 0..100 (NaN included) are refused with an error by the manager.
void Time_set_timeScale(float value)
{
    if (TimeManager* time = GetTimeManagerPtr())
        time->SetTimeScale(value);
}

float Time_get_realtimeSinceStartup()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time != nullptr ? float(time->GetRealtimeSinceStartup()) : 0.0f;
}

// One look-up of the manager for both clocks, which it answers as the two
// getters do.
float Time_INTERNAL_GetDeltaTimeAndRealtime(float* realtime)
{
    const TimeManager* time = GetTimeManagerPtr();
    if (time == nullptr)
    {
        *realtime = 0.0f;
        return 0.0f;
    }
    const float delta = time->GetDeltaTime();
    *realtime = float(time->GetRealtimeSinceStartup());
    return delta;
}

NEXIL_REGISTER_INTERNAL_CALL(Time, get_time)
NEXIL_REGISTER_INTERNAL_CALL(Time, get_deltaTime)
NEXIL_REGISTER_INTERNAL_CALL(Time, get_fixedDeltaTime)
NEXIL_REGISTER_INTERNAL_CALL(Time, get_timeScale)
NEXIL_REGISTER_INTERNAL_CALL(Time, set_timeScale)
NEXIL_REGISTER_INTERNAL_CALL(Time, get_realtimeSinceStartup)
NEXIL_REGISTER_INTERNAL_CALL(Time, INTERNAL_GetDeltaTimeAndRealtime)
} // namespace

void RegisterTimeBindings()
{
    Register_Time_get_time();
    Register_Time_get_deltaTime();
    Register_Time_get_fixedDeltaTime();
    Register_Time_get_timeScale();
    Register_Time_set_timeScale();
    Register_Time_get_realtimeSinceStartup();
    Register_Time_INTERNAL_GetDeltaTimeAndRealtime();
}
