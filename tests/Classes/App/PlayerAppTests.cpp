// The player executable run as a child process on the sample Data folder (the
// game's start-up), on variants of it with test scripts, and on broken copies.

#include "Runtime/Rendering/FlareManager.h"
#include "tests/Classes/App/PlayerEnvironment.h"
#include "tests/Classes/support/RgbaPng.h"
#include "tests/Classes/support/RunLogLines.h"
#include "tests/Classes/support/XvfbServer.h"
#include "tools/sampledata/BuiltinSkin.h"
#include "tools/sampledata/CanvasView.h"
#include "tools/sampledata/GUIElementsView.h"
#include "tools/sampledata/SampleView.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct RunResult
{
    int exitCode = -1;
    std::string output;
};

// Runs the player with the arguments, headless, standard output and error
// merged, in a home folder of its own (the game keeps preferences and
// configuration copies there, and tests run side by side) and an environment
// of its own (PlayerEnvironment); environment holds further NAME=value words. The inspection sees the home folder after the
// player ended, before it is removed.
RunResult RunPlayer(const fs::path& executable, const std::string& arguments, const std::string& environment = "",
                    const std::function<void(const fs::path& home)>& inspect = {})
{
    RunResult result;
    std::string home = (fs::temp_directory_path() / "nexil-player-home-XXXXXX").string();
    if (mkdtemp(home.data()) == nullptr)
        return result;
    // A player that does not end is killed after two minutes (exit code 137).
    const std::string command = "timeout -s KILL 120 " + PlayerEnvironmentCommand(home) +
                                " SDL_VIDEODRIVER=offscreen " + environment + " '" + executable.string() + "' " +
                                arguments + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe != nullptr)
    {
        std::array<char, 4096> buffer{};
        size_t read = 0;
        while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            result.output.append(buffer.data(), read);
        const int status = pclose(pipe);
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (inspect)
        inspect(home);
    std::error_code ignored;
    fs::remove_all(home, ignored);
    return result;
}

// A copy of the player and its Data folder in a temporary bundle folder; the
// player finds its data beside its executable.
class PlayerBundleCopy
{
public:
    PlayerBundleCopy()
    {
        std::string pattern = (fs::temp_directory_path() / "nexil-bundle-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr)
            return;
        m_Folder = pattern;
        const fs::path player(NEXIL_PLAYER_EXECUTABLE);
        fs::copy_file(player, m_Folder / player.filename());
        fs::copy(player.parent_path() / "Data", m_Folder / "Data", fs::copy_options::recursive);
        m_Executable = m_Folder / player.filename();
    }
    ~PlayerBundleCopy()
    {
        std::error_code ignored;
        fs::remove_all(m_Folder, ignored);
    }
    PlayerBundleCopy(const PlayerBundleCopy&) = delete;
    PlayerBundleCopy& operator=(const PlayerBundleCopy&) = delete;

    const fs::path& Executable() const { return m_Executable; }
    fs::path Data() const { return m_Folder / "Data"; }
    // A test level as "mainData", with the test scripts' assembly beside the game's.
    void UseTestMainData(const char* mainData) const
    {
        fs::copy_file(mainData, Data() / "mainData", fs::copy_options::overwrite_existing);
        AddTestScripts();
    }
    // The game data files of a folder in place of the bundle's, with the
    // test scripts beside the game's.
    void UseGameData(const fs::path& folder) const
    {
        for (const char* file : {"mainData", "level0", "level1"})
            fs::copy_file(folder / file, Data() / file, fs::copy_options::overwrite_existing);
        AddTestScripts();
    }
    void AddTestScripts() const
    {
        fs::copy_file(NEXIL_PLAYER_TEST_SCRIPTS, Data() / "Managed" / fs::path(NEXIL_PLAYER_TEST_SCRIPTS).filename());
    }

private:
    fs::path m_Folder;
    fs::path m_Executable;
};

size_t Find(const std::string& text, const std::string& what, size_t from = 0)
{
    return text.find(what, from);
}

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

RgbaImage ReadPng(const fs::path& path)
{
    return ReadRgbaPng(path.string());
}

// The game's log lines stand alone on their line.
std::string GameLine(const std::string& text)
{
    return "\n" + text + "\n";
}

// Frames enough for the game's start-up (a step every five of its loader's
// hundred frames, and on a first start the built-in configuration copies,
// a slice of them a frame) and a few frames of the login scene.
constexpr const char* kThroughTheStartUp = "-frames 260";

// Where the screenshot probe's capture lands in the player's home folder.
fs::path ProbeScreenshot(const fs::path& home)
{
    return home / ".local/share/nexil/Documents/probe.png";
}

std::array<int, 3> Rgb(const RgbaImage& image, int x, int y)
{
    const std::array<uint8_t, 4> pixel = image.At(x, y);
    return {pixel[0], pixel[1], pixel[2]};
}

std::string Describe(const std::array<int, 3>& pixel)
{
    return "(" + std::to_string(pixel[0]) + ", " + std::to_string(pixel[1]) + ", " + std::to_string(pixel[2]) + ")";
}

int LargestDifference(const std::array<int, 3>& a, const std::array<int, 3>& b)
{
    int largest = 0;
    for (size_t i = 0; i < 3; ++i)
        largest = std::max(largest, std::abs(a[i] - b[i]));
    return largest;
}

std::array<int, 3> Background()
{
    return {SampleView::kBackground[0], SampleView::kBackground[1], SampleView::kBackground[2]};
}

// What the centre cube's front face shows at its middle: the texture's
// middle times the tint times the fill plus the light at N.L = cos(pitch).
std::array<int, 3> LitFrontFaceMiddle()
{
    const float nDotL = std::cos(SampleView::kLightPitchDegrees * 3.14159265f / 180.0f);
    std::array<int, 3> pixel{};
    for (size_t i = 0; i < 3; ++i)
    {
        const float light = SampleView::kFillLight + SampleView::kLightColor[i] * SampleView::kLightIntensity * nDotL;
        const float value = SampleView::kTextureMiddle[i] / 255.0f * SampleView::kTints[0][i] * light;
        pixel[i] = int(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    }
    return pixel;
}
} // namespace

TEST(PlayerAppTests, SampleData_PrintsTheStartUpLinesAndRunsTheSampleScript_ThenQuitsWithZero)
{
    const RunResult run = RunPlayer(NEXIL_PLAYER_EXECUTABLE, "-frames 3");
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);

    const size_t registered = Find(run.output, "-> registered mono modules 0x");
    const size_t launched = Find(run.output, "-> applicationDidFinishLaunching()\n");
    const size_t active = Find(run.output, "-> applicationDidBecomeActive()\n");
    const size_t version = Find(run.output, "Initialize engine version: ");
    const size_t start = Find(run.output, "SampleBehaviour: Start\n");
    const size_t update = Find(run.output, "SampleBehaviour: Update 1\n");
    ASSERT_NE(registered, std::string::npos);
    ASSERT_NE(launched, std::string::npos);
    ASSERT_NE(active, std::string::npos);
    ASSERT_NE(version, std::string::npos);
    ASSERT_NE(start, std::string::npos);
    ASSERT_NE(update, std::string::npos);
    EXPECT_LT(registered, launched);
    EXPECT_LT(launched, active);
    // The graphics start runs on the loop turn after the activation.
    EXPECT_LT(active, version);
    EXPECT_LT(start, update);
    EXPECT_NE(Find(run.output, "SampleBehaviour: applicationEnterForeground\n"), std::string::npos);
    // The sample writer and the player agree on every stored field of the main behaviour.
    EXPECT_EQ(Find(run.output, "is corrupted"), std::string::npos);
    EXPECT_EQ(Find(run.output, "different serialization layout"), std::string::npos);
}

// The sample view's particle systems come from the data through the loader
// and are updated by the player's frames on its job scheduler: after a
// second each holds particles, the splash only through the fountain's dying
// particles, which reach it as queued sub-emissions, and the fountain's drops
// stay above the floor they collide with.
TEST(PlayerAppTests, SampleParticleSystems_LoadFromTheData_AndThePlayersFramesUpdateThem)
{
    const RunResult run = RunPlayer(NEXIL_PLAYER_EXECUTABLE, "-frames 61");
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    for (const char* name : {"Sample Sparks", "Sample Fountain", "Sample Splash", "Sample Cube Sparks"})
    {
        const std::string prefix = std::string("SampleBehaviour: ") + name + " holds ";
        const size_t at = Find(run.output, prefix);
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(std::atoi(run.output.c_str() + at + prefix.size()), 0) << name;
    }
    // The older emitters, their animators and renderers load from the data
    // too: the motes' emitter got its mesh from its object's mesh filter, and
    // the animators age what the emitters start (no particle has more than a
    // second and a frame left).
    for (const char* name : {"Sample Embers", "Sample Motes"})
    {
        const std::string prefix = std::string("SampleBehaviour: ") + name + " holds ";
        const size_t at = Find(run.output, prefix);
        ASSERT_NE(at, std::string::npos) << name;
        EXPECT_GT(std::atoi(run.output.c_str() + at + prefix.size()), 0) << name;
        const size_t life = Find(run.output, "the most life left ", at);
        ASSERT_NE(life, std::string::npos) << name;
        const float left = std::strtof(run.output.c_str() + life + 19, nullptr);
        EXPECT_GT(left, 0.0f) << name;
        EXPECT_LT(left, 1.25f) << name;
    }
    // The fountain's drops, thrown out sideways too, would fall a metre below
    // the spout in their life; they bounce off the floor's collider instead,
    // found by their ray casts through the physics world.
    const std::string lowest = "SampleBehaviour: Sample Fountain holds ";
    const size_t line = Find(run.output, lowest);
    ASSERT_NE(line, std::string::npos);
    const size_t value = Find(run.output, "the lowest at y ", line);
    ASSERT_NE(value, std::string::npos);
    EXPECT_GT(std::strtof(run.output.c_str() + value + 16, nullptr), SampleView::kFloorTop - 0.01f);
}

// The centre cube's chime comes from the data and scripts read it through
// the managed audio classes.
TEST(PlayerAppTests, SampleSound_ScriptsReadTheChimeThroughTheAudioClasses)
{
    const RunResult run = RunPlayer(NEXIL_PLAYER_EXECUTABLE, "-frames 3");
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    char expected[160];
    std::snprintf(expected, sizeof(expected), "SampleBehaviour: Sample Cube has Sample Chime, %.3f s, 1 channel(s) at %d Hz",
                  double(SampleView::kChimeSeconds), SampleView::kChimeRate);
    EXPECT_NE(Find(run.output, expected), std::string::npos);
    // Its filters too, loaded from the scene and read through the managed filter classes.
    std::snprintf(expected, sizeof(expected), "SampleBehaviour: Sample Cube echoes after %u ms, cut above %g Hz",
                  SampleView::kChimeEchoMs, double(SampleView::kChimeLowPassHz));
    EXPECT_NE(Find(run.output, expected), std::string::npos);
}

