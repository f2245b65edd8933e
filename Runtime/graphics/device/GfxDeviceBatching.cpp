/*
 * Gathers skinning jobs and small meshes into batches whose state lives in file-level statics, so
 * one batch of each sort can be open at a time. Each runs as begin, add meshes, end, and the end
 * call waits for the jobs or issues the draw. Static batches collect only indices and draw from
 * the vertex buffer given at the end, while dynamic ones copy vertices and indices into a chunk of
 * the shared dynamic buffer. The batch draws also feed the device statistics. Immediate-mode
 * shapes and thin forwards to GPU skinning objects follow.
 */
#include "Runtime/Geometry/SpriteData.h"
#include "Runtime/foundation/jobs/JobScheduler.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/skinning/SkinMeshInfo.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/foundation/time/MachTime.h"
#include "Runtime/graphics/device/BatchIndices.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GPUSkinningInfo.h"
#include "Runtime/graphics/device/GfxDevice.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Counted in 16-bit indices, not bytes: 49152 indices, so the buffer takes 98304 bytes.
constexpr int kStaticBatchIndexCapacity = 0xC000;

// One queued CPU skinning job. The job runs on the info, the first member.
struct SkinJobRecord
{
    SkinMeshInfo info;
    // Null when the skinned vertices do not go to a VBO. The outVertices already in the info is
    // then kept, and nothing is unmapped at the end.
    VBO* target = nullptr;
};

// Process-wide batching state; main thread only (the jobs touch only their
// own record and output while a skinning batch runs).
struct SkinningState
{
    // -1 means no open group, in which case jobs run at once on the calling thread.
    int group = -1;
    // How many records may be queued before SkinMesh has to wait and start a larger group.
    int expected = 0;
    std::vector<SkinJobRecord> records;
};

struct StaticBatchState
{
    bool active = false;
    uint64_t startTime = 0;
    ChannelAssigns channels;
    int indexCount = 0;
    int vertexTotal = 0;
    int meshCount = 0;
    int topology = 0;
    // Starts at the largest value so that the first mesh always lowers it. Together with
    // vertexEnd, which is exclusive, it spans the vertices the batch refers to.
    uint32_t minVertex = 0xFFFFFFFFu;
    uint32_t vertexEnd = 0;
    // Start of a buffer kept from batch to batch; it does not move as meshes are added, unlike the
    // pointers of the dynamic batch.
    uint16_t* indices = nullptr;
};

struct DynamicBatchState
{
    bool active = false;
    uint64_t startTime = 0;
    ChannelAssigns channels;
    uint32_t channelMask = 0;
    uint32_t vertexLimit = 0;
    uint32_t indexLimit = 0;
    // Write positions inside the mapped chunk. Both move forward past each accepted mesh, so they
    // no longer point at the chunk's start after the first one.
    uint8_t* vertices = nullptr;
    uint16_t* indices = nullptr;
    // Vertices written so far, which is also the number that the next mesh's first vertex gets
    // within the chunk.
    uint32_t vertexBase = 0;
    int indexTotal = 0;
    int meshCount = 0;
    int topology = 0;
    int stride = 0;
};

SkinningState s_Skinning;
StaticBatchState s_Static;
DynamicBatchState s_Dynamic;

// Plain triangles have no case of their own: they and any topology not listed take the default.
int RenderModeOfTopology(int topology)
{
    switch (topology)
    {
    case kPrimitiveTriangleStrip:
        return kDrawIndexedTriangleStrip;
    case kPrimitiveQuads:
        return kDrawIndexedQuads;
    case kPrimitiveLines:
        return kDrawIndexedLines;
    case kPrimitivePoints:
        return kDrawIndexedPoints;
    default:
        return kDrawIndexedTriangles;
    }
}

// The scheduler gets the address of the record's info, so the record must stay in place until
// WaitForSkinJobs returns. A refused submission also falls through to the direct call, so the mesh
// is skinned either way.
void RunSkinJob(SkinJobRecord& record)
{
    JobScheduler* scheduler = GetJobScheduler();
    if (scheduler != nullptr && s_Skinning.group >= 0 &&
        scheduler->SubmitJob(s_Skinning.group, &SkinMeshJob, &record.info, nullptr))
        return;
    // No scheduler (or no group): the job runs here.
    SkinMeshJob(&record.info);
}

