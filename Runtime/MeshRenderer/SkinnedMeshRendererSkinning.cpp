// Skinning skinned renderers: one skin job per renderer into its own vertex
// buffer (by transform feedback where the device skins on the GPU), one batch
// of them per frame on the job scheduler, a renderer drawn before the batch
// reached it skinned on the spot, the cloth pass, and baking into a mesh.

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/MeshDrawing.h"
#include "Runtime/Mesh/MeshSkinning.h"
#include "Runtime/MeshRenderer/SkinnedMeshRenderer.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Rendering/RendererPropertyBlock.h"
#include "Runtime/foundation/geometry/MinMaxAABB.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/dynamic_array.h"
#include "Runtime/foundation/meshphysics/IPhysics.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GPUSkinningInfo.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Bit n of these masks stands for vertex channel n: PrepareSkin pairs kNormalBit with
// HasChannel(1) and kTangentBit with HasChannel(5), so a bit and its channel index must change
// together.
constexpr uint32_t kPositionBit = 1u << 0;
constexpr uint32_t kNormalBit = 1u << 1;
constexpr uint32_t kColorBit = 1u << 2;
constexpr uint32_t kTangentBit = 1u << 5;
// Works out to 1 | 2 | 32 = 0x23. A stream 0 mask of 0x27 also carries colors, so PrepareSkin logs
// an error for it.
constexpr uint32_t kSkinStreamChannels = kPositionBit | kNormalBit | kTangentBit;
// A blend-shape weight at or below this counts as zero when PrepareSkin trims the weight list.
constexpr float kWeightEpsilon = 0.0001f;
// Bones per vertex without quality settings to ask.
constexpr int kDefaultBonesPerVertex = 4;

// Without player settings the answer is no, so skinning falls back to the CPU path.
bool GPUSkinningSwitchedOn()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings != nullptr && settings->gpuSkinning;
}

// Steps in bytes whatever the base points to, as channel offsets within a vertex are byte counts.
void* At(void* base, int offset)
{
    return static_cast<uint8_t*>(base) + offset;
}
} // namespace

// A renderer's own quality wins; zero means it has none and follows the quality level that is
// current at the time of the call, so the result can change between frames.
int SkinnedMeshRenderer::GetBonesPerVertex() const
{
    if (m_Quality != 0)
        return m_Quality;
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr ? quality->GetCurrent().blendWeights : kDefaultBonesPerVertex;
}

// Returns false only when there is nothing to deform. True does not promise a buffer: m_VBO may
// still be null without a device, under kSkinNoVertexBuffer or when creation fails, and callers
// must check it. PrepareSkin has to set m_CachedMesh and m_SkinnedChannels first, since the upload
// uses both.
bool SkinnedMeshRenderer::PrepareVertexBuffer(bool skinned, bool blendShapes, bool useGPU, int flags)
{
    if (!skinned && !blendShapes)
        return false;
    // Deforming into plain memory needs no device, so the preparation may go on.
    if (!IsGfxDevice())
        return true;
    GfxDevice& device = GetGfxDevice();
    // A buffer the other kind of skinning wrote goes: transform feedback
    // replaces its vertex storage, and the CPU maps a stream the GPU path
    // leaves static.
    if (m_VBO != nullptr && m_VBO->IsGPUSkinningTarget() != useGPU)
    {
        device.DeleteVBO(m_VBO);
        m_VBO = nullptr;
        // The skinning object must forget the deleted buffer. PrepareSkinWithGPU compares this
        // pointer with m_VBO to decide on a new set-up, and a stale one could even equal the
        // address of a later buffer.
        if (m_GPUSkinningInfo != nullptr)
            m_GPUSkinningInfo->SetDestVBO(nullptr);
    }
    bool created = false;
    if (m_VBO == nullptr && (flags & kSkinNoVertexBuffer) == 0)
    {
        m_VBO = device.CreateVBO();
        if (m_VBO != nullptr)
        {
            if (useGPU)
                m_VBO->SetGPUSkinningTarget(true);
            else
            {
                // Stream 0 holds the vertices the CPU rewrites with each skinning, while the
                // indices stay as the mesh gave them.
                m_VBO->SetVertexStreamMode(0, kStreamModeDynamic);
                m_VBO->SetIndicesDynamic(false);
            }
            created = true;
        }
    }
    if (m_VBO == nullptr)
        return true;
    // Under kSkinNoVertexBuffer nothing is uploaded and m_SourceDirty stays set, so the next pass
    // that does use the buffer still sees the change.
    const bool refresh = (flags & kSkinNoVertexBuffer) == 0 && (m_SourceDirty || (!useGPU && m_VBO->IsVertexBufferLost()));
    if (created || refresh)
    {
        m_CachedMesh->CopyToVBO(m_SkinnedChannels, *m_VBO);
        // A GPU job still has to hand the changed source to its skinning object.
        if (!useGPU)
            m_SourceDirty = false;
    }
    return true;
}

