#include "Runtime/foundation/strings/HexString.h"

#include <cstdint>

namespace
{
constexpr char kHexDigits[] = "0123456789abcdef";
constexpr int kInvalidDigit = -1;

int HexDigitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return kInvalidDigit;
}
} // namespace

std::string BytesToHexString(const void* bytes, int count)
{
    const uint8_t* in = static_cast<const uint8_t*>(bytes);
    std::string result;
    result.resize(size_t(count) * 2);
    for (int i = 0; i < count; ++i)
    {
        result[size_t(i) * 2] = kHexDigits[in[i] >> 4];
        result[size_t(i) * 2 + 1] = kHexDigits[in[i] & 0xF];
    }
    return result;
}

bool HexStringToBytes(const char* text, int count, void* out)
{
    // All digits are checked before the first byte is written, and the check
    // stops at the first bad character, so a short text is never read past its
    // terminator.
    for (int i = 0; i < count * 2; ++i)
    {
        if (HexDigitValue(text[i]) == kInvalidDigit)
            return false;
    }

    uint8_t* bytes = static_cast<uint8_t*>(out);
    for (int i = 0; i < count; ++i)
        bytes[i] = uint8_t(HexDigitValue(text[i * 2]) << 4 | HexDigitValue(text[i * 2 + 1]));
    return true;
}
