/*
 * Measures the time the thread spends in GL by swapping in a call table of generated wrappers,
 * each of which times one call and forwards it to the table saved by Start. Calls add clock time
 * and scopes add CPU time to shared running totals. A shared depth counter lets just the outermost
 * call or scope measure, so nested work is counted once. A Span copies the totals when made and
 * works from their growth at its end, so it gives a call share only while the timing runs.
 */
#include "Runtime/graphics/gles/GLESDriverTiming.h"

#include "Runtime/graphics/gles/GLESCallTable.h"

#include <algorithm>

#include <time.h>

namespace GLESDriverTiming
{
namespace
{
bool s_Running = false;
// The table the timing calls forward to: the one active at the start.
GLESCallTable s_Inner;
double s_Seconds = 0.0;
// The clock time of the timed calls, and the clock and CPU time of the scopes.
double s_CallWall = 0.0;
double s_ScopeWall = 0.0;
double s_ScopeCpu = 0.0;
// Inside a timed call or scope: what runs within is not timed again.
int s_Depth = 0;

double Now(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct CallTimer
{
    double started;
    // The depth rises for nested timers too, but they keep -1.0 as a mark that they must add
    // nothing when they end.
    CallTimer() : started(s_Depth++ == 0 ? Now(CLOCK_MONOTONIC) : -1.0) {}
    ~CallTimer()
    {
        if (--s_Depth == 0 && started >= 0.0)
        {
            const double seconds = Now(CLOCK_MONOTONIC) - started;
            s_Seconds += seconds;
            s_CallWall += seconds;
        }
    }
};

// The timer is destroyed after the forwarded call has returned, so the whole call lies inside the
// interval. Returning the call's expression also works for the void rows.
#define NEXIL_GLES_TIMED_CALL(result, name, parameters, arguments)                                                 \
    result GL_APIENTRY Timed##name parameters                                                                      \
    {                                                                                                              \
        CallTimer timer;                                                                                           \
        return s_Inner.name arguments;                                                                             \
    }
NEXIL_GLES_CALLS(NEXIL_GLES_TIMED_CALL)
#undef NEXIL_GLES_TIMED_CALL

GLESCallTable MakeTimedTable()
{
    GLESCallTable table;
#define NEXIL_GLES_TIMED_ENTRY(result, name, parameters, arguments) table.name = &Timed##name;
    NEXIL_GLES_CALLS(NEXIL_GLES_TIMED_ENTRY)
#undef NEXIL_GLES_TIMED_ENTRY
    return table;
}
} // namespace

void Start()
{
    // Without this check a second start would save the timed table as the inner one, and each
    // wrapper would then call itself without end.
    if (s_Running)
        return;
    s_Inner = GLES();
    s_Seconds = 0.0;
    s_CallWall = s_ScopeWall = s_ScopeCpu = 0.0;
    s_Depth = 0;
    SetGLESCalls(MakeTimedTable());
    s_Running = true;
}

void Stop()
{
    if (!s_Running)
        return;
    SetGLESCalls(s_Inner);
    s_Running = false;
}

bool IsRunning()
{
    return s_Running;
}

double Seconds()
{
    return s_Running ? s_Seconds : 0.0;
}

Scope::Scope()
{
    if (!s_Running)
        return;
    m_Entered = true;
    if (s_Depth++ == 0)
    {
        m_Started = Now(CLOCK_THREAD_CPUTIME_ID);
        m_StartedWall = Now(CLOCK_MONOTONIC);
    }
}

Scope::~Scope()
{
    // A scope made while the timing was off never raised the depth, so it must not lower it, even
    // if the timing has started since.
    if (!m_Entered)
        return;
    --s_Depth;
    if (m_Started >= 0.0 && s_Running)
    {
        const double cpu = Now(CLOCK_THREAD_CPUTIME_ID) - m_Started;
        s_Seconds += cpu;
        s_ScopeCpu += cpu;
        s_ScopeWall += Now(CLOCK_MONOTONIC) - m_StartedWall;
    }
}

Span::Span()
    : m_Wall(Now(CLOCK_MONOTONIC)), m_Cpu(Now(CLOCK_THREAD_CPUTIME_ID)), m_CallWall(s_CallWall),
      m_ScopeWall(s_ScopeWall), m_ScopeCpu(s_ScopeCpu)
{
}

Split Span::End() const
{
    const double cpu = std::max(0.0, Now(CLOCK_THREAD_CPUTIME_ID) - m_Cpu);
    const double wall = Now(CLOCK_MONOTONIC) - m_Wall;
    // The cap keeps the CPU time outside the scopes from going below zero when the separate clock
    // readings differ slightly.
    const double scopeCpu = std::min(cpu, s_ScopeCpu - m_ScopeCpu);
    const double outsideCpu = cpu - scopeCpu;
    const double outsideWall = wall - (s_ScopeWall - m_ScopeWall);
    const double callWall = s_CallWall - m_CallWall;
    // Example: 8 ms CPU and 12 ms clock, with scopes taking 2 ms CPU and 4 ms clock and calls 2 ms
    // clock. Outside the scopes are 6 ms CPU and 8 ms clock, so the share is 0.25, the driver gets
    // 2 + 1.5 = 3.5 ms and the engine 4.5 ms.
    const double callShare = outsideWall > 0.0 ? std::clamp(callWall / outsideWall, 0.0, 1.0) : 0.0;
    Split split;
    split.driverSeconds = scopeCpu + outsideCpu * callShare;
    split.engineSeconds = outsideCpu - outsideCpu * callShare;
    return split;
}
} // namespace GLESDriverTiming
