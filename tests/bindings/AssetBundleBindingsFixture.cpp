/*
 * Builds small asset bundles in memory and loads them through the engine, so that bundle tests
 * need no data files. BundleFile makes the serialized file, Archive packs it, and FromMemory,
 * FromFile or Serve offer the result from memory, from disk or as an HTTP response.
 * PumpUntilTransferEnds drives a running download from the test's own thread. SetUp installs a
 * global store, a stream factory and a request factory, which TearDown takes away again after
 * unloading the bundles.
 */
#include "tests/bindings/AssetBundleBindingsFixture.h"

#include "Classes/Nexil/URLConnection.h"
#include "Classes/Nexil/WWWConnection.h"
#include "Classes/Nexil/iPhoneWWW.h"
#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Download/AssetBundleCreateOperation.h"
#include "Runtime/Download/AssetBundleLoading.h"
#include "Runtime/Download/NexilWebStream.h"
#include "Runtime/Loading/PreloadData.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/Mono/EngineScriptingTypes.h"
#include "Runtime/Mono/ScriptFieldValues.h"
#include "Runtime/foundation/www/WWW.h"
#include "Runtime/objects/TextAsset.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "bindings/WWWBindings.h"
#include "tests/support/WebArchiveWriter.h"
#include "tests/support/enginehost/ManagedCall.h"
#include "tests/support/serializedfile/SerializedFileWriter.h"

#include <mono/metadata/appdomain.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <utility>

namespace
{
// Entry i gets local ID 10 + i, clear of the bundle's own 1: the three hero assets get 10, 11 and
// 12.
constexpr SInt64 kFirstAssetPathID = 10;
} // namespace

const std::vector<BundleEntry> kHeroEntries = {
    {"assets/hero.txt", "Hero"}, {"hero", "Hero sheet"}, {"héros/ä", "Accented"}};

void AssetBundleBindings::RegisterExtraClasses()
{
    RegisterLoadingClassCallbacks();
    RegisterAssetBundleClassCallbacks();
}

void AssetBundleBindings::SetUp()
{
    ServicesFixture::SetUp();
    if (HasFatalFailure())
        return;
    std::string pattern = (std::filesystem::temp_directory_path() / "nexil-bundles-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in the buffer itself, so the folder's name is known only after
    // the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    m_Folder = pattern;
    m_PersistentManager = std::make_unique<PathNamePersistentManager>(2);
    // The store gets a bare pointer and m_PersistentManager keeps ownership, so TearDown clears
    // the store before it resets the manager.
    SetPersistentStore(m_PersistentManager.get());
    InstallNexilWebStreams();
    InstallIPhoneWWWFactory();
    GetWWWConnectionSettings() = WWWConnectionSettings();
}

void AssetBundleBindings::TearDown()
{
    ReleaseWWWRequestsDroppedOffMainThread();
    // Bundles go before the files they were read from.
    for (Object* bundle : LiveBundles())
        UnloadAssetBundle(*static_cast<AssetBundle*>(bundle), true);
    ReleasePreloadManager();
    SetWWWPlatformFactory(nullptr);
    SetWebStreamFactory(nullptr);
    ServicesFixture::TearDown();
    SetPersistentStore(nullptr);
    m_PersistentManager.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_Folder, ignored);
}

std::vector<Object*> AssetBundleBindings::LiveBundles()
{
    // The pointers are gathered in a separate vector, so TearDown can unload bundles while it
    // walks the result.
    std::vector<Object*> bundles;
    Object::FindAllDerivedObjectPointers(AssetBundle::kClassID, &bundles, false);
    return bundles;
}

std::string AssetBundleBindings::Scenario(const char* method, std::vector<void*> arguments)
{
    return Call("AssetBundleScenarios", method, std::move(arguments));
}

