/*
 * Checks the vertex-transform kernels byte for byte against a plain reference loop. RandomVertices
 * builds packed source vertices, ReferenceOutput computes the expected stream from them, and
 * RunKernel calls a kernel on the same bytes with guard bytes behind its output. The kernels come
 * from the library's table and from a table of scalar templates built here, both addressed by the
 * same index. The smaller tests pin single rules: strides, empty and one-vertex ranges, the
 * identity matrix, tangent handedness and normals that keep their scaled length.
 */
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/TransformVertices.h"
#include "Runtime/foundation/math/TransformVerticesScalar.h"
#include "tests/Runtime/foundation/math/RandomMathValues.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

namespace
{
// Source vertices: position, normal, 20 bytes of further attributes, tangent.
constexpr int kStride = 60;
constexpr int kNormalOffset = 12;
// The copied attributes start here, four bytes per copy index. Index 5 copies 20 bytes and ends at
// byte 44, exactly where the tangent begins.
constexpr int kCopyOffset = 24;
constexpr int kTangentOffset = 44;
constexpr std::uint8_t kGuard = 0xEE;
// A NaN compares unequal even to itself as a float, so this value can only be checked through its
// bytes.
constexpr std::uint32_t kNaNWithPayload = 0x7FC12345u;

template <int... kIndex>
constexpr std::array<TransformVerticesKernel, sizeof...(kIndex)> MakeScalarTable(std::integer_sequence<int, kIndex...>)
{
    // The order has to match TransformVerticesKernelIndex, with the copy index running fastest.
    // Entry 17 becomes 17 / 6 = 2 and 17 % 6 = 5, so channel set 2 with copy index 5.
    return {&TransformVerticesScalar<kIndex / kTransformVerticesCopyIndexCount,
                                     kIndex % kTransformVerticesCopyIndexCount>...};
}

const auto kScalarTable = MakeScalarTable(std::make_integer_sequence<int, kTransformVerticesKernelCount>());

float ReadFloat(const std::uint8_t* p)
{
    // Going through memcpy keeps the read valid for any byte address, whatever its alignment.
    float f;
    std::memcpy(&f, p, sizeof(f));
    return f;
}

void WriteFloat(std::uint8_t* p, float f)
{
    std::memcpy(p, &f, sizeof(f));
}

// The reference definition of one kernel, written out independently.
std::vector<std::uint8_t> ReferenceOutput(const std::vector<std::uint8_t>& source, int count, const Matrix4x4f& m,
                                          int channelSet, int copyIndex)
{
    // The buffer is sized from the stride function, and append below has no bounds check. The
    // bytes appended per vertex must therefore add up to that stride.
    std::vector<std::uint8_t> out(static_cast<size_t>(count) * TransformVerticesOutputStride(channelSet, copyIndex));
    size_t written = 0;
    auto append = [&out, &written](const void* data, size_t size)
    {
        std::memcpy(out.data() + written, data, size);
        written += size;
    };
    for (int i = 0; i < count; ++i)
    {
        const std::uint8_t* vertex = source.data() + i * kStride;
        float p[3], n[3], t[3];
        for (int k = 0; k < 3; ++k)
        {
            p[k] = ReadFloat(vertex + 4 * k);
            n[k] = ReadFloat(vertex + kNormalOffset + 4 * k);
            t[k] = ReadFloat(vertex + kTangentOffset + 4 * k);
        }
        float position[3], normal[3], tangent[3];
        for (int row = 0; row < 3; ++row)
        {
            // Float addition is not associative and the results are compared bit for bit, so the
            // brackets are part of the definition. A position starts from the translation and then
            // adds x, y and z; normals and tangents start from the x product and leave the
            // translation out.
            position[row] = ((m.Get(row, 3) + m.Get(row, 0) * p[0]) + m.Get(row, 1) * p[1]) + m.Get(row, 2) * p[2];
            normal[row] = (m.Get(row, 0) * n[0] + m.Get(row, 1) * n[1]) + m.Get(row, 2) * n[2];
            tangent[row] = (m.Get(row, 0) * t[0] + m.Get(row, 1) * t[1]) + m.Get(row, 2) * t[2];
        }
        append(position, sizeof(position));
        if (channelSet >= 1)
            append(normal, sizeof(normal));
        // Copy index 0 appends nothing here, so the tangent then follows the normal directly.
        append(vertex + kCopyOffset, 4 * copyIndex);
        if (channelSet == 2)
        {
            append(tangent, sizeof(tangent));
            // The fourth tangent component moves as raw bytes and is not touched by the matrix.
            append(vertex + kTangentOffset + 12, 4);
        }
    }
    return out;
}

std::vector<std::uint8_t> RandomVertices(RandomMathValues& random, int count)
{
    std::vector<std::uint8_t> source(count * kStride);
    for (int i = 0; i < count; ++i)
    {
        std::uint8_t* vertex = source.data() + i * kStride;
        for (int k = 0; k < 3; ++k)
        {
            WriteFloat(vertex + 4 * k, random.Float());
            WriteFloat(vertex + kNormalOffset + 4 * k, random.Float(-1, 1));
            WriteFloat(vertex + kTangentOffset + 4 * k, random.Float(-1, 1));
        }
        for (int k = 0; k < 20; ++k)
            vertex[kCopyOffset + k] = static_cast<std::uint8_t>(random.Float(0, 255));
        // Vertices 0, 3, 6 and so on carry the NaN. The others get 1.0 when i is even and -1.0
        // when it is odd: vertex 1 holds -1.0, vertex 2 holds 1.0.
        const std::uint32_t w = (i % 3 == 0) ? kNaNWithPayload : (i % 2 == 0 ? 0x3F800000u : 0xBF800000u);
        std::memcpy(vertex + kTangentOffset + 12, &w, sizeof(w));
    }
    return source;
}

// Runs a kernel over count vertices into a buffer with guard bytes after it.
std::vector<std::uint8_t> RunKernel(TransformVerticesKernel kernel, const std::vector<std::uint8_t>& source, int count,
                                    const Matrix4x4f& m, int outputStride)
{
    // The 64 guard bytes let a caller detect writes past the last vertex. They also keep the
    // buffer non-empty when count is 0.
    std::vector<std::uint8_t> out(count * outputStride + 64, kGuard);
    // The end pointer lies one stride past the start of the last vertex. The copy and tangent
    // pointers refer to the first vertex, so the kernel has to step them by the stride as well.
    kernel(source.data(), source.data() + count * kStride, source.data() + kCopyOffset, m, out.data(), kStride,
           source.data() + kTangentOffset);
    return out;
}
} // namespace

