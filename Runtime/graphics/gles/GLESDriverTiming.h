#pragma once

// How long the main thread spends inside the GL driver, so that a frame's
// CPU time can be split into the engine's own work and the driver's. Off
// until started: then a table goes in front of the active call table whose
// entries read the monotonic clock around each call (tens of nanoseconds a
// call; the calls of the devices do not wait for the GPU, so their time is
// the thread's CPU time in the driver), and the shell brackets the work it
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
};
} // namespace GLESDriverTiming
