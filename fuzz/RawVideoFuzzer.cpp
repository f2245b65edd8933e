// Reads arbitrary bytes as a raw video file. A file the decoder takes must
// hold what its header says: one picture of width * height pixels a frame,
// every frame inside the file, and encode back to the same bytes.
#include "Classes/Nexil/RawVideoFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    VideoContent content;
    if (!DecodeRawVideo(bytes, &content))
        return 0;
    const std::uint64_t frameBytes = std::uint64_t(content.width) * content.height * 4;
    if (content.hasVideoTrack ? frameBytes == 0 : !content.frames.empty())
        std::abort();
    for (const VideoContent::Frame& frame : content.frames)
        if (frame.bgra.size() != frameBytes)
            std::abort();
    if (EncodeRawVideo(content) != bytes)
        std::abort();
    return 0;
}
