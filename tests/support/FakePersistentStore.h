#pragma once

#include "Runtime/objects/Object.h"
#include "Runtime/objects/PersistentStore.h"

#include <map>
#include <utility>
#include <vector>

// A persistent store over objects "in files" described in code: each file
// object has an instance ID, a class and a place (file index, local ID).
// Loading produces the object under its ID.
class FakePersistentStore : public IPersistentStore
{
public:
    void AddFileObject(int32_t instanceID, int classID, LocalSerializedObjectIdentifier place);

    Object* LoadObject(int32_t instanceID) override;
    Object* ReadObjectThreaded(int32_t instanceID) override;
    bool IsObjectAvailable(int32_t instanceID) override;
    LocalSerializedObjectIdentifier InstanceIDToLocalIdentifierInFile(int32_t instanceID) override;
    int32_t LocalIdentifierInFileToInstanceID(const LocalSerializedObjectIdentifier& identifier) override;
    void ForgetObject(int32_t instanceID, int mode) override;

    int loadCount = 0;
    // (instance ID, mode) of every ForgetObject call.
    std::vector<std::pair<int32_t, int>> forgotten;

private:
    struct FileObject
    {
        int classID;
        LocalSerializedObjectIdentifier place;
    };
    std::map<int32_t, FileObject> m_Objects;
};
