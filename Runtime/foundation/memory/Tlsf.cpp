/*
 * Serves allocations from one range of memory supplied by the caller, with all bookkeeping kept in
 * that range as 32-bit offsets from its base. Blocks lie end to end, and the free ones are also
 * linked into lists by size, with two levels of bitmaps that find a fitting list without a scan.
 * Allocation takes a block off its list and returns the unused tail; freeing merges the block with
 * free neighbours before listing it, so two free blocks never stay adjacent. No lock is taken, so
 * calls on one pool must not overlap.
 */
#include "Runtime/foundation/memory/Tlsf.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
// Block sizes are multiples of 4, which leaves the two low bits of a size word for the flags.
// Memory is therefore aligned to 4 bytes relative to the pool's base, and no more.
constexpr uint32_t kAlignSize = 4;
constexpr int kSecondLevelCountLog2 = 5;
constexpr int kSecondLevelCount = 1 << kSecondLevelCountLog2;
constexpr int kFirstLevelCount = 24;
constexpr uint32_t kSmallBlockSize = 128;
// log2(kSmallBlockSize) - 1: first level 1 holds the blocks from 128 on.
constexpr int kFirstLevelShift = 6;
// A free block must hold its two list links (8 bytes) and, in its last 4 bytes, the previous-block
// word of its successor.
constexpr uint32_t kBlockSizeMinimum = 12;
// A block's memory starts after its previous-block and size words; only the
// size word is overhead, the previous-block word lies in the previous block's memory.
constexpr uint32_t kBlockMemoryOffset = 8;
constexpr uint32_t kBlockOverhead = 4;
// Splitting leaves a remainder only when it can hold a whole free-block header.
constexpr uint32_t kSplitThreshold = 16;
constexpr uint32_t kFreeBit = 1;
constexpr uint32_t kPreviousFreeBit = 2;
// Offset 0 is the null block, the sentinel of every free list.
constexpr uint32_t kNullBlock = 0;
// The first block's previous-block word overlaps the last word of the control structure, which is
// the head of the last free list. This works because the first block never has a free predecessor,
// so that word is neither read nor written as a block offset.
constexpr uint32_t kFirstBlock = static_cast<uint32_t>(kTlsfControlSize) - 4;
// Pool bytes beyond the first block's size: the control structure, the first
// block's size word and the closing block's two words.
constexpr uint32_t kPoolOverhead = static_cast<uint32_t>(kTlsfControlSize) + 8;

struct BlockHeader
{
    uint32_t previousPhysical; // valid only while the previous block is free
    uint32_t size;             // with kFreeBit and kPreviousFreeBit
    uint32_t nextFree;         // these two only while the block is free
    uint32_t previousFree;
};

// Lives at offset 0 of the pool. A first-level bit is set exactly when its second-level bitmap is
// nonzero, and a second-level bit exactly when its list has a block. The null block comes first so
// that offset 0 addresses real storage: list updates may write its links without testing for the
// end of a list.
struct Control
{
    BlockHeader nullBlock;
    uint32_t firstLevelBitmap;
    uint32_t secondLevelBitmaps[kFirstLevelCount];
    uint32_t freeLists[kFirstLevelCount][kSecondLevelCount];
};
static_assert(sizeof(Control) == kTlsfControlSize, "the control structure keeps its size on every platform");
static_assert(kTlsfMinimumPoolBytes == kPoolOverhead + kBlockSizeMinimum, "smallest pool: one minimum block");
static_assert(kTlsfMaximumPoolBytes == kPoolOverhead + kTlsfMaximumBlockSize, "largest pool: one largest block");

// The builtin is undefined for 0, hence the separate answer of -1.
int FindLastSet(uint32_t x)
{
    return x ? 31 - __builtin_clz(x) : -1;
}

int FindFirstSet(uint32_t x)
{
    return x ? __builtin_ctz(x) : -1;
}

struct ListIndex
{
    int first;
    int second;
};

