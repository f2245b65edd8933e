/*
 * Tests how scripts load resources, unload assets and switch levels, using real serialized files
 * in a temporary folder. Objects are built in memory, written under path IDs and destroyed, so a
 * later hit shows that the persistent manager read them back. The managed scenario classes start a
 * request and report its outcome as text, while the C++ side steps or waits for the preload
 * manager that carries out the queued work. The level tests build on the same fixture, adding a
 * three-level build and a scene object to replace or keep.
 */
#include "Classes/App/PlayerLevelSwitch.h"
#include "Runtime/Loading/LoadingHooks.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/LevelState.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/TextAsset.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "tests/bindings/ServicesFixture.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
const char* const kTextAssetType = "NexilEngine.TextAsset, NexilEngine";
const char* const kGameObjectType = "NexilEngine.GameObject, NexilEngine";
const char* const kObjectType = "NexilEngine.Object, NexilEngine";
const char* const kTransformType = "NexilEngine.Transform, NexilEngine";
const char* const kSwordScriptType = "ServiceScenarios.SwordScript";
const char* const kShieldScriptType = "ServiceScenarios.ShieldScript";
const char* const kResourcesFile = "resources.assets";

// The engine with a persistent manager over a temporary data folder, the
// preload thread and the player's level switch: resource tables, levels and
// shared assets are files the test writes with the test writer.
class LoadingBindings : public ServicesFixture
{
protected:
    void RegisterExtraClasses() override { RegisterLoadingClassCallbacks(); }

