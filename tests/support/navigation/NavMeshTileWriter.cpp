/*
 * Turns plain descriptions of navigation polygons and connectors into the raw bytes of tiles and
 * tile sets. GridTile makes a flat description, WriteTile serialises one description, WriteTileSet
 * packs finished tiles behind a common header, and GridTileSet chains the three. Inside WriteTile
 * the order matters: winding is settled before vertices are numbered, edges are matched by those
 * numbers, and connector polygons follow the ground polygons, so that a polygon's index also finds
 * its detail record. The header's counts are taken last, once the arrays are full.
 */
#include "tests/support/navigation/NavMeshTileWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace navtest
{
namespace
{
constexpr float kBorderTolerance = 0.01f;
// The tile's longest side spans this many tree units, so coordinates up to about four times that
// length above the minimum still fit in 16 bits.
constexpr float kTreeRange = 16000.0f;

// Copies the object's memory as it stands, padding and host byte order included, so the struct
// layouts are the format and T must be trivially copyable.
template <class T>
void Append(std::vector<unsigned char>& bytes, const T& value)
{
    const unsigned char* raw = reinterpret_cast<const unsigned char*>(&value);
    bytes.insert(bytes.end(), raw, raw + sizeof(T));
}

// Signed xz area: the run time reads polygons whose area here is negative.
float SignedArea(const std::vector<Point>& points)
{
    // The sum is twice the area, which is enough for its sign. The unit square (0,0), (0,1),
    // (1,1), (1,0) in xz gives -2.
    float area = 0.0f;
    for (size_t i = 0; i < points.size(); ++i)
    {
        const Point& a = points[i];
        const Point& b = points[(i + 1) % points.size()];
        area += a[0] * b[2] - b[0] * a[2];
    }
    return area;
}

// Both ends must lie on the same side of the bounds; height is ignored. An edge that touches a
// side with one end only gives -1, as an inner edge does.
int BorderSide(const Point& a, const Point& b, const TileDescription& tile)
{
    auto near = [](float v, float w) { return std::fabs(v - w) <= kBorderTolerance; };
    if (near(a[0], tile.boundsMax[0]) && near(b[0], tile.boundsMax[0]))
        return 0;
    if (near(a[2], tile.boundsMax[2]) && near(b[2], tile.boundsMax[2]))
        return 2;
    if (near(a[0], tile.boundsMin[0]) && near(b[0], tile.boundsMin[0]))
        return 4;
    if (near(a[2], tile.boundsMin[2]) && near(b[2], tile.boundsMin[2]))
        return 6;
    return -1;
}

struct TreeItem
{
    int polygon;
    uint16_t min[3];
    uint16_t max[3];
};

// Writes the tree depth first, each node ahead of its subtree, so n items give 2n - 1 nodes. Items
// are taken by value because every split sorts its range in place.
void BuildTree(std::vector<TreeItem> items, std::vector<dtBoundsNode>& nodes)
{
    std::function<void(size_t, size_t)> build = [&](size_t begin, size_t end) {
        // The slot is reserved before the children are added and later filled by index, since
        // their push_back calls may move the array.
        const size_t at = nodes.size();
        nodes.push_back({});
        dtBoundsNode node{};
        for (int k = 0; k < 3; ++k)
        {
            node.quantMin[k] = 0xFFFF;
            node.quantMax[k] = 0;
        }
        for (size_t i = begin; i < end; ++i)
            for (int k = 0; k < 3; ++k)
            {
                node.quantMin[k] = std::min(node.quantMin[k], items[i].min[k]);
                node.quantMax[k] = std::max(node.quantMax[k], items[i].max[k]);
            }
        if (end - begin == 1)
        {
            node.index = items[begin].polygon;
            nodes[at] = node;
            return;
        }
        // Split along the longest side of the box.
        int axis = 0;
        for (int k = 1; k < 3; ++k)
            if (node.quantMax[k] - node.quantMin[k] > node.quantMax[axis] - node.quantMin[axis])
                axis = k;
        // Min plus max is twice the centre; the sum is computed as int, so 16-bit values cannot
        // overflow.
        std::sort(items.begin() + long(begin), items.begin() + long(end), [axis](const TreeItem& a, const TreeItem& b) {
            return a.min[axis] + a.max[axis] < b.min[axis] + b.max[axis];
        });
        // A range of two or more leaves both halves non-empty, so the recursion ends at single
        // items.
        const size_t middle = begin + (end - begin) / 2;
        build(begin, middle);
        build(middle, end);
        // A leaf holds its polygon number, zero or more; an inner node holds the negated node
        // count of its subtree, itself included. Above two leaves that is -3, and three nodes on
        // is the first one outside the subtree.
        node.index = -int(nodes.size() - at);
        nodes[at] = node;
    };
    if (!items.empty())
        build(0, items.size());
}
} // namespace

std::vector<unsigned char> WriteTile(const TileDescription& tile)
{
    std::vector<Point> vertices;
    // Vertices merge only on exactly equal coordinates. Polygons whose corners differ by a
    // rounding error get separate vertices and are not linked as neighbours.
    std::map<Point, uint16_t> vertexIndex;
    auto indexOf = [&](const Point& p) {
        auto found = vertexIndex.find(p);
        if (found != vertexIndex.end())
            return found->second;
        const uint16_t index = uint16_t(vertices.size());
        vertices.push_back(p);
        vertexIndex.emplace(p, index);
        return index;
    };

    std::vector<TilePolygon> polygons = tile.polygons;
    for (TilePolygon& polygon : polygons)
    {
        if (SignedArea(polygon.vertices) > 0.0f)
        {
            std::reverse(polygon.vertices.begin(), polygon.vertices.end());
            // Numbers of the polygon's own vertices follow the reversed order.
            const uint16_t n = uint16_t(polygon.vertices.size());
            // In a quad 0 swaps with 3 and 1 with 2; numbers from n up mean detail vertices, which
            // were not reordered.
            for (auto& triangle : polygon.detailTriangles)
                for (uint16_t& v : triangle)
                    if (v < n)
                        v = uint16_t(n - 1 - v);
        }
    }

    const int groundCount = int(polygons.size());
    const int polygonCount = groundCount + int(tile.connectors.size());
    std::vector<dtMeshPoly> stored;
    stored.resize(size_t(polygonCount));
    // Keyed by directed edge: with all ground polygons wound the same way, the two sharing an edge
    // run along it in opposite directions.
    std::map<std::pair<uint16_t, uint16_t>, int> edgeOwner;
    int edgeCount = 0;
    for (int p = 0; p < groundCount; ++p)
    {
        dtMeshPoly& poly = stored[size_t(p)];
        std::memset(&poly, 0, sizeof(poly));
        poly.firstLink = -1;
        poly.vertexCount = uint8_t(polygons[size_t(p)].vertices.size());
        poly.flags = polygons[size_t(p)].flags;
        poly.areaAndKind = polygons[size_t(p)].area & 0x3F;
        for (int v = 0; v < poly.vertexCount; ++v)
            poly.vertexIndices[v] = indexOf(polygons[size_t(p)].vertices[size_t(v)]);
        for (int v = 0; v < poly.vertexCount; ++v)
            edgeOwner[{poly.vertexIndices[v], poly.vertexIndices[(v + 1) % poly.vertexCount]}] = p;
        edgeCount += poly.vertexCount;
    }
    // A second pass, because a neighbour can have a higher number and its edges must already be
    // registered.
    for (int p = 0; p < groundCount; ++p)
    {
        dtMeshPoly& poly = stored[size_t(p)];
        for (int v = 0; v < poly.vertexCount; ++v)
        {
            const uint16_t a = poly.vertexIndices[v], b = poly.vertexIndices[(v + 1) % poly.vertexCount];
            // The neighbour is stored as its index plus one, so polygon 0 becomes 1 and the zero
            // left by memset stands for no neighbour. Only an unmatched edge is tested against the
            // tile's border.
            auto other = edgeOwner.find({b, a});
            if (other != edgeOwner.end())
                poly.neighbours[v] = uint16_t(other->second + 1);
            else if (const int side = BorderSide(vertices[a], vertices[b], tile); side >= 0)
                poly.neighbours[v] = uint16_t(kPortalFlag | side);
        }
    }
    // Connector end points are vertices of their own: the run time moves them.
    for (size_t k = 0; k < tile.connectors.size(); ++k)
    {
        const TileConnector& connector = tile.connectors[k];
        dtMeshPoly& poly = stored[size_t(groundCount) + k];
        std::memset(&poly, 0, sizeof(poly));
        poly.vertexCount = 2;
        poly.vertexIndices[0] = uint16_t(vertices.size());
        vertices.push_back(connector.start);
        poly.vertexIndices[1] = uint16_t(vertices.size());
        vertices.push_back(connector.end);
        // The flag is derived from the area: area 3 gives flag 8.
        poly.flags = 1u << connector.area;
        poly.areaAndKind = uint8_t((connector.area & 0x3F) | (kPolygonKindConnector << 6));
    }

    std::vector<dtPolyDetailMesh> details;
    details.resize(size_t(polygonCount));
    std::vector<Point> detailVertices;
    std::vector<dtDetailTriangle> triangles;
    for (int p = 0; p < polygonCount; ++p)
    {
        dtPolyDetailMesh& detail = details[size_t(p)];
        std::memset(&detail, 0, sizeof(detail));
        detail.firstVertex = uint32_t(detailVertices.size());
        detail.firstTriangle = uint32_t(triangles.size());
        // Connectors keep an empty record, so details and polygons share one index.
        if (p >= groundCount)
            continue;
        const TilePolygon& polygon = polygons[size_t(p)];
        detailVertices.insert(detailVertices.end(), polygon.detailVertices.begin(), polygon.detailVertices.end());
        if (!polygon.detailTriangles.empty())
        {
            for (const auto& t : polygon.detailTriangles)
                triangles.push_back({{t[0], t[1], t[2]}, 0});
        }
        else
        {
            // Without given triangles the polygon is cut into a fan from vertex 0: a quad gives
            // (0, 1, 2) and (0, 2, 3). This suits convex polygons only.
            for (int v = 1; v + 1 < int(polygon.vertices.size()); ++v)
                triangles.push_back({{0, uint16_t(v), uint16_t(v + 1)}, 0});
        }
        detail.triangleCount = uint16_t(triangles.size() - detail.firstTriangle);
    }

    float extent = 0.0f;
    for (int k = 0; k < 3; ++k)
        extent = std::max(extent, tile.boundsMax[size_t(k)] - tile.boundsMin[size_t(k)]);
    // One scale serves all three axes; a longest side of 10 gives 1600 units per world unit.
    // Bounds without extent fall back to 1 to avoid dividing by zero.
    const float quantScale = extent > 0.0f ? kTreeRange / extent : 1.0f;
    std::vector<dtBoundsNode> nodes;
    if (tile.boundsTree)
    {
        std::vector<TreeItem> items;
        for (int p = 0; p < groundCount; ++p)
        {
            TreeItem item{p, {0xFFFF, 0xFFFF, 0xFFFF}, {0, 0, 0}};
            for (const Point& v : polygons[size_t(p)].vertices)
                for (int k = 0; k < 3; ++k)
                {
                    // Min rounds down and max rounds up so the box never shrinks below the
                    // polygon: 533.28 gives 533 and 534. The clamp comes first because converting
                    // an out-of-range float to an integer is undefined.
                    const float q = (v[size_t(k)] - tile.boundsMin[size_t(k)]) * quantScale;
                    const float clamped = std::clamp(q, 0.0f, 65535.0f);
                    item.min[k] = std::min(item.min[k], uint16_t(std::floor(clamped)));
                    item.max[k] = std::max(item.max[k], uint16_t(std::ceil(clamped)));
                }
            items.push_back(item);
        }
        BuildTree(items, nodes);
    }

    std::vector<dtOffMeshConnector> connectors;
    for (size_t k = 0; k < tile.connectors.size(); ++k)
    {
        const TileConnector& c = tile.connectors[k];
        dtOffMeshConnector stored_connector{};
        std::memcpy(stored_connector.start, c.start.data(), 12);
        std::memcpy(stored_connector.end, c.end.data(), 12);
        stored_connector.radius = c.radius;
        stored_connector.costOverride = c.costOverride;
        // Points back to the two-vertex polygon stored above for the same k, so both loops must
        // keep the connectors' order.
        stored_connector.polygon = uint16_t(size_t(groundCount) + k);
        stored_connector.connectorFlags = c.twoWay ? kConnectorTwoWay : 0;
        stored_connector.side = c.side;
        stored_connector.userValue = c.userValue;
        connectors.push_back(stored_connector);
    }

    dtMeshTileHeader header{};
    header.magic = kTileMagic;
    header.version = kTileVersion;
    header.cellX = tile.cellX;
    header.cellZ = tile.cellZ;
    header.layer = tile.layer;
    header.polygonCount = polygonCount;
    header.vertexCount = int32_t(vertices.size());
    // A negative capacity asks for the default, one link per ground polygon edge and four per
    // connector; zero is kept as given.
    header.linkCapacity = tile.linkCapacity >= 0 ? tile.linkCapacity : edgeCount + 4 * int(tile.connectors.size());
    header.detailMeshCount = polygonCount;
    header.detailVertexCount = int32_t(detailVertices.size());
    header.detailTriangleCount = int32_t(triangles.size());
    header.boundsNodeCount = int32_t(nodes.size());
    header.offMeshCount = int32_t(connectors.size());
    header.firstOffMeshPolygon = groundCount;
    header.tileFlags = tile.heightMesh ? kTileFlagHeightMesh : 0u;
    header.agentHeight = tile.agentHeight;
    header.agentRadius = tile.agentRadius;
    header.agentClimb = tile.agentClimb;
    std::memcpy(header.boundsMin, tile.boundsMin.data(), 12);
    std::memcpy(header.boundsMax, tile.boundsMax.data(), 12);
    header.boundsQuantScale = quantScale;

    // The arrays follow each other without offsets, so a reader finds them by the header's counts
    // and this exact order.
    std::vector<unsigned char> bytes;
    Append(bytes, header);
    for (const Point& v : vertices)
        Append(bytes, v);
    for (const dtMeshPoly& poly : stored)
        Append(bytes, poly);
    // Links are written as blank slots that only reserve their space in the tile.
    const dtPolyLink emptyLink{0, -1, 0, 0, 0, 0};
    for (int i = 0; i < header.linkCapacity; ++i)
        Append(bytes, emptyLink);
    for (const dtPolyDetailMesh& detail : details)
        Append(bytes, detail);
    for (const Point& v : detailVertices)
        Append(bytes, v);
    for (const dtDetailTriangle& t : triangles)
        Append(bytes, t);
    for (const dtBoundsNode& node : nodes)
        Append(bytes, node);
    for (const dtOffMeshConnector& connector : connectors)
        Append(bytes, connector);
    return bytes;
}

std::vector<unsigned char> WriteTileSet(const TileSetDescription& set)
{
    // Smallest number of bits that can tell value items apart: 4 needs 2, 5 needs 3, and 1 needs
    // none. The 64-bit shift keeps the comparison valid for large values.
    auto bitsFor = [](int value) {
        uint32_t bits = 0;
        while (bits < 32 && (int64_t(1) << bits) < value)
            ++bits;
        return bits;
    };
    const uint32_t polyBits = bitsFor(set.maxPolygons);
    const uint32_t tileBits = bitsFor(set.maxTiles);
    dtTileSetHeader header{};
    header.magic = kTileSetMagic;
    header.version = kTileSetVersion;
    header.tileCount = int32_t(set.tiles.size());
    std::memcpy(header.setup.origin, set.origin.data(), 12);
    header.setup.tileSizeX = set.tileSizeX;
    header.setup.tileSizeZ = set.tileSizeZ;
    header.setup.maxTiles = set.maxTiles;
    header.setup.maxPolygons = set.maxPolygons;
    std::vector<unsigned char> bytes;
    Append(bytes, header);
    for (size_t i = 0; i < set.tiles.size(); ++i)
    {
        const TileSetEntry& entry = set.tiles[i];
        uint32_t handle = entry.handle;
        // A zero handle is filled in unless the entry has no data. Polygon bits are lowest, the
        // tile index sits above them and a 1 on top: with 2 bits each, tile 3 gets 16 + 12 = 28.
        if (handle == 0 && !entry.data.empty())
            handle = (1u << (tileBits + polyBits)) | (uint32_t(i) << polyBits);
        Append(bytes, handle);
        Append(bytes, uint32_t(entry.data.size()));
        bytes.insert(bytes.end(), entry.data.begin(), entry.data.end());
    }
    return bytes;
}

TileDescription GridTile(int cellX, int cellZ, float size, int n, float y)
{
    TileDescription tile;
    tile.cellX = cellX;
    tile.cellZ = cellZ;
    const float x0 = float(cellX) * size, z0 = float(cellZ) * size;
    // One unit of room above and below keeps the box of the flat grid from having zero height.
    tile.boundsMin = {x0, y - 1.0f, z0};
    tile.boundsMax = {x0 + size, y + 1.0f, z0 + size};
    // The last corner uses the same sum as boundsMax, so the outer edges lie exactly on the border
    // whatever step rounds to.
    const float step = size / float(n);
    // Neighbours share their corner coordinates exactly.
    auto corner = [&](float start, int k) { return k == n ? start + size : start + float(k) * step; };
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            const float ax = corner(x0, i), az = corner(z0, j);
            const float bx = corner(x0, i + 1), bz = corner(z0, j + 1);
            TilePolygon polygon;
            // Going along z first gives a negative signed area, so WriteTile keeps this order.
            polygon.vertices = {{ax, y, az}, {ax, y, bz}, {bx, y, bz}, {bx, y, az}};
            tile.polygons.push_back(polygon);
        }
    return tile;
}

std::vector<unsigned char> GridTileSet(int tilesX, int tilesZ, float size, int n)
{
    TileSetDescription set;
    set.tileSizeX = size;
    set.tileSizeZ = size;
    set.maxTiles = tilesX * tilesZ;
    // At least 2, so that a single-polygon tile still gets one polygon bit in its handle.
    set.maxPolygons = std::max(n * n, 2);
    // Tiles go row by row, so tile (x, z) has index z * tilesX + x; the zero handle leaves
    // WriteTileSet to derive one from it.
    for (int z = 0; z < tilesZ; ++z)
        for (int x = 0; x < tilesX; ++x)
            set.tiles.push_back({0, WriteTile(GridTile(x, z, size, n))});
    return WriteTileSet(set);
}
} // namespace navtest
