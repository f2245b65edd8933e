#pragma once

#include <string>

// The joined text; the result's storage is reserved once for both parts.
std::string ConcatCStrings(const char* a, const char* b);
std::string ConcatCStrings(const std::string& a, const char* b);
