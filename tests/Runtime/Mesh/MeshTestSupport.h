#pragma once

#include "Runtime/Mesh/Mesh.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <vector>

// A vertex buffer that keeps what it was given and answers the mesh's
// questions from settable flags.
class RecordingVBO final : public VBO
{
public:
    void UpdateVertexData(const VertexBufferData& data) override
    {
        ++vertexUpdates;
        lastVertices = data;
        uploadedChannels = 0;
        for (const StreamInfo& stream : data.streams)
            uploadedChannels |= stream.channelMask;
        if (data.buffer != nullptr)
            bytes.assign(data.buffer, data.buffer + data.bufferSize);
    }
    void UpdateIndexData(const IndexBufferData& data) override
    {
        ++indexUpdates;
        lastIndices = data;
        indices.assign(data.indices, data.indices + (data.indices != nullptr ? data.count : 0));
    }
    // Each draw with the device's world and view translations (x) at the time.
    struct Draw
    {
        uint32_t firstIndexByte;
        uint32_t indexCount;
        int topology;
        float worldX;
        float viewX;
    };
    void DrawVBO(const ChannelAssigns&, uint32_t firstIndexByte, uint32_t indexCount, int topology, uint32_t,
                 uint32_t) override
    {
        const bool device = IsGfxDevice();
        draws.push_back({firstIndexByte, indexCount, topology, device ? GetGfxDevice().GetWorldMatrix()[12] : 0.0f,
                         device ? GetGfxDevice().GetViewMatrix()[12] : 0.0f});
    }
    std::vector<Draw> draws;
    void DrawCustomIndexed(const ChannelAssigns&, const uint16_t*, uint32_t, int, uint32_t, uint32_t, uint32_t) override
    {
    }
    bool MapVertexStream(VertexStreamMapping&, unsigned) override { return false; }
    void UnmapVertexStream(unsigned) override {}
    bool IsVertexBufferLost() const override { return lost; }
    bool IsUsingSourceVertices() const override { return usesSourceVertices; }
    bool IsUsingSourceIndices() const override { return usesSourceIndices; }
    void UnloadSourceVertices() override { ++unloads; }
    int GetRuntimeMemorySize() const override { return 0; }

    int vertexUpdates = 0;
    int indexUpdates = 0;
    int unloads = 0;
    uint32_t uploadedChannels = 0;
    VertexBufferData lastVertices;
    IndexBufferData lastIndices;
    std::vector<uint8_t> bytes;
    std::vector<uint16_t> indices;
    bool lost = false;
    bool usesSourceVertices = false;
    bool usesSourceIndices = false;
};

// A device whose buffers record.
class MeshTestDevice final : public TestGfxDevice
{
public:
    VBO* CreateVBO() override
    {
        auto* buffer = new RecordingVBO();
        buffer->usesSourceVertices = buffersUseSourceVertices;
        created.push_back(buffer);
        return buffer;
    }
    void DeleteVBO(VBO* vbo) override
    {
        ++deleted;
        GfxDevice::DeleteVBO(vbo);
    }

    std::vector<RecordingVBO*> created;
    int deleted = 0;
    bool buffersUseSourceVertices = false;
};

// The object model with the mesh class registered, and a graphics device
// while the test wants one.
class MeshFixture : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        // The mesh alone (its bases register with it): the stand-in classes
        // hold a stand-in of their own under the mesh's class ID.
        InitializeObjectRegistry();
        Object::RegisterClassCallbacks(Mesh::kClassID, &Mesh::RegisterClass, &Mesh::InitializeClass, nullptr,
                                       &Mesh::CleanupClass);
        Object::RegisterAllClasses();
    }
    void TearDown() override
    {
        SetGfxDevice(nullptr);
        ObjectModelFixture::TearDown();
        GetGraphicsCaps().hasHalfFloatVertex = false;
    }

    void UseDevice() { SetGfxDevice(&device); }

    Mesh* NewMesh() { return NewObject<Mesh>(); }

    // A quad of four vertices in the xy plane, two triangles.
    Mesh* NewQuad()
    {
        Mesh* mesh = NewMesh();
        const Vector3f positions[] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
        mesh->SetVertices(positions, 4);
        const uint32_t triangles[] = {0, 1, 2, 0, 2, 3};
        mesh->SetIndices(triangles, 6, 0, 0);
        return mesh;
    }

    MeshTestDevice device;
};
