/*
 * Keeps a hash map behind free functions and makes it on demand: registering creates it, while a
 * lookup or removal before then answers 0 or false and creates nothing.
 */
#include "Runtime/graphics/device/NativeTextureRegistry.h"

#include "Runtime/objects/InstanceIDMap.h"

#include <memory>

namespace
{
using NativeTextureMap = InstanceIDHashMap<uintptr_t>;
// Lives for the rest of the process once made; main thread only.
std::unique_ptr<NativeTextureMap> s_Registry;
} // namespace

void InitNativeTextureRegistry()
{
    if (!s_Registry)
        s_Registry = std::make_unique<NativeTextureMap>();
}

bool IsNativeTextureRegistryCreated()
{
    return s_Registry != nullptr;
}

void RegisterNativeTexture(int textureID, uintptr_t handle)
{
    InitNativeTextureRegistry();
    auto it = s_Registry->Find(textureID);
    if (it != s_Registry->end())
    {
        it->second = handle;
        return;
    }
    // Reached only for an ID not yet in the map, since a known ID returned above.
    s_Registry->ResizeDelta(1);
    s_Registry->InsertNoResize(textureID, handle);
}

uintptr_t FindRegisteredNativeTexture(int textureID)
{
    if (!s_Registry)
        return 0;
    auto it = s_Registry->Find(textureID);
    // A result of 0 can also mean that the ID was registered with handle 0.
    return it != s_Registry->end() ? it->second : 0;
}

bool ForgetTextureID(int textureID)
{
    if (!s_Registry)
        return false;
    return s_Registry->Erase(textureID) != 0;
}
