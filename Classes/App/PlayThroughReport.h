#pragma once

#include "Classes/App/PlayThroughFaults.h"

#include <iosfwd>
#include <string>
#include <vector>

// What a played road leaves in its folder: report.txt (each step's time,
// frames, the engine's CPU time and the GL driver's per frame, median and
// worst, the worst frame of the road and its step, the faults found, new
// and known, and the known faults no longer found) and places.txt (a line
// per step that arrived: "<screenshot> <x> <y> <window>", where on the
// screenshot the widget a finger goes for stands, -1 -1 for a step that
// names none, and the step's window, - for none).
namespace PlayThrough
{
// The exit code of a road or an exploration that failed.
constexpr int kFailedExitCode = 3;

struct StepReport
{
    std::string name;
    // The window the step names; empty for none.
    std::string window;
    // The step's line as the road says it, and its "<file>:<line>".
    std::string line;
    std::string origin;
    int frames = 0;
    // Per frame: the engine's own CPU time (the frame's, less the driver's)
    // and the time inside the GL driver, in seconds.
    std::vector<double> engineCpu;
    std::vector<double> driver;
    // The phases of the player's loop that took most of the step's worst
    // frame (FramePhases::Biggest); empty when none was timed.
    std::string worstPhases;
    // The step's worst engine CPU time so far, in seconds.
    double worstEngineCpu = 0.0;
    double seconds = 0.0;
    // The screenshot, and where on it the step's widget stands (-1 when it
    // names none).
    std::string shot;
    float widgetX = -1.0f;
    float widgetY = -1.0f;
    // The windows up when the step arrived, the topmost first.
    std::string windows;
    bool arrived = false;
};

struct FoundFault
{
    Fault fault;
    // How often the same fault was found.
    int count = 1;
    // The known-faults line that lists it: empty when it is new.
    std::string knownOrigin;
    std::string issue;
};

struct RoadOutcome
{
    std::string road;
    std::string title;
    // "passed", "failed" or "passed with known faults".
    std::string verdict;
    // What ended a failed road (a step that did not arrive), empty otherwise.
    std::string ending;
    std::vector<StepReport> steps;
    std::vector<FoundFault> faults;
    // "<file>:<line>: ..." of each known fault the road no longer shows, and
    // of those it did not reach.
    std::vector<std::string> fixed;
    std::vector<std::string> unreached;
    double firstArrival = -1.0;
    long residentKilobytes = 0;
};

double Median(std::vector<double> values);
double Worst(const std::vector<double>& values);

// The report's text.
std::string ReportText(const RoadOutcome& outcome);
// report.txt and places.txt into the folder.
void WriteReport(const std::string& folder, const RoadOutcome& outcome);
// "fault: window where: text", for the console and the report.
std::string DescribeFault(const Fault& fault);
// A report's faults: how many are new and known, each with where it was
// found (a road's step by its name in quotes, an explorer's act as it
// stands) and the known-faults line that lists it, then the listed faults
// fixed and those not reached.
void AppendFaults(std::ostream& text, const std::vector<FoundFault>& faults, const std::vector<std::string>& fixed,
                  const std::vector<std::string>& unreached, bool quoteSteps);
} // namespace PlayThrough
