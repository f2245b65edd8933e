/*
 * Drives Mesh through its public setters and checks what the getters return, what gets logged and
 * which cached values go stale. Most tests start from NewQuad, four vertices with the triangles 0
 * 1 2 and 0 2 3, make one change and read the state back. A LogCapture is created after the set-up
 * and before the call under test, so that its list holds the messages of that call. Refused calls
 * are checked twice, for their exact message and for state left as it was.
 */
#include "tests/Runtime/Mesh/MeshTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Messages are compared whole, so a changed character in Mesh fails the tests. The 65000 is part
// of the text; the count that SetVertices enforces is 65535.
const std::string kTooLarge = "Mesh.vertices is too large. A mesh may not have more than 65000 vertices.";
const std::string kTooSmall = "Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                              "referenced by the triangles array.";

std::string OutOfBounds(const char* name)
{
    return std::string("Mesh.") + name +
           " is out of bounds. The supplied array needs to be the same size as the Mesh.vertices array.";
}

std::vector<uint32_t> Triangles(const Mesh& mesh)
{
    std::vector<uint32_t> out;
    mesh.GetTriangles(out);
    return out;
}

// Counts notices and can unlink itself from inside one. The mesh therefore has to survive losing
// the current entry while it walks its users. m_UserOfMesh is dereferenced during a notice, when
// the user is still linked.
class CountingUser final : public MeshIntermediateUser
{
public:
    void OnMeshDestroyed() override
    {
        ++destroyed;
        if (unlinkOnNotice)
            m_UserOfMesh->RemoveIntermediateUser(*this);
    }
    void OnMeshBoundsChanged() override
    {
        ++boundsChanged;
        if (unlinkOnNotice)
            m_UserOfMesh->RemoveIntermediateUser(*this);
    }
    int destroyed = 0;
    int boundsChanged = 0;
    bool unlinkOnNotice = false;
};
} // namespace

using MeshTests = MeshFixture;

TEST_F(MeshTests, NewMesh_IsReadableEmptyWithOneEmptySubmesh)
{
    Mesh* mesh = NewMesh();
    EXPECT_EQ(mesh->GetVertexCount(), 0);
    EXPECT_TRUE(mesh->CanAccessFromScript());
    ASSERT_EQ(mesh->GetSubMeshCount(), 1);
    EXPECT_EQ(mesh->GetSubMesh(0).indexCount, 0u);
    EXPECT_EQ(mesh->GetBounds(), AABB::zero);
    EXPECT_EQ(mesh->GetClassID(), 43);
    EXPECT_EQ(Object::ClassIDToString(43), "Mesh");
}

TEST_F(MeshTests, SetVertices_AcceptsUpTo65535AndRefusesMoreWithItsMessage)
{
    Mesh* mesh = NewMesh();
    std::vector<Vector3f> positions(65536, Vector3f(1, 2, 3));
    LogCapture log;
    mesh->SetVertices(positions.data(), 65535);
    EXPECT_EQ(mesh->GetVertexCount(), 65535);
    EXPECT_TRUE(log.Messages().empty());
    // One vertex more than the limit is refused as a whole: the count stays at 65535 and is not
    // cut to fit. The list holds one message because the first call logged nothing.
    mesh->SetVertices(positions.data(), 65536);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{kTooLarge});
    EXPECT_EQ(mesh->GetVertexCount(), 65535);
}

TEST_F(MeshTests, SetVertices_BelowAnIndexInUseIsRefusedAndKeepsTheVertices)
{
    Mesh* mesh = NewQuad();
    // The quad's triangles use index 3, so four vertices are the fewest it can have; three would
    // leave that index dangling.
    const Vector3f fewer[] = {{5, 5, 5}, {6, 6, 6}, {7, 7, 7}};
    LogCapture log;
    mesh->SetVertices(fewer, 3);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{kTooSmall});
    std::vector<Vector3f> kept(4);
    mesh->GetVertices(kept.data());
    EXPECT_EQ(kept[0], Vector3f(0, 0, 0));
    EXPECT_EQ(kept[3], Vector3f(0, 1, 0));
}

