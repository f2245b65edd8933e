// Skinning skinned renderers: one skin job per renderer into its own vertex
// buffer, one batch of them per frame on the job scheduler, a renderer drawn
// before the batch reached it skinned on the spot, and baking into a mesh.

#include "Runtime/Geometry/Mesh.h"
#include "Runtime/Geometry/MeshDrawing.h"
#include "Runtime/Geometry/MeshSkinning.h"
#include "Runtime/Geometry/RendererPropertyBlock.h"
#include "Runtime/Geometry/SkinnedMeshRenderer.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// The bit numbers are the channel indices, so the normal's bit 1 and the tangent's bit 5 match the
// HasChannel and GetChannel calls in PrepareSkin.
constexpr uint32_t kPositionBit = 1u << 0;
constexpr uint32_t kNormalBit = 1u << 1;
constexpr uint32_t kColorBit = 1u << 2;
constexpr uint32_t kTangentBit = 1u << 5;
constexpr uint32_t kSkinStreamChannels = kPositionBit | kNormalBit | kTangentBit;
constexpr float kWeightEpsilon = 0.0001f;

SkinnedMeshFrameHooks s_FrameHooks;

// Without a hook four bones per vertex are used.
int QualityBonesPerVertex()
{
    return s_FrameHooks.qualityBonesPerVertex != nullptr ? s_FrameHooks.qualityBonesPerVertex() : 4;
}

bool WorldIsPlaying()
{
    return s_FrameHooks.isWorldPlaying != nullptr && s_FrameHooks.isWorldPlaying();
}
} // namespace

// Hands back the hooks in force until now, so a caller can put them in again later.
SkinnedMeshFrameHooks SetSkinnedMeshFrameHooks(const SkinnedMeshFrameHooks& hooks)
{
    const SkinnedMeshFrameHooks previous = s_FrameHooks;
    s_FrameHooks = hooks;
    return previous;
}

// Tells whether there is anything to deform, not whether a buffer exists: the result is also true
// when no buffer was wanted or none could be created, so users of m_VBO must still check it.
bool SkinnedMeshRenderer::PrepareVertexBuffer(bool skinned, bool blendShapes, int flags)
{
    if (!skinned && !blendShapes)
        return false;
    Mesh* mesh = m_CachedMesh;
    bool created = false;
    if (m_VBO == nullptr && (flags & kSkinNoVertexBuffer) == 0 && IsGfxDevice())
    {
        m_VBO = GetGfxDevice().CreateVBO();
        if (m_VBO != nullptr)
        {
            m_VBO->SetVertexStreamMode(0, kStreamModeDynamic);
            m_VBO->SetIndicesDynamic(false);
            created = true;
        }
    }
    // A new buffer is always filled; an existing one only when the source changed or the device
    // lost the contents. The copy uses m_SkinnedChannels, which PrepareSkin therefore sets before
    // calling.
    if (m_VBO != nullptr &&
        (created || ((flags & kSkinNoVertexBuffer) == 0 && (m_SourceDirty || m_VBO->IsVertexBufferLost()))))
    {
        mesh->CopyToVBO(m_SkinnedChannels, *m_VBO);
        m_SourceDirty = false;
    }
    return true;
}

