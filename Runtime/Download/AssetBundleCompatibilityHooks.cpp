/*
 * Holds one table of hooks for the whole process; installing a table returns the previous one, so
 * that a caller can restore it.
 */
#include "Runtime/Download/AssetBundleCompatibilityHooks.h"

namespace
{
// Main thread only.
AssetBundleCompatibilityHooks s_Hooks;
} // namespace

AssetBundleCompatibilityHooks SetAssetBundleCompatibilityHooks(const AssetBundleCompatibilityHooks& hooks)
{
    const AssetBundleCompatibilityHooks previous = s_Hooks;
    s_Hooks = hooks;
    return previous;
}

const AssetBundleCompatibilityHooks& GetAssetBundleCompatibilityHooks()
{
    return s_Hooks;
}
