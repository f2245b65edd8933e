/*
 * Compares texts byte by byte, with or without ASCII case folding, and folds a string in place.
 */
#include "Runtime/foundation/strings/StringComparison.h"

#include <cstring>

void ToLowerInPlace(std::string& text)
{
    for (char& c : text)
        c = ToLower(c);
}

int StrICmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        // The cast fixes the order whether or not plain char is signed: byte 0xE9 counts as -23
        // and so sorts before 'a'.
        const signed char ca = static_cast<signed char>(ToLower(*a));
        const signed char cb = static_cast<signed char>(ToLower(*b));
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            return 0;
    }
}

int StrCmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        const signed char ca = static_cast<signed char>(*a);
        const signed char cb = static_cast<signed char>(*b);
        if (ca != cb)
            return ca - cb;
        // The bytes are equal here, so a zero means both texts end together; a shorter text has
        // already returned a difference.
        if (ca == 0)
            return 0;
    }
}

bool BeginsWith(const char* text, const char* prefix)
{
    // An empty prefix matches every text.
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

int EngineStringCompare(const EngineString& a, const char* b)
{
    const size_t lengthB = std::strlen(b);
    const size_t common = a.size() < lengthB ? a.size() : lengthB;
    const int bytes = std::memcmp(a.data(), b, common);
    if (bytes != 0)
        return bytes;
    if (a.size() == lengthB)
        return 0;
    return a.size() < lengthB ? -1 : 1;
}
