#pragma once

#include "Runtime/foundation/www/IWebStream.h"
#include "Runtime/foundation/www/WWW.h"

#include <string>
#include <vector>

// A platform request without network: the test appends the received bytes and
// says when the transfer is done.
class FakeRequest : public WWW
{
public:
    struct Arguments
    {
        std::string url{};
        const char* postData = nullptr;
        int postLength = 0;
        WWWHeaders headers{};
        bool cached = false;
        int cacheVersion = 0;
        uint32_t crc = 0;
    };

    explicit FakeRequest(const Arguments& arguments, bool* destroyed = nullptr)
        : WWW(arguments.cached, arguments.cacheVersion, arguments.crc), m_Arguments(arguments), m_Destroyed(destroyed)
    {
    }
    ~FakeRequest() override
    {
        if (m_Destroyed)
            *m_Destroyed = true;
    }

    // As the platform request does on every arrival.
    void Receive(const std::string& bytes, bool isDone = false)
    {
        m_Received.insert(m_Received.end(), bytes.begin(), bytes.end());
        m_DownloadDone = isDone;
        FeedWebStream(isDone);
    }

    const Arguments& GetArguments() const { return m_Arguments; }
    int GetLockDepth() const { return m_LockDepth; }
    int GetLockCount() const { return m_LockCount; }
    void SetDownloadDone(bool done) { m_DownloadDone = done; }
    int32_t GetThreadPriorityField() const { return m_ThreadPriority.load(); }

    const uint8_t* GetData() override { return m_Received.data(); }
    const uint8_t* GetPartialData() override { return m_Received.data(); }
    size_t GetSize() override { return m_Received.size(); }
    size_t GetPartialSize() override { return m_Received.size(); }
    double GetETA() override { return 0.0; }
    void LockPartialData() override
    {
        ++m_LockDepth;
        ++m_LockCount;
    }
    void UnlockPartialData() override { --m_LockDepth; }
    void Cancel() override {}
    float GetProgress() override { return 0.0f; }
    float GetUploadProgress() override { return 0.0f; }
    const char* GetUrl() override { return m_Arguments.url.c_str(); }
    bool IsDataReady() override { return m_DownloadDone; }
    void BlockUntilDone() override {}
    int GetType() override { return 1; }
    bool IsDownloadingDone() override { return m_DownloadDone; }

private:
    Arguments m_Arguments;
    bool* m_Destroyed;
    std::vector<uint8_t> m_Received;
    bool m_DownloadDone = false;
    int m_LockDepth = 0;
    int m_LockCount = 0;
};

class FakeWebStream : public IWebStream
{
public:
    std::string cacheUrl;
    bool hasCacheUrl = false;
    int cacheVersion = -1;
    uint32_t crc = 0;
    int references = 0;
    bool* destroyed = nullptr;
    std::string appended;
    int appendCalls = 0;
    bool allReceived = false;
    bool done = false;
    bool failed = false;
    std::string error;
    bool headerParsed = false;
    uint32_t archiveSize = 0;
    std::vector<int> priorities;

    void Retain() override { ++references; }
    void Release() override
    {
        if (references <= 1)
        {
            if (destroyed)
                *destroyed = true;
            delete this;
            return;
        }
        --references;
    }
    void AppendData(const uint8_t* bytes, uint32_t length, bool isDone) override
    {
        ++appendCalls;
        appended.append(reinterpret_cast<const char*>(bytes), length);
        allReceived = allReceived || isDone;
    }
    bool IsDone() override { return done || failed; }
    bool HasFailed() override { return failed; }
    const char* GetError() override { return error.c_str(); }
    const char* GetCacheUrl() override { return cacheUrl.c_str(); }
    bool IsHeaderParsed() override { return headerParsed; }
    uint32_t GetCompleteArchiveSize() override { return archiveSize; }
    void SetFeedingThreadPriority(int priority) override { priorities.push_back(priority); }
};

// Recognises responses that start with "ARCHIVE\0"; answers "needs more" while
// fewer bytes than the signature, or no NUL, have arrived.
class FakeWebStreamFactory : public WebStreamFactory
{
public:
    static constexpr const char kSignature[] = "ARCHIVE";

    std::vector<std::string> parsed;
    FakeWebStream* created = nullptr;
    bool* streamDestroyed = nullptr;

    IWebStream::HeaderResult ParseHeader(const uint8_t* begin, const uint8_t* end) override
    {
        const std::string bytes(reinterpret_cast<const char*>(begin), reinterpret_cast<const char*>(end));
        parsed.push_back(bytes);
        const size_t nul = bytes.find('\0');
        if (nul == std::string::npos)
            return IWebStream::kHeaderNeedsMoreData;
        return bytes.compare(0, nul, kSignature) == 0 ? IWebStream::kHeaderComplete
                                                       : IWebStream::kNotWebArchive;
    }
    IWebStream* Create(const char* cacheUrl, int cacheVersion, uint32_t crc) override
    {
        created = new FakeWebStream;
        created->hasCacheUrl = cacheUrl != nullptr;
        created->cacheUrl = cacheUrl ? cacheUrl : "";
        created->cacheVersion = cacheVersion;
        created->crc = crc;
        created->destroyed = streamDestroyed;
        return created;
    }
};

// Installs a seam for the lifetime of a test.
class ScopedWebStreamFactory
{
public:
    explicit ScopedWebStreamFactory(WebStreamFactory* factory) { SetWebStreamFactory(factory); }
    ~ScopedWebStreamFactory() { SetWebStreamFactory(nullptr); }
    ScopedWebStreamFactory(const ScopedWebStreamFactory&) = delete;
    ScopedWebStreamFactory& operator=(const ScopedWebStreamFactory&) = delete;
};
