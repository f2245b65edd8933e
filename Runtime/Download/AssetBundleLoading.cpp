/*
 * Opens asset bundles from a web stream, from memory, from a file or from a finished download, and
 * unloads them again. The file path reads everything into memory, the memory path feeds a new web
 * stream, and that stream, like a download's, goes through LoadFromStream. There the stream's
 * files are registered with the persistent manager, then the bundle object is found in the first
 * file or created empty, tied to the stream and checked against the running player. A failed check
 * goes through the same unloading as a normal close, so the stream must be attached before the
 * check runs.
 */
#include "Runtime/Download/AssetBundleLoading.h"

#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Download/AssetBundleCompatibilityHooks.h"
#include "Runtime/Download/FileStream.h"
#include "Runtime/Download/NexilWebStream.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/foundation/files/WholeFile.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/foundation/www/WWW.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/serialize/PersistentManager.h"

#include <cstring>
#include <limits>
#include <set>
#include <vector>

namespace
{
constexpr int kBundleLocalIDs[] = {1, 2};
constexpr const char* kBundleFilePrefixes[] = {"CustomAssetBundle", "CAB"};
constexpr const char* kPlayerFilePrefix = "BuildPlayer-";
constexpr int kCachedDownloadRequestType = 2;

// The compare is cut to the text's length, so a text shorter than the prefix, even an empty one,
// is simply unequal.
bool BeginsWithText(const std::string& text, const char* prefix)
{
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

// The player prefix counts on either of the first two names, the bundle prefixes on the first
// only: a second file named "CAB-1" does not help a first file named "data". An empty list is
// refused here, which is what lets LoadFromStream use files[0] later.
bool LooksLikeBundle(const std::vector<FileEntry>& files)
{
    if (files.empty())
        return false;
    if (BeginsWithText(files[0].name, kPlayerFilePrefix))
        return true;
    if (files.size() >= 2 && BeginsWithText(files[1].name, kPlayerFilePrefix))
        return true;
    for (const char* prefix : kBundleFilePrefixes)
    {
        if (BeginsWithText(files[0].name, prefix))
            return true;
    }
    return false;
}

// The stream remembers its bundle by instance ID, so a bundle destroyed meanwhile gives null here
// instead of a dangling pointer. The class is checked before the cast.
AssetBundle* FindLiveBundle(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = Object::FindLoadedObject(instanceID);
    if (object == nullptr || !Object::IsDerivedFromClassID(object->GetCachedClassID(), AssetBundle::kClassID))
        return nullptr;
    return static_cast<AssetBundle*>(object);
}

// The bundle object stored in the first file, when there is one: at local
// ID 1, or at 2 behind a leading PreloadData.
AssetBundle* FindBundleObject(PersistentManager& persistentManager, const std::string& firstFile)
{
    for (int localID : kBundleLocalIDs)
    {
        // The class stored in the file is asked first, so an object of another class at this ID is
        // passed over without being fetched.
        if (persistentManager.ClassIDOfObjectInFile(firstFile, localID) != AssetBundle::kClassID)
            continue;
        Object* object = PPtr<Object>(persistentManager.InstanceIDForPathAndLocalID(firstFile, localID));
        // Once the file names a bundle at this ID, failing to get it ends the search; the next ID
        // is not tried.
        if (object == nullptr || !Object::IsDerivedFromClassID(object->GetCachedClassID(), AssetBundle::kClassID))
            return nullptr;
        return static_cast<AssetBundle*>(object);
    }
    return nullptr;
}
} // namespace

AssetBundle* AssetBundle::LoadFromStream(NexilWebStream* stream, const std::string& name, bool checkCompatibility)
{
    if (stream == nullptr)
        return nullptr;
    std::vector<FileEntry> files;
    {
        // The list is copied under the stream mutex, and the steps below work on the copy after
        // the lock is gone.
        MutexLock lock(GetWebStreamMutex());
        FileStream* fileStream = stream->GetFileStream();
        if (fileStream == nullptr)
            return nullptr;
        files = fileStream->GetFiles();
    }
    // A corrupted or mismatching download is never opened; its error stays
    // with the stream.
    if (stream->HasFailed())
        return nullptr;
    if (!files.empty())
    {
        // This comes before the check for loaded files: a second request for the same stream would
        // otherwise find its own files registered and be refused. The existing bundle is returned
        // as it is, without another compatibility check.
        if (AssetBundle* existing = FindLiveBundle(stream->GetAssetBundleID()))
            return existing;
    }
    if (!LooksLikeBundle(files))
    {
        ErrorString("The nexil3d file is not a valid asset bundle.");
        return nullptr;
    }

    PersistentManager& persistentManager = GetPersistentManager();
    // Held over both loops, so that the names found free are still free when they are registered.
    // Each way out below has to unlock first.
    persistentManager.Lock();
    // Every name is tested before the first one is registered, so a refusal here has nothing to
    // undo.
    for (const FileEntry& file : files)
    {
        if (persistentManager.IsFileLoaded(file.name))
        {
            persistentManager.Unlock();
            ErrorString(FormatString("The asset bundle '%s' can't be loaded because another asset bundle with the "
                                     "same files are already loaded",
                                     name.c_str())
                            .c_str());
            return nullptr;
        }
    }
    for (size_t i = 0; i < files.size(); ++i)
    {
        // If the third of four files is refused, i is 2 and files 0 and 1 are unloaded again; the
        // fourth was never tried.
        if (persistentManager.LoadMemoryFile(files[i].name, files[i].blocks, files[i].start, files[i].end))
            continue;
        // The files of this attempt go again, so that a later attempt does
        // not find them "already loaded".
        for (size_t registered = 0; registered < i; ++registered)
            persistentManager.UnloadFile(files[registered].name);
        persistentManager.Unlock();
        ErrorString(FormatString("The asset bundle '%s' can't be loaded because it was not built with the right "
                                 "version or build target.",
                                 name.c_str())
                        .c_str());
        return nullptr;
    }
    persistentManager.Unlock();
    return CreateFromLoadedFiles(name, files[0].name, stream, checkCompatibility);
}

AssetBundle* AssetBundle::CreateFromLoadedFiles(const std::string& name, const std::string& firstFile,
                                                NexilWebStream* stream, bool checkCompatibility)
{
    // A null result covers both a first file without a bundle object and one whose object could
    // not be had; both continue with a new, empty bundle.
    AssetBundle* bundle = FindBundleObject(GetPersistentManager(), firstFile);
    if (bundle == nullptr)
    {
        Object* object = Object::Produce(kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        if (object == nullptr)
            return nullptr;
        bundle = static_cast<AssetBundle*>(object);
        bundle->Reset();
        // Set after Reset and the awake call, so that neither can overwrite it. With the check on,
        // such a bundle fails at the runtime flag and null is returned; with the check off, the
        // caller gets the empty bundle.
        bundle->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Files without a bundle object were not built as a bundle for this player.
        bundle->m_RuntimeCompatibility = 0;
    }
    if (stream != nullptr)
    {
        // Must come before the check: UnloadAssetBundle takes the file names from the bundle's
        // stream and would find none without it. The ID given to the stream is what a later
        // LoadFromStream uses to return this same bundle.
        bundle->SetWebStream(stream);
        stream->SetAssetBundleID(bundle->GetInstanceID());
    }
    std::string error;
    if (checkCompatibility && !CheckCompatibility(*bundle, name, error))
    {
        ErrorString(error.c_str());
        UnloadAssetBundle(*bundle, true);
        return nullptr;
    }
    return bundle;
}

bool AssetBundle::CheckCompatibility(const AssetBundle& bundle, const std::string& name, std::string& error)
{
    error.clear();
    const AssetBundleCompatibilityHooks& hooks = GetAssetBundleCompatibilityHooks();

    bool scriptsFailed = false;
    for (const AssetBundleScriptInfo& script : bundle.m_ScriptCompatibility)
    {
        std::string fullClassName;
        uint32_t hash = 0;
        // Without the hook, or for a script that is not loaded, there is nothing to compare with,
        // so the entry passes.
        if (hooks.findScript == nullptr ||
            !hooks.findScript(script.className, script.nameSpace, script.assemblyName, &fullClassName, &hash))
            continue;
        if (hash == script.hash)
            continue;
        WarningString(FormatString("AssetBundle loading failed because the %s script serialization hash does not "
                                   "match. Supported: %08x, loading: %08x\n",
                                   fullClassName.c_str(), hash, script.hash)
                          .c_str());
        scriptsFailed = true;
    }
    // Tested after the loop, so that the log names every mismatching script and not just the
    // first.
    if (scriptsFailed)
    {
        error = FormatString("The asset bundle '%s' could not be loaded because it references scripts that are not "
                             "compatible with the currently loaded ones. Rebuild the AssetBundle to fix this error.",
                             name.c_str());
        return false;
    }

    bool classesFailed = false;
    for (const auto& [classID, bundleHash] : bundle.m_ClassCompatibility)
    {
        // A hash of 0 means the player does not list the class, so it cannot fail the check. With
        // player hash 5, a bundle hash of 5 passes and 6 fails.
        const uint32_t playerHash = hooks.getRuntimeClassHash != nullptr ? hooks.getRuntimeClassHash(classID) : 0;
        if (playerHash == 0 || playerHash == bundleHash)
            continue;
        WarningString(FormatString("AssetBundle loading failed because the %s class serialization hash does not "
                                   "match. Supported: %08x, loading: %08x\n",
                                   Object::ClassIDToString(classID).c_str(), playerHash, bundleHash)
                          .c_str());
        classesFailed = true;
    }
    if (classesFailed)
    {
        error = FormatString("The asset bundle '%s' could not be loaded because it contains run-time classes of "
                             "incompatible version. Rebuild the AssetBundle to fix this error.",
                             name.c_str());
        return false;
    }

    // Reached only when scripts and classes match. The flag is zeroed before a bundle is read, so
    // a file that lacks it ends up here too.
    if (bundle.m_RuntimeCompatibility == 0)
    {
        error = FormatString("The asset bundle '%s' could not be loaded because it is not compatible with this newer "
                             "version of the Nexil runtime. Rebuild the AssetBundle to fix this error.",
                             name.c_str());
        return false;
    }
    return true;
}

void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects)
{
    PreloadManager& preloadManager = GetPreloadManager();
    // Each return below has to release this lock, including the early one for a bundle without
    // files.
    preloadManager.LockPreloading();

    // The names are copied first: destroying the bundle may free its stream.
    std::vector<std::string> files;
    bool hasFiles = false;
    if (NexilWebStream* stream = bundle.GetWebStream())
    {
        MutexLock lock(GetWebStreamMutex());
        FileStream* fileStream = stream->GetFileStream();
        // Only the two in-memory stream kinds supply names here; for any other kind the cached
        // file record is tried next.
        if (fileStream != nullptr && (fileStream->GetStreamKind() == FileStream::kCompressedMemory ||
                                      fileStream->GetStreamKind() == FileStream::kUncompressedMemory))
        {
            hasFiles = true;
            for (const FileEntry& file : fileStream->GetFiles())
                files.push_back(file.name);
        }
    }
    if (!hasFiles)
    {
        if (const AssetBundle::CachedFiles* cached = bundle.GetCachedFiles())
        {
            hasFiles = true;
            files = cached->fileNames;
        }
    }
    if (!hasFiles)
    {
        ErrorString("Resource file has already been unloaded.");
        preloadManager.UnlockPreloading();
        return;
    }

    // Taken now because the loop may destroy the bundle itself, which is an object of its own
    // first file. After the loop only this ID is used, not the reference.
    const int32_t bundleID = bundle.GetInstanceID();
    PersistentManager& persistentManager = GetPersistentManager();
    for (const std::string& file : files)
    {
        if (unloadAllLoadedObjects)
        {
            std::set<SInt32> loaded;
            persistentManager.GetLoadedObjectsOfFile(file, loaded);
            // The set is copied into a vector because the batch call takes a contiguous array and
            // a count.
            const std::vector<int32_t> ids(loaded.begin(), loaded.end());
            DestroyObjectsBatch(ids.data(), ids.size());
        }
        // Done for both modes and after the destruction above, which still needs the file's list
        // of loaded objects. Objects that are kept lose their tie to the file here.
        persistentManager.ForgetObjectsOfFile(file);
    }
    DestroyObjectByInstanceID(bundleID);
    for (const std::string& file : files)
        persistentManager.UnloadFile(file);

    preloadManager.UnlockPreloading();
}

AssetBundle* LoadAssetBundleFromMemory(const uint8_t* data, size_t size, const std::string& name,
                                       bool checkCompatibility)
{
    ArchiveHeader header;
    // AppendData takes a 32-bit size, so a larger buffer is refused before the cast below could
    // cut it. The whole archive is already here, so a header that asks for more data counts as an
    // error as well.
    if (size > std::numeric_limits<uint32_t>::max() ||
        NexilWebStream::ParseHeader(header, data, data + size) != IWebStream::kHeaderComplete)
    {
        ErrorString(FormatString("%s URL: %s", NexilWebStream::kHeaderError, name.c_str()).c_str());
        return nullptr;
    }
    NexilWebStream* stream = NexilWebStream::Create(nullptr, 0, 0);
    // This function's own reference keeps the stream alive through the calls below, whether or not
    // a bundle comes to hold it.
    stream->Retain();
    stream->AppendData(data, uint32_t(size), true);
    // The error state is read only after the stream's thread has finished; before that a failure
    // might not have shown yet.
    stream->WaitForThread();
    AssetBundle* bundle = nullptr;
    if (stream->HasFailed())
        ErrorString(FormatString("%s URL: %s", stream->GetError(), name.c_str()).c_str());
    else
        bundle = AssetBundle::LoadFromStream(stream, name, checkCompatibility);
    // The bundle holds its own reference.
    stream->Release();
    return bundle;
}

AssetBundle* LoadAssetBundleFromFile(const std::string& path, bool checkCompatibility)
{
    std::string bytes;
    if (!ReadStringFromFile(bytes, path))
    {
        ErrorString(FormatString("Failed to open file at path: %s", path.c_str()).c_str());
        return nullptr;
    }
    // The path serves as the bundle's name, so the messages quote it. The bytes are a local buffer
    // that ends with this call.
    return LoadAssetBundleFromMemory(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path,
                                     checkCompatibility);
}

AssetBundle* ExtractAssetBundle(WWW& request)
{
    if (!request.IsDataReady())
        return nullptr;
    // The transfer has ended; the stream may still be unpacking its end.
    request.BlockUntilDone();
    // A cached download answers with the bundle it opened from the download
    // cache, which that request type keeps itself; until the download cache
    // exists there is no such request.
    if (request.GetType() == kCachedDownloadRequestType)
        return nullptr;
    // The player's web streams are NexilWebStreams; any other kind is no archive of ours.
    auto* stream = dynamic_cast<NexilWebStream*>(request.GetWebStream());
    // Reached for a request without a web stream as well, since dynamic_cast turns null into null.
    if (stream == nullptr)
        return nullptr;
    const char* url = request.GetUrl();
    // A request without a URL gives an empty name, because a std::string must not be built from
    // null. The compatibility check is always on for this route.
    return AssetBundle::LoadFromStream(stream, url != nullptr ? url : "", true);
}
