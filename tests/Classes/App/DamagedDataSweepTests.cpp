// The sample data with one byte changed at a time, loaded by the real player
// in this process as the game loads its levels: every byte of the start-up
// level, and every Nth byte of the main data. Each load must end with the
// level in, or refused with the reader's message naming the file; never with
// a use of freed memory (the sanitizer build aborts on one, and reports at
// exit what a load leaked).
//
// The binary sits in a bundle folder of its own whose Data folder links to
// the sample Data folder's files, so the damaged copies it writes there stay
// its own. A damaged file is loaded by name, as a script loads a level file
// of the data folder. The main data's global managers are read only by the
// player's start, once a process; their bytes are swept on the real player
// by the player's own tests.

#include "Classes/App/NexilAppController.h"
#include "Classes/App/PlayerModules.h"
#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/RuntimeStartup.h"
#include "Classes/Nexil/ShellState.h"
#include "Classes/Platform/NextTurnQueue.h"
#include "Classes/Plugins/PluginEntryPoints.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/Player/LevelState.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/PersistentManager.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The game's start-up scene: the level the main behaviour opens first.
constexpr const char* kStartupLevelFile = "level0";
constexpr const char* kMainDataFile = "mainData";
constexpr const char* kLevelFilePrefix = "BuildPlayer-";
// Frames enough for the main behaviour to open the start-up scene.
constexpr int kFramesToTheStartupScene = 30;
// Frames a loaded level runs: its scripts start and update.
constexpr int kFramesPerLoad = 1;
// Frames enough for the first collection after the start-up scene.
constexpr int kFramesToTheCollection = 200;
// Of the main data, every Nth byte is changed: about two hundred loads.
constexpr size_t kMainDataStride = 409;

std::vector<uint8_t> ReadFileBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteFileBytes(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return bool(out);
}

fs::path DataFolder()
{
    return fs::path(PathToAbsolutePath("."));
}

// How one load ended.
struct LoadOutcome
{
    bool loaded = false;  // the level is the loaded level
    bool refused = false; // the reader could not read it: the scene is empty
    // The scene's objects once the level was in (the ones kept across the
    // switch among them).
    size_t objects = 0;
    // The errors and warnings logged from the load to the end of its frames.
    std::vector<LogCapture::Entry> messages;
};

// Every object of the scene: the objects not of a file.
size_t SceneObjectCount()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(Object::kClassID, &objects, false);
    return size_t(std::count_if(objects.begin(), objects.end(), [](Object* object) { return !object->IsPersistent(); }));
}

std::vector<int32_t> RootGameObjects()
{
    std::vector<Object*> gameObjects;
    Object::FindAllDerivedObjectPointers(GameObject::kClassID, &gameObjects, false);
    std::vector<int32_t> roots;
    for (Object* object : gameObjects)
    {
        const Transform* transform = static_cast<GameObject*>(object)->GetTransform();
        if (!object->IsPersistent() && (transform == nullptr || transform->GetParent() == nullptr))
            roots.push_back(object->GetInstanceID());
    }
    return roots;
}

