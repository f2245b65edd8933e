#pragma once

#include "Runtime/Loading/ResourceManager.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/PPtr.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class NexilWebStream;

// One asset a bundle offers: the objects to load with it (a range of the
// preload table) and the asset itself.
struct AssetInfo
{
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;

    static const char* GetTypeString() { return "AssetInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(preloadIndex, "preloadIndex");
        transfer.Transfer(preloadSize, "preloadSize");
        transfer.Transfer(asset, "asset");
    }
};

// A script the bundle's data was built against, with its serialization hash.
struct AssetBundleScriptInfo
{
    std::string className;
    std::string nameSpace;
    std::string assemblyName;
    uint32_t hash = 0;

    static const char* GetTypeString() { return "AssetBundleScriptInfo"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(className, "className");
        transfer.Transfer(nameSpace, "nameSpace");
        transfer.Transfer(assemblyName, "assemblyName");
        transfer.Transfer(hash, "hash");
    }
};

// The index object of an asset bundle, stored in the bundle's own serialized
// files: which assets the bundle offers under which (lower-case) names, what
// must be loaded with each, and what the files were built against. It keeps
// the web stream its files live in alive (one reference) for as long as it
// lives, since the persistent manager reads those files from the stream's
// memory blocks.
//
// The native API, all on the main thread:
//   - opening: AssetBundle::LoadFromStream (a finished web stream),
//     LoadAssetBundleFromMemory and LoadAssetBundleFromFile (a whole web
//     archive in memory or in a file; AssetBundleLoading.h);
//   - objects: GetPathRange / Contains by name, LoadNamedObject by name and
//     class, LoadMainAsset; objects load on demand from the bundle's files;
//   - closing: UnloadAssetBundle, with or without the objects loaded from it.
class AssetBundle : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(AssetBundle, NamedObject, 142, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    static constexpr int kSerializedVersion = 3;
    static constexpr int kNewBundleHideFlags = 4;

    // The assets by lower-case path name; equal names keep their file order.
    using Container = std::multimap<std::string, AssetInfo>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;
    using ClassCompatibility = std::vector<std::pair<int32_t, uint32_t>>;

    // A bundle opened from the download cache: its entry's version and files.
    struct CachedFiles
    {
        int32_t cacheVersion = 0;
        std::vector<std::string> fileNames;
    };

    AssetBundle(MemoryLabel label, ObjectCreationMode mode);
    // Releases the web stream and frees the cached-file record.
    ~AssetBundle() override;

    // The entries of the name in lower case (ASCII letters).
    Range GetPathRange(const std::string& name) const;
    bool Contains(const std::string& name) const;
    // The first asset stored under the name whose class is the given one or
    // derived from it, loaded on demand together with its entry's preload
    // objects; null when there is none.
    Object* LoadNamedObject(const std::string& name, int classID) const;
    // The main asset, with its preload objects; null when the bundle has none.
    Object* LoadMainAsset() const;

    // Opens the files of a finished web stream as a bundle; null, after the
    // error, when the stream failed, its files do not look like a bundle's,
    // they are loaded already, or the persistent manager refuses one of them.
    // Asking twice for the same stream gives the same bundle. The name (the
    // download's URL) is what the messages quote.
    static AssetBundle* LoadFromStream(NexilWebStream* stream, const std::string& name, bool checkCompatibility);
    // The bundle object of files already registered with the persistent
    // manager, else a new, empty bundle that counts as incompatible; with a
    // stream, the bundle holds it. Null, after unloading, when the check is on
    // and fails.
    static AssetBundle* CreateFromLoadedFiles(const std::string& name, const std::string& firstFile,
                                              NexilWebStream* stream, bool checkCompatibility);
    // Every mismatch of a kind is warned about before the check fails with
    // that kind's error: scripts first, then engine classes, then the runtime
    // flag.
    static bool CheckCompatibility(const AssetBundle& bundle, const std::string& name, std::string& error);

    void SetWebStream(NexilWebStream* stream);
    NexilWebStream* GetWebStream() const { return m_WebStream; }
    void SetCachedFiles(std::unique_ptr<CachedFiles> files) { m_CachedFiles = std::move(files); }
    const CachedFiles* GetCachedFiles() const { return m_CachedFiles.get(); }

    // The serialized fields; for building bundles in code.
    uint32_t m_RuntimeCompatibility = 1;
    std::vector<AssetBundleScriptInfo> m_ScriptCompatibility;
    ClassCompatibility m_ClassCompatibility;
    AssetInfo m_MainAsset;
    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;

private:
    // Loads the objects of an entry's preload range.
    void LoadPreloadObjects(const AssetInfo& info) const;

    NexilWebStream* m_WebStream = nullptr;
    std::unique_ptr<CachedFiles> m_CachedFiles;
};

template <class TransferFunction> void AssetBundle::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(kSerializedVersion);
    // A file written without the flag counts as incompatible.
    if constexpr (TransferFunction::IsReading())
        m_RuntimeCompatibility = 0;
    transfer.Transfer(m_PreloadTable, "m_PreloadTable");
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_MainAsset, "m_MainAsset");
    transfer.Transfer(m_ScriptCompatibility, "m_ScriptCompatibility");
    transfer.Transfer(m_ClassCompatibility, "m_ClassCompatibility");
    transfer.Transfer(m_RuntimeCompatibility, "m_RuntimeCompatibility");
}

// Unloads the serialized files of a bundle and destroys the bundle, with or
// without the objects loaded from those files (those kept stay alive, no
// longer tied to a file). Holds the preload lock throughout, so that no load
// runs meanwhile. A bundle without files logs "Resource file has already been
// unloaded.".
void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects);

// Enters the class callbacks of AssetBundle; before Object::RegisterAllClasses.
void RegisterAssetBundleClassCallbacks();
