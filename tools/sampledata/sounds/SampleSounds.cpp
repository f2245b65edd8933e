/*
 * Turns a recipe into the bytes of a sound file. Author hands the "mod" form to SampleTune, which
 * writes notes rather than samples; for the other forms it has Synthesise make float samples and
 * passes them to one encoder. Synthesise looks for the voice among the effects first, then has
 * SampleTune compose and render it as a music style, and scales the result to a set peak. Effects
 * are mono buffers layered with MixInto; stereo music is interleaved, so the encoders divide the
 * sample count by the channels to get frames. Noise seeds and the Ogg serial number are fixed, so
 * they add no variation between runs.
 */
#include "tools/sampledata/sounds/SampleSounds.h"

#include "tools/sampledata/sounds/SampleTune.h"

#include <lame/lame.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>

namespace SampleSounds
{
namespace
{
// The kit's sound types and sample formats, as clips store them.
constexpr int kTypeAIFF = 2;
constexpr int kTypeMOD = 12;
constexpr int kTypeMPEG = 13;
constexpr int kTypeOgg = 14;
constexpr int kTypeWAV = 20;
constexpr int kFormatPCM16 = 2;
constexpr int kFormatCompressed = 0;

constexpr double kPi = 3.14159265358979323846;
// Effects peak here, music a little lower: several play at once.
constexpr float kEffectPeak = 0.6f;
constexpr float kMusicPeak = 0.45f;

double Seconds(size_t frame)
{
    return double(frame) / double(kRate);
}

// Negative times become frame 0, since converting a negative double to size_t is undefined. The
// fraction is dropped: 0.03 s is 661.5 frames and gives 661.
size_t Frames(double seconds)
{
    return size_t(std::max(0.0, seconds) * kRate);
}

// A noise the same on every build: a linear congruential generator.
class Noise
{
public:
    // The multiplier spreads neighbouring seeds far apart, so layers seeded 6, 7, 8 don't start on
    // similar values.
    explicit Noise(uint32_t seed) : m_State(seed * 2654435761u + 1u) {}
    float Next()
    {
        m_State = m_State * 1664525u + 1013904223u;
        // Reading the state as signed makes its upper half negative, which spreads the result over
        // -1 to 1.
        return float(int32_t(m_State)) / 2147483648.0f;
    }

private:
    uint32_t m_State;
};

// A swept sine: the phase integrates the frequency gliding from `from` to
// `to` (exponentially) over the sound.
std::vector<float> Glide(double from, double to, double seconds, double decay)
{
    // The phase is summed frame by frame because the frequency changes; sin(2 pi f t) with a
    // moving f would sweep at the wrong rate. Both end frequencies must be above zero for the
    // ratio to work. Gliding from 400 to 800 Hz passes 566 Hz halfway, not 600.
    std::vector<float> out(Frames(seconds));
    double phase = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = Seconds(i) / seconds;
        const double frequency = from * std::pow(to / from, t);
        phase += 2.0 * kPi * frequency / kRate;
        // The decay counts in real seconds, not in fractions of the sound: a decay of 6 leaves
        // e^-1.5, about 0.22 of the level, after 0.25 s. The 4 ms ramp starts the wave from
        // silence without a click.
        out[i] = float(std::sin(phase) * std::exp(-decay * Seconds(i)) * std::min(1.0, Seconds(i) / 0.004));
    }
    return out;
}

// Partials of one base frequency, each with its ratio, level and decay rate.
std::vector<float> Partials(double base, double seconds, const std::vector<std::array<double, 3>>& partials)
{
    // Each partial is {ratio to the base, level, decay per second}. The frequencies are constant,
    // so the phase comes straight from the time. The sum may pass 1, which Normalise settles
    // later.
    std::vector<float> out(Frames(seconds));
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = Seconds(i);
        double v = 0.0;
        for (const auto& p : partials)
            v += p[1] * std::sin(2.0 * kPi * base * p[0] * t) * std::exp(-p[2] * t);
        out[i] = float(v * std::min(1.0, t / 0.003));
    }
    return out;
}

