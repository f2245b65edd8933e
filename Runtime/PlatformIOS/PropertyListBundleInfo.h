#pragma once

#include "Runtime/PlatformIOS/BundleInfo.h"

#include <map>
#include <string>
#include <vector>

// The bundle's information dictionary read from its Info.plist, the XML
// property list beside the executable. The top-level dictionary's strings,
// integers, booleans and arrays of strings are kept; other kinds of values
// (dates, data, nested dictionaries) are skipped, and their keys read as
// absent. A file that is not such a list loads nothing.
class PropertyListBundleInfo : public BundleInfo
{
public:
    // Replaces what was read before; false (and no keys) when the file is
    // missing or not a property list whose top level is a dictionary.
    bool Load(const std::string& path);
    bool Parse(const std::string& text);

    bool getBool(const char* key, bool* value) override;
    bool getString(const char* key, std::string* value) override;
    bool getInt(const char* key, int* value) override;
    bool getStrings(const char* key, std::vector<std::string>* values) override;

private:
    std::map<std::string, bool> m_Bools;
    std::map<std::string, std::string> m_Strings;
    std::map<std::string, int> m_Ints;
    std::map<std::string, std::vector<std::string>> m_Arrays;
};

// Reads "<bundle>/Info.plist" once and installs it as the bundle's
// dictionary when it reads; without one the dictionary stays empty.
void InstallBundleInfoFromBundle(const std::string& bundlePath);