// Decides between CPU and GPU, allocates the job's arrays and fills them. On true the caller owns
// the job and must commit or free it; on false everything allocated here has already been freed.
// The job points straight into the mesh's vertices and blend-shape data, so the mesh must not
// change while the job is in use.
bool SkinnedMeshRenderer::PrepareSkin(uint32_t channels, int flags, SkinningJobData& job,
                                      DeferredSkinMatricesRecord* record)
{
    // Cleared before the early exits too, so a renderer that cannot be skinned does not keep
    // asking for it.
    m_NeedsSkin = false;
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr || mesh->GetSubMeshCount() == 0)
        return false;

    // Only trailing zero weights are dropped, as a weight's position is its channel index. Weights
    // {30, 0, 50, 0} give a count of 3 and keep the zero in the middle. The smaller of the two
    // sizes keeps the later copy within the weight vector.
    int weightCount = std::min(m_BlendShapeCount, int(m_BlendShapeWeights.size()));
    while (weightCount > 0 && !(m_BlendShapeWeights[size_t(weightCount - 1)] > kWeightEpsilon))
        --weightCount;
    const int bindPoses = int(mesh->GetBindposes().size());
    bool skinned = bindPoses > 0;
    if (skinned)
    {
        // Bone indices select from an array of bindPoses matrices: with 20 bind poses 0 to 19 are
        // valid, and an index of 20 would read past its end.
        if (mesh->GetMaxBoneIndex() >= bindPoses)
        {
            ErrorStringObject("Bone influences do not match bones.", GetInstanceID());
            return false;
        }
        // Bind poses without influences leave nothing for bones to move, but the mesh can still be
        // deformed by its blend shapes.
        if (!mesh->HasBoneInfluences())
            skinned = false;
    }
    // A mesh without skinning takes the blend-shape path even when all weights are zero, so that
    // its buffer is still filled and can be drawn. A skinned mesh needs that path only for a
    // weight above the threshold.
    const bool blendShapes = skinned ? weightCount > 0 : m_BlendShapeCount != 0;
    // The GPU path takes bones only, so one active blend shape moves the renderer to the CPU, and
    // PrepareVertexBuffer then replaces its buffer.
    const bool useGPU = GetCloth() == nullptr && m_GPUSkinningInfo != nullptr && GPUSkinningSwitchedOn() &&
                        (flags & kSkinAllowGPU) != 0 && skinned && !blendShapes;

    // Adds a color channel to the mesh itself when the draw wants colors it lacks. This has to
    // come before the available channels are read and the buffer is filled, or the new channel
    // would be left out of both.
    if ((channels & kColorBit) != 0 && (mesh->GetAvailableChannels() & kColorBit) == 0)
        mesh->FormatVertices(mesh->GetVertexCount(), mesh->GetAvailableChannels() | kColorBit);
    m_SkinnedChannels = mesh->GetAvailableChannels();
    if (!PrepareVertexBuffer(skinned, blendShapes, useGPU, flags))
        return false;

    job = SkinningJobData();
    job.boneCount = skinned ? bindPoses : 0;
    job.blendShapeWeightCount = blendShapes ? weightCount : 0;
    job.vertexCount = mesh->GetVertexCount();
    job.useGPU = useGPU;
    // The counts must be set before this call, as the matrix and weight arrays filled further down
    // come from it.
    SkinningJobData::Allocate(job);

    if (skinned)
    {
        job.bonesPerVertex = GetBonesPerVertex();
        // Asked for with the same width the job records, so that the influence layout and
        // bonesPerVertex agree.
        job.boneInfluences = mesh->GetBoneWeights(job.bonesPerVertex);
        Transform* root = GetActualRootBone();
        Matrix4x4f rootInverse;
        rootInverse.SetIdentity();
        if (root != nullptr)
        {
            Vector3f position;
            Quaternionf rotation;
            root->GetPositionAndRotation(position, rotation);
            // With the position only, the output keeps the root's rotation: a root at (1, 2, 3)
            // just shifts the bones by (-1, -2, -3). The full inverse takes out position and
            // rotation, leaving vertices in the root's space.
            if ((flags & kSkinRootPositionOnly) != 0)
                rootInverse.SetTranslate(-position);
            else
                rootInverse.SetTRInverse(position, rotation);
        }
        bool deferred = false;
        const SkinnedMeshAnimatorHooks& animation = SkinnedMeshAnimatorLink::Current();
        // Deferral is only for a renderer without a bone list of its own, and needs both hooks:
        // one to supply the pose and one to work on it later.
        if (record != nullptr && m_Bones.empty() && animation.getSkeletonPose != nullptr &&
            animation.skinMatricesJob != nullptr)
        {
            if (m_BoneIndexMap.empty())
                BindToAnimator();
            // Binding by name found no skeleton to follow, so there are no matrices to skin with.
            if (m_BoneIndexMap.empty() || m_CachedAnimator == nullptr)
            {
                SkinningJobData::Free(job);
                return false;
            }
            // A null pose is not a failure: deferred stays false and GetSkinMatrices below
            // computes the matrices at once.
            if (void* pose = animation.getSkeletonPose(*m_CachedAnimator))
            {
                *record = DeferredSkinMatricesRecord();
                record->skeletonPose = pose;
                record->boneIndexMap = m_BoneIndexMap.data();
                record->rootInverse = rootInverse;
                record->boneCount = job.boneCount;
                record->bindPoses = mesh->GetBindposes().data();
                // The job's matrices stay unfilled until the record has been run, so the caller
                // must finish it before committing the job.
                record->destination = job.skinMatrices;
                deferred = true;
            }
        }
        if (!deferred && !GetSkinMatrices(rootInverse, job.skinMatrices, job.boneCount))
        {
            SkinningJobData::Free(job);
            return false;
        }
    }
    if (job.blendShapeWeightCount > 0)
    {
        std::memcpy(job.blendShapeWeights, m_BlendShapeWeights.data(), sizeof(float) * size_t(weightCount));
        job.blendShapeData = &mesh->GetBlendShapeData();
    }

    const VertexData& vertexData = mesh->GetVertexData();
    const StreamInfo& stream = vertexData.GetStream(0);
    job.inVertices = vertexData.GetDataPtr() + stream.offset;
    // Input and output share one stride because skinning keeps the stream's layout.
    job.inStride = job.outStride = stream.stride;
    if ((stream.channelMask & ~kSkinStreamChannels) != 0)
        ErrorStringObject(FormatString("Skinned mesh stream should contain only positions, normals and tangents. "
                                       "channelMask was %x",
                                       stream.channelMask)
                              .c_str(),
                          GetInstanceID());
    if (!useGPU)
    {
        // Both tests matter: the channel has to exist and also lie in stream 0, the one stream
        // being skinned, for its offset to apply to inVertices.
        job.hasNormals = (stream.channelMask & kNormalBit) != 0 && vertexData.HasChannel(1);
        job.hasTangents = (stream.channelMask & kTangentBit) != 0 && vertexData.HasChannel(5);
        job.normalOffset = vertexData.GetChannel(1).offset;
        job.tangentOffset = vertexData.GetChannel(5).offset;
        if ((flags & kSkinToClothCopy) != 0)
        {
            // One whole vertex stream: 100 vertices of 40 bytes take 4000 bytes. The job keeps a
            // raw pointer into this vector, so it must not be resized before the batch and the
            // cloth hand-over are done.
            m_ClothVertexCopy.resize(size_t(job.vertexCount) * size_t(stream.stride));
            job.outVertices = m_ClothVertexCopy.data();
        }
    }
    return true;
}

