/*
 * Keeps a navigation mesh as an array of tile slots, fills and empties those slots, and finds the
 * polygons in a box or nearest to a point. Tile blocks arrive through loadTileSet,
 * restoreTileFromSet or insertTile, and each ends in addTile, which checks the block, takes a free
 * slot, hashes the tile by grid cell and links it with the tiles around it. releaseTile undoes
 * that and changes the slot's salt, so references to the old tile stop resolving. setup has to
 * succeed before a tile can be added, because it allocates the slots and fixes the bit widths of
 * references. A slot's nextInChain serves both the free list and the cell buckets, so a slot may
 * be in only one of them at a time.
 */
#include "Runtime/Navigation/PathFinding/NavMesh.h"

#include "Runtime/Navigation/PathFinding/NavMeshGeometry.h"
#include "Runtime/Navigation/PathFinding/NavMeshMemory.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <new>

namespace
{
constexpr float kFarAway = 3.4028235e38f;
// Tile and polygon indices may therefore take at most 22 of a reference's 32 bits; setup refuses
// more.
constexpr int kMinSaltBits = 10;
// Reached only when tile and polygon indices need no bits at all, as with one tile of one polygon.
constexpr uint32_t kMaxSaltBits = 31;

// Shifts and masks of fields that may be 0 or 32 bits wide.
inline uint32_t ShiftLeft(uint32_t value, uint32_t bits)
{
    // C++ leaves a 32-bit shift by 32 or more undefined, so such widths are answered here with 0.
    return bits >= 32 ? 0u : value << bits;
}

inline uint32_t ShiftRight(uint32_t value, uint32_t bits)
{
    return bits >= 32 ? 0u : value >> bits;
}

inline uint32_t LowMask(uint32_t bits)
{
    return bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1u;
}

// log2 of the smallest power of two at or above value; 0 for 1 or less.
uint32_t BitsFor(int32_t value)
{
    uint32_t bits = 0;
    // For 5 the loop passes 1, 2 and 4 and stops at 8, giving 3 bits. The 64-bit shift keeps the
    // comparison valid for the largest int32_t, which needs 31.
    while (bits < 32 && (int64_t(1) << bits) < value)
        ++bits;
    return bits;
}

inline uint32_t CellBucket(int x, int z, int mask)
{
    // Unsigned arithmetic wraps, so negative cells hash without overflow. The mask has to be a
    // power of two minus one, and different cells can share a bucket, so callers still compare
    // coordinates.
    return (uint32_t(x) * 0x8DA6B343u + uint32_t(z) * 0xD8163841u) & uint32_t(mask);
}

template <class T>
T ReadAt(const unsigned char* bytes)
{
    // Copying the bytes allows any alignment, which a cast pointer would not. The caller must have
    // checked that sizeof(T) bytes are there.
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
}

// The header of a tile set of `size` bytes, checked; 0 when it is sound.
dtResult ReadTileSetHeader(const void* tileSet, size_t size, dtTileSetHeader& header)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(tileSet);
    // The size is checked in steps, so a short input with a foreign magic or version reports that,
    // and only an otherwise matching one reports a bad argument.
    if (bytes == nullptr || size < 4)
        return dtResultFailed | dtDetailBadArgument;
    if (ReadAt<uint32_t>(bytes) != kTileSetMagic)
        return dtResultFailed | dtDetailBadMagic;
    if (size < 8)
        return dtResultFailed | dtDetailBadArgument;
    if (ReadAt<int32_t>(bytes + 4) != kTileSetVersion)
        return dtResultFailed | dtDetailBadVersion;
    if (size < sizeof(dtTileSetHeader))
        return dtResultFailed | dtDetailBadArgument;
    header = ReadAt<dtTileSetHeader>(bytes);
    // Every entry takes at least its own 8 bytes, which bounds the slot table by the input.
    if (header.tileCount < 0 ||
        uint64_t(header.tileCount) > (size - sizeof(dtTileSetHeader)) / kTileSetEntryHeaderSize)
        return dtResultFailed | dtDetailBadArgument;
    return 0;
}

struct TileSetEntry
{
    uint32_t handle;
    uint32_t dataSize;
    const unsigned char* data;
};

// Entry at `offset`, which moves past it; false when it runs past the set.
bool ReadTileSetEntry(const unsigned char* bytes, size_t size, size_t& offset, TileSetEntry& entry)
{
    // offset is moved only after a check against the size, so it stays at or below size and this
    // subtraction cannot wrap.
    if (size - offset < size_t(kTileSetEntryHeaderSize))
        return false;
    entry.handle = ReadAt<uint32_t>(bytes + offset);
    entry.dataSize = ReadAt<uint32_t>(bytes + offset + 4);
    offset += kTileSetEntryHeaderSize;
    // The INT_MAX limit lets callers pass the size on as an int. On this failure offset has
    // already moved past the entry's own header.
    if (entry.dataSize > size - offset || entry.dataSize > uint32_t(INT_MAX))
        return false;
    // Points into the caller's set; nothing is copied here.
    entry.data = bytes + offset;
    offset += entry.dataSize;
    return true;
}

// Tree units of a clamped world coordinate; valid trees never leave 0..65535,
// so the clamp only keeps wild data from overflowing the conversion.
inline int QuantizedCoordinate(float value)
{
    // Written as a negation so that NaN also ends as 0.
    if (!(value > 0.0f))
        return 0;
    return value > 131071.0f ? 131071 : int(value);
}

