// One player loop frame with only the player core started: over an
// empty scene (the baseline), and over 10,000 game objects of which 1,000
// carry a native stand-in behaviour with Update, FixedUpdate and LateUpdate.
// The clock advances 1/60 s per frame, as a game at 60 frames per second sees it.
#include "Runtime/Player/InputManager.h"
#include "Classes/App/PlayerLoop.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/DelayedCallManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameTimeSource.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kGameObjectCount = 10000;
constexpr int kBehaviourCount = 1000;
constexpr double kFrameSeconds = 1.0 / 60.0;

// The only time the installed clock reports: a new PlayerWorld sets it back to zero and RunFrames
// moves it, so the first frame of a world sees 1/60 s whatever ran before.
double s_Clock = 0.0;

// Takes part in three manager lists at once, with one list node for each, since the fixed, update
// and late lists link it independently. The callbacks do nothing but count, so the loop's own
// dispatch dominates what is timed.
class StandInScriptBehaviour : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(StandInScriptBehaviour, Behaviour, 233, false)

public:
    StandInScriptBehaviour(MemoryLabel memoryLabel, ObjectCreationMode mode) : Behaviour(memoryLabel, mode) {}

    void AddToManager() override
    {
        GetFixedBehaviourManager().AddBehaviour(m_FixedNode, 0);
        GetBehaviourManager().AddBehaviour(m_UpdateNode, 0);
        GetLateBehaviourManager().AddBehaviour(m_LateNode, 0);
    }
    // Mirrors AddToManager: each node must leave the same manager it was added to.
    void RemoveFromManager() override
    {
        GetFixedBehaviourManager().RemoveBehaviour(m_FixedNode);
        GetBehaviourManager().RemoveBehaviour(m_UpdateNode);
        GetLateBehaviourManager().RemoveBehaviour(m_LateNode);
    }
    void Update() override { ++calls; }
    void FixedUpdate() override { ++calls; }
    void LateUpdate() override { ++calls; }

    // Shared by the three callbacks, so it counts calls of every phase and not frames.
    int calls = 0;

private:
    BehaviourListNode m_FixedNode{this};
    BehaviourListNode m_UpdateNode{this};
    BehaviourListNode m_LateNode{this};
};

// The cast is unchecked: it relies on T being the class registered under T::kClassID, so T's
// callbacks must be registered before the first call.
template <class T> T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

template <class T> void RegisterCallbacksOf()
{
    Object::RegisterClassCallbacks(T::kClassID, &T::RegisterClass, nullptr, nullptr, nullptr);
}

// Only engine classes: the shared test support's stand-ins carry the names of the player's managers.
void RegisterSceneClassCallbacks()
{
    // GameObject also needs its class initialization and cleanup callbacks, which
    // RegisterCallbacksOf would pass as null.
    Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                   nullptr, &GameObject::CleanupClass);
    RegisterCallbacksOf<Component>();
    RegisterCallbacksOf<Transform>();
    RegisterCallbacksOf<EditorExtension>();
    RegisterBehaviourClassCallbacks();
}

void DeleteAllLiveObjects()
{
    // The pointers are gathered into a list first, so that the deletions do not disturb a walk
    // over the registry.
    std::vector<Object*> live;
    Object::FindAllDerivedObjectPointers(Object::kClassID, &live, false);
    ObjectRegistryLock lock;
    for (Object* object : live)
        Object::DeleteObject(object);
}

// Sets up and tears down process-wide state (clock, registry, manager table, message handler), so
// two must not be alive at once. Each run of a benchmark function builds its own.
class PlayerWorld
{
public:
    PlayerWorld()
    {
        s_Clock = 0.0;
        SetMonotonicClock([] { return s_Clock; });
        InitializeObjectRegistry();
        RegisterSceneClassCallbacks();
        TimeManager::ClassRegistrationStub();
        InputManager::ClassRegistrationStub();
        RegisterCallbacksOf<DelayedCallManager>();
        RegisterCallbacksOf<StandInScriptBehaviour>();
        // All class callbacks are handed over before this point; the managers below can be
        // produced only once their classes are registered and initialized.
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
        InitializeManagerTable();
        // Every slot starts out null, then three are filled; the others stay null while the loop
        // runs.
        for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
            SetManagerInSlot(slot, nullptr);
        CreateMessageHandler();
        GetMessageHandler().Initialize();
        SetManagerInSlot(ManagerContext::kTimeManager, Produce<TimeManager>());
        SetManagerInSlot(ManagerContext::kInputManager, Produce<InputManager>());
        SetManagerInSlot(ManagerContext::kDelayedCallManager, Produce<DelayedCallManager>());
    }
    ~PlayerWorld()
    {
        // Objects go first, while their classes, the message handler and the registry still exist.
        // The slots are cleared next, so that none keeps a pointer to a deleted manager.
        DeleteAllLiveObjects();
        for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
            SetManagerInSlot(slot, nullptr);
        SetGameTimeSource(GameTimeSource());
        DestroyMessageHandler();
        DestroyComponentRuleTables();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
        SetMonotonicClock(nullptr);
    }
    PlayerWorld(const PlayerWorld&) = delete;
    PlayerWorld& operator=(const PlayerWorld&) = delete;

    // The first objects get the behaviours: with 10000 and 1000, objects 0 to 999 carry one and
    // the other 9000 have just a Transform.
    void Populate(int gameObjects, int behaviours)
    {
        const char* components[] = {"Transform", nullptr};
        for (int i = 0; i < gameObjects; ++i)
        {
            GameObject* gameObject = CreateGameObject("Object", components);
            if (i < behaviours)
                gameObject->AttachComponent(*Produce<StandInScriptBehaviour>());
        }
    }
};

void RunFrames(benchmark::State& state)
{
    for (auto _ : state)
    {
        // The clock moves before the loop runs, so the very first iteration already sees a full
        // frame step.
        s_Clock += kFrameSeconds;
        benchmark::DoNotOptimize(PlayerLoop());
    }
    // One item is one frame, so the reported item rate is frames per second.
    state.SetItemsProcessed(state.iterations());
}

void BM_PlayerLoop_EmptyScene(benchmark::State& state)
{
    PlayerWorld world;
    RunFrames(state);
}
BENCHMARK(BM_PlayerLoop_EmptyScene);

void BM_PlayerLoop_10000GameObjects_1000Behaviours(benchmark::State& state)
{
    // Built and filled ahead of the timed loop and destroyed after it, so neither set-up nor
    // teardown is timed.
    PlayerWorld world;
    world.Populate(kGameObjectCount, kBehaviourCount);
    RunFrames(state);
}
BENCHMARK(BM_PlayerLoop_10000GameObjects_1000Behaviours);
NEXIL_BENCHMARK_BASELINE(BM_PlayerLoop_10000GameObjects_1000Behaviours, BM_PlayerLoop_EmptyScene);
} // namespace
BENCHMARK_MAIN();
