/*
 * Takes the managers through start-up and level changes against a fake main data file. A table of
 * slots holds one manager per class. Global managers come from the file, either five in a preload
 * step or all in a full load, which also makes absent ones from code and returns its errors as
 * text, empty on success. A level then wakes and installs its own managers, and destroys them at
 * its end without touching the global ones. The tests watch the slots, the console text, the log
 * of awake calls and the counters of the fake store.
 */
#include "Runtime/objects/GameManager.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/AwakeAfterLoadQueue.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameManagerLoading.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/TagManager.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ManagerFixture.h"
#include "tests/support/ManagerStandIns.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

// The manager stand-ins, under the engine's class names.
using namespace standin;

namespace
{
constexpr const char* kMainData = "mainData";

// Collects what the console hook is given, so a test can also check that nothing was printed. It
// is static and is emptied before each test.
std::string s_Console;

// Keeps the console text from reaching standard output.
int CapturingConsoleHook(int, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
int CapturingConsoleHook(int, const char* format, va_list args)
{
    // Formatted at once, because the argument list is valid only during this call.
    s_Console += VFormatString(format, args);
    return 0;
}

// The global managers of the main data file, by class ID, under the instance
// IDs a file's objects get (positive, even).
struct StoredManager
{
    int classID;
    int32_t instanceID;
};
// The tests look objects up by these IDs directly: 2 is the player settings, 10 the graphics
// settings and 18 the quality settings.
const StoredManager kAllGlobalManagers[] = {
    {PlayerSettings::kClassID, 2},    {InputManager::kClassID, 4},       {TagManager::kClassID, 6},
    {AudioManager::kClassID, 8},      {GraphicsSettings::kClassID, 10},  {TimeManager::kClassID, 12},
    {DelayedCallManager::kClassID, 14}, {BuildSettings::kClassID, 16},  {QualitySettings::kClassID, 18},
};

class GameManagerTest : public ManagerFixture
{
protected:
    void SetUp() override
    {
        ManagerFixture::SetUp();
        // The store is registered by pointer and belongs to the fixture, so each test gets a fresh
        // one with its counters at zero.
        SetPersistentStore(&store);
        s_Console.clear();
        SetConsoleHook(&CapturingConsoleHook);
    }
    void TearDown() override
    {
        SetConsoleHook(nullptr);
        ManagerFixture::TearDown();
    }

    // The main data file with every global manager except the one of the class given.
    void StoreGlobalManagersExcept(int missingClassID)
    {
        // No class has the ID -1, so passing it stores all of them.
        for (const StoredManager& manager : kAllGlobalManagers)
        {
            if (manager.classID != missingClassID)
                store.AddListedObject(kMainData, manager.instanceID, manager.classID);
        }
    }

    FakeMainDataStore store;
};

// Gives the mode of the object's first awake call, or -1 if it was never woken.
int FirstAwakeModeOf(int32_t instanceID)
{
    for (const AwakeRecord& record : AwakeLog())
    {
        if (record.instanceID == instanceID)
            return record.awakeMode;
    }
    return -1;
}
} // namespace

// The class IDs are looked up by name in the registered classes. A slot whose class isn't
// registered gets -1, which marks it as one that can't be filled. Building the table puts no
// objects into the slots.
TEST_F(GameManagerTest, InitializeManagerTable_TakesClassIDsByNameAndMinusOneForUnregisteredClasses)
{
    const ManagerContext& table = GetManagerTable();
    struct Case
    {
        int slot;
        int classID;
    };
    const Case cases[] = {
        {ManagerContext::kPlayerSettings, 129}, {ManagerContext::kInputManager, 13},
        {ManagerContext::kTagManager, 78},      {ManagerContext::kAudioManager, 11},
        {ManagerContext::kTimeManager, 5},      {ManagerContext::kDelayedCallManager, 98},
        {ManagerContext::kRenderSettings, 104}, {ManagerContext::kScriptMapper, -1},
        {ManagerContext::kNetworkManager, -1},  {ManagerContext::kNavMeshSettings, -1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(GetManagerClassNameOfSlot(c.slot));
        EXPECT_EQ(table.m_ManagerClassIDs[c.slot], c.classID);
        EXPECT_EQ(GetManagerFromSlot(c.slot), nullptr);
    }
    EXPECT_TRUE(IsGameRunning());
}

TEST_F(GameManagerTest, PreloadGlobalGameManagers_FillsOnlyThePreloadSlotsFromTheFile)
{
    StoreGlobalManagersExcept(-1);

    EXPECT_EQ(PreloadGlobalGameManagers(kMainData), "");

    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kPlayerSettings), Object::FindLoadedObject(2));
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kInputManager), Object::FindLoadedObject(4));
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kGraphicsSettings), Object::FindLoadedObject(10));
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kBuildSettings), Object::FindLoadedObject(16));
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kQualitySettings), Object::FindLoadedObject(18));
    // The equalities above would also hold with null on both sides, so one slot is checked for an
    // actual object.
    EXPECT_NE(GetManagerFromSlot(ManagerContext::kQualitySettings), nullptr);
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kTagManager), nullptr);
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kAudioManager), nullptr);
    // The file lists more managers than this, so the count shows that the others were not even
    // loaded.
    EXPECT_EQ(store.loadCount, 5);
}

