#include "tools/sampledata/sounds/SampleTune.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>

namespace SampleTune
{
namespace
{
constexpr double kPi = 3.14159265358979323846;
constexpr int kStepsPerBar = 16;
constexpr int kBars = 4;

// A style: its tempo, its scale, its chords (scale degrees, one a bar), when
// the melody and the bass move (bit i: step i of a bar), whether the chords
// are held or broken, and its drums (the same bits).
struct Style
{
    int bpm;
    bool minor;
    std::array<int, kBars> chords;
    uint16_t melody;
    uint16_t bass;
    bool brokenChords;
    uint16_t kick;
    uint16_t snare;
    uint16_t hat;
};

const std::map<std::string, Style>& StyleTable()
{
    static const std::map<std::string, Style> s_Styles = {
        {"calm", {84, false, {0, 5, 3, 4}, 0x1141, 0x0101, false, 0x0000, 0x0000, 0x1111}},
        {"bright", {124, false, {0, 4, 5, 3}, 0x55D5, 0x1111, true, 0x0101, 0x1010, 0x5555}},
        {"battle", {150, true, {0, 5, 6, 4}, 0xF5F5, 0x5555, true, 0x0909, 0x1010, 0xFFFF}},
        {"march", {112, false, {0, 3, 4, 0}, 0x1919, 0x1111, false, 0x1111, 0xD010, 0x4444}},
        {"anthem", {100, false, {0, 3, 4, 4}, 0x1515, 0x0101, false, 0x0101, 0x1000, 0x0000}},
        {"lament", {68, true, {0, 5, 3, 4}, 0x1101, 0x0001, false, 0x0001, 0x0000, 0x0000}},
    };
    return s_Styles;
}

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

int DegreeKey(int root, bool minor, int degree)
{
    const int* scale = minor ? kMinor : kMajor;
    const int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
    const int within = degree - octave * 7;
    return root + 12 * octave + scale[within];
}

bool Bit(uint16_t mask, int step)
{
    return (mask >> step) & 1u;
}

// The same melody every build of the same style and key.
class Random
{
public:
    explicit Random(uint32_t seed) : m_State(seed * 2246822519u + 7u) {}
    int Below(int n)
    {
        m_State = m_State * 1103515245u + 12345u;
        return int((m_State >> 16) % uint32_t(n));
    }

private:
    uint32_t m_State;
};

// The length in steps from a step to the next set bit of the mask (across
// bars), at most `longest`.
int UntilNext(uint16_t mask, int step, int longest)
{
    for (int d = 1; d <= longest; ++d)
        if (Bit(mask, (step + d) % kStepsPerBar))
            return d;
    return longest;
}

double KeyFrequency(int key)
{
    return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

// Harmonics of a tone up to the Nyquist frequency: odd ones (a square),
// odd ones falling faster (a triangle) or all (a saw).
enum class Wave
{
    kSquare,
    kTriangle,
    kSaw
};

void AddTone(std::vector<float>& out, size_t total, int rate, size_t start, size_t length, double frequency,
             Wave wave, float gain, float pan, double attack, double release)
{
    const double nyquist = rate * 0.45;
    std::vector<std::pair<double, double>> harmonics;
    for (int h = 1; h <= 16 && frequency * h < nyquist; ++h)
    {
        if (wave != Wave::kSaw && h % 2 == 0)
            continue;
        const double level = wave == Wave::kTriangle ? 1.0 / (h * h) : 1.0 / h;
        harmonics.emplace_back(double(h), level);
    }
    const size_t tail = size_t(release * rate);
    const float left = gain * (pan <= 0.0f ? 1.0f : 1.0f - pan);
    const float right = gain * (pan >= 0.0f ? 1.0f : 1.0f + pan);
    for (size_t i = 0; i < length + tail; ++i)
    {
        const double t = double(i) / rate;
        double envelope = std::min(1.0, t / attack) * (0.6 + 0.4 * std::exp(-t * 6.0));
        if (i >= length)
            envelope *= 1.0 - double(i - length) / double(std::max<size_t>(tail, 1));
        double v = 0.0;
        for (const auto& [h, level] : harmonics)
            v += level * std::sin(2.0 * kPi * frequency * h * t);
        const size_t at = (start + i) % total;
        out[2 * at] += float(v * envelope) * left;
        out[2 * at + 1] += float(v * envelope) * right;
    }
}

void AddDrum(std::vector<float>& out, size_t total, int rate, size_t start, int drum, float gain, uint32_t seed)
{
    uint32_t state = seed * 747796405u + 2891336453u;
    auto noise = [&] {
        state = state * 1664525u + 1013904223u;
        return double(int32_t(state)) / 2147483648.0;
    };
    const double seconds = drum == kKick ? 0.28 : drum == kSnare ? 0.16 : 0.05;
    const size_t length = size_t(seconds * rate);
    double phase = 0.0, low = 0.0;
    for (size_t i = 0; i < length; ++i)
    {
        const double t = double(i) / rate;
        double v = 0.0;
        if (drum == kKick)
        {
            phase += 2.0 * kPi * (45.0 + 90.0 * std::exp(-t * 30.0)) / rate;
            v = std::sin(phase) * std::exp(-t * 12.0);
        }
        else if (drum == kSnare)
        {
            phase += 2.0 * kPi * 185.0 / rate;
            v = (0.7 * noise() + 0.4 * std::sin(phase)) * std::exp(-t * 22.0);
        }
        else
        {
            const double n = noise();
            low = 0.6 * low + 0.4 * n;
            v = (n - low) * std::exp(-t * 70.0);
        }
        const size_t at = (start + i) % total;
        out[2 * at] += float(v) * gain;
        out[2 * at + 1] += float(v) * gain;
    }
}

// The module's periods of its three octaves (C-1 to B-3), and its clock.
constexpr int kPeriods[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
                              428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
                              214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};
// C-2 plays a sample at this rate: the drums are made at it.
constexpr int kDrumRate = 8287;

// The period nearest a key for a single-cycle instrument of `cycle` samples
// whose C-1 is `lowest` (a key out of range moves by octaves into it).
int PeriodOf(int key, int lowest)
{
    while (key < lowest)
        key += 12;
    while (key > lowest + 35)
        key -= 12;
    return kPeriods[key - lowest];
}

void Put16BE(std::vector<uint8_t>& out, size_t at, uint32_t value)
{
    out[at] = uint8_t(value >> 8);
    out[at + 1] = uint8_t(value);
}
} // namespace

const std::vector<std::string>& Styles()
{
    static const std::vector<std::string> s_Names = [] {
        std::vector<std::string> names;
        for (const auto& entry : StyleTable())
            names.push_back(entry.first);
        return names;
    }();
    return s_Names;
}

bool IsStyle(const std::string& name)
{
    return StyleTable().count(name) != 0;
}

bool Compose(const std::string& name, float rootFrequency, Tune& tune)
{
    const auto found = StyleTable().find(name);
    if (found == StyleTable().end() || !(rootFrequency > 20.0f))
        return false;
    const Style& style = found->second;
    tune = Tune();
    tune.bpm = style.bpm;
    tune.steps = kStepsPerBar * kBars;
    // The key's root between C3 and B3, so that every part stays inside a
    // tracker module's three octaves.
    int root = int(std::lround(69.0 + 12.0 * std::log2(double(rootFrequency) / 440.0)));
    while (root < 48)
        root += 12;
    while (root > 59)
        root -= 12;
    Random random(uint32_t(std::hash<std::string>{}(name)) ^ uint32_t(root * 7919));
    int degree = 7;
    for (int bar = 0; bar < kBars; ++bar)
    {
        const int chord = style.chords[size_t(bar)];
        const int base = bar * kStepsPerBar;
        for (int step = 0; step < kStepsPerBar; ++step)
        {
            if (Bit(style.melody, step))
            {
                // Strong beats take a tone of the chord, the others step
                // through the scale from the last note.
                if (step % 8 == 0)
                {
                    const int tones[3] = {chord + 4, chord + 7, chord + 9};
                    degree = tones[random.Below(3)];
                }
                else
                    degree = std::clamp(degree + random.Below(5) - 2, 4, 12);
                const int length = UntilNext(style.melody, step, 4);
                tune.notes.push_back({kLead, base + step, length, DegreeKey(root, style.minor, degree), 0.8f});
            }
            if (Bit(style.bass, step))
                tune.notes.push_back({kBass, base + step, UntilNext(style.bass, step, 8),
                                      DegreeKey(root - 12, style.minor, chord), 1.0f});
            if (Bit(style.kick, step))
                tune.notes.push_back({kDrums, base + step, 1, kKick, 1.0f});
            if (Bit(style.snare, step))
                tune.notes.push_back({kDrums, base + step, 1, kSnare, 0.8f});
            if (Bit(style.hat, step))
                tune.notes.push_back({kDrums, base + step, 1, kHat, 0.5f});
        }
        if (style.brokenChords)
            for (int step = 0; step < kStepsPerBar; step += 2)
                tune.notes.push_back({kChord, base + step, 2,
                                      DegreeKey(root, style.minor, chord + 2 * ((step / 2) % 3)), 0.6f});
        else
            for (int tone = 0; tone < 3; ++tone)
                tune.notes.push_back({kChord, base, kStepsPerBar, DegreeKey(root, style.minor, chord + 2 * tone),
                                      0.5f});
    }
    return true;
}

std::vector<float> Render(const Tune& tune, int rate)
{
    const size_t stepFrames = size_t(std::lround(tune.StepSeconds() * rate));
    const size_t total = stepFrames * size_t(tune.steps);
    std::vector<float> out(total * 2, 0.0f);
    uint32_t seed = 1;
    for (const Note& note : tune.notes)
    {
        const size_t start = size_t(note.step) * stepFrames;
        const size_t length = size_t(note.length) * stepFrames;
        const double frequency = KeyFrequency(note.key);
        switch (note.part)
        {
        case kLead:
            AddTone(out, total, rate, start, length, frequency, Wave::kSquare, 0.22f * note.velocity, 0.25f, 0.01,
                    0.05);
            break;
        case kBass:
            AddTone(out, total, rate, start, length, frequency, Wave::kTriangle, 0.4f * note.velocity, 0.0f, 0.005,
                    0.04);
            break;
        case kChord:
            AddTone(out, total, rate, start, length, frequency, Wave::kSaw, 0.08f * note.velocity, -0.3f, 0.03,
                    0.08);
            break;
        default:
            AddDrum(out, total, rate, start, note.key, 0.45f * note.velocity, seed++);
            break;
        }
    }
    return out;
}

std::vector<uint8_t> WriteModule(const Tune& tune)
{
    // The instruments: single cycles for the tonal parts (the lead's and
    // the chords' of 32 samples, whose C-1 is C3; the bass's of 64, whose
    // C-1 is C2) and the three drums made at C-2's rate.
    struct Instrument
    {
        const char* name;
        std::vector<int8_t> data;
        int volume;
        bool loop;
    };
    std::vector<Instrument> instruments;
    auto cycle = [](size_t length, Wave wave) {
        std::vector<int8_t> data(length);
        for (size_t i = 0; i < length; ++i)
        {
            const double x = double(i) / double(length);
            const double v = wave == Wave::kSquare     ? (x < 0.5 ? 1.0 : -1.0)
                             : wave == Wave::kTriangle ? (x < 0.5 ? 4.0 * x - 1.0 : 3.0 - 4.0 * x)
                                                       : 2.0 * x - 1.0;
            data[i] = int8_t(std::lround(v * 90.0));
        }
        return data;
    };
    instruments.push_back({"lead", cycle(32, Wave::kSquare), 34, true});
    instruments.push_back({"bass", cycle(64, Wave::kTriangle), 56, true});
    instruments.push_back({"chord", cycle(32, Wave::kSaw), 18, true});
    for (int drum : {kKick, kSnare, kHat})
    {
        std::vector<float> pcm(size_t(0.3 * kDrumRate) * 2, 0.0f);
        AddDrum(pcm, pcm.size() / 2, kDrumRate, 0, drum, 1.0f, uint32_t(drum + 11));
        const size_t length = size_t((drum == kKick ? 0.28 : drum == kSnare ? 0.16 : 0.05) * kDrumRate) & ~size_t(1);
        std::vector<int8_t> data(length);
        for (size_t i = 0; i < length; ++i)
            data[i] = int8_t(std::lround(std::clamp(pcm[2 * i], -1.0f, 1.0f) * 120.0f));
        instruments.push_back({drum == kKick ? "kick" : drum == kSnare ? "snare" : "hat", data,
                               drum == kHat ? 30 : 60, false});
    }

    std::vector<uint8_t> out(20 + 31 * 30 + 2 + 128 + 4, 0);
    std::memcpy(out.data(), "nexil sample tune", 17);
    for (size_t i = 0; i < instruments.size(); ++i)
    {
        const size_t at = 20 + i * 30;
        std::strncpy(reinterpret_cast<char*>(out.data() + at), instruments[i].name, 22);
        Put16BE(out, at + 22, uint32_t(instruments[i].data.size() / 2));
        out[at + 25] = uint8_t(instruments[i].volume);
        Put16BE(out, at + 26, 0);
        Put16BE(out, at + 28, instruments[i].loop ? uint32_t(instruments[i].data.size() / 2) : 1);
    }
    const size_t orders = 20 + 31 * 30;
    out[orders] = 1;      // one position in the song
    out[orders + 1] = 127; // the usual restart byte
    std::memcpy(out.data() + orders + 2 + 128, "M.K.", 4);

    // One pattern of 64 rows, four channels of four bytes each: the loop.
    constexpr int kRows = 64;
    constexpr int kChannels = 4;
    std::vector<uint8_t> pattern(size_t(kRows * kChannels * 4), 0);
    auto cell = [&](int row, int channel) { return pattern.data() + size_t((row * kChannels + channel) * 4); };
    auto put = [&](int row, int channel, int instrument, int period, int effect, int parameter) {
        uint8_t* c = cell(row, channel);
        c[0] = uint8_t((instrument & 0xF0) | ((period >> 8) & 0x0F));
        c[1] = uint8_t(period & 0xFF);
        c[2] = uint8_t(((instrument & 0x0F) << 4) | (effect & 0x0F));
        c[3] = uint8_t(parameter);
    };
    auto setEffect = [&](int row, int channel, int effect, int parameter) {
        uint8_t* c = cell(row, channel);
        c[2] = uint8_t((c[2] & 0xF0) | (effect & 0x0F));
        c[3] = uint8_t(parameter);
    };
    std::array<std::vector<bool>, kParts> taken;
    for (auto& rows : taken)
        rows.assign(kRows, false);
    std::map<int, std::vector<int>> chordsByStep;
    std::array<int, kRows> drums;
    drums.fill(-1);
    auto Loudness = [](int drum) { return drum == kSnare ? 2 : drum == kKick ? 1 : 0; };
    for (const Note& note : tune.notes)
    {
        if (note.step >= kRows)
            continue;
        if (note.part == kChord)
        {
            chordsByStep[note.step].push_back(note.key);
            continue;
        }
        if (note.part == kDrums)
        {
            // One drum a row: the snare over the kick over the hat.
            int& drum = drums[size_t(note.step)];
            if (drum < 0 || Loudness(note.key) > Loudness(drum))
                drum = note.key;
            continue;
        }
        const int channel = note.part == kLead ? 0 : 1;
        const int instrument = note.part == kLead ? 1 : 2;
        const int lowest = note.part == kLead ? 48 : 36;
        put(note.step, channel, instrument, PeriodOf(note.key, lowest), 0xC,
            std::clamp(int(std::lround(instruments[size_t(instrument - 1)].volume * note.velocity)), 0, 64));
        for (int r = note.step; r < std::min(kRows, note.step + note.length); ++r)
            taken[size_t(note.part)][size_t(r)] = true;
    }
    for (int row = 0; row < kRows; ++row)
        if (drums[size_t(row)] >= 0)
            put(row, 3, 4 + drums[size_t(row)], 428, 0, 0);
    // The chords on the third channel: the lowest tone, the others as the
    // tracker's arpeggio over it, row after row while the chord lasts.
    for (auto& [step, keys] : chordsByStep)
    {
        std::sort(keys.begin(), keys.end());
        int length = 1;
        for (const Note& note : tune.notes)
            if (note.part == kChord && note.step == step)
                length = std::max(length, note.length);
        const int x = keys.size() > 1 ? std::min(15, keys[1] - keys[0]) : 0;
        const int y = keys.size() > 2 ? std::min(15, keys[2] - keys[0]) : 0;
        put(step, 2, 3, PeriodOf(keys[0], 48), 0, (x << 4) | y);
        for (int r = step + 1; r < std::min(kRows, step + length); ++r)
            setEffect(r, 2, 0, (x << 4) | y);
    }
    // A tonal note that is not followed by another is silenced at its end.
    for (int channel = 0; channel < 2; ++channel)
    {
        const auto& rows = taken[channel == 0 ? size_t(kLead) : size_t(kBass)];
        for (int r = 0; r < kRows; ++r)
            if (!rows[size_t(r)] && (r == 0 || rows[size_t(r - 1)]) && cell(r, channel)[1] == 0)
                put(r, channel, 0, 0, 0xC, 0);
    }
    // The tempo, on the first row of the drums' channel, whose notes carry no effect.
    setEffect(0, 3, 0xF, std::clamp(tune.bpm, 32, 255));
    out.insert(out.end(), pattern.begin(), pattern.end());
    for (const Instrument& instrument : instruments)
        for (int8_t sample : instrument.data)
            out.push_back(uint8_t(sample));
    return out;
}
} // namespace SampleTune
