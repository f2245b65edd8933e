// The first road as a person would play it: scripts/run-player.sh
// -play-through first-battle starts the game server and the player on the
// sample data, and the player walks tests/roads/first-battle.road by taps,
// headless and in a window on a virtual X server of the test's own. Headless,
// the road's own test (road_first-battle) has walked it already where
// NEXIL_ROADS_OUT names its folders: its run is read, not walked again. The road
// must pass (its known faults aside); each step's screenshot must show its
// window: the widget a finger goes for drawn where the player says it stands
// (a button face's colours there), the frame not black, and a step on
// another window than the step before not showing that step's frame; the
// log must hold no error or warning the run command does not expect; and the
// server's state must be that of the guest who walked it.
// A run whose player crashes keeps what tells why.

#include "tests/Classes/support/RgbaPng.h"
#include "tests/Classes/support/RunLogLines.h"
#include "tests/Classes/support/XvfbServer.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The player's headless frame and window.
constexpr int kScreenWidth = 450;
constexpr int kScreenHeight = 800;
constexpr const char* kRoad = "first-battle";

struct RunOutcome
{
    int exitCode = -1;
    std::string output;
};

// The run script over the build's player and server (no build of its own),
// playing the first road into a folder of the test's own; environment holds
// env's words (-u NAME, NAME=value).
const fs::path kPlayerBuild = fs::path(NEXIL_PLAYER_EXECUTABLE).parent_path().parent_path();

RunOutcome RunPlayThrough(const fs::path& folder, const std::string& environment, const std::string& road = kRoad,
                          const fs::path& build = kPlayerBuild)
{
    // A road that stalls ends itself (each step has its time); the kill is
    // for a player that hangs.
    const std::string command = "timeout -s KILL 280 env " + environment + " NEXIL_SKIP_BUILD=1 NEXIL_BUILD_DIR='" +
                                build.string() + "' HOME='" + (folder / "user").string() + "' NEXIL_ROADS_OUT='" +
                                (folder / "roads").string() + "' '" + NEXIL_SOURCE_ROOT +
                                "/scripts/run-player.sh' -play-through " + road + " 2>&1";
    RunOutcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    std::array<char, 4096> buffer{};
    size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        run.output.append(buffer.data(), read);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ReadText(const fs::path& file);

// The road as the road's own test walked it into <roads>/first-battle; a run
// of exit code 0 when its report says it passed (the run script's code).
RunOutcome ReadRoadRun(const fs::path& roads)
{
    RunOutcome run;
    const std::string report = ReadText(roads / kRoad / "report.txt");
    run.exitCode = report.rfind(std::string("Road ") + kRoad + " passed", 0) == 0 ? 0 : 3;
    run.output = report;
    return run;
}

// A line of places.txt: the screenshot, where the step's widget stands on
// it (-1 for a step that names none) and the step's window ("-" for none).
constexpr const char kNoWindow[] = "-";

struct Place
{
    std::string shot;
    int x = -1;
    int y = -1;
    std::string window;
};

// A step's shot is named "NN-<kind>-...": a "gone" step waited for a window
// or a part of one to go.
bool IsGoneStep(const Place& place)
{
    const size_t dash = place.shot.find('-');
    return dash != std::string::npos && place.shot.compare(dash + 1, 5, "gone-") == 0;
}

std::vector<Place> ReadPlaces(const fs::path& file)
{
    std::vector<Place> places;
    std::ifstream in(file);
    Place place;
    while (in >> place.shot >> place.x >> place.y >> place.window)
        places.push_back(place);
    return places;
}

// The sample atlas's button face: a warm orange, lighter on its top half.
bool IsButtonFace(const std::array<uint8_t, 4>& pixel)
{
    return pixel[0] > 150 && pixel[0] > pixel[2] + 80 && pixel[1] > 90 && pixel[1] < pixel[0];
}

// Button-face pixels in the 31 x 31 square around the place (a caption may
// cover its middle).
int FaceNear(const RgbaImage& image, int x, int y)
{
    int count = 0;
    for (int dy = -15; dy <= 15; ++dy)
        for (int dx = -15; dx <= 15; ++dx)
        {
            const int px = x + dx;
            const int py = y + dy;
            if (px >= 0 && py >= 0 && px < image.width && py < image.height && IsButtonFace(image.At(px, py)))
                ++count;
        }
    return count;
}

int BrightestChannel(const RgbaImage& image)
{
    int brightest = 0;
    for (size_t i = 0; i < image.pixels.size(); i += 4)
        brightest = std::max({brightest, int(image.pixels[i]), int(image.pixels[i + 1]), int(image.pixels[i + 2])});
    return brightest;
}

size_t PixelsDiffering(const RgbaImage& a, const RgbaImage& b)
{
    size_t differing = 0;
    for (size_t i = 0; i + 3 < a.pixels.size() && i + 3 < b.pixels.size(); i += 4)
        if (a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] || a.pixels[i + 2] != b.pixels[i + 2])
            ++differing;
    return differing;
}

