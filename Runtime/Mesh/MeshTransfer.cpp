/*
 * Moves a mesh between memory and its serialized record, then repairs what was read.
 * Mesh::Transfer is one template for reading, writing, type trees and reference remapping, and its
 * field order is the stored format. Geometry travels raw, through StoredVertexData, or packed in a
 * CompressedMesh, as m_MeshCompression decides. A read ends in ValidateLoadedData, which drops or
 * trims what disagrees with the vertices. AwakeAfterLoad uploads the mesh and gives it an id, and
 * InstantiateMeshForFilter provides the mesh a filter owns.
 */
#include "Runtime/Mesh/CompressedMesh.h"
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/foundation/ids/IdPool.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cstring>
#include <string>

namespace
{
// The vertex data as its stored record: the layout records are written as
// they are and recomputed on reading (never trusted), and the block must
// hold what the recomputed layout needs.
struct StoredVertexData
{
    VertexData& data;

    static const char* GetTypeString() { return "VertexData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // These are local copies, so a read leaves the layout in data alone until SetStoredLayout
        // is given the stored values.
        UInt32 channels = data.GetChannelMask();
        UInt32 vertexCount = data.GetVertexCount();
        std::vector<ChannelInfo> channelRecords(data.GetChannels(), data.GetChannels() + kVertexChannelCount);
        std::vector<StreamInfo> streamRecords(data.GetStreams(), data.GetStreams() + kMaxVertexStreams);
        if constexpr (TransferFunction::IsReading())
        {
            channelRecords.clear();
            streamRecords.clear();
        }
        transfer.Transfer(channels, "m_CurrentChannels");
        transfer.Transfer(vertexCount, "m_VertexCount");
        transfer.Transfer(channelRecords, "m_Channels");
        transfer.Transfer(streamRecords, "m_Streams");
        if constexpr (TransferFunction::IsReading())
        {
            // More vertices than 16-bit indices reach are no mesh's: a record
            // without channels could otherwise claim any count at no cost.
            const bool laidOut =
                vertexCount <= UInt32(Mesh::kMaxVertexCount) &&
                data.SetStoredLayout(channels, vertexCount, channelRecords.data(), channelRecords.size(),
                                     streamRecords.data(), streamRecords.size());
            // The byte count comes first, so the block can be allocated before its bytes are
            // transferred. Both calls are made even when the layout was refused, which keeps the
            // sequence of transfers the same; the error is reported afterwards.
            UInt32 size = 0;
            transfer.TransferTypelessDataHeader(size);
            uint8_t* block = laidOut ? data.AllocateStoredData(size) : nullptr;
            transfer.TransferTypelessData(size, block);
            if (block == nullptr)
            {
                ErrorString(
                    "The mesh's stored vertex data does not fit its layout; the mesh is left without vertices.");
                // The swap also discards a layout that was accepted before its block was refused.
                VertexData empty;
                data.Swap(empty);
            }
        }
        else if constexpr (TransferFunction::IsWriting())
        {
            // A released block is stored as none.
            const UInt32 size = data.GetDataPtr() != nullptr ? data.GetDataSize() : 0;
            transfer.TransferTypelessDataHeader(size);
            transfer.TransferTypelessData(size, data.GetDataPtr());
        }
        else if constexpr (TransferFunction::IsTypeTreeTransfer())
        {
            transfer.TransferTypelessData(data.GetDataSize(), "m_DataSize", 0);
        }
    }
};
} // namespace

