#pragma once

#include <string>
#include <vector>

// The scripted play-through ("-play-through <folder>"): the player walks the
// game's road by itself, as a person would, through the input road: each
// step waits until the step's window is on screen (the objects it names are
// active, those it must not see are gone), saves a screenshot of it
// (<folder>/NN-<step>.png) and taps the widget the step goes on with, at the
// widget's place on the screen as the camera that draws it shows it. It
// never calls a window. A step that does not arrive in its time ends the
// player with a non-zero code, naming the step and what was missing; the
// last step ends it with 0. Per step it reports the frames it took, the
// engine's CPU time per frame (the main thread's, less what it spent in the
// GL driver) and the time inside the GL driver's calls and the present,
// each median and worst; at the end the time
// from the start to the first step and the resident memory, also written to
// <folder>/report.txt; <folder>/places.txt has a line per step that arrived,
// "<screenshot> <x> <y>": where on the screenshot the step's widget stands
// (the one it taps, else the last it waited for). Main thread only.
namespace PlayThrough
{
constexpr int kFailedExitCode = 3;

// One row of the road.
struct Step
{
    // Also the screenshot's name.
    std::string name;
    // Root-anchored object paths ("/Window(Clone)/Root/Button") that must be
    // active for the step to have arrived, and paths that must not be.
    std::vector<std::string> present;
    std::vector<std::string> absent;
    // The object tapped once the step has arrived and settled; empty: the
    // step only waits for its window (the game goes on by itself, or the
    // road ends here).
    std::string tap;
    double timeoutSeconds = 20.0;
};

// The road as far as the game's windows reach.
const std::vector<Step>& Road();

// Reads the option; without it the play-through stays off.
void Configure();
bool IsRunning();

// After each frame of the player, with the main thread's CPU seconds the
// frame took and the seconds of it inside the GL driver (GLESDriverTiming,
// which the play-through starts).
void AfterFrame(double frameCpuSeconds, double driverSeconds);
} // namespace PlayThrough
