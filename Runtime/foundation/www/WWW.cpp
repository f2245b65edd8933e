#include "Runtime/foundation/www/WWW.h"

#include "Runtime/foundation/time/MonotonicClock.h"
#include "Runtime/foundation/www/IWebStream.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace
{
// Installed once by the application shell before the first request.
std::atomic<WWWPlatformFactory> s_PlatformFactory{nullptr};

constexpr const char* kErrorUrlSeparator = " URL: ";
// Enough time for the rate not to jump around on the first arrivals.
constexpr double kMinimumEtaElapsedSeconds = 0.1;
// The wait is checked again in every qualifying pass until it is cancelled.
constexpr float kRepeatEveryPass = -1.0f;
constexpr int kWaitForRequestMode = kDelayedCallNotBeforeNextFrame | kDelayedCallAfterUpdatePasses;

bool StartsWithHttp(const char* url)
{
    // Covers "https" too; shorter URLs cannot be HTTP.
    return url != nullptr && url[0] == 'h' && url[1] == 't' && url[2] == 't' && url[3] == 'p';
}

bool IsRecordOf(void* callUserData, void* record)
{
    return callUserData == record;
}

void WWWDelayedCallRecordCleanup(void* userData)
{
    WWWDelayedCallRecord* record = static_cast<WWWDelayedCallRecord*>(userData);
    if (record->request)
        record->request->Release();
    if (record->cleanup)
        record->cleanup(record->userData);
    delete record;
}

void WWWDelayedCallCheck(Object* object, void* userData)
{
    WWWDelayedCallRecord* record = static_cast<WWWDelayedCallRecord*>(userData);
    if (record->request && !record->request->IsDone())
        return;
    record->callback(object, record->userData);
    // Runs the record cleanup, which frees the record.
    if (DelayedCallScheduler* scheduler = GetDelayedCallScheduler())
        scheduler->CancelCallDelayed(object, WWWDelayedCallCheck, IsRecordOf, record);
}
} // namespace

WWW::WWW(bool cached, int cacheVersion, uint32_t crc) : m_Cached(cached), m_CacheVersion(cacheVersion), m_CRC(crc)
{
}

WWW::~WWW()
{
    if (IWebStream* stream = m_WebStream.load())
        stream->Release();
}

const char* WWW::GetError()
{
    MutexLock lock(m_ErrorMutex);
    if (!m_Error.empty())
        return m_Error.c_str();
    IWebStream* stream = m_WebStream.load();
    if (stream == nullptr || !stream->HasFailed())
        return nullptr;
    // Scripts and logs show this text: credentials in the URL stay out of it.
    const char* streamError = stream->GetError();
    const char* url = GetUrl();
    m_Error = streamError ? streamError : "";
    m_Error += kErrorUrlSeparator;
    m_Error += RemoveUrlCredentials(url ? url : "");
    return m_Error.c_str();
}

void WWW::SetErrorMessage(const std::string& error)
{
    MutexLock lock(m_ErrorMutex);
    m_Error = error;
}

std::string WWW::GetResponseHeaders()
{
    return m_ResponseHeaders;
}

int WWW::GetSecurityPolicy()
{
    return kSecurityPolicyAccessAllowed;
}

IWebStream* WWW::GetWebStream()
{
    return m_WebStream.load();
}

bool WWW::IsCached()
{
    if (IWebStream* stream = m_WebStream.load())
    {
        const char* cacheUrl = stream->GetCacheUrl();
        return cacheUrl != nullptr && cacheUrl[0] != '\0';
    }
    return m_Cached;
}

void WWW::SetThreadPriority(int priority)
{
    // Stored before the stream is looked at: a stream created meanwhile
    // reads the new priority itself.
    m_ThreadPriority.store(priority);
    if (IWebStream* stream = m_WebStream.load())
        stream->SetFeedingThreadPriority(priority);
}

WWW* WWW::Create(const char* url, const char* postData, int postLength, const WWWHeaders& headers, bool cached,
                 int cacheVersion, uint32_t crc)
{
    const WWWPlatformFactory factory = s_PlatformFactory.load();
    if (factory == nullptr)
        return nullptr;
    WWWHeaders requestHeaders(headers);
    if (StartsWithHttp(url))
        requestHeaders[kEngineVersionHeader] = kEngineVersion;
    return factory(url, postData, postLength, requestHeaders, cached, cacheVersion, crc);
}

void WWW::Retain()
{
    m_RefCount.fetch_add(1);
}

