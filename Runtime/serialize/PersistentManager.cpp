/*
 * Turns instance IDs into objects read from serialized files, and back into references a file can
 * store. A request goes from instance ID through the remapper to a file index and local ID, then
 * to GetSerializedFileByIndex, which opens the file on first use and numbers its externals. While
 * an object is read, its file sits on top of the active-file stack, and both reference-translating
 * methods work relative to that top. Slots outlive their files: unloading empties a slot, and its
 * index stays with the same path.
 */
#include "Runtime/serialize/PersistentManager.h"

#include "Runtime/foundation/files/CurrentDirectory.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/foundation/strings/StringComparison.h"
#include "Runtime/objects/Object.h"
#include "Runtime/serialize/ResourceImage.h"
#include "Runtime/serialize/TransferFlags.h"

#include <algorithm>
#include <atomic>
#include <sys/stat.h>

namespace
{
PersistentManager* s_PersistentManager = nullptr;

// Floor that ReserveLowInstanceIDs puts under the highest mapped ID.
constexpr SInt32 kLowInstanceIDReserve = 10000;

// Names of built-in resource files, compared without regard to ASCII case.
const char* const kBuiltinResourceFileNames[] = {
    "library/nexil default resources",
    "library/nexil_web_old",
    "library/nexil editor resources",
};

// Beside a serialized file, in slot order; the last one is streamed.
const char* const kResourceImageExtensions[kResourceImageCount] = {"resG", "res", "resS"};

bool IsBuiltinResourceFile(const std::string& name)
{
    for (const char* builtin : kBuiltinResourceFileNames)
        if (StrICmp(name.c_str(), builtin) == 0)
            return true;
    return false;
}

// The remap table is sorted with this order and matched with StrICmp equality; both must use the
// same comparison or the binary search misses entries.
bool LessCaseInsensitive(const std::string& a, const std::string& b)
{
    return StrICmp(a.c_str(), b.c_str()) < 0;
}

// A file that exists but whose header the reader refused (damaged, cut short,
// or not a serialized file at all) is named, as a damaged table is: the
// objects it should hold are missing without any other trace.
void ReportRejectedHeader(const SerializedFile& file, const std::string& path)
{
    if (file.WasRejectedByItsHeader())
        LogString(FormatString("Failed to read file '%s' because it is corrupted.", path.c_str()).c_str(), 0,
                  __FILE__, __LINE__, kLogModeError);
}
} // namespace

// Stores the finished share of the batch times scale: with total 4, scale 0.5 and done going from
// 0 to 1, the target becomes 0.125. Done is capped at total, so extra counts cannot push the value
// past scale. A total of zero would divide zero by zero, so 1 is stored instead.
void LoadProgress::Add(float count)
{
    done = std::min(done + count, total);
    // The target is polled by the main thread while a loading thread advances it.
    if (target != nullptr)
        std::atomic_ref<float>(*target).store(total == 0.0f ? 1.0f : done * scale / total, std::memory_order_release);
}

PersistentManager::PersistentManager(int cacheBlockCount)
    : m_Remapper(std::make_unique<Remapper>()), m_CacheBlockCount(cacheBlockCount)
{
    s_PersistentManager = this;
}

PersistentManager::~PersistentManager()
{
    {
        // Files go first and the remapper after them, under the main lock. The block ends before
        // the mutex itself is destroyed with the other members.
        MutexLock lock(m_MainLock);
        for (size_t i = 0; i < m_Files.size(); ++i)
            m_Files[i].reset();
        m_Remapper.reset();
    }
    // Both global pointers are cleared only if they still name this manager, so destroying an
    // older one leaves its successor installed.
    if (s_PersistentManager == this)
        s_PersistentManager = nullptr;
    if (GetPersistentStore() == this)
        SetPersistentStore(nullptr);
}

// The three tables grow together, because a file index is used on all of them without a further
// size check.
void PersistentManager::AddFileSlot()
{
    m_Files.emplace_back();
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
}

// Gives -1 when no object is being read, which the reference translators take as having no file to
// work from.
SInt32 PersistentManager::TopActiveFile() const
{
    return m_ActiveFileStack.empty() ? -1 : m_ActiveFileStack.back();
}

