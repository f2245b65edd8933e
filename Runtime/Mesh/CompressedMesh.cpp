/*
 * Converts a mesh to bit-packed vectors and back, with reduced precision for positions, UVs,
 * directions and bone weights. Compress fills a vector only for data the mesh has, and Decompress
 * takes an empty vertex channel vector as an absent channel. Decompress first runs IsConsistent,
 * on whose counts its indexing depends, then restores indices, skin, vertex layout and channel
 * data in that order. Both directions share conventions that the record does not spell out, such
 * as how UV sets are laid out and where one vertex's weights end, so they must change together.
 */
#include "Runtime/Mesh/CompressedMesh.h"

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/foundation/logging/Logging.h"

#include <cmath>
#include <cstring>

namespace
{
// Bits per stored component. At level 1 a position takes 3 * 20 = 60 bits, against 96 as plain
// floats.
struct LevelBits
{
    int positions;
    int texCoords;
    int normals;
};

// Levels outside 1 to 3 have no bit counts of their own: they store as level 3.
LevelBits BitsOfLevel(int level)
{
    switch (level)
    {
    case 1:
        return {20, 16, 8};
    case 2:
        return {16, 10, 8};
    default:
        return {10, 8, 6};
    }
}

// The code of weight 1. When a vertex's codes reach this sum the decoder knows the vertex is
// complete, so no bone count is stored.
constexpr int kWeightUnits = 31;
} // namespace

