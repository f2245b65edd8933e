/*
 * Deforms mesh vertices on the CPU, with a SkinningJobData record carrying sources, layout,
 * matrices and weights through each step. DeformSkinnedMesh has ApplyBlendShapes write a morphed
 * copy of the source into a temporary buffer, then skins from it with SkinVerticesOptimized,
 * falling back to SkinVerticesGeneric when the layout does not suit the kernels. QueueSkinningJob
 * defers the same work: it moves the record's memory block into a heap copy that the device runs
 * through DeformQueuedJob and gives back through ReleaseQueuedJob. The vertices, influences and
 * blend shape data are only borrowed, so they must outlive the run.
 */
#include "Runtime/Mesh/MeshSkinning.h"

#include "Runtime/Mesh/MeshRecords.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/VertexKernelMath.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/skinning/SkinMeshInfo.h"
#include "Runtime/foundation/skinning/SkinVerticesKernel.h"
#include "Runtime/foundation/skinning/SkinVerticesScalar.h"
#include "Runtime/graphics/device/GfxDevice.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
// Weights up to this value count as off, both for a whole channel and for a single frame of a
// blend.
constexpr float kBlendShapeEpsilon = 0.0001f;

size_t SourceBytes(const SkinningJobData& job)
{
    return static_cast<size_t>(job.inStride) * static_cast<size_t>(std::max(job.vertexCount, 0));
}

void AddScaled(std::uint8_t* destination, const Vector3f& delta, float s)
{
    // Goes through a local copy because a byte address inside a vertex need not be aligned for
    // floats.
    float v[3];
    std::memcpy(v, destination, sizeof(v));
    v[0] += s * delta.x;
    v[1] += s * delta.y;
    v[2] += s * delta.z;
    std::memcpy(destination, v, sizeof(v));
}

void ApplyFrame(const SkinningJobData& job, const BlendShapeData& data, int frame, float weight,
                std::uint8_t* destination)
{
    // Written as a negated comparison so that a NaN weight is refused as well.
    if (!(weight > kBlendShapeEpsilon) || frame < 0 || static_cast<size_t>(frame) >= data.shapes.size())
        return;
    const float s = std::min(weight, 1.0f);
    const MeshBlendShape& shape = data.shapes[static_cast<size_t>(frame)];
    const size_t first = shape.firstVertex;
    // Clipped to the stored deltas: a range starting past their end gives end below first, and the
    // loop does not run.
    const size_t end = std::min(first + shape.vertexCount, data.vertices.size());
    const bool normals = job.hasNormals && shape.hasNormals;
    const bool tangents = normals && job.hasTangents && shape.hasTangents;
    for (size_t i = first; i < end; ++i)
    {
        const BlendShapeVertex& delta = data.vertices[i];
        // Stored data may name a vertex the mesh does not have.
        if (delta.index >= static_cast<UInt32>(std::max(job.vertexCount, 0)))
            continue;
        std::uint8_t* vertex = destination + static_cast<size_t>(delta.index) * static_cast<size_t>(job.inStride);
        AddScaled(vertex, delta.vertex, s);
        if (normals)
        {
            AddScaled(vertex + job.normalOffset, delta.normal, s);
            // Moves only x, y and z of the tangent; its fourth float stays as copied from the
            // source.
            if (tangents)
                AddScaled(vertex + job.tangentOffset, delta.tangent, s);
        }
    }
}

float FullWeight(const BlendShapeData& data, int frame)
{
    // A frame without a stored full weight reads as 0 instead of indexing past the array.
    return frame >= 0 && static_cast<size_t>(frame) < data.fullWeights.size() ? data.fullWeights[size_t(frame)] : 0.0f;
}

bool IsAligned(const void* p, std::uintptr_t alignment)
{
    // The mask works only when alignment is a power of two.
    return (reinterpret_cast<std::uintptr_t>(p) & (alignment - 1)) == 0;
}

void Prefetch(const void* begin, size_t bytes)
{
    const std::uint8_t* p = static_cast<const std::uint8_t*>(begin);
    for (size_t offset = 0; offset < bytes; offset += 32)
        __builtin_prefetch(p + offset);
}

// The job the device's batch runs: the record rides in the info's owned data.
void DeformQueuedJob(const SkinMeshInfo& info)
{
    auto* job = static_cast<SkinningJobData*>(info.ownedData);
    // The address is taken from the info when the job runs, so the output the info holds by then
    // overrides the one recorded at queueing.
    job->outVertices = info.outVertices;
    DeformSkinnedMesh(*job);
}

void ReleaseQueuedJob(void* data)
{
    // Undoes QueueSkinningJob in order: the block must go first, as the record holds the only
    // pointer to it.
    auto* job = static_cast<SkinningJobData*>(data);
    SkinningJobData::Free(*job);
    delete job;
}
} // namespace