void WWW::Release()
{
    if (m_RefCount.fetch_sub(1) == 1)
        delete this;
}

bool WWW::IsDone()
{
    if (IWebStream* stream = m_WebStream.load())
        return stream->IsDone();
    return IsDownloadingDone();
}

void WWW::FeedWebStream(bool isDone)
{
    if (!m_HeaderHandled)
    {
        WebStreamFactory* factory = GetWebStreamFactory();
        IWebStream::HeaderResult result = IWebStream::kNotWebArchive;
        if (factory)
        {
            LockPartialData();
            const uint8_t* begin = GetPartialData();
            const size_t size = GetPartialSize();
            result = begin ? factory->ParseHeader(begin, begin + size) : IWebStream::kHeaderNeedsMoreData;
            UnlockPartialData();
        }
        if (result == IWebStream::kNotWebArchive)
            m_HeaderHandled = true;
        else if (result == IWebStream::kHeaderComplete)
        {
            IWebStream* stream =
                m_Cached ? factory->Create(GetUrl(), m_CacheVersion, m_CRC) : factory->Create(nullptr, 0, m_CRC);
            if (stream)
            {
                stream->Retain();
                m_WebStream.store(stream);
                stream->SetFeedingThreadPriority(m_ThreadPriority.load());
            }
            m_HeaderHandled = true;
        }
    }

    IWebStream* stream = m_WebStream.load();
    if (stream == nullptr)
        return;
    LockPartialData();
    const uint8_t* data = GetPartialData();
    const size_t size = GetPartialSize();
    // Partial data only grows; the stream takes 32-bit lengths.
    const size_t end = std::min<size_t>(size, size_t(std::numeric_limits<int32_t>::max()));
    const size_t fed = size_t(m_BytesFed);
    const uint32_t length = data && end > fed ? uint32_t(end - fed) : 0;
    stream->AppendData(length ? data + fed : nullptr, length, isDone);
    m_BytesFed = int32_t(fed + length);
    UnlockPartialData();
}

uint32_t WWW::GetStreamArchiveSize()
{
    IWebStream* stream = m_WebStream.load();
    if (stream == nullptr || !stream->IsHeaderParsed())
        return 0;
    return stream->GetCompleteArchiveSize();
}

void WWW::CallWhenDone(WWW* request, DelayedFunction callback, Object* behaviour, void* userData,
                       CleanupUserData cleanup)
{
    WWWDelayedCallRecord* record = new WWWDelayedCallRecord{request, callback, behaviour, userData, cleanup};
    if (request)
        request->Retain();
    DelayedCallScheduler* scheduler = GetDelayedCallScheduler();
    if (scheduler == nullptr)
    {
        // Nothing would ever run the wait: give the reference and the user
        // data back at once.
        WWWDelayedCallRecordCleanup(record);
        return;
    }
    scheduler->CallDelayed(WWWDelayedCallCheck, behaviour, 0.0f, record, kRepeatEveryPass, WWWDelayedCallRecordCleanup,
                           kWaitForRequestMode);
}

void SetWWWPlatformFactory(WWWPlatformFactory factory)
{
    s_PlatformFactory.store(factory);
}

double CalculateEta(int64_t bytesReceived, int64_t totalBytes, double startTime)
{
    double elapsed = GetMonotonicSeconds() - startTime;
    if (elapsed < kMinimumEtaElapsedSeconds)
        elapsed = kMinimumEtaElapsedSeconds;
    const double remaining = totalBytes > bytesReceived ? double(totalBytes - bytesReceived) : 0.0;
    if (bytesReceived <= 0)
        return remaining == 0.0 ? 0.0 : std::numeric_limits<double>::infinity();
    const double rate = double(bytesReceived) / elapsed;
    return remaining / rate;
}

std::string RemoveUrlCredentials(const std::string& url)
{
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos)
        return url;
    const size_t authorityBegin = scheme + 3;
    const size_t authorityEnd = url.find_first_of("/?#", authorityBegin);
    const size_t authorityLength =
        (authorityEnd == std::string::npos ? url.size() : authorityEnd) - authorityBegin;
    // A password may itself hold '@'; the host follows the last one.
    const size_t at = url.rfind('@', authorityBegin + authorityLength);
    if (at == std::string::npos || at < authorityBegin || at >= authorityBegin + authorityLength)
        return url;
    return url.substr(0, authorityBegin) + url.substr(at + 1);
}
