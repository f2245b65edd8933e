#include "tests/support/ObjectModelFixture.h"

#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/ScriptingHooks.h"
#include "tests/support/StandInClasses.h"
#include "tests/support/StandInRegistration.h"

#include <vector>

void DeleteAllLiveObjects()
{
    std::vector<Object*> live;
    Object::FindAllDerivedObjectPointers(Object::kClassID, &live, false);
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
    RegisterStandInClassCallbacksExcept(realClassIDs);
    Object::RegisterAllClasses();
}

void ObjectModelFixture::TearDown()
{
    DeleteAllLiveObjects();
    SetPersistentStore(nullptr);
    SetScriptingHooks(ScriptingHooks());
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
}
