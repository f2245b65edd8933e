#include "Classes/Platform/DisplayLink.h"

#include "Runtime/foundation/time/MachTime.h"

#include <algorithm>
#include <thread>

namespace
{
constexpr double kNanosecondsPerSecond = 1e9;
// A tick counts as due this much early, so a timer that wakes a little early still lands on it.
constexpr double kTickTolerance = 0.0005;

double MonotonicSeconds()
{
    return static_cast<double>(MachTicksToNanoseconds(MachAbsoluteTime())) / kNanosecondsPerSecond;
}

void SleepSeconds(double seconds)
{
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}
} // namespace

DisplayLink::DisplayLink(Target target, Clock clock, Sleep sleep)
    : m_Target(std::move(target)), m_Clock(clock ? std::move(clock) : Clock(MonotonicSeconds)),
      m_Sleep(sleep ? std::move(sleep) : Sleep(SleepSeconds))
{
}

void DisplayLink::setFrameInterval(int interval)
{
    const int clamped = std::max(interval, 1);
    if (m_Started)
        m_NextTick += (clamped - m_FrameInterval) / kRefreshRate;
    m_FrameInterval = clamped;
}

bool DisplayLink::poll()
{
    const double now = m_Clock();
    if (m_Started && now < m_NextTick - kTickTolerance)
        return false;
    // Late ticks are not made up for: the next one is a whole period after this one.
    m_NextTick = (m_Started && now - m_NextTick < tickPeriod()) ? m_NextTick + tickPeriod() : now + tickPeriod();
    m_Started = true;
    if (m_Target)
        m_Target();
    return true;
}

double DisplayLink::secondsUntilNextTick() const
{
    if (!m_Started)
        return 0.0;
    const double wait = m_NextTick - m_Clock();
    return wait > kTickTolerance ? wait : 0.0;
}

void DisplayLink::waitForNextFrame()
{
    const double wait = secondsUntilNextTick();
    if (wait > 0.0)
        m_Sleep(wait);
    while (!poll())
        m_Sleep(secondsUntilNextTick());
}
