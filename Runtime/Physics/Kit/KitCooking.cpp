// The kit's cooked mesh format and its cookers. A cooked mesh is a header of
// six words (magic, version, kind, flags, point count, triangle count), the
// points as three floats each and the triangles as three 16-bit indices each,
// all in the device's byte order. A convex mesh stores its hull: the hull's
// points and the triangles of its faces; a cloth mesh its particles and
// triangles as given, with the tearable flag.
#include "Runtime/Physics/Kit/BulletKit.h"

#include <LinearMath/btConvexHullComputer.h>

#include <atomic>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t kCookedMagic = 0x4D4B584Eu; // "NXKM" as the bytes are stored
// ReadCookedMesh accepts exactly this version, so a change to the stored layout needs a new number
// here.
constexpr uint32_t kCookedVersion = 1;
// The sizes are 64-bit so that sums over counts read from a stream cannot wrap before they are
// compared. A quad of 4 points and 2 triangles takes 24 + 4 * 12 + 2 * 6 = 84 bytes.
constexpr uint64_t kHeaderBytes = 6 * sizeof(uint32_t);
constexpr uint64_t kPointBytes = 3 * sizeof(float);
constexpr uint64_t kTriangleBytes = 3 * sizeof(uint16_t);
// 16-bit indices number at most this many points.
constexpr uint32_t kMaxPoints = 65536;

// The cookers fail until InitCooking has set this; ReadCookedMesh does not ask for it.
std::atomic<bool> s_CookingStarted{false};

// The descriptor's points, packed; false when one is not finite.
bool GatherPoints(const void* points, uint32_t count, uint32_t stride, std::vector<Vector3f>& out)
{
    out.resize(count);
    const auto* bytes = static_cast<const unsigned char*>(points);
    // The points may lie at any alignment, so each is copied bytewise, and the 64-bit offset keeps
    // index times stride from wrapping. A point that is not finite ends the loop with out partly
    // checked; the callers then drop it.
    for (uint32_t i = 0; i < count; ++i)
    {
        std::memcpy(&out[i], bytes + uint64_t(i) * stride, sizeof(Vector3f));
        if (!IsFiniteVector(out[i]))
            return false;
    }
    return true;
}

// At least one point lets CookConvexMesh take the address of the first; the upper bound makes
// 65535 the largest index, which still fits 16 bits.
bool PointsAreUsable(const void* points, uint32_t count, uint32_t stride)
{
    return points != nullptr && count > 0 && count <= kMaxPoints && stride >= sizeof(Vector3f);
}

// Writes in the order ReadCookedMesh reads, so the two have to change together. The byte counts
// are cut to 32 bits here, which is why CookIndexedMesh checks the total size first.
void StoreCookedMesh(KitStream& stream, uint32_t kind, uint32_t flags, const std::vector<Vector3f>& points,
                     const std::vector<uint16_t>& triangles)
{
    stream.StoreDword(kCookedMagic);
    stream.StoreDword(kCookedVersion);
    stream.StoreDword(kind);
    stream.StoreDword(flags);
    stream.StoreDword(uint32_t(points.size()));
    stream.StoreDword(uint32_t(triangles.size() / 3));
    stream.StoreBuffer(points.data(), uint32_t(points.size() * sizeof(Vector3f)));
    stream.StoreBuffer(triangles.data(), uint32_t(triangles.size() * sizeof(uint16_t)));
}

