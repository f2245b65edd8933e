/*
 * Converts between numbers and decimal text without reporting errors: a text that holds no number
 * reads as 0.
 */
#include "Runtime/foundation/strings/NumberConversion.h"

#include <cstdio>
#include <cstdlib>
#include <limits>

namespace
{
constexpr int kIntToStringBufferSize = 255;

bool IsDecimalDigit(char c)
{
    return c >= '0' && c <= '9';
}
} // namespace

std::string IntToString(int32_t value)
{
    char buffer[kIntToStringBufferSize];
    std::snprintf(buffer, sizeof(buffer), "%i", value);
    return std::string(buffer);
}

int32_t StringToInt(const char* text)
{
    // strtol is what atol does; the clamp keeps the 32-bit long's saturation on
    // hosts whose long is wider.
    long value = std::strtol(text, nullptr, 10);
    // Where long itself has 32 bits these tests never hold, and strtol has already saturated the
    // value.
    if (value > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min())
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

float ParseSimpleFloat(const char* text, int* consumed)
{
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }

    double value = 0.0;
    while (IsDecimalDigit(*p))
    {
        value = value * 10.0 + (*p - '0');
        ++p;
    }

    if (*p == '.')
    {
        ++p;
        double scale = 0.1;
        while (IsDecimalDigit(*p))
        {
            // Each fraction digit weighs a tenth of the one before: "-2.75" builds 2, then 2.7,
            // then 2.75, and the sign is applied at the return.
            value += (*p - '0') * scale;
            scale *= 0.1;
            ++p;
        }
    }

    // Nothing number-like: the sign alone is not consumed either.
    if (p == text + 1 && (*text == '+' || *text == '-'))
        p = text;

    // After the reset above, "-x" reports 0 characters read, while "-.5" reports 3.
    if (consumed != nullptr)
        *consumed = static_cast<int>(p - text);
    return static_cast<float>(negative ? -value : value);
}