void WaitForSkinJobs()
{
    JobScheduler* scheduler = GetJobScheduler();
    if (scheduler != nullptr && s_Skinning.group >= 0)
        scheduler->WaitForGroup(s_Skinning.group);
    // Forgetting the group makes a second wait harmless and stops later jobs from being added to a
    // finished group.
    s_Skinning.group = -1;
}

// The reserve may move existing records, so no job may be running on them when this is called. At
// least one job is announced even for a count of zero or less.
void StartSkinGroup(int expectedJobs)
{
    JobScheduler* scheduler = GetJobScheduler();
    s_Skinning.expected = std::max(expectedJobs, 1);
    s_Skinning.group = scheduler != nullptr ? scheduler->BeginGroup(s_Skinning.expected) : -1;
    s_Skinning.records.reserve(static_cast<size_t>(s_Skinning.expected));
}

void AddBatchStats(GfxDeviceStats& stats, int meshes, int primitives, int vertices, uint64_t startTime)
{
    stats.batchedDrawCalls += 1;
    stats.batchedMeshes += meshes;
    stats.batchedTriangles += primitives;
    stats.batchedVertices += vertices;
    stats.batchTicks += MachAbsoluteTime() - startTime;
}

// The add methods return the unchanged mesh count after this, which is how a caller can tell that
// the mesh was refused. The batch stays open, and a smaller mesh may still fit.
void LogRefusedMesh(const char* kind, int vertices, int indices)
{
    const std::string message = FormatString(
        "%s batch is full: a mesh of %d vertices and %d indices was left out of it", kind, vertices, indices);
    LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeError);
}

// The unit dodecahedron a sphere is drawn as, and its faces.
constexpr float kDodecahedronVertices[20][3] = {
    {-0.982f, 0.0f, -0.188f},    {-0.795f, -0.577f, 0.188f}, {-0.795f, 0.577f, 0.188f},   {-0.607f, 0.0f, -0.795f},
    {-0.491f, -0.357f, 0.795f},  {-0.491f, 0.357f, 0.795f},  {-0.304f, -0.934f, -0.188f}, {-0.304f, 0.934f, -0.188f},
    {-0.188f, -0.577f, -0.795f}, {-0.188f, 0.577f, -0.795f}, {0.188f, -0.577f, 0.795f},   {0.188f, 0.577f, 0.795f},
    {0.304f, -0.934f, 0.188f},   {0.304f, 0.934f, 0.188f},   {0.491f, -0.357f, -0.795f},  {0.491f, 0.357f, -0.795f},
    {0.607f, 0.0f, 0.795f},      {0.795f, -0.577f, -0.188f}, {0.795f, 0.577f, -0.188f},   {0.982f, 0.0f, 0.188f},
};
// Each row lists a face's five corners in order around its edge, so it can be drawn as a fan from
// the first one.
constexpr int kDodecahedronFaces[12][5] = {
    {16, 11, 5, 4, 10}, {16, 19, 18, 13, 11}, {11, 13, 7, 2, 5},    {5, 2, 0, 1, 4},
    {4, 1, 6, 12, 10},  {10, 12, 17, 19, 16}, {15, 9, 7, 13, 18},   {9, 3, 0, 2, 7},
    {3, 8, 6, 1, 0},    {8, 14, 17, 12, 6},   {14, 15, 18, 19, 17}, {15, 14, 8, 3, 9},
};
// The table's corners lie about 1 from the centre, so scaled ones lie about 1.26 times the
// requested size away: roughly 2.52 for size 2.
constexpr float kDodecahedronScale = 1.258408f;