// The hull's faces as triangles, each face fanned from its first corner.
void TriangulateHull(const btConvexHullComputer& hull, std::vector<uint16_t>& triangles)
{
    triangles.clear();
    for (int face = 0; face < hull.faces.size(); ++face)
    {
        const btConvexHullComputer::Edge* first = &hull.edges[hull.faces[face]];
        const int corner = first->getSourceVertex();
        // The walk starts at the second edge, since the first one touches the corner itself. A
        // face 0, 1, 2, 3 begins with edge 1-2 and gives (0, 1, 2), then (0, 2, 3), and stops at
        // edge 3-0 because that leads back to the corner. A face of n corners so yields n - 2
        // triangles.
        const btConvexHullComputer::Edge* edge = first->getNextEdgeOfFace();
        // The polygon's other corners two at a time.
        while (edge->getTargetVertex() != corner)
        {
            triangles.push_back(uint16_t(corner));
            triangles.push_back(uint16_t(edge->getSourceVertex()));
            triangles.push_back(uint16_t(edge->getTargetVertex()));
            edge = edge->getNextEdgeOfFace();
            // Ends the walk after one full round even if no later edge led back to the corner.
            if (edge == first)
                break;
        }
    }
}
// Points and triangles of either indexed kind, checked and stored.
bool CookIndexedMesh(const KitSimpleTriangleMesh& desc, CookedMeshKind kind, uint32_t storedFlags, KitStream& stream)
{
    const void* points = desc.points;
    const uint32_t vertexCount = desc.numVertices;
    const uint32_t pointStride = desc.pointStrideBytes;
    const void* triangles = desc.triangles;
    const uint32_t triangleCount = desc.numTriangles;
    const uint32_t triangleStride = desc.triangleStrideBytes;
    const bool shortIndices = (desc.flags & kKitMesh16BitIndices) != 0;
    if (!KitCooking::IsStarted() || !PointsAreUsable(points, vertexCount, pointStride) || triangles == nullptr ||
        triangleCount == 0)
        return false;
    const uint32_t indexBytes = shortIndices ? sizeof(uint16_t) : sizeof(uint32_t);
    if (triangleStride < 3 * indexBytes)
        return false;
    // Widened before multiplying: 1,500,000,000 triangles have 4,500,000,000 indices, more than 32
    // bits hold.
    const uint64_t indexCount = uint64_t(triangleCount) * 3;
    // What the stream's 32-bit sizes can carry.
    if (kHeaderBytes + vertexCount * kPointBytes + indexCount * sizeof(uint16_t) > UINT32_MAX)
        return false;
    std::vector<Vector3f> gathered;
    if (!GatherPoints(points, vertexCount, pointStride, gathered))
        return false;
    std::vector<uint16_t> indices(static_cast<size_t>(indexCount));
    const auto* bytes = static_cast<const unsigned char*>(triangles);
    for (uint32_t t = 0; t < triangleCount; ++t)
    {
        const unsigned char* triangle = bytes + uint64_t(t) * triangleStride;
        for (int corner = 0; corner < 3; ++corner)
        {
            uint32_t index = 0;
            if (shortIndices)
            {
                // Read into a variable of its own width and then widened; copying two bytes
                // straight into the 32-bit index would depend on the byte order.
                uint16_t value;
                std::memcpy(&value, triangle + corner * sizeof(uint16_t), sizeof(value));
                index = value;
            }
            else
                std::memcpy(&index, triangle + corner * sizeof(uint32_t), sizeof(index));
            // This check also makes the narrowing below lossless, as vertexCount is at most 65536.
            if (index >= vertexCount)
                return false;
            indices[size_t(t) * 3 + size_t(corner)] = uint16_t(index);
        }
    }
    // Nothing is stored before this point, so a refused mesh leaves the stream untouched.
    StoreCookedMesh(stream, kind, storedFlags, gathered, indices);
    return true;
}
} // namespace

// Calling it again changes nothing. The release store pairs with the acquire load in IsStarted.
bool KitSDK::InitCooking(KitErrorStream*)
{
    s_CookingStarted.store(true, std::memory_order_release);
    return true;
}

bool KitCooking::IsStarted()
{
    return s_CookingStarted.load(std::memory_order_acquire);
}

bool KitCooking::CookTriangleMesh(const KitTriangleMeshDesc& desc, KitStream& stream)
{
    // Just the flip flag is kept: the 16-bit index flag describes the caller's array, while stored
    // indices are 16-bit either way.
    return CookIndexedMesh(desc, kCookedTriangleMesh, desc.flags & kKitMeshFlipNormals, stream);
}

