/*
 * Checks the sprite vertex writers, which transform positions and pack them with one constant
 * colour and eight copied bytes per vertex. RandomSprites makes the packed input and keeps the
 * positions beside it, so ExpectPoint can recompute each transformed point and compare it exactly.
 * One table-driven test walks the three fixed layouts; the others cover empty ranges and the
 * scalar writer, which takes its own stride and copy pointer.
 */
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/WriteSpriteVertices.h"
#include "tests/Runtime/foundation/math/RandomMathValues.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace
{
constexpr std::uint8_t kGuard = 0xEE;
// The four bytes all differ, so a swapped byte order would show.
constexpr std::uint32_t kColor = 0x80FF4020u;

float ReadFloat(const std::uint8_t* p)
{
    float f;
    std::memcpy(&f, p, sizeof(f));
    return f;
}

// Packed sprite vertices together with the positions they were built from. Entry i of positions
// belongs to the vertex at byte i * kSpriteInputStride, and count is the number of both.
struct SpriteInput
{
    std::vector<std::uint8_t> bytes;
    std::vector<Vector3f> positions;
    int count;
};

SpriteInput RandomSprites(RandomMathValues& random, int count)
{
    SpriteInput input{std::vector<std::uint8_t>(count * kSpriteInputStride), {}, count};
    for (int i = 0; i < count; ++i)
    {
        const Vector3f p = random.Vector();
        const float uv[2] = {random.Float(0, 1), random.Float(0, 1)};
        // The copy relies on Vector3f being three packed floats, 12 bytes, so that the two texture
        // coordinates follow at byte 12.
        std::memcpy(&input.bytes[i * kSpriteInputStride], &p, sizeof(p));
        std::memcpy(&input.bytes[i * kSpriteInputStride + 12], uv, sizeof(uv));
        input.positions.push_back(p);
    }
    return input;
}

void ExpectPoint(const Matrix4x4f& m, const Vector3f& p, const std::uint8_t* written)
{
    for (int row = 0; row < 3; ++row)
    {
        // The sum must be evaluated in this order, translation first, because the comparison is
        // exact and another order could round differently.
        const float expected = ((m.Get(row, 3) + m.Get(row, 0) * p.x) + m.Get(row, 1) * p.y) + m.Get(row, 2) * p.z;
        EXPECT_EQ(ReadFloat(written + 4 * row), expected);
    }
}
} // namespace

TEST(WriteSpriteVertices, EachWriter_PacksItsLayout)
{
    RandomMathValues random(81);
    const SpriteInput input = RandomSprites(random, 11);
    Matrix4x4f m;
    // Unequal scales give the matrix axes lengths 2, 3 and 4. The expected normal and tangent are
    // raw matrix columns, so a writer that normalised them would fail.
    m.SetTRS(random.Vector(), random.Rotation(), Vector3f(2, 3, 4));

    struct Writer
    {
        const char* name;
        // The writers share one signature: input begin, input end, matrix, output, colour. That
        // lets a single loop drive them all.
        void (*write)(const std::uint8_t*, const std::uint8_t*, const Matrix4x4f&, std::uint8_t*, std::uint32_t);
        int stride;
        bool normal;
        bool tangent;
    };
    const Writer writers[] = {
        {"plain", &WriteSpriteVertices, kSpriteOutputStride, false, false},
        {"normal", &WriteSpriteVerticesNormal, kSpriteNormalOutputStride, true, false},
        {"normal and tangent", &WriteSpriteVerticesNormalTangent, kSpriteNormalTangentOutputStride, true, true},
    };
    for (const Writer& writer : writers)
    {
        SCOPED_TRACE(writer.name);
        std::vector<std::uint8_t> out(input.count * writer.stride + 32, kGuard);
        writer.write(input.bytes.data(), input.bytes.data() + input.bytes.size(), m, out.data(), kColor);
        for (int i = 0; i < input.count; ++i)
        {
            const std::uint8_t* written = out.data() + i * writer.stride;
            ExpectPoint(m, input.positions[i], written);
            // Offset of the colour. It follows the position at byte 12, or the normal at byte 24
            // when there is one, and the eight copied bytes come straight after it.
            int offset = 12;
            if (writer.normal)
            {
                // The normal is the negated third column of the matrix, the same for each vertex,
                // and does not depend on the input.
                EXPECT_EQ(ReadFloat(written + 12), -m.Get(0, 2));
                EXPECT_EQ(ReadFloat(written + 16), -m.Get(1, 2));
                EXPECT_EQ(ReadFloat(written + 20), -m.Get(2, 2));
                offset = 24;
            }
            std::uint32_t color;
            std::memcpy(&color, written + offset, sizeof(color));
            EXPECT_EQ(color, kColor);
            EXPECT_EQ(0, std::memcmp(written + offset + 4, &input.bytes[i * kSpriteInputStride + 12], 8));
            if (writer.tangent)
            {
                // The first axis of the matrix, handedness -1; the translation takes no part.
                EXPECT_EQ(ReadFloat(written + 36), m.Get(0, 0));
                EXPECT_EQ(ReadFloat(written + 40), m.Get(1, 0));
                EXPECT_EQ(ReadFloat(written + 44), m.Get(2, 0));
                EXPECT_EQ(ReadFloat(written + 48), -1.0f);
            }
        }
        for (size_t k = input.count * writer.stride; k < out.size(); ++k)
            ASSERT_EQ(out[k], kGuard) << "written past the last vertex";
    }
}

