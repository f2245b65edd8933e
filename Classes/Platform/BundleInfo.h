#pragma once

#include <string>

// The application bundle's information dictionary. The default holds no keys.
class BundleInfo
{
public:
    virtual ~BundleInfo() = default;

    // Each answers false when the key is absent or holds another kind of value.
    virtual bool getBool(const char* key, bool* value);
    virtual bool getString(const char* key, std::string* value);
    virtual bool getInt(const char* key, int* value);
};

BundleInfo& GetBundleInfo();
// Null restores the empty dictionary. The caller keeps ownership.
void SetBundleInfo(BundleInfo* info);
