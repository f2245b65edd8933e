/*
 * Manages a mesh's submeshes, which share one byte buffer of 16-bit indices; each submesh records
 * its start byte, index count and topology. SetIndicesChecked validates its input, resizes the
 * submesh's stretch of the buffer, shifts the submeshes behind it and then refreshes the vertex
 * range and bounds. This works because submeshes lie in the buffer in ascending order. Readers go
 * through IndicesInside, which clips a submesh to the bytes really present, and GetTriangles turns
 * strips and quads into plain triangles.
 */
#include "Runtime/Mesh/Mesh.h"

#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <cstring>

namespace
{
// The index counts 16-bit elements, not bytes: 3 reads bytes 6 and 7. The range is not checked, so
// callers clip with IndicesInside first.
uint16_t IndexAt(const std::vector<UInt8>& buffer, size_t index)
{
    uint16_t value;
    std::memcpy(&value, &buffer[index * 2], 2);
    return value;
}

// The submesh's indices that lie inside the buffer.
uint32_t IndicesInside(const std::vector<UInt8>& buffer, const SubMesh& submesh)
{
    // Without this test the unsigned subtraction below would wrap to a huge size.
    if (submesh.firstByte >= buffer.size())
        return 0;
    // A submesh of 6 indices starting at byte 12 of a 20-byte buffer yields (20 - 12) / 2 = 4.
    return std::min<uint32_t>(submesh.indexCount, uint32_t((buffer.size() - submesh.firstByte) / 2));
}
} // namespace

void Mesh::SetSubMeshCount(int count)
{
    WaitForPendingDeviceUse();
    const int current = GetSubMeshCount();
    if (count <= 0)
    {
        m_IndexBuffer.clear();
        m_SubMeshes.clear();
        return;
    }
    if (count < current)
    {
        // Cuts the buffer where the first removed submesh starts, which drops the indices of all
        // later ones too. The minimum keeps the resize from growing the buffer.
        m_IndexBuffer.resize(std::min<size_t>(m_SubMeshes[size_t(count)].firstByte, m_IndexBuffer.size()));
        m_SubMeshes.resize(size_t(count));
    }
    else if (count > current)
    {
        SubMesh added;
        // All added submeshes start at the same byte, the buffer's end; filling one through
        // SetIndicesChecked pushes the later ones back.
        added.firstByte = UInt32(m_IndexBuffer.size());
        m_SubMeshes.resize(size_t(count), added);
        RecalculateBounds();
    }
}

const uint16_t* Mesh::GetSubMeshIndexPointer(int submesh) const
{
    if (m_IndexBuffer.empty() || submesh < 0 || submesh >= GetSubMeshCount())
        return nullptr;
    const SubMesh& s = m_SubMeshes[size_t(submesh)];
    if (s.firstByte >= m_IndexBuffer.size())
        return nullptr;
    // The pointer leads into m_IndexBuffer and is invalid once a setter resizes it.
    return reinterpret_cast<const uint16_t*>(&m_IndexBuffer[s.firstByte]);
}

int Mesh::GetPrimitiveCount() const
{
    int total = 0;
    for (const SubMesh& s : m_SubMeshes)
    {
        const int n = int(s.indexCount);
        // Six indices count as 2 triangles, 4 strip triangles, 2 triangles from one whole quad, 3
        // lines, 5 line strip segments or 6 points, in case order. Degenerate strip triangles are
        // counted here though GetTrianglesOfSubMesh drops them, so this total can be higher.
        switch (s.topology)
        {
        case 0:
            total += n / 3;
            break;
        case 1:
            // The signed maximum keeps a strip of fewer than two indices from lowering the total.
            total += std::max(n - 2, 0);
            break;
        case 2:
            total += (n / 4) * 2;
            break;
        case 3:
            total += n / 2;
            break;
        case 4:
            total += std::max(n - 1, 0);
            break;
        case 5:
            total += n;
            break;
        default:
            break;
        }
    }
    return total;
}

void Mesh::GetTriangles(std::vector<uint32_t>& out) const
{
    out.clear();
    std::vector<uint32_t> one;
    for (int s = 0; s < GetSubMeshCount(); ++s)
    {
        // Clears the scratch list on entry, so nothing is added twice. A submesh of lines or
        // points logs an error and contributes nothing.
        GetTrianglesOfSubMesh(one, s);
        out.insert(out.end(), one.begin(), one.end());
    }
}

