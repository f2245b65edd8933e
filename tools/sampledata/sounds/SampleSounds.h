#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sample game's sounds, synthesised at build time: short effects (a
// click, a chime, a blow, a fall...) and music loops (a calm log-in theme, a
// bright city tune, battle and march themes, an anthem, a lament),
// each a voice played at a base pitch, and encoded in one of the forms the
// engine's clips read: Ogg Vorbis, MP3, a four-channel tracker module, WAV
// or AIFF.
namespace SampleSounds
{
// What the sample content asks of one clip.
struct Recipe
{
    std::string format; // "ogg", "mp3", "mod", "wav" or "aiff"
    std::string voice;  // one of Voices() or MusicStyles()
    float pitch = 440.0f;
};

// The encoded clip, with the kit's sound type and sample format to store on
// the clip and whether the clip loops as music.
struct Clip
{
    std::vector<uint8_t> bytes;
    int type = 0;
    int format = 0;
    bool music = false;
};

const std::vector<std::string>& Voices();
const std::vector<std::string>& MusicStyles();

// False, with the reason, for an unknown voice or form, or when a form's
// encoder fails (a tracker module needs a music style).
bool Author(const Recipe& recipe, Clip& clip, std::string* error);

// The synthesised samples alone (mono for an effect, stereo for music), at
// kRate: what Author encodes.
constexpr int kRate = 22050;
bool Synthesise(const std::string& voice, float pitch, std::vector<float>& samples, int& channels);
} // namespace SampleSounds
