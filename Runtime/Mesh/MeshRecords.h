#pragma once

#include "Runtime/Geometry/VertexData.h"
#include "Runtime/foundation/math/AABB.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/foundation/skinning/BoneInfluence.h"
#include "Runtime/foundation/strings/ConstantString.h"
#include "Runtime/serialize/MathTransfers.h"
#include "Runtime/serialize/SerializeTraits.h"

#include <vector>

// The plain records a mesh keeps and stores: submeshes, blend shapes and the
// stored forms of bone influences and vertex-layout records.

// One drawn run of the mesh's shared 16-bit index buffer.
struct SubMesh
{
    UInt32 firstByte = 0;
    UInt32 indexCount = 0;
    // 0 triangles, 1 triangle strip, 2 quads, 3 lines, 4 line strip, 5 points.
    SInt32 topology = 0;
    UInt32 firstVertex = 0;
    // Largest used index - smallest + 1; 0 without indices.
    UInt32 vertexCount = 0;
    AABB localAABB = AABB::zero;

    static const char* GetTypeString() { return "SubMesh"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(firstByte, "firstByte");
        transfer.Transfer(indexCount, "indexCount");
        transfer.Transfer(topology, "topology");
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(localAABB, "localAABB");
    }
};

// Position, normal and tangent deltas for mesh vertex `index`.
struct BlendShapeVertex
{
    Vector3f vertex = Vector3f::zero;
    Vector3f normal = Vector3f::zero;
    Vector3f tangent = Vector3f::zero;
    UInt32 index = 0;

    static const char* GetTypeString() { return "BlendShapeVertex"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertex, "vertex");
        transfer.Transfer(normal, "normal");
        transfer.Transfer(tangent, "tangent");
        transfer.Transfer(index, "index");
    }
};

// One frame: the run [firstVertex, firstVertex + vertexCount) of the delta records.
struct MeshBlendShape
{
    UInt32 firstVertex = 0;
    UInt32 vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;

    static const char* GetTypeString() { return "MeshBlendShape"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(hasNormals, "hasNormals");
        transfer.Transfer(hasTangents, "hasTangents");
        transfer.Align();
    }
};

// One named channel: the frames [frameIndex, frameIndex + frameCount).
struct MeshBlendShapeChannel
{
    ConstantString name;
    UInt32 nameHash = 0;
    SInt32 frameIndex = 0;
    SInt32 frameCount = 0;

    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
};

// The blend shapes of a mesh: delta records, frames, channels and each
// frame's full weight.
struct BlendShapeData
{
    std::vector<BlendShapeVertex> vertices;
    std::vector<MeshBlendShape> shapes;
    std::vector<MeshBlendShapeChannel> channels;
    std::vector<float> fullWeights;

    // Frees the arrays and releases every channel name.
    void Clear();
    // Every frame inside the delta records, every channel inside the frames,
    // one full weight per frame and every delta on a vertex below vertexCount.
    bool IsConsistent(uint32_t vertexCount) const;

    static const char* GetTypeString() { return "BlendShapeData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(shapes, "shapes");
        transfer.Transfer(channels, "channels");
        transfer.Transfer(fullWeights, "fullWeights");
    }
};

template <class TransferFunction> void MeshBlendShapeChannel::Transfer(TransferFunction& transfer)
{
    std::string text = TransferFunction::IsReading() ? std::string() : std::string(name.c_str());
    transfer.Transfer(text, "name");
    if constexpr (TransferFunction::IsReading())
        name.assign(text.c_str(), kMemDynamicArray);
    transfer.Transfer(nameHash, "nameHash");
    transfer.Transfer(frameIndex, "frameIndex");
    transfer.Transfer(frameCount, "frameCount");
}

// The stored forms of the vertex-layout records and of bone influences.
template <> struct SerializeTraits<ChannelInfo>
{
    static const char* GetTypeString(const ChannelInfo*) { return "ChannelInfo"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr UInt64 kFixedSerializedSize = 4;
    template <class TransferFunction> static void Transfer(ChannelInfo& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.stream, "stream");
        transfer.Transfer(data.offset, "offset");
        transfer.Transfer(data.format, "format");
        transfer.Transfer(data.dimension, "dimension");
    }
};

template <> struct SerializeTraits<StreamInfo>
{
    static const char* GetTypeString(const StreamInfo*) { return "StreamInfo"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr UInt64 kFixedSerializedSize = 12;
    template <class TransferFunction> static void Transfer(StreamInfo& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.channelMask, "channelMask");
        transfer.Transfer(data.offset, "offset");
        transfer.Transfer(data.stride, "stride");
        transfer.Transfer(data.dividerOp, "dividerOp");
        transfer.Transfer(data.frequency, "frequency");
    }
};

template <> struct SerializeTraits<BoneInfluence>
{
    static const char* GetTypeString(const BoneInfluence*) { return "BoneInfluence"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;
    static constexpr UInt64 kFixedSerializedSize = 32;
    template <class TransferFunction> static void Transfer(BoneInfluence& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.weight[0], "weight[0]");
        transfer.Transfer(data.weight[1], "weight[1]");
        transfer.Transfer(data.weight[2], "weight[2]");
        transfer.Transfer(data.weight[3], "weight[3]");
        transfer.Transfer(data.boneIndex[0], "boneIndex[0]");
        transfer.Transfer(data.boneIndex[1], "boneIndex[1]");
        transfer.Transfer(data.boneIndex[2], "boneIndex[2]");
        transfer.Transfer(data.boneIndex[3], "boneIndex[3]");
    }
};