TEST(PlayerAppTests, GraphicsStart_MakesTheOpenGLESDeviceOfTheMainContext)
{
    // The sample's player settings target OpenGL ES 2, so the shell asks for
    // that API, whatever newer context the driver hands out for it.
    for (const char* environment : {"", "MESA_GLES_VERSION_OVERRIDE=2.0"})
    {
        const RunResult run = RunPlayer(NEXIL_PLAYER_EXECUTABLE, "-frames 2", environment);
        SCOPED_TRACE(run.output);
        EXPECT_EQ(run.exitCode, 0);
        const size_t renderer = Find(run.output, "Renderer: ");
        const size_t created = Find(run.output, "Creating OpenGLES2.0 graphics device\n");
        const size_t start = Find(run.output, "SampleBehaviour: Start\n");
        ASSERT_NE(renderer, std::string::npos);
        ASSERT_NE(created, std::string::npos);
        ASSERT_NE(start, std::string::npos);
        EXPECT_LT(renderer, created);
        EXPECT_LT(created, start);
        EXPECT_NE(Find(run.output, "SampleBehaviour: Update 1\n"), std::string::npos);
    }
}

TEST(PlayerAppTests, QuitAfterTheFrameLimit_EndsAfterThatFramesUpdate_WithExitCodeZero)
{
    const RunResult run = RunPlayer(NEXIL_PLAYER_EXECUTABLE, "-frames 5");
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    // The quit is told to the scripts once, after the fifth frame's updates.
    EXPECT_NE(Find(run.output, "SampleBehaviour: OnApplicationQuit after 5 updates\n"), std::string::npos);
    EXPECT_EQ(Find(run.output, "SampleBehaviour: OnApplicationQuit", Find(run.output, "OnApplicationQuit") + 1),
              std::string::npos);
}

TEST(PlayerAppTests, MissingMainData_PrintsTheReasonThenTheFailedStep_AndExitsWithOne)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    fs::remove(bundle.Data() / "mainData");

    const RunResult run = RunPlayer(bundle.Executable(), "-frames 3");
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(Find(run.output, "No mainData file was found, quitting player!\n   engine intialization failed\n"),
              std::string::npos);
    EXPECT_EQ(Find(run.output, "SampleBehaviour"), std::string::npos);
}

TEST(PlayerAppTests, UnreadableMainData_PrintsTheSettingsError_AndExitsWithOne)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    fs::resize_file(bundle.Data() / "mainData", 16);

    const RunResult run = RunPlayer(bundle.Executable(), "-frames 3");
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 1);
    const size_t reason = Find(run.output, "PlayerInitEngineNoGraphics settings: ");
    ASSERT_NE(reason, std::string::npos);
    EXPECT_NE(Find(run.output, "   engine intialization failed\n", reason), std::string::npos);
}

TEST(PlayerAppTests, MissingManagedFolder_StopsAtTheScriptsWithExitCodeOne)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    fs::remove_all(bundle.Data() / "Managed");

    const RunResult run = RunPlayer(bundle.Executable(), "-frames 3");
    SCOPED_TRACE(run.output);
    EXPECT_NE(run.exitCode, 0);
    EXPECT_EQ(Find(run.output, "SampleBehaviour: Update"), std::string::npos);
}

TEST(PlayerAppTests, ScriptCallingApplicationQuit_EndsAfterThatFrame_WithExitCodeZero)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseTestMainData(NEXIL_QUIT_MAIN_DATA);

    // The frame limit is far beyond the script's quit; it only bounds a failing run.
    const RunResult run = RunPlayer(bundle.Executable(), "-frames 600");
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    const size_t quitUpdate = Find(run.output, "QuitBehaviour: Update 3\n");
    const size_t lateUpdate = Find(run.output, "QuitBehaviour: LateUpdate of the quitting frame\n");
    const size_t quit = Find(run.output, "QuitBehaviour: OnApplicationQuit after 3 updates\n");
    ASSERT_NE(quitUpdate, std::string::npos);
    ASSERT_NE(lateUpdate, std::string::npos);
    ASSERT_NE(quit, std::string::npos);
    EXPECT_LT(quitUpdate, lateUpdate);
    EXPECT_LT(lateUpdate, quit);
    EXPECT_EQ(Find(run.output, "QuitBehaviour: Update 4\n"), std::string::npos);
    EXPECT_EQ(Find(run.output, "QuitBehaviour: OnApplicationQuit", quit + 1), std::string::npos);
}

// The writer thread encodes the last screenshot while the player shuts down;
// the player waits for it, so the file is whole when the process has ended.
TEST(PlayerAppTests, ScriptQuittingRightAfterAScreenshot_StillLeavesTheWholeFile)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseTestMainData(NEXIL_SCREENSHOT_QUIT_MAIN_DATA);

    RgbaImage shot;
    const RunResult run =
        RunPlayer(bundle.Executable(), "-frames 600", "", [&shot](const fs::path& home)
                  { shot = ReadPng(home / ".local/share/nexil/Documents/quit-probe.png"); });
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(Find(run.output, "ScreenshotQuitProbe: capturing "), std::string::npos);
    EXPECT_GT(shot.width, 0);
    EXPECT_GT(shot.height, 0);
    EXPECT_EQ(shot.pixels.size(), size_t(shot.width) * size_t(shot.height) * 4);
}

TEST(PlayerAppTests, ScriptRaysFromACameraThroughTheScreen_HitTheBoxColliderAndMissBesideIt)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseTestMainData(NEXIL_CAMERA_RAY_MAIN_DATA);

    // The frame limit only bounds a failing run: the probe quits in its first Update.
    const RunResult run = RunPlayer(bundle.Executable(), "-frames 60 -headless-size 480x320");
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(Find(run.output, "CameraRayProbe: the ray through (282, 174) at the box hit target at 18.93\n"),
              std::string::npos);
    EXPECT_NE(Find(run.output, "CameraRayProbe: the ray through (222, 174) at beside it hit nothing\n"),
              std::string::npos);
}

// The sample view's physics as the player loads it: a ray from the camera
// meets the centre cube's mesh collider at its front face, the walker's
// controller steps down onto the mesh collider floor, the crate's constant
// force holds it in the air against gravity for a second, and the pendulum
// swings down on its hinge, at its length and in its plane; in 2D the box
// stands on its ground and the ball swings down on its hinge joint.
TEST(PlayerAppTests,
     SampleViewPhysics_LoadsAndRuns_TheMeshCollidersTheControllerTheConstantForceTheHingeThe2DBoxAndHingeAndTheCloth)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseTestMainData(NEXIL_PHYSICS_MAIN_DATA);
    const RunResult run = RunPlayer(bundle.Executable(), "-frames 120 -headless-size 320x240");
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(Find(run.output, "PhysicsProbe: the ray hit Sample Cube (MeshCollider) at 5.50\n"), std::string::npos);
    EXPECT_NE(Find(run.output, "PhysicsProbe: the walker moved with Below to (0.50, -1.92, 4.00)\n"),
              std::string::npos);
    EXPECT_NE(Find(run.output, "PhysicsProbe: the crate floats at y 0.00 with a constant force True\n"),
              std::string::npos);
    EXPECT_NE(Find(run.output, "PhysicsProbe: the pendulum swings 1.5 from its hinge in z 8.00, below it True, "
                               "with a hinge joint True\n"),
              std::string::npos);
    EXPECT_NE(Find(run.output, "PhysicsProbe: the 2D box stands at (6.0, -1.7, 8.0)"), std::string::npos);
    EXPECT_NE(Find(run.output, "PhysicsProbe: the 2D ray hit 1 collider(s), first Sample Box 2D with a body True\n"),
              std::string::npos);
    EXPECT_NE(Find(run.output, "PhysicsProbe: the 2D pendulum swings 1.0 from its hinge, below it True\n"),
              std::string::npos);
    EXPECT_NE(Find(run.output, "PhysicsProbe: the cloth holds its weight about its length from its rail, swung down True\n"),
              std::string::npos);
    EXPECT_NE(Find(run.output, "PhysicsProbe: the skinned cloth has its renderer True\n"), std::string::npos);
}

TEST(PlayerAppTests, SampleData_RunsTheGamesStartUpStepByStep_IntoTheLoginScene)
{
    // The sample scripts' reports as they repeat are asked for.
    const RunResult run = RunPlayer(NEXIL_PLAYER_EXECUTABLE, kThroughTheStartUp, "NEXIL_SAMPLE_LOG=1");
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    // The main behaviour woke with the values its scene stores.
    EXPECT_NE(Find(run.output, GameLine("Target frame rate: 40")), std::string::npos);

    const size_t startup = Find(run.output, GameLine("Scene ready: Startup"));
    ASSERT_NE(startup, std::string::npos);
    size_t previous = startup;
    for (int step = 10; step <= 100; step += 5)
    {
        const std::string line = GameLine("Start-up step " + std::to_string(step) + ".");
        if (step == 75)
        {
            EXPECT_EQ(Find(run.output, line), std::string::npos) << "step 75 does nothing";
            continue;
        }
        const size_t at = Find(run.output, line);
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_GT(at, previous) << line;
        EXPECT_EQ(CountOf(run.output, line), 1u) << line;
        previous = at;
    }
    EXPECT_EQ(Find(run.output, GameLine("Start-up step 5.")), std::string::npos);
    // Step 100 leaves for the login scene; the objects of "MainGame" live on.
    EXPECT_NE(Find(run.output, GameLine("Scene ready: Login"), previous), std::string::npos);
    EXPECT_NE(Find(run.output, "SampleBehaviour: OnApplicationQuit after 260 updates\n"), std::string::npos);
    // The centre cube's script audio filter runs on the kit's mixer thread.
    EXPECT_NE(Find(run.output, "SampleChimeFilter: the chime's blocks pass through the script filter\n"),
              std::string::npos);
    // The start-up level holds the loader's fields as the class declares
    // them, the start-up list names only managers the game has, and every
    // global manager comes from the data.
    EXPECT_EQ(Find(run.output, "level0' is corrupted"), std::string::npos);
    EXPECT_EQ(Find(run.output, "No feature manager class is named"), std::string::npos);
    EXPECT_EQ(Find(run.output, "Loading manager failed"), std::string::npos);

    // The centre cube of the sample view, loaded with the first scene, plays
    // its spin clip through the start-up: the clip's event half-way round
    // reaches the cube's script, which finds the cube turned and risen, and
    // so does the event the script added to the clip a quarter of the way
    // round, before it; both handlers read the state firing them.
    char quarter[96];
    std::snprintf(quarter, sizeof(quarter), "SampleSpin: a quarter round in Sample Spin at %.2f s\n",
                  double(SampleView::kSpinSeconds / 4.0f));
    const size_t quarterLine = Find(run.output, quarter);
    EXPECT_NE(quarterLine, std::string::npos);
    EXPECT_LT(quarterLine, Find(run.output, "SampleSpin: half way round"));
    static const std::regex kHalfWay(
        "SampleSpin: half way round in Sample Spin, turned (\\d+) degrees, ([0-9.]+) up, playing\n");
    std::smatch halfWay;
    ASSERT_TRUE(std::regex_search(run.output, halfWay, kHalfWay));
    const int degrees = std::stoi(halfWay[1].str());
    EXPECT_GE(degrees, 150);
    EXPECT_LE(degrees, 181);
    EXPECT_NEAR(std::stof(halfWay[2].str()), SampleView::kSpinBob, 0.05f);
    EXPECT_NE(Find(run.output, "SampleBehaviour: Update 60\n"), std::string::npos);
}


