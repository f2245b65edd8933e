#pragma once

#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "bench/StepInTurns.h"

class Component;
class GameObject;

// The engine's 3D physics as the physics benchmarks run it: the scene
// classes, the real mesh, the time manager and the physics module's classes
// over the real kit, with the physics manager in its slot. One at a time.
class PhysicsBenchEngine
{
public:
    // registerExtraClasses enters further class sets (a benchmark's own) before the registry is built.
    explicit PhysicsBenchEngine(void (*registerExtraClasses)() = nullptr);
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