// The battle step's view below the battle window's top row: the ground's
// floor and the sample units' bodies in the atlas's plain colours (the
// knight's button face, the archers' sky blue, the mages' red), as the battle
// camera draws them.
constexpr const char* kBattleShot = "-wait-battlewindow.png";
constexpr int kBattleViewTop = 280;
constexpr std::array<uint8_t, 3> kFloorColour = {28, 36, 59};
// The units as the fight starts: the rings under the player's side and the
// opponent's, the archers' green and the mages' purple.
constexpr std::array<std::array<uint8_t, 3>, 4> kUnitColours = {
    {{56, 122, 222}, {205, 64, 55}, {67, 135, 67}, {108, 72, 175}}};

// The sample view's centre cube, lit, where it stands behind the log-in: the
// game's own levels leave the view out, so the city and the role creation
// show none of it.
constexpr std::array<uint8_t, 3> kSampleCubeColour = {54, 34, 21};
struct ScreenBox
{
    int left, top, right, bottom;
};
constexpr ScreenBox kSampleCubeBox = {140, 300, 310, 460};
const std::array<const char*, 2> kWindowsOverTheGamesLevels = {"MainCityWindow", "RoleCreateWindow"};

size_t PixelsNear(const RgbaImage& image, const std::array<uint8_t, 3>& colour, const ScreenBox& box)
{
    constexpr int kTolerance = 24;
    size_t count = 0;
    for (int y = std::max(box.top, 0); y < std::min(box.bottom, image.height); ++y)
        for (int x = std::max(box.left, 0); x < std::min(box.right, image.width); ++x)
        {
            const std::array<uint8_t, 4> pixel = image.At(x, y);
            bool near = true;
            for (int c = 0; c < 3; ++c)
                near = near && std::abs(int(pixel[c]) - int(colour[c])) <= kTolerance;
            count += near ? 1 : 0;
        }
    return count;
}

size_t PixelsNear(const RgbaImage& image, const std::array<uint8_t, 3>& colour, int top)
{
    return PixelsNear(image, colour, ScreenBox{0, top, image.width, image.height});
}

// The player's log without the runner's own lines: its step lines and the
// faults it names ("Road <road>: ..."), and its report at the end.
std::string GameLog(const std::string& log)
{
    const std::string own = std::string("Road ") + kRoad;
    std::istringstream lines(log);
    std::string kept;
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind(own + " passed", 0) == 0 || line.rfind(own + " failed", 0) == 0)
            break;
        if (line.rfind(own + ":", 0) != 0 && line.rfind(own + " ended", 0) != 0)
            kept += line + "\n";
    }
    return kept;
}

