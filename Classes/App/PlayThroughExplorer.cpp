#include "Classes/App/PlayThroughExplorer.h"

#include "Classes/App/PlayThroughExploreReport.h"
#include "Classes/App/PlayThroughFinger.h"
#include "Classes/App/PlayThroughProbe.h"
#include "Classes/App/ShellLifecycleEntryPoints.h"
#include "Classes/Nexil/ScreenshotCapture.h"
#include "Runtime/foundation/commandline/CommandLine.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

namespace PlayThrough
{
namespace
{
constexpr const char* kSwitch = "explore";
constexpr const char* kStepsSwitch = "explore-steps";
constexpr const char* kSecondsSwitch = "explore-seconds";
// The screen is read this often while the explorer waits.
constexpr double kPollSeconds = 0.1;
// A screen that does not stand still in this time (longer while a window
// that plays by itself, the fight, is up) ends the exploration.
constexpr double kLookSeconds = 20.0;
constexpr double kPlaySeconds = 150.0;
// After a tap: at least this long before it settles, then the same screen
// at this many reads in a row; its requests are waited for this long.
constexpr double kLeastSettleSeconds = 0.3;
// A widget's tap that brought a window up settles only after the game's next
// second tick: a window that closes itself at its first tick (one opened
// without its data) is then seen closed on every run, never up on one and
// gone on the next. The taps on the way back to a state reach windows seen
// standing before, and keep the short wait.
constexpr double kOpenedSettleSeconds = 1.1;
constexpr int kStableReads = 3;
constexpr double kAnswerSeconds = 6.0;
constexpr double kSettleSeconds = 12.0;
// A window that draws nothing is waited for this long after a tap, then
// taken as it is.
constexpr double kEmptySeconds = 2.0;
// A place the probe holds back for a moment (the click throttle, the input
// lock) is asked again this long.
constexpr double kPlaceSeconds = 3.0;
constexpr int kPressFrames = 2;
constexpr int kShotFrames = 2;
// An answer is cut to this many characters in the report.
constexpr size_t kLongestAnswer = 160;

enum class Phase
{
    kLooking,
    kPlacing,
    kPressing,
    kSettling,
    kShooting,
};

using Clock = std::chrono::steady_clock;

struct Explorer
{
    bool running = false;
    ExploreOptions options;
    RunFaults* faults = nullptr;
    std::string wayIn;
    ExplorePlan plan{ExploreBudget{}};
    Phase phase = Phase::kLooking;
    int phaseFrames = 0;
    Clock::time_point started;
    Clock::time_point phaseStarted;
    Clock::time_point nextRead;
    ExploreScreen screen;
    ExploreAct act;
    Finger finger;
    // The settling tap: what it did besides the screen, the requests still
    // unanswered, the last screen's windows and state and how often in a
    // row they were read the same.
    TapEffects effects;
    std::vector<std::string> open;
    // The windows up when the tap was made.
    std::vector<std::string> tapStack;
    std::string lastRead;
    int sameReads = 0;
    int steps = 0;
    // The windows that play by themselves already shot.
    std::vector<std::string> played;
};

Explorer& Run()
{
    static Explorer s_Explorer;
    return s_Explorer;
}

double SecondsSince(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

void SetPhase(Phase phase)
{
    Explorer& e = Run();
    e.phase = phase;
    e.phaseFrames = 0;
    e.phaseStarted = Clock::now();
    e.nextRead = e.phaseStarted;
}

// The screen, read at most every kPollSeconds; false until the next read,
// or when the probe's answer is none.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
        return std::isalnum(c) ? char(std::tolower(c)) : '-';
    });
    return text;
}

std::string ShotName(int node, const std::string& window)
{
    char number[16];
    std::snprintf(number, sizeof number, "%03d", node + 1);
    return std::string(number) + "-" + Lower(window) + ".png";
}

const char* PurposeName(ExploreAct::Purpose purpose)
{
    switch (purpose)
    {
    case ExploreAct::Purpose::kExplore:
        return "explore";
    case ExploreAct::Purpose::kBack:
        return "back";
    case ExploreAct::Purpose::kReplay:
        return "replay";
    }
    return "?";
}