// Gathers polygons of one tile and hands them to the callback in groups. Nothing flushes on
// destruction, so the user must call flush after the last add or the remainder is lost.
class PolygonBatch
{
public:
    PolygonBatch(const dtMeshTile* tile, dtQueryCallback& callback) : m_Tile(tile), m_Callback(callback) {}
    void add(dtPolyRef reference, const dtMeshPoly* polygon)
    {
        if (m_Count == kPolygonBatchSize)
            flush();
        m_References[m_Count] = reference;
        m_Polygons[m_Count] = polygon;
        ++m_Count;
    }
    void flush()
    {
        // The callback is not called for an empty batch, so its count is at least 1.
        if (m_Count > 0)
            m_Callback.visit(m_Tile, m_References, m_Polygons, m_Count);
        m_Count = 0;
    }

private:
    const dtMeshTile* m_Tile;
    dtQueryCallback& m_Callback;
    dtPolyRef m_References[kPolygonBatchSize];
    const dtMeshPoly* m_Polygons[kPolygonBatchSize];
    int m_Count = 0;
};

// The nearest polygon of the batches it sees, by the squared 3D distance to
// the centre from each polygon's closest surface point.
class NearestQuery final : public dtQueryCallback
{
public:
    NearestQuery(const dtNavMesh& mesh, const float* center) : m_Mesh(mesh)
    {
        std::memcpy(m_Center, center, sizeof(m_Center));
    }
    void visit(const dtMeshTile* tile, const dtPolyRef* references, const dtMeshPoly* const* polygons,
               int count) override
    {
        for (int i = 0; i < count; ++i)
        {
            // The surface function can leave the point untouched, for a polygon without a detail
            // mesh. Starting this far away makes the squared distance overflow to infinity, which
            // fails the comparison below, so such a polygon is not chosen.
            float point[3] = {kFarAway, kFarAway, kFarAway};
            m_Mesh.closestPointOnPolygonSurface(tile, polygons[i], m_Center, point);
            const float distance = distanceSquared(m_Center, point);
            // Strictly less, so of two equally near polygons the first one visited stays.
            if (distance < m_BestDistance)
            {
                m_BestDistance = distance;
                m_BestReference = references[i];
                std::memcpy(m_BestPoint, point, sizeof(m_BestPoint));
            }
        }
    }
    dtPolyRef bestReference() const { return m_BestReference; }
    const float* bestPoint() const { return m_BestPoint; }

private:
    const dtNavMesh& m_Mesh;
    dtPolyRef m_BestReference = 0;
    float m_BestDistance = kFarAway;
    float m_Center[3];
    float m_BestPoint[3] = {0.0f, 0.0f, 0.0f};
};
} // namespace

// Grid cell of a world coordinate along one axis, clamped to the int range.
int cellCoordinate(float position, float origin, float tileSize)
{
    // floor, not truncation, keeps cells equally wide below the origin: with origin 0 and size 10,
    // position -0.5 falls in cell -1, where a plain cast would give 0.
    const float cell = std::floor((position - origin) / tileSize);
    // The negated test also sends NaN to INT_MIN, since converting it to int is undefined.
    if (!(cell > float(INT_MIN)))
        return INT_MIN;
    // float(INT_MAX) rounds up to 2147483648, which an int cannot hold, so equality has to be
    // caught too.
    if (cell >= float(INT_MAX))
        return INT_MAX;
    return int(cell);
}

const float* detailTriangleVertex(const dtMeshTile& tile, const dtMeshPoly& polygon, const dtPolyDetailMesh& detail,
                                  uint16_t v)
{
    // Numbers below vertexCount name the polygon's own corners, and higher ones continue into the
    // tile's detail vertices. With 4 corners and firstVertex 10, v = 5 is detail vertex 11, whose
    // floats start at 33.
    if (v < polygon.vertexCount)
        return &tile.vertices[polygon.vertexIndices[v] * 3];
    return &tile.detailVertices[(detail.firstVertex + (v - polygon.vertexCount)) * 3];
}

const dtPolyDetailMesh* detailMeshOf(const dtMeshTile& tile, const dtMeshPoly& polygon)
{
    // Detail meshes run parallel to polygons, so the polygon's place in the array is its index.
    // The reference must therefore be to an element of tile.polygons, not to a copy.
    const ptrdiff_t index = &polygon - tile.polygons;
    if (index < 0 || index >= tile.header->detailMeshCount)
        return nullptr;
    return &tile.detailMeshes[index];
}

dtNavMesh* dtNavMesh::create()
{
    // The object is built in memory from dtAllocate, so it has to go through destroy and not
    // through delete. Returns null when memory runs out.
    void* memory = dtAllocate(sizeof(dtNavMesh));
    return memory != nullptr ? new (memory) dtNavMesh() : nullptr;
}

void dtNavMesh::destroy(dtNavMesh* mesh)
{
    if (mesh == nullptr)
        return;
    for (int i = 0; i < mesh->m_TileCapacity; ++i)
    {
        if (mesh->m_TileExtras != nullptr)
        {
            dtTileExtras& extras = mesh->m_TileExtras[i];
            dtDeallocate(extras.storage);
            dtDeallocate(extras.linkPool.items);
            dtDeallocate(extras.connectorPool.items);
        }
        // Blocks added without kTileOwnsData stay with whoever supplied them. Empty slots have
        // ownership 0 and are passed over.
        if (mesh->m_Tiles != nullptr && (mesh->m_Tiles[i].ownership & kTileOwnsData) != 0)
            dtDeallocate(mesh->m_Tiles[i].data);
    }
    dtDeallocate(mesh->m_TileExtras);
    dtDeallocate(mesh->m_Lookup);
    dtDeallocate(mesh->m_Tiles);
    // The destructor is called by hand because placement new made the object; its memory goes back
    // separately.
    mesh->~dtNavMesh();
    dtDeallocate(mesh);
}

