#include "Runtime/foundation/strings/FormatString.h"

#include <cstdio>

std::string VFormatString(const char* format, va_list args)
{
    char buffer[kFormatStringBufferSize];
    std::vsnprintf(buffer, sizeof(buffer), format, args);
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
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    va_end(args);
    return TempString(buffer);
}
