// Writes well-formed sound files: WAV in every sample width, AIFF, Ogg
// Vorbis, MP3 (when the LAME library is on the system) and a tracker module.
#include "fuzz/SeedFile.h"
#include "tests/Runtime/Audio/AudioTestSignals.h"

#include <cstdio>
#include <string>
#include <vector>

// Synthesizes short sine tones, encodes them with the audio test helpers and saves each result
// under a name that tells its format. The saved flag links the steps, so after the first failure
// no further seed is written and the exit code is 1.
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
    // The format number goes both to the WAV writer and into the file name, giving wav-1 to wav-5.
    for (int format : {1, 2, 3, 4, 5})
        saved = saved && SaveSeedFile(folder + "/wav-" + std::to_string(format), audiotest::WriteWAV(mono, 1, format));
    saved = saved && SaveSeedFile(folder + "/wav-stereo", audiotest::WriteWAV(stereo, 2, 2)) &&
            SaveSeedFile(folder + "/aiff", audiotest::WriteAIFF(mono, 1)) &&
            SaveSeedFile(folder + "/aiff-stereo", audiotest::WriteAIFF(stereo, 2)) &&
            SaveSeedFile(folder + "/ogg", audiotest::EncodeOgg(audiotest::Sine(440.0f, 2048, 1, 0.5f), 1)) &&
            SaveSeedFile(folder + "/mod", audiotest::WriteMOD());
    const std::vector<uint8_t> mp3 = audiotest::EncodeMP3(audiotest::Sine(440.0f, 2048, 1, 0.5f), 1);
    // An empty result means that no MP3 could be made; the seed is left out and the run still
    // succeeds.
    if (!mp3.empty())
        saved = saved && SaveSeedFile(folder + "/mp3", mp3);
    return saved ? 0 : 1;
}
