#include "Runtime/ShaderLanguage/FastPropertyName.h"

#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/foundation/threads/Mutex.h"

#include <zlib.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Prismal
{
namespace
{
constexpr const char* kNoName = "<noninit>";
constexpr uint32_t kNameHashMask = 0x0FFFFFFFu;

// Keys are private copies of the names, ordered byte by byte (as unsigned
// bytes, like strcmp); the registry frees them with itself. A name is found
// through a hashed index of views of those keys: scripts ask for properties
// by name every frame, and the ordered search compared some six keys a time.
struct NameRegistry
{
    std::map<std::string, int, std::less<>> ordered;
    std::unordered_map<std::string_view, int> byName;
};

// The registry exists from the first registration to the cleanup; the
// counter lives as long as the process. Materials read on the loading thread
// register their names while the main thread registers its own, so every use
// of the registry holds the lock.
std::unique_ptr<NameRegistry> gRegistry;
int gNextOrdinaryID = 0;
Mutex gRegistryMutex;
// Read without the lock by those who keep an ID.
std::atomic<uint32_t> gCleanups{0};

// The lock is held.
NameRegistry& Registry()
{
    if (!gRegistry)
    {
        InitBuiltinShaderParamNames();
        gRegistry = std::make_unique<NameRegistry>();
    }
    return *gRegistry;
}

int DecideID(const char* name)
{
    int slot = 0;
    if (IsBuiltinVectorParam(name, &slot))
        return static_cast<int>(static_cast<uint32_t>(slot) | FastPropertyName::kBuiltinVectorBits);
    if (IsBuiltinMatrixParam(name, &slot))
        return static_cast<int>(static_cast<uint32_t>(slot) | FastPropertyName::kBuiltinMatrixBits);
    if (IsBuiltinTexEnvParam(name, &slot))
        return static_cast<int>(static_cast<uint32_t>(slot) | FastPropertyName::kBuiltinTexEnvBits);
    return gNextOrdinaryID++;
}
}

int FastPropertyName::Init(const char* name)
{
    if (!name)
        name = "";
    const std::string_view text(name);
    MutexLock lock(gRegistryMutex);
    NameRegistry& registry = Registry();
    const auto found = registry.byName.find(text);
    if (found != registry.byName.end())
    {
        index = found->second;
        return index;
    }
    index = DecideID(name);
    const auto added = registry.ordered.emplace(text, index).first;
    registry.byName.emplace(added->first, index);
    return index;
}

const char* FastPropertyName::GetName(int id)
{
    if (id == kUninitialized)
        return kNoName;
    const int slot = BuiltinIndex(id);
    // An index outside its table was never issued; naming it must not read past the table.
    switch (Kind(id))
    {
    case kBuiltinTexEnvBits:
        return slot < kBuiltinTexEnvParamCount ? GetBuiltinTexEnvParamName(slot) : kNoName;
    case kBuiltinMatrixBits:
        return slot < kBuiltinMatrixParamCount ? GetBuiltinMatrixParamName(slot) : kNoName;
    case kBuiltinVectorBits:
        return slot < kBuiltinVectorParamCount ? GetBuiltinVectorParamName(slot) : kNoName;
    default:
        break;
    }
    MutexLock lock(gRegistryMutex);
    if (!gRegistry)
        return kNoName;
    // Entries are never removed before the cleanup, so the name outlives the lock.
    for (const auto& [entryName, entryID] : gRegistry->ordered)
    {
        if (entryID == id)
            return entryName.c_str();
    }
    return kNoName;
}

uint32_t ComputePropertyNameHash(const char* name)
{
    const uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(name), static_cast<uInt>(std::strlen(name)));
    return static_cast<uint32_t>(crc) & kNameHashMask;
}

int FindPropertyByNameHash(uint32_t hash)
{
    MutexLock lock(gRegistryMutex);
    if (!gRegistry)
        return FastPropertyName::kUninitialized;
    int found = FastPropertyName::kUninitialized;
    for (const auto& [entryName, entryID] : gRegistry->ordered)
    {
        if (ComputePropertyNameHash(entryName.c_str()) == hash)
            found = entryID;
    }
    return found;
}

void CleanupFastPropertyNames()
{
    MutexLock lock(gRegistryMutex);
    gRegistry.reset();
    CleanupBuiltinShaderParamNames();
    gCleanups.fetch_add(1, std::memory_order_release);
}

uint32_t GetFastPropertyNameCleanups()
{
    return gCleanups.load(std::memory_order_acquire);
}
}
