#pragma once

#include "Runtime/foundation/memory/MemoryLabel.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace motive
{
namespace memory
{
// Where every record of the animation runtime gets its memory. The caller
// passes one in, so one record can live on the heap, in a chain of large
// blocks freed at once, or inside a block someone else owns. Alignment is a
// power of two. No destructor slot: allocators are owned by value.
class Allocator
{
public:
    virtual void* Allocate(size_t size, size_t alignment) = 0;
    virtual void Deallocate(void* pointer) = 0;

protected:
    ~Allocator() = default;
};

// The engine heap under one label. A failed allocation goes to the memory
// manager's out-of-memory report, so callers never see null.
class MotiveAllocator final : public Allocator
{
public:
    explicit MotiveAllocator(MemoryLabel label) : m_Label(label) {}

    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void* pointer) override;
    MemoryLabel GetLabel() const { return m_Label; }

private:
    MemoryLabel m_Label;
};

// Bump allocation inside one block the caller owns. A request that does not
// fit answers null and leaves the cursor where it was; nothing is ever freed.
class InPlaceAllocator final : public Allocator
{
public:
    InPlaceAllocator(void* block, size_t size);

    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void*) override {}

    uintptr_t GetCursor() const { return m_Cursor; }

private:
    uintptr_t m_Cursor;
    uintptr_t m_Start;
    size_t m_Size;
};

// A chain of large heap blocks (label Animation, 16-aligned), handed out by
// bumping a cursor and freed all together by Reset. A request larger than the
// default block size gets a block of its own size.
class ChainedAllocator final : public Allocator
{
public:
    static constexpr size_t kBlockAlignment = 16;

    explicit ChainedAllocator(size_t blockSize) : m_BlockSize(blockSize) {}
    ~ChainedAllocator() { Reset(); }
    ChainedAllocator(const ChainedAllocator&) = delete;
    ChainedAllocator& operator=(const ChainedAllocator&) = delete;

    // Null only when the heap could not give a new block.
    void* Allocate(size_t size, size_t alignment) override;
    void Deallocate(void*) override {}

    // Makes room for a blob of known size before it is read: the first block
    // gets exactly size bytes, a later one max(block size, size). 0 does nothing.
    void Reserve(size_t size);
    // Frees every block.
    void Reset();

    size_t GetBlockSize() const { return m_BlockSize; }
    // For tests and statistics: the blocks in chain order.
    int GetBlockCount() const;
    size_t GetBlockDataSize(int index) const;
    bool BlockContains(int index, const void* pointer) const;

private:
    struct Block
    {
        Block* next;
        uint8_t* data;
        size_t dataSize;
    };

    // A new block of dataSize bytes after the current one (or as the first).
    Block* AppendBlock(size_t dataSize);
    const Block* BlockAt(int index) const;

    Block* m_First = nullptr;
    Block* m_Current = nullptr;
    uintptr_t m_Cursor = 0;
    size_t m_BlockSize;
};

// The root record of a blob about to be read into a chain of blocks: the
// first block gets the blob's stored size. When that reserve cannot be had, a
// block of the ordinary size may still be. Null only when neither can.
template <class T> T* NewBlobRoot(ChainedAllocator& allocator, size_t reserve)
{
    allocator.Reserve(reserve);
    void* memory = allocator.Allocate(sizeof(T), alignof(T));
    if (memory == nullptr)
    {
        allocator.Reset();
        memory = allocator.Allocate(sizeof(T), alignof(T));
    }
    return memory != nullptr ? new (memory) T{} : nullptr;
}

// Rounds an address up to a multiple of a power-of-two alignment.
inline uintptr_t AlignAddress(uintptr_t address, size_t alignment)
{
    return address + ((0 - address) & (uintptr_t(alignment) - 1));
}
} // namespace memory
} // namespace motive