// The cube's faces, four corners each as signs of (x, y, z).
constexpr signed char kCubeCorners[24][3] = {
    {1, -1, -1},  {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1},  // z - s
    {-1, -1, 1},  {1, -1, 1},   {1, 1, 1},   {-1, 1, 1},  // z + s
    {-1, 1, -1},  {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1},  // x - s
    {1, -1, -1},  {1, 1, -1},   {1, 1, 1},   {1, -1, 1},  // x + s
    {-1, -1, -1}, {1, -1, -1},  {1, -1, 1},  {-1, -1, 1}, // y - s
    {1, 1, -1},   {-1, 1, -1},  {-1, 1, 1},  {1, 1, 1},   // y + s
};
} // namespace

int GetStaticBatchIndexCapacity()
{
    return kStaticBatchIndexCapacity;
}

// Must not be called between the begin and end of a static batch, which still uses the buffer. The
// next BeginStaticBatching allocates a new one.
void FreeStaticBatchIndexBuffer()
{
    if (s_Static.indices != nullptr)
        MemFree(s_Static.indices, kMemGfxDevice);
    s_Static.indices = nullptr;
}

void GfxDevice::BeginSkinning(int expectedJobs)
{
    StartSkinGroup(expectedJobs);
}

// Takes over the info whether it succeeds or not: a failed mapping frees it here, otherwise
// EndSkinning does. A mapped target stays mapped until EndSkinning, so it cannot be drawn from
// before then.
bool GfxDevice::SkinMesh(const SkinMeshInfo& info, VBO* target)
{
    VertexStreamMapping mapping;
    if (target != nullptr && !target->MapVertexStream(mapping, 0))
    {
        SkinMeshInfo dropped = info;
        FreeSkinMeshInfo(dropped);
        return false;
    }
    // Records may not move while their jobs run: a batch that outgrows what
    // was announced waits for the jobs queued so far and goes on in a new group.
    if (static_cast<int>(s_Skinning.records.size()) >= s_Skinning.expected ||
        s_Skinning.records.size() == s_Skinning.records.capacity())
    {
        WaitForSkinJobs();
        // With 4 jobs announced, the fifth mesh waits for the first four and raises the limit to
        // 8. Without any announcement the limit goes 1, 2, 4 and so on.
        StartSkinGroup(std::max(s_Skinning.expected * 2, static_cast<int>(s_Skinning.records.size()) + 1));
    }
    s_Skinning.records.push_back(SkinJobRecord{info, target});
    SkinJobRecord& record = s_Skinning.records.back();
    // Set on the stored record, not on the caller's info, and before the job starts, since the job
    // reads its output address from there.
    if (target != nullptr)
        record.info.outVertices = mapping.data;
    RunSkinJob(record);
    return true;
}

void GfxDevice::EndSkinning()
{
    // The wait has to come first: running jobs still write to the mapped streams and read the
    // infos released below.
    WaitForSkinJobs();
    for (SkinJobRecord& record : s_Skinning.records)
    {
        if (record.target != nullptr)
            record.target->UnmapVertexStream(0);
        FreeSkinMeshInfo(record.info);
    }
    // Clearing keeps the vector's capacity, so a later batch of the same size needs no new
    // allocation.
    s_Skinning.records.clear();
    s_Skinning.expected = 0;
}

bool GfxDevice::BeginStaticBatching(const ChannelAssigns& channels, int topology)
{
    // Allocated on first use and reused by later batches; only the counters below are reset.
    if (s_Static.indices == nullptr)
        s_Static.indices =
            static_cast<uint16_t*>(MemAlloc(kStaticBatchIndexCapacity * sizeof(uint16_t), kMemGfxDevice, 32));
    s_Static.startTime = MachAbsoluteTime();
    s_Static.channels = channels;
    s_Static.indexCount = 0;
    s_Static.vertexTotal = 0;
    s_Static.meshCount = 0;
    s_Static.topology = topology;
    s_Static.minVertex = 0xFFFFFFFFu;
    s_Static.vertexEnd = 0;
    s_Static.active = true;
    return true;
}

