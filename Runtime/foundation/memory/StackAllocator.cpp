/*
 * Serves temporary memory by advancing a position through one preallocated block, and turns to the
 * memory manager when a request does not fit. A header in front of each pointer links it to the
 * one allocated before; m_Top heads this list, and the free position, release and ownership tests
 * all start there. Blocks may be released in any order, but space comes back from the top down.
 * Overflow blocks sit above the in-block ones, so list walks stop at the first in-block one.
 */
#include "Runtime/foundation/memory/StackAllocator.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/LowLevelAllocator.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstring>

namespace
{
// Lowest bit of sizeWord, with the size above it: 100 bytes are stored as 200, or 201 once
// released below the top.
constexpr size_t kReleasedBit = 1;
// Mode word of the error when a moved overflow block cannot be relinked.
constexpr int kRelinkErrorMode = 0x8011;

uintptr_t Address(const void* p)
{
    return reinterpret_cast<uintptr_t>(p);
}

// The alignment must be a power of two: 20 at 16 gives (20 + 15) & ~15 = 32.
uintptr_t RoundUp(uintptr_t value, int alignment)
{
    const uintptr_t mask = static_cast<uintptr_t>(alignment) - 1;
    return (value + mask) & ~mask;
}
}

// After a failed Malloc the size is 0, so no pointer counts as inside and requests take the
// overflow path.
StackAllocator::StackAllocator(size_t blockSize, const char* name)
    : BaseAllocator(name), m_Block(static_cast<char*>(LowLevelAllocator::Malloc(blockSize)))
    , m_BlockSize(m_Block ? blockSize : 0)
{
}

StackAllocator::~StackAllocator()
{
    // Must run before the Free below: in-block headers live in m_Block, and overflow regions are
    // reached only through the list.
    while (m_Top)
        Deallocate(m_Top);
    LowLevelAllocator::Free(m_Block);
}

StackAllocator::Header* StackAllocator::HeaderOf(const void* p)
{
    return reinterpret_cast<Header*>(const_cast<char*>(static_cast<const char*>(p)) - kHeaderSize);
}

size_t StackAllocator::SizeOfBlock(const void* p)
{
    return HeaderOf(p)->sizeWord >> 1;
}

// The header rounded up to the alignment, so that the pointer after it stays aligned.
size_t StackAllocator::HeaderSpace(int alignment)
{
    return RoundUp(kHeaderSize, alignment);
}

bool StackAllocator::IsInsideBlock(const void* p) const
{
    return Address(p) >= Address(m_Block) && Address(p) < Address(m_Block) + m_BlockSize;
}

char* StackAllocator::FreePosition() const
{
    // With an overflow block on top this lies outside m_Block, so later requests overflow too
    // until it is popped.
    return m_Top ? static_cast<char*>(m_Top) + SizeOfBlock(m_Top) : m_Block;
}

void* StackAllocator::Allocate(size_t size, int alignment)
{
    if (size > kMaxSize)
        return nullptr;
    alignment = std::max(alignment, kMinimumAlignment);
    const size_t headerSpace = HeaderSpace(alignment);
    const size_t total = RoundUp(size + headerSpace, alignment);
    const uintptr_t start = RoundUp(Address(FreePosition()), alignment);
    const uintptr_t blockEnd = Address(m_Block) + m_BlockSize;

    char* region;
    // The strict comparison keeps p below blockEnd even for a zero-byte request, so IsInsideBlock
    // still recognises it.
    if (m_Block && start >= Address(m_Block) && start < blockEnd && total < blockEnd - start)
        region = m_Block + (start - Address(m_Block));
    else
        region = static_cast<char*>(MemAllocEx(total, alignment, kMemTempOverflow, 0, "", kOverflowAllocateLine));
    if (!region)
        return nullptr;

    char* p = region + headerSpace;
    *HeaderOf(p) = Header{size << 1, m_Top, region};
    m_Top = p;
    AddBlockStatistics(size, kHeaderSize);
    return p;
}

void StackAllocator::Deallocate(void* p)
{
    if (!p)
        return;
    if (p != m_Top)
    {
        // Only marked; space and statistics stay. With A, B, C allocated in turn, releasing B
        // marks it, and releasing C pops both, leaving A on top.
        HeaderOf(p)->sizeWord |= kReleasedBit;
        return;
    }
    PopTop();
    while (m_Top && (HeaderOf(m_Top)->sizeWord & kReleasedBit) != 0)
        PopTop();
}

