#pragma once

#include <cstdint>
#include <vector>

class Object;

// Where a persistent object lives: the index of its serialized file in the
// file list of the file being written or read, and its identifier in that file.
struct LocalSerializedObjectIdentifier
{
    int32_t localSerializedFileIndex = 0;
    int32_t localIdentifierInFile = 0;
};

// One object listed in a loaded serialized file: the class ID stored for it
// and the instance ID its (path, local ID) maps to.
struct StoredObjectInfo
{
    int32_t classID = 0;
    int32_t instanceID = 0;
};

// What the persistent manager provides to the object model: loading objects
// of serialized files on demand and mapping instance IDs to file locations.
// Without an installed store nothing is persistent: nothing loads, nothing is
// available beyond the live objects, and every reference maps to (0, 0).
class IPersistentStore
{
public:
    virtual ~IPersistentStore() = default;

    // Loads the object of a file-backed instance ID on the calling (main) thread; null when it cannot.
    virtual Object* LoadObject(int32_t instanceID) = 0;
    // Reads the object on the calling loading thread and queues it for integration; null when it cannot.
    virtual Object* ReadObjectThreaded(int32_t instanceID) = 0;
    // The object is being loaded, or its file lists it with a producible class.
    virtual bool IsObjectAvailable(int32_t instanceID) = 0;
    virtual LocalSerializedObjectIdentifier InstanceIDToLocalIdentifierInFile(int32_t instanceID) = 0;
    virtual int32_t LocalIdentifierInFileToInstanceID(const LocalSerializedObjectIdentifier& identifier) = 0;
    // Drops the mapping of an instance ID. Mode 1 also marks the object destroyed
    // in its file and clears its persistent bit; mode 0 only forgets the ID.
    virtual void ForgetObject(int32_t instanceID, int mode) = 0;
    // Appends every object listed in the serialized file of the path, when that
    // file is loaded; nothing otherwise. Takes the store's own lock; loads nothing.
    virtual void GetObjectsOfLoadedFile(const char* path, std::vector<StoredObjectInfo>& out);
    // Moves the file and runtime instance-ID counters more than 10000 away from
    // zero. The default moves the runtime counter only.
    virtual void ReserveLowInstanceIDs();
};

// Main thread only; null uninstalls. Returns the previous store.
IPersistentStore* SetPersistentStore(IPersistentStore* store);
IPersistentStore* GetPersistentStore();
