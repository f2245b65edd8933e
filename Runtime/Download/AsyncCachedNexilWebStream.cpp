/*
 * The two stages meet in m_AssetBundle: Perform leaves the bundle there, and IntegrateMainThread
 * turns it into m_AssetBundleID and clears the pointer. Perform goes through its steps in a fixed
 * order and drops out at the first that fails, leaving a message in m_Error and the pointer null.
 * The files have to be registered before the bundle is looked for, since the lookup asks the
 * persistent manager about the first of them. The main-thread stage runs the same way after a
 * failure and then reports the ID 0.
 */
#include "Runtime/Download/AsyncCachedNexilWebStream.h"

#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Download/CRC32.h"
#include "Runtime/Download/CacheClock.h"
#include "Runtime/Download/CacheFolders.h"
#include "Runtime/Download/CacheInfoFiles.h"
#include "Runtime/Download/CachingManager.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/foundation/files/File.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/files/PathNames.h"
#include "Runtime/foundation/files/WholeFile.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/serialize/PersistentManager.h"

#include <atomic>
#include <memory>
#include <vector>

namespace
{
constexpr size_t kCRCReadSize = 65536;
constexpr int kBundleAwakeMode = 2;
constexpr int kFirstLocalID = 1;
constexpr int kLocalIDBehindPreloadData = 2;
} // namespace

AsyncCachedNexilWebStream::AsyncCachedNexilWebStream(const std::string& url, int version, uint32_t crc)
    : m_URL(url), m_Version(version), m_ExpectedCRC(crc)
{
}

AsyncCachedNexilWebStream::~AsyncCachedNexilWebStream()
{
    // Instance ID 0 marks a bundle that FindOrCreateBundle made and that is still owned here. One
    // that was found through its instance ID belongs to others, and after integration the pointer
    // is null, so neither is freed.
    if (m_AssetBundle != nullptr && m_AssetBundle->GetInstanceID() == 0)
        Object::DestructAndFree(m_AssetBundle);
}

