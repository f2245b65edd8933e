#pragma once

#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/objects/PersistentStore.h"
#include "Runtime/serialize/Remapper.h"
#include "Runtime/serialize/SerializedFile.h"

#include <atomic>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AwakeAfterLoadQueue;
class Object;

// Progress of a batch load, owned by its caller: the caller sets target, scale
// and total and zeroes done. The target is stored through std::atomic_ref, so
// another thread may poll it the same way while the load runs.
struct LoadProgress
{
    float* target = nullptr;
    float scale = 1.0f;
    float total = 0.0f;
    float done = 0.0f;

    void Add(float count);
};

// An object read on a loading thread, waiting for the main thread. Only the
// thread that created it writes it until completed is set (release); readers
// on the main thread look at object only after seeing completed (acquire).
struct ThreadActivationEntry
{
    SInt32 instanceID = 0;
    Object* object = nullptr;
    std::atomic<bool> completed{false};
};

// The one owner of the open serialized files and of the mapping of instance
// IDs to (file index, local ID). File paths are named by the derived class.
//
// Locks, always taken in this order: m_MainLock (files, tables, the active-file
// stack, the remapper), then m_IntegrationLock (the thread-activation queue,
// the loaded-during-batch set), then the object-registry lock. m_StreamLock
// guards only the loaded-stream set and is taken alone or inside m_MainLock.
// The path remap table takes no lock: it is set at start-up before loading.
class PersistentManager : public IPersistentStore
{
public:
    static constexpr UInt32 kCacheBlockSize = 7168;

    explicit PersistentManager(int cacheBlockCount);
    ~PersistentManager() override;
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    // Path naming, supplied by the derived class; called under the main lock.
    virtual int InsertFileIdentifier(const FileIdentifier& identifier, bool create) = 0;
    virtual int InsertPathName(const std::string& path, bool create) = 0;
    virtual std::string PathIndexToPathName(int index) = 0;
    virtual FileIdentifier PathIndexToFileIdentifier(int index) = 0;

    void Lock() { m_MainLock.Lock(); }
    void Unlock() { m_MainLock.Unlock(); }

    SInt32 InstanceIDForPathAndLocalID(const std::string& path, SInt32 localID);
    int ClassIDOfObjectInFile(const std::string& path, SInt32 localID);
    bool ReloadFromDisk(Object* object);
    bool ForgetObjectsOfFile(const std::string& path);
    void GetLoadedObjectsOfFile(const std::string& path, std::set<SInt32>& out);
    // The caller holds the main lock.
    SerializedFile* GetSerializedFile(const std::string& path);
    bool IsFileLoaded(const std::string& path);
    bool LoadStream(const std::string& path, const std::string& streamPath);
    bool LoadMemoryFile(const std::string& path, UInt8** blocks, UInt32 readOffset, UInt32 size);
    bool IsStreamLoaded(const std::string& path);
    void UnloadFile(const std::string& path);
    void UnloadUnusedSerializedFiles();
    void SetPathRemap(const std::string& path, const std::string& target);
    void ReserveLowInstanceIDs() override;
    // The first data file refused (its reader named it) since the last call,
    // empty when none was: a data file the game cannot read ends the player,
    // as a level does. Any thread.
    std::string TakeUnreadableDataPath();

    // IPersistentStore.
    Object* LoadObject(SInt32 instanceID) override;
    Object* ReadObjectThreaded(SInt32 instanceID) override;
    bool IsObjectAvailable(SInt32 instanceID) override;
    LocalSerializedObjectIdentifier InstanceIDToLocalIdentifierInFile(SInt32 instanceID) override;
    SInt32 LocalIdentifierInFileToInstanceID(const LocalSerializedObjectIdentifier& identifier) override;
    void ForgetObject(SInt32 instanceID, int mode) override;
    // Opens the file when it is not open yet (its table only: no object is loaded).
    void GetObjectsOfLoadedFile(const char* path, std::vector<StoredObjectInfo>& out) override;

    // Loading-thread side; each holds the main lock for its whole run.
    void LoadObjectsThreaded(const SInt32* instanceIDs, int count, LoadProgress* progress);
    // 0 on success, 1 when the file cannot be opened. Count -1 reads the whole file.
    int LoadFileCompletelyThreaded(const std::string& path, const SInt32* localIDs, SInt32* instanceIDs, int count,
                                   bool preallocate, LoadProgress* progress);
    // Called holding no lock of this manager: waits until the main thread has integrated everything.
    void FinishThreadedIntegration();
    void ExtractThreadedObjects(AwakeAfterLoadQueue& queue);