void Mesh::GetTrianglesOfSubMesh(std::vector<uint32_t>& out, int submesh) const
{
    out.clear();
    if (submesh < 0 || submesh >= GetSubMeshCount())
    {
        ErrorStringObject("Failed getting triangles. Submesh index is out of bounds.", GetInstanceID());
        return;
    }
    const SubMesh& s = m_SubMeshes[size_t(submesh)];
    const uint32_t count = IndicesInside(m_IndexBuffer, s);
    const size_t first = s.firstByte / 2;
    switch (s.topology)
    {
    case 0:
        for (uint32_t i = 0; i < count; ++i)
            out.push_back(IndexAt(m_IndexBuffer, first + i));
        break;
    case 2:
        // Only whole quads are used: 6 indices give one quad and the last two are ignored.
        for (uint32_t q = 0; q + 3 < count; q += 4)
        {
            const uint32_t a = IndexAt(m_IndexBuffer, first + q), b = IndexAt(m_IndexBuffer, first + q + 1),
                           c = IndexAt(m_IndexBuffer, first + q + 2), d = IndexAt(m_IndexBuffer, first + q + 3);
            // Splits the quad along its a-c diagonal, keeping the winding in both halves.
            out.insert(out.end(), {a, b, c, a, c, d});
        }
        break;
    case 1:
        // Adding to i instead of subtracting from the unsigned count keeps counts of 0 and 1 from
        // wrapping.
        for (uint32_t i = 0; i + 2 < count; ++i)
        {
            const uint32_t a = IndexAt(m_IndexBuffer, first + i), b = IndexAt(m_IndexBuffer, first + i + 1),
                           c = IndexAt(m_IndexBuffer, first + i + 2);
            // Degenerate windows add nothing but still count for the winding.
            if (a == b || b == c || a == c)
                continue;
            // Every other strip triangle faces the opposite way, so odd ones swap their first two
            // corners: 0 1 2 3 becomes (0, 1, 2) and (2, 1, 3).
            if (i % 2 == 0)
                out.insert(out.end(), {a, b, c});
            else
                out.insert(out.end(), {b, a, c});
        }
        break;
    default:
        ErrorStringObject("Failed getting triangles. Submesh topology is lines or points.", GetInstanceID());
        break;
    }
}

void Mesh::GetIndices(std::vector<uint32_t>& out, int submesh) const
{
    out.clear();
    if (submesh < 0 || submesh >= GetSubMeshCount())
    {
        ErrorStringObject("Failed getting indices. Submesh index is out of bounds.", GetInstanceID());
        return;
    }
    const SubMesh& s = m_SubMeshes[size_t(submesh)];
    const uint32_t count = IndicesInside(m_IndexBuffer, s);
    // Indices come out raw, whatever the topology, so strips and quads are not expanded.
    for (uint32_t i = 0; i < count; ++i)
        out.push_back(IndexAt(m_IndexBuffer, s.firstByte / 2 + i));
}

bool Mesh::SetIndices(const uint32_t* indices, int count, int submesh, int topology)
{
    return SetIndicesChecked(indices, count, submesh, topology, kMeshIndicesFromScript);
}

