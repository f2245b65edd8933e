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
// Tables are published with release stores and never change place while the
// map holds them, so Insert, Remove and Contains may run concurrently without a
// lock as long as no leaf is released. Releasing empty leaves and the spare
// tables are for an owner that serialises every operation under its own lock.
template <class LowLevel>
class PointerMap
{
public:
    static constexpr int kGranuleShift = 4;
    static constexpr int kAddressBits = 48;

    struct LeafTable
    {
        std::atomic<uint32_t> words[16];
        std::atomic<uint32_t> count; // set bits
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
        if ((leaf->words[WordIndex(a)].fetch_or(mask, std::memory_order_relaxed) & mask) == 0)
            leaf->count.fetch_add(1, std::memory_order_relaxed);
        return true;
    }

    // Clears the bit of p's granule. With releaseEmptyLeaf, a leaf whose last bit
    // this was leaves the map and releasedTableBytes grows by its size.
    void Remove(const void* p, bool releaseEmptyLeaf, size_t& releasedTableBytes)
    {
        std::atomic<LeafTable*>* slot = FindLeafSlot(p);
        LeafTable* leaf = slot ? slot->load(std::memory_order_acquire) : nullptr;
        if (!leaf)
            return;
        const uintptr_t a = reinterpret_cast<uintptr_t>(p);
        const uint32_t mask = BitMask(a);
        if ((leaf->words[WordIndex(a)].fetch_and(~mask, std::memory_order_relaxed) & mask) == 0)
            return;
        leaf->count.fetch_sub(1, std::memory_order_relaxed);
        if (releaseEmptyLeaf)
            ReleaseLeafIfEmpty(p, releasedTableBytes);
    }

    // Takes p's leaf out of the map when no bit of it is set. Only for an owner
    // that holds its lock.
    void ReleaseLeafIfEmpty(const void* p, size_t& releasedTableBytes)
    {
        std::atomic<LeafTable*>* slot = FindLeafSlot(p);
        LeafTable* leaf = slot ? slot->load(std::memory_order_acquire) : nullptr;
        if (!leaf || leaf->count.load(std::memory_order_relaxed) != 0)
            return;
        slot->store(nullptr, std::memory_order_release);
        FindLevel3(reinterpret_cast<uintptr_t>(p))->count.fetch_sub(1, std::memory_order_relaxed);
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
        if (!m_Root.load(std::memory_order_relaxed) && !Reserve(m_SpareLevel1))
            return false;
        return Reserve(m_SpareLevel2) && Reserve(m_SpareLevel3) && Reserve(m_SpareLeaf);
    }

    void ReleaseAllTables()
    {
        if (Level1Table* level1 = m_Root.exchange(nullptr, std::memory_order_acq_rel))
        {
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
        if (!slot.compare_exchange_strong(table, fresh, std::memory_order_acq_rel, std::memory_order_acquire))
        {
            DestroyTable(fresh);
            return table;
        }
        if (parentCount)
            parentCount->fetch_add(1, std::memory_order_relaxed);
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
