#pragma once

#include <functional>

// The frame clock: calls its target once every frameInterval refreshes of a
// 60 Hz display. It is a timer, not a vertical-sync callback: the application
// loop waits for it (waitForNextFrame) or polls it, and tests drive it with a
// clock and a sleep of their own. A tick that comes late is not made up for:
// the next one is due a whole interval after it. Main thread only.
class DisplayLink
{
public:
    using Target = std::function<void()>;
    // Monotonic seconds.
    using Clock = std::function<double()>;
    using Sleep = std::function<void(double seconds)>;

    static constexpr double kRefreshRate = 60.0;

    // A null clock or sleep uses the monotonic clock and the thread's sleep.
    explicit DisplayLink(Target target, Clock clock = nullptr, Sleep sleep = nullptr);

    int frameInterval() const { return m_FrameInterval; }
    // Values below 1 become 1.
    void setFrameInterval(int interval);
    // Seconds between two ticks.
    double tickPeriod() const { return m_FrameInterval / kRefreshRate; }

    // Fires the target when a tick is due; true when it fired. The first poll fires at once.
    bool poll();
    // Seconds until the next tick is due; 0 when it is due now.
    double secondsUntilNextTick() const;
    // Sleeps until the next tick is due, then fires it.
    void waitForNextFrame();

private:
    Target m_Target;
    Clock m_Clock;
    Sleep m_Sleep;
    int m_FrameInterval = 1;
    bool m_Started = false;
    double m_NextTick = 0.0;
};
