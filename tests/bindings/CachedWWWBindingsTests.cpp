// Asset-bundle downloads through the download cache, made from C# with
// WWW.LoadFromCacheOrDownload in the engine's host: the bundles are written
// in code, downloaded over the real platform request from a loopback server,
// and cached in a sandboxed cache.
#include "Classes/Nexil/URLConnection.h"
#include "Runtime/Download/AssetBundle.h"
#include "Runtime/Download/AssetBundleLoading.h"
#include "Runtime/Download/CRC32.h"
#include "Runtime/Download/CacheFolders.h"
#include "Runtime/Download/NexilWebStream.h"
#include "Runtime/Download/WWWCached.h"
#include "Runtime/Download/WWWCachedHooks.h"
#include "Runtime/Loading/PreloadManager.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/foundation/www/WWW.h"
#include "tests/Runtime/Download/ConsoleCapture.h"
#include "tests/Runtime/Download/DownloadCacheSandbox.h"
#include "tests/bindings/AssetBundleBindingsFixture.h"
#include "tests/support/enginehost/ManagedCall.h"

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
// The Dispose scenario returns this text when it succeeds: the request is used after its disposal
// and has to raise.
const char* const kDisposed = "System.NullReferenceException: WWW class has already been disposed.";

// Serves one bundle at one URL and loads it through the cache. Tests tell a hit from a miss by the
// number of requests the server has seen.
class CachedWWWBindings : public AssetBundleBindings
{
protected:
    void SetUp() override
    {
        AssetBundleBindings::SetUp();
        // The rest needs a running engine, and a fatal failure in the base SetUp does not end this
        // function by itself.
        if (HasFatalFailure())
            return;
        SetPlatformRequestPump(&PumpURLConnections);
        m_BundleFile = BundleFile(kHeroEntries);
        m_Archive = Archive("CAB-hero", m_BundleFile);
        m_Server = std::make_unique<LoopbackHttpServer>(
            [this](const LoopbackHttpServer::Request& request)
            {
                // Any other path is answered with 404, so a wrongly built URL shows up as a failed
                // download.
                if (request.target != "/bundles/hero.nexil3d")
                    return LoopbackHttpServer::Simple(404, "Not Found", "missing");
                return Serve(m_Archive);
            });
        m_URL = m_Server->Url("/bundles/hero.nexil3d");
        DownloadCacheSandbox::OpenedCache();
    }

    void TearDown() override
    {
        // The managed side lets go of its request first, while the pump, the server and the engine
        // still exist.
        Cached("Forget");
        SetPlatformRequestPump(nullptr);
        m_Server.reset();
        AssetBundleBindings::TearDown();
    }

    std::string Cached(const char* method, std::vector<void*> arguments = {})
    {
        return Call("CachedWWWScenarios", method, std::move(arguments));
    }

    // The runtime's invoke takes a value argument by address and an object as itself, so the
    // version is passed as a pointer to the parameter, which lives until the call returns.
    std::string Load(int version) { return Cached("Load", {ManagedString(m_URL), &version}); }
    std::string LoadWithCRC(int version, uint32_t crc)
    {
        return Cached("LoadWithCRC", {ManagedString(m_URL), &version, &crc});
    }

    WWW* Current()
    {
        return RequestOf(InvokeStatic(Host().ScriptImage(), "ServiceScenarios", "CachedWWWScenarios", "Current"));
    }

    // What the player loop does each frame, until the condition holds.
    bool PumpUntil(const std::function<bool()>& condition)
    {
        // The condition is tested after the work of each turn, so even one that already holds gets
        // one turn. Running out of turns returns false, which the tests assert on, instead of
        // hanging.
        for (int turn = 0; turn < kMaxPumpTurns; ++turn)
        {
            GetPreloadManager().UpdatePreloading();
            PumpURLConnections();
            NexilWebStream::UpdateAllStreamedLevels();
            if (condition())
                return true;
            WaitForURLConnections(kPumpWaitMilliseconds);
        }
        return false;
    }

    bool PumpUntilDone()
    {
        // The request is looked up anew on each turn, and a missing one counts as not done.
        return PumpUntil(
            [this]
            {
                WWW* request = Current();
                return request != nullptr && request->IsDone();
            });
    }

    size_t Downloads() { return m_Server->Requests().size(); }
    std::string EntryFolder(int version) const
    {
        // The version is part of the path, so two versions of one URL have separate entries.
        return m_Sandbox.SharedFolder() + "/" + GetCachePathForURL(m_URL, version);
    }
    static void UnloadAllBundles()
    {
        for (Object* bundle : LiveBundles())
            UnloadAssetBundle(*static_cast<AssetBundle*>(bundle), true);
    }
    // The checksum covers the serialized file inside the archive, not the archive's bytes as they
    // are sent.
    uint32_t BundleCRC() const
    {
        return CRC32End(CRC32Update(CRC32Begin(), m_BundleFile.data(), m_BundleFile.size()));
    }

