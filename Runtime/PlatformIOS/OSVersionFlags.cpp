/*
 * Compares version texts by the value of their digit runs and derives the threshold flags from
 * that. CompareNumericText walks both texts together and hands each pair of digit runs to
 * CompareDigitRuns, which advances both positions. The flags live in one file-wide object that
 * starts all false and is replaced whole.
 */
#include "Runtime/PlatformIOS/OSVersionFlags.h"

#include <cctype>

namespace
{
OSVersionFlags s_Flags;

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Compares the digit runs starting at a[i] and b[j] by value, and moves both past them.
int CompareDigitRuns(const std::string& a, size_t& i, const std::string& b, size_t& j)
{
    // Drops leading zeros but keeps the last digit, so "0" stays a run of one and "007" equals
    // "7".
    while (i < a.size() && a[i] == '0' && i + 1 < a.size() && IsDigit(a[i + 1]))
        ++i;
    while (j < b.size() && b[j] == '0' && j + 1 < b.size() && IsDigit(b[j + 1]))
        ++j;
    const size_t startA = i;
    const size_t startB = j;
    while (i < a.size() && IsDigit(a[i]))
        ++i;
    while (j < b.size() && IsDigit(b[j]))
        ++j;
    // Without leading zeros, the longer run is the larger number.
    if (i - startA != j - startB)
        return i - startA < j - startB ? -1 : 1;
    // Runs of equal length order as numbers when compared as characters, so no conversion can
    // overflow.
    const int order = a.compare(startA, i - startA, b, startB, j - startB);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}
} // namespace

int CompareNumericText(const std::string& a, const std::string& b)
{
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size())
    {
        if (IsDigit(a[i]) && IsDigit(b[j]))
        {
            if (const int order = CompareDigitRuns(a, i, b, j); order != 0)
                return order;
            continue;
        }
        if (a[i] != b[j])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

OSVersionFlags ComputeOSVersionFlags(const std::string& systemVersion)
{
    // "10.1" sets all six flags, since 10 is above 8; "5" misses the 5.0 flag, being only a prefix
    // of it; an empty text sets none.
    auto atLeast = [&](const char* threshold) { return CompareNumericText(systemVersion, threshold) >= 0; };
    OSVersionFlags flags;
    flags.isAtLeastIOS42 = atLeast("4.2");
    flags.isAtLeastIOS43 = atLeast("4.3");
    flags.isAtLeastIOS50 = atLeast("5.0");
    flags.isAtLeastIOS60 = atLeast("6.0");
    flags.isAtLeastIOS70 = atLeast("7.0");
    flags.isAtLeastIOS80 = atLeast("8.0");
    return flags;
}

const OSVersionFlags& GetOSVersionFlags()
{
    return s_Flags;
}

void SetOSVersionFlags(const OSVersionFlags& flags)
{
    s_Flags = flags;
}
