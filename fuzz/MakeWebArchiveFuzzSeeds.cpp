// Writes a small seed corpus of web archives into the folder given as the
// argument: LZMA payloads with and without an end marker, plain payloads,
// every format version, one and several files and level blocks.
#include "tests/support/WebArchiveWriter.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 1;
    }
    struct Seed
    {
        const char* name;
        bool compressed;
        bool endMarker;
        uint32_t version;
        int fileCount;
    };
    const Seed seeds[] = {
        {"lzma-marker-v3", true, true, 3, 2},   {"lzma-exact-v2", true, false, 2, 1},
        {"lzma-exact-v1", true, false, 1, 3},   {"raw-v3", false, false, 3, 2},
        {"raw-v2-single", false, false, 2, 1},
    };
    int written = 0;
    for (const Seed& seed : seeds)
    {
        WebArchiveWriter writer;
        writer.compressed = seed.compressed;
        writer.endMarker = seed.endMarker;
        writer.formatVersion = seed.version;
        // A small dictionary keeps each run light.
        writer.dictionarySize = 1u << 16;
        for (int i = 0; i < seed.fileCount; ++i)
        {
            std::vector<uint8_t> bytes(size_t(200 + 150 * i));
            for (size_t b = 0; b < bytes.size(); ++b)
                bytes[b] = uint8_t((b * 31 + size_t(i)) % 251);
            writer.files.push_back({"CAB-" + std::to_string(i), bytes});
        }
        if (seed.fileCount > 1)
        {
            writer.levelEnds = ArchiveFileOffsets(writer.files);
            writer.levelsNeeded = 1;
        }
        const std::vector<uint8_t> archive = writer.Build();
        const std::string path = std::string(argv[1]) + "/" + seed.name;
        if (FILE* file = std::fopen(path.c_str(), "wb"))
        {
            written += std::fwrite(archive.data(), 1, archive.size(), file) == archive.size() ? 1 : 0;
            std::fclose(file);
        }
    }
    return written == int(sizeof(seeds) / sizeof(seeds[0])) ? 0 : 1;
}
