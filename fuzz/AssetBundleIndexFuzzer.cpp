// Reads arbitrary bytes as the stored form of an asset bundle's index object:
// its preload table, its container of named entries, the main asset and the
// compatibility lists. Whatever the reader keeps must write out and read back
// to the same bytes, and each name's entries must be found by the name.
#include "Runtime/Download/AssetBundle.h"
#include "Runtime/serialize/SerializedObjectCopy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
bool SetUp()
{
    InitializeObjectRegistry();
    RegisterAssetBundleClassCallbacks();
    Object::RegisterAllClasses();
    return true;
}

AssetBundle* MakeBundle()
{
    return static_cast<AssetBundle*>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

void Delete(Object* object)
{
    ObjectRegistryLock lock;
    Object::DeleteObject(object);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const bool s_Ready = SetUp();
    (void)s_Ready;
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    bytes.resize_uninitialized(size);
    if (size != 0)
        std::memcpy(bytes.data(), data, size);
    AssetBundle* bundle = MakeBundle();
    ReadObjectFromArray(*bundle, bytes, 0);
    // A look-up lower-cases the name, so every entry under a name without
    // capitals must be found by it.
    for (const auto& entry : bundle->m_Container)
    {
        const std::string& name = entry.first;
        const bool lowerCase = std::none_of(name.begin(), name.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
        if (lowerCase && !bundle->Contains(name))
            std::abort();
    }
    dynamic_array<UInt8> written(kMemTempAlloc);
    WriteObjectToArray(*bundle, written, 0);
    AssetBundle* again = MakeBundle();
    ReadObjectFromArray(*again, written, 0);
    dynamic_array<UInt8> rewritten(kMemTempAlloc);
    WriteObjectToArray(*again, rewritten, 0);
    if (rewritten.size() != written.size() || std::memcmp(rewritten.data(), written.data(), written.size()) != 0)
        std::abort();
    Delete(again);
    Delete(bundle);
    return 0;
}
