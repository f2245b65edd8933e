#pragma once

#include "Runtime/graphics/device/VBO.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <cstdint>
#include <vector>

// A device whose dynamic buffer records every chunk it hands out: its
// channels, sizes and mode, what was written into it, and the view and world
// matrices it was drawn with. The view matrix is kept as the real devices
// keep it (setting it resets the world matrix). Main thread.

// One chunk asked for, with what was written into it and the matrices it was
// drawn with.
struct RecordedChunk
{
    std::uint32_t mask = 0;
    std::uint32_t vertices = 0;
    std::uint32_t indices = 0;
    int mode = -1;
    std::vector<std::uint8_t> vertexBytes;
    std::vector<std::uint16_t> indexData;
    std::uint32_t releasedVertices = 0;
    std::uint32_t releasedIndices = 0;
    int draws = 0;
    Matrix4x4f drawView;
    Matrix4x4f drawWorld;
};

class RecordingDevice;

class RecordingVBO final : public DynamicVBO
{
public:
    explicit RecordingVBO(RecordingDevice& device) : m_Device(device) {}
    bool GetChunk(std::uint32_t mask, std::uint32_t vertices, std::uint32_t indices, int mode, void** outVertices,
                  void** outIndices) override
    {
        if (refuse)
            return false;
        RecordedChunk& chunk = chunks.emplace_back();
        chunk.mask = mask;
        chunk.vertices = vertices;
        chunk.indices = indices;
        chunk.mode = mode;
        chunk.vertexBytes.assign(std::size_t(vertices) * std::size_t(GetDefaultVertexStride(mask)), 0);
        chunk.indexData.assign(indices, 0);
        *outVertices = chunk.vertexBytes.data();
        if (outIndices != nullptr)
            *outIndices = chunk.indexData.data();
        return true;
    }
    void ReleaseChunk(std::uint32_t vertices, std::uint32_t indices) override
    {
        chunks.back().releasedVertices = vertices;
        chunks.back().releasedIndices = indices;
    }
    void DrawChunk(const ChannelAssigns&) override;

    std::vector<RecordedChunk> chunks;
    bool refuse = false;

private:
    RecordingDevice& m_Device;
};

class RecordingDevice final : public TestGfxDevice
{
public:
    RecordingDevice() : vbo(*this)
    {
        view.SetIdentity();
        world.SetIdentity();
    }
    DynamicVBO& GetDynamicVBO() override { return vbo; }
    void SetViewMatrix(const Matrix4x4f& matrix) override
    {
        view = matrix;
        world.SetIdentity();
    }
    const Matrix4x4f& GetViewMatrix() override { return view; }

    Matrix4x4f view;
    RecordingVBO vbo;
};

inline void RecordingVBO::DrawChunk(const ChannelAssigns&)
{
    RecordedChunk& chunk = chunks.back();
    ++chunk.draws;
    chunk.drawView = m_Device.view;
    chunk.drawWorld = m_Device.world;
}
