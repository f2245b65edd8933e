// Writes stored asset bundle index objects: an empty bundle, and one with a
// preload table, named entries (two under one name), a main asset and the
// compatibility lists.
#include "Runtime/Download/AssetBundle.h"
#include "Runtime/serialize/SerializedObjectCopy.h"

#include <cstdio>
#include <string>

namespace
{
// Produces two asset bundles, fills one of them by hand and saves both as raw serialized bytes.
// Registration in main has to come before MakeBundle, which creates objects by class ID. The
// filled bundle's entries select ranges of its preload table, so table and entries must be changed
// together.
bool Save(AssetBundle& bundle, const std::string& path)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(bundle, bytes, 0);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closes the file even when the write fell short.
    return std::fclose(file) == 0 && ok;
}

AssetBundle* MakeBundle()
{
    return static_cast<AssetBundle*>(
        Object::Produce(AssetBundle::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
}

AssetInfo Info(int preloadIndex, int preloadSize, int instanceID)
{
    AssetInfo info;
    info.preloadIndex = preloadIndex;
    info.preloadSize = preloadSize;
    info.asset.SetInstanceID(instanceID);
    return info;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 1;
    }
    InitializeObjectRegistry();
    RegisterAssetBundleClassCallbacks();
    Object::RegisterAllClasses();
    const std::string folder = argv[1];
    AssetBundle* empty = MakeBundle();
    AssetBundle* full = MakeBundle();
    for (int id : {2, 4, 6})
        full->m_PreloadTable.push_back(PPtr<Object>(id));
    // Index and size pick a run of the table 2, 4, 6: (0, 2) covers 2 and 4, while (2, 1) covers
    // only 6.
    full->m_Container.emplace("hero", Info(0, 2, 2));
    full->m_Container.emplace("hero", Info(2, 1, 6));
    full->m_Container.emplace("level/forest", Info(1, 1, 4));
    // The main asset's range spans all three table entries.
    full->m_MainAsset = Info(0, 3, 2);
    AssetBundleScriptInfo script;
    script.className = "Hero";
    script.assemblyName = "Assembly-CSharp.dll";
    script.hash = 0x1234;
    full->m_ScriptCompatibility.push_back(script);
    full->m_ClassCompatibility.push_back({28, 3});
    // If the empty bundle cannot be saved, the filled one is not tried.
    return Save(*empty, folder + "/empty") && Save(*full, folder + "/entries") ? 0 : 1;
}
