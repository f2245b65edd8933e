/*
 * Holds a mesh's CPU-side geometry and carries out the edits made to it: setting and reading
 * channels, resizing, transforming, clearing, and rebuilding bounds and normals. The channel
 * setters wait for queued device work, let FormatVertices relayout the block if the count or
 * channel mask changes, copy the caller's array in, then raise dirty flags and message the users.
 * Layout is derived from state, so skin, blend shapes, stream compression and device capability
 * together decide how the same channels are stored. Object users hear of changes through messages,
 * while the linked intermediate users get direct calls for bounds changes and destruction.
 */
#include "Runtime/Mesh/Mesh.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix3x3f.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/MessageHandler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// The OpenGL ES devices take vertex colours in their own order, which is byte
// for byte the canonical RGBA: matching the order only changes the flag.
constexpr bool kDeviceColorOrderFlag = true;

// Channel masks hold one bit per MeshChannel value, so channel 3 gives 8 and channels 0 and 3
// together give 9.
uint32_t Bit(int channel)
{
    return 1u << channel;
}

// Gathers one interleaved channel into a tightly packed array. The caller provides room for
// GetVertexCount() elements; if the channel has no data, the array is left untouched.
template <class T> void CopyChannelOut(const VertexData& data, int channel, T* out)
{
    StrideIterator<const T> it = data.MakeStrideIterator<const T>(channel);
    if (it.pointer == nullptr)
        return;
    for (uint32_t i = 0; i < data.GetVertexCount(); ++i, ++it)
        std::memcpy(&out[i], it.pointer, sizeof(T));
}

// The reverse of CopyChannelOut. Nothing here checks count against the vertex count, so the caller
// has to keep it within the block.
template <class T> void CopyChannelIn(VertexData& data, int channel, const T* in, int count)
{
    StrideIterator<T> it = data.MakeStrideIterator<T>(channel);
    if (it.pointer == nullptr)
        return;
    for (int i = 0; i < count; ++i, ++it)
        std::memcpy(it.pointer, &in[i], sizeof(T));
}
} // namespace

Mesh::Mesh(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode), m_ObjectUsers(this, label)
{
    // A mesh starts with one empty submesh, the same state Clear returns it to.
    m_SubMeshes.emplace_back();
}

Mesh::~Mesh()
{
    Cleanup();
}

void Mesh::InitializeClass()
{
    InstallMeshShapeFlags();
}

void Mesh::CleanupClass()
{
    // Undoes InitializeClass, so that the physics side no longer holds a pointer to the flags
    // function.
    SetMeshShapeFlagsGetter(nullptr);
}

// Has to run before CPU data that queued device work may still read is changed or moved. It costs
// only a test when no fence is pending, so callers that go on to ResizeVertices can call it twice.
void Mesh::WaitForPendingDeviceUse()
{
    if (!m_DeviceFencePending)
        return;
    if (IsGfxDevice())
        GetGfxDevice().WaitForFence(m_DeviceFence);
    // Cleared even when there is no device to wait on, so a later call does not wait on the same
    // fence again.
    m_DeviceFencePending = false;
}

// --- Users

void Mesh::SendMeshModified()
{
    m_ObjectUsers.SendMessage(kOnDidModifyMesh);
}

// Bounds changes go to two separate audiences: registered object users by message, and the
// intermediate users of this mesh through kind 1.
void Mesh::SendBoundsChanged()
{
    m_ObjectUsers.SendMessage(kOnDidModifyMeshBounds);
    NotifyMeshUsers(1);
}

void Mesh::AddIntermediateUser(MeshIntermediateUser& user)
{
    // The links live inside the user itself, so it can be in one mesh's list at a time. It must
    // leave its old list before the links are overwritten, or the neighbours there would keep
    // pointing at it. This also covers adding a user to the same mesh twice.
    if (user.m_UserOfMesh != nullptr)
        user.m_UserOfMesh->RemoveIntermediateUser(user);
    user.m_UserOfMesh = this;
    user.m_PrevUser = nullptr;
    user.m_NextUser = m_IntermediateUsers;
    if (m_IntermediateUsers != nullptr)
        m_IntermediateUsers->m_PrevUser = &user;
    // New users go to the head: with A in the list, adding B gives B, A. No allocation is needed.
    m_IntermediateUsers = &user;
}

