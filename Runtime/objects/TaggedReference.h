#pragma once

#include "Runtime/objects/PPtr.h"

#include <cstdint>

// One word naming an object of class T: 0, the object's address (bit 0 clear),
// or its instance ID with bit 0 set while it is not resolved yet. Instance IDs
// are even, so bit 0 is free for the mark. Every read resolves a marked word
// (loading the object when needed) and stores the address back, so later reads
// cost one bit test. Main thread only.
template <class T> class TaggedReference
{
public:
    // The resolving is out of line, so that the common read, inlined into
    // per-frame loops, keeps no registers for it.
    T* Get() const
    {
        if ((m_Word & kUnresolvedBit) != 0) [[unlikely]]
            return Resolve();
        return reinterpret_cast<T*>(m_Word);
    }
    T* operator->() const { return Get(); }
    operator T*() const { return Get(); }

    // The ID without resolving a marked word.
    int32_t GetInstanceID() const
    {
        if (m_Word == 0 || (m_Word & kUnresolvedBit) != 0)
            return UnmarkedID();
        return reinterpret_cast<T*>(m_Word)->GetInstanceID();
    }
    void SetInstanceID(int32_t instanceID)
    {
        m_Word = instanceID == 0 ? 0 : (static_cast<uintptr_t>(static_cast<intptr_t>(instanceID)) | kUnresolvedBit);
    }
    void Set(T* object) { m_Word = reinterpret_cast<uintptr_t>(object); }
    TaggedReference& operator=(T* object)
    {
        Set(object);
        return *this;
    }

    bool IsNull() const { return m_Word == 0; }
    bool IsResolved() const { return (m_Word & kUnresolvedBit) == 0; }
    uintptr_t GetWord() const { return m_Word; }

private:
    static constexpr uintptr_t kUnresolvedBit = 1;
    [[gnu::noinline]] T* Resolve() const
    {
        T* object = PPtr<T>(UnmarkedID()).operator T*();
        m_Word = reinterpret_cast<uintptr_t>(object);
        return object;
    }
    int32_t UnmarkedID() const { return static_cast<int32_t>(static_cast<intptr_t>(m_Word & ~kUnresolvedBit)); }

    mutable uintptr_t m_Word = 0;
};
