#pragma once

#include "Runtime/foundation/memory/MemoryManager.h"

#include <sparsehash/dense_hash_map>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <new>
#include <utility>

// Robert Jenkins' 32-bit integer mix. The map masks the result with the bucket
// count - 1, so every bit of the key must reach the low bits.
struct InstanceIDHash
{
    size_t operator()(int32_t key) const
    {
        uint32_t a = static_cast<uint32_t>(key);
        a = (a + 0x7ed55d16u) + (a << 12);
        a = (a ^ 0xc761c23cu) ^ (a >> 19);
        a = (a + 0x165667b1u) + (a << 5);
        a = (a + 0xd3a2646cu) ^ (a << 9);
        a = (a + 0xfd7046c5u) + (a << 3);
        a = (a ^ 0xb55a4f09u) ^ (a >> 16);
        return a;
    }
};

// Bucket storage of the instance-ID maps, under the STL memory label.
template <typename T> class InstanceIDMapAllocator
{
public:
    using value_type = T;
    using pointer = T*;
    using const_pointer = const T*;
    using reference = T&;
    using const_reference = const T&;
    using size_type = size_t;
    using difference_type = ptrdiff_t;

    template <typename U> struct rebind
    {
        using other = InstanceIDMapAllocator<U>;
    };

    InstanceIDMapAllocator() = default;
    template <typename U> InstanceIDMapAllocator(const InstanceIDMapAllocator<U>&) {}

    T* allocate(size_t count, const void* = nullptr)
    {
        void* p = MemAlloc(count * sizeof(T), kMemSTL, alignof(T) > 16 ? int(alignof(T)) : 16);
        if (p == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) { MemFree(p, kMemSTL); }
    size_t max_size() const { return std::numeric_limits<size_t>::max() / sizeof(T); }
    template <typename U, typename... Args> void construct(U* p, Args&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    template <typename U> void destroy(U* p) { p->~U(); }
    T* address(T& x) const { return &x; }
    const T* address(const T& x) const { return &x; }

    template <typename U> bool operator==(const InstanceIDMapAllocator<U>&) const { return true; }
    template <typename U> bool operator!=(const InstanceIDMapAllocator<U>&) const { return false; }
};

// Open-addressing hash map from a 32-bit key (an instance ID) to a
// pointer-sized value: power-of-two bucket counts from 32, grown when more than
// half full and shrunk (at the next insertion after an erase) when below a
// sixteenth. A shrink leaves the table between a sixteenth and an eighth full,
// so the count must grow fourfold before the table grows again: a hierarchy
// cloned and destroyed over and over (the count swinging by half) copies the
// table at most once, rather than shrinking and growing it on every cycle as a
// shrink below a fifth did. The keys -1 and -2 mark empty and deleted buckets
// and can never be stored.
template <typename Value> class InstanceIDHashMap
{
    using Map = google::dense_hash_map<int32_t, Value, InstanceIDHash, std::equal_to<int32_t>,
                                       InstanceIDMapAllocator<std::pair<const int32_t, Value>>>;

public:
    using iterator = typename Map::iterator;
    using const_iterator = typename Map::const_iterator;
    using value_type = typename Map::value_type;

    static constexpr int32_t kEmptyKey = -1;
    static constexpr int32_t kDeletedKey = -2;
    static constexpr float kShrinkBelow = 1.0f / 16.0f;
    static constexpr float kGrowAbove = 0.5f;

    // bucketCount is rounded up to a power of two (at least 32).
    explicit InstanceIDHashMap(size_t bucketCount = 32) : m_Map(ExpectedItemsFor(bucketCount))
    {
        m_Map.set_empty_key(kEmptyKey);
        m_Map.set_deleted_key(kDeletedKey);
        m_Map.set_resizing_parameters(kShrinkBelow, kGrowAbove);
    }

    static bool IsStorableKey(int32_t key) { return key != kEmptyKey && key != kDeletedKey; }

    // The marker keys are never present.
    iterator Find(int32_t key) { return IsStorableKey(key) ? m_Map.find(key) : m_Map.end(); }
    const_iterator Find(int32_t key) const { return IsStorableKey(key) ? m_Map.find(key) : m_Map.end(); }
    // Moves an iterator forward to the next occupied bucket (or the end); the
    // iterator's own increment does the same after stepping once.
    static void AdvancePastEmptyAndDeleted(iterator& it) { it.advance_past_empty_and_deleted(); }
    // Makes room for delta more entries so that that many insertions do not rehash.
    void ResizeDelta(size_t delta) { m_Map.resize(m_Map.size() + delta); }
    // Enters key -> value unless the key is present; false when it was present or
    // cannot be stored. Callers make room first with ResizeDelta.
    bool InsertNoResize(int32_t key, Value value)
    {
        if (!IsStorableKey(key))
            return false;
        return m_Map.insert(value_type(key, value)).second;
    }
    // The same as ResizeDelta(1) then InsertNoResize, in one pass: the
    // library's insertion makes room for one entry itself (a pending shrink
    // first), so the separate ResizeDelta repeats checks that find nothing
    // left to do and the buckets end up the same either way.
    bool Insert(int32_t key, Value value)
    {
        if (!IsStorableKey(key))
        {
            ResizeDelta(1);
            return false;
        }
        return m_Map.insert(value_type(key, value)).second;
    }
    size_t Erase(int32_t key) { return IsStorableKey(key) ? m_Map.erase(key) : 0; }

    iterator begin() { return m_Map.begin(); }
    iterator end() { return m_Map.end(); }
    const_iterator begin() const { return m_Map.begin(); }
    const_iterator end() const { return m_Map.end(); }
    size_t size() const { return m_Map.size(); }
    bool empty() const { return m_Map.empty(); }
    size_t bucket_count() const { return m_Map.bucket_count(); }
    void clear() { m_Map.clear(); }

private:
    // The library sizes its table from an expected item count and keeps it
    // under half full, so bucketCount buckets hold bucketCount / 2 - 1 items.
    static size_t ExpectedItemsFor(size_t bucketCount) { return bucketCount / 2 > 0 ? bucketCount / 2 - 1 : 0; }

    Map m_Map;
};

class Object;

// The registry's map from instance ID to live object.
using InstanceIDMap = InstanceIDHashMap<Object*>;