// Adds a range of the shared vertex buffer by copying its indices without renumbering them. Meshes
// at vertices 100 to 149 and 300 to 319 give minVertex 100, vertexEnd 320 and vertexTotal 70, so
// the drawn range may include vertices that no mesh uses.
int GfxDevice::StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t* indexData,
                               uint32_t firstIndexByte, int indexCount)
{
    const bool strip = s_Static.topology == kPrimitiveTriangleStrip;
    // Joining strips can take extra indices, so the check uses the count after stitching rather
    // than indexCount alone.
    if (s_Static.indexCount + GetAppendedIndexCount(indexCount, s_Static.indexCount == 0, strip) >
        kStaticBatchIndexCapacity)
    {
        LogRefusedMesh("Static", static_cast<int>(vertexCount), indexCount);
        return s_Static.meshCount;
    }
    s_Static.vertexTotal += static_cast<int>(vertexCount);
    s_Static.minVertex = std::min(s_Static.minVertex, firstVertex);
    s_Static.vertexEnd = std::max(s_Static.vertexEnd, firstVertex + vertexCount);
    // The offset is in bytes, hence the step through a byte pointer before going back to 16-bit
    // indices.
    const uint16_t* source =
        reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(indexData) + firstIndexByte);
    AppendIndicesStitched(s_Static.indices, s_Static.indexCount, source, indexCount, strip);
    return ++s_Static.meshCount;
}

void GfxDevice::EndStaticBatching(VBO& vbo, const Matrix4x4f& worldMatrix, int transformType)
{
    // One matrix serves the whole batch, because the vertices are drawn as they stand in the
    // buffer. All meshes in it must therefore share this transform.
    SetWorldMatrixAndType(worldMatrix, transformType);
    vbo.DrawCustomIndexed(s_Static.channels, s_Static.indices, static_cast<uint32_t>(s_Static.indexCount),
                          s_Static.topology, s_Static.minVertex, s_Static.vertexEnd,
                          static_cast<uint32_t>(s_Static.vertexTotal));
    AddBatchStats(m_Stats, s_Static.meshCount, GetBatchPrimitiveCount(s_Static.topology, s_Static.indexCount),
                  s_Static.vertexTotal, s_Static.startTime);
    s_Static.active = false;
}

bool GfxDevice::BeginDynamicBatching(const ChannelAssigns& channels, uint32_t channelMask, uint32_t vertexLimit,
                                     uint32_t indexLimit, int topology)
{
    s_Dynamic.startTime = MachAbsoluteTime();
    s_Dynamic.channels = channels;
    s_Dynamic.channelMask = channelMask;
    s_Dynamic.vertexLimit = vertexLimit;
    s_Dynamic.topology = topology;
    // Quads are stored as two triangles, so four incoming indices need room for six: a limit of
    // 400 becomes 600.
    s_Dynamic.indexLimit = topology == kPrimitiveQuads ? (indexLimit / 4) * 6 : indexLimit;
    s_Dynamic.vertexBase = 0;
    s_Dynamic.indexTotal = 0;
    s_Dynamic.meshCount = 0;
    // Bytes per vertex, used to advance the write position. It must match the layout the copy
    // functions write for the same channels, or later meshes would land at the wrong place.
    s_Dynamic.stride = GetDefaultVertexStride(channelMask & kAllShaderChannelsMask);
    void* vertices = nullptr;
    void* indices = nullptr;
    // If no chunk is available, active stays false and the add methods refuse every mesh.
    s_Dynamic.active = GetDynamicVBO().GetChunk(channelMask, vertexLimit, s_Dynamic.indexLimit,
                                                RenderModeOfTopology(topology), &vertices, &indices);
    s_Dynamic.vertices = static_cast<uint8_t*>(vertices);
    s_Dynamic.indices = static_cast<uint16_t*>(indices);
    return s_Dynamic.active;
}