std::string StepName()
{
    const Explorer& e = Run();
    char number[16];
    std::snprintf(number, sizeof number, "%d", e.steps);
    if (e.act.kind == ExploreAct::Kind::kReset)
        return std::string("act ") + number + " (reset)";
    return std::string("tap ") + number + " (" + PurposeName(e.act.purpose) + ") " + e.act.window + " " + e.act.path;
}

std::string StepOrigin()
{
    const Explorer& e = Run();
    return "explore, state #" + std::to_string(e.act.node + 1);
}

// A request's or an answer's name: the word after "Request " or "Answer ".
std::string TrafficName(const std::string& line, size_t prefix)
{
    const size_t colon = line.find(':', prefix);
    return line.substr(prefix, colon == std::string::npos ? std::string::npos : colon - prefix);
}

// Whether any line came.
bool TakeTraffic()
{
    Explorer& e = Run();
    const std::vector<std::string> lines = TakeLoggedTraffic();
    for (const std::string& line : lines)
    {
        static const std::string kRequest = "Request ";
        static const std::string kAnswer = "Answer ";
        static const std::string kTimedOut = "Request timed out: ";
        static const std::string kFailed = "Request failed: ";
        if (line.rfind(kTimedOut, 0) == 0 || line.rfind(kFailed, 0) == 0)
        {
            e.effects.requests.push_back(line);
        }
        else if (line.rfind(kRequest, 0) == 0)
        {
            e.open.push_back(TrafficName(line, kRequest.size()));
        }
        else if (line.rfind(kAnswer, 0) == 0)
        {
            const std::string name = TrafficName(line, kAnswer.size());
            const auto sent = std::find(e.open.begin(), e.open.end(), name);
            std::string text = line.size() > kAnswer.size() + name.size() + 2 ? line.substr(kAnswer.size() + name.size() + 2)
                                                                               : std::string();
            if (text.size() > kLongestAnswer)
                text = text.substr(0, kLongestAnswer - 3) + "...";
            e.effects.requests.push_back(name + (sent == e.open.end() ? " (sent before): " : ": ") + text);
            if (sent != e.open.end())
                e.open.erase(sent);
        }
    }
    return !lines.empty();
}

std::string Catalog(std::vector<std::pair<int, std::string>>& catalog)
{
    const std::string answer = AskProbe("catalog");
    if (AnswerWord(answer) == "error")
        return answer;
    std::istringstream lines(answer);
    for (std::string line; std::getline(lines, line);)
    {
        const size_t tab = line.find('\t');
        if (tab != std::string::npos)
            catalog.emplace_back(std::atoi(line.c_str()), line.substr(tab + 1));
    }
    return {};
}

// Whether the exploration looked where the listed fault would show: for a
// label's fault, a label of its path read in its window; for another, its
// window checked; for a fault of any window, every state reached explored.
bool LookedFor(const KnownFault& known, const RunFaults& faults, bool finished)
{
    static const char* const kLabelChecks[] = {"placeholder", "object-name", "overlap", "fit", "size", "fraction"};
    if (known.window == "*")
        return finished;
    if (faults.WindowsChecked().count(known.window) == 0)
        return false;
    if (std::find(std::begin(kLabelChecks), std::end(kLabelChecks), known.check) == std::end(kLabelChecks))
        return true;
    for (const std::string& label : faults.LabelsRead())
    {
        const size_t tab = label.find('\t');
        if (label.compare(0, tab, known.window) == 0 && GlobMatches(known.where, label.substr(tab + 1)))
            return true;
    }
    return false;
}

