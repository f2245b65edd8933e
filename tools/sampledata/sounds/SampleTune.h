#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The sample sounds' music: a short loop composed from a style and a key,
// as notes on a grid of sixteenth steps for four parts (lead, bass, chords,
// drums), rendered by a small synthesiser or written as a four-channel
// tracker module whose instruments are single-cycle waves and drum hits.
namespace SampleTune
{
enum Part
{
    kLead,
    kBass,
    kChord,
    kDrums,
    kParts
};

enum Drum
{
    kKick,
    kSnare,
    kHat
};

struct Note
{
    int part = kLead;
    int step = 0;
    int length = 1;
    // A MIDI note number for the tonal parts, a Drum for the drums.
    int key = 60;
    float velocity = 1.0f;
};

struct Tune
{
    int bpm = 120;
    int steps = 64;
    std::vector<Note> notes;
    double StepSeconds() const { return 15.0 / double(bpm); }
};

const std::vector<std::string>& Styles();
bool IsStyle(const std::string& name);
// The loop of the style in the key of the root frequency; false for an
// unknown style.
bool Compose(const std::string& style, float root, Tune& tune);
// Interleaved stereo frames of exactly the loop's length, so that it repeats
// without a seam.
std::vector<float> Render(const Tune& tune, int rate);
// A four-channel "M.K." module of the loop.
std::vector<uint8_t> WriteModule(const Tune& tune);
} // namespace SampleTune
