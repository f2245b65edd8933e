/*
 * Cuts obstacle shapes out of one navigation mesh tile and puts the rebuilt tile back under its
 * old handle. dtCarveTile runs the steps in a fixed order: shapes become convex hulls, the tile
 * becomes a polygon set, the hulls are cut out, flat polygons go, neighbours are found and new
 * tile data is written. The geometry is relative to the tile's centre and stored on a 0.01 grid,
 * so that corners shared by pieces compare equal and get one index. In the set, polygons and
 * sources run in parallel, and vertices are only appended while cutting, so indices stay valid.
 */
#include "Runtime/Navigation/PathFinding/TileCarving.h"

#include "Runtime/Navigation/PathFinding/NavMesh.h"
#include "Runtime/Navigation/PathFinding/NavMeshMemory.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace
{
// Compared with a squared length, so it rejects axes shorter than about 0.0001.
constexpr float kDegenerateAxis = 9.999999e-9f;
constexpr float kCoveredAxisCosine = 0.9848077f; // cos 10°
constexpr float kValidAreaRatio = 9.999999e-9f;
// One cell of the snapping grid, which covers the half cell that snapping can move a border
// vertex.
constexpr float kCarveBorderTolerance = 0.01f;

// Twice the signed area of the triangle seen from above; y takes no part. The sign is positive
// when r lies on the inner side of the edge from p to q: from the origin to z = 1, with r at x =
// 1, the result is 1. The convexity, edge and validity tests rest on this sign.
float Cross(const Vector3f& p, const Vector3f& q, const Vector3f& r)
{
    return (q.z - p.z) * (r.x - p.x) - (q.x - p.x) * (r.z - p.z);
}

Vector3f Snap(const Vector3f& v)
{
    return Vector3f(dtCarveSnap(v.x), dtCarveSnap(v.y), dtCarveSnap(v.z));
}

bool Exactly(const Vector3f& a, const Vector3f& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The point on the edge's line or beyond it, seen from inside the polygon.
bool OnEdgeLine(const Vector3f& a, const Vector3f& b, const Vector3f& point)
{
    return !(Cross(a, b, point) > 0.0f);
}

Vector3f TileCentre(const dtMeshTileHeader& header)
{
    return Vector3f((header.boundsMin[0] + header.boundsMax[0]) * 0.5f,
                    (header.boundsMin[1] + header.boundsMax[1]) * 0.5f,
                    (header.boundsMin[2] + header.boundsMax[2]) * 0.5f);
}

// Keeps the side where the distance is 0 or less, since hull normals point outward. A vertex
// exactly on the plane is kept and adds no crossing point, so a polygon that only touches the
// plane can come out with one or two vertices. The two lists must be different objects.
void ClipPolygonByPlane(const dtCarveVertexList& in, const dtCarveHull::Plane& plane, dtCarveVertexList& out)
{
    out.clear();
    const size_t count = in.size();
    if (count == 0)
        return;
    dynamic_array<float> distances(kMemTempAlloc);
    distances.resize_uninitialized(count);
    for (size_t i = 0; i < count; ++i)
        distances[i] = Dot(plane.normal, in[i]) + plane.distance;
    size_t previous = count - 1;
    for (size_t current = 0; current < count; previous = current, ++current)
    {
        const float tPrevious = distances[previous];
        const float tCurrent = distances[current];
        if (tCurrent < 0.0f && tPrevious > 0.0f)
        {
            // Both branches weight the outside vertex by k, so two polygons that walk a shared
            // edge in opposite directions compute the same point. Distances 3 and -1 give k =
            // 0.25, a quarter of the outside vertex and three quarters of the inside one.
            const float k = -tCurrent / (tPrevious - tCurrent);
            out.push_back(in[previous] * k + in[current] * (1.0f - k));
        }
        else if (tCurrent > 0.0f && tPrevious < 0.0f)
        {
            const float k = -tPrevious / (tCurrent - tPrevious);
            out.push_back(in[current] * k + in[previous] * (1.0f - k));
        }
        if (tCurrent <= 0.0f)
            out.push_back(in[current]);
    }
}

// The part of the polygon inside the hull; empty when they do not meet.
void ClipPolygonByHull(const dtCarveVertexList& polygon, const dtCarveHull& hull, dtCarveVertexList& region)
{
    dtCarveVertexList scratch(kMemDynamicArray);
    region = polygon;
    for (int p = 0; p < hull.planeCount && !region.empty(); ++p)
    {
        ClipPolygonByPlane(region, hull.planes[p], scratch);
        std::swap(region, scratch);
    }
}

// Emits the triangle when it is valid both as given and with the vertices
// taken from the region snapped (the polygon's lie on the grid already).
void EmitTriangle(dynamic_array<dtCarveVertexList>& pieces, const Vector3f& a, const Vector3f& b, const Vector3f& c,
                  bool aFromRegion, bool bFromRegion, bool cFromRegion)
{
    const Vector3f raw[3] = {a, b, c};
    if (!dtCarveIsValid(raw, 3))
        return;
    const Vector3f snapped[3] = {aFromRegion ? Snap(a) : a, bFromRegion ? Snap(b) : b, cFromRegion ? Snap(c) : c};
    if (!dtCarveIsValid(snapped, 3))
        return;
    dtCarveVertexList piece(kMemDynamicArray);
    for (const Vector3f& vertex : snapped)
        piece.push_back(vertex);
    pieces.push_back(std::move(piece));
}

} // namespace

// Fills the space between the polygon and the region with triangles: one per region edge, reaching
// out to a polygon vertex, and one per polygon edge, reaching in to a region vertex. A square with
// a smaller one strictly inside gives 4 + 4 = 8. The region must be convex, lie inside the polygon
// and have the same winding. When it covers the whole polygon, no triangle comes out.
void dtSubtractConvexRegion(const dtCarveVertexList& polygon, const dtCarveVertexList& region,
                            dynamic_array<dtCarveVertexList>& pieces)
{
    pieces.clear();
    const int n = int(polygon.size());
    const int m = int(region.size());
    if (n == 0 || m == 0)
        return;
    // A single point of contact splits the polygon into a fan around it; an edge that runs through
    // the point gives a triangle without area, which EmitTriangle drops.
    if (m == 1)
    {
        for (int i = 0; i < n; ++i)
            EmitTriangle(pieces, polygon[i], polygon[(i + 1) % n], region[0], false, false, true);
        return;
    }
    dynamic_array<int> incoming(kMemTempAlloc);
    dynamic_array<int> outgoing(kMemTempAlloc);
    dynamic_array<uint8_t> used(kMemTempAlloc);
    incoming.resize_initialized(size_t(m), -1);
    outgoing.resize_initialized(size_t(m), -1);
    used.resize_initialized(size_t(n), 0);
    for (int k = 0; k < m; ++k)
    {
        const int before = (k + m - 1) % m;
        int best = -1;
        float bestValue = 0.0f;
        for (int j = 0; j < n; ++j)
        {
            // The edge is passed backwards, which makes the value positive outside the region, so
            // the largest one names the farthest polygon vertex. When no vertex is outside, the
            // region's edge runs along the polygon's border and needs no triangle.
            const float value = Cross(region[k], region[before], polygon[j]);
            if (value > bestValue)
            {
                best = j;
                bestValue = value;
            }
        }
        if (best == -1)
            continue;
        // The choice belongs to both ends of the edge: incoming for the vertex it ends at,
        // outgoing for the one it starts from. The walks below fill the gap between a vertex's two
        // choices.
        incoming[k] = best;
        outgoing[before] = best;
        EmitTriangle(pieces, region[k], region[before], polygon[best], true, true, false);
    }
    // A region vertex fans out to the polygon's edges between its two
    // choices. One on the polygon's border (the region touches it there)
    // never fans past the edge it lies on: the triangles beyond would cover
    // the region itself, above all when a choice is missing and the walk
    // would otherwise go all the way round.
    for (int v = 0; v < m; ++v)
    {
        if (incoming[v] != -1)
        {
            int w = incoming[v];
            for (int step = 0; step < n && w != outgoing[v]; ++step, w = (w + 1) % n)
            {
                if (OnEdgeLine(polygon[w], polygon[(w + 1) % n], region[v]))
                    break;
                if (used[w] != 0)
                    continue;
                used[w] = 1;
                EmitTriangle(pieces, polygon[w], polygon[(w + 1) % n], region[v], false, false, true);
            }
        }
        if (outgoing[v] != -1)
        {
            int w = outgoing[v];
            // Walks the same gap from its other end. If the first walk reached the outgoing
            // choice, the edges here are all used already; if it broke off at an edge line, this
            // one takes what is left on the far side.
            for (int step = 0; step < n && w != incoming[v]; ++step)
            {
                const int edge = (w + n - 1) % n;
                if (OnEdgeLine(polygon[edge], polygon[w], region[v]))
                    break;
                if (used[edge] == 0)
                {
                    used[edge] = 1;
                    EmitTriangle(pieces, polygon[edge], polygon[w], region[v], false, false, true);
                }
                w = edge;
            }
        }
    }
}

// Joins two pieces along an edge they run in opposite directions, as neighbours with the same
// winding do. Two triangles give 3 + 3 - 2 = 4 vertices. On false, merged may hold a stale or
// rejected list and must not be used.
bool dtTryMergeConvex(const dtCarveVertexList& a, const dtCarveVertexList& b, dtCarveVertexList& merged)
{
    const int na = int(a.size());
    const int nb = int(b.size());
    if (na < 3 || nb < 3 || na + nb - 2 > kMaxPolygonVertices)
        return false;
    int edgeA = -1;
    int edgeB = -1;
    for (int i = 0; i < na && edgeA == -1; ++i)
    {
        for (int k = 1; k <= nb; ++k)
        {
            if (Exactly(a[i], b[k % nb]) && Exactly(a[(i + 1) % na], b[k - 1]))
            {
                edgeA = i;
                edgeB = k % nb;
                break;
            }
        }
    }
    if (edgeA == -1)
        return false;
    const int i = edgeA;
    const int k = edgeB;
    auto A = [&](int index) -> const Vector3f& { return a[((index % na) + na) % na]; };
    auto B = [&](int index) -> const Vector3f& { return b[((index % nb) + nb) % nb]; };
    // The join creates new angles only at the two ends of the shared edge, so these are tested
    // before the list is built. A straight corner is refused too, not just a reflex one.
    if (!(Cross(A(i - 1), A(i), B(k + 1)) > 0.0f) || !(Cross(B(k - 2), A(i + 1), A(i + 2)) > 0.0f))
        return false;
    merged.clear();
    // Goes from the end of a's shared edge round to its start, then adds the nb - 2 vertices of b
    // that are not shared, which keeps the winding.
    for (int step = 1; step <= na; ++step)
        merged.push_back(A(i + step));
    for (int step = 1; step <= nb - 2; ++step)
        merged.push_back(B(k + step));
    const int count = int(merged.size());
    for (int v = 0; v < count; ++v)
    {
        if (!(Cross(merged[(v + count - 1) % count], merged[v], merged[(v + 1) % count]) > 0.0f))
            return false;
    }
    return true;
}

void dtMergeConvexPieces(dynamic_array<dtCarveVertexList>& pieces)
{
    dtCarveVertexList merged(kMemDynamicArray);
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        // Going down from the end lets erase remove j without skipping a piece, as those behind it
        // were tried already. pieces[i] may grow several times on the way.
        for (size_t j = pieces.size() - 1; j > i; --j)
        {
            if (dtTryMergeConvex(pieces[i], pieces[j], merged))
            {
                pieces[i] = merged;
                pieces.erase(pieces.begin() + j);
            }
        }
    }
}

