/*
 * Turns a mesh into the physics kit's convex or triangle collision mesh. Extraction gathers the
 * points and one triangle list from the submeshes, cooking writes them to a memory stream, and the
 * kit's SDK object builds the mesh from that stream. CreateKitMesh runs the whole path at once;
 * CookToNewStream and CreateKitMeshFromStream split it, so the stream can be kept in between. Both
 * halves must be given the same convex flag.
 */
#include "Runtime/Physics/CollisionMeshCooking.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/MemoryStream.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/foundation/geometry/TriangleStrips.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/objects/WeldVertices.h"

#include <algorithm>

namespace
{
constexpr int kTopologyTriangles = 0;
constexpr int kTopologyTriangleStrip = 1;
constexpr int kScaleClassOddNegative = 4;

void MeshError(const char* message, int instanceID)
{
    LogString(message, 0, "", 0, kLogModeError, instanceID);
}

// The submesh's indices as far as the index buffer holds them.
int IndicesInBuffer(const Mesh& mesh, int submesh)
{
    const SubMesh& s = mesh.GetSubMesh(submesh);
    // firstByte counts bytes while indexCount counts 16-bit indices, hence the division. With a
    // buffer of 120 bytes, firstByte 60 and indexCount 40, 30 indices fit, so 30 is returned
    // instead of 40.
    const uint64_t available = (uint64_t(mesh.GetIndexBuffer().size()) - s.firstByte) / sizeof(uint16_t);
    return int(std::min<uint64_t>(s.indexCount, available));
}
} // namespace

// The outputs are valid only on true. A bad topology in a later submesh returns false with the
// points and the earlier submeshes' indices already in the arrays.
bool ExtractCollisionData(Mesh& mesh, dynamic_array<Vector3f>& vertices, dynamic_array<uint16_t>& indices,
                          dynamic_array<uint16_t>& weldRemap)
{
    if (mesh.GetVertexCount() == 0)
        return false;
    if (!mesh.CanAccessFromScript())
    {
        MeshError("CollisionMeshData couldn't be created because the mesh has been marked as non-accessible",
                  mesh.GetInstanceID());
        return false;
    }
    vertices.resize_uninitialized(size_t(mesh.GetVertexCount()));
    mesh.GetVertices(vertices.data());
    indices.clear();
    for (int submesh = 0; submesh < mesh.GetSubMeshCount(); ++submesh)
    {
        const int topology = mesh.GetSubMesh(submesh).topology;
        if (topology != kTopologyTriangles && topology != kTopologyTriangleStrip)
        {
            MeshError("Failed to extract collision data: non-triangle mesh.", mesh.GetInstanceID());
            return false;
        }
        const uint16_t* source = mesh.GetSubMeshIndexPointer(submesh);
        const int count = source != nullptr ? IndicesInBuffer(mesh, submesh) : 0;
        // An empty submesh is skipped rather than refused, so success can come with no indices at
        // all.
        if (count == 0)
            continue;
        const size_t at = indices.size();
        if (topology == kTopologyTriangles)
        {
            indices.resize_uninitialized(at + size_t(count));
            std::copy(source, source + count, indices.data() + at);
        }
        else
        {
            // The triangle count sizes the room that Destripify then fills, so both calls must see
            // the same source and count.
            indices.resize_uninitialized(at + 3 * size_t(CountTrianglesInStrip(source, count)));
            Destripify(source, count, indices.data() + at);
        }
    }
    // Welding waits until every submesh is in, because it works on the shared points and the full
    // index list together.
    WeldVertices(vertices, indices, weldRemap);
    return true;
}

bool CookMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int scaleClass, MemoryStream& stream)
{
    dynamic_array<Vector3f> vertices(kMemDynamicArray);
    dynamic_array<uint16_t> indices(kMemDynamicArray);
    dynamic_array<uint16_t> remap(kMemDynamicArray);
    if (!ExtractCollisionData(mesh, vertices, indices, remap))
        return false;
    // Scaling follows welding, so points are merged by their unscaled positions. The transform
    // works in place and ignores the matrix's translation.
    if (scaleClass != 0)
        TransformPoints3x3(matrix, vertices.data(), vertices.data(), int(vertices.size()));
    if (indices.size() == 3)
    {
        // The three indices are copied out first, since push_back grows the very array they come
        // from. The list goes from 3 to 6 indices, which gives numTriangles 2 below.
        const uint16_t triangle[3] = {indices[0], indices[1], indices[2]};
        for (uint16_t index : triangle)
            indices.push_back(index);
    }
    // The hull is computed from the points alone; the indices and the flip bit do not reach it.
    if (convex)
    {
        KitConvexMeshDesc desc;
        desc.numVertices = uint32_t(vertices.size());
        desc.pointStrideBytes = sizeof(Vector3f);
        desc.points = vertices.data();
        desc.flags = kKitConvexComputeConvex;
        return KitCooking::CookConvexMesh(desc, stream);
    }
    KitTriangleMeshDesc desc;
    desc.numVertices = uint32_t(vertices.size());
    desc.numTriangles = uint32_t(indices.size() / 3);
    desc.pointStrideBytes = sizeof(Vector3f);
    desc.triangleStrideBytes = 3 * sizeof(uint16_t);
    desc.points = vertices.data();
    desc.triangles = indices.data();
    desc.flags = kKitMesh16BitIndices | ((scaleClass & kScaleClassOddNegative) != 0 ? kKitMeshFlipNormals : 0u);
    return KitCooking::CookTriangleMesh(desc, stream);
}

MemoryStream* CookToNewStream(Mesh& mesh, bool convex)
{
    auto* stream = new MemoryStream(nullptr, 0);
    Matrix4x4f identity;
    identity.SetIdentity();
    CookMesh(mesh, convex, identity, 0, *stream);
    return stream;
}

void* CreateKitMeshFromStream(bool convex, MemoryStream& stream)
{
    KitSDK* sdk = PhysicsManager::GetSDK();
    if (sdk == nullptr)
        return nullptr;
    if (convex)
        return sdk->CreateConvexMesh(stream);
    return sdk->CreateTriangleMesh(stream);
}

void* CreateKitMesh(Mesh& mesh, bool convex, const Matrix4x4f& matrix, int scaleClass)
{
    // Checked before cooking, so that no work is spent on a mesh that could not be created.
    if (PhysicsManager::GetSDK() == nullptr)
        return nullptr;
    MemoryStream stream(nullptr, 0);
    if (!CookMesh(mesh, convex, matrix, scaleClass, stream))
        return nullptr;
    return CreateKitMeshFromStream(convex, stream);
}
