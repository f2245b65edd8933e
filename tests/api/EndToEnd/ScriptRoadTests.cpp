// The road of a script through the real player, in one process: the player
// starts on a Data folder authored with the test writer (the binary sits in
// the bundle folder beside it), loads the scene, and runs frames through the
// shell's frame entry. The scene's C# behaviour journals its callbacks,
// moves its transform through the managed API and destroys another object
// from a coroutine; the test checks each effect on the native side, at the
// end of every frame (the frame's last step, which the renderer would fill,
// observes). The process has one engine, so the suite plays the road once
// before its first test and records what it saw; each test checks its part of
// that record, in any order or alone.

#include "Classes/App/NexilAppController.h"
#include "Classes/App/PlayerModules.h"
#include "Classes/Engine/PlayerLoopServices.h"
#include "Classes/Engine/ShellEngineServices.h"
#include "Runtime/Loading/LoadingHooks.h"
#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/RuntimeStartup.h"
#include "Classes/Nexil/ShellState.h"
#include "Classes/Platform/NextTurnQueue.h"
#include "Classes/Plugins/PluginEntryPoints.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <gtest/gtest.h>
#include <mono/metadata/class.h>
#include <mono/metadata/loader.h>
#include <mono/metadata/object.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
using Journal = std::vector<std::string>;

// Where the scene file puts the mover, and how far each update moves it.
constexpr float kMoverStartX = 10.0f;
constexpr float kStepPerUpdate = 1.0f;

GameObject* FindLoadedGameObject(const char* name)
{
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjectPointers(GameObject::kClassID, &gameObjects, false);
    for (Object* object : gameObjects)
        if (std::string(object->GetName()) == name)
            return static_cast<GameObject*>(object);
    return nullptr;
}

// The script's journal, read through the script assembly as the engine loaded it.
Journal TakeScriptJournal()
{
    MonoImage* image = GetMonoManager().GetAssemblyImage(MonoManager::kFirstScriptAssemblyIndex);
    MonoClass* klass = image != nullptr ? mono_class_from_name(image, "", "Journal") : nullptr;
    MonoMethod* take = klass != nullptr ? mono_class_get_method_from_name(klass, "Take", 0) : nullptr;
    if (take == nullptr)
        return {"<no journal>"};
    MonoObject* exception = nullptr;
    MonoObject* result = mono_runtime_invoke(take, nullptr, nullptr, &exception);
    if (exception != nullptr || result == nullptr)
        return {"<journal failed>"};
    char* text = mono_string_to_utf8(reinterpret_cast<MonoString*>(result));
    std::istringstream stream(text);
    mono_free(text);
    Journal lines;
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// What the native side sees at the end of one player frame.
struct FrameRecord
{
    Journal journal;
    bool moverLoaded = false;
    float moverX = 0.0f;
    bool doomedLoaded = false;
};

int32_t s_DoomedID = 0;
std::vector<FrameRecord> s_Frames;

// Runs at the end of every player frame.
void RecordFrame()
{
    FrameRecord record;
    record.journal = TakeScriptJournal();
    if (GameObject* mover = FindLoadedGameObject("Mover"))
    {
        record.moverLoaded = true;
        record.moverX = mover->GetTransform()->GetPosition().x;
    }
    if (s_DoomedID == 0)
        if (GameObject* doomed = FindLoadedGameObject("Doomed"))
            s_DoomedID = doomed->GetInstanceID();
    record.doomedLoaded = s_DoomedID != 0 && Object::FindLoadedObject(s_DoomedID) != nullptr;
    s_Frames.push_back(record);
}

// The player's frame, recorded after each.
class RecordingLoopServices final : public PlayerLoopServices
{
public:
    explicit RecordingLoopServices(PlayerLoopServices& player) : m_Player(player) {}
    void updateInput() override { m_Player.updateInput(); }
    void runFrame() override
    {
        m_Player.runFrame();
        RecordFrame();
    }
    int targetFrameRate() override { return m_Player.targetFrameRate(); }

private:
    PlayerLoopServices& m_Player;
};

// The frames since the scene was in, each as the script journaled it.
std::vector<FrameRecord> FramesWithTheScene()
{
    std::vector<FrameRecord> frames;
    for (const FrameRecord& frame : s_Frames)
        if (frame.moverLoaded)
            frames.push_back(frame);
    return frames;
}

// What the one run of the road showed, recorded before any test looks at it.
struct RoadRun
{
    bool launched = false;
    bool runtimeStarted = false;
    bool engineStarted = false;
    bool moverLoadedAtStart = false;
    // Frames with the scene after the start-up, and after the frames run on top of it.
    size_t framesAfterStartUp = 0;
    size_t framesAfterMore = 0;
    bool moverLoadedAtEnd = false;
    bool doomedLoadedAtEnd = false;
};

// Frames run on top of the start-up's own.
constexpr int kMoreFrames = 5;

class ScriptRoad : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (s_Controller != nullptr)
            return;
        const fs::path home = fs::temp_directory_path() / ("nexil-road-home-" + std::to_string(getpid()));
        fs::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", home.c_str(), 1);

        ShellEngineServices shell = PlayerShellEngineServices();
        static RecordingLoopServices s_Recording(*shell.playerLoop);
        shell.playerLoop = &s_Recording;
        InstallPlayerModules(shell, PlayerLoadingHooks());
        // The command line is kept as given, as main's arguments are: it must outlive the suite.
        static const char* arguments[] = {"api_script_road_tests"};
        InitRuntimeWithArguments(1, arguments);
        size_t count = 0;
        const PluginEntryPoint* entries = GetPluginEntryPoints(&count);
        for (size_t i = 0; i < count; ++i)
            s_EntryPoints.push_back(NativeEntryPoint{entries[i].name, entries[i].function});
        RegisterAotModulesAndPlugins(s_EntryPoints.data(), s_EntryPoints.size());
        s_Controller = new NexilAppController();
        SetAppController(s_Controller);
        PlayTheRoad();
    }

    // The player quits as the shell ends it, so that what it loaded is
    // released before the process ends.
    static void TearDownTestSuite()
    {
        if (s_Controller != nullptr && s_Run.engineStarted)
            s_Controller->applicationWillTerminate();
    }

    static void PlayTheRoad()
    {
        s_Run.launched = s_Controller->didFinishLaunching();
        s_Run.runtimeStarted = IsManagedRuntimeStarted();
        if (!s_Run.launched || !s_Run.runtimeStarted)
            return;
        s_Controller->applicationDidBecomeActive();
        RunNextTurnTasks();
        s_Run.engineStarted = GetShellState().engineStarted;
        s_Run.moverLoadedAtStart = FindLoadedGameObject("Mover") != nullptr;
        if (!s_Run.engineStarted || !s_Run.moverLoadedAtStart)
            return;
        s_Run.framesAfterStartUp = FramesWithTheScene().size();
        for (int frame = 0; frame < kMoreFrames; ++frame)
            ShellRunFrame();
        s_Run.framesAfterMore = FramesWithTheScene().size();
        s_Run.moverLoadedAtEnd = FindLoadedGameObject("Mover") != nullptr;
        s_Run.doomedLoadedAtEnd = FindLoadedGameObject("Doomed") != nullptr;
    }

    static NexilAppController* s_Controller;
    static std::vector<NativeEntryPoint> s_EntryPoints;
    static RoadRun s_Run;
};

