#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>

// Records which 16-byte granules of the 48-bit user address space hold the
// start of a live block, in four levels: address bits 36-47, 24-35 and 13-23
// select tables of pointers, and a leaf covers one 8,192-byte range with one bit
// per granule (16 words of 32 bits, the word chosen by bits 9-12 and the bit by
// bits 4-8) and a count of its set bits. Tables are taken from LowLevel::Calloc
// when first needed; a table's bytes are the owner's overhead while it is in the map.
//
// With kConcurrent, Insert, Remove and Contains may run on many threads without
// a lock: tables are published with compare-and-swap and never change place,
// and the bits change with atomic read-modify-write operations; no leaf may be
// released then. Without it, the owner serialises every operation under its own
// lock (readers too), and plain stores take the place of the atomic operations;
// only such an owner releases empty leaves and keeps spare tables.
template <class LowLevel, bool kConcurrent>
class PointerMap
{
public:
    static constexpr int kGranuleShift = 4;
    static constexpr int kAddressBits = 48;

    struct LeafTable
    {
        std::atomic<uint32_t> words[16];
        std::atomic<uint32_t> count; // set bits; not kept with kConcurrent
    };
    struct Level3Table
    {
        std::atomic<LeafTable*> entries[2048];
        std::atomic<uint32_t> count; // non-null entries
    };
    struct Level2Table
    {
        std::atomic<Level3Table*> entries[4096];
        std::atomic<uint32_t> count;
    };
    struct Level1Table
    {
        std::atomic<Level2Table*> entries[4096];
        std::atomic<uint32_t> count;
    };
    static_assert(sizeof(LeafTable) == 68, "a leaf is 16 words of bits and a counting word");

    PointerMap() = default;
    ~PointerMap() { ReleaseAllTables(); }
    PointerMap(const PointerMap&) = delete;
    PointerMap& operator=(const PointerMap&) = delete;

    static bool IsMappable(const void* p) { return reinterpret_cast<uintptr_t>(p) < (uintptr_t(1) << kAddressBits); }

    // Sets the bit of p's granule. Answers false (nothing changed) when p lies
    // outside the mapped address space or a table cannot be had. addedTableBytes
    // grows by the bytes of the tables this call put into the map.
    bool Insert(const void* p, size_t& addedTableBytes)
    {
        if (!IsMappable(p))
            return false;
        const uintptr_t a = reinterpret_cast<uintptr_t>(p);
        Level1Table* level1 = GetOrCreate(m_Root, nullptr, m_SpareLevel1, addedTableBytes);
        if (!level1)
            return false;
        Level2Table* level2 = GetOrCreate(level1->entries[Index1(a)], &level1->count, m_SpareLevel2, addedTableBytes);
        if (!level2)
            return false;
        Level3Table* level3 = GetOrCreate(level2->entries[Index2(a)], &level2->count, m_SpareLevel3, addedTableBytes);
        if (!level3)
            return false;
        LeafTable* leaf = GetOrCreate(level3->entries[Index3(a)], &level3->count, m_SpareLeaf, addedTableBytes);
        if (!leaf)
            return false;
        const uint32_t mask = BitMask(a);
        // The count only serves the release of empty leaves.
        const bool wasClear = (FetchOr(leaf->words[WordIndex(a)], mask) & mask) == 0;
        if constexpr (!kConcurrent)
        {
            if (wasClear)
                FetchAdd(leaf->count, 1);
        }
        return true;
    }

