#pragma once

#include <cstdint>
#include <string>

// "%i" of the value.
std::string IntToString(int32_t value);

// Leading white space, an optional sign and decimal digits, as atol reads them;
// a value outside the 32-bit range is clamped to it, as a 32-bit long is.
int32_t StringToInt(const char* text);
inline int32_t StringToInt(const std::string& text)
{
    return StringToInt(text.c_str());
}

// An optional sign, decimal digits and an optional fraction; no exponent.
// When consumed is given it receives the number of characters read: up to the
// last digit, or up to and including a '.' that no digit follows.
float ParseSimpleFloat(const char* text, int* consumed = nullptr);