namespace
{
// Welds by grid position, so pieces cut from different polygons share an index where they meet.
// dtBuildPolygonAdjacency relies on this, because it compares indices and not positions.
int AddSnappedVertex(dtCarvePolygonSet& set, const Vector3f& position)
{
    const Vector3f snapped = Snap(position);
    for (size_t i = 0; i < set.vertices.size(); ++i)
    {
        if (Exactly(set.vertices[i], snapped))
            return int(i);
    }
    set.vertices.push_back(snapped);
    return int(set.vertices.size()) - 1;
}

void AddCarvePolygon(dtCarvePolygonSet& set, const dtCarveVertexList& list, int32_t source, int32_t carved)
{
    if (list.size() > size_t(kMaxPolygonVertices) || !dtCarveIsValid(list.data(), int(list.size())))
        return;
    dtCarvePolygon polygon{};
    Vector3f positions[kMaxPolygonVertices];
    for (size_t v = 0; v < list.size(); ++v)
    {
        const int index = AddSnappedVertex(set, list[v]);
        // An index above 65535 would be cut short here, but the vertex list never shrinks, so
        // dtBuildCarvedTileData later sees the excess count and refuses to build.
        polygon.vertices[v] = uint16_t(index);
        positions[v] = set.vertices[size_t(index)];
    }
    polygon.vertexCount = int32_t(list.size());
    polygon.carved = carved;
    // Snapping can flatten a piece that was valid before, so the stored positions are tested as
    // well.
    if (!dtCarveIsValid(positions, polygon.vertexCount))
        return;
    set.polygons.push_back(polygon);
    set.sources.push_back(source);
}

bool PolygonIsValid(const dtCarvePolygonSet& set, const dtCarvePolygon& polygon)
{
    if (polygon.vertexCount < 3 || polygon.vertexCount > kMaxPolygonVertices)
        return false;
    Vector3f positions[kMaxPolygonVertices];
    for (int v = 0; v < polygon.vertexCount; ++v)
        positions[v] = set.vertices[polygon.vertices[v]];
    return dtCarveIsValid(positions, polygon.vertexCount);
}

// The number of extra detail vertices a polygon's triangles use (the format
// stores none, so it is read from the highest one they name).
uint32_t DetailVertexCountOf(const dtMeshTile& tile, const dtMeshPoly& polygon, const dtPolyDetailMesh& detail)
{
    uint32_t count = 0;
    for (uint32_t t = 0; t < detail.triangleCount; ++t)
    {
        // An index below vertexCount names a corner of the polygon, a higher one an extra vertex.
        // With 4 corners and 6 as the highest index, the count is 6 - 4 + 1 = 3. The clamp at the
        // end keeps the later copy within the tile's detail vertices.
        for (uint16_t v : tile.detailTriangles[detail.firstTriangle + t].vertices)
        {
            if (v >= polygon.vertexCount)
                count = std::max(count, uint32_t(v - polygon.vertexCount) + 1);
        }
    }
    const int64_t room = int64_t(tile.header->detailVertexCount) - int64_t(detail.firstVertex);
    return uint32_t(std::clamp<int64_t>(count, 0, std::max<int64_t>(room, 0)));
}

// Both ends must lie on the same side of the tile, in world space like the bounds. An edge within
// tolerance of two sides takes the first that matches, and 0 means the edge is on none.
uint16_t BorderPortal(const Vector3f& a, const Vector3f& b, const dtMeshTileHeader& header)
{
    auto near = [](float value, float bound) { return std::fabs(value - bound) <= kCarveBorderTolerance; };
    if (near(a.x, header.boundsMax[0]) && near(b.x, header.boundsMax[0]))
        return 0x8000;
    if (near(a.z, header.boundsMax[2]) && near(b.z, header.boundsMax[2]))
        return 0x8002;
    if (near(a.x, header.boundsMin[0]) && near(b.x, header.boundsMin[0]))
        return 0x8004;
    if (near(a.z, header.boundsMin[2]) && near(b.z, header.boundsMin[2]))
        return 0x8006;
    return 0;
}
} // namespace