TEST_F(MeshTests, SetVertices_GrowingKeepsOldChannelsAndGivesNewVerticesDefaults)
{
    Mesh* mesh = NewMesh();
    const Vector3f two[] = {{1, 0, 0}, {0, 1, 0}};
    mesh->SetVertices(two, 2);
    const Vector3f normals[] = {{0, 0, 1}, {0, 1, 0}};
    const ColorRGBA32 colors[] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
    const Vector2f uv[] = {{0.25f, 0.5f}, {0.75f, 1}};
    const Vector4f tangents[] = {{1, 0, 0, 1}, {0, 1, 0, -1}};
    mesh->SetNormals(normals, 2);
    mesh->SetColors32(colors, 2);
    mesh->SetUv(0, uv, 2);
    mesh->SetTangents(tangents, 2);

    const Vector3f three[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    mesh->SetVertices(three, 3);
    ASSERT_EQ(mesh->GetVertexCount(), 3);
    std::vector<Vector3f> n(3);
    std::vector<ColorRGBA32> c(3);
    std::vector<Vector2f> t(3);
    std::vector<Vector4f> g(3);
    mesh->GetNormals(n.data());
    mesh->GetColors32(c.data());
    mesh->GetUv(0, t.data());
    mesh->GetTangents(g.data());
    EXPECT_EQ(n[1], Vector3f(0, 1, 0));
    EXPECT_EQ(c[1].g, 6);
    EXPECT_EQ(t[1].x, 0.75f);
    EXPECT_EQ(g[1].w, -1.0f);
    // Vertex 2 is new. Its colour defaults to opaque white, the other channels to zero, and that
    // includes the tangent's w, which is 0 and not 1 or -1.
    EXPECT_EQ(n[2], Vector3f(0, 0, 0));
    EXPECT_EQ(c[2].r, 255);
    EXPECT_EQ(c[2].a, 255);
    EXPECT_EQ(t[2].x, 0.0f);
    EXPECT_EQ(t[2].y, 0.0f);
    EXPECT_EQ(g[2].x, 0.0f);
    EXPECT_EQ(g[2].w, 0.0f);
}

TEST_F(MeshTests, ChannelSetters_WithAnotherCountLogTheirNameAndKeepTheChannel)
{
    struct Case
    {
        const char* name;
        // A plain function pointer takes only lambdas without captures. The arrays below are
        // static for that reason: the lambdas can name them without capturing them.
        void (*set)(Mesh&, int count);
        int channel;
    };
    // Four elements, one per vertex of the quad: the setters read as many as
    // the count they are given, and the right count is tried too.
    static const Vector3f v3[4] = {};
    static const Vector4f v4[4] = {};
    static const Vector2f v2[4] = {};
    static const ColorRGBA32 c32[4] = {};
    const Case cases[] = {
        {"normals", [](Mesh& m, int n) { m.SetNormals(v3, n); }, kMeshChannelNormal},
        {"tangents", [](Mesh& m, int n) { m.SetTangents(v4, n); }, kMeshChannelTangent},
        {"uv", [](Mesh& m, int n) { m.SetUv(0, v2, n); }, kMeshChannelTexCoord0},
        {"uv2", [](Mesh& m, int n) { m.SetUv(1, v2, n); }, kMeshChannelTexCoord1},
        {"colors", [](Mesh& m, int n) { m.SetColors32(c32, n); }, kMeshChannelColor},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh* mesh = NewQuad();
        LogCapture log;
        c.set(*mesh, 3);
        EXPECT_EQ(log.Messages(), std::vector<std::string>{OutOfBounds(c.name)});
        EXPECT_FALSE(mesh->HasChannel(c.channel));
        // The right count adds the channel; a null or empty array takes it away again.
        c.set(*mesh, 4);
        EXPECT_TRUE(mesh->HasChannel(c.channel));
        // The array is not null here, so the count of 0 alone is enough to drop the channel.
        c.set(*mesh, 0);
        EXPECT_FALSE(mesh->HasChannel(c.channel));
    }
}

TEST_F(MeshTests, SetColors_ClampsAndRoundsEachComponent)
{
    Mesh* mesh = NewMesh();
    const Vector3f one[] = {{0, 0, 0}};
    mesh->SetVertices(one, 1);
    // One value for each rule: 1.2 clamps to 1 and gives 255, -0.5 clamps to 0, and 0.5 * 255 =
    // 127.5 rounds up to 128. Reading back therefore gives 128 / 255, about 0.502, not 0.5.
    const ColorRGBAf color[] = {{1.2f, -0.5f, 0.5f, 1.0f}};
    mesh->SetColors(color, 1);
    ColorRGBA32 stored;
    mesh->GetColors32(&stored);
    EXPECT_EQ(stored.r, 255);
    EXPECT_EQ(stored.g, 0);
    EXPECT_EQ(stored.b, 128);
    EXPECT_EQ(stored.a, 255);
    ColorRGBAf back;
    mesh->GetColors(&back);
    EXPECT_FLOAT_EQ(back.b, 128.0f / 255.0f);
}

TEST_F(MeshTests, Bounds_FollowTheVertexCountNotEveryAssignment)
{
    Mesh* mesh = NewQuad();
    EXPECT_EQ(mesh->GetBounds(), AABB(Vector3f(0.5f, 0.5f, 0), Vector3f(0.5f, 0.5f, 0)));
    const Vector3f moved[] = {{10, 10, 10}, {11, 10, 10}, {11, 11, 10}, {10, 11, 10}};
    // Four vertices replace four, so the bounds stay where they were, around the old positions.
    // Callers that move vertices without changing their number must call RecalculateBounds.
    mesh->SetVertices(moved, 4);
    EXPECT_EQ(mesh->GetBounds().m_Center, Vector3f(0.5f, 0.5f, 0));
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->GetBounds(), AABB(Vector3f(10.5f, 10.5f, 10), Vector3f(0.5f, 0.5f, 0)));
    EXPECT_EQ(mesh->GetSubMesh(0).localAABB, mesh->GetBounds());

    // Blend-shape deltas at full weight widen the mesh's bounds, not the submesh's.
    BlendShapeVertex delta;
    // Vertex 2 is at z = 10 and the delta lifts it to 14, so z runs from 10 to 14 and the extent
    // is 2. The delta counts although no shape or channel refers to it.
    delta.vertex = Vector3f(0, 0, 4);
    delta.index = 2;
    mesh->GetBlendShapeDataForChange().vertices.push_back(delta);
    mesh->RecalculateBounds();
    EXPECT_EQ(mesh->GetBounds().m_Extent, Vector3f(0.5f, 0.5f, 2));
    EXPECT_EQ(mesh->GetSubMesh(0).localAABB.m_Extent, Vector3f(0.5f, 0.5f, 0));
}

