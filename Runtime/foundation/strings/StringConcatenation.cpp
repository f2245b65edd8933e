/*
 * Joins two texts by measuring both, reserving the sum and appending, so neither append has to
 * grow the storage.
 */
#include "Runtime/foundation/strings/StringConcatenation.h"

#include <cstring>

std::string ConcatCStrings(const char* a, const char* b)
{
    const size_t lengthA = std::strlen(a);
    const size_t lengthB = std::strlen(b);
    std::string result;
    result.reserve(lengthA + lengthB);
    result.append(a, lengthA);
    result.append(b, lengthB);
    return result;
}

std::string ConcatCStrings(const std::string& a, const char* b)
{
    const size_t lengthB = std::strlen(b);
    std::string result;
    result.reserve(a.size() + lengthB);
    // Zero bytes inside a are kept, while b ends at its first one.
    result.append(a);
    result.append(b, lengthB);
    return result;
}