// Skips the upload of source vertices and influences while nothing about them changed, so a steady
// GPU renderer sends just its bone matrices each frame.
bool SkinnedMeshRenderer::PrepareSkinWithGPU(uint32_t channels, int flags, SkinningJobData& job,
                                             DeferredSkinMatricesRecord* record)
{
    if (!PrepareSkin(channels, flags, job, record))
        return false;
    if (!job.useGPU)
        return true;
    GPUSkinningInfo* info = m_GPUSkinningInfo;
    // Set up again when its target went, or the mesh or its bone width changed.
    if (info->GetDestVBO() != m_VBO || info->GetVertexCount() != job.vertexCount ||
        info->GetBonesPerVertex() != job.bonesPerVertex || m_SourceDirty)
    {
        const StreamInfo& stream = m_CachedMesh->GetVertexData().GetStream(0);
        info->SetVertexCount(job.vertexCount);
        info->SetChannelMask(stream.channelMask & kSkinStreamChannels);
        info->SetStride(stream.stride);
        info->SetDestVBO(m_VBO);
        info->SetBonesPerVertex(job.bonesPerVertex);
        GetGfxDevice().UpdateSkinSourceData(info, job.inVertices, job.boneInfluences, true);
    }
    job.gpuSkinningInfo = info;
    // PrepareVertexBuffer leaves this flag set for GPU jobs; it may be cleared only here, after
    // the check above has used it.
    m_SourceDirty = false;
    return true;
}

