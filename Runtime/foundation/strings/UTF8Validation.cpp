/*
 * Walks a byte range one sequence at a time and stops at the first ill-formed one. The length
 * alone ends the walk, so a zero byte is an ordinary character and an empty range is valid.
 */
#include "Runtime/foundation/strings/UTF8Validation.h"

namespace
{
// Length of the well-formed sequence starting at bytes[0], or 0 when it is ill-formed.
size_t WellFormedSequenceLength(const unsigned char* bytes, size_t remaining)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    size_t length;
    // Only the second byte's range depends on the lead. For example, E0 9F BF would encode U+07FF,
    // which fits in two bytes, and it fails because 9F is below A0.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF)
        length = 2;
    else if (lead >= 0xE0 && lead <= 0xEF)
    {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        else if (lead == 0xED)
            high = 0x9F; // no surrogates
    }
    else if (lead >= 0xF0 && lead <= 0xF4)
    {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    }
    else
        return 0;
    // Tested before any later byte is read, so a sequence cut off by the end is refused without
    // reading past it.
    if (remaining < length)
        return 0;
    if (bytes[1] < low || bytes[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
    {
        if (bytes[i] < 0x80 || bytes[i] > 0xBF)
            return 0;
    }
    return length;
}
} // namespace

bool IsValidUTF8(const char* bytes, size_t length)
{
    const unsigned char* cursor = reinterpret_cast<const unsigned char*>(bytes);
    size_t remaining = length;
    while (remaining > 0)
    {
        const size_t sequence = WellFormedSequenceLength(cursor, remaining);
        if (sequence == 0)
            return false;
        cursor += sequence;
        remaining -= sequence;
    }
    return true;
}