TEST_F(MeshTests, StreamCompression_MakesTheSettersDoNothingSilently)
{
    Mesh* mesh = NewQuad();
    mesh->SetStreamCompression(1);
    const Vector3f other[] = {{9, 9, 9}};
    LogCapture log;
    // On an uncompressed quad this call would log that three vertices are missing, and the next
    // that the normals are out of bounds. The empty log shows that compression is tested first.
    mesh->SetVertices(other, 1);
    mesh->SetNormals(other, 1);
    mesh->RecalculateNormals();
    EXPECT_TRUE(log.Messages().empty());
    EXPECT_EQ(mesh->GetVertexCount(), 4);
    EXPECT_FALSE(mesh->HasChannel(kMeshChannelNormal));
}

TEST_F(MeshTests, RecalculateNormals_WeighsByAreaAndSkipsDegenerateAndUnusedVertices)
{
    Mesh* mesh = NewMesh();
    // 0-1-2 a triangle in z = 0, 1-2-3 in x = 1 (twice the area), 4 is a
    // degenerate corner, 5 is used by no triangle.
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {1, 0, -2}, {3, 3, 3}, {7, 7, 7}};
    mesh->SetVertices(positions, 6);
    // Cross products left unnormalised carry the area: 0 1 2 gives (0, 0, 1) and 1 3 2 gives (2,
    // 0, 0). Triangle 4 4 0 has two equal corners and gives zero, so vertex 0 keeps (0, 0, 1).
    // Vertices 4 and 5 end with a zero sum, which must stay zero and not become NaN through a
    // division by its length.
    const uint32_t triangles[] = {0, 1, 2, 1, 3, 2, 4, 4, 0};
    ASSERT_TRUE(mesh->SetIndices(triangles, 9, 0, 0));
    mesh->RecalculateNormals();
    std::vector<Vector3f> normals(6);
    mesh->GetNormals(normals.data());
    EXPECT_EQ(normals[0], Vector3f(0, 0, 1));
    EXPECT_EQ(normals[3], Vector3f(1, 0, 0));
    // Vertex 1 gets (0,0,1) + (2,0,0), normalised.
    EXPECT_NEAR(normals[1].x, 2.0f / std::sqrt(5.0f), 1e-6f);
    EXPECT_NEAR(normals[1].z, 1.0f / std::sqrt(5.0f), 1e-6f);
    EXPECT_EQ(normals[4], Vector3f(0, 0, 0));
    EXPECT_EQ(normals[5], Vector3f(0, 0, 0));
}

