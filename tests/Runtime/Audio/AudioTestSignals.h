#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Sounds made in code for the audio tests, benchmarks and fuzz seeds: a sine,
// and the file formats the clips read (WAV, AIFF, Ogg Vorbis through the
// Vorbis encoder, MP3 through LAME with its tag frame, a small tracker module).
namespace audiotest
{
constexpr int kRate = 44100;

// Interleaved frames of a sine (the same on every channel).
std::vector<float> Sine(float frequency, size_t frames, int channels = 1, float amplitude = 1.0f, int rate = kRate);

// A WAV file of the samples in the kit's sample format (1 8-bit, 2 16-bit,
// 3 24-bit, 4 32-bit, 5 float).
std::vector<uint8_t> WriteWAV(const std::vector<float>& samples, int channels, int format, int rate = kRate);
// A big-endian 16-bit AIFF file.
std::vector<uint8_t> WriteAIFF(const std::vector<float>& samples, int channels, int rate = kRate);
std::vector<uint8_t> EncodeOgg(const std::vector<float>& samples, int channels, int rate = kRate);
// Empty when the LAME library is not on the system; *why says why.
std::vector<uint8_t> EncodeMP3(const std::vector<float>& samples, int channels, int rate = kRate,
                               std::string* why = nullptr);
// A four-channel "M.K." module playing a square wave.
std::vector<uint8_t> WriteMOD();

// The largest absolute value of one channel of interleaved frames, from
// frame `first` on.
float Peak(const std::vector<float>& frames, int channels, int channel, size_t first = 0);
// The first frame whose sample on the channel exceeds the threshold; -1 for none.
long FirstAbove(const std::vector<float>& frames, int channels, int channel, float threshold);
} // namespace audiotest
