/*
 * Cuts polygon paths into convex pieces small enough for Box2D. DecomposePolygonPaths moves the
 * points into body space, thins them and tessellates the usable contours into triangles.
 * MergeTrianglesIntoConvexPieces numbers the corners through VertexIds, and PieceMesh then joins
 * neighbours across shared edges while the result stays convex and within the corner limit. A last
 * pass thins the pieces again and drops those that fail validation. An empty result means there is
 * nothing to build.
 */
#include "Runtime/Physics2D/PolygonDecomposition2D.h"

#include "Runtime/Geometry/PolygonTessellator.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Physics2D/Physics2DMath.h"

#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace
{
// Both limits are squared to avoid square roots: points may lie up to 1,000,000 units from the
// body's origin, and points within 0.005 of each other count as one.
constexpr float kFarthestSquared = 1e12f;
constexpr float kDropSquared = 2.5e-5f;

uint64_t EdgeKey(int from, int to)
{
    // Direction matters: (1, 2) and (2, 1) give different keys, which is how the two sides of a
    // shared edge are told apart.
    return (uint64_t(uint32_t(from)) << 32) | uint64_t(uint32_t(to));
}

// The tessellator hands shared corners back as the same coordinates.
class VertexIds
{
public:
    int IdOf(const Vector2f& point)
    {
        uint32_t x;
        uint32_t y;
        std::memcpy(&x, &point.x, sizeof(x));
        std::memcpy(&y, &point.y, sizeof(y));
        // Points match by their exact bits, with no tolerance, so nearly equal corners get
        // separate ids and their triangles are not seen as neighbours. The id is the index the
        // point takes in m_Points if it is new.
        const auto [it, added] = m_Ids.emplace((uint64_t(x) << 32) | y, int(m_Points.size()));
        if (added)
            m_Points.push_back(point);
        return it->second;
    }
    const Vector2f& At(int id) const { return m_Points[size_t(id)]; }

private:
    std::unordered_map<uint64_t, int> m_Ids;
    std::vector<Vector2f> m_Points;
};

// Every turn strictly to the left: no reflex and no straight corner.
bool IsStrictlyConvex(const std::vector<int>& piece, const VertexIds& vertices)
{
    const size_t n = piece.size();
    for (size_t k = 0; k < n; ++k)
    {
        const Vector2f& a = vertices.At(piece[k]);
        const Vector2f& b = vertices.At(piece[(k + 1) % n]);
        const Vector2f& c = vertices.At(piece[(k + 2) % n]);
        // Negated so that NaN fails too. The corners (0,0), (1,0), (2,0) give a cross product of 0
        // and are refused, as is any clockwise triangle.
        if (!(Cross2D(b - a, c - b) > 0.0f))
            return false;
    }
    return true;
}

// Pieces in a ring, each edge (from, to) owned by the piece that runs along it.
class PieceMesh
{
public:
    explicit PieceMesh(const VertexIds& vertices) : m_Vertices(vertices) {}

    void Add(std::vector<int> piece)
    {
        const int index = int(m_Pieces.size());
        m_Pieces.push_back(std::move(piece));
        m_Alive.push_back(true);
        Own(index);
    }

    // Merges into piece i every neighbour that keeps it convex and small enough
    // (nothing for a piece merged into another already).
    void GrowPiece(int i, int maxCorners)
    {
        bool merged = m_Alive[size_t(i)];
        // Each merge changes the ring and its edges, so the scan starts over with a fresh
        // reference and size until a full round finds no partner.
        while (merged)
        {
            merged = false;
            const std::vector<int>& piece = m_Pieces[size_t(i)];
            const size_t n = piece.size();
            for (size_t k = 0; k < n && !merged; ++k)
            {
                const int a = piece[k];
                const int b = piece[(k + 1) % n];
                // All pieces run counter-clockwise, so a neighbour walks the shared edge the other
                // way, from b to a.
                const auto owner = m_EdgeOwners.find(EdgeKey(b, a));
                if (owner == m_EdgeOwners.end() || owner->second == i || !m_Alive[size_t(owner->second)])
                    continue;
                const int j = owner->second;
                const std::vector<int>& other = m_Pieces[size_t(j)];
                // The two shared corners are counted in both rings: two triangles make 3 + 3 - 2 =
                // 4 corners. With a limit of 8, a hexagon may take a quadrilateral (8) but a
                // heptagon may not (9).
                if (int(n + other.size()) - 2 > maxCorners)
                    continue;
                std::vector<int> joined = Joined(piece, k, other, b);
                if (!IsStrictlyConvex(joined, m_Vertices))
                    continue;
                // Both rings give up their edges before piece i is overwritten, since Disown reads
                // the ring to find its keys. The shared edge then belongs to nobody, and Own
                // registers the outline of the joined piece.
                Disown(i);
                Disown(j);
                // The absorbed piece stays in the list as dead, because removing it would shift
                // the indices held in m_EdgeOwners.
                m_Alive[size_t(j)] = false;
                m_Pieces[size_t(i)] = std::move(joined);
                Own(i);
                merged = true;
            }
        }
    }

    std::vector<ConvexPiece2D> Pieces() const
    {
        std::vector<ConvexPiece2D> pieces;
        for (size_t i = 0; i < m_Pieces.size(); ++i)
        {
            if (!m_Alive[i])
                continue;
            ConvexPiece2D corners;
            for (int id : m_Pieces[i])
                corners.push_back(m_Vertices.At(id));
            pieces.push_back(std::move(corners));
        }
        return pieces;
    }

    // Includes the pieces already merged away; GrowPiece and Pieces skip those.
    size_t Count() const { return m_Pieces.size(); }

private:
    // Piece runs a -> b at index k; other runs b -> a. The union walks piece
    // from b round to a, then other's corners between a and b.
    static std::vector<int> Joined(const std::vector<int>& piece, size_t k, const std::vector<int>& other, int b)
    {
        // With piece {0, 1, 2}, k = 0 and other {1, 0, 3}, the first loop gives 1, 2, 0 and the
        // second adds 3, so the union is {1, 2, 0, 3}.
        std::vector<int> joined;
        const size_t n = piece.size();
        for (size_t step = 1; step <= n; ++step)
            joined.push_back(piece[(k + step) % n]);
        size_t at = 0;
        // Ends because other was found as the owner of the edge from b to a and so contains b.
        while (other[at] != b)
            ++at;
        // other[at] = b, other[at + 1] = a: the corners after a, up to before b.
        const size_t m = other.size();
        for (size_t step = 2; step < m; ++step)
            joined.push_back(other[(at + step) % m]);
        return joined;
    }

    void Own(int index)
    {
        const std::vector<int>& piece = m_Pieces[size_t(index)];
        for (size_t k = 0; k < piece.size(); ++k)
            m_EdgeOwners[EdgeKey(piece[k], piece[(k + 1) % piece.size()])] = index;
    }

    void Disown(int index)
    {
        const std::vector<int>& piece = m_Pieces[size_t(index)];
        for (size_t k = 0; k < piece.size(); ++k)
            m_EdgeOwners.erase(EdgeKey(piece[k], piece[(k + 1) % piece.size()]));
    }

    // Held by reference, so the ids must outlive the mesh; they may still grow after it is
    // constructed.
    const VertexIds& m_Vertices;
    std::vector<std::vector<int>> m_Pieces;
    std::vector<bool> m_Alive;
    std::unordered_map<uint64_t, int> m_EdgeOwners;
};
} // namespace

