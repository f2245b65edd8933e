/*
 * Moves downloaded archive bytes from the receiving side to a feeding thread, which parses the
 * header, picks a file stream and feeds it the payload. AppendData packs the bytes into pooled
 * chunks, RunFeedingLoop takes them off the front of the queue, and a cap on outstanding chunks
 * slows the producer down. Meanwhile UpdateStreamedLevels compares the processed size with the
 * level ends from the header and marks the stream ready. The global web stream mutex covers the
 * stream list, the reference counts and the replacement of m_FileStream; failure and completion
 * cross threads as atomic flags.
 */
#include "Runtime/Download/NexilWebStream.h"

#include "Runtime/Download/CompressedFileStream.h"
#include "Runtime/Download/DiskCacheStreamHooks.h"
#include "Runtime/Download/LzmaAllocator.h"
#include "Runtime/Download/UncompressedFileStream.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/startup/RuntimeInitializeAndCleanup.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace
{
constexpr int kStreamAlignment = 16;

// The live streams that still need the per-frame update; guarded by the
// global stream mutex.
std::list<NexilWebStream*> s_Streams;

void CleanupWebStreams()
{
    // The streams go first: their feeding threads return chunks to the pool, and their decoders
    // may hold the shared dictionary.
    NexilWebStream::StopAllStreams();
    GetDownloadChunkPool().FreeAll();
    FreeSharedLzmaDictionary();
}

RegisterRuntimeInitializeAndCleanup s_WebStreamCleanup(nullptr, &CleanupWebStreams, 0);

NexilWebStreamFactory s_Factory;
} // namespace

Mutex& GetWebStreamMutex()
{
    // Built on first use, so it is ready even when another file's static initialisation asks for
    // it.
    static Mutex s_Mutex;
    return s_Mutex;
}

NexilWebStream::NexilWebStream(const char* cacheURL, int cacheVersion, uint32_t expectedCRC)
    : m_CacheURL(cacheURL != nullptr ? cacheURL : ""), m_CacheVersion(cacheVersion), m_ExpectedCRC(expectedCRC)
{
}

NexilWebStream* NexilWebStream::Create(const char* cacheURL, int cacheVersion, uint32_t expectedCRC)
{
    // Raw memory plus placement new; Release undoes the pair with an explicit destructor call and
    // MemFree, so a plain delete must not be used on a stream.
    void* memory = MemAlloc(sizeof(NexilWebStream), kMemFile, kStreamAlignment, __FILE__, __LINE__);
    NexilWebStream* stream = new (memory) NexilWebStream(cacheURL, cacheVersion, expectedCRC);
    stream->m_Thread.SetName("NexilWebStream");
    stream->m_Thread.Run(&ThreadMain, stream);
    MutexLock lock(GetWebStreamMutex());
    s_Streams.push_back(stream);
    stream->m_ListNode = std::prev(s_Streams.end());
    stream->m_InList = true;
    return stream;
}

NexilWebStream::~NexilWebStream()
{
    // Out of the list first, so that the per-frame update never meets a
    // stream being torn down.
    {
        MutexLock lock(GetWebStreamMutex());
        LeaveStreamList();
    }
    m_StopRequested.store(true, std::memory_order_release);
    // The thread uses both the file stream and the chunks, so it must have ended before either is
    // released.
    m_Thread.WaitForExit(true);
    DeleteFileStream();
    for (DownloadChunk& chunk : m_Chunks)
        RecycleChunk(chunk);
    m_Chunks.clear();
}

void NexilWebStream::Retain()
{
    MutexLock lock(GetWebStreamMutex());
    ++m_RefCount;
}

void NexilWebStream::Release()
{
    bool destroy = false;
    {
        MutexLock lock(GetWebStreamMutex());
        destroy = --m_RefCount <= 0;
    }
    // Destroyed outside the lock: the destructor takes the same mutex and waits for the feeding
    // thread, which may itself be waiting for that mutex in CreateFileStream.
    if (destroy)
    {
        this->~NexilWebStream();
        MemFree(this, kMemFile);
    }
}

int NexilWebStream::GetReferenceCount()
{
    MutexLock lock(GetWebStreamMutex());
    return m_RefCount;
}

// The caller must hold the global stream mutex. A second call does nothing, which lets a stream
// that has already left the list be destroyed normally.
void NexilWebStream::LeaveStreamList()
{
    if (!m_InList)
        return;
    s_Streams.erase(m_ListNode);
    m_InList = false;
}

size_t NexilWebStream::GetUpdatedStreamCount()
{
    MutexLock lock(GetWebStreamMutex());
    return s_Streams.size();
}

