#pragma once

#include "Runtime/Utilities/UTF8ToUTF16.h"

#include <string>

// A counted UTF-16 text, not NUL-terminated, that either owns its buffer
// (memory label UTF16String) or borrows characters that live elsewhere, such
// as a managed string's for the length of one call. The empty text has no
// buffer. Copies always own their characters.
struct UTF16String
{
    UTF16* text = nullptr;
    int length = 0;
    bool owns = false;

    UTF16String() = default;
    // An owned copy of UTF-8 text; ill-formed text gives the empty text.
    explicit UTF16String(const char* utf8);
    explicit UTF16String(const std::string& utf8) : UTF16String(utf8.c_str()) {}
    UTF16String(const UTF16String& other);
    UTF16String& operator=(const UTF16String& other);
    UTF16String(UTF16String&& other) noexcept;
    UTF16String& operator=(UTF16String&& other) noexcept;
    ~UTF16String() { Clear(); }

    // Points at characters owned by someone else (a null or empty run gives the empty text).
    void Borrow(const UTF16* characters, int count);
    // Replaces the text with an owned copy of the units.
    void CopyFrom(const UTF16* characters, int count);
    void Clear();
    bool IsEmpty() const { return length == 0; }
};
