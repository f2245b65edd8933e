/*
 * Turns the outcome of a played road into the two text files of its folder. WriteReport has
 * ReportText build the whole report in memory, writes it out, and then writes a line to the second
 * file for each step that has a screenshot. ReportText walks the steps once, printing each and
 * remembering the one with the worst frame, and hands its stream to AppendFaults for the closing
 * list. Frame times are held in seconds and multiplied by 1000 when they are printed.
 */
#include "Classes/App/PlayThroughReport.h"

#include "Runtime/foundation/files/PathNames.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace PlayThrough
{
namespace
{
constexpr const char* kReportFile = "report.txt";
constexpr const char* kPlacesFile = "places.txt";
} // namespace

// Works on its own copy, since sorting would disturb the caller's frame order. With an even count
// the upper of the two middle values is given, not their mean: 1, 2, 3, 4 has size 4, so index 2
// gives 3.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double Worst(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

std::string DescribeFault(const Fault& fault)
{
    std::string text = fault.check + ": " + (fault.window.empty() ? "no window" : fault.window);
    if (!fault.where.empty())
        text += " " + fault.where;
    return text + ": " + fault.text;
}

std::string ReportText(const RoadOutcome& outcome)
{
    std::ostringstream text;
    text << "Road " << outcome.road << " " << outcome.verdict << ": " << outcome.title << "\n";
    if (!outcome.ending.empty())
        text << "  " << outcome.ending << "\n";
    double worstFrame = 0.0;
    std::string worstStep;
    std::string worstPhases;
    for (size_t i = 0; i < outcome.steps.size(); ++i)
    {
        const StepReport& step = outcome.steps[i];
        char line[512];
        std::snprintf(line, sizeof line,
                      "  %2zu %-40s %6.2f s %5d frames, engine CPU per frame median %.2f ms, worst %.2f ms; "
                      "GL driver median %.2f ms, worst %.2f ms%s\n",
                      i + 1, step.name.c_str(), step.seconds, step.frames, Median(step.engineCpu) * 1000.0,
                      Worst(step.engineCpu) * 1000.0, Median(step.driver) * 1000.0, Worst(step.driver) * 1000.0,
                      step.arrived ? "" : " (did not arrive)");
        text << line;
        text << "       " << step.line << "  (" << step.origin << ")";
        if (!step.windows.empty())
            text << "; up: " << step.windows;
        text << "\n";
        if (!step.worstPhases.empty())
            text << "       worst frame's biggest phases (clock time): " << step.worstPhases << "\n";
        // Strictly greater, so of two equal steps the earlier one stays, and a road without a time
        // above 0 is reported with 0.00 ms and an empty step name.
        if (Worst(step.engineCpu) > worstFrame)
        {
            worstFrame = Worst(step.engineCpu);
            worstStep = step.name;
            worstPhases = step.worstPhases;
        }
    }
    char line[320];
    std::snprintf(line, sizeof line,
                  "  worst frame %.2f ms of engine CPU, at step '%s'; start to the first step %.2f s; resident memory "
                  "%ld kB\n",
                  worstFrame * 1000.0, worstStep.c_str(), outcome.firstArrival, outcome.residentKilobytes);
    text << line;
    if (!worstPhases.empty())
        text << "  that frame's biggest phases: " << worstPhases << "\n";
    AppendFaults(text, outcome.faults, outcome.fixed, outcome.unreached, true);
    return text.str();
}

void AppendFaults(std::ostream& text, const std::vector<FoundFault>& faults, const std::vector<std::string>& fixed,
                  const std::vector<std::string>& unreached, bool quoteSteps)
{
    // One per entry, not per occurrence: a new fault found 3 times adds 1 here, and its repeats
    // show in the "(3 times)" after it.
    size_t fresh = 0;
    for (const FoundFault& found : faults)
        fresh += found.knownOrigin.empty() ? 1 : 0;
    text << "Faults: " << fresh << " new, " << faults.size() - fresh << " known\n";
    for (const FoundFault& found : faults)
    {
        text << (found.knownOrigin.empty() ? "  NEW   " : "  known ") << DescribeFault(found.fault);
        if (found.count > 1)
            text << " (" << found.count << " times)";
        if (quoteSteps)
            text << "\n        at step '" << found.fault.step << "' (" << found.fault.origin << ")";
        else
            text << "\n        at " << found.fault.step << " (" << found.fault.origin << ")";
        if (!found.knownOrigin.empty())
            text << "; listed at " << found.knownOrigin << ", issue " << found.issue;
        text << "\n";
    }
    for (const std::string& line : fixed)
        text << "  FIXED " << line << "\n";
    for (const std::string& line : unreached)
        text << "  not reached " << line << "\n";
}

void WriteReport(const std::string& folder, const RoadOutcome& outcome)
{
    // The unnamed stream is closed at the end of this statement, before places.txt is opened.
    std::ofstream(AppendPathName(folder, kReportFile)) << ReportText(outcome);
    std::ofstream places(AppendPathName(folder, kPlacesFile));
    for (const StepReport& step : outcome.steps)
    {
        // A step without a screenshot gets no line. The cast cuts the fraction, so 12.9 becomes 12
        // and the -1 of a step without a widget stays -1; the dash keeps the window's field from
        // being empty.
        if (!step.shot.empty())
            places << step.shot << ' ' << int(step.widgetX) << ' ' << int(step.widgetY) << ' '
                   << (step.window.empty() ? "-" : step.window) << '\n';
    }
}
} // namespace PlayThrough
