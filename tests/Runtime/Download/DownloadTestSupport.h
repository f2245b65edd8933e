#pragma once

#include "Runtime/Download/FileStream.h"
#include "Runtime/foundation/memory/DynamicHeapAllocator.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "tests/support/WebArchiveWriter.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace downloadtest
{
// Bytes that compress a little but not to nothing.
inline std::vector<uint8_t> PatternBytes(size_t size, uint32_t seed)
{
    std::vector<uint8_t> bytes(size);
    uint32_t state = seed * 2654435761u + 1;
    for (size_t i = 0; i < size; ++i)
    {
        state = state * 1103515245u + 12345u;
        bytes[i] = uint8_t((state >> 16) % 16 + 'a');
    }
    return bytes;
}

inline std::vector<WebArchiveFile> SampleFiles()
{
    return {{"CAB-first", PatternBytes(150000, 1)}, {"CAB-second", PatternBytes(90000, 2)}};
}

// Feeds the bytes in pieces of the given sizes, the last size repeating.
inline void FeedInPieces(FileStream& stream, const std::vector<uint8_t>& bytes, const std::vector<uint32_t>& pieces)
{
    size_t offset = 0;
    for (size_t i = 0; offset < bytes.size(); ++i)
    {
        const uint32_t piece = uint32_t(std::min<size_t>(pieces[std::min(i, pieces.size() - 1)], bytes.size() - offset));
        stream.FeedData(bytes.data() + offset, piece);
        offset += piece;
    }
}

// The bytes of a listed file, read back from its blocks.
inline std::vector<uint8_t> BytesOf(const FileEntry& file)
{
    std::vector<uint8_t> bytes;
    for (uint32_t o = file.start; o < file.end; ++o)
        bytes.push_back(file.blocks[o / 102400][o % 102400]);
    return bytes;
}

// Everything the engine's allocators hand out now.
inline size_t EngineAllocatedBytes()
{
    MemoryManager& manager = GetMemoryManager();
    size_t total = manager.GetFallbackAllocator() != nullptr ? manager.GetFallbackAllocator()->GetAllocatedBytes() : 0;
    for (int i = 0; i < manager.GetAllocatorCount(); ++i)
        total += manager.GetAllocatorAt(i)->GetAllocatedBytes();
    return total;
}
} // namespace downloadtest