void Finish(const std::string& ending)
{
    Explorer& e = Run();
    e.running = false;
    ExploreOutcome outcome;
    outcome.ending = ending;
    outcome.wayIn = e.wayIn;
    outcome.seconds = SecondsSince(e.started);
    outcome.budget = e.options.budget;
    const std::string catalogError = Catalog(outcome.catalog);
    if (!catalogError.empty())
        e.faults->Add(Fault{"probe", {}, {}, "the window catalog could not be read: " + catalogError, "the end", "explore"});
    // A listed fault that no longer shows where the exploration looked for
    // it is fixed.
    for (const KnownFault* known : e.faults->Known().Unseen(e.faults->Run()))
    {
        const bool checked = LookedFor(*known, *e.faults, e.plan.Finished());
        const std::string line = known->origin + ": " + known->check + " | " + known->window + " | " + known->where +
                                 " | " + known->pattern;
        (checked ? outcome.fixed : outcome.unreached).push_back(line + (checked ? ": fixed: remove its line" : ""));
    }
    outcome.faults = e.faults->Found();
    bool fresh = false;
    bool anyKnown = false;
    for (const FoundFault& found : outcome.faults)
    {
        fresh |= found.knownOrigin.empty();
        anyKnown |= !found.knownOrigin.empty();
    }
    const bool failed = fresh || !outcome.fixed.empty();
    outcome.verdict = failed ? "failed" : anyKnown ? "passed with known faults" : "passed";
    WriteExploreReport(e.options.folder, e.plan, outcome);
    PrintConsole("%s", ExploreReportText(e.plan, outcome).c_str());
    ShellTerminate();
    ShellExitProcess(failed ? kFailedExitCode : 0);
}

// The probe's reading of the screen, at most once a poll; a reading the
// probe could not give ends the exploration.
bool ReadScreen()
{
    Explorer& e = Run();
    if (Clock::now() < e.nextRead)
        return false;
    e.nextRead = Clock::now() + std::chrono::milliseconds(int(kPollSeconds * 1000.0));
    std::string error;
    if (ReadExploreScreen(AskProbe("explore"), e.screen, error))
        return true;
    if (!error.empty())
        Finish("the probe could not read the screen: " + error);
    return false;
}


void StartAct()
{
    Explorer& e = Run();
    switch (e.act.kind)
    {
    case ExploreAct::Kind::kDone:
        Finish(e.act.why);
        return;
    case ExploreAct::Kind::kShot:
    {
        const std::string name = ShotName(e.act.node, e.act.window);
        QueueScreenshotToPath(AppendPathName(e.options.folder, name));
        e.plan.Shot(e.act, name);
        SetPhase(Phase::kShooting);
        return;
    }
    case ExploreAct::Kind::kReset:
        ++e.steps;
        PrintConsole("Explore: %s (%s): every window but the city closed\n", StepName().c_str(), e.act.why.c_str());
        AskProbe("reset");
        e.effects = TapEffects{};
        e.open.clear();
        e.tapStack = e.screen.stack;
        TakeLoggedTraffic();
        SetPhase(Phase::kSettling);
        return;
    case ExploreAct::Kind::kTap:
        SetPhase(Phase::kPlacing);
        return;
    }
}

void Place()
{
    Explorer& e = Run();
    const std::string answer = AskProbe("place\t" + e.act.window + "\ttap\tpath:" + e.act.path);
    float x = -1.0f;
    float y = -1.0f;
    if (ReadPlace(answer, x, y))
    {
        ++e.steps;
        PrintConsole("Explore: %s \"%s\" at (%.0f, %.0f)\n", StepName().c_str(), e.act.caption.c_str(), x, y);
        e.effects = TapEffects{};
        e.open.clear();
        e.tapStack = e.screen.stack;
        TakeTraffic();
        e.effects.requests.clear();
        e.open.clear();
        e.finger.Down(x, y);
        SetPhase(Phase::kPressing);
        return;
    }
    // Held back a moment (the click throttle, the input lock): asked again.
    const std::string why = AnswerRest(answer);
    const bool held = why.find("throttle") != std::string::npos || why.find("holds its input") != std::string::npos;
    if (held && SecondsSince(e.phaseStarted) < kPlaceSeconds)
        return;
    PrintConsole("Explore: no tap at %s %s: %s\n", e.act.window.c_str(), e.act.path.c_str(), why.c_str());
    e.plan.Refused(e.act, why.empty() ? answer : why);
    SetPhase(Phase::kLooking);
}