    // Clears the bit of p's granule. With releaseEmptyLeaf (and without
    // kConcurrent), a leaf whose last bit this was leaves the map and
    // releasedTableBytes grows by its size.
    void Remove(const void* p, bool releaseEmptyLeaf, size_t& releasedTableBytes)
    {
        std::atomic<LeafTable*>* slot = FindLeafSlot(p);
        LeafTable* leaf = slot ? slot->load(std::memory_order_acquire) : nullptr;
        if (!leaf)
            return;
        const uintptr_t a = reinterpret_cast<uintptr_t>(p);
        const uint32_t mask = BitMask(a);
        const bool wasSet = (FetchAnd(leaf->words[WordIndex(a)], ~mask) & mask) != 0;
        if constexpr (!kConcurrent)
        {
            if (!wasSet)
                return;
            FetchAdd(leaf->count, uint32_t(-1));
            if (releaseEmptyLeaf)
                ReleaseLeafIfEmpty(p, releasedTableBytes);
        }
        else
        {
            static_cast<void>(wasSet);
            static_cast<void>(releaseEmptyLeaf);
            static_cast<void>(releasedTableBytes);
        }
    }

    // Takes p's leaf out of the map when no bit of it is set. Only for an owner
    // that holds its lock.
    void ReleaseLeafIfEmpty(const void* p, size_t& releasedTableBytes)
    {
        static_assert(!kConcurrent, "a leaf may not be released while other threads read the map");
        std::atomic<LeafTable*>* slot = FindLeafSlot(p);
        LeafTable* leaf = slot ? slot->load(std::memory_order_acquire) : nullptr;
        if (!leaf || leaf->count.load(std::memory_order_relaxed) != 0)
            return;
        slot->store(nullptr, std::memory_order_release);
        FetchAdd(FindLevel3(reinterpret_cast<uintptr_t>(p))->count, uint32_t(-1));
        releasedTableBytes += sizeof(LeafTable);
        // An empty leaf is all zeroes, so it can serve as the spare as it is.
        if (!m_SpareLeaf)
            m_SpareLeaf = leaf;
        else
            DestroyTable(leaf);
    }

    bool Contains(const void* p) const
    {
        const std::atomic<LeafTable*>* slot = FindLeafSlot(p);
        const LeafTable* leaf = slot ? slot->load(std::memory_order_acquire) : nullptr;
        if (!leaf)
            return false;
        const uintptr_t a = reinterpret_cast<uintptr_t>(p);
        return (leaf->words[WordIndex(a)].load(std::memory_order_relaxed) & BitMask(a)) != 0;
    }

    // Makes sure the next Insert needs no table from LowLevel, so that it cannot
    // fail for want of memory. Only for an owner that holds its lock.
    bool ReserveSpareTables()
    {
        static_assert(!kConcurrent, "spare tables are only for an owner that holds its lock");
        if (!m_Root.load(std::memory_order_relaxed) && !Reserve(m_SpareLevel1))
            return false;
        return Reserve(m_SpareLevel2) && Reserve(m_SpareLevel3) && Reserve(m_SpareLeaf);
    }

    void ReleaseAllTables()
    {
        if (Level1Table* level1 = m_Root.load(std::memory_order_acquire))
        {
            m_Root.store(nullptr, std::memory_order_release);
            for (auto& entry2 : level1->entries)
            {
                Level2Table* level2 = entry2.load(std::memory_order_relaxed);
                if (!level2)
                    continue;
                for (auto& entry3 : level2->entries)
                {
                    Level3Table* level3 = entry3.load(std::memory_order_relaxed);
                    if (!level3)
                        continue;
                    for (auto& leaf : level3->entries)
                        DestroyTable(leaf.load(std::memory_order_relaxed));
                    DestroyTable(level3);
                }
                DestroyTable(level2);
            }
            DestroyTable(level1);
        }
        DestroyTable(m_SpareLevel1);
        DestroyTable(m_SpareLevel2);
        DestroyTable(m_SpareLevel3);
        DestroyTable(m_SpareLeaf);
        m_SpareLevel1 = nullptr;
        m_SpareLevel2 = nullptr;
        m_SpareLevel3 = nullptr;
        m_SpareLeaf = nullptr;
    }

private:
    static size_t Index1(uintptr_t a) { return (a >> 36) & 0xFFF; }
    static size_t Index2(uintptr_t a) { return (a >> 24) & 0xFFF; }
    static size_t Index3(uintptr_t a) { return (a >> 13) & 0x7FF; }
    static size_t WordIndex(uintptr_t a) { return (a >> 9) & 0xF; }
    static uint32_t BitMask(uintptr_t a) { return 1u << ((a >> kGranuleShift) & 0x1F); }