int GfxDevice::DynamicBatchMesh(const Matrix4x4f& worldMatrix, const VertexBufferData& vertexData, uint32_t firstVertex,
                                uint32_t vertexCount, const uint16_t* indexData, uint32_t firstIndexByte,
                                int indexCount)
{
    const bool quads = s_Dynamic.topology == kPrimitiveQuads;
    const bool strip = s_Dynamic.topology == kPrimitiveTriangleStrip;
    // Indices beyond the last whole quad are dropped: 10 indices make 2 quads and need 12 places.
    const int needed =
        quads ? (indexCount / 4) * 6 : GetAppendedIndexCount(indexCount, s_Dynamic.vertexBase == 0, strip);
    if (!s_Dynamic.active || s_Dynamic.vertexBase + vertexCount > s_Dynamic.vertexLimit ||
        s_Dynamic.indexTotal + needed > static_cast<int>(s_Dynamic.indexLimit))
    {
        LogRefusedMesh("Dynamic", static_cast<int>(vertexCount), indexCount);
        return s_Dynamic.meshCount;
    }

    int written = 0;
    if (quads)
    {
        const int quadCount = indexCount / 4;
        std::vector<uint16_t> triangles(static_cast<size_t>(quadCount) * 6);
        const uint16_t* source =
            reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(indexData) + firstIndexByte);
        for (int q = 0; q < quadCount; ++q)
        {
            const uint16_t* quad = source + q * 4;
            uint16_t* out = triangles.data() + q * 6;
            // Splits the quad along the diagonal from its first to its third corner: 4, 5, 6, 7
            // becomes 4, 5, 6 and 4, 6, 7.
            out[0] = quad[0];
            out[1] = quad[1];
            out[2] = quad[2];
            out[3] = quad[0];
            out[4] = quad[2];
            out[5] = quad[3];
        }
        // The byte offset was already applied to source, so 0 is passed here. The vertices move
        // from firstVertex to vertexBase, and the indices have to follow: with 100 and 24, source
        // index 103 must become 27.
        written = CopyIndicesWithOffset(s_Dynamic.indices, triangles.data(), 0, quadCount * 6, firstVertex,
                                        s_Dynamic.vertexBase, false);
    }
    else
    {
        written = CopyIndicesWithOffset(s_Dynamic.indices, indexData, firstIndexByte, indexCount, firstVertex,
                                        s_Dynamic.vertexBase, strip);
    }
    CopyBatchVertices(s_Dynamic.vertices, worldMatrix, vertexData, firstVertex, vertexCount,
                      s_Dynamic.channelMask & kAllShaderChannelsMask);

    // Advances by what was really written, which for strips can differ from indexCount.
    s_Dynamic.indices += written;
    s_Dynamic.vertices += static_cast<size_t>(vertexCount) * static_cast<size_t>(s_Dynamic.stride);
    s_Dynamic.indexTotal += written;
    s_Dynamic.vertexBase += vertexCount;
    return ++s_Dynamic.meshCount;
}

int GfxDevice::DynamicBatchSprite(const Matrix4x4f& worldMatrix, const SpriteRenderData& sprite, uint32_t vertexCount,
                                  const uint16_t* indices, int indexCount, uint32_t color)
{
    // The sprite's indices are counted as given, with no quad conversion or strip joining. Asking
    // for more vertices than the sprite holds is refused too, as the copy would read past its
    // data.
    if (!s_Dynamic.active || s_Dynamic.vertexBase + vertexCount > s_Dynamic.vertexLimit ||
        s_Dynamic.indexTotal + indexCount > static_cast<int>(s_Dynamic.indexLimit) ||
        vertexCount > sprite.GetVertexCount())
    {
        LogRefusedMesh("Dynamic", static_cast<int>(vertexCount), indexCount);
        return s_Dynamic.meshCount;
    }
    CopyBatchPackedVertices(s_Dynamic.vertices, s_Dynamic.indices, s_Dynamic.channelMask, sprite, worldMatrix,
                            vertexCount, indices, indexCount, color, s_Dynamic.vertexBase);
    s_Dynamic.indices += indexCount;
    s_Dynamic.vertices += static_cast<size_t>(vertexCount) * static_cast<size_t>(s_Dynamic.stride);
    s_Dynamic.indexTotal += indexCount;
    s_Dynamic.vertexBase += vertexCount;
    return ++s_Dynamic.meshCount;
}

