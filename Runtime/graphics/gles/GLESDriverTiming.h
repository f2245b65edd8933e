#pragma once

// How long the main thread spends inside the GL driver, so that a frame's
// CPU time can be split into the engine's own work and the driver's. Off
// until started: then a table goes in front of the active call table whose
// entries read the monotonic clock around each call (tens of nanoseconds a
// call; the calls of the devices do not wait for the GPU, so their time is
// the thread's CPU time in the driver on an idle machine; Span splits a
// frame when it is not), and the shell brackets the work it
// does outside the table (the present and its swap, which may wait) with a
// Scope, which counts the thread's CPU time instead. Main thread only.
namespace GLESDriverTiming
{
// Puts the timing table in front of the active one; a second start does nothing.
void Start();
// Puts the table that was active at the start back.
void Stop();
bool IsRunning();

// The driver's seconds since the start (0 while off).
double Seconds();

// A span of the main thread's work (a frame) split into the engine's CPU
// time and the driver's. The calls are timed by the monotonic clock, which
// also runs while the thread is off its core: descheduled on a busy machine,
// or waiting in the driver for its own worker threads. A frame's CPU time
// less its calls' clock time then reads nought however much the engine did.
// The span splits the CPU time outside the scopes by the share of the clock
// time spent in calls instead (the thread is off its core as much in the
// engine's work as in the driver's), and adds the scopes' CPU time to the
// driver's: both parts are never below 0 and add up to the span's CPU time.
struct Split
{
    double engineSeconds = 0.0;
    double driverSeconds = 0.0;
};

class Span
{
public:
    Span();
    Split End() const;

private:
    double m_Wall;
    double m_Cpu;
    double m_CallWall;
    double m_ScopeWall;
    double m_ScopeCpu;
};

// Counts the thread's CPU time from its construction to its end as the
// driver's, while the timing runs; table calls inside it are not counted twice.
class Scope
{
public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

private:
    bool m_Entered = false;
    double m_Started = -1.0;
    double m_StartedWall = 0.0;
};
} // namespace GLESDriverTiming