void Mesh::RemoveIntermediateUser(MeshIntermediateUser& user)
{
    // A user of another mesh, or of none, is ignored, which makes a repeated removal harmless.
    if (user.m_UserOfMesh != this)
        return;
    // Without a predecessor the user is the head, so the head moves on. Removing B from B, A makes
    // A the head and clears A's back link.
    if (user.m_PrevUser != nullptr)
        user.m_PrevUser->m_NextUser = user.m_NextUser;
    else
        m_IntermediateUsers = user.m_NextUser;
    if (user.m_NextUser != nullptr)
        user.m_NextUser->m_PrevUser = user.m_PrevUser;
    user.m_PrevUser = user.m_NextUser = nullptr;
    user.m_UserOfMesh = nullptr;
}

// Kind 0 reports destruction and any other value a bounds change. A receiver may unlink itself but
// not the user after it: that one is already stored as the next stop, and its cleared link would
// end the walk early.
void Mesh::NotifyMeshUsers(int kind)
{
    MeshIntermediateUser* user = m_IntermediateUsers;
    while (user != nullptr)
    {
        // The successor first: the receiver may unlink itself.
        MeshIntermediateUser* next = user->m_NextUser;
        if (kind == 0)
            user->OnMeshDestroyed();
        else
            user->OnMeshBoundsChanged();
        user = next;
    }
}

// --- Layout

const VertexStreamsLayout& Mesh::GetStreamsLayout() const
{
    // Skinned and blend-shaped meshes use a separate stream arrangement. Adding or removing
    // influences or shapes therefore changes the wanted layout, and the next FormatVertices call
    // relayouts the vertices even if count and channels stay the same.
    if (HasBoneInfluences() || GetBlendShapeChannelCount() > 0)
        return kVertexStreamsLayoutSkinning;
    return kVertexStreamsLayoutSingle;
}

const VertexChannelsLayout& Mesh::GetChannelsLayout() const
{
    // Both compressed layouts depend on half-float support. Without it the full layout is used
    // whatever m_StreamCompression says, as it is for mode 0.
    if (GetGraphicsCaps().hasHalfFloatVertex)
    {
        if (m_StreamCompression == 2)
            return kVertexChannelsLayoutByteNormals;
        if (m_StreamCompression == 1)
            return kVertexChannelsLayoutHalf;
    }
    return kVertexChannelsLayoutFull;
}

// Relayouts the vertex block only if the count, channel mask, stream layout or channel formats
// differ from what is wanted, so repeated calls with the same arguments are cheap. The result is
// the set of channels that were not there before: going from mask 1 to mask 3 returns 2, and
// removing a channel returns 0.
uint32_t Mesh::ResizeVertices(int vertexCount, uint32_t channels, const VertexStreamsLayout& streams,
                              const VertexChannelsLayout& channelsLayout)
{
    const uint32_t before = m_VertexData.GetChannelMask();
    if (uint32_t(vertexCount) != m_VertexData.GetVertexCount() || channels != before ||
        !m_VertexData.ConformsToStreamsLayout(streams) || !m_VertexData.ConformsToChannelsLayout(channelsLayout))
    {
        WaitForPendingDeviceUse();
        m_VertexData.Resize(uint32_t(vertexCount), channels, streams, channelsLayout);
        // The skin holds one influence per vertex, so it follows the vertex count; added vertices
        // get a value-initialised influence. A mesh without influences stays without them.
        if (HasBoneInfluences())
            m_Skin.resize(size_t(vertexCount), BoneInfluence{});
    }
    return m_VertexData.GetChannelMask() & ~before;
}

uint32_t Mesh::FormatVertices(int vertexCount, uint32_t channels)
{
    return ResizeVertices(vertexCount, channels, GetStreamsLayout(), GetChannelsLayout());
}

// Asks for the current count and channels again, so only a changed layout, for instance after a
// new compression mode or added blend shapes, causes work.
void Mesh::RefreshVertexFormat()
{
    FormatVertices(GetVertexCount(), GetAvailableChannels());
    MatchDeviceColorOrder();
}

void Mesh::MatchDeviceColorOrder()
{
    // The devices' order is the canonical byte order: no byte moves.
    m_ColorsInDeviceOrder = kDeviceColorOrderFlag;
}