    // The base engine comes up first, then the folder, the persistent manager over it and finally
    // the loading hooks. Level state is reset to 0 at the end, so the tests start in the first
    // level.
    void SetUp() override
    {
        ServicesFixture::SetUp();
        // A fatal failure in the base set-up returns from that function alone, so it has to be
        // tested here. Without this the rest would run on an engine that is only partly built.
        if (HasFatalFailure())
            return;
        std::string pattern = (std::filesystem::temp_directory_path() / "nexil-resources-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string's own buffer, so pattern holds the
        // real folder name only after this call. It is therefore copied to m_Folder afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        // Files are named without a folder when they are looked up, as in
        // StoredID("resources.assets", 1), so the current directory has to be the folder the test
        // writes to.
        SetCurrentDirectory(m_Folder);
        m_PersistentManager = std::make_unique<PathNamePersistentManager>(2);
        SetPersistentStore(m_PersistentManager.get());
        LoadingHooks hooks;
        hooks.playerLevelSwitch = &SwitchLevel;
        m_Loading.emplace(hooks);
        ResetLevelState(0);
    }

    // Takes the engine down in dependency order. The preload manager goes first, objects it read
    // but had not integrated are brought in next, and the persistent manager outlives the base
    // tear-down and is destroyed only once it is no longer the registered store.
    void TearDown() override
    {
        ReleasePreloadManager();
        // The pointer is still null when SetUp stopped before creating the manager, for instance
        // after a failed mkdtemp, because TearDown runs in that case too.
        if (m_PersistentManager)
            m_PersistentManager->IntegrateAllThreadedObjects();
        m_Loading.reset();
        ServicesFixture::TearDown();
        SetPersistentStore(nullptr);
        m_PersistentManager.reset();
        // Leaves the temporary folder before it is deleted, so that the following tests do not run
        // in a directory that is gone.
        SetCurrentDirectory(NEXIL_TEST_DATA_FOLDER);
        // With an error code passed in, a failed removal is reported through it instead of being
        // thrown out of the tear-down.
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }

    // Writes the objects into the file at path IDs 1, 2, ... and destroys
    // them, so that they come back only by loading.
    void WriteAndForget(const std::string& name, const std::vector<Object*>& objects)
    {
        // Two passes are needed: the path IDs of all objects are registered before the first
        // object is written, because objects point at later ones in the list. The resource table
        // at ID 1, for example, refers to the logo at ID 2.
        SerializedFileWriter writer;
        for (size_t i = 0; i < objects.size(); ++i)
            writer.AddReference(objects[i]->GetInstanceID(), 0, SInt32(i + 1));
        for (size_t i = 0; i < objects.size(); ++i)
            writer.AddObject(SInt64(i + 1), *objects[i]);
        // A failed write leaves this function here, with the objects still alive. The pointers
        // passed in dangle after a successful call, so callers go on with stored IDs or names.
        ASSERT_TRUE(writer.WriteToFile(m_Folder + "/" + name));
        // The registry lock covers the whole deletion loop and is released when the function
        // returns.
        ObjectRegistryLock lock;
        for (Object* object : objects)
            Object::DeleteObject(object);
    }

    // Gives the instance ID under which an object of the file is known. Asking does not load the
    // object, which the dependency test relies on when it first finds the sword's stats absent.
    int32_t StoredID(const std::string& file, int pathID)
    {
        return m_PersistentManager->InstanceIDForPathAndLocalID(file, pathID);
    }

    TextAsset* NewText(const char* name, const char* text)
    {
        auto* asset = static_cast<TextAsset*>(EngineHost::NewLooseObject(TextAsset::kClassID));
        asset->SetName(name);
        asset->AssignScriptText(text);
        return asset;
    }

    // The resource table, in the same file as its assets:
    //   "textures/logo" -> text "Logo"
    //   "items/sword"   -> game object "Sword" (a Transform and a SwordScript), then text "Sword stats"
    //   "broken"        -> an object the file does not hold, then text "Fallback"
    // The sword depends on "Sword stats".
    void WriteResourceTable()
    {
        TextAsset* logo = NewText("Logo", "logo bytes");
        GameObject* sword = NewGameObject("Sword");
        MonoScript* script = NewScript("SwordScript");
        MonoBehaviour* behaviour = AddScript(*sword, *script);
        TextAsset* stats = NewText("Sword stats", "attack 5");
        TextAsset* fallback = NewText("Fallback", "");
        auto* table = static_cast<ResourceManager*>(EngineHost::NewLooseObject(ResourceManager::kClassID));
        table->AddResource("textures/logo", logo);
        table->AddResource("items/sword", sword);
        // The second entry under the same path. Order matters: a request for any Object has to
        // give the sword, while a request for a TextAsset passes over it and reaches these stats.
        table->AddResource("items/sword", stats);
        // An empty entry ahead of a usable one, so that a lookup of "broken" has to go on to the
        // next entry instead of stopping with null.
        table->AddResource("broken", nullptr);
        table->AddResource("broken", fallback);
        ResourceManager::Dependency dependency;
        dependency.m_Object = PPtr<Object>(sword);
        dependency.m_Dependencies.push_back(PPtr<Object>(stats));
        table->AddDependency(dependency);
        // Position in this list decides the path ID: table 1, logo 2, sword 3, its transform 4,
        // behaviour 5, script 6, stats 7 and fallback 8. The StoredID calls below use 1, 7 and 2,
        // so they have to change together with the list.
        WriteAndForget(kResourcesFile, {table, logo, sword, sword->GetTransform(), behaviour, script, stats, fallback});
        m_TableID = StoredID(kResourcesFile, 1);
        m_StatsID = StoredID(kResourcesFile, 7);
        m_LogoID = StoredID(kResourcesFile, 2);
        // The table in memory was just destroyed, so the slot gets a pointer made from its
        // instance ID, through which it can be loaded from the file again.
        SetManagerInSlot(ManagerContext::kResourceManager, PPtr<Object>(m_TableID));
    }

    // Returns the scenario's text for what was loaded, "null" for a miss. A null type reaches the
    // managed method as a null string.
    std::string Load(const char* path, const char* type)
    {
        return Call("LoadingScenarios", "Load", {ManagedString(path), type ? ManagedString(type) : nullptr});
    }

    std::string m_Folder;
    std::unique_ptr<PathNamePersistentManager> m_PersistentManager;
    std::optional<LoadingLink> m_Loading;
    int32_t m_TableID = 0;
    int32_t m_StatsID = 0;
    int32_t m_LogoID = 0;
};

TEST_F(LoadingBindings, Load_FindsTheFirstEntryOfTheTypeUnderTheLowerCasePath)
{
    WriteResourceTable();
    // Several rows share a path and differ in type, which shows that the type selects among
    // entries. For "items/sword", GameObject gives the prefab, TextAsset the stats stored behind
    // it, Transform a component of the prefab, and ShieldScript null, as the sword carries no such
    // script.
    const struct
    {
        const char* path;
        const char* type;
        const char* expected;
    } cases[] = {
        {"Textures/Logo", kObjectType, "TextAsset Logo"},
        {"TEXTURES/LOGO", kTextAssetType, "TextAsset Logo"},
        {"textures/logo", "none", "TextAsset Logo"},
        {"items/sword", kObjectType, "GameObject Sword"},
        {"items/sword", kTextAssetType, "TextAsset Sword stats"},
        // A prefab answers with its first component of the type.
        {"Items/Sword", kSwordScriptType, "SwordScript Sword"},
        {"items/sword", kTransformType, "Transform Sword"},
        {"items/sword", kShieldScriptType, "null"},
        {"textures/logo", kGameObjectType, "null"},
        {"broken", kObjectType, "TextAsset Fallback"},
        {"nowhere", kObjectType, "null"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.path) + " as " + c.type);
        EXPECT_EQ(Load(c.path, c.type), c.expected);
    }
    // Misses such as "nowhere" give null without logging anything.
    EXPECT_TRUE(Log().Entries().empty());
}

