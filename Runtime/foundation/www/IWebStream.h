#pragma once

#include <cstdint>

// What a web request needs of the web-archive stream that unpacks a response
// while it downloads. The stream itself (NexilWebStream) belongs to the
// download layer, which installs a WebStreamFactory; until then no response is
// recognised as a web archive and every request stays a plain download.
class IWebStream
{
public:
    // Result of parsing the bytes received so far as an archive header.
    enum HeaderResult
    {
        kHeaderComplete = 0,
        kHeaderNeedsMoreData = 1,
        kNotWebArchive = 2,
    };

    // Reference counted; the release that drops the last reference destroys
    // the stream (its feeding thread included) and frees its memory.
    virtual void Retain() = 0;
    virtual void Release() = 0;

    // Copies the bytes for the feeding thread; isDone marks all data received.
    virtual void AppendData(const uint8_t* bytes, uint32_t length, bool isDone) = 0;
    // True when the stream failed or finished its work on all received data.
    virtual bool IsDone() = 0;
    virtual bool HasFailed() = 0;
    // Only meaningful when HasFailed.
    virtual const char* GetError() = 0;
    // Empty when the download does not go to the cache.
    virtual const char* GetCacheUrl() = 0;
    virtual bool IsHeaderParsed() = 0;
    // The archive's complete size from its parsed header, 0 when it states none.
    virtual uint32_t GetCompleteArchiveSize() = 0;
    // Thread::SetPriority on the feeding thread.
    virtual void SetFeedingThreadPriority(int priority) = 0;
    // Asks the feeding thread to stop, waits for it and makes the completed
    // level blocks loadable. A stream without a feeding thread of its own has
    // nothing to stop.
    virtual void Stop() {}

protected:
    virtual ~IWebStream() = default;
};

// Recognises and creates web streams.
class WebStreamFactory
{
public:
    virtual ~WebStreamFactory() = default;
    // Reads the bytes in [begin, end) only; the caller keeps them.
    virtual IWebStream::HeaderResult ParseHeader(const uint8_t* begin, const uint8_t* end) = 0;
    // A stream with reference count 0 whose feeding thread already runs;
    // cacheUrl is null when the download does not go to the cache. The stream
    // is allocated under the memory label File, 16-byte aligned.
    virtual IWebStream* Create(const char* cacheUrl, int cacheVersion, uint32_t crc) = 0;
};

// Null (the default) means no web archives are recognised.
void SetWebStreamFactory(WebStreamFactory* factory);
WebStreamFactory* GetWebStreamFactory();
