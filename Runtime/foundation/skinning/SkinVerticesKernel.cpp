/*
 * Skins vertex streams on the CPU, with one template body instantiated for each pairing of 1, 2 or
 * 4 bones with three channel sets. For each vertex the influence record picks palette matrices,
 * Blend combines them into four column registers, and those columns transform the position and,
 * where present, the normal and tangent. Source, influences and output advance in step, one vertex
 * at a time. Builds without SSE pass the same arguments to the scalar version. Select turns a bone
 * count and two channel flags into a pointer to one of the named members.
 */
#include "Runtime/foundation/skinning/SkinVerticesKernel.h"

#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/VertexKernelMath.h"
#include "Runtime/foundation/skinning/SkinVerticesScalar.h"

#include <cstring>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace
{
// Prefetches run this far ahead in the source stream and the influences.
constexpr std::uintptr_t kSkinPrefetchDistance = 256;

inline void PrefetchAhead(const void* p, std::uintptr_t distance)
{
    // Computed as an integer: the address may lie past the stream, and a
    // prefetch never faults.
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(p) + distance));
}

#if defined(__SSE__)
// The blended matrix as four column registers.
struct BlendedColumns
{
    // Each register holds four consecutive floats of the matrix: x, y and z multiply the input's
    // three components, and t is the translation.
    __m128 x, y, z, t;

    void Load(const Matrix4x4f& m)
    {
        const float* e = m.GetPtr();
        x = _mm_loadu_ps(e);
        y = _mm_loadu_ps(e + 4);
        z = _mm_loadu_ps(e + 8);
        t = _mm_loadu_ps(e + 12);
    }

    // Starts the sum with the first product instead of adding it to zeroed registers, which saves
    // an addition and keeps a negative zero that adding to +0 would lose.
    void LoadWeighted(const Matrix4x4f& m, __m128 w)
    {
        const float* e = m.GetPtr();
        x = _mm_mul_ps(_mm_loadu_ps(e), w);
        y = _mm_mul_ps(_mm_loadu_ps(e + 4), w);
        z = _mm_mul_ps(_mm_loadu_ps(e + 8), w);
        t = _mm_mul_ps(_mm_loadu_ps(e + 12), w);
    }

    void AddWeighted(const Matrix4x4f& m, __m128 w)
    {
        const float* e = m.GetPtr();
        x = _mm_add_ps(x, _mm_mul_ps(_mm_loadu_ps(e), w));
        y = _mm_add_ps(y, _mm_mul_ps(_mm_loadu_ps(e + 4), w));
        z = _mm_add_ps(z, _mm_mul_ps(_mm_loadu_ps(e + 8), w));
        t = _mm_add_ps(t, _mm_mul_ps(_mm_loadu_ps(e + 12), w));
    }

    // The additions run t, x, y, z. Float addition rounds after each step, so another grouping
    // could change the low bits of the result.
    __m128 Point(const float p[3]) const
    {
        __m128 sum = _mm_add_ps(t, _mm_mul_ps(x, _mm_set1_ps(p[0])));
        sum = _mm_add_ps(sum, _mm_mul_ps(y, _mm_set1_ps(p[1])));
        return _mm_add_ps(sum, _mm_mul_ps(z, _mm_set1_ps(p[2])));
    }

    // Leaves t out, so moving a bone without turning it does not change normals or tangents.
    __m128 Direction(const float d[3]) const
    {
        const __m128 sum = _mm_add_ps(_mm_mul_ps(x, _mm_set1_ps(d[0])), _mm_mul_ps(y, _mm_set1_ps(d[1])));
        return _mm_add_ps(sum, _mm_mul_ps(z, _mm_set1_ps(d[2])));
    }
};

// Maps a bone count to its record type, whose size is also the step from one vertex's influences
// to the next: 4, 16 or 32 bytes.
template <int kBones> struct InfluenceRecord;
template <> struct InfluenceRecord<1>
{
    using Type = std::int32_t;
};
template <> struct InfluenceRecord<2>
{
    using Type = BoneInfluence2;
};
template <> struct InfluenceRecord<4>
{
    using Type = BoneInfluence;
};

template <int kBones> inline void Blend(const Matrix4x4f* palette, const void* record, BlendedColumns& b)
{
    if constexpr (kBones == 1)
    {
        std::int32_t index;
        std::memcpy(&index, record, sizeof(index));
        b.Load(palette[index]);
    }
    else
    {
        typename InfluenceRecord<kBones>::Type influence;
        std::memcpy(&influence, record, sizeof(influence));
        b.LoadWeighted(palette[influence.boneIndex[0]], _mm_set1_ps(influence.weight[0]));
        for (int k = 1; k < kBones; ++k)
            b.AddWeighted(palette[influence.boneIndex[k]], _mm_set1_ps(influence.weight[k]));
    }
}

// The first palette entry the next vertex reads, for its prefetch.
template <int kBones> inline const Matrix4x4f* FirstBone(const Matrix4x4f* palette, const std::uint8_t* record)
{
    std::int32_t index;
    // Skips the weights to reach the first index: 0 bytes for one bone, which has no weights, and
    // 4 * 2 = 8 for two bones.
    std::memcpy(&index, record + (kBones == 1 ? 0 : 4 * kBones), sizeof(index));
    return palette + index;
}
#endif

