/*
 * Drives one asset bundle request through cache load, download and second cache load, holding a
 * reference to whichever of the two helpers is in use. IsDownloadingDone is the only place that
 * moves the request from one stage to the next, so it has to be called repeatedly; BlockUntilDone
 * keeps the helpers running meanwhile. GetAssetBundle then takes the bundle from the cache load or
 * from the download's web stream, while Cancel unloads one that nobody took.
 */
#include "Runtime/Download/WWWCached.h"

#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Download/AsyncCachedNexilWebStream.h"
#include "Runtime/Download/CachingManager.h"
#include "Runtime/Download/NexilWebStream.h"
#include "Runtime/Download/WWWCachedHooks.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/PPtr.h"

namespace
{
constexpr int kNoPostLength = -1;

// Resolves the ID anew on each call instead of keeping a pointer, so a bundle that is gone gives
// null. The class check is what makes the static cast valid.
AssetBundle* FindBundle(int32_t instanceID)
{
    if (instanceID == 0)
        return nullptr;
    Object* object = PPtr<Object>(instanceID);
    if (object == nullptr || !Object::IsDerivedFromClassID(object->GetCachedClassID(), AssetBundle::kClassID))
        return nullptr;
    return static_cast<AssetBundle*>(object);
}
} // namespace

WWWCached::WWWCached(const char* url, int version, uint32_t crc)
    : WWW(false, version, crc), m_URL(url != nullptr ? url : "")
{
    if (GetCachingManager().IsReady())
        m_CacheLoad = AsyncCachedNexilWebStream::Create(m_URL, m_CacheVersion, m_CRC);
    // Reached with no load when the caching manager is not ready or no load could be created; the
    // download then bypasses the cache.
    if (m_CacheLoad == nullptr)
        StartDownload(false);
}

WWWCached::~WWWCached()
{
    ReleaseCacheLoad();
    ReleaseDownload();
}

void WWWCached::ReleaseDownload()
{
    if (m_Download != nullptr)
        m_Download->Release();
    m_Download = nullptr;
}

void WWWCached::ReleaseCacheLoad()
{
    if (m_CacheLoad != nullptr)
        m_CacheLoad->Release();
    m_CacheLoad = nullptr;
}

// Drops the previous download first, so pointers obtained from it must not be used after this
// call. The stored priority is applied again because each download is a new request.
void WWWCached::StartDownload(bool cacheIt)
{
    ReleaseDownload();
    // Console text must not show credentials.
    PrintConsole("starting www download: %s\n", RemoveUrlCredentials(m_URL).c_str());
    m_Download = WWW::Create(m_URL.c_str(), nullptr, kNoPostLength, WWWHeaders(), cacheIt, m_CacheVersion, m_CRC);
    if (m_Download != nullptr)
        m_Download->SetThreadPriority(m_ThreadPriority.load());
}

const uint8_t* WWWCached::GetData()
{
    ErrorString(kDataAccessError);
    return nullptr;
}

const uint8_t* WWWCached::GetPartialData()
{
    ErrorString(kDataAccessError);
    return nullptr;
}

size_t WWWCached::GetSize()
{
    ErrorString(kDataAccessError);
    return 0;
}

size_t WWWCached::GetPartialSize()
{
    ErrorString(kDataAccessError);
    return 0;
}

bool WWWCached::IsCacheLoadDone() const
{
    return m_CacheLoad != nullptr && m_CacheLoad->IsDone();
}

bool WWWCached::IsBundleFromCache() const
{
    // The flag counts while the second cache load is still running, so progress stays at 1 after
    // the download; the first load counts only once it is done and has a bundle.
    return m_LoadingAfterDownload || (IsCacheLoadDone() && m_CacheLoad->GetAssetBundleID() != 0);
}

double WWWCached::GetETA()
{
    if (IsBundleFromCache() || m_Download == nullptr)
        return 0.0;
    return m_Download->GetETA();
}

float WWWCached::GetProgress()
{
    if (IsBundleFromCache())
        return 1.0f;
    return m_Download != nullptr ? m_Download->GetProgress() : 0.0f;
}

const char* WWWCached::GetError()
{
    {
        MutexLock lock(m_ErrorMutex);
        if (!m_Error.empty())
            return m_Error.c_str();
    }
    // The request's own message goes first because it outlives the download it may have come from.
    return m_Download != nullptr ? m_Download->GetError() : nullptr;
}

bool WWWCached::IsDataReady()
{
    if (const char* error = GetError())
    {
        ErrorString(FormatString("You are trying to load data from a www stream which had the following error when "
                                 "downloading.\n%s",
                                 error)
                        .c_str());
        return false;
    }
    return m_Download != nullptr ? m_Download->IsDataReady() : true;
}

void WWWCached::SetThreadPriority(int priority)
{
    WWW::SetThreadPriority(priority);
    if (m_Download != nullptr)
        m_Download->SetThreadPriority(priority);
}

