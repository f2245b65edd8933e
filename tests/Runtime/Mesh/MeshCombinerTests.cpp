/*
 * Checks how several mesh instances are combined into one destination, through CombineMeshes and
 * through the separate vertex and index halves used for static batching. Most tests build small
 * triangles with the fixture, wrap them in CombineInstance values and compare the destination's
 * channels and indices with values worked out by hand. The two flags passed to CombineMeshes
 * choose merging into one submesh and applying the instance matrices. Refused or partly invalid
 * input is checked through the log together with what the destination holds afterwards.
 */
#include "Runtime/Mesh/MeshCombiner.h"
#include "tests/Runtime/Mesh/MeshTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The indices returned count from the start of the whole vertex buffer, not from the submesh's
// first vertex, so they show directly which offset an instance received.
std::vector<uint32_t> CombinedTriangles(const Mesh& mesh, int submesh)
{
    std::vector<uint32_t> out;
    mesh.GetTrianglesOfSubMesh(out, submesh);
    return out;
}

std::vector<Vector3f> CombinedNormals(const Mesh& mesh)
{
    // Sized before the call because GetNormals writes through a bare pointer and has no way to
    // grow the vector.
    std::vector<Vector3f> out(size_t(mesh.GetVertexCount()));
    mesh.GetNormals(out.data());
    return out;
}

Matrix4x4f ScaleMatrix(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetScale(Vector3f(x, y, z));
    return m;
}

Matrix4x4f TranslationMatrix(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(x, y, z));
    return m;
}
} // namespace

class MeshCombinerTests : public MeshFixture
{
protected:
    // One triangle of three vertices; normals (0, 0, 1) when asked.
    Mesh* NewTriangle(bool withNormals, const char* name = "Triangle")
    {
        Mesh* mesh = NewMesh();
        // Error messages quote the mesh name, so tests that check a message pass their own.
        mesh->SetName(name);
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
        mesh->SetVertices(positions, 3);
        // Without this step the mesh has no normals, which the combiner has to fill in when
        // another instance does have them.
        if (withNormals)
        {
            const Vector3f normals[] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
            mesh->SetNormals(normals, 3);
        }
        const uint32_t triangles[] = {0, 1, 2};
        mesh->SetIndices(triangles, 3, 0, 0);
        return mesh;
    }

    // Fields not set here keep CombineInstance's defaults; tests that need a submesh index, a
    // vertex offset or lightmap tiling set them on the result.
    CombineInstance Instance(Mesh* mesh, const Matrix4x4f& transform)
    {
        CombineInstance instance;
        instance.mesh = mesh;
        instance.transform = transform;
        return instance;
    }
};