// The error names the slot number first and then the position in the preload order, and the two
// differ: the build settings have slot 10 but are third in line, at i=2. Slots filled before the
// failure stay filled.
TEST_F(GameManagerTest, PreloadGlobalGameManagers_MissingManagerStopsWithItsSlotAndPosition)
{
    struct Case
    {
        int missingClassID;
        const char* error;
        int filledBefore; // preload slots filled ahead of the missing one
    };
    const Case cases[] = {
        {PlayerSettings::kClassID, "Could..... not preload global game manager #0   i=0", 0},
        {InputManager::kClassID, "Could..... not preload global game manager #1   i=1", 1},
        {BuildSettings::kClassID, "Could..... not preload global game manager #10   i=2", 2},
        {GraphicsSettings::kClassID, "Could..... not preload global game manager #6   i=3", 3},
        {QualitySettings::kClassID, "Could..... not preload global game manager #11   i=4", 4},
    };
    // The slots in the order they are preloaded, which is not numeric.
    const int preloadSlots[] = {0, 1, 10, 6, 11};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.error);
        FakeMainDataStore caseStore;
        SetPersistentStore(&caseStore);
        // Managers loaded by the previous case are removed, which also empties their slots, so
        // each case starts clean.
        DeleteAllLiveObjects();
        for (const StoredManager& manager : kAllGlobalManagers)
        {
            if (manager.classID != c.missingClassID)
                caseStore.AddListedObject(kMainData, manager.instanceID, manager.classID);
        }

        EXPECT_EQ(PreloadGlobalGameManagers(kMainData), c.error);

        // With the graphics settings missing, positions 0 to 2 (slots 0, 1 and 10) are filled,
        // while slots 6 and 11 stay empty.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(GetManagerFromSlot(preloadSlots[i]) != nullptr, i < c.filledBefore) << "position " << i;
        // The store of this case ends with the loop body, so the registered pointer must go back
        // to the fixture's store first.
        SetPersistentStore(&store);
    }
}

// A file the store doesn't know and no store at all give the same error as a missing first
// manager.
TEST_F(GameManagerTest, PreloadGlobalGameManagers_FileNotLoadedFailsAtTheFirstSlot)
{
    StoreGlobalManagersExcept(-1);
    EXPECT_EQ(PreloadGlobalGameManagers("otherData"), "Could..... not preload global game manager #0   i=0");
    SetPersistentStore(nullptr);
    EXPECT_EQ(PreloadGlobalGameManagers(kMainData), "Could..... not preload global game manager #0   i=0");
}