template <class TransferFunction> void Mesh::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(8);
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
    {
        // Stored colours are always in the canonical order; the devices' order
        // is the same bytes, so only the flag is set aside for the transfer.
        const bool deviceOrder = m_ColorsInDeviceOrder;
        m_ColorsInDeviceOrder = false;

        transfer.Transfer(m_SubMeshes, "m_SubMeshes");
        transfer.Transfer(m_Shapes, "m_Shapes");
        transfer.Transfer(m_BindPose, "m_BindPose");
        transfer.Transfer(m_BoneNameHashes, "m_BoneNameHashes");
        transfer.Transfer(m_RootBoneNameHash, "m_RootBoneNameHash");
        transfer.Transfer(m_MeshCompression, "m_MeshCompression");
        transfer.Transfer(m_StreamCompression, "m_StreamCompression");
        transfer.Transfer(m_IsReadable, "m_IsReadable");
        transfer.Transfer(m_KeepVertices, "m_KeepVertices");
        transfer.Transfer(m_KeepIndices, "m_KeepIndices");
        transfer.Align();

        // On a read m_MeshCompression has just been filled from the record, so this test must stay
        // below its transfer. In-memory copies take the raw branch even when compression is set.
        const bool compressed = m_MeshCompression != 0 && !transfer.IsSerializingForInMemoryCopy();
        if (!compressed)
        {
            transfer.Transfer(m_IndexBuffer, "m_IndexBuffer");
            transfer.Transfer(m_Skin, "m_Skin");
            StoredVertexData vertices{m_VertexData};
            transfer.Transfer(vertices, "m_VertexData");
        }
        else
        {
            // The raw fields keep their place in a compressed record. A write stores these empty
            // locals, and a read puts what it finds into them and discards it, leaving the members
            // to Decompress.
            std::vector<UInt8> noIndices;
            std::vector<BoneInfluence> noSkin;
            VertexData noVertices;
            StoredVertexData vertices{noVertices};
            transfer.Transfer(noIndices, "m_IndexBuffer");
            transfer.Transfer(noSkin, "m_Skin");
            transfer.Transfer(vertices, "m_VertexData");
        }
        transfer.Align();

        // The packed field is transferred in the raw case too, then from an untouched
        // CompressedMesh. Compress has to run before the transfer and Decompress after it.
        CompressedMesh packed;
        if constexpr (TransferFunction::IsWriting())
            if (compressed)
                packed.Compress(*this, m_MeshCompression);
        transfer.Transfer(packed, "m_CompressedMesh");
        if constexpr (TransferFunction::IsReading())
            if (compressed)
                packed.Decompress(*this);

        // Restored only now, so that Compress and Decompress both run with the flag cleared.
        m_ColorsInDeviceOrder = deviceOrder;
        transfer.Transfer(m_LocalAABB, "m_LocalAABB");
        transfer.Transfer(m_MeshUsageFlags, "m_MeshUsageFlags");

        if constexpr (TransferFunction::IsReading())
        {
            ValidateLoadedData();
            DropSkinCaches();
            m_VerticesDirty = m_IndicesDirty = true;
        }
    }
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Mesh)

namespace
{
// Whether every present channel has a format and dimension one of the mesh's
// layouts gives it. The mesh's operations read positions as three aligned
// floats and colours as four bytes: another layout would have them read
// misaligned or past their element.
bool HasMeshChannelFormats(const VertexData& data)
{
    const VertexChannelsLayout* layouts[] = {&kVertexChannelsLayoutFull, &kVertexChannelsLayoutHalf,
                                             &kVertexChannelsLayoutByteNormals};
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        if (!data.HasChannel(c))
            continue;
        const ChannelInfo& info = data.GetChannel(c);
        bool known = false;
        // Format and dimension must match within one layout; a format from one and a dimension
        // from another do not count. Channels are judged separately, so two of them may match
        // different layouts.
        for (const VertexChannelsLayout* layout : layouts)
            known |= layout->channels[c].format == info.format && layout->channels[c].dimension == info.dimension;
        if (!known)
            return false;
    }
    return true;
}
} // namespace