std::string ReadText(const fs::path& file)
{
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PlayThroughTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "nexil-play-through-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        fs::create_directories(m_Folder / "user");
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(m_Folder, ignored);
    }

    // The road passed; every screenshot shows its step's window, lit, a
    // tap's widget where the player says it stands, and a frame of its own;
    // the server kept the guest.
    void ExpectTheRoadWalked(const RunOutcome& run, const fs::path& roads)
    {
        SCOPED_TRACE(run.output);
        EXPECT_EQ(run.exitCode, 0);
        const fs::path road = roads / kRoad;
        const std::string report = ReadText(road / "report.txt");
        EXPECT_EQ(report.rfind(std::string("Road ") + kRoad + " passed", 0), 0u) << report;
        // The road logs no error or warning the run command does not expect.
        const RunLogFaults faults = CheckRunLog(GameLog(ReadText(road / "player.log")));
        for (const std::string& line : faults.unexpected)
            ADD_FAILURE() << "not expected: " << line;
        for (const std::string& line : faults.gone)
            ADD_FAILURE() << "the road no longer logs " << line;
        const std::vector<Place> places = ReadPlaces(road / "places.txt");
        ASSERT_GE(places.size(), size_t(10)) << "the road stopped before the fight";
        RgbaImage previous;
        std::string previousWindow;
        bool battleSeen = false;
        size_t widgets = 0;
        for (const Place& place : places)
        {
            SCOPED_TRACE(place.shot);
            const RgbaImage shot = ReadRgbaPng((road / place.shot).string());
            ASSERT_EQ(shot.width, kScreenWidth);
            ASSERT_EQ(shot.height, kScreenHeight);
            EXPECT_GT(BrightestChannel(shot), 100) << "a black frame";
            // A new window's step shows a frame of its own; a step that names
            // no window (a pause, a server check) may show the very screen of
            // the step beside it, as a still screen does when nothing under
            // the windows shows through them, and so may a step that waits
            // for a window or a part of one to go (what is left may be what
            // the step before already showed).
            if (previous.width != 0 && place.window != previousWindow && place.window != kNoWindow &&
                previousWindow != kNoWindow && !IsGoneStep(place))
            {
                EXPECT_GT(PixelsDiffering(shot, previous), size_t(kScreenWidth)) << "the frame of the step before";
            }
            for (const char* window : kWindowsOverTheGamesLevels)
            {
                if (place.window == window)
                {
                    EXPECT_LT(PixelsNear(shot, kSampleCubeColour, kSampleCubeBox), size_t(200))
                        << "the sample view's cube behind " << window;
                }
            }
            if (place.x >= 0)
            {
                ++widgets;
                EXPECT_GT(FaceNear(shot, place.x, place.y), 40) << "no widget drawn at " << place.x << ", " << place.y;
            }
            if (place.shot.find(kBattleShot) != std::string::npos && !battleSeen)
            {
                battleSeen = true;
                const size_t view = size_t(kScreenWidth) * size_t(kScreenHeight - kBattleViewTop);
                EXPECT_GT(PixelsNear(shot, kFloorColour, kBattleViewTop), view / 5) << "the ground is not in view";
                for (const std::array<uint8_t, 3>& unit : kUnitColours)
                    EXPECT_GT(PixelsNear(shot, unit, kBattleViewTop), size_t(400))
                        << "no unit of colour " << int(unit[0]) << "," << int(unit[1]) << "," << int(unit[2]) << " in view";
            }
            previous = shot;
            previousWindow = place.window;
        }
        EXPECT_TRUE(battleSeen) << "no screenshot of the fight";
        EXPECT_GE(widgets, size_t(10)) << "the road's taps name no widgets";
        // Every step's figures, the GL driver's apart from the engine's: a
        // step draws, so some of each frame is the driver's. On a busy
        // machine the driver's calls can take a whole frame of the clock (the
        // thread waits in them, descheduled or for the driver's threads):
        // the frame's CPU time is split by the calls' share of the clock, so
        // the engine's part still reads above nought at most steps.
        std::istringstream lines(report);
        size_t measured = 0;
        size_t engineMeasured = 0;
        for (std::string line; std::getline(lines, line);)
        {
            float engineMedian = 0, engineWorst = 0, driverMedian = 0, driverWorst = 0;
            const size_t figures = line.find("engine CPU per frame median");
            if (figures == std::string::npos || line.find("frames,") == std::string::npos)
                continue;
            ++measured;
            SCOPED_TRACE(line);
            ASSERT_EQ(std::sscanf(line.c_str() + figures,
                                  "engine CPU per frame median %f ms, worst %f ms; GL driver median %f ms, worst %f ms",
                                  &engineMedian, &engineWorst, &driverMedian, &driverWorst),
                      4);
            // The figures are printed to a hundredth of a millisecond, and a
            // step that only asks the game server idles its frames: its median
            // may print as 0.00, its worst frame never.
            EXPECT_GE(engineMedian, 0.0f);
            EXPECT_GT(engineWorst, 0.0f);
            EXPECT_GE(engineWorst, engineMedian);
            engineMeasured += engineMedian > 0.0f ? 1 : 0;
            EXPECT_GT(driverMedian, 0.0f);
            EXPECT_GE(driverWorst, driverMedian);
        }
        EXPECT_GE(measured, places.size());
        EXPECT_GE(2 * engineMeasured, measured) << "the engine's time per frame reads nought at most steps";
        // One guest, logged in, with the starting heroes, who won the act's
        // first stage at its first tier twice: the stage cleared and the next
        // one open, the coins raised by the stage's gold each time (1000 to
        // start, 100 for the first stage) and its two rewards granted once
        // for each win.
        const std::string state = ReadText(road / "state.json");
        EXPECT_NE(state.find("\"guest\":true"), std::string::npos) << state;
        EXPECT_NE(state.find("\"loggedIn\":true"), std::string::npos) << state;
        // The guest's role: the first, named on the keyboard over the first
        // random name the window drew from the server's list.
        EXPECT_NE(state.find("\"name\":\"Aldric\",\"role\":1,"), std::string::npos) << state;
        EXPECT_NE(state.find("\"heroes\":[10010001,10010002,10010003]"), std::string::npos) << state;
        EXPECT_NE(state.find("\"stages\":{\"10101\":1,\"10102\":0}"), std::string::npos) << state;
        EXPECT_NE(state.find("\"coins\":1200,"), std::string::npos) << state;
        EXPECT_NE(state.find("\"rewards\":[\"stage 10101 11400001x1\",\"stage 10101 coins x100\",\"stage 10101 "
                             "11400001x1\",\"stage 10101 coins x100\"]"),
                  std::string::npos)
            << state;
        EXPECT_EQ(state.find("\"account\"", state.find("\"account\"") + 1), std::string::npos) << "more than one account";
    }

    fs::path m_Folder;
};