TEST_F(LoadingBindings, Load_LoadsTheEntrysDependenciesFirst)
{
    WriteResourceTable();
    // Establishes that the stats are not in memory yet; otherwise the check after the load would
    // prove nothing. The request asks for the game object, so the stats can come in only as its
    // dependency.
    EXPECT_EQ(Object::FindLoadedObject(m_StatsID), nullptr);
    EXPECT_EQ(Load("items/sword", kGameObjectType), "GameObject Sword");
    EXPECT_NE(Object::FindLoadedObject(m_StatsID), nullptr);
}

TEST_F(LoadingBindings, Load_WithoutTypeOrTable)
{
    // No table was written for this test, so even a path the other tests can load gives null
    // rather than an exception.
    EXPECT_EQ(Load("textures/logo", kObjectType), "null");
    EXPECT_EQ(Call("LoadingScenarios", "LoadWithoutType", {ManagedString("textures/logo")}),
              "System.NullReferenceException: (null)");
}

TEST_F(LoadingBindings, FindObjectsOfTypeAll_KeepsHiddenObjectsInInstanceIDOrder)
{
    // Created in the order first, hidden, third. With IDs counting down, third has the lowest one,
    // so ascending ID order lists them in reverse.
    TextAsset* first = NewText("first", "");
    TextAsset* hidden = NewText("hidden", "");
    hidden->SetHideFlags(4);
    TextAsset* third = NewText("third", "");
    // Objects made at run time count their instance IDs down: the last made comes first.
    ASSERT_LT(third->GetInstanceID(), first->GetInstanceID());
    EXPECT_EQ(Call("LoadingScenarios", "FindAll", {ManagedString(kTextAssetType)}), "TextAsset: third, hidden, first");
    // A type outside the engine's object hierarchy gives null, not an empty list, and logs one
    // error that names the type.
    EXPECT_EQ(Call("LoadingScenarios", "FindAll", {ManagedString("System.String")}), "null");
    EXPECT_EQ(
        Log().CountOf("FindAllObjectsOfType: The type has to be derived from NexilEngine.Object. Type is String."), 1);
}

TEST_F(LoadingBindings, UnloadUnusedAssets_RunsOnThePreloadThread_AndKeepsWhatScriptsHold)
{
    WriteResourceTable();
    // The script keeps a reference to the logo, which is what has to bring it through the unload
    // below.
    EXPECT_EQ(Call("LoadingScenarios", "Keep", {ManagedString("textures/logo")}), "TextAsset Logo");
    EXPECT_EQ(Call("LoadingScenarios", "UnloadUnused"), "queued");
    // The operation is still pending right after the request; it is finished by the time the wait
    // on the preload manager returns.
    EXPECT_EQ(Call("LoadingScenarios", "OperationDone"), "False");
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    EXPECT_EQ(Call("LoadingScenarios", "OperationDone"), "True");
    EXPECT_NE(Object::FindLoadedObject(m_LogoID), nullptr);
}

