#pragma once

#include <string>

// Whether the running system is at least a given version, computed once at
// start-up from the system's version text. The system font table reads them
// to choose its band of fonts.
struct OSVersionFlags
{
    bool isAtLeastIOS42 = false;
    bool isAtLeastIOS43 = false;
    bool isAtLeastIOS50 = false;
    bool isAtLeastIOS60 = false;
    bool isAtLeastIOS70 = false;
    bool isAtLeastIOS80 = false;
};

// Compares two texts with runs of digits taken as numbers ("10.0" after
// "9.3") and every other character as itself; when one text is a prefix of
// the other, the shorter comes first ("8" before "8.0"). -1, 0 or 1.
int CompareNumericText(const std::string& a, const std::string& b);

// A flag is set when the version does not come before its threshold.
OSVersionFlags ComputeOSVersionFlags(const std::string& systemVersion);

// All false until SetOSVersionFlags; main thread writes once, at start-up.
const OSVersionFlags& GetOSVersionFlags();
void SetOSVersionFlags(const OSVersionFlags& flags);
