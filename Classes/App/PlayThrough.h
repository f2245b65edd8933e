#pragma once

// The road runner ("-play-through <folder> -road <file>"): the player walks
// a road (PlayThroughRoad.h) by itself, as a person would, through the
// player's input: each step waits until what it names is on the screen (a
// window up and still, a widget a finger can reach, texts, a condition on
// the server's state of the run's player), saves a screenshot of it
// (<folder>/NN-<step>.png), runs the player's-eye checks on that screen (the
// log since the last step; the probe's checks of labels, windows opened,
// ways back and tips) and then acts: taps, drags or types at the widget's
// place on the screen as the camera that draws it shows it. It never calls
// a window. A step that does not arrive in its time ends the road; a fault
// the checks find fails it at its end, unless tests/roads/known-faults.txt
// lists it as open work; a listed fault the road no longer shows fails it
// too ("fixed: remove its line"). The player then exits with 0 or
// kFailedExitCode. Per step the report (PlayThroughReport.h) has the frames
// it took, the engine's CPU time per frame (the main thread's, less what it
// spent in the GL driver) and the time inside the GL driver's calls and the
// present, each median and worst.
//
//   -play-through <folder>  where the screenshots and reports go
//   -road <file>            the road (its includes come from its folder)
//   -known-faults <file>    default: known-faults.txt beside the road
//   -server-state <file>    the game server's state file; default <folder>/state.json
//
// Main thread only.
namespace PlayThrough
{

// Reads the options; without -play-through the runner stays off.
void Configure();
bool IsRunning();

// After each frame of the player, with the main thread's CPU seconds the
// frame took and the seconds of it that were the GL driver's
// (GLESDriverTiming's split of the frame, which the runner starts).
void AfterFrame(double frameCpuSeconds, double driverSeconds);
} // namespace PlayThrough
