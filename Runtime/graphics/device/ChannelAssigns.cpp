/*
 * Records which vertex channel feeds each shader input and keeps a flag telling whether the
 * bindings follow the standard pairing. Bind fills the table and the bit maps and can only lower
 * the flag; Unbind clears one input and rescans the table, since removing a pair may leave only
 * standard ones.
 */
#include "Runtime/graphics/device/ChannelAssigns.h"

#include <cstring>

namespace
{
bool IsStandardPair(int channel, int target)
{
    switch (channel)
    {
    case kShaderChannelVertex:
        return target == kVertexCompVertex;
    case kShaderChannelNormal:
        return target == kVertexCompNormal;
    case kShaderChannelColor:
        return target == kVertexCompColor;
    case kShaderChannelTexCoord0:
        return target == kVertexCompTexCoord0;
    case kShaderChannelTexCoord1:
        return target == kVertexCompTexCoord1;
    case kShaderChannelTangent:
        return target == kVertexCompTexCoord2;
    default:
        return false;
    }
}
} // namespace

ChannelAssigns::ChannelAssigns() : targetMap(0), sourceMap(0), directlyWired(true)
{
    for (int8_t& channel : channels)
        channel = kShaderChannelNone;
}

// The target must be 0 to 28 and the source 0 to 31: both serve as shift counts, and the target
// indexes the table.
void ChannelAssigns::Bind(int sourceChannel, int target)
{
    if (target != kVertexCompNone)
    {
        channels[target] = static_cast<int8_t>(sourceChannel);
        targetMap |= 1u << target;
    }
    sourceMap |= 1u << sourceChannel;
    // A mismatch sticks: normal bound to input 5 clears the flag, and binding vertex to 1
    // afterwards leaves it false.
    if (directlyWired)
        directlyWired = IsStandardPair(sourceChannel, target);
}

void ChannelAssigns::Unbind(int target)
{
    targetMap &= ~(1u << target);
    channels[target] = kShaderChannelNone;
    RecalculateIsDirectlyWired();
}

void ChannelAssigns::RecalculateIsDirectlyWired()
{
    directlyWired = true;
    for (int target = 0; target < kVertexCompCount; ++target)
    {
        if (channels[target] != kShaderChannelNone && !IsStandardPair(channels[target], target))
            directlyWired = false;
    }
}

bool ChannelAssigns::operator==(const ChannelAssigns& other) const
{
    return targetMap == other.targetMap && sourceMap == other.sourceMap &&
           std::memcmp(channels, other.channels, sizeof(channels)) == 0;
}