TEST_F(PlayThroughTest, Headless_TheRoadsOwnRun_EveryStepsScreenshotShowsItsWindow)
{
    const char* walked = std::getenv("NEXIL_ROADS_OUT");
    if (walked != nullptr && fs::exists(fs::path(walked) / kRoad / "report.txt"))
    {
        ExpectTheRoadWalked(ReadRoadRun(walked), walked);
        return;
    }
    ExpectTheRoadWalked(RunPlayThrough(m_Folder, "SDL_VIDEODRIVER=offscreen"), m_Folder / "roads");
}

// A window that stands a model in it, on the screenshot of a road's step
// that shows it: some of the model's colour in the box where it stands. A
// model the UI camera does not draw, or one left at its unit size (a pixel or
// two), shows none of it there.
struct ModelShot
{
    const char* road;
    const char* shot;
    std::array<uint8_t, 3> colour;
    ScreenBox box;
    size_t least;
};

void ExpectTheModelShown(const ModelShot& model, const fs::path& folder)
{
    const char* walked = std::getenv("NEXIL_ROADS_OUT");
    fs::path roads = walked != nullptr ? fs::path(walked) : fs::path();
    if (roads.empty() || !fs::exists(roads / model.road / "places.txt"))
    {
        const RunOutcome run = RunPlayThrough(folder, "SDL_VIDEODRIVER=offscreen", model.road);
        ASSERT_EQ(run.exitCode, 0) << run.output;
        roads = folder / "roads";
    }
    fs::path shot;
    for (const Place& place : ReadPlaces(roads / model.road / "places.txt"))
        if (place.shot.find(model.shot) != std::string::npos)
            shot = roads / model.road / place.shot;
    ASSERT_FALSE(shot.empty()) << "no step's screenshot ends in " << model.shot;
    const RgbaImage image = ReadRgbaPng(shot.string());
    ASSERT_EQ(image.width, kScreenWidth);
    EXPECT_GE(PixelsNear(image, model.colour, model.box), model.least) << shot << " shows no model";
}

// The archer's green coat at the hero detail's right, over the values.
TEST_F(PlayThroughTest, HeadlessHeroList_TheRoadsOwnRun_TheHeroDetailShowsTheHerosModel)
{
    ExpectTheModelShown({"hero-list", "-expect-window860-archer.png", {67, 135, 67}, {300, 80, 420, 240}, 600},
                        m_Folder);
}