void NexilWebStream::StopAllStreams()
{
    // Each stream is held while its thread is waited for outside the lock: a
    // feeding thread may need the lock to create its file stream.
    std::vector<NexilWebStream*> streams;
    {
        MutexLock lock(GetWebStreamMutex());
        for (NexilWebStream* stream : s_Streams)
        {
            // This extra reference keeps the stream alive if its owner releases it during the
            // wait; the last loop gives it back.
            ++stream->m_RefCount;
            stream->m_StopRequested.store(true, std::memory_order_release);
            streams.push_back(stream);
        }
    }
    for (NexilWebStream* stream : streams)
        stream->m_Thread.WaitForExit(true);
    {
        MutexLock lock(GetWebStreamMutex());
        for (NexilWebStream* stream : streams)
            stream->LeaveStreamList();
    }
    for (NexilWebStream* stream : streams)
        stream->Release();
}

// Fills the last chunk before starting another: with 100 bytes free and 250 to store, the first
// pass copies 100 and the rest goes into a new chunk. The chunk being filled is out of the queue,
// so the copy needs no lock and the feeding thread cannot take it half written. Calls must not
// overlap, or the order of the bytes would be lost.
void NexilWebStream::AppendData(const uint8_t* data, uint32_t size, bool isLast)
{
    while (size > 0)
    {
        DownloadChunk chunk;
        m_ChunksMutex.Lock();
        if (m_Chunks.empty() || m_Chunks.back().fill == DownloadChunk::kSize)
        {
            m_ChunksMutex.Unlock();
            if (!AcquireChunk(chunk))
                break;
        }
        else
        {
            chunk = m_Chunks.back();
            m_Chunks.pop_back();
            m_ChunksMutex.Unlock();
        }
        const uint32_t piece = std::min(DownloadChunk::kSize - chunk.fill, size);
        std::memcpy(chunk.data + chunk.fill, data, piece);
        chunk.fill += piece;
        data += piece;
        size -= piece;
        MutexLock lock(m_ChunksMutex);
        m_Chunks.push_back(chunk);
    }
    // Set only after the last chunk is back in the queue, since the feeding thread treats this
    // flag plus an empty queue as the end of the data.
    if (isLast)
        m_AllDataReceived.store(true, std::memory_order_release);
}

bool NexilWebStream::AcquireChunk(DownloadChunk& chunk)
{
    // The slot is reserved before the comparison and given back when the cap is exceeded. The wait
    // ends when the feeding thread recycles a chunk or the stream fails.
    while (m_OutstandingChunks.fetch_add(1) + 1 > kMaxOutstandingChunks)
    {
        m_OutstandingChunks.fetch_sub(1);
        if (HasFailed())
            return false;
        Thread::Sleep(kPollSeconds);
    }
    chunk.data = GetDownloadChunkPool().Take();
    chunk.fill = 0;
    if (chunk.data == nullptr)
    {
        m_OutstandingChunks.fetch_sub(1);
        return false;
    }
    return true;
}

void NexilWebStream::RecycleChunk(DownloadChunk& chunk)
{
    m_OutstandingChunks.fetch_sub(1);
    GetDownloadChunkPool().Return(chunk.data);
    chunk.data = nullptr;
}

// A failure counts as done, so that callers stop waiting and ask for the error. Without an
// expected CRC the needed levels are enough; with one, the feeding thread must also have finished
// the file stream.
bool NexilWebStream::IsDone()
{
    if (HasFailed())
        return true;
    if (m_ExpectedCRC == 0)
        return AreLevelsReady();
    return IsFinished() && AreLevelsReady();
}

const char* NexilWebStream::GetError()
{
    return HasFailed() ? m_Error.c_str() : "";
}

// Gives an empty string once the download has fallen back to memory.
const char* NexilWebStream::GetCacheUrl()
{
    return m_CacheURLDropped.load(std::memory_order_acquire) ? "" : m_CacheURL.c_str();
}

uint32_t NexilWebStream::GetCompleteArchiveSize()
{
    return IsHeaderParsed() ? m_Header.completeSize : 0;
}

void NexilWebStream::SetFeedingThreadPriority(int priority)
{
    m_Thread.SetPriority(priority);
}

void NexilWebStream::Fail(const std::string& error)
{
    if (HasFailed())
        return;
    // The text is written before the flag is published and is left alone by later failures, which
    // is why GetError can hand out a pointer to it.
    m_Error = error;
    m_Failed.store(true, std::memory_order_release);
}

void NexilWebStream::WaitForThread()
{
    m_Thread.WaitForExit(false);
    MutexLock lock(GetWebStreamMutex());
    // Brings the level state up to date at once instead of leaving it to the next per-frame
    // update.
    UpdateStreamedLevels();
}

