// Writes well-formed raw video files: with and without a picture, with audio tracks.
#include "Classes/Nexil/RawVideoFile.h"
#include "fuzz/SeedFile.h"

#include <cstdio>
#include <string>

namespace
{

// Describes short clips as VideoContent, encodes them with EncodeRawVideo and saves each one. A
// width of 0 means no video track, which is how the sound-only clip is made, with no frames and a
// duration of 0.
VideoContent Video(uint32_t width, uint32_t height, int frames, std::vector<int32_t> audio)
{
    VideoContent content;
    content.hasVideoTrack = width != 0;
    content.width = width;
    content.height = height;
    content.audioTrackIDs = std::move(audio);
    // Times are counted in tenths: three frames start at 0, 1 and 2 tenths, and the clip lasts 3.
    content.duration = MakeMediaTime(frames, 10);
    for (int i = 0; i < frames; ++i)
    {
        VideoContent::Frame frame;
        frame.presentationTime = MakeMediaTime(i, 10);
        // Four bytes per pixel, so a 4 by 2 frame takes 32 bytes; size_t widens the product before
        // it is multiplied.
        frame.bgra.assign(size_t(width) * height * 4, uint8_t(i * 10));
        content.frames.push_back(frame);
    }
    return content;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 1;
    }
    const std::string folder = argv[1];
    const bool saved = SaveSeedFile(folder + "/picture", EncodeRawVideo(Video(4, 2, 3, {}))) &&
                       SaveSeedFile(folder + "/picture-and-sound", EncodeRawVideo(Video(2, 2, 2, {7, 9}))) &&
                       SaveSeedFile(folder + "/sound-only", EncodeRawVideo(Video(0, 0, 0, {3})));
    return saved ? 0 : 1;
}
