// A process that writes a download into the download cache and stops in the
// middle of it: "ready" on standard output once part of the payload is in
// the entry's temp folder, then it waits to be killed.
//   download_cache_writer <home> <url> <version> <seed>
#include "Runtime/Download/CachingManager.h"
#include "Runtime/Download/FileStreamDiskCache.h"
#include "tests/Runtime/Download/CacheWriterFiles.h"
#include "tests/Runtime/Download/DownloadCacheSandbox.h"
#include "tests/support/WebArchiveWriter.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

int main(int argc, char** argv)
{
    if (argc != 5)
        return 2;
    const DownloadCacheLink link(DownloadCacheSandbox::Hooks(argv[1]));
    GetCachingManager();
    WebArchiveWriter writer;
    writer.compressed = false;
    writer.files = CacheWriterFiles(uint32_t(std::atoi(argv[4])));
    const std::vector<uint8_t> payload = writer.BuildPayload();

    UncompressedFileStreamDiskCache stream(argv[2], std::atoi(argv[3]));
    stream.SetTotalSize(uint32_t(payload.size()));
    stream.FeedData(payload.data(), uint32_t(payload.size() / 2));
    if (stream.HasError())
        return 3;
    std::printf("ready\n");
    std::fflush(stdout);
    for (;;)
        pause();
}
