#pragma once

#include "Classes/App/PlayThroughChecks.h"
#include "Classes/App/PlayThroughExplorePlan.h"
#include "Classes/App/PlayThroughReport.h"

#include <string>

// The explorer ("-play-through <folder>/way-in -road <way in> -explore
// <folder>"): once the road of its way in has brought the player to the
// main city, the player taps by itself every widget of every window it
// reaches, breadth first (ExplorePlan.h), through the player's input as a
// finger would, each tap followed by the player's-eye checks of the road
// runner. A tap settles when the screen stands still, takes taps and every
// request it sent has its answer. It writes <folder>/report.txt and
// <folder>/index.html: every window state reached with its screenshot,
// every widget of it and what its tap did (the windows it opened or
// closed, the requests it sent and their answers, the tip or message it
// showed), the taps its rules skip, the faults found, and the windows of
// the window catalog it never reached. Its faults are listed in the known
// faults under the run's name "explore"; a new one, or a listed one of a
// window it checked that it no longer shows, fails it (exit
// kFailedExitCode).
//
//   -explore <folder>         explore after the road, into the folder
//   -explore-steps <n>        taps at most (0: no bound; default 0)
//   -explore-seconds <s>      seconds at most (default 0: no bound)
//
// Main thread only.
namespace PlayThrough
{
constexpr const char* kExploreRun = "explore";

struct ExploreOptions
{
    // Empty: no exploring.
    std::string folder;
    ExploreBudget budget;
};

ExploreOptions ReadExploreOptions();

// Explores from the screen as the way in left it; the faults found on the
// way in go on in faults.
void StartExplorer(const ExploreOptions& options, RunFaults& faults, const RoadOutcome& wayIn);
// The way in ended before its end: the report says so, and the player exits.
void ExplorerWayInFailed(const ExploreOptions& options, RunFaults& faults, const RoadOutcome& wayIn);
bool ExplorerIsRunning();
void ExplorerAfterFrame();
} // namespace PlayThrough