// Writes defaults to vertices first up to first + count, for those channels that are both in the
// mask and present in the mesh. The range must lie inside the vertex block.
void Mesh::InitChannelsToDefault(int first, int count, uint32_t channels)
{
    auto fill = [&](int channel, const void* value, size_t bytes)
    {
        if ((channels & Bit(channel)) == 0 || !HasChannel(channel))
            return;
        StrideIterator<uint8_t> it = m_VertexData.MakeStrideIterator<uint8_t>(channel);
        // Strides are in bytes, so the start is first times stride: vertex 10 with a stride of 32
        // begins 320 bytes into the channel.
        it.pointer += size_t(first) * size_t(it.stride);
        for (int i = 0; i < count; ++i, ++it)
            std::memcpy(it.pointer, value, bytes);
    };
    const float zeros[4] = {0, 0, 0, 0};
    const ColorRGBA32 white = {255, 255, 255, 255};
    fill(kMeshChannelVertex, zeros, 12);
    fill(kMeshChannelNormal, zeros, 12);
    fill(kMeshChannelColor, &white, 4);
    fill(kMeshChannelTexCoord0, zeros, 8);
    fill(kMeshChannelTangent, zeros, 16);
    // The second UV set takes its default from the first, or zeros if there is none. It comes
    // after the first set has been filled, so when both are in the mask it copies the fresh zeros
    // rather than unset bytes.
    if ((channels & Bit(kMeshChannelTexCoord1)) != 0 && HasChannel(kMeshChannelTexCoord1))
    {
        StrideIterator<uint8_t> to = m_VertexData.MakeStrideIterator<uint8_t>(kMeshChannelTexCoord1);
        StrideIterator<uint8_t> from = m_VertexData.MakeStrideIterator<uint8_t>(kMeshChannelTexCoord0);
        to.pointer += size_t(first) * size_t(to.stride);
        if (from.pointer != nullptr)
            from.pointer += size_t(first) * size_t(from.stride);
        for (int i = 0; i < count; ++i, ++to)
        {
            std::memcpy(to.pointer, from.pointer != nullptr ? static_cast<const void*>(from.pointer) : zeros, 8);
            if (from.pointer != nullptr)
                ++from;
        }
    }
}

// Flags are only ever added here, so an earlier pending change is not lost when a later call
// touches something else.
void Mesh::SetChannelsDirty(uint32_t channels, bool indices)
{
    m_VerticesDirty |= channels != 0;
    m_IndicesDirty |= indices;
    // Collision shapes and per-bone bounds depend on positions and triangles. A change of normals,
    // colours or UVs leaves them valid and avoids rebuilding them.
    if ((channels & Bit(kMeshChannelVertex)) != 0 || indices)
    {
        m_CollisionData.MarkDirty();
        m_CachedBonesAABB.clear();
    }
    SendMeshModified();
}

// --- Channels

void Mesh::SetVertices(const Vector3f* positions, int count)
{
    // The source is plain floats and is copied in as such, so stream-compressed meshes are left
    // unchanged.
    if (m_StreamCompression != 0)
        return;
    if (count > kMaxVertexCount)
    {
        ErrorStringObject("Mesh.vertices is too large. A mesh may not have more than 65000 vertices.", GetInstanceID());
        return;
    }
    const int oldCount = GetVertexCount();
    // Only shrinking can leave an index pointing past the end. With a new count of 3, an index of
    // 2 passes and an index of 3 rejects the whole call before anything has been changed.
    if (count < oldCount)
    {
        // The index buffer is a byte array of 16-bit values, hence the step of two; the bound
        // keeps the two-byte read inside the buffer.
        for (size_t i = 0; i + 1 < m_IndexBuffer.size(); i += 2)
        {
            uint16_t index;
            std::memcpy(&index, &m_IndexBuffer[i], 2);
            if (index >= count)
            {
                ErrorStringObject("Mesh.vertices is too small. The supplied vertex array has less vertices than are "
                                  "referenced by the triangles array.",
                                  GetInstanceID());
                return;
            }
        }
    }
    WaitForPendingDeviceUse();
    if (count != oldCount)
    {
        const uint32_t others = GetAvailableChannels() & ~Bit(kMeshChannelVertex);
        FormatVertices(count, GetAvailableChannels() | Bit(kMeshChannelVertex));
        // When a mesh grows, its other channels have no supplied data for the new vertices. Going
        // from 4 to 6 vertices fills entries 4 and 5 with defaults; positions are left out because
        // the copy below writes them.
        if (oldCount != 0 && count > oldCount && others != 0)
            InitChannelsToDefault(oldCount, count - oldCount, others);
    }
    else if (!HasChannel(kMeshChannelVertex))
    {
        FormatVertices(count, GetAvailableChannels() | Bit(kMeshChannelVertex));
    }
    CopyChannelIn(m_VertexData, kMeshChannelVertex, positions, std::min(count, GetVertexCount()));
    SetChannelsDirty(Bit(kMeshChannelVertex), false);
    // An array of the same length leaves the stored bounds as they were; new bounds then need an
    // explicit RecalculateBounds call.
    if (count != oldCount)
    {
        RecalculateBounds();
    }
}