TEST(TransformVertices, OutputStrides_FollowTheChannelsAndCopiedBytes)
{
    // Rows are channel sets and columns are copy indices. Position takes 12 bytes, the normal 12
    // more and the tangent 16 more, plus 4 per copy index: set 2 with index 5 gives 12 + 12 + 16 +
    // 20 = 60.
    const int expected[3][6] = {{12, 16, 20, 24, 28, 32}, {24, 28, 32, 36, 40, 44}, {40, 44, 48, 52, 56, 60}};
    for (int channelSet = 0; channelSet < 3; ++channelSet)
        for (int copyIndex = 0; copyIndex < 6; ++copyIndex)
            EXPECT_EQ(TransformVerticesOutputStride(channelSet, copyIndex), expected[channelSet][copyIndex]);
    EXPECT_EQ(TransformVerticesKernelIndex(2, 5), 17);
    EXPECT_EQ(TransformVerticesKernelIndex(1, 0), 6);
}

TEST(TransformVertices, EveryKernel_EqualsTheReferenceAndTheScalarForm)
{
    RandomMathValues random(71);
    constexpr int kCount = 53;
    const std::vector<std::uint8_t> source = RandomVertices(random, kCount);
    const Matrix4x4f m = random.Matrix();
    for (int channelSet = 0; channelSet < kTransformVerticesChannelSetCount; ++channelSet)
        for (int copyIndex = 0; copyIndex < kTransformVerticesCopyIndexCount; ++copyIndex)
        {
            SCOPED_TRACE(testing::Message() << "channel set " << channelSet << ", copy index " << copyIndex);
            const int index = TransformVerticesKernelIndex(channelSet, copyIndex);
            const int outputStride = TransformVerticesOutputStride(channelSet, copyIndex);
            const std::vector<std::uint8_t> expected = ReferenceOutput(source, kCount, m, channelSet, copyIndex);
            ASSERT_EQ(expected.size(), static_cast<size_t>(kCount * outputStride));

            // Both forms are held against the same reference bytes, so passing also means that
            // they agree with each other.
            for (const TransformVerticesKernel kernel : {TransformVerticesKernelTable[index], kScalarTable[index]})
            {
                const std::vector<std::uint8_t> out = RunKernel(kernel, source, kCount, m, outputStride);
                // Comparing bytes lets the NaN handedness match itself, and it tells -0 from +0,
                // which a float comparison would not.
                EXPECT_EQ(0, std::memcmp(out.data(), expected.data(), expected.size()));
                for (size_t k = expected.size(); k < out.size(); ++k)
                    ASSERT_EQ(out[k], kGuard) << "written past the last vertex at byte " << k;
            }
        }
}

