// The per-frame cost of script updates: 10,000 script components with an
// empty Update, one frame per iteration for 1,000 frames, against one C++
// virtual call per component. "per_component" is the time of one component
// in one frame.

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoRuntime.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
constexpr int kComponentCount = 10000;
constexpr int kComponentsPerGameObject = 100;
constexpr int kFrames = 1000;

// Seconds per component and frame, printed with its SI prefix ("12n" is 12 ns).
void SetPerComponentCounter(benchmark::State& state)
{
    state.counters["per_component"] =
        benchmark::Counter(double(state.iterations()) * kComponentCount,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class T> void RegisterPlainClass()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

// The object model, the script manager with the benchmark's assembly, and
// the scene of script components; built once in main.
bool BuildScene()
{
    InitializeObjectRegistry();
    Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                   nullptr, &GameObject::CleanupClass);
    RegisterPlainClass<Component>();
    RegisterPlainClass<Transform>();
    RegisterPlainClass<EditorExtension>();
    RegisterPlainClass<NamedObject>();
    RegisterPlainClass<GameManager>();
    RegisterPlainClass<GlobalGameManager>();
    RegisterPlainClass<DelayedCallManager>();
    MonoManager::ClassRegistrationStub();
    RegisterMonoScriptClassCallbacks();
    RegisterMonoBehaviourClassCallbacks();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
    InitializeManagerTable();

    SetManagerInSlot(ManagerContext::kDelayedCallManager,
                     Object::Produce(DelayedCallManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    auto* manager = static_cast<MonoManager*>(
        Object::Produce(MonoManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    const std::string assembly = GetLastPathNameComponent(NEXIL_BENCHMARK_ASSEMBLY);
    manager->SetAssemblyNames({"NexilEngine.dll", "NexilEditor.dll", assembly});
    SetManagerInSlot(ManagerContext::kMonoManager, manager);
    manager->AwakeAfterLoad(kDefaultAwakeFromLoad);

    auto* script = static_cast<MonoScript*>(
        Object::Produce(MonoScript::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    script->Init(std::string(), "EmptyUpdateScript", "NexilEngine.Benchmarks", assembly, false);
    script->AwakeAfterLoad(kDefaultAwakeFromLoad);
    if (script->GetClass() == nullptr)
        return false;

    for (int made = 0; made < kComponentCount;)
    {
        GameObject* gameObject = CreateGameObjectFromCode(kDefaultAwakeFromLoad, kMemBaseObject);
        gameObject->AttachComponent(*static_cast<Transform*>(
            Object::Produce(Transform::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault)));
        gameObject->Activate();
        for (int i = 0; i < kComponentsPerGameObject && made < kComponentCount; ++i, ++made)
        {
            auto* behaviour = static_cast<MonoBehaviour*>(
                Object::Produce(MonoBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
            behaviour->SetScript(PPtr<MonoScript>(script));
            gameObject->AttachComponent(*behaviour);
        }
    }
    // Joins the pending lists and runs every Start, outside the timing.
    GetBehaviourManager().Update();
    return GetBehaviourManager().CountBehaviours(0) == kComponentCount;
}

void BM_ScriptUpdate(benchmark::State& state)
{
    BehaviourManager& updates = GetBehaviourManager();
    for (auto _ : state)
        updates.Update();
    SetPerComponentCounter(state);
}
BENCHMARK(BM_ScriptUpdate)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

class NativeUpdatable
{
public:
    virtual ~NativeUpdatable() = default;
    virtual void Update() = 0;
};

class EmptyNativeUpdatable : public NativeUpdatable
{
public:
    void Update() override { benchmark::ClobberMemory(); }
};

void BM_NativeVirtualUpdate(benchmark::State& state)
{
    std::vector<std::unique_ptr<NativeUpdatable>> objects;
    objects.reserve(kComponentCount);
    for (int i = 0; i < kComponentCount; ++i)
        objects.push_back(std::make_unique<EmptyNativeUpdatable>());
    for (auto _ : state)
    {
        for (const auto& object : objects)
            object->Update();
    }
    SetPerComponentCounter(state);
}
BENCHMARK(BM_NativeVirtualUpdate)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // The data folder is the one whose Managed folder holds the assemblies.
    std::string managed = NEXIL_BENCHMARK_ASSEMBLY;
    managed = managed.substr(0, managed.find_last_of('/'));
    SetCurrentDirectory(managed.substr(0, managed.find_last_of('/')));
    if (!StartManagedRuntime({"/usr/lib"}, "/etc"))
    {
        std::fprintf(stderr, "the managed runtime did not start\n");
        return 1;
    }
    if (!BuildScene())
    {
        std::fprintf(stderr, "the benchmark scene could not be built\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
