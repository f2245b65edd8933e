#pragma once

#include <cstdint>
#include <string>

// An engine version text ("2.7.4f3") packed into a number that orders like the
// versions: binary-coded decimal digits from the top, major tens (bits 28-31),
// major units, minor, patch, release type (bits 12-15), then three build digits.
// Release types: 'd' 2, 'a' 4, 'b' 6, 'f' and 'r' 8 (also when the text has no
// letter), 'p' 10, in either case; any other letter 0.
uint32_t VersionStringToNumber(const char* text);

// Compares dotted version texts numerically, component by component (the
// leading digits of each; missing components count as 0): <0, 0 or >0.
int CompareVersionStrings(const std::string& a, const std::string& b);