// The binary search yields the first entry not less than the path, so equality still has to be
// tested. The result points into the table and is good only until SetPathRemap next changes it.
const std::string* PersistentManager::FindPathRemap(const std::string& path) const
{
    const auto it = std::lower_bound(m_PathRemap.begin(), m_PathRemap.end(), path,
                                     [](const auto& entry, const std::string& key)
                                     { return LessCaseInsensitive(entry.first, key); });
    if (it != m_PathRemap.end() && StrICmp(it->first.c_str(), path.c_str()) == 0)
        return &it->second;
    return nullptr;
}

void PersistentManager::SetPathRemap(const std::string& path, const std::string& target)
{
    const auto it = std::lower_bound(m_PathRemap.begin(), m_PathRemap.end(), path,
                                     [](const auto& entry, const std::string& key)
                                     { return LessCaseInsensitive(entry.first, key); });
    const bool exists = it != m_PathRemap.end() && StrICmp(it->first.c_str(), path.c_str()) == 0;
    // An empty target removes the redirection, and does nothing if there was none.
    if (target.empty())
    {
        if (exists)
            m_PathRemap.erase(it);
        return;
    }
    // A path already redirected keeps its first target.
    if (!exists)
        m_PathRemap.insert(it, std::make_pair(path, target));
}

// Returns the open file of a slot, opening it on first request. Null covers an index out of range
// (such as the -1 of an unmapped place), an unnamed index, a file not on disk, and one that was
// refused and has not changed since. It works on the tables guarded by the main lock, so the
// caller holds it.
SerializedFile* PersistentManager::GetSerializedFileByIndex(int fileIndex)
{
    if (fileIndex < 0 || size_t(fileIndex) >= m_Files.size())
        return nullptr;
    if (m_Files[fileIndex] != nullptr)
        return m_Files[fileIndex].get();

    const std::string name = PathIndexToPathName(fileIndex);
    if (name.empty())
        return nullptr;
    const std::string* remapped = FindPathRemap(name);
    // A redirection target is used exactly as registered; only unredirected names are made
    // absolute.
    const std::string absolutePath = remapped != nullptr ? *remapped : PathToAbsolutePath(name);
    if (!IsFileCreated(absolutePath))
        return nullptr;

    // The stamp is taken before the read. If the file is replaced during a failed attempt, the
    // stored stamp no longer matches and the next request tries again.
    const RefusedFile stamp = StampOf(absolutePath);
    const auto refused = m_Refused.find(absolutePath);
    if (refused != m_Refused.end() && refused->second == stamp)
        return nullptr;

    const bool builtin = IsBuiltinResourceFile(name);
    // A slot stays null when its companion file does not exist; the position in the array tells
    // which kind of image it is.
    ResourceImage* images[kResourceImageCount] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < kResourceImageCount; ++i)
    {
        const std::string imagePath = AppendPathNameExtension(absolutePath, kResourceImageExtensions[i]);
        if (IsFileCreated(imagePath))
            images[i] = new ResourceImage(imagePath, i == kStreamingResourceImage);
    }

    auto file = std::make_unique<SerializedFile>();
    if (!file->InitializeRead(absolutePath, images, kCacheBlockSize, UInt32(m_CacheBlockCount),
                              builtin ? UInt32(kIsBuiltinResourcesFile) : 0u, 0))
    {
        ReportRejectedHeader(*file, absolutePath);
        m_Refused[absolutePath] = stamp;
        MutexLock lock(m_UnreadableLock);
        // Only the first refused path is kept until TakeUnreadableDataPath collects it; later ones
        // are logged but do not overwrite it.
        if (m_UnreadableDataPath.empty())
            m_UnreadableDataPath = absolutePath;
        return nullptr;
    }
    m_Refused.erase(absolutePath);
    // The file must be in its slot before its externals are registered, since
    // RegisterFileExternals reads it from there.
    m_Files[fileIndex] = std::move(file);
    RegisterFileExternals(fileIndex);
    return m_Files[fileIndex].get();
}

// Size and modification time together identify a file's state; 12 seconds and 5 nanoseconds become
// 12000000005. If stat fails, the default size of -1 remains, which no existing file has.
PersistentManager::RefusedFile PersistentManager::StampOf(const std::string& path)
{
    RefusedFile stamp;
    struct stat info;
    if (stat(path.c_str(), &info) == 0)
    {
        stamp.size = (long long)info.st_size;
        stamp.modifiedNanoseconds = (long long)info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec;
    }
    return stamp;
}

std::string PersistentManager::TakeUnreadableDataPath()
{
    MutexLock lock(m_UnreadableLock);
    std::string path;
    // The swap empties the member, so the next refused file is recorded again.
    path.swap(m_UnreadableDataPath);
    return path;
}