dtResult dtNavMesh::setup(const dtNavMeshSetup& setup, int tileCapacity)
{
    // Raised on entry here and in the other changing calls, so a refused call counts too. A
    // different count does not prove that the mesh changed.
    ++m_ChangeCount;
    const uint32_t tileBits = BitsFor(setup.maxTiles);
    const uint32_t polyBits = BitsFor(setup.maxPolygons);
    // With maxTiles 1000 and maxPolygons 4096 the indices take 10 + 12 = 22 bits, which just fits.
    // 8192 polygons would need 13 and be refused.
    if (tileBits + polyBits > 32 - kMinSaltBits)
        return dtResultFailed | dtDetailBadArgument;
    // Sizes from outside bytes: cells must be measurable, and every slot must
    // have a tile index of its own in the references.
    if (m_Tiles != nullptr || tileCapacity < 0 || !(setup.tileSizeX > 0.0f) || !(setup.tileSizeZ > 0.0f) ||
        !std::isfinite(setup.tileSizeX) || !std::isfinite(setup.tileSizeZ) ||
        int64_t(tileCapacity) > (int64_t(1) << tileBits))
        return dtResultFailed | dtDetailBadArgument;

    std::memcpy(m_Origin, setup.origin, sizeof(m_Origin));
    m_TileSizeX = setup.tileSizeX;
    m_TileSizeZ = setup.tileSizeZ;
    m_TileCapacity = tileCapacity;
    // About one bucket for four slots, rounded up to a power of two so that CellBucket can mask:
    // 100 slots give 25, then 32 buckets and mask 31.
    m_LookupSize = dtNextPowerOfTwo(tileCapacity / 4 > 1 ? tileCapacity / 4 : 1);
    m_LookupMask = m_LookupSize - 1;

    // One slot is allocated even for a capacity of 0, so m_Tiles is non-null after a successful
    // setup, which is how a second setup is recognised.
    const size_t slots = size_t(tileCapacity > 0 ? tileCapacity : 1);
    m_TileExtras = static_cast<dtTileExtras*>(dtAllocate(sizeof(dtTileExtras) * slots));
    m_Tiles = static_cast<dtMeshTile*>(dtAllocate(sizeof(dtMeshTile) * slots));
    m_Lookup = static_cast<dtMeshTile**>(dtAllocate(sizeof(dtMeshTile*) * size_t(m_LookupSize)));
    // All three arrays or none. Clearing the pointers and the capacity keeps destroy from walking
    // slots that do not exist and lets setup be tried again.
    if (m_TileExtras == nullptr || m_Tiles == nullptr || m_Lookup == nullptr)
    {
        dtDeallocate(m_TileExtras);
        dtDeallocate(m_Tiles);
        dtDeallocate(m_Lookup);
        m_TileExtras = nullptr;
        m_Tiles = nullptr;
        m_Lookup = nullptr;
        m_TileCapacity = 0;
        return dtResultFailed | dtDetailNoMemory;
    }
    for (int i = 0; i < tileCapacity; ++i)
        new (&m_TileExtras[i]) dtTileExtras();
    std::memset(m_Tiles, 0, sizeof(dtMeshTile) * slots);
    std::memset(m_Lookup, 0, sizeof(dtMeshTile*) * size_t(m_LookupSize));
    m_NextFreeTile = nullptr;
    // Pushing from the last slot down leaves slot 0 at the head, so slots are handed out in rising
    // order at first.
    for (int i = tileCapacity - 1; i >= 0; --i)
    {
        m_Tiles[i].salt = 1;
        m_Tiles[i].nextInChain = m_NextFreeTile;
        m_NextFreeTile = &m_Tiles[i];
    }
    m_TileBits = tileBits;
    m_PolyBits = polyBits;
    // The salt takes what the indices leave: 10 for the 22 bits above. These widths are stored
    // last, after every failure path, and each reference made from now on depends on them.
    m_SaltBits = 32 - tileBits - polyBits < kMaxSaltBits ? 32 - tileBits - polyBits : kMaxSaltBits;
    return dtResultDone;
}

dtResult dtNavMesh::loadTileSet(const void* tileSet, size_t size)
{
    ++m_ChangeCount;
    dtTileSetHeader header;
    if (const dtResult bad = ReadTileSetHeader(tileSet, size, header))
        return bad;
    // An empty set succeeds without setup, so no slots are allocated and the sizes in its header
    // are not looked at.
    if (header.tileCount == 0)
    {
        m_TileCount = 0;
        return dtResultDone;
    }
    // Every entry gets a slot, empty ones included. If a later entry fails, the tiles added before
    // it stay in the mesh.
    const dtResult status = setup(header.setup, header.tileCount);
    if (dtFailed(status))
        return status;
    const unsigned char* bytes = static_cast<const unsigned char*>(tileSet);
    size_t offset = sizeof(dtTileSetHeader);
    for (int i = 0; i < header.tileCount; ++i)
    {
        TileSetEntry entry;
        if (!ReadTileSetEntry(bytes, size, offset, entry))
            return dtResultFailed | dtDetailBadArgument;
        // An entry without a handle or without data stands for an empty slot.
        if (entry.handle == 0 || entry.dataSize == 0)
            continue;
        // The block is copied into memory of its own (16-byte aligned) as it is checked.
        unsigned char* copy = static_cast<unsigned char*>(dtAllocate(entry.dataSize));
        if (copy == nullptr)
            return dtResultFailed | dtDetailNoMemory;
        // Passing the stored handle asks for the same slot and salt as before, so references saved
        // with the set resolve again.
        const dtResult inserted =
            addTile(entry.data, copy, int(entry.dataSize), kTileOwnsData, entry.handle, nullptr);
        if (dtFailed(inserted))
        {
            // The mesh takes over the copy only on success; after a failure it is still this
            // function's to free.
            dtDeallocate(copy);
            return inserted;
        }
    }
    return dtResultDone;
}

