// Writes occlusion data blocks through the block's own writer: none of
// either, objects only, objects behind gates; and the empty block's marker.
#include "Runtime/Rendering/Occlusion/OcclusionData.h"
#include "fuzz/SeedFile.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{

// Makes short lists of entries, has OcclusionData::Write turn them into blocks and saves each
// block with SaveSeedFile. The boxes sit on the x axis with one extent for all three axes. The
// first failed save skips the others and makes the exit code 1.
OcclusionData::Entry At(uint32_t id, float x, float extent)
{
    OcclusionData::Entry entry;
    entry.userID = id;
    entry.bounds = AABB(Vector3f(x, 0, 0), Vector3f(extent, extent, extent));
    return entry;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 1;
    }
    const std::string folder = argv[1];
    const std::vector<OcclusionData::Entry> objects = {At(1, 0, 1), At(2, 50, 2), At(7, 500, 1)};
    // Gate 3 shares its center with object 2 and is larger (10 against 2), so it encloses it; gate
    // 4 at -20 touches none of the objects.
    const std::vector<OcclusionData::Entry> gates = {At(3, 50, 10), At(4, -20, 3)};
    const std::vector<uint8_t> marker = {0xDE, 0xC0, 0xAD, 0xBA};
    return SaveSeedFile(folder + "/nothing", OcclusionData::Write({}, {})) &&
                   SaveSeedFile(folder + "/objects", OcclusionData::Write(objects, {})) &&
                   SaveSeedFile(folder + "/gates", OcclusionData::Write(objects, gates)) &&
                   SaveSeedFile(folder + "/empty-marker", marker)
               ? 0
               : 1;
}
