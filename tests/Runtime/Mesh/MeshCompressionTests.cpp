/*
 * Packs floats, integers, quaternions, whole meshes and quaternion curves, unpacks them again, and
 * checks both the stored form and the loss. The first tests drive the bit vectors directly, since
 * the mesh and curve records are made of them and take over their widths, ranges and limits. The
 * later tests compress a mesh or curve and decompress it into a second object. Records damaged by
 * hand show that counts which disagree are refused and that the target keeps what it had.
 */
#include "Runtime/Mesh/CompressedAnimationCurve.h"
#include "Runtime/Mesh/CompressedMesh.h"
#include "tests/Runtime/Mesh/MeshTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{
std::vector<float> Unpack(const PackedBitVectorFloat& packed)
{
    // The count of -1 asks for every chunk from item 0 on. With one float per chunk and a stride
    // of 4 bytes the result is a tight array, so the vector must have room for m_NumItems floats
    // first.
    std::vector<float> out(packed.m_NumItems);
    packed.UnpackFloats(out.data(), 1, 4, 0, -1);
    return out;
}
} // namespace

TEST(PackedBitVectorTests, EmptyFloatPack_HasNoItemsAndAnInvertedRange)
{
    PackedBitVectorFloat packed;
    // No chunk is read, so the null source is allowed. The minimum stays at +infinity and the
    // maximum at -infinity, and their difference, -infinity, ends up in m_Range.
    packed.PackFloats(nullptr, 2, 8, 0, 10, true);
    EXPECT_EQ(packed.m_NumItems, 0u);
    EXPECT_TRUE(packed.m_Data.empty());
    EXPECT_EQ(packed.m_Range, -std::numeric_limits<float>::infinity());
    EXPECT_EQ(packed.m_Start, std::numeric_limits<float>::infinity());
}

TEST(PackedBitVectorTests, AdjustedBitCountFollowsTheRange)
{
    struct Case
    {
        const char* name;
        std::vector<float> values;
        int base;
        int bits;
    };
    // The width is base + ceil(log2(range)), held within 1 to 32. For [0, 0.5] that is 10 - 1 = 9
    // bits, for [0, 3] it is 10 + 2 = 12, and 1e30 would ask for 16 + 100. A range of 0 has no
    // logarithm and leaves the base alone.
    const Case cases[] = {
        {"[0, 0.5] at level 2", {0, 0.25f, 0.5f}, 10, 9},
        {"[0, 3] at level 2", {0, 3, 1}, 10, 12},
        {"all equal keep the base", {0.7f, 0.7f}, 10, 10},
        // 8 + ceil(log2(1/256)) would leave no bits at all.
        {"a tiny range keeps one bit", {0, 1.0f / 256}, 8, 1},
        {"a huge range stops at 32", {0, 1e30f}, 16, 32},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PackedBitVectorFloat packed;
        packed.PackFloats(c.values.data(), 1, 4, int(c.values.size()), c.base, true);
        EXPECT_EQ(packed.m_BitSize, c.bits);
        EXPECT_EQ(packed.m_Data.size(), (c.values.size() * size_t(c.bits) + 7) / 8);
        const std::vector<float> decoded = Unpack(packed);
        // The first value of each case is also its smallest, so it gets code 0 and decodes to
        // m_Start with no rounding.
        EXPECT_EQ(decoded.front(), packed.m_Start);
    }
}