TEST_F(MeshTests, Clear_KeepsTheChannelSetOnlyWhenAsked)
{
    for (const bool keep : {true, false})
    {
        SCOPED_TRACE(keep ? "keep layout" : "drop layout");
        Mesh* mesh = NewQuad();
        const Vector3f normals[4] = {};
        mesh->SetNormals(normals, 4);
        mesh->Clear(keep);
        EXPECT_EQ(mesh->GetVertexCount(), 0);
        // Bit 0 is the position and bit 1 the normal, so 0x03 keeps both channels in the layout
        // although no vertices are left.
        EXPECT_EQ(mesh->GetAvailableChannels(), keep ? 0x03u : 0u);
        ASSERT_EQ(mesh->GetSubMeshCount(), 1);
        EXPECT_EQ(mesh->GetTotalIndexCount(), 0);
        EXPECT_TRUE(mesh->AreIndicesDirty());
    }
}

TEST_F(MeshTests, CopyTransformed_MovesPositionsAndKeepsDirectionsUnitUnderNonUniformScale)
{
    Mesh* source = NewQuad();
    const Vector3f normals[] = {{0, 0, 1}, {1, 1, 0}, {0, 0, 1}, {0, 0, 1}};
    source->SetNormals(normals, 4);
    const Vector4f tangents[] = {{1, 0, 0, -1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
    source->SetTangents(tangents, 4);
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = 2;
    m.Get(1, 1) = 1;
    m.Get(2, 2) = 1;
    // Together with the scale this maps x to 2x + 5, so vertex 1 goes from 1 to 7. The translation
    // must not reach normals and tangents, which are directions.
    m.Get(0, 3) = 5;

    Mesh* copy = NewMesh();
    copy->CopyTransformed(*source, m);
    std::vector<Vector3f> p(4), n(4);
    std::vector<Vector4f> t(4);
    copy->GetVertices(p.data());
    copy->GetNormals(n.data());
    copy->GetTangents(t.data());
    EXPECT_EQ(p[1], Vector3f(7, 0, 0));
    // The inverse transpose halves x of (1, 1, 0) before normalising.
    EXPECT_NEAR(n[1].x, 0.5f / std::sqrt(1.25f), 1e-6f);
    EXPECT_NEAR(n[1].y, 1.0f / std::sqrt(1.25f), 1e-6f);
    EXPECT_EQ(t[0].x, 1.0f);
    EXPECT_EQ(t[0].w, -1.0f);
    EXPECT_EQ(copy->GetTotalIndexCount(), 6);
    // The bounds are taken over from the source untransformed. A caller that needs them around the
    // moved vertices has to recalculate them on the copy.
    EXPECT_EQ(copy->GetBounds(), source->GetBounds());
}

TEST_F(MeshTests, IntermediateUsers_AreToldAndMayLeaveDuringTheNotice)
{
    Mesh* mesh = NewQuad();
    CountingUser staying, leaving;
    // The first notice reaches both users, and this one leaves while it is being told. The second
    // reaches the remaining user alone, hence counts of 2 and 1.
    leaving.unlinkOnNotice = true;
    mesh->AddIntermediateUser(staying);
    mesh->AddIntermediateUser(leaving);
    mesh->RecalculateBounds();
    EXPECT_EQ(staying.boundsChanged, 1);
    EXPECT_EQ(leaving.boundsChanged, 1);
    EXPECT_EQ(leaving.m_UserOfMesh, nullptr);
    mesh->SetBounds(AABB::zero);
    EXPECT_EQ(staying.boundsChanged, 2);
    EXPECT_EQ(leaving.boundsChanged, 1);
    mesh->Cleanup();
    EXPECT_EQ(staying.destroyed, 1);
    // The user is a local variable, so it is taken off the mesh before it goes out of scope.
    mesh->RemoveIntermediateUser(staying);
}

// --- Submeshes and indices

TEST_F(MeshTests, SetIndices_RefusesBadCallsWithTheirMessagesAndChangesNothing)
{
    // Each row breaks one rule on a quad with one submesh and the indices 0 to 3: submesh 1, four
    // indices for triangles, index 4, and a null array with a count of 3. Topology 0 is the
    // triangle list.
    struct Case
    {
        const char* message;
        std::vector<uint32_t> indices;
        int submesh;
        int topology;
        bool nullIndices;
    };
    const Case cases[] = {
        {"Failed setting triangles. Submesh index is out of bounds.", {0, 1, 2}, 1, 0, false},
        {"Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
         {0, 1, 2, 3},
         0,
         0,
         false},
        {"Failed setting triangles. Some indices are referencing out of bounds vertices.", {0, 1, 4}, 0, 0, false},
        {"failed setting triangles. triangles is NULL", {0, 1, 2}, 0, 0, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        Mesh* mesh = NewQuad();
        LogCapture log;
        EXPECT_FALSE(
            mesh->SetIndices(c.nullIndices ? nullptr : c.indices.data(), int(c.indices.size()), c.submesh, c.topology));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
        EXPECT_EQ(Triangles(*mesh), (std::vector<uint32_t>{0, 1, 2, 0, 2, 3}));
    }
}

TEST_F(MeshTests, SubmeshesShareOneBufferAndLaterRunsMoveWithEarlierOnes)
{
    Mesh* mesh = NewQuad();
    const uint32_t second[] = {3, 2, 1};
    EXPECT_FALSE(mesh->SetIndices(second, 3, 1, 0));
    mesh->SetSubMeshCount(2);
    ASSERT_TRUE(mesh->SetIndices(second, 3, 1, 0));
    // Indices take 2 bytes, so the 6 of submesh 0 put this run at byte 12. Its indices 3, 2, 1
    // cover vertices 1 to 3, which gives a first vertex of 1 and a count of 3.
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 12u);
    EXPECT_EQ(mesh->GetSubMesh(1).firstVertex, 1u);
    EXPECT_EQ(mesh->GetSubMesh(1).vertexCount, 3u);

    const uint32_t nine[] = {0, 1, 2, 0, 2, 3, 1, 2, 3};
    ASSERT_TRUE(mesh->SetIndices(nine, 9, 0, 0));
    // Nine indices of 2 bytes now come first, so the run moves from byte 12 to 18 with its
    // contents unchanged.
    EXPECT_EQ(mesh->GetSubMesh(1).firstByte, 18u);
    std::vector<uint32_t> out;
    mesh->GetIndices(out, 1);
    EXPECT_EQ(out, (std::vector<uint32_t>{3, 2, 1}));
    EXPECT_EQ(mesh->GetTotalIndexCount(), 12);

    // Shrinking the count cuts the buffer at the first dropped submesh.
    mesh->SetSubMeshCount(1);
    EXPECT_EQ(mesh->GetTotalIndexCount(), 9);
    mesh->SetSubMeshCount(0);
    EXPECT_EQ(mesh->GetSubMeshCount(), 0);
    EXPECT_TRUE(Triangles(*mesh).empty());
}

TEST_F(MeshTests, TriangleViews_ConvertQuadsAndStripsAndSkipLines)
{
    struct Case
    {
        const char* name;
        int topology;
        std::vector<uint32_t> indices;
        std::vector<uint32_t> triangles;
        int primitives;
        bool logs;
    };
    // A quad becomes two triangles and counts as two primitives. In a strip every second window is
    // flipped, 1 2 3 to 2 1 3, to keep the winding. The strip 0 1 2 2 3 has the windows 0 1 2, 1 2
    // 2 and 2 2 3; two are dropped from the triangles, but the count stays 5 - 2 = 3. Five line
    // indices make 5 / 2 = 2 lines.
    const Case cases[] = {
        {"quads", 2, {0, 1, 2, 3}, {0, 1, 2, 0, 2, 3}, 2, false},
        {"strip", 1, {0, 1, 2, 3}, {0, 1, 2, 2, 1, 3}, 2, false},
        {"strip with degenerate windows", 1, {0, 1, 2, 2, 3}, {0, 1, 2}, 3, false},
        {"lines take any count", 3, {0, 1, 2, 3, 0}, {}, 2, true},
        {"points", 5, {0, 1, 2}, {}, 3, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh* mesh = NewQuad();
        ASSERT_TRUE(mesh->SetIndices(c.indices.data(), int(c.indices.size()), 0, c.topology));
        LogCapture log;
        EXPECT_EQ(Triangles(*mesh), c.triangles);
        EXPECT_EQ(log.CountOf("Failed getting triangles. Submesh topology is lines or points."), c.logs ? 1 : 0);
        EXPECT_EQ(mesh->GetPrimitiveCount(), c.primitives);
    }
}

TEST_F(MeshTests, PrimitiveCount_SumsTheSubmeshes)
{
    Mesh* mesh = NewQuad();
    mesh->SetSubMeshCount(2);
    const uint32_t strip[] = {0, 1, 2, 3, 0};
    const uint32_t list[] = {0, 1, 2, 0, 2, 3};
    // Five strip indices make 3 triangles and the six list indices make 2, together 5.
    ASSERT_TRUE(mesh->SetIndices(strip, 5, 0, 1));
    ASSERT_TRUE(mesh->SetIndices(list, 6, 1, 0));
    EXPECT_EQ(mesh->GetPrimitiveCount(), 5);
    LogCapture log;
    std::vector<uint32_t> out;
    mesh->GetTrianglesOfSubMesh(out, 2);
    mesh->GetIndices(out, 2);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Failed getting triangles. Submesh index is out of bounds.",
                                                        "Failed getting indices. Submesh index is out of bounds."}));
}

