#pragma once

#include <cstdint>

// What the device did in the frame being drawn. The draw paths add to the
// counters directly; ResetCounters, Save and Restore treat them as one block.
// Ticks are counts of the platform's absolute-time clock (MachAbsoluteTime).
struct GfxDeviceCounters
{
    int renderTargetChanges = 0;
    int vertexBufferUploads = 0;
    int vertexBufferUploadBytes = 0;
    int indexBufferUploads = 0;
    int indexBufferUploadBytes = 0;
    int drawCalls = 0;
    int triangles = 0;
    int primitives = 0;
    int vertices = 0;
    int batchedDrawCalls = 0;
    int batchedMeshes = 0;
    int batchedTriangles = 0;
    int batchedVertices = 0;
    uint64_t drawTicks = 0;
    uint64_t batchTicks = 0;
    int shadowCasterCount = 0;
    uint64_t clearTicks = 0;
    // Meshes skinned on the GPU and their vertices.
    int skinnedMeshes = 0;
    int skinnedVertices = 0;
};

// The frame statistics of one device: the counters, the screen's memory
// figures and the frame timer. Main thread only.
class GfxDeviceStats : public GfxDeviceCounters
{
public:
    // Every field zero, then a 64 x 64 screen of 4-byte pixels with no anti-aliasing.
    GfxDeviceStats();
    virtual ~GfxDeviceStats() = default;

    // Width and height are always stored; each of the other four only when it
    // is 0 or more. screenBytes = width * height * (colour + max(aa, 1) * (back + depth)).
    virtual void SetScreenParams(int width, int height, int backBytes, int colorBytes, int depthBytes,
                                 int antiAliasing);

    void ResetCounters();
    // One GL draw: p primitives (counted as triangles and as primitives), v vertices.
    void AddDrawCall(int primitiveCount, int vertexCount, uint64_t ticks);

    // The counters and timedSeconds; the screen fields, renderTextureBytes and
    // the running timer stay as they are.
    void CopyFrameFrom(const GfxDeviceStats& other);

    void BeginTiming();
    // Adds the time since BeginTiming (computed in double precision) to timedSeconds.
    void EndTiming();

    int screenWidth = 0;
    int screenHeight = 0;
    int colorBytes = 0;
    int backBytes = 0;
    int depthBytes = 0;
    int antiAliasing = 0;
    int screenBytes = 0;
    // Render textures add their size when created and subtract it when released.
    int64_t renderTextureBytes = 0;
    double timerStart = 0.0;
    float timedSeconds = 0.0f;
    bool timing = false;
};
