// The asset-bundle natives, driven from C# in the engine's host: bundles made
// in code (serialized files in web archives) opened from memory, from a file
// and from a download over the real platform request, a loopback server
// answering.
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
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/www/WWW.h"
#include "Runtime/serialize/PathNamePersistentManager.h"
#include "bindings/WWWBindings.h"
#include "tests/Classes/support/LoopbackHttpServer.h"
#include "tests/bindings/ServicesFixture.h"
#include "tests/support/SerializedFileWriter.h"
#include "tests/support/WebArchiveWriter.h"
#include "tests/support/enginehost/ManagedCall.h"

#include <mono/metadata/appdomain.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr SInt64 kFirstAssetPathID = 10;
// Bounds every wait for the network: about 10 s.
constexpr int kMaxPumpTurns = 1000;
constexpr int kPumpWaitMilliseconds = 10;

// One asset of a bundle: a text asset stored under a container key.
struct BundleEntry
{
    std::string key;
    std::string name;
};

// The hero bundle's container; "hero" alone too, and a key that is not ASCII.
const std::vector<BundleEntry> kHeroEntries = {
    {"assets/hero.txt", "Hero"}, {"hero", "Hero sheet"}, {"héros/ä", "Accented"}};

class AssetBundleBindings : public ServicesFixture
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterLoadingClassCallbacks();
        RegisterAssetBundleClassCallbacks();
    }

    void SetUp() override
    {
        ServicesFixture::SetUp();
        if (HasFatalFailure())
            return;
        std::string pattern = (std::filesystem::temp_directory_path() / "nexil-bundles-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_Folder = pattern;
        m_PersistentManager = std::make_unique<PathNamePersistentManager>(2);
        SetPersistentStore(m_PersistentManager.get());
        InstallNexilWebStreams();
        InstallIPhoneWWWFactory();
        GetWWWConnectionSettings() = WWWConnectionSettings();
    }

    void TearDown() override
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

    static std::vector<Object*> LiveBundles()
    {
        std::vector<Object*> bundles;
        Object::FindAllDerivedObjectPointers(AssetBundle::kClassID, &bundles, false);
        return bundles;
    }

    std::string Scenario(const char* method, std::vector<void*> arguments = {})
    {
        return Call("AssetBundleScenarios", method, std::move(arguments));
    }

    MonoArray* Strings(const std::vector<std::string>& texts)
    {
        MonoArray* array = mono_array_new(mono_domain_get(), mono_get_string_class(), texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            mono_array_setref(array, i, ManagedString(texts[i]));
        return array;
    }

    // A bundle's serialized file: the bundle object at local ID 1 and one
    // text asset per entry from local ID 10 on, each its own preload object.
    static std::vector<uint8_t> BundleFile(const std::vector<BundleEntry>& entries, uint32_t runtimeCompatibility = 1)
    {
        SerializedFileWriter writer;
        std::vector<Object*> made;
        auto* bundle = static_cast<AssetBundle*>(EngineHost::NewLooseObject(AssetBundle::kClassID));
        made.push_back(bundle);
        bundle->SetName("bundle");
        bundle->m_RuntimeCompatibility = runtimeCompatibility;
        for (size_t i = 0; i < entries.size(); ++i)
        {
            auto* asset = static_cast<TextAsset*>(EngineHost::NewLooseObject(TextAsset::kClassID));
            asset->SetName(entries[i].name.c_str());
            asset->AssignScriptText(entries[i].name);
            made.push_back(asset);
            writer.AddReference(asset->GetInstanceID(), 0, SInt32(kFirstAssetPathID + SInt64(i)));
            AssetInfo info;
            info.preloadIndex = int32_t(i);
            info.preloadSize = 1;
            info.asset = PPtr<Object>(asset);
            bundle->m_PreloadTable.push_back(PPtr<Object>(asset));
            bundle->m_Container.emplace(entries[i].key, info);
        }
        writer.AddObject(1, *bundle);
        for (size_t i = 0; i < entries.size(); ++i)
            writer.AddObject(kFirstAssetPathID + SInt64(i), *made[i + 1]);
        ObjectRegistryLock lock;
        for (Object* object : made)
            Object::DeleteObject(object);
        const std::vector<UInt8> bytes = writer.Build();
        return std::vector<uint8_t>(bytes.begin(), bytes.end());
    }

    // A compressed web archive holding one file.
    static std::string Archive(const std::string& fileName, const std::vector<uint8_t>& file)
    {
        WebArchiveWriter writer;
        writer.files = {{fileName, file}};
        const std::vector<uint8_t> bytes = writer.Build();
        return std::string(bytes.begin(), bytes.end());
    }

    static std::string HeroArchive() { return Archive("CAB-hero", BundleFile(kHeroEntries)); }

    AssetBundle* FromMemory(const std::string& archive, const std::string& name, bool check = true)
    {
        return LoadAssetBundleFromMemory(reinterpret_cast<const uint8_t*>(archive.data()), archive.size(), name, check);
    }

    AssetBundle* FromFile(const std::string& archive)
    {
        const std::string path = m_Folder + "/hero.nexil3d";
        std::ofstream(path, std::ios::binary) << archive;
        return LoadAssetBundleFromFile(path, true);
    }

    // A managed AssetBundleCreateRequest holding one reference on the
    // operation, as the engine makes it; the test keeps its own (the first).
    MonoObject* ManagedRequest(AssetBundleCreateOperation& operation)
    {
        ScriptingClassPtr klass = Host().Manager().GetCommonClasses().assetBundleCreateRequest;
        EXPECT_NE(klass, nullptr);
        if (klass == nullptr)
            return nullptr;
        MonoObject* request = mono_object_new(mono_domain_get(), klass);
        operation.Retain();
        SetScriptingNativePointer(request, static_cast<AsyncOperation*>(&operation));
        return request;
    }

    // The platform request behind the scenarios' current download.
    WWW* CurrentDownload()
    {
        MonoObject* download =
            InvokeStatic(Host().ScriptImage(), "ServiceScenarios", "AssetBundleScenarios", "CurrentDownload");
        return static_cast<WWW*>(GetScriptingNativePointer(download));
    }

    // Runs the main loop's network and stream steps until the transfer has ended.
    bool PumpUntilTransferEnds()
    {
        for (int turn = 0; turn < kMaxPumpTurns; ++turn)
        {
            PumpURLConnections();
            NexilWebStream::UpdateAllStreamedLevels();
            WWW* request = CurrentDownload();
            if (request != nullptr && request->IsDataReady())
                return true;
            WaitForURLConnections(kPumpWaitMilliseconds);
        }
        return false;
    }

    static LoopbackHttpServer::Response Serve(const std::string& body)
    {
        return LoopbackHttpServer::Simple(200, "OK", body, {"Content-Type: application/octet-stream"});
    }

    std::string m_Folder;
    std::unique_ptr<PathNamePersistentManager> m_PersistentManager;
};

TEST_F(AssetBundleBindings, Contains_LowersOnlyASCIILetters_ForBundlesFromMemoryAndFiles)
{
    const std::vector<std::string> names = {"assets/hero.txt", "Assets/Hero.TXT", "Hero",   "assets/missing", "",
                                            "héros/ä",         "Héros/ä",         "HÉROS/ä"};
    const std::string expected = "True | True | True | False | False | True | True | False";
    for (const bool fromFile : {false, true})
    {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        AssetBundle* bundle = fromFile ? FromFile(HeroArchive()) : FromMemory(HeroArchive(), "hero");
        ASSERT_NE(bundle, nullptr);
        EXPECT_EQ(Scenario("Contains", {EngineHost::Wrapper(bundle), Strings(names)}), expected);
        // A null name is the empty one, which the container does not hold.
        MonoArray* nullName = mono_array_new(mono_domain_get(), mono_get_string_class(), 1);
        EXPECT_EQ(Scenario("Contains", {EngineHost::Wrapper(bundle), nullName}), "False");
        UnloadAssetBundle(*bundle, true);
    }
    EXPECT_TRUE(Log().Entries().empty());
}

TEST_F(AssetBundleBindings, Contains_WithoutABundle_RaisesNullReferenceWithoutMessage)
{
    AssetBundle* bundle = FromMemory(HeroArchive(), "hero");
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(Scenario("Keep", {EngineHost::Wrapper(bundle)}), "kept");
    EXPECT_EQ(Scenario("KeptContains", {ManagedString("hero")}), "alive | True");
    // Unloaded without its objects: the bundle itself goes all the same.
    UnloadAssetBundle(*bundle, false);
    EXPECT_EQ(Scenario("KeptContains", {ManagedString("hero")}), "null | System.NullReferenceException: ");
    EXPECT_EQ(Scenario("ContainsWithoutBundle"), "System.NullReferenceException: ");
}

TEST_F(AssetBundleBindings, CreateRequest_HasNoBundleUntilItsOperationEnds)
{
    AssetBundleCreateOperation& operation = *new AssetBundleCreateOperation();
    EXPECT_EQ(Scenario("HoldRequest", {ManagedRequest(operation)}), "held");
    EXPECT_EQ(Scenario("RequestState", {ManagedString("hero")}), "False | no bundle");

    AssetBundle* bundle = FromMemory(HeroArchive(), "hero", operation.GetCompatibilityChecks());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(Scenario("Keep", {EngineHost::Wrapper(bundle)}), "kept");
    operation.Finish(bundle);
    EXPECT_EQ(Scenario("RequestState", {ManagedString("Assets/Hero.txt")}), "True | True | kept wrapper");

    // An unloaded bundle is no longer there to be found through its instance ID.
    UnloadAssetBundle(*bundle, true);
    EXPECT_EQ(Scenario("RequestState", {ManagedString("hero")}), "True | no bundle");
    // The managed request holds the operation's other reference until it is collected.
    EXPECT_EQ(operation.GetRefCount(), 2);
    operation.Release();
}

TEST_F(AssetBundleBindings, FailedCreation_EndsTheRequestWithoutBundle)
{
    AssetBundleCreateOperation& operation = *new AssetBundleCreateOperation();
    Scenario("HoldRequest", {ManagedRequest(operation)});
    std::string broken = HeroArchive();
    broken.resize(broken.size() / 2);
    operation.Finish(FromMemory(broken, "broken"));
    EXPECT_EQ(Scenario("RequestState", {ManagedString("hero")}), "True | no bundle");
    // An ended operation keeps its outcome.
    operation.Finish(FromMemory(HeroArchive(), "hero"));
    EXPECT_EQ(Scenario("RequestState", {ManagedString("hero")}), "True | no bundle");
    operation.Release();
}

TEST_F(AssetBundleBindings, DisableCompatibilityChecks_IsWhatTheCreatorReads)
{
    const std::string outdated = Archive("CAB-outdated", BundleFile(kHeroEntries, 0));
    const std::string runtimeError = "The asset bundle 'outdated' could not be loaded because it is not compatible "
                                     "with this newer version of the Nexil runtime. Rebuild the AssetBundle to fix "
                                     "this error.";
    for (bool disable : {false, true})
    {
        SCOPED_TRACE(disable);
        Log().Clear();
        AssetBundleCreateOperation& operation = *new AssetBundleCreateOperation();
        Scenario("HoldRequest", {ManagedRequest(operation)});
        if (disable)
        {
            EXPECT_EQ(Scenario("DisableChecks"), "disabled");
        }
        EXPECT_EQ(operation.GetCompatibilityChecks(), !disable);
        operation.Finish(FromMemory(outdated, "outdated", operation.GetCompatibilityChecks()));
        EXPECT_EQ(Scenario("RequestState", {ManagedString("hero")}),
                  disable ? "True | True | other wrapper" : "True | no bundle");
        EXPECT_EQ(Log().CountOf(runtimeError), disable ? 0 : 1);
        operation.Release();
    }
}

TEST_F(AssetBundleBindings, RequestWithoutOperation_RaisesGetRef)
{
    EXPECT_EQ(Scenario("RequestWithoutOperation"),
              "System.NullReferenceException: GetRef | System.NullReferenceException: GetRef | "
              "System.NullReferenceException: GetRef");
}

TEST_F(AssetBundleBindings, LoadRequest_IsAnOperationWhoseOwnFieldsTheEngineLeavesAlone)
{
    const EngineScriptingTypes& types = Host().Manager().GetCommonClasses();
    EXPECT_EQ(types.assetBundleRequest, Host().Manager().GetEngineClass("AssetBundleRequest", true));
    EXPECT_EQ(types.assetBundleCreateRequest, Host().Manager().GetEngineClass("AssetBundleCreateRequest", true));
    EXPECT_NE(types.assetBundleRequest, nullptr);
    EXPECT_EQ(Scenario("LoadRequestWithItsFieldsSet"), "System.NullReferenceException: GetRef");
}

TEST_F(AssetBundleBindings, YieldedCreateRequest_ResumesTheCoroutineWhenTheBundleIsThere)
{
    GameObject* holder = NewGameObject("waiter");
    MonoBehaviour* waiter = AddScript(*holder, *NewScript("BundleWaiter"));
    AssetBundleCreateOperation& operation = *new AssetBundleCreateOperation();
    EXPECT_EQ(Call("BundleWaiter", "Begin", {EngineHost::Wrapper(waiter), ManagedRequest(operation)}), "waiting");
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"waiting False"}));
    NextFrame();
    EXPECT_TRUE(TakeJournal().empty());
    operation.Finish(FromMemory(HeroArchive(), "hero"));
    NextFrame();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"created True True"}));
    operation.Release();
}