void StackAllocator::PopTop()
{
    void* top = m_Top;
    // Copied first, since an overflow header lies in the region MemFree gives back.
    const Header header = *HeaderOf(top);
    m_Top = header.previous;
    RemoveBlockStatistics(header.sizeWord >> 1, kHeaderSize);
    if (!IsInsideBlock(top))
        MemFree(header.regionStart, kMemTempOverflow);
}

void StackAllocator::ChangeBlockSize(Header* header, size_t oldSize, size_t newSize)
{
    header->sizeWord = (newSize << 1) | (header->sizeWord & kReleasedBit);
    RemoveBlockStatistics(oldSize, kHeaderSize);
    AddBlockStatistics(newSize, kHeaderSize);
}

void* StackAllocator::Reallocate(void* p, size_t size, int alignment)
{
    if (!p)
        return Allocate(size, alignment);
    if (size > kMaxSize)
        return nullptr;
    alignment = std::max(alignment, kMinimumAlignment);
    Header* header = HeaderOf(p);
    const size_t oldSize = header->sizeWord >> 1;
    const bool inBlock = IsInsideBlock(p);

    // Signed: the free position may lie outside the block (an overflow top).
    const intptr_t room = static_cast<intptr_t>(Address(m_Block) + m_BlockSize) -
                          static_cast<intptr_t>(RoundUp(Address(FreePosition()), alignment));
    const bool aligned = (Address(p) & (static_cast<uintptr_t>(alignment) - 1)) == 0;
    // Growing in place needs p on top; shrinking does not. With 1000 bytes of room, a 100-byte top
    // can grow to 1099.
    if ((oldSize >= size || p == m_Top) && inBlock && aligned &&
        static_cast<intptr_t>(size) < room + static_cast<intptr_t>(oldSize))
    {
        ChangeBlockSize(header, oldSize, size);
        return p;
    }

    if (inBlock)
    {
        void* moved = Allocate(size, alignment);
        if (!moved)
            return nullptr;
        std::memcpy(moved, p, std::min(oldSize, size));
        // The copy now lies above p, so this marks p instead of popping it.
        Deallocate(p);
        return moved;
    }

    // An overflow block is resized by the memory manager. When the alignment
    // changes, the header and data move to the new header space in the region.
    const size_t oldHeaderSpace = static_cast<size_t>(static_cast<char*>(p) - static_cast<char*>(header->regionStart));
    const size_t headerSpace = HeaderSpace(alignment);
    const size_t kept = std::min(oldSize, size);
    // MemRealloc keeps the data at its old offset, so the region must fit the larger header space
    // until the memmove is done.
    const size_t total = RoundUp(size + std::max(headerSpace, oldHeaderSpace), alignment);
    char* region = static_cast<char*>(
        MemRealloc(header->regionStart, total, alignment, kMemTempOverflow, 0, "", kOverflowReallocateLine));
    if (!region)
        return nullptr;
    if (headerSpace != oldHeaderSpace)
        std::memmove(region + headerSpace - kHeaderSize, region + oldHeaderSpace - kHeaderSize, kHeaderSize + kept);
    char* moved = region + headerSpace;
    Header* movedHeader = HeaderOf(moved);
    movedHeader->regionStart = region;
    ChangeBlockSize(movedHeader, oldSize, size);
    if (p == m_Top)
        m_Top = moved;
    else
        RelinkOverflowBlock(p, moved);
    return moved;
}

// Links point only downwards, so the block above the moved one is found by walking from m_Top.
void StackAllocator::RelinkOverflowBlock(void* oldPointer, void* newPointer)
{
    for (void* block = m_Top; block && !IsInsideBlock(block); block = HeaderOf(block)->previous)
    {
        Header* header = HeaderOf(block);
        if (header->previous == oldPointer)
        {
            header->previous = newPointer;
            return;
        }
    }
    LogString("Allocation no found in temp allocation list", 0, "", kRelinkErrorLine, kRelinkErrorMode);
}

// While the list is not empty, any address in m_Block counts, even an interior or unused one;
// overflow blocks match only by their exact pointer.
bool StackAllocator::HoldsPointer(const void* p) const
{
    if (!m_Top)
        return false;
    if (IsInsideBlock(p))
        return true;
    for (const void* block = m_Top; block && !IsInsideBlock(block); block = HeaderOf(block)->previous)
    {
        if (block == p)
            return true;
    }
    return false;
}

bool StackAllocator::OwnsPointer(const void* p)
{
    return p && (p == m_Top || HoldsPointer(p));
}