    // Made before the engine so that its caching manager starts in the sandbox.
    DownloadCacheSandbox m_Sandbox;
    std::vector<uint8_t> m_BundleFile;
    // The server's handler reads this through the fixture, so it must outlive the server.
    std::string m_Archive;
    std::unique_ptr<LoopbackHttpServer> m_Server;
    std::string m_URL;
};

TEST_F(CachedWWWBindings, AVersionIsDownloadedOnce_ThenServedFromTheCacheWithoutARequest)
{
    // The expected running total of downloads is 1, 1, 2, 2, 2. The return to version 1 after
    // version 2 shows that a newer version does not push out the older one.
    const struct
    {
        int version;
        bool downloads;
    } steps[] = {{1, true}, {1, false}, {2, true}, {1, false}, {2, false}};
    size_t downloads = 0;
    for (const auto& step : steps)
    {
        SCOPED_TRACE(testing::Message() << "version " << step.version << (step.downloads ? ", miss" : ", hit"));
        // The capture begins before the load, because the first expected line is printed as the
        // download starts.
        ConsoleCapture console;
        EXPECT_EQ(Load(step.version), "started");
        ASSERT_TRUE(PumpUntilDone());
        EXPECT_EQ(Cached("State"), "True | 1 | no error");
        EXPECT_EQ(Cached("Bundle", {ManagedString("assets/hero.txt")}), "True | no error");
        downloads += step.downloads ? 1 : 0;
        EXPECT_EQ(Downloads(), downloads);
        // A miss prints three lines, the last for opening the new entry; a hit prints nothing at
        // all.
        EXPECT_EQ(console.Text(), step.downloads ? "starting www download: " + m_URL + "\n" + m_URL + " cached to " +
                                                       EntryFolder(step.version) + "\nloading from cache: " +
                                                       m_URL + "\n"
                                                 : std::string());
        // Either way the bundle reads the entry of its own version.
        const std::vector<Object*> bundles = LiveBundles();
        ASSERT_EQ(bundles.size(), 1u);
        const auto* cached = static_cast<AssetBundle*>(bundles[0])->GetCachedFiles();
        ASSERT_NE(cached, nullptr);
        EXPECT_EQ(cached->cacheVersion, step.version);
        // The entry's folder counts as in use for as long as the loaded bundle reads from it.
        EXPECT_TRUE(IsFileOrDirectoryInUse(EntryFolder(step.version)));

        // The bundle was taken, so it outlives its request.
        EXPECT_EQ(Cached("Dispose"), kDisposed);
        EXPECT_EQ(Cached("KeptBundle", {ManagedString("héros/ä")}), "alive | True");
        // Without this, the next step for the same version would fail, as a loaded bundle still
        // holds the files of that entry.
        UnloadAllBundles();
    }
    EXPECT_TRUE(Log().Entries().empty());
}

TEST_F(CachedWWWBindings, SameVersionWhileItsBundleIsStillLoaded_FailsWithoutDownloading)
{
    Load(1);
    ASSERT_TRUE(PumpUntilDone());
    EXPECT_EQ(Cached("Bundle", {ManagedString("hero")}), "True | no error");
    // Only the request goes here. The bundle was taken from it, so it stays loaded and causes the
    // clash below.
    Cached("Dispose");

    const std::string clash =
        "Cannot load cached AssetBundle. A file of the same name is already loaded from another AssetBundle.";
    Load(1);
    ASSERT_TRUE(PumpUntilDone());
    // The request ends with an error instead of waiting for the other bundle to be unloaded.
    EXPECT_EQ(Cached("State"), "True | 0 | " + clash);
    EXPECT_EQ(Cached("Bundle", {ManagedString("hero")}), "null | " + clash);
    EXPECT_EQ(Log().CountOf("You are trying to load data from a www stream which had the following error when "
                            "downloading.\n" +
                            clash),
              1);
    // The one download is the first request's; the clash is found without asking the server again.
    EXPECT_EQ(Downloads(), 1u);
    EXPECT_EQ(LiveBundles().size(), 1u);
}

TEST_F(CachedWWWBindings, BytesOfACachedRequest_LogTheErrorAndAreNull)
{
    Load(1);
    // While it runs, and once it is done.
    EXPECT_EQ(Cached("Bytes"), "null");
    ASSERT_TRUE(PumpUntilDone());
    EXPECT_EQ(Cached("Bytes"), "null");
    EXPECT_EQ(Log().CountOf(WWWCached::kDataAccessError), 2);
    // Two entries in total means that the refused accesses log their own error and nothing else.
    EXPECT_EQ(Log().Entries().size(), 2u);
    // The bundle is still there to be had.
    EXPECT_EQ(Cached("Bundle", {ManagedString("hero")}), "True | no error");
}

