#pragma once

#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/www/DelayedCallScheduler.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

class IWebStream;

// Request headers: name to value.
using WWWHeaders = std::map<std::string, std::string>;

// The base of every web request. The platform request derives from it and
// performs the transfer; the base holds what every request shares: the
// reference count, the error text, the download-cache settings and the feeding
// of a web-archive response into its web stream.
//
// Threads: the platform request may receive data on a thread of its own, so
// the web stream pointer and the thread priority are atomics and the error
// text is guarded by m_ErrorMutex. The reference count may be dropped from any
// thread.
class WWW
{
public:
    // The engine release sent to HTTP servers in "X-Nexil-Version".
    static constexpr const char* kEngineVersionHeader = "X-Nexil-Version";
    static constexpr const char* kEngineVersion = "2.7.4f3";
    static constexpr int kDefaultThreadPriority = 2;
    static constexpr int kSecurityPolicyAccessAllowed = 1;

    WWW(const WWW&) = delete;
    WWW& operator=(const WWW&) = delete;

    virtual const uint8_t* GetData() = 0;
    virtual const uint8_t* GetPartialData() = 0;
    virtual size_t GetSize() = 0;
    virtual size_t GetPartialSize() = 0;
    virtual double GetETA() = 0;
    virtual void LockPartialData() = 0;
    virtual void UnlockPartialData() = 0;
    virtual void Cancel() = 0;
    virtual float GetProgress() = 0;
    virtual float GetUploadProgress() = 0;
    // The request's own error, else a failed web stream's error with the URL;
    // null without error. The text stays valid until the error changes.
    virtual const char* GetError();
    virtual void SetErrorMessage(const std::string& error);
    virtual const char* GetUrl() = 0;
    virtual std::string GetResponseHeaders();
    virtual bool IsDataReady() = 0;
    virtual void BlockUntilDone() = 0;
    virtual int GetSecurityPolicy();
    // 1 for the platform request, 2 for the cached download.
    virtual int GetType() = 0;
    virtual IWebStream* GetWebStream();
    virtual bool IsCached();
    virtual void SetThreadPriority(int priority);
    virtual ~WWW();
    virtual bool IsDownloadingDone() = 0;

    // A new platform request holding one reference, owned by the caller; null
    // when no platform request is installed. postData null with postLength -1
    // means no body.
    static WWW* Create(const char* url, const char* postData, int postLength, const WWWHeaders& headers,
                       bool cached, int cacheVersion, uint32_t crc);

    void Retain();
    // Only while holding a reference; the last release deletes the request.
    void Release();
    int GetReferenceCount() const { return m_RefCount.load(); }

    // What scripts see as done: the web stream's state when there is one.
    bool IsDone();

    // Called by the platform request on every data arrival and once more,
    // with isDone, when the transfer ends.
    void FeedWebStream(bool isDone);

    // The archive size stated in the web stream's header; 0 without a
    // stream, before its header is parsed, or when it states none.
    uint32_t GetStreamArchiveSize();

    // Calls callback(behaviour, userData) in the first pass after Update or
    // LateUpdate, not before the next frame, in which the request is done; the
    // request is retained until then. cleanup (may be null) runs with userData
    // when the wait ends or is cancelled. Main thread only.
    static void CallWhenDone(WWW* request, DelayedFunction callback, Object* behaviour, void* userData,
                             CleanupUserData cleanup);

protected:
    WWW(bool cached, int cacheVersion, uint32_t crc);

    // Null until the first received bytes are recognised as a web archive;
    // set once, by the thread that feeds the request.
    std::atomic<IWebStream*> m_WebStream{nullptr};
    // Feeding thread only.
    bool m_HeaderHandled = false;
    int32_t m_BytesFed = 0;
    // Kept for the derived requests; the base class never reads it.
    int32_t m_Unused = 0;
    Mutex m_ErrorMutex;
    // Guarded by m_ErrorMutex.
    std::string m_Error;
    bool m_Cached;
    int32_t m_CacheVersion;
    // Expected checksum of the archive, 0 for none.
    uint32_t m_CRC;
    std::atomic<int32_t> m_ThreadPriority{kDefaultThreadPriority};
    std::string m_ResponseHeaders;
    std::atomic<int32_t> m_RefCount{1};
};

// The record behind WWW::CallWhenDone; it holds a reference on the request.
struct WWWDelayedCallRecord
{
    WWW* request;
    DelayedFunction callback;
    Object* behaviour;
    void* userData;
    CleanupUserData cleanup;
};

// Creates the platform request; installed by the application shell.
using WWWPlatformFactory = WWW* (*)(const char* url, const char* postData, int postLength,
                                     const WWWHeaders& headers, bool cached, int cacheVersion, uint32_t crc);
// Null (the default) leaves WWW::Create without platform request.
void SetWWWPlatformFactory(WWWPlatformFactory factory);

// Seconds until the rest of totalBytes arrives at the average rate since
// startTime (monotonic seconds); the elapsed time counts as at least 0.1 s.
// Before any byte arrived: 0 when nothing remains, else infinity.
double CalculateEta(int64_t bytesReceived, int64_t totalBytes, double startTime);

// The URL without the user name and password of its authority
// ("http://user:pass@host/x" -> "http://host/x").
std::string RemoveUrlCredentials(const std::string& url);