// Noise through a one-pole low-pass at the cutoff, under an envelope.
std::vector<float> FilteredNoise(uint32_t seed, double seconds, double cutoff,
                                 const std::function<double(double)>& envelope)
{
    Noise noise(seed);
    std::vector<float> out(Frames(seconds));
    // The share of the previous output kept at each frame: about 0.18 for a 6000 Hz cutoff, and
    // nearer 1 as the cutoff falls. Weighting the input by 1 - a keeps the gain at the lowest
    // frequencies at one.
    const double a = std::exp(-2.0 * kPi * cutoff / kRate);
    double y = 0.0;
    for (size_t i = 0; i < out.size(); ++i)
    {
        y = (1.0 - a) * noise.Next() + a * y;
        // The envelope is given the fraction of the sound played, from 0 to just under 1, so the
        // same curve fits any length.
        out[i] = float(y * envelope(Seconds(i) / seconds));
    }
    return out;
}

// Adds a layer starting at a time in seconds, growing the target with silence where the layer runs
// past its end; it never shortens it or limits the sum. In "coin", 1764 frames receive a
// 5512-frame tone at frame 1543, which makes 7055.
void MixInto(std::vector<float>& into, const std::vector<float>& what, double at, float gain)
{
    const size_t start = Frames(at);
    if (into.size() < start + what.size())
        into.resize(start + what.size(), 0.0f);
    for (size_t i = 0; i < what.size(); ++i)
        into[start + i] += what[i] * gain;
}

// A tone of a few harmonics (odd ones for a square-like sound) under a
// short attack and an exponential decay.
std::vector<float> Tone(double frequency, double seconds, double decay, bool odd)
{
    // Level falls as 1/h and higher harmonics die sooner: the seventh decays 2.8 times as fast as
    // the first, so the tone mellows as it rings. With `odd` set, harmonics 1, 3, 5 and 7 are
    // used.
    std::vector<std::array<double, 3>> partials;
    for (int h = 1; h <= 7; h += odd ? 2 : 1)
        partials.push_back({double(h), 1.0 / h, decay * (1.0 + 0.3 * (h - 1))});
    return Partials(frequency, seconds, partials);
}

using EffectVoice = std::function<std::vector<float>(double pitch)>;

