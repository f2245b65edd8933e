#pragma once

#include "Runtime/Download/ArchiveHeader.h"
#include "Runtime/Download/DownloadChunkPool.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/foundation/www/IWebStream.h"

#include <atomic>
#include <cstdint>
#include <list>
#include <string>

class FileStream;

// A download seen as a web archive while it is still coming in. The bytes
// the download delivers (AppendData) are copied into pooled 128 KiB chunks;
// the stream's own feeding thread parses the archive header, creates the
// matching FileStream and feeds it the payload. Once per frame the main
// thread counts the level blocks whose data is complete, so that a caller can
// use the archive before the whole download is in. When the download ends the
// feeding thread checks the length, finishes the FileStream and reports done
// or failed.
//
// Threads: the delivering thread (AppendData), the feeding thread (everything
// that touches the FileStream's data) and the main thread (the per-frame
// update, IsDone, WaitForThread, asset-bundle creation).
//   - m_ChunksMutex guards m_Chunks only; chunks are filled and consumed
//     outside it: the delivering thread only refills the last chunk after
//     taking it out of the list, the feeding thread only takes the first one,
//     and only when it is full or the download has ended.
//   - The global stream mutex (GetWebStreamMutex) guards the list of live
//     streams, every stream's m_RefCount and m_ListNode, and the creation and
//     replacement of m_FileStream; the per-frame update holds it throughout.
//   - The flags are atomics, written by one side and read by the other;
//     m_Error is written once, before m_Failed is set.
// Lock order: the global stream mutex, then a stream's m_ChunksMutex, then a
// FileStream's file-list mutex.
class NexilWebStream final : public IWebStream
{
public:
    // At most this many chunks of one stream are in flight; the delivering
    // thread waits while the feeding thread is behind.
    static constexpr int kMaxOutstandingChunks = 9;
    static constexpr double kPollSeconds = 0.05;
    static constexpr const char* kHeaderError = "Invalid Nexil Web File (Can't parse header).";
    static constexpr const char* kBadLengthError = "Bad file length.";

    // A new stream with its feeding thread running and no reference yet: the
    // caller takes the first one with Retain. cacheURL null (or empty) for a
    // download that does not go to the download cache.
    static NexilWebStream* Create(const char* cacheURL, int cacheVersion, uint32_t expectedCRC);
    // Parses the start of an archive: kHeaderComplete, kHeaderNeedsMoreData
    // when a field runs past end, kNotWebArchive for anything that is not a
    // usable web archive.
    static HeaderResult ParseHeader(ArchiveHeader& header, const uint8_t* data, const uint8_t* end);
    // Main thread, once per frame: the level update of every live stream.
    static void UpdateAllStreamedLevels();
    // Runtime clean-up: stops every live stream's feeding thread and empties
    // the list of live streams. Streams stay owned by their holders.
    static void StopAllStreams();
    // Streams that still need the per-frame update.
    static size_t GetUpdatedStreamCount();

    // IWebStream.
    void Retain() override;
    // The release that drops the last reference stops the feeding thread and
    // frees the stream.
    void Release() override;
    // Called with each new range of downloaded bytes, in order; isLast marks
    // the end of the download. Drops the rest when the stream has failed.
    void AppendData(const uint8_t* data, uint32_t size, bool isLast) override;
    // Failed, or the leading level blocks the header asks for are complete;
    // with an expected CRC also finished, so that the whole payload was checked.
    bool IsDone() override;
    bool HasFailed() override { return m_Failed.load(std::memory_order_acquire); }
    const char* GetError() override;
    const char* GetCacheUrl() override;
    bool IsHeaderParsed() override { return m_HeaderRead.load(std::memory_order_acquire); }
    uint32_t GetCompleteArchiveSize() override;
    void SetFeedingThreadPriority(int priority) override;
    void Stop() override { WaitForThread(); }

    // Waits until the feeding thread has ended (it ends by itself once all
    // data has arrived and been processed), then updates the levels once.
    // Main thread.
    void WaitForThread();
    // Main thread, with the global stream mutex held.
    void UpdateStreamedLevels();

    // Null until the header is parsed. Main thread: read while holding the
    // global stream mutex, or once the stream is done.
    FileStream* GetFileStream() const { return m_FileStream; }
    // Valid once IsHeaderParsed.
    const ArchiveHeader& GetHeader() const { return m_Header; }
    bool IsFinished() const { return m_Finished.load(std::memory_order_acquire); }
    bool AreLevelsReady() const { return m_LevelsReady.load(std::memory_order_acquire); }
    int GetLoadedLevels() const { return m_LoadedLevels; }
    int GetReferenceCount();
    int GetOutstandingChunks() const { return m_OutstandingChunks.load(); }
    uint32_t GetExpectedCRC() const { return m_ExpectedCRC; }
    int GetCacheVersion() const { return m_CacheVersion; }
    // The AssetBundle made from this stream; 0 for none. Main thread.
    int32_t GetAssetBundleID() const { return m_AssetBundleID; }
    void SetAssetBundleID(int32_t instanceID) { m_AssetBundleID = instanceID; }

private:
    NexilWebStream(const char* cacheURL, int cacheVersion, uint32_t expectedCRC);
    ~NexilWebStream() override;

    static void* ThreadMain(void* self);
    void RunFeedingLoop();
    void RunEndOfData();
    void FinishFileStream();
    bool FeedDownloadedData(const uint8_t* data, uint32_t size);
    void CreateFileStream();
    void DeleteFileStream();
    bool AcquireChunk(DownloadChunk& chunk);
    void RecycleChunk(DownloadChunk& chunk);
    // The first error only.
    void Fail(const std::string& error);
    // The global stream mutex is held.
    void LeaveStreamList();

    // Guarded by the global stream mutex.
    std::list<NexilWebStream*>::iterator m_ListNode;
    bool m_InList = false;
    int32_t m_RefCount = 0;

    std::atomic<int32_t> m_OutstandingChunks{0};
    // Fixed at creation.
    const std::string m_CacheURL;
    // Set by the feeding thread when the download is kept in memory after all.
    std::atomic<bool> m_CacheURLDropped{false};
    const int32_t m_CacheVersion;
    const uint32_t m_ExpectedCRC;
    // Main thread.
    int32_t m_LoadedLevels = 0;
    int32_t m_AssetBundleID = 0;
    // Feeding thread.
    int64_t m_BytesFed = 0;

    std::atomic<bool> m_LevelsReady{false};
    std::atomic<bool> m_HeaderRead{false};
    std::atomic<bool> m_StopRequested{false};
    std::atomic<bool> m_AllDataReceived{false};
    std::atomic<bool> m_Finished{false};
    std::atomic<bool> m_Failed{false};
    std::string m_Error;

    // Written by the feeding thread before m_HeaderRead is set.
    ArchiveHeader m_Header;
    Thread m_Thread;
    // Owned; see the global stream mutex.
    FileStream* m_FileStream = nullptr;
    // Guarded by m_ChunksMutex.
    std::list<DownloadChunk> m_Chunks;
    Mutex m_ChunksMutex;
};

// The global stream mutex (recursive).
Mutex& GetWebStreamMutex();

// What web requests use to recognise archives and create streams.
class NexilWebStreamFactory final : public WebStreamFactory
{
public:
    IWebStream::HeaderResult ParseHeader(const uint8_t* begin, const uint8_t* end) override;
    IWebStream* Create(const char* cacheUrl, int cacheVersion, uint32_t crc) override;
};

// Installs NexilWebStreamFactory as the web requests' stream factory.
void InstallNexilWebStreams();
