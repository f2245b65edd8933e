// Writes well-formed vertex-data records, one per layout, as the mesh data
// fuzzer's seeds: make_mesh_fuzz_seeds DIR.
#include "Runtime/Geometry/VertexData.h"

#include <cstdio>
#include <string>
#include <vector>

// Walks a table of layouts. For each one it sizes a five-vertex VertexData, fills its raw bytes
// with a pattern and saves what WriteBinary produces under the entry's name. A wrong argument
// count returns 2, and a file that can't be opened returns 1 at once, leaving the later seeds
// unwritten.
int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    struct Seed
    {
        const char* name;
        const VertexStreamsLayout* streams;
        const VertexChannelsLayout* channels;
        unsigned mask;
    };
    const Seed seeds[] = {{"full", &kVertexStreamsLayoutSingle, &kVertexChannelsLayoutFull, 0x3F},
                          {"skinned", &kVertexStreamsLayoutSkinning, &kVertexChannelsLayoutFull, 0x3F},
                          {"half", &kVertexStreamsLayoutSingle, &kVertexChannelsLayoutHalf, 0x1B},
                          {"bytes", &kVertexStreamsLayoutSkinning, &kVertexChannelsLayoutByteNormals, 0x27}};
    for (const Seed& seed : seeds)
    {
        VertexData data;
        data.Resize(5, seed.mask, *seed.streams, *seed.channels);
        // The product is cut to a byte: 0, 7, 14 and so on up to 252 at i = 36, then 3 at i = 37.
        // As 7 is odd, the pattern repeats only after 256 bytes.
        for (unsigned i = 0; i < data.GetDataSize(); ++i)
            data.GetDataPtr()[i] = static_cast<unsigned char>(i * 7);
        std::vector<unsigned char> bytes;
        data.WriteBinary(bytes);
        std::string path = std::string(argv[1]) + "/" + seed.name;
        FILE* file = std::fopen(path.c_str(), "wb");
        if (file == nullptr)
            return 1;
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    return 0;
}