// Shared path of the setters for everything except positions. True means the channel was written
// or removed, and the caller must then mark the vertices dirty and notify; false means nothing is
// to be announced. elementBytes is the size of both the source element and the bytes written per
// vertex.
bool Mesh::SetChannelArray(int channel, const void* data, int count, int elementBytes, const char* name)
{
    if (m_StreamCompression != 0)
        return false;
    WaitForPendingDeviceUse();
    // A null or empty array removes the channel, and this counts as success so that users are told
    // about it.
    if (data == nullptr || count == 0)
    {
        FormatVertices(GetVertexCount(), GetAvailableChannels() & ~Bit(channel));
        return true;
    }
    if (count != GetVertexCount())
    {
        ErrorStringObject(FormatString("Mesh.%s is out of bounds. The supplied array needs to be the same size as the "
                                       "Mesh.vertices array.",
                                       name)
                              .c_str(),
                          GetInstanceID());
        return false;
    }
    // The channel is added before the iterator is made, because the relayout can change both its
    // address and its stride.
    if (!HasChannel(channel))
        FormatVertices(count, GetAvailableChannels() | Bit(channel));
    StrideIterator<uint8_t> it = m_VertexData.MakeStrideIterator<uint8_t>(channel);
    if (it.pointer == nullptr)
        return false;
    const auto* source = static_cast<const uint8_t*>(data);
    for (int i = 0; i < count; ++i, ++it)
        std::memcpy(it.pointer, source + size_t(i) * size_t(elementBytes), size_t(elementBytes));
    return true;
}

void Mesh::SetNormals(const Vector3f* normals, int count)
{
    if (SetChannelArray(kMeshChannelNormal, normals, count, 12, "normals"))
    {
        // Same effect as SetChannelsDirty for a channel other than position: collision data and
        // bone bounds stay valid.
        m_VerticesDirty = true;
        SendMeshModified();
    }
}

void Mesh::SetTangents(const Vector4f* tangents, int count)
{
    if (SetChannelArray(kMeshChannelTangent, tangents, count, 16, "tangents"))
    {
        m_VerticesDirty = true;
        SendMeshModified();
    }
}

void Mesh::SetUv(int set, const Vector2f* uv, int count)
{
    // Any set other than 0 means the second UV channel.
    const int channel = set == 0 ? kMeshChannelTexCoord0 : kMeshChannelTexCoord1;
    if (SetChannelArray(channel, uv, count, 8, set == 0 ? "uv" : "uv2"))
        SetChannelsDirty(Bit(channel), false);
}

void Mesh::SetColors32(const ColorRGBA32* colors, int count)
{
    if (m_StreamCompression != 0)
        return;
    m_ColorsInDeviceOrder = kDeviceColorOrderFlag;
    if (SetChannelArray(kMeshChannelColor, colors, count, 4, "colors"))
    {
        m_VerticesDirty = true;
        SendMeshModified();
    }
}

void Mesh::SetColors(const ColorRGBAf* colors, int count)
{
    if (m_StreamCompression != 0)
        return;
    // Colours are stored as four bytes per vertex, so the floats are converted into a temporary
    // array first. A null source is passed on as null, which makes SetColors32 remove the channel.
    std::vector<ColorRGBA32> bytes;
    if (colors != nullptr)
    {
        bytes.resize(size_t(std::max(count, 0)));
        for (int i = 0; i < count; ++i)
            bytes[size_t(i)] = {NormalizedToByte(colors[i].r), NormalizedToByte(colors[i].g),
                                NormalizedToByte(colors[i].b), NormalizedToByte(colors[i].a)};
    }
    SetColors32(colors != nullptr ? bytes.data() : nullptr, count);
}