dtResult dtNavMesh::restoreTileFromSet(const void* tileSet, size_t size, int tileIndex)
{
    ++m_ChangeCount;
    dtTileSetHeader header;
    if (const dtResult bad = ReadTileSetHeader(tileSet, size, header))
        return bad;
    // The capacity test also covers a mesh without slots, where m_Tiles must not be read.
    if (tileIndex < 0 || tileIndex >= header.tileCount || tileIndex >= m_TileCapacity)
        return dtResultFailed;
    const dtMeshTile& slot = m_Tiles[tileIndex];
    // The result is ignored because the slot may already be empty. When it held a tile, it is now
    // at the head of the free list, where addTile below picks it up with its new salt. The old
    // tile is gone even if a later step fails.
    releaseTile(encodePolyRef(slot.salt, uint32_t(tileIndex), 0), nullptr, nullptr);

    const unsigned char* bytes = static_cast<const unsigned char*>(tileSet);
    size_t offset = sizeof(dtTileSetHeader);
    TileSetEntry entry{};
    // Entries differ in size, so the wanted one can only be reached by walking over those before
    // it.
    for (int i = 0; i <= tileIndex; ++i)
    {
        if (!ReadTileSetEntry(bytes, size, offset, entry))
            return dtResultFailed | dtDetailBadArgument;
    }
    if (entry.handle == 0 || entry.dataSize == 0)
        return dtResultFailed;
    unsigned char* copy = static_cast<unsigned char*>(dtAllocate(entry.dataSize));
    if (copy == nullptr)
        return dtResultFailed | dtDetailNoMemory;
    const dtResult inserted = addTile(entry.data, copy, int(entry.dataSize), kTileOwnsData, 0, nullptr);
    if (dtFailed(inserted))
        dtDeallocate(copy);
    return inserted;
}

dtResult dtNavMesh::insertTile(unsigned char* data, int dataSize, int ownership, dtTileHandle lastHandle,
                               dtTileHandle* handle)
{
    // Source and block are the same buffer, so the tile is checked and linked in place. The buffer
    // must outlive the tile, and after a failure it remains the caller's.
    return addTile(data, data, dataSize, ownership, lastHandle, handle);
}