// Decides whether a name found inside a file may be registered as an external. A redirected path
// is accepted whatever its form, because its target was set by the program and not by the file.
bool PersistentManager::IsAcceptedExternalPath(const std::string& path) const
{
    if (FindPathRemap(path) != nullptr)
        return true;
    if (!path.empty() && (path[0] == '/' || path[0] == '\\'))
        return false;
    size_t begin = 0;
    // Whole components are compared, split at either slash: "a/../b" is refused while "a..b"
    // passes. After a trailing slash begin equals the path's size, and the last component is
    // simply empty.
    while (begin <= path.size())
    {
        size_t end = path.find_first_of("/\\", begin);
        if (end == std::string::npos)
            end = path.size();
        if (path.compare(begin, end - begin, "..") == 0 && end - begin == 2)
            return false;
        begin = end + 1;
    }
    return true;
}

// Fills both index tables of a freshly opened file. Local file IDs count from 1 in the order of
// the external list, and 0 is the file itself: the second external gets 2. Externals are given an
// index here but are not opened.
void PersistentManager::RegisterFileExternals(int fileIndex)
{
    // Registering a path adds slots, so the tables are indexed afresh each time.
    SerializedFile& file = *m_Files[fileIndex];
    // The reference to the file survives slots being added, because the vector holds pointers and
    // the file itself does not move.
    for (size_t i = 0; i < file.GetExternalRefCount(); ++i)
    {
        const FileIdentifier& external = file.GetExternalRef(i);
        // Names from a file stay inside the data folder: anything else is a missing external.
        if (!IsAcceptedExternalPath(external.pathName))
        {
            LogString(FormatString("The external file '%s' named by '%s' is outside the data folder and is ignored.",
                                   external.pathName.c_str(), PathIndexToPathName(fileIndex).c_str())
                          .c_str(),
                      0, __FILE__, __LINE__, kLogModeError);
            // The skipped entry still uses up its number, so the externals after it keep the IDs
            // stored in the file. A reference through the missing number later resolves to 0.
            continue;
        }
        const int global = InsertFileIdentifier(external, true);
        m_GlobalToLocal[fileIndex][global] = SInt32(i + 1);
        m_LocalToGlobal[fileIndex][SInt32(i + 1)] = global;
    }
    // Written after the loop, so that a file listed among its own externals still maps to local ID
    // 0.
    m_GlobalToLocal[fileIndex][fileIndex] = 0;
    m_LocalToGlobal[fileIndex][0] = fileIndex;
}

// Closes the file but keeps the slot, its path and the remapper's entries, so the same index and
// instance IDs hold when the file is opened again. The tables are cleared because reopening fills
// them from the new external list.
void PersistentManager::DestroyFileInSlot(int fileIndex)
{
    m_Files[fileIndex].reset();
    m_GlobalToLocal[fileIndex].clear();
    m_LocalToGlobal[fileIndex].clear();
}

std::vector<std::pair<int, SInt32>> PersistentManager::GetGlobalToLocalTable(int fileIndex)
{
    MutexLock lock(m_MainLock);
    if (fileIndex < 0 || size_t(fileIndex) >= m_GlobalToLocal.size())
        return {};
    return {m_GlobalToLocal[fileIndex].begin(), m_GlobalToLocal[fileIndex].end()};
}

// Registers the path if it is new but opens nothing, so an ID can be had before the file exists.
SInt32 PersistentManager::InstanceIDForPathAndLocalID(const std::string& path, SInt32 localID)
{
    MutexLock lock(m_MainLock);
    const int index = InsertPathName(path, true);
    return m_Remapper->InstanceIDFromSerializedObjectIdentifier(index, localID);
}

// May open the file to read its table. Gives -1 when the file cannot be opened or does not hold
// the local ID.
int PersistentManager::ClassIDOfObjectInFile(const std::string& path, SInt32 localID)
{
    MutexLock lock(m_MainLock);
    SerializedFile* file = GetSerializedFileByIndex(InsertPathName(path, true));
    if (file == nullptr || !file->IsAvailable(localID))
        return -1;
    return file->GetClassIDOfObject(localID);
}

SerializedFile* PersistentManager::GetSerializedFile(const std::string& path)
{
    return GetSerializedFileByIndex(InsertPathName(path, true));
}