// The README's command without a display, on the build's player (it builds
// nothing here): scripts/run-player.sh starts the game server and runs the
// player on the sample data against it, headless, for its 300 frames.
TEST(PlayerAppTests, RunCommand_OnTheSampleData_LogsNoErrorOrWarningItDoesNotExpect)
{
    const std::string build = fs::path(NEXIL_PLAYER_EXECUTABLE).parent_path().parent_path().string();
    const RunResult run = RunPlayer(std::string(NEXIL_SOURCE_ROOT) + "/scripts/run-player.sh", "",
                                    "NEXIL_SKIP_BUILD=1 NEXIL_BUILD_DIR='" + build + "'");
    EXPECT_NE(Find(run.output, "Game server at http://127.0.0.1:"), std::string::npos);
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    // The sample scripts' reports as they repeat are not asked for.
    EXPECT_NE(Find(run.output, "SampleBehaviour: Update 1\n"), std::string::npos);
    EXPECT_EQ(Find(run.output, "SampleBehaviour: Update 60\n"), std::string::npos);
    EXPECT_EQ(Find(run.output, "SampleSpin:"), std::string::npos);
    const RunLogFaults faults = CheckRunLog(run.output);
    for (const std::string& line : faults.unexpected)
        ADD_FAILURE() << "not expected: " << line;
    for (const std::string& line : faults.gone)
        ADD_FAILURE() << "the run no longer logs " << line << ": delete its entry";
}

TEST(PlayerAppTests, StoreChannelStart_ItsPluginsAnswerReachesTheReceiverOnMainGame_OnTheNextFrame)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseGameData(NEXIL_PROBE_DATA);

    const RunResult run = RunPlayer(bundle.Executable(), kThroughTheStartUp);
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    // The login scene's probe starts the channel through the device facade;
    // the plugin queues "InitResult" for "MainGame", whose receiver handles
    // it when the queue is delivered, after the probe's first update. (The
    // probe may start before the scene-ready steps: either order is the
    // player's.)
    const size_t asked = Find(run.output, "ChannelInitProbe: starting the store channel\n");
    const size_t firstUpdate = Find(run.output, "ChannelInitProbe: Update 1\n");
    const size_t answered = Find(run.output, GameLine("InitResult"));
    const size_t secondUpdate = Find(run.output, "ChannelInitProbe: Update 2\n");
    ASSERT_NE(asked, std::string::npos);
    ASSERT_NE(firstUpdate, std::string::npos);
    ASSERT_NE(answered, std::string::npos);
    ASSERT_NE(secondUpdate, std::string::npos);
    EXPECT_LT(asked, firstUpdate);
    EXPECT_LT(firstUpdate, answered);
    EXPECT_LT(answered, secondUpdate);
    EXPECT_EQ(CountOf(run.output, GameLine("InitResult")), 1u);
    EXPECT_NE(Find(run.output, "ChannelInitProbe: camera shaker present\n"), std::string::npos);
    // The first scene's atlas helper filed the resource file's sample atlas
    // and a font of each kind over the sample font, as the loader read them.
    EXPECT_NE(Find(run.output, "ChannelInitProbe: atlas SampleAtlas "), std::string::npos);
    EXPECT_EQ(Find(run.output, "ChannelInitProbe: atlas SampleAtlas 0 sprites"), std::string::npos);
    EXPECT_EQ(Find(run.output, "ChannelInitProbe: atlas SampleAtlas missing"), std::string::npos);
    EXPECT_NE(Find(run.output, "ChannelInitProbe: font BodyFont over SampleFont\n"), std::string::npos);
    EXPECT_NE(Find(run.output, "ChannelInitProbe: font TitleFont over SampleFont\n"), std::string::npos);
}

TEST(PlayerAppTests, StartUpAgainstALoopbackGameServer_SendsTheDeviceReportAtStep90_AndDeliversItsAnswer)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseGameData(NEXIL_SERVER_PROBE_DATA);

    // The probe quits once the answer is in; the frame limit only bounds a
    // failing run. The request worker is the game's foreground thread: the
    // quit stops it, or the player would not end.
    const RunResult run = RunPlayer(bundle.Executable(), "-frames 800");
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    const size_t listening = Find(run.output, "StartupServerProbe: the loopback game server is on 127.0.0.1\n");
    const size_t step90 = Find(run.output, GameLine("Start-up step 90."));
    const size_t sent = Find(run.output, "Request to http://127.0.0.1:");
    const size_t running = Find(run.output, GameLine("Start-up step 95."));
    const size_t answered = Find(run.output, "StartupServerProbe: the device report was answered\n");
    ASSERT_NE(listening, std::string::npos);
    ASSERT_NE(step90, std::string::npos);
    ASSERT_NE(sent, std::string::npos);
    ASSERT_NE(running, std::string::npos);
    ASSERT_NE(answered, std::string::npos);
    EXPECT_LT(listening, step90);
    EXPECT_LT(step90, sent);
    // Answers are handed on by the update list, which runs once the game runs.
    EXPECT_LT(running, answered);
    // One request, the device report with its device members, as the server checks a game request.
    EXPECT_EQ(CountOf(run.output, "StartupServerProbe: the server took command"), 1u);
    EXPECT_NE(Find(run.output,
                   "StartupServerProbe: the server took command 2901 with "
                   "channel,deviceId,deviceModel,mode,session,systemModel; violations 0\n",
                   answered),
              std::string::npos);
}

// The script sees the shell's one display as the main display, with the
// screen's size, and the camera it made in code as the main camera with its
// half of the screen.
TEST(PlayerAppTests, ScriptReadsTheDisplaysScreenAndACameraItMade)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseTestMainData(NEXIL_DISPLAY_MAIN_DATA);

    // The probe quits in its second update; the frame limit only bounds a failing run.
    const RunResult run = RunPlayer(bundle.Executable(), "-frames 600");
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Find(run.output, "Exception"), std::string::npos);
    EXPECT_NE(Find(run.output, "DisplayProbe: displays 1, main first True\n"), std::string::npos);
    EXPECT_NE(Find(run.output, "DisplayProbe: cameras 0, main camera none\n"), std::string::npos);
    EXPECT_NE(Find(run.output, "DisplayProbe: cameras 1, main camera Eye\n"), std::string::npos);

    std::smatch sizes;
    ASSERT_TRUE(std::regex_search(run.output, sizes,
                                  std::regex("DisplayProbe: main display render (\\d+)x(\\d+), surface (\\d+)x(\\d+)\n"
                                             "DisplayProbe: screen (\\d+)x(\\d+)\n")));
    const int width = std::stoi(sizes[5]);
    const int height = std::stoi(sizes[6]);
    EXPECT_EQ(std::stoi(sizes[1]), width);
    EXPECT_EQ(std::stoi(sizes[2]), height);
    EXPECT_EQ(std::stoi(sizes[3]), width);
    EXPECT_EQ(std::stoi(sizes[4]), height);
    const std::string halfWidth = std::to_string(width / 2) + (width % 2 != 0 ? ".5" : "");
    const std::string halfScreen =
        "DisplayProbe: camera pixels 0 0 " + halfWidth + " " + std::to_string(height) + ", aspect ";
    EXPECT_NE(Find(run.output, halfScreen), std::string::npos);
}