// Fills the job for one renderer: checks the mesh, readies the vertex buffer, then gathers
// matrices, weights and the layout of stream 0. On true the caller owns the job's arrays and must
// pass it to CommitSkin or free it; on false nothing is left to free.
bool SkinnedMeshRenderer::PrepareSkin(uint32_t channels, int flags, SkinningJobData& job)
{
    m_NeedsSkin = false;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return false;

    // Only trailing weights near zero are dropped, as a weight belongs to its shape by position:
    // 0.5, 0, 0.3, 0 gives a count of 3, with the zero in the middle kept. The negated comparison
    // drops a trailing NaN too.
    int weightCount = std::min(m_BlendShapeCount, int(m_BlendShapeWeights.size()));
    while (weightCount > 0 && !(m_BlendShapeWeights[size_t(weightCount - 1)] > kWeightEpsilon))
        --weightCount;
    const int bindPoses = int(mesh->GetBindposes().size());
    bool skinned = bindPoses > 0;
    if (skinned)
    {
        // Bone indices select among one matrix per bind pose, so with 3 bind poses the highest
        // index allowed is 2.
        if (mesh->GetMaxBoneIndex() >= bindPoses)
        {
            ErrorStringObject("Bone influences do not match bones.", GetInstanceID());
            return false;
        }
        if (mesh->GetSkin().empty())
            skinned = false;
    }
    // A mesh with bones needs blending only if some weight counts. One without bones goes on even
    // when every weight is zero, as it would otherwise get no vertex buffer and could not be drawn
    // in its base shape.
    const bool blendShapes = skinned ? weightCount > 0 : m_BlendShapeCount != 0;

    // Adding the colour channel changes the vertex layout, so it has to happen before the buffer
    // copy and before any stream pointer or offset is taken below.
    if ((channels & kColorBit) != 0 && (mesh->GetAvailableChannels() & kColorBit) == 0)
        mesh->FormatVertices(mesh->GetVertexCount(), mesh->GetAvailableChannels() | kColorBit);
    m_SkinnedChannels = mesh->GetAvailableChannels();
    if (!PrepareVertexBuffer(skinned, blendShapes, flags))
        return false;

    job = SkinningJobData();
    // The counts come before Allocate, which gets nothing but the job to size the arrays by.
    job.boneCount = skinned ? bindPoses : 0;
    job.blendShapeWeightCount = blendShapes ? weightCount : 0;
    job.vertexCount = mesh->GetVertexCount();
    SkinningJobData::Allocate(job);

    if (skinned)
    {
        // A renderer quality of 0 means that the global setting decides.
        job.bonesPerVertex = m_Quality != 0 ? m_Quality : QualityBonesPerVertex();
        job.boneInfluences = mesh->GetBoneWeights(job.bonesPerVertex);
        Transform* root = GetActualRootBone();
        Matrix4x4f rootInverse;
        rootInverse.SetIdentity();
        if (root != nullptr)
        {
            Vector3f position;
            Quaternionf rotation;
            root->GetPositionAndRotation(position, rotation);
            // With the position only, the result is relative to the root but keeps the world's
            // axes: for a root at (5, 0, 0) the world point (7, 0, 0) becomes (2, 0, 0) however
            // the root is turned.
            if ((flags & kSkinRootPositionOnly) != 0)
                rootInverse.SetTranslate(-position);
            else
                rootInverse.SetTRInverse(position, rotation);
        }
        if (!GetSkinMatrices(rootInverse, job.skinMatrices, job.boneCount))
        {
            SkinningJobData::Free(job);
            return false;
        }
    }
    if (job.blendShapeWeightCount > 0)
    {
        std::memcpy(job.blendShapeWeights, m_BlendShapeWeights.data(), sizeof(float) * size_t(weightCount));
        // The job points into the mesh for the blend shapes, and below for the source vertices, so
        // the mesh must keep both unchanged until the job has run.
        job.blendShapeData = &mesh->GetBlendShapeData();
    }

    const VertexData& vertexData = mesh->GetVertexData();
    const StreamInfo& stream = vertexData.GetStream(0);
    job.inVertices = vertexData.GetDataPtr() + stream.offset;
    // The output has the layout of the source stream, so one stride and one set of offsets serve
    // both.
    job.inStride = job.outStride = stream.stride;
    if ((stream.channelMask & ~kSkinStreamChannels) != 0)
        ErrorStringObject(FormatString("Skinned mesh stream should contain only positions, normals and tangents. "
                                       "channelMask was %x",
                                       stream.channelMask)
                              .c_str(),
                          GetInstanceID());
    // The mask is tested as well because a channel can exist in another stream, where an offset
    // into stream 0 would be meaningless.
    job.hasNormals = (stream.channelMask & kNormalBit) != 0 && vertexData.HasChannel(1);
    job.hasTangents = (stream.channelMask & kTangentBit) != 0 && vertexData.HasChannel(5);
    job.normalOffset = vertexData.GetChannel(1).offset;
    job.tangentOffset = vertexData.GetChannel(5).offset;
    return true;
}