void CompressedMesh::Compress(Mesh& mesh, int level)
{
    const LevelBits bits = BitsOfLevel(level);
    const VertexData& data = mesh.GetVertexData();
    const int n = mesh.GetVertexCount();

    StrideIterator<const float> positions = data.MakeStrideIterator<const float>(kMeshChannelVertex);
    if (positions.pointer != nullptr)
        m_Vertices.PackFloats(positions.pointer, 3, positions.stride, n, bits.positions, false);

    const std::vector<UInt8>& indices = mesh.GetIndexBuffer();
    std::vector<uint16_t> triangles(indices.size() / 2);
    // An empty vector may hand out a null pointer, which memcpy must not get even for zero bytes.
    if (!triangles.empty())
        std::memcpy(triangles.data(), indices.data(), triangles.size() * 2);
    m_Triangles.PackInts(triangles.data(), triangles.size());

    const bool hasUV0 = mesh.HasChannel(kMeshChannelTexCoord0);
    const bool hasUV1 = mesh.HasChannel(kMeshChannelTexCoord1);
    // All UV0 pairs come first, then all UV1 pairs. With 100 vertices, floats 0 to 199 are UV0 and
    // 200 to 399 are UV1, and the count of 400 is what marks UV1 as present.
    if (hasUV0 && hasUV1)
    {
        std::vector<Vector2f> both(size_t(n) * 2);
        mesh.GetUv(0, both.data());
        mesh.GetUv(1, both.data() + n);
        m_UV.PackFloats(&both[0].x, 2, 8, 2 * n, bits.texCoords, true);
    }
    else if (hasUV0)
    {
        StrideIterator<const float> uv = data.MakeStrideIterator<const float>(kMeshChannelTexCoord0);
        m_UV.PackFloats(uv.pointer, 2, uv.stride, n, bits.texCoords, true);
    }
    else if (hasUV1)
    {
        ErrorStringObject("Mesh compression doesn't work on Meshes wich only have a UV1 channel but no UV0 channel. "
                          "UVs will be dropped.",
                          mesh.GetInstanceID());
    }

    // Keeps x, y and just the sign of z, which relies on unit length: (0.6, 0, -0.8) is stored as
    // 0.6, 0 and a 0 bit, and the decoder regains 0.8 as the root of 1 - 0.36. Tangents add a sign
    // bit for w, which therefore returns as 1 or -1.
    auto packDirections = [&](int channel, int dimension, PackedBitVectorFloat& xy, PackedBitVector& signs)
    {
        StrideIterator<const float> it = data.MakeStrideIterator<const float>(channel);
        if (it.pointer == nullptr)
            return;
        std::vector<float> pairs;
        std::vector<uint32_t> signBits;
        for (int i = 0; i < n; ++i, ++it)
        {
            pairs.push_back(it.pointer[0]);
            pairs.push_back(it.pointer[1]);
            signBits.push_back(it.pointer[2] > 0.0f ? 1u : 0u);
            if (dimension == 4)
                signBits.push_back(it.pointer[3] > 0.0f ? 1u : 0u);
        }
        xy.PackFloats(pairs.data(), 2, 8, n, bits.normals, false);
        signs.PackInts(signBits.data(), signBits.size());
    };
    packDirections(kMeshChannelNormal, 3, m_Normals, m_NormalSigns);
    packDirections(kMeshChannelTangent, 4, m_Tangents, m_TangentSigns);

    StrideIterator<const uint32_t> colors = data.MakeStrideIterator<const uint32_t>(kMeshChannelColor);
    if (colors.pointer != nullptr)
    {
        std::vector<uint32_t> values;
        for (int i = 0; i < n; ++i, ++colors)
            values.push_back(*colors);
        m_Colors.PackInts(values.data(), values.size());
    }

    const std::vector<BoneInfluence>& skin = mesh.GetSkin();
    if (!skin.empty())
    {
        std::vector<uint32_t> weights;
        std::vector<uint32_t> bones;
        for (const BoneInfluence& influence : skin)
        {
            // The highest slot in use, not the number of nonzero weights: a zero in between is
            // still written, so the slots keep their places.
            int last = 0;
            for (int k = 3; k >= 1; --k)
                if (influence.weight[k] != 0.0f)
                {
                    last = k;
                    break;
                }
            uint32_t sum = 0;
            // Writes at most three weights and stops early once the sum is full. Weights 0.5 and
            // 0.5 give codes 15 and 15; the missing unit is then added to the last, making 15 and
            // 16.
            for (int k = 0;; ++k)
            {
                // fmax turns negative weights and NaN into 0, so they never reach the unsigned
                // conversion.
                const uint32_t code = uint32_t(std::fmax(influence.weight[k], 0.0f) * float(kWeightUnits));
                weights.push_back(std::min<uint32_t>(code, kWeightUnits));
                bones.push_back(uint32_t(influence.boneIndex[k]));
                sum += weights.back();
                if (k >= last || k == 2 || sum >= kWeightUnits)
                    break;
            }
            // A fourth weight is implied by what the first three leave, so only its bone is
            // stored: four weights of 0.25 give 7, 7, 7, and the fourth returns as 10/31.
            // Otherwise the sum must reach 31, or the decoder would run on into the next vertex. A
            // vertex whose weights are all zero ends up with full weight on its first bone.
            if (last == 3 && sum <= kWeightUnits - 1)
                bones.push_back(uint32_t(influence.boneIndex[3]));
            else if (sum <= kWeightUnits - 1)
                weights.back() += kWeightUnits - sum;
        }
        m_Weights.PackInts(weights.data(), weights.size());
        m_BoneIndices.PackInts(bones.data(), bones.size());
    }
}