// All checks come before the first change to the buffer, so a refused call leaves the submesh as
// it was. The indices must not point into m_IndexBuffer, as GetSubMeshIndexPointer's result does,
// because the buffer is resized before they are copied.
bool Mesh::SetIndicesChecked(const void* indices, int count, int submesh, int topology, int flags)
{
    WaitForPendingDeviceUse();
    // A reserving call sets only size and topology and may pass null. Bytes the range gains are
    // zero, the ones it keeps retain their old values.
    const bool reserveOnly = (flags & kMeshIndicesOnlyReserve) != 0;
    if (count < 0)
        count = 0;
    if (indices == nullptr && count != 0 && !reserveOnly)
    {
        ErrorStringObject("failed setting triangles. triangles is NULL", GetInstanceID());
        return false;
    }
    if (submesh < 0 || submesh >= GetSubMeshCount())
    {
        ErrorStringObject("Failed setting triangles. Submesh index is out of bounds.", GetInstanceID());
        return false;
    }
    if (topology == 0 && count % 3 != 0)
    {
        ErrorStringObject("Failed setting triangles. The number of supplied triangle indices must be a multiple of 3.",
                          GetInstanceID());
        return false;
    }
    const bool sixteenBit = (flags & kMeshIndices16Bit) != 0;
    auto indexAt = [&](int i) -> uint32_t
    { return sixteenBit ? static_cast<const uint16_t*>(indices)[i] : static_cast<const uint32_t*>(indices)[i]; };
    if (!reserveOnly)
    {
        const uint32_t vertexCount = uint32_t(GetVertexCount());
        for (int i = 0; i < count; ++i)
            if (indexAt(i) >= vertexCount)
            {
                ErrorStringObject("Failed setting triangles. Some indices are referencing out of bounds vertices.",
                                  GetInstanceID());
                return false;
            }
    }

    SubMesh& target = m_SubMeshes[size_t(submesh)];
    const size_t begin = std::min<size_t>(target.firstByte, m_IndexBuffer.size());
    const size_t oldEnd =
        std::min<size_t>(begin + size_t(IndicesInside(m_IndexBuffer, target)) * 2, m_IndexBuffer.size());
    const size_t newBytes = size_t(count) * 2;
    // Only the difference is inserted or erased, at the end of the submesh's range, so the
    // following indices move along intact. Growing from 6 to 9 indices at byte 0 inserts 6 zero
    // bytes at byte 12, and the next submesh then starts at byte 18.
    if (newBytes > oldEnd - begin)
        m_IndexBuffer.insert(m_IndexBuffer.begin() + std::ptrdiff_t(oldEnd), newBytes - (oldEnd - begin), UInt8(0));
    else
        m_IndexBuffer.erase(m_IndexBuffer.begin() + std::ptrdiff_t(begin + newBytes),
                            m_IndexBuffer.begin() + std::ptrdiff_t(oldEnd));
    target.firstByte = UInt32(begin);
    target.indexCount = UInt32(count);
    target.topology = topology;
    // Must run in ascending order, since each start is computed from the predecessor's corrected
    // one.
    for (size_t k = size_t(submesh) + 1; k < m_SubMeshes.size(); ++k)
        m_SubMeshes[k].firstByte = m_SubMeshes[k - 1].firstByte + 2 * m_SubMeshes[k - 1].indexCount;
    if (!reserveOnly)
        for (int i = 0; i < count; ++i)
        {
            const uint16_t value = uint16_t(indexAt(i));
            std::memcpy(&m_IndexBuffer[begin + size_t(i) * 2], &value, 2);
        }

    if ((flags & kMeshIndicesDontComputeBounds) != 0)
    {
        // Without computing, the submesh takes the widest values at hand: all the mesh's vertices
        // and the mesh's own box.
        target.firstVertex = 0;
        target.vertexCount = UInt32(GetVertexCount());
        target.localAABB = m_LocalAABB;
    }
    else
    {
        RecalculateSubMeshVertexRange(submesh);
        CalculateSubMeshBounds(submesh);
        SendBoundsChanged();
    }
    if ((flags & kMeshIndicesFromScript) != 0)
        m_CollisionData.MarkDirty();
    SetChannelsDirty(0, true);
    return true;
}

// The submesh index is not checked here or in CalculateSubMeshBounds; callers must pass a valid
// one.
void Mesh::RecalculateSubMeshVertexRange(int submesh)
{
    SubMesh& s = m_SubMeshes[size_t(submesh)];
    const uint32_t count = IndicesInside(m_IndexBuffer, s);
    if (count == 0)
    {
        s.firstVertex = s.vertexCount = 0;
        return;
    }
    // Starts at the largest 16-bit value, so any index read can only lower it.
    uint32_t smallest = 0xFFFFu, largest = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint32_t index = IndexAt(m_IndexBuffer, s.firstByte / 2 + i);
        smallest = std::min(smallest, index);
        largest = std::max(largest, index);
    }
    s.firstVertex = smallest;
    // The range covers everything between the extremes, used or not: indices 4, 9 and 6 give first
    // vertex 4 and count 6.
    s.vertexCount = largest - smallest + 1;
}

void Mesh::CalculateSubMeshBounds(int submesh)
{
    SubMesh& s = m_SubMeshes[size_t(submesh)];
    const uint32_t count = IndicesInside(m_IndexBuffer, s);
    StrideIterator<const uint8_t> positions = m_VertexData.MakeStrideIterator<const uint8_t>(kMeshChannelVertex);
    MinMaxAABB box;
    bool any = false;
    // Null positions end the loop before its first pass, which leaves the zero box below.
    for (uint32_t i = 0; positions.pointer != nullptr && i < count; ++i)
    {
        const uint32_t index = IndexAt(m_IndexBuffer, s.firstByte / 2 + i);
        // Indices are checked when set and when read; positions may have been released.
        if (index >= m_VertexData.GetVertexCount())
            continue;
        Vector3f p;
        std::memcpy(&p, positions.pointer + size_t(index) * size_t(positions.stride), sizeof(p));
        box.m_Min = Vector3f(std::min(box.m_Min.x, p.x), std::min(box.m_Min.y, p.y), std::min(box.m_Min.z, p.z));
        box.m_Max = Vector3f(std::max(box.m_Max.x, p.x), std::max(box.m_Max.y, p.y), std::max(box.m_Max.z, p.z));
        any = true;
    }
    // Converts corners to centre and half size: x from 1 to 5 becomes centre 3, extent 2. If no
    // position was read the box was never grown and has no meaningful corners, hence the zero box.
    s.localAABB = any ? AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f) : AABB::zero;
}