// Takes over a job that PrepareSkin filled: it is either queued or freed here, and the caller must
// not use it again. The mesh gets the fence first, since the queued work reads its data.
void SkinnedMeshRenderer::CommitSkin(SkinningJobData& job, int fence, int flags)
{
    if (m_CachedMesh != nullptr)
        m_CachedMesh->SetDeviceUseFence(uint32_t(fence));
    VBO* target = (flags & (kSkinToClothCopy | kSkinNoVertexBuffer)) != 0 ? nullptr : m_VBO;
    // With neither a buffer nor an output array there is nowhere to write.
    if (target == nullptr && job.outVertices == nullptr)
    {
        SkinningJobData::Free(job);
        return;
    }
    QueueSkinningJob(GetGfxDevice(), job, target);
}

// Runs a batch of one outside the frame's batch. BeginSkinning is closed by EndSkinning even when
// the preparation fails. The marker is peeked before the job is queued and placed after it, so the
// mesh's fence lies behind the work.
bool SkinnedMeshRenderer::SkinNow(uint32_t channels)
{
    if (!IsGfxDevice())
        return false;
    GfxDevice& device = GetGfxDevice();
    const int fence = device.PeekNextFrameMarker();
    device.BeginSkinning(1);
    SkinningJobData job;
    const bool prepared = PrepareSkin(channels, 0, job);
    if (prepared)
        CommitSkin(job, fence, 0);
    device.EndSkinning();
    device.PlaceFrameMarker();
    return prepared;
}

void SkinnedMeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return;
    if (mesh->GetSkin().empty() && m_BlendShapeCount == 0)
    {
        ErrorStringObject("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.",
                          GetInstanceID());
        return;
    }
    // The buffer can be drawn as it is only if no skinning is due, the source is unchanged and the
    // device still has the contents; otherwise the renderer is skinned now.
    const bool skinned = !m_NeedsSkin && !m_SourceDirty && m_VBO != nullptr && !m_VBO->IsVertexBufferLost();
    if (!skinned && !SkinNow(channels.sourceMap))
        return;
    // SkinNow can succeed without a buffer, when the device could not create one.
    if (m_VBO == nullptr)
        return;
    if (const CustomPropertyBlock* properties = GetCustomProperties())
        SetRendererPropertiesOnDevice(GetGfxDevice(), *properties);
    DrawVBOSubMesh(*m_VBO, *mesh, channels, subsetIndex);
}

