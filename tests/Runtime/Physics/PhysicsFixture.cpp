#include "tests/Runtime/Physics/PhysicsFixture.h"

#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/ScriptingHooks.h"
#include "Runtime/objects/TagManager.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "tests/Runtime/Physics/MessageRecorder.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"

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
    RegisterStandInClassCallbacksWithoutColliders();
    TimeManager::ClassRegistrationStub();
    RegisterPhysicsClasses();
    RegisterSpareColliderClasses();
    RegisterMessageRecorder();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    InitializeManagerTable();
    ManagerContext& table = GetManagerTable();
    for (Object*& manager : table.m_Managers)
        manager = nullptr;
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();

    time = static_cast<TimeManager*>(
        Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerInSlot(ManagerContext::kTimeManager, time);
    physics = static_cast<PhysicsManager*>(
        Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    SetManagerInSlot(ManagerContext::kPhysicsManager, physics);
    physics->AwakeAfterLoad(0);
}

void PhysicsFixture::TearDown()
{
    DeleteAllLiveObjects();
    ManagerContext& table = GetManagerTable();
    for (Object*& manager : table.m_Managers)
        manager = nullptr;
    SetPersistentStore(nullptr);
    SetScriptingHooks(ScriptingHooks());
    Object::CleanupAllClasses();
    DestroyMessageHandler();
    DestroyNameConversionTables();
    CleanupObjectRegistry();
    SetPhysicsKitFactory(nullptr);
}

GameObject* PhysicsFixture::NewGameObject(const char* name, const Vector3f& position)
{
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject(name, components);
    EXPECT_NE(gameObject, nullptr);
    TransformOf(*gameObject).SetPosition(position);
    return gameObject;
}

Rigidbody* PhysicsFixture::AddRigidbody(GameObject& gameObject)
{
    std::string error;
    auto* body = static_cast<Rigidbody*>(AddComponent(gameObject, Rigidbody::kClassID, nullptr, &error));
    EXPECT_NE(body, nullptr) << error;
    return body;
}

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

KitActor* PhysicsFixture::AddStaticBox(const Vector3f& halfExtents, const Vector3f& position,
                                       const Quaternionf& rotation, int materialIndex)
{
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