TEST_F(MeshCombinerTests, MergedTriangles_AreAppendedWithVertexOffsets_AndPositionsTransformed)
{
    Mesh* destination = NewMesh();
    const CombineInstance instances[] = {Instance(NewTriangle(false), TranslationMatrix(0, 0, 0)),
                                         Instance(NewTriangle(false), TranslationMatrix(5, 0, 0))};
    CombineMeshes(instances, 2, *destination, true, true);

    ASSERT_EQ(destination->GetVertexCount(), 6);
    ASSERT_EQ(destination->GetSubMeshCount(), 1);
    // Three vertices precede the second triangle, so its 0, 1, 2 become 3, 4, 5.
    EXPECT_EQ(CombinedTriangles(*destination, 0), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    std::vector<Vector3f> positions(6);
    destination->GetVertices(positions.data());
    // Vertex 3 is the second instance's first corner, moved from x 0 to 5, and vertex 4 its second
    // corner, from 1 to 6. Combined x runs from 0 to 6, hence the half-size of 3 below.
    EXPECT_EQ(positions[3], Vector3f(5, 0, 0));
    EXPECT_EQ(positions[4], Vector3f(6, 0, 0));
    // The bounds were recomputed over the combined vertices.
    EXPECT_FLOAT_EQ(destination->GetBounds().m_Extent.x, 3.0f);
}

TEST_F(MeshCombinerTests, MirroredMatrix_WritesTheTriangleListBackToFront)
{
    Mesh* source = NewMesh();
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    source->SetVertices(positions, 4);
    // Two triangles are needed to tell the methods apart: turning each in place would give 2, 1,
    // 0, 3, 1, 2, while reversing the entire list puts the last triangle first.
    const uint32_t triangles[] = {0, 1, 2, 2, 1, 3};
    source->SetIndices(triangles, 6, 0, 0);
    Mesh* destination = NewMesh();
    // Negating a single axis mirrors the mesh, which flips the facing of its triangles unless
    // their winding is turned as well.
    const CombineInstance instances[] = {Instance(source, ScaleMatrix(-1, 1, 1))};
    CombineMeshes(instances, 1, *destination, true, true);
    // The last triangle (2, 1, 3) comes first as (3, 1, 2): every winding turns.
    EXPECT_EQ(CombinedTriangles(*destination, 0), (std::vector<uint32_t>{3, 1, 2, 2, 1, 0}));
}

TEST_F(MeshCombinerTests, MissingNormals_BecomeUpVectors_UntransformedByTheirMatrix)
{
    Mesh* destination = NewMesh();
    Matrix4x4f rotation;
    rotation.SetTR(Vector3f(0, 0, 0), EulerToQuaternion(Vector3f(1.5707964f, 0, 0)));
    // Both instances share the rotation, so the difference in the results comes from whether the
    // source had normals.
    const CombineInstance instances[] = {Instance(NewTriangle(false), rotation), Instance(NewTriangle(true), rotation)};
    CombineMeshes(instances, 2, *destination, true, true);
    const std::vector<Vector3f> normals = CombinedNormals(*destination);
    // Compared exactly: had the filled-in up vector been rotated by the quarter turn, it would lie
    // along z.
    EXPECT_EQ(normals[0], Vector3f(0, 1, 0));
    // The second mesh's (0, 0, 1) turns a quarter about x.
    EXPECT_NEAR(std::fabs(normals[3].y), 1.0f, 1e-5f);
    // Index 3 is the second instance's first vertex. With z near 0 and y near 1 in size, the
    // normal has moved onto the y axis; the check above leaves its sign open.
    EXPECT_NEAR(normals[3].z, 0.0f, 1e-5f);
}

TEST_F(MeshCombinerTests, NormalsFollowTheScaleKind)
{
    struct Case
    {
        const char* name;
        Matrix4x4f transform;
        float expectedLength;
    };
    // A uniform scale divides by the factor (unit length, no renormalising);
    // a non-uniform one renormalises the inverse-transpose result.
    const Case cases[] = {{"uniform 2", ScaleMatrix(2, 2, 2), 1.0f}, {"non-uniform", ScaleMatrix(1, 1, 3), 1.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh* source = NewTriangle(false);
        // Already unit length, since 0.36 + 0.64 = 1. Under the uniform scale of 2 it would come
        // out with length 2 if the factor were not divided out.
        const Vector3f normals[] = {{0, 0.6f, 0.8f}, {0, 0.6f, 0.8f}, {0, 0.6f, 0.8f}};
        source->SetNormals(normals, 3);
        Mesh* destination = NewMesh();
        const CombineInstance instances[] = {Instance(source, c.transform)};
        CombineMeshes(instances, 1, *destination, true, true);
        const Vector3f n = CombinedNormals(*destination)[0];
        EXPECT_NEAR(Magnitude(n), c.expectedLength, 1e-5f);
        // Length alone would accept a flipped normal, so the direction is checked too.
        EXPECT_GT(n.y, 0.0f);
    }
    // The non-uniform case bends the normal away from the stretched axis.
    Mesh* source = NewTriangle(false);
    const Vector3f diagonal[] = {{0, 0.6f, 0.8f}, {0, 0.6f, 0.8f}, {0, 0.6f, 0.8f}};
    source->SetNormals(diagonal, 3);
    Mesh* destination = NewMesh();
    const CombineInstance instances[] = {Instance(source, ScaleMatrix(1, 1, 3))};
    CombineMeshes(instances, 1, *destination, true, true);
    const Vector3f n = CombinedNormals(*destination)[0];
    // The inverse transpose of a (1, 1, 3) scale divides z by 3: 0.8 becomes about 0.267 while y
    // stays 0.6, so z / y falls from 1.33 to about 0.44. The ratio is compared because
    // renormalising changes both parts by the same factor.
    EXPECT_NEAR(n.z / n.y, (0.8f / 3.0f) / 0.6f, 1e-4f);
}

TEST_F(MeshCombinerTests, WithoutMatrices_PositionsAreCopied_ButLightmapTilingStillAppliesToTheSecondUVs)
{
    Mesh* source = NewTriangle(true);
    const Vector2f uv[] = {{0, 0}, {1, 0}, {0, 1}};
    source->SetUv(0, uv, 3);
    // The translation is there to be ignored: the final false in the call below switches the
    // matrices off.
    CombineInstance instance = Instance(source, TranslationMatrix(9, 9, 9));
    // The first two components scale the UVs and the last two offset them.
    instance.lightmapTilingOffset = Vector4f(0.5f, 0.25f, 0.1f, 0.2f);
    Mesh* destination = NewMesh();
    ASSERT_TRUE(CombineMeshVerticesForStaticBatching(&instance, 1, "Combined", *destination, false));

    EXPECT_STREQ(destination->GetName(), "Combined");
    std::vector<Vector3f> positions(3);
    destination->GetVertices(positions.data());
    // With the matrix applied this corner would be at (10, 9, 9).
    EXPECT_EQ(positions[1], Vector3f(1, 0, 0));
    ASSERT_TRUE(destination->HasChannel(kMeshChannelTexCoord1));
    std::vector<Vector2f> uv1(3);
    destination->GetUv(1, uv1.data());
    // The source has no second set: its first set is scaled and offset.
    EXPECT_FLOAT_EQ(uv1[1].x, 1 * 0.5f + 0.1f);
    // Corner 1 has u = 1, giving 0.5 + 0.1 = 0.6; corner 2 has v = 1, giving 0.25 + 0.2 = 0.45.
    EXPECT_FLOAT_EQ(uv1[2].y, 1 * 0.25f + 0.2f);
}

TEST_F(MeshCombinerTests, SkinnedMeshes_ConcatenateBindPoses_AndOffsetTheSecondMeshsBones)
{
    // Builds a triangle whose three vertices all follow one bone at full weight. The poses are
    // identities because their number is what matters for the bone offset.
    auto skinned = [&](int bindPoses, int bone)
    {
        Mesh* mesh = NewTriangle(false);
        std::vector<Matrix4x4f> poses(size_t(bindPoses), Matrix4x4f().SetIdentity());
        mesh->SetBindposes(poses.data(), bindPoses);
        BoneInfluence influence{};
        influence.weight[0] = 1.0f;
        influence.boneIndex[0] = bone;
        const BoneInfluence influences[] = {influence, influence, influence};
        mesh->SetBoneWeights(influences, 3);
        return mesh;
    };
    Mesh* first = skinned(3, 2);
    // Set on the first mesh alone; the combined mesh is expected to carry it over.
    first->SetRootBoneNameHash(77);
    const CombineInstance instances[] = {Instance(first, TranslationMatrix(0, 0, 0)),
                                         Instance(skinned(2, 1), TranslationMatrix(0, 0, 0))};
    Mesh* destination = NewMesh();
    CombineMeshes(instances, 2, *destination, true, true);
    EXPECT_EQ(destination->GetBindposes().size(), 5u);
    ASSERT_EQ(destination->GetSkin().size(), 6u);
    EXPECT_EQ(destination->GetSkin()[0].boneIndex[0], 2);
    // Vertex 3 opens the second mesh. Its bone 1 moves past the first mesh's three bind poses and
    // becomes 4, while the first mesh's bone 2 stays as it was.
    EXPECT_EQ(destination->GetSkin()[3].boneIndex[0], 1 + 3);
    EXPECT_EQ(destination->GetRootBoneNameHash(), 77u);
}

TEST_F(MeshCombinerTests, NullInstance_IsReported_AndLeavesItsSubmeshEmptyWhenNotMerging)
{
    LogCapture log;
    // A default CombineInstance has no mesh. Placing it in the middle shows whether later
    // instances keep their own submesh number.
    const CombineInstance instances[] = {Instance(NewTriangle(false), TranslationMatrix(0, 0, 0)), CombineInstance(),
                                         Instance(NewTriangle(false), TranslationMatrix(0, 0, 0))};
    Mesh* destination = NewMesh();
    CombineMeshes(instances, 3, *destination, false, true);
    EXPECT_EQ(log.CountOf("Combine mesh instance 1 is null."), 1);
    ASSERT_EQ(destination->GetSubMeshCount(), 3);
    EXPECT_EQ(CombinedTriangles(*destination, 0), (std::vector<uint32_t>{0, 1, 2}));
    EXPECT_EQ(destination->GetSubMesh(1).indexCount, 0u);
    // The third instance stays in submesh 2, yet its indices start at 3: the null instance takes
    // up a submesh but no vertices.
    EXPECT_EQ(CombinedTriangles(*destination, 2), (std::vector<uint32_t>{3, 4, 5}));
}

TEST_F(MeshCombinerTests, RefusedCombines_LogTheirErrorAndChangeNothing)
{
    struct Case
    {
        const char* name;
        // Selects which single condition is broken: 0 puts the destination among the sources, 1
        // locks a source, 2 locks the destination.
        int kind;
        std::string message;
    };
    const Case cases[] = {
        {"destination in the input", 0,
         "Cannot combine into a mesh that is also in the CombineInstances input: Target"},
        {"unreadable source", 1, "Cannot combine mesh that does not allow access: Locked"},
        {"unreadable destination", 2, "Cannot combine into mesh that does not allow access: Target"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts with a triangle of its own, so a refused combine can be told from one that
        // cleared or replaced the contents.
        Mesh* destination = NewTriangle(false, "Target");
        Mesh* locked = NewTriangle(false, "Locked");
        locked->SetIsReadable(c.kind != 1);
        destination->SetIsReadable(c.kind != 2);
        const CombineInstance instances[] = {
            Instance(locked, TranslationMatrix(1, 0, 0)),
            Instance(c.kind == 0 ? destination : NewTriangle(false), Matrix4x4f().SetIdentity())};
        LogCapture log;
        CombineMeshes(instances, 2, *destination, true, true);
        EXPECT_EQ(log.CountOf(c.message), 1);
        // An accepted combine of the two triangles would leave 6 vertices.
        EXPECT_EQ(destination->GetVertexCount(), 3);
        EXPECT_EQ(CombinedTriangles(*destination, 0), (std::vector<uint32_t>{0, 1, 2}));
    }
}

TEST_F(MeshCombinerTests, InvalidSubmesh_IsWarnedAndContributesNothing)
{
    LogCapture log;
    CombineInstance bad = Instance(NewTriangle(false, "Bad"), TranslationMatrix(0, 0, 0));
    // NewTriangle fills submesh 0 only, so index 4 is out of range.
    bad.subMeshIndex = 4;
    const CombineInstance instances[] = {bad, Instance(NewTriangle(false), TranslationMatrix(0, 0, 0))};
    Mesh* destination = NewMesh();
    CombineMeshes(instances, 2, *destination, true, true);
    EXPECT_EQ(log.CountOf("Submesh index 4 is invalid for mesh Bad."), 1);
    // The skipped instance adds neither indices nor vertices, so the valid triangle begins at
    // vertex 0 although it comes second.
    EXPECT_EQ(destination->GetVertexCount(), 3);
    EXPECT_EQ(CombinedTriangles(*destination, 0), (std::vector<uint32_t>{0, 1, 2}));
}

TEST_F(MeshCombinerTests, MoreVerticesThanSixteenBitIndicesReach_IsRefusedUnchanged)
{
    Mesh* big = NewMesh();
    // One copy stays within the 65536 vertices that 16-bit indices can address; two copies make
    // 80000 and do not.
    std::vector<Vector3f> positions(40000, Vector3f(0, 0, 0));
    big->SetVertices(positions.data(), int(positions.size()));
    const uint32_t triangle[] = {0, 1, 2};
    big->SetIndices(triangle, 3, 0, 0);
    const CombineInstance instances[] = {Instance(big, TranslationMatrix(0, 0, 0)),
                                         Instance(big, TranslationMatrix(1, 0, 0))};
    Mesh* destination = NewTriangle(false, "Target");
    LogCapture log;
    CombineMeshes(instances, 2, *destination, true, true);
    EXPECT_EQ(log.CountContaining("the instances hold 80000 vertices"), 1);
    // The destination still has its own triangle, so the refusal came before its vertices were
    // replaced.
    EXPECT_EQ(destination->GetVertexCount(), 3);
}

TEST_F(MeshCombinerTests, IndexHalfWithVertexOffsets_UsesEachInstancesOwnOffset)
{
    CombineInstance a = Instance(NewTriangle(false), TranslationMatrix(0, 0, 0));
    // Copied before the offsets are set, so the two instances share a mesh and differ in
    // vertexOffset alone.
    CombineInstance b = a;
    a.vertexOffset = 10;
    b.vertexOffset = 20;
    const CombineInstance instances[] = {a, b};
    Mesh* destination = NewMesh();
    std::vector<Vector3f> positions(30, Vector3f(0, 0, 0));
    // The index half writes no vertices, so the destination needs them beforehand. Thirty are
    // enough for the highest index used, 20 + 2 = 22.
    destination->SetVertices(positions.data(), 30);
    CombineMeshIndicesForStaticBatching(instances, 2, *destination, false, true);
    // Offsets summed from the vertex counts would give 0, 1, 2 and 3, 4, 5; the values 10 and 20
    // can come only from the instances. With merging off, each instance has its own submesh.
    EXPECT_EQ(CombinedTriangles(*destination, 0), (std::vector<uint32_t>{10, 11, 12}));
    EXPECT_EQ(CombinedTriangles(*destination, 1), (std::vector<uint32_t>{20, 21, 22}));
}
