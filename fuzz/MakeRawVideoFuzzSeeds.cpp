// Writes well-formed raw video files: with and without a picture, with audio tracks.
#include "Classes/Nexil/RawVideoFile.h"

#include <cstdio>
#include <string>

namespace
{
bool Save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

VideoContent Video(uint32_t width, uint32_t height, int frames, std::vector<int32_t> audio)
{
    VideoContent content;
    content.hasVideoTrack = width != 0;
    content.width = width;
    content.height = height;
    content.audioTrackIDs = std::move(audio);
    content.duration = MakeMediaTime(frames, 10);
    for (int i = 0; i < frames; ++i)
    {
        VideoContent::Frame frame;
        frame.presentationTime = MakeMediaTime(i, 10);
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
    const bool saved = Save(folder + "/picture", EncodeRawVideo(Video(4, 2, 3, {}))) &&
                       Save(folder + "/picture-and-sound", EncodeRawVideo(Video(2, 2, 2, {7, 9}))) &&
                       Save(folder + "/sound-only", EncodeRawVideo(Video(0, 0, 0, {3})));
    return saved ? 0 : 1;
}