std::vector<ConvexPiece2D> MergeTrianglesIntoConvexPieces(const dynamic_array<Vector2f>& corners, int maxCorners)
{
    VertexIds vertices;
    PieceMesh mesh(vertices);
    // Three consecutive corners form a triangle; an incomplete group at the end is ignored.
    for (size_t i = 0; i + 2 < corners.size(); i += 3)
    {
        std::vector<int> triangle = {vertices.IdOf(corners[i]), vertices.IdOf(corners[i + 1]),
                                     vertices.IdOf(corners[i + 2])};
        // Slivers the tessellator may leave carry no area.
        if (IsStrictlyConvex(triangle, vertices))
            mesh.Add(std::move(triangle));
    }
    // Greedy, in triangle order: earlier pieces grow as far as they can first, so the number of
    // pieces is not guaranteed to be the smallest.
    for (size_t i = 0; i < mesh.Count(); ++i)
        mesh.GrowPiece(int(i), maxCorners);
    return mesh.Pieces();
}

std::vector<ConvexPiece2D> DecomposePolygonPaths(const Polygon2D& polygon, const Matrix4x4f& toBody)
{
    size_t total = 0;
    for (size_t i = 0; i < polygon.GetPathCount(); ++i)
        total += polygon.GetPath(i).size();
    // Too many points in total give no pieces at all, not a shortened shape.
    if (total > kMaxPolygonPathPoints)
        return {};

    // With the odd rule a region counts as solid when an odd number of contours surround it, so a
    // square inside a larger one cuts a hole, whichever way either path runs.
    PolygonTessellator tessellator(PolygonTessellator::WindingRule::kOdd);
    bool anyContour = false;
    std::vector<Vector2f> kept;
    for (size_t i = 0; i < polygon.GetPathCount(); ++i)
    {
        const Polygon2D::Path& path = polygon.GetPath(i);
        if (path.size() <= 2)
            continue;
        kept.clear();
        bool usable = true;
        for (const Vector2f& point : path)
        {
            // Transformed before the tests, so the distance limits apply in body units, after any
            // scaling.
            const Vector2f p = Collider2D::ToBody(toBody, point);
            if (!IsFinite2(p.x, p.y) || SqrMagnitude2D(p) > kFarthestSquared)
            {
                // One unusable point discards its whole path; the other paths still count.
                usable = false;
                break;
            }
            // Measured from the last point kept, not the last one read, so a run of tiny steps is
            // thinned rather than lost: for points at 0, 0.003 and 0.006 on a line, only the
            // middle one goes.
            if (!kept.empty() && SqrMagnitude2D(p - kept.back()) <= kDropSquared)
                continue;
            kept.push_back(p);
        }
        if (!usable || kept.size() < 3)
            continue;
        tessellator.AddContour(kept.data(), kept.size());
        anyContour = true;
    }
    if (!anyContour)
        return {};
    dynamic_array<Vector2f> triangles;
    if (!tessellator.Tessellate(triangles))
        return {};

    std::vector<ConvexPiece2D> pieces;
    for (ConvexPiece2D& piece : MergeTrianglesIntoConvexPieces(triangles, kMaxConvexPieceCorners))
    {
        ConvexPiece2D corners;
        // Tessellating can create new corners close to others, so the pieces are thinned as the
        // paths were. That can leave fewer than three corners or a bad outline, hence the check
        // below, which drops that piece alone.
        for (const Vector2f& corner : piece)
            if (corners.empty() || SqrMagnitude2D(corner - corners.back()) > kDropSquared)
                corners.push_back(corner);
        if (corners.size() > 2 && IsValidPolygon(corners.data(), int(corners.size())))
            pieces.push_back(std::move(corners));
    }
    return pieces;
}
