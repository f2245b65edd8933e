// A level switch as the player makes it, with the player's modules: the
// level (1,000 game objects, 100 roots of ten) replaces the scene it loaded
// the time before, through the preload thread, the kept objects, the unload,
// the level managers, the wake and the clean-up after the load. The baseline
// destroys the scene and reads and wakes the same level beside what is left
// (additively): the same objects destroyed, read and woken, without the
// switch's own steps.
#include "Classes/App/PlayerModules.h"
#include "Runtime/Loading/EngineInitialization.h"
#include "Runtime/Loading/PreloadLevelOperation.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Loading/SceneLoading.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
constexpr int kRootCount = 100;
constexpr int kChildrenPerRoot = 9;
constexpr const char* kLevelName = "level1";

std::vector<Object*> LiveObjects(int classID)
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(classID, &objects, false);
    return objects;
}

// The player's modules over the engine without graphics, a persistent
// manager over a temporary folder and the level written into it.
class LevelWorld
{
public:
    LevelWorld()
    {
        char pattern[] = "/tmp/nexil-level-switch-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr)
            return;
        m_Folder = pattern;
        InstallPlayerModules();
        InitializeEngineNoGraphics();
        SetCurrentDirectory(m_Folder);
        CreatePathNamePersistentManager();
        CreateGlobalManagers();
        m_Ready = WriteLevel();
    }
    ~LevelWorld()
    {
        GetPreloadManager().WaitForAllAsyncOperationsToComplete();
        UnloadGameScene();
        CleanupEngine();
        DestroyPersistentManager();
        UninstallPlayerModules();
        ResetCurrentDirectory();
        std::error_code ignored;
        std::filesystem::remove_all(m_Folder, ignored);
    }
    LevelWorld(const LevelWorld&) = delete;
    LevelWorld& operator=(const LevelWorld&) = delete;

    bool Ready() const { return m_Ready; }

private:
    // The player reads its global managers from its main data; here they are
    // made from code, not woken: the script manager would start the managed
    // runtime, the audio manager the sound output.
    static void CreateGlobalManagers()
    {
        const ManagerContext& table = GetManagerTable();
        for (int slot = 0; slot < ManagerContext::kGlobalManagerCount; ++slot)
        {
            const int classID = table.m_ManagerClassIDs[slot];
            if (classID == -1)
                continue;
            Object* manager = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
            manager->Reset();
            SetManagerInSlot(slot, manager);
        }
    }

    bool WriteLevel()
    {
        const char* components[] = {"Transform", nullptr};
        std::vector<Object*> objects;
        for (int root = 0; root < kRootCount; ++root)
        {
            GameObject* parent = CreateGameObject("Root", components);
            objects.push_back(parent);
            objects.push_back(parent->GetTransform());
            for (int child = 0; child < kChildrenPerRoot; ++child)
            {
                GameObject* gameObject = CreateGameObject("Child", components);
                gameObject->GetTransform()->SetParent(parent->GetTransform());
                objects.push_back(gameObject);
                objects.push_back(gameObject->GetTransform());
            }
        }
        SerializedFileWriter writer;
        for (size_t i = 0; i < objects.size(); ++i)
            writer.AddReference(objects[i]->GetInstanceID(), 0, SInt32(i + 1));
        for (size_t i = 0; i < objects.size(); ++i)
            writer.AddObject(SInt64(i + 1), *objects[i]);
        const bool written = writer.WriteToFile(m_Folder + "/" + kLevelName);
        UnloadGameScene();
        return written;
    }

    std::string m_Folder;
    bool m_Ready = false;
};

void Load(LoadLevelMode mode)
{
    PreloadLevelOperation* operation = PreloadLevelOperation::LoadLevel(kLevelName, "", 1, mode, true);
    GetPreloadManager().WaitForAllAsyncOperationsToComplete();
    operation->Release();
}

void CountGameObjects(benchmark::State& state)
{
    const size_t expected = size_t(kRootCount) * (1 + kChildrenPerRoot);
    if (LiveObjects(GameObject::kClassID).size() != expected)
        state.SkipWithError("the level's game objects are not all in the scene");
    state.SetItemsProcessed(state.iterations() * int64_t(expected));
}

void BM_LevelSwitch_1000GameObjects(benchmark::State& state)
{
    LevelWorld world;
    if (!world.Ready())
        return state.SkipWithError("the level could not be written");
    Load(kLoadLevel);
    for (auto _ : state)
        Load(kLoadLevel);
    CountGameObjects(state);
}
BENCHMARK(BM_LevelSwitch_1000GameObjects)->Unit(benchmark::kMillisecond);

void BM_LevelReadAndWoken_1000GameObjects(benchmark::State& state)
{
    LevelWorld world;
    if (!world.Ready())
        return state.SkipWithError("the level could not be written");
    Load(kLoadLevelAdditive);
    for (auto _ : state)
    {
        UnloadGameScene();
        Load(kLoadLevelAdditive);
    }
    CountGameObjects(state);
}
BENCHMARK(BM_LevelReadAndWoken_1000GameObjects)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_LevelSwitch_1000GameObjects, BM_LevelReadAndWoken_1000GameObjects);
} // namespace
BENCHMARK_MAIN();