TEST_F(GameManagerTest, PreloadGlobalGameManagers_ObjectOfAnotherClassFailsAndLeavesTheSlotEmpty)
{
    StoreGlobalManagersExcept(-1);
    // The file lists the player settings, but the object it yields is an input manager.
    store.AddFileObject(2, InputManager::kClassID, LocalSerializedObjectIdentifier{0, 2});

    EXPECT_EQ(PreloadGlobalGameManagers(kMainData), "Could..... not preload global game manager #0   i=0");

    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kPlayerSettings), nullptr);
    // The object that came back is an input manager, but it isn't put into that slot either,
    // because loading stops at the first failure.
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kInputManager), nullptr);
}

TEST_F(GameManagerTest, LoadGlobalGameManagers_WithEveryManagerPrintsNothingAndReservesLowIDs)
{
    StoreGlobalManagersExcept(-1);

    EXPECT_EQ(LoadGlobalGameManagers(kMainData), "");

    EXPECT_EQ(s_Console, "");
    EXPECT_EQ(store.reserveCount, 1);
    for (const StoredManager& manager : kAllGlobalManagers)
    {
        SCOPED_TRACE(manager.classID);
        Object* loaded = Object::FindLoadedObject(manager.instanceID);
        ASSERT_NE(loaded, nullptr);
        bool inSomeSlot = false;
        // The slot of each class isn't written down here, so all global slots are searched for the
        // loaded object.
        for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
            inSomeSlot = inSomeSlot || GetManagerFromSlot(slot) == loaded;
        EXPECT_TRUE(inSomeSlot);
    }
    Object* fresh = NewObject<RecordingAsset>();
    // Objects made at run time get negative IDs, and the reserve step keeps those nearest zero
    // from being handed out, so the first new object lies at -10002 or below.
    EXPECT_LE(fresh->GetInstanceID(), -10002);
}

// An absent manager is no error as long as its class can be made from code. The console names it
// by class ID, 11 for the audio manager.
TEST_F(GameManagerTest, LoadGlobalGameManagers_MissingAudioManagerIsCreatedFromCodeAndAnnounced)
{
    StoreGlobalManagersExcept(AudioManager::kClassID);

    EXPECT_EQ(LoadGlobalGameManagers(kMainData), "");

    EXPECT_EQ(s_Console, "Loading manager failed, creating from code 11\n");
    Object* slot = GetManagerFromSlot(ManagerContext::kAudioManager);
    ASSERT_NE(slot, nullptr);
    ASSERT_EQ(slot->GetClassID(), AudioManager::kClassID);
    AudioManager* audio = static_cast<AudioManager*>(slot);
    // A negative ID shows that the object was made at run time and not read from the file. It was
    // also reset once and woken in the default mode, which gives it usable values without stored
    // data.
    EXPECT_LT(audio->GetInstanceID(), 0);
    EXPECT_EQ(audio->resetCount, 1);
    EXPECT_EQ(FirstAwakeModeOf(audio->GetInstanceID()), kDefaultAwakeFromLoad);
    EXPECT_STREQ(audio->GetName(), "AudioManager");
}

TEST_F(GameManagerTest, LoadGlobalGameManagers_DuplicateManagersAreListedInTheError)
{
    StoreGlobalManagersExcept(-1);
    // A second input manager loaded from elsewhere.
    NewObject<InputManager>();

    const std::string error = LoadGlobalGameManagers(kMainData);

    // With two input managers alive the load can't choose one, so it leaves the slot empty and
    // reports the class by name.
    EXPECT_EQ(error, "PlayerLoadGlobalManagers:  Too many instances of InputManager\n");
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kInputManager), nullptr);
    // The error ends the load before the ID reservation.
    EXPECT_EQ(store.reserveCount, 0);
}

TEST_F(GameManagerTest, LoadGlobalGameManagers_ManagerThatCannotBeMadeIsMissingInTheError)
{
    // A registered slot class without a factory: neither the file nor code can supply it.
    Object::RegisterClass(kResourceManagerClassID, GlobalGameManager::kClassID, "ResourceManager",
                          int(sizeof(GlobalGameManager)), nullptr, true);
    Object::RegisterAllClasses();
    // The table takes its class IDs when it is built, so it is built again once the new class is
    // registered.
    InitializeManagerTable();
    StoreGlobalManagersExcept(-1);

    EXPECT_EQ(LoadGlobalGameManagers(kMainData), "PlayerLoadGlobalManagers:  Missing ResourceManager\n");
    // The message comes before the attempt to make the object, so it is printed even though
    // nothing could be made.
    EXPECT_EQ(s_Console, "Loading manager failed, creating from code 147\n");
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kResourceManager), nullptr);
}

