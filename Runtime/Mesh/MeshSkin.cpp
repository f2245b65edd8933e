/*
 * Holds a mesh's bone influences, bind poses and blend shape channels, and derives from them
 * influences narrowed to two or one bones, the largest bone index and a box per bone. The derived
 * data is built on first request and kept in the mesh. SetBoneWeights empties it through
 * DropSkinCaches before it touches the influences, so the next getter call builds it anew.
 * Pointers and references handed out by the getters lead into the mesh's own storage and last only
 * until that storage changes.
 */
#include "Runtime/Mesh/Mesh.h"

#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <cstring>
#include <limits>

void BlendShapeData::Clear()
{
    vertices = {};
    shapes = {};
    channels = {};
    fullWeights = {};
}

bool BlendShapeData::IsConsistent(uint32_t vertexCount) const
{
    if (fullWeights.size() != shapes.size())
        return false;
    // The sum is taken in 64 bits: in 32 bits a first vertex of 4294967295 with a count of 2 would
    // wrap to 1 and pass.
    for (const MeshBlendShape& shape : shapes)
        if (uint64_t(shape.firstVertex) + shape.vertexCount > vertices.size())
            return false;
    for (const MeshBlendShapeChannel& channel : channels)
        if (channel.frameIndex < 0 || channel.frameCount < 0 ||
            int64_t(channel.frameIndex) + channel.frameCount > int64_t(shapes.size()))
            return false;
    for (const BlendShapeVertex& vertex : vertices)
        if (vertex.index >= vertexCount)
            return false;
    return true;
}

void Mesh::DropSkinCaches()
{
    m_CachedBonesAABB.clear();
    m_CachedSkin2.clear();
    m_CachedSkin1.clear();
    // -1 means not computed yet. GetMaxBoneIndex cannot produce it as a result, since even an
    // empty skin gives 0.
    m_MaxBoneIndex = -1;
}

bool Mesh::SetBoneWeights(const BoneInfluence* influences, int count)
{
    WaitForPendingDeviceUse();
    DropSkinCaches();
    if (count != 0)
    {
        // A refused call leaves the old influences in place. Only the caches are gone by then, and
        // they are rebuilt from those influences on demand.
        if (count != GetVertexCount() || influences == nullptr)
        {
            ErrorStringObject("Mesh.boneWeights is out of bounds. The supplied array needs to be the same size as the "
                              "Mesh.vertices array.",
                              GetInstanceID());
            return false;
        }
        m_Skin.assign(influences, influences + count);
        SendMeshModified();
    }
    else
    {
        m_Skin = {};
    }
    FormatVertices(GetVertexCount(), GetAvailableChannels());
    MatchDeviceColorOrder();
    return true;
}

// Width 4 returns the stored influences themselves, widths 2 and 1 return arrays built on first
// use. Any other width, or a mesh without influences, gives null.
const void* Mesh::GetBoneWeights(int bonesPerVertex)
{
    if (m_Skin.empty())
        return nullptr;
    if (bonesPerVertex == 4)
        return m_Skin.data();
    if (bonesPerVertex == 2)
    {
        if (m_CachedSkin2.empty())
        {
            m_CachedSkin2.resize(m_Skin.size());
            for (size_t i = 0; i < m_Skin.size(); ++i)
            {
                // Dropping two bones loses their share, so the remaining two are scaled back to a
                // sum of 1: weights 0.5, 0.3, 0.2, 0 have a sum of 0.8 here and become 0.625 and
                // 0.375.
                const float sum = m_Skin[i].weight[0] + m_Skin[i].weight[1];
                BoneInfluence2& two = m_CachedSkin2[i];
                // Two first weights of sum 0 would divide by zero: the first bone takes it all.
                two.weight[0] = sum != 0.0f ? m_Skin[i].weight[0] / sum : 1.0f;
                two.weight[1] = sum != 0.0f ? m_Skin[i].weight[1] / sum : 0.0f;
                two.boneIndex[0] = m_Skin[i].boneIndex[0];
                two.boneIndex[1] = m_Skin[i].boneIndex[1];
            }
        }
        return m_CachedSkin2.data();
    }
    if (bonesPerVertex == 1)
    {
        if (m_CachedSkin1.empty())
        {
            m_CachedSkin1.resize(m_Skin.size());
            // The first bone is taken whatever its weight; nothing here sorts the influences.
            for (size_t i = 0; i < m_Skin.size(); ++i)
                m_CachedSkin1[i] = m_Skin[i].boneIndex[0];
        }
        return m_CachedSkin1.data();
    }
    return nullptr;
}