// The plan's own faults, recorded as the checks' are.
void TakePlanFaults(const std::string& step, const std::string& origin)
{
    Explorer& e = Run();
    for (const std::string& line : e.plan.TakeFaults())
    {
        Fault fault;
        if (ReadFaultLine(line, fault))
        {
            fault.step = step;
            fault.origin = origin;
            e.faults->Add(fault);
        }
    }
}

void Settled(const std::string& unsettled)
{
    Explorer& e = Run();
    TakeTraffic();
    for (const std::string& name : e.open)
        e.effects.requests.push_back(name + ": no answer");
    e.open.clear();
    e.effects.unsettled = unsettled;
    e.effects.seconds = SecondsSince(e.phaseStarted);
    const std::string step = StepName();
    const std::string origin = StepOrigin();
    const size_t before = e.faults->Found().size();
    e.faults->Check(true, step, origin);
    for (size_t i = before; i < e.faults->Found().size(); ++i)
        e.effects.faults.push_back(DescribeFault(e.faults->Found()[i].fault));
    e.plan.Tapped(e.act, e.screen, e.effects);
    TakePlanFaults(step, origin);
    SetPhase(Phase::kLooking);
}

// A window that plays by itself is up: shot and checked once.
void SeePlaying()
{
    Explorer& e = Run();
    e.plan.Seen(e.screen);
    for (const std::string& window : e.screen.stack)
    {
        const std::string marker = window + " is up: ";
        if (e.screen.busy.rfind(marker, 0) != 0)
            continue;
        e.effects.played = window;
        if (std::find(e.played.begin(), e.played.end(), window) != e.played.end())
            return;
        e.played.push_back(window);
        QueueScreenshotToPath(AppendPathName(e.options.folder, "play-" + Lower(window) + ".png"));
        e.faults->Check(true, StepName() + ": " + window + " plays", StepOrigin());
        return;
    }
}

// How long a tap settles at least: longer when a widget's tap brought a
// window up.
double LeastSettle(const ExploreAct& act, const std::vector<std::string>& before, const std::vector<std::string>& now)
{
    if (act.kind != ExploreAct::Kind::kTap || act.purpose != ExploreAct::Purpose::kExplore)
        return kLeastSettleSeconds;
    for (const std::string& window : now)
    {
        if (std::find(before.begin(), before.end(), window) == before.end())
            return kOpenedSettleSeconds;
    }
    return kLeastSettleSeconds;
}

void Settle()
{
    Explorer& e = Run();
    if (!ReadScreen())
        return;
    // What an answer does shows in the frames after it.
    const bool traffic = TakeTraffic();
    if (!e.screen.tip.empty() && e.effects.tip.empty())
        e.effects.tip = e.screen.tip;
    if (!e.screen.box.empty() && e.effects.box.empty())
        e.effects.box = e.screen.box;
    SeePlaying();
    // Still: the same windows, state and places, each thing reached or not
    // as before (a backdrop fading in covers the buttons under it a moment
    // later).
    std::string read = e.screen.StackText() + "|" + e.screen.state + "|" + e.screen.busy;
    for (const ExploreTarget& target : e.screen.targets)
        read += "|" + target.path + "@" + std::to_string(int(target.x)) + "," + std::to_string(int(target.y)) + target.reach;
    e.sameReads = read == e.lastRead && !traffic ? e.sameReads + 1 : 1;
    e.lastRead = read;
    const double waited = SecondsSince(e.phaseStarted);
    const bool answered = e.open.empty() || waited > kAnswerSeconds;
    const bool ready = e.screen.Ready() || (e.screen.DrawsNothing() && waited > kEmptySeconds);
    if (waited >= LeastSettle(e.act, e.tapStack, e.screen.stack) && ready && e.sameReads >= kStableReads && answered)
    {
        Settled({});
        return;
    }
    const double most = e.effects.played.empty() ? kSettleSeconds : kPlaySeconds;
    if (waited > most)
        Settled(e.screen.Ready() ? "it kept changing" : e.screen.busy);
}