void Mesh::GetVertices(Vector3f* out) const
{
    CopyChannelOut(m_VertexData, kMeshChannelVertex, out);
}

void Mesh::GetNormals(Vector3f* out) const
{
    CopyChannelOut(m_VertexData, kMeshChannelNormal, out);
}

void Mesh::GetTangents(Vector4f* out) const
{
    CopyChannelOut(m_VertexData, kMeshChannelTangent, out);
}

void Mesh::GetUv(int set, Vector2f* out) const
{
    CopyChannelOut(m_VertexData, set == 0 ? kMeshChannelTexCoord0 : kMeshChannelTexCoord1, out);
}

void Mesh::GetColors32(ColorRGBA32* out) const
{
    CopyChannelOut(m_VertexData, kMeshChannelColor, out);
}

void Mesh::GetColors(ColorRGBAf* out) const
{
    std::vector<ColorRGBA32> bytes(static_cast<size_t>(GetVertexCount()));
    GetColors32(bytes.data());
    // Bytes map back to the 0 to 1 range: 255 gives 1.0 and 51 gives 0.2.
    for (size_t i = 0; i < bytes.size(); ++i)
        out[i] = {bytes[i].r / 255.0f, bytes[i].g / 255.0f, bytes[i].b / 255.0f, bytes[i].a / 255.0f};
}

// --- Bounds and normals

void Mesh::RecalculateBounds()
{
    MinMaxAABB box;
    StrideIterator<const Vector3f> it = m_VertexData.MakeStrideIterator<const Vector3f>(kMeshChannelVertex);
    const uint32_t count = it.pointer != nullptr ? m_VertexData.GetVertexCount() : 0;
    auto grow = [&](const Vector3f& p)
    {
        box.m_Min = Vector3f(std::min(box.m_Min.x, p.x), std::min(box.m_Min.y, p.y), std::min(box.m_Min.z, p.z));
        box.m_Max = Vector3f(std::max(box.m_Max.x, p.x), std::max(box.m_Max.y, p.y), std::max(box.m_Max.z, p.z));
    };
    for (uint32_t i = 0; i < count; ++i, ++it)
        grow(*it);
    if (count != 0)
    {
        // A fresh iterator is needed because the loop above has moved the first one past the last
        // vertex.
        StrideIterator<const Vector3f> base = m_VertexData.MakeStrideIterator<const Vector3f>(kMeshChannelVertex);
        // Each delta is applied to its base position on its own: base (1,0,0) with delta (0,2,0)
        // also takes in (1,2,0). Sums of several shapes are not considered, and deltas naming a
        // vertex beyond the count are skipped.
        for (const BlendShapeVertex& delta : m_Shapes.vertices)
            if (delta.index < count)
            {
                const auto* p = reinterpret_cast<const Vector3f*>(reinterpret_cast<const uint8_t*>(base.pointer) +
                                                                  size_t(delta.index) * size_t(base.stride));
                grow(*p + delta.vertex);
            }
        // AABB takes centre and half size: a range of -1 to 3 on one axis becomes centre 1 and
        // extent 2.
        m_LocalAABB = AABB((box.m_Min + box.m_Max) * 0.5f, (box.m_Max - box.m_Min) * 0.5f);
    }
    else
    {
        m_LocalAABB = AABB::zero;
    }
    for (int s = 0; s < GetSubMeshCount(); ++s)
        CalculateSubMeshBounds(s);
    SendBoundsChanged();
}

void Mesh::SetBounds(const AABB& bounds)
{
    m_LocalAABB = bounds;
    SendBoundsChanged();
}