TEST_F(CachedWWWBindings, DisposingARequestWhoseBundleNobodyTook_UnloadsTheBundle)
{
    // A first request fills the cache.
    Load(1);
    ASSERT_TRUE(PumpUntilDone());
    // The first bundle is taken and unloaded, so that the second request finds a filled cache and
    // no clash.
    EXPECT_EQ(Cached("Bundle", {ManagedString("hero")}), "True | no error");
    Cached("Dispose");
    UnloadAllBundles();

    Load(1);
    ASSERT_TRUE(PumpUntilDone());
    // The bundle exists as soon as the request is done, although no script has asked for it, so
    // the request is what has to clean it up.
    EXPECT_EQ(LiveBundles().size(), 1u);
    EXPECT_TRUE(IsFileOrDirectoryInUse(EntryFolder(1)));
    EXPECT_EQ(Cached("Dispose"), kDisposed);
    EXPECT_TRUE(LiveBundles().empty());
    // Unloading the bundle also releases its cache entry, which could otherwise not be told from
    // one still being read.
    EXPECT_FALSE(IsFileOrDirectoryInUse(EntryFolder(1)));
    EXPECT_EQ(Downloads(), 1u);
}
TEST_F(CachedWWWBindings, YieldedRequest_ResumesTheCoroutineWithTheBundle_OnAMissAndOnAHit)
{
    GameObject* holder = NewGameObject("waiter");
    MonoBehaviour* waiter = AddScript(*holder, *NewScript("CachedBundleWaiter"));
    // The miss downloads; the hit that follows does not.
    for (const char* what : {"miss", "hit"})
    {
        SCOPED_TRACE(what);
        int version = 1;
        EXPECT_EQ(Call("CachedBundleWaiter", "Begin", {EngineHost::Wrapper(waiter), ManagedString(m_URL), &version}),
                  "waiting");
        EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"waiting False"}));
        std::vector<std::string> journal;
        // The frames run inside the condition, because the coroutine resumes only in a frame. The
        // journal is stored there, since reading it empties it.
        ASSERT_TRUE(PumpUntil(
            [&]
            {
                NextFrame();
                journal = TakeJournal();
                return !journal.empty();
            }));
        EXPECT_EQ(journal, (std::vector<std::string>{"loaded True True"}));
        // The total is 1 after both passes: the miss made the one request and the hit added none.
        EXPECT_EQ(Downloads(), 1u);
        // The coroutine took the bundle before it disposed of the request.
        EXPECT_EQ(LiveBundles().size(), 1u);
        // The second pass loads the same version, which would clash with this bundle if it stayed
        // loaded.
        UnloadAllBundles();
    }
}

TEST_F(CachedWWWBindings, BundleWhoseFilesDoNotMatchTheCRC_IsNeitherLoadedNorCached)
{
    const uint32_t right = BundleCRC();
    // Flipping the lowest bit gives a value that is certain to differ from the right one.
    const uint32_t wrong = right ^ 0x1u;
    const std::string mismatch =
        FormatString("CRC Mismatch. Provided %x, calculated %x from downloaded data. Will not load AssetBundle URL: %s",
                     wrong, right, m_URL.c_str());
    // A download is committed before its files are checked; opening the
    // entry checks them, deletes an entry that fails and downloads once more
    // without the cache, which fails the same way.
    const struct
    {
        const char* what;
        uint32_t crc;
        std::string bundle;
        size_t downloads;
        bool entryAfter;
    } steps[] = {
        {"right, not cached", right, "True | no error", 1, true},
        {"right, cached", right, "True | no error", 0, true},
        {"wrong, cached", wrong, "null | " + mismatch, 2, false},
        {"wrong, not cached", wrong, "null | " + mismatch, 2, false},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.what);
        Log().Clear();
        // The server's count runs over all steps, so each step compares the difference.
        const size_t before = Downloads();
        LoadWithCRC(1, step.crc);
        ASSERT_TRUE(PumpUntilDone());
        EXPECT_EQ(Cached("Bundle", {ManagedString("hero")}), step.bundle);
        EXPECT_EQ(Downloads() - before, step.downloads);
        EXPECT_EQ(std::filesystem::exists(EntryFolder(1)), step.entryAfter);
        // An entry remains only in the steps that succeed, so the same flag tells whether the
        // mismatch is logged.
        EXPECT_EQ(Log().CountOf("You are trying to load data from a www stream which had the following error when "
                                "downloading.\n" +
                                mismatch),
                  step.entryAfter ? 0 : 1);
        Cached("Dispose");
        // The steps with the right checksum leave a loaded bundle, which would make the next load
        // fail for a clash instead of its checksum.
        UnloadAllBundles();
    }
}
} // namespace
