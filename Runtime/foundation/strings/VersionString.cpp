#include "Runtime/foundation/strings/VersionString.h"

namespace
{
constexpr char kDefaultReleaseType = 'r';
constexpr int kMaxBuildDigits = 3;

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Unsigned so that a stray non-digit character still packs into bounded nibbles.
uint32_t DigitValue(char c)
{
    return uint32_t(static_cast<unsigned char>(c)) - '0';
}

uint32_t ReleaseTypeValue(char letter)
{
    switch (letter)
    {
    case 'd':
    case 'D':
        return 2;
    case 'a':
    case 'A':
        return 4;
    case 'b':
    case 'B':
        return 6;
    case 'f':
    case 'F':
    case 'r':
    case 'R':
        return 8;
    case 'p':
    case 'P':
        return 10;
    default:
        return 0;
    }
}

// A field starts at text[i]; the parse stops at the end of the text or at a
// '.' that is the last character.
bool FieldPresent(const char* text, int i)
{
    return text[i] != '\0' && !(text[i] == '.' && text[i + 1] == '\0');
}

uint32_t PackVersion(uint32_t major, uint32_t minor, uint32_t patch, char type, uint32_t build)
{
    major %= 100;
    build %= 1000;
    return (major / 10 & 0xF) << 28 | (major % 10 & 0xF) << 24 | (minor % 10 & 0xF) << 20 | (patch % 10 & 0xF) << 16 |
           ReleaseTypeValue(type) << 12 | (build / 100) << 8 | (build / 10 % 10) << 4 | (build % 10);
}

// The leading digits of the component starting at pos, which moves past the component's dot.
uint64_t NextVersionComponent(const std::string& text, size_t& pos)
{
    uint64_t value = 0;
    size_t i = pos;
    // A cap keeps absurd digit runs from overflowing; no version comes near it.
    constexpr uint64_t kCap = uint64_t(1) << 40;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9')
    {
        if (value < kCap)
            value = value * 10 + uint64_t(text[i] - '0');
        ++i;
    }
    while (i < text.size() && text[i] != '.')
        ++i;
    pos = i < text.size() ? i + 1 : i;
    return value;
}
} // namespace

uint32_t VersionStringToNumber(const char* text)
{
    if (text[0] == '\0')
        return 0;

    int i = 0;
    uint32_t major = DigitValue(text[i++]);
    if (IsDecimalDigit(text[i]))
        major = major * 10 + DigitValue(text[i++]);

    // Where the text stops, the fields not reached keep their defaults.
    uint32_t minor = 0;
    uint32_t patch = 0;
    if (!FieldPresent(text, i))
        return PackVersion(major, minor, patch, kDefaultReleaseType, 0);
    if (text[i] == '.')
    {
        minor = DigitValue(text[i + 1]);
        i += 2;
        if (!FieldPresent(text, i))
            return PackVersion(major, minor, patch, kDefaultReleaseType, 0);
    }
    if (text[i] == '.')
    {
        patch = DigitValue(text[i + 1]);
        i += 2;
        if (!FieldPresent(text, i))
            return PackVersion(major, minor, patch, kDefaultReleaseType, 0);
    }

    const char type = text[i++];
    uint32_t build = 0;
    for (int digits = 0; digits < kMaxBuildDigits && IsDecimalDigit(text[i]); ++digits)
        build = build * 10 + DigitValue(text[i++]);
    return PackVersion(major, minor, patch, type, build);
}

int CompareVersionStrings(const std::string& a, const std::string& b)
{
    size_t posA = 0;
    size_t posB = 0;
    while (posA < a.size() || posB < b.size())
    {
        const uint64_t componentA = NextVersionComponent(a, posA);
        const uint64_t componentB = NextVersionComponent(b, posB);
        if (componentA != componentB)
            return componentA < componentB ? -1 : 1;
    }
    return 0;
}
