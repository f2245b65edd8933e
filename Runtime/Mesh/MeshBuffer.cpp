/*
 * Manages the device buffer that holds a mesh's vertices and indices, from first upload to
 * release. GetSharedVBO decides whether the current buffer still serves a request and otherwise
 * calls CreateSharedVBO, which uploads what the two Fill methods describe. The dirty flags and
 * m_UploadedChannels carry the state between calls and are updated after an upload. UploadMeshData
 * can drop the CPU arrays once the buffer holds its own copy, after which the buffer can't be
 * rebuilt from them.
 */
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/foundation/ids/IdPool.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"

#include <algorithm>

namespace
{
constexpr uint32_t kColorBit = 1u << kMeshChannelColor;

// Takes the pointer by reference so that the caller's member becomes null and a second call does
// nothing. A buffer goes back through the device while one exists and is deleted directly
// otherwise.
void DeleteBuffer(VBO*& buffer)
{
    if (buffer == nullptr)
        return;
    if (IsGfxDevice())
        GetGfxDevice().DeleteVBO(buffer);
    else
        delete buffer;
    buffer = nullptr;
}
} // namespace

bool Mesh::Cleanup()
{
    WaitForPendingDeviceUse();
    // Walks from the back because a receiver may shorten the list during the message. With 5
    // users, i is 4 on the first pass; if that receiver removes three entries, i is cut to 2 and
    // the next user visited is 1.
    for (size_t i = m_ObjectUsers.size(); i > 0;)
    {
        --i;
        Object* owner = m_ObjectUsers[i].partner->GetOwner();
        MessageData data;
        data.type = kClassID;
        data.data = reinterpret_cast<uintptr_t>(this);
        if (owner != nullptr)
            SendMessageToObject(owner, kOnDidModifyMeshDelete, data);
        // A receiver may have left the list.
        i = std::min(i, m_ObjectUsers.size());
    }
    NotifyMeshUsers(0);
    m_CollisionData.Cleanup();
    DeleteBuffer(m_VBO);
    // Id 0 means that no id is held, so resetting it keeps a second Cleanup from releasing the
    // same id twice.
    if (m_MeshID != 0)
    {
        GetMeshIdPool().Release(m_MeshID);
        m_MeshID = 0;
    }
    return true;
}

void Mesh::UploadMeshData(bool markNoLongerReadable)
{
    // The flag is only ever cleared here; passing false later doesn't make the mesh readable
    // again.
    if (markNoLongerReadable)
        m_IsReadable = false;
    DropSkinCaches();
    FormatVertices(GetVertexCount(), GetAvailableChannels());
    MatchDeviceColorOrder();
    if (m_IsReadable)
    {
        if (!HasBoneInfluences())
            CreateSharedVBO(GetAvailableChannels());
        return;
    }
    // The skinned renderer draws from the CPU data of a skinned mesh.
    if (HasBoneInfluences())
        return;
    // Colours are added while the CPU vertices still exist. Once those are freed, GetSharedVBO
    // hands out the buffer as it is, and a pass that wants colours could no longer have them
    // filled in.
    CreateSharedVBO(GetAvailableChannels() | (m_KeepVertices ? 0u : kColorBit));
    // The arrays may go only if the buffer doesn't draw straight from them.
    if (!m_KeepVertices && m_VBO != nullptr && !m_VBO->IsUsingSourceVertices())
    {
        m_VertexData.Deallocate();
        m_VBO->UnloadSourceVertices();
    }
    if (!m_KeepIndices && m_VBO != nullptr && !m_VBO->IsUsingSourceIndices())
        std::vector<UInt8>().swap(m_IndexBuffer);
}

VBO* Mesh::GetSharedVBO(uint32_t channels)
{
    // The CPU copy is gone: the buffer is final.
    if (!m_IsReadable && !m_KeepVertices && m_VBO != nullptr)
        return m_VBO;
    // A lost dynamic buffer has to be filled again, which marking the vertices dirty brings about
    // below.
    if (m_IsDynamic && m_VBO != nullptr && m_VBO->IsVertexBufferLost())
        m_VerticesDirty = true;
    // An empty request would pass the mask test below without asking for anything, so it counts as
    // a request for positions.
    if (channels == 0)
        channels = 1u << kMeshChannelVertex;
    // Bits asked for but not yet uploaded force an update: with 0b0011 uploaded and 0b0101 asked
    // for, 0b0100 is missing.
    if ((channels & ~m_UploadedChannels) != 0 || m_VerticesDirty || m_IndicesDirty)
        CreateSharedVBO(channels);
    return m_VBO;
}