// Adds a build of three levels: index 0 is Start, 1 is Battle and 2 is Town. Battle is the one
// with files on disk, and "start root" stands for the content of the level that is currently
// running.
class LevelBindings : public LoadingBindings
{
protected:
    void SetUp() override
    {
        LoadingBindings::SetUp();
        if (HasFatalFailure())
            return;
        auto* build = static_cast<BuildSettings*>(EngineHost::NewLooseObject(BuildSettings::kClassID));
        build->levels = {"Assets/Start.scene", "Assets/Scenes/Battle.scene", "Assets/Town.scene"};
        build->AwakeAfterLoad(kDefaultAwakeFromLoad);
        // The build settings stay in memory and are registered by pointer, unlike the resource
        // table, which is registered by its stored ID.
        SetManagerInSlot(ManagerContext::kBuildSettings, build);
        // Level 1 is "level0": one game object; level 2 ("level1") is not in the data folder.
        GameObject* root = EngineHost::NewGameObject("battle root");
        // The number in a level file's name is one below the level's index, while the shared
        // assets file carries the index itself. Loading level 1 therefore involves "level0" and
        // "sharedassets1.assets".
        WriteAndForget("level0", {root, root->GetTransform()});
        auto* preload = static_cast<PreloadData*>(EngineHost::NewLooseObject(PreloadData::kClassID));
        WriteAndForget("sharedassets1.assets", {preload});
        // This object is not written to a file. It is either destroyed by a replacing load or
        // survives an additive one, and the tests tell the two apart by it.
        NewGameObject("start root");
    }

    // The text in how picks the managed load call. Calls by name pass -1 as the index, calls by
    // index pass a null name. The integer is handed over by address, which stays valid until Call
    // returns.
    std::string Level(const char* how, const char* name, int index)
    {
        return Call("LoadingScenarios", "LoadLevel",
                    {ManagedString(how), name ? ManagedString(name) : nullptr, &index});
    }

    // Searches the game objects in memory by name. "battle root" was destroyed after it was
    // written, so finding it means that the level has been loaded.
    static bool Exists(const char* name)
    {
        std::vector<Object*> objects;
        Object::FindAllDerivedObjectPointers(GameObject::kClassID, &objects, false);
        for (Object* object : objects)
            if (std::string(object->GetName()) == name)
                return true;
        return false;
    }

    // Then one more step, as the player's next frame would: the script that
    // waited for a level resumes in the step after the one that integrated it.
    void RunPreloadingUntilIdle()
    {
        // The limit of 1000 steps turns a load that never finishes into a failed expectation
        // instead of a test that hangs.
        for (int step = 0; step < 1000 && GetPreloadManager().IsLoadingOrQueued(); ++step)
            GetPreloadManager().UpdatePreloading();
        GetPreloadManager().UpdatePreloading();
    }
};

TEST_F(LevelBindings, LoadLevelAsync_ByName_LoadsInTheBackgroundAndSwitchesTheScene)
{
    GameObject* kept = NewGameObject("kept root");
    EXPECT_EQ(Call("LoadingScenarios", "KeepAcrossLevels", {EngineHost::Wrapper(kept)}), "kept");
    EXPECT_EQ(Level("async name", "Battle", -1), "operation");
    // Requesting the load changes nothing yet: the running level is still 0, Start, and it is
    // still reported as loading.
    EXPECT_EQ(Call("LoadingScenarios", "Level"), "0 | Start | True");
    RunPreloadingUntilIdle();
    EXPECT_EQ(Call("LoadingScenarios", "OperationDone"), "True");
    EXPECT_EQ(Call("LoadingScenarios", "Level"), "1 | Battle | False");
    EXPECT_TRUE(Exists("battle root"));
    EXPECT_FALSE(Exists("start root"));
    EXPECT_TRUE(Exists("kept root"));
}