bool PersistentManager::IsFileLoaded(const std::string& path)
{
    MutexLock lock(m_MainLock);
    // Asking with create off keeps a mere query from registering the path; an unknown path gives
    // -1.
    const int index = InsertPathName(path, false);
    return index != -1 && m_Files[index] != nullptr;
}

void PersistentManager::CallAwakeAfterLoad(Object* object)
{
    object->AwakeAfterLoad(kDidLoadFromDisk);
}

// Loads one object at once and wakes it before returning. If a loading thread has already queued
// the object, that one is integrated and no second read takes place. Null means the ID is
// unmapped, has no file, or could not be read.
Object* PersistentManager::LoadObject(SInt32 instanceID)
{
    MutexLock lock(m_MainLock);
    bool queued = false;
    {
        MutexLock integration(m_IntegrationLock);
        queued = m_ActivationMap.count(instanceID) != 0;
    }
    if (queued)
    {
        // An entry still being read must not be read a second time under the same ID.
        return IntegrateQueuedObject(instanceID);
    }

    Remapper::SerializedObjectIdentifier place;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, place) || place.first == -1)
        return nullptr;
    SerializedFile* file = GetSerializedFileByIndex(place.first);
    if (file == nullptr)
        return nullptr;

    Object* object = nullptr;
    // References met during the read are relative to this file, and
    // LocalIdentifierInFileToInstanceID finds it on top of the stack. The entry is popped before
    // the awake, so that whatever the awake does is not taken as part of this read.
    m_ActiveFileStack.push_back(place.first);
    file->ReadObject(place.second, instanceID, 0, true, nullptr, nullptr, &object);
    m_ActiveFileStack.pop_back();
    if (object != nullptr)
        CallAwakeAfterLoad(object);
    return object;
}

bool PersistentManager::ReloadFromDisk(Object* object)
{
    MutexLock lock(m_MainLock);
    const SInt32 instanceID = object->GetInstanceID();
    Remapper::SerializedObjectIdentifier place;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, place))
    {
        LogString("Trying to reload asset from disk that is not stored on disk", 0, __FILE__, __LINE__, kLogModeError,
                  instanceID);
        return false;
    }
    SerializedFile* file = place.first != -1 ? GetSerializedFileByIndex(place.first) : nullptr;
    if (file == nullptr)
    {
        LogString("Trying to reload asset but can't find object on disk", 0, __FILE__, __LINE__, kLogModeError,
                  instanceID);
        return false;
    }
    // ReadObject is handed the live object here, where LoadObject hands it null, so the data goes
    // into the existing instance.
    Object* target = object;
    m_ActiveFileStack.push_back(place.first);
    file->ReadObject(place.second, instanceID, 0, true, nullptr, nullptr, &target);
    m_ActiveFileStack.pop_back();
    CallAwakeAfterLoad(object);
    return true;
}

// Tells whether LoadObject could be expected to produce the object, without loading it. Queued
// objects and those read by the running batch count at once; otherwise the file must list the
// local ID under a known class that is not abstract. The file may be opened to find out.
bool PersistentManager::IsObjectAvailable(SInt32 instanceID)
{
    {
        // This lock is released before the main lock is requested; holding it across would reverse
        // the lock order.
        MutexLock integration(m_IntegrationLock);
        if (m_ActivationMap.count(instanceID) != 0 || m_LoadedDuringBatch.count(instanceID) != 0)
            return true;
    }
    MutexLock lock(m_MainLock);
    Remapper::SerializedObjectIdentifier place;
    if (!m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, place) || place.first == -1)
        return false;
    SerializedFile* file = GetSerializedFileByIndex(place.first);
    if (file == nullptr || !file->IsAvailable(place.second))
        return false;
    const Object::ClassInfo* info = Object::GetClassInfo(file->GetClassIDOfObject(place.second));
    return info != nullptr && !info->isAbstract;
}

// Resolves a reference as stored in the file being read. With file 3 on top of the stack, file ID
// 0 means file 3 itself, while file ID 2 is looked up in file 3's table and may give global index
// 7. A zero local ID, an empty stack or an unknown file ID gives 0, the null reference.
SInt32 PersistentManager::LocalIdentifierInFileToInstanceID(const LocalSerializedObjectIdentifier& identifier)
{
    MutexLock lock(m_MainLock);
    if (identifier.localIdentifierInFile == 0)
        return 0;
    const SInt32 top = TopActiveFile();
    if (top < 0)
        return 0;
    int global = top;
    if (identifier.localSerializedFileIndex != 0)
    {
        const FileIndexTable& table = m_LocalToGlobal[top];
        const auto it = table.find(identifier.localSerializedFileIndex);
        if (it == table.end())
            return 0;
        global = it->second;
    }
    return m_Remapper->InstanceIDFromSerializedObjectIdentifier(global, identifier.localIdentifierInFile);
}

