#pragma once

#include "Runtime/foundation/threads/Mutex.h"

#include <cstdint>
#include <vector>

// Downloaded bytes waiting for a web stream's feeding thread.
struct DownloadChunk
{
    static constexpr uint32_t kSize = 0x20000;

    // kSize bytes from the pool.
    uint8_t* data = nullptr;
    // Bytes used.
    uint32_t fill = 0;
};

// The process-wide store of chunk buffers: a buffer given back is kept for
// the next download while the pool holds at most kMaxPooled of them.
// m_Mutex guards m_Free.
class DownloadChunkPool
{
public:
    static constexpr size_t kMaxPooled = 4;

    DownloadChunkPool() = default;
    ~DownloadChunkPool();
    DownloadChunkPool(const DownloadChunkPool&) = delete;
    DownloadChunkPool& operator=(const DownloadChunkPool&) = delete;

    // The most recently returned buffer, else a new one; null when memory
    // cannot be had.
    uint8_t* Take();
    void Return(uint8_t* buffer);
    // Runtime clean-up.
    void FreeAll();
    size_t GetPooledCount();

private:
    Mutex m_Mutex;
    std::vector<uint8_t*> m_Free;
};

DownloadChunkPool& GetDownloadChunkPool();