TEST_F(LevelBindings, LoadLevel_CompletesWithinTheNextFrame)
{
    // Without an operation for the script to wait on, the next frame's
    // preloading step waits until the level is in.
    EXPECT_EQ(Level("name", "Battle", -1), "no operation");
    // One step is enough here, whereas the test with an operation keeps stepping until the manager
    // is idle.
    GetPreloadManager().UpdatePreloading();
    EXPECT_EQ(Call("LoadingScenarios", "Level"), "1 | Battle | False");
    EXPECT_TRUE(Exists("battle root"));

    // The request itself is accepted without an error; the failure is logged in the preloading
    // step that tries to open the level's file.
    EXPECT_EQ(Level("index", nullptr, 0), "no operation");
    GetPreloadManager().UpdatePreloading();
    // Level 0 is "mainData", which this data folder does not hold.
    EXPECT_EQ(Log().CountContaining("Level '' (0) couldn't be loaded"), 1);
}

TEST_F(LevelBindings, AdditiveLoad_KeepsTheSceneAndResumesTheWaitingCoroutine)
{
    GameObject* holder = NewGameObject("waiter");
    MonoBehaviour* waiter = AddScript(*holder, *NewScript("LevelWaiter"));
    EXPECT_EQ(Call("LevelWaiter", "Begin", {EngineHost::Wrapper(waiter), ManagedString("Battle")}), "waiting");
    // The coroutine has run up to its wait: it noted that the load is not done and is now
    // suspended.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"loading False"}));
    RunPreloadingUntilIdle();
    NextFrame();
    // The load is done, yet the level name is still Start, because an additive load does not
    // change the current level.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"loaded True Start"}));
    EXPECT_TRUE(Exists("battle root"));
    EXPECT_TRUE(Exists("start root"));
}

TEST_F(LevelBindings, LevelsOutsideTheBuild_AreRefusedWithTheBuildSettingsError)
{
    const struct
    {
        const char* how;
        const char* name;
        int index;
        const char* error;
    } cases[] = {
        {"async name", "Nowhere", -1, "Level 'Nowhere' (-1) couldn't be loaded"},
        {"name", "Nowhere", -1, "Level 'Nowhere' (-1) couldn't be loaded"},
        {"async index", nullptr, 7, "Level '' (7) couldn't be loaded"},
        // In the build, but its file is missing from the data folder.
        {"additive async index", nullptr, 2, "Level '' (2) couldn't be loaded"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.how);
        // Cleared for each case, so that a count of 1 below belongs to that case alone.
        Log().Clear();
        // A refusal gives no operation even for the asynchronous calls, and the error is already
        // logged when the call returns.
        EXPECT_EQ(Level(c.how, c.name, c.index), "no operation");
        EXPECT_EQ(Log().CountContaining(c.error), 1);
        EXPECT_EQ(Log().CountContaining("To add a level to the build settings use the menu File->Build Settings..."),
                  1);
    }
    EXPECT_FALSE(GetPreloadManager().IsLoadingOrQueued());
}

TEST_F(LevelBindings, StreamingQueries_KnowTheBuildsScenesAndLevelFiles)
{
    // An empty file is enough: "Extra" is not among the build's levels, so its True answer below
    // comes from this file being present. A name with a folder step, "../Extra", is answered with
    // False.
    std::ofstream(m_Folder + "/BuildPlayer-Extra") << "";
    const struct
    {
        const char* name;
        const char* expected;
    } cases[] = {{"Battle", "True | 1"},
                 {"battle", "True | 1"},
                 {"Extra", "True | 1"},
                 {"Nowhere", "False | 1"},
                 {"../Extra", "False | 1"}};
    // Scene names match without folder and extension and in either case: "battle" finds
    // "Assets/Scenes/Battle.scene".
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Call("LoadingScenarios", "Streaming", {ManagedString(c.name)}), c.expected);
    }
    // The two indices just outside the build's range of 0 to 2.
    for (int index : {-1, 3})
    {
        SCOPED_TRACE(index);
        EXPECT_EQ(Call("ApplicationScenarios", "StreamProgress", {&index}), "0 | False");
    }
    // The last level of the build counts as fully streamed, although the data folder holds no file
    // for it.
    int valid = 2;
    EXPECT_EQ(Call("ApplicationScenarios", "StreamProgress", {&valid}), "1 | True");
}
} // namespace