// The table is built on the first call and lives until the program ends, so references into it
// stay valid. A voice must not share a name with a music style: Synthesise would play the effect
// while Author marked the clip as music.
const std::map<std::string, EffectVoice>& EffectVoices()
{
    static const std::map<std::string, EffectVoice> s_Voices = {
        {"click",
         [](double p) {
             std::vector<float> out = Partials(p, 0.03, {{1.0, 1.0, 180.0}, {2.3, 0.4, 260.0}});
             MixInto(out, FilteredNoise(1, 0.006, 6000.0, [](double t) { return 1.0 - t; }), 0.0, 0.5f);
             return out;
         }},
        {"tick", [](double p) { return Tone(p, 0.05, 90.0, true); }},
        {"sweep-up", [](double p) { return Glide(p, p * 2.0, 0.25, 6.0); }},
        {"sweep-down", [](double p) { return Glide(p, p * 0.5, 0.22, 8.0); }},
        {"whoosh",
         [](double p) { return FilteredNoise(2, 0.32, p, [](double t) { return std::sin(kPi * t) * std::sin(kPi * t); }); }},
        {"shimmer",
         [](double p) {
             std::vector<float> out;
             // Five notes four semitones apart, 45 ms after one another: the last is 16 semitones
             // up, about 2.52 times the pitch.
             for (int i = 0; i < 5; ++i)
                 MixInto(out, Partials(p * std::pow(2.0, i / 12.0 * 4.0), 0.3, {{1.0, 1.0, 9.0}, {3.0, 0.3, 14.0}}),
                         i * 0.045, 0.6f);
             return out;
         }},
        {"coin",
         [](double p) {
             std::vector<float> out = Tone(p, 0.08, 20.0, true);
             // The second tone, a fourth higher, enters 10 ms before the first ends, so no gap is
             // heard between them.
             MixInto(out, Tone(p * 4.0 / 3.0, 0.25, 12.0, true), 0.07, 1.0f);
             return out;
         }},
        {"arpeggio",
         [](double p) {
             std::vector<float> out;
             // Semitones above the pitch: a major chord and its octave. Seven semitones multiply
             // the frequency by about 1.498.
             const double steps[] = {0.0, 4.0, 7.0, 12.0};
             for (int i = 0; i < 4; ++i)
                 MixInto(out, Tone(p * std::pow(2.0, steps[i] / 12.0), 0.35, 7.0, false), i * 0.085, 0.7f);
             return out;
         }},
        {"bubble", [](double p) { return Glide(p, p * 2.6, 0.12, 18.0); }},
        {"voice",
         [](double p) {
             // A sung "ah": a buzz of many harmonics shaped by two formants, with vibrato.
             std::vector<float> out(Frames(0.55));
             double phase = 0.0;
             for (size_t i = 0; i < out.size(); ++i)
             {
                 const double t = Seconds(i);
                 const double f = p * (1.0 + 0.012 * std::sin(2.0 * kPi * 5.5 * t));
                 // One running phase serves every harmonic, multiplied by h below, so they all
                 // follow the vibrato and stay in step.
                 phase += 2.0 * kPi * f / kRate;
                 double v = 0.0;
                 for (int h = 1; h <= 24; ++h)
                 {
                     const double fh = f * h;
                     // The weight depends on the harmonic's actual frequency, not its number, so
                     // the vowel stays the same at any pitch. At 250 Hz the third harmonic falls
                     // on the 750 Hz peak and weighs about 1.1; the 0.05 keeps harmonics far from
                     // both peaks faintly present.
                     const double formant = std::exp(-std::pow((fh - 750.0) / 200.0, 2)) +
                                            0.6 * std::exp(-std::pow((fh - 1150.0) / 250.0, 2)) + 0.05;
                     v += formant * std::sin(phase * h) / std::sqrt(double(h));
                 }
                 // Rises over 50 ms and fades over the last 120 ms. The 0.55 repeats the buffer's
                 // length above; the two must change together, or the fade no longer meets the
                 // end.
                 out[i] = float(v * std::min(1.0, t / 0.05) * std::min(1.0, (0.55 - t) / 0.12));
             }
             return out;
         }},
        {"magic",
         [](double p) {
             std::vector<float> out = Glide(p, p * 3.0, 0.6, 3.0);
             // A copy about one percent sharp beats against the first glide, which gives the sound
             // its wavering.
             MixInto(out, Glide(p * 1.01, p * 3.05, 0.6, 3.0), 0.0, 0.8f);
             for (int i = 0; i < 6; ++i)
                 MixInto(out, Partials(p * (4.0 + i), 0.12, {{1.0, 1.0, 30.0}}), 0.08 * i, 0.3f);
             return out;
         }},
        {"chime", [](double p) { return Partials(p, 0.8, {{1.0, 1.0, 4.0}, {2.76, 0.5, 7.0}, {5.4, 0.25, 11.0}}); }},
        {"hit",
         [](double p) {
             std::vector<float> out = Glide(p, p * 0.5, 0.16, 22.0);
             MixInto(out, FilteredNoise(3, 0.03, 3000.0, [](double t) { return 1.0 - t; }), 0.0, 0.8f);
             return out;
         }},
        {"strike",
         [](double p) {
             std::vector<float> out = FilteredNoise(4, 0.09, 5000.0, [](double t) { return std::pow(1.0 - t, 2); });
             MixInto(out, Partials(p * 4.0, 0.25, {{1.0, 0.6, 18.0}, {1.47, 0.4, 22.0}, {2.09, 0.3, 26.0}}), 0.01,
                     1.0f);
             return out;
         }},
        {"fall",
         [](double p) {
             std::vector<float> out = Glide(p, p * 0.25, 0.45, 2.5);
             // The landing starts 30 ms before the fall ends. Its 90 to 45 Hz thump is fixed and
             // ignores the pitch.
             MixInto(out, Glide(90.0, 45.0, 0.2, 14.0), 0.42, 1.2f);
             MixInto(out, FilteredNoise(5, 0.15, 800.0, [](double t) { return 1.0 - t; }), 0.42, 0.7f);
             return out;
         }},
        {"heal",
         [](double p) {
             std::vector<float> out;
             const double steps[] = {0.0, 4.0, 7.0};
             for (int i = 0; i < 3; ++i)
             {
                 std::vector<float> note = Partials(p * std::pow(2.0, steps[i] / 12.0), 0.7, {{1.0, 1.0, 2.5}});
                 // A slow 150 ms swell on top of the 3 ms ramp in Partials, so the notes bloom
                 // instead of being struck.
                 for (size_t k = 0; k < note.size(); ++k)
                     note[k] *= float(std::min(1.0, Seconds(k) / 0.15));
                 MixInto(out, note, i * 0.06, 0.6f);
             }
             return out;
         }},
        {"steps",
         [](double p) {
             std::vector<float> out;
             for (int i = 0; i < 4; ++i)
             {
                 MixInto(out, Glide(p, p * 0.7, 0.09, 30.0), i * 0.36, 1.0f);
                 // A different seed for each step, so the four footfalls don't repeat the same
                 // noise.
                 MixInto(out, FilteredNoise(6 + uint32_t(i), 0.06, 1200.0, [](double t) { return 1.0 - t; }),
                         i * 0.36, 0.6f);
             }
             return out;
         }},
        {"drum-roll",
         [](double p) {
             std::vector<float> out;
             // Hits 40 ms apart grow from 0.3 to 0.95 in gain, and the pitched final stroke lands
             // where a fifteenth would, at 0.56 s.
             for (int i = 0; i < 14; ++i)
                 MixInto(out, FilteredNoise(20 + uint32_t(i), 0.05, 4000.0, [](double t) { return 1.0 - t; }),
                         i * 0.04, 0.3f + 0.05f * i);
             MixInto(out, Glide(p, p * 0.5, 0.3, 8.0), 14 * 0.04, 1.2f);
             return out;
         }},
        {"fanfare",
         [](double p) {
             std::vector<float> out;
             const double steps[] = {0.0, 4.0, 7.0, 12.0};
             const double lengths[] = {0.14, 0.14, 0.14, 0.5};
             double at = 0.0;
             for (int i = 0; i < 4; ++i)
             {
                 // Each note sounds 0.1 s beyond its slot and overlaps the next, while `at`
                 // advances by the slot alone: starts at 0, 0.14, 0.28 and 0.42 s.
                 MixInto(out, Tone(p * std::pow(2.0, steps[i] / 12.0), lengths[i] + 0.1, 3.0, false), at, 0.7f);
                 at += lengths[i];
             }
             return out;
         }},
        {"gloom",
         [](double p) {
             std::vector<float> out;
             const double steps[] = {0.0, -1.0, -3.0, -5.0};
             for (int i = 0; i < 4; ++i)
                 MixInto(out, Tone(p * std::pow(2.0, steps[i] / 12.0), 0.5, 3.0, true), i * 0.3, 0.7f);
             return out;
         }},
    };
    return s_Voices;
}

