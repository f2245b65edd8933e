// The memory stream, the extraction of a mesh's collision data, and the
// cooking of it into kit meshes.
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Physics/CollisionMeshCooking.h"
#include "Runtime/Physics/Kit/KitMeshes.h"
#include "Runtime/Physics/MemoryStream.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

#include <cstring>
#include <memory>

using CollisionMeshCookingTests = PhysicsFixture;

namespace
{
// For calls with scale class 0, where the matrix has no effect on the cooked points.
Matrix4x4f Identity()
{
    Matrix4x4f identity;
    identity.SetIdentity();
    return identity;
}
} // namespace

// A store of 5,000 bytes into an empty stream is over four kilobytes, so it gets 2 * 5,000 =
// 10,000 at once. A store of 4 bytes gets the minimum of 4,096.
TEST(MemoryStreamTests, Growth_IsFourKilobytesOrTwiceTheStore_AndHappensAtExactlyFull)
{
    MemoryStream big(nullptr, 0);
    std::vector<uint8_t> bytes(5000, 7);
    big.StoreBuffer(bytes.data(), uint32_t(bytes.size()));
    EXPECT_EQ(big.GetCapacity(), 10000u) << "one step of twice the store";
    EXPECT_EQ(big.GetSize(), 5000u);

    MemoryStream small(nullptr, 0);
    small.StoreDword(1);
    EXPECT_EQ(small.GetCapacity(), 4096u);
    // 4,092 more bytes reach the capacity exactly: the stream grows first.
    std::vector<uint8_t> rest(4092, 1);
    small.StoreBuffer(rest.data(), uint32_t(rest.size()));
    EXPECT_EQ(small.GetCapacity(), 8192u);
    EXPECT_EQ(small.GetSize(), 4096u);
    // The first value must survive the move to the larger store.
    EXPECT_EQ(small.ReadDword(), 1u);
}

// A read that does not fit is refused whole: the position stays where it was, so the two bytes
// that a dword could not use are still there for the word read afterwards.
TEST(MemoryStreamTests, ReadsPastTheCapacity_ReadNothingAndAnswerZero)
{
    const uint8_t data[2] = {0xAB, 0xCD};
    MemoryStream stream(data, 2);
    EXPECT_FALSE(stream.OwnsBuffer());
    EXPECT_EQ(stream.ReadDword(), 0u);
    EXPECT_EQ(stream.GetReadPosition(), 0u);
    // A marker value: ReadBuffer must leave the destination alone, not fill it with zeros.
    uint32_t untouched = 0x12345678;
    stream.ReadBuffer(&untouched, 4);
    EXPECT_EQ(untouched, 0x12345678u);
    // Low byte first: 0xAB, then 0xCD, reads as 0xCDAB. This uses up both bytes, so the next read
    // answers 0.
    EXPECT_EQ(stream.ReadWord(), 0xCDABu);
    EXPECT_EQ(stream.ReadByte(), 0u);
    // A stream over caller memory never writes it.
    stream.StoreDword(0);
    EXPECT_EQ(data[0], 0xAB);
    // GetSize counts what was stored, not the two bytes the stream was given.
    EXPECT_EQ(stream.GetSize(), 0u);
}

// Values are packed with no type tags or padding, 15 bytes in all, so a reader must ask for the
// same types in the same order as they were stored. The word already sits at the odd offset 1.
TEST(MemoryStreamTests, StoredValues_ReadBackInOrder_WithoutFraming)
{
    MemoryStream stream(nullptr, 0);
    stream.StoreByte(3).StoreWord(0x1234).StoreFloat(2.5f).StoreDouble(-0.25);
    EXPECT_EQ(stream.GetSize(), 1u + 2u + 4u + 8u);
    EXPECT_EQ(stream.ReadByte(), 3);
    EXPECT_EQ(stream.ReadWord(), 0x1234);
    EXPECT_FLOAT_EQ(stream.ReadFloat(), 2.5f);
    EXPECT_DOUBLE_EQ(stream.ReadDouble(), -0.25);
}