TEST_F(AssetBundleBindings, Download_OpensTheArchiveOnce_AndTheBundleOutlivesTheRequest)
{
    const std::string archive = HeroArchive();
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) { return Serve(archive); });
    Scenario("Download", {ManagedString(server.Url("/hero.nexil3d"))});
    ASSERT_TRUE(PumpUntilTransferEnds());
    EXPECT_EQ(Scenario("DownloadedBundle", {ManagedString("Assets/Hero.txt")}), "True | no error");
    EXPECT_EQ(Scenario("DownloadedBundleTwice"), "same bundle");
    EXPECT_EQ(LiveBundles().size(), 1u);
    // The bundle holds the stream its files are read from.
    EXPECT_EQ(Scenario("DisposeDownload"), "System.NullReferenceException: WWW class has already been disposed.");
    EXPECT_EQ(Scenario("KeptContains", {ManagedString("héros/ä")}), "alive | True");
    EXPECT_TRUE(Log().Entries().empty());
}

TEST_F(AssetBundleBindings, Download_HasNoBundleWhileTheTransferRuns)
{
    const std::string archive = HeroArchive();
    LoopbackHttpServer server(
        [&](const LoopbackHttpServer::Request&)
        {
            LoopbackHttpServer::Response response;
            response.parts = {"HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(archive.size()) +
                                  "\r\nConnection: close\r\n\r\n" + archive.substr(0, 40),
                              archive.substr(40)};
            response.holdAfterFirstPart = true;
            return response;
        });
    Scenario("Download", {ManagedString(server.Url("/hero.nexil3d"))});
    for (int turn = 0; turn < 50; ++turn)
    {
        PumpURLConnections();
        WaitForURLConnections(kPumpWaitMilliseconds);
    }
    EXPECT_EQ(Scenario("DownloadedBundle", {ManagedString("hero")}), "null | no error");
    server.Release();
    ASSERT_TRUE(PumpUntilTransferEnds());
    EXPECT_EQ(Scenario("DownloadedBundle", {ManagedString("hero")}), "True | no error");
}

