/*
 * Expands packed sprite records into wider vertices through one template, whose two flags decide
 * at compile time whether a normal and a tangent are written. The three public writers only choose
 * the flags; the output pointer advances by what each step wrote, so the order of the steps is the
 * vertex layout. The stride-based scalar writer has its own loop and takes its texture coordinates
 * from a separate pointer.
 */
#include "Runtime/foundation/math/WriteSpriteVertices.h"

#include "Runtime/foundation/math/VertexKernelMath.h"

using namespace vertexkernel;

namespace
{
// Texture coordinates start right after the three position floats, and 12 + 8 makes up the 20-byte
// input record.
constexpr int kSpriteUVOffset = 12;
constexpr int kSpriteUVBytes = 8;

template <bool kNormal, bool kTangent>
void WriteSpriteStream(const std::uint8_t* inBegin, const std::uint8_t* inEnd, const Matrix4x4f& matrix,
                       std::uint8_t* out, std::uint32_t color)
{
    const float* e = matrix.GetPtr();
    // The same for every vertex: the sprite faces -Z of its matrix, and its
    // tangent runs along the first axis with handedness -1.
    const float normal[3] = {-e[8], -e[9], -e[10]};
    // Neither vector is normalised: a matrix that scales its first axis by 2 gives a tangent
    // direction of length 2.
    const float tangent[4] = {e[0], e[1], e[2], -1.0f};

#if defined(__SSE__)
    const VectorMatrix m(matrix);
#endif
    for (const std::uint8_t* in = inBegin; in < inEnd; in += kSpriteInputStride)
    {
        float p[3];
        Load3(in, p);
#if defined(__SSE__)
        // Both branches add the products in the same order, which keeps their results identical.
        Store3(out, m.Point(p));
#else
        float position[3];
        ScalarPoint(matrix, p, position);
        Store3(out, position);
#endif
        out += 12;
        if constexpr (kNormal)
        {
            Store3(out, normal);
            out += 12;
        }
        // The word is copied in the machine's own byte order, with no channel conversion.
        std::memcpy(out, &color, sizeof(color));
        out += sizeof(color);
        std::memcpy(out, in + kSpriteUVOffset, kSpriteUVBytes);
        out += kSpriteUVBytes;
        if constexpr (kTangent)
        {
            std::memcpy(out, tangent, sizeof(tangent));
            out += sizeof(tangent);
        }
    }
}
} // namespace

void WriteSpriteVertices(const std::uint8_t* inBegin, const std::uint8_t* inEnd, const Matrix4x4f& matrix,
                         std::uint8_t* out, std::uint32_t color)
{
    WriteSpriteStream<false, false>(inBegin, inEnd, matrix, out, color);
}

void WriteSpriteVerticesNormal(const std::uint8_t* inBegin, const std::uint8_t* inEnd, const Matrix4x4f& matrix,
                               std::uint8_t* out, std::uint32_t color)
{
    WriteSpriteStream<true, false>(inBegin, inEnd, matrix, out, color);
}

// Each vertex takes 12 + 12 + 4 + 8 + 16 = 52 bytes, so out needs that much room per record.
void WriteSpriteVerticesNormalTangent(const std::uint8_t* inBegin, const std::uint8_t* inEnd, const Matrix4x4f& matrix,
                                      std::uint8_t* out, std::uint32_t color)
{
    WriteSpriteStream<true, true>(inBegin, inEnd, matrix, out, color);
}

void WriteSpriteVerticesScalar(const std::uint8_t* inBegin, const std::uint8_t* inEnd, const std::uint8_t* copySource,
                               const Matrix4x4f& matrix, std::uint8_t* out, int stride, std::uint32_t color)
{
    for (const std::uint8_t* in = inBegin; in < inEnd; in += stride)
    {
        float p[3];
        float position[3];
        Load3(in, p);
        ScalarPoint(matrix, p, position);
        Store3(out, position);
        // Fixed offsets are enough here: position ends at 12, colour at 16 and the copied bytes at
        // 24, which is kSpriteOutputStride.
        std::memcpy(out + 12, &color, sizeof(color));
        std::memcpy(out + 16, copySource, kSpriteUVBytes);
        out += kSpriteOutputStride;
        copySource += stride;
    }
}
