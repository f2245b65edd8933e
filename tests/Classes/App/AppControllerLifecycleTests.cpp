// The application delegate's lifecycle steps driven directly, in one process
// with the real engine on the player's sample data (the test binary sits
// beside the player, so its bundle folder holds the same Data folder). The
// tests run in their declared order: launch, first activation, resign and
// become active, termination.

#include "Classes/App/NexilAppController.h"
#include "Classes/App/PlayerModules.h"
#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/RuntimeStartup.h"
#include "Classes/Nexil/ShellState.h"
#include "Classes/Platform/Application.h"
#include "Classes/Platform/DisplayLink.h"
#include "Classes/Platform/NextTurnQueue.h"
#include "Classes/Plugins/PluginEntryPoints.h"
#include "Classes/Plugins/PushNotificationClient.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/Mono/ScriptMessageQueue.h"
#include "Runtime/PlatformIOS/NotificationStore.h"
#include "Runtime/Player/LevelState.h"
#include "Classes/App/PlayerLoop.h"
#include "Runtime/Player/PlayerState.h"
#include "Runtime/foundation/geometry/TriangleStrips.h"

#include <gtest/gtest.h>

#include <unistd.h>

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
// Standard output (the engine's console and the scripts' Console) into a file while it lives.
class StdoutCapture
{
public:
    // Swaps the descriptor rather than the FILE, so output that bypasses C stdio is caught too.
    // The flush comes first, or text buffered before the capture would end up in the file.
    StdoutCapture()
    {
        std::fflush(stdout);
        m_Path = (fs::temp_directory_path() / ("nexil-lifecycle-" + std::to_string(getpid()) + ".txt")).string();
        m_Saved = dup(STDOUT_FILENO);
        FILE* file = std::fopen(m_Path.c_str(), "w");
        dup2(fileno(file), STDOUT_FILENO);
        // Descriptor 1 now refers to the same open file, so closing this handle does not end the
        // capture.
        std::fclose(file);
    }
    // Flushes while descriptor 1 still points to the file; after the dup2 the buffered rest would
    // spill onto the real output. The file is removed last, so Text() cannot be used after the
    // capture's scope.
    ~StdoutCapture()
    {
        std::fflush(stdout);
        dup2(m_Saved, STDOUT_FILENO);
        close(m_Saved);
        std::remove(m_Path.c_str());
    }
    // A copy would restore and close m_Saved a second time and remove the file under the first
    // object.
    StdoutCapture(const StdoutCapture&) = delete;
    StdoutCapture& operator=(const StdoutCapture&) = delete;

    // Flushes, then reads the file from its start through a separate handle. Each call therefore
    // returns everything printed since construction, and calling it midway does not disturb the
    // capture.
    std::string Text() const
    {
        std::fflush(stdout);
        std::ifstream in(m_Path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string m_Path;
    int m_Saved = -1;
};

// At namespace scope because the registration receives a pointer into this vector, whose memory
// then outlasts SetUpTestSuite.
std::vector<NativeEntryPoint> s_EntryPoints;

// The tests share one controller, one engine and the global shell state, and each leaves the state
// the next one starts from. Running one alone through a filter, or shuffled, breaks these
// assumptions.
class AppControllerLifecycleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // With --gtest_repeat the suite set-up runs again in the same process; the guard keeps the
        // runtime from being initialised twice. The controller is not deleted, so it also marks
        // that set-up is done.
        if (s_Controller != nullptr)
            return;
        const fs::path home = fs::temp_directory_path() / ("nexil-lifecycle-home-" + std::to_string(getpid()));
        fs::create_directories(home);
        // Set before the runtime starts, so that whatever it looks up through these variables
        // falls in a directory of this process and not in the user's home.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        // An access id inherited from the caller's environment could start the push client at
        // launch, which the first activation test expects not to happen.
        unsetenv("NEXIL_PUSH_ACCESS_ID");

        InstallPlayerModules();
        // The command line is kept as given, as main's arguments are: it must outlive the suite.
        static const char* arguments[] = {"shell_startup_tests"};
        InitRuntimeWithArguments(1, arguments);
        size_t count = 0;
        const PluginEntryPoint* entries = GetPluginEntryPoints(&count);
        for (size_t i = 0; i < count; ++i)
            s_EntryPoints.push_back(NativeEntryPoint{entries[i].name, entries[i].function});
        RegisterAotModulesAndPlugins(s_EntryPoints.data(), s_EntryPoints.size());
        s_Controller = new NexilAppController();
        SetAppController(s_Controller);
    }