// The list a free block of this size belongs to. A block of 2^30 bytes (the
// whole of the largest pool) lies past the last first level and is kept in the
// last list.
ListIndex MapSize(uint32_t size)
{
    // Below 128 the lists are 4 bytes apart. From there each power of two is cut into 32 lists:
    // for 460 the highest bit is 8, so first is 2 and second is (460 >> 3) ^ 32 = 25, the list for
    // 456 to 463.
    if (size < kSmallBlockSize)
        return {0, static_cast<int>(size / kAlignSize)};
    const int last = FindLastSet(size);
    ListIndex index{last - kFirstLevelShift,
                    static_cast<int>((size >> (last - kSecondLevelCountLog2)) ^ (1u << kSecondLevelCountLog2))};
    if (index.first >= kFirstLevelCount)
        index = {kFirstLevelCount - 1, kSecondLevelCount - 1};
    return index;
}

// The first list whose blocks are all large enough for the request; beyond the
// last list, the last one (whose blocks then have to be checked).
ListIndex MapSearch(uint32_t size, bool& mustCheckSize)
{
    // Rounds up to the start of the next list unless the size already begins one: 460 becomes 467,
    // which maps to the list from 464, while 456 stays in its own. Below 32 the shift would be
    // negative, and the lists there hold one size each anyway.
    if (size >= 32)
        size += (1u << (FindLastSet(size) - kSecondLevelCountLog2)) - 1;
    mustCheckSize = size >= kTlsfMaximumBlockSize;
    return MapSize(size);
}

uint32_t AdjustRequestSize(size_t size)
{
    // Tested in size_t before the cast, so a huge request cannot wrap to a small one. 0 means the
    // request cannot be served; otherwise 5 gives 12 and 13 gives 16.
    if (size == 0 || size >= kTlsfMaximumBlockSize)
        return 0;
    const uint32_t aligned = (static_cast<uint32_t>(size) + (kAlignSize - 1)) & ~(kAlignSize - 1);
    return std::max(aligned, kBlockSizeMinimum);
}

// A view of a pool that holds only its base address, so each call can build one afresh. The
// methods do not check offsets; the order in which they are called keeps headers, flags and lists
// in agreement.
class Pool
{
public:
    explicit Pool(tlsf_t tlsf) : m_Base(static_cast<char*>(tlsf)) {}

    Control& GetControl() { return *reinterpret_cast<Control*>(m_Base); }
    BlockHeader& At(uint32_t block) { return *reinterpret_cast<BlockHeader*>(m_Base + block); }
    void* Memory(uint32_t block) { return m_Base + block + kBlockMemoryOffset; }
    uint32_t FromMemory(const void* p)
    {
        return static_cast<uint32_t>(static_cast<const char*>(p) - m_Base - kBlockMemoryOffset);
    }

    uint32_t Size(uint32_t block) { return At(block).size & ~(kFreeBit | kPreviousFreeBit); }
    void SetSize(uint32_t block, uint32_t size)
    {
        // Keeps the flags, which describe the block and its predecessor and do not change with its
        // size.
        At(block).size = size | (At(block).size & (kFreeBit | kPreviousFreeBit));
    }
    bool IsFree(uint32_t block) { return (At(block).size & kFreeBit) != 0; }
    bool IsPreviousFree(uint32_t block) { return (At(block).size & kPreviousFreeBit) != 0; }
    void SetFlag(uint32_t block, uint32_t flag, bool on)
    {
        At(block).size = on ? (At(block).size | flag) : (At(block).size & ~flag);
    }
    bool IsLast(uint32_t block) { return Size(block) == 0; }

    uint32_t Next(uint32_t block) { return block + Size(block) + kBlockOverhead; }
    uint32_t LinkNext(uint32_t block)
    {
        const uint32_t next = Next(block);
        At(next).previousPhysical = block;
        return next;
    }
    // Being free is recorded twice: in the block's own flag and in its successor's, together with
    // the offset that leads back. The offset overwrites the last 4 bytes of the block's memory, so
    // the contents must no longer be needed.
    void MarkAsFree(uint32_t block)
    {
        SetFlag(LinkNext(block), kPreviousFreeBit, true);
        SetFlag(block, kFreeBit, true);
    }
    void MarkAsUsed(uint32_t block)
    {
        SetFlag(Next(block), kPreviousFreeBit, false);
        SetFlag(block, kFreeBit, false);
    }

