#include "Classes/App/PlayThrough.h"

#include "Classes/App/ShellLifecycleEntryPoints.h"
#include "Classes/Nexil/ScreenshotCapture.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/PlatformInput/TouchInput.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/RenderManager.h"
#include "Runtime/foundation/commandline/CommandLine.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/gles/GLESDriverTiming.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace PlayThrough
{
namespace
{
constexpr const char* kSwitch = "play-through";
constexpr const char* kReportFile = "report.txt";
constexpr const char* kPlacesFile = "places.txt";
// Frames and time a step's window is given, once it is there, to finish its
// opening (the window manager shows a window a frame after it loads it, the
// toolkit lays out and draws its widgets in the frames after that, and a
// window may hold the game's input for a moment as it opens).
constexpr int kSettleFrames = 8;
constexpr double kSettleSeconds = 0.6;
// Frames between a screenshot's request and the tap (the capture is taken
// while the next frame is presented), and a finger is down.
constexpr int kShotFrames = 2;
constexpr int kPressFrames = 2;
// The game's windows let one click through every 0.3 s.
constexpr double kClickPauseSeconds = 0.35;

enum class Phase
{
    kWaiting,
    kSettling,
    kShooting,
    kPressing,
    kPausing,
};

struct StepReport
{
    std::string name;
    int frames = 0;
    // Per frame: the engine's own CPU time (the frame's, less the driver's)
    // and the time inside the GL driver.
    std::vector<double> engineCpu;
    std::vector<double> driver;
    double seconds = 0.0;
    // The screenshot, and where on it the step's widget stands (its tap's
    // place, or the last object it waits for), -1 when unknown.
    std::string shot;
    float widgetX = -1.0f;
    float widgetY = -1.0f;
};

using Clock = std::chrono::steady_clock;

struct State
{
    bool running = false;
    std::string folder;
    size_t step = 0;
    Phase phase = Phase::kWaiting;
    int phaseFrames = 0;
    Clock::time_point started;
    Clock::time_point stepStarted;
    Clock::time_point settleStarted;
    Clock::time_point pauseStarted;
    double firstArrival = -1.0;
    std::vector<StepReport> reports;
    // The finger of the tap, in screen pixels from the top left.
    TouchView view;
    PlatformTouch touch;
};

State& S()
{
    static State s_State;
    return s_State;
}

double SecondsSince(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

GameObject* ActiveObject(const std::string& path)
{
    Transform* transform = FindGameObjectByPath(path.c_str());
    GameObject* object = transform != nullptr ? transform->GetGameObject() : nullptr;
    return object != nullptr && object->IsActive() ? object : nullptr;
}

// The first condition of the step that does not hold; empty when it has arrived.
std::string Missing(const Step& step)
{
    for (const std::string& path : step.present)
        if (ActiveObject(path) == nullptr)
            return "no " + path + " on screen";
    for (const std::string& path : step.absent)
        if (ActiveObject(path) != nullptr)
            return path + " still on screen";
    return {};
}

// The highest camera that draws the object's layer.
Camera* CameraOf(const GameObject& object)
{
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return nullptr;
    Camera* best = nullptr;
    for (Camera* camera : manager->GetCameras())
    {
        if (camera == nullptr || !camera->GetEnabled() || (camera->GetCullingMask() & (1u << object.GetLayer())) == 0)
            continue;
        if (best == nullptr || camera->GetDepth() > best->GetDepth())
            best = camera;
    }
    return best;
}

// Where a person would put a finger on the object: the middle of its touch
// box (its place when it has none), in screen pixels from the top left.
bool ScreenPlace(GameObject& object, float& x, float& y)
{
    Camera* camera = CameraOf(object);
    Transform* transform = object.GetTransform();
    if (camera == nullptr || transform == nullptr)
        return false;
    Vector3f world = transform->GetPosition();
    if (auto* box = static_cast<BoxCollider*>(object.QueryComponentDerived(BoxCollider::kClassID)))
        world = transform->TransformPoint(box->GetCenter());
    bool projected = false;
    const Vector3f screen = camera->WorldToScreenPoint(world, &projected);
    const float height = float(GetScreenManager().GetHeight());
    x = screen.x;
    y = height - screen.y;
    return projected && x >= 0.0f && y >= 0.0f && x < float(GetScreenManager().GetWidth()) && y < height;
}

void SendTouch(int phase)
{
    State& s = S();
    s.touch.phase = phase;
    s.touch.timestamp = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    s.touch.tapCount = 1;
    const PlatformTouch* touches[] = {&s.touch};
    if (phase == kTouchBegan)
        SendTouchesBegin(touches, 1, touches, 1);
    else
        SendTouchesEnded(touches, 1, touches, 1);
}

std::string ShotName(size_t index, const std::string& name)
{
    std::string file = (index < 9 ? "0" : "") + std::to_string(index + 1) + "-";
    for (char c : name)
        file += (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ? c : (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : '-';
    return file + ".png";
}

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

long ResidentKilobytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

void Report(const char* outcome)
{
    State& s = S();
    std::ostringstream text;
    text << "Play-through " << outcome << "\n";
    for (const StepReport& step : s.reports)
    {
        char line[320];
        std::snprintf(line, sizeof line,
                      "  %-28s %6.2f s %5d frames, engine CPU per frame median %.2f ms, worst %.2f ms; "
                      "GL driver median %.2f ms, worst %.2f ms\n",
                      step.name.c_str(), step.seconds, step.frames, Median(step.engineCpu) * 1000.0,
                      Worst(step.engineCpu) * 1000.0, Median(step.driver) * 1000.0, Worst(step.driver) * 1000.0);
        text << line;
    }
    char line[256];
    std::snprintf(line, sizeof line, "  start to the first step %.2f s; resident memory %ld kB\n", s.firstArrival,
                  ResidentKilobytes());
    text << line;
    PrintConsole("%s", text.str().c_str());
    std::ofstream(AppendPathName(s.folder, kReportFile)) << text.str();
    // One line a step that arrived: "<screenshot> <x> <y>", the widget's
    // place in screen pixels from the top left.
    std::ofstream places(AppendPathName(s.folder, kPlacesFile));
    for (const StepReport& step : s.reports)
    {
        if (!step.shot.empty())
            places << step.shot << ' ' << int(step.widgetX) << ' ' << int(step.widgetY) << '\n';
    }
}

void Finish(int code, const char* outcome)
{
    Report(outcome);
    S().running = false;
    ShellTerminate();
    ShellExitProcess(code);
}

void Fail(const Step& step, const std::string& reason)
{
    PrintConsole("Play-through failed at step '%s': %s\n", step.name.c_str(), reason.c_str());
    Finish(kFailedExitCode, "failed");
}

void StartStep()
{
    State& s = S();
    s.phase = Phase::kWaiting;
    s.phaseFrames = 0;
    s.stepStarted = Clock::now();
    StepReport report;
    report.name = Road()[s.step].name;
    s.reports.push_back(report);
}
} // namespace

const std::vector<Step>& Road()
{
    static const std::vector<Step> s_Road = {
        {"log-in window",
         {"/LoginWindow(Clone)/Root/LoginPanel/Start", "/AccountLoginWindow(Clone)/Root/Guest"},
         {},
         "/AccountLoginWindow(Clone)/Root/Guest"},
        {"guest logged in",
         {"/LoginWindow(Clone)/Root/LoginPanel/ServerButton"},
         {"/AccountLoginWindow(Clone)", "/LoginWindow(Clone)/Root/Loading"},
         "/LoginWindow(Clone)/Root/LoginPanel/ServerButton"},
        {"server list",
         {"/ServerListWindow(Clone)/Root/ListBox/List/ServerListCell(Clone)"},
         {},
         "/ServerListWindow(Clone)/Root/ListBox/List/ServerListCell(Clone)"},
        {"server chosen",
         {"/LoginWindow(Clone)/Root/LoginPanel/Start"},
         {"/ServerListWindow(Clone)"},
         "/LoginWindow(Clone)/Root/LoginPanel/Start"},
        // A new guest has no role yet: the role window comes first, with the
        // first random name filled in once the name lists have arrived (their
        // request holds the waiting window up until then).
        {"role creation",
         {"/RoleCreateWindow(Clone)/Root/Create", "/RoleCreateWindow(Clone)/Root/Name/NameText"},
         {"/LoginWindow(Clone)", "/DelayedRevealWindow(Clone)"},
         "/RoleCreateWindow(Clone)/Root/Create"},
        {"main city",
         {"/MainCityWindow(Clone)/Root/Bottom/Heroes"},
         {"/LoginWindow(Clone)", "/RoleCreateWindow(Clone)"},
         "/MainCityWindow(Clone)/Root/Bottom/Heroes"},
        {"hero list", {"/HeroListWindow(Clone)/Root", "HeroListCell(Clone)/Detail"}, {}, "/MainCityWindow(Clone)/Root/Bottom/City"},
        {"back in the main city",
         {"/MainCityWindow(Clone)/Root/Bottom/Stages"},
         {"/HeroListWindow(Clone)"},
         "/MainCityWindow(Clone)/Root/Bottom/Stages"},
        {"stage selection", {"/PveStageWindow(Clone)/Root", "PveStageCell(Clone)/Button"}, {}, "PveStageCell(Clone)/Button"},
        {"act", {"/PveActWindow(Clone)/Root", "PveActStageCell(Clone)/Button"}, {"/PveStageWindow(Clone)"},
         "PveActStageCell(Clone)/Button"},
        {"stage detail", {"/StageDetailWindow(Clone)/Root", "StageTierRow(Clone)/Fight"}, {},
         "StageTierRow(Clone)/Fight"},
        {"battle", {"/BattleWindow(Clone)/Root", "/BattleWindow(Clone)/Root/Speed"}, {"/StageDetailWindow(Clone)"}, ""},
        // The fight plays its intro and every round, then shows its result.
        {"victory",
         {"/BattleVictoryWindow(Clone)/Root/Continue"},
         {},
         "/BattleVictoryWindow(Clone)/Root/Continue",
         120.0},
        // The victory's way back: the town with its bar, the stage's detail
        // over it, whose close leads back to the act.
        {"back at the stage",
         {"/StageDetailWindow(Clone)/Root/Close", "/MainCityWindow(Clone)/Root/Bottom/City"},
         {"/BattleWindow(Clone)", "/BattleVictoryWindow(Clone)"},
         "/StageDetailWindow(Clone)/Root/Close",
         60.0},
        {"back at the act", {"/PveActWindow(Clone)/Root", "PveActStageCell(Clone)/Button"}, {"/StageDetailWindow(Clone)"},
         "PveActStageCell(Clone)/Button"},
        // A second fight of the same run has its overlay too.
        {"stage detail again", {"/StageDetailWindow(Clone)/Root", "StageTierRow(Clone)/Fight"}, {},
         "StageTierRow(Clone)/Fight"},
        // The server has answered the second report once its waiting window is gone.
        {"second battle", {"/BattleWindow(Clone)/Root", "/BattleWindow(Clone)/Root/Speed"},
         {"/StageDetailWindow(Clone)", "/DelayedRevealWindow(Clone)"}, ""},
    };
    return s_Road;
}

void Configure()
{
    State& s = S();
    const std::string folder = GetFirstCommandLineValue(kSwitch);
    s.running = !folder.empty();
    if (!s.running)
        return;
    s.folder = PathToAbsolutePath(folder);
    std::error_code ignored;
    std::filesystem::create_directories(s.folder, ignored);
    s.started = Clock::now();
    s.step = 0;
    s.reports.clear();
    s.firstArrival = -1.0;
    GLESDriverTiming::Start();
    PrintConsole("Play-through: %zu steps, screenshots in %s\n", Road().size(), s.folder.c_str());
    StartStep();
}

bool IsRunning()
{
    return S().running;
}

void AfterFrame(double frameCpuSeconds, double driverSeconds)
{
    State& s = S();
    if (!s.running)
        return;
    const Step& step = Road()[s.step];
    StepReport& report = s.reports.back();
    ++report.frames;
    // The driver's calls are timed by the clock, which may run a little
    // past the thread's CPU time in a frame that waits in them.
    report.engineCpu.push_back(std::max(0.0, frameCpuSeconds - driverSeconds));
    report.driver.push_back(driverSeconds);
    ++s.phaseFrames;
    switch (s.phase)
    {
    case Phase::kWaiting:
    {
        const std::string missing = Missing(step);
        if (missing.empty())
        {
            s.phase = Phase::kSettling;
            s.phaseFrames = 0;
            s.settleStarted = Clock::now();
            if (s.firstArrival < 0.0)
                s.firstArrival = SecondsSince(s.started);
        }
        else if (SecondsSince(s.stepStarted) > step.timeoutSeconds)
        {
            Fail(step, missing + " after " + std::to_string(int(step.timeoutSeconds)) + " s");
        }
        return;
    }
    case Phase::kSettling:
    {
        if (s.phaseFrames < kSettleFrames || SecondsSince(s.settleStarted) < kSettleSeconds)
            return;
        // The window must still be whole once it has settled.
        if (const std::string missing = Missing(step); !missing.empty())
        {
            s.phase = Phase::kWaiting;
            return;
        }
        report.shot = ShotName(s.step, step.name);
        const std::string& widget = !step.tap.empty() ? step.tap : step.present.back();
        GameObject* shown = ActiveObject(widget);
        if (shown == nullptr || !ScreenPlace(*shown, report.widgetX, report.widgetY))
            report.widgetX = report.widgetY = -1.0f;
        QueueScreenshotToPath(AppendPathName(s.folder, report.shot));
        s.phase = Phase::kShooting;
        s.phaseFrames = 0;
        return;
    }
    case Phase::kShooting:
    {
        if (s.phaseFrames < kShotFrames)
            return;
        report.seconds = SecondsSince(s.stepStarted);
        PrintConsole("Play-through step %zu '%s' arrived after %.2f s\n", s.step + 1, step.name.c_str(), report.seconds);
        if (step.tap.empty())
        {
            if (s.step + 1 < Road().size())
            {
                ++s.step;
                StartStep();
                return;
            }
            Finish(0, "passed");
            return;
        }
        GameObject* target = ActiveObject(step.tap);
        float x = 0.0f;
        float y = 0.0f;
        if (target == nullptr || !ScreenPlace(*target, x, y))
        {
            Fail(step, "cannot tap " + step.tap + (target == nullptr ? ": it is not on screen" : ": it is off screen"));
            return;
        }
        s.view = TouchView{0.0f, 0.0f, float(GetScreenManager().GetWidth()), float(GetScreenManager().GetHeight())};
        s.touch = PlatformTouch{};
        s.touch.view = &s.view;
        s.touch.x = s.touch.previousX = x;
        s.touch.y = s.touch.previousY = y;
        PrintConsole("Play-through taps %s at (%.0f, %.0f)\n", step.tap.c_str(), x, y);
        SendTouch(kTouchBegan);
        s.phase = Phase::kPressing;
        s.phaseFrames = 0;
        return;
    }
    case Phase::kPressing:
        if (s.phaseFrames < kPressFrames)
            return;
        SendTouch(kTouchEnded);
        s.phase = Phase::kPausing;
        s.pauseStarted = Clock::now();
        return;
    case Phase::kPausing:
        if (SecondsSince(s.pauseStarted) < kClickPauseSeconds)
            return;
        if (s.step + 1 >= Road().size())
        {
            Finish(0, "passed");
            return;
        }
        ++s.step;
        StartStep();
        return;
    }
}
} // namespace PlayThrough
