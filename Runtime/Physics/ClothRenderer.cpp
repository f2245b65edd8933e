/*
 * Draws the simulated cloth found on the same game object, copying its arrays into one interleaved
 * vertex stream of a device buffer. Render decides whether the buffer is stale; if the cloth has
 * written new vertices, ProcessNewResults takes them over and renews the bounds before
 * FillVertexBuffer uploads them. The mask of cached channels ties the two together: a draw asking
 * for a channel outside it causes a refill. Visibility callbacks add and remove one pause request
 * on the cloth, tracked by a flag so that the two stay paired.
 */
#include "Runtime/Physics/ClothRenderer.h"

#include "Runtime/Geometry/VertexData.h"
#include "Runtime/Physics/InteractiveCloth.h"
#include "Runtime/Rendering/RendererPropertyBlock.h"
#include "Runtime/foundation/geometry/BoundingVolumes.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/VBO.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cstring>

namespace
{
// The channels in the buffer's order, with their bits.
constexpr int kChannelCount = 6;
// The position in this table is also the channel index in the layout and in the default format,
// dimension and size lookups, and each bit equals 1 shifted by that index. Reordering entries
// would change both the offsets and the meaning of the mask.
constexpr uint32_t kChannelBits[kChannelCount] = {ClothRenderer::kChannelPosition, ClothRenderer::kChannelNormal,
                                                  ClothRenderer::kChannelColor,    ClothRenderer::kChannelUV0,
                                                  ClothRenderer::kChannelUV1,      ClothRenderer::kChannelTangent};
constexpr ColorRGBA32 kWhite(255, 255, 255, 255);

// Copies the bytes of one value and returns the position just behind them, so calls can be chained
// along a vertex. memcpy is used because a channel's offset need not suit the alignment of T.
template <class T> uint8_t* Put(uint8_t* out, const T& value)
{
    std::memcpy(out, &value, sizeof(T));
    return out + sizeof(T);
}
} // namespace

ClothRenderer::ClothRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kClothRendererType, label, mode) {}

ClothRenderer::~ClothRenderer()
{
    if (m_VBO != nullptr && IsGfxDevice())
        GetGfxDevice().DeleteVBO(m_VBO);
    m_VBO = nullptr;
}

void ClothRenderer::Reset()
{
    Super::Reset();
    m_PauseWhenNotVisible = true;
}

void ClothRenderer::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // The buffer outlives repeated awakes: it is made only while there is none and a device
    // exists. Without a device m_VBO stays null and Render draws nothing.
    if (m_VBO == nullptr && IsGfxDevice())
    {
        m_VBO = GetGfxDevice().CreateVBO();
        if (m_VBO != nullptr)
        {
            m_VBO->SetVertexStreamMode(0, kStreamModeDynamic);
            m_VBO->SetIndicesDynamic(true);
        }
    }
    // With no channel marked as cached, the next draw that asks for one fills the buffer again.
    m_CachedChannels = 0;
    m_UnavailableChannels = 0;
}

// Looked up anew at each call instead of being kept, so no pointer can outlive a removed cloth.
// The result is null without a game object or without a cloth on it, and callers must test for
// that.
InteractiveCloth* ClothRenderer::FindCloth() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr
               ? static_cast<InteractiveCloth*>(gameObject->QueryComponentDerived(InteractiveCloth::kClassID))
               : nullptr;
}

void ClothRenderer::RendererBecameVisible()
{
    Super::RendererBecameVisible();
    // The flag is tested here, not m_PauseWhenNotVisible, so a request made earlier is still
    // withdrawn if the option was switched off in between.
    if (!m_PausedByVisibility)
        return;
    m_PausedByVisibility = false;
    if (InteractiveCloth* cloth = FindCloth())
        cloth->ChangePauseCount(false);
}

void ClothRenderer::RendererBecameInvisible()
{
    Super::RendererBecameInvisible();
    // One request at most: a renderer that was never seen is not paused twice.
    if (!m_PauseWhenNotVisible || m_PausedByVisibility)
        return;
    m_PausedByVisibility = true;
    if (InteractiveCloth* cloth = FindCloth())
        cloth->ChangePauseCount(true);
}

void ClothRenderer::UpdateTransformInfo()
{
    TransformInfo& info = m_TransformInfo;
    info.worldMatrix.SetIdentity();
    info.invScale = 1.0f;
    info.transformType = 0;
    // The flag starts true, so the first call computes the bounds even if nothing has been drawn
    // yet; UpdateBounds clears it.
    if (m_ClothBoundsDirty)
        ProcessNewResults();
    info.localAABB = m_Bounds;
    // The box moved by the Transform's position and rotation, without its scale.
    Transform* transform = GetGameObject() != nullptr ? GetGameObject()->GetTransform() : nullptr;
    if (transform == nullptr)
    {
        info.worldAABB = m_Bounds;
        return;
    }
    Matrix4x4f pose;
    pose.SetTR(transform->GetPosition(), transform->GetRotation());
    TransformAABB(m_Bounds, pose, info.worldAABB);
}

// Also works without a cloth: the bounds then become the zero box. The written count is reset
// after the results are taken over, so they are not processed a second time by the next draw.
void ClothRenderer::ProcessNewResults()
{
    InteractiveCloth* cloth = FindCloth();
    if (cloth != nullptr)
    {
        cloth->ProcessSimulationResults();
        cloth->ConsumeWrittenVertices();
    }
    UpdateBounds(cloth);
}

