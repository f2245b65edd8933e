#pragma once

#include "Classes/App/PlayThroughExplorePlan.h"
#include "Classes/App/PlayThroughReport.h"

#include <string>
#include <utility>
#include <vector>

// What the explorer leaves in its folder: report.txt (the verdict; the
// windows of the catalog reached and not; every window state with the
// taps that reached it and each widget of it with what its tap did; the
// taps skipped by rule; the faults, new and known) and index.html (the
// same with each state's screenshot beside its widgets).
namespace PlayThrough
{
struct ExploreOutcome
{
    // "passed", "failed" or "passed with known faults".
    std::string verdict;
    // Why it ended.
    std::string ending;
    // The way in: its road and what became of it.
    std::string wayIn;
    double seconds = 0.0;
    ExploreBudget budget;
    // The window catalog: each type's number and class.
    std::vector<std::pair<int, std::string>> catalog;
    std::vector<FoundFault> faults;
    // Listed faults no longer shown by windows it checked, and those it did
    // not reach.
    std::vector<std::string> fixed;
    std::vector<std::string> unreached;
};

// The catalog's types the plan saw up (among the catalog's).
size_t CatalogReached(const ExplorePlan& plan, const ExploreOutcome& outcome);

std::string ExploreReportText(const ExplorePlan& plan, const ExploreOutcome& outcome);
std::string ExploreIndexHtml(const ExplorePlan& plan, const ExploreOutcome& outcome);
// report.txt and index.html into the folder.
void WriteExploreReport(const std::string& folder, const ExplorePlan& plan, const ExploreOutcome& outcome);
// The first line of report.txt.
std::string ExploreVerdictLine(const ExplorePlan& plan, const ExploreOutcome& outcome);
} // namespace PlayThrough
