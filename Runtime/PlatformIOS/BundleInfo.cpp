#include "Runtime/PlatformIOS/BundleInfo.h"

namespace
{
BundleInfo s_Empty;
// Main thread only.
BundleInfo* s_Installed = nullptr;
} // namespace

bool BundleInfo::getBool(const char*, bool*)
{
    return false;
}

bool BundleInfo::getString(const char*, std::string*)
{
    return false;
}

bool BundleInfo::getInt(const char*, int*)
{
    return false;
}

bool BundleInfo::getStrings(const char*, std::vector<std::string>*)
{
    return false;
}

BundleInfo& GetBundleInfo()
{
    return s_Installed != nullptr ? *s_Installed : s_Empty;
}

void SetBundleInfo(BundleInfo* info)
{
    s_Installed = info;
}