// Rounds to the nearest 0.01. The cast cuts toward zero, so negative values are first moved down
// by almost one: 0.127 gives 13.2, then 13 and 0.13, while -0.017 gives -1.2, then -2.2, -2 and
// -0.02. The scaled value must fit an int32_t.
float dtCarveSnap(float value)
{
    float q = 100.0f * value + 0.5f;
    if (q < 0.0f)
        q -= 0.99999994f;
    return float(int32_t(q)) * 0.01f;
}

float dtCarveFanArea(const Vector3f* vertices, int count)
{
    float area = 0.0f;
    for (int i = 1; i + 1 < count; ++i)
        area += Cross(vertices[0], vertices[i], vertices[i + 1]);
    return area;
}

// Needs a positive area, which also rejects reversed winding and NaN, and enough width for its
// length. The area is doubled, so a triangle 10 long and w wide has 10w, and 100w² must exceed
// about 1e-8 * 100: slivers thinner than about 0.0001 fail.
bool dtCarveIsValid(const Vector3f* vertices, int count)
{
    if (count < 3)
        return false;
    const float area = dtCarveFanArea(vertices, count);
    if (!(area > 0.0f))
        return false;
    float largest = 0.0f;
    for (int i = 1; i < count; ++i)
        largest = std::max(largest, SqrMagnitude(vertices[i] - vertices[0]));
    return area * area > kValidAreaRatio * largest;
}

