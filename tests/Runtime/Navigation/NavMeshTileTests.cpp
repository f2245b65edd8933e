/*
 * Checks how the navigation mesh takes in, looks up, links and gives up its tiles. The tests write
 * sound blocks, change chosen bytes or header fields, and offer the result to insertTile directly
 * or to loadTileSet inside a set. Statuses are compared as raw numbers: the top bit marks a
 * failure and the low bits tell why. References combine a salt, a tile slot and a polygon index,
 * and the lifetime tests follow one slot through release and reuse. Blocks inserted with flags 0
 * stay the caller's, so their vectors must stay in place while the mesh uses them.
 */
#include "tests/Runtime/Navigation/NavMeshTestMesh.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace navtest;

namespace
{
std::vector<unsigned char> OneTileSet(const std::vector<unsigned char>& block, int maxTiles = 4)
{
    TileSetDescription set;
    set.maxTiles = maxTiles;
    set.tiles.push_back({0, block});
    return WriteTileSet(set);
}

// The capacity is the number of tile slots, while maxTiles and maxPolygons decide how many bits of
// a reference go to the slot and the polygon. The two are independent: a test below has 1 slot but
// 11 tile bits.
MeshPtr EmptyMesh(int capacity, int maxTiles = 64, int maxPolygons = 1024)
{
    MeshPtr mesh(dtNavMesh::create());
    dtNavMeshSetup setup{{0, 0, 0}, 1.0f, 1.0f, maxTiles, maxPolygons};
    EXPECT_EQ(mesh->setup(setup, capacity), dtResultDone);
    return mesh;
}

TEST(NavMeshTile, StoredMagicsReadAsTheirWords)
{
    const std::vector<unsigned char> block = WriteTile(GridTile(0, 0, 1.0f, 1));
    // Compares the bytes as they lie in memory; on a little-endian machine the letters of the
    // integer come out reversed.
    EXPECT_EQ(std::memcmp(block.data(), "VAND", 4), 0);
    const std::vector<unsigned char> set = OneTileSet(block);
    EXPECT_EQ(std::memcmp(set.data(), "TESM", 4), 0);
}

TEST(NavMeshTile, InsertChecksMagicBeforeVersion)
{
    // The first case has both fields wrong and expects the code for the magic, which pins the
    // order of the checks. Versions 12 and 14 fail alike, so a newer version is no more welcome
    // than an older one.
    struct Case
    {
        uint32_t magic;
        int32_t version;
        dtResult expected;
    } cases[] = {{kTileMagic + 1, 99, 0x80000001u}, {kTileMagic, 12, 0x80000002u}, {kTileMagic, 14, 0x80000002u}};
    for (const Case& c : cases)
    {
        MeshPtr mesh = EmptyMesh(4);
        std::vector<unsigned char> block = WriteTile(GridTile(0, 0, 1.0f, 1));
        HeaderOf(block).magic = c.magic;
        HeaderOf(block).version = c.version;
        EXPECT_EQ(mesh->insertTile(block.data(), int(block.size()), 0, 0, nullptr), c.expected);
        EXPECT_EQ(mesh->tileCount(), 0);
    }
}

TEST(NavMeshTile, TileSetHeaderChecks)
{
    std::vector<unsigned char> set = OneTileSet(WriteTile(GridTile(0, 0, 1.0f, 1)));
    dtResult result;
    std::vector<unsigned char> badMagic = set;
    badMagic[0] ^= 1;
    LoadSet(badMagic, &result);
    EXPECT_EQ(result, 0x80000001u);
    std::vector<unsigned char> badVersion = set;
    // The version follows the four bytes of the magic, so this spoils the version and leaves the
    // magic right.
    badVersion[4] = 2;
    LoadSet(badVersion, &result);
    EXPECT_EQ(result, 0x80000002u);

    // A set without entries is still a good set: it loads with success and gives a mesh without
    // tiles.
    TileSetDescription empty;
    MeshPtr mesh = LoadSet(WriteTileSet(empty), &result);
    EXPECT_EQ(result, dtResultDone);
    EXPECT_EQ(mesh->tileCount(), 0);
}

TEST(NavMeshTile, EmptyEntriesAreSteppedOver)
{
    TileSetDescription set;
    set.tileSizeX = set.tileSizeZ = 1.0f;
    set.maxTiles = 4;
    set.tiles.push_back({0, WriteTile(GridTile(0, 0, 1.0f, 1))});
    // Handle 0 with data: the data is stepped over, not read as the next entry.
    set.tiles.push_back({0, {}});
    set.tiles.push_back({0, WriteTile(GridTile(2, 0, 1.0f, 1))});
    std::vector<unsigned char> bytes = WriteTileSet(set);
    // Give the second entry a block of data but a null handle.
    std::vector<unsigned char> junk = WriteTile(GridTile(1, 0, 1.0f, 1));
    // An entry is a handle and a size of 4 bytes each, followed by its data. The second entry
    // therefore starts after the set header, the first entry's 8 bytes and the first tile's data;
    // its size is 4 bytes in and its data 8 bytes in.
    const size_t second = sizeof(dtTileSetHeader) + 8 + set.tiles[0].data.size();
    const uint32_t size = uint32_t(junk.size());
    std::memcpy(&bytes[second + 4], &size, 4);
    // This pushes the third entry back by the length of the junk. The loader has to skip exactly
    // that many bytes to find the tile of cell (2, 0).
    bytes.insert(bytes.begin() + long(second + 8), junk.begin(), junk.end());

    dtResult result;
    MeshPtr mesh = LoadSet(bytes, &result);
    EXPECT_EQ(result, dtResultDone);
    EXPECT_EQ(mesh->tileCount(), 2);
    EXPECT_NE(mesh->tileAtCell(0, 0, 0), nullptr);
    EXPECT_EQ(mesh->tileAtCell(1, 0, 0), nullptr);
    EXPECT_NE(mesh->tileAtCell(2, 0, 0), nullptr);
}

TEST(NavMeshTile, ReferenceWidthsAndLookupSizes)
{
    // A width is the number of bits that can count the maximum: 128 tiles take 7, 4096 polygons
    // take 12, and the salt gets the remaining 32 - 7 - 12 = 13. 300 polygons need 9 bits because
    // 256 is too few. With one tile and one polygon the salt stops at 31 bits, not 32. 1024 tiles
    // and 65536 polygons would leave 32 - 10 - 16 = 6 salt bits, which setup refuses.
    struct Widths
    {
        int maxTiles, maxPolygons;
        dtResult result;
        uint32_t tileBits, polyBits, saltBits;
    } widths[] = {{128, 4096, dtResultDone, 7, 12, 13},
                  {1024, 65536, 0x80000008u, 0, 0, 0},
                  {1, 1, dtResultDone, 0, 0, 31},
                  {1, 300, dtResultDone, 0, 9, 23}};
    for (const Widths& w : widths)
    {
        SCOPED_TRACE(testing::Message() << w.maxTiles << " tiles, " << w.maxPolygons << " polygons");
        MeshPtr mesh(dtNavMesh::create());
        dtNavMeshSetup setup{{0, 0, 0}, 1.0f, 1.0f, w.maxTiles, w.maxPolygons};
        EXPECT_EQ(mesh->setup(setup, 1), w.result);
        if (w.result == dtResultDone)
        {
            EXPECT_EQ(mesh->tileBits(), w.tileBits);
            EXPECT_EQ(mesh->polyBits(), w.polyBits);
            EXPECT_EQ(mesh->saltBits(), w.saltBits);
        }
    }
    // The lookup size is a quarter of the capacity, rounded up to a power of two and at least 1:
    // 19 / 4 = 4 stays 4, 20 / 4 = 5 becomes 8, and 3 / 4 = 0 becomes 1.
    const int lookups[][2] = {{3, 1}, {16, 4}, {19, 4}, {20, 8}, {0, 1}};
    for (const auto& l : lookups)
        EXPECT_EQ(EmptyMesh(l[0])->lookupSize(), l[1]) << l[0];
}

TEST(NavMeshTile, SameCellAndLayerTwice_KeepsTheFirst)
{
    MeshPtr mesh = EmptyMesh(4);
    std::vector<unsigned char> first = WriteTile(GridTile(3, -2, 1.0f, 2));
    // Copied before the insertion, because the mesh works on an inserted block in place.
    std::vector<unsigned char> second = first;
    dtTileHandle handle = 0;
    ASSERT_EQ(mesh->insertTile(first.data(), int(first.size()), 0, 0, &handle), dtResultDone);
    EXPECT_EQ(mesh->insertTile(second.data(), int(second.size()), 0, 0, nullptr), 0x80000000u);
    EXPECT_EQ(mesh->tileCount(), 1);
    // The handle has no polygon bits set, so this names polygon 3 of the first tile, which the
    // refused insertion must leave valid.
    EXPECT_TRUE(mesh->isPolyRefValid(handle | 3));
    EXPECT_EQ(mesh->tileAtCell(3, -2, 0), mesh->tileByHandle(handle));
    // The first tile's own block, offered again, is refused without a byte of it rewritten.
    const std::vector<unsigned char> live = first;
    EXPECT_EQ(mesh->insertTile(first.data(), int(first.size()), 0, 0, nullptr), 0x80000000u);
    EXPECT_EQ(first, live);
    // Another layer of the same cell is a tile of its own.
    HeaderOf(second).layer = 1;
    EXPECT_EQ(mesh->insertTile(second.data(), int(second.size()), 0, 0, nullptr), dtResultDone);
    const dtMeshTile* tiles[4];
    // Counts the tiles of the cell across layers, while tileAtCell asks for one layer.
    EXPECT_EQ(mesh->tilesAtCell(3, -2, tiles, 4), 2);
}

TEST(NavMeshTile, LastHandleOfABusySlot_FailsAndChangesNothing)
{
    MeshPtr mesh = EmptyMesh(4);
    std::vector<unsigned char> a = WriteTile(GridTile(0, 0, 1.0f, 1));
    std::vector<unsigned char> b = WriteTile(GridTile(1, 0, 1.0f, 1));
    dtTileHandle handle = 0;
    ASSERT_EQ(mesh->insertTile(a.data(), int(a.size()), 0, 0, &handle), dtResultDone);
    // Three slots are still free, but a tile that asks for a given handle gets that slot or none.
    // Put elsewhere, it would no longer answer to references stored with the old handle.
    EXPECT_EQ(mesh->insertTile(b.data(), int(b.size()), 0, handle, nullptr), 0x80000004u);
    EXPECT_EQ(mesh->tileCount(), 1);
    EXPECT_EQ(mesh->tileAtCell(1, 0, 0), nullptr);
    // A handle beyond the capacity fails the same way.
    EXPECT_EQ(mesh->insertTile(b.data(), int(b.size()), 0, mesh->encodePolyRef(1, 9, 0), nullptr), 0x80000004u);
}

TEST(NavMeshTile, ReleaseInvalidatesReferences_AndTheSlotComesBackWithTheNextSalt)
{
    // 11 tile bits and 11 polygon bits leave 10 salt bits: the salt wraps after 1023.
    MeshPtr mesh = EmptyMesh(1, 2048, 2048);
    // With a single slot, each insertion below has to reuse slot 0, so its salt can be followed.
    std::vector<unsigned char> block = WriteTile(GridTile(0, 0, 1.0f, 1));
    dtTileHandle handle = 0;
    ASSERT_EQ(mesh->insertTile(block.data(), int(block.size()), 0, 0, &handle), dtResultDone);
    const dtPolyRef old = handle | 0;
    EXPECT_EQ(mesh->saltOf(handle), 1u);
    ASSERT_EQ(mesh->releaseTile(handle, nullptr, nullptr), dtResultDone);
    const dtMeshTile* tile;
    const dtMeshPoly* polygon;
    // The old reference still has the form of a real one but its tile is gone, which counts as a
    // bad argument. Reference 0 names nothing and gets the bare failure code.
    EXPECT_EQ(mesh->resolvePolyRef(old, &tile, &polygon), 0x80000008u);
    EXPECT_EQ(mesh->resolvePolyRef(0, &tile, &polygon), 0x80000000u);
    EXPECT_EQ(mesh->releaseTile(handle, nullptr, nullptr), 0x80000008u);

    ASSERT_EQ(mesh->insertTile(block.data(), int(block.size()), 0, 0, &handle), dtResultDone);
    EXPECT_EQ(mesh->tileIndexOf(handle), 0u);
    EXPECT_EQ(mesh->saltOf(handle), 2u);
    // The slot is at salt 2 here and each round adds one. The 1021 rounds from 2 to 1022 end at
    // 1023, the largest value 10 bits hold.
    for (uint32_t salt = 2; salt < 1023; ++salt)
    {
        ASSERT_EQ(mesh->releaseTile(handle, nullptr, nullptr), dtResultDone);
        ASSERT_EQ(mesh->insertTile(block.data(), int(block.size()), 0, 0, &handle), dtResultDone);
    }
    EXPECT_EQ(mesh->saltOf(handle), 1023u);
    ASSERT_EQ(mesh->releaseTile(handle, nullptr, nullptr), dtResultDone);
    ASSERT_EQ(mesh->insertTile(block.data(), int(block.size()), 0, 0, &handle), dtResultDone);
    // The wrap skips 0. With salt 0, polygon 0 of slot 0 would have the reference 0, which stands
    // for no polygon.
    EXPECT_EQ(mesh->saltOf(handle), 1u);
}

TEST(NavMeshTile, AStoredHandleWithoutSalt_TakesSaltOne)
{
    TileSetDescription set;
    set.maxTiles = 4;
    set.maxPolygons = 4;
    // Slot 1 with salt 0: the polygon bits are 2, the tile bits 2.
    set.tiles.push_back({});
    // The slot number sits just above the 2 polygon bits, so the stored handle is 4. The salt
    // starts above the 2 + 2 lower bits; once it is 1, the loaded tile's handle is 16 + 4 = 20.
    set.tiles.push_back({1u << 2, WriteTile(GridTile(0, 0, 1.0f, 1))});
    dtResult result;
    MeshPtr mesh = LoadSet(WriteTileSet(set), &result);
    ASSERT_EQ(result, dtResultDone);
    const dtMeshTile* tile = mesh->tileAtCell(0, 0, 0);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(mesh->tileIndexOf(mesh->handleOfTile(tile)), 1u);
    EXPECT_EQ(mesh->saltOf(mesh->handleOfTile(tile)), 1u);
    EXPECT_TRUE(mesh->isPolyRefValid(mesh->handleOfTile(tile) | 0u));
}

TEST(NavMeshTile, CellsAtTheEndOfTheRange_HaveNoNeighboursBeyondIt)
{
    MeshPtr mesh = EmptyMesh(4);
    std::vector<unsigned char> last = WriteTile(GridTile(0, 0, 1.0f, 1));
    // The two tiles stand at opposite ends of x in the same row of z. If the step past INT32_MAX
    // wrapped round, it would land on the other tile and link cells that are not neighbours.
    HeaderOf(last).cellX = INT32_MAX;
    HeaderOf(last).cellZ = INT32_MIN;
    std::vector<unsigned char> first = WriteTile(GridTile(0, 0, 1.0f, 1));
    HeaderOf(first).cellX = INT32_MIN;
    HeaderOf(first).cellZ = INT32_MIN;
    ASSERT_EQ(mesh->insertTile(last.data(), int(last.size()), 0, 0, nullptr), dtResultDone);
    ASSERT_EQ(mesh->insertTile(first.data(), int(first.size()), 0, 0, nullptr), dtResultDone);
    const dtMeshTile* tiles[4];
    // Side 0 is +x, 4 is -x and 6 is -z. The first two queries step off the range and the third
    // looks at the empty cell INT32_MAX - 1. The last one finds the tile at INT32_MIN, so the end
    // cell itself can still be reached.
    EXPECT_EQ(mesh->neighbourTilesAtCell(INT32_MAX, INT32_MIN, 0, tiles, 4), 0);
    EXPECT_EQ(mesh->neighbourTilesAtCell(INT32_MAX, INT32_MIN, 6, tiles, 4), 0);
    EXPECT_EQ(mesh->neighbourTilesAtCell(INT32_MAX, INT32_MIN, 4, tiles, 4), 0);
    EXPECT_EQ(mesh->neighbourTilesAtCell(INT32_MIN + 1, INT32_MIN, 4, tiles, 4), 1);
}

TEST(NavMeshTile, ReleaseHandsBackDataTheMeshDoesNotOwn)
{
    MeshPtr mesh = EmptyMesh(2);
    std::vector<unsigned char> block = WriteTile(GridTile(0, 0, 1.0f, 1));
    dtTileHandle handle = 0;
    // Flags 0 leave the block with the caller, so the release has to hand back the same pointer
    // and size instead of freeing the data.
    ASSERT_EQ(mesh->insertTile(block.data(), int(block.size()), 0, 0, &handle), dtResultDone);
    unsigned char* data = nullptr;
    int size = 0;
    ASSERT_EQ(mesh->releaseTile(handle, &data, &size), dtResultDone);
    EXPECT_EQ(data, block.data());
    EXPECT_EQ(size, int(block.size()));
    EXPECT_EQ(mesh->tileCount(), 0);
}

TEST(NavMeshTile, RestoreFromSet_PutsTheStoredTileBack)
{
    const std::vector<unsigned char> set = GridTileSet(2, 1, 4.0f, 2);
    MeshPtr mesh = LoadSet(set);
    ASSERT_EQ(mesh->tileCount(), 2);
    const dtMeshTile& east = TileAt(*mesh, 1, 0);
    // Taken before the restore: east refers to the slot and not to a copy, so afterwards it
    // describes the new tile and yields the new handle.
    const dtTileHandle before = mesh->handleOfTile(&east);
    EXPECT_EQ(mesh->restoreTileFromSet(set.data(), set.size(), 1), dtResultDone);
    EXPECT_EQ(mesh->tileCount(), 2);
    const dtMeshTile& restored = TileAt(*mesh, 1, 0);
    EXPECT_EQ(&restored, &east);
    // The restore fills the same slot but raises its salt, so references from before it stop
    // resolving.
    EXPECT_EQ(mesh->saltOf(mesh->handleOfTile(&restored)), mesh->saltOf(before) + 1);
    // Linked again to the tile beside it.
    bool linked = false;
    // Side 4 faces -x, towards the tile in cell (0, 0). Polygon 0 touches that border, so its
    // links show whether the insertion joined the two tiles again.
    for (const dtPolyLink& link : LinksOf(restored, 0))
        linked |= link.side == 4;
    EXPECT_TRUE(linked);
    // Entries count from 0, so index 2 is the first one past a set of two.
    EXPECT_EQ(mesh->restoreTileFromSet(set.data(), set.size(), 2), 0x80000000u);
}

// Where each array of a block starts.
struct BlockLayout
{
    // Each offset is the one before it plus the size of that array, so the assignments must keep
    // the order in which a block stores its arrays. A vertex is three 4-byte floats, hence the 12.
    // The offsets are right only while the header's counts are still the written ones.
    explicit BlockLayout(const dtMeshTileHeader& h)
    {
        vertices = sizeof(dtMeshTileHeader);
        polygons = vertices + 12 * size_t(h.vertexCount);
        links = polygons + sizeof(dtMeshPoly) * size_t(h.polygonCount);
        details = links + sizeof(dtPolyLink) * size_t(h.linkCapacity);
        detailVertices = details + sizeof(dtPolyDetailMesh) * size_t(h.detailMeshCount);
        triangles = detailVertices + 12 * size_t(h.detailVertexCount);
        nodes = triangles + sizeof(dtDetailTriangle) * size_t(h.detailTriangleCount);
        connectors = nodes + sizeof(dtBoundsNode) * size_t(h.boundsNodeCount);
    }
    size_t vertices, polygons, links, details, detailVertices, triangles, nodes, connectors;
};

// The reference points into the vector's storage and ends when the vector is resized. The offset
// should come from a BlockLayout of the same block.
template <class T>
T& At(std::vector<unsigned char>& block, size_t offset)
{
    return *reinterpret_cast<T*>(block.data() + offset);
}

TEST(NavMeshTile, MalformedBlocks_AreRefusedAsBadArguments)
{
    // The connector adds an off-mesh polygon and a connector record to the grid, which the two
    // connector cases at the end need to have something to spoil.
    TileDescription base = GridTile(0, 0, 2.0f, 2);
    TileConnector connector;
    connector.start = {0.5f, 0.0f, 0.5f};
    connector.end = {1.5f, 0.0f, 1.5f};
    base.connectors.push_back(connector);
    struct Case
    {
        const char* name;
        void (*corrupt)(std::vector<unsigned char>&);
    } cases[] = {
        {"short by one byte", [](std::vector<unsigned char>& b) { b.pop_back(); }},
        {"negative count", [](std::vector<unsigned char>& b) { HeaderOf(b).detailTriangleCount = -1; }},
        {"count past the block", [](std::vector<unsigned char>& b) { HeaderOf(b).linkCapacity = 1 << 28; }},
        {"vertex index",
         [](std::vector<unsigned char>& b) {
             // Valid indices end at vertexCount - 1, so the count itself is the first bad value.
             At<dtMeshPoly>(b, BlockLayout(HeaderOf(b)).polygons).vertexIndices[1] = uint16_t(HeaderOf(b).vertexCount);
         }},
        {"internal neighbour",
         [](std::vector<unsigned char>& b) {
             // A neighbour is stored as its polygon index plus one, with 0 for none. polygonCount
             // is therefore still valid, and polygonCount + 1 is the first value that is not.
             At<dtMeshPoly>(b, BlockLayout(HeaderOf(b)).polygons).neighbours[0] = uint16_t(HeaderOf(b).polygonCount + 1);
         }},
        {"area 32",
         [](std::vector<unsigned char>& b) { At<dtMeshPoly>(b, BlockLayout(HeaderOf(b)).polygons).areaAndKind = 32; }},
        {"more than six vertices",
         [](std::vector<unsigned char>& b) { At<dtMeshPoly>(b, BlockLayout(HeaderOf(b)).polygons).vertexCount = 7; }},
        {"detail triangles",
         [](std::vector<unsigned char>& b) {
             At<dtPolyDetailMesh>(b, BlockLayout(HeaderOf(b)).details).firstTriangle = 1000;
         }},
        {"detail vertex",
         [](std::vector<unsigned char>& b) {
             // A corner index counts through the polygon's own vertices and then its detail
             // vertices; 40 lies beyond both.
             At<dtDetailTriangle>(b, BlockLayout(HeaderOf(b)).triangles).vertices[2] = 40;
         }},
        {"tree escape",
         [](std::vector<unsigned char>& b) { At<dtBoundsNode>(b, BlockLayout(HeaderOf(b)).nodes).index = -1000; }},
        {"tree leaf",
         [](std::vector<unsigned char>& b) {
             // A node takes 16 bytes, so this is the second node, a leaf. Its index names a
             // polygon, and polygonCount is one past the last.
             At<dtBoundsNode>(b, BlockLayout(HeaderOf(b)).nodes + 16).index = HeaderOf(b).polygonCount;
         }},
        {"connector polygon",
         [](std::vector<unsigned char>& b) {
             // Polygon 0 belongs to the ground, while a connector has to name an off-mesh polygon.
             At<dtOffMeshConnector>(b, BlockLayout(HeaderOf(b)).connectors).polygon = 0;
         }},
        {"connectors past the polygons", [](std::vector<unsigned char>& b) { HeaderOf(b).firstOffMeshPolygon = 5; }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<unsigned char> block = WriteTile(base);
        MeshPtr mesh = EmptyMesh(2);
        // An unspoiled copy goes in and out first, which shows that the refusal below comes from
        // the corruption and not from the base tile. Inserting a copy also keeps block just as the
        // writer made it.
        std::vector<unsigned char> sound = block;
        ASSERT_EQ(mesh->insertTile(sound.data(), int(sound.size()), 0, 0, nullptr), dtResultDone);
        ASSERT_EQ(mesh->releaseTile(mesh->handleOfTile(mesh->tileAtCell(0, 0, 0)), nullptr, nullptr), dtResultDone);
        c.corrupt(block);
        EXPECT_EQ(mesh->insertTile(block.data(), int(block.size()), 0, 0, nullptr), 0x80000008u);
        EXPECT_EQ(mesh->tileCount(), 0);
        // A set's block is checked as it is copied, just as strictly.
        dtResult loaded = 0;
        MeshPtr fromSet = LoadSet(OneTileSet(block), &loaded);
        EXPECT_EQ(loaded, 0x80000008u);
        EXPECT_EQ(fromSet->tileCount(), 0);
    }
}

// Six vertices are the most a polygon has: a hexagon is read, and the
// seventh is refused (the malformed cases above).
TEST(NavMeshTile, HexagonPolygon_HasTheMostVerticesAPolygonMayHave)
{
    TileDescription tile;
    tile.boundsMin = {0.0f, -1.0f, 0.0f};
    tile.boundsMax = {2.0f, 1.0f, 2.0f};
    TilePolygon hexagon;
    // Wound as the grid's quads are (x, then up z, then back).
    hexagon.vertices = {{0.5f, 0, 0}, {0, 0, 1}, {0.5f, 0, 2}, {1.5f, 0, 2}, {2, 0, 1}, {1.5f, 0, 0}};
    tile.polygons.push_back(hexagon);
    std::vector<unsigned char> block = WriteTile(tile);
    // Makes sure the writer kept all six corners; otherwise the success below would say nothing
    // about the limit.
    ASSERT_EQ(At<dtMeshPoly>(block, BlockLayout(HeaderOf(block)).polygons).vertexCount, kMaxPolygonVertices);
    MeshPtr mesh = EmptyMesh(2);
    EXPECT_EQ(mesh->insertTile(block.data(), int(block.size()), 0, 0, nullptr), dtResultDone);
    EXPECT_EQ(mesh->tileCount(), 1);
}

TEST(NavMeshTile, MalformedSets_AreRefusedBeforeReadingPastThem)
{
    const std::vector<unsigned char> set = GridTileSet(2, 1, 1.0f, 1);
    dtResult result;
    // An entry whose size runs past the set.
    std::vector<unsigned char> truncated(set.begin(), set.end() - 3);
    // Three bytes of the last tile's data are gone while its entry still gives the full size.
    LoadSet(truncated, &result);
    EXPECT_EQ(result, 0x80000008u);
    // More entries than the bytes could hold.
    std::vector<unsigned char> counted = set;
    const int32_t many = 1 << 30;
    // The entry count is at byte 8, after the magic and the version. At 8 bytes an entry, 1 << 30
    // entries need 2^33 bytes, a product that becomes 0 in 32 bits, so a check in that width would
    // let the count through.
    std::memcpy(&counted[8], &many, 4);
    LoadSet(counted, &result);
    EXPECT_EQ(result, 0x80000008u);
    // Cells of no size.
    std::vector<unsigned char> flat = set;
    const float zero = 0.0f;
    // Byte 24 is the cell size along x: 12 bytes of magic, version and count come first, then 12
    // bytes of origin.
    std::memcpy(&flat[24], &zero, 4);
    LoadSet(flat, &result);
    EXPECT_EQ(result, 0x80000008u);
    // Twenty bytes end inside the header, before the cell size, so the length has to be tested
    // before the fields are read.
    LoadSet(std::vector<unsigned char>(set.begin(), set.begin() + 20), &result);
    EXPECT_EQ(result, 0x80000008u);
}
} // namespace
