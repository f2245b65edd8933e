// Cached web downloads through the platform's real request against a
// loopback HTTP server: a bundle loads from the download cache, or is
// downloaded into the cache and then loaded from it.
#include "Classes/Nexil/URLConnection.h"
#include "Classes/Nexil/iPhoneWWW.h"
#include "Runtime/Download/AsyncCachedNexilWebStream.h"
#include "Runtime/Download/CRC32.h"
#include "Runtime/Download/CacheFolders.h"
#include "Runtime/Download/CacheInfoFiles.h"
#include "Runtime/Download/CachingManager.h"
#include "Runtime/Download/DownloadCacheHooks.h"
#include "Runtime/Download/WWWCached.h"
#include "Runtime/Download/WWWCachedHooks.h"
#include "Runtime/PlatformIOS/ApplicationPaths.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/serialize/PersistentManager.h"
#include "tests/Classes/support/LoopbackHttpServer.h"
#include "tests/Runtime/Download/AssetBundleFixture.h"
#include "tests/Runtime/Download/ConsoleCapture.h"
#include "tests/Runtime/Download/DownloadCacheSandbox.h"

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <optional>
#include <unistd.h>

namespace
{
constexpr int kVersion = 3;
constexpr int kMaxPumpTurns = 3000;
constexpr int kPumpWaitMilliseconds = 5;

std::string PlatformLibraryFolder()
{
    return GetUserDirectory(kLibraryDirectory);
}

bool PumpUntil(const std::function<bool()>& condition)
{
    for (int turn = 0; turn < kMaxPumpTurns; ++turn)
    {
        // What the player loop does each frame.
        GetPreloadManager().UpdatePreloading();
        PumpURLConnections();
        NexilWebStream::UpdateAllStreamedLevels();
        if (condition())
            return true;
        WaitForURLConnections(kPumpWaitMilliseconds);
    }
    return false;
}

// Holds the cache's scan inside its first entry folder, whose "__info" is a
// named pipe: reading it waits for a writer, which Open provides.
class ScanGate
{
public:
    explicit ScanGate(const std::string& sharedFolder) : m_Pipe(sharedFolder + "/gate/__info")
    {
        std::filesystem::create_directories(sharedFolder + "/gate");
        EXPECT_EQ(mkfifo(m_Pipe.c_str(), 0600), 0);
    }
    ~ScanGate() { Open(); }
    void Open()
    {
        if (m_Opened)
            return;
        m_Opened = true;
        const int writer = open(m_Pipe.c_str(), O_WRONLY);
        if (writer >= 0)
            close(writer);
    }

private:
    std::string m_Pipe;
    bool m_Opened = false;
};

class WWWCachedTest : public AssetBundleFixture
{
protected:
    void SetUp() override
    {
        AssetBundleFixture::SetUp();
        // The platform's own folders and backup marking, in the sandbox's home.
        SetApplicationHome(m_Sandbox.Home());
        DownloadCacheHooks hooks;
        hooks.getLibraryFolder = &PlatformLibraryFolder;
        hooks.excludeFromBackup = &SetExcludeFromBackup;
        m_PlatformCache.emplace(hooks);
        InstallIPhoneWWWFactory();
        InstallNexilWebStreams();
        SetPlatformRequestPump(&PumpURLConnections);
        m_BundleFile = BuildBundleFile(StandardBundle());
        m_Archive = BuildArchive({{"CAB-hero", m_BundleFile}});
        m_Server = std::make_unique<LoopbackHttpServer>(
            [this](const LoopbackHttpServer::Request& request)
            {
                if (request.target != "/bundles/hero.nexil3d")
                    return LoopbackHttpServer::Simple(404, "Not Found", "missing");
                return LoopbackHttpServer::Simple(200, "OK", std::string(m_Archive.begin(), m_Archive.end()));
            });
        // Credentials stay out of console lines and error texts.
        m_URL = "http://player:secret@127.0.0.1:" + std::to_string(m_Server->Port()) + "/bundles/hero.nexil3d";
        m_ShownURL = m_Server->Url("/bundles/hero.nexil3d");
    }
    void TearDown() override
    {
        for (WWWCached* request : m_Requests)
            request->Release();
        m_Requests.clear();
        m_Server.reset();
        SetPlatformRequestPump(nullptr);
        SetWebStreamFactory(nullptr);
        SetWWWPlatformFactory(nullptr);
        SetApplicationHome(std::string());
        AssetBundleFixture::TearDown();
    }