void CalculateNormalsFromTriangles(StrideIterator<const Vector3f> positions, const uint32_t* indices, int vertexCount,
                                   int triangleCount, StrideIterator<Vector3f> normals)
{
    // Random access by vertex index through a byte stride, as triangles visit vertices in no fixed
    // order. The byte type follows the constness of the iterator, so positions stay read-only
    // while normals can be written.
    auto at = [](auto it, uint32_t i) -> decltype(*it.pointer)&
    {
        using Pointer = decltype(it.pointer);
        using Byte = std::conditional_t<std::is_const_v<std::remove_pointer_t<Pointer>>, const uint8_t, uint8_t>;
        return *reinterpret_cast<Pointer>(reinterpret_cast<Byte*>(it.pointer) + size_t(i) * size_t(it.stride));
    };
    if (positions.pointer == nullptr || normals.pointer == nullptr)
        return;
    // The normals serve as running sums in the next loop, so whatever they held must be cleared
    // first.
    for (int v = 0; v < vertexCount; ++v)
        at(normals, uint32_t(v)) = Vector3f::zero;
    for (int t = 0; t < triangleCount; ++t)
    {
        const uint32_t a = indices[t * 3], b = indices[t * 3 + 1], c = indices[t * 3 + 2];
        // One index out of range drops the whole triangle, before any of its corners is read or
        // written.
        if (a >= uint32_t(vertexCount) || b >= uint32_t(vertexCount) || c >= uint32_t(vertexCount))
            continue;
        const Vector3f pa = at(positions, a);
        // The cross product's length is twice the triangle's area, so larger faces weigh more.
        // Corners (0,0,0), (1,0,0), (0,1,0) give (0,0,1); with legs twice as long they give
        // (0,0,4).
        const Vector3f face = Cross(at(positions, b) - pa, at(positions, c) - pa);
        at(normals, a) = at(normals, a) + face;
        at(normals, b) = at(normals, b) + face;
        at(normals, c) = at(normals, c) + face;
    }
    for (int v = 0; v < vertexCount; ++v)
    {
        Vector3f& n = at(normals, uint32_t(v));
        const float length = Magnitude(n);
        // Vertices without a usable triangle still have a zero sum, and dividing by its length
        // would give NaN.
        if (length > 0.0f)
            n = n / length;
    }
}

void Mesh::RecalculateNormals()
{
    if (m_StreamCompression != 0)
        return;
    WaitForPendingDeviceUse();
    const int count = GetVertexCount();
    // A loaded mesh may have vertices without positions (or its block released).
    if (count == 0 || m_VertexData.MakeStrideIterator(kMeshChannelVertex).pointer == nullptr)
        return;
    // Must come before the iterators below are made, since adding the channel lays out the vertex
    // block anew.
    if (!HasChannel(kMeshChannelNormal))
        FormatVertices(count, GetAvailableChannels() | Bit(kMeshChannelNormal));
    std::vector<uint32_t> triangles;
    GetTriangles(triangles);
    CalculateNormalsFromTriangles(m_VertexData.MakeStrideIterator<const Vector3f>(kMeshChannelVertex), triangles.data(),
                                  count, int(triangles.size() / 3),
                                  m_VertexData.MakeStrideIterator<Vector3f>(kMeshChannelNormal));
    m_VerticesDirty = true;
    SendMeshModified();
}

// --- Whole mesh

