/*
 * Builds a small engine world before each test and takes it apart afterwards, and makes the
 * objects tests work with. Setup enters the classes, builds the registry, creates the message
 * handler, initialises the classes and then fills the manager slots with a time and a physics
 * manager. Teardown removes the live objects first, while their classes and the message handler
 * still exist. Game objects, components, meshes and materials come from the object system, while
 * static boxes are made straight in the kit's scene.
 */
#include "tests/Runtime/Physics/PhysicsFixture.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "tests/Runtime/Physics/MessageRecorder.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"

namespace
{
} // namespace

// Each axis is compared on its own, so a failure names the axis that is off. The tolerance is per
// axis and not a distance, and a tolerance of zero demands equal values.
void ExpectVectorNear(const Vector3f& actual, const Vector3f& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

void PhysicsFixture::SetUp()
{
    InitializeObjectRegistry();
    CreateNameConversionTables();
    // The real colliders and the real mesh, which mesh colliders cook.
    if (UsesRealRenderers())
        RegisterStandInClassCallbacksExcept({56, 64, 65, Mesh::kClassID, kRendererClassID, kSkinnedMeshRendererClassID});
    else
        RegisterStandInClassCallbacksExcept({56, 64, 65, Mesh::kClassID});
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                   &Mesh::CleanupClass);
    TimeManager::ClassRegistrationStub();
    RegisterPhysicsModuleClasses();
    RegisterMessageRecorder();
    // Extra classes have to be entered before RegisterAllClasses, which works through what has
    // been entered so far.
    RegisterExtraClasses();
    Object::RegisterAllClasses();
    // The handler has to exist before the classes are initialised, since an InitializeClass such
    // as the message recorder's registers its callbacks with it.
    CreateMessageHandler();
    InitializeManagerTable();
    ManagerContext& table = GetManagerTable();
    // The slots are emptied before anything can look up a manager, so none starts with a stale
    // pointer.
    for (Object*& manager : table.m_Managers)
        manager = nullptr;
    Object::InitializeAllClasses();
    // Runs after the classes have put in their callbacks, so that the handler is set up with them
    // present.
    GetMessageHandler().Initialize();

    time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // The time manager takes its slot before the physics manager is made and woken.
    SetManagerInSlot(ManagerContext::kTimeManager, time);
    physics = static_cast<PhysicsManager*>(
        Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerInSlot(ManagerContext::kPhysicsManager, physics);
    // The physics manager is already in its slot here, so code reached from its awake can find it
    // there.
    physics->AwakeAfterLoad(0);
    CreateExtraManagers();
}

void PhysicsFixture::TearDown()
{
    // Managers are live objects too and go with the rest, which is why their slots are cleared
    // next.
    DeleteAllLiveObjects();
    ManagerContext& table = GetManagerTable();
    for (Object*& manager : table.m_Managers)
        manager = nullptr;
    SetPersistentStore(nullptr);
    Object::CleanupAllClasses();
    DestroyMessageHandler();
    DestroyNameConversionTables();
    CleanupObjectRegistry();
    // A test may have swapped the kit factory before setup. Clearing it keeps that choice from
    // reaching the next test.
    SetPhysicsKitFactory(nullptr);
}

GameObject* PhysicsFixture::NewGameObject(const char* name, const Vector3f& position)
{
    // The list of component names ends at the null entry.
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject(name, components);
    EXPECT_NE(gameObject, nullptr);
    // The position is set once the Transform exists. A caller that passes none gets the origin.
    TransformOf(*gameObject).SetPosition(position);
    return gameObject;
}

Rigidbody* PhysicsFixture::AddRigidbody(GameObject& gameObject)
{
    std::string error;
    auto* body = static_cast<Rigidbody*>(AddComponent(gameObject, Rigidbody::kClassID, nullptr, &error));
    // The reason for a failed add goes into the test's failure message.
    EXPECT_NE(body, nullptr) << error;
    return body;
}

// The material comes back with default values and a name but not awoken: the caller sets its
// fields first and then calls AwakeAfterLoad to bring them to the kit.
PhysicMaterial* PhysicsFixture::NewMaterial(const char* name)
{
    auto* material = static_cast<PhysicMaterial*>(
        Object::Produce(PhysicMaterial::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    material->Reset();
    material->SetName(name);
    return material;
}

void PhysicsFixture::Step(int count)
{
    for (int i = 0; i < count; ++i)
        physics->SimulateStep();
}

Component* PhysicsFixture::Add(GameObject& gameObject, int classID)
{
    std::string error;
    Component* component = AddComponent(gameObject, classID, nullptr, &error);
    EXPECT_NE(component, nullptr) << error;
    return component;
}

Mesh* PhysicsFixture::NewMesh(const std::vector<Vector3f>& positions,
                              const std::vector<std::vector<uint32_t>>& submeshIndices, int topology)
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    mesh->Reset();
    mesh->SetVertices(positions.data(), int(positions.size()));
    // The submesh count is set before the index lists, because SetIndices addresses a submesh by
    // its number. An empty list still takes up a submesh.
    mesh->SetSubMeshCount(int(submeshIndices.size()));
    for (size_t i = 0; i < submeshIndices.size(); ++i)
        mesh->SetIndices(submeshIndices[i].data(), int(submeshIndices[i].size()), int(i), topology);
    return mesh;
}

Mesh* PhysicsFixture::NewBoxMesh(const Vector3f& half)
{
    std::vector<Vector3f> corners;
    // The three low bits of i choose the sign on x, y and z. Corner 5 is binary 101 and becomes
    // (+x, -y, +z); the face list below relies on this numbering.
    for (int i = 0; i < 8; ++i)
        corners.emplace_back((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    // Wound counter-clockwise seen from outside.
    const std::vector<uint32_t> faces = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                         2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    // The 36 indices make twelve triangles in a single submesh, over eight corners that
    // neighbouring faces share.
    return NewMesh(corners, {faces});
}

KitActor* PhysicsFixture::AddStaticBox(const Vector3f& halfExtents, const Vector3f& position,
                                       const Quaternionf& rotation, int materialIndex)
{
    // The descriptor gets no body, which is what makes the actor static. It belongs to no game
    // object, so a test that wants it gone early releases it through the scene.
    KitActorDesc desc;
    desc.position = position;
    desc.rotation = rotation;
    KitActor* actor = PhysicsManager::GetScene()->CreateActor(desc);
    KitShapeDesc shape;
    shape.dimensions = halfExtents;
    shape.materialIndex = materialIndex;
    actor->CreateShape(shape);
    return actor;
}