// Works in two steps, because BeginSkinning wants the number of jobs and that is known only after
// every renderer has been prepared. The optional list receives the renderers that got a job and is
// empty when there is no device.
void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(bool normalPass, std::vector<SkinnedMeshRenderer*>* renderers)
{
    if (renderers != nullptr)
        renderers->clear();
    if (!IsGfxDevice())
        return;
    IntrusiveList<SkinnedMeshRenderer>& list = GetSkinnedList();
    const int flags = normalPass ? kSkinAllowGPU : (WorldIsPlaying() ? kSkinToClothCopy | kSkinRootPositionOnly
                                                                     : kSkinToClothCopy);
    std::vector<SkinnedMeshRenderer*> prepared;
    std::vector<SkinningJobData> jobs;
    const size_t count = size_t(list.size());
    prepared.reserve(count);
    jobs.reserve(count);
    for (IntrusiveListNode<SkinnedMeshRenderer>* node = list.first(); node != nullptr; node = list.next(node))
    {
        SkinnedMeshRenderer* renderer = node->GetOwner();
        // No cloth is ever attached here: the normal pass takes every renderer.
        if (!normalPass)
            continue;
        // Bounds that follow the bones are refreshed every frame.
        if (renderer->m_UpdateWhenOffscreen || renderer->m_RootBone.GetInstanceID() != 0)
            renderer->QueueSceneUpdate(true);
        SkinningJobData job;
        if (renderer->PrepareSkin(renderer->m_SkinnedChannels, flags, job))
        {
            // Both lists grow together, so entry i of one belongs to entry i of the other when the
            // jobs are committed.
            prepared.push_back(renderer);
            jobs.push_back(job);
        }
    }
    if (!jobs.empty())
    {
        GfxDevice& device = GetGfxDevice();
        const int fence = device.PeekNextFrameMarker();
        device.BeginSkinning(int(jobs.size()));
        for (size_t i = 0; i < jobs.size(); ++i)
            prepared[i]->CommitSkin(jobs[i], fence, flags);
        device.EndSkinning();
        device.PlaceFrameMarker();
    }
    if (renderers != nullptr)
        *renderers = prepared;
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshesOfFrame()
{
    UpdateAllSkinnedMeshes(true, nullptr);
}

// Writes the current pose into target as a plain mesh without bone weights. The deformation runs
// directly through DeformSkinnedMesh instead of the device's queue, so the job is freed here
// rather than by CommitSkin.
void SkinnedMeshRenderer::BakeMesh(Mesh& target)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || mesh == &target)
        return;
    const PPtr<Transform> savedRoot = m_RootBone;
    // The root is cleared for the whole bake and put back on the last line; an early return in
    // between would leave the renderer without it.
    m_RootBone = PPtr<Transform>();
    SkinningJobData job;
    if (PrepareSkin(mesh->GetAvailableChannels(), kSkinNoVertexBuffer, job))
    {
        const int vertexCount = mesh->GetVertexCount();
        const uint32_t channels = mesh->GetAvailableChannels();
        target.Clear(false);
        target.SetBoneWeights(nullptr, 0);
        target.FormatVertices(vertexCount, channels);
        // All channels are copied first, as the deformation fills in only positions, normals and
        // tangents.
        target.GetVertexDataForChange().CopyChannelsFrom(uint32_t(vertexCount), channels, mesh->GetVertexData());
        VertexData& out = target.GetVertexDataForChange();
        const StreamInfo& outStream = out.GetStream(0);
        // The job writes with the source's stride, so a target stream with another one would be
        // garbled; it then keeps the undeformed copy.
        if (outStream.stride == job.inStride && out.GetDataPtr() != nullptr)
        {
            job.outVertices = out.GetDataPtr() + outStream.offset;
            DeformSkinnedMesh(job);
        }
        SkinningJobData::Free(job);
        // Indices and submeshes as the source has them.
        target.SetSubMeshCount(mesh->GetSubMeshCount());
        const std::vector<UInt8>& indexBytes = mesh->GetIndexBuffer();
        for (int s = 0; s < mesh->GetSubMeshCount(); ++s)
        {
            const SubMesh& sub = mesh->GetSubMesh(s);
            std::vector<uint32_t> indices(sub.indexCount);
            for (uint32_t i = 0; i < sub.indexCount; ++i)
            {
                uint16_t index = 0;
                // Indices are 16 bits wide: with firstByte 12, index 3 is read from bytes 18 and
                // 19. One that would lie beyond the buffer stays 0.
                const size_t at = size_t(sub.firstByte) + size_t(i) * 2;
                if (at + 2 <= indexBytes.size())
                    std::memcpy(&index, indexBytes.data() + at, 2);
                indices[i] = index;
            }
            target.SetIndices(indices.data(), int(indices.size()), s, sub.topology);
        }
        target.SetChannelsDirty(channels, true);

        Transform* own = GetActualRootBone();
        const int boneCount = int(mesh->GetBindposes().size());
        if (own != nullptr && boneCount > 0)
        {
            Vector3f position;
            Quaternionf rotation;
            own->GetPositionAndRotation(position, rotation);
            Matrix4x4f rootInverse;
            rootInverse.SetTRInverse(position, rotation);
            std::vector<Matrix4x4f> matrices(static_cast<size_t>(boneCount));
            MinMaxAABB bounds;
            // The box is stored as centre and half size: from -1 to 3 on an axis gives centre 1
            // and extent 2. If either call fails, the bounds are left alone.
            if (GetBoneMatricesRelative(rootInverse, matrices.data(), boneCount) &&
                CalculateBonesBounds(matrices.data(), boneCount, bounds))
                target.SetBounds(AABB((bounds.m_Min + bounds.m_Max) * 0.5f, (bounds.m_Max - bounds.m_Min) * 0.5f));
        }
    }
    m_RootBone = savedRoot;
}