TEST_F(AssetBundleBindings, Download_ThatIsNoUsableBundle_HasNone)
{
    const std::string hero = HeroArchive();
    std::string truncated = hero;
    truncated.resize(truncated.size() - 50);
    const struct
    {
        const char* what;
        int status;
        std::string body;
        // The request's error; null where it is not looked at.
        const char* error;
        const char* logged;
    } cases[] = {
        {"plain page", 200, "<html>hello</html>", "no error", nullptr},
        {"refused", 404, "missing", "404: not found", nullptr},
        // The platform request reports only its own errors, not its stream's.
        {"truncated archive", 200, truncated, nullptr, nullptr},
        {"archive of other files", 200, Archive("level0", BundleFile(kHeroEntries)), "no error",
         "The nexil3d file is not a valid asset bundle."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        Log().Clear();
        LoopbackHttpServer server(
            [&](const LoopbackHttpServer::Request&)
            { return LoopbackHttpServer::Simple(c.status, c.status == 200 ? "OK" : "Not Found", c.body); });
        Scenario("Download", {ManagedString(server.Url("/bundle"))});
        ASSERT_TRUE(PumpUntilTransferEnds());
        const std::string result = Scenario("DownloadedBundle", {ManagedString("hero")});
        EXPECT_EQ(result.substr(0, 7), "null | ");
        if (c.error != nullptr)
        {
            EXPECT_EQ(result.substr(7), c.error);
        }
        if (c.logged != nullptr)
        {
            EXPECT_EQ(Log().CountOf(c.logged), 1);
        }
        else
        {
            EXPECT_TRUE(Log().Entries().empty());
        }
        EXPECT_TRUE(LiveBundles().empty());
        Scenario("DisposeDownload");
    }
}

TEST_F(AssetBundleBindings, Download_OfAnOutdatedBundle_IsRefusedQuotingTheURLWithoutItsCredentials)
{
    const std::string outdated = Archive("CAB-outdated", BundleFile(kHeroEntries, 0));
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) { return Serve(outdated); });
    std::string url = server.Url("/outdated.nexil3d");
    const std::string withCredentials = "http://player:secret@" + url.substr(std::string("http://").size());
    Scenario("Download", {ManagedString(withCredentials)});
    ASSERT_TRUE(PumpUntilTransferEnds());
    EXPECT_EQ(Scenario("DownloadedBundle", {ManagedString("hero")}), "null | no error");
    EXPECT_EQ(Log().CountOf("The asset bundle '" + url +
                            "' could not be loaded because it is not compatible with this newer version of the Nexil "
                            "runtime. Rebuild the AssetBundle to fix this error."),
              1);
    EXPECT_EQ(Log().CountContaining("secret"), 0);
}

TEST_F(AssetBundleBindings, Download_OfFilesAnotherBundleHoldsOpen_IsRefused)
{
    AssetBundle* fromMemory = FromMemory(HeroArchive(), "hero");
    ASSERT_NE(fromMemory, nullptr);
    const std::string archive = HeroArchive();
    LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) { return Serve(archive); });
    const std::string url = server.Url("/hero.nexil3d");
    Scenario("Download", {ManagedString(url)});
    ASSERT_TRUE(PumpUntilTransferEnds());
    EXPECT_EQ(Scenario("DownloadedBundle", {ManagedString("hero")}), "null | no error");
    EXPECT_EQ(Log().CountOf("The asset bundle '" + url +
                            "' can't be loaded because another asset bundle with the same files are already loaded"),
              1);
}
} // namespace
