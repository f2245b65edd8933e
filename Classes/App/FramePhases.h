#pragma once

#include <array>
#include <string>

// What a frame of the player's loop spent its time on, phase by phase, so
// that a road's report can say what its worst frame held without a
// profiler. The loop marks where each phase begins; the time up to the next
// mark is the phase's. One monotonic clock read a mark (tens of nanoseconds,
// a dozen marks a frame), so it always runs. The times are clock time: on a
// busy machine a phase also holds the time the thread was off its core.
// Main thread only.
namespace FramePhases
{
enum Phase
{
    kOther,
    kCollection,
    kLoading,
    kLayout,
    kInput,
    kCoroutines,
    kFixedSteps,
    kScripts,
    kAnimation,
    kLateScripts,
    kAudio,
    kRenderers,
    kMessages,
    kRender,
    kPresent,
    kFrameEnd,
    kPhaseCount,
};

using Times = std::array<double, kPhaseCount>;

// "the scripts' update" and the like: what a person reading the report calls it.
const char* Name(Phase phase);

// A new frame: every phase at 0, the clock's time kept from now.
void BeginFrame();
// The time since the last mark goes to the phase that was running; from now
// on it is this one's.
void Enter(Phase phase);
// The last phase's time added; the frame's times until the next BeginFrame.
void EndFrame();
const Times& LastFrame();

// The phases of most time, at most `count`, the biggest first, each at least
// 0.05 ms: "loading 18.20 ms, the scripts' update 9.10 ms".
std::string Biggest(const Times& times, size_t count);
} // namespace FramePhases