void SkinningJobData::Allocate(SkinningJobData& job)
{
    // The matrices come first so that they get the block's 64-byte alignment. With 2 bones and 3
    // weights the block is 2 * 64 + 3 * 4 = 140 bytes and the weights start at byte 128. The
    // record must not own a block already, because its pointer is overwritten.
    const size_t matrixBytes = static_cast<size_t>(std::max(job.boneCount, 0)) * sizeof(Matrix4x4f);
    const size_t size = matrixBytes + static_cast<size_t>(std::max(job.blendShapeWeightCount, 0)) * sizeof(float);
    if (size == 0)
        return;
    job.memoryBlock = MemAlloc(size, kMemSkinning, 64, __FILE__, __LINE__);
    auto* bytes = static_cast<std::uint8_t*>(job.memoryBlock);
    job.skinMatrices = job.boneCount > 0 ? reinterpret_cast<Matrix4x4f*>(bytes) : nullptr;
    job.blendShapeWeights = job.blendShapeWeightCount > 0 ? reinterpret_cast<float*>(bytes + matrixBytes) : nullptr;
}

void SkinningJobData::Free(SkinningJobData& job)
{
    if (job.memoryBlock != nullptr)
        MemFree(job.memoryBlock, kMemSkinning);
    // The matrices and weights lie inside the block, so all three pointers are cleared together.
    // That also makes a second call harmless.
    job.memoryBlock = nullptr;
    job.skinMatrices = nullptr;
    job.blendShapeWeights = nullptr;
}

void ApplyBlendShapes(const SkinningJobData& job, std::uint8_t* destination)
{
    // The destination must hold vertexCount * inStride bytes. The full copy comes first because
    // frames only add to what is there.
    std::memcpy(destination, job.inVertices, SourceBytes(job));
    if (job.blendShapeData == nullptr || job.blendShapeWeights == nullptr)
        return;
    const BlendShapeData& data = *job.blendShapeData;
    // Weights and channels are paired by position; a surplus on either side is ignored.
    const int channels = std::min(job.blendShapeWeightCount, static_cast<int>(data.channels.size()));
    for (int i = 0; i < channels; ++i)
    {
        const float w = job.blendShapeWeights[i];
        if (!(w > kBlendShapeEpsilon))
            continue;
        const MeshBlendShapeChannel& channel = data.channels[static_cast<size_t>(i)];
        const int f = channel.frameIndex;
        const int c = channel.frameCount;
        if (c <= 0)
            continue;
        const float fullFirst = FullWeight(data, f);
        if (w < fullFirst || c == 1)
        {
            // Below the first frame's full weight the frame fades in from the base: weight 50 of
            // 100 applies half. A lone frame also lands here when exceeded, and ApplyFrame cuts
            // 150 / 100 back to 1.
            ApplyFrame(job, data, f, w / fullFirst, destination);
            continue;
        }
        // Finds the first later frame whose full weight reaches w; this relies on full weights
        // rising along the channel.
        int k = f + 1;
        const int last = f + c - 1;
        while (k <= last && FullWeight(data, k) < w)
            ++k;
        if (k > last)
        {
            // Past every frame's full weight: the channel's last frame, whole.
            ApplyFrame(job, data, last, 1.0f, destination);
            continue;
        }
        const int p = k - 1;
        const float span = FullWeight(data, k) - FullWeight(data, p);
        // Crossfades the two neighbours: with full weights 50 and 100, w = 75 gives t = 0.5 and
        // applies half of each. Two equal full weights leave no span to divide by, so the later
        // frame is taken whole.
        const float t = span > 0.0f ? (w - FullWeight(data, p)) / span : 1.0f;
        ApplyFrame(job, data, p, 1.0f - t, destination);
        ApplyFrame(job, data, k, t, destination);
    }
}

void SkinVerticesGeneric(const SkinningJobData& job)
{
    const int bones = job.bonesPerVertex;
    if ((bones != 1 && bones != 2 && bones != 4) || job.vertexCount <= 0)
        return;
    const bool normals = job.hasNormals;
    const bool tangents = normals && job.hasTangents;
    const auto* in = static_cast<const std::uint8_t*>(job.inVertices);
    auto* out = static_cast<std::uint8_t*>(job.outVertices);
    for (int vertex = 0; vertex < job.vertexCount; ++vertex)
    {
        __builtin_prefetch(in + 256);
        // One blended matrix serves the position, normal and tangent of the vertex.
        const Matrix4x4f m = skinscalar::BlendedMatrix(job.skinMatrices, job.boneInfluences, bones, vertex);
        float v[3];
        float result[3];
        vertexkernel::Load3(in, v);
        vertexkernel::ScalarPoint(m, v, result);
        vertexkernel::Store3(out, result);
        if (normals)
        {
            vertexkernel::Load3(in + job.normalOffset, v);
            vertexkernel::ScalarDirection(m, v, result);
            vertexkernel::Store3(out + job.normalOffset, result);
        }
        if (tangents)
        {
            vertexkernel::Load3(in + job.tangentOffset, v);
            vertexkernel::ScalarDirection(m, v, result);
            vertexkernel::Store3(out + job.tangentOffset, result);
            // The handedness is not part of the direction, so it is carried over unchanged.
            std::memcpy(out + job.tangentOffset + 12, in + job.tangentOffset + 12, sizeof(float));
        }
        in += job.inStride;
        out += job.outStride;
    }
}