class DamagedDataSweep : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (s_Controller != nullptr)
            return;
        const fs::path home = Home();
        fs::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", home.c_str(), 1);
        setenv("XDG_DATA_HOME", home.c_str(), 1);

        InstallPlayerModules();
        // The command line is kept as given, as main's arguments are: it must outlive the suite.
        static const char* arguments[] = {"damaged_data_sweep_tests"};
        InitRuntimeWithArguments(1, arguments);
        size_t count = 0;
        const PluginEntryPoint* entries = GetPluginEntryPoints(&count);
        for (size_t i = 0; i < count; ++i)
            s_EntryPoints.push_back(NativeEntryPoint{entries[i].name, entries[i].function});
        RegisterAotModulesAndPlugins(s_EntryPoints.data(), s_EntryPoints.size());
        s_Controller = new NexilAppController();
        SetAppController(s_Controller);
        if (!s_Controller->didFinishLaunching() || !IsManagedRuntimeStarted())
            return;
        s_Controller->applicationDidBecomeActive();
        RunNextTurnTasks();
        if (!GetShellState().engineStarted)
            return;
        for (int frame = 0; frame < kFramesToTheStartupScene && GetLoadedLevel() != 1; ++frame)
            ShellRunFrame();
        if (GetLoadedLevel() != 1)
            return;
        // The first collection after the scripts load waits a few frames for
        // its preparation; from then on each load's collection runs in the
        // load's own frames, as every count below expects.
        for (int frame = 0; frame < kFramesToTheCollection && GetLevelState().collectAfterSwitch; ++frame)
            ShellRunFrame();
        // What the start-up keeps across level switches: the roots that
        // outlive a load of the start-up scene.
        const std::vector<int32_t> before = RootGameObjects();
        LoadIntactStartupScene();
        s_IntactObjects = SceneObjectCount();
        const std::vector<int32_t> after = RootGameObjects();
        for (int32_t id : before)
            if (std::find(after.begin(), after.end(), id) != after.end())
                s_KeptRoots.push_back(id);
        s_Started = GetLoadedLevelName() == IntactName() && !s_KeptRoots.empty();
    }

    // The player quits as the shell ends it, so that what it loaded is
    // released before the process ends.
    static void TearDownTestSuite()
    {
        if (s_Controller != nullptr && GetShellState().engineStarted)
            s_Controller->applicationWillTerminate();
        std::error_code ignored;
        fs::remove_all(Home(), ignored);
    }

    // The application's home for this run: what the game writes stays out of the user's folders.
    static fs::path Home() { return fs::temp_directory_path() / ("nexil-sweep-home-" + std::to_string(getpid())); }

    // Writes the bytes as a level file of the data folder and loads it by
    // name, scene-replacing, then runs its frames.
    static LoadOutcome LoadDamaged(const std::vector<uint8_t>& bytes)
    {
        const std::string name = "damaged-" + std::to_string(getpid()) + "-" + std::to_string(s_Serial++);
        const fs::path file = DataFolder() / (kLevelFilePrefix + name);
        LoadOutcome outcome;
        if (!WriteFileBytes(file, bytes))
            return outcome;
        LogCapture log;
        outcome.refused = LoadLevelByName(name);
        // A refused level still switches, to an empty scene.
        outcome.loaded = !outcome.refused && GetLoadedLevelName() == name && GetLoadedLevel() == -1;
        outcome.objects = SceneObjectCount();
        fs::remove(file);
        for (const LogCapture::Entry& entry : log.Entries())
            if ((entry.mode & (kLogModeError | kLogModeWarning | kLogModeAssert)) != 0)
                outcome.messages.push_back(entry);
        return outcome;
    }

    // Loads a level as a script does, waits until it is in and runs its
    // frames; true when its file could not be read.
    static bool LoadLevelByName(const std::string& name)
    {
        std::string levelPath;
        std::string assetPath;
        int levelIndex = -1;
        if (!GetLevelPathNames(name, -1, levelPath, assetPath, levelIndex))
            return false;
        PreloadLevelOperation* operation =
            PreloadLevelOperation::LoadLevel(levelPath, assetPath, levelIndex, kLoadLevel, true);
        // Stepped as the player's frames step it, without their frames between.
        while (GetPreloadManager().IsLoadingOrQueued())
            GetPreloadManager().UpdatePreloadingSingleStep(false);
        operation->Release();
        // Taken here: the player's frame would end the process on an unreadable level.
        const bool refused = !TakeUnreadableLevelPath().empty();
        GetPersistentManager().TakeUnreadableDataPath();
        for (int frame = 0; frame < kFramesPerLoad; ++frame)
            ShellRunFrame();
        return refused;
    }

    static std::string IntactName() { return "intact-" + std::to_string(getpid()); }

    static void LoadIntactStartupScene()
    {
        const fs::path file = DataFolder() / (kLevelFilePrefix + IntactName());
        fs::copy_file(DataFolder() / kStartupLevelFile, file, fs::copy_options::overwrite_existing);
        LoadLevelByName(IntactName());
        fs::remove(file);
    }

    // The intact start-up scene over the last load, as the main behaviour
    // opens it; then what that load kept goes, so that the next load starts
    // from the start-up's own scene.
    static void LoadTheStartupSceneOverIt()
    {
        const std::vector<int32_t> before = RootGameObjects();
        LoadIntactStartupScene();
        const std::set<int32_t> kept(s_KeptRoots.begin(), s_KeptRoots.end());
        for (int32_t id : before)
            if (kept.count(id) == 0)
                DestroyObjectWithChecks(Object::FindLoadedObject(id));
    }

    static NexilAppController* s_Controller;
    static std::vector<NativeEntryPoint> s_EntryPoints;
    static bool s_Started;
    static std::vector<int32_t> s_KeptRoots;
    static int s_Serial;