    WWWCached* Request(const std::string& url, uint32_t crc = 0)
    {
        WWWCached* request = new WWWCached(url.c_str(), kVersion, crc);
        m_Requests.push_back(request);
        return request;
    }
    WWWCached* Finished(const std::string& url, uint32_t crc = 0)
    {
        WWWCached* request = Request(url, crc);
        EXPECT_TRUE(PumpUntil([request] { return request->IsDone(); }));
        return request;
    }
    std::string EntryFolder() const { return m_Sandbox.SharedFolder() + "/" + GetCachePathForURL(m_URL, kVersion); }
    std::string MakeEntry(const std::vector<uint8_t>& bundleFile) const
    {
        return m_Sandbox.MakeEntry(GetCachePathForURL(m_URL, kVersion),
                                   {{"CAB-hero", std::string(bundleFile.begin(), bundleFile.end())}},
                                   DownloadCacheSandbox::kNow - 100);
    }
    size_t Downloads() const { return m_Server->Requests().size(); }
    static void ExpectStandardBundle(AssetBundle* bundle)
    {
        ASSERT_NE(bundle, nullptr);
        Object* hero = bundle->LoadNamedObject("assets/hero.png", Texture2D::kClassID);
        ASSERT_NE(hero, nullptr);
        EXPECT_STREQ(hero->GetName(), "Hero");
    }

    DownloadCacheSandbox m_Sandbox;
    std::vector<uint8_t> m_BundleFile;
    std::vector<uint8_t> m_Archive;
    std::unique_ptr<LoopbackHttpServer> m_Server;
    // The platform's own folders for the cache, standing in for the sandbox's.
    std::optional<DownloadCacheLink> m_PlatformCache;
    std::string m_URL;
    std::string m_ShownURL;
    std::vector<WWWCached*> m_Requests;
};
} // namespace

TEST_F(WWWCachedTest, MissIsDownloadedIntoTheCacheAndThenLoadedFromIt)
{
    DownloadCacheSandbox::OpenedCache();
    ConsoleCapture console;
    WWWCached* request = Finished(m_URL);
    EXPECT_EQ(request->GetError(), nullptr);
    EXPECT_EQ(console.Text(), "starting www download: " + m_ShownURL + "\n" + m_ShownURL + " cached to " +
                                  EntryFolder() + "\nloading from cache: " + m_ShownURL + "\n");
    EXPECT_EQ(Downloads(), 1u);
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
    EXPECT_EQ(request->GetETA(), 0.0);

    AssetBundle* bundle = ExtractAssetBundle(*request);
    ExpectStandardBundle(bundle);
    ASSERT_NE(bundle->GetCachedFiles(), nullptr);
    EXPECT_EQ(bundle->GetCachedFiles()->cacheVersion, kVersion);
    EXPECT_EQ(bundle->GetCachedFiles()->fileNames, std::vector<std::string>{"CAB-hero"});
    // The entry's files are left out of device backups where the file system keeps the mark.
    unsigned char mark = 0;
    if (getxattr((EntryFolder() + "/CAB-hero").c_str(), "user.com.apple.MobileBackup", &mark, 1) == 1)
        EXPECT_EQ(mark, 1);
    else
        EXPECT_TRUE(errno == ENOTSUP || errno == EOPNOTSUPP) << errno;
    // While the bundle reads them, the entry's files are in use.
    EXPECT_TRUE(IsFileOrDirectoryInUse(EntryFolder()));
    UnloadAssetBundle(*bundle, true);
    EXPECT_FALSE(IsFileOrDirectoryInUse(EntryFolder()));
    EXPECT_FALSE(GetPersistentManager().IsFileLoaded("CAB-hero"));
    EXPECT_TRUE(m_Log.Messages().empty());
}

TEST_F(WWWCachedTest, ValidEntryLoadsWithoutAnyRequest)
{
    MakeEntry(m_BundleFile);
    DownloadCacheSandbox::OpenedCache();
    ConsoleCapture console;
    WWWCached* request = Request(m_URL);
    EXPECT_FLOAT_EQ(request->GetProgress(), 0.0f);
    // The script-side wait turns the preload thread itself.
    AssetBundle* bundle = request->GetAssetBundle();
    ExpectStandardBundle(bundle);
    EXPECT_TRUE(request->IsDone());
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
    EXPECT_EQ(Downloads(), 0u);
    EXPECT_EQ(console.Text(), "");
    // The load touched the entry.
    int64_t time = 0;
    ASSERT_TRUE(ReadCacheEntryInfo(EntryFolder(), &time, nullptr));
    EXPECT_EQ(time, DownloadCacheSandbox::kNow);
    EXPECT_EQ(GetCachingManager().GetCurrentCache()->GetEntries().back().time, DownloadCacheSandbox::kNow);
    UnloadAssetBundle(*bundle, true);
}