    // Main-thread side.
    void IntegrateThreadedObjectsStep(float budgetSeconds);
    Object* IntegrateQueuedObject(SInt32 instanceID);
    void IntegrateAllThreadedObjects();
    bool HasObjectsToIntegrate();

    // Queries for tests and tools.
    bool IsIntegrationAllowed() const { return m_AllowIntegration.load(std::memory_order_acquire); }
    const Remapper& GetRemapper() const { return *m_Remapper; }
    // Under the main lock: (global file index, local file ID) pairs of a file.
    std::vector<std::pair<int, SInt32>> GetGlobalToLocalTable(int fileIndex);

protected:
    // Opens a closed slot for a new path; called by InsertPathName.
    void AddFileSlot();

private:
    using FileIndexTable = std::map<int, SInt32>; // ordered, so lookups bisect
    using ActivationList = std::list<ThreadActivationEntry>;

    SerializedFile* GetSerializedFileByIndex(int fileIndex);
    void RegisterFileExternals(int fileIndex);
    bool IsAcceptedExternalPath(const std::string& path) const;
    const std::string* FindPathRemap(const std::string& path) const;
    void DestroyFileInSlot(int fileIndex);
    void CallAwakeAfterLoad(Object* object);
    SInt32 TopActiveFile() const;

    ThreadActivationEntry& CreateThreadActivationEntry(SInt32 instanceID);
    // Entered with the integration lock held; leaves it released.
    void IntegrateObject(SInt32 instanceID, Object* object);
    void RemoveActivationEntry(ActivationList::iterator entry);
    // Zeroes IDs that are queued or live.
    void SkipLoadedInstanceIDs(SInt32* instanceIDs, int count);
    // Read by this batch already, on the loading thread's queue or whole and live.
    bool IsLoadedDuringBatch(SInt32 instanceID);
    void ClearLoadedDuringBatch();
    // Reads into a fresh queue entry on the loading thread; the main lock is held.
    void ReadIntoActivationEntry(int fileIndex, SInt32 localID, SInt32 instanceID, bool persistent);

    // A refused file as it was when refused: it is tried again (and named
    // again) only once it has changed, so that every load that needs it does
    // not log it afresh.
    struct RefusedFile
    {
        long long size = -1;
        long long modifiedNanoseconds = 0;
        bool operator==(const RefusedFile& other) const
        {
            return size == other.size && modifiedNanoseconds == other.modifiedNanoseconds;
        }
    };
    static RefusedFile StampOf(const std::string& path);

    // Guarded by m_MainLock.
    std::vector<std::unique_ptr<SerializedFile>> m_Files;
    std::map<std::string, RefusedFile> m_Refused;
    std::vector<FileIndexTable> m_GlobalToLocal;
    std::vector<FileIndexTable> m_LocalToGlobal;
    std::unique_ptr<Remapper> m_Remapper;
    // No lock: set at start-up. Sorted by case-insensitive path.
    std::vector<std::pair<std::string, std::string>> m_PathRemap;
    int m_CacheBlockCount;
    std::deque<int> m_ActiveFileStack;
    // Guarded by m_StreamLock.
    std::set<std::string> m_LoadedStreamSet;

    Mutex m_MainLock;
    Mutex m_IntegrationLock;
    Mutex m_StreamLock;
    // Guards m_UnreadableDataPath alone (taken after m_MainLock where both are).
    Mutex m_UnreadableLock;
    std::string m_UnreadableDataPath;

    // Guarded by m_IntegrationLock; read first without it as a hint.
    std::atomic<bool> m_AllowIntegration{false};
    // Guarded by m_IntegrationLock.
    ActivationList m_ActivationQueue;
    std::map<SInt32, ActivationList::iterator> m_ActivationMap;
    std::set<SInt32> m_LoadedDuringBatch;
};

// The process's manager names its files by path.
void CreatePathNamePersistentManager();
PersistentManager& GetPersistentManager();
PersistentManager* GetPersistentManagerPtr();
void DestroyPersistentManager();