// A camera, a quad mesh and a green material of the tint shader built by a
// script in code, drawn by the headless player on a 64 x 48 screen, on the
// OpenGL ES context as it comes and under the OpenGL ES 2.0 override: the
// screenshot shows the quad exactly where the camera's projection puts it
// (a 2 x 2 quad 5 in front of a 60-degree camera covers 0.346 of the
// half-height and, at aspect 4:3, 0.26 of the half-width: pixels 24 to 39
// and rows 16 to 31), in the material's colour, on the cleared background.
TEST(PlayerAppTests, ScriptBuiltMeshMaterialAndCameraAreDrawnWhereTheProjectionPutsThem)
{
    for (const char* environment : {"", "MESA_GLES_VERSION_OVERRIDE=2.0"})
    {
        SCOPED_TRACE(environment);
        PlayerBundleCopy bundle;
        ASSERT_FALSE(bundle.Executable().empty());
        bundle.UseTestMainData(NEXIL_RENDER_MAIN_DATA);

        RgbaImage shot;
        const RunResult run = RunPlayer(bundle.Executable(), "-frames 600 -headless-size 64x48", environment,
                                        [&shot](const fs::path& home)
                                        { shot = ReadPng(home / ".local/share/nexil/Documents/render-probe.png"); });
        SCOPED_TRACE(run.output);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(Find(run.output, "RenderProbe: camera 64x48, quad drawn with Nexil/Tint\n"), std::string::npos);
        ASSERT_EQ(shot.width, 64);
        ASSERT_EQ(shot.height, 48);

        const std::array<uint8_t, 4> green{0, 255, 0, 255};
        const std::array<uint8_t, 4> background = shot.At(0, 0);
        EXPECT_NE(background, green);
        int wrong = 0;
        for (int y = 0; y < shot.height; ++y)
        {
            for (int x = 0; x < shot.width; ++x)
            {
                const bool onQuad = x >= 24 && x <= 39 && y >= 16 && y <= 31;
                if (shot.At(x, y) != (onQuad ? green : background) && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << ", " << y << (onQuad ? " should show the quad" : " should be clear");
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The render probe's scene with a triangle wide along the quad's top edge and
// pointed at the middle of its bottom edge: the screenshot is the window's way
// up, its first row the window's top. The quad's rows 16 to 31 run from its
// top edge down; at row 17 the triangle spans nearly the quad's width, at row
// 30 two pixels about its middle.
TEST(PlayerAppTests, Screenshot_ShowsTheFrameTheWayUpTheWindowDoes)
{
    for (const char* environment : {"", "MESA_GLES_VERSION_OVERRIDE=2.0"})
    {
        SCOPED_TRACE(environment);
        PlayerBundleCopy bundle;
        ASSERT_FALSE(bundle.Executable().empty());
        bundle.UseTestMainData(NEXIL_RENDER_TRIANGLE_MAIN_DATA);

        RgbaImage shot;
        const RunResult run =
            RunPlayer(bundle.Executable(), "-frames 600 -headless-size 64x48", environment, [&shot](const fs::path& home)
                      { shot = ReadPng(home / ".local/share/nexil/Documents/render-probe-triangle.png"); });
        SCOPED_TRACE(run.output);
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_EQ(shot.width, 64);
        ASSERT_EQ(shot.height, 48);

        const std::array<uint8_t, 4> green{0, 255, 0, 255};
        const std::array<uint8_t, 4> background = shot.At(0, 0);
        ASSERT_NE(background, green);
        const struct
        {
            const char* where;
            int x, y;
            bool onTriangle;
        } cases[] = {
            {"near the top edge, left", 25, 17, true},
            {"near the top edge, right", 38, 17, true},
            {"near the bottom edge, left", 25, 30, false},
            {"near the bottom edge, right", 38, 30, false},
            {"the point", 31, 30, true},
            {"above the quad", 31, 14, false},
        };
        for (const auto& c : cases)
            EXPECT_EQ(shot.At(c.x, c.y), c.onTriangle ? green : background) << c.where;
    }
}

// UI draw batches built by a script, drawn by the headless player on a 64 x 48
// screen through an orthographic camera of one world unit per pixel, on both
// OpenGL ES contexts: the unclipped quad in full; the hard-clipped quad only
// inside its clip rectangle; the soft-clipped one inside its rectangle,
// fading over the 4-unit soft edge along x (straight alpha over the
// background); and the quad with the depth pass in its colour. Pixel column
// x has its centre at x - 31.5, row y at 23.5 - y; every quad lies
// symmetric about y = 0, so the rows read the same from either end.
TEST(PlayerAppTests, ScriptBuiltUIDrawBatchesAreDrawnAndClippedByTheToolkitsShaders)
{
    using Rgba = std::array<uint8_t, 4>;
    struct Region
    {
        const char* name;
        int left, right, top, bottom;
        Rgba color;
    };
    const Region solid[] = {
        {"red, unclipped", 2, 11, 14, 33, {255, 0, 0, 255}},
        {"green, hard-clipped", 20, 27, 16, 31, {0, 255, 0, 255}},
        {"yellow, with the depth pass", 58, 62, 14, 33, {255, 255, 0, 255}},
    };
    // The soft-clipped quad spans columns 40 to 55 and rows 8 to 39; its
    // alpha at column x is (1 - |x - 47.5| / 8) * 2, clamped to 0..1.
    const auto softAlpha = [](int x)
    { return std::clamp((1.0f - std::abs(float(x) - 47.5f) / 8.0f) * 2.0f, 0.0f, 1.0f); };
    for (const char* environment : {"", "MESA_GLES_VERSION_OVERRIDE=2.0"})
    {
        SCOPED_TRACE(*environment != '\0' ? environment : "as the driver comes");
        PlayerBundleCopy bundle;
        ASSERT_FALSE(bundle.Executable().empty());
        bundle.UseTestMainData(NEXIL_UIKIT_MAIN_DATA);

        RgbaImage shot;
        const RunResult run = RunPlayer(bundle.Executable(), "-frames 600 -headless-size 64x48", environment,
                                        [&shot](const fs::path& home)
                                        { shot = ReadPng(home / ".local/share/nexil/Documents/uikit-probe.png"); });
        SCOPED_TRACE(run.output);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(Find(run.output, "UIDrawBatchProbe: camera 64x48, batches of Red, Green, Blue and Yellow drawn with "
                                   "UIKit/Transparent Colored\n"),
                  std::string::npos);
        for (const char* drawn :
             {"Red draws with UIKit/Transparent Colored\n", "Green draws with UIKit/Transparent Colored (HardClip)\n",
              "Blue draws with UIKit/Transparent Colored (SoftClip)\n",
              "Yellow draws with Hidden/UIKit/Depth, UIKit/Transparent Colored\n"})
            EXPECT_NE(Find(run.output, std::string("UIDrawBatchProbe: ") + drawn), std::string::npos) << drawn;
        ASSERT_EQ(shot.width, 64);
        ASSERT_EQ(shot.height, 48);

        const Rgba background = shot.At(63, 47);
        int wrong = 0;
        for (int y = 0; y < shot.height; ++y)
        {
            for (int x = 0; x < shot.width; ++x)
            {
                Rgba expected = background;
                const char* what = "the background";
                for (const Region& region : solid)
                {
                    if (x >= region.left && x <= region.right && y >= region.top && y <= region.bottom)
                    {
                        expected = region.color;
                        what = region.name;
                    }
                }
                if (x >= 40 && x <= 55 && y >= 8 && y <= 39)
                {
                    const float alpha = softAlpha(x);
                    for (int c = 0; c < 3; ++c)
                        expected[c] =
                            uint8_t(std::lround(background[c] * (1.0f - alpha) + (c == 2 ? 255.0f : 0.0f) * alpha));
                    what = "blue, soft-clipped";
                }
                const Rgba actual = shot.At(x, y);
                bool close = true;
                for (int c = 0; c < 3; ++c)
                    close = close && std::abs(int(actual[c]) - int(expected[c])) <= 3;
                if (!close && ++wrong <= 8)
                {
                    ADD_FAILURE() << "pixel " << x << ", " << y << " should show " << what << ": (" << int(actual[0])
                                  << ", " << int(actual[1]) << ", " << int(actual[2]) << ") instead of ("
                                  << int(expected[0]) << ", " << int(expected[1]) << ", " << int(expected[2]) << ")";
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// A camera with a GUI layer, a GUI texture and a GUI text authored in the
// level, drawn by the headless player on a 64 x 48 screen, on the OpenGL ES
// context as it comes and under the OpenGL ES 2.0 override. The GUI texture
// covers exactly the pixels its pixel inset gives about its position
// (columns 8 to 23, rows 16 to 31 either way up), in its texture's colour:
// the built-in GUI texture shader with the element's default colour shows the
// texture as it is. The left half shows the background elsewhere. The GUI
// text's built-in default font, its data, its texture and its material all
// load from the built-in resources, and its glyphs are drawn about its
// position in the right half.
TEST(PlayerAppTests, GUITextureOnACamerasGUILayer_DrawsWhereItsPixelInsetPutsIt_AndTheDefaultFontLoads)
{
    using GUIElementsView::kTextureInset;
    using GUIElementsView::kTexturePosition;
    constexpr int kWidth = 64;
    constexpr int kHeight = 48;
    const int left = int(kTexturePosition[0] * kWidth + kTextureInset[0]);
    const int bottom = int(kTexturePosition[1] * kHeight + kTextureInset[1]);
    const int right = left + int(kTextureInset[2]) - 1;
    const int top = bottom + int(kTextureInset[3]) - 1;
    const std::array<int, 3> textureColor = {GUIElementsView::kTextureColor[0], GUIElementsView::kTextureColor[1],
                                             GUIElementsView::kTextureColor[2]};
    const std::array<int, 3> background = {GUIElementsView::kBackground[0], GUIElementsView::kBackground[1],
                                           GUIElementsView::kBackground[2]};
    for (const char* environment : {"", "MESA_GLES_VERSION_OVERRIDE=2.0"})
    {
        SCOPED_TRACE(*environment != '\0' ? environment : "as the driver comes");
        PlayerBundleCopy bundle;
        ASSERT_FALSE(bundle.Executable().empty());
        bundle.UseTestMainData(NEXIL_GUI_MAIN_DATA);

        RgbaImage shot;
        const RunResult run = RunPlayer(bundle.Executable(), "-frames 600 -headless-size 64x48", environment,
                                        [&shot](const fs::path& home) { shot = ReadPng(ProbeScreenshot(home)); });
        SCOPED_TRACE(run.output);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(Find(run.output, "ScreenshotProbe: capturing "), std::string::npos);
        for (const char* failure : {"Couldn't load default font!", "Couldn't load default font material!",
                                    "could not be loaded from the resource file!", "Failed to load font from memory",
                                    "Font does not contain font names!"})
            EXPECT_EQ(Find(run.output, failure), std::string::npos) << failure;
        ASSERT_EQ(shot.width, kWidth);
        ASSERT_EQ(shot.height, kHeight);

        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth / 2; ++x)
            {
                const bool onTexture = x >= left && x <= right && y >= bottom && y <= top;
                const std::array<int, 3> pixel = Rgb(shot, x, y);
                if (LargestDifference(pixel, onTexture ? textureColor : background) > 3 && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << ", " << y << " shows " << Describe(pixel)
                                  << (onTexture ? " instead of the texture" : " instead of the background");
            }
        }
        EXPECT_EQ(wrong, 0);

        // The right half: the text's glyphs about its position, background elsewhere.
        const int textX = int(GUIElementsView::kTextPosition[0] * kWidth);
        const int textY = int(GUIElementsView::kTextPosition[1] * kHeight);
        int glyphPixels = 0, stray = 0;
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = kWidth / 2; x < kWidth; ++x)
            {
                if (LargestDifference(Rgb(shot, x, y), background) <= 3)
                    continue;
                if (std::abs(x - textX) <= 14 && std::abs(y - textY) <= 12)
                    ++glyphPixels;
                else if (++stray <= 5)
                    ADD_FAILURE() << "pixel " << x << ", " << y << " shows " << Describe(Rgb(shot, x, y))
                                  << " far from the text";
            }
        }
        EXPECT_GT(glyphPixels, 20) << "the text's glyphs are drawn";
        EXPECT_EQ(stray, 0);
    }
}

// An overlay canvas authored in the level, drawn by the headless player on a
// 64 x 48 screen, on the OpenGL ES context as it comes and under the OpenGL
// ES 2.0 override. The canvas is fitted to the screen at run time; its rect
// transform tree puts the panel's quad at its offset from the lower-left
// corner and the nested canvas's quad at its offset from the upper-right one,
// at the nested canvas's half alpha over the camera's background. The panel
// is a mask: its child's quad shows over the panel and is clipped beside it.
// Nothing else is drawn.
TEST(PlayerAppTests, AnOverlayCanvasInTheLevel_DrawsItsRectTransformTreeNestedCanvasAndMask)
{
    constexpr int kWidth = 64;
    constexpr int kHeight = 48;
    using Box = std::array<int, 4>; // left, top, right, bottom in image rows from the top
    const int panelLeft = int(CanvasView::kPanelOffset[0]);
    const int panelBottom = kHeight - 1 - int(CanvasView::kPanelOffset[1]);
    const Box panel = {panelLeft, panelBottom - int(CanvasView::kPanelSize) + 1,
                       panelLeft + int(CanvasView::kPanelSize) - 1, panelBottom};
    const int nestedRight = kWidth - 1 - int(CanvasView::kNestedOffset[0]);
    const int nestedTop = int(CanvasView::kNestedOffset[1]);
    const Box nested = {nestedRight - int(CanvasView::kNestedSize) + 1, nestedTop, nestedRight,
                        nestedTop + int(CanvasView::kNestedSize) - 1};
    // The panel's masked child, shifted up and right: it shows only over the panel.
    const int shift = int(CanvasView::kMaskedShift);
    const Box masked = {panel[0] + shift, panel[1] - shift, panel[2] + shift, panel[3] - shift};
    const std::array<int, 3> maskedColor = {CanvasView::kMaskedColor[0], CanvasView::kMaskedColor[1],
                                            CanvasView::kMaskedColor[2]};
    const std::array<int, 3> background = {CanvasView::kBackground[0], CanvasView::kBackground[1],
                                           CanvasView::kBackground[2]};
    const std::array<int, 3> panelColor = {CanvasView::kPanelColor[0], CanvasView::kPanelColor[1],
                                           CanvasView::kPanelColor[2]};
    // The canvas alpha byte 128 scales the vertex alpha to 128.
    const float alpha = 128.0f / 255.0f;
    std::array<int, 3> nestedColor{};
    for (int c = 0; c < 3; ++c)
        nestedColor[size_t(c)] =
            int(std::lround(CanvasView::kNestedColor[c] * alpha + background[size_t(c)] * (1.0f - alpha)));
    const auto inside = [](const Box& box, int x, int y)
    { return x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3]; };

    for (const char* environment : {"", "MESA_GLES_VERSION_OVERRIDE=2.0"})
    {
        SCOPED_TRACE(*environment != '\0' ? environment : "as the driver comes");
        PlayerBundleCopy bundle;
        ASSERT_FALSE(bundle.Executable().empty());
        bundle.UseTestMainData(NEXIL_CANVAS_MAIN_DATA);

        RgbaImage shot;
        const RunResult run = RunPlayer(bundle.Executable(), "-frames 600 -headless-size 64x48", environment,
                                        [&shot](const fs::path& home) { shot = ReadPng(ProbeScreenshot(home)); });
        SCOPED_TRACE(run.output);
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_EQ(shot.width, kWidth);
        ASSERT_EQ(shot.height, kHeight);

        int wrong = 0;
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                const bool onPanel = inside(panel, x, y);
                const bool onMasked = onPanel && inside(masked, x, y);
                const bool onNested = inside(nested, x, y);
                const std::array<int, 3>& expected = onMasked  ? maskedColor
                                                     : onPanel ? panelColor
                                                     : onNested ? nestedColor
                                                                : background;
                const std::array<int, 3> pixel = Rgb(shot, x, y);
                if (LargestDifference(pixel, expected) > 3 && ++wrong <= 6)
                    ADD_FAILURE() << "pixel " << x << ", " << y << " shows " << Describe(pixel) << " instead of "
                                  << (onMasked    ? "the masked quad"
                                      : onPanel  ? "the panel"
                                      : onNested ? "the nested quad"
                                                 : "the background")
                                  << " " << Describe(expected);
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The GUI skin probe's label and button rects (x, y, width, height, from the
// top-left) on its 128 x 64 screen, where its orange texture of 2 x 1 texels
// lands fitted into (96, 8, 24, 24), and what they are drawn over.
namespace GUISkinShot
{
constexpr int kWidth = 128;
constexpr int kHeight = 64;
constexpr int kLabel[4] = {8, 6, 80, 22};
constexpr int kButton[4] = {8, 34, 80, 24};
constexpr int kTexture[4] = {96, 14, 24, 12};
constexpr std::array<int, 3> kOrange = {255, 128, 0};
// A camera's default background colour.
constexpr std::array<int, 3> kBackground = {49, 77, 121};
// "GameSkin/button active.png", the held button's face.
constexpr std::array<int, 3> kHeldFace = {48, 50, 60};

std::array<int, 3> Rgb3(const std::array<uint8_t, 4>& rgba)
{
    return {rgba[0], rgba[1], rgba[2]};
}

bool Inside(const int (&rect)[4], int x, int y)
{
    return x >= rect[0] && x < rect[0] + rect[2] && y >= rect[1] && y < rect[1] + rect[3];
}

// The button is its background texture scaled by its borders: its one-pixel
// frame on the rect's edges, the face inside, with the caption's glyphs in
// the skin's text colour about its middle; the label's glyphs stand in the
// label's rect; the texture covers its fitted rect, as wide as the square and
// half as high, in the middle; the camera's colour is everywhere else.
void ExpectLabelAndButton(const RgbaImage& shot, const std::array<int, 3>& face)
{
    ASSERT_EQ(shot.width, kWidth);
    ASSERT_EQ(shot.height, kHeight);
    const std::array<int, 3> frame = Rgb3(BuiltinSkin::kButtonFrame);
    int wrong = 0, facePixels = 0, captionPixels = 0, labelPixels = 0;
    const auto fail = [&wrong](int x, int y, const std::array<int, 3>& pixel, const char* instead) {
        if (++wrong <= 5)
            ADD_FAILURE() << "pixel " << x << ", " << y << " shows " << Describe(pixel) << " instead of " << instead;
    };
    for (int y = 0; y < kHeight; ++y)
    {
        for (int x = 0; x < kWidth; ++x)
        {
            const std::array<int, 3> pixel = Rgb(shot, x, y);
            const bool onBackground = LargestDifference(pixel, kBackground) <= 3;
            if (Inside(kButton, x, y))
            {
                const bool edge = x == kButton[0] || x == kButton[0] + kButton[2] - 1 || y == kButton[1] ||
                                  y == kButton[1] + kButton[3] - 1;
                if (edge)
                {
                    if (LargestDifference(pixel, frame) > 3)
                        fail(x, y, pixel, "the button's frame");
                }
                else if (LargestDifference(pixel, face) <= 3)
                    ++facePixels;
                else if (pixel[0] > face[0] && std::abs(x - (kButton[0] + kButton[2] / 2)) <= 12 &&
                         std::abs(y - (kButton[1] + kButton[3] / 2)) <= 8)
                    ++captionPixels;
                else
                    fail(x, y, pixel, "the button's face or its caption");
            }
            else if (Inside(kLabel, x, y))
            {
                if (!onBackground)
                    ++labelPixels;
            }
            else if (Inside(kTexture, x, y))
            {
                if (LargestDifference(pixel, kOrange) > 3)
                    fail(x, y, pixel, "the fitted texture");
            }
            else if (!onBackground)
                fail(x, y, pixel, "the camera's background");
        }
    }
    EXPECT_EQ(wrong, 0);
    EXPECT_GT(facePixels, (kButton[2] - 2) * (kButton[3] - 2) / 2) << "most of the button is its face";
    EXPECT_GT(captionPixels, 10) << "the caption's glyphs are drawn";
    EXPECT_GT(labelPixels, 10) << "the label's glyphs are drawn";
}

RgbaImage ReadShot(const fs::path& home, const char* file)
{
    return ReadPng(home / ".local/share/nexil/Documents" / file);
}
} // namespace GUISkinShot

// An OnGUI label and button of a test script drawn by the built-in skin of
// the sample data's built-in resources, by the headless player, on the OpenGL
// ES context as it comes and under the OpenGL ES 2.0 override: the skin loads
// by its name in the built-in resources and draws from its own textures.
TEST(PlayerAppTests, OnGUILabelAndButton_DrawWithTheBuiltinSkinOfTheBuiltinResources)
{
    for (const char* environment : {"", "MESA_GLES_VERSION_OVERRIDE=2.0"})
    {
        SCOPED_TRACE(*environment != '\0' ? environment : "as the driver comes");
        PlayerBundleCopy bundle;
        ASSERT_FALSE(bundle.Executable().empty());
        bundle.UseTestMainData(NEXIL_GUI_SKIN_MAIN_DATA);

        RgbaImage shot;
        const RunResult run =
            RunPlayer(bundle.Executable(), "-frames 600 -headless-size 128x64", environment,
                      [&shot](const fs::path& home) { shot = GUISkinShot::ReadShot(home, "gui-skin.png"); });
        SCOPED_TRACE(run.output);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(Find(run.output, "GUISkinProbe: skin GameSkin, button style button\n"), std::string::npos);
        EXPECT_EQ(Find(run.output, "Unable to find style"), std::string::npos);
        GUISkinShot::ExpectLabelAndButton(shot, GUISkinShot::Rgb3(BuiltinSkin::kButtonFace));
    }
}

// The player's environment is the test's whole: a caller's data and
// configuration homes, server setting and display reach it not, so what it
// writes lands in the test's home and nowhere the caller keeps its own.
TEST(PlayerAppTests, CallersHomesAndSettings_DoNotReachThePlayer_ItWritesIntoTheTestsHome)
{
    const fs::path callers = fs::temp_directory_path() / "nexil-callers-home";
    const std::vector<std::pair<const char*, std::string>> settings = {
        {"XDG_DATA_HOME", (callers / "data").string()},
        {"XDG_CONFIG_HOME", (callers / "config").string()},
        {"NEXIL_SERVER", "http://192.0.2.1:9/"},
        {"DISPLAY", ":9999"},
    };
    std::vector<std::pair<const char*, std::string>> saved;
    for (const auto& [name, value] : settings)
    {
        const char* before = std::getenv(name);
        saved.emplace_back(name, before != nullptr ? before : "");
        setenv(name, value.c_str(), 1);
    }
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseTestMainData(NEXIL_GUI_SKIN_MAIN_DATA);
    RgbaImage shot;
    const RunResult run =
        RunPlayer(bundle.Executable(), "-frames 600 -headless-size 128x64", "",
                  [&shot](const fs::path& home) { shot = GUISkinShot::ReadShot(home, "gui-skin.png"); });
    for (const auto& [name, value] : saved)
    {
        if (value.empty())
            unsetenv(name);
        else
            setenv(name, value.c_str(), 1);
    }
    std::error_code ignored;
    const bool wroteIntoTheCallersHome = fs::exists(callers, ignored);
    fs::remove_all(callers, ignored);
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(wroteIntoTheCallersHome);
    EXPECT_EQ(Find(run.output, "192.0.2.1"), std::string::npos);
    GUISkinShot::ExpectLabelAndButton(shot, GUISkinShot::Rgb3(BuiltinSkin::kButtonFace));
}

// The same script in a window on a virtual X server of the test's own: its
// mouse press and release go through the window system's event queue, the
// player's event loop, the touch layer and the GUI's event queue to the
// button, which is drawn held (its active background) while pressed and
// answers one click at its middle after the release.
TEST(PlayerAppTests, OnGUIButton_InAWindow_IsHeldAndClickedByAMouseThroughTheInputRoad)
{
    const std::string xvfb = XvfbServer::FindExecutable();
    if (xvfb.empty())
        GTEST_SKIP() << "Xvfb is not installed (Debian package xvfb)";
    XvfbServer server;
    ASSERT_TRUE(server.Start(xvfb, GUISkinShot::kWidth, GUISkinShot::kHeight)) << server.error();
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseTestMainData(NEXIL_GUI_SKIN_MAIN_DATA);

    RgbaImage held;
    RgbaImage released;
    const RunResult run = RunPlayer(bundle.Executable(), "-frames 600",
                                    "SDL_VIDEODRIVER=x11 DISPLAY=" + server.DisplayName(),
                                    [&](const fs::path& home)
                                    {
                                        held = GUISkinShot::ReadShot(home, "gui-skin-held.png");
                                        released = GUISkinShot::ReadShot(home, "gui-skin.png");
                                    });
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(CountOf(run.output, "GUISkinProbe: clicked "), 1u);
    EXPECT_NE(Find(run.output, "GUISkinProbe: clicked 1 at (48.0, 46.0)\n"), std::string::npos);
    {
        SCOPED_TRACE("held");
        GUISkinShot::ExpectLabelAndButton(held, GUISkinShot::kHeldFace);
    }
    {
        SCOPED_TRACE("released");
        GUISkinShot::ExpectLabelAndButton(released, GUISkinShot::Rgb3(BuiltinSkin::kButtonFace));
    }
}

// The player's own screenshot option: the frame the run ends on, as a PNG of
// the screen's size where the option says, whatever the current folder.
TEST(PlayerAppTests, ScreenshotOption_SavesTheLastFrameOfTheRun)
{
    std::string folder = (fs::temp_directory_path() / "nexil-last-frame-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const fs::path file = fs::path(folder) / "last.png";
    const RunResult run = RunPlayer(NEXIL_PLAYER_EXECUTABLE, "-frames 40 -headless-size 90x160 -screenshot " + file.string());
    const RgbaImage shot = ReadPng(file);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(Find(run.output, "Saving the last frame to " + file.string()), std::string::npos);
    ASSERT_EQ(shot.width, 90);
    ASSERT_EQ(shot.height, 160);
    // The start-up's first frames show the sample view: its background in
    // the corner, the centre cube in the middle.
    EXPECT_LE(LargestDifference(Rgb(shot, 2, 2), Background()), 3) << Describe(Rgb(shot, 2, 2));
    EXPECT_GT(LargestDifference(Rgb(shot, 45, 80), Background()), 20) << Describe(Rgb(shot, 45, 80));
}

// The debug entries the README names: the game starts in the toolkit's
// sample level instead of its start-up, and the log console, shown at once,
// draws its window over the level, a margin in from the screen's edges: the
// same frame without the console differs inside the window and not in the
// margin.
TEST(PlayerAppTests, DebugEntries_OpenTheToolkitSampleLevelAndShowTheLogConsole)
{
    std::string folder = (fs::temp_directory_path() / "nexil-debug-entries-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const auto run = [&folder](const char* name, const std::string& entries, RgbaImage& shot)
    {
        const fs::path file = fs::path(folder) / name;
        const RunResult result = RunPlayer(NEXIL_PLAYER_EXECUTABLE,
                                           "-frames 40 -headless-size 450x800 " + entries + " -screenshot " +
                                               file.string());
        shot = ReadPng(file);
        return result;
    };
    RgbaImage plain;
    RgbaImage console;
    const RunResult level = run("level.png", "-open-level ToolkitSamples", plain);
    const RunResult both = run("console.png", "-open-level ToolkitSamples -log-console", console);
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    SCOPED_TRACE(both.output);
    EXPECT_EQ(level.exitCode, 0);
    EXPECT_EQ(both.exitCode, 0);
    EXPECT_NE(Find(both.output, "Debug entry: opening level ToolkitSamples"), std::string::npos);
    EXPECT_NE(Find(both.output, "Scene ready: ToolkitSamples"), std::string::npos);
    EXPECT_NE(Find(both.output, "Debug entry: the log console"), std::string::npos);
    EXPECT_EQ(Find(level.output, "Debug entry: the log console"), std::string::npos);
    EXPECT_EQ(Find(both.output, "Start-up step"), std::string::npos) << "the start-up does not run";
    ASSERT_EQ(plain.width, 450);
    ASSERT_EQ(console.width, 450);
    EXPECT_LE(LargestDifference(Rgb(console, 4, 790), Rgb(plain, 4, 790)), 3) << Describe(Rgb(console, 4, 790));
    EXPECT_GT(LargestDifference(Rgb(console, 40, 790), Rgb(plain, 40, 790)), 20) << Describe(Rgb(console, 40, 790));
}

// The text field probe's rects on its 160 x 64 screen, with the frames and
// faces of the built-in skin's text field and window textures.
namespace GUITextFieldShot
{
constexpr int kWidth = 160;
constexpr int kHeight = 64;
constexpr int kField[4] = {8, 6, 80, 22};
constexpr int kPassword[4] = {8, 34, 80, 24};
constexpr int kWindow[4] = {96, 6, 56, 52};
constexpr std::array<int, 3> kFieldFrame = {110, 110, 116};
constexpr std::array<int, 3> kFieldFace = {20, 20, 24};
constexpr std::array<int, 3> kWindowFrame = {120, 120, 130};
// The field's text starts below its padding of 3.
constexpr int kTextTop = 3;

struct Drawn
{
    int wrong = 0;
    int glyphs = 0;
    // Glyph pixels in the upper half of the first text line.
    int upperGlyphs = 0;
};

// A framed box: its one-pixel frame on the rect's edges, then its face with
// glyphs brighter than the face inside.
Drawn Box(const RgbaImage& shot, const int (&rect)[4], const std::array<int, 3>& frame,
          const std::array<int, 3>& face)
{
    Drawn drawn;
    for (int y = rect[1]; y < rect[1] + rect[3]; ++y)
    {
        for (int x = rect[0]; x < rect[0] + rect[2]; ++x)
        {
            const std::array<int, 3> pixel = Rgb(shot, x, y);
            const bool edge = x == rect[0] || x == rect[0] + rect[2] - 1 || y == rect[1] || y == rect[1] + rect[3] - 1;
            if (edge)
            {
                if (LargestDifference(pixel, frame) > 3 && ++drawn.wrong <= 3)
                    ADD_FAILURE() << "pixel " << x << ", " << y << " shows " << Describe(pixel) << ", not the frame";
                continue;
            }
            if (LargestDifference(pixel, face) <= 3)
                continue;
            if (pixel[0] > face[0] + 20)
            {
                ++drawn.glyphs;
                if (y < rect[1] + kTextTop + 7)
                    ++drawn.upperGlyphs;
            }
        }
    }
    return drawn;
}
} // namespace GUITextFieldShot

// A text field, a password field and a window of a test script, drawn by the
// built-in skin with the built-in font by the headless player on the OpenGL
// ES context as it comes and under the OpenGL ES 2.0 override: the fields in
// the text field's frame and face with their text, the password's dots shown
// as its mask, which reaches the top of the line; the window in its frame
// with its title.
TEST(PlayerAppTests, OnGUITextFieldsAndWindow_DrawWithTheBuiltinSkin)
{
    for (const char* environment : {"", "MESA_GLES_VERSION_OVERRIDE=2.0"})
    {
        SCOPED_TRACE(*environment != '\0' ? environment : "as the driver comes");
        PlayerBundleCopy bundle;
        ASSERT_FALSE(bundle.Executable().empty());
        bundle.UseTestMainData(NEXIL_GUI_TEXT_FIELD_MAIN_DATA);

        RgbaImage shot;
        const RunResult run = RunPlayer(bundle.Executable(), "-frames 600 -headless-size 160x64", environment,
                                        [&shot](const fs::path& home)
                                        { shot = GUISkinShot::ReadShot(home, "gui-text-fields.png"); });
        SCOPED_TRACE(run.output);
        EXPECT_EQ(run.exitCode, 0);
        ASSERT_EQ(shot.width, GUITextFieldShot::kWidth);
        ASSERT_EQ(shot.height, GUITextFieldShot::kHeight);
        using namespace GUITextFieldShot;
        const Drawn field = Box(shot, kField, kFieldFrame, kFieldFace);
        const Drawn password = Box(shot, kPassword, kFieldFrame, kFieldFace);
        EXPECT_EQ(field.wrong + password.wrong, 0);
        EXPECT_GT(field.glyphs, 20) << "the field's text is drawn";
        EXPECT_GT(password.upperGlyphs, 10) << "the mask stands where the dots do not reach";
        int windowFrame = 0;
        int title = 0;
        for (int y = kWindow[1]; y < kWindow[1] + kWindow[3]; ++y)
        {
            for (int x = kWindow[0]; x < kWindow[0] + kWindow[2]; ++x)
            {
                const std::array<int, 3> pixel = Rgb(shot, x, y);
                const bool edge = x == kWindow[0] || x == kWindow[0] + kWindow[2] - 1 || y == kWindow[1] ||
                                  y == kWindow[1] + kWindow[3] - 1;
                if (edge && LargestDifference(pixel, kWindowFrame) <= 3)
                    ++windowFrame;
                else if (!edge && pixel[0] > 150)
                    ++title;
            }
        }
        EXPECT_EQ(windowFrame, 2 * (kWindow[2] + kWindow[3]) - 4) << "the window's frame is on its edges";
        EXPECT_GT(title, 10) << "the title's glyphs are drawn";
        int stray = 0;
        for (int y = 0; y < kHeight; ++y)
        {
            for (int x = 0; x < kWidth; ++x)
            {
                if (GUISkinShot::Inside(kField, x, y) || GUISkinShot::Inside(kPassword, x, y) ||
                    GUISkinShot::Inside(kWindow, x, y))
                    continue;
                if (LargestDifference(Rgb(shot, x, y), GUISkinShot::kBackground) > 3)
                    ++stray;
            }
        }
        EXPECT_EQ(stray, 0) << "the camera's colour everywhere else";
    }
}

TEST(PlayerAppTests, SampleView_RendersHeadless_AndItsScreenshotShowsTheLitCubesOnTheBackground)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseTestMainData(NEXIL_VIEW_MAIN_DATA);

    RgbaImage shot;
    const RunResult run = RunPlayer(bundle.Executable(), "-frames 600", "",
                                    [&shot](const fs::path& home) { shot = ReadPng(ProbeScreenshot(home)); });
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(Find(run.output, "ScreenshotProbe: capturing "), std::string::npos);
    ASSERT_GT(shot.width, 64);
    ASSERT_GT(shot.height, 64);

    // Within 3 of 255 of the exact colours: the light goes through the
    // shader at the device's precision.
    constexpr int kTolerance = 3;
    const int cx = shot.width / 2;
    const int cy = shot.height / 2;
    const std::array<int, 3> face = LitFrontFaceMiddle();
    const struct
    {
        const char* where;
        int x, y;
        std::array<int, 3> expected;
    } cases[] = {
        {"face middle", cx, cy, face},
        {"face middle, left", cx - 3, cy, face},
        {"face middle, up", cx, cy - 3, face},
        {"top left corner", 1, 1, Background()},
        {"top right corner", shot.width - 2, 1, Background()},
        {"bottom left corner", 1, shot.height - 2, Background()},
        {"bottom right corner", shot.width - 2, shot.height - 2, Background()},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.where);
        EXPECT_LE(LargestDifference(Rgb(shot, c.x, c.y), c.expected), kTolerance)
            << Describe(Rgb(shot, c.x, c.y)) << " expected " << Describe(c.expected);
    }

    // The side cubes stand where the projection puts their centres, in
    // their tints' colours.
    const float aspect = float(shot.width) / float(shot.height);
    const float tanHalfFov = std::tan(SampleView::kFieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float ndcX = SampleView::kSideCubeX / SampleView::kCameraDistance / (tanHalfFov * aspect);
    const int offset = int(std::lround(ndcX * float(shot.width) * 0.5f));
    const std::array<int, 3> left = Rgb(shot, cx - offset, cy);
    const std::array<int, 3> right = Rgb(shot, cx + offset, cy);
    EXPECT_GT(LargestDifference(left, Background()), 40) << Describe(left);
    EXPECT_GT(LargestDifference(right, Background()), 40) << Describe(right);
    EXPECT_GT(left[0], left[1]) << "the left cube is tinted red: " << Describe(left);
    EXPECT_GT(right[1], right[0]) << "the right cube is tinted green: " << Describe(right);
}

// After a second of the sample view the particle systems' renderers have
// drawn through the forward loop: the rising sparks above the centre cube,
// the fountain's streaks below and beside the left one, blended over the
// background (where they fly depends on the frames' lengths, so they are
// counted over their regions).
TEST(PlayerAppTests, SampleView_ItsParticleSystemsDrawInThePlayersFrame)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseTestMainData(NEXIL_PARTICLE_VIEW_MAIN_DATA);

    RgbaImage shot;
    const RunResult run = RunPlayer(bundle.Executable(), "-frames 600", "", [&shot](const fs::path& home) {
        shot = ReadPng(home / ".local/share/nexil/Documents/particles.png");
    });
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_NE(Find(run.output, "ParticleShotProbe: capturing "), std::string::npos);
    ASSERT_GT(shot.width, 64);
    ASSERT_GT(shot.height, 64);

    const int cx = shot.width / 2;
    const int cy = shot.height / 2;
    // Screen units per world unit at a depth of 6 (the cubes' plane).
    const float tanHalfFov = std::tan(SampleView::kFieldOfView * 0.5f * 3.14159265f / 180.0f);
    const float perUnit = float(shot.height) * 0.5f / (SampleView::kCameraDistance * tanHalfFov);
    const int sparksLow = cy - int(std::lround(SampleView::kSparksHeight * perUnit));
    int sparks = 0;
    int streaks = 0;
    for (int y = 0; y < shot.height; ++y)
    {
        for (int x = 0; x < shot.width; ++x)
        {
            const std::array<int, 3> p = Rgb(shot, x, y);
            // Warm light well above the background: a spark's colour over it.
            if (y < sparksLow && std::abs(x - cx) < int(perUnit * 1.5f) && p[0] > 200 && p[1] > 180 &&
                p[0] >= p[2])
                ++sparks;
            // The fountain's pale blue, on the left below the cubes' middle.
            if (x < cx && y > cy && p[2] > 220 && p[1] > 160 && p[0] < 200)
                ++streaks;
        }
    }
    // Runs here show above 200 and 600 such pixels.
    EXPECT_GT(sparks, 50) << "the rising sparks";
    EXPECT_GT(streaks, 100) << "the fountain's streaks";
    // Only where particles fly: the top right corner keeps the background.
    EXPECT_LE(LargestDifference(Rgb(shot, shot.width - 2, 1), Background()), 3);
}

TEST(PlayerAppTests, SampleData_KeepsTheSampleViewThroughTheStartUp_SoTheLoginScenesScreenshotIsNotBlack)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseGameData(NEXIL_LOGIN_SHOT_DATA);

    RgbaImage shot;
    const RunResult run = RunPlayer(bundle.Executable(), "-frames 600", "",
                                    [&shot](const fs::path& home) { shot = ReadPng(ProbeScreenshot(home)); });
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_NE(Find(run.output, GameLine("Scene ready: Login")), std::string::npos);
    EXPECT_NE(Find(run.output, "ScreenshotProbe: capturing "), std::string::npos);
    ASSERT_FALSE(shot.pixels.empty());

    size_t black = 0;
    for (int y = 0; y < shot.height; ++y)
    {
        for (int x = 0; x < shot.width; ++x)
        {
            const std::array<int, 3> pixel = Rgb(shot, x, y);
            if (std::max({pixel[0], pixel[1], pixel[2]}) < 8)
                ++black;
        }
    }
    EXPECT_EQ(black, 0u) << "of " << shot.width * shot.height << " pixels";
    // The centre cube is in the frame, on the background.
    EXPECT_GT(LargestDifference(Rgb(shot, shot.width / 2, shot.height / 2), Background()), 40);
    EXPECT_LE(LargestDifference(Rgb(shot, 1, 1), Background()), 3);
}

// The battle's test variant of the main behaviour starts straight into the
// battle's test level ("BattleTest", scene 5, through the loading level),
// whose scene object is the test battle; the level's battle test window lists
// the sample's table 1019 once for each distinct first three values (the
// archer's second record is left out), and a row's click seats an enemy of
// its unit in place 2.
TEST(PlayerAppTests, BattleTestVariant_StartsInTheBattleTestLevel_AndItsWindowListsTheTestUnits)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseGameData(NEXIL_BATTLE_TEST_DATA);

    const RunResult run = RunPlayer(bundle.Executable(), "-frames 200");
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    const size_t level = Find(run.output, "BattleTestProbe: level BattleTest, scene TestBattleScene\n");
    ASSERT_NE(level, std::string::npos);
    const size_t knight = Find(run.output, "BattleTestProbe: row 1.Knight\n", level);
    const size_t archer = Find(run.output, "BattleTestProbe: row 2.Archer\n", knight);
    const size_t mage = Find(run.output, "BattleTestProbe: row 3.Mage\n", archer);
    EXPECT_NE(mage, std::string::npos);
    EXPECT_EQ(CountOf(run.output, "BattleTestProbe: row "), 3u);
    EXPECT_NE(Find(run.output, "BattleTestProbe: chose Archer, place 2 holds 10010002\n", mage), std::string::npos);
}

// The toolkit's sample level, opened by its scene name from the login scene
// through the player's level loader: its flip-book plays the atlas's three
// frames in order and round again, the water's wave offset moves and stays
// wrapped, the optimizer's switches show one detail each by distance (10,
// 30 and 50 from its marked viewer) and its near billboard turns to the
// viewer while the far one stays hidden, the storage grid builds its five
// slots, the sword equipped on start shows in the weapon slot, the chat fills
// its demo lines, the drag-and-drop area is the drag root; a press scales its
// button's face to 1.05, a click forwarded to the random equipper equips an
// item, the image button shows its idle sprite, the name input's filter
// capitalizes, the star spins with its trail lagging, the drivers set alpha
// and colour, the first yawed by its place on screen, the pan pad reaches the
// viewer's panner, the sign turns to its target; and the fetch,
// stored without an address, shows a loopback server's picture once given
// one. The screenshot shows the flip-book's dot over the sample view.
TEST(PlayerAppTests, ToolkitSampleLevel_LoadsFromTheData_AndItsComponentsRun)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    bundle.UseGameData(NEXIL_TOOLKIT_SAMPLES_DATA);

    RgbaImage shot;
    const RunResult run = RunPlayer(bundle.Executable(), "-frames 900", "",
                                    [&shot](const fs::path& home) { shot = ReadPng(ProbeScreenshot(home)); });
    SCOPED_TRACE(run.output);
    EXPECT_EQ(run.exitCode, 0);
    ASSERT_NE(Find(run.output, "ToolkitSamplesProbe: opening ToolkitSamples\n"), std::string::npos);
    static const std::regex kFlipbook(
        "ToolkitSamplesProbe: flip-book showed flip_1 flip_2 flip_3 flip_1( flip_[123])*\n");
    EXPECT_TRUE(std::regex_search(run.output, kFlipbook));
    for (const char* line : {
             "flip-book 3 frames",
             "texture fetch inactive, address ''",
             "water offset moved within 0 to 1",
             "viewer SceneCamera",
             "detail 0 shows near (1 shown)",
             "detail 1 shows middle (1 shown)",
             "detail 2 shows far (1 shown)",
             "billboard 0 shown, turned",
             "billboard 1 hidden, unturned",
             "storage 5 slots",
             "chat 30 lines",
             "drag root DragAndDrop, 2 items, 1 surface",
             "pressed face at 1.05 of its size",
             "random equip holds 1 item",
             "swap button shows button",
             "name input keeps 'John O'neil'",
             "spinner turned",
             "trail lags",
             "faded alpha 0.50",
             "tinted 0.2 0.8 0.3",
             "lookout turned",
             "faded yawed",
             "pan pad drives SceneCamera",
             "fetched 5 x 3",
         })
        EXPECT_NE(Find(run.output, std::string("ToolkitSamplesProbe: ") + line + "\n"), std::string::npos) << line;
    static const std::regex kWeapon("ToolkitSamplesProbe: weapon slot shows '[A-Za-z]+ Sword'\n");
    EXPECT_TRUE(std::regex_search(run.output, kWeapon));

    // The dot's colour at its middle, where the UI camera puts it over the
    // view (every frame's dot covers its middle).
    ASSERT_FALSE(shot.pixels.empty());
    static const std::regex kFlipbookAt("ToolkitSamplesProbe: flip-book at (\\d+) (\\d+)\n");
    std::smatch at;
    ASSERT_TRUE(std::regex_search(run.output, at, kFlipbookAt));
    const int x = std::stoi(at[1].str());
    const int y = std::stoi(at[2].str());
    ASSERT_LT(x, shot.width);
    ASSERT_LT(y, shot.height);
    ASSERT_GE(y, 20);
    const std::array<int, 3> dot{90, 200, 240};
    EXPECT_LE(LargestDifference(Rgb(shot, x, y), dot), 3) << Describe(Rgb(shot, x, y));
    EXPECT_GT(LargestDifference(Rgb(shot, x, y - 20), dot), 40) << "the dot is small";
}

// ---- Damaged sample data: one byte changed, the player must repair or refuse, never use freed memory ----

// One entry of a serialized file's object table, with the file offsets of its
// fields and of its stored bytes.
struct StoredObject
{
    int32_t pathID = 0;
    int32_t classID = 0;
    size_t tableEntryAt = 0; // the entry's path ID; its data start follows at +4
    size_t dataAt = 0;       // the object's first stored byte
    size_t size = 0;         // how many bytes it has stored
};

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
}

uint32_t LittleEndian32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

std::vector<uint8_t> ReadBytes(const fs::path& path)
{
    std::vector<uint8_t> bytes(fs::file_size(path));
    FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        bytes.clear();
    if (file != nullptr)
        std::fclose(file);
    return bytes;
}

void WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), file), bytes.size());
    std::fclose(file);
}