    // The index must be that of the list holding the block, since the head and bitmaps are updated
    // through it. Emptying a list clears its bit, and emptying the last list of a first level
    // clears that bit too.
    void RemoveFree(uint32_t block, ListIndex index)
    {
        Control& control = GetControl();
        const uint32_t previous = At(block).previousFree;
        const uint32_t next = At(block).nextFree;
        At(next).previousFree = previous;
        At(previous).nextFree = next;
        uint32_t& head = control.freeLists[index.first][index.second];
        if (head != block)
            return;
        head = next;
        if (next != kNullBlock)
            return;
        control.secondLevelBitmaps[index.first] &= ~(1u << index.second);
        if (control.secondLevelBitmaps[index.first] == 0)
            control.firstLevelBitmap &= ~(1u << index.first);
    }

    void InsertFree(uint32_t block, ListIndex index)
    {
        Control& control = GetControl();
        uint32_t& head = control.freeLists[index.first][index.second];
        At(block).nextFree = head;
        At(block).previousFree = kNullBlock;
        At(head).previousFree = block;
        head = block;
        control.firstLevelBitmap |= 1u << index.first;
        control.secondLevelBitmaps[index.first] |= 1u << index.second;
    }

    // The list is derived from the current size, so a block has to be removed before its size
    // changes and inserted after it is final.
    void Remove(uint32_t block) { RemoveFree(block, MapSize(Size(block))); }
    void Insert(uint32_t block) { InsertFree(block, MapSize(Size(block))); }

    // The tail needs 4 bytes for its size word and 12 of memory: a block of 100 can be split for a
    // request of 84, leaving exactly 12, but not for 88.
    bool CanSplit(uint32_t block, uint32_t size) { return Size(block) >= kSplitThreshold + size; }

    uint32_t Split(uint32_t block, uint32_t size)
    {
        const uint32_t remaining = block + size + kBlockOverhead;
        const uint32_t remainingSize = Size(block) - (size + kBlockOverhead);
        // Writes the whole word, because these bytes were block memory until now and hold no valid
        // flags.
        At(remaining).size = remainingSize;
        SetSize(block, size);
        MarkAsFree(remaining);
        return remaining;
    }

    // Gains the absorbed block's size word as well: 12 and 100 become 116. The blocks must be
    // adjacent, and any that was free must already be off its list. The link is renewed because
    // the following block's predecessor now starts elsewhere.
    uint32_t Absorb(uint32_t previous, uint32_t block)
    {
        SetSize(previous, Size(previous) + Size(block) + kBlockOverhead);
        LinkNext(previous);
        return previous;
    }

    uint32_t MergePrevious(uint32_t block)
    {
        if (!IsPreviousFree(block))
            return block;
        const uint32_t previous = At(block).previousPhysical;
        Remove(previous);
        return Absorb(previous, block);
    }

    uint32_t MergeNext(uint32_t block)
    {
        const uint32_t next = Next(block);
        if (!IsFree(next))
            return block;
        Remove(next);
        return Absorb(block, next);
    }

    // The tail is not merged with its successor: the block was free, so what follows it is in use.
    // The front part still counts as free here, and PrepareUsed clears the tail's previous-free
    // flag through MarkAsUsed afterwards.
    void TrimFree(uint32_t block, uint32_t size)
    {
        if (!CanSplit(block, size))
            return;
        const uint32_t remaining = Split(block, size);
        LinkNext(block);
        SetFlag(remaining, kPreviousFreeBit, true);
        Insert(remaining);
    }

    // Here the block is in use, so a free block may follow it; the tail is merged with that one to
    // keep free blocks from being adjacent.
    void TrimUsed(uint32_t block, uint32_t size)
    {
        if (!CanSplit(block, size))
            return;
        uint32_t remaining = Split(block, size);
        SetFlag(remaining, kPreviousFreeBit, false);
        remaining = MergeNext(remaining);
        Insert(remaining);
    }

