/*
 * Splits an array of mesh renderer instances into neighbouring runs and draws each run as a static
 * batch, a dynamic batch or single draws. RenderMultiple takes the head of a run, extends it while
 * the next instance matches, submits it and goes on from its end, so the array's order is kept.
 * MakeCandidate gathers what instances are compared by, and DrawOneByOne serves runs that are not
 * merged. The device's inverse scale is shared state: it is read once at the start and set again
 * before each unbatched draw, because a dynamic batch overwrites it.
 */
#include "Runtime/Mesh/Mesh.h"
#include "Runtime/Mesh/MeshDrawing.h"
#include "Runtime/MeshRenderer/MeshRenderer.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Rendering/RendererPropertyBlock.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"

#include <bitset>

namespace
{
constexpr uint32_t kMaxDynamicBatchVertices = 300;
constexpr uint32_t kMaxDynamicBatchAttributes = 900;
constexpr uint32_t kMaxDynamicRunVertices = 65535;
constexpr int kMaxDynamicRunIndices = 32000;
constexpr uint32_t kTangentChannelBit = 1u << 5;
constexpr int kUniformScaleBit = 1;
constexpr int kScaleBits = 3;
constexpr int kNonUniformScaleBit = 2;

// Clamps instead of failing: with three submeshes, index 5 gives submesh 2 and index -1 gives
// submesh 0. A mesh without submeshes yields a static default object, so a pointer taken to the
// result stays valid after the call.
const SubMesh& GetSubMeshClamped(const Mesh& mesh, int index)
{
    static const SubMesh kNoSubMesh;
    const int count = mesh.GetSubMeshCount();
    if (count == 0)
        return kNoSubMesh;
    return mesh.GetSubMesh(index < 0 ? 0 : (index < count ? index : count - 1));
}

// What a run compares its instances by, worked out once per instance.
struct BatchCandidate
{
    Mesh* mesh = nullptr;
    VBO* vbo = nullptr;
    // Set whenever mesh is set and null without it, so test mesh before reading through this.
    const SubMesh* subMesh = nullptr;
    uint32_t mask = 0;
    int indexCount = 0;
};

MeshRenderer* MeshRendererOf(const BatchInstance& instance)
{
    return static_cast<MeshRenderer*>(static_cast<Renderer*>(instance.renderer));
}

BatchCandidate MakeCandidate(const BatchInstance& instance, const ChannelAssigns& channels)
{
    BatchCandidate candidate;
    MeshRenderer* renderer = MeshRendererOf(instance);
    candidate.mesh = renderer != nullptr ? renderer->GetMeshUsed() : nullptr;
    if (candidate.mesh == nullptr)
        return candidate;
    candidate.vbo = candidate.mesh->GetSharedVBO(channels.sourceMap);
    // Wanted channels that the mesh lacks drop out: uploaded 1011 and wanted 0110 in binary leave
    // 0010. Members of a batch must have equal masks.
    candidate.mask = candidate.mesh->GetUploadedChannels() & channels.sourceMap;
    candidate.subMesh = &GetSubMeshClamped(*candidate.mesh, instance.subsetIndex);
    candidate.indexCount = int(candidate.subMesh->indexCount);
    return candidate;
}

void ApplyFirstPropertyBlock(GfxDevice& device, const BatchInstance& first)
{
    if (first.renderer != nullptr)
        if (const MaterialPropertyBlock* block = first.renderer->GetCustomProperties())
            SetRendererPropertiesOnDevice(device, *block);
}

void DrawOneByOne(const BatchInstance* instances, size_t begin, size_t end, const ChannelAssigns& channels,
                  float inverseScale)
{
    GfxDevice& device = GetGfxDevice();
    for (size_t i = begin; i < end; ++i)
    {
        MeshRenderer* renderer = MeshRendererOf(instances[i]);
        Mesh* mesh = renderer != nullptr ? renderer->GetMeshUsed() : nullptr;
        VBO* vbo = mesh != nullptr ? mesh->GetSharedVBO(channels.sourceMap) : nullptr;
        if (vbo == nullptr)
            continue;
        // The block comes from the start of the whole array, not from begin, so one call draws
        // with one set of properties.
        ApplyFirstPropertyBlock(device, instances[0]);
        // An earlier dynamic batch of the same call may have left the inverse scale at 1, so it is
        // put back for each draw.
        device.SetInverseScale(inverseScale);
        device.SetWorldMatrixAndType(instances[i].worldMatrix, instances[i].transformType);
        DrawVBOSubMesh(*vbo, *mesh, channels, instances[i].subsetIndex);
    }
}

bool DynamicBatchingAllowed()
{
    const BuildSettings* settings = GetBuildSettingsPtr();
    return settings == nullptr || settings->enableDynamicBatching;
}

// Counts three more indices for a strip, room for the repeated ones that join strips in a single
// draw: a strip of 10 counts as 13, while 12 list indices stay 12.
int StripAdjusted(int indexCount, int topology)
{
    return topology == kPrimitiveTriangleStrip ? indexCount + 3 : indexCount;
}
} // namespace

