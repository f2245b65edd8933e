#pragma once

#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/foundation/math/Vector3f.h"

#include <benchmark/benchmark.h>

#include <string>

class Component;
class GameObject;

// The engine's 3D physics as the physics benchmarks run it: the scene
// classes, the real mesh, the time manager and the physics module's classes
// over the real kit, with the physics manager in its slot. One at a time.
class PhysicsBenchEngine
{
public:
    PhysicsBenchEngine();
    ~PhysicsBenchEngine();
    PhysicsBenchEngine(const PhysicsBenchEngine&) = delete;
    PhysicsBenchEngine& operator=(const PhysicsBenchEngine&) = delete;

    // An active game object with a Transform at the position.
    GameObject* NewGameObject(const char* name, const Vector3f& position);
    // A component added as from code (reset and awake).
    Component* Add(GameObject& gameObject, int classID);

    PhysicsManager& Physics() { return *m_Physics; }

private:
    PhysicsManager* m_Physics = nullptr;
};

// This thread's processor time in seconds.
double ThreadSeconds();

// Steps the engine's world and a bare library world of the same bodies in
// turn, each on this thread's processor time, so that a load that changes
// during the run weighs on both alike. For a benchmark on manual time: the
// iteration's time is the engine's step. The counters give both steps in
// units of 1/unitsPerSecond seconds ("engine_<unit>", "bullet_<unit>") and
// the engine's overhead in percent.
template <class EngineWorld, class PlainWorld>
void StepInTurns(benchmark::State& state, EngineWorld& engine, PlainWorld& plain, double unitsPerSecond,
                 const char* unit)
{
    double engineSeconds = 0.0;
    double plainSeconds = 0.0;
    for (auto _ : state)
    {
        const double start = ThreadSeconds();
        engine.Step();
        const double middle = ThreadSeconds();
        plain.Step();
        const double end = ThreadSeconds();
        engineSeconds += middle - start;
        plainSeconds += end - middle;
        state.SetIterationTime(middle - start);
    }
    const double steps = double(state.iterations());
    state.counters[std::string("engine_") + unit] = unitsPerSecond * engineSeconds / steps;
    state.counters[std::string("bullet_") + unit] = unitsPerSecond * plainSeconds / steps;
    state.counters["overhead_pct"] = plainSeconds > 0.0 ? 100.0 * (engineSeconds / plainSeconds - 1.0) : 0.0;
}