// Each vector is checked by itself first, because the weight check further down already unpacks
// data.
bool CompressedMesh::IsConsistent() const
{
    const PackedBitVector* ints[] = {&m_Weights,     &m_NormalSigns, &m_TangentSigns,
                                     &m_BoneIndices, &m_Triangles,   &m_Colors};
    for (const PackedBitVector* v : ints)
        if (!v->IsConsistent())
            return false;
    const PackedBitVectorFloat* floats[] = {&m_Vertices, &m_UV, &m_BindPoses, &m_Normals, &m_Tangents};
    for (const PackedBitVectorFloat* v : floats)
        if (!v->IsConsistent())
            return false;
    // The position count defines the vertex count, and the other channels are measured against it.
    const uint64_t n = m_Vertices.m_NumItems / 3;
    if (m_Vertices.m_NumItems % 3 != 0 || n > uint64_t(Mesh::kMaxVertexCount))
        return false;
    if (!m_UV.IsEmpty() && m_UV.m_NumItems != 2 * n && m_UV.m_NumItems != 4 * n)
        return false;
    if (!m_Normals.IsEmpty() && (m_Normals.m_NumItems != 2 * n || m_NormalSigns.m_NumItems < n))
        return false;
    if (!m_Tangents.IsEmpty() && (m_Tangents.m_NumItems != 2 * n || m_TangentSigns.m_NumItems < 2 * n))
        return false;
    if (!m_Colors.IsEmpty() && m_Colors.m_NumItems != n)
        return false;
    if (m_BindPoses.m_NumItems % 16 != 0)
        return false;
    // Decompress unpacks indices into 16-bit elements, which wider codes would not fit.
    if (m_Triangles.m_NumItems > 0 && m_Triangles.m_BitSize > 16)
        return false;
    if (!m_Weights.IsEmpty())
    {
        // The weight codes must describe exactly n vertices within the bone indices.
        std::vector<uint32_t> weights(m_Weights.m_NumItems);
        m_Weights.UnpackInts(weights.data());
        uint64_t vertices = 0, bones = 0;
        uint32_t sum = 0;
        int slot = 0;
        // Walks the codes as Decompress does, but only counts. A vertex ends at a full sum or at
        // its third code, and the latter uses one more bone: codes 15, 16, 7, 7, 7 are two
        // vertices with 2 + 4 = 6 bones.
        for (const uint32_t code : weights)
        {
            ++bones;
            sum += code;
            if (sum >= kWeightUnits)
            {
                ++vertices, sum = 0, slot = 0;
            }
            else if (slot + 1 == 3)
            {
                ++bones;
                ++vertices, sum = 0, slot = 0;
            }
            else
                ++slot;
        }
        // A leftover slot means the last vertex is cut off, and too few bones would make the
        // decoder read past the list.
        if (slot != 0 || vertices != n || bones > m_BoneIndices.m_NumItems)
            return false;
    }
    return true;
}

