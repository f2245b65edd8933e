#pragma once

#include <string>

// Two lowercase hexadecimal digits per byte, high nibble first.
std::string BytesToHexString(const void* bytes, int count);

// Reads count bytes from 2 * count digits '0'-'9' or 'a'-'f' (lowercase only,
// the form BytesToHexString writes). Any other character, the end of the text
// included, makes it return false with out untouched.
bool HexStringToBytes(const char* text, int count, void* out);