// Reads the tile from source and builds it in block, which becomes the tile's storage. Both may be
// the same buffer. On failure the block is not taken over, so the caller frees it.
dtResult dtNavMesh::addTile(const unsigned char* source, unsigned char* block, int dataSize, int ownership,
                            dtTileHandle lastHandle, dtTileHandle* handle)
{
    ++m_ChangeCount;
    if (source == nullptr || dataSize < 4)
        return dtResultFailed | dtDetailBadArgument;
    if (ReadAt<uint32_t>(source) != kTileMagic)
        return dtResultFailed | dtDetailBadMagic;
    if (dataSize < 8)
        return dtResultFailed | dtDetailBadArgument;
    if (ReadAt<int32_t>(source + 4) != kTileVersion)
        return dtResultFailed | dtDetailBadVersion;

    // Polygons and run-time connectors must have indices of their own in the references.
    auto tooManyPolygons = [this](int32_t count) {
        // With 3 polygon bits, 8 polygons fit as indices 0 to 7 and a ninth would share a
        // reference with the first.
        return m_PolyBits < 32 && int64_t(count) > (int64_t(1) << m_PolyBits);
    };
    // A block read in place at a cell already taken may be that tile's own:
    // it is refused without being written.
    if (source == block && dataSize >= int(sizeof(dtMeshTileHeader)))
    {
        const dtMeshTileHeader header = ReadAt<dtMeshTileHeader>(block);
        if (tileAtCell(header.cellX, header.cellZ, header.layer) != nullptr)
        {
            // A damaged block reports its own error even though the cell is taken; a sound one
            // gets a plain failure.
            if (const dtResult bad = checkTileBlock(block, dataSize))
                return bad;
            return tooManyPolygons(header.polygonCount) ? dtResultFailed | dtDetailBadArgument : dtResultFailed;
        }
    }

    // The slot is chosen first, so that the copy can be linked for it as it
    // is made, and taken only once every check has passed: a refused block
    // leaves the mesh as it was.
    dtMeshTile* tile = nullptr;
    // The free list is singly linked, so taking a slot from its middle needs the one before it.
    // Null means the chosen slot is the head.
    dtMeshTile* previousFree = nullptr;
    uint32_t salt = 0;
    if (lastHandle != 0)
    {
        const uint32_t index = tileIndexOf(lastHandle);
        if (index < uint32_t(m_TileCapacity))
        {
            dtMeshTile* target = &m_Tiles[index];
            // The slot named by the handle is used only if it is on the free list. If it is
            // occupied, tile stays null and the call ends in dtDetailNoMemory instead of taking
            // another slot.
            for (dtMeshTile* free = m_NextFreeTile; free != nullptr && tile == nullptr; free = free->nextInChain)
            {
                if (free == target)
                    tile = target;
                else
                    previousFree = free;
            }
        }
        // A salt of 0 would make the tile's first reference 0, which names nothing.
        salt = saltOf(lastHandle) != 0 ? saltOf(lastHandle) : 1;
    }
    else if (m_NextFreeTile != nullptr)
    {
        tile = m_NextFreeTile;
        salt = tile->salt;
    }
    // The reference of polygon 0, from which the others follow by adding an index in the low bits.
    // Without a slot it is 0, and the block is still checked first, so a bad block is reported
    // ahead of a full mesh.
    const dtPolyRef base = tile != nullptr ? encodePolyRef(salt, uint32_t(tile - m_Tiles), 0) : 0;

    int32_t firstFreeLink = -1;
    dtPortalEdgeList portals;
    if (const dtResult bad = copyTileBlock(source, block, dataSize, base, firstFreeLink, portals))
        return bad;
    dtMeshTileHeader* header = reinterpret_cast<dtMeshTileHeader*>(block);
    if (tooManyPolygons(header->polygonCount))
        return dtResultFailed | dtDetailBadArgument;
    if (tileAtCell(header->cellX, header->cellZ, header->layer) != nullptr)
        return dtResultFailed;
    if (m_TileExtras == nullptr)
        return dtResultFailed | dtDetailBadArgument;
    if (tile == nullptr)
        return dtResultFailed | dtDetailNoMemory;
    const dtTileBlockLayout at(*header);
    float* vertices = reinterpret_cast<float*>(block + at.vertices);
    dtMeshPoly* polygons = reinterpret_cast<dtMeshPoly*>(block + at.polygons);
    dtTileExtras made;
    // The last step that can refuse the tile. The free list, the buckets and the neighbours are
    // changed only below it.
    if (!indexTile(*header, polygons, portals, made))
        return dtResultFailed | dtDetailNoMemory;

    // The slot has to leave the free list before nextInChain is reused for the bucket chain;
    // otherwise the rest of the free list would be lost.
    if (previousFree == nullptr)
        m_NextFreeTile = tile->nextInChain;
    else
        previousFree->nextInChain = tile->nextInChain;
    tile->salt = salt;
    const uint32_t bucket = CellBucket(header->cellX, header->cellZ, m_LookupMask);
    tile->nextInChain = m_Lookup[bucket];
    m_Lookup[bucket] = tile;

    tile->vertices = vertices;
    tile->polygons = polygons;
    tile->links = reinterpret_cast<dtPolyLink*>(block + at.links);
    tile->detailMeshes = reinterpret_cast<dtPolyDetailMesh*>(block + at.details);
    tile->detailVertices = reinterpret_cast<float*>(block + at.detailVertices);
    tile->detailTriangles = reinterpret_cast<dtDetailTriangle*>(block + at.triangles);
    // A null tree makes visitPolygonsInTile test the polygons one by one.
    tile->boundsTree = header->boundsNodeCount != 0 ? reinterpret_cast<dtBoundsNode*>(block + at.nodes) : nullptr;
    tile->offMeshConnectors = reinterpret_cast<dtOffMeshConnector*>(block + at.connectors);

    // The walk over the copy made the links inside the tile and chained the free slots.
    tile->firstFreeLink = firstFreeLink;
    tile->header = header;
    tile->data = block;
    tile->dataSize = dataSize;
    tile->ownership = ownership;
    createTileExtras(int(tile - m_Tiles), made);

    linkOwnConnectors(*tile);

    const dtMeshTile* neighbours[kMaxTilesInCell];
    // Layers share a cell, and the new tile is already in its bucket, so it finds itself here and
    // has to be skipped.
    int count = tilesAtCell(header->cellX, header->cellZ, neighbours, kMaxTilesInCell);
    for (int i = 0; i < count; ++i)
    {
        dtMeshTile& other = const_cast<dtMeshTile&>(*neighbours[i]);
        if (&other == tile)
            continue;
        linkTileToNeighbour(*tile, other, -1);
        linkTileToNeighbour(other, *tile, -1);
        linkConnectorsToNeighbour(*tile, other, -1);
        linkConnectorsToNeighbour(other, *tile, -1);
    }
    for (int side = 0; side < 8; ++side)
    {
        count = neighbourTilesAtCell(header->cellX, header->cellZ, side, neighbours, kMaxTilesInCell);
        for (int i = 0; i < count; ++i)
        {
            dtMeshTile& other = const_cast<dtMeshTile&>(*neighbours[i]);
            linkTileToNeighbour(*tile, other, side);
            // Each pair is linked from both ends; seen from the neighbour, the new tile lies on
            // the opposite side.
            linkTileToNeighbour(other, *tile, oppositeSide(side));
            linkConnectorsToNeighbour(*tile, other, side);
            linkConnectorsToNeighbour(other, *tile, oppositeSide(side));
        }
    }

    if (handle != nullptr)
        *handle = handleOfTile(tile);
    ++m_TileCount;
    return dtResultDone;
}

