#include "Runtime/graphics/device/BatchIndices.h"

#include "Runtime/Geometry/SpriteData.h"
#include "Runtime/ShaderLanguage/ShaderChannels.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/graphics/device/VBO.h"

#include <algorithm>
#include <cstring>
#include <vector>

int GetBatchPrimitiveCount(int topology, int n)
{
    switch (topology)
    {
    case kPrimitiveTriangles:
        return n / 3;
    case kPrimitiveTriangleStrip:
        return n - 2;
    case kPrimitiveQuads:
        return (n / 4) * 2;
    case kPrimitiveLines:
        return n / 2;
    case kPrimitiveLineStrip:
        return n - 1;
    case kPrimitivePoints:
        return n;
    default:
        return 0;
    }
}

int GetAppendedIndexCount(int count, bool bufferEmpty, bool strip)
{
    if (!strip)
        return count;
    return count + (bufferEmpty ? 0 : 2) + (count % 2);
}

void AppendIndicesStitched(uint16_t* buffer, int& indexCount, const uint16_t* source, int count, bool strip)
{
    if (count <= 0)
        return;
    uint16_t* out = buffer + indexCount;
    if (strip && indexCount > 0)
    {
        *out++ = buffer[indexCount - 1];
        *out++ = source[0];
    }
    std::memcpy(out, source, static_cast<size_t>(count) * sizeof(uint16_t));
    out += count;
    if (strip && (count % 2) != 0)
    {
        *out = out[-1];
        ++out;
    }
    indexCount = static_cast<int>(out - buffer);
}

int CopyIndicesWithOffset(uint16_t* destination, const uint16_t* sourceBase, uint32_t byteOffset, int count,
                          uint32_t firstVertex, uint32_t vertexBase, bool strip)
{
    if (count <= 0)
        return 0;
    const uint16_t* source =
        reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(sourceBase) + byteOffset);
    const int delta = static_cast<int>(vertexBase) - static_cast<int>(firstVertex);
    uint16_t* out = destination;
    if (strip && vertexBase != 0)
    {
        *out = out[-1];
        ++out;
        *out++ = static_cast<uint16_t>(source[0] + delta);
    }
    for (int i = 0; i < count; ++i)
        *out++ = static_cast<uint16_t>(source[i] + delta);
    if (strip && (count % 2) != 0)
    {
        *out = out[-1];
        ++out;
    }
    return static_cast<int>(out - destination);
}

int CopyBatchVertices(uint8_t* destination, const Matrix4x4f& matrix, const VertexBufferData& data,
                      uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask)
{
    const int stride = GetDefaultVertexStride(channelMask);
    int channelOffset = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        if ((channelMask & (1u << channel)) == 0)
            continue;
        const int size = GetDefaultChannelByteSize(channel);
        const ChannelInfo& info = data.channels[channel];
        const bool present = info.IsValid() && data.buffer != nullptr && info.stream < kMaxVertexStreams;
        const StreamInfo& stream = data.streams[present ? info.stream : 0];
        const uint8_t* source =
            present ? data.buffer + stream.offset + firstVertex * stream.stride + info.offset : nullptr;
        // Only float channels of the default size are read as such; anything
        // else is copied as far as both layouts agree.
        const int sourceSize = present ? GetVertexFormatSize(info.format) * info.dimension : 0;
        const int copySize = sourceSize < size ? sourceSize : size;
        uint8_t* out = destination + channelOffset;
        const bool floats3 = present && info.format == kChannelFormatFloat && info.dimension >= 3;
        // The channel's treatment is the same for every vertex: chosen once.
        if (source == nullptr)
        {
            for (uint32_t v = 0; v < vertexCount; ++v, out += stride)
                std::memset(out, 0, static_cast<size_t>(size));
        }
        else if (channel == kShaderChannelVertex && floats3)
        {
            for (uint32_t v = 0; v < vertexCount; ++v, out += stride)
            {
                Vector3f p;
                std::memcpy(&p, source + v * stream.stride, sizeof(p));
                const Vector3f r = matrix.MultiplyPoint3(p);
                std::memcpy(out, &r, sizeof(r));
            }
        }
        else if ((channel == kShaderChannelNormal || channel == kShaderChannelTangent) && floats3)
        {
            const bool tangent = channel == kShaderChannelTangent;
            for (uint32_t v = 0; v < vertexCount; ++v, out += stride)
            {
                const uint8_t* in = source + v * stream.stride;
                Vector3f d;
                std::memcpy(&d, in, sizeof(d));
                const Vector3f r = matrix.MultiplyVector3(d);
                std::memcpy(out, &r, sizeof(r));
                if (tangent)
                {
                    float w = 1.0f;
                    if (info.dimension >= 4)
                        std::memcpy(&w, in + 12, sizeof(w));
                    std::memcpy(out + 12, &w, sizeof(w));
                }
            }
        }
        else
        {
            for (uint32_t v = 0; v < vertexCount; ++v, out += stride)
            {
                std::memcpy(out, source + v * stream.stride, static_cast<size_t>(copySize));
                if (copySize < size)
                    std::memset(out + copySize, 0, static_cast<size_t>(size - copySize));
            }
        }
        channelOffset += size;
    }
    return static_cast<int>(vertexCount);
}

int CopyBatchPackedVertices(uint8_t* destinationVertices, uint16_t* destinationIndices, uint32_t channelMask,
                            const SpriteRenderData& sprite, const Matrix4x4f& matrix, uint32_t vertexCount,
                            const uint16_t* sourceIndices, int indexCount, uint32_t color, uint32_t vertexBase)
{
    constexpr uint32_t kNormalBit = 1u << 1;
    constexpr uint32_t kTangentBit = 1u << 5;
    constexpr size_t kNormalBytes = 12;
    constexpr size_t kTangentRecord = 52;
    const uint32_t count = std::min(vertexCount, sprite.GetVertexCount());
    const size_t bytes = size_t(count) * SpriteRenderData::kVertexStride;
    const bool normals = (channelMask & kNormalBit) != 0;
    const bool tangents = (channelMask & kTangentBit) != 0;
    if (tangents && !normals)
    {
        // The chunk holds a tangent but no normal: write whole records and
        // drop the normal of each, so every vertex keeps the chunk's stride.
        std::vector<uint8_t> records(size_t(count) * kTangentRecord);
        TransformVerticesStrided(records.data(), matrix, bytes, sprite.vertices.data(), SpriteRenderData::kVertexStride,
                                 true, true, color);
        const size_t outStride = kTangentRecord - kNormalBytes;
        for (uint32_t v = 0; v < count; ++v)
        {
            const uint8_t* in = records.data() + size_t(v) * kTangentRecord;
            uint8_t* out = destinationVertices + size_t(v) * outStride;
            std::memcpy(out, in, 12);
            std::memcpy(out + 12, in + 12 + kNormalBytes, outStride - 12);
        }
    }
    else if (count > 0)
    {
        TransformVerticesStrided(destinationVertices, matrix, bytes, sprite.vertices.data(),
                                 SpriteRenderData::kVertexStride, normals, normals && tangents, color);
    }
    if (vertexBase == 0)
        std::memcpy(destinationIndices, sourceIndices, size_t(std::max(indexCount, 0)) * sizeof(uint16_t));
    else
        for (int i = 0; i < indexCount; ++i)
            destinationIndices[i] = uint16_t(sourceIndices[i] + vertexBase);
    return int(count);
}
