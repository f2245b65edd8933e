/*
 * Gives a test a download cache in a temp folder with a clock it can set. The hooks and the clock
 * are plain functions, so what they answer is kept in variables shared by the whole process, and
 * the latest Hooks() call decides the Library folder. A test usually makes entries by hand, then
 * calls OpenedCache(), which starts the caching manager if needed and waits until its scan has
 * indexed them.
 */
#include "tests/Runtime/Download/DownloadCacheSandbox.h"

#include "Runtime/Download/CacheClock.h"
#include "Runtime/Download/CacheInfoFiles.h"
#include "Runtime/Download/CachingManager.h"
#include "Runtime/Download/DownloadCacheHooks.h"
#include "Runtime/foundation/threads/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace
{
std::atomic<int64_t> s_Now{DownloadCacheSandbox::kNow};
// 2000 steps of 0.005 seconds give a scan about 10 seconds to finish.
constexpr int kScanWaitSteps = 2000;
constexpr double kScanWaitStepSeconds = 0.005;

// Guards both; written by the test's thread, read by the cache's threads.
std::mutex s_HooksMutex;
std::string s_Library;
std::vector<std::string> s_Excluded;

std::string SandboxLibrary()
{
    std::lock_guard<std::mutex> lock(s_HooksMutex);
    return s_Library;
}

bool RecordExclusion(const std::string& path)
{
    std::lock_guard<std::mutex> lock(s_HooksMutex);
    s_Excluded.push_back(path);
    return true;
}
} // namespace

DownloadCacheHooks DownloadCacheSandbox::Hooks(const std::string& home)
{
    {
        // The folder and the list change under one lock, so exclusions recorded for an earlier
        // home do not show up under the new one.
        std::lock_guard<std::mutex> lock(s_HooksMutex);
        s_Library = home + "/Library";
        s_Excluded.clear();
    }
    DownloadCacheHooks hooks;
    hooks.getLibraryFolder = &SandboxLibrary;
    hooks.excludeFromBackup = &RecordExclusion;
    return hooks;
}

std::vector<std::string> DownloadCacheSandbox::ExcludedFromBackup()
{
    std::lock_guard<std::mutex> lock(s_HooksMutex);
    return s_Excluded;
}

DownloadCacheSandbox::DownloadCacheSandbox()
{
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char pattern[] = "/tmp/nexil-cache-XXXXXX";
    const char* made = mkdtemp(pattern);
    EXPECT_NE(made, nullptr);
    m_Home = made != nullptr ? made : "";
    m_Link.emplace(Hooks(m_Home));
    SetNow(kNow);
    SetCacheClock(&Now);
    // Ends a manager left from before, so that the next one is created with the hooks and the
    // clock set above.
    ReleaseCachingManager();
}

DownloadCacheSandbox::~DownloadCacheSandbox()
{
    // The manager goes first, while its hooks, clock and folder are still there; the folder is
    // deleted last.
    ReleaseCachingManager();
    SetCacheClock(nullptr);
    m_Link.reset();
    std::error_code error;
    if (!m_Home.empty())
        std::filesystem::remove_all(m_Home, error);
}

void DownloadCacheSandbox::SetNow(int64_t now)
{
    s_Now.store(now);
}

int64_t DownloadCacheSandbox::Now()
{
    return s_Now.load();
}

std::string DownloadCacheSandbox::RootFolder() const
{
    return m_Home + "/Library/NexilCache";
}

std::string DownloadCacheSandbox::SharedFolder() const
{
    return RootFolder() + "/Shared";
}

std::string DownloadCacheSandbox::TempParent() const
{
    return RootFolder() + "/Temp";
}

std::string DownloadCacheSandbox::MakeEntry(const std::string& name,
                                            const std::vector<std::pair<std::string, std::string>>& files,
                                            int64_t time) const
{
    const std::string folder = SharedFolder() + "/" + name;
    std::filesystem::create_directories(folder);
    std::vector<std::string> names;
    for (const auto& [file, bytes] : files)
    {
        WriteFile(folder + "/" + file, bytes);
        names.push_back(file);
    }
    // The names are listed in the order given, and a result of 0 means that the file was not
    // written.
    EXPECT_GT(WriteCacheEntryInfo(folder, names, time), 0u);
    return folder;
}

Cache& DownloadCacheSandbox::OpenedCache()
{
    Cache& cache = *GetCachingManager().GetCurrentCache();
    WaitForScan(cache);
    return cache;
}

void DownloadCacheSandbox::WaitForScan(Cache& cache)
{
    for (int step = 0; step < kScanWaitSteps && !cache.IsScanFinished(); ++step)
        Thread::Sleep(kScanWaitStepSeconds);
    EXPECT_TRUE(cache.IsScanFinished());
}

std::vector<std::string> DownloadCacheSandbox::ListFolder(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // With an error code the iterator does not throw for a missing folder but starts at its end,
    // which gives the empty list.
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        names.push_back(item.path().filename().string());
    // Directory order is unspecified, so tests could not compare the names unsorted.
    std::sort(names.begin(), names.end());
    return names;
}

std::string DownloadCacheSandbox::ReadFile(const std::string& path)
{
    // A missing file reads as an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void DownloadCacheSandbox::WriteFile(const std::string& path, const std::string& bytes)
{
    // The temporary stream closes at the end of the statement, so the bytes are in the file on
    // return. An existing file is replaced; a missing parent folder is not created.
    std::ofstream(path, std::ios::binary) << bytes;
}