// --- Skin and blend shapes

TEST_F(MeshTests, BoneWeights_SwitchTheStreamsLayoutBothWays)
{
    Mesh* mesh = NewQuad();
    const Vector2f uv[4] = {};
    mesh->SetUv(0, uv, 4);
    // Without a skin the texture coordinates share stream 0 with the positions. Bone weights move
    // them to stream 1, and the positions are read back below to show that repacking kept the
    // data.
    EXPECT_EQ(mesh->GetVertexData().GetStream(1).channelMask, 0u);
    BoneInfluence influences[4] = {};
    for (BoneInfluence& b : influences)
        b.weight[0] = 1;
    ASSERT_TRUE(mesh->SetBoneWeights(influences, 4));
    EXPECT_EQ(mesh->GetVertexData().GetStream(1).channelMask, 1u << kMeshChannelTexCoord0);
    std::vector<Vector3f> positions(4);
    mesh->GetVertices(positions.data());
    EXPECT_EQ(positions[2], Vector3f(1, 1, 0));

    LogCapture log;
    EXPECT_FALSE(mesh->SetBoneWeights(influences, 3));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Mesh.boneWeights is out of bounds. The supplied array needs "
                                                       "to be the same size as the Mesh.vertices array."});
    EXPECT_TRUE(mesh->HasBoneInfluences());

    // Null with a count of 0 removes the weights, whereas the wrong count above was refused and
    // kept them. Stream 0 then holds bits 0 and 3 again, position and first texture coordinates.
    ASSERT_TRUE(mesh->SetBoneWeights(nullptr, 0));
    EXPECT_FALSE(mesh->HasBoneInfluences());
    EXPECT_EQ(mesh->GetVertexData().GetStream(1).channelMask, 0u);
    EXPECT_EQ(mesh->GetVertexData().GetStream(0).channelMask, 0x09u);
}