// Builds outward planes, relative to c, around the box grown by r sideways and by h downward, so a
// floor point is inside when an agent standing there would touch the box. For each normal, low and
// high pick the corner of that growth reaching farthest out. An upright unit box centred at y = 1
// with extent 0.5 and h = 2 covers floors from y = -1.5 to 1.5.
bool dtBuildCarveHull(const dtCarveShape& shape, const Vector3f& c, float h, float r, dtCarveHull& hull)
{
    hull.planeCount = 0;
    const Matrix4x4f& m = shape.transform;
    const Vector3f translation(m.Get(0, 3), m.Get(1, 3), m.Get(2, 3));
    const Vector3f worldAxes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    bool covered[3] = {false, false, false};
    const float extents[3] = {shape.extents.x, shape.extents.y, shape.extents.z};
    for (int i = 0; i < 3; ++i)
    {
        const Vector3f axis(m.Get(0, i), m.Get(1, i), m.Get(2, i));
        const float lengthSquared = SqrMagnitude(axis);
        if (lengthSquared < kDegenerateAxis)
        {
            // The caller has to drop this hull: with no planes, ClipPolygonByHull would return
            // every polygon whole and the entire tile would be carved away.
            hull.planeCount = 0;
            return false;
        }
        const Vector3f n = axis / std::sqrt(lengthSquared);
        const Vector3f low(n.x > 0.0f ? -r : r, n.y > 0.0f ? -h : 0.0f, n.z > 0.0f ? -r : r);
        const Vector3f high(n.x < 0.0f ? -r : r, n.y < 0.0f ? -h : 0.0f, n.z < 0.0f ? -r : r);
        const Vector3f lowPoint = translation - axis * extents[i] - c + low;
        const Vector3f highPoint = translation + axis * extents[i] - c + high;
        hull.planes[hull.planeCount++] = {-n, Dot(n, lowPoint)};
        hull.planes[hull.planeCount++] = {n, -Dot(n, highPoint)};
        for (int w = 0; w < 3; ++w)
        {
            if (std::fabs(Dot(n, worldAxes[w])) > kCoveredAxisCosine)
                covered[w] = true;
        }
    }
    // Growing slanted faces pushes their shared corners out too far, so the grown world bounds cut
    // them off on each axis no face is within 10° of. A box turned 45° about y gets four more
    // planes, ten in all. With half size 1 and r = 0.5, its corner would reach 2.41 from the
    // centre, and tight bounds stop it at 1.91.
    for (int w = 0; w < 3; ++w)
    {
        if (covered[w])
            continue;
        const Vector3f& W = worldAxes[w];
        const float below = w == 1 ? h : r;
        const float above = w == 1 ? 0.0f : r;
        const Vector3f lowPoint = shape.boundsMin - c - W * below;
        const Vector3f highPoint = shape.boundsMax - c + W * above;
        hull.planes[hull.planeCount++] = {-W, Dot(W, lowPoint)};
        hull.planes[hull.planeCount++] = {W, -Dot(W, highPoint)};
    }
    return true;
}