    // Tries the lists from index.second up in the same first level, then the lowest nonempty list
    // of a higher one. The index is updated to the list found, which LocateFree needs to unlink
    // the block.
    uint32_t SearchSuitable(ListIndex& index)
    {
        Control& control = GetControl();
        uint32_t secondMap = control.secondLevelBitmaps[index.first] & (~0u << index.second);
        if (secondMap == 0)
        {
            const uint32_t firstMap = control.firstLevelBitmap & (~0u << (index.first + 1));
            if (firstMap == 0)
                return kNullBlock;
            index.first = FindFirstSet(firstMap);
            secondMap = control.secondLevelBitmaps[index.first];
        }
        index.second = FindFirstSet(secondMap);
        return control.freeLists[index.first][index.second];
    }

    uint32_t LocateFree(uint32_t size)
    {
        bool mustCheckSize = false;
        ListIndex index = MapSearch(size, mustCheckSize);
        const uint32_t block = SearchSuitable(index);
        // Only the head is compared. The last list starts at 63 * 2^24 bytes, and a pool has no
        // room for two blocks of that size.
        if (block == kNullBlock || (mustCheckSize && Size(block) < size))
            return kNullBlock;
        RemoveFree(block, index);
        return block;
    }

    void* PrepareUsed(uint32_t block, uint32_t size)
    {
        if (block == kNullBlock)
            return nullptr;
        TrimFree(block, size);
        MarkAsUsed(block);
        return Memory(block);
    }

private:
    char* m_Base;
};

void PrintBlock(void* memory, size_t size, int used, void*)
{
    std::printf("\t%p %s size: %x (%p)\n", memory, used ? "used" : "free", static_cast<unsigned>(size),
                static_cast<void*>(static_cast<char*>(memory) - kBlockMemoryOffset));
}
}

tlsf_t tlsf_create(void* memory, size_t bytes)
{
    const size_t rounded = bytes & ~static_cast<size_t>(kAlignSize - 1);
    if (rounded < kTlsfMinimumPoolBytes || rounded > kTlsfMaximumPoolBytes)
    {
        std::printf("tlsf_create: Pool size must be between %u and %u bytes.\n",
                    static_cast<unsigned>(kTlsfMinimumPoolBytes), static_cast<unsigned>(kTlsfMaximumPoolBytes));
        return nullptr;
    }
    Pool pool(memory);
    Control& control = pool.GetControl();
    std::memset(&control, 0, sizeof(control)); // every list empty: all heads at the null block

    const uint32_t first = kFirstBlock;
    // A pool of 4096 bytes has a control structure of 3188, so the first block gets 900 bytes and
    // the closing block sits at 4088, its size word ending the pool.
    pool.At(first).size = static_cast<uint32_t>(rounded) - kPoolOverhead;
    pool.SetFlag(first, kFreeBit, true);
    pool.SetFlag(first, kPreviousFreeBit, false);
    pool.Insert(first);

    const uint32_t last = pool.LinkNext(first);
    // The closing block has size 0 and counts as used forever, which stops both walks over the
    // pool and merging past its end.
    pool.At(last).size = 0;
    pool.SetFlag(last, kFreeBit, false);
    pool.SetFlag(last, kPreviousFreeBit, true);
    return memory;
}

// Nothing to release: the state lies in the memory given to tlsf_create, which stays with the
// caller.
void tlsf_destroy(tlsf_t)
{
}

void* tlsf_malloc(tlsf_t tlsf, size_t size)
{
    const uint32_t adjusted = AdjustRequestSize(size);
    if (adjusted == 0)
        return nullptr;
    Pool pool(tlsf);
    return pool.PrepareUsed(pool.LocateFree(adjusted), adjusted);
}

void tlsf_free(tlsf_t tlsf, void* p)
{
    if (!p)
        return;
    Pool pool(tlsf);
    uint32_t block = pool.FromMemory(p);
    // Marked first, so that the successor's link and flag are set even when no merge follows.
    // Inserting waits until both merges are done, as they change the size that picks the list.
    pool.MarkAsFree(block);
    block = pool.MergePrevious(block);
    block = pool.MergeNext(block);
    pool.Insert(block);
}

