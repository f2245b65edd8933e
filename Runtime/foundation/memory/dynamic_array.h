#pragma once

#include "Runtime/foundation/memory/MemoryManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

// The engine's growable array: {data, memory label, size, capacity}. The low 31
// bits of the capacity are the number of elements data can hold; the top bit
// marks borrowed storage, memory the array does not own and never frees or
// reallocates. Growing by one element doubles the capacity, starting at 1.
//
// When memory cannot be had, the manager has reported it; the array then stays
// as it was: reserve answers false, push_back_uninitialized answers null and the
// other insertions leave the element out.
template <class T>
class dynamic_array
{
public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;
    using size_type = size_t;

    static constexpr uint32_t kBorrowedBit = 0x80000000u;
    static constexpr size_t kMaxCapacity = 0x7FFFFFFFu;

    explicit dynamic_array(MemoryLabel label = kMemDynamicArray) : m_Label(label) {}

    // Borrowed storage: the count elements at data are the array's contents.
    dynamic_array(T* data, size_t count, MemoryLabel label = kMemDynamicArray) : m_Label(label)
    {
        assign_external(data, data + count);
    }

    dynamic_array(const dynamic_array& other) : m_Label(other.m_Label) { CopyFrom(other); }

    dynamic_array(dynamic_array&& other) noexcept
        : m_Data(other.m_Data), m_Label(other.m_Label), m_Size(other.m_Size), m_Capacity(other.m_Capacity)
    {
        other.m_Data = nullptr;
        other.m_Size = 0;
        other.m_Capacity = 0;
    }

    dynamic_array& operator=(const dynamic_array& other)
    {
        if (this != &other)
        {
            clear();
            CopyFrom(other);
        }
        return *this;
    }

    dynamic_array& operator=(dynamic_array&& other) noexcept
    {
        if (this != &other)
        {
            free_memory();
            m_Data = other.m_Data;
            m_Label = other.m_Label;
            m_Size = other.m_Size;
            m_Capacity = other.m_Capacity;
            other.m_Data = nullptr;
            other.m_Size = 0;
            other.m_Capacity = 0;
        }
        return *this;
    }

    ~dynamic_array() { free_memory(); }

    size_t size() const { return m_Size; }
    // Where the element count (32 bits) lies in the array, for code that
    // reads it straight from memory.
    static constexpr size_t SizeOffset() { return offsetof(dynamic_array, m_Size); }
    size_t capacity() const { return m_Capacity & ~kBorrowedBit; }
    bool empty() const { return m_Size == 0; }
    bool owns_data() const { return (m_Capacity & kBorrowedBit) == 0; }
    MemoryLabel get_label() const { return m_Label; }

    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    iterator begin() { return m_Data; }
    iterator end() { return m_Data + m_Size; }
    const_iterator begin() const { return m_Data; }
    const_iterator end() const { return m_Data + m_Size; }
    T& operator[](size_t index) { return m_Data[index]; }
    const T& operator[](size_t index) const { return m_Data[index]; }
    T& front() { return m_Data[0]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& front() const { return m_Data[0]; }
    const T& back() const { return m_Data[m_Size - 1]; }

    // Makes room for n elements. Borrowed storage is replaced by owned storage
    // holding a copy of the elements; the borrowed memory is left untouched.
    bool reserve(size_t n)
    {
        if (n <= capacity())
            return true;
        if (n > kMaxCapacity)
            return false;
        n = std::max(n, static_cast<size_t>(m_Size));
        if (!owns_data())
            return CopyIntoOwnedStorage(n);
        return ResizeOwnedStorage(n);
    }

    // The new last slot, not constructed; null when the array could not grow.
    T* push_back_uninitialized()
    {
        if (!GrowForOneMore())
            return nullptr;
        return m_Data + m_Size++;
    }

    void push_back(const T& value) { emplace_back(value); }
    void push_back(T&& value) { emplace_back(std::move(value)); }

    template <class... Arguments>
    void emplace_back(Arguments&&... arguments)
    {
        if (m_Size == capacity())
        {
            // The value may live in this array's storage, which growing would free.
            T value(std::forward<Arguments>(arguments)...);
            if (!GrowForOneMore())
                return;
            new (m_Data + m_Size) T(std::move(value));
        }
        else
            new (m_Data + m_Size) T(std::forward<Arguments>(arguments)...);
        ++m_Size;
    }

    void pop_back()
    {
        --m_Size;
        m_Data[m_Size].~T();
    }

    // Only for element types that need no construction.
    void resize_uninitialized(size_t n)
    {
        static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>,
                      "resize_uninitialized leaves elements unconstructed");
        if (n > m_Size && !reserve(n))
            return;
        m_Size = static_cast<uint32_t>(n);
    }