// Makes at most one transition per call and returns false after it, even when it has just set
// m_Done; the next call then returns true. A cache miss, for example, takes one call to start the
// download and later ones to watch it.
bool WWWCached::IsDownloadingDone()
{
    if (m_Done)
        return true;
    if (m_Download == nullptr)
    {
        if (!IsCacheLoadDone())
            return false;
        if (const int32_t bundleID = m_CacheLoad->GetAssetBundleID())
        {
            AssetBundle* bundle = FindBundle(bundleID);
            // A bundle that has since disappeared still ends the request; GetAssetBundle then
            // finds null.
            if (bundle == nullptr)
                return true;
            std::string error;
            if (AssetBundle::CheckCompatibility(*bundle, RemoveUrlCredentials(m_URL), error))
                return true;
            SetErrorMessage(error);
            m_Done = true;
            // An unusable bundle must not keep its files registered.
            UnloadAssetBundle(*bundle, true);
            return false;
        }
        // A fatal error ends the request here; other failures fall through to a download.
        if (m_CacheLoad->HasFatalError())
        {
            SetErrorMessage(m_CacheLoad->GetError());
            m_Done = true;
        }
        else if (m_LoadingAfterDownload)
        {
            // The entry just written does not open: once more, without the cache.
            m_LoadingAfterDownload = false;
            StartDownload(false);
        }
        else
        {
            Cache* cache = GetCachingManager().GetCurrentCache();
            // Without a current cache, or before its scan has finished, the download is a plain
            // one and the bundle comes from its web stream.
            StartDownload(cache != nullptr && cache->IsScanFinished());
        }
        // Released last, since the branches above still read its error. With it gone, the next
        // call follows m_Download.
        ReleaseCacheLoad();
        return false;
    }

    if (!m_Download->IsDone())
        return false;
    const bool cachedDownload = m_Download->IsCached();
    const char* error = m_Download->GetError();
    if (cachedDownload && error == nullptr)
    {
        // Marks this as the second cache load, so that its failure leads to an uncached download
        // and not to another round through the cache.
        m_LoadingAfterDownload = true;
        PrintConsole("loading from cache: %s\n", RemoveUrlCredentials(m_URL).c_str());
        m_CacheLoad = AsyncCachedNexilWebStream::Create(m_URL, m_CacheVersion, m_CRC);
        if (m_CacheLoad != nullptr)
            ReleaseDownload();
        else
            StartDownload(false);
        return false;
    }
    IWebStream* stream = m_Download->GetWebStream();
    // Tested before the error is reported, so a cached download whose stream failed gets an
    // uncached attempt instead of ending the request.
    if (cachedDownload && stream != nullptr && stream->HasFailed())
    {
        StartDownload(false);
        return false;
    }
    if (error != nullptr)
    {
        // The text comes from the download, so it is passed on before the download is released.
        SetErrorMessage(error);
        m_Done = true;
        ReleaseDownload();
        return false;
    }
    return true;
}

void WWWCached::BlockUntilDone()
{
    while (!WWW::IsDone())
    {
        if (m_Download != nullptr)
        {
            // The download's own wait joins its feeding thread, which ends
            // only once every byte has arrived.
            if (m_Download->IsDataReady())
                m_Download->BlockUntilDone();
            else if (PlatformRequestPump pump = GetPlatformRequestPump())
                pump();
        }
        else if (m_CacheLoad != nullptr)
        {
            // This loop occupies the calling thread, so it has to turn preloading itself for the
            // cache load to move on.
            GetPreloadManager().UpdatePreloading();
        }
        Thread::Sleep(kWaitStepSeconds);
    }
}

void WWWCached::Cancel()
{
    if (m_Download != nullptr)
        m_Download->Cancel();
    // The load must finish first, because only then can its bundle be looked up and unloaded. A
    // bundle already handed out is left to its holder.
    if (m_CacheLoad != nullptr && !m_BundleTaken)
    {
        while (!m_CacheLoad->IsDone())
        {
            GetPreloadManager().UpdatePreloading();
            Thread::Sleep(kWaitStepSeconds);
        }
        if (AssetBundle* bundle = FindBundle(m_CacheLoad->GetAssetBundleID()))
        {
            // Set before unloading, so a second Cancel skips this part.
            m_BundleTaken = true;
            UnloadAssetBundle(*bundle, true);
        }
    }
    m_Done = true;
}

AssetBundle* WWWCached::GetAssetBundle()
{
    BlockUntilDone();
    // Only an uncached download carries the bundle in its own stream; a cached one leads to
    // m_CacheLoad.
    if (m_Download != nullptr && !m_Download->IsCached())
        return ExtractAssetBundle(*m_Download);
    if (m_CacheLoad != nullptr)
    {
        m_BundleTaken = true;
        return FindBundle(m_CacheLoad->GetAssetBundleID());
    }
    return nullptr;
}

AssetBundle* ExtractAssetBundle(WWW& request)
{
    // Checked before blocking, so the wait below is not spent on a response that is still arriving
    // or has failed.
    if (!request.IsDataReady())
        return nullptr;
    request.BlockUntilDone();
    // The type code stands in for a run-time type check and permits the static cast.
    if (request.GetType() == WWWCached::kRequestType)
        return static_cast<WWWCached&>(request).GetAssetBundle();
    // The player's web streams are NexilWebStreams; any other kind is no archive of ours.
    auto* stream = dynamic_cast<NexilWebStream*>(request.GetWebStream());
    if (stream == nullptr)
        return nullptr;
    const char* url = request.GetUrl();
    return AssetBundle::LoadFromStream(stream, RemoveUrlCredentials(url != nullptr ? url : ""), true);
}
