#pragma once

#include "Runtime/foundation/www/WWW.h"

#include <cstdint>
#include <string>

class AssetBundle;
class AsyncCachedNexilWebStream;

// The request scripts make for an asset bundle by URL and version: it first
// opens the bundle from the download cache on the preload thread; when that
// fails it downloads the archive with a platform request that writes it into
// the cache (once the cache's scan has finished), and opens the bundle from
// the cache once the download is committed. A bundle that cannot be opened
// from the cache right after being written is downloaded once more, uncached.
// Its data is available only as an asset bundle.
//
// States: loading from cache (m_CacheLoad), downloading (m_Download), loading
// after download (m_LoadingAfterDownload with m_CacheLoad), done (m_Done, or a
// plain download that succeeded).
//
// Threads: the main thread; the cache load runs on the preload thread and a
// download's web stream on its feeding thread. The last release may come
// from the managed finalizer.
class WWWCached final : public WWW
{
public:
    static constexpr int kRequestType = 2;
    static constexpr double kWaitStepSeconds = 0.05;
    static constexpr const char* kDataAccessError =
        "WWWCached data can only be accessed using the assetBundle property!";

    WWWCached(const char* url, int version, uint32_t crc);

    const uint8_t* GetData() override;
    const uint8_t* GetPartialData() override;
    size_t GetSize() override;
    size_t GetPartialSize() override;
    // 0 while the bundle comes from the cache, else the download's.
    double GetETA() override;
    void LockPartialData() override {}
    void UnlockPartialData() override {}
    // Cancels the download; a bundle the cache load made and nobody took is
    // unloaded with everything loaded from it.
    void Cancel() override;
    // 1 while the bundle comes from the cache, else the download's (0 without).
    float GetProgress() override;
    float GetUploadProgress() override { return 0.0f; }
    // The request's own error, else the download's; null without either.
    const char* GetError() override;
    const char* GetUrl() override { return m_URL.c_str(); }
    // False, after logging the error, when the request has one; else whether
    // the download's data is complete (true without a download).
    bool IsDataReady() override;
    // Turns the download, the preload thread and the platform's requests
    // until the request is done.
    void BlockUntilDone() override;
    int GetType() override { return kRequestType; }
    void SetThreadPriority(int priority) override;
    ~WWWCached() override;
    // The state machine; see the class comment.
    bool IsDownloadingDone() override;

    // Waits until the request is done; the bundle from the plain download's
    // web stream, or the one the cache load opened (which then counts as
    // taken); null when there is none.
    AssetBundle* GetAssetBundle();

    // For tests and diagnostics.
    WWW* GetDownload() const { return m_Download; }
    AsyncCachedNexilWebStream* GetCacheLoad() const { return m_CacheLoad; }
    bool IsLoadingAfterDownload() const { return m_LoadingAfterDownload; }

private:
    void StartDownload(bool cacheIt);
    void ReleaseDownload();
    void ReleaseCacheLoad();
    bool IsBundleFromCache() const;
    bool IsCacheLoadDone() const;

    const std::string m_URL;
    bool m_LoadingAfterDownload = false;
    bool m_Done = false;
    // One reference each.
    WWW* m_Download = nullptr;
    AsyncCachedNexilWebStream* m_CacheLoad = nullptr;
    bool m_BundleTaken = false;
};

// The asset bundle of a web request, for scripts: null until the whole
// response is in; then a cached request's own bundle, or the archive the
// response unpacked into opened as a bundle, checked against the running
// player (asking again gives the same bundle while it lives); the bundle's
// messages quote the request's URL without its credentials. Null, without a
// message, for a response that is not a web archive of ours or whose stream
// failed. Main thread; waits for the stream to finish unpacking.
AssetBundle* ExtractAssetBundle(WWW& request);
