/*
 * Stands in for a persistent store with a map from instance ID to class and place, filled by
 * AddFileObject before the lookups and loads that need it. Loads produce a new object from the
 * class ID and read no stored data.
 */
#include "tests/support/FakePersistentStore.h"

void FakePersistentStore::AddFileObject(int32_t instanceID, int classID, LocalSerializedObjectIdentifier place)
{
    m_Objects[instanceID] = FileObject{classID, place};
}

Object* FakePersistentStore::LoadObject(int32_t instanceID)
{
    const auto it = m_Objects.find(instanceID);
    if (it == m_Objects.end())
        return nullptr;
    // Counts each load of a known ID, even when Produce then returns null; unknown IDs are not
    // counted.
    ++loadCount;
    Object* object = Object::Produce(it->second.classID, instanceID, kMemBaseObject, ObjectCreationMode::CreateDefault);
    if (object != nullptr)
        object->SetIsPersistent(true);
    return object;
}

Object* FakePersistentStore::ReadObjectThreaded(int32_t instanceID)
{
    return LoadObject(instanceID);
}

bool FakePersistentStore::IsObjectAvailable(int32_t instanceID)
{
    return m_Objects.count(instanceID) != 0;
}

LocalSerializedObjectIdentifier FakePersistentStore::InstanceIDToLocalIdentifierInFile(int32_t instanceID)
{
    const auto it = m_Objects.find(instanceID);
    return it != m_Objects.end() ? it->second.place : LocalSerializedObjectIdentifier();
}

int32_t FakePersistentStore::LocalIdentifierInFileToInstanceID(const LocalSerializedObjectIdentifier& identifier)
{
    // Scans in ascending ID order, so of two objects at the same place the lower ID is found.
    for (const auto& [instanceID, object] : m_Objects)
    {
        if (object.place.localSerializedFileIndex == identifier.localSerializedFileIndex &&
            object.place.localIdentifierInFile == identifier.localIdentifierInFile)
            return instanceID;
    }
    return 0;
}

void FakePersistentStore::ForgetObject(int32_t instanceID, int mode)
{
    // Only notes the call: the object stays in the map and can be loaded again.
    forgotten.emplace_back(instanceID, mode);
}