AsyncCachedNexilWebStream* AsyncCachedNexilWebStream::Create(const std::string& url, int version, uint32_t crc)
{
    AsyncCachedNexilWebStream* operation = new AsyncCachedNexilWebStream(url, version, crc);
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

void AsyncCachedNexilWebStream::Perform()
{
    Cache& cache = *GetCachingManager().GetCurrentCache();
    const std::string folder = cache.GetFolder(GetCachePathForURL(m_URL, m_Version), false);
    std::vector<std::string> names;
    // An entry whose file list reads but is empty gets the load error instead of the info error.
    // Past this chain names[0] exists, which FindOrCreateBundle relies on.
    if (folder.empty() || !ReadCacheEntryInfo(folder, nullptr, &names))
        m_Error = kInfoError;
    else if (names.empty())
        m_Error = kLoadError;
    else
    {
        const int64_t now = GetCacheTimeNow();
        // The same time goes to the entry's info file and to the index, so that a later scan,
        // which reads the file, orders and expires the entry as the present index does.
        WriteCacheEntryInfo(folder, names, now);
        cache.UpdateEntryTime(folder, now);

        // From here on the entry cannot be evicted or replaced under the reader.
        auto files = std::make_unique<AssetBundle::CachedFiles>();
        for (const std::string& name : names)
            files->locks.Add(AppendPathName(folder, name));

        // An expected CRC of 0 means no check: the files are not read, and 0 compares equal to 0
        // below.
        const uint32_t crc = m_ExpectedCRC != 0 ? ComputeEntryCRC(folder, names) : 0;
        if (crc != m_ExpectedCRC)
        {
            // The locks are dropped first, so that no descriptor is held on the files being
            // deleted. The cache's index is not told; its record goes when FreeSpace finds the
            // folder missing or AddEntry replaces it.
            files.reset();
            DeleteFileOrDirectory(folder);
            m_Error = FormatString("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load "
                                   "cached AssetBundle",
                                   m_ExpectedCRC, crc);
        }
        else if (RegisterFiles(folder, names) && FindOrCreateBundle(names))
        {
            // The bundle takes over the locks and keeps the files from eviction. On a failed
            // registration or creation the locks end with this block instead.
            files->cacheVersion = m_Version;
            files->fileNames = names;
            m_AssetBundle->SetCachedFiles(std::move(files));
        }
    }
    SetProgress(1.0f);
}

uint32_t AsyncCachedNexilWebStream::ComputeEntryCRC(const std::string& folder, const std::vector<std::string>& names)
{
    // One running state spans all the files, so their order counts but the boundaries between them
    // do not: "ab" then "c" gives the same value as "a" then "bc".
    std::vector<uint8_t> buffer(kCRCReadSize);
    uint32_t crc = CRC32Begin();
    for (const std::string& name : names)
    {
        const std::string path = AppendPathName(folder, name);
        File file;
        if (!file.Open(path, kFileModeRead, 0))
            continue;
        const int64_t length = GetFileLength(path);
        int64_t done = 0;
        // A short read only means another round; a read of nothing ends the file early. With full
        // reads, 150000 bytes come as 65536, 65536 and 18928.
        while (done < length)
        {
            const size_t read = file.Read(buffer.data(), buffer.size());
            if (read == 0)
                break;
            crc = CRC32Update(crc, buffer.data(), read);
            done += int64_t(read);
        }
        file.Close();
    }
    return CRC32End(crc);
}

bool AsyncCachedNexilWebStream::RegisterFiles(const std::string& folder, const std::vector<std::string>& names)
{
    PersistentManager& persistentManager = GetPersistentManager();
    // Held over the whole loop, so that no other thread using this lock can register a name
    // between the check and the registration.
    persistentManager.Lock();
    bool registered = true;
    size_t count = 0;
    for (; count < names.size(); ++count)
    {
        // Files are known by bare name, not by path, so equal names in two different entries clash
        // here. Only this case is fatal; a stream that fails to load leaves m_FatalError false.
        if (persistentManager.IsFileLoaded(names[count]))
        {
            m_Error = kFileClashError;
            m_FatalError = true;
            registered = false;
            break;
        }
        if (!persistentManager.LoadStream(names[count], AppendPathName(folder, names[count])))
        {
            m_Error = kLoadError;
            registered = false;
            break;
        }
    }
    // A failed attempt leaves nothing registered, so that the next one does
    // not find its own files "already loaded".
    if (!registered)
    {
        // count is the index of the file that failed: a failure at index 2 unloads files 0 and 1.
        // The file at count is left alone, as in a clash it belongs to someone else.
        for (size_t i = 0; i < count; ++i)
            persistentManager.UnloadFile(names[i]);
    }
    persistentManager.Unlock();
    return registered;
}

bool AsyncCachedNexilWebStream::FindOrCreateBundle(const std::vector<std::string>& names)
{
    const std::string& firstFile = names[0];
    PersistentManager& persistentManager = GetPersistentManager();
    // When the object at local ID 1 is preload data, the bundle is looked for at 2; otherwise at 1
    // itself.
    const int localID = persistentManager.ClassIDOfObjectInFile(firstFile, kFirstLocalID) == PreloadData::kClassID
                            ? kLocalIDBehindPreloadData
                            : kFirstLocalID;
    if (persistentManager.ClassIDOfObjectInFile(firstFile, localID) == AssetBundle::kClassID)
    {
        Object* object =
            InstanceIDToObjectThreadSafe(persistentManager.InstanceIDForPathAndLocalID(firstFile, localID));
        // The class is checked on the live object before the cast; a missing object or one of
        // another class falls through to creating an empty bundle.
        if (object != nullptr && Object::IsDerivedFromClassID(object->GetCachedClassID(), AssetBundle::kClassID))
            m_AssetBundle = static_cast<AssetBundle*>(object);
    }
    if (m_AssetBundle != nullptr)
        return true;
    // The main thread gives it its instance ID.
    const Object::ClassInfo* info = Object::GetClassInfo(AssetBundle::kClassID);
    Object* object = info != nullptr && info->factory != nullptr
                         ? info->factory(kMemBaseObject, ObjectCreationMode::CreateOnLoadingThread)
                         : nullptr;
    if (object == nullptr)
    {
        m_Error = kLoadError;
        // RegisterFiles has already succeeded at this point, so its work is undone here; the
        // caller does not do it.
        for (const std::string& name : names)
            persistentManager.UnloadFile(name);
        return false;
    }
    m_AssetBundle = static_cast<AssetBundle*>(object);
    m_AssetBundle->Reset();
    m_AssetBundle->AwakeAfterLoadThreaded();
    // Files that carry no bundle object were not built as a bundle for this player.
    m_AssetBundle->m_RuntimeCompatibility = 0;
    return true;
}

void AsyncCachedNexilWebStream::IntegrateMainThread()
{
    // Done even when there is no bundle.
    GetPersistentManager().IntegrateAllThreadedObjects();
    if (m_AssetBundle != nullptr)
    {
        if (m_AssetBundle->GetInstanceID() == 0)
        {
            // The ID is assigned before the main-thread awake. A bundle found in the file already
            // has its ID and skips both.
            Object::AssignRuntimeInstanceID(m_AssetBundle);
            m_AssetBundle->AwakeAfterLoad(kBundleAwakeMode);
        }
        m_AssetBundleID = m_AssetBundle->GetInstanceID();
        // Gives up ownership, so that the destructor does not touch the bundle.
        m_AssetBundle = nullptr;
    }
    // Keeps the writes of the results ahead of the completion that lets others read them.
    std::atomic_thread_fence(std::memory_order_seq_cst);
    Complete(1.0f);
}
