// The download cache's names, "__info" files, scan, expiry, eviction and
// temp-folder cleaning.
#include "Runtime/Download/Cache.h"
#include "Runtime/Download/CacheFileLocks.h"
#include "Runtime/Download/CacheFolders.h"
#include "Runtime/Download/CacheInfoFiles.h"
#include "Runtime/Download/CachingManager.h"
#include "tests/Runtime/Download/DownloadCacheSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <unistd.h>

namespace
{
using Files = std::vector<std::pair<std::string, std::string>>;
constexpr int64_t kDelay = Cache::kDefaultExpirationDelay;
constexpr int64_t kNow = DownloadCacheSandbox::kNow;

class CacheTest : public ::testing::Test
{
protected:
    std::string EntryPath(const std::string& name) const { return m_Sandbox.SharedFolder() + "/" + name; }
    static bool Exists(const std::string& path) { return std::filesystem::exists(path); }
    // Keeps the order of GetEntries(), which is the order of eviction with the least recently used
    // entry first, so tests can compare order and content in one step.
    static std::vector<std::string> IndexedNames(Cache& cache)
    {
        std::vector<std::string> names;
        for (const CacheEntry& entry : cache.GetEntries())
            names.push_back(std::filesystem::path(entry.path).filename().string());
        return names;
    }

    LogCapture m_Log;
    DownloadCacheSandbox m_Sandbox;
};
} // namespace

