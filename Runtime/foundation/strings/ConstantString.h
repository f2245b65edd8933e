#pragma once

#include "Runtime/foundation/memory/MemoryLabel.h"

#include <cstdint>

// A one-word string for object names. The word either points at a text of the
// common-string table (bit 0 clear; shared, never freed) or, with bit 0 set, at
// an owned copy whose 32-bit header sits just before the text:
//   low 16 bits  reference count (saturates at 0xFFFF: such a copy is never freed)
//   high 16 bits memory label the copy was allocated under
// Copies may be shared and released on different threads; one ConstantString
// must not be assigned from two threads at once.
class ConstantString
{
public:
    // The shared empty text.
    ConstantString();
    ConstantString(const char* text, MemoryLabel label);
    ConstantString(const ConstantString& other);
    ~ConstantString();

    ConstantString& operator=(const ConstantString& other);

    // Shares the table's copy when the table holds an equal text, otherwise
    // makes an owned copy under label. text may be this string's own text.
    void assign(const char* text, MemoryLabel label);
    // Shares other's text.
    void assign(const ConstantString& other);
    // Shares other's text as assign(other) does when it is a table text or a
    // copy under label, and answers true; otherwise changes nothing and
    // answers false. One read of other's header serves both the label and
    // the count.
    bool ShareIfUnder(const ConstantString& other, MemoryLabel label);
    // Back to the shared empty text.
    void clear();

    const char* c_str() const { return reinterpret_cast<const char*>(m_Word & ~kOwnedBit); }
    bool owns_string() const { return (m_Word & kOwnedBit) != 0; }

    // Statistics of an owned copy: its reference count (0 for a shared table
    // text, 0xFFFF once saturated) and its label (StaticString for table texts).
    int GetReferenceCount() const;
    MemoryLabel GetMemoryLabel() const;

    static constexpr uint32_t kMaxReferenceCount = 0xFFFF;

private:
    static constexpr uintptr_t kOwnedBit = 1;

    void Retain() const;
    void Release();

    // Null only between destruction and reuse.
    uintptr_t m_Word;
};
