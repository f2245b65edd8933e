/*
 * Builds and takes down the object system around each test, and provides a store whose files list
 * their objects by path. SetUp goes from registry to classes to manager table and tag tables;
 * TearDown deletes the live objects before any of these are removed.
 */
#include "tests/support/ManagerFixture.h"

#include "Runtime/objects/GameManagerLoading.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/objects/TagManager.h"
#include "tests/support/ManagerStandIns.h"
#include "tests/support/ObjectModelFixture.h"

void FakeMainDataStore::AddListedObject(const std::string& path, int32_t instanceID, int classID)
{
    // The instance ID doubles as the local ID in file 0, so ID 7 maps to place (0, 7) and back.
    AddFileObject(instanceID, classID, LocalSerializedObjectIdentifier{0, instanceID});
    m_Files[path].push_back(StoredObjectInfo{classID, instanceID});
}

void FakeMainDataStore::GetObjectsOfLoadedFile(const char* path, std::vector<StoredObjectInfo>& out)
{
    const auto it = m_Files.find(path);
    // Appends to what out already holds; an unknown path adds nothing.
    if (it != m_Files.end())
        out.insert(out.end(), it->second.begin(), it->second.end());
}

void FakeMainDataStore::ReserveLowInstanceIDs()
{
    ++reserveCount;
    IPersistentStore::ReserveLowInstanceIDs();
}

// Only nulls the slots; deleting the managers is left to DeleteAllLiveObjects.
static void EmptyManagerTable()
{
    ManagerContext& table = GetManagerTable();
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
        table.m_Managers[slot] = nullptr;
}

void ManagerFixture::SetUp()
{
    InitializeObjectRegistry();
    RegisterManagerStandInClassCallbacks();
    Object::RegisterAllClasses();
    InitializeManagerTable();
    EmptyManagerTable();
    TagManager::InitializeGlobalTables();
    AwakeLog().clear();
}

void ManagerFixture::TearDown()
{
    DeleteAllLiveObjects();
    EmptyManagerTable();
    SetPersistentStore(nullptr);
    TagManager::CleanupGlobalTables();
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
    AwakeLog().clear();
}
