// 10,000 behaviours with a native no-op Update driven through the behaviour
// manager, against a plain loop of the same virtual calls; the clone of a
// 100-object hierarchy, against a plain copy of the same number of objects;
// and 100 to 10,000 behaviours attached to one game object and removed again,
// against as many spread one per game object.
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/BehaviourManager.h"
#include "Runtime/objects/CloneObject.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInClasses.h"
#include "bench/BenchmarkBaseline.h"
#include "bench/PlayerMemory.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// Each benchmark except the plain byte copy creates its own World, which sets up the object
// registry and classes and tears them down again at the end, so no objects carry over to the next
// benchmark. NoOpBehaviour is the load for the update and attach benchmarks, while the clone
// benchmark uses bare game objects with transforms. Scene building stays outside the timed loops,
// and per-iteration production and cleanup run with the timer paused.
constexpr int kBehaviourCount = 10000;
constexpr int kHierarchySize = 100;

class NoOpBehaviour : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(NoOpBehaviour, Behaviour, 233, false)

public:
    NoOpBehaviour(MemoryLabel memoryLabel, ObjectCreationMode mode) : Behaviour(memoryLabel, mode) {}

    // Joins and leaves the manager through the same node. The node is a member and dies with the
    // behaviour, so a list still holding it then would point at freed memory.
    void AddToManager() override { GetBehaviourManager().AddBehaviour(m_UpdateNode, 0); }
    void RemoveFromManager() override { GetBehaviourManager().RemoveBehaviour(m_UpdateNode); }
    // The increment gives the otherwise empty update a visible effect, so the calls cannot be
    // optimized away.
    void Update() override { ++updates; }

    int updates = 0;

private:
    BehaviourListNode m_UpdateNode{this};
};

// Brings up the process-wide object system for one benchmark. Its helpers are static because that
// state is global, but they need a World to be alive when called.
class World
{
public:
    World()
    {
        UsePlayerMemory();
        InitializeObjectRegistry();
        RegisterStandInClassCallbacks();
        Object::RegisterClassCallbacks(NoOpBehaviour::kClassID, &NoOpBehaviour::RegisterClass, nullptr, nullptr,
                                       nullptr);
        Object::RegisterAllClasses();
        Object::InitializeAllClasses();
    }
    ~World()
    {
        // Goes in the reverse of the setup: the objects are deleted while their classes and the
        // registry still exist.
        DeleteAllLiveObjects();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
    }
    // A copy would run the teardown of the same global state a second time.
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static GameObject* NewGameObject()
    {
        // The list of component names ends with a null pointer.
        const char* components[] = {"Transform", nullptr};
        return CreateGameObject("Object", components);
    }