// Ends the caller's ownership of the job on each path. Must be called between BeginSkinning and
// EndSkinning, with any deferred matrices already computed.
void SkinnedMeshRenderer::CommitSkin(SkinningJobData& job, bool lastGPUJob, int fence, int flags)
{
    GfxDevice& device = GetGfxDevice();
    if (job.useGPU)
    {
        device.UpdateSkinBonePoses(job.gpuSkinningInfo, job.boneCount, job.skinMatrices);
        // The matrices go to the device in the call before, so the arrays are released here and
        // only the skinning object is used from now on.
        SkinningJobData::Free(job);
        device.SkinOnGPU(job.gpuSkinningInfo, lastGPUJob);
        GfxDeviceStats& stats = device.GetFrameStats();
        stats.skinnedMeshes += 1;
        stats.skinnedVertices += job.vertexCount;
        return;
    }
    // Marks the mesh with the frame marker placed after this batch, because a CPU job reads the
    // mesh's own vertex memory.
    if (m_CachedMesh != nullptr)
        m_CachedMesh->SetDeviceUseFence(uint32_t(fence));
    // A cloth job writes to its copy instead of the vertex buffer;
    // CopyClothVerticesToVertexBuffers fills the buffer later.
    VBO* target = (flags & (kSkinToClothCopy | kSkinNoVertexBuffer)) != 0 ? nullptr : m_VBO;
    if (target == nullptr && job.outVertices == nullptr)
    {
        SkinningJobData::Free(job);
        return;
    }
    QueueSkinningJob(device, job, target);
}

// Passes no flags and no record, which forces the CPU path and has the bone matrices computed at
// once rather than deferred.
bool SkinnedMeshRenderer::SkinNow(uint32_t channels)
{
    if (!IsGfxDevice())
        return false;
    GfxDevice& device = GetGfxDevice();
    const int fence = device.PeekNextFrameMarker();
    device.BeginSkinning(1);
    SkinningJobData job;
    const bool prepared = PrepareSkin(channels, 0, job, nullptr);
    if (prepared)
        CommitSkin(job, false, fence, 0);
    // Reached even when preparation failed, since the BeginSkinning above must be matched.
    device.EndSkinning();
    device.PlaceFrameMarker();
    return prepared;
}

void SkinnedMeshRenderer::Render(int subsetIndex, const ChannelAssigns& channels)
{
    Mesh* mesh = m_CachedMesh;
    if (mesh == nullptr)
        return;
    if (!mesh->HasBoneInfluences() && m_BlendShapeCount == 0)
    {
        ErrorStringObject("SkinnedMeshRenderer requires a mesh with skinning or blendshape information.",
                          GetInstanceID());
        return;
    }
    const uint32_t wanted = channels.sourceMap | (GetCloth() != nullptr ? kNormalBit : 0u);
    // A buffer filled by this frame's batch is reused; a changed mesh, a missing buffer or lost
    // contents call for skinning on the spot.
    const bool skinned = !m_NeedsSkin && !m_SourceDirty && m_VBO != nullptr && !m_VBO->IsVertexBufferLost();
    if (!skinned && !SkinNow(wanted))
        return;
    // SkinNow can succeed without a buffer, when the device could not create one.
    if (m_VBO == nullptr)
        return;
    if (const MaterialPropertyBlock* properties = GetCustomProperties())
        SetRendererPropertiesOnDevice(GetGfxDevice(), *properties);
    DrawVBOSubMesh(*m_VBO, *mesh, channels, subsetIndex);
}

