// Per-frame cost of calling a managed Update that only counts its calls on
// 10,000 script objects through the invocation objects, against a C++ virtual
// call per object. Each benchmark iteration is one frame; items are per-object
// calls. After each timed loop the count must be one Update per object and frame.

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/Mono/ScriptingBridgeHooks.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/ManagerContext.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/UpdateCount.h"
#include "tests/Runtime/Mono/ScriptingBridgeTestClasses.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
constexpr int kComponentCount = 10000;
constexpr int kFrames = 1000;

// The plugins are not part of this benchmark: every entry point gets a function that does nothing.
int NoPlugin()
{
    return 0;
}

std::vector<NativeEntryPoint> NoPluginTable()
{
    std::vector<NativeEntryPoint> table;
    for (const char* name : kNativeEntryPointNames)
        table.push_back({name, reinterpret_cast<const void*>(&NoPlugin)});
    return table;
}

struct ManagedScene
{
    MonoManager* manager = nullptr;
    ScriptingMethodHandle* update = nullptr;
    MonoImage* scripts = nullptr;
    std::vector<uint32_t> handles;
    std::vector<MonoObject*> objects;
};

ManagedScene& Scene()
{
    static ManagedScene* s_Scene = [] {
        auto* scene = new ManagedScene();
        const std::string data = NEXIL_MONO_TEST_DATA;
        const std::string managed = data + "/Managed";
        InitializeObjectRegistry();
        RegisterScriptingBridgeTestClasses();
        Object::RegisterAllClasses();
        InitializeManagerTable();
        SetCurrentDirectory(data);
        static const std::vector<NativeEntryPoint> s_Plugins = NoPluginTable();
        RegisterAotModulesAndPlugins(s_Plugins.data(), s_Plugins.size());
        SetConsoleOutputStream(nullptr);
        // The object model reaches the scripts' twins and behaviours as in the player, for the process.
        static const ScriptingLink s_ScriptingLink(ScriptingBridgeHooks());
        if (!StartManagedRuntime({managed}, managed))
        {
            std::fprintf(stderr, "the managed runtime did not start\n");
            return scene;
        }
        scene->manager = static_cast<MonoManager*>(
            Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        scene->manager->SetAssemblyNames({"NexilEngine.dll", "NexilEditor.dll", "MonoCoreTestScripts.dll"});
        scene->manager->AwakeAfterLoad(kDidLoadFromDisk);
        SetConsoleOutputStream(stdout);
        ScriptingClassPtr klass =
            scene->manager->GetScriptingClassFromAssembly("MonoCoreTestScripts.dll", "MonoCoreTests", "EmptyUpdater");
        scene->update = scene->manager->GetScriptingMethodCache().FindMethod(klass, "Update", 0);
        scene->scripts = klass != nullptr ? mono_class_get_image(klass) : nullptr;
        for (int i = 0; i < kComponentCount; ++i)
        {
            // Pinned: the objects stay where the native side keeps them.
            MonoObject* object = NewScriptingObject(klass);
            scene->handles.push_back(NewScriptingGCHandle(object));
            scene->objects.push_back(object);
        }
        return scene;
    }();
    return *s_Scene;
}

// The Updates the scripts counted since the last take (see EmptyUpdater.cs):
// taken before a timed loop to start from zero and after it to check that
// every object's Update ran once per frame.
long long TakeUpdaterCount(const ManagedScene& scene)
{
    return TakeCount(scene.scripts, "MonoCoreTests", "EmptyUpdater", "TakeUpdateCount");
}

void BM_ManagedUpdateThroughInvocation(benchmark::State& state)
{
    ManagedScene& scene = Scene();
    if (scene.update == nullptr)
    {
        state.SkipWithError("no managed Update");
        return;
    }
    TakeUpdaterCount(scene);
    for (auto _ : state)
    {
        for (MonoObject* object : scene.objects)
        {
            ScriptingInvocationNoArgs invocation(scene.update);
            invocation.object = object;
            benchmark::DoNotOptimize(invocation.InvokeNoException());
        }
    }
    ExpectUpdates(state, TakeUpdaterCount(scene), static_cast<long long>(state.iterations()) * kComponentCount);
    state.SetItemsProcessed(state.iterations() * kComponentCount);
    state.SetLabel(DirectEntryOf(*scene.update) != nullptr ? "direct entry" : "runtime invoke");
}

void BM_ManagedUpdateThroughRuntimeInvoke(benchmark::State& state)
{
    ManagedScene& scene = Scene();
    if (scene.update == nullptr)
    {
        state.SkipWithError("no managed Update");
        return;
    }
    TakeUpdaterCount(scene);
    for (auto _ : state)
    {
        for (MonoObject* object : scene.objects)
        {
            MonoObject* exception = nullptr;
            benchmark::DoNotOptimize(mono_runtime_invoke(scene.update->method, object, nullptr, &exception));
        }
    }
    ExpectUpdates(state, TakeUpdaterCount(scene), static_cast<long long>(state.iterations()) * kComponentCount);
    state.SetItemsProcessed(state.iterations() * kComponentCount);
}

struct NativeBehaviour
{
    virtual ~NativeBehaviour() = default;
    virtual void Update() = 0;
};

struct EmptyNativeBehaviour final : NativeBehaviour
{
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_NativeVirtualUpdate(benchmark::State& state)
{
    std::vector<std::unique_ptr<NativeBehaviour>> behaviours;
    for (int i = 0; i < kComponentCount; ++i)
        behaviours.push_back(std::make_unique<EmptyNativeBehaviour>());
    for (auto _ : state)
    {
        for (auto& behaviour : behaviours)
            behaviour->Update();
    }
    state.SetItemsProcessed(state.iterations() * kComponentCount);
}
} // namespace

BENCHMARK(BM_NativeVirtualUpdate)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ManagedUpdateThroughInvocation)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ManagedUpdateThroughInvocation, BM_NativeVirtualUpdate);
BENCHMARK(BM_ManagedUpdateThroughRuntimeInvoke)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_ManagedUpdateThroughRuntimeInvoke, BM_NativeVirtualUpdate);

BENCHMARK_MAIN();
