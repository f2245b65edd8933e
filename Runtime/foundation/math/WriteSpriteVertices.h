#pragma once

#include <cstdint>

class Matrix4x4f;

// Sprite vertex writers. Input: packed 20-byte records, a position (3 floats)
// then texture coordinates (2 floats), from inBegin while the input pointer is
// below inEnd. Each record is written as the transformed position, then:
// - WriteSpriteVertices: the colour word and the texture coordinates (24 bytes);
// - WriteSpriteVerticesNormal: the normal -Z (the negated third column), the
//   colour word and the texture coordinates (36 bytes);
// - WriteSpriteVerticesNormalTangent: as the normal writer, then the tangent:
//   the first axis of the matrix with w = -1 (52 bytes).
// color is written as given.
constexpr int kSpriteInputStride = 20;
constexpr int kSpriteOutputStride = 24;
constexpr int kSpriteNormalOutputStride = 36;
constexpr int kSpriteNormalTangentOutputStride = 52;

void WriteSpriteVertices(const std::uint8_t* inBegin, const std::uint8_t* inEnd, const Matrix4x4f& matrix,
                         std::uint8_t* out, std::uint32_t color);
void WriteSpriteVerticesNormal(const std::uint8_t* inBegin, const std::uint8_t* inEnd, const Matrix4x4f& matrix,
                               std::uint8_t* out, std::uint32_t color);
void WriteSpriteVerticesNormalTangent(const std::uint8_t* inBegin, const std::uint8_t* inEnd, const Matrix4x4f& matrix,
                                      std::uint8_t* out, std::uint32_t color);

// Scalar writer over a stream of stride bytes: the transformed position, the
// colour word and 8 bytes from copySource (which advances by stride too), 24
// bytes per vertex.
void WriteSpriteVerticesScalar(const std::uint8_t* inBegin, const std::uint8_t* inEnd, const std::uint8_t* copySource,
                               const Matrix4x4f& matrix, std::uint8_t* out, int stride, std::uint32_t color);