TEST(CacheNamesTest, SHA1HexMatchesTheStandardVectors)
{
    EXPECT_EQ(ComputeSHA1Hex(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(ComputeSHA1Hex("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
}

TEST(CacheNamesTest, EntryNameIsTheDigestOfTheFileNameAndVersion)
{
    struct Case
    {
        std::string url;
        int version;
        std::string hashed;
    };
    const Case cases[] = {
        {"http://host/bundles/x.bin", 0, "x.bin"},
        {"http://host/bundles/x.bin", 1, "x.bin@1"},
        {"http://host/bundles/x.bin?q=1&r=2", 0, "x.bin"},
        {"http://other/elsewhere/x.bin?q=1", 7, "x.bin@7"},
        {"x.bin", -3, "x.bin@-3"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(GetCachePathForURL(c.url, c.version), ComputeSHA1Hex(c.hashed));
    }
    // A SHA-1 digest has 20 bytes, written as two hex digits each.
    EXPECT_EQ(GetCachePathForURL("http://a/x.bin", 0).size(), 40u);
}

// The cache-wide file and an entry's file share the name "__info" but not the format. Both are
// written to one folder here, so the second call also shows that an existing file is replaced as a
// whole.
TEST_F(CacheTest, InfoFilesAreWrittenInTheirExactFormats)
{
    const std::string folder = m_Sandbox.SharedFolder();
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(WriteCacheInfoFile(folder, 1712345678, 1699999000));
    EXPECT_EQ(DownloadCacheSandbox::ReadFile(folder + "/__info"), "1712345678\n1\n1699999000\n");

    // The result is the number of bytes written: 3 for "-1", 11 for the time, 2 for the count and
    // 6 for each of the two names, line ends included, make 28.
    EXPECT_EQ(WriteCacheEntryInfo(folder, {"CAB-a", "CAB-b"}, 1700000000), 28u);
    EXPECT_EQ(DownloadCacheSandbox::ReadFile(folder + "/__info"), "-1\n1700000000\n2\nCAB-a\nCAB-b\n");
    // Nothing of the replacement is left beside it.
    EXPECT_EQ(DownloadCacheSandbox::ListFolder(folder), std::vector<std::string>{"__info"});
}

// An entry's file holds "-1", the time, the number of names and the names. Asking for the names
// checks the whole list; passing null for them checks only the lines before it, so a file with a
// damaged list can still pass the second way.
TEST_F(CacheTest, EntryInfoReadsOnlyWhenWholeAndPlain)
{
    struct Case
    {
        const char* text;
        bool readsWithNames;
        std::vector<std::string> names;
        bool readsTimeOnly;
    };
    // Blank lines are skipped and lines beyond the stated count are ignored. The list is refused
    // when it is shorter than its count, has a name twice, or has a name that leads out of the
    // folder or is the lock file's. A first line other than "-1" is refused in both ways of
    // reading, which keeps a cache-wide file from passing as an entry's.
    const Case cases[] = {
        {"-1\n5\n2\na\nb\n", true, {"a", "b"}, true},
        {"-1\n\n5\n\n2\na\n\nb\n", true, {"a", "b"}, true},
        {"-1\n5\n1\na\nextra\n", true, {"a"}, true},
        {"-1\n5\n0\nx\n", true, {}, true},
        {"-1\n5\n0\n", false, {}, true},
        {"-1\n5\n2\na\n", false, {}, true},
        {"-1\n5\n99999999999\na\n", false, {}, true},
        {"-1\n5\n1\n../escape\n", false, {}, true},
        {"-1\n5\n1\n__lock\n", false, {}, true},
        {"-1\n5\n2\na\na\n", false, {}, true},
        {"-1\n5x\n1\na\n", false, {}, false},
        {"1\n5\n1\na\n", false, {}, false},
        {"-1\n5\n", false, {}, false},
        {"", false, {}, false},
    };
    const std::string folder = EntryPath("entry");
    std::filesystem::create_directories(folder);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        DownloadCacheSandbox::WriteFile(folder + "/__info", c.text);
        // Marker values that no case contains: a failed read must leave the caller's names alone,
        // and a successful one must replace them, not append to them.
        std::vector<std::string> names{"untouched"};
        int64_t time = -7;
        EXPECT_EQ(ReadCacheEntryInfo(folder, &time, &names), c.readsWithNames);
        if (c.readsWithNames)
        {
            EXPECT_EQ(names, c.names);
            EXPECT_EQ(time, 5);
        }
        else
        {
            EXPECT_EQ(names, std::vector<std::string>{"untouched"});
        }
        EXPECT_EQ(ReadCacheEntryInfo(folder, nullptr, nullptr), c.readsTimeOnly);
    }
    EXPECT_FALSE(ReadCacheEntryInfo(EntryPath("missing"), nullptr, nullptr));
}

// The lines are the expiration, a 1 and the oldest entry's time. The expiration may stand alone,
// and the oldest time is then 0, but once a second line is there it must be 1 and a plain number
// must follow.
TEST_F(CacheTest, CacheInfoReadsOnlyWhenWholeAndPlain)
{
    struct Case
    {
        const char* text;
        bool reads;
        int64_t expiration;
        int64_t oldest;
    };
    // 18446744073709551615 is the largest unsigned 64-bit value; it does not fit the signed result
    // and is read as INT64_MAX, not as a negative time.
    const Case cases[] = {
        {"5\n1\n7\n", true, 5, 7},  {"5\n", true, 5, 0},     {"18446744073709551615\n1\n0\n", true, INT64_MAX, 0},
        {"5\n0\n7\n", false, 0, 0}, {"5\n1\n", false, 0, 0}, {"5\n1\n7x\n", false, 0, 0},
        {"abc\n", false, 0, 0},     {"", false, 0, 0},
    };
    const std::string folder = m_Sandbox.SharedFolder();
    std::filesystem::create_directories(folder);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        DownloadCacheSandbox::WriteFile(folder + "/__info", c.text);
        int64_t expiration = -1;
        int64_t oldest = -1;
        EXPECT_EQ(ReadCacheInfo(folder, &expiration, &oldest), c.reads);
        if (c.reads)
        {
            EXPECT_EQ(expiration, c.expiration);
            EXPECT_EQ(oldest, c.oldest);
        }
    }
}

TEST_F(CacheTest, OpenTakesTheExpirationFromAReadableInfoOnly)
{
    const std::string folder = m_Sandbox.SharedFolder();
    std::filesystem::create_directories(folder);
    DownloadCacheSandbox::WriteFile(folder + "/__info", "123456\n1\n0\n");
    {
        Cache cache;
        cache.Open("Shared", false);
        EXPECT_TRUE(cache.IsScanFinished());
        EXPECT_EQ(cache.GetExpirationTime(), 123456);
    }
    // The literal is split because a hex escape takes as many hex digits as follow: unsplit,
    // "\x013" would be read as a single character. The file thus holds a control byte between the
    // digits, which makes the number unreadable.
    DownloadCacheSandbox::WriteFile(folder + "/__info", "12\x01"
                                                        "3\n");
    Cache cache;
    cache.Open("Shared", false);
    // An unreadable file counts as none, so the expiration starts again at the current time plus
    // the default delay.
    EXPECT_EQ(cache.GetExpirationTime(), DownloadCacheSandbox::kNow + kDelay);
}

// An entry expires only when it is older than the delay: at an age of exactly kDelay it stays, one
// second more and it is deleted.
TEST_F(CacheTest, ScanIndexesByLastAccessAndDeletesOnlyWhatExpired)
{
    const int64_t now = kNow;
    m_Sandbox.MakeEntry("fresh", {{"CAB-1", "1234"}}, now - 10);
    m_Sandbox.MakeEntry("exactly-old", {{"CAB-2", "12"}}, now - kDelay);
    m_Sandbox.MakeEntry("expired", {{"CAB-3", "123"}}, now - kDelay - 1);
    m_Sandbox.MakeEntry("timeless", {{"CAB-4", "1"}}, 0);
    const std::string unreadable = m_Sandbox.MakeEntry("unreadable", {{"CAB-5", "12345"}}, now);
    DownloadCacheSandbox::WriteFile(unreadable + "/__info", "garbage");
    // A damaged cache-wide file is rebuilt, not trusted.
    DownloadCacheSandbox::WriteFile(m_Sandbox.SharedFolder() + "/__info", "9\n1\nbroken");

    // The entries have to be on disk before this call, since opening the cache starts the scan
    // that indexes them.
    Cache& cache = DownloadCacheSandbox::OpenedCache();
    EXPECT_FALSE(Exists(EntryPath("expired")));
    EXPECT_TRUE(Exists(EntryPath("exactly-old")));
    // Time 0 (and an unreadable time) never expires and is evicted first.
    EXPECT_EQ(IndexedNames(cache), (std::vector<std::string>{"timeless", "unreadable", "exactly-old", "fresh"}));
    const std::vector<CacheEntry> entries = cache.GetEntries();
    EXPECT_EQ(entries[0].time, 0);
    EXPECT_EQ(entries[3].time, now - 10);
    uint64_t total = 0;
    for (const CacheEntry& entry : entries)
    {
        EXPECT_EQ(entry.size, GetFolderSize(entry.path));
        total += entry.size;
    }
    EXPECT_EQ(cache.GetUsedBytes(), int64_t(total));

    int64_t expiration = 0;
    int64_t oldest = -1;
    ASSERT_TRUE(ReadCacheInfo(m_Sandbox.SharedFolder(), &expiration, &oldest));
    // The damaged file began with 9, so an expiration of 9 here would mean that part of it had
    // been used.
    EXPECT_EQ(expiration, now + kDelay);
    // The entry without a time counts as the oldest, so the rebuilt file records 0.
    EXPECT_EQ(oldest, 0);
}

TEST_F(CacheTest, WithTheDefaultMaximumFreeSpaceNeverEvicts)
{
    m_Sandbox.MakeEntry("a", {{"CAB-a", std::string(100, 'a')}}, kNow - 300);
    Cache& cache = DownloadCacheSandbox::OpenedCache();
    EXPECT_EQ(cache.GetMaximumBytes(), Cache::kUnlimitedBytes);
    // 2 to the power of 62 bytes is far more than the entry could free, yet still fits the signed
    // size.
    EXPECT_TRUE(cache.FreeSpace(int64_t(1) << 62));
    EXPECT_EQ(cache.GetEntries().size(), 1u);
    EXPECT_TRUE(Exists(EntryPath("a")));
}

TEST_F(CacheTest, FreeSpaceEvictsLeastRecentlyUsedEntriesThatAreNotInUse)
{
    m_Sandbox.MakeEntry("a", {{"CAB-a", std::string(100, 'a')}}, kNow - 300);
    m_Sandbox.MakeEntry("b", {{"CAB-b", std::string(100, 'b')}}, kNow - 200);
    m_Sandbox.MakeEntry("c", {{"CAB-c", std::string(100, 'c')}}, kNow - 100);
    Cache& cache = DownloadCacheSandbox::OpenedCache();
    // The maximum is set to exactly what is in use, so asking for even 1 byte more forces an
    // eviction.
    cache.SetMaximumBytes(cache.GetUsedBytes());

    // The oldest entry is read by a loaded bundle: its files are locked.
    CacheFileLocks inUse;
    ASSERT_TRUE(inUse.Add(EntryPath("a") + "/CAB-a"));
    // The oldest entry is passed over because of its lock, and the next oldest, "b", goes instead.
    // Removing it frees enough, so "c" is not touched.
    EXPECT_TRUE(cache.FreeSpace(1));
    EXPECT_TRUE(Exists(EntryPath("a")));
    EXPECT_FALSE(Exists(EntryPath("b")));
    EXPECT_EQ(IndexedNames(cache), (std::vector<std::string>{"a", "c"}));

    // A folder that is gone only leaves the index; what is locked stays.
    std::filesystem::remove_all(EntryPath("c"));
    // Asking for the whole maximum can succeed only with an empty cache, so the single locked
    // entry is enough to make the call fail.
    const int64_t needed = cache.GetMaximumBytes();
    EXPECT_FALSE(cache.FreeSpace(needed));
    EXPECT_EQ(IndexedNames(cache), std::vector<std::string>{"a"});
    inUse.ReleaseAll();
    EXPECT_TRUE(cache.FreeSpace(needed));
    EXPECT_TRUE(cache.GetEntries().empty());
    EXPECT_EQ(cache.GetUsedBytes(), 0);
}

TEST_F(CacheTest, AddingAFolderAgainReplacesItsRecord)
{
    // The cache is opened before the folders are made, so the scan does not find them and they
    // enter the index only through AddEntry.
    Cache& cache = DownloadCacheSandbox::OpenedCache();
    const std::string a = m_Sandbox.MakeEntry("a", {{"CAB-a", "x"}}, kNow - 500);
    const std::string b = m_Sandbox.MakeEntry("b", {{"CAB-b", "x"}}, kNow - 600);
    cache.AddEntry(a, 10);
    cache.AddEntry(b, 20);
    cache.AddEntry(a, 30);
    // The second record of "a" replaces its 10 bytes: 20 + 30 = 50, where counting both would give
    // 60.
    EXPECT_EQ(cache.GetUsedBytes(), 50);
    // The order follows the times in the "__info" files, not the order of the calls: "b" was last
    // used 100 seconds before "a".
    EXPECT_EQ(IndexedNames(cache), (std::vector<std::string>{"b", "a"}));

    // With its time set to now, "b" moves behind "a", and the oldest time becomes that of "a".
    cache.UpdateEntryTime(b, kNow);
    EXPECT_EQ(IndexedNames(cache), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(cache.GetOldestEntryTime(), kNow - 500);
}

// What decides is whether the "__lock" file is held, not whether it exists: a folder without one,
// a folder whose lock nobody holds and a loose file are all removed.
TEST_F(CacheTest, StartDeletesTempFoldersOfWritersThatNoLongerRun)
{
    const std::string temp = m_Sandbox.TempParent();
    std::filesystem::create_directories(temp + "/no-lock");
    DownloadCacheSandbox::WriteFile(temp + "/no-lock/CAB-x", "x");
    std::filesystem::create_directories(temp + "/unlocked");
    DownloadCacheSandbox::WriteFile(temp + "/unlocked/__lock", "");
    std::filesystem::create_directories(temp + "/running");
    DownloadCacheSandbox::WriteFile(temp + "/running/__lock", "");
    DownloadCacheSandbox::WriteFile(temp + "/stray-file", "x");
    // An flock lock belongs to the opened file, not to the process, so this one blocks a second
    // open of the same file even from within this test.
    const int lock = open((temp + "/running/__lock").c_str(), O_WRONLY);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(flock(lock, LOCK_EX), 0);

    // The folder is listed right after this call with no wait for the scan, so the cleaning must
    // be done by the time the manager is returned.
    GetCachingManager();
    EXPECT_EQ(DownloadCacheSandbox::ListFolder(temp), std::vector<std::string>{"running"});
    close(lock);
}

TEST_F(CacheTest, CreatedTempFoldersHaveUniqueUUIDNames)
{
    GetCachingManager();
    const std::string first = CreateCacheTempFolder();
    const std::string second = CreateCacheTempFolder();
    EXPECT_NE(first, second);
    for (const std::string& folder : {first, second})
    {
        EXPECT_EQ(std::filesystem::path(folder).parent_path().string(), m_Sandbox.TempParent());
        // A UUID's 16 bytes as lower-case hex digits without dashes give 32 characters.
        const std::string name = std::filesystem::path(folder).filename().string();
        EXPECT_EQ(name.size(), 32u);
        EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos);
        EXPECT_TRUE(std::filesystem::is_directory(folder));
    }
}