public:
    // The intact start-up scene's objects, loaded as a damaged copy is.
    static size_t s_IntactObjects;
};

NexilAppController* DamagedDataSweep::s_Controller = nullptr;
std::vector<NativeEntryPoint> DamagedDataSweep::s_EntryPoints;
bool DamagedDataSweep::s_Started = false;
std::vector<int32_t> DamagedDataSweep::s_KeptRoots;
int DamagedDataSweep::s_Serial = 0;
size_t DamagedDataSweep::s_IntactObjects = 0;

struct SweepCounts
{
    int loaded = 0;
    int refused = 0;
};

bool NamesTheDamagedFile(const LoadOutcome& outcome)
{
    for (const LogCapture::Entry& entry : outcome.messages)
        if (entry.message.find(kLevelFilePrefix + std::string("damaged-")) != std::string::npos)
            return true;
    return false;
}

// A load that neither got its level in nor was refused with the reader's
// message naming the file fails the test; so does a level that came in with
// fewer objects than it has (one dropped) without a word: no error or
// warning at all. intactObjects is the intact level's count, 0 where it
// differs by design.
void CheckOutcome(const LoadOutcome& outcome, size_t offset, SweepCounts& counts, size_t intactObjects = 0)
{
    std::string messages;
    for (const LogCapture::Entry& entry : outcome.messages)
        messages += "  " + entry.message + "\n";
    SCOPED_TRACE("byte " + std::to_string(offset) + ", messages:\n" + messages);
    EXPECT_NE(outcome.loaded, outcome.refused);
    if (outcome.loaded)
    {
        ++counts.loaded;
        if (outcome.objects < intactObjects)
        {
            EXPECT_FALSE(outcome.messages.empty()) << "an object dropped without a word: " << outcome.objects
                                                   << " objects of " << intactObjects;
        }
    }
    if (!outcome.refused)
        return;
    ++counts.refused;
    EXPECT_TRUE(NamesTheDamagedFile(outcome));
}

TEST_F(DamagedDataSweep, EveryByteOfTheStartupLevel_LoadsOrIsRefusedByName)
{
    ASSERT_TRUE(s_Started);
    const std::vector<uint8_t> intact = ReadFileBytes(DataFolder() / kStartupLevelFile);
    ASSERT_FALSE(intact.empty());
    SweepCounts counts;
    for (size_t offset = 0; offset < intact.size(); ++offset)
    {
        std::vector<uint8_t> bytes = intact;
        bytes[offset] ^= 0xFF;
        CheckOutcome(LoadDamaged(bytes), offset, counts, s_IntactObjects);
    }
    std::printf("start-up level: %zu inputs, %d loaded, %d refused\n", intact.size(), counts.loaded, counts.refused);
    RecordProperty("loaded", counts.loaded);
    RecordProperty("refused", counts.refused);
}