dtResult dtNavMesh::releaseTile(dtTileHandle handle, unsigned char** data, int* dataSize)
{
    ++m_ChangeCount;
    if (handle == 0)
        return dtResultFailed | dtDetailBadArgument;
    const uint32_t index = tileIndexOf(handle);
    // The salt alone is not enough: an empty slot already carries the salt of its next tile, so
    // the header must be present as well.
    if (index >= uint32_t(m_TileCapacity) || m_Tiles[index].salt != saltOf(handle) ||
        m_Tiles[index].header == nullptr)
        return dtResultFailed | dtDetailBadArgument;
    dtMeshTile& tile = m_Tiles[index];
    // This refers into the tile's block, so everything that needs the cell has to run before the
    // block is freed below.
    const dtMeshTileHeader& header = *tile.header;

    releaseTileExtras(int(index));

    const uint32_t bucket = CellBucket(header.cellX, header.cellZ, m_LookupMask);
    dtMeshTile* previous = nullptr;
    for (dtMeshTile* current = m_Lookup[bucket]; current != nullptr; current = current->nextInChain)
    {
        if (current == &tile)
        {
            if (previous == nullptr)
                m_Lookup[bucket] = current->nextInChain;
            else
                previous->nextInChain = current->nextInChain;
            break;
        }
        previous = current;
    }

    const dtMeshTile* neighbours[kMaxTilesInCell];
    int count = tilesAtCell(header.cellX, header.cellZ, neighbours, kMaxTilesInCell);
    for (int i = 0; i < count; ++i)
    {
        // Only the neighbours need editing. The tile's own links lie in its block and go with it.
        if (neighbours[i] != &tile)
            unlinkTileFromNeighbour(const_cast<dtMeshTile&>(*neighbours[i]), tile);
    }
    for (int side = 0; side < 8; ++side)
    {
        count = neighbourTilesAtCell(header.cellX, header.cellZ, side, neighbours, kMaxTilesInCell);
        for (int i = 0; i < count; ++i)
            unlinkTileFromNeighbour(const_cast<dtMeshTile&>(*neighbours[i]), tile);
    }

    if ((tile.ownership & kTileOwnsData) != 0)
    {
        dtDeallocate(tile.data);
        if (data != nullptr)
            *data = nullptr;
        if (dataSize != nullptr)
            *dataSize = 0;
    }
    else
    {
        // A block the mesh does not own is handed back here, as the slot's pointer to it is about
        // to be cleared.
        if (data != nullptr)
            *data = tile.data;
        if (dataSize != nullptr)
            *dataSize = tile.dataSize;
    }
    const uint32_t salt = tile.salt;
    // Clearing the header is what marks the slot empty. The salt is kept aside first because it
    // must carry on from its old value.
    std::memset(&tile, 0, sizeof(tile));
    // Old references stop matching once the salt moves on. With 10 salt bits, 1023 + 1 wraps to 0
    // and becomes 1, so a salt returns after 1023 releases of the same slot.
    tile.salt = (salt + 1) & LowMask(m_SaltBits);
    if (tile.salt == 0)
        tile.salt = 1;
    tile.nextInChain = m_NextFreeTile;
    m_NextFreeTile = &tile;
    --m_TileCount;
    return dtResultDone;
}

// Packs the salt in the high bits, the tile index in the middle and the polygon index in the low
// bits. With 10 tile and 12 polygon bits, salt 1, tile 2, polygon 3 give 4194304 + 8192 + 3 =
// 4202499. Each part is masked, so a value that is too large loses its high bits instead of
// spilling into the next field.
dtPolyRef dtNavMesh::encodePolyRef(uint32_t salt, uint32_t tileIndex, uint32_t polygonIndex) const
{
    return ShiftLeft(salt & LowMask(m_SaltBits), m_TileBits + m_PolyBits) |
           ShiftLeft(tileIndex & LowMask(m_TileBits), m_PolyBits) | (polygonIndex & LowMask(m_PolyBits));
}

void dtNavMesh::decodePolyRef(dtPolyRef reference, uint32_t& salt, uint32_t& tileIndex, uint32_t& polygonIndex) const
{
    salt = saltOf(reference);
    tileIndex = tileIndexOf(reference);
    polygonIndex = polygonIndexOf(reference);
}

uint32_t dtNavMesh::polygonIndexOf(dtPolyRef reference) const
{
    return reference & LowMask(m_PolyBits);
}

uint32_t dtNavMesh::tileIndexOf(dtPolyRef reference) const
{
    // In that example 4202499 >> 12 is 1026, and its low 10 bits are 2, the tile index.
    return ShiftRight(reference, m_PolyBits) & LowMask(m_TileBits);
}

uint32_t dtNavMesh::saltOf(dtPolyRef reference) const
{
    return ShiftRight(reference, m_PolyBits + m_TileBits) & LowMask(m_SaltBits);
}

dtTileHandle dtNavMesh::handleOfTile(const dtMeshTile* tile) const
{
    if (tile == nullptr)
        return 0;
    // A tile handle is the reference of the tile's polygon 0. The tile must be an element of
    // m_Tiles, since its index comes from the pointer difference.
    return encodePolyRef(tile->salt, uint32_t(tile - m_Tiles), 0);
}

const dtMeshTile* dtNavMesh::tileByHandle(dtTileHandle handle) const
{
    if (handle == 0)
        return nullptr;
    const uint32_t index = tileIndexOf(handle);
    // An empty slot whose waiting salt matches is returned too, with a null header.
    if (index >= uint32_t(m_TileCapacity) || m_Tiles[index].salt != saltOf(handle))
        return nullptr;
    return &m_Tiles[index];
}