bool CompressedMesh::Decompress(Mesh& mesh) const
{
    if (!IsConsistent())
    {
        ErrorStringObject("The compressed mesh record is damaged: its counts do not fit together.",
                          mesh.GetInstanceID());
        mesh.GetIndexBufferForChange().clear();
        mesh.ResizeVertices(0, 0, mesh.GetStreamsLayout(), mesh.GetChannelsLayout());
        mesh.GetSkinForChange().clear();
        return false;
    }

    std::vector<UInt8>& indexBuffer = mesh.GetIndexBufferForChange();
    indexBuffer.assign(size_t(m_Triangles.m_NumItems) * 2, 0);
    std::vector<uint16_t> indices(m_Triangles.m_NumItems);
    m_Triangles.UnpackInts(indices.data());
    if (!indices.empty())
        std::memcpy(indexBuffer.data(), indices.data(), indexBuffer.size());

    const int n = int(m_Vertices.m_NumItems / 3);
    uint32_t mask = 0;
    if (!m_Vertices.IsEmpty())
        mask |= 1u << kMeshChannelVertex;
    if (!m_Normals.IsEmpty())
        mask |= 1u << kMeshChannelNormal;
    if (!m_Colors.IsEmpty())
        mask |= 1u << kMeshChannelColor;
    if (!m_UV.IsEmpty())
        mask |= 1u << kMeshChannelTexCoord0;
    if (!m_UV.IsEmpty() && m_UV.m_NumItems == 4u * uint32_t(n))
        mask |= 1u << kMeshChannelTexCoord1;
    if (!m_Tangents.IsEmpty())
        mask |= 1u << kMeshChannelTangent;

    // The skin decides the streams layout, so it comes before the vertices.
    std::vector<BoneInfluence>& skin = mesh.GetSkinForChange();
    skin.clear();
    if (!m_Weights.IsEmpty())
    {
        std::vector<uint32_t> weights(m_Weights.m_NumItems);
        std::vector<uint32_t> bones(m_BoneIndices.m_NumItems);
        m_Weights.UnpackInts(weights.data());
        m_BoneIndices.UnpackInts(bones.data());
        skin.assign(size_t(n), BoneInfluence{});
        size_t vertex = 0, bone = 0;
        int slot = 0;
        uint32_t sum = 0;
        // The positions in skin and bones stay in range because IsConsistent walked the same codes
        // by the same rules; a change to one loop has to be made in the other.
        for (const uint32_t code : weights)
        {
            BoneInfluence& influence = skin[vertex];
            influence.weight[slot] = float(double(code) / double(kWeightUnits));
            influence.boneIndex[slot] = int32_t(bones[bone++]);
            sum += code;
            if (sum >= kWeightUnits)
            {
                ++vertex, slot = 0, sum = 0;
            }
            else if (slot + 1 == 3)
            {
                influence.weight[3] = float(double(kWeightUnits - sum) / double(kWeightUnits));
                influence.boneIndex[3] = int32_t(bones[bone++]);
                ++vertex, slot = 0, sum = 0;
            }
            else
                ++slot;
        }
    }

    // The layout follows the vertex count even when it does not change.
    VertexData empty;
    // The old vertex buffer leaves with the local, so nothing from it is carried into the new
    // layout.
    mesh.GetVertexDataForChange().Swap(empty);
    mesh.ResizeVertices(n, mask, mesh.GetStreamsLayout(), kVertexChannelsLayoutFull);
    const VertexData& data = mesh.GetVertexData();

    StrideIterator<float> positions = data.MakeStrideIterator<float>(kMeshChannelVertex);
    if (positions.pointer != nullptr)
        m_Vertices.UnpackFloats(positions.pointer, 3, positions.stride, 0, -1);
    if (!m_UV.IsEmpty())
    {
        StrideIterator<float> uv0 = data.MakeStrideIterator<float>(kMeshChannelTexCoord0);
        m_UV.UnpackFloats(uv0.pointer, 2, uv0.stride, 0, n);
        if ((mask & (1u << kMeshChannelTexCoord1)) != 0)
        {
            StrideIterator<float> uv1 = data.MakeStrideIterator<float>(kMeshChannelTexCoord1);
            m_UV.UnpackFloats(uv1.pointer, 2, uv1.stride, 2 * n, n);
        }
    }
    // Sixteen floats, 64 bytes, make one matrix. Without stored bind poses the mesh keeps those it
    // has.
    if (!m_BindPoses.IsEmpty())
    {
        std::vector<Matrix4x4f>& poses = mesh.GetBindposesForChange();
        poses.resize(m_BindPoses.m_NumItems / 16);
        m_BindPoses.UnpackFloats(poses.data()->GetPtr(), 16, 64, 0, -1);
    }

    auto unpackDirections =
        [&](int channel, const PackedBitVectorFloat& xy, const PackedBitVector& signs, int signsPerVertex)
    {
        StrideIterator<float> it = data.MakeStrideIterator<float>(channel);
        if (it.pointer == nullptr)
            return;
        std::vector<float> pairs(xy.m_NumItems);
        xy.UnpackFloats(pairs.data(), 2, 8, 0, -1);
        std::vector<uint32_t> signBits(signs.m_NumItems);
        signs.UnpackInts(signBits.data());
        for (int i = 0; i < n; ++i, ++it)
        {
            float x = pairs[size_t(i) * 2], y = pairs[size_t(i) * 2 + 1];
            // Quantised x and y can land outside the unit circle. With 1 and 0.1 the rest is
            // -0.01, so the pair is scaled to about 0.995 and 0.0995 and z becomes 0, instead of
            // taking the root of a negative number.
            const float zz = 1.0f - x * x - y * y;
            float z;
            if (zz >= 0.0f)
                z = std::sqrt(zz);
            else
            {
                const float length = std::sqrt(x * x + y * y + 0.0f);
                x = x / length, y = y / length, z = 0.0f;
            }
            if (signBits[size_t(i) * size_t(signsPerVertex)] == 0)
                z = -z;
            it.pointer[0] = x, it.pointer[1] = y, it.pointer[2] = z;
            if (signsPerVertex == 2)
                it.pointer[3] = signBits[size_t(i) * 2 + 1] != 0 ? 1.0f : -1.0f;
        }
    };
    unpackDirections(kMeshChannelNormal, m_Normals, m_NormalSigns, 1);
    unpackDirections(kMeshChannelTangent, m_Tangents, m_TangentSigns, 2);

    StrideIterator<uint32_t> colors = data.MakeStrideIterator<uint32_t>(kMeshChannelColor);
    // The color channel was requested only if colors were stored, and their count then equals the
    // vertex count, so the loop writes one value per vertex.
    if (colors.pointer != nullptr)
    {
        std::vector<uint32_t> values(m_Colors.m_NumItems);
        m_Colors.UnpackInts(values.data());
        for (const uint32_t value : values)
        {
            *colors = value;
            ++colors;
        }
    }
    return true;
}