TEST(WriteSpriteVertices, EmptyRange_WritesNothing)
{
    std::vector<std::uint8_t> in(kSpriteInputStride, 0);
    std::vector<std::uint8_t> out(64, kGuard);
    Matrix4x4f m;
    m.SetIdentity();
    // Begin equals end, so no vertex may be written although the input buffer holds room for one.
    WriteSpriteVertices(in.data(), in.data(), m, out.data(), kColor);
    WriteSpriteVerticesNormalTangent(in.data(), in.data(), m, out.data(), kColor);
    WriteSpriteVerticesScalar(in.data(), in.data(), in.data(), m, out.data(), kSpriteInputStride, kColor);
    for (std::uint8_t b : out)
        EXPECT_EQ(b, kGuard);
}

TEST(WriteSpriteVertices, ScalarWriter_ReadsAtItsStrideAndCopiesEightBytes)
{
    RandomMathValues random(82);
    // The stride and copy offset are chosen apart from the packed layout, so a writer that assumed
    // bytes 12 to 19 would copy the wrong data.
    constexpr int kStride = 32;
    constexpr int kCopyOffset = 20;
    constexpr int kCount = 7;
    std::vector<std::uint8_t> in(kCount * kStride);
    std::vector<Vector3f> positions;
    for (int i = 0; i < kCount; ++i)
    {
        const Vector3f p = random.Vector();
        std::memcpy(&in[i * kStride], &p, sizeof(p));
        // Each filler byte gets a value of its own across the whole buffer, the largest being 6 *
        // 31 + 31 = 217, so nothing wraps. Vertex 2 must deliver 82 to 89, from 2 * 31 + 20 up to
        // 2 * 31 + 27.
        for (int k = 12; k < kStride; ++k)
            in[i * kStride + k] = static_cast<std::uint8_t>(i * 31 + k);
        positions.push_back(p);
    }
    const Matrix4x4f m = random.Matrix();
    std::vector<std::uint8_t> out(kCount * kSpriteOutputStride + 16, kGuard);
    WriteSpriteVerticesScalar(in.data(), in.data() + in.size(), in.data() + kCopyOffset, m, out.data(), kStride,
                              kColor);
    for (int i = 0; i < kCount; ++i)
    {
        const std::uint8_t* written = out.data() + i * kSpriteOutputStride;
        ExpectPoint(m, positions[i], written);
        std::uint32_t color;
        // The output holds the position in bytes 0 to 11, the colour at 12 and the copied bytes
        // from 16.
        std::memcpy(&color, written + 12, sizeof(color));
        EXPECT_EQ(color, kColor);
        EXPECT_EQ(0, std::memcmp(written + 16, &in[i * kStride + kCopyOffset], 8));
    }
    EXPECT_EQ(out[kCount * kSpriteOutputStride], kGuard);
}
