/*
 * Builds the engine's process-wide object system around a physics manager and takes it down again.
 * The constructor gathers class callbacks, builds the classes from them and only then produces the
 * two managers; the destructor works back in roughly reverse order. Almost all of this state is
 * global, so a second instance alive at once would null the first one's manager slots.
 */
#include "bench/PhysicsBenchEngine.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/EngineClassIDs.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/StandInRegistration.h"

#include <string>

namespace
{
} // namespace

PhysicsBenchEngine::PhysicsBenchEngine(void (*registerExtraClasses)())
{
    InitializeObjectRegistry();
    CreateNameConversionTables();
    RegisterStandInClassCallbacksExcept({kColliderClassID, kMeshColliderClassID, kBoxColliderClassID, Mesh::kClassID});
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                   &Mesh::CleanupClass);
    TimeManager::ClassRegistrationStub();
    RegisterPhysicsModuleClasses();
    if (registerExtraClasses != nullptr)
        registerExtraClasses();
    Object::RegisterAllClasses();
    CreateMessageHandler();
    InitializeManagerTable();
    for (Object*& manager : GetManagerTable().m_Managers)
        manager = nullptr;
    Object::InitializeAllClasses();
    GetMessageHandler().Initialize();
    SetManagerInSlot(ManagerContext::kTimeManager,
                     Object::Produce(TimeManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    m_Physics = static_cast<PhysicsManager*>(
        Object::Produce(PhysicsManager::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    // The slot is filled before the awake call, so code run by it can already find the manager
    // there.
    SetManagerInSlot(ManagerContext::kPhysicsManager, m_Physics);
    m_Physics->AwakeAfterLoad(0);
}

PhysicsBenchEngine::~PhysicsBenchEngine()
{
    // Objects go first, while their classes, the message handler and the registry still exist.
    DeleteAllLiveObjects();
    for (Object*& manager : GetManagerTable().m_Managers)
        manager = nullptr;
    Object::CleanupAllClasses();
    DestroyMessageHandler();
    DestroyNameConversionTables();
    CleanupObjectRegistry();
}

GameObject* PhysicsBenchEngine::NewGameObject(const char* name, const Vector3f& position)
{
    // The null entry ends the list of names.
    const char* components[] = {"Transform", nullptr};
    GameObject* gameObject = CreateGameObject(name, components);
    gameObject->GetTransform()->SetPosition(position);
    return gameObject;
}

Component* PhysicsBenchEngine::Add(GameObject& gameObject, int classID)
{
    // The error text is dropped on return, leaving callers only the pointer.
    std::string error;
    return AddComponent(gameObject, classID, nullptr, &error);
}