void GfxDevice::EndDynamicBatching(int transformType)
{
    DynamicVBO& dynamic = GetDynamicVBO();
    // Hands back the counts really used, which may be well below the limits reserved at the start,
    // before the chunk is drawn.
    dynamic.ReleaseChunk(s_Dynamic.vertexBase, static_cast<uint32_t>(s_Dynamic.indexTotal));
    Matrix4x4f identity;
    // Each mesh's own world matrix was already applied when its vertices were copied, so the draw
    // must not transform them again.
    identity.SetIdentity();
    SetWorldMatrixAndType(identity, transformType);
    dynamic.DrawChunk(s_Dynamic.channels);
    // The chunk holds triangles by now, so two quads are counted from their 12 indices as
    // triangles, not as quads.
    const int topology = s_Dynamic.topology == kPrimitiveQuads ? kPrimitiveTriangles : s_Dynamic.topology;
    AddBatchStats(m_Stats, s_Dynamic.meshCount, GetBatchPrimitiveCount(topology, s_Dynamic.indexTotal),
                  static_cast<int>(s_Dynamic.vertexBase), s_Dynamic.startTime);
    s_Dynamic.active = false;
}

// Records one draw call made of several draws, for batches put together elsewhere. No time is
// added, unlike in AddBatchStats.
void GfxDevice::AddBatchingStats(int primitives, int vertices, int draws)
{
    m_Stats.batchedDrawCalls += 1;
    m_Stats.batchedMeshes += draws;
    m_Stats.batchedTriangles += primitives;
    m_Stats.batchedVertices += vertices;
}

// Kind 0 is a cube and kind 1 the dodecahedron; any other kind logs an error and draws nothing.
// For the cube, size is half an edge, so 0.5 gives edges of length 1.
void GfxDevice::ImmediateShape(float x, float y, float z, float size, int kind)
{
    if (kind == 0)
    {
        ImmediateBegin(kPrimitiveQuads);
        ImmediateNormal(0.0f, 0.0f, 0.0f);
        for (const signed char* corner : kCubeCorners)
            ImmediateVertex(x + corner[0] * size, y + corner[1] * size, z + corner[2] * size);
        ImmediateEnd();
        return;
    }
    if (kind == 1)
    {
        const float r = size * kDodecahedronScale;
        ImmediateBegin(kPrimitiveTriangles);
        ImmediateNormal(0.0f, 0.0f, 0.0f);
        const auto vertex = [&](int index)
        {
            const float* v = kDodecahedronVertices[index];
            ImmediateVertex(x + r * v[0], y + r * v[1], z + r * v[2]);
        };
        for (const int* face : kDodecahedronFaces)
        {
            // Three triangles cover a pentagon: face 16, 11, 5, 4, 10 gives (16, 11, 5), (16, 5,
            // 4) and (16, 4, 10). The whole shape takes 36 triangles.
            for (int t = 1; t <= 3; ++t)
            {
                vertex(face[0]);
                vertex(face[t]);
                vertex(face[t + 1]);
            }
        }
        ImmediateEnd();
        return;
    }
    LogString("Unknown ImmediateShape", 0, __FILE__, __LINE__, kLogModeError);
}

void GfxDevice::DeleteGPUSkinningInfo(GPUSkinningInfo* info)
{
    // Deleting null does nothing, so no check is needed here, whereas the calls below go through
    // the pointer.
    delete info;
}

void GfxDevice::UpdateSkinSourceData(GPUSkinningInfo* info, const void* vertices, const void* influences, bool force)
{
    if (info != nullptr)
        info->UpdateSourceData(vertices, influences, force);
}

void GfxDevice::UpdateSkinBonePoses(GPUSkinningInfo* info, int boneCount, const Matrix4x4f* poses)
{
    if (info != nullptr)
        info->UpdateSourceBones(boneCount, poses);
}

// Returns 0 for a null info, otherwise whatever its SkinMesh returns.
int GfxDevice::SkinOnGPU(GPUSkinningInfo* info, bool flushNow)
{
    return info != nullptr ? info->SkinMesh(flushNow) : 0;
}