template <int kBones, int kChannelSet>
void SkinVerticesVector(const Matrix4x4f* palette, const std::uint8_t* sourceBegin, const std::uint8_t* sourceEnd,
                        const void* influences, std::uint8_t* out)
{
#if defined(__SSE__)
    using Record = typename InfluenceRecord<kBones>::Type;
    constexpr int stride = SkinStreamStride(kChannelSet);
    const std::uint8_t* record = static_cast<const std::uint8_t*>(influences);
    for (const std::uint8_t* in = sourceBegin; in < sourceEnd; in += stride, out += stride)
    {
        PrefetchAhead(in, kSkinPrefetchDistance);
        BlendedColumns b;
        Blend<kBones>(palette, record, b);
        record += sizeof(Record);
        // record already points at the next vertex's influences. FirstBone really reads an index
        // from there, so the last vertex must not get this far. With 40-byte vertices and an
        // 80-byte stream, the first vertex passes (40 < 80) and the second does not (80 < 80).
        if (in + stride < sourceEnd)
        {
            if constexpr (kBones == 4)
                PrefetchAhead(record, kSkinPrefetchDistance);
            else
                __builtin_prefetch(FirstBone<kBones>(palette, record));
        }

        float v[3];
        vertexkernel::Load3(in, v);
        vertexkernel::Store3(out, b.Point(v));
        // Relies on the order of the enum values: 1 and 2 both carry a normal at byte 12.
        if constexpr (kChannelSet >= kSkinPositionNormal)
        {
            vertexkernel::Load3(in + 12, v);
            vertexkernel::Store3(out + 12, b.Direction(v));
        }
        if constexpr (kChannelSet == kSkinPositionNormalTangent)
        {
            vertexkernel::Load3(in + 24, v);
            vertexkernel::Store3(out + 24, b.Direction(v));
            // The handedness sits after the three direction floats, at 24 + 12 = 36, and completes
            // the 40-byte vertex. It is copied untransformed, because it is a sign and not a
            // direction.
            std::memcpy(out + 36, in + 36, sizeof(float));
        }
    }
#else
    skinscalar::SkinVertices<kBones, kChannelSet>(palette, sourceBegin, sourceEnd, influences, out);
#endif
}
} // namespace

// Gives each template instance a named static member with the common signature, so that its
// address fits the Function table in Select.
#define NEXIL_SKIN_KERNEL(name, bones, channelSet)                                                                     \
    void SkinVerticesKernel::name(const Matrix4x4f* palette, const std::uint8_t* sourceBegin,                          \
                                  const std::uint8_t* sourceEnd, const void* influences, std::uint8_t* out)            \
    {                                                                                                                  \
        SkinVerticesVector<bones, channelSet>(palette, sourceBegin, sourceEnd, influences, out);                       \
    }

NEXIL_SKIN_KERNEL(SkinPos1Bone, 1, kSkinPosition)
NEXIL_SKIN_KERNEL(SkinPosNormal1Bone, 1, kSkinPositionNormal)
NEXIL_SKIN_KERNEL(SkinPosNormalTangent1Bone, 1, kSkinPositionNormalTangent)
NEXIL_SKIN_KERNEL(SkinPos2Bones, 2, kSkinPosition)
NEXIL_SKIN_KERNEL(SkinPosNormal2Bones, 2, kSkinPositionNormal)
NEXIL_SKIN_KERNEL(SkinPosNormalTangent2Bones, 2, kSkinPositionNormalTangent)
NEXIL_SKIN_KERNEL(SkinPos4Bones, 4, kSkinPosition)
NEXIL_SKIN_KERNEL(SkinPosNormal4Bones, 4, kSkinPositionNormal)
NEXIL_SKIN_KERNEL(SkinPosNormalTangent4Bones, 4, kSkinPositionNormalTangent)

#undef NEXIL_SKIN_KERNEL

SkinVerticesKernel::Function SkinVerticesKernel::Select(int bonesPerVertex, bool hasNormals, bool hasTangents)
{
    // No channel set describes this pair, so there is no stride or kernel for it.
    if (hasTangents && !hasNormals)
        return nullptr;
    const int channelSet =
        hasTangents ? kSkinPositionNormalTangent : (hasNormals ? kSkinPositionNormal : kSkinPosition);
    // Rows stand for 1, 2 and 4 bones and columns follow the SkinChannelSet values, so reordering
    // that enum would pick wrong kernels. Four bones with normals only is row 2, column 1:
    // SkinPosNormal4Bones.
    static constexpr Function kByBones[3][3] = {
        {&SkinPos1Bone, &SkinPosNormal1Bone, &SkinPosNormalTangent1Bone},
        {&SkinPos2Bones, &SkinPosNormal2Bones, &SkinPosNormalTangent2Bones},
        {&SkinPos4Bones, &SkinPosNormal4Bones, &SkinPosNormalTangent4Bones},
    };
    switch (bonesPerVertex)
    {
    case 1:
        return kByBones[0][channelSet];
    case 2:
        return kByBones[1][channelSet];
    case 4:
        return kByBones[2][channelSet];
    default:
        return nullptr;
    }
}