// The main data as the first scene with its assets, then the start-up scene
// over it as the main behaviour opens it: what the damaged scene kept goes
// across that switch.
TEST_F(DamagedDataSweep, EveryNthByteOfTheMainData_LoadsOrIsRefusedByName_AndTheNextSceneLoadsOverIt)
{
    ASSERT_TRUE(s_Started);
    const std::vector<uint8_t> intact = ReadFileBytes(DataFolder() / kMainDataFile);
    ASSERT_FALSE(intact.empty());
    SweepCounts counts;
    size_t inputs = 0;
    for (size_t offset = 0; offset < intact.size(); offset += kMainDataStride, ++inputs)
    {
        std::vector<uint8_t> bytes = intact;
        bytes[offset] ^= 0xFF;
        CheckOutcome(LoadDamaged(bytes), offset, counts);
        LoadTheStartupSceneOverIt();
        ASSERT_EQ(RootGameObjects().size(), s_KeptRoots.size() + 1) << "byte " << offset;
    }
    std::printf("main data: %zu inputs, %d loaded, %d refused\n", inputs, counts.loaded, counts.refused);
    RecordProperty("loaded", counts.loaded);
    RecordProperty("refused", counts.refused);
}
// The stored form of every class the player registers, beyond those the
// sample data holds: each class's object written by the engine's own writer,
// then damaged copies of those bytes (a few bytes flipped, set to an edge
// value, cut or doubled, the same ones every run) read into fresh objects,
// and, for the classes that are no component (a component wakes with its
// game object), woken as a load wakes them. The reader may complain; nothing
// may fault (the sanitizer build aborts on a use of bad memory). The managers
// are left out: each is one of its kind (a second one made here would take
// the place of the player's own), and their stored forms are the main data's,
// which the sweep above damages.
TEST_F(DamagedDataSweep, EveryClassStoredForm_DamagedCopiesReadAndWakeWithoutFault)
{
    ASSERT_TRUE(s_Started);
    std::vector<int> classes;
    Object::FindAllDerivedClasses(Object::kClassID, classes, true);
    std::mt19937 random(238);
    int swept = 0;
    for (int classID : classes)
    {
        const Object::ClassInfo* info = Object::GetClassInfo(classID);
        if (info == nullptr || info->factory == nullptr || Object::IsDerivedFromClassID(classID, GameManager::kClassID))
            continue;
        SCOPED_TRACE(Object::ClassIDToString(classID));
        const bool wakes = !Object::IsDerivedFromClassID(classID, Component::kClassID);
        Object* source = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        if (source == nullptr)
            continue;
        source->Reset();
        dynamic_array<UInt8> intact(kMemTempAlloc);
        WriteObjectToArray(*source, intact, 0);
        DestroyObjectWithChecks(source);
        ++swept;
        LogCapture quiet;
        for (int round = 0; round < 64; ++round)
        {
            dynamic_array<UInt8> bytes(intact);
            const int damages = 1 + int(random() % 3);
            for (int d = 0; d < damages; ++d)
            {
                const size_t at = bytes.empty() ? 0 : random() % bytes.size();
                switch (random() % 4)
                {
                case 0:
                    if (!bytes.empty())
                        bytes[at] ^= UInt8(1u << (random() % 8));
                    break;
                case 1:
                    if (!bytes.empty())
                        bytes[at] = random() % 2 == 0 ? 0x00 : 0xFF;
                    break;
                case 2:
                    bytes.resize_uninitialized(at);
                    break;
                default:
                    for (size_t i = 0; i < at && bytes.size() < intact.size() * 2 + 64; ++i)
                        bytes.push_back(bytes[i]);
                    break;
                }
            }
            Object* target = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
            ASSERT_NE(target, nullptr);
            target->Reset();
            ReadObjectFromArray(*target, bytes, 0);
            if (wakes)
                target->AwakeAfterLoad(kDidLoadFromDisk);
            DestroyObjectWithChecks(target);
        }
    }
    std::printf("stored forms: %d classes swept\n", swept);
    RecordProperty("classes", swept);
    // The engine's classes, not a handful: the registration reached the sweep.
    EXPECT_GE(swept, 90);
}
} // namespace
