/*
 * Keeps the lookups of a loaded bundle object and its hold on the web stream behind it. A lookup
 * lowers the asked name, walks the container entries stored under it, and on a match pulls in the
 * entry's preload range before it hands out the asset. The main asset takes the same preload path
 * without a name. The stream reference is exchanged in one place, which the destructor also uses
 * to drop it.
 */
#include "Runtime/Download/AssetBundle.h"

#include "Runtime/Download/NexilWebStream.h"
#include "Runtime/foundation/strings/StringComparison.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(AssetBundle)

AssetBundle::AssetBundle(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    Object::SetHideFlags(kNewBundleHideFlags);
}

AssetBundle::~AssetBundle()
{
    SetWebStream(nullptr);
}

void AssetBundle::SetWebStream(NexilWebStream* stream)
{
    // Taken before the old reference goes, so that setting the stream already held cannot drop its
    // last reference in between.
    if (stream != nullptr)
        stream->Retain();
    if (m_WebStream != nullptr)
        m_WebStream->Release();
    m_WebStream = stream;
}

AssetBundle::Range AssetBundle::GetPathRange(const std::string& name) const
{
    std::string key = name;
    ToLowerInPlace(key);
    return m_Container.equal_range(key);
}

bool AssetBundle::Contains(const std::string& name) const
{
    const Range range = GetPathRange(name);
    return range.first != range.second;
}

void AssetBundle::LoadPreloadObjects(const AssetInfo& info) const
{
    // The range comes from the file: only the part inside the table counts.
    const int64_t first = std::max<int64_t>(info.preloadIndex, 0);
    // Summed in 64 bits so that large stored values cannot wrap. Index -2 with size 5 loads
    // entries 0 to 2.
    const int64_t last =
        std::min<int64_t>(int64_t(info.preloadIndex) + info.preloadSize, int64_t(m_PreloadTable.size()));
    for (int64_t i = first; i < last; ++i)
        static_cast<void>(static_cast<Object*>(m_PreloadTable[size_t(i)]));
}

Object* AssetBundle::LoadNamedObject(const std::string& name, int classID) const
{
    const Range range = GetPathRange(name);
    for (auto entry = range.first; entry != range.second; ++entry)
    {
        Object* asset = entry->second.asset;
        // An entry whose asset is null or of another class is passed over, since several entries
        // may share one name.
        if (asset != nullptr && Object::IsDerivedFromClassID(asset->GetCachedClassID(), classID))
        {
            LoadPreloadObjects(entry->second);
            return asset;
        }
    }
    return nullptr;
}

Object* AssetBundle::LoadMainAsset() const
{
    Object* asset = m_MainAsset.asset;
    if (asset != nullptr)
        LoadPreloadObjects(m_MainAsset);
    return asset;
}

void RegisterAssetBundleClassCallbacks()
{
    Object::RegisterClassCallbacks(AssetBundle::kClassID, &AssetBundle::RegisterClass, nullptr, nullptr, nullptr);
}