TEST(PackedBitVectorTests, DecodedFloatsStayWithinOneStepOfThePackedValues)
{
    std::mt19937 random(47);
    std::uniform_real_distribution<float> value(-20.0f, 35.0f);
    for (const int bits : {1, 6, 10, 16, 20, 24, 31, 32})
    {
        SCOPED_TRACE(bits);
        std::vector<float> values(257);
        for (float& v : values)
            v = value(random);
        // Pinning both ends makes the range 55 whatever the generator gave, so the step is known:
        // 55 / 63, about 0.87, for 6 bits, and the whole 55 for a single bit.
        values[3] = -20.0f;
        values[9] = 35.0f;
        PackedBitVectorFloat packed;
        packed.PackFloats(values.data(), 1, 4, int(values.size()), bits, false);
        const std::vector<float> decoded = Unpack(packed);
        // Worked in double because 2^32 - 1 does not fit a float's 24-bit mantissa. At 32 bits the
        // step is about 1.3e-8, far below float rounding near 35, hence the extra 1e-5 * 55 in the
        // comparison.
        const double step = double(packed.m_Range) / (std::ldexp(1.0, bits) - 1.0);
        for (size_t i = 0; i < values.size(); ++i)
            ASSERT_LE(std::fabs(double(decoded[i]) - double(values[i])), step + 1e-5 * 55.0) << "item " << i;
        // The largest value keeps the largest code, even in 32 bits.
        EXPECT_NEAR(decoded[9], 35.0f, step + 1e-4);
    }
}

TEST(PackedBitVectorTests, FloatChunksUnpackFromAnyStartItemAndNeverPastTheItems)
{
    const float pairs[] = {0, 1, 2, 3, 4, 5};
    PackedBitVectorFloat packed;
    packed.PackFloats(pairs, 2, 8, 3, 16, false);
    float out[4] = {-1, -1, -1, -1};
    // Asks for two chunks of two floats from item 4 on, but only items 4 and 5 remain. The -1
    // filled in beforehand lies outside the packed 0 to 5, so it marks a slot that was not
    // written.
    packed.UnpackFloats(out, 2, 8, 4, 2);
    EXPECT_NEAR(out[0], 4.0f, 1e-3f);
    EXPECT_NEAR(out[1], 5.0f, 1e-3f);
    // The second chunk would start past the last item: it is left alone.
    EXPECT_EQ(out[2], -1.0f);
}

TEST(PackedBitVectorTests, IntegersTakeTheBitsOfTheLargestValue)
{
    struct Case
    {
        std::vector<uint32_t> values;
        int bits;
    };
    // The largest value sets the width for all: 31 needs 5 bits, so 2 takes 5 as well. Zeros need
    // no bits, and only m_NumItems tells how many there were.
    const Case cases[] = {{{}, 0}, {{0, 0}, 0}, {{1, 0, 1}, 1}, {{31, 2, 17}, 5}, {{0xFFFFFFFFu, 5}, 32}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.bits);
        PackedBitVector packed;
        packed.PackInts(c.values.data(), c.values.size());
        EXPECT_EQ(packed.m_BitSize, c.bits);
        std::vector<uint32_t> out(packed.m_NumItems);
        packed.UnpackInts(out.data());
        EXPECT_EQ(out, c.values);
        EXPECT_TRUE(packed.IsConsistent());
    }
    // In the 16-bit form 65535 makes the codes 16 bits wide, so three take 48 bits, exactly 6
    // bytes. Dropping one byte cuts into the last code.
    const uint16_t indices[] = {65535, 0, 7};
    PackedBitVector packed;
    packed.PackInts(indices, 3);
    uint16_t out[3];
    packed.UnpackInts(out);
    EXPECT_EQ(out[0], 65535);
    EXPECT_EQ(out[2], 7);
    packed.m_Data.pop_back();
    EXPECT_FALSE(packed.IsConsistent());
}

