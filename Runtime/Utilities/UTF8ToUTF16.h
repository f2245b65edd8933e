#pragma once

#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

using UTF8 = uint8_t;
using UTF16 = uint16_t;

enum UTFConversionResult : int
{
    kConversionOK = 0,
    // The source ends inside a sequence.
    kSourceExhausted = 1,
    // The target has no room for the next code point.
    kTargetExhausted = 2,
    // An ill-formed sequence.
    kSourceIllegal = 3,
};

// Converts as much as possible and advances both cursors past what was
// converted; on any result other than kConversionOK the source cursor stays in
// front of the sequence that stopped the conversion. Only the well-formed
// sequences of the Unicode standard are accepted (no overlong forms, no
// surrogate code points, nothing above U+10FFFF).
UTFConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
                                       UTF16* targetEnd, bool lenient);

// Converts a whole text into a target of at least byteLength units. An
// ill-formed text gives false and a count of 0; otherwise true and the number
// of units written, a sequence cut off at the end being dropped.
bool UTF8ToUTF16(const char* text, int byteLength, UTF16* target, int* unitCount);

// The UTF-16 form of an engine string holding UTF-8: the array is sized to the
// string's byte length (enough for any text), filled by UTF8ToUTF16, and then
// sized to the units written. False, with an empty array, for ill-formed text.
bool UTF8StringToUTF16Array(const EngineString& text, dynamic_array<UTF16>& units);