    static NoOpBehaviour* AddBehaviour(GameObject& gameObject)
    {
        auto* behaviour = static_cast<NoOpBehaviour*>(
            Object::Produce(NoOpBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        gameObject.AttachComponent(*behaviour);
        return behaviour;
    }
};

void BM_BehaviourManager_Update10000(benchmark::State& state)
{
    World world;
    // Puts each behaviour on a game object of its own. Nothing here deletes them; World's
    // destructor does.
    for (int i = 0; i < kBehaviourCount; ++i)
        World::AddBehaviour(*World::NewGameObject());
    for (auto _ : state)
        GetBehaviourManager().Update();
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_BehaviourManager_Update10000);
NEXIL_BENCHMARK_BASELINE(BM_BehaviourManager_Update10000, BM_PlainLoop_Update10000);

void BM_PlainLoop_Update10000(benchmark::State& state)
{
    World world;
    // The behaviours are made and attached just as in the manager benchmark, so the two differ
    // only in who makes the calls.
    std::vector<Behaviour*> behaviours;
    for (int i = 0; i < kBehaviourCount; ++i)
        behaviours.push_back(World::AddBehaviour(*World::NewGameObject()));
    for (auto _ : state)
    {
        for (Behaviour* behaviour : behaviours)
            behaviour->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
BENCHMARK(BM_PlainLoop_Update10000);

// A root with 99 descendants, each level's objects under the previous level's first.
GameObject* BuildHierarchy()
{
    GameObject* root = World::NewGameObject();
    Transform* parent = root->GetTransform();
    for (int i = 1; i < kHierarchySize; ++i)
    {
        GameObject* child = World::NewGameObject();
        child->GetTransform()->SetParent(parent, kSetParentDefault);
        // Every tenth object becomes the parent of those after it: 1 to 10 hang under the root, 11
        // to 20 under object 10, and finally 91 to 99 under object 90. That makes a chain of
        // nested parents rather than one flat list of children.
        if (i % 10 == 0)
            parent = child->GetTransform();
    }
    return root;
}

void BM_CloneHierarchy100(benchmark::State& state)
{
    World world;
    GameObject* root = BuildHierarchy();
    for (auto _ : state)
    {
        Object* clone = CloneObject(*root);
        benchmark::DoNotOptimize(clone);
        state.PauseTiming();
        // Destroyed in each iteration so that clones do not pile up, and with the timer paused so
        // that only the cloning is measured.
        DestroyObjectWithChecks(clone);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kHierarchySize);
}
BENCHMARK(BM_CloneHierarchy100);
NEXIL_BENCHMARK_AIM(BM_CloneHierarchy100, BM_PlainCopy100, 30);

// The floor a clone cannot beat: copying the bytes of as many game objects and transforms.
void BM_PlainCopy100(benchmark::State& state)
{
    // Counts only the two objects' own sizes; memory they hold elsewhere, such as component lists,
    // is not part of the copy.
    std::vector<unsigned char> source(size_t(kHierarchySize) * (sizeof(GameObject) + sizeof(Transform)), 1);
    std::vector<unsigned char> target(source.size());
    for (auto _ : state)
    {
        std::copy(source.begin(), source.end(), target.begin());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kHierarchySize);
}
BENCHMARK(BM_PlainCopy100);

// Attaches the behaviours, the i-th to objects[i % size], then removes them
// last first, as destroying each does (deactivated, then its entry removed);
// producing and deleting them is outside the timing.
void AttachAndRemove(benchmark::State& state, size_t objectCount)
{
    // With objectCount 1 every behaviour lands on the same game object; with objectCount equal to
    // the behaviour count, i % objectCount is i and each gets its own. The game objects are reused
    // by all iterations, so each iteration must remove everything it attached.
    World world;
    const size_t count = size_t(state.range(0));
    std::vector<GameObject*> objects;
    for (size_t i = 0; i < objectCount; ++i)
        objects.push_back(World::NewGameObject());
    std::vector<NoOpBehaviour*> behaviours(count);
    for (auto _ : state)
    {
        state.PauseTiming();
        for (NoOpBehaviour*& behaviour : behaviours)
            behaviour = static_cast<NoOpBehaviour*>(
                Object::Produce(NoOpBehaviour::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        state.ResumeTiming();
        for (size_t i = 0; i < count; ++i)
            objects[i % objectCount]->AttachComponent(*behaviours[i]);
        // The test compares before decrementing, so the unsigned index runs from count - 1 down to
        // 0 and stops without wrapping.
        for (size_t i = count; i-- > 0;)
        {
            GameObject& gameObject = *objects[i % objectCount];
            behaviours[i]->Deactivate(kWillDestroySingleComponentDeactivate);
            // Removing the last entry is right only because the loop runs backwards. With 100
            // behaviours on one object, the transform and the behaviours make 101 components, and
            // index 100 is behaviour 99, the first to go.
            gameObject.RemoveComponentAtIndex(gameObject.GetComponentCount() - 1);
        }
        state.PauseTiming();
        // The behaviours are already detached here, so they are deleted one by one; the next
        // iteration refills the vector with new ones.
        for (NoOpBehaviour* behaviour : behaviours)
            DestroyObjectWithChecks(behaviour);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(count));
}

void BM_AttachAndRemove_OneObject(benchmark::State& state)
{
    AttachAndRemove(state, 1);
}
BENCHMARK(BM_AttachAndRemove_OneObject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
NEXIL_BENCHMARK_BASELINE(BM_AttachAndRemove_OneObject, BM_AttachAndRemove_OnePerObject);

void BM_AttachAndRemove_OnePerObject(benchmark::State& state)
{
    // Uses as many game objects as behaviours, so no object ever holds more than its transform and
    // one behaviour.
    AttachAndRemove(state, size_t(state.range(0)));
}
BENCHMARK(BM_AttachAndRemove_OnePerObject)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
