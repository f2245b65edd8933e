#pragma once

#include <cstdint>

// The plain records of a mesh's vertex layout, as the mesh hands them to its
// vertex buffer. A vertex is split over up to four streams; each of the six
// shader channels lives in one stream at a byte offset inside that stream's
// vertex.
// The channels are the shader channels in their order: vertex, normal,
// colour, texture coordinates 0 and 1, tangent.
constexpr int kVertexChannelCount = 6;
constexpr int kMaxVertexStreams = 4;

// One channel's place: its stream (0 to 3), its byte offset inside the
// stream's vertex, its format code and its component count (0: absent).
struct ChannelInfo
{
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0;

    bool IsValid() const { return dimension != 0; }
};

// One stream: bit c of channelMask is set when channel c lives in it; its
// byte offset in the data block and its bytes per vertex. dividerOp and
// frequency are the mesh's; the graphics device does not read them.
struct StreamInfo
{
    uint32_t channelMask = 0;
    uint32_t offset = 0;
    uint8_t stride = 0;
    uint8_t dividerOp = 0;
    uint16_t frequency = 0;
};

// What a vertex buffer receives with new vertex data. buffer may be null (the
// buffer then only lays out storage); it holds bufferSize bytes.
struct VertexBufferData
{
    ChannelInfo channels[kVertexChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    const uint8_t* buffer = nullptr;
    int bufferSize = 0;
    int vertexCount = 0;
};

// 16-bit indices. A vertex buffer may keep the pointer for as long as the
// mesh keeps its index array (the buffer says whether it reads it).
struct IndexBufferData
{
    const uint16_t* indices = nullptr;
    int count = 0;
};