const dtMeshTile* dtNavMesh::tileAtCell(int x, int z, int layer) const
{
    if (m_Lookup == nullptr)
        return nullptr;
    for (const dtMeshTile* tile = m_Lookup[CellBucket(x, z, m_LookupMask)]; tile != nullptr; tile = tile->nextInChain)
    {
        // A bucket can hold tiles of other cells, so the full position is compared.
        if (tile->header != nullptr && tile->header->cellX == x && tile->header->cellZ == z &&
            tile->header->layer == layer)
            return tile;
    }
    return nullptr;
}

int dtNavMesh::tilesAtCell(int x, int z, const dtMeshTile** tiles, int capacity) const
{
    if (m_Lookup == nullptr)
        return 0;
    int count = 0;
    // Tiles added last come first, and those beyond capacity are left out.
    for (const dtMeshTile* tile = m_Lookup[CellBucket(x, z, m_LookupMask)]; tile != nullptr && count < capacity;
         tile = tile->nextInChain)
    {
        if (tile->header != nullptr && tile->header->cellX == x && tile->header->cellZ == z)
            tiles[count++] = tile;
    }
    return count;
}

int dtNavMesh::neighbourTilesAtCell(int x, int z, int side, const dtMeshTile** tiles, int capacity) const
{
    // Moves the local x and z to the neighbouring cell; when there is none, no tiles are reported.
    if (!cellAtSide(side, x, z))
        return 0;
    return tilesAtCell(x, z, tiles, capacity);
}

dtResult dtNavMesh::resolvePolyRef(dtPolyRef reference, const dtMeshTile** tile, const dtMeshPoly** polygon) const
{
    if (reference == 0)
        return dtResultFailed;
    uint32_t salt, tileIndex, polygonIndex;
    decodePolyRef(reference, salt, tileIndex, polygonIndex);
    if (tileIndex >= uint32_t(m_TileCapacity))
        return dtResultFailed | dtDetailBadArgument;
    const dtMeshTile& slot = m_Tiles[tileIndex];
    // A different salt means the slot has been released since the reference was made. The index is
    // held against the actual polygon count, since the bit field can name more polygons than the
    // tile has. The outputs are written only on success.
    if (slot.salt != salt || slot.header == nullptr || polygonIndex >= uint32_t(slot.header->polygonCount))
        return dtResultFailed | dtDetailBadArgument;
    *tile = &slot;
    *polygon = &slot.polygons[polygonIndex];
    return dtResultDone;
}

void dtNavMesh::resolvePolyRefUnchecked(dtPolyRef reference, const dtMeshTile** tile,
                                        const dtMeshPoly** polygon) const
{
    // For references already known to resolve: neither the slot index, the salt nor the header is
    // checked, so a stale reference yields another tile's polygon or reads through a null pointer.
    const dtMeshTile& slot = m_Tiles[tileIndexOf(reference)];
    *tile = &slot;
    *polygon = &slot.polygons[polygonIndexOf(reference)];
}

bool dtNavMesh::isPolyRefValid(dtPolyRef reference) const
{
    const dtMeshTile* tile;
    const dtMeshPoly* polygon;
    return !dtFailed(resolvePolyRef(reference, &tile, &polygon));
}

void dtNavMesh::visitPolygonsInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                    dtQueryCallback& callback) const
{
    if (tile == nullptr || tile->header == nullptr)
        return;
    const dtMeshTileHeader& header = *tile->header;
    float boxMin[3], boxMax[3];
    for (int k = 0; k < 3; ++k)
    {
        boxMin[k] = center[k] - extents[k];
        boxMax[k] = center[k] + extents[k];
    }
    const dtPolyRef base = handleOfTile(tile);
    PolygonBatch batch(tile, callback);
    if (tile->boundsTree != nullptr)
    {
        int low[3], high[3];
        for (int k = 0; k < 3; ++k)
        {
            // Clamping to the tile's bounds keeps the offsets from going negative before they are
            // scaled to tree units.
            const float lo = minNumber(maxNumber(boxMin[k], header.boundsMin[k]), header.boundsMax[k]);
            const float hi = minNumber(maxNumber(boxMax[k], header.boundsMin[k]), header.boundsMax[k]);
            // The low end is rounded down to an even number and the high end up to an odd one, so
            // the box only grows and rounding cannot lose a polygon. At scale 10, offsets 1.37 and
            // 2.14 become 12 and 23.
            low[k] = QuantizedCoordinate((lo - header.boundsMin[k]) * header.boundsQuantScale) & 0xFFFE;
            high[k] = QuantizedCoordinate((hi - header.boundsMin[k]) * header.boundsQuantScale + 1.0f) | 1;
        }
        int i = 0;
        // The tree is stored flat, with a node's subtree directly behind it. An index of 0 or more
        // marks a leaf and is its polygon; a negative one is the number of nodes to skip.
        while (i < header.boundsNodeCount)
        {
            const dtBoundsNode& node = tile->boundsTree[i];
            const bool overlaps = node.quantMin[0] <= high[0] && node.quantMax[0] >= low[0] &&
                                  node.quantMin[1] <= high[1] && node.quantMax[1] >= low[1] &&
                                  node.quantMin[2] <= high[2] && node.quantMax[2] >= low[2];
            const bool leaf = node.index >= 0;
            if (leaf && overlaps)
                batch.add(base | uint32_t(node.index), &tile->polygons[node.index]);
            // A missed inner node jumps over its subtree: node 4 with index -6 continues at node
            // 10. Leaves and overlapping nodes simply go on to the next one.
            if (overlaps || leaf)
                ++i;
            else
                i += -node.index;
        }
    }
    else
    {
        for (int p = 0; p < header.polygonCount; ++p)
        {
            const dtMeshPoly& polygon = tile->polygons[p];
            // Connectors are left out of the search, and a polygon without corners has no first
            // vertex to start its bounds from.
            if (polygon.isConnector() || polygon.vertexCount == 0)
                continue;
            float polyMin[3], polyMax[3];
            const float* first = tileVertex(*tile, polygon, 0);
            std::memcpy(polyMin, first, sizeof(polyMin));
            std::memcpy(polyMax, first, sizeof(polyMax));
            for (int v = 1; v < polygon.vertexCount; ++v)
            {
                const float* vertex = tileVertex(*tile, polygon, v);
                for (int k = 0; k < 3; ++k)
                {
                    polyMin[k] = minNumber(polyMin[k], vertex[k]);
                    polyMax[k] = maxNumber(polyMax[k], vertex[k]);
                }
            }
            // Boxes that merely touch count as overlapping. This compares bounds only, so the
            // polygon itself may still lie outside the query box.
            if (polyMin[0] <= boxMax[0] && polyMax[0] >= boxMin[0] && polyMin[1] <= boxMax[1] &&
                polyMax[1] >= boxMin[1] && polyMin[2] <= boxMax[2] && polyMax[2] >= boxMin[2])
                batch.add(base | uint32_t(p), &polygon);
        }
    }
    // Delivers the last, partly filled batch.
    batch.flush();
}

