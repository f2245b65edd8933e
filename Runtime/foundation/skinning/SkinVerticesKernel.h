#pragma once

#include "Runtime/foundation/skinning/BoneInfluence.h"

#include <cstdint>

class Matrix4x4f;

// Channels of a skin stream, tightly packed per vertex: position (12 bytes);
// position and normal (24); position, normal and tangent (40; the tangent's w
// is its handedness).
enum SkinChannelSet : int
{
    kSkinPosition = 0,
    kSkinPositionNormal = 1,
    kSkinPositionNormalTangent = 2,
};

constexpr int SkinStreamStride(int channelSet)
{
    return channelSet == kSkinPosition ? 12 : (channelSet == kSkinPositionNormal ? 24 : 40);
}

// The nine CPU skinning kernels. Each takes the bone palette (16-byte
// aligned), the source stream [sourceBegin, sourceEnd) of whole vertices (at
// least one), one influence record per vertex and an output stream of the
// source's layout. Per vertex the blended matrix is the palette entry (one
// bone) or the weighted sum of the entries, accumulated in record order;
// weights are used as stored and indices are not checked. The position is
// transformed as a point, the normal and the tangent direction by the 3x3 part
// (never normalised); the tangent's w is copied. Nothing is written past the
// last output vertex. The kernels keep no state and may run on several threads
// at once, each with its own output.
//
// The influences of the one-bone members are 32-bit bone indices, of the
// two-bone members BoneInfluence2 records and of the four-bone members
// BoneInfluence records.
struct SkinVerticesKernel
{
    using Function = void (*)(const Matrix4x4f* palette, const std::uint8_t* sourceBegin, const std::uint8_t* sourceEnd,
                              const void* influences, std::uint8_t* out);

    static void SkinPos1Bone(const Matrix4x4f* palette, const std::uint8_t* sourceBegin, const std::uint8_t* sourceEnd,
                             const void* influences, std::uint8_t* out);
    static void SkinPosNormal1Bone(const Matrix4x4f* palette, const std::uint8_t* sourceBegin,
                                   const std::uint8_t* sourceEnd, const void* influences, std::uint8_t* out);
    static void SkinPosNormalTangent1Bone(const Matrix4x4f* palette, const std::uint8_t* sourceBegin,
                                          const std::uint8_t* sourceEnd, const void* influences, std::uint8_t* out);
    static void SkinPos2Bones(const Matrix4x4f* palette, const std::uint8_t* sourceBegin, const std::uint8_t* sourceEnd,
                              const void* influences, std::uint8_t* out);
    static void SkinPosNormal2Bones(const Matrix4x4f* palette, const std::uint8_t* sourceBegin,
                                    const std::uint8_t* sourceEnd, const void* influences, std::uint8_t* out);
    static void SkinPosNormalTangent2Bones(const Matrix4x4f* palette, const std::uint8_t* sourceBegin,
                                           const std::uint8_t* sourceEnd, const void* influences, std::uint8_t* out);
    static void SkinPos4Bones(const Matrix4x4f* palette, const std::uint8_t* sourceBegin, const std::uint8_t* sourceEnd,
                              const void* influences, std::uint8_t* out);
    static void SkinPosNormal4Bones(const Matrix4x4f* palette, const std::uint8_t* sourceBegin,
                                    const std::uint8_t* sourceEnd, const void* influences, std::uint8_t* out);
    static void SkinPosNormalTangent4Bones(const Matrix4x4f* palette, const std::uint8_t* sourceBegin,
                                           const std::uint8_t* sourceEnd, const void* influences, std::uint8_t* out);

    // The member the skinning job takes for 1, 2 or 4 bones per vertex: the
    // tangent member when the stream has normals and tangents, the position
    // member without normals, the normal member otherwise. Null for other bone
    // counts and for tangents without normals, which the job skins its own way.
    static Function Select(int bonesPerVertex, bool hasNormals, bool hasTangents);
};