void Look()
{
    Explorer& e = Run();
    if (!ReadScreen())
        return;
    if (!e.screen.Ready() && !e.screen.DrawsNothing())
    {
        SeePlaying();
        const double most = e.effects.played.empty() ? kLookSeconds : kPlaySeconds;
        if (SecondsSince(e.phaseStarted) > most)
        {
            // A person is stuck here too: no window to tap, or one that never settles.
            const std::string why = "the screen did not stand still in " + std::to_string(int(most)) +
                                    " s after the tap: " + e.screen.busy + " (" + e.screen.StackText() + ")";
            e.faults->Add(Fault{kStepCheck, e.act.window, e.act.path, why, StepName(), StepOrigin()});
            Finish(why);
        }
        return;
    }
    e.act = e.plan.Next(e.screen, SecondsSince(e.started));
    TakePlanFaults(StepName(), StepOrigin());
    StartAct();
}
} // namespace

ExploreOptions ReadExploreOptions()
{
    ExploreOptions options;
    const std::string folder = GetFirstCommandLineValue(kSwitch);
    if (folder.empty())
        return options;
    options.folder = PathToAbsolutePath(folder);
    options.budget.steps = std::max(0, std::atoi(GetFirstCommandLineValue(kStepsSwitch).c_str()));
    options.budget.seconds = std::max(0.0, std::atof(GetFirstCommandLineValue(kSecondsSwitch).c_str()));
    return options;
}

void StartExplorer(const ExploreOptions& options, RunFaults& faults, const RoadOutcome& wayIn)
{
    Explorer& e = Run();
    e = Explorer{};
    e.running = true;
    e.options = options;
    e.faults = &faults;
    e.plan = ExplorePlan(options.budget);
    e.wayIn = "road " + wayIn.road + " (" + wayIn.title + "): " + wayIn.verdict;
    e.started = Clock::now();
    std::error_code ignored;
    std::filesystem::create_directories(options.folder, ignored);
    PrintConsole("Explore: from %s; budget %d taps, %.0f s; into %s\n", faults.Memory().windows.c_str(),
                 options.budget.steps, options.budget.seconds, options.folder.c_str());
    TakeLoggedTraffic();
    SetPhase(Phase::kLooking);
}

void ExplorerWayInFailed(const ExploreOptions& options, RunFaults& faults, const RoadOutcome& wayIn)
{
    Explorer& e = Run();
    e = Explorer{};
    e.options = options;
    e.faults = &faults;
    e.plan = ExplorePlan(options.budget);
    e.wayIn = "road " + wayIn.road + " (" + wayIn.title + "): " + wayIn.verdict;
    e.started = Clock::now();
    std::error_code ignored;
    std::filesystem::create_directories(options.folder, ignored);
    e.faults->Add(Fault{kStepCheck, {}, "the way in", "the way in did not reach its end: " + wayIn.ending, "the way in",
                        wayIn.road});
    Finish("the way in did not reach its end: " + wayIn.ending);
}

bool ExplorerIsRunning()
{
    return Run().running;
}

void ExplorerAfterFrame()
{
    Explorer& e = Run();
    if (!e.running)
        return;
    ++e.phaseFrames;
    switch (e.phase)
    {
    case Phase::kLooking:
        Look();
        return;
    case Phase::kPlacing:
        Place();
        return;
    case Phase::kPressing:
        if (e.phaseFrames < kPressFrames)
            return;
        e.finger.Up();
        e.lastRead.clear();
        e.sameReads = 0;
        SetPhase(Phase::kSettling);
        return;
    case Phase::kSettling:
        Settle();
        return;
    case Phase::kShooting:
        if (e.phaseFrames >= kShotFrames)
            SetPhase(Phase::kLooking);
        return;
    }
}
} // namespace PlayThrough
