#pragma once

#include <cstddef>

// Well-formed UTF-8 by the Unicode standard: no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool IsValidUTF8(const char* bytes, size_t length);