// The first pet's coat over its name.
TEST_F(PlayThroughTest, HeadlessPets_TheRoadsOwnRun_ThePetWindowShowsThePetsModel)
{
    ExpectTheModelShown({"pets", "-expect-petwindow-ember-fox.png", {101, 168, 202}, {150, 100, 300, 270}, 300},
                        m_Folder);
}

// A player that crashes: the run keeps, in its output (all a CI run keeps)
// and in the road's crash.txt, the log's lines before the crash, the managed
// runtime's whole crash report however long its stacks, and the core read
// by gdb, the core itself removed. The stand-in player, in a build folder of
// its own beside the real game server, logs as the player does, prints a
// report as the runtime does and dies on SIGSEGV.
TEST_F(PlayThroughTest, RunScript_APlayerDyingOnASignal_KeepsItsLogTheCrashReportAndTheCore)
{
    const fs::path build = m_Folder / "build";
    fs::create_directories(build / "Classes");
    fs::create_directory_symlink(kPlayerBuild / "Managed", build / "Managed");
    const fs::path player = build / "Classes" / "nexil_player_app";
    {
        std::ofstream script(player);
        script << "#!/usr/bin/env bash\n"
                  "for i in $(seq 100); do echo \"log line $i\"; done\n"
                  "printf '%s\\n' ================================================================= "
                  "$'\\tNative Crash Reporting' =================================================================\n"
                  "echo 'Got a SIGSEGV while executing native code.'\n"
                  "printf '%s\\n' $'\\tManaged Stacktrace:'\n"
                  "for i in $(seq 80); do echo \"  at Frame$i ()\"; done\n"
                  "kill -SEGV $$\n";
    }
    fs::permissions(player, fs::perms::owner_all);

    const RunOutcome run = RunPlayThrough(m_Folder, "SDL_VIDEODRIVER=offscreen", kRoad, build);
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 3);
    const fs::path road = m_Folder / "roads" / kRoad;
    const std::string crash = ReadText(road / "crash.txt");
    for (const std::string& text : {run.output, crash})
    {
        EXPECT_NE(text.find("The player died on signal 11 (SIGSEGV)"), std::string::npos);
        // The 40 lines of the log before the report, and no more.
        EXPECT_NE(text.find("log line 61\n"), std::string::npos);
        EXPECT_NE(text.find("log line 100\n"), std::string::npos);
        EXPECT_EQ(text.find("log line 60\n"), std::string::npos);
        // The report whole, from its title to its managed stack's last frame.
        EXPECT_NE(text.find("Native Crash Reporting"), std::string::npos);
        EXPECT_NE(text.find("at Frame1 ()"), std::string::npos);
        EXPECT_NE(text.find("at Frame80 ()"), std::string::npos);
    }
    EXPECT_NE(ReadText(m_Folder / "roads" / "summary.txt").find("the player died on signal 11"), std::string::npos);

    // Where the kernel writes a crashing process's core into its folder,
    // gdb has read it; elsewhere (a core handler's pipe, a folder of its
    // own, no cores allowed) the run says so.
    const std::string pattern = ReadText("/proc/sys/kernel/core_pattern");
    rlimit core{};
    getrlimit(RLIMIT_CORE, &core);
    const bool coreHere = !pattern.empty() && pattern[0] != '|' && pattern.find('/') == std::string::npos &&
                          core.rlim_max != 0;
    if (coreHere)
        EXPECT_NE(run.output.find("Program terminated with signal SIGSEGV"), std::string::npos);
    else
        EXPECT_NE(run.output.find("No core file in"), std::string::npos);
    for (const fs::directory_entry& entry : fs::directory_iterator(road))
        EXPECT_NE(entry.path().filename().string().rfind("core", 0), 0u) << "the core is left: " << entry.path();
}

TEST_F(PlayThroughTest, InAWindow_WalksTheRoad_EveryStepsScreenshotShowsItsWindow)
{
    const std::string executable = XvfbServer::FindExecutable();
    if (executable.empty())
        GTEST_SKIP() << "no Xvfb on this machine";
    XvfbServer display;
    ASSERT_TRUE(display.Start(executable, 1024, 900)) << display.error();
    ExpectTheRoadWalked(RunPlayThrough(m_Folder, "-u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=" + display.DisplayName()),
                        m_Folder / "roads");
}
} // namespace