    static uint32_t FetchOr(std::atomic<uint32_t>& word, uint32_t mask)
    {
        if constexpr (kConcurrent)
            return word.fetch_or(mask, std::memory_order_relaxed);
        const uint32_t value = word.load(std::memory_order_relaxed);
        word.store(value | mask, std::memory_order_relaxed);
        return value;
    }
    static uint32_t FetchAnd(std::atomic<uint32_t>& word, uint32_t mask)
    {
        if constexpr (kConcurrent)
            return word.fetch_and(mask, std::memory_order_relaxed);
        const uint32_t value = word.load(std::memory_order_relaxed);
        word.store(value & mask, std::memory_order_relaxed);
        return value;
    }
    static void FetchAdd(std::atomic<uint32_t>& word, uint32_t change)
    {
        if constexpr (kConcurrent)
            word.fetch_add(change, std::memory_order_relaxed);
        else
            word.store(word.load(std::memory_order_relaxed) + change, std::memory_order_relaxed);
    }

    Level3Table* FindLevel3(uintptr_t a) const
    {
        Level1Table* level1 = m_Root.load(std::memory_order_acquire);
        Level2Table* level2 = level1 ? level1->entries[Index1(a)].load(std::memory_order_acquire) : nullptr;
        return level2 ? level2->entries[Index2(a)].load(std::memory_order_acquire) : nullptr;
    }

    std::atomic<LeafTable*>* FindLeafSlot(const void* p) const
    {
        if (!IsMappable(p))
            return nullptr;
        const uintptr_t a = reinterpret_cast<uintptr_t>(p);
        Level3Table* level3 = FindLevel3(a);
        return level3 ? &level3->entries[Index3(a)] : nullptr;
    }

    template <class Table>
    static Table* CreateTable()
    {
        void* memory = LowLevel::Calloc(1, sizeof(Table));
        return memory ? new (memory) Table() : nullptr;
    }

    template <class Table>
    static void DestroyTable(Table* table)
    {
        if (!table)
            return;
        table->~Table();
        LowLevel::Free(table);
    }

    template <class Table>
    static bool Reserve(Table*& spare)
    {
        if (!spare)
            spare = CreateTable<Table>();
        return spare != nullptr;
    }

    // Two threads may race to fill one slot; the loser gives its table back.
    // Spares exist only without kConcurrent.
    template <class Table>
    static Table* GetOrCreate(std::atomic<Table*>& slot, std::atomic<uint32_t>* parentCount, Table*& spare,
                              size_t& addedTableBytes)
    {
        Table* table = slot.load(std::memory_order_acquire);
        if (table)
            return table;
        Table* fresh = spare;
        if (fresh)
            spare = nullptr;
        else
            fresh = CreateTable<Table>();
        if (!fresh)
            return nullptr;
        if constexpr (kConcurrent)
        {
            if (!slot.compare_exchange_strong(table, fresh, std::memory_order_acq_rel, std::memory_order_acquire))
            {
                DestroyTable(fresh);
                return table;
            }
        }
        else
            slot.store(fresh, std::memory_order_release);
        if (parentCount)
            FetchAdd(*parentCount, 1);
        addedTableBytes += sizeof(Table);
        return fresh;
    }

    std::atomic<Level1Table*> m_Root{nullptr};
    // Only touched by an owner that holds its lock (see ReserveSpareTables).
    Level1Table* m_SpareLevel1 = nullptr;
    Level2Table* m_SpareLevel2 = nullptr;
    Level3Table* m_SpareLevel3 = nullptr;
    LeafTable* m_SpareLeaf = nullptr;
};
