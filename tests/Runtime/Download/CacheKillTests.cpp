// A writer killed in the middle of a download leaves the cache whole: no
// entry appears, an older entry of the same URL stays readable, and the next
// start removes what the writer left.
#include "Runtime/Download/CacheFolders.h"
#include "Runtime/Download/CacheInfoFiles.h"
#include "Runtime/Download/CachingManager.h"
#include "Runtime/Download/FileStreamDiskCache.h"
#include "tests/Runtime/Download/CacheWriterFiles.h"
#include "tests/Runtime/Download/DownloadCacheSandbox.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <ctime>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace
{
constexpr const char* kURL = "http://host/bundles/hero.nexil3d";
constexpr int kVersion = 2;
constexpr int kReadyTimeoutMilliseconds = 20000;

// The writer process, killed once it reports that it is halfway.
class KilledWriter
{
public:
    // The writer's standard output becomes the write end of the pipe, so the "ready" line it
    // prints arrives at m_Output.
    KilledWriter(const std::string& home, uint32_t seed)
    {
        int pipeEnds[2];
        EXPECT_EQ(pipe(pipeEnds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        const std::string version = std::to_string(kVersion);
        const std::string seedText = std::to_string(seed);
        // The writer expects home, URL, version and seed in this order after its own path. The
        // strings behind the pointers are locals that live until posix_spawn has returned.
        char* arguments[] = {
            const_cast<char*>(NEXIL_CACHE_WRITER_PATH), const_cast<char*>(home.c_str()),     const_cast<char*>(kURL),
            const_cast<char*>(version.c_str()),         const_cast<char*>(seedText.c_str()), nullptr};
        EXPECT_EQ(posix_spawn(&m_Process, NEXIL_CACHE_WRITER_PATH, &actions, nullptr, arguments, environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        // With the parent's copy closed, only the writer holds the write end. If it exits early,
        // poll wakes on the hang-up and read gives 0 bytes, so the wait fails at once instead of
        // after 20 seconds.
        close(pipeEnds[1]);
        m_Output = pipeEnds[0];
    }
    ~KilledWriter() { close(m_Output); }

    bool WaitUntilHalfway()
    {
        pollfd ready{m_Output, POLLIN, 0};
        if (poll(&ready, 1, kReadyTimeoutMilliseconds) != 1)
            return false;
        // At most 15 of the 16 zeroed bytes are filled, so the text stays terminated.
        char text[16] = {};
        return read(m_Output, text, sizeof(text) - 1) > 0 && std::string(text) == "ready\n";
    }
    // SIGKILL cannot be caught, so no destructor or exit handler of the writer runs. Waiting for
    // the process means its file locks are gone when this returns. WIFSIGNALED is false for a
    // writer that had already exited by itself.
    void Kill()
    {
        kill(m_Process, SIGKILL);
        int status = 0;
        waitpid(m_Process, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
    }

private:
    pid_t m_Process = 0;
    int m_Output = -1;
};

class CacheKillTest : public ::testing::Test
{
protected:
    std::string EntryFolder() const { return m_Sandbox.SharedFolder() + "/" + GetCachePathForURL(kURL, kVersion); }
    void KillWriterHalfway(uint32_t seed)
    {
        KilledWriter writer(m_Sandbox.Home(), seed);
        ASSERT_TRUE(writer.WaitUntilHalfway());
        // The writer's files lie in its temp folder, its lock held.
        const std::vector<std::string> temp = DownloadCacheSandbox::ListFolder(m_Sandbox.TempParent());
        ASSERT_EQ(temp.size(), 1u);
        // The payload carries 500000 bytes of CAB-hero and then 300000 of CAB-hero.resS. Half of
        // it, about 400000, ends inside the first file, so the second one does not exist yet.
        EXPECT_EQ(DownloadCacheSandbox::ListFolder(m_Sandbox.TempParent() + "/" + temp[0]),
                  (std::vector<std::string>{"CAB-hero", "__lock"}));
        writer.Kill();
    }
    static std::string Text(const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); }

    // Declared before the sandbox, so it is built first and destroyed last, and spans the
    // sandbox's setup and teardown too.
    LogCapture m_Log;
    DownloadCacheSandbox m_Sandbox;
};
} // namespace

TEST_F(CacheKillTest, KilledWriterLeavesNoEntryAndItsTempFolderGoesAtTheNextStart)
{
    KillWriterHalfway(1);
    EXPECT_FALSE(std::filesystem::exists(EntryFolder()));
    EXPECT_FALSE(ReadCacheEntryInfo(EntryFolder(), nullptr, nullptr));

    // Ending the manager makes the next OpenedCache() call build a new one, which plays the part
    // of the next start.
    ReleaseCachingManager();
    DownloadCacheSandbox::OpenedCache();
    EXPECT_TRUE(DownloadCacheSandbox::ListFolder(m_Sandbox.TempParent()).empty());
    EXPECT_TRUE(DownloadCacheSandbox::OpenedCache().GetEntries().empty());
}

TEST_F(CacheKillTest, EntryOfTheSameURLStaysWholeWhenItsReplacementIsKilled)
{
    // The writer process reads the system's clock: the entry must not look expired to it.
    DownloadCacheSandbox::SetNow(int64_t(std::time(nullptr)));
    DownloadCacheSandbox::OpenedCache();
    // Seed 7 gives the files seeds 7 and 8, while the killed writer below uses 20 and 21, so
    // comparing the bytes can tell the two downloads apart.
    const std::vector<WebArchiveFile> first = CacheWriterFiles(7);
    {
        WebArchiveWriter writer;
        writer.compressed = false;
        writer.files = first;
        const std::vector<uint8_t> payload = writer.BuildPayload();
        UncompressedFileStreamDiskCache stream(kURL, kVersion);
        stream.SetTotalSize(uint32_t(payload.size()));
        stream.FeedData(payload.data(), uint32_t(payload.size()));
        stream.Finish();
        ASSERT_EQ(stream.GetError(), "");
    }

    // The writer uses the same URL and version, so its download is meant for the folder of the
    // entry finished above.
    KillWriterHalfway(20);
    std::vector<std::string> names;
    ASSERT_TRUE(ReadCacheEntryInfo(EntryFolder(), nullptr, &names));
    EXPECT_EQ(names, (std::vector<std::string>{"CAB-hero", "CAB-hero.resS"}));
    for (const WebArchiveFile& file : first)
        EXPECT_EQ(DownloadCacheSandbox::ReadFile(EntryFolder() + "/" + file.name), Text(file.bytes));

    ReleaseCachingManager();
    Cache& cache = DownloadCacheSandbox::OpenedCache();
    EXPECT_TRUE(DownloadCacheSandbox::ListFolder(m_Sandbox.TempParent()).empty());
    ASSERT_EQ(cache.GetEntries().size(), 1u);
    EXPECT_EQ(cache.GetEntries()[0].path, EntryFolder());
}