void Normalise(std::vector<float>& samples, float peak)
{
    float largest = 0.0f;
    for (float s : samples)
        largest = std::max(largest, std::fabs(s));
    // Silent or empty input is left as it is, since the scale would divide by zero.
    if (largest <= 0.0f)
        return;
    for (float& s : samples)
        s *= peak / largest;
}

// Lowest byte first, as WAV needs: 22050 (0x5622) in two bytes is 22 56. At most four bytes,
// because a 32-bit value can't be shifted by 32.
void PutLE(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(uint8_t(value >> (8 * i)));
}

// Highest byte first, as AIFF needs: 22050 becomes 56 22.
void PutBE(std::vector<uint8_t>& out, uint32_t value, int bytes)
{
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(uint8_t(value >> (8 * i)));
}

void PutText(std::vector<uint8_t>& out, const char* text)
{
    out.insert(out.end(), text, text + std::strlen(text));
}

int16_t ToPCM16(float v)
{
    // Clamping comes first because an out-of-range value would wrap to the opposite sign in 16
    // bits. The range is symmetric: -1 gives -32767.
    return int16_t(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

std::vector<uint8_t> WAV(const std::vector<float>& samples, int channels)
{
    std::vector<uint8_t> out;
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    PutText(out, "RIFF");
    // The size of what follows this field: 4 for "WAVE", 24 for the format chunk with its header,
    // 8 for the data chunk's header, then the samples.
    PutLE(out, 36 + dataBytes, 4);
    PutText(out, "WAVEfmt ");
    PutLE(out, 16, 4);
    PutLE(out, 1, 2);
    PutLE(out, uint32_t(channels), 2);
    PutLE(out, kRate, 4);
    // Bytes per second, then bytes per frame: 88200 and 4 for stereo.
    PutLE(out, uint32_t(kRate * channels * 2), 4);
    PutLE(out, uint32_t(channels * 2), 2);
    PutLE(out, 16, 2);
    PutText(out, "data");
    PutLE(out, dataBytes, 4);
    for (float s : samples)
        PutLE(out, uint16_t(ToPCM16(s)), 2);
    return out;
}

std::vector<uint8_t> AIFF(const std::vector<float>& samples, int channels)
{
    std::vector<uint8_t> out;
    const uint32_t frames = uint32_t(samples.size() / size_t(channels));
    const uint32_t dataBytes = uint32_t(samples.size() * 2);
    PutText(out, "FORM");
    // 4 for "AIFF", 26 for the COMM chunk with its header, 16 for the SSND header with its two
    // zero fields, then the samples.
    PutBE(out, 4 + 26 + 16 + dataBytes, 4);
    PutText(out, "AIFFCOMM");
    PutBE(out, 18, 4);
    PutBE(out, uint32_t(channels), 2);
    // AIFF counts frames here, so a stereo pair counts once.
    PutBE(out, frames, 4);
    PutBE(out, 16, 2);
    // The rate as an 80-bit extended float: exponent, then the mantissa
    // with its leading one.
    int exponent = 0;
    uint64_t mantissa = kRate;
    // Shifts the leading one up to bit 63. For 22050, whose top bit is 14, that takes 49 shifts,
    // and the exponent stored below is 16383 + 14 = 16397. A rate of zero would never leave the
    // loop.
    while ((mantissa & (uint64_t(1) << 63)) == 0)
    {
        mantissa <<= 1;
        ++exponent;
    }
    PutBE(out, uint32_t(16383 + 63 - exponent), 2);
    PutBE(out, uint32_t(mantissa >> 32), 4);
    PutBE(out, uint32_t(mantissa), 4);
    PutText(out, "SSND");
    PutBE(out, 8 + dataBytes, 4);
    PutBE(out, 0, 4);
    PutBE(out, 0, 4);
    for (float s : samples)
        PutBE(out, uint16_t(ToPCM16(s)), 2);
    return out;
}

// Appends to `out` and judges success by its not being empty, so the caller must pass it in empty.
bool Ogg(const std::vector<float>& samples, int channels, std::vector<uint8_t>& out)
{
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, kRate, 0.3f) != 0)
    {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    // The same serial number every build, so the same build writes the same bytes.
    ogg_stream_init(&stream, 0x4e58);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    auto writePage = [&] {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    // Flushing forces the three header packets out now, so that audio begins on a page of its own,
    // as Vorbis in Ogg requires.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage();
    const size_t frames = samples.size() / size_t(channels);
    constexpr size_t kPiece = 1024;
    // The condition is `<=` so that one more pass runs with a count of zero, which tells the
    // encoder that the stream has ended. 2500 frames go in as 1024, 1024, 452 and 0; the break
    // then ends the loop, as `done` no longer moves.
    for (size_t done = 0; done <= frames;)
    {
        const size_t count = std::min(kPiece, frames - done);
        if (count > 0)
        {
            // The encoder wants one array per channel, so the interleaved samples are split here.
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * size_t(channels) + size_t(c)];
        }
        vorbis_analysis_wrote(&dsp, int(count));
        done += count;
        // Every block that is ready must be drained before more samples go in; one piece may yield
        // none or several.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                    writePage();
            }
        }
        if (count == 0)
            break;
    }
    // Pages were written as they filled; this writes whatever is still held back.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage();
    // Released in reverse order of set-up: the block and the encoder state refer to `info`, so it
    // goes last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return !out.empty();
}