void dtConvertTileToPolygonSet(const dtMeshTile& tile, const Vector3f& c, dtCarvePolygonSet& set)
{
    set.vertices.clear();
    set.polygons.clear();
    set.sources.clear();
    if (tile.header == nullptr)
        return;
    const dtMeshTileHeader& header = *tile.header;
    set.vertices.reserve(size_t(header.vertexCount));
    set.polygons.reserve(size_t(header.polygonCount));
    set.sources.reserve(size_t(header.polygonCount));
    for (int v = 0; v < header.vertexCount; ++v)
    {
        const float* p = &tile.vertices[v * 3];
        // Vertices are not welded here, so each keeps its index and the polygons' index lists can
        // be copied unchanged.
        set.vertices.push_back(Snap(Vector3f(p[0], p[1], p[2]) - c));
    }
    for (int p = 0; p < header.polygonCount; ++p)
    {
        const dtMeshPoly& source = tile.polygons[p];
        // Polygons of another kind are not cut; dtBuildCarvedTileData takes the off-mesh ones from
        // the source tile again.
        if (source.kind() != 0)
            continue;
        dtCarvePolygon polygon{};
        std::memcpy(polygon.vertices, source.vertexIndices, sizeof(polygon.vertices));
        polygon.vertexCount = source.vertexCount;
        set.polygons.push_back(polygon);
        set.sources.push_back(p);
    }
}

bool dtCutPolygonsByHulls(dtCarvePolygonSet& set, const dtCarveHull* hulls, int hullCount)
{
    bool cut = false;
    dtCarveVertexList polygon(kMemDynamicArray);
    dtCarveVertexList region(kMemDynamicArray);
    dynamic_array<dtCarveVertexList> pieces(kMemDynamicArray);
    for (int h = 0; h < hullCount; ++h)
    {
        // Fixed before the loop, so pieces appended for this hull are not cut by it again, but the
        // next hull sees them.
        size_t count = set.polygons.size();
        for (size_t j = 0; j < count;)
        {
            const dtCarvePolygon& source = set.polygons[j];
            polygon.clear();
            for (int v = 0; v < source.vertexCount; ++v)
                polygon.push_back(set.vertices[source.vertices[v]]);
            ClipPolygonByHull(polygon, hulls[h], region);
            if (region.empty())
            {
                ++j;
                continue;
            }
            dtSubtractConvexRegion(polygon, region, pieces);
            dtMergeConvexPieces(pieces);
            // Copied before the erase moves the entries. The next polygon then slides into place
            // j, which is why j stays and count drops.
            const int32_t sourceIndex = set.sources[j];
            set.polygons.erase(set.polygons.begin() + j);
            set.sources.erase(set.sources.begin() + j);
            --count;
            for (const dtCarveVertexList& piece : pieces)
                AddCarvePolygon(set, piece, sourceIndex, 1);
            cut = true;
        }
    }
    return cut;
}