// A record read from a file is unpacked only when its counts agree: each
// limit at its edge is taken, one past it refused.
TEST(PackedBitVectorTests, RecordsAtEachLimitAreConsistent_OnePastIsNot)
{
    enum Kind
    {
        kIntegers,
        kFloats,
        kQuaternions
    };
    struct Case
    {
        const char* what;
        Kind kind;
        UInt32 items;
        int bits;
        size_t bytes;
        bool consistent;
    };
    // The 33-bit rows carry the 13 bytes that 99 bits need, so only the width can refuse them.
    // Five 3-bit items are 15 bits and end in the second byte. Zero-bit integers take no data, so
    // the byte count cannot bound them and a limit of 2^20 items does. Zero-bit floats are refused
    // from the first item on.
    const Case cases[] = {
        {"integers of 32 bits", kIntegers, 3, 32, 12, true},
        {"integers of 33 bits", kIntegers, 3, 33, 13, false},
        {"2^20 zero-bit integers", kIntegers, 1u << 20, 0, 0, true},
        {"2^20 + 1 zero-bit integers", kIntegers, (1u << 20) + 1, 0, 0, false},
        {"integers ending on the last byte", kIntegers, 5, 3, 2, true},
        {"integers one byte short", kIntegers, 5, 3, 1, false},
        {"floats of 32 bits", kFloats, 3, 32, 12, true},
        {"floats of 33 bits", kFloats, 3, 33, 13, false},
        {"floats ending on the last byte", kFloats, 5, 3, 2, true},
        {"floats one byte short", kFloats, 5, 3, 1, false},
        {"no floats of no bits", kFloats, 0, 0, 0, true},
        {"one float of no bits", kFloats, 1, 0, 0, false},
        {"quaternions in their bytes", kQuaternions, 2, 32, 8, true},
        {"quaternions one byte short", kQuaternions, 2, 32, 7, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        bool consistent = false;
        if (c.kind == kIntegers)
        {
            PackedBitVector packed;
            packed.m_NumItems = c.items;
            packed.m_BitSize = UInt8(c.bits);
            packed.m_Data.assign(c.bytes, 0);
            consistent = packed.IsConsistent();
        }
        else if (c.kind == kFloats)
        {
            PackedBitVectorFloat packed;
            packed.m_NumItems = c.items;
            packed.m_BitSize = UInt8(c.bits);
            packed.m_Data.assign(c.bytes, 0);
            consistent = packed.IsConsistent();
        }
        else
        {
            PackedBitVectorQuat packed;
            packed.m_NumItems = c.items;
            packed.m_Data.assign(c.bytes, 0);
            consistent = packed.IsConsistent();
        }
        EXPECT_EQ(consistent, c.consistent);
    }
}

TEST(PackedBitVectorTests, QuaternionsDropTheirLargestComponent)
{
    // All three have unit length, which the format relies on: the component left out is rebuilt
    // from the other three. In the last one that is w, which comes back as sqrt(1 - 0.14), about
    // 0.927.
    const Quaternionf quaternions[] = {
        {0.5f, 0.5f, 0.5f, 0.5f}, {0.0f, -0.8f, 0.36f, 0.48f}, {0.1f, 0.2f, 0.3f, std::sqrt(1.0f - 0.14f)}};
    PackedBitVectorQuat packed;
    packed.PackQuats(quaternions, 3);
    ASSERT_EQ(packed.m_Data.size(), 12u);
    // A tie keeps the first component: x (index 0), stored positive.
    EXPECT_EQ(packed.m_Data[0] & 7, 0);
    // The second one's largest is y, negative: 1 | 4.
    EXPECT_EQ(packed.m_Data[4] & 7, 5);
    Quaternionf out[3];
    packed.UnpackQuats(out);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(out[i].x, quaternions[i].x, 0.01f);
        EXPECT_NEAR(out[i].y, quaternions[i].y, 0.01f);
        EXPECT_NEAR(out[i].z, quaternions[i].z, 0.01f);
        EXPECT_NEAR(out[i].w, quaternions[i].w, 0.01f);
    }
}

using CompressedMeshTests = MeshFixture;