    static NexilAppController* s_Controller;
};

NexilAppController* AppControllerLifecycleTest::s_Controller = nullptr;

bool Contains(const std::string& text, const std::string& what)
{
    return text.find(what) != std::string::npos;
}
} // namespace

TEST_F(AppControllerLifecycleTest, ResignBeforeTheEngineStarted_OnlyQueuesTheMessageAndSetsTheFlag)
{
    StdoutCapture capture;
    s_Controller->applicationWillResignActive();

    EXPECT_TRUE(Contains(capture.Text(), "-> applicationWillResignActive()\n"));
    EXPECT_TRUE(GetShellState().didResignActive);
    EXPECT_FALSE(GetShellState().engineStarted);
    const std::vector<ScriptMessage> queued = ScriptMessageQueue::Get().TakeQueuedMessages();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0].objectName, "MainGame");
    EXPECT_EQ(queued[0].methodName, "applicationEnterBackground");
    EXPECT_EQ(PendingNextTurnTaskCount(), 0u);
    // Cleared by hand because no activation follows here. Left set, it would make the next test's
    // activation look like a return from a resign, and that test expects no OnApplicationPause.
    GetShellState().didResignActive = false;
}

TEST_F(AppControllerLifecycleTest, FirstActivation_StartsTheEngineOnTheNextTurn_AndDoesNotResume)
{
    StdoutCapture capture;
    NotificationStore& store = GetNotificationStore();
    const size_t localBefore = store.GetLocalNotifications().size();
    const size_t remoteBefore = store.GetRemoteNotifications().size();
    // Starts at a value other than 0, so the later check for 0 shows that the launch cleared the
    // badge.
    SharedApplication().applicationIconBadgeNumber = 5;
    LaunchOptions options;
    options.localNotification = LocalNotification{"opened from a reminder", {}};
    options.remoteNotification =
        PayloadValue::Dict({{"aps", PayloadValue::Dict({{"alert", PayloadValue::Text("opened from a push")}})}});
    ASSERT_TRUE(s_Controller->didFinishLaunching(options));
    ASSERT_TRUE(IsManagedRuntimeStarted());
    // Both notifications the application was launched for reach the engine's store.
    ASSERT_EQ(store.GetLocalNotifications().size(), localBefore + 1);
    EXPECT_EQ(store.GetLocalNotifications().back().alertBody, "opened from a reminder");
    ASSERT_EQ(store.GetRemoteNotifications().size(), remoteBefore + 1);
    EXPECT_EQ(store.GetRemoteNotifications().back().alertBody, "opened from a push");
    EXPECT_EQ(SharedApplication().applicationIconBadgeNumber, 0);
    EXPECT_TRUE(SharedApplication().generatesDeviceOrientationNotifications);
    // No push settings in the test's environment: the push client is not started.
    EXPECT_FALSE(PushNotificationClient::shared().record().started);
    s_Controller->applicationDidBecomeActive();

    EXPECT_FALSE(GetShellState().engineStarted);
    // The activation has only queued the start: the flag is still false and the version line is
    // not printed until RunNextTurnTasks runs the task.
    EXPECT_EQ(PendingNextTurnTaskCount(), 1u);
    EXPECT_FALSE(Contains(capture.Text(), "Initialize engine version: "));

    RunNextTurnTasks();
    EXPECT_TRUE(GetShellState().engineStarted);
    EXPECT_TRUE(s_Controller->displayLink != nullptr);
    EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
    // The first scene's main behaviour has opened the game's start-up scene.
    EXPECT_EQ(GetLoadedLevel(), 1);
    const std::string text = capture.Text();
    EXPECT_TRUE(Contains(text, "Initialize engine version: "));
    EXPECT_TRUE(Contains(text, "SampleBehaviour: Start\n"));
    // No resign came first, so nothing was resumed.
    EXPECT_FALSE(Contains(text, "OnApplicationPause"));
}

