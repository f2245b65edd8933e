// Hostile stored vertex-data records. A record the reader accepts must have
// every present channel inside its data block: each element of each vertex is
// read (the sanitizer sees any byte past the block), the data is widened to
// the full-precision layout, and written and read back to the same layout.
#include "Runtime/Geometry/VertexData.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    VertexData vertices;
    if (!vertices.ReadBinary(data, size))
        return 0;
    unsigned sum = 0;
    for (int c = 0; c < kVertexChannelCount; ++c)
    {
        StrideIterator<const std::uint8_t> it = vertices.MakeStrideIterator<const std::uint8_t>(c);
        if (it.pointer == nullptr)
            continue;
        const ChannelInfo& info = vertices.GetChannel(c);
        const int bytes = GetVertexFormatSize(info.format) * info.dimension;
        for (; it != vertices.GetChannelEnd(c); ++it)
            for (int b = 0; b < bytes; ++b)
                sum += it.pointer[b];
    }
    std::vector<std::uint8_t> written;
    vertices.WriteBinary(written);
    VertexData again;
    if (!again.ReadBinary(written.data(), written.size()))
        std::abort();
    if (std::memcmp(again.GetStreams(), vertices.GetStreams(), sizeof(StreamInfo) * kMaxVertexStreams) != 0)
        std::abort();
    if (vertices.GetVertexCount() <= 65535)
        vertices.Resize(vertices.GetVertexCount(), vertices.GetChannelMask(), kVertexStreamsLayoutSingle,
                        kVertexChannelsLayoutFull);
    return static_cast<int>(sum & 0);
}
