/*
 * Builds the object registry before each test and takes it down afterwards, and can enter the real
 * base classes for tests that want them. SetUp is SetUpWithout with an empty list: it creates the
 * registry, enters the class callbacks and then registers the classes from them. TearDown goes the
 * other way, deleting the objects while their classes are still registered, then removing the
 * store, the classes and the registry.
 */
#include "tests/support/ObjectModelFixture.h"

#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/Component.h"
#include "Runtime/objects/EditorExtension.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/Transform.h"
#include "tests/support/StandInClasses.h"
#include "tests/support/StandInRegistration.h"

#include <algorithm>
#include <vector>

void RegisterSceneBaseClassCallbacks()
{
    // Of the classes entered directly here, only GameObject brings initialize and cleanup
    // functions.
    Object::RegisterClassCallbacks(GameObject::kClassID, &GameObject::RegisterClass, &GameObject::InitializeClass,
                                   nullptr, &GameObject::CleanupClass);
    Object::RegisterClassCallbacks(EditorExtension::kClassID, &EditorExtension::RegisterClass, nullptr, nullptr,
                                   nullptr);
    Object::RegisterClassCallbacks(NamedObject::kClassID, &NamedObject::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(Component::kClassID, &Component::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterClassCallbacks(Transform::kClassID, &Transform::RegisterClass, nullptr, nullptr, nullptr);
    RegisterBehaviourClassCallbacks();
}

void DeleteAllLiveObjects()
{
    // The pointers are collected before the first deletion, so the loop below walks its own vector
    // and not a container that deletions change.
    std::vector<Object*> live;
    Object::FindAllDerivedObjectPointers(Object::kClassID, &live, false);
    // Components before the rest, as a game object's destruction goes: a
    // component's release (a body ending its contacts) may still ask about
    // the game objects of others.
    std::stable_partition(live.begin(), live.end(), [](const Object* object) {
        return Object::IsDerivedFromClassID(object->GetCachedClassID(), Component::kClassID);
    });
    ObjectRegistryLock lock;
    for (Object* object : live)
        Object::DeleteObject(object);
}

void ObjectModelFixture::SetUp()
{
    SetUpWithout({});
}

void ObjectModelFixture::SetUpWithout(std::initializer_list<int> realClassIDs)
{
    InitializeObjectRegistry();
    // The callbacks have to be entered before RegisterAllClasses, which works from them.
    RegisterStandInClassCallbacksExcept(realClassIDs);
    Object::RegisterAllClasses();
}

void ObjectModelFixture::TearDown()
{
    DeleteAllLiveObjects();
    SetPersistentStore(nullptr);
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
}