void Mesh::Clear(bool keepVertexLayout)
{
    WaitForPendingDeviceUse();
    m_SubMeshes.assign(1, SubMesh());
    m_Shapes.Clear();
    m_IndexBuffer.clear();
    // Taken before the vertex data goes, so that the dirty call at the end still names the
    // channels that were there.
    const uint32_t before = GetAvailableChannels();
    if (GetVertexCount() > 0 || m_VertexData.GetDataPtr() != nullptr)
    {
        // Keeping the layout leaves zero vertices with the same channel mask, so a refill through
        // SetVertices gets those channels again. Otherwise the swap leaves the mesh with no
        // channels at all.
        if (keepVertexLayout)
            FormatVertices(0, before);
        else
        {
            VertexData empty;
            m_VertexData.Swap(empty);
        }
    }
    m_Skin.clear();
    m_ColorsInDeviceOrder = false;
    DropSkinCaches();
    SetChannelsDirty(before, true);
}

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    const int count = source.GetVertexCount();
    FormatVertices(count, source.GetAvailableChannels());
    // Normals need the inverse transpose to stay perpendicular under uneven scale. Scaling x by 2
    // turns the factor for x into 0.5, so a normal along (1,1,0) becomes (0.5,1,0), about
    // (0.45,0.89,0) at unit length.
    Matrix3x3f normalMatrix(matrix);
    normalMatrix.Invert();
    normalMatrix.Transpose();
    auto direction = [&](const Vector3f& v)
    {
        // The matrix is stored by columns, so elements 0, 3 and 6 form the first row.
        const float* m = normalMatrix.GetPtr();
        const Vector3f r(m[0] * v.x + m[3] * v.y + m[6] * v.z, m[1] * v.x + m[4] * v.y + m[7] * v.z,
                         m[2] * v.x + m[5] * v.y + m[8] * v.z);
        const float length = Magnitude(r);
        // Results too short to normalise reliably become zero instead of being divided by a tiny
        // length.
        return length > 0.00001f ? r / length : Vector3f::zero;
    };
    const VertexData& from = source.m_VertexData;
    StrideIterator<const Vector3f> sp = from.MakeStrideIterator<const Vector3f>(kMeshChannelVertex);
    StrideIterator<Vector3f> dp = m_VertexData.MakeStrideIterator<Vector3f>(kMeshChannelVertex);
    // The pointer tests skip a channel that either mesh lacks; the normal and tangent loops work
    // the same way.
    for (int i = 0; sp.pointer != nullptr && dp.pointer != nullptr && i < count; ++i, ++sp, ++dp)
        *dp = matrix.MultiplyPoint3(*sp);
    StrideIterator<const Vector3f> sn = from.MakeStrideIterator<const Vector3f>(kMeshChannelNormal);
    StrideIterator<Vector3f> dn = m_VertexData.MakeStrideIterator<Vector3f>(kMeshChannelNormal);
    for (int i = 0; sn.pointer != nullptr && dn.pointer != nullptr && i < count; ++i, ++sn, ++dn)
        *dn = direction(*sn);
    StrideIterator<const Vector4f> st = from.MakeStrideIterator<const Vector4f>(kMeshChannelTangent);
    StrideIterator<Vector4f> dt = m_VertexData.MakeStrideIterator<Vector4f>(kMeshChannelTangent);
    for (int i = 0; st.pointer != nullptr && dt.pointer != nullptr && i < count; ++i, ++st, ++dt)
    {
        const Vector3f xyz = direction(Vector3f(st.pointer->x, st.pointer->y, st.pointer->z));
        *dt = Vector4f(xyz.x, xyz.y, xyz.z, st.pointer->w);
    }
    // Colours and UVs do not depend on the transform, so they are copied as they are, limited to
    // the channels the source has.
    const uint32_t copied = source.GetAvailableChannels() &
                            (Bit(kMeshChannelColor) | Bit(kMeshChannelTexCoord0) | Bit(kMeshChannelTexCoord1));
    m_VertexData.CopyChannelsFrom(uint32_t(count), copied, from);

    CopyIndicesFrom(source);
    m_Skin = source.m_Skin;
    // The colour bytes were copied unchanged, so the flag describing their order has to come along
    // with them.
    m_ColorsInDeviceOrder = source.m_ColorsInDeviceOrder;
    m_LocalAABB = source.m_LocalAABB;
    // Passing true for indices also invalidates collision data and bone bounds, even if the source
    // has no positions.
    SetChannelsDirty(source.GetAvailableChannels(), true);
    DropSkinCaches();
}

void Mesh::CopyIndicesFrom(const Mesh& source)
{
    m_IndexBuffer = source.m_IndexBuffer;
    m_SubMeshes = source.m_SubMeshes;
}

Mesh* CreateMeshFromCode(MemoryLabel label)
{
    auto* mesh = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, label, ObjectCreationMode::CreateDefault));
    if (mesh == nullptr)
        return nullptr;
    // Producing the object does not wake it; this call does, with the mode for objects made from
    // code. The caller receives null if production failed.
    mesh->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    return mesh;
}

namespace
{
std::uint32_t MeshShapeFlags(const Mesh& mesh)
{
    return std::uint32_t(mesh.GetMeshUsageFlags());
}
} // namespace

// Hands the physics side a function for reading usage flags, so it can ask for them through a
// pointer. CleanupClass takes it back.
void InstallMeshShapeFlags()
{
    SetMeshShapeFlagsGetter(&MeshShapeFlags);
}