// Also catches uncut polygons that snapping to the grid has flattened. It has to run before
// dtBuildPolygonAdjacency, because neighbours are stored as polygon positions, which an erase
// would shift.
void dtRemoveDegeneratePolygons(dtCarvePolygonSet& set)
{
    for (size_t j = set.polygons.size(); j-- > 0;)
    {
        if (!PolygonIsValid(set, set.polygons[j]))
        {
            set.polygons.erase(set.polygons.begin() + j);
            set.sources.erase(set.sources.begin() + j);
        }
    }
}

void dtBuildPolygonAdjacency(dtCarvePolygonSet& set)
{
    struct Edge
    {
        int owner, ownerEdge, partner, partnerEdge;
    };
    dynamic_array<Edge> edges(kMemDynamicArray);
    std::unordered_map<uint32_t, size_t> byKey;
    for (size_t p = 0; p < set.polygons.size(); ++p)
    {
        const dtCarvePolygon& polygon = set.polygons[p];
        if (!PolygonIsValid(set, polygon))
            continue;
        const int count = polygon.vertexCount;
        for (int step = 0; step < count; ++step)
        {
            const int k = (step + count - 1) % count;
            const uint16_t a = polygon.vertices[k];
            const uint16_t b = polygon.vertices[(k + 1) % count];
            // The smaller index goes in the upper half, so both directions of an edge give one
            // key: vertices 7 and 3 make 0x00030007 either way.
            const uint32_t key = (uint32_t(std::min(a, b)) << 16) | std::max(a, b);
            const auto found = byKey.find(key);
            if (found == byKey.end())
            {
                byKey.emplace(key, edges.size());
                edges.push_back({int(p), k, -1, -1});
            }
            else if (edges[found->second].partner == -1)
            {
                // Only the second polygon on an edge becomes the partner; a further one finds the
                // place taken and gets no neighbour there.
                edges[found->second].partner = int(p);
                edges[found->second].partnerEdge = k;
            }
        }
    }
    for (const Edge& edge : edges)
    {
        if (edge.partner == -1)
            continue;
        // Stored as position plus one, since 0 means no neighbour.
        set.polygons[size_t(edge.owner)].neighbours[edge.ownerEdge] = uint16_t(edge.partner + 1);
        set.polygons[size_t(edge.partner)].neighbours[edge.partnerEdge] = uint16_t(edge.owner + 1);
    }
}