void* tlsf_realloc(tlsf_t tlsf, void* p, size_t size)
{
    if (p && size == 0)
    {
        tlsf_free(tlsf, p);
        return nullptr;
    }
    if (!p)
        return tlsf_malloc(tlsf, size);
    if (size >= kTlsfMaximumBlockSize)
        return nullptr;

    Pool pool(tlsf);
    const uint32_t block = pool.FromMemory(p);
    const uint32_t next = pool.Next(block);
    const uint32_t currentSize = pool.Size(block);
    const uint32_t combined = currentSize + pool.Size(next) + kBlockOverhead;
    const uint32_t adjusted = AdjustRequestSize(size);

    // Moves only when the block must grow and the free space right after it is missing or too
    // small. If no new block is found, the result is null and the old block stays valid.
    if (adjusted > currentSize && (!pool.IsFree(next) || adjusted > combined))
    {
        void* moved = tlsf_malloc(tlsf, size);
        if (moved)
        {
            // Copied before the free, which writes list links over the start of the old memory.
            std::memcpy(moved, p, std::min<size_t>(currentSize, size));
            tlsf_free(tlsf, p);
        }
        return moved;
    }
    if (adjusted > currentSize)
    {
        pool.MergeNext(block);
        // The block after the absorbed one still has its previous-free flag set; this clears it.
        pool.MarkAsUsed(block);
    }
    pool.TrimUsed(block, adjusted);
    return p;
}

// Returns 0 for a consistent pool, otherwise minus the number of failed conditions. The first pass
// compares each block's flag with its predecessor's state, the second compares the bitmaps with
// the lists and each listed block with its list.
int tlsf_check(tlsf_t tlsf)
{
    Pool pool(tlsf);
    Control& control = pool.GetControl();
    int status = 0;
    auto insist = [&status](bool condition) {
        if (!condition)
            --status;
    };

    bool previousFree = false;
    for (uint32_t block = kFirstBlock;; block = pool.Next(block))
    {
        insist(pool.IsPreviousFree(block) == previousFree);
        if (previousFree)
            insist(pool.At(block).previousPhysical != kNullBlock && pool.Next(pool.At(block).previousPhysical) == block);
        if (pool.IsLast(block))
        {
            insist(!pool.IsFree(block));
            break;
        }
        previousFree = pool.IsFree(block);
    }

    for (int first = 0; first < kFirstLevelCount; ++first)
    {
        for (int second = 0; second < kSecondLevelCount; ++second)
        {
            const bool firstBit = (control.firstLevelBitmap & (1u << first)) != 0;
            const uint32_t secondList = control.secondLevelBitmaps[first];
            const bool secondBit = (secondList & (1u << second)) != 0;
            uint32_t block = control.freeLists[first][second];
            if (!firstBit)
                insist(!secondBit);
            if (!secondBit)
            {
                insist(block == kNullBlock);
                continue;
            }
            insist(secondList != 0);
            insist(block != kNullBlock);
            for (; block != kNullBlock; block = pool.At(block).nextFree)
            {
                insist(pool.IsFree(block));
                insist(!pool.IsPreviousFree(block));
                insist(!pool.IsFree(pool.Next(block)));
                insist(pool.IsPreviousFree(pool.Next(block)));
                insist(pool.Size(block) >= kBlockSizeMinimum);
                const ListIndex index = MapSize(pool.Size(block));
                insist(index.first == first && index.second == second);
            }
        }
    }
    return status;
}

void tlsf_walk_pool(tlsf_t tlsf, tlsf_walker walker, void* user)
{
    if (!walker)
        walker = PrintBlock;
    Pool pool(tlsf);
    // The step to the next block reads the header after the walker returns, so the walker should
    // leave the pool unchanged. The closing block is not reported.
    for (uint32_t block = kFirstBlock; !pool.IsLast(block); block = pool.Next(block))
        walker(pool.Memory(block), pool.Size(block), pool.IsFree(block) ? 0 : 1, user);
}

// Needs no pool, as the size word lies just before the memory. The answer is the block's size,
// which can exceed the request: 12 for a request of 5.
size_t tlsf_block_size(const void* p)
{
    uint32_t size;
    std::memcpy(&size, static_cast<const char*>(p) - kBlockOverhead, sizeof(size));
    return size & ~(kFreeBit | kPreviousFreeBit);
}