// The object table of a file as the sample writer lays it out: the current
// version, little-endian metadata after the header, 32-bit path IDs.
std::vector<StoredObject> ReadObjectTable(const std::vector<uint8_t>& bytes)
{
    std::vector<StoredObject> objects;
    constexpr size_t kHeaderSize = 20;
    if (bytes.size() < kHeaderSize || BigEndian32(bytes, 8) != 9 || bytes[16] != 0)
        return objects;
    const size_t dataOffset = BigEndian32(bytes, 12);
    size_t at = kHeaderSize;
    while (at < bytes.size() && bytes[at] != 0)
        ++at;
    at += 1 + 4 + 4; // the version text's end, the target platform, the type tree flag
    if (at + 8 > bytes.size() || LittleEndian32(bytes, at) != 0)
        return objects;
    const uint32_t count = LittleEndian32(bytes, at + 4);
    at += 8;
    constexpr size_t kEntrySize = 20;
    for (uint32_t i = 0; i < count && at + kEntrySize <= bytes.size(); ++i, at += kEntrySize)
    {
        StoredObject object;
        object.pathID = int32_t(LittleEndian32(bytes, at));
        object.tableEntryAt = at;
        object.dataAt = dataOffset + LittleEndian32(bytes, at + 4);
        object.size = LittleEndian32(bytes, at + 8);
        object.classID = int32_t(LittleEndian32(bytes, at + 12));
        objects.push_back(object);
    }
    return objects;
}

