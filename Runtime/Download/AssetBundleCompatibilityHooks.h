#pragma once

#include "Runtime/foundation/startup/ServiceLink.h"

#include <cstdint>
#include <string>

// What the scripting runtime and the player settings tell the compatibility
// check of asset bundles, in the table the player links the check with at
// start-up. An entry left null has the behaviour stated with it. Main thread only.
struct AssetBundleCompatibilityHooks
{
    // The loaded script of that class name, namespace and assembly: true, with
    // its full class name ("Namespace.Class", or the class alone) and its
    // serialization hash. Null, or false: no such script is loaded, and its
    // entry is not checked.
    bool (*findScript)(const std::string& className, const std::string& nameSpace, const std::string& assemblyName,
                       std::string* fullClassName, uint32_t* hash) = nullptr;
    // The player's serialization hash of an engine class from the build
    // settings, 0 when the class is not listed. Null: no class is listed.
    uint32_t (*getRuntimeClassHash)(int classID) = nullptr;
};

using AssetBundleCompatibilityLink = ServiceLink<AssetBundleCompatibilityHooks>;

inline const AssetBundleCompatibilityHooks& GetAssetBundleCompatibilityHooks()
{
    return AssetBundleCompatibilityLink::Current();
}
