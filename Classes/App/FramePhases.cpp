/*
 * Splits a frame's clock time into totals per phase. Each mark adds the time since the previous
 * mark to the phase that was current, so a phase entered twice in a frame gets the sum of both
 * stretches. A frame runs from BeginFrame through any number of Enter calls to EndFrame, which
 * publishes the totals for LastFrame; Biggest turns such totals into text.
 */
#include "Classes/App/FramePhases.h"

#include <algorithm>
#include <cstdio>

#include <time.h>

namespace FramePhases
{
namespace
{
// Shorter phases are noise beside a frame worth a report's line.
constexpr double kSmallestNamedSeconds = 0.00005;

// Main thread only: the frame being timed.
Times s_Running{};
// BeginFrame leaves these alone, so they stay readable while the next frame is timed, until its
// EndFrame.
Times s_Last{};
Phase s_Current = kOther;
double s_Marked = 0.0;

double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

void Mark()
{
    // One reading both closes the old stretch and opens the new one, so no time is lost between
    // phases.
    const double now = Now();
    s_Running[s_Current] += now - s_Marked;
    s_Marked = now;
}
} // namespace

const char* Name(Phase phase)
{
    switch (phase)
    {
    case kOther: return "the loop's other steps";
    case kCollection: return "the collection after a level switch";
    case kLoading: return "loading (level switch, integration)";
    case kLayout: return "canvas layout";
    case kInput: return "input";
    case kCoroutines: return "coroutines and delayed calls";
    case kFixedSteps: return "fixed steps";
    case kScripts: return "the scripts' start and update";
    case kAnimation: return "animation";
    case kLateScripts: return "the scripts' late update";
    case kAudio: return "audio";
    case kRenderers: return "particles and renderers";
    case kMessages: return "script messages";
    case kRender: return "render";
    case kPresent: return "present";
    case kFrameEnd: return "frame end";
    case kPhaseCount: break;
    }
    return "?";
}

void BeginFrame()
{
    s_Running.fill(0.0);
    s_Current = kOther;
    s_Marked = Now();
}

void Enter(Phase phase)
{
    Mark();
    s_Current = phase;
}

void EndFrame()
{
    Mark();
    s_Last = s_Running;
    s_Current = kOther;
}

const Times& LastFrame()
{
    return s_Last;
}

std::string Biggest(const Times& times, size_t count)
{
    std::array<int, kPhaseCount> order{};
    for (int i = 0; i < kPhaseCount; ++i)
        order[i] = i;
    // Equal times keep the loop's order, so the same frame reads the same.
    std::stable_sort(order.begin(), order.end(), [&times](int a, int b) { return times[a] > times[b]; });
    std::string text;
    for (size_t i = 0; i < order.size() && i < count; ++i)
    {
        const double seconds = times[order[i]];
        // The order is descending, so the first short phase ends the list: 18.2, 9.1 and 0.04 ms
        // give two entries.
        if (seconds < kSmallestNamedSeconds)
            break;
        char part[96];
        std::snprintf(part, sizeof part, "%s%s %.2f ms", text.empty() ? "" : ", ", Name(Phase(order[i])),
                      seconds * 1000.0);
        text += part;
    }
    return text;
}
} // namespace FramePhases