constexpr int32_t kGameObjectClass = 1;
constexpr int32_t kTransformClass = 4;
constexpr int32_t kMonoBehaviourClass = 114;

// Where one byte of a sample file is changed, found from the file's own object table.
struct DamageCase
{
    const char* what;
    const char* file;
    int32_t classID;
    bool lastOfClass; // the last object of the class in the table, else the first
    // The changed byte, from the object's table entry or from its stored bytes.
    bool inTableEntry;
    size_t offset;
    // The repair the load reports; the player then runs its frames and quits.
    const char* repair;
};

// The sound of the sample scene: the audio manager among the global
// managers, the camera's listener, and the centre cube's source with its clip.
TEST(PlayerAppTests, SampleData_CarriesTheAudioManagerAListenerAndASourceWithItsClip)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    const std::vector<StoredObject> objects = ReadObjectTable(ReadBytes(bundle.Data() / "mainData"));
    ASSERT_FALSE(objects.empty());
    // The manager, the listener, the source, its clip and the room's reverb zone.
    for (const int32_t classID : {11, 81, 82, 83, 167})
    {
        const auto count = std::count_if(objects.begin(), objects.end(),
                                         [classID](const StoredObject& object) { return object.classID == classID; });
        EXPECT_EQ(count, 1) << "class " << classID;
    }
}

