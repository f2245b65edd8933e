// Writes well-formed sound files: WAV in every sample width, AIFF, Ogg
// Vorbis, MP3 (when the LAME library is on the system) and a tracker module.
#include "tests/Runtime/Audio/AudioTestSignals.h"

#include <cstdio>
#include <string>
#include <vector>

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
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 1;
    }
    const std::string folder = argv[1];
    const std::vector<float> mono = audiotest::Sine(440.0f, 256, 1, 0.5f);
    const std::vector<float> stereo = audiotest::Sine(440.0f, 128, 2, 0.5f);
    bool saved = true;
    for (int format : {1, 2, 3, 4, 5})
        saved = saved && Save(folder + "/wav-" + std::to_string(format), audiotest::WriteWAV(mono, 1, format));
    saved = saved && Save(folder + "/wav-stereo", audiotest::WriteWAV(stereo, 2, 2)) &&
            Save(folder + "/aiff", audiotest::WriteAIFF(mono, 1)) &&
            Save(folder + "/aiff-stereo", audiotest::WriteAIFF(stereo, 2)) &&
            Save(folder + "/ogg", audiotest::EncodeOgg(audiotest::Sine(440.0f, 2048, 1, 0.5f), 1)) &&
            Save(folder + "/mod", audiotest::WriteMOD());
    const std::vector<uint8_t> mp3 = audiotest::EncodeMP3(audiotest::Sine(440.0f, 2048, 1, 0.5f), 1);
    if (!mp3.empty())
        saved = saved && Save(folder + "/mp3", mp3);
    return saved ? 0 : 1;
}