bool KitCooking::CookClothMesh(const KitClothMeshDesc& desc, KitStream& stream)
{
    return CookIndexedMesh(desc, kCookedClothMesh, desc.flags & kKitClothMeshTearable, stream);
}

bool KitCooking::CookConvexMesh(const KitConvexMeshDesc& desc, KitStream& stream)
{
    if (!IsStarted() || !PointsAreUsable(desc.points, desc.numVertices, desc.pointStrideBytes))
        return false;
    std::vector<Vector3f> points;
    if (!GatherPoints(desc.points, desc.numVertices, desc.pointStrideBytes, points))
        return false;
    btConvexHullComputer hull;
    // The two zeros ask for no shrinking, so the hull passes through the outermost points
    // themselves.
    hull.compute(&points[0].x, int(sizeof(Vector3f)), int(points.size()), 0.0f, 0.0f);
    // A point or a segment has no face to collide with.
    if (hull.vertices.size() < 3 || hull.faces.size() == 0)
        return false;
    // The points keep the hull's own order, because the triangles from TriangulateHull index into
    // it.
    std::vector<Vector3f> hullPoints(size_t(hull.vertices.size()));
    for (int i = 0; i < hull.vertices.size(); ++i)
        hullPoints[size_t(i)] = FromBt(hull.vertices[i]);
    std::vector<uint16_t> triangles;
    TriangulateHull(hull, triangles);
    if (triangles.empty())
        return false;
    StoreCookedMesh(stream, kCookedConvexMesh, 0, hullPoints, triangles);
    return true;
}

// On failure error says why, the stream may already have advanced past the header, and mesh may be
// partly filled, so callers should use it only after true.
bool ReadCookedMesh(KitStream& stream, CookedMeshKind wanted, CookedMesh& mesh, std::string& error)
{
    const uint64_t readable = stream.GetReadableByteCount();
    if (readable < kHeaderBytes)
    {
        error = "The stream holds no cooked mesh";
        return false;
    }
    const uint32_t magic = stream.ReadDword();
    const uint32_t version = stream.ReadDword();
    const uint32_t kind = stream.ReadDword();
    const uint32_t flags = stream.ReadDword();
    const uint32_t pointCount = stream.ReadDword();
    const uint32_t triangleCount = stream.ReadDword();
    if (magic != kCookedMagic || version != kCookedVersion)
    {
        error = "The stream holds no cooked mesh";
        return false;
    }
    if (kind != wanted)
    {
        error = wanted == kCookedConvexMesh    ? "The cooked mesh is not convex"
                : wanted == kCookedClothMesh   ? "The cooked mesh is no cloth mesh"
                : kind == kCookedConvexMesh    ? "The cooked mesh is convex"
                                               : "The cooked mesh is no triangle mesh";
        return false;
    }
    // Checked before the resizes, so that a damaged header cannot ask for memory its stream could
    // not fill. 8 points and 12 triangles need 24 + 96 + 72 = 192 readable bytes; bytes beyond
    // that are allowed and stay unread.
    if (pointCount == 0 || pointCount > kMaxPoints || triangleCount == 0 ||
        kHeaderBytes + pointCount * kPointBytes + uint64_t(triangleCount) * kTriangleBytes > readable)
    {
        error = "The cooked mesh's counts do not fit its stream";
        return false;
    }
    mesh.flags = flags;
    mesh.vertices.resize(pointCount);
    stream.ReadBuffer(mesh.vertices.data(), uint32_t(pointCount * kPointBytes));
    mesh.triangles.resize(size_t(triangleCount) * 3);
    stream.ReadBuffer(mesh.triangles.data(), uint32_t(triangleCount * kTriangleBytes));
    // The cookers refuse such points too, but a stream's content need not come from them
    // unchanged.
    for (const Vector3f& point : mesh.vertices)
        if (!IsFiniteVector(point))
        {
            error = "The cooked mesh has a point that is not finite";
            return false;
        }
    // After this loop each index lies within mesh.vertices.
    for (uint16_t index : mesh.triangles)
        if (index >= pointCount)
        {
            error = "The cooked mesh has an index past its points";
            return false;
        }
    return true;
}