void Mesh::CreateSharedVBO(uint32_t channels)
{
    // Nothing can be drawn without indices, so an existing buffer is deleted and GetSharedVBO
    // returns null.
    if (m_IndexBuffer.empty())
    {
        DeleteBuffer(m_VBO);
        return;
    }
    if (m_VBO == nullptr)
    {
        // Leaving here keeps the dirty flags set, so a later call with a device still uploads
        // everything.
        if (!IsGfxDevice())
            return;
        m_VBO = GetGfxDevice().CreateVBO();
        if (m_VBO == nullptr)
            return;
        m_VBO->SetInternalMesh(m_IsInternal);
    }
    // The channel set only grows, so passes with different needs don't make the buffer switch back
    // and forth between layouts.
    const uint32_t wanted = channels | m_UploadedChannels;
    if (m_VerticesDirty || wanted != m_UploadedChannels)
    {
        if (m_IsDynamic)
            m_VBO->SetVertexStreamMode(0, kStreamModeDynamic);
        VertexBufferData vertices;
        FillVertexBufferData(vertices, wanted);
        m_VBO->UpdateVertexData(vertices);
    }
    if (m_IndicesDirty)
    {
        if (m_IsDynamic)
            m_VBO->SetIndicesDynamic(true);
        IndexBufferData indices;
        FillIndexBufferData(indices);
        m_VBO->UpdateIndexData(indices);
    }
    m_VerticesDirty = m_IndicesDirty = false;
    m_UploadedChannels = wanted;
}

// Not const, because a request for colours on a mesh without them adds the channel to the mesh's
// own vertex data and fills it with the default.
void Mesh::FillVertexBufferData(VertexBufferData& description, uint32_t channels)
{
    if (m_VertexData.GetDataPtr() != nullptr && (channels & kColorBit) != 0 && !HasChannel(kMeshChannelColor))
    {
        FormatVertices(GetVertexCount(), GetAvailableChannels() | kColorBit);
        InitChannelsToDefault(0, GetVertexCount(), kColorBit);
    }
    std::copy(m_VertexData.GetChannels(), m_VertexData.GetChannels() + kVertexChannelCount, description.channels);
    std::copy(m_VertexData.GetStreams(), m_VertexData.GetStreams() + kMaxVertexStreams, description.streams);
    // A missing second texture-coordinate set reads the first one.
    const ChannelInfo& first = description.channels[kMeshChannelTexCoord0];
    ChannelInfo& second = description.channels[kMeshChannelTexCoord1];
    if (!second.IsValid() && first.IsValid())
    {
        second = first;
        // The stream's mask has to name the borrowed channel too, so that it agrees with the
        // channel record.
        description.streams[first.stream].channelMask |= 1u << kMeshChannelTexCoord1;
    }
    // The description points into the mesh's own memory, so it is taken after any reformatting
    // above and is valid only until the vertex data is next reallocated.
    description.buffer = m_VertexData.GetDataPtr();
    description.bufferSize = int(m_VertexData.GetDataSize());
    description.vertexCount = GetVertexCount();
}

void Mesh::FillIndexBufferData(IndexBufferData& description) const
{
    description.indices = m_IndexBuffer.empty() ? nullptr : reinterpret_cast<const uint16_t*>(m_IndexBuffer.data());
    // The index buffer is kept as bytes, two per index: 12 bytes give 6 indices.
    description.count = int(m_IndexBuffer.size() / 2);
    description.hasTopologies = 0;
    // One bit per topology in use: submeshes of topologies 0 and 3 give 0b1001. The range test
    // keeps the shift below the width of the mask.
    for (const SubMesh& s : m_SubMeshes)
        if (s.topology >= 0 && s.topology < 32)
            description.hasTopologies |= 1u << s.topology;
}

// Fills a buffer owned by the caller with both halves each time, leaving the dirty flags and
// m_UploadedChannels, which describe the shared buffer, as they are.
bool Mesh::CopyToVBO(uint32_t channels, VBO& buffer)
{
    if (m_IndexBuffer.empty())
        return false;
    VertexBufferData vertices;
    FillVertexBufferData(vertices, channels);
    buffer.UpdateVertexData(vertices);
    IndexBufferData indices;
    FillIndexBufferData(indices);
    buffer.UpdateIndexData(indices);
    return true;
}