    void resize_initialized(size_t n, const T& value = T())
    {
        if (n > m_Size && !reserve(n))
            return;
        while (m_Size > n)
            pop_back();
        while (m_Size < n)
            new (m_Data + m_Size++) T(value);
    }

    iterator insert(iterator position, const T& value)
    {
        const size_t index = static_cast<size_t>(position - m_Data);
        T copy(value);
        if (!GrowForOneMore())
            return m_Data + index;
        if (index == m_Size)
            new (m_Data + m_Size) T(std::move(copy));
        else
        {
            new (m_Data + m_Size) T(std::move(m_Data[m_Size - 1]));
            for (size_t i = m_Size - 1; i > index; --i)
                m_Data[i] = std::move(m_Data[i - 1]);
            m_Data[index] = std::move(copy);
        }
        ++m_Size;
        return m_Data + index;
    }

    iterator erase(iterator position)
    {
        std::move(position + 1, end(), position);
        pop_back();
        return position;
    }

    // Destroys the elements and keeps the storage.
    void clear()
    {
        if (owns_data())
            DestroyElements();
        else
        {
            m_Data = nullptr;
            m_Capacity = 0;
        }
        m_Size = 0;
    }

    // Frees owned storage; borrowed storage is only let go of.
    void free_memory()
    {
        if (owns_data())
        {
            DestroyElements();
            if (m_Data)
                MemFree(m_Data, m_Label);
        }
        m_Data = nullptr;
        m_Size = 0;
        m_Capacity = 0;
    }

    // Owned storage shrinks to exactly the size.
    void shrink_to_fit()
    {
        if (!owns_data() || m_Size == capacity())
            return;
        if (m_Size == 0)
        {
            free_memory();
            return;
        }
        ResizeOwnedStorage(m_Size);
    }

    // Works on [begin, end) as borrowed storage from now on.
    void assign_external(T* first, T* last)
    {
        free_memory();
        m_Data = first;
        m_Size = static_cast<uint32_t>(last - first);
        m_Capacity = m_Size | kBorrowedBit;
    }

private:
    static constexpr int kAlignment = static_cast<int>(alignof(T));

    bool GrowForOneMore()
    {
        if (m_Size < capacity())
            return true;
        const size_t current = capacity();
        const size_t doubled = current == 0 ? 1 : std::min(current * 2, kMaxCapacity);
        return doubled > m_Size && reserve(doubled);
    }

    bool CopyIntoOwnedStorage(size_t n)
    {
        T* fresh = static_cast<T*>(MemAlloc(n * sizeof(T), m_Label, kAlignment));
        if (!fresh)
            return false;
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            if (m_Size != 0)
                std::memcpy(static_cast<void*>(fresh), m_Data, m_Size * sizeof(T));
        }
        else
        {
            for (uint32_t i = 0; i < m_Size; ++i)
                new (fresh + i) T(m_Data[i]);
        }
        m_Data = fresh;
        m_Capacity = static_cast<uint32_t>(n);
        return true;
    }

    bool ResizeOwnedStorage(size_t n)
    {
        T* fresh;
        if constexpr (std::is_trivially_copyable_v<T>)
        {
            // No block yet (the first growth, or a first reserve sized where
            // the count is known) has nothing to move: a plain allocation.
            fresh = static_cast<T*>(m_Data != nullptr ? MemRealloc(m_Data, n * sizeof(T), kAlignment, m_Label)
                                                      : MemAlloc(n * sizeof(T), m_Label, kAlignment));
            if (!fresh)
                return false;
        }
        else
        {
            fresh = static_cast<T*>(MemAlloc(n * sizeof(T), m_Label, kAlignment));
            if (!fresh)
                return false;
            for (uint32_t i = 0; i < m_Size; ++i)
            {
                new (fresh + i) T(std::move(m_Data[i]));
                m_Data[i].~T();
            }
            if (m_Data)
                MemFree(m_Data, m_Label);
        }
        m_Data = fresh;
        m_Capacity = static_cast<uint32_t>(n);
        return true;
    }

    void CopyFrom(const dynamic_array& other)
    {
        if (other.m_Size == 0 || !reserve(other.m_Size))
            return;
        for (uint32_t i = 0; i < other.m_Size; ++i)
            new (m_Data + i) T(other.m_Data[i]);
        m_Size = other.m_Size;
    }

    void DestroyElements()
    {
        if constexpr (!std::is_trivially_destructible_v<T>)
        {
            for (uint32_t i = 0; i < m_Size; ++i)
                m_Data[i].~T();
        }
    }

    T* m_Data = nullptr;
    MemoryLabel m_Label;
    uint32_t m_Size = 0;
    uint32_t m_Capacity = 0;
};