// Runs in a fixed order: prepare every job, finish the deferred matrices, commit the batch, then
// hand over cloth. A given list is cleared first, so it comes back empty when there is no device.
void SkinnedMeshRenderer::UpdateAllSkinnedMeshes(bool normalPass, std::vector<SkinnedMeshRenderer*>* renderers)
{
    if (renderers != nullptr)
        renderers->clear();
    if (!IsGfxDevice())
        return;
    const bool playing = IsGameRunning();
    const int flags = normalPass ? kSkinAllowGPU : (playing ? kSkinToClothCopy | kSkinRootPositionOnly : kSkinToClothCopy);
    IntrusiveList<SkinnedMeshRenderer>& list = GetSkinnedList();
    const size_t count = size_t(list.size());
    dynamic_array<SkinnedMeshRenderer*> prepared(kMemTempAlloc);
    dynamic_array<SkinningJobData> jobs(kMemTempAlloc);
    dynamic_array<DeferredSkinMatricesRecord> records(kMemTempAlloc);
    prepared.reserve(count);
    jobs.reserve(count);
    records.reserve(count);
    int lastGPUJob = -1;
    for (IntrusiveListNode<SkinnedMeshRenderer>* node = list.first(); node != nullptr; node = list.next(node))
    {
        SkinnedMeshRenderer* renderer = node->GetOwner();
        const bool runningCloth = renderer->GetCloth() != nullptr && playing;
        // Each renderer belongs to exactly one pass. Outside play no cloth counts as running, so
        // renderers with a cloth are then skinned by the normal pass.
        if (runningCloth == normalPass)
            continue;
        // Bounds that follow the bones are refreshed every frame.
        if (normalPass && (renderer->m_UpdateWhenOffscreen || renderer->m_RootBone.GetInstanceID() != 0))
            renderer->QueueSceneUpdate(true);
        SkinningJobData job;
        DeferredSkinMatricesRecord record;
        if (!renderer->PrepareSkinWithGPU(renderer->m_SkinnedChannels, flags, job, &record))
            continue;
        // Taken before the push, so it is the index this job is about to get. For jobs CPU, GPU,
        // CPU it ends as 1, and CommitSkin gets the last-job flag there; it stays -1 when no job
        // uses the GPU.
        if (job.useGPU)
            lastGPUJob = int(jobs.size());
        prepared.push_back(renderer);
        jobs.push_back(job);
        if (record.skeletonPose != nullptr)
            records.push_back(record);
    }

    // The animator's skin matrices go into the jobs before any job reads them.
    if (!records.empty())
    {
        void* (*job)(void*) = SkinnedMeshAnimatorLink::Current().skinMatricesJob;
        JobScheduler* scheduler = GetJobScheduler();
        // A group of -1 means no scheduler. Those records, and any the scheduler refuses, run
        // directly on this thread, so each one is done by the end of the wait.
        const int group = scheduler != nullptr ? scheduler->BeginGroup(int(records.size())) : -1;
        for (DeferredSkinMatricesRecord& record : records)
            if (group < 0 || !scheduler->SubmitJob(group, job, &record, nullptr))
                job(&record);
        if (group >= 0)
            scheduler->WaitForGroup(group);
    }

    if (!jobs.empty())
    {
        GfxDevice& device = GetGfxDevice();
        // Read ahead of the batch so that the meshes can be stamped with the marker that
        // PlaceFrameMarker sets once the batch is over.
        const int fence = device.PeekNextFrameMarker();
        device.BeginSkinning(int(jobs.size()));
        for (size_t i = 0; i < jobs.size(); ++i)
            prepared[i]->CommitSkin(jobs[i], int(i) == lastGPUJob, fence, flags);
        device.EndSkinning();
        device.PlaceFrameMarker();
    }

    // Comes after EndSkinning because the cloth is given pointers to the vertices that the batch
    // writes.
    if (!normalPass)
        for (size_t i = 0; i < jobs.size(); ++i)
            prepared[i]->PassSkinToCloth(jobs[i]);
    if (renderers != nullptr)
        renderers->assign(prepared.begin(), prepared.end());
}

void SkinnedMeshRenderer::UpdateAllSkinnedMeshesOfFrame()
{
    UpdateAllSkinnedMeshes(true, nullptr);
}

