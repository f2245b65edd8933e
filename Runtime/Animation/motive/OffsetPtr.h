#pragma once

#include <cstddef>
#include <cstdint>

namespace motive
{
// A pointer stored as the distance from its own address to its target, so a
// record and everything it points to can be copied as raw bytes and used at
// the new address. 0 means null. The distance is a full 64-bit word: the parts
// of one record may come from separate heap blocks, which on a 64-bit system
// can lie far more than 4 GiB apart. Resolving writes nothing, so shared
// constants can be read from many threads at once and blobs stay
// byte-for-byte what was copied. (Blobs laid out for the running system keep
// non-negative offsets in the low word and zero in the high word, which reads
// back as the same offset.)
template <class T> class OffsetPtr
{
public:
    OffsetPtr() = default;
    // A copy points at the same target from its own address.
    OffsetPtr(const OffsetPtr& other) { Set(other.Get()); }
    OffsetPtr& operator=(const OffsetPtr& other)
    {
        Set(other.Get());
        return *this;
    }

    bool IsNull() const { return m_Offset == 0; }
    explicit operator bool() const { return m_Offset != 0; }

    T* Get() const
    {
        if (m_Offset == 0)
            return nullptr;
        return reinterpret_cast<T*>(reinterpret_cast<intptr_t>(this) + m_Offset);
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    T& operator[](size_t index) const { return Get()[index]; }

    // A record cannot point at its own pointer: such a target is refused (null).
    bool Set(T* target)
    {
        const int64_t distance =
            target == nullptr ? 0 : int64_t(reinterpret_cast<intptr_t>(target) - reinterpret_cast<intptr_t>(this));
        m_Offset = distance;
        return target == nullptr || distance != 0;
    }
    OffsetPtr& operator=(T* target)
    {
        Set(target);
        return *this;
    }

    int64_t GetOffset() const { return m_Offset; }

private:
    int64_t m_Offset = 0;
};

static_assert(sizeof(OffsetPtr<int>) == 8, "an offset pointer is one 8-byte word on every platform");

// An array inside a record: a count, then an offset pointer to count
// contiguous elements (null when empty).
template <class T> struct OffsetArray
{
    uint32_t count = 0;
    OffsetPtr<T> data;

    T* begin() const { return data.Get(); }
    T* end() const { return data.Get() + count; }
    T& operator[](size_t index) const { return data.Get()[index]; }
    uint32_t size() const { return count; }
    bool empty() const { return count == 0; }
};

// A fixed-capacity array stored inline, with no count of its own.
template <class T, size_t N> struct StaticArray
{
    static constexpr size_t kCapacity = N;
    T values[N];

    T* begin() { return values; }
    T* end() { return values + N; }
    const T* begin() const { return values; }
    const T* end() const { return values + N; }
    T& operator[](size_t index) { return values[index]; }
    const T& operator[](size_t index) const { return values[index]; }
    static constexpr size_t size() { return N; }
};
} // namespace motive