// The reverse of LocalIdentifierInFileToInstanceID: expresses an instance ID relative to the file
// on top of the stack. An unmapped ID, a zero ID or an empty stack gives a default identifier.
LocalSerializedObjectIdentifier PersistentManager::InstanceIDToLocalIdentifierInFile(SInt32 instanceID)
{
    MutexLock lock(m_MainLock);
    LocalSerializedObjectIdentifier result;
    Remapper::SerializedObjectIdentifier place;
    const SInt32 top = TopActiveFile();
    if (instanceID == 0 || top < 0 || !m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, place))
        return result;
    FileIndexTable& globalToLocal = m_GlobalToLocal[top];
    const auto it = globalToLocal.find(place.first);
    SInt32 fileID = 0;
    if (it != globalToLocal.end())
    {
        fileID = it->second;
    }
    else
    {
        SerializedFile* file = m_Files[top].get();
        if (file == nullptr)
            return result;
        // The target's file is not yet an external of this one, so it is appended. Since IDs count
        // from 1, the new list length is its ID: after two externals the third gets 3. Both tables
        // are updated to match.
        file->AddExternalRef(PathIndexToFileIdentifier(place.first));
        fileID = SInt32(file->GetExternalRefCount());
        globalToLocal[place.first] = fileID;
        m_LocalToGlobal[top][fileID] = place.first;
    }
    result.localSerializedFileIndex = fileID;
    result.localIdentifierInFile = place.second;
    return result;
}

// Cuts the tie between an instance ID and its place on disk. Mode 1 also marks the entry destroyed
// in the file's table, so GetObjectsOfLoadedFile no longer lists it. A live object that is not
// persistent is left alone.
void PersistentManager::ForgetObject(SInt32 instanceID, int mode)
{
    Object* object = Object::FindLoadedObject(instanceID);
    if (object != nullptr && !object->IsPersistent())
        return;
    MutexLock lock(m_MainLock);
    Remapper::SerializedObjectIdentifier place;
    // The place must be looked up before RemoveInstanceID drops the mapping.
    if (mode == 1 && m_Remapper->InstanceIDToSerializedObjectIdentifier(instanceID, place))
    {
        if (SerializedFile* file = GetSerializedFileByIndex(place.first))
            file->MarkObjectDestroyed(place.second);
    }
    m_Remapper->RemoveInstanceID(instanceID);
    if (object != nullptr)
        object->SetIsPersistent(false);
}

// Drops the ID mappings only: the file stays open and its live objects stay alive. False means the
// path was never registered.
bool PersistentManager::ForgetObjectsOfFile(const std::string& path)
{
    MutexLock lock(m_MainLock);
    const int index = InsertPathName(path, false);
    if (index == -1)
        return false;
    m_Remapper->RemoveFile(index);
    return true;
}

void PersistentManager::GetObjectsOfLoadedFile(const char* path, std::vector<StoredObjectInfo>& out)
{
    MutexLock lock(m_MainLock);
    const int index = InsertPathName(path, true);
    SerializedFile* file = GetSerializedFileByIndex(index);
    if (file == nullptr)
        return;
    for (const ObjectInfo& info : file->GetObjectTable())
    {
        if (info.isDestroyed != 0)
            continue;
        StoredObjectInfo stored;
        stored.classID = info.classID;
        // Each listed object gets an instance ID here if it had none, so the caller can load it by
        // that ID later.
        stored.instanceID = m_Remapper->InstanceIDFromSerializedObjectIdentifier(index, info.pathID);
        out.push_back(stored);
    }
}

// Adds to the set without clearing it, and takes only mapped IDs whose object is live now.
void PersistentManager::GetLoadedObjectsOfFile(const std::string& path, std::set<SInt32>& out)
{
    MutexLock lock(m_MainLock);
    const int index = InsertPathName(path, false);
    if (index == -1)
        return;
    for (SInt32 id : m_Remapper->GetInstanceIDsOfFile(index))
        if (Object::FindLoadedObject(id) != nullptr)
            out.insert(id);
}