// Works in order of dependency: vertices, indices, submeshes, then skin and shapes, with later
// steps measured against what the earlier ones left. Once the vertices are dropped the count is 0,
// so the first stored index already fails and takes the indices and submeshes with it. Parts that
// do not fit are dropped or trimmed, and loading goes on.
void Mesh::ValidateLoadedData()
{
    if (!HasMeshChannelFormats(m_VertexData))
    {
        ErrorStringObject("The mesh's stored vertex channels have formats no mesh layout has; the mesh is left "
                          "without vertices.",
                          GetInstanceID());
        VertexData empty;
        m_VertexData.Swap(empty);
    }
    const uint32_t vertexCount = m_VertexData.GetVertexCount();
    // An index is two bytes, so an odd last byte belongs to none: 7 bytes become 6, or three
    // indices. The loop below reads in pairs and relies on the even size.
    if (m_IndexBuffer.size() % 2 != 0)
        m_IndexBuffer.pop_back();
    for (size_t i = 0; i < m_IndexBuffer.size(); i += 2)
    {
        uint16_t index;
        std::memcpy(&index, &m_IndexBuffer[i], 2);
        if (index >= vertexCount)
        {
            ErrorStringObject("The mesh's stored indices reference vertices it does not have; its indices are dropped.",
                              GetInstanceID());
            m_IndexBuffer.clear();
            // The submeshes go with their indices, under the same error.
            for (SubMesh& s : m_SubMeshes)
                s = SubMesh();
            break;
        }
    }
    bool submeshesCut = false;
    for (SubMesh& s : m_SubMeshes)
    {
        // Runs start on an index and end inside the buffer.
        const UInt32 first = std::min<UInt32>(s.firstByte & ~1u, UInt32(m_IndexBuffer.size()));
        // With a 12-byte buffer, a submesh at byte 7 with 9 indices starts at byte 6, and (12 - 6)
        // / 2 leaves it 3 of them. As first is at most the buffer size, the subtraction cannot
        // wrap.
        const UInt32 count = std::min<UInt32>(s.indexCount, UInt32((m_IndexBuffer.size() - first) / 2));
        if (first != s.firstByte || count != s.indexCount)
            submeshesCut = true;
        s.firstByte = first;
        s.indexCount = count;
        // The sum is 64-bit because a stored firstVertex of 4294967295 plus 2 vertices would wrap
        // to 1 in 32 bits and pass. A submesh without indices gets an empty vertex range;
        // otherwise a range that does not fit is recalculated, which needs the trimmed run stored
        // above.
        if (uint64_t(s.firstVertex) + s.vertexCount > vertexCount || count == 0)
        {
            s.firstVertex = 0;
            s.vertexCount = 0;
            if (count != 0)
                RecalculateSubMeshVertexRange(int(&s - m_SubMeshes.data()));
        }
    }
    if (submeshesCut)
        ErrorStringObject("The mesh's stored submeshes reach past its indices; they are cut to them.", GetInstanceID());
    if (!m_Skin.empty() && m_Skin.size() != vertexCount)
    {
        ErrorStringObject("The mesh's stored bone weights do not match its vertices; they are dropped.",
                          GetInstanceID());
        m_Skin.clear();
    }
    if (!m_Shapes.IsConsistent(vertexCount))
    {
        ErrorStringObject("The mesh's stored blend shapes do not fit its vertices; they are dropped.", GetInstanceID());
        m_Shapes.Clear();
    }
}

void Mesh::AwakeAfterLoadThreaded()
{
    m_CollisionData.CookForLoad(*this);
}

void Mesh::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    m_CollisionData.OnMeshAwake(awakeMode);
    UploadMeshData(!m_IsReadable);
    // The id is drawn once, so a later awake keeps it. 0 means none yet, and
    // MeshRenderer::GetMeshIdentifier returns 0 for a missing mesh as well.
    if (m_MeshID == 0)
        m_MeshID = GetMeshIdPool().Allocate();
}

// A mesh the filter already owns comes back as it is, so repeated calls make no further copies. A
// mesh with a vertex block is copied. Otherwise the result is an empty mesh: a new one when none
// was given, or else the given mesh itself, reset, renamed and taken over. Null is returned only
// when Produce fails.
Mesh* InstantiateMeshForFilter(Mesh* mesh, Object& filter, bool gameIsRunning)
{
    if (mesh != nullptr && mesh->GetOwner() == filter.GetInstanceID())
        return mesh;
    if (!gameIsRunning)
        ErrorStringObject("Instantiating mesh due to calling MeshFilter.mesh during edit mode. This will leak meshes. "
                          "Please use MeshFilter.sharedMesh instead.",
                          filter.GetInstanceID());
    if (mesh != nullptr && mesh->GetVertexData().GetDataPtr() != nullptr)
    {
        auto* copy = static_cast<Mesh*>(
            Object::Produce(Mesh::kClassID, 0, mesh->GetMemoryLabel(), ObjectCreationMode::CreateDefault));
        if (copy == nullptr)
            return nullptr;
        CopySerialized(*mesh, *copy);
        // Name and owner are set after the copy so that copied fields cannot replace them. The
        // owner is what lets the next call return this same mesh.
        copy->SetName((std::string(mesh->GetName()) + " Instance").c_str());
        copy->SetOwner(filter.GetInstanceID());
        return copy;
    }
    if (mesh == nullptr)
    {
        mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemGeometry, ObjectCreationMode::CreateDefault));
        if (mesh == nullptr)
            return nullptr;
    }
    mesh->Reset();
    mesh->SetName(filter.GetName());
    mesh->SetOwner(filter.GetInstanceID());
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return mesh;
}