// Neither kind of load reports these slots as missing, and installing level managers doesn't fill
// them. An empty slot can thus be a normal state, so code that reads one must expect null.
TEST_F(GameManagerTest, LoadGlobalGameManagers_NetworkSlotAndUnregisteredSlotsStayEmpty)
{
    StoreGlobalManagersExcept(-1);
    EXPECT_EQ(PreloadGlobalGameManagers(kMainData), "");
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kNetworkManager), nullptr);
    EXPECT_EQ(LoadGlobalGameManagers(kMainData), "");
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kNetworkManager), nullptr);
    EXPECT_EQ(GetManagerFromSlotIfExists(ManagerContext::kMasterServerInterface), nullptr);
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kScriptMapper), nullptr);
    AwakeAfterLoadQueue queue(kMemTempAlloc);
    InstallLevelGameManagers(queue);
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kNetworkManager), nullptr);
}

TEST_F(GameManagerTest, DestroyingAManager_ClearsItsSlot)
{
    TimeManager* time = NewObject<TimeManager>();
    SetManagerInSlot(ManagerContext::kTimeManager, time);
    ASSERT_EQ(GetManagerPtrFromSlot(ManagerContext::kTimeManager), time);

    // The test doesn't empty the slot itself. Destroying the manager does it, since the slot would
    // otherwise keep a pointer to a freed object.
    DeleteObjectLocked(time);

    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kTimeManager), nullptr);
}

// A manager takes its name from its class, so the call to set another one has no effect.
TEST_F(GameManagerTest, GameManagerName_IsItsClassNameAndSetNameIsIgnored)
{
    AudioManager* audio = NewObject<AudioManager>();
    audio->SetName("Something else");
    EXPECT_STREQ(audio->GetName(), "AudioManager");
}

TEST_F(GameManagerTest, InstallLevelGameManagers_WakesQueuedManagersAndFillsEverySlot)
{
    StoreGlobalManagersExcept(-1);
    ASSERT_EQ(LoadGlobalGameManagers(kMainData), "");
    Object* globalInput = GetManagerFromSlot(ManagerContext::kInputManager);
    // Drops the awake calls of the global load, so the checks below see only those of the level.
    AwakeLog().clear();

    // The level brings lightmap settings but no render settings.
    LightmapSettings* lightmaps = NewObject<LightmapSettings>();
    RecordingAsset* asset = NewObject<RecordingAsset>();
    AwakeAfterLoadQueue queue(kMemTempAlloc);
    queue.Add(lightmaps);
    queue.Add(asset);

    // The lightmap settings were only queued, not put into a slot; installing has to wake them and
    // find their slot by class.
    InstallLevelGameManagers(queue);

    EXPECT_EQ(queue.GetBucketSize(AwakeAfterLoadQueue::kManagersQueue), 0u);
    // Only the managers' part of the queue is emptied. The asset stays queued and isn't woken yet,
    // so managers are ready before it.
    EXPECT_EQ(queue.GetBucketSize(AwakeAfterLoadQueue::kAssetsQueue), 1u);
    EXPECT_EQ(FirstAwakeModeOf(lightmaps->GetInstanceID()), kAwakeFromLoadQueue);
    EXPECT_EQ(FirstAwakeModeOf(asset->GetInstanceID()), -1);
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kLightmapSettings), lightmaps);
    // Installing level managers leaves a filled global slot as it was.
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kInputManager), globalInput);

    // The level brought no render settings, so they are made from code, reset once and woken in
    // the default mode.
    Object* render = GetManagerFromSlot(ManagerContext::kRenderSettings);
    ASSERT_NE(render, nullptr);
    ASSERT_EQ(render->GetClassID(), RenderSettings::kClassID);
    EXPECT_EQ(static_cast<RenderSettings*>(render)->resetCount, 1);
    EXPECT_EQ(FirstAwakeModeOf(render->GetInstanceID()), kDefaultAwakeFromLoad);
    // Made from code silently during a level load.
    EXPECT_EQ(s_Console, "");
}

