/*
 * Manages the one buffer a counted UTF-16 text may hold. Each path that keeps an allocated buffer
 * sets owns, and Clear frees only when owns is set, so borrowed characters are left alone. Copies
 * go through CopyFrom, while moves hand over the three fields and leave the source empty.
 */
#include "Runtime/Utilities/UTF16String.h"

#include "Runtime/foundation/memory/MemoryManager.h"

#include <cstring>
#include <utility>

UTF16String::UTF16String(const char* utf8)
{
    const int bytes = utf8 != nullptr ? int(std::strlen(utf8)) : 0;
    if (bytes == 0)
        return;
    // One unit per byte is always enough.
    auto* units = static_cast<UTF16*>(MemAlloc(size_t(bytes) * sizeof(UTF16), kMemUTF16String));
    int count = 0;
    // owns is still false here, so the destructor would not free this buffer; it has to go back
    // before the return.
    if (!UTF8ToUTF16(utf8, bytes, units, &count) || count == 0)
    {
        MemFree(units, kMemUTF16String);
        return;
    }
    text = units;
    length = count;
    owns = true;
}

UTF16String::UTF16String(const UTF16String& other)
{
    CopyFrom(other.text, other.length);
}

UTF16String& UTF16String::operator=(const UTF16String& other)
{
    if (this != &other)
        CopyFrom(other.text, other.length);
    return *this;
}

UTF16String::UTF16String(UTF16String&& other) noexcept
    : text(std::exchange(other.text, nullptr)), length(std::exchange(other.length, 0)),
      owns(std::exchange(other.owns, false))
{
}

UTF16String& UTF16String::operator=(UTF16String&& other) noexcept
{
    if (this != &other)
    {
        // The old buffer is freed before its pointer is overwritten.
        Clear();
        text = std::exchange(other.text, nullptr);
        length = std::exchange(other.length, 0);
        owns = std::exchange(other.owns, false);
    }
    return *this;
}

void UTF16String::Borrow(const UTF16* characters, int count)
{
    // Clear also resets owns, which stays false for the borrowed run.
    Clear();
    if (characters == nullptr || count <= 0)
        return;
    text = const_cast<UTF16*>(characters);
    length = count;
}

void UTF16String::CopyFrom(const UTF16* characters, int count)
{
    if (characters == nullptr || count <= 0)
    {
        Clear();
        return;
    }
    auto* units = static_cast<UTF16*>(MemAlloc(size_t(count) * sizeof(UTF16), kMemUTF16String));
    std::memcpy(units, characters, size_t(count) * sizeof(UTF16));
    // Freed only after the copy, so characters may point into this text's own buffer.
    Clear();
    text = units;
    length = count;
    owns = true;
}

void UTF16String::Clear()
{
    if (owns)
        MemFree(text, kMemUTF16String);
    text = nullptr;
    length = 0;
    owns = false;
}