int Mesh::GetMaxBoneIndex()
{
    if (m_MaxBoneIndex == -1)
    {
        // Stored indices are outside bytes: a negative one names no bone either, so it
        // counts as the largest index there can be and every bone count refuses it
        // (it would otherwise pass the callers' check and index before the matrices).
        uint32_t largest = 0;
        // Weights are not looked at, so an index carried with weight 0 counts too.
        for (const BoneInfluence& influence : m_Skin)
            for (int k = 0; k < 4; ++k)
                largest = std::max(largest, uint32_t(influence.boneIndex[k]));
        m_MaxBoneIndex = int(std::min<uint32_t>(largest, uint32_t(std::numeric_limits<int>::max())));
    }
    return m_MaxBoneIndex;
}

void Mesh::SetBindposes(const Matrix4x4f* matrices, int count)
{
    m_BindPose.assign(matrices, matrices + std::max(count, 0));
}

const std::vector<MinMaxAABB>& Mesh::GetCachedBonesBounds()
{
    // DropSkinCaches empties the list, so the sizes differ and the boxes are built again. With no
    // bind poses both are empty and the empty list is returned.
    if (m_CachedBonesAABB.size() == m_BindPose.size())
        return m_CachedBonesAABB;
    // Filled before the early return below, so that callers get one box per bind pose even when
    // there are no positions or too few influences.
    m_CachedBonesAABB.assign(m_BindPose.size(), MinMaxAABB());
    const uint32_t count = m_VertexData.GetVertexCount();
    StrideIterator<const Vector3f> positions = m_VertexData.MakeStrideIterator<const Vector3f>(kMeshChannelVertex);
    if (positions.pointer == nullptr || m_Skin.size() < count)
        return m_CachedBonesAABB;
    std::vector<Vector3f> low(count), high(count);
    for (uint32_t i = 0; i < count; ++i, ++positions)
        low[i] = high[i] = *positions;
    auto minimum = [](const Vector3f& a, const Vector3f& b)
    { return Vector3f(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)); };
    auto maximum = [](const Vector3f& a, const Vector3f& b)
    { return Vector3f(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)); };
    StrideIterator<const Vector3f> base = m_VertexData.MakeStrideIterator<const Vector3f>(kMeshChannelVertex);
    // Widens each vertex's range by every delta taken alone at full strength, measured from the
    // base position: x = 1 with deltas +2 and -3 gives low -2 and high 3.
    for (const BlendShapeVertex& delta : m_Shapes.vertices)
    {
        if (delta.index >= count)
            continue;
        Vector3f p;
        std::memcpy(&p, reinterpret_cast<const uint8_t*>(base.pointer) + size_t(delta.index) * size_t(base.stride),
                    sizeof(p));
        const Vector3f moved = p + delta.vertex;
        low[delta.index] = minimum(low[delta.index], moved);
        high[delta.index] = maximum(high[delta.index], moved);
    }
    for (uint32_t i = 0; i < count; ++i)
        for (int k = 0; k < 4; ++k)
        {
            const BoneInfluence& influence = m_Skin[i];
            const int bone = influence.boneIndex[k];
            // A bone without weight on the vertex must not grow its box, and an index outside the
            // bind poses would write past the list. Bones that move no vertex keep their default
            // box.
            if (influence.weight[k] <= 0.0f || bone < 0 || size_t(bone) >= m_BindPose.size())
                continue;
            MinMaxAABB& box = m_CachedBonesAABB[size_t(bone)];
            for (const Vector3f& corner : {low[i], high[i]})
            {
                const Vector3f p = m_BindPose[size_t(bone)].MultiplyPoint3(corner);
                box.m_Min = minimum(box.m_Min, p);
                box.m_Max = maximum(box.m_Max, p);
            }
        }
    return m_CachedBonesAABB;
}

const char* Mesh::GetBlendShapeName(int index) const
{
    if (index < 0 || index >= GetBlendShapeChannelCount())
        return "";
    return m_Shapes.channels[size_t(index)].name.c_str();
}

int Mesh::GetBlendShapeIndex(const char* name) const
{
    // With duplicate names the lowest channel index wins.
    for (size_t i = 0; i < m_Shapes.channels.size(); ++i)
        if (std::strcmp(m_Shapes.channels[i].name.c_str(), name) == 0)
            return int(i);
    return -1;
}

int Mesh::GetBlendShapeIndexByHash(UInt32 hash) const
{
    // Only hashes are compared, so of two names sharing a hash the first channel is returned.
    for (size_t i = 0; i < m_Shapes.channels.size(); ++i)
        if (m_Shapes.channels[i].nameHash == hash)
            return int(i);
    return -1;
}
