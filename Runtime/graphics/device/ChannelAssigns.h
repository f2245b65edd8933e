#pragma once

#include "Runtime/ShaderLanguage/ShaderChannels.h"

#include <cstdint>

// The inputs a program or fixed-function pass reads: 0 none, 1 vertex, 2
// colour, 3 normal, 4 the fixed-function passes' unnamed texture coordinate,
// 5-12 texture coordinates 0-7, 13-28 generic attributes (no path binds them).
enum VertexComponent : int
{
    kVertexCompNone = 0,
    kVertexCompVertex = 1,
    kVertexCompColor = 2,
    kVertexCompNormal = 3,
    kVertexCompTexCoord = 4,
    kVertexCompTexCoord0 = 5,
    kVertexCompTexCoord1 = 6,
    kVertexCompTexCoord2 = 7,
    kVertexCompCount = 29,
};

// Which vertex channel feeds which shader input. directlyWired holds while
// every bound input reads its standard channel (vertex -> 1, normal -> 3,
// colour -> 2, texcoord 0 -> 5, texcoord 1 -> 6, tangent -> 7, where the
// attribute binding puts tangents).
struct ChannelAssigns
{
    ChannelAssigns();

    // Input 0 records only the source channel.
    void Bind(int sourceChannel, int target);
    // The source map keeps the channel's bit.
    void Unbind(int target);
    void RecalculateIsDirectlyWired();

    int GetSourceForTarget(int target) const { return channels[target]; }
    bool IsDirectlyWired() const { return directlyWired; }

    // The maps and every channel byte; directlyWired follows from them.
    bool operator==(const ChannelAssigns& other) const;

    uint32_t targetMap;
    uint32_t sourceMap;
    int8_t channels[kVertexCompCount];
    bool directlyWired;
};
