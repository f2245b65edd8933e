#pragma once

#include "Runtime/Physics/PhysicMaterial.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class Mesh;

// A registry with the scene classes, the time manager and the physics
// classes set up over the real kit; the physics manager in slot 9 and the
// time manager in slot 7. The kit factory can be swapped before SetUp.
class PhysicsFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Fixtures of tests that need more than physics enter their classes here
    // (before the registry is built) and make their managers here (after the
    // physics manager).
    virtual void RegisterExtraClasses() {}
    // Fixtures that register the real renderers (Renderer, SkinnedMeshRenderer)
    // in RegisterExtraClasses leave out their stand-ins.
    virtual bool UsesRealRenderers() const { return false; }
    virtual void CreateExtraManagers() {}

    // An active game object with a Transform at the position.
    GameObject* NewGameObject(const char* name, const Vector3f& position = Vector3f(0.0f, 0.0f, 0.0f));
    // The game object with a Rigidbody added (awake as a component added from code is).
    Rigidbody* AddRigidbody(GameObject& gameObject);
    // A component added as from code (reset and awake).
    Component* Add(GameObject& gameObject, int classID);
    template <class T> T* Add(GameObject& gameObject) { return static_cast<T*>(Add(gameObject, T::kClassID)); }
    PhysicMaterial* NewMaterial(const char* name);
    // A mesh made from code: the positions and one index list per submesh, all of the topology.
    Mesh* NewMesh(const std::vector<Vector3f>& positions, const std::vector<std::vector<uint32_t>>& submeshIndices,
                  int topology = 0);
    // A closed box of twelve triangles around the origin.
    Mesh* NewBoxMesh(const Vector3f& halfExtents);
    // One fixed step of the manager with the time manager inside its fixed-step line.
    void Step(int count = 1);
    // A static box actor in the main scene (half extents, pose, material index).
    KitActor* AddStaticBox(const Vector3f& halfExtents, const Vector3f& position,
                           const Quaternionf& rotation = Quaternionf::identity(), int materialIndex = 0);

    static Transform& TransformOf(GameObject& gameObject) { return *gameObject.GetTransform(); }

    PhysicsManager* physics = nullptr;
    TimeManager* time = nullptr;
};

void ExpectVectorNear(const Vector3f& actual, const Vector3f& expected, float tolerance);
