#pragma once

#include "Runtime/foundation/strings/EngineString.h"

// ASCII case: only the letters 'A' to 'Z' fold; every other byte, including
// bytes above 127, stays as it is.
inline char ToLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}
void ToLowerInPlace(std::string& text);

// Byte-by-byte comparison; the result is the difference of the first differing
// bytes taken as signed chars (folded to lower case for StrICmp), 0 when equal.
int StrICmp(const char* a, const char* b);
int StrCmp(const char* a, const char* b);

// The first strlen(prefix) bytes of text are those of prefix.
bool BeginsWith(const char* text, const char* prefix);

// Compares the common length byte by byte (as unsigned bytes); when that is
// equal, the shorter text orders first. 0 means equal.
int EngineStringCompare(const EngineString& a, const char* b);