NexilAppController* ScriptRoad::s_Controller = nullptr;
std::vector<NativeEntryPoint> ScriptRoad::s_EntryPoints;
RoadRun ScriptRoad::s_Run;

TEST_F(ScriptRoad, StartingThePlayer_LoadsTheSceneAndWakesTheScriptBeforeItsFirstUpdate)
{
    ASSERT_TRUE(s_Run.launched);
    ASSERT_TRUE(s_Run.runtimeStarted);
    ASSERT_TRUE(s_Run.engineStarted);
    ASSERT_TRUE(s_Run.moverLoadedAtStart);
    EXPECT_NE(s_DoomedID, 0);

    // The start-up itself runs the first frames.
    const std::vector<FrameRecord> frames = FramesWithTheScene();
    ASSERT_FALSE(frames.empty());
    EXPECT_GE(s_Run.framesAfterStartUp, 1u);
    EXPECT_EQ(frames.front().journal, (Journal{"Awake", "OnEnable", "Start", "Update 1"}));
}

TEST_F(ScriptRoad, EveryFrame_UpdatesTheScriptOnceAndItsTransformMovesThroughTheApi)
{
    ASSERT_TRUE(s_Run.moverLoadedAtStart);
    EXPECT_EQ(s_Run.framesAfterMore, s_Run.framesAfterStartUp + kMoreFrames);
    const std::vector<FrameRecord> frames = FramesWithTheScene();
    ASSERT_EQ(frames.size(), s_Run.framesAfterMore);
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const int update = int(i) + 1;
        SCOPED_TRACE(update);
        Journal updates;
        std::copy_if(frames[i].journal.begin(), frames[i].journal.end(), std::back_inserter(updates),
                     [](const std::string& line) { return line.rfind("Update ", 0) == 0; });
        EXPECT_EQ(updates, (Journal{"Update " + std::to_string(update)}));
        EXPECT_FLOAT_EQ(frames[i].moverX, kMoverStartX + kStepPerUpdate * float(update));
    }
}

TEST_F(ScriptRoad, CoroutineStartedInStart_WaitsTwoFramesThenTheOtherObjectIsGone)
{
    const std::vector<FrameRecord> frames = FramesWithTheScene();
    ASSERT_GE(frames.size(), 5u);
    // Each yielded null resumes in the next frame, after that frame's update.
    EXPECT_EQ(frames[1].journal, (Journal{"Update 2", "Waited 1"}));
    EXPECT_EQ(frames[2].journal, (Journal{"Update 3", "Destroying Doomed"}));
    for (size_t i = 3; i < frames.size(); ++i)
        EXPECT_EQ(frames[i].journal, (Journal{"Update " + std::to_string(i + 1)}));
    // The destruction with no delay happens at the frame's next delayed-call pass.
    EXPECT_TRUE(frames[0].doomedLoaded);
    EXPECT_TRUE(frames[1].doomedLoaded);
    for (size_t i = 2; i < frames.size(); ++i)
        EXPECT_FALSE(frames[i].doomedLoaded) << i;
    EXPECT_FALSE(s_Run.doomedLoadedAtEnd);
    EXPECT_TRUE(s_Run.moverLoadedAtEnd);
}

TEST_F(ScriptRoad, Terminating_StopsTheEngine)
{
    ASSERT_TRUE(IsManagedRuntimeStarted());
    s_Controller->applicationWillTerminate();
    EXPECT_FALSE(IsManagedRuntimeStarted());
}
} // namespace
