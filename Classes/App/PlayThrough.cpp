#include "Classes/App/PlayThrough.h"

#include "Classes/App/FramePhases.h"
#include "Classes/App/PlayThroughChecks.h"
#include "Classes/App/PlayThroughExplorer.h"
#include "Classes/App/PlayThroughFaults.h"
#include "Classes/App/PlayThroughFinger.h"
#include "Classes/App/PlayThroughProbe.h"
#include "Classes/App/PlayThroughReport.h"
#include "Classes/App/PlayThroughRoad.h"
#include "Classes/App/ShellLifecycleEntryPoints.h"
#include "Classes/Nexil/ScreenshotCapture.h"
#include "Runtime/foundation/commandline/CommandLine.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/gles/GLESDriverTiming.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace PlayThrough
{
namespace
{
constexpr const char* kSwitch = "play-through";
constexpr const char* kRoadSwitch = "road";
constexpr const char* kKnownFaultsSwitch = "known-faults";
constexpr const char* kServerStateSwitch = "server-state";
constexpr const char* kKnownFaultsFile = "known-faults.txt";
constexpr const char* kStateFile = "state.json";
// Frames and time a step's screen is given, once what it waits for is
// there, before its screenshot: the toolkit lays out and draws a window's
// widgets in the frames after it is shown still.
constexpr int kSettleFrames = 3;
constexpr double kSettleSeconds = 0.15;
// Frames between a screenshot's request and the checks and the act (the
// capture is taken while the next frame is presented), and a finger is down.
constexpr int kShotFrames = 2;
constexpr int kPressFrames = 2;
// A drag moves by the time that has passed, as a finger does whatever the
// frame rate, over this time (and at least these frames), then holds still
// at its aim before the finger lifts. A list that is let go while it moves
// flings on, by the speed the drag gave it less what the time since took;
// held this long, it has none left at any frame rate, so the content stops
// where the finger put it.
constexpr double kDragSeconds = 0.2;
constexpr int kDragFrames = 12;
constexpr double kDragHoldSeconds = 0.6;
constexpr int kDragHoldFrames = 3;
// After a finger's act, before the next step looks: the game's answer to a
// tap starts in the frames after it (the probe holds a next tap back while
// the game's click throttle or input lock would drop it).
constexpr double kClickPauseSeconds = 0.1;
// The on-screen keyboard comes up a frame or two after its field is tapped.
constexpr double kKeyboardSeconds = 3.0;
// The server's state file is read at most this often.
constexpr double kServerPollSeconds = 0.25;
// How many of its worst frame's phases a step's report names.
constexpr size_t kWorstFramePhases = 3;

enum class Phase
{
    kArriving,
    kSettling,
    kShooting,
    kActing,
    kKeyboard,
    kPausing,
    kClosing,
};

using Clock = std::chrono::steady_clock;

struct State
{
    bool running = false;
    std::string folder;
    std::string stateFile;
    Road road;
    // After the road, the explorer goes on from where it ends.
    ExploreOptions explore;
    size_t step = 0;
    Phase phase = Phase::kArriving;
    int phaseFrames = 0;
    Clock::time_point started;
    Clock::time_point stepStarted;
    Clock::time_point phaseStarted;
    Clock::time_point nextPoll;
    // Why the step has not arrived yet, as the probe says.
    std::string waiting;
    // Where the step's finger goes, screen pixels from the top left.
    float x = -1.0f;
    float y = -1.0f;
    Finger finger;
    // A drag's frames held still at its aim (-1 while it moves) since when.
    int dragHeldFrames = -1;
    Clock::time_point dragAimed;
    // The checks and what they found, and whether a finger acted since the
    // last of them.
    RunFaults faults;
    bool acted = false;
    RoadOutcome outcome;
};

State& Run()
{
    static State s_State;
    return s_State;
}

double SecondsSince(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

const RoadStep& CurrentStep()
{
    return Run().road.steps[Run().step];
}

bool Acts(const RoadStep& step)
{
    return step.kind == StepKind::kTap || step.kind == StepKind::kDrag || step.kind == StepKind::kType;
}

std::string ShotName(size_t index, const std::string& name)
{
    const std::string number = std::to_string(index + 1);
    return std::string(number.size() < 2 ? "0" : "") + number + "-" + name + ".png";
}

long ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void SetPhase(Phase phase)
{
    State& s = Run();
    s.phase = phase;
    s.phaseFrames = 0;
    s.phaseStarted = Clock::now();
}

// Whether what the step waits for is on the screen; why not, when it is not.
bool Arrived(const RoadStep& step, std::string& why)
{
    State& s = Run();
    if (step.kind == StepKind::kPause)
    {
        why = "the pause is not over";
        return SecondsSince(s.stepStarted) >= step.pauseSeconds;
    }
    if (step.kind == StepKind::kServer)
    {
        if (Clock::now() < s.nextPoll)
            return false;
        s.nextPoll = Clock::now() + std::chrono::milliseconds(int(kServerPollSeconds * 1000.0));
    }
    const std::string answer = AskProbe(ArrivalQuestion(step, s.stateFile));
    const std::string word = AnswerWord(answer);
    if (word != "yes")
    {
        why = word == "no" ? AnswerRest(answer) : "the probe: " + AnswerRest(answer);
        return false;
    }
    if (Acts(step) && !ReadPlace(answer, s.x, s.y))
    {
        why = "the probe gave no place: " + answer;
        return false;
    }
    return true;
}

// The player's-eye checks of the screen as it stands, and the log since the
// last of them.
void RunChecks()
{
    State& s = Run();
    const RoadStep& step = CurrentStep();
    const bool closing = s.phase == Phase::kClosing;
    s.faults.Check(s.acted, closing ? "the road's end" : step.name, closing ? "after " + step.origin : step.origin);
    if (!s.outcome.steps.empty() && !closing)
    {
        std::string shown = s.faults.Memory().windows;
        std::replace(shown.begin(), shown.end(), ',', ' ');
        s.outcome.steps.back().windows = shown;
    }
    s.acted = false;
}

void Finish(bool reachedEnd, const std::string& ending, bool endingKnown)
{
    State& s = Run();
    RoadOutcome& outcome = s.outcome;
    outcome.ending = ending;
    outcome.faults = s.faults.Found();
    outcome.residentKilobytes = ResidentKilobytes();
    if (!s.explore.folder.empty())
    {
        // The way in of the explorer: what it found goes on into the
        // exploration, which alone says what is fixed.
        outcome.verdict = reachedEnd ? "walked" : "failed";
        WriteReport(s.folder, outcome);
        PrintConsole("%s", ReportText(outcome).c_str());
        if (reachedEnd)
        {
            StartExplorer(s.explore, s.faults, outcome);
            return;
        }
        s.running = false;
        ExplorerWayInFailed(s.explore, s.faults, outcome);
        return;
    }
    for (const KnownFault* known : s.faults.Known().Unseen(s.faults.Run()))
    {
        const std::string line = known->origin + ": " + known->check + " | " + known->window + " | " + known->where +
                                 " | " + known->pattern;
        (reachedEnd ? outcome.fixed : outcome.unreached).push_back(line + (reachedEnd ? ": fixed: remove its line" : ""));
    }
    bool fresh = !ending.empty() && !endingKnown;
    bool anyKnown = endingKnown;
    for (const FoundFault& found : outcome.faults)
    {
        fresh |= found.knownOrigin.empty();
        anyKnown |= !found.knownOrigin.empty();
    }
    const bool failed = fresh || !outcome.fixed.empty();
    outcome.verdict = failed ? "failed" : anyKnown ? "passed with known faults" : "passed";
    WriteReport(s.folder, outcome);
    PrintConsole("%s", ReportText(outcome).c_str());
    s.running = false;
    // The player's sound device closes as it ends: a reader of the road's
    // mix counts each step's place in it back from here.
    PrintConsole("Road %s: ended %.3f s into the road\n", s.road.name.c_str(), SecondsSince(s.started));
    ShellTerminate();
    ShellExitProcess(failed ? kFailedExitCode : 0);
}

void StepFailed(const std::string& why)
{
    State& s = Run();
    const RoadStep& step = CurrentStep();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.0f s", step.timeoutSeconds);
    Fault fault{kStepCheck, step.window, step.name, DescribeStep(step) + ": " + why + " after " + seconds, step.name,
                step.origin};
    const KnownFault* known = s.faults.Known().Match(s.faults.Run(), fault);
    const std::string ending = "Road " + s.road.name + " ended at step " + std::to_string(s.step + 1) + " '" +
                               step.name + "' (" + step.origin + ")" +
                               (step.window.empty() ? "" : ", window " + step.window) + ": " + fault.text +
                               (known != nullptr ? " [known: " + known->origin + ", issue " + known->issue + "]" : "");
    PrintConsole("%s\n", ending.c_str());
    // What the screen shows now, for the report.
    RunChecks();
    Finish(false, ending, known != nullptr);
}

void StartStep()
{
    State& s = Run();
    const RoadStep& step = CurrentStep();
    s.stepStarted = Clock::now();
    s.nextPoll = s.stepStarted;
    s.waiting.clear();
    s.x = s.y = -1.0f;
    StepReport report;
    report.name = step.name;
    report.window = step.window;
    report.line = DescribeStep(step);
    report.origin = step.origin;
    s.outcome.steps.push_back(report);
    SetPhase(Phase::kArriving);
}

void NextStep()
{
    State& s = Run();
    if (s.step + 1 >= s.road.steps.size())
    {
        SetPhase(Phase::kClosing);
        return;
    }
    ++s.step;
    StartStep();
}

void Act(const RoadStep& step)
{
    State& s = Run();
    s.acted = true;
    PrintConsole("Road %s: %s at (%.0f, %.0f)\n", s.road.name.c_str(), DescribeStep(step).c_str(), s.x, s.y);
    s.finger.Down(s.x, s.y);
    s.dragHeldFrames = -1;
    SetPhase(Phase::kActing);
}
} // namespace

void Configure()
{
    State& s = Run();
    const std::string folder = GetFirstCommandLineValue(kSwitch);
    s.running = !folder.empty();
    if (!s.running)
        return;
    s.folder = PathToAbsolutePath(folder);
    std::error_code ignored;
    std::filesystem::create_directories(s.folder, ignored);
    const std::string roadFile = GetFirstCommandLineValue(kRoadSwitch);
    std::string error;
    if (roadFile.empty() || !LoadRoad(PathToAbsolutePath(roadFile), s.road, error))
    {
        PrintConsole("Play-through: %s\n", roadFile.empty() ? "no road to walk (-road <file>)" : error.c_str());
        ShellExitProcess(kFailedExitCode);
        return;
    }
    s.explore = ReadExploreOptions();
    // The explorer's way in is a road only taken in by others.
    if (s.road.includeOnly && s.explore.folder.empty())
    {
        PrintConsole("Play-through: the road %s is only taken in by other roads\n", s.road.name.c_str());
        ShellExitProcess(kFailedExitCode);
        return;
    }
    std::string knownFile = GetFirstCommandLineValue(kKnownFaultsSwitch);
    if (knownFile.empty())
        knownFile = (std::filesystem::path(PathToAbsolutePath(roadFile)).parent_path() / kKnownFaultsFile).string();
    KnownFaults known;
    if (!known.Load(PathToAbsolutePath(knownFile), error))
    {
        PrintConsole("Play-through: %s\n", error.c_str());
        ShellExitProcess(kFailedExitCode);
        return;
    }
    // The explorer's faults, from its way in on, are listed under its own name.
    s.faults.Start(s.explore.folder.empty() ? s.road.name : kExploreRun, std::move(known));
    s.faults.KeepLabelsRead(!s.explore.folder.empty());
    const std::string stateFile = GetFirstCommandLineValue(kServerStateSwitch);
    s.stateFile = stateFile.empty() ? AppendPathName(s.folder, kStateFile) : PathToAbsolutePath(stateFile);
    s.started = Clock::now();
    s.step = 0;
    s.outcome = RoadOutcome{};
    s.outcome.road = s.road.name;
    s.outcome.title = s.road.title;
    s.acted = false;
    StartLogWatch();
    GLESDriverTiming::Start();
    PrintConsole("Road %s: %s; %zu steps from the state %s, screenshots in %s\n", s.road.name.c_str(),
                 s.road.title.c_str(), s.road.steps.size(), s.road.start.c_str(), s.folder.c_str());
    StartStep();
}

bool IsRunning()
{
    return Run().running;
}

void AfterFrame(double frameCpuSeconds, double driverSeconds)
{
    State& s = Run();
    if (!s.running)
        return;
    if (ExplorerIsRunning())
    {
        ExplorerAfterFrame();
        return;
    }
    const RoadStep& step = CurrentStep();
    if (s.phase != Phase::kClosing)
    {
        StepReport& report = s.outcome.steps.back();
        ++report.frames;
        // The frame's CPU time split between the engine and the driver
        // (GLESDriverTiming::Span): the driver's part never exceeds it.
        const double engine = std::max(0.0, frameCpuSeconds - driverSeconds);
        if (report.engineCpu.empty() || engine > report.worstEngineCpu)
        {
            report.worstEngineCpu = engine;
            report.worstPhases = FramePhases::Biggest(FramePhases::LastFrame(), kWorstFramePhases);
        }
        report.engineCpu.push_back(engine);
        report.driver.push_back(driverSeconds);
    }
    ++s.phaseFrames;
    switch (s.phase)
    {
    case Phase::kArriving:
        if (Arrived(step, s.waiting))
        {
            if (s.outcome.firstArrival < 0.0)
                s.outcome.firstArrival = SecondsSince(s.started);
            SetPhase(Phase::kSettling);
        }
        else if (SecondsSince(s.stepStarted) > step.timeoutSeconds)
        {
            StepFailed(s.waiting.empty() ? "it did not arrive" : s.waiting);
        }
        return;
    case Phase::kSettling:
    {
        if (s.phaseFrames < kSettleFrames || SecondsSince(s.phaseStarted) < kSettleSeconds)
            return;
        // What the step waits for may have gone again while the screen
        // settled (a part that shows a moment later, a widget that moved).
        std::string why;
        if (step.kind != StepKind::kPause && step.kind != StepKind::kServer && !Arrived(step, why))
        {
            s.waiting = why;
            SetPhase(Phase::kArriving);
            return;
        }
        StepReport& report = s.outcome.steps.back();
        report.shot = ShotName(s.step, step.name);
        report.widgetX = s.x;
        report.widgetY = s.y;
        QueueScreenshotToPath(AppendPathName(s.folder, report.shot));
        SetPhase(Phase::kShooting);
        return;
    }
    case Phase::kShooting:
    {
        if (s.phaseFrames < kShotFrames)
            return;
        StepReport& report = s.outcome.steps.back();
        report.arrived = true;
        report.seconds = SecondsSince(s.stepStarted);
        PrintConsole("Road %s: step %zu '%s' arrived after %.2f s, %.3f s into the road\n", s.road.name.c_str(),
                     s.step + 1, step.name.c_str(), report.seconds, SecondsSince(s.started));
        RunChecks();
        if (Acts(step))
            Act(step);
        else
            NextStep();
        return;
    }
    case Phase::kActing:
        if (step.kind == StepKind::kDrag)
        {
            if (s.dragHeldFrames < 0)
            {
                const double moved = std::min(SecondsSince(s.phaseStarted) / kDragSeconds,
                                              double(s.phaseFrames) / double(kDragFrames));
                const float f = float(std::min(1.0, moved));
                s.finger.MoveTo(s.x + step.dragX * f, s.y + step.dragY * f);
                if (f >= 1.0f)
                {
                    s.dragHeldFrames = 0;
                    s.dragAimed = Clock::now();
                }
                return;
            }
            if (++s.dragHeldFrames < kDragHoldFrames || SecondsSince(s.dragAimed) < kDragHoldSeconds)
                return;
        }
        else if (s.phaseFrames < kPressFrames)
        {
            return;
        }
        s.finger.Up();
        SetPhase(step.kind == StepKind::kType ? Phase::kKeyboard : Phase::kPausing);
        return;
    case Phase::kKeyboard:
        if (KeyboardIsUp())
        {
            TypeOnKeyboard(step.texts.empty() ? std::string() : step.texts[0]);
            SetPhase(Phase::kPausing);
        }
        else if (SecondsSince(s.phaseStarted) > kKeyboardSeconds)
        {
            StepFailed("the keyboard did not come up when the field was tapped");
        }
        return;
    case Phase::kPausing:
        if (SecondsSince(s.phaseStarted) < kClickPauseSeconds)
            return;
        s.outcome.steps.back().seconds = SecondsSince(s.stepStarted);
        NextStep();
        return;
    case Phase::kClosing:
        // The last step's doing settles, and is checked as every step's is.
        if (s.phaseFrames < kSettleFrames || SecondsSince(s.phaseStarted) < kSettleSeconds)
            return;
        RunChecks();
        Finish(true, {}, false);
        return;
    }
}
} // namespace PlayThrough