TEST_F(CompressedMeshTests, WeightCodesSumTo31AndDecodeBack)
{
    struct Case
    {
        const char* name;
        BoneInfluence influence;
        std::vector<uint32_t> codes;
        std::vector<uint32_t> bones;
        float decoded[4];
    };
    // Weights are scaled by 31 and cut to integers: 0.4, 0.3 and 0.2 give 12, 9 and 6. The fourth
    // code is the rest, 31 - 27 = 4, and is not stored, though its bone is. Two halves make 15 and
    // 16, because the sum has to reach 31. With no weight at all the first bone takes the whole
    // 31.
    const Case cases[] = {
        {"two halves", {{0.5f, 0.5f, 0, 0}, {3, 8, 0, 0}}, {15, 16}, {3, 8}, {15 / 31.f, 16 / 31.f, 0, 0}},
        {"four weights",
         {{0.4f, 0.3f, 0.2f, 0.1f}, {1, 2, 3, 4}},
         {12, 9, 6},
         {1, 2, 3, 4},
         {12 / 31.f, 9 / 31.f, 6 / 31.f, 4 / 31.f}},
        {"all zero", {{0, 0, 0, 0}, {6, 0, 0, 0}}, {31}, {6}, {1, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh* mesh = NewMesh();
        const Vector3f position[] = {{1, 2, 3}};
        mesh->SetVertices(position, 1);
        mesh->SetBoneWeights(&c.influence, 1);
        CompressedMesh packed;
        packed.Compress(*mesh, 2);
        std::vector<uint32_t> codes(packed.m_Weights.m_NumItems), bones(packed.m_BoneIndices.m_NumItems);
        packed.m_Weights.UnpackInts(codes.data());
        packed.m_BoneIndices.UnpackInts(bones.data());
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(bones, c.bones);

        Mesh* back = NewMesh();
        ASSERT_TRUE(packed.Decompress(*back));
        ASSERT_EQ(back->GetSkin().size(), 1u);
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ(back->GetSkin()[0].weight[k], c.decoded[k]) << "slot " << k;
        EXPECT_EQ(back->GetSkin()[0].boneIndex[0], int(c.bones[0]));
    }
}

TEST_F(CompressedMeshTests, MeshRoundTripsWithinItsLevelsPrecision)
{
    Mesh* mesh = NewQuad();
    const Vector3f normals[] = {{0, 0, 1}, {0.6f, 0, -0.8f}, {1, 0, 0}, {0, 0.6f, 0.8f}};
    const Vector4f tangents[] = {{1, 0, 0, 1}, {0, 1, 0, -1}, {0, 0.6f, -0.8f, 1}, {0.8f, 0, 0.6f, -1}};
    const ColorRGBA32 colors[] = {{1, 2, 3, 4}, {250, 251, 252, 253}, {0, 0, 0, 0}, {255, 255, 255, 255}};
    const Vector2f uv0[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const Vector2f uv1[] = {{0.5f, 0.5f}, {2, 0}, {2, 2}, {0, 2}};
    mesh->SetNormals(normals, 4);
    mesh->SetTangents(tangents, 4);
    mesh->SetColors32(colors, 4);
    mesh->SetUv(0, uv0, 4);
    mesh->SetUv(1, uv1, 4);

    CompressedMesh packed;
    packed.Compress(*mesh, 1);
    // Four vertices with two UV sets of two floats make 16 items. Tangents keep two signs per
    // vertex, one to rebuild z and one for w, so w must come back exact.
    EXPECT_EQ(packed.m_UV.m_NumItems, 16u);
    EXPECT_EQ(packed.m_TangentSigns.m_NumItems, 8u);
    Mesh* back = NewMesh();
    ASSERT_TRUE(packed.Decompress(*back));
    ASSERT_EQ(back->GetVertexCount(), 4);
    EXPECT_EQ(back->GetAvailableChannels(), 0x3Fu);
    std::vector<Vector3f> p(4), n(4);
    std::vector<Vector4f> t(4);
    std::vector<ColorRGBA32> c(4);
    std::vector<Vector2f> a(4), b(4);
    back->GetVertices(p.data());
    back->GetNormals(n.data());
    back->GetTangents(t.data());
    back->GetColors32(c.data());
    back->GetUv(0, a.data());
    back->GetUv(1, b.data());
    for (int i = 0; i < 4; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_NEAR(p[i].x, i == 1 || i == 2 ? 1.0f : 0.0f, 1e-5f);
        EXPECT_NEAR(n[i].z, normals[i].z, 0.02f);
        EXPECT_NEAR(t[i].z, tangents[i].z, 0.02f);
        EXPECT_EQ(t[i].w, tangents[i].w);
        EXPECT_EQ(c[i].g, colors[i].g);
        EXPECT_NEAR(a[i].y, uv0[i].y, 1e-4f);
        EXPECT_NEAR(b[i].x, uv1[i].x, 1e-4f);
    }
    EXPECT_EQ(back->GetIndexBuffer(), mesh->GetIndexBuffer());
}

TEST_F(CompressedMeshTests, ANormalWithZeroZDecodesToNegativeZero)
{
    Mesh* mesh = NewMesh();
    const Vector3f position[] = {{0, 0, 0}, {1, 0, 0}};
    const Vector3f normal[] = {{1, 0, 0}, {0, 0, 1}};
    mesh->SetVertices(position, 2);
    mesh->SetNormals(normal, 2);
    CompressedMesh packed;
    packed.Compress(*mesh, 2);
    Mesh* back = NewMesh();
    ASSERT_TRUE(packed.Decompress(*back));
    Vector3f decoded[2];
    back->GetNormals(decoded);
    // z is rebuilt from x and y as a square root and then given its stored sign, and a z of 0 does
    // not count as positive. Since -0.0f equals 0.0f, this comparison accepts both; only signbit
    // tells them apart.
    EXPECT_EQ(decoded[0].z, 0.0f);
    EXPECT_TRUE(std::signbit(decoded[0].z));
    EXPECT_GT(decoded[1].z, 0.99f);
}

TEST_F(CompressedMeshTests, SecondUvSetWithoutTheFirstIsDroppedWithItsError)
{
    Mesh* mesh = NewQuad();
    const Vector2f uv[4] = {};
    mesh->SetUv(1, uv, 4);
    LogCapture log;
    CompressedMesh packed;
    packed.Compress(*mesh, 3);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Mesh compression doesn't work on Meshes wich only have a UV1 "
                                                       "channel but no UV0 channel. UVs will be dropped."});
    // Only the UVs are given up. The positions are still packed, at level 3 with 10 bits over the
    // quad's range of 1, in steps of 1 / 1023.
    EXPECT_TRUE(packed.m_UV.IsEmpty());
    EXPECT_EQ(packed.m_Vertices.m_BitSize, 10);
}

TEST_F(CompressedMeshTests, RecordsWhoseCountsDoNotFitAreRefusedAndLeaveTheMeshEmpty)
{
    struct Case
    {
        const char* name;
        void (*damage)(CompressedMesh&);
    };
    // The quad's 4 vertices make 12 position floats and 8 normal floats, two per normal, so 10
    // would mean a fifth normal. All-zero weights store one code and one bone per vertex, which
    // makes 2 codes or 1 bone too few.
    const Case cases[] = {
        {"bit size above 32", [](CompressedMesh& m) { m.m_Vertices.m_BitSize = 40; }},
        {"data shorter than its items", [](CompressedMesh& m) { m.m_Vertices.m_Data.resize(3); }},
        {"positions not in threes", [](CompressedMesh& m) { m.m_Vertices.m_NumItems = 11; }},
        {"more normals than vertices", [](CompressedMesh& m) { m.m_Normals.m_NumItems = 10; }},
        {"fewer normal signs", [](CompressedMesh& m) { m.m_NormalSigns.m_NumItems = 2; }},
        {"colours of another count", [](CompressedMesh& m) { m.m_Colors.m_NumItems = 3; }},
        {"weights for too few vertices", [](CompressedMesh& m) { m.m_Weights.m_NumItems = 2; }},
        {"too few bone indices", [](CompressedMesh& m) { m.m_BoneIndices.m_NumItems = 1; }},
        {"indices wider than 16 bits", [](CompressedMesh& m) { m.m_Triangles.m_BitSize = 17; }},
        {"float items of no bits",
         [](CompressedMesh& m)
         {
             // These are 2^20 matrices of 16 floats. At zero bits each they need no data, so a
             // check of the byte count alone would accept them.
             m.m_BindPoses.m_NumItems = 16u << 20;
             m.m_BindPoses.m_BitSize = 0;
         }},
        {"zero-bit indices by the million",
         [](CompressedMesh& m)
         {
             m.m_Triangles.m_NumItems = (1u << 20) + 1;
             m.m_Triangles.m_BitSize = 0;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Mesh* mesh = NewQuad();
        const Vector3f normals[4] = {{0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
        const ColorRGBA32 colors[4] = {};
        mesh->SetNormals(normals, 4);
        mesh->SetColors32(colors, 4);
        BoneInfluence influences[4] = {};
        mesh->SetBoneWeights(influences, 4);
        CompressedMesh packed;
        packed.Compress(*mesh, 2);
        ASSERT_TRUE(packed.IsConsistent());
        c.damage(packed);
        Mesh* back = NewMesh();
        LogCapture log;
        EXPECT_FALSE(packed.Decompress(*back));
        EXPECT_EQ(log.CountContaining("compressed mesh record is damaged"), 1);
        EXPECT_EQ(back->GetVertexCount(), 0);
        EXPECT_EQ(back->GetTotalIndexCount(), 0);
        EXPECT_FALSE(back->HasBoneInfluences());
    }
}

// The compressed record's positions come in threes, one vertex each, and no
// more vertices than 16-bit indices reach.
TEST_F(CompressedMeshTests, VertexCountUpToTheLargestSixteenBitIndexDecompresses_OnePastIsRefused)
{
    for (const uint32_t vertices : {uint32_t(Mesh::kMaxVertexCount), uint32_t(Mesh::kMaxVertexCount) + 1})
    {
        SCOPED_TRACE(vertices);
        CompressedMesh packed;
        // Built by hand from one-bit codes that are all 0, with just enough bytes for them, so the
        // two passes differ in the vertex count alone. The other vectors stay empty, which means
        // absent data and not damage.
        packed.m_Vertices.m_NumItems = 3 * vertices;
        packed.m_Vertices.m_BitSize = 1;
        packed.m_Vertices.m_Range = 1.0f;
        packed.m_Vertices.m_Data.assign((3 * size_t(vertices) + 7) / 8, 0);
        Mesh* back = NewMesh();
        LogCapture log;
        const bool fits = vertices <= uint32_t(Mesh::kMaxVertexCount);
        EXPECT_EQ(packed.Decompress(*back), fits);
        EXPECT_EQ(back->GetVertexCount(), fits ? int(vertices) : 0);
        EXPECT_EQ(log.CountContaining("compressed mesh record is damaged"), fits ? 0 : 1);
    }
}

namespace
{
// Builds keys that turn about y in steps of 0.3, as (0, sin a, 0, cos a), which keeps them at the
// unit length the packed form needs. The in and out slopes of a key are equal, and the two wrap
// modes differ so that swapped ends would show.
AnimationCurveQuat QuatCurve(std::initializer_list<float> times)
{
    AnimationCurveQuat curve;
    float angle = 0.0f;
    for (const float time : times)
    {
        KeyframeTpl<Quaternionf> key(time, Quaternionf(0, std::sin(angle), 0, std::cos(angle)));
        key.inSlope = key.outSlope = Quaternionf(0, 0.5f, 0, -0.25f);
        curve.AddKey(key);
        angle += 0.3f;
    }
    curve.SetPreInfinity(kCurveWrapRepeat);
    curve.SetPostInfinity(kCurveWrapPingPong);
    return curve;
}
} // namespace

TEST(CompressedAnimationCurveTests, TimesAreDeltasInHundredthsFromTheEarliestKeyOrZero)
{
    struct Case
    {
        std::initializer_list<float> times;
        std::vector<uint32_t> deltas;
        std::vector<float> decoded;
    };
    // The origin is the first key's time or 0, whichever is earlier. Keys at -1, 0 and 0.25 give
    // deltas 0, 100 and 25, and decoding adds them up from 0, so they come back as 0, 1 and 1.25.
    // With a first key at 0.5 the first delta is 50.
    const Case cases[] = {{{0, 0.5f, 1.0f}, {0, 50, 50}, {0, 0.5f, 1.0f}},
                          {{-1, 0, 0.25f}, {0, 100, 25}, {0, 1, 1.25f}},
                          {{0.5f, 2}, {50, 150}, {0.5f, 2}}};
    for (const Case& c : cases)
    {
        CompressedAnimationCurve packed;
        packed.CompressQuatCurve("Root/Arm", QuatCurve(c.times));
        std::vector<uint32_t> deltas(packed.m_Times.m_NumItems);
        packed.m_Times.UnpackInts(deltas.data());
        EXPECT_EQ(deltas, c.deltas);
        AnimationCurveQuat back;
        ASSERT_TRUE(packed.DecompressQuatCurve(back));
        ASSERT_EQ(back.GetKeyCount(), int(c.decoded.size()));
        for (size_t i = 0; i < c.decoded.size(); ++i)
            EXPECT_FLOAT_EQ(back.GetKey(int(i)).time, c.decoded[i]);
        EXPECT_EQ(back.GetPreInfinity(), kCurveWrapRepeat);
        EXPECT_EQ(back.GetPostInfinity(), kCurveWrapPingPong);
        EXPECT_EQ(packed.m_Path, "Root/Arm");
    }
}

TEST(CompressedAnimationCurveTests, SlopesAreStoredOnceUnlessOneKeyDiffers)
{
    AnimationCurveQuat curve = QuatCurve({0, 1, 2});
    CompressedAnimationCurve same;
    same.CompressQuatCurve("a", curve);
    EXPECT_EQ(same.m_Slopes.m_NumItems, 12u);
    // One component of one key is enough to double the record: 3 keys * 4 components = 12 shared
    // slopes become 24, with in and out apart for all three keys.
    curve.GetKeys()[2].outSlope.z = 1.0f;
    CompressedAnimationCurve differing;
    differing.CompressQuatCurve("a", curve);
    EXPECT_EQ(differing.m_Slopes.m_NumItems, 24u);
    AnimationCurveQuat back;
    ASSERT_TRUE(differing.DecompressQuatCurve(back));
    // The slopes now span -0.25 to 1, so 1.5 / 63 is a little more than one step of a 6-bit code.
    // The in slope of the same key must stay near 0, or the two sets were mixed up.
    EXPECT_NEAR(back.GetKey(2).outSlope.z, 1.0f, 1.5f / 63);
    EXPECT_NEAR(back.GetKey(2).inSlope.z, 0.0f, 1.5f / 63);
    EXPECT_NEAR(back.GetKey(1).value.y, std::sin(0.3f), 0.01f);
    EXPECT_NEAR(back.GetKey(1).value.w, std::cos(0.3f), 0.01f);
}

TEST(CompressedAnimationCurveTests, RecordsWithTooFewValuesOrSlopesAreRefused)
{
    for (const int damage : {0, 1, 2})
    {
        SCOPED_TRACE(damage);
        CompressedAnimationCurve packed;
        // Three keys need 3 values and at least 12 slopes. The damage takes away one value, takes
        // away one slope, or makes the times 33 bits wide.
        packed.CompressQuatCurve("a", QuatCurve({0, 1, 2}));
        if (damage == 0)
            packed.m_Values.m_NumItems = 2;
        else if (damage == 1)
            packed.m_Slopes.m_NumItems = 11;
        else
            packed.m_Times.m_BitSize = 33;
        // The target starts with one key, so a refusal that had cleared or partly filled it would
        // show in the count.
        AnimationCurveQuat back = QuatCurve({5});
        EXPECT_FALSE(packed.DecompressQuatCurve(back));
        EXPECT_EQ(back.GetKeyCount(), 1);
    }
}