TEST_F(GameManagerTest, InstallLevelGameManagers_SeveralOfOneClassLogsAndTakesTheFirst)
{
    RenderSettings* first = NewObject<RenderSettings>();
    RenderSettings* second = NewObject<RenderSettings>();
    // "First" means the lower address and not the earlier creation, so the expected object is
    // worked out by comparing pointers.
    RenderSettings* lowest = first < second ? first : second;
    AwakeAfterLoadQueue queue(kMemTempAlloc);

    LogCapture log;
    InstallLevelGameManagers(queue);

    EXPECT_EQ(log.CountContaining("Multiple managers are loaded of type: RenderSettings"), 1);
    ASSERT_FALSE(log.Entries().empty());
    EXPECT_EQ(LogTypeFromMode(log.Entries()[0].mode), kLogTypeError);
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kRenderSettings), lowest);
    // The one not chosen is left alive; having several is logged as an error, but nothing is
    // destroyed.
    EXPECT_NE(Object::FindLoadedObject(first->GetInstanceID()), nullptr);
    EXPECT_NE(Object::FindLoadedObject(second->GetInstanceID()), nullptr);
}

TEST_F(GameManagerTest, DestroyLevelGameManagers_DestroysOnlyTheLevelManagers)
{
    RenderSettings* render = NewObject<RenderSettings>();
    LightmapSettings* lightmaps = NewObject<LightmapSettings>();
    AudioManager* audio = NewObject<AudioManager>();
    SetManagerInSlot(ManagerContext::kRenderSettings, render);
    SetManagerInSlot(ManagerContext::kLightmapSettings, lightmaps);
    SetManagerInSlot(ManagerContext::kAudioManager, audio);
    // IDs are kept because the pointers can't be used after the destroy.
    const int32_t renderID = render->GetInstanceID();
    const int32_t lightmapsID = lightmaps->GetInstanceID();

    dynamic_array<int32_t> ids(kMemDynamicArray);
    // The list holds the level's managers only, render settings before lightmap settings. The
    // audio manager has a filled slot too but is left out as a global one.
    CollectLevelGameManagerIDs(ids);
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], renderID);
    EXPECT_EQ(ids[1], lightmapsID);

    const int32_t audioID = audio->GetInstanceID();
    DestroyLevelGameManagers();

    EXPECT_EQ(Object::FindLoadedObject(lightmapsID), nullptr);
    EXPECT_EQ(Object::FindLoadedObject(audioID), audio);
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kRenderSettings), nullptr);
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kLightmapSettings), nullptr);
    // The global manager keeps both its object and its slot across a level change.
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kAudioManager), audio);
    EXPECT_EQ(Object::FindLoadedObject(renderID), nullptr);
}

// This manager comes from a file and not from code, which is why the store takes part in its
// destruction.
TEST_F(GameManagerTest, DestroyLevelGameManagers_DefaultDestructionDeletesAndForgetsTheManager)
{
    constexpr int32_t kStoredRenderSettings = 30;
    store.AddListedObject("level0", kStoredRenderSettings, RenderSettings::kClassID);
    Object* render = LoadObjectByInstanceID(kStoredRenderSettings);
    ASSERT_NE(render, nullptr);
    SetManagerInSlot(ManagerContext::kRenderSettings, render);

    DestroyLevelGameManagers();

    EXPECT_EQ(Object::FindLoadedObject(kStoredRenderSettings), nullptr);
    EXPECT_EQ(GetManagerFromSlot(ManagerContext::kRenderSettings), nullptr);
    // The store is told once to forget ID 30, in addition to the object being deleted and its slot
    // emptied.
    ASSERT_EQ(store.forgotten.size(), 1u);
    EXPECT_EQ(store.forgotten[0], std::make_pair(kStoredRenderSettings, 1));
}
