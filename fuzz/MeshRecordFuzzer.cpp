// Hostile stored mesh assets. Whatever the reader accepts must leave the mesh
// consistent: every submesh run inside the index buffer, every index a vertex,
// bone weights one per vertex and blend shapes inside their arrays. The mesh's
// own views then walk all of it (the sanitizers see any read past a block),
// and it is written and read back.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/serialize/SerializedObjectCopy.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
bool SetUp()
{
    InitializeObjectRegistry();
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterAllClasses();
    return true;
}

void Check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    static const bool s_Ready = SetUp();
    (void)s_Ready;
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, ObjectCreationMode::CreateDefault));
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    bytes.resize_uninitialized(size);
    if (size != 0)
        std::memcpy(bytes.data(), data, size);
    ReadObjectFromArray(*mesh, bytes, 0);

    const uint32_t vertices = uint32_t(mesh->GetVertexCount());
    for (const SubMesh& s : mesh->GetSubMeshes())
        Check(uint64_t(s.firstByte) + 2ull * s.indexCount <= mesh->GetIndexBuffer().size());
    Check(mesh->GetSkin().empty() || mesh->GetSkin().size() == vertices);
    Check(mesh->GetBlendShapeData().IsConsistent(vertices));
    std::vector<uint32_t> triangles;
    mesh->GetTriangles(triangles);
    for (const uint32_t index : triangles)
        Check(index < vertices);

    mesh->RecalculateBounds();
    mesh->RecalculateNormals();
    mesh->GetBoneWeights(2);
    mesh->GetMaxBoneIndex();
    mesh->GetCachedBonesBounds();
    if (mesh->GetVertexCount() <= Mesh::kMaxVertexCount)
    {
        dynamic_array<UInt8> written(kMemTempAlloc);
        WriteObjectToArray(*mesh, written, 0);
        auto* again =
            static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, ObjectCreationMode::CreateDefault));
        ReadObjectFromArray(*again, written, 0);
        Check(again->GetSubMeshCount() == mesh->GetSubMeshCount());
        ObjectRegistryLock lock;
        Object::DeleteObject(again);
    }
    ObjectRegistryLock lock;
    Object::DeleteObject(mesh);
    return 0;
}