// Plans each polygon's detail mesh first, because the block is allocated once and its size depends
// on those totals. On failure it returns null with dataSize 0; otherwise the caller owns the
// block.
unsigned char* dtBuildCarvedTileData(const dtCarvePolygonSet& set, const dtMeshTile& source, const Vector3f& c,
                                     int& dataSize)
{
    dataSize = 0;
    const dtMeshTileHeader& sourceHeader = *source.header;
    const bool heightMesh = (sourceHeader.tileFlags & kTileFlagHeightMesh) != 0;
    const int64_t P = int64_t(set.polygons.size());
    const int64_t V = int64_t(set.vertices.size());
    const int64_t C = sourceHeader.offMeshCount;
    int64_t E = 0;
    for (const dtCarvePolygon& polygon : set.polygons)
        E += polygon.vertexCount;

    // What each polygon's detail mesh takes from its source, if anything.
    struct DetailPlan
    {
        const dtMeshPoly* sourcePolygon;
        const dtPolyDetailMesh* sourceDetail;
        uint32_t vertexCount;
        uint32_t triangleCount;
    };
    dynamic_array<DetailPlan> plans(kMemTempAlloc);
    plans.resize_uninitialized(size_t(P));
    int64_t detailVertices = 0;
    int64_t detailTriangles = 0;
    for (int64_t p = 0; p < P; ++p)
    {
        const dtCarvePolygon& polygon = set.polygons[size_t(p)];
        const dtMeshPoly& sourcePolygon = source.polygons[set.sources[size_t(p)]];
        const dtPolyDetailMesh* sourceDetail = detailMeshOf(source, sourcePolygon);
        DetailPlan plan{&sourcePolygon, nullptr, 0, 0};
        // A cut polygon no longer matches its source's detail triangles, so it gets a plain fan of
        // its own. In a height mesh tile it keeps the source's detail, whose vertices carry the
        // heights.
        if (!heightMesh && polygon.carved != 0)
            plan.triangleCount = uint32_t(polygon.vertexCount - 2);
        else if (sourceDetail != nullptr)
        {
            plan.sourceDetail = sourceDetail;
            plan.vertexCount = DetailVertexCountOf(source, sourcePolygon, *sourceDetail);
            plan.triangleCount = sourceDetail->triangleCount;
        }
        plans[size_t(p)] = plan;
        detailVertices += plan.vertexCount;
        detailTriangles += plan.triangleCount;
    }

    dtMeshTileHeader header = sourceHeader;
    header.polygonCount = int32_t(P + C);
    header.vertexCount = int32_t(V + 2 * C);
    header.linkCapacity = int32_t(E + 4 * C);
    header.detailMeshCount = int32_t(P);
    header.detailVertexCount = int32_t(detailVertices);
    header.detailTriangleCount = int32_t(detailTriangles);
    header.boundsNodeCount = 0;
    header.offMeshCount = int32_t(C);
    header.firstOffMeshPolygon = int32_t(P);
    const int64_t size = tileDataSizeOf(header);
    // Polygons and vertices are addressed with 16 bits, so larger counts cannot be stored.
    if (P + C > 0xFFFF || V + 2 * C > 0xFFFF || size <= 0 || size > INT32_MAX)
        return nullptr;
    auto* data = static_cast<unsigned char*>(dtAllocate(size_t(size)));
    if (data == nullptr)
        return nullptr;
    std::memset(data, 0, size_t(size));

    unsigned char* cursor = data;
    // Hands out consecutive sections of the block, so the order of the calls below is the layout
    // of the tile data. The link section is only stepped over and stays zeroed.
    auto take = [&cursor](int64_t count, size_t elementSize)
    {
        unsigned char* start = cursor;
        cursor += count * int64_t(elementSize);
        return start;
    };
    std::memcpy(take(1, sizeof(header)), &header, sizeof(header));
    auto* vertices = reinterpret_cast<float*>(take(header.vertexCount, 12));
    auto* polygons = reinterpret_cast<dtMeshPoly*>(take(header.polygonCount, sizeof(dtMeshPoly)));
    take(header.linkCapacity, sizeof(dtPolyLink));
    auto* details = reinterpret_cast<dtPolyDetailMesh*>(take(header.detailMeshCount, sizeof(dtPolyDetailMesh)));
    auto* detailVertexData = reinterpret_cast<float*>(take(header.detailVertexCount, 12));
    auto* triangles = reinterpret_cast<dtDetailTriangle*>(take(header.detailTriangleCount, sizeof(dtDetailTriangle)));
    auto* connectors = reinterpret_cast<dtOffMeshConnector*>(take(header.offMeshCount, sizeof(dtOffMeshConnector)));

    for (int64_t v = 0; v < V; ++v)
    {
        const Vector3f world = set.vertices[size_t(v)] + c;
        vertices[v * 3 + 0] = world.x;
        vertices[v * 3 + 1] = world.y;
        vertices[v * 3 + 2] = world.z;
    }
    for (int64_t k = 0; k < C; ++k)
    {
        const dtMeshPoly& connector = source.polygons[source.offMeshConnectors[k].polygon];
        // Copied straight from the source, so connector ends are not moved by snapping. They
        // follow the V polygon vertices in pairs.
        for (int end = 0; end < 2; ++end)
            std::memcpy(&vertices[(V + 2 * k + end) * 3], &source.vertices[connector.vertexIndices[end] * 3], 12);
    }

    uint32_t nextVertex = 0;
    uint32_t nextTriangle = 0;
    for (int64_t p = 0; p < P; ++p)
    {
        const dtCarvePolygon& from = set.polygons[size_t(p)];
        const DetailPlan& plan = plans[size_t(p)];
        dtMeshPoly& polygon = polygons[p];
        polygon.vertexCount = uint8_t(from.vertexCount);
        for (int k = 0; k < from.vertexCount; ++k)
        {
            polygon.vertexIndices[k] = from.vertices[k];
            polygon.neighbours[k] = from.neighbours[k];
            // An edge without a neighbour in this tile may lie on the tile's border and then
            // becomes a portal to the next one.
            if (polygon.neighbours[k] == 0)
            {
                const Vector3f a = set.vertices[from.vertices[k]] + c;
                const Vector3f b = set.vertices[from.vertices[(k + 1) % from.vertexCount]] + c;
                polygon.neighbours[k] = BorderPortal(a, b, sourceHeader);
            }
        }
        const uint8_t area = plan.sourcePolygon->area();
        // One flag bit per area, so area 3 gives 8. The source polygon's own flags are not carried
        // over.
        polygon.flags = 1u << area;
        polygon.areaAndKind = area;

        dtPolyDetailMesh& detail = details[p];
        detail.firstVertex = nextVertex;
        detail.firstTriangle = nextTriangle;
        detail.triangleCount = uint16_t(plan.triangleCount);
        if (plan.sourceDetail == nullptr)
        {
            // Fans out from corner 0: a polygon with four corners gives (0, 1, 2) with 5 in the
            // last field and (0, 2, 3) with 20.
            for (uint32_t t = 0; t < plan.triangleCount; ++t)
            {
                dtDetailTriangle& triangle = triangles[nextTriangle + t];
                triangle.vertices[0] = 0;
                triangle.vertices[1] = uint16_t(t + 1);
                triangle.vertices[2] = uint16_t(t + 2);
                triangle.unused = uint16_t(4 | (t == 0 ? 1 : 0) | (t + 1 == plan.triangleCount ? 16 : 0));
            }
        }
        else
        {
            std::memcpy(&detailVertexData[size_t(nextVertex) * 3],
                        &source.detailVertices[size_t(plan.sourceDetail->firstVertex) * 3], plan.vertexCount * 12u);
            // Extra vertices are numbered after the polygon's corners, so their indices move with
            // the corner count. From 4 corners to 6 the shift is 2, and index 5, the second extra
            // vertex, becomes 7.
            const int shift = heightMesh ? from.vertexCount - int(plan.sourcePolygon->vertexCount) : 0;
            for (uint32_t t = 0; t < plan.triangleCount; ++t)
            {
                dtDetailTriangle triangle = source.detailTriangles[plan.sourceDetail->firstTriangle + t];
                if (heightMesh)
                {
                    // The shift keeps every detail vertex in place; a polygon
                    // vertex it would push below 0 stays on vertex 0.
                    for (uint16_t& v : triangle.vertices)
                        v = uint16_t(std::max(0, int(v) + shift));
                    triangle.unused = 0;
                }
                triangles[nextTriangle + t] = triangle;
            }
        }
        nextVertex += plan.vertexCount;
        nextTriangle += plan.triangleCount;
    }

    for (int64_t k = 0; k < C; ++k)
    {
        dtOffMeshConnector record = source.offMeshConnectors[k];
        dtMeshPoly& polygon = polygons[P + k];
        polygon = source.polygons[record.polygon];
        // The link position belongs to the old tile's data. The vertex indices are renumbered the
        // same way: with V = 100, connector 1 uses vertices 102 and 103.
        polygon.firstLink = 0;
        polygon.vertexIndices[0] = uint16_t(V + 2 * k);
        polygon.vertexIndices[1] = uint16_t(V + 2 * k + 1);
        record.polygon = uint16_t(P + k);
        connectors[k] = record;
    }
    dataSize = int(size);
    return data;
}

