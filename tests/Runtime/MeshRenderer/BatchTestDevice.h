/*
 * Turns the batching calls made on a graphics device into data a test can read back. The batching
 * overrides append to one list, so static and dynamic batches stay in the order they were issued.
 * Begin calls answer true, mesh calls return a running count, and End calls store that count and
 * zero it for the next batch. Draws made through vertex buffers are kept apart, in the recording
 * buffers themselves.
 */
#pragma once

#include "Runtime/Geometry/SpriteData.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "tests/Runtime/Mesh/MeshTestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

// A device that writes down the batching calls it receives, in order, with
// the figures that decide what a batch holds, and whose buffers record.
class BatchCallDevice final : public TestGfxDevice
{
public:
    // What the figures mean depends on name: StaticMesh puts the first vertex in a and the vertex
    // count in c, while DynamicMesh puts the vertex count in a and leaves c at 0.
    struct Call
    {
        std::string name;
        int a = 0;
        int b = 0;
        uint32_t c = 0;
    };

    VBO* CreateVBO() override
    {
        auto* buffer = new RecordingVBO();
        created.push_back(buffer);
        return buffer;
    }
    // A deleted buffer's draws stay counted.
    void DeleteVBO(VBO* vbo) override
    {
        // The draws are counted and the entry dropped before the base call, since the list holds
        // plain pointers and the buffer must not be read after its deletion.
        for (size_t i = 0; i < created.size(); ++i)
            if (created[i] == vbo)
            {
                drawsOfDeletedBuffers += int(created[i]->draws.size());
                created.erase(created.begin() + long(i));
                break;
            }
        GfxDevice::DeleteVBO(vbo);
    }
    bool BeginStaticBatching(const ChannelAssigns&, int topology) override
    {
        calls.push_back({"BeginStatic", topology, 0, 0});
        return true;
    }
    int StaticBatchMesh(uint32_t firstVertex, uint32_t vertexCount, const uint16_t*, uint32_t, int indexCount) override
    {
        calls.push_back({"StaticMesh", int(firstVertex), indexCount, vertexCount});
        return ++meshes;
    }
    void EndStaticBatching(VBO&, const Matrix4x4f&, int transformType) override
    {
        // The count is read before it is cleared: two mesh calls followed by this one give b = 2.
        calls.push_back({"EndStatic", transformType, meshes, 0});
        meshes = 0;
    }
    bool BeginDynamicBatching(const ChannelAssigns&, uint32_t channelMask, uint32_t vertexLimit, uint32_t indexLimit,
                              int topology) override
    {
        // These are the limits the caller asked for, not the amounts later added to the batch.
        calls.push_back({"BeginDynamic", int(vertexLimit), int(indexLimit), channelMask});
        (void)topology;
        return true;
    }
    int DynamicBatchMesh(const Matrix4x4f&, const VertexBufferData&, uint32_t, uint32_t vertexCount, const uint16_t*,
                         uint32_t, int indexCount) override
    {
        calls.push_back({"DynamicMesh", int(vertexCount), indexCount, 0});
        return ++meshes;
    }
    int DynamicBatchSprite(const Matrix4x4f&, const SpriteRenderData&, uint32_t vertexCount, const uint16_t*,
                           int indexCount, uint32_t color) override
    {
        calls.push_back({"DynamicSprite", int(vertexCount), indexCount, color});
        return ++meshes;
    }
    void EndDynamicBatching(int transformType) override
    {
        calls.push_back({"EndDynamic", transformType, meshes, 0});
        meshes = 0;
    }
    void SetWorldMatrixAndType(const Matrix4x4f& matrix, int transformType) override
    {
        GfxDevice::SetWorldMatrixAndType(matrix, transformType);
        worldTypes.push_back(transformType);
    }

    // The names of the calls, in order.
    std::vector<std::string> Names() const
    {
        std::vector<std::string> out;
        for (const Call& call : calls)
            out.push_back(call.name);
        return out;
    }
    // The calls of one name.
    std::vector<Call> Of(const std::string& name) const
    {
        std::vector<Call> out;
        for (const Call& call : calls)
            if (call.name == name)
                out.push_back(call);
        return out;
    }

    // Grows until a test clears it; the device never empties it.
    std::vector<Call> calls;
    std::vector<int> worldTypes;
    std::vector<RecordingVBO*> created;
    int drawsOfDeletedBuffers = 0;
    int meshes = 0;
};