namespace
{
struct ExtractionCase
{
    const char* name;
    std::vector<Vector3f> positions;
    // One index list for each submesh; extraction joins them into a single triangle list.
    std::vector<std::vector<uint32_t>> submeshes;
    // 0 is a triangle list and 1 a strip.
    int topology;
    // Indices into the welded points, not into the positions above.
    std::vector<uint16_t> expectedIndices;
    size_t expectedVertices;
};
} // namespace

TEST_F(CollisionMeshCookingTests, Extraction_TakesTrianglesAndStripsAndWeldsEqualPoints)
{
    // In the joint case the windows (1 2 2), (2 2 2) and (2 2 1) repeat an index and are dropped,
    // but they still count for parity: (2 1 3) is the fifth window, an even one, and keeps its
    // order. In the welding case point 3 equals point 1, so the second submesh's 2 3 0 becomes 2 1
    // 0.
    const ExtractionCase cases[] = {
        {"a triangle list", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}}, 0, {0, 1, 2}, 3},
        // (0 1 2) and, odd, (2 1 3): the strip's parity turns the second triangle.
        {"a quad strip", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {{0, 1, 2, 3}}, 1, {0, 1, 2, 2, 1, 3}, 4},
        {"a strip with a degenerate joint",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}},
         {{0, 1, 2, 2, 2, 1, 3}},
         1,
         {0, 1, 2, 2, 1, 3},
         4},
        {"two points at one place become one",
         {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 0, 0}},
         {{0, 1, 2}, {2, 3, 0}},
         0,
         {0, 1, 2, 2, 1, 0},
         3},
    };
    for (const ExtractionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh* mesh = NewMesh(c.positions, c.submeshes, c.topology);
        // Declared inside the loop, so each case starts with empty outputs.
        dynamic_array<Vector3f> vertices;
        dynamic_array<uint16_t> indices;
        dynamic_array<uint16_t> remap;
        ASSERT_TRUE(ExtractCollisionData(*mesh, vertices, indices, remap));
        EXPECT_EQ(std::vector<uint16_t>(indices.begin(), indices.end()), c.expectedIndices);
        EXPECT_EQ(vertices.size(), c.expectedVertices);
    }
}

TEST_F(CollisionMeshCookingTests, Extraction_RefusesLinesAndMeshesTheCPUCannotRead_WithTheirErrors)
{
    dynamic_array<Vector3f> vertices;
    dynamic_array<uint16_t> indices;
    dynamic_array<uint16_t> remap;
    Mesh* lines = NewMesh({{0, 0, 0}, {1, 0, 0}}, {{0, 1}}, 3);
    {
        // Each capture lives in its own block, so a count covers the messages of one mesh only.
        LogCapture log;
        EXPECT_FALSE(ExtractCollisionData(*lines, vertices, indices, remap));
        // Counted before CreateKitMesh is given the same mesh, so the one message is from the
        // extraction alone.
        EXPECT_EQ(log.CountContaining("Failed to extract collision data: non-triangle mesh."), 1);
        EXPECT_EQ(CreateKitMesh(*lines, false, Identity(), 0), nullptr);
    }
    Mesh* hidden = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    // The triangle itself is valid, which leaves the readable flag as the only ground for refusal.
    hidden->SetIsReadable(false);
    {
        LogCapture log;
        EXPECT_FALSE(ExtractCollisionData(*hidden, vertices, indices, remap));
        EXPECT_EQ(log.CountContaining(
                      "CollisionMeshData couldn't be created because the mesh has been marked as non-accessible"),
                  1);
    }
    Mesh* empty = NewMesh({}, {{}});
    LogCapture quiet;
    EXPECT_FALSE(ExtractCollisionData(*empty, vertices, indices, remap));
    EXPECT_TRUE(quiet.Entries().empty()) << "a mesh without vertices is refused silently";
}

