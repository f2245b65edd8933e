#pragma once

#include "Runtime/foundation/strings/EngineString.h"

#include <cstdarg>
#include <string>

// Formatting goes through one fixed buffer, so a result holds at most
// kFormatStringBufferSize - 1 characters; longer output is cut.
constexpr int kFormatStringBufferSize = 10240;

std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string VFormatString(const char* format, va_list args) __attribute__((format(printf, 1, 0)));
// The same text, stored under the temporary allocator: usable while the memory
// manager reports its own failures, when the ordinary heaps may be exhausted.
TempString FormatTempString(const char* format, ...) __attribute__((format(printf, 1, 2)));