bool MP3(const std::vector<float>& samples, int channels, std::vector<uint8_t>& out)
{
    lame_global_flags* encoder = lame_init();
    if (encoder == nullptr)
        return false;
    lame_set_num_channels(encoder, channels);
    lame_set_in_samplerate(encoder, kRate);
    lame_set_out_samplerate(encoder, kRate);
    // 48 kbit/s for each channel in either case.
    lame_set_brate(encoder, channels == 1 ? 48 : 96);
    lame_set_mode(encoder, channels == 1 ? MONO : JOINT_STEREO);
    // The tag frame carries the encoder's delay and padding, for gapless loops.
    lame_set_bWriteVbrTag(encoder, 1);
    if (lame_init_params(encoder) < 0)
    {
        lame_close(encoder);
        return false;
    }
    const size_t frames = samples.size() / size_t(channels);
    std::vector<float> left(frames), right(frames);
    // The encoder is given two channel arrays. For mono, `channels - 1` is 0, so both get the same
    // sample; for stereo, the right one takes the odd samples.
    for (size_t i = 0; i < frames; ++i)
    {
        left[i] = samples[i * size_t(channels)];
        right[i] = samples[i * size_t(channels) + size_t(channels - 1)];
    }
    // LAME's documented worst case is 1.25 times the frames plus 7200 bytes; the rest is spare
    // room.
    std::vector<unsigned char> buffer(frames * 5 / 4 + 7200 + 16384);
    const int written = lame_encode_buffer_ieee_float(encoder, left.data(), right.data(), int(frames), buffer.data(),
                                                      int(buffer.size()));
    if (written < 0)
    {
        lame_close(encoder);
        return false;
    }
    out.assign(buffer.begin(), buffer.begin() + written);
    // The encoder still holds its last frames. The buffer can be reused because its contents were
    // already copied to `out`.
    const int flushed = lame_encode_flush(encoder, buffer.data(), int(buffer.size()));
    if (flushed > 0)
        out.insert(out.end(), buffer.begin(), buffer.begin() + flushed);
    unsigned char tag[8192];
    // The encoder reserved the first frame for this tag, whose values are final only after the
    // flush. It is therefore copied over the start of the output, not appended, and before the
    // encoder is closed.
    const size_t tagBytes = lame_get_lametag_frame(encoder, tag, sizeof(tag));
    if (tagBytes > 0 && tagBytes <= out.size())
        std::memcpy(out.data(), tag, tagBytes);
    lame_close(encoder);
    return !out.empty();
}
} // namespace

