// Writes well-formed stored mesh assets as the mesh record fuzzer's seeds: a
// plain quad, a skinned quad with a blend shape and two submeshes, and the
// same compressed: make_mesh_record_fuzz_seeds DIR.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/serialize/SerializedObjectCopy.h"

#include <cstdio>
#include <string>

namespace
{
// Builds the same four-vertex quad twice, decorates one copy and saves both as serialized object
// bytes. The decorated mesh is then saved again with compression set to 2, so that setting must
// come after its first save. Classes have to be registered before the first Quad call, because
// Object::Produce creates the mesh by class ID. The first failed save skips the later ones and
// makes the exit code 1.
Mesh* Quad()
{
    auto* mesh =
        static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, ObjectCreationMode::CreateDefault));
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const Vector3f normals[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
    const Vector2f uv[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const ColorRGBA32 colors[] = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}};
    mesh->SetVertices(positions, 4);
    mesh->SetNormals(normals, 4);
    mesh->SetUv(0, uv, 4);
    mesh->SetColors32(colors, 4);
    const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
    mesh->SetIndices(triangles, 6, 0, 0);
    return mesh;
}

void Decorate(Mesh& mesh)
{
    mesh.SetSubMeshCount(2);
    // Read as a strip, these four indices give the triangles 0, 1, 3 and 1, 3, 2, which cover the
    // same square as Quad's six list indices.
    const uint32_t strip[] = {0, 1, 3, 2};
    mesh.SetIndices(strip, 4, 1, 1);
    // One entry per vertex: four weights, then four bone indices, which stay below the two bind
    // poses set further down. The cases are an even split, a single bone, four weights that add up
    // to 1 and an entry of zeros.
    BoneInfluence influences[4] = {{{0.5f, 0.5f, 0, 0}, {0, 1, 0, 0}},
                                   {{1, 0, 0, 0}, {1, 0, 0, 0}},
                                   {{0.4f, 0.3f, 0.2f, 0.1f}, {0, 1, 0, 1}},
                                   {{0, 0, 0, 0}, {0, 0, 0, 0}}};
    mesh.SetBoneWeights(influences, 4);
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetIdentity();
    mesh.SetBindposes(poses, 2);
    BlendShapeData& shapes = mesh.GetBlendShapeDataForChange();
    BlendShapeVertex delta;
    delta.vertex = Vector3f(0, 0, 1);
    // Vertex 2 is the corner at (1, 1, 0), so the index stays within Quad's four vertices.
    delta.index = 2;
    shapes.vertices.push_back(delta);
    shapes.shapes.push_back({0, 1, true, false});
    shapes.fullWeights.push_back(100);
    shapes.channels.resize(1);
    shapes.channels[0].name.assign("lift", kMemDefault);
    shapes.channels[0].frameCount = 1;
}

bool Save(Mesh& mesh, const std::string& path)
{
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(mesh, bytes, 0);
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    return true;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
        return 2;
    InitializeObjectRegistry();
    Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, nullptr, nullptr, nullptr);
    Object::RegisterAllClasses();
    const std::string folder = argv[1];
    Mesh* plain = Quad();
    Mesh* skinned = Quad();
    Decorate(*skinned);
    bool saved = Save(*plain, folder + "/plain") && Save(*skinned, folder + "/skinned");
    skinned->SetMeshCompression(2);
    saved = saved && Save(*skinned, folder + "/compressed");
    return saved ? 0 : 1;
}