TEST_F(WWWCachedTest, SameEntryWhileItsBundleIsLoadedFailsWithoutDownloading)
{
    MakeEntry(m_BundleFile);
    DownloadCacheSandbox::OpenedCache();
    AssetBundle* first = Finished(m_URL)->GetAssetBundle();
    ExpectStandardBundle(first);

    WWWCached* second = Finished(m_URL);
    ASSERT_NE(second->GetError(), nullptr);
    EXPECT_STREQ(second->GetError(), AsyncCachedNexilWebStream::kFileClashError);
    EXPECT_EQ(ExtractAssetBundle(*second), nullptr);
    EXPECT_EQ(m_Log.CountOf(std::string("You are trying to load data from a www stream which had the following "
                                        "error when downloading.\n") +
                            AsyncCachedNexilWebStream::kFileClashError),
              1);
    EXPECT_EQ(Downloads(), 0u);
    // The failed attempt registered nothing: the first bundle still reads its file.
    EXPECT_NE(first->LoadNamedObject("assets/sword.png", Texture2D::kClassID), nullptr);
    UnloadAssetBundle(*first, true);
}

TEST_F(WWWCachedTest, DownloadStartedBeforeTheScanFinishedIsNotCached)
{
    ScanGate gate(m_Sandbox.SharedFolder());
    ConsoleCapture console;
    WWWCached* request = Finished(m_URL);
    EXPECT_FALSE(GetCachingManager().GetCurrentCache()->IsScanFinished());
    AssetBundle* bundle = request->GetAssetBundle();
    ExpectStandardBundle(bundle);
    // Opened from the download's memory blocks.
    EXPECT_EQ(bundle->GetCachedFiles(), nullptr);
    EXPECT_NE(bundle->GetWebStream(), nullptr);
    EXPECT_EQ(console.Text(), "starting www download: " + m_ShownURL + "\n");
    EXPECT_FALSE(std::filesystem::exists(EntryFolder()));
    UnloadAssetBundle(*bundle, true);
    gate.Open();
}

TEST_F(WWWCachedTest, UnusableEntryIsDownloadedAgainAndReplaced)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string& entry)> spoil;
        uint32_t crc;
    };
    const uint32_t crc = CRC32End(CRC32Update(CRC32Begin(), m_BundleFile.data(), m_BundleFile.size()));
    const Case cases[] = {
        {"damaged info", [](const std::string& entry) { DownloadCacheSandbox::WriteFile(entry + "/__info", "-1\n12"); },
         0},
        {"missing file", [](const std::string& entry) { std::filesystem::remove(entry + "/CAB-hero"); }, 0},
        {"changed bytes",
         [](const std::string& entry) { DownloadCacheSandbox::WriteFile(entry + "/CAB-hero", "not a bundle"); }, crc},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const size_t downloadsBefore = Downloads();
        c.spoil(MakeEntry(m_BundleFile));
        ReleaseCachingManager();
        DownloadCacheSandbox::OpenedCache();

        WWWCached* request = Finished(m_URL, c.crc);
        EXPECT_EQ(request->GetError(), nullptr);
        EXPECT_EQ(Downloads(), downloadsBefore + 1);
        AssetBundle* bundle = request->GetAssetBundle();
        ExpectStandardBundle(bundle);
        ASSERT_NE(bundle->GetCachedFiles(), nullptr);
        // The entry was rebuilt from the download.
        std::vector<std::string> names;
        EXPECT_TRUE(ReadCacheEntryInfo(EntryFolder(), nullptr, &names));
        EXPECT_EQ(names, std::vector<std::string>{"CAB-hero"});
        UnloadAssetBundle(*bundle, true);
    }
    EXPECT_EQ(m_Log.CountContaining("CRC Mismatch"), 0);
}