// The music styles and the effect voices have names of their own, so that a
// recipe's voice says which it is.
const std::vector<std::string>& Voices()
{
    // Taken from the table itself, so a new effect is listed without further work, in the map's
    // alphabetical order.
    static const std::vector<std::string> s_Names = [] {
        std::vector<std::string> names;
        for (const auto& entry : EffectVoices())
            names.push_back(entry.first);
        return names;
    }();
    return s_Names;
}

const std::vector<std::string>& MusicStyles()
{
    return SampleTune::Styles();
}

bool Synthesise(const std::string& voice, float pitch, std::vector<float>& samples, int& channels)
{
    // Written as a negated range so that a NaN pitch, which fails every comparison, is refused
    // too. A refused pitch or an unknown voice leaves `samples` and `channels` untouched.
    if (!(pitch > 20.0f && pitch < 8000.0f))
        return false;
    const auto effect = EffectVoices().find(voice);
    if (effect != EffectVoices().end())
    {
        samples = effect->second(pitch);
        channels = 1;
        Normalise(samples, kEffectPeak);
        return !samples.empty();
    }
    SampleTune::Tune tune;
    if (!SampleTune::Compose(voice, pitch, tune))
        return false;
    samples = SampleTune::Render(tune, kRate);
    channels = 2;
    Normalise(samples, kMusicPeak);
    return !samples.empty();
}

bool Author(const Recipe& recipe, Clip& clip, std::string* error)
{
    // Returns false so that callers can write `return fail(...)`; a null `error` drops the reason.
    auto fail = [&](const std::string& why) {
        if (error != nullptr)
            *error = why;
        return false;
    };
    // Clears whatever the caller's clip held, which the Ogg encoder relies on. After a failure the
    // clip may be partly filled, so the return value decides whether to use it.
    clip = Clip();
    clip.music = SampleTune::IsStyle(recipe.voice);
    // Handled before any synthesis, since a module stores notes and its player makes the sound.
    // Effects have no notes, so Compose refuses their names.
    if (recipe.format == "mod")
    {
        SampleTune::Tune tune;
        if (!SampleTune::Compose(recipe.voice, recipe.pitch, tune))
            return fail("a tracker module plays a music style, not \"" + recipe.voice + "\"");
        clip.bytes = SampleTune::WriteModule(tune);
        clip.type = kTypeMOD;
        clip.format = kFormatCompressed;
        // When there are bytes the `||` stops at true; otherwise `fail` records the reason and
        // makes the result false.
        return !clip.bytes.empty() || fail("the module writer made nothing");
    }
    std::vector<float> samples;
    int channels = 0;
    if (!Synthesise(recipe.voice, recipe.pitch, samples, channels))
        return fail("no voice \"" + recipe.voice + "\" at " + std::to_string(recipe.pitch) + " Hz");
    if (recipe.format == "wav")
    {
        clip.bytes = WAV(samples, channels);
        clip.type = kTypeWAV;
        clip.format = kFormatPCM16;
    }
    else if (recipe.format == "aiff")
    {
        clip.bytes = AIFF(samples, channels);
        clip.type = kTypeAIFF;
        clip.format = kFormatPCM16;
    }
    else if (recipe.format == "ogg")
    {
        if (!Ogg(samples, channels, clip.bytes))
            return fail("the Vorbis encoder failed");
        clip.type = kTypeOgg;
        clip.format = kFormatCompressed;
    }
    else if (recipe.format == "mp3")
    {
        if (!MP3(samples, channels, clip.bytes))
            return fail("the MP3 encoder failed");
        clip.type = kTypeMPEG;
        clip.format = kFormatCompressed;
    }
    else
        return fail("no file form \"" + recipe.format + "\"");
    return true;
}
} // namespace SampleSounds
