// Writes cooked collision meshes, as the kit's cookers store them, as the
// cooked mesh fuzzer's seeds: make_cooked_mesh_fuzz_seeds DIR. A box as a
// triangle mesh and as a hull, a lone triangle and a mirrored strip of two.
#include "Runtime/Physics/Kit/KitMeshes.h"
#include "Runtime/Physics/Kit/PhysicsKit.h"
#include "Runtime/Physics/MemoryStream.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Cooks a few small hand-made shapes into memory streams and writes each stream to a file named
// after its seed. A table in main holds points, indices and flags, and one loop turns each row
// into a convex or a triangle mesh description. Cooking must be initialised before the loop.
bool Write(const std::string& path, const MemoryStream& stream)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(stream.GetBuffer(), 1, stream.GetSize(), file) == stream.GetSize();
    std::fclose(file);
    return written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    KitSDK::InitCooking(nullptr);
    std::vector<Vector3f> box;
    // The low three bits of i choose the signs of x, y and z, so corner 5 (binary 101) is (1, -2,
    // 0.5).
    for (int i = 0; i < 8; ++i)
        box.emplace_back((i & 1) ? 1.0f : -1.0f, (i & 2) ? 2.0f : -2.0f, (i & 4) ? 0.5f : -0.5f);
    // Two triangles for each of the six sides, wound so that (b - a) x (c - a) points out of the
    // box. The numbers rely on the corner order above.
    const std::vector<uint16_t> boxFaces = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                            2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    struct Seed
    {
        const char* name;
        std::vector<Vector3f> points;
        std::vector<uint16_t> triangles;
        uint32_t flags;
        bool convex;
    };
    // The hull has no indices because it is cooked from points alone. The triangle seed lists the
    // same three indices twice, so the cooker receives a duplicate face.
    const Seed seeds[] = {
        {"box", box, boxFaces, kKitMesh16BitIndices, false},
        {"hull", box, {}, kKitConvexComputeConvex, true},
        {"triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2, 0, 1, 2}, kKitMesh16BitIndices, false},
        {"mirrored", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 2, 1, 3},
         kKitMesh16BitIndices | kKitMeshFlipNormals, false},
    };
    for (const Seed& seed : seeds)
    {
        MemoryStream stream(nullptr, 0);
        bool cooked;
        if (seed.convex)
        {
            KitConvexMeshDesc desc;
            desc.numVertices = uint32_t(seed.points.size());
            desc.pointStrideBytes = sizeof(Vector3f);
            desc.points = seed.points.data();
            desc.flags = seed.flags;
            cooked = KitCooking::CookConvexMesh(desc, stream);
        }
        else
        {
            KitTriangleMeshDesc desc;
            desc.numVertices = uint32_t(seed.points.size());
            // Three indices make a triangle: the box's 36 give 12.
            desc.numTriangles = uint32_t(seed.triangles.size() / 3);
            desc.pointStrideBytes = sizeof(Vector3f);
            // The stride must agree with the 16-bit index flag that each triangle mesh row
            // carries.
            desc.triangleStrideBytes = 3 * sizeof(uint16_t);
            desc.points = seed.points.data();
            desc.triangles = seed.triangles.data();
            desc.flags = seed.flags;
            cooked = KitCooking::CookTriangleMesh(desc, stream);
        }
        // The first failure ends the run, leaving later seeds unwritten.
        if (!cooked || !Write(std::string(argv[1]) + "/" + seed.name, stream))
            return 1;
    }
    return 0;
}