void ClothRenderer::UpdateBounds(InteractiveCloth* cloth)
{
    if (cloth != nullptr && cloth->GetVertexCount() > 0)
    {
        const Vector3f* positions = cloth->GetRenderedPositions();
        // Starting from the first vertex with no extent keeps the world origin out of the box. A
        // cloth far from the origin would otherwise get a box reaching back to it.
        m_Bounds = AABB(positions[0], Vector3f::zero);
        for (uint32_t i = 1; i < cloth->GetVertexCount(); ++i)
            m_Bounds.Encapsulate(positions[i]);
    }
    else
        m_Bounds = AABB::zero;
    BoundsChanged();
    m_ClothBoundsDirty = false;
}

void ClothRenderer::Render(int, const ChannelAssigns& channels)
{
    InteractiveCloth* cloth = FindCloth();
    if (cloth == nullptr || (cloth->GetVertexCount() == 0 && cloth->GetWrittenVertexCount() == 0))
        return;
    if (m_VBO == nullptr)
        return;
    const uint32_t requested = channels.sourceMap;
    // Read before ProcessNewResults, which resets the count to 0.
    const bool newResults = cloth->GetWrittenVertexCount() != 0;
    // A refill is needed for a channel not yet in the buffer, for new results or for a lost
    // buffer. Example: with position and normal cached (3) and UV0 requested as well (11), 11 & ~3
    // leaves 8, so the buffer is filled again.
    if ((requested & ~m_CachedChannels) != 0 || newResults || m_VBO->IsVertexBufferLost())
    {
        if (newResults)
            ProcessNewResults();
        FillVertexBuffer(*cloth, requested);
    }
    if (const MaterialPropertyBlock* properties = GetCustomProperties())
        SetRendererPropertiesOnDevice(GetGfxDevice(), *properties);
    m_VBO->DrawVBO(channels, 0, cloth->GetRenderedIndexCount(), kPrimitiveTriangles, 0,
                   cloth->GetRenderedVertexCount());
}

void ClothRenderer::FillVertexBuffer(InteractiveCloth& cloth, uint32_t requested)
{
    ++m_FillCount;
    const uint32_t count = cloth.GetRenderedVertexCount();
    // Position, normal and colour count as present without a size check; the optional arrays join
    // only if they hold exactly one entry per rendered vertex, since the loop below indexes them
    // with the same i.
    uint32_t available = kChannelPosition | kChannelNormal | kChannelColor;
    if (cloth.GetUV0().size() == count)
        available |= kChannelUV0;
    if (cloth.GetUV1().size() == count)
        available |= kChannelUV1;
    if (cloth.GetTangents().size() == count)
        available |= kChannelTangent;
    dynamic_array<ColorRGBA32>& colors = cloth.GetColors();
    // Makes the array match the vertex count, with white for the added entries, so the colour
    // channel can be read for each vertex.
    if (colors.size() != count)
        colors.resize_initialized(count, kWhite);
    m_UnavailableChannels = requested & ~available;
    const uint32_t present = requested & available;

    VertexBufferData layout;
    int stride = 0;
    // Channels are packed without gaps in table order. With position, normal and UV0 of 12, 12 and
    // 8 bytes the offsets are 0, 12 and 24 and the stride is 32.
    for (int c = 0; c < kChannelCount; ++c)
        if ((present & kChannelBits[c]) != 0)
        {
            layout.channels[c].stream = 0;
            layout.channels[c].offset = uint8_t(stride);
            layout.channels[c].format = uint8_t(GetDefaultChannelFormat(c));
            layout.channels[c].dimension = uint8_t(GetDefaultChannelDimension(c));
            stride += GetDefaultChannelByteSize(c);
        }
    layout.streams[0].channelMask = present;
    layout.streams[0].stride = uint8_t(stride);
    layout.vertexCount = int(count);
    layout.bufferSize = stride * int(count);
    m_VBO->SetVertexStreamMode(0, kStreamModeKeepCPU);
    m_VBO->UpdateVertexData(layout);
    IndexBufferData indices;
    indices.indices = cloth.GetRenderedIndices();
    indices.count = int(cloth.GetRenderedIndexCount());
    indices.hasTopologies = 1u << kPrimitiveTriangles;
    m_VBO->UpdateIndexData(indices);

    // The stream is mapped after UpdateVertexData has given it its layout and size.
    VertexStreamMapping mapping;
    if (!m_VBO->MapVertexStream(mapping, 0))
        return;
    const Vector3f* positions = cloth.GetRenderedPositions();
    const Vector3f* normals = cloth.GetRenderedNormals();
    uint8_t* out = mapping.data;
    // The writes must follow the order of the layout loop and have the same sizes, because the
    // pointer simply runs on from vertex to vertex and the stride is never added.
    for (uint32_t i = 0; i < count; ++i)
    {
        if ((present & kChannelPosition) != 0)
            out = Put(out, positions[i]);
        if ((present & kChannelNormal) != 0)
            out = Put(out, normals[i]);
        if ((present & kChannelColor) != 0)
            out = Put(out, colors[i]);
        if ((present & kChannelUV0) != 0)
            out = Put(out, cloth.GetUV0()[i]);
        if ((present & kChannelUV1) != 0)
            out = Put(out, cloth.GetUV1()[i]);
        if ((present & kChannelTangent) != 0)
            out = Put(out, cloth.GetTangents()[i]);
    }
    m_VBO->UnmapVertexStream(0);
    // Set only once the data is written: when mapping fails, the mask keeps its former value.
    m_CachedChannels = present;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ClothRenderer)