// True means there is nothing left to do, false that the caller must use SkinVerticesGeneric.
bool SkinVerticesOptimized(const SkinningJobData& job)
{
    if (job.hasTangents && !job.hasNormals)
        return false;
    const int bones = job.bonesPerVertex;
    // Reported as done because the generic path would write nothing for such a count either.
    if (bones != 1 && bones != 2 && bones != 4)
        return true;
    const int channelSet =
        !job.hasNormals ? kSkinPosition : (job.hasTangents ? kSkinPositionNormalTangent : kSkinPositionNormal);
    const int stride = SkinStreamStride(channelSet);
    // The kernels step by a fixed stride and get no offsets, so the job's layout has to match
    // theirs exactly: normal at byte 12, tangent at byte 24.
    const bool packed = job.inStride == stride && job.outStride == stride && (!job.hasNormals || job.normalOffset == 12) &&
                        (!job.hasTangents || job.tangentOffset == 24);
    if (!packed || !IsAligned(job.skinMatrices, 16) || !IsAligned(job.inVertices, 8) ||
        !IsAligned(job.boneInfluences, 8) || job.skinMatrices == nullptr || job.boneInfluences == nullptr)
        return false;
    if (job.vertexCount <= 0)
        return true;
    Prefetch(job.skinMatrices, std::min(static_cast<size_t>(job.boneCount) * sizeof(Matrix4x4f), size_t(4096)));
    const auto* in = static_cast<const std::uint8_t*>(job.inVertices);
    Prefetch(in + stride, std::min(static_cast<size_t>(stride) * static_cast<size_t>(job.vertexCount - 1), size_t(512)));
    const SkinVerticesKernel::Function kernel = SkinVerticesKernel::Select(bones, job.hasNormals, job.hasTangents);
    kernel(job.skinMatrices, in, in + static_cast<size_t>(stride) * static_cast<size_t>(job.vertexCount),
           job.boneInfluences, static_cast<std::uint8_t*>(job.outVertices));
    return true;
}

void DeformSkinnedMesh(SkinningJobData& job)
{
    const bool bones = job.boneCount > 0;
    const bool weights = job.blendShapeWeightCount > 0;
    const size_t bytes = SourceBytes(job);
    if (!bones && !weights)
    {
        std::memcpy(job.outVertices, job.inVertices, bytes);
        return;
    }
    void* blended = nullptr;
    const void* source = job.inVertices;
    if (weights)
    {
        // The 16-byte alignment satisfies the 8-byte check SkinVerticesOptimized makes on its
        // source. At least 16 bytes are requested, so an empty job does not ask for zero.
        blended = MemAlloc(std::max(bytes, size_t(16)), kMemTempAlloc, 16, __FILE__, __LINE__);
        ApplyBlendShapes(job, static_cast<std::uint8_t*>(blended));
        // Without bones the blended copy is the result. With bones it stands in as the source for
        // the skinning below.
        if (!bones)
            std::memcpy(job.outVertices, blended, bytes);
        else
            job.inVertices = blended;
    }
    if (bones && !SkinVerticesOptimized(job))
        SkinVerticesGeneric(job);
    // The original source must be put back before the buffer is freed, or the record would keep
    // pointing at released memory.
    job.inVertices = source;
    if (blended != nullptr)
        MemFree(blended, kMemTempAlloc);
}

void* SkinJobFunction(void* job)
{
    DeformSkinnedMesh(*static_cast<SkinningJobData*>(job));
    return nullptr;
}

bool QueueSkinningJob(GfxDevice& device, SkinningJobData& job, VBO* target)
{
    // The copy lives on the heap because the batch may run it after this call has returned.
    auto* queued = new SkinningJobData(job);
    // The block now belongs to the queued copy. Were these pointers kept, a later Free on the
    // caller's record would release it a second time.
    job.memoryBlock = nullptr;
    job.skinMatrices = nullptr;
    job.blendShapeWeights = nullptr;
    SkinMeshInfo info;
    info.outVertices = queued->outVertices;
    info.vertexCount = queued->vertexCount;
    info.ownedData = queued;
    info.release = &ReleaseQueuedJob;
    info.deform = &DeformQueuedJob;
    return device.SkinMesh(info, target);
}