// Opens streamPath in the slot named path, so references to path find the stream's contents. A
// file already in the slot is closed before the new one is tried, so after a failure the slot is
// empty.
bool PersistentManager::LoadStream(const std::string& path, const std::string& streamPath)
{
    MutexLock lock(m_MainLock);
    const int index = InsertPathName(path, true);
    if (m_Files[index] != nullptr)
    {
        LogString("Tryng to load a stream which is already loaded.", 0, __FILE__, __LINE__, kLogModeError);
        // The replaced file would leak and its tables would describe the new one.
        DestroyFileInSlot(index);
    }
    if (!IsFileCreated(streamPath))
        return false;
    auto file = std::make_unique<SerializedFile>();
    if (!file->InitializeRead(streamPath, nullptr, kCacheBlockSize, UInt32(m_CacheBlockCount),
                              kLoadedFromSerializedFile, 0))
    {
        ReportRejectedHeader(*file, streamPath);
        return false;
    }
    // The mark keeps UnloadUnusedSerializedFiles from closing the file.
    file->SetIsStreamFile(true);
    m_Files[index] = std::move(file);
    RegisterFileExternals(index);
    MutexLock streams(m_StreamLock);
    m_LoadedStreamSet.insert(path);
    return true;
}

// Like LoadStream, but reads from memory blocks; a path naming a built-in resource file adds that
// flag to the options.
bool PersistentManager::LoadMemoryFile(const std::string& path, UInt8** blocks, UInt32 readOffset, UInt32 size)
{
    MutexLock lock(m_MainLock);
    const int index = InsertPathName(path, true);
    if (m_Files[index] != nullptr)
    {
        LogString("Tryng to load a stream which is already loaded.", 0, __FILE__, __LINE__, kLogModeError);
        DestroyFileInSlot(index);
    }
    UInt32 options = kLoadedFromSerializedFile;
    if (IsBuiltinResourceFile(path))
        options |= kIsBuiltinResourcesFile;
    auto file = std::make_unique<SerializedFile>();
    if (!file->InitializeReadFromMemory(path, blocks, size, readOffset, options))
        return false;
    m_Files[index] = std::move(file);
    RegisterFileExternals(index);
    MutexLock streams(m_StreamLock);
    m_LoadedStreamSet.insert(path);
    return true;
}

bool PersistentManager::IsStreamLoaded(const std::string& path)
{
    MutexLock streams(m_StreamLock);
    return m_LoadedStreamSet.count(path) != 0;
}

void PersistentManager::UnloadFile(const std::string& path)
{
    MutexLock lock(m_MainLock);
    const int index = InsertPathName(path, false);
    if (index == -1 || m_Files[index] == nullptr)
        return;
    DestroyFileInSlot(index);
    MutexLock streams(m_StreamLock);
    m_LoadedStreamSet.erase(path);
}

void PersistentManager::UnloadUnusedSerializedFiles()
{
    MutexLock lock(m_MainLock);
    int unloaded = 0;
    int kept = 0;
    for (size_t i = 0; i < m_Files.size(); ++i)
    {
        SerializedFile* file = m_Files[i].get();
        if (file == nullptr)
            continue;
        // These cannot be opened again from the slot's own path, so they are kept. The others come
        // back through GetSerializedFileByIndex at the next request.
        if (file->IsMemoryFile() || file->IsStreamFile())
        {
            ++kept;
            continue;
        }
        DestroyFileInSlot(int(i));
        ++unloaded;
    }
    PrintConsole("Unloading %d Unused Serialized files (Serialized files now loaded: %d / Dirty serialized files: "
                 "%d)\n",
                 unloaded, kept, 0);
}

void PersistentManager::ReserveLowInstanceIDs()
{
    {
        MutexLock lock(m_MainLock);
        // Only ever raised: lowering the highest ID could hand out IDs already in use. From
        // exactly 10000, the next preallocated range starts at 10002.
        if (m_Remapper->GetHighestMappedID() < kLowInstanceIDReserve)
            m_Remapper->SetHighestMappedID(kLowInstanceIDReserve);
    }
    Object::ReserveRuntimeInstanceIDs();
}

// Needs a live manager; GetPersistentManagerPtr is the one to use where there may be none.
PersistentManager& GetPersistentManager()
{
    return *s_PersistentManager;
}

PersistentManager* GetPersistentManagerPtr()
{
    return s_PersistentManager;
}

void DestroyPersistentManager()
{
    // Deleting null does nothing, so this may be called when no manager exists.
    delete s_PersistentManager;
    s_PersistentManager = nullptr;
}