void NexilWebStream::UpdateAllStreamedLevels()
{
    MutexLock lock(GetWebStreamMutex());
    for (auto it = s_Streams.begin(); it != s_Streams.end();)
    {
        // The stream may leave the list.
        NexilWebStream* stream = *it++;
        stream->UpdateStreamedLevels();
    }
}

// The caller must hold the global stream mutex, which keeps the feeding thread from deleting
// m_FileStream during the call and guards the stream list.
void NexilWebStream::UpdateStreamedLevels()
{
    if (HasFailed() || m_FileStream == nullptr)
        return;
    const int count = int(m_Header.levelBlocks.size());
    int level = m_LoadedLevels;
    if (count == 0)
    {
        // Nothing to stream level by level: usable once complete.
        if (IsFinished())
        {
            m_LevelsReady.store(true, std::memory_order_release);
            LeaveStreamList();
        }
        return;
    }
    if (level >= count)
        return;
    const uint32_t processed = m_FileStream->GetProcessedSize();
    // With level ends at 100, 250 and 400 and 300 bytes processed, the level becomes 2. Several
    // levels can be passed in one update.
    while (level < count && processed >= m_Header.levelBlocks[size_t(level)].uncompressedEnd)
        ++level;
    if (level == m_LoadedLevels)
        return;

    // The casts rely on the kind matching the class that CreateFileStream made.
    switch (m_FileStream->GetStreamKind())
    {
    case FileStream::kCompressedMemory:
        if (!static_cast<CompressedFileStreamMemory*>(m_FileStream)->TryReadDirectory(true))
            return;
        break;
    case FileStream::kUncompressedMemory:
        if (!static_cast<UncompressedFileStream*>(m_FileStream)->TryReadDirectory(true))
            return;
        break;
    default:
        // A cache entry is usable only once it is committed.
        if (!IsFinished())
            return;
        break;
    }
    // Recorded only after the directory was read or the entry finished; the early returns above
    // leave the old value, so the next update tries again.
    m_LoadedLevels = level;
    m_LevelsReady.store(uint32_t(level) >= m_Header.levelsNeeded, std::memory_order_release);
    if (level == count)
        LeaveStreamList();
}

void* NexilWebStream::ThreadMain(void* self)
{
    static_cast<NexilWebStream*>(self)->RunFeedingLoop();
    return nullptr;
}

void NexilWebStream::RunFeedingLoop()
{
    while (!m_StopRequested.load(std::memory_order_acquire))
    {
        // Read before the queue is looked at. If the flag was set and the queue is then empty,
        // nothing more can come; read the other way round, a chunk added in between would be
        // missed.
        const bool allDataReceived = m_AllDataReceived.load(std::memory_order_acquire);
        for (;;)
        {
            m_ChunksMutex.Lock();
            if (m_Chunks.empty())
            {
                m_ChunksMutex.Unlock();
                if (!allDataReceived)
                    break;
                RunEndOfData();
                return;
            }
            // A partly filled chunk may still grow.
            if (!allDataReceived && m_Chunks.front().fill < DownloadChunk::kSize)
            {
                m_ChunksMutex.Unlock();
                break;
            }
            DownloadChunk chunk = m_Chunks.front();
            m_Chunks.pop_front();
            m_ChunksMutex.Unlock();
            // Fed outside the chunk lock, so that AppendData is not held up by decompression or
            // disk writes.
            const bool fed = FeedDownloadedData(chunk.data, chunk.fill);
            RecycleChunk(chunk);
            if (!fed)
                return;
        }
        Thread::Sleep(kPollSeconds);
    }
    // Reached when a stop was requested. The file stream gets its chance to release resources, but
    // m_Finished stays unset.
    if (m_FileStream != nullptr)
        m_FileStream->Finish();
}

void NexilWebStream::RunEndOfData()
{
    if (m_FileStream == nullptr)
    {
        // The download ended before a header arrived: it never becomes an
        // archive, and must not stay undecided.
        Fail(kHeaderError);
        return;
    }
    // If 1000 bytes are announced and 900 arrive, the stream fails here. Finish still runs first;
    // a disk-cache stream does not commit then, because its sizes differ.
    if (m_FileStream->GetProcessedSize() != m_FileStream->GetTotalSize() && !HasFailed())
    {
        m_FileStream->Finish();
        Fail(kBadLengthError);
        m_Finished.store(true, std::memory_order_release);
        return;
    }
    FinishFileStream();
}

