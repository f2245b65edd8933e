#pragma once

#include <string>
#include <vector>

// The application bundle's information dictionary. The default holds no keys.
class BundleInfo
{
public:
    virtual ~BundleInfo() = default;

    // Each answers false when the key is absent or holds another kind of value.
    virtual bool getBool(const char* key, bool* value);
    virtual bool getString(const char* key, std::string* value);
    virtual bool getInt(const char* key, int* value);
    // An array of texts.
    virtual bool getStrings(const char* key, std::vector<std::string>* values);
};

BundleInfo& GetBundleInfo();
// Null restores the empty dictionary. The caller keeps ownership.
void SetBundleInfo(BundleInfo* info);