TEST_F(WWWCachedTest, DisposingUnloadsABundleNobodyTook)
{
    MakeEntry(m_BundleFile);
    DownloadCacheSandbox::OpenedCache();
    WWWCached* request = Finished(m_URL);
    ASSERT_NE(request->GetCacheLoad(), nullptr);
    const int32_t bundleID = request->GetCacheLoad()->GetAssetBundleID();
    ASSERT_TRUE(IsAlive(bundleID));

    request->Cancel();
    EXPECT_FALSE(IsAlive(bundleID));
    EXPECT_FALSE(GetPersistentManager().IsFileLoaded("CAB-hero"));
    EXPECT_FALSE(IsFileOrDirectoryInUse(EntryFolder()));
}

TEST_F(WWWCachedTest, IncompatibleCachedBundleIsTheRequestsErrorAndIsUnloaded)
{
    BundleFileSpec spec = StandardBundle();
    spec.runtimeCompatibility = 0;
    MakeEntry(BuildBundleFile(spec));
    DownloadCacheSandbox::OpenedCache();
    WWWCached* request = Finished(m_URL);
    ASSERT_NE(request->GetError(), nullptr);
    EXPECT_EQ(std::string(request->GetError()),
              "The asset bundle '" + m_ShownURL +
                  "' could not be loaded because it is not compatible with this newer version of the Nexil runtime. "
                  "Rebuild the AssetBundle to fix this error.");
    EXPECT_FALSE(GetPersistentManager().IsFileLoaded("CAB-hero"));
    EXPECT_EQ(Downloads(), 0u);
}

TEST_F(WWWCachedTest, FailedDownloadIsTheRequestsError)
{
    DownloadCacheSandbox::OpenedCache();
    const std::string missing = m_Server->Url("/bundles/missing.nexil3d");
    WWWCached* request = Finished(missing);
    ASSERT_NE(request->GetError(), nullptr);
    EXPECT_EQ(std::string(request->GetError()).rfind("404", 0), 0u) << request->GetError();
    EXPECT_EQ(request->GetDownload(), nullptr);
    EXPECT_EQ(ExtractAssetBundle(*request), nullptr);
    EXPECT_FALSE(std::filesystem::exists(m_Sandbox.SharedFolder() + "/" + GetCachePathForURL(missing, kVersion)));
}

TEST_F(WWWCachedTest, DataIsAvailableOnlyAsABundle)
{
    MakeEntry(m_BundleFile);
    DownloadCacheSandbox::OpenedCache();
    WWWCached* request = Finished(m_URL);
    EXPECT_EQ(request->GetData(), nullptr);
    EXPECT_EQ(request->GetPartialData(), nullptr);
    EXPECT_EQ(request->GetSize(), 0u);
    EXPECT_EQ(request->GetPartialSize(), 0u);
    EXPECT_EQ(m_Log.CountOf(WWWCached::kDataAccessError), 4);
    EXPECT_EQ(request->GetType(), WWWCached::kRequestType);
    EXPECT_EQ(request->GetWebStream(), nullptr);
    EXPECT_FALSE(request->IsCached());
    EXPECT_STREQ(request->GetUrl(), m_URL.c_str());
}

TEST_F(WWWCachedTest, EntryFailingItsCRCIsDeletedWithTheMismatchError)
{
    const uint32_t crc = CRC32End(CRC32Update(CRC32Begin(), m_BundleFile.data(), m_BundleFile.size()));
    std::vector<uint8_t> changed = m_BundleFile;
    changed[changed.size() / 2] ^= 0x55;
    const uint32_t changedCRC = CRC32End(CRC32Update(CRC32Begin(), changed.data(), changed.size()));
    MakeEntry(changed);
    DownloadCacheSandbox::OpenedCache();

    AsyncCachedNexilWebStream* load = AsyncCachedNexilWebStream::Create(m_URL, kVersion, crc);
    EXPECT_TRUE(PumpUntil([load] { return load->IsDone(); }));
    char expected[160];
    std::snprintf(expected, sizeof(expected),
                  "CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load cached AssetBundle",
                  crc, changedCRC);
    EXPECT_EQ(load->GetError(), expected);
    EXPECT_FALSE(load->HasFatalError());
    EXPECT_EQ(load->GetAssetBundleID(), 0);
    EXPECT_FALSE(std::filesystem::exists(EntryFolder()));
    EXPECT_FALSE(GetPersistentManager().IsFileLoaded("CAB-hero"));
    load->Release();
}