MonoArray* AssetBundleBindings::Strings(const std::vector<std::string>& texts)
{
    MonoArray* array = mono_array_new(mono_domain_get(), mono_get_string_class(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i)
        mono_array_setref(array, i, ManagedString(texts[i]));
    return array;
}

std::vector<uint8_t> AssetBundleBindings::BundleFile(const std::vector<BundleEntry>& entries,
                                                     uint32_t runtimeCompatibility)
{
    SerializedFileWriter writer;
    std::vector<Object*> made;
    auto* bundle = static_cast<AssetBundle*>(EngineHost::NewLooseObject(AssetBundle::kClassID));
    // The bundle is made[0], so the asset of entry i is made[i + 1] below.
    made.push_back(bundle);
    bundle->SetName("bundle");
    bundle->m_RuntimeCompatibility = runtimeCompatibility;
    for (size_t i = 0; i < entries.size(); ++i)
    {
        auto* asset = static_cast<TextAsset*>(EngineHost::NewLooseObject(TextAsset::kClassID));
        asset->SetName(entries[i].name.c_str());
        asset->AssignScriptText(entries[i].name);
        made.push_back(asset);
        // Ties the asset's instance ID to the local ID its object is written under further down;
        // both places must use the same sum.
        writer.AddReference(asset->GetInstanceID(), 0, SInt32(kFirstAssetPathID + SInt64(i)));
        AssetInfo info;
        // Each entry has a one-element slice of the preload table. For the hero key "hero", i is
        // 1, which gives index 1, size 1 and local ID 11.
        info.preloadIndex = int32_t(i);
        info.preloadSize = 1;
        info.asset = PPtr<Object>(asset);
        bundle->m_PreloadTable.push_back(PPtr<Object>(asset));
        bundle->m_Container.emplace(entries[i].key, info);
    }
    writer.AddObject(1, *bundle);
    for (size_t i = 0; i < entries.size(); ++i)
        writer.AddObject(kFirstAssetPathID + SInt64(i), *made[i + 1]);
    // The objects are deleted only after all of them were handed to the writer. The lock is held
    // until the function returns.
    ObjectRegistryLock lock;
    for (Object* object : made)
        Object::DeleteObject(object);
    const std::vector<UInt8> bytes = writer.Build();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

std::string AssetBundleBindings::Archive(const std::string& fileName, const std::vector<uint8_t>& file)
{
    WebArchiveWriter writer;
    writer.files = {{fileName, file}};
    const std::vector<uint8_t> bytes = writer.Build();
    return std::string(bytes.begin(), bytes.end());
}

std::string AssetBundleBindings::HeroArchive()
{
    return Archive("CAB-hero", BundleFile(kHeroEntries));
}

AssetBundle* AssetBundleBindings::FromMemory(const std::string& archive, const std::string& name, bool check)
{
    return LoadAssetBundleFromMemory(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(), name, check);
}

AssetBundle* AssetBundleBindings::FromFile(const std::string& archive)
{
    const std::string path = m_Folder + "/hero.nexil3d";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded. The name is fixed: a second call in the same test overwrites the file of the
    // first.
    std::ofstream(path, std::ios::binary) << archive;
    return LoadAssetBundleFromFile(path, true);
}

MonoObject* AssetBundleBindings::ManagedRequest(AssetBundleCreateOperation& operation)
{
    ScriptingClassPtr klass = Host().Manager().GetCommonClasses().assetBundleCreateRequest;
    EXPECT_NE(klass, nullptr);
    if (klass == nullptr)
        return nullptr;
    // mono_object_new runs no constructor, so the native pointer is set by hand below, after the
    // reference for it is taken.
    MonoObject* request = mono_object_new(mono_domain_get(), klass);
    operation.Retain();
    SetScriptingNativePointer(request, static_cast<AsyncOperation*>(&operation));
    return request;
}

WWW* AssetBundleBindings::RequestOf(MonoObject* managed)
{
    return managed != nullptr ? static_cast<WWW*>(GetScriptingNativePointer(managed)) : nullptr;
}

WWW* AssetBundleBindings::CurrentDownload()
{
    return RequestOf(InvokeStatic(Host().ScriptImage(), "ServiceScenarios", "AssetBundleScenarios", "CurrentDownload"));
}

bool AssetBundleBindings::PumpUntilTransferEnds()
{
    for (int turn = 0; turn < kMaxPumpTurns; ++turn)
    {
        PumpURLConnections();
        NexilWebStream::UpdateAllStreamedLevels();
        // Asked anew on each turn, because the scenario may not have a download yet; a null simply
        // means another turn.
        WWW* request = CurrentDownload();
        if (request != nullptr && request->IsDataReady())
            return true;
        WaitForURLConnections(kPumpWaitMilliseconds);
    }
    // Gives up after 1000 turns and reports it only through the result, so the caller must check
    // it.
    return false;
}

LoopbackHttpServer::Response AssetBundleBindings::Serve(const std::string& body)
{
    return LoopbackHttpServer::Simple(200, "OK", body, {"Content-Type: application/octet-stream"});
}