void NexilWebStream::FinishFileStream()
{
    m_FileStream->Finish();
    if (m_FileStream->HasError())
        Fail(m_FileStream->GetError());
    // Published last: UpdateStreamedLevels takes this flag as the sign that a cache entry has been
    // committed, so Finish and any error must come before it.
    m_Finished.store(true, std::memory_order_release);
}

bool NexilWebStream::FeedDownloadedData(const uint8_t* data, uint32_t size)
{
    if (!IsHeaderParsed())
    {
        // The whole header must lie in the first chunk.
        if (ParseHeader(m_Header, data, data + size) != kHeaderComplete)
        {
            Fail(kHeaderError);
            m_StopRequested.store(true, std::memory_order_release);
            size = 0;
        }
        else
        {
            // Only payload goes on from here: a first chunk of 1000 bytes with a 60-byte header
            // leaves 940 to feed.
            data += m_Header.headerSize;
            size -= m_Header.headerSize;
            // Set after m_Header is filled in, because other methods read the header once this
            // flag is up.
            m_HeaderRead.store(true, std::memory_order_release);
        }
    }
    bool createdNow = false;
    if (m_FileStream == nullptr && IsHeaderParsed())
    {
        CreateFileStream();
        createdNow = true;
    }
    if (size > 0 && m_FileStream != nullptr)
    {
        m_FileStream->FeedData(data, size);
        if (m_FileStream->HasError())
        {
            bool recovered = false;
            const int kind = m_FileStream->GetStreamKind();
            // The retry is possible only with the first chunk, whose bytes are still at hand.
            // Later on, earlier chunks have been recycled and could not be fed again to a new
            // stream.
            if (createdNow && (kind == FileStream::kCompressedDiskCache || kind == FileStream::kUncompressedDiskCache))
            {
                // A cache entry that cannot take the first data: keep the
                // download in memory instead, uncached.
                m_FileStream->Finish();
                DeleteFileStream();
                // Must come before CreateFileStream, which would otherwise choose the disk cache
                // again.
                m_CacheURLDropped.store(true, std::memory_order_release);
                CreateFileStream();
                m_FileStream->FeedData(data, size);
                recovered = !m_FileStream->HasError();
            }
            if (!recovered)
            {
                // The error text is copied before Finish runs, so the first cause is the one
                // reported.
                Fail(m_FileStream->GetError());
                m_FileStream->Finish();
                return false;
            }
        }
    }
    m_BytesFed += size;
    return true;
}

void NexilWebStream::CreateFileStream()
{
    MutexLock lock(GetWebStreamMutex());
    if (!IsHeaderParsed())
        return;
    const bool cached = !m_CacheURL.empty() && !m_CacheURLDropped.load(std::memory_order_relaxed);
    FileStream* stream = nullptr;
    if (cached)
    {
        if (DiskCacheFileStreamFactory factory = GetDiskCacheFileStreamFactory())
            stream = factory(m_Header.compressed, m_CacheURL, m_CacheVersion);
        // No factory, or one that gives null, also means an uncached download, and GetCacheUrl
        // then reports that.
        if (stream == nullptr)
            m_CacheURLDropped.store(true, std::memory_order_release);
    }
    if (stream == nullptr)
    {
        if (m_Header.compressed)
            stream = new CompressedFileStreamMemory();
        else
            stream = new UncompressedFileStream();
    }
    // Both plain kinds derive from UncompressedFileStream.
    if (!m_Header.compressed)
        static_cast<UncompressedFileStream*>(stream)->SetTotalSize(m_Header.GetUncompressedPayloadSize());
    stream->SetExpectedCRC(m_ExpectedCRC);
    // Assigned last, once the stream is fully set up, since the level update uses it as soon as it
    // is not null.
    m_FileStream = stream;
}

void NexilWebStream::DeleteFileStream()
{
    // Deleted under the lock, because the level update on another thread may be using the stream.
    MutexLock lock(GetWebStreamMutex());
    delete m_FileStream;
    m_FileStream = nullptr;
}

IWebStream::HeaderResult NexilWebStreamFactory::ParseHeader(const uint8_t* begin, const uint8_t* end)
{
    // The parsed fields are thrown away; only the verdict on the bytes is wanted, and no stream is
    // created.
    ArchiveHeader header;
    return NexilWebStream::ParseHeader(header, begin, end);
}

IWebStream* NexilWebStreamFactory::Create(const char* cacheUrl, int cacheVersion, uint32_t crc)
{
    return NexilWebStream::Create(cacheUrl, cacheVersion, crc);
}

void InstallNexilWebStreams()
{
    // The factory has static storage, so the registered pointer stays valid without an owner.
    SetWebStreamFactory(&s_Factory);
}
