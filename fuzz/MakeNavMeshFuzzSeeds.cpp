// Writes navigation mesh tile sets and tile blocks from the tests' tile
// writer as the tile-set fuzzer's seeds: make_navmesh_fuzz_seeds DIR.
#include "tests/support/navigation/NavMeshTileWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Describes three tiles, encodes them with WriteTile and saves them together as a tile set, two of
// them also as bare tile blocks. A generated grid set is saved beside them. The saves are chained,
// so the first that fails skips the rest and makes the exit code 1.
bool Save(const std::string& path, const std::vector<unsigned char>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    using namespace navtest;

    TileDescription withConnectors = GridTile(0, 0, 4.0f, 2);
    TileConnector inside;
    inside.start = {1, 0, 1};
    inside.end = {3, 0, 3};
    TileConnector across;
    across.start = {3, 0, 1};
    // With tiles 4 units wide, this connector starts at x = 3 and ends at x = 5, past the tile's
    // edge, while the one above keeps both ends inside.
    across.end = {5, 0, 1};
    across.side = 0;
    withConnectors.connectors = {inside, across};
    TileDescription flat = GridTile(1, 0, 4.0f, 3);
    flat.boundsTree = false;
    TileDescription heights = GridTile(0, 1, 4.0f, 1, 0.5f);
    heights.heightMesh = true;

    TileSetDescription set;
    set.tileSizeX = set.tileSizeZ = 4.0f;
    set.maxTiles = 4;
    set.maxPolygons = 16;
    // The fourth entry has no tile bytes, so the list reaches maxTiles = 4 with only three tiles
    // filled.
    set.tiles = {{0, WriteTile(withConnectors)}, {0, WriteTile(flat)}, {0, WriteTile(heights)}, {0, {}}};
    const bool ok = Save(folder + "/three-tiles", WriteTileSet(set)) &&
                    Save(folder + "/grid", GridTileSet(2, 2, 2.0f, 2)) &&
                    Save(folder + "/tile-with-connectors", WriteTile(withConnectors)) &&
                    Save(folder + "/tile-without-tree", WriteTile(flat));
    return ok ? 0 : 1;
}