TEST_F(CollisionMeshCookingTests, OneTriangle_CooksAsTwoEqualTriangles)
{
    Mesh* mesh = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    auto* kitMesh = static_cast<KitTriangleMesh*>(CreateKitMesh(*mesh, false, Identity(), 0));
    ASSERT_NE(kitMesh, nullptr);
    // Must hold before the comparison below, which reads six indices.
    ASSERT_EQ(kitMesh->GetTriangleCount(), 2);
    EXPECT_EQ(std::memcmp(kitMesh->GetTriangles(), kitMesh->GetTriangles() + 3, 3 * sizeof(uint16_t)), 0);
    // The mesh has to be handed back to the SDK; its count then returns to 0.
    PhysicsManager::GetSDK()->ReleaseTriangleMesh(kitMesh);
    EXPECT_EQ(PhysicsManager::GetSDK()->GetTriangleMeshCount(), 0);
}

// The scale class, not the matrix, decides whether scale is baked in. With class 6 the point (1,
// 0, 0) becomes (-2, 0, 0); with class 0 and the same matrix it stays. One negative axis mirrors
// the triangle, so 0 1 2 is stored as 0 2 1 to keep it facing outward the same way.
TEST_F(CollisionMeshCookingTests, ScaleClass_BakesTheMatrixIn_AndAnOddNegativeScaleTurnsTheTriangles)
{
    Mesh* mesh = NewMesh({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
    Matrix4x4f scale;
    scale.SetScale(Vector3f(-2.0f, 3.0f, 1.0f));
    // The two values are bits and are passed together, as 6.
    constexpr int kNonUniformOddNegative = 2 | 4;
    auto* kitMesh = static_cast<KitTriangleMesh*>(CreateKitMesh(*mesh, false, scale, kNonUniformOddNegative));
    ASSERT_NE(kitMesh, nullptr);
    ExpectVectorNear(kitMesh->GetVertices()[1], Vector3f(-2, 0, 0), 0.0f);
    ExpectVectorNear(kitMesh->GetVertices()[2], Vector3f(0, 3, 0), 0.0f);
    // The mirror turned the winding round; the kit turned it back.
    EXPECT_EQ(kitMesh->GetTriangles()[0], 0);
    EXPECT_EQ(kitMesh->GetTriangles()[1], 2);
    EXPECT_EQ(kitMesh->GetTriangles()[2], 1);
    // Scale class 0 ignores the matrix.
    auto* plain = static_cast<KitTriangleMesh*>(CreateKitMesh(*mesh, false, scale, 0));
    ASSERT_NE(plain, nullptr);
    ExpectVectorNear(plain->GetVertices()[1], Vector3f(1, 0, 0), 0.0f);
}

TEST_F(CollisionMeshCookingTests, Convex_CooksTheHullOfThePoints)
{
    // A box with a point inside it: the hull has the eight corners only.
    Mesh* box = NewBoxMesh(Vector3f(1, 2, 3));
    std::unique_ptr<MemoryStream> stream(CookToNewStream(*box, true));
    ASSERT_GT(stream->GetSize(), 0u);
    // The cast relies on the convex flag: it must match both the flag used for cooking and the
    // type cast to.
    auto* hull = static_cast<KitConvexMesh*>(CreateKitMeshFromStream(true, *stream));
    ASSERT_NE(hull, nullptr);
    EXPECT_EQ(hull->GetVertexCount(), 8);
    // The box is given by half extents, so its sides are 2, 4 and 6 and its volume 48.
    EXPECT_NEAR(hull->GetVolume(), 2.0f * 4.0f * 6.0f, 1e-3f);
    // A triangle mesh's stream is no convex one.
    std::unique_ptr<MemoryStream> triangles(CookToNewStream(*box, false));
    // Opened after the cooking, so that only messages from loading are counted.
    LogCapture log;
    EXPECT_EQ(CreateKitMeshFromStream(true, *triangles), nullptr);
    EXPECT_EQ(log.CountContaining("The cooked mesh is not convex"), 1);
}

// A failed cooking still gives a stream that the caller owns, so callers must look at the size; a
// null check would not notice the failure.
TEST_F(CollisionMeshCookingTests, CookToNewStream_IsEmptyWhenCookingFails)
{
    Mesh* lines = NewMesh({{0, 0, 0}, {1, 0, 0}}, {{0, 1}}, 3);
    LogCapture log;
    std::unique_ptr<MemoryStream> stream(CookToNewStream(*lines, false));
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(stream->OwnsBuffer());
    EXPECT_EQ(stream->GetSize(), 0u);
}

namespace
{
// A cooked stream's bytes, to damage.
std::vector<uint8_t> CookedBytes(Mesh& mesh, bool convex)
{
    std::unique_ptr<MemoryStream> stream(CookToNewStream(mesh, convex));
    // Copied out because the stream goes at the end of this function and its buffer with it.
    return std::vector<uint8_t>(stream->GetBuffer(), stream->GetBuffer() + stream->GetSize());
}

// Overwrites four bytes in place and does not grow the vector, so at + 4 must not pass its size.
// The memcpy allows any alignment.
void PutWord(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    std::memcpy(bytes.data() + at, &value, sizeof(value));
}
} // namespace

TEST_F(CollisionMeshCookingTests, DamagedStreams_AreRefusedWithTheirError_AndMakeNoMesh)
{
    Mesh* box = NewBoxMesh(Vector3f(1, 1, 1));
    const std::vector<uint8_t> good = CookedBytes(*box, false);
    // The offsets below rest on this layout: a header of 24 bytes with the point count at 16 and
    // the triangle count at 20, then 8 points of 12 bytes, then 12 triangles of 6 bytes from
    // offset 120, 192 bytes in all. If the format changes, this stops the test before the damage
    // lands in the wrong place.
    ASSERT_EQ(good.size(), 24u + 8u * 12u + 12u * 6u);
    struct Damage
    {
        const char* what;
        // When false, the row only shortens the stream, and at and value are not used.
        bool write;
        size_t at;
        uint32_t value;
        // The number of bytes left after the cut; the full size means no cut.
        size_t keep;
        const char* error;
    };
    // The triangle count 0x7FFFFFFF times 6 bytes does not fit in 32 bits, so the size check must
    // not wrap. The index row writes 8 where 7 is the last valid point; its upper half also sets
    // the triangle's second index to 0. 0x7FC00000 is a float NaN, put in the first point's x.
    const Damage damages[] = {
        {"another magic", true, 0, 0x11111111u, good.size(), "The stream holds no cooked mesh"},
        {"a later version", true, 4, 2, good.size(), "The stream holds no cooked mesh"},
        {"more points than the stream holds", true, 16, 1000000, good.size(), "counts do not fit"},
        {"more triangles than the stream holds", true, 20, 0x7FFFFFFFu, good.size(), "counts do not fit"},
        {"no triangles", true, 20, 0, good.size(), "counts do not fit"},
        {"a cut stream", false, 0, 0, good.size() - 1, "counts do not fit"},
        {"a header cut short", false, 0, 0, 10, "The stream holds no cooked mesh"},
        {"an index past the points", true, 24 + 8 * 12, 8, good.size(), "an index past its points"},
        {"a point that is not finite", true, 24, 0x7FC00000u, good.size(), "not finite"},
    };
    for (const Damage& damage : damages)
    {
        SCOPED_TRACE(damage.what);
        // A fresh copy for each row, so that damage does not add up.
        std::vector<uint8_t> bytes = good;
        if (damage.write)
            PutWord(bytes, damage.at, damage.value);
        bytes.resize(damage.keep);
        // The stream reads straight from the vector without owning it, so bytes must outlive it
        // and not be resized from here on.
        MemoryStream stream(bytes.data(), uint32_t(bytes.size()));
        LogCapture log;
        EXPECT_EQ(CreateKitMeshFromStream(false, stream), nullptr);
        EXPECT_EQ(log.CountContaining(damage.error), 1);
    }
    // Checked once after all the rows: a mesh left behind by any refusal would show here.
    EXPECT_EQ(PhysicsManager::GetSDK()->GetTriangleMeshCount(), 0);
}
