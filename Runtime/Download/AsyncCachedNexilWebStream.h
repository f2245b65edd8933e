#pragma once

#include "Runtime/Loading/PreloadManager.h"

#include <cstdint>
#include <string>
#include <vector>

class AssetBundle;

// Opens the download-cache entry of a URL and version as an asset bundle on
// the preload thread: reads the entry's "__info", touches its last-access
// time, checks the CRC-32 of its files when one is expected, registers the
// files with the persistent manager (each under its own name) and finds or
// creates the bundle object; the main thread then integrates what was loaded
// and gives a new bundle its instance ID.
//
// Threads: Perform on the preload thread, IntegrateMainThread on the main
// thread; the results are read once the operation is done.
class AsyncCachedNexilWebStream : public PreloadManagerOperation
{
public:
    static constexpr const char* kInfoError = "Could not read __info file.";
    static constexpr const char* kFileClashError =
        "Cannot load cached AssetBundle. A file of the same name is already loaded from another AssetBundle.";
    static constexpr const char* kLoadError = "Cannot load cached AssetBundle.";

    // A new operation, queued on the preload manager; the caller holds the
    // one reference it is returned with.
    static AsyncCachedNexilWebStream* Create(const std::string& url, int version, uint32_t crc);

    void Perform() override;
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return true; }

    // Once done: the bundle's instance ID (0 for none), the reason there is
    // none, and whether the entry clashes with files already loaded (then a
    // download would clash the same way and must not be tried).
    int32_t GetAssetBundleID() const { return m_AssetBundleID; }
    const std::string& GetError() const { return m_Error; }
    bool HasFatalError() const { return m_FatalError; }
    const std::string& GetURL() const { return m_URL; }

protected:
    AsyncCachedNexilWebStream(const std::string& url, int version, uint32_t crc);
    // A bundle made on the preload thread and never integrated is deleted.
    ~AsyncCachedNexilWebStream() override;

private:
    // The CRC-32 of the entry's files in order; files that cannot be opened
    // are skipped (the file layer logs them).
    static uint32_t ComputeEntryCRC(const std::string& folder, const std::vector<std::string>& names);
    // Registers the files; on failure the files registered here are unloaded again.
    bool RegisterFiles(const std::string& folder, const std::vector<std::string>& names);
    // The bundle object of the first file, else a new empty one; false (the
    // files unloaded again) when no bundle can be made.
    bool FindOrCreateBundle(const std::vector<std::string>& names);

    int32_t m_AssetBundleID = 0;
    // Handed from the preload thread to the main thread.
    AssetBundle* m_AssetBundle = nullptr;
    const std::string m_URL;
    std::string m_Error;
    const int32_t m_Version;
    const uint32_t m_ExpectedCRC;
    bool m_FatalError = false;
};
