// Reads arbitrary bytes as the two "__info" files of the download cache: an
// entry's (marker, time, count, names) and the cache-wide one. Counts must
// never drive an allocation beyond the lines present, and every name that
// reads must be a plain file name of the entry folder.
#include "Runtime/Download/CacheInfoFiles.h"
#include "Runtime/Download/FileStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::string s_Folder;

void RemoveFolder()
{
    unlink((s_Folder + "/__info").c_str());
    unlink((s_Folder + "/__info..tmp").c_str());
    rmdir(s_Folder.c_str());
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/nexil-cache-fuzz-XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (folder == nullptr)
        std::abort();
    s_Folder = folder;
    std::atexit(&RemoveFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = s_Folder + "/__info";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    int64_t time = 0;
    std::vector<std::string> names;
    if (ReadCacheEntryInfo(s_Folder, &time, &names))
    {
        for (const std::string& name : names)
        {
            if (!FileStream::IsAcceptedFileName(name))
                std::abort();
        }
    }
    int64_t expiration = 0;
    int64_t oldest = 0;
    ReadCacheInfo(s_Folder, &expiration, &oldest);
    return 0;
}