// Returns false with the tile untouched when it is empty or no hull meets a polygon.
bool dtCarveTile(dtNavMesh& mesh, int slot, const dtCarveShape* shapes, int shapeCount)
{
    const dtMeshTile* tile = mesh.tileAtIndex(slot);
    if (tile->header == nullptr)
        return false;
    const dtMeshTileHeader& header = *tile->header;
    const Vector3f c = TileCentre(header);
    dynamic_array<dtCarveHull> hulls(kMemDynamicArray);
    hulls.reserve(size_t(shapeCount));
    for (int i = 0; i < shapeCount; ++i)
    {
        dtCarveHull hull;
        if (dtBuildCarveHull(shapes[i], c, header.agentHeight, header.agentRadius, hull))
            hulls.push_back(hull);
    }
    dtCarvePolygonSet set;
    dtConvertTileToPolygonSet(*tile, c, set);
    if (!dtCutPolygonsByHulls(set, hulls.data(), int(hulls.size())))
        return false;
    dtRemoveDegeneratePolygons(set);
    dtBuildPolygonAdjacency(set);
    int size = 0;
    // The new data and the handle must be made before releaseTile, since both are read from the
    // old tile. Passing the same handle to insertTile asks for the old place again.
    unsigned char* data = dtBuildCarvedTileData(set, *tile, c, size);
    const dtTileHandle handle = mesh.handleOfTile(tile);
    mesh.releaseTile(handle, nullptr, nullptr);
    if (data == nullptr)
        return false;
    if (dtFailed(mesh.insertTile(data, size, kTileOwnsData, handle, nullptr)))
    {
        // A failed insert has not taken over the block despite kTileOwnsData, so it is freed here.
        dtDeallocate(data);
        return false;
    }
    return true;
}