TEST_F(MeshTests, NarrowedInfluencesAndLargestBoneIndex_AreBuiltFromTheWeights)
{
    Mesh* mesh = NewMesh();
    const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
    mesh->SetVertices(positions, 3);
    // Narrowing to two bones rescales the first two weights to a sum of 1: 0.6 and 0.2 become 0.75
    // and 0.25. Narrowing to one takes the first bone number, 5 for the middle vertex.
    BoneInfluence influences[3] = {
        {{0.6f, 0.2f, 0.2f, 0}, {3, 7, 0, 0}}, {{0.5f, 0.5f, 0, 0}, {5, 1, 0, 0}}, {{0, 0, 1, 0}, {2, 4, 6, 0}}};
    ASSERT_TRUE(mesh->SetBoneWeights(influences, 3));
    const auto* two = static_cast<const BoneInfluence2*>(mesh->GetBoneWeights(2));
    ASSERT_NE(two, nullptr);
    EXPECT_FLOAT_EQ(two[0].weight[0], 0.75f);
    EXPECT_FLOAT_EQ(two[0].weight[1], 0.25f);
    EXPECT_EQ(two[0].boneIndex[1], 7);
    // First two weights of sum 0: the first bone takes the vertex.
    EXPECT_EQ(two[2].weight[0], 1.0f);
    EXPECT_EQ(two[2].weight[1], 0.0f);
    const auto* one = static_cast<const int32_t*>(mesh->GetBoneWeights(1));
    EXPECT_EQ(one[1], 5);
    EXPECT_EQ(mesh->GetBoneWeights(3), nullptr);
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 7);
    // Slot 3 of this vertex has weight 0, yet its bone number raises the maximum to 9: the weights
    // are not consulted.
    influences[1].boneIndex[3] = 9;
    mesh->SetBoneWeights(influences, 3);
    EXPECT_EQ(mesh->GetMaxBoneIndex(), 9);
    // A negative index (damaged stored weights) names no bone: no bone count may pass it.
    influences[2].boneIndex[0] = -16777216;
    mesh->SetBoneWeights(influences, 3);
    EXPECT_EQ(mesh->GetMaxBoneIndex(), std::numeric_limits<int>::max());
}