dtResult dtNavMesh::visitPolygonsInBox(const float* center, const float* extents, dtQueryCallback& callback) const
{
    // Without setup there are no tiles and no cell sizes to divide by; that counts as an empty
    // result, not a failure.
    if (m_Tiles == nullptr)
        return dtResultDone;
    // Extents are half sizes: centre 12, extent 5, origin 0 and tile size 10 cover 7 to 17, which
    // is cells 0 and 1.
    const int minX = cellCoordinate(center[0] - extents[0], m_Origin[0], m_TileSizeX);
    const int maxX = cellCoordinate(center[0] + extents[0], m_Origin[0], m_TileSizeX);
    const int minZ = cellCoordinate(center[2] - extents[2], m_Origin[2], m_TileSizeZ);
    const int maxZ = cellCoordinate(center[2] + extents[2], m_Origin[2], m_TileSizeZ);
    const dtMeshTile* tiles[kMaxTilesInCell];
    // cellCoordinate can return INT_MAX, and an int counter could not step past it to end the
    // loop.
    for (int64_t z = minZ; z <= maxZ; ++z)
    {
        for (int64_t x = minX; x <= maxX; ++x)
        {
            const int count = tilesAtCell(int(x), int(z), tiles, kMaxTilesInCell);
            for (int i = 0; i < count; ++i)
                visitPolygonsInTile(tiles[i], center, extents, callback);
        }
    }
    return dtResultDone;
}

dtPolyRef dtNavMesh::findNearestPolyInTile(const dtMeshTile* tile, const float* center, const float* extents,
                                           float* nearestPoint) const
{
    // Only polygons whose bounds meet the box compete, though the point found may lie outside it.
    NearestQuery query(*this, center);
    visitPolygonsInTile(tile, center, extents, query);
    // Written even when nothing was found: the reference is then 0 and the point is (0, 0, 0), so
    // callers must look at the reference first.
    if (nearestPoint != nullptr)
        std::memcpy(nearestPoint, query.bestPoint(), sizeof(float) * 3);
    return query.bestReference();
}

void dtNavMesh::closestPointOnPolygonSurface(const dtMeshTile* tile, const dtMeshPoly* polygon, const float* position,
                                             float* point) const
{
    float best = kFarAway;
    // Tiles with this flag are measured on the polygon's own corners, the others on their detail
    // triangles.
    if ((tile->header->tileFlags & kTileFlagHeightMesh) != 0)
    {
        point[0] = point[1] = point[2] = kFarAway;
        // Fewer than three corners make no surface, so the point stays far away.
        if (polygon->vertexCount < 3)
            return;
        const float* v0 = tileVertex(*tile, *polygon, 0);
        // Splits the polygon into a fan around corner 0: five corners give the triangles 0-1-2,
        // 0-2-3 and 0-3-4.
        for (int i = 1; i + 1 < polygon->vertexCount; ++i)
        {
            float candidate[3];
            closestPointOnTriangle(candidate, position, v0, tileVertex(*tile, *polygon, i),
                                   tileVertex(*tile, *polygon, i + 1));
            const float distance = distanceSquared(position, candidate);
            if (distance < best)
            {
                best = distance;
                std::memcpy(point, candidate, sizeof(candidate));
            }
        }
        return;
    }
    const dtPolyDetailMesh* detail = detailMeshOf(*tile, *polygon);
    // The point keeps whatever the caller put there, so callers have to set it beforehand, as
    // NearestQuery does.
    if (detail == nullptr)
        return;
    for (uint32_t t = 0; t < detail->triangleCount; ++t)
    {
        const dtDetailTriangle& triangle = tile->detailTriangles[detail->firstTriangle + t];
        float candidate[3];
        closestPointOnTriangle(candidate, position, detailTriangleVertex(*tile, *polygon, *detail, triangle.vertices[0]),
                               detailTriangleVertex(*tile, *polygon, *detail, triangle.vertices[1]),
                               detailTriangleVertex(*tile, *polygon, *detail, triangle.vertices[2]));
        const float distance = distanceSquared(position, candidate);
        if (distance < best)
        {
            best = distance;
            std::memcpy(point, candidate, sizeof(candidate));
        }
    }
}
