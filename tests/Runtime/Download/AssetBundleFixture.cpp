/*
 * Sets up the object system for the bundle tests and makes their input in code: BuildBundleFile
 * turns a spec into a serialized file, BuildArchive packs such files, and FinishedStream feeds the
 * archive to a stream until it is unpacked. SetUp and TearDown mirror each other, with objects
 * living only while classes, registry and persistent manager exist. The streams made here are kept
 * in a list, and TearDown gives back one reference for each.
 */
#include "tests/Runtime/Download/AssetBundleFixture.h"

#include "Runtime/Download/AssetBundleCompatibilityHooks.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/objects/PersistentStore.h"
#include "tests/support/ObjectModelFixture.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

namespace
{
// Leaves the local IDs 1 and 2 free for the bundle object and the PreloadData.
constexpr SInt64 kFirstAssetPathID = 10;
} // namespace

void AssetBundleFixture::SetUp()
{
    Thread::RecordMainThread();
    InitializeObjectRegistry();
    // The class callbacks have to be registered before RegisterAllClasses runs them, and objects
    // can be produced only once the classes are initialized.
    RegisterStandInClassCallbacks();
    RegisterAssetBundleClassCallbacks();
    RegisterLoadingClassCallbacks();
    Object::RegisterAllClasses();
    Object::InitializeAllClasses();
    m_PersistentManager = std::make_unique<PathNamePersistentManager>(2);
    SetPersistentStore(m_PersistentManager.get());
}

void AssetBundleFixture::TearDown()
{
    // This drops the fixture's reference only. A bundle still open keeps its stream until the
    // objects are deleted below.
    for (NexilWebStream* stream : m_Streams)
        stream->Release();
    m_Streams.clear();
    ReleasePreloadManager();
    // Objects go while their classes and the persistent manager are still there. The global
    // pointer is cleared before the manager is destroyed, so it never points to a dead one.
    DeleteAllLiveObjects();
    SetPersistentStore(nullptr);
    m_PersistentManager.reset();
    Object::CleanupAllClasses();
    CleanupObjectRegistry();
}

BundleFileSpec AssetBundleFixture::StandardBundle()
{
    BundleFileSpec spec;
    // The order counts: the first asset becomes the main asset, and each one preloads the next, so
    // loading hero.png brings HeroMesh along.
    spec.assets = {{"assets/hero.png", Texture2D::kClassID, "Hero"},
                   {"assets/hero.asset", Mesh::kClassID, "HeroMesh"},
                   {"assets/sword.png", Texture2D::kClassID, "Sword"}};
    return spec;
}

std::vector<uint8_t> AssetBundleFixture::BuildBundleFile(const BundleFileSpec& spec)
{
    SerializedFileWriter writer;
    std::vector<Object*> made;
    // Notes each object made, so that all of them can be deleted once they are written.
    auto produce = [&made](int classID) {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault);
        made.push_back(object);
        return object;
    };

    std::vector<Object*> assets;
    for (size_t i = 0; i < spec.assets.size(); ++i)
    {
        Object* asset = produce(spec.assets[i].classID);
        asset->SetName(spec.assets[i].name.c_str());
        // Ties the instance ID to a local ID in this same file. The bundle's pointers to its
        // assets are written through this table, so it has to be filled before the bundle is
        // added.
        writer.AddReference(asset->GetInstanceID(), 0, SInt32(kFirstAssetPathID + SInt64(i)));
        assets.push_back(asset);
    }

    if (spec.place != BundleFileSpec::kNone)
    {
        AssetBundle* bundle = static_cast<AssetBundle*>(produce(AssetBundle::kClassID));
        bundle->SetName("bundle");
        for (size_t i = 0; i < assets.size(); ++i)
        {
            AssetInfo info;
            // The table's size before the push is the index of the entry about to be added. Three
            // assets give the entries 1, 2, 0; a single asset preloads itself.
            info.preloadIndex = int32_t(bundle->m_PreloadTable.size());
            info.preloadSize = 1;
            info.asset = PPtr<Object>(assets[i]);
            bundle->m_PreloadTable.push_back(PPtr<Object>(assets[(i + 1) % assets.size()]));
            bundle->m_Container.emplace(spec.assets[i].key, info);
        }
        if (!assets.empty())
            bundle->m_MainAsset = bundle->m_Container.find(spec.assets[0].key)->second;
        bundle->m_ScriptCompatibility = spec.scripts;
        bundle->m_ClassCompatibility = spec.classes;
        bundle->m_RuntimeCompatibility = spec.runtimeCompatibility;
        if (spec.place == BundleFileSpec::kBehindPreloadData)
        {
            PreloadData* preload = static_cast<PreloadData*>(produce(PreloadData::kClassID));
            writer.AddObject(1, *preload);
            writer.AddObject(2, *bundle);
        }
        else
        {
            writer.AddObject(1, *bundle);
        }
    }
    for (size_t i = 0; i < assets.size(); ++i)
        writer.AddObject(kFirstAssetPathID + SInt64(i), *assets[i]);

    // The lock is held to the end of the function. Build runs after the objects are gone, so
    // whatever it needs must have been taken by AddObject.
    ObjectRegistryLock lock;
    for (Object* object : made)
        Object::DeleteObject(object);
    const std::vector<UInt8> bytes = writer.Build();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::vector<uint8_t> AssetBundleFixture::BuildArchive(const std::vector<WebArchiveFile>& files)
{
    WebArchiveWriter writer;
    writer.files = files;
    return writer.Build();
}

NexilWebStream* AssetBundleFixture::FinishedStream(const std::vector<uint8_t>& archive, uint32_t crc)
{
    NexilWebStream* stream = NexilWebStream::Create(nullptr, 0, crc);
    // This reference belongs to the fixture and is the only one counted until a bundle takes its
    // own.
    stream->Retain();
    m_Streams.push_back(stream);
    // The last argument marks the end of the data. Unpacking goes on in a thread, so the wait is
    // needed before the stream is handed out as finished.
    stream->AppendData(archive.data(), uint32_t(archive.size()), true);
    stream->WaitForThread();
    return stream;
}