TEST(TransformVertices, EndOneStrideAfterBegin_ProcessesOneVertex)
{
    RandomMathValues random(72);
    // Two vertices are present but only one lies in the range, so a kernel that runs on would find
    // valid input and spoil the guard checked below.
    const std::vector<std::uint8_t> source = RandomVertices(random, 2);
    const Matrix4x4f m = random.Matrix();
    const int outputStride = TransformVerticesOutputStride(2, 5);
    const std::vector<std::uint8_t> out = RunKernel(TransformVerticesKernelTable[17], source, 1, m, outputStride);
    const std::vector<std::uint8_t> expected = ReferenceOutput(source, 1, m, 2, 5);
    EXPECT_EQ(0, std::memcmp(out.data(), expected.data(), expected.size()));
    EXPECT_EQ(out[outputStride], kGuard);
}

TEST(TransformVertices, EmptyRange_WritesNothing)
{
    RandomMathValues random(73);
    const std::vector<std::uint8_t> source = RandomVertices(random, 1);
    const Matrix4x4f m = random.Matrix();
    for (int index = 0; index < kTransformVerticesKernelCount; ++index)
    {
        // With count 0 the begin and end pointers are equal, and all 64 bytes of the buffer must
        // stay guards. The stride of 60 has no effect on the size here.
        const std::vector<std::uint8_t> out = RunKernel(TransformVerticesKernelTable[index], source, 0, m, 60);
        for (std::uint8_t b : out)
            ASSERT_EQ(b, kGuard) << "kernel " << index;
    }
}

TEST(TransformVertices, Identity_KeepsPositionNormalAndCopiedBytes)
{
    RandomMathValues random(74);
    constexpr int kCount = 8;
    const std::vector<std::uint8_t> source = RandomVertices(random, kCount);
    Matrix4x4f identity;
    identity.SetIdentity();
    const int outputStride = TransformVerticesOutputStride(2, 5);
    const std::vector<std::uint8_t> out =
        RunKernel(TransformVerticesKernelTable[17], source, kCount, identity, outputStride);
    for (int i = 0; i < kCount; ++i)
    {
        const std::uint8_t* vertex = source.data() + i * kStride;
        const std::uint8_t* written = out.data() + i * outputStride;
        // Multiplying by 1 and adding zero products gives back a finite, non-zero float unchanged,
        // so exact bytes can be expected even for transformed channels.
        EXPECT_EQ(0, std::memcmp(written, vertex, 24)) << "position and normal";
        EXPECT_EQ(0, std::memcmp(written + 24, vertex + kCopyOffset, 20)) << "copied bytes";
        EXPECT_EQ(0, std::memcmp(written + 44, vertex + kTangentOffset, 16)) << "tangent";
    }
}

TEST(TransformVertices, TangentHandedness_IsCopiedBitForBit)
{
    RandomMathValues random(75);
    constexpr int kCount = 9;
    const std::vector<std::uint8_t> source = RandomVertices(random, kCount);
    const Matrix4x4f m = random.Matrix(-100.0f, 100.0f);
    for (int copyIndex = 0; copyIndex < kTransformVerticesCopyIndexCount; ++copyIndex)
    {
        const int outputStride = TransformVerticesOutputStride(2, copyIndex);
        const std::vector<std::uint8_t> out = RunKernel(
            TransformVerticesKernelTable[TransformVerticesKernelIndex(2, copyIndex)], source, kCount, m, outputStride);
        // The handedness is the last four bytes of an output vertex. With copy index 0 the stride
        // is 40, so vertex 0 has it at byte 36, while the source keeps it at byte 56.
        for (int i = 0; i < kCount; ++i)
            EXPECT_EQ(0, std::memcmp(out.data() + (i + 1) * outputStride - 4,
                                     source.data() + i * kStride + kTangentOffset + 12, 4))
                << "copy index " << copyIndex << ", vertex " << i;
    }
}

TEST(TransformVertices, ScaleOfTwo_DoublesNormalsWithoutNormalising)
{
    std::vector<std::uint8_t> source(kStride, 0);
    WriteFloat(source.data() + kNormalOffset, 0.6f);
    WriteFloat(source.data() + kNormalOffset + 8, 0.8f);
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 2));
    // Kernel 6 is channel set 1 with copy index 0: position and normal, 24 bytes. Doubling a float
    // only raises its exponent, so 0.6f becomes exactly 1.2f; a normalising kernel would return
    // about 0.6 instead.
    const std::vector<std::uint8_t> out = RunKernel(TransformVerticesKernelTable[6], source, 1, scale, 24);
    EXPECT_EQ(ReadFloat(out.data() + 12), 1.2f);
    EXPECT_EQ(ReadFloat(out.data() + 16), 0.0f);
    EXPECT_EQ(ReadFloat(out.data() + 20), 1.6f);
}