bool CanDynamicBatch(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount)
{
    if (mesh.GetStreamCompression() != 0 || mesh.GetIndexBuffer().empty() || vertexCount > kMaxDynamicBatchVertices)
        return false;
    // With four channels 225 vertices still pass (900 attributes) and 226 do not (904). The vertex
    // limit tested above keeps the product at 300 * 32 or less, so it cannot overflow.
    return vertexCount * uint32_t(std::bitset<32>(channelMask).count()) <= kMaxDynamicBatchAttributes;
}

void MeshRenderer::RenderMultiple(const BatchInstance* instances, size_t count, const ChannelAssigns& channels)
{
    if (count == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    const float inverseScale = device.GetBuiltinParamValues().perDrawVector.w;
    ApplyFirstPropertyBlock(device, instances[0]);
    const bool dynamicAllowed = DynamicBatchingAllowed();
    const uint32_t sourceMask = channels.sourceMap;

    size_t i = 0;
    // Instances before i are already drawn or skipped. Each branch must move i forward by at least
    // one, or the loop would not end.
    while (i < count)
    {
        const BatchInstance& first = instances[i];
        const BatchCandidate head = MakeCandidate(first, channels);
        if (head.mesh == nullptr || head.vbo == nullptr)
        {
            ++i;
            continue;
        }
        const int topology = head.subMesh->topology;
        const int transformType = first.transformType;
        MeshRenderer* firstRenderer = MeshRendererOf(first);
        const uint32_t staticIndex = firstRenderer->GetStaticBatchIndex();

        if (staticIndex != 0)
        {
            size_t end = i + 1;
            // The head's own count is not held against the capacity, so a run has at least one
            // member.
            int indexTotal = StripAdjusted(head.indexCount, topology);
            while (end < count)
            {
                const BatchInstance& next = instances[end];
                // Equal non-zero indices mean the same combined mesh, which is what lets the run
                // share one vertex and one index buffer.
                if (next.transformType != transformType || MeshRendererOf(next)->GetStaticBatchIndex() != staticIndex)
                    break;
                const BatchCandidate c = MakeCandidate(next, channels);
                if (c.mesh == nullptr || c.subMesh->topology != topology || c.vbo != head.vbo || c.mask != head.mask)
                    break;
                const int added = StripAdjusted(c.indexCount, topology);
                if (indexTotal + added > GetStaticBatchIndexCapacity())
                    break;
                indexTotal += added;
                ++end;
            }
            const uint16_t* indexData = head.mesh->GetIndexBuffer().empty()
                                            ? nullptr
                                            : reinterpret_cast<const uint16_t*>(head.mesh->GetIndexBuffer().data());
            // A run of one gains nothing from batching, and without index data there is nothing to
            // merge; both are drawn singly.
            if (end - i >= 2 && indexData != nullptr)
            {
                device.BeginStaticBatching(channels, topology);
                for (size_t k = i; k < end; ++k)
                {
                    const SubMesh& s = GetSubMeshClamped(*head.mesh, instances[k].subsetIndex);
                    device.StaticBatchMesh(s.firstVertex, s.vertexCount, indexData, s.firstByte, int(s.indexCount));
                }
                // One draw takes one matrix, so the first instance's matrix stands for the whole
                // run.
                device.EndStaticBatching(*head.vbo, first.worldMatrix, transformType);
                head.mesh->SetDeviceUseFence(uint32_t(device.PlaceFrameMarker()));
            }
            else
                DrawOneByOne(instances, i, end, channels, inverseScale);
            i = end;
            continue;
        }

        // The attribute limit is tested with the wanted channels, not with those the mesh really
        // has, so a mesh lacking some of them is judged as if it had them.
        const bool startsDynamic = dynamicAllowed && topology != kPrimitiveLineStrip &&
                                   CanDynamicBatch(*head.mesh, sourceMask, head.subMesh->vertexCount) &&
                                   head.indexCount < kMaxDynamicRunIndices;
        if (!startsDynamic)
        {
            DrawOneByOne(instances, i, i + 1, channels, inverseScale);
            ++i;
            continue;
        }
        size_t end = i + 1;
        uint32_t vertexTotal = head.subMesh->vertexCount;
        int indexTotal = StripAdjusted(head.indexCount, topology);
        while (end < count)
        {
            const BatchInstance& next = instances[end];
            if (next.transformType != transformType || MeshRendererOf(next)->GetStaticBatchIndex() != 0)
                break;
            const BatchCandidate c = MakeCandidate(next, channels);
            if (c.mesh == nullptr || c.subMesh->topology != topology ||
                !CanDynamicBatch(*c.mesh, sourceMask, c.subMesh->vertexCount))
                break;
            const uint32_t vertices = vertexTotal + c.subMesh->vertexCount;
            const int indices = indexTotal + StripAdjusted(c.indexCount, topology);
            // The index limit often ends a run first: triangle meshes of 300 vertices and 900
            // indices stop at 35 members (31500 indices), as a 36th would make 32400, although
            // only 10800 vertices are used.
            if (vertices > kMaxDynamicRunVertices || indices > kMaxDynamicRunIndices || c.vbo == nullptr ||
                c.mask != head.mask)
                break;
            vertexTotal = vertices;
            indexTotal = indices;
            ++end;
        }
        if (vertexTotal == 0 || indexTotal == 0)
        {
            i = end;
            continue;
        }
        const bool tangentsRefused =
            GetGraphicsCaps().dynamicBatchingSkipsTangents && (sourceMask & kTangentChannelBit) != 0;
        if (end - i == 1 || tangentsRefused)
        {
            DrawOneByOne(instances, i, end, channels, inverseScale);
            i = end;
            continue;
        }
        // The marker is read ahead so that each mesh can be stamped while it is added.
        // PlaceFrameMarker after the batch places it, so no other marker may be placed in between.
        const uint32_t fence = uint32_t(device.PeekNextFrameMarker());
        if (device.BeginDynamicBatching(channels, head.mask, vertexTotal, uint32_t(indexTotal), topology))
        {
            for (size_t k = i; k < end; ++k)
            {
                Mesh* mesh = MeshRendererOf(instances[k])->GetMeshUsed();
                if (mesh == nullptr)
                    continue;
                VertexBufferData vertexData;
                mesh->FillVertexBufferData(vertexData, head.mask);
                IndexBufferData indexData;
                mesh->FillIndexBufferData(indexData);
                mesh->SetDeviceUseFence(fence);
                const SubMesh& s = GetSubMeshClamped(*mesh, instances[k].subsetIndex);
                // Unlike in a static batch, each mesh brings its own world matrix, so differently
                // placed objects can share the draw.
                device.DynamicBatchMesh(instances[k].worldMatrix, vertexData, s.firstVertex, s.vertexCount,
                                        indexData.indices, s.firstByte, int(s.indexCount));
            }
            // The matrices, scale included, were handed over with each mesh, so no common scale is
            // left to undo.
            device.SetInverseScale(1.0f);
            // All members share one transform type, so the last one's speaks for the run. A
            // uniform scale is reported as non-uniform, since members may differ in size: type 5
            // becomes (5 & ~3) | 2 = 6, and type 0 stays 0.
            int endType = instances[end - 1].transformType;
            if ((endType & kUniformScaleBit) != 0)
                endType = (endType & ~kScaleBits) | kNonUniformScaleBit;
            device.EndDynamicBatching(endType);
            device.PlaceFrameMarker();
        }
        i = end;
    }
}