// The sample light's lens flare is stored with the first scene beside the
// camera's flare layer, so the player's light takes its flare slot as the
// scene loads.
TEST(PlayerAppTests, SampleData_CarriesTheSampleLightsFlareAndTheCamerasFlareLayer)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    const std::vector<StoredObject> objects = ReadObjectTable(ReadBytes(bundle.Data() / "mainData"));
    ASSERT_FALSE(objects.empty());
    for (const int32_t classID : {Flare::kClassID, FlareLayer::kClassID})
    {
        const auto count = std::count_if(objects.begin(), objects.end(),
                                         [classID](const StoredObject& object) { return object.classID == classID; });
        EXPECT_EQ(count, 1) << "class " << classID;
    }
}

// The sample scene's animation assets are stored with the first scene, which
// the player loads at start-up (the run test fails on any error that load
// reports, a dropped avatar or controller constant among them): the spin
// clip, the avatar, the controller and its two compiled clips, the
// humanoid walk cycle, and the figure's Animator with its controller and
// two clips.
TEST(PlayerAppTests, SampleData_CarriesTheClipsTheAvatarAndTheController)
{
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    const std::vector<StoredObject> objects = ReadObjectTable(ReadBytes(bundle.Data() / "mainData"));
    const std::pair<int32_t, long> expected[] = {{74, 5}, {90, 1}, {91, 2}, {95, 1}};
    for (const auto& [classID, count] : expected)
    {
        const auto stored = std::count_if(objects.begin(), objects.end(),
                                          [classID](const StoredObject& object) { return object.classID == classID; });
        EXPECT_EQ(stored, count) << "class " << classID;
    }
}

