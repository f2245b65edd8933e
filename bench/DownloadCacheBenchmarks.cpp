// Writing a plain 8 MB download into the download cache (temp folder, one
// file per payload file, "__info", the commit's rename and the index) against
// keeping the same payload in memory blocks, the road a download takes when it
// is not cached. Both are fed in the web stream's 128 KiB chunks.
#include "Runtime/Download/CachingManager.h"
#include "Runtime/Download/DownloadCacheHooks.h"
#include "Runtime/Download/FileStreamDiskCache.h"
#include "Runtime/Download/UncompressedFileStream.h"
#include "Runtime/foundation/logging/Logging.h"
#include "tests/support/WebArchiveWriter.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr size_t kFileSize = 2u * 1024u * 1024u;
constexpr int kFileCount = 4;
constexpr size_t kDeliveryPiece = 128 * 1024;
constexpr const char* kURL = "http://host/bundles/benchmark.nexil3d";

// The library folder hook is a plain function that takes no arguments, so the path has to live at
// namespace scope. main sets it before the hooks are linked.
std::string s_Library;

std::string BenchmarkLibrary()
{
    return s_Library;
}

// Built on the first call and then shared, so both benchmarks feed identical bytes. They call it
// before their timed loops, which keeps the building out of the figures.
const std::vector<uint8_t>& Payload()
{
    static const std::vector<uint8_t> s_Payload = []
    {
        WebArchiveWriter writer;
        writer.compressed = false;
        uint32_t state = 777;
        for (int i = 0; i < kFileCount; ++i)
        {
            std::vector<uint8_t> bytes(kFileSize);
            for (uint8_t& byte : bytes)
            {
                // The multiplication wraps modulo 2^32, which is well defined for unsigned types.
                // The byte comes from bits 16 to 23 because the low bits of such a generator
                // repeat after a short period.
                state = state * 1103515245u + 12345u;
                byte = uint8_t(state >> 16);
            }
            writer.files.push_back({"CAB-part" + std::to_string(i), std::move(bytes)});
        }
        return writer.BuildPayload();
    }();
    return s_Payload;
}

// The last piece is whatever remains: 300,000 bytes would go in as 131,072, 131,072 and 37,856.
// Finish comes once, after the last piece.
void Feed(FileStream& stream, const std::vector<uint8_t>& payload)
{
    for (size_t offset = 0; offset < payload.size(); offset += kDeliveryPiece)
    {
        const size_t piece = std::min(kDeliveryPiece, payload.size() - offset);
        stream.FeedData(payload.data() + offset, uint32_t(piece));
    }
    stream.Finish();
}

void BM_PlainDownload_Memory(benchmark::State& state)
{
    const std::vector<uint8_t>& payload = Payload();
    for (auto _ : state)
    {
        // The stream lives for one pass, so creating it and releasing its blocks are part of the
        // time.
        UncompressedFileStream stream;
        stream.SetTotalSize(uint32_t(payload.size()));
        Feed(stream, payload);
        if (stream.HasError())
            state.SkipWithError(stream.GetError().c_str());
        benchmark::DoNotOptimize(stream.GetFiles().size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(payload.size()));
}
BENCHMARK(BM_PlainDownload_Memory)->Unit(benchmark::kMillisecond);

void BM_PlainDownload_DiskCache(benchmark::State& state)
{
    const std::vector<uint8_t>& payload = Payload();
    for (auto _ : state)
    {
        // Each commit replaces the entry of the one before.
        UncompressedFileStreamDiskCache stream(kURL, 1);
        stream.SetTotalSize(uint32_t(payload.size()));
        Feed(stream, payload);
        if (stream.HasError())
            state.SkipWithError(stream.GetError().c_str());
        benchmark::DoNotOptimize(stream.GetWriter().IsCommitted());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(payload.size()));
}
BENCHMARK(BM_PlainDownload_DiskCache)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_PlainDownload_DiskCache, BM_PlainDownload_Memory);
} // namespace

int main(int argc, char** argv)
{
    // mkdtemp writes the folder's name over the X characters and returns the same pointer. The
    // array must therefore be writable and outlive the last use of home.
    char pattern[] = "/tmp/nexil-cache-bench-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (home == nullptr)
        return 1;
    s_Library = std::string(home) + "/Library";
    DownloadCacheHooks hooks;
    hooks.getLibraryFolder = &BenchmarkLibrary;
    // Held in an optional so that the link can be dropped before the folder is removed, not at the
    // end of main.
    std::optional<DownloadCacheLink> cacheLink(std::in_place, hooks);
    // The commits' console lines would drown the report.
    SetConsoleOutputStream(nullptr);
    // Fetched once up front, so the first timed pass doesn't pay for the first call.
    GetCachingManager();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    // Teardown order matters: the manager goes while its hooks are still linked, then the link,
    // then the folder. remove_all reports through the error code instead of throwing, so a failed
    // clean-up leaves the exit code at 0.
    ReleaseCachingManager();
    cacheLink.reset();
    std::error_code error;
    std::filesystem::remove_all(home, error);
    return 0;
}