TEST_F(MeshTests, BonesBounds_TransformTheCornersOfEachWeightedVertex)
{
    Mesh* mesh = NewMesh();
    const Vector3f positions[] = {{1, 0, 0}};
    mesh->SetVertices(positions, 1);
    // Slot 1 gives bone 1 the whole weight; the other slots name bone 0 with weight 0, so its box
    // stays empty. Bone 1's pose adds 2 to y and takes the vertex to (1, 2, 0).
    BoneInfluence influence = {{0, 1, 0, 0}, {0, 1, 0, 0}};
    mesh->SetBoneWeights(&influence, 1);
    Matrix4x4f poses[2];
    poses[0].SetIdentity();
    poses[1].SetIdentity();
    poses[1].Get(1, 3) = 2;
    mesh->SetBindposes(poses, 2);

    std::vector<MinMaxAABB> boxes = mesh->GetCachedBonesBounds();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_TRUE(boxes[0].IsEmpty());
    EXPECT_EQ(boxes[1].m_Min, Vector3f(1, 2, 0));
    EXPECT_EQ(boxes[1].m_Max, Vector3f(1, 2, 0));

    // The same number of bind poses keeps the boxes until something drops them.
    BlendShapeVertex delta;
    delta.vertex = Vector3f(0, 1, 0);
    mesh->GetBlendShapeDataForChange().vertices.push_back(delta);
    // Two poses replace two, so the cached boxes stay and do not yet include the new delta.
    // SetVertices drops them even for equal positions; the rebuilt box then reaches y = 0 + 1 + 2
    // = 3.
    mesh->SetBindposes(poses, 2);
    EXPECT_EQ(mesh->GetCachedBonesBounds()[1].m_Max, Vector3f(1, 2, 0));
    mesh->SetVertices(positions, 1);
    boxes = mesh->GetCachedBonesBounds();
    EXPECT_EQ(boxes[1].m_Min, Vector3f(1, 2, 0));
    EXPECT_EQ(boxes[1].m_Max, Vector3f(1, 3, 0));
}

TEST_F(MeshTests, BlendShapeLookups_ByIndexNameAndHash)
{
    Mesh* mesh = NewQuad();
    BlendShapeData& shapes = mesh->GetBlendShapeDataForChange();
    shapes.channels.resize(2);
    shapes.channels[0].name.assign("smile", kMemDefault);
    // The hashes are set by hand and are not computed from the names, so the lookup by hash relies
    // on the stored number.
    shapes.channels[0].nameHash = 11;
    shapes.channels[1].name.assign("blink", kMemDefault);
    shapes.channels[1].nameHash = 22;
    EXPECT_STREQ(mesh->GetBlendShapeName(1), "blink");
    // An index out of range gives an empty string, not null, so the result can be used directly.
    EXPECT_STREQ(mesh->GetBlendShapeName(2), "");
    EXPECT_STREQ(mesh->GetBlendShapeName(-1), "");
    EXPECT_EQ(mesh->GetBlendShapeIndex("smile"), 0);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Smile"), -1);
    EXPECT_EQ(mesh->GetBlendShapeIndexByHash(22), 1);
    EXPECT_EQ(mesh->GetBlendShapeIndexByHash(33), -1);
    // A blend-shape channel puts the mesh on the skinning layout.
    mesh->RefreshVertexFormat();
    // Addresses are compared: the mesh refers to the shared layout object itself. This mesh has no
    // bone weights, so the channels alone bring the change.
    EXPECT_EQ(&mesh->GetStreamsLayout(), &kVertexStreamsLayoutSkinning);
}