TEST(PlayerAppTests, DamagedLinksBetweenLoadedObjects_AreRepairedWithTheirMessage_AndThePlayerRunsOn)
{
    const DamageCase cases[] = {
        // The behaviour names another game object than the one that lists it.
        {"behaviour's game object reference", "level0", kMonoBehaviourClass, false, false, 4,
         "Component (MonoBehaviour) has a broken GameObject reference. Fixing!"},
        // The game object is stored under another path ID: its components name nothing.
        {"game object's path ID", "level0", kGameObjectClass, false, true, 0,
         "Component (Transform) has a broken GameObject reference. Fixing!"},
        // The behaviour is stored under another path ID: the game object's entry names nothing.
        {"behaviour's path ID", "level0", kMonoBehaviourClass, false, true, 3,
         "Component MonoBehaviour could not be loaded when loading game object. Cleaning up!"},
        // The behaviour's bytes start elsewhere: its script and game object references are garbage.
        {"behaviour's data start", "level0", kMonoBehaviourClass, false, true, 4,
         "Component (MonoBehaviour) has a broken GameObject reference. Fixing!"},
        // A kept child of the main game object loses its game object: the level switch unloads around it.
        // (The path ID's second byte: the first scene holds more objects than its low byte can miss.)
        {"kept child's game object path ID", "mainData", kGameObjectClass, true, true, 1,
         "Component (Transform) has a broken GameObject reference. Fixing!"},
        // A child's transform is stored under another path ID: its game object is given a new one, and
        // the stored transform, which still names the game object, goes to a game object of its own.
        {"child transform's path ID", "mainData", kTransformClass, true, true, 1,
         "Object has multiple transform components. Created dummy GameObject and added transform to it!"},
    };
    for (const DamageCase& damage : cases)
    {
        SCOPED_TRACE(damage.what);
        PlayerBundleCopy bundle;
        ASSERT_FALSE(bundle.Executable().empty());
        const fs::path file = bundle.Data() / damage.file;
        std::vector<uint8_t> bytes = ReadBytes(file);
        const std::vector<StoredObject> objects = ReadObjectTable(bytes);
        const StoredObject* target = nullptr;
        for (const StoredObject& object : objects)
            if (object.classID == damage.classID && (target == nullptr || damage.lastOfClass))
                target = &object;
        ASSERT_NE(target, nullptr);
        const size_t at = (damage.inTableEntry ? target->tableEntryAt : target->dataAt) + damage.offset;
        ASSERT_LT(at, bytes.size());
        bytes[at] ^= 0xFF;
        WriteBytes(file, bytes);

        const RunResult run = RunPlayer(bundle.Executable(), "-frames 20");
        SCOPED_TRACE(run.output);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(Find(run.output, damage.repair), std::string::npos);
        EXPECT_NE(Find(run.output, GameLine("Scene ready: Startup")), std::string::npos);
        EXPECT_NE(Find(run.output, "SampleBehaviour: OnApplicationQuit after 20 updates\n"), std::string::npos);
    }
}

// The main data's global managers are read only by the player's start, so
// their bytes are swept on the real player (the in-process sweep loads the
// main data as a level, which leaves them out): every Nth byte of their stored
// bytes changed in turn. Each start runs the game, or stops naming the file
// with exit code one; none crashes.
TEST(PlayerAppTests, EveryNthByteOfTheGlobalManagers_StartsTheGameOrStopsNamingTheMainData)
{
    // Those the sample stores: player settings, input, tags, audio, shader
    // names, scripts, graphics, time, physics, build and quality settings,
    // and the resource table.
    const std::set<int32_t> globalManagerClasses = {129, 13, 78, 11, 94, 116, 30, 5, 55, 141, 47, 147};
    // The in-process sweep's stride over the main data.
    constexpr size_t kStride = 409;
    PlayerBundleCopy bundle;
    ASSERT_FALSE(bundle.Executable().empty());
    const fs::path file = bundle.Data() / "mainData";
    const std::vector<uint8_t> intact = ReadBytes(file);
    const std::vector<StoredObject> objects = ReadObjectTable(intact);
    int started = 0;
    int stopped = 0;
    for (size_t offset = 0; offset < intact.size(); offset += kStride)
    {
        const bool inAManager = std::any_of(objects.begin(), objects.end(),
                                            [&](const StoredObject& object)
                                            {
                                                return globalManagerClasses.count(object.classID) != 0 &&
                                                       offset >= object.dataAt && offset < object.dataAt + object.size;
                                            });
        if (!inAManager)
            continue;
        SCOPED_TRACE("byte " + std::to_string(offset));
        std::vector<uint8_t> bytes = intact;
        bytes[offset] ^= 0xFF;
        WriteBytes(file, bytes);
        const RunResult run = RunPlayer(bundle.Executable(), "-frames 5");
        SCOPED_TRACE(run.output);
        ASSERT_TRUE(run.exitCode == 0 || run.exitCode == 1) << run.exitCode;
        if (run.exitCode == 0)
        {
            ++started;
            continue;
        }
        ++stopped;
        // The main data named, or the file it names that could not be read (a script assembly).
        const std::regex failure("corrupted|failed|could not");
        bool namesTheFile = false;
        std::istringstream lines(run.output);
        for (std::string line; std::getline(lines, line);)
            namesTheFile = namesTheFile || (Find(line, bundle.Data().string() + "/") != std::string::npos &&
                                            std::regex_search(line, failure));
        EXPECT_TRUE(namesTheFile);
    }
    EXPECT_GE(started + stopped, 5);
    std::printf("global managers: %d inputs, %d started, %d stopped\n", started + stopped, started, stopped);
}

// The player's own data damaged as a user might find it: each case names the
// file and what is wrong, and a player that cannot run its game says so and
// exits with one.
TEST(PlayerAppTests, DamagedOrMissingGameData_IsNamedWithWhatIsWrong_AndThePlayerExitsWithOne)
{
    struct Case
    {
        const char* what;
        std::function<void(const fs::path& data)> damage;
        std::vector<std::string> lines; // in this order, each with "<data>/" in front of a file name
    };
    const Case cases[] = {
        {"first level with a damaged header",
         [](const fs::path& data) {
             std::vector<uint8_t> bytes = ReadBytes(data / "level0");
             bytes[8] ^= 0xFF; // the format version
             WriteBytes(data / "level0", bytes);
         },
         {"Failed to read file '<data>/level0' because it is corrupted.",
          "The level '<data>/level0' could not be read: the game cannot run."}},
        {"first level of random bytes",
         [](const fs::path& data) {
             std::vector<uint8_t> bytes(fs::file_size(data / "level0"));
             uint32_t state = 12345;
             for (uint8_t& byte : bytes)
             {
                 state = state * 1103515245u + 12345u;
                 byte = uint8_t(state >> 16);
             }
             WriteBytes(data / "level0", bytes);
         },
         {"Failed to read file '<data>/level0' because it is corrupted.",
          "The level '<data>/level0' could not be read: the game cannot run."}},
        {"game assembly missing", [](const fs::path& data) { fs::remove(data / "Managed" / "Assembly-CSharp.dll"); },
         {"Loading script assembly \"<data>/Managed/Assembly-CSharp.dll\" failed!",
          "PlayerInitEngineGraphics: the game's script assemblies could not be loaded\n",
          "   gfx intialization failed\n"}},
        {"engine assembly missing", [](const fs::path& data) { fs::remove(data / "Managed" / "NexilEngine.dll"); },
         {"Loading script assembly \"<data>/Managed/NexilEngine.dll\" failed!",
          "PlayerInitEngineGraphics: the game's script assemblies could not be loaded\n",
          "   gfx intialization failed\n"}},
        {"main data missing", [](const fs::path& data) { fs::remove(data / "mainData"); },
         {"No mainData file was found, quitting player!", "   engine intialization failed\n"}},
        {"resources file cut short",
         [](const fs::path& data) {
             fs::resize_file(data / "resources.assets", fs::file_size(data / "resources.assets") / 2);
         },
         {"Failed to read file '<data>/resources.assets' because it is corrupted.",
          "The data file '<data>/resources.assets' could not be read: the game cannot run."}},
        {"main data cut short",
         [](const fs::path& data) { fs::resize_file(data / "mainData", fs::file_size(data / "mainData") / 2); },
         {"Failed to read file '<data>/mainData' because it is corrupted.",
          "Could..... not preload global game manager #0", "   engine intialization failed\n"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlayerBundleCopy bundle;
        ASSERT_FALSE(bundle.Executable().empty());
        c.damage(bundle.Data());

        const RunResult run = RunPlayer(bundle.Executable(), "-frames 200");
        SCOPED_TRACE(run.output);
        EXPECT_EQ(run.exitCode, 1);
        size_t previous = 0;
        for (std::string line : c.lines)
        {
            const size_t marker = line.find("<data>");
            if (marker != std::string::npos)
                line.replace(marker, 6, bundle.Data().string());
            const size_t at = Find(run.output, line, previous);
            ASSERT_NE(at, std::string::npos) << line;
            previous = at;
            // A refused file is named once, however many loads ask for it.
            if (line.rfind("Failed to read file", 0) == 0)
            {
                EXPECT_EQ(Find(run.output, line, at + 1), std::string::npos) << "named again: " << line;
            }
        }
        EXPECT_EQ(Find(run.output, "Scene ready: Login"), std::string::npos);
    }
}