TEST_F(AppControllerLifecycleTest, ResignThenBecomeActive_PausesAndResumes_WithTheMainGameMessages)
{
    // Depends on the first activation test having started the engine in this process.
    ASSERT_TRUE(GetShellState().engineStarted);
    // Runs outside both captures, so its output cannot satisfy the checks below.
    ShellRunFrame();
    {
        StdoutCapture capture;
        s_Controller->applicationWillResignActive();
        EXPECT_EQ(GetPlayerPause(), kPlayerPausedByOS);
        EXPECT_TRUE(GetShellState().didResignActive);
        const std::string text = capture.Text();
        // The paused frame of the resign delivered both.
        EXPECT_TRUE(Contains(text, "SampleBehaviour: OnApplicationPause True\n"));
        EXPECT_TRUE(Contains(text, "SampleBehaviour: applicationEnterBackground\n"));
    }
    {
        StdoutCapture capture;
        s_Controller->applicationDidBecomeActive();
        EXPECT_EQ(GetPlayerPause(), kPlayerRunning);
        EXPECT_FALSE(GetShellState().didResignActive);
        // The engine already runs, so this activation must not queue a second start as the first
        // one did.
        EXPECT_EQ(PendingNextTurnTaskCount(), 0u);
        // The resign delivered its messages within its own call, but the resume's output is
        // checked only after one more frame.
        ShellRunFrame();
        const std::string text = capture.Text();
        EXPECT_TRUE(Contains(text, "-> applicationDidBecomeActive()\n"));
        EXPECT_TRUE(Contains(text, "SampleBehaviour: OnApplicationPause False\n"));
        EXPECT_TRUE(Contains(text, "SampleBehaviour: applicationEnterForeground\n"));
    }
}

TEST_F(AppControllerLifecycleTest, TargetFrameRateChange_RepacesTheDisplayLink)
{
    ASSERT_TRUE(s_Controller->displayLink != nullptr);
    SetTargetFrameRate(20);
    EXPECT_EQ(GetTargetFrameRate(), 20);
    // Three refreshes for each frame: 60 / 20 = 3 on a 60 Hz display. A target of 0 below gives an
    // interval of 1, a frame on every refresh.
    EXPECT_EQ(s_Controller->displayLink->frameInterval(), 3);
    SetTargetFrameRate(0);
    EXPECT_EQ(s_Controller->displayLink->frameInterval(), 1);
}

TEST_F(AppControllerLifecycleTest, PlayerModules_InstallTheStripBuilderThatStripifyUses)
{
    const std::uint32_t triangles[] = {0, 1, 2, 2, 1, 3};
    dynamic_array<std::uint32_t> strip;
    ASSERT_TRUE(Stripify(triangles, 6, strip));
    // The two triangles share the edge 1-2, so six indices shrink to four. The strip reads as 3,
    // 2, 1, which is 2, 1, 3 rotated, then 2, 1, 0 with its winding flipped, which is 0, 1, 2
    // rotated.
    EXPECT_EQ(std::vector<std::uint32_t>(strip.begin(), strip.end()), (std::vector<std::uint32_t>{3, 2, 1, 0}));
}

// Has to stay the last test, since the engine the others use is shut down here.
TEST_F(AppControllerLifecycleTest, Terminate_TellsTheScriptsTheQuit_AndStopsTheEngine)
{
    StdoutCapture capture;
    s_Controller->applicationWillTerminate();
    const std::string text = capture.Text();
    EXPECT_TRUE(Contains(text, "-> applicationWillTerminate()\n"));
    EXPECT_TRUE(Contains(text, "SampleBehaviour: OnApplicationQuit"));
    // The touches' shut-down ends the orientation notifications the launch began.
    EXPECT_FALSE(SharedApplication().generatesDeviceOrientationNotifications);
}
