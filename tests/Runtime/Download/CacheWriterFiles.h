#pragma once

#include "tests/Runtime/Download/DownloadTestSupport.h"

// The files of the download that the cache-writer process leaves half written.
inline std::vector<WebArchiveFile> CacheWriterFiles(uint32_t seed)
{
    return {{"CAB-hero", downloadtest::PatternBytes(500000, seed)},
            {"CAB-hero.resS", downloadtest::PatternBytes(300000, seed + 1)}};
}
