/*
 * Decodes UTF-8 one sequence at a time into UTF-16 units. For each sequence the lead byte gives
 * the length, the length is checked against what is left, the bytes are checked, and only then are
 * they combined and written. The two wrappers below size the target so that it cannot run out, and
 * turn the result into a flag and a count.
 */
#include "Runtime/Utilities/UTF8ToUTF16.h"

namespace
{
constexpr uint32_t kReplacementCharacter = 0xFFFD;
constexpr uint32_t kMaxBMP = 0xFFFF;
constexpr uint32_t kMaxUnicode = 0x10FFFF;
constexpr uint32_t kSurrogateHighStart = 0xD800;
constexpr uint32_t kSurrogateLowStart = 0xDC00;
constexpr uint32_t kSurrogateLowEnd = 0xDFFF;
constexpr uint32_t kSupplementaryBase = 0x10000;
constexpr int kMaxTrailingBytes = 3;

// What the lead bytes add up to beyond the code point, per trailing-byte count:
// each byte's marker bits, shifted into place.
constexpr uint32_t kLeadOffsets[kMaxTrailingBytes + 1] = {0x00000000, 0x00003080, 0x000E2080, 0x03C82080};

// Continuation bytes (0x80 to 0xBF) also give 0 and are turned down later by IsWellFormed. The
// counts 4 and 5 exceed kMaxTrailingBytes, so the converter stops on such leads at once.
int TrailingByteCount(UTF8 lead)
{
    if (lead < 0xC0)
        return 0;
    if (lead < 0xE0)
        return 1;
    if (lead < 0xF0)
        return 2;
    if (lead < 0xF8)
        return 3;
    if (lead < 0xFC)
        return 4;
    return 5;
}

// Reads trailing bytes after the lead, so the caller must first know that they lie inside the
// source.
bool IsWellFormed(const UTF8* sequence, int trailing)
{
    const UTF8 lead = sequence[0];
    if ((lead >= 0x80 && lead <= 0xC1) || lead > 0xF4)
        return false;
    for (int i = 1; i <= trailing; ++i)
    {
        if (sequence[i] < 0x80 || sequence[i] > 0xBF)
            return false;
    }
    if (trailing >= 1)
    {
        const UTF8 second = sequence[1];
        // These leads narrow the second byte: 0xE0 and 0xF0 would otherwise allow overlong forms,
        // 0xED surrogates, and 0xF4 values above U+10FFFF.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second > 0x8F))
            return false;
    }
    return true;
}
} // namespace

UTFConversionResult ConvertUTF8toUTF16(const UTF8** sourceStart, const UTF8* sourceEnd, UTF16** targetStart,
                                       UTF16* targetEnd, bool lenient)
{
    const UTF8* source = *sourceStart;
    UTF16* target = *targetStart;
    UTFConversionResult result = kConversionOK;

    while (source < sourceEnd)
    {
        const int trailing = TrailingByteCount(*source);
        if (trailing > kMaxTrailingBytes)
        {
            result = kSourceIllegal;
            break;
        }
        if (trailing >= sourceEnd - source)
        {
            result = kSourceExhausted;
            break;
        }
        if (!IsWellFormed(source, trailing))
        {
            result = kSourceIllegal;
            break;
        }

        uint32_t codePoint = 0;
        // The marker bits are summed along and removed in one subtraction. E2 82 AC adds up to
        // 0xE412C; less 0xE2080 that is U+20AC.
        for (int i = 0; i <= trailing; ++i)
            codePoint = (codePoint << 6) + source[i];
        codePoint -= kLeadOffsets[trailing];

        // The well-formedness check already excludes these; lenient decides
        // what a decoder without that check would do.
        if ((codePoint >= kSurrogateHighStart && codePoint <= kSurrogateLowEnd) || codePoint > kMaxUnicode)
        {
            if (!lenient)
            {
                result = kSourceIllegal;
                break;
            }
            codePoint = kReplacementCharacter;
        }

        if (codePoint <= kMaxBMP)
        {
            if (target >= targetEnd)
            {
                result = kTargetExhausted;
                break;
            }
            *target++ = UTF16(codePoint);
        }
        else
        {
            // Both halves must fit, so a surrogate pair is never split.
            if (targetEnd - target < 2)
            {
                result = kTargetExhausted;
                break;
            }
            // U+1F600 gives the offset 0xF600, hence the pair D83D DE00.
            const uint32_t offset = codePoint - kSupplementaryBase;
            *target++ = UTF16(kSurrogateHighStart + (offset >> 10));
            *target++ = UTF16(kSurrogateLowStart + (offset & 0x3FF));
        }
        // Advancing only after the write keeps the source in front of a sequence that stopped the
        // loop.
        source += trailing + 1;
    }

    *sourceStart = source;
    *targetStart = target;
    return result;
}

bool UTF8ToUTF16(const char* text, int byteLength, UTF16* target, int* unitCount)
{
    const UTF8* source = reinterpret_cast<const UTF8*>(text);
    UTF16* cursor = target;
    // One to three bytes make one unit and four make two, so byteLength units are always enough.
    const UTFConversionResult result =
        ConvertUTF8toUTF16(&source, source + byteLength, &cursor, target + byteLength, true);
    if (result == kSourceIllegal)
    {
        *unitCount = 0;
        return false;
    }
    *unitCount = static_cast<int>(cursor - target);
    return true;
}

bool UTF8StringToUTF16Array(const EngineString& text, dynamic_array<UTF16>& units)
{
    // Lengths are counted in an int.
    if (text.size() > size_t(INT32_MAX))
    {
        units.resize_uninitialized(0);
        return false;
    }
    units.resize_uninitialized(text.size());
    // The array stays as it was when memory cannot be had.
    if (units.size() < text.size())
    {
        units.resize_uninitialized(0);
        return false;
    }
    int count = 0;
    const bool converted = UTF8ToUTF16(text.data(), int(text.size()), units.data(), &count);
    // A failed conversion reports a count of 0, so this also empties the array.
    units.resize_uninitialized(size_t(count));
    return converted;
}
