// Hostile cooked collision mesh streams, as a mesh's loading path hands them
// to the kit. A stream the kit refuses makes no mesh; one it accepts holds
// no more points and triangles than its bytes can carry, every index names
// a point, and the mesh takes shapes that ray casts and sphere checks cross
// (the sanitizers see any read past the points or the bounding-volume tree).
#include "Runtime/Physics/Kit/KitMeshes.h"
#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/Physics/MemoryStream.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

namespace
{
class FuzzKitAllocator final : public KitAllocator
{
public:
    void* Allocate(size_t size, int alignment) override
    {
        return std::aligned_alloc(size_t(alignment), (size + size_t(alignment) - 1) / size_t(alignment) * alignment);
    }
    void Free(void* memory) override { std::free(memory); }
};

class SilentErrorStream final : public KitErrorStream
{
public:
    void ReportError(int, const char*, const char*, int) override {}
    int ReportAssertViolation(const char*, const char*, int) override { return 0; }
    void Print(const char*) override {}
};

constexpr uint64_t kHeaderBytes = 24;

struct Kit
{
    Kit()
    {
        sdk = KitSDK::Create(kKitVersion, &allocator, &errors);
        KitSDK::InitCooking(&errors);
        scene = sdk->CreateScene(KitSceneDesc());
    }
    FuzzKitAllocator allocator;
    SilentErrorStream errors;
    KitSDK* sdk = nullptr;
    KitScene* scene = nullptr;
};

Kit& TheKit()
{
    static Kit* kit = new Kit();
    return *kit;
}

template <class Mesh> void CheckMesh(const Mesh& mesh, size_t size)
{
    const uint64_t points = uint64_t(mesh.GetVertexCount());
    const uint64_t triangles = uint64_t(mesh.GetTriangleCount());
    if (points == 0 || triangles == 0 || kHeaderBytes + points * 12 + triangles * 6 > size)
        std::abort();
    for (uint64_t i = 0; i < triangles * 3; ++i)
        if (mesh.GetTriangles()[i] >= points)
            std::abort();
}

void Probe(KitScene& scene, KitShapeDesc& desc)
{
    KitActorDesc actorDesc;
    KitActor* actor = scene.CreateActor(actorDesc);
    if (actor->CreateShape(desc) != nullptr)
    {
        KitRaycastHit hit;
        scene.RaycastClosestShape(Vector3f(0.1f, 50.0f, 0.2f), Vector3f(0.0f, -1.0f, 0.0f), 100.0f, ~0u, hit);
        scene.CheckOverlapSphere(Vector3f(0.0f, 0.0f, 0.0f), 1.0f, ~0u);
    }
    scene.ReleaseActor(actor);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    Kit& kit = TheKit();
    for (const bool convex : {false, true})
    {
        MemoryStream stream(data, uint32_t(size));
        KitShapeDesc desc;
        if (convex)
        {
            KitConvexMesh* mesh = kit.sdk->CreateConvexMesh(stream);
            if (mesh == nullptr)
                continue;
            CheckMesh(*mesh, size);
            desc.type = kKitShapeConvex;
            desc.convexMesh = mesh;
            Probe(*kit.scene, desc);
            kit.sdk->ReleaseConvexMesh(mesh);
        }
        else
        {
            KitTriangleMesh* mesh = kit.sdk->CreateTriangleMesh(stream);
            if (mesh == nullptr)
                continue;
            CheckMesh(*mesh, size);
            desc.type = kKitShapeMesh;
            desc.triangleMesh = mesh;
            Probe(*kit.scene, desc);
            kit.sdk->ReleaseTriangleMesh(mesh);
        }
    }
    if (kit.sdk->GetTriangleMeshCount() != 0 || kit.sdk->GetConvexMeshCount() != 0)
        std::abort();
    return 0;
}