void SkinnedMeshRenderer::PassSkinToCloth(const SkinningJobData& job)
{
    IPhysics* physics = GetIPhysics();
    Component* cloth = GetCloth();
    if (cloth == nullptr || physics == nullptr || job.outVertices == nullptr)
        return;
    // Normals and tangents are passed as pointers into the same interleaved vertices: with a
    // normal offset of 12 the first normal lies 12 bytes in, and the next one outStride bytes
    // further. A channel the stream lacks is passed as null.
    physics->SetUpSkinnedBuffers(*cloth, job.outVertices, job.hasNormals ? At(job.outVertices, job.normalOffset) : nullptr,
                                 job.hasTangents ? At(job.outVertices, job.tangentOffset) : nullptr, job.outStride);
}

void SkinnedMeshRenderer::CopyClothVerticesToVertexBuffers(const std::vector<SkinnedMeshRenderer*>& renderers)
{
    for (SkinnedMeshRenderer* renderer : renderers)
    {
        std::vector<uint8_t>& copy = renderer->m_ClothVertexCopy;
        VBO* vbo = renderer->m_VBO;
        VertexStreamMapping mapping;
        // Mapping is tried last, so a skipped renderer never leaves a stream mapped.
        if (copy.empty() || vbo == nullptr || !vbo->MapVertexStream(mapping, 0))
            continue;
        // A mesh changed since the cloth pass leaves a stream of another size.
        const size_t streamBytes = size_t(std::max(mapping.stride, 0)) * size_t(std::max(mapping.vertexCount, 0));
        // Copies the smaller of the two sizes: a 4000-byte copy into a stream of 80 vertices of 40
        // bytes writes 3200 bytes and stays inside the mapping.
        std::memcpy(mapping.data, copy.data(), std::min(copy.size(), streamBytes));
        vbo->UnmapVertexStream(0);
    }
}

void SkinnedMeshRenderer::BakeMesh(Mesh& target)
{
    Mesh* mesh = m_CachedMesh;
    // Baking into the source itself is refused, as clearing the target would wipe the vertices
    // still to be read.
    if (mesh == nullptr || mesh == &target)
        return;
    const PPtr<Transform> savedRoot = m_RootBone;
    // With no root bone, GetActualRootBone falls back to the render transform, which puts the
    // baked vertices in that space. Every path after this must reach the restore at the end.
    m_RootBone = PPtr<Transform>();
    SkinningJobData job;
    if (PrepareSkin(mesh->GetAvailableChannels(), kSkinNoVertexBuffer, job, nullptr))
    {
        const int vertexCount = mesh->GetVertexCount();
        const uint32_t channels = mesh->GetAvailableChannels();
        const VertexData& source = mesh->GetVertexData();
        target.Clear(false);
        // The deformation is now part of the vertices, so the target must not carry influences
        // that would apply it again.
        target.SetBoneWeights(nullptr, 0);
        // The source's layout, so that the skinned stream lands as it is; what
        // skinning does not write keeps the source's values.
        target.ResizeVertices(vertexCount, channels, mesh->GetStreamsLayout(), mesh->GetChannelsLayout());
        VertexData& out = target.GetVertexDataForChange();
        out.CopyChannelsFrom(uint32_t(vertexCount), channels, source);
        const StreamInfo& outStream = out.GetStream(0);
        // The deformer writes with the source's stride, so it runs only when the target's stream 0
        // has the same one.
        if (outStream.stride == job.inStride && out.GetDataPtr() != nullptr)
        {
            job.outVertices = out.GetDataPtr() + outStream.offset;
            DeformSkinnedMesh(job);
        }
        // This job never goes through CommitSkin, so it is freed here.
        SkinningJobData::Free(job);
        target.CopyIndicesFrom(*mesh);
        target.SetColorInDeviceOrder(mesh->IsColorInDeviceOrder());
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
            // Uses bone matrices without bind poses, as they move the per-bone boxes rather than
            // the vertices. The box is stored as center and half size: min (-1, 0, 0) and max (3,
            // 2, 0) give center (1, 1, 0) and extent (2, 1, 0).
            if (GetBoneMatricesRelative(rootInverse, matrices.data(), boneCount) &&
                CalculateBonesBounds(matrices.data(), boneCount, bounds))
                target.SetBounds(AABB((bounds.m_Min + bounds.m_Max) * 0.5f, (bounds.m_Max - bounds.m_Min) * 0.5f));
        }
    }
    m_RootBone = savedRoot;
}
