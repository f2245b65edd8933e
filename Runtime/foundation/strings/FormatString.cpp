/*
 * Formats printf-style text into a fixed stack buffer and copies it into a string of the wanted
 * allocator; a failed conversion gives an empty string.
 */
#include "Runtime/foundation/strings/FormatString.h"

#include <cstdio>

std::string VFormatString(const char* format, va_list args)
{
    char buffer[kFormatStringBufferSize];
    // A failed conversion (a wide character the locale cannot encode) may leave
    // the buffer unterminated.
    if (std::vsnprintf(buffer, sizeof(buffer), format, args) < 0)
        return std::string();
    return std::string(buffer);
}

std::string FormatString(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::string result = VFormatString(format, args);
    va_end(args);
    return result;
}

TempString FormatTempString(const char* format, ...)
{
    char buffer[kFormatStringBufferSize];
    va_list args;
    va_start(args, format);
    // Formats here rather than through VFormatString, whose std::string result would not take its
    // storage from the temporary allocator.
    const int written = std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    if (written < 0)
        return TempString();
    return TempString(buffer);
}
