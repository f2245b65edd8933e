/*
 * Builds small audio files in memory for tests and measures rendered output, so that no sound
 * files need to be stored. Samples go in as interleaved floats, with full scale at 1, and come out
 * as the bytes of a complete WAV, AIFF, Ogg Vorbis or MP3 file; a tiny tracker module is written
 * from constants. The WAV, AIFF and module writers lay out their bytes by hand through the shared
 * Put helpers, while the other two drive an encoder library and return an empty vector if it
 * cannot be set up. Peak and FirstAbove read interleaved output one channel at a time.
 */
#include "tests/Runtime/Audio/AudioTestSignals.h"

#include <vorbis/vorbisenc.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>

namespace audiotest
{
namespace
{
// Only the low 16 bits are written, low byte first: 0x1234 becomes 34 12. Negative samples
// converted to unsigned therefore come out in two's complement.
void Put16LE(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}
void Put32LE(std::vector<uint8_t>& out, uint32_t v)
{
    Put16LE(out, v & 0xFFFF);
    Put16LE(out, v >> 16);
}
void Put16BE(std::vector<uint8_t>& out, uint32_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}
void Put32BE(std::vector<uint8_t>& out, uint32_t v)
{
    Put16BE(out, v >> 16);
    Put16BE(out, v & 0xFFFF);
}
// The terminating zero is left out, since chunk names are exactly four bytes with nothing after
// them.
void PutText(std::vector<uint8_t>& out, const char* text)
{
    out.insert(out.end(), text, text + std::strlen(text));
}
// Rounds first and then clamps, so samples beyond full scale saturate instead of wrapping: 1.5 *
// 32767 rounds to 49151 and is stored as 32767.
int32_t Scaled(float x, double scale, double low, double high)
{
    return int32_t(std::clamp(std::lround(double(x) * scale), long(low), long(high)));
}
} // namespace

std::vector<float> Sine(float frequency, size_t frames, int channels, float amplitude, int rate)
{
    std::vector<float> out(frames * size_t(channels));
    for (size_t i = 0; i < frames; ++i)
    {
        // The phase is computed afresh from the frame index in double precision, so no error
        // builds up over long signals. At a rate of 44100, 44100 frames of 440 Hz hold exactly 440
        // cycles, and a looped clip joins without a step.
        const float v = amplitude * float(std::sin(2.0 * M_PI * double(frequency) * double(i) / double(rate)));
        for (int c = 0; c < channels; ++c)
            out[i * size_t(channels) + size_t(c)] = v;
    }
    return out;
}

std::vector<uint8_t> WriteWAV(const std::vector<float>& samples, int channels, int format, int rate)
{
    // Formats 1 to 4 are integers of 8, 16, 24 and 32 bits, and 5 is 32-bit float.
    const int bits = format == 1 ? 8 : format == 2 ? 16 : format == 3 ? 24 : 32;
    const int width = bits / 8;
    const uint32_t dataBytes = uint32_t(samples.size()) * uint32_t(width);
    std::vector<uint8_t> out;
    PutText(out, "RIFF");
    // The RIFF size counts everything after itself: 4 for WAVE, 24 for the fmt chunk, 8 for the
    // data header, the samples and a pad byte if their count is odd. Three 8-bit samples give 36 +
    // 3 + 1 = 40, while the data chunk's own size stays 3.
    Put32LE(out, 36 + dataBytes + (dataBytes & 1));
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    Put32LE(out, 16);
    // Format tag 3 means IEEE float and 1 means integer PCM; without it a reader could not tell
    // the two 32-bit forms apart.
    Put16LE(out, format == 5 ? 3 : 1);
    Put16LE(out, uint32_t(channels));
    Put32LE(out, uint32_t(rate));
    Put32LE(out, uint32_t(rate * channels * width));
    Put16LE(out, uint32_t(channels * width));
    Put16LE(out, uint32_t(bits));
    PutText(out, "data");
    Put32LE(out, dataBytes);
    for (float x : samples)
    {
        switch (format)
        {
        case 1:
            // 8-bit WAV samples are unsigned with silence at 128, so 1.0 becomes 255 and -1.0
            // becomes 1.
            out.push_back(uint8_t(Scaled(x, 127.0, -128, 127) + 128));
            break;
        case 2:
            Put16LE(out, uint32_t(Scaled(x, 32767.0, -32768, 32767)) & 0xFFFF);
            break;
        case 3:
        {
            const uint32_t v = uint32_t(Scaled(x, 8388607.0, -8388608, 8388607));
            out.push_back(uint8_t(v));
            out.push_back(uint8_t(v >> 8));
            out.push_back(uint8_t(v >> 16));
            break;
        }
        case 4:
            // Scaled in double because a float cannot hold 2147483647 exactly; it would round up
            // to 2147483648, which does not fit the integer.
            Put32LE(out, uint32_t(int32_t(std::clamp(double(x) * 2147483647.0, -2147483648.0, 2147483647.0))));
            break;
        default:
        {
            // The float's bits are copied unchanged and without clamping, so values beyond full
            // scale survive in this format.
            uint32_t v;
            std::memcpy(&v, &x, 4);
            Put32LE(out, v);
            break;
        }
        }
    }
    // RIFF chunks are aligned to two bytes; this is the pad byte already counted in the RIFF size.
    if ((dataBytes & 1) != 0)
        out.push_back(0);
    return out;
}

std::vector<uint8_t> WriteAIFF(const std::vector<float>& samples, int channels, int rate)
{
    const uint32_t frames = uint32_t(samples.size() / size_t(channels));
    const uint32_t dataBytes = uint32_t(samples.size()) * 2;
    std::vector<uint8_t> out;
    PutText(out, "FORM");
    // The size covers the form type (4), the whole COMM chunk (8 + 18), the SSND header with its
    // two extra fields (8 + 8) and the samples. These are 16 bits wide, so the length is even and
    // needs no padding.
    Put32BE(out, 4 + 26 + 16 + dataBytes);
    PutText(out, "AIFF");
    PutText(out, "COMM");
    Put32BE(out, 18);
    Put16BE(out, uint32_t(channels));
    Put32BE(out, frames);
    Put16BE(out, 16);
    // The rate as an 80-bit extended float.
    int exponent = 0;
    // The format stores its leading 1 bit explicitly, so the rate is shifted up until bit 63 is
    // set. For 44100, whose top bit is 15, that takes 48 shifts and the biased exponent is 16383 +
    // 63 - 48 = 16398. The rate must be above zero, as the loop ends only once that bit is set.
    uint64_t mantissa = uint64_t(rate);
    while ((mantissa & (uint64_t(1) << 63)) == 0)
    {
        mantissa <<= 1;
        ++exponent;
    }
    Put16BE(out, uint32_t(16383 + 63 - exponent));
    Put32BE(out, uint32_t(mantissa >> 32));
    Put32BE(out, uint32_t(mantissa));
    PutText(out, "SSND");
    // The 8 extra bytes are the offset and block size fields that follow, both zero, so the
    // samples start right after them.
    Put32BE(out, 8 + dataBytes);
    Put32BE(out, 0);
    Put32BE(out, 0);
    for (float x : samples)
        Put16BE(out, uint32_t(Scaled(x, 32767.0, -32768, 32767)) & 0xFFFF);
    return out;
}

std::vector<uint8_t> EncodeOgg(const std::vector<float>& samples, int channels, int rate)
{
    std::vector<uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0)
        return out;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // A page only points into memory owned by the ogg stream, so it is copied out before the next
    // call on that stream.
    auto writePage = [&]() {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    // Flushing forces the three header packets out now, because Vorbis requires the audio data to
    // begin on a fresh page.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage();
    const size_t frames = samples.size() / size_t(channels);
    size_t done = 0;
    bool finished = false;
    while (!finished)
    {
        // Takes up to 1024 frames a turn: 2500 frames go in as 1024, 1024 and 452, and then a
        // count of 0 follows. Empty input reaches that 0 at once.
        const size_t count = std::min<size_t>(1024, frames - done);
        // Writing zero frames tells the encoder that the input has ended, which makes it release
        // its last blocks and mark the final packet.
        if (count == 0)
            vorbis_analysis_wrote(&dsp, 0);
        else
        {
            // The encoder wants one buffer per channel, so the interleaved samples are separated
            // here.
            float** buffer = vorbis_analysis_buffer(&dsp, int(count));
            for (size_t i = 0; i < count; ++i)
                for (int c = 0; c < channels; ++c)
                    buffer[c][i] = samples[(done + i) * size_t(channels) + size_t(c)];
            vorbis_analysis_wrote(&dsp, int(count));
            done += count;
        }
        // The encoder gathers input internally, so one write may yield no block or several; all
        // that are ready must be drained before more is written.
        while (vorbis_analysis_blockout(&dsp, &block) == 1)
        {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0)
            {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0)
                {
                    writePage();
                    if (ogg_page_eos(&page) != 0)
                        finished = true;
                }
            }
        }
        if (count == 0)
            finished = true;
    }
    // Writes whatever is still held in a partly filled page.
    while (ogg_stream_flush(&stream, &page) != 0)
        writePage();
    // The teardown runs in reverse of the setup, with the info last because the encoder state
    // refers to it.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

namespace
{
// The few LAME entry points the encoder needs, looked up in the system's
// library (only its run-time part is installed).
struct Lame
{
    // The encoder's handle is passed around as an untyped pointer, since its own type would need
    // the library's header.
    void* (*init)();
    int (*setChannels)(void*, int);
    int (*setInRate)(void*, int);
    int (*setOutRate)(void*, int);
    int (*setBitRate)(void*, int);
    int (*setMode)(void*, int);
    int (*setWriteTag)(void*, int);
    int (*initParams)(void*);
    int (*encodeFloat)(void*, const float*, const float*, int, unsigned char*, int);
    int (*flush)(void*, unsigned char*, int);
    size_t (*tagFrame)(void*, unsigned char*, size_t);
    int (*close)(void*);
};

bool LoadLame(Lame& lame, std::string* why)
{
    // The library is opened once per process and stays open, so the function pointers remain
    // valid. A failed attempt is remembered as well and is not repeated by later calls.
    static void* s_Library = dlopen("libmp3lame.so.0", RTLD_NOW | RTLD_LOCAL);
    if (s_Library == nullptr)
    {
        if (why != nullptr)
            *why = "libmp3lame.so.0 is not installed";
        return false;
    }
    auto find = [](const char* name) { return dlsym(s_Library, name); };
    lame.init = reinterpret_cast<void* (*)()>(find("lame_init"));
    lame.setChannels = reinterpret_cast<int (*)(void*, int)>(find("lame_set_num_channels"));
    lame.setInRate = reinterpret_cast<int (*)(void*, int)>(find("lame_set_in_samplerate"));
    lame.setOutRate = reinterpret_cast<int (*)(void*, int)>(find("lame_set_out_samplerate"));
    lame.setBitRate = reinterpret_cast<int (*)(void*, int)>(find("lame_set_brate"));
    lame.setMode = reinterpret_cast<int (*)(void*, int)>(find("lame_set_mode"));
    lame.setWriteTag = reinterpret_cast<int (*)(void*, int)>(find("lame_set_bWriteVbrTag"));
    lame.initParams = reinterpret_cast<int (*)(void*)>(find("lame_init_params"));
    lame.encodeFloat = reinterpret_cast<int (*)(void*, const float*, const float*, int, unsigned char*, int)>(
        find("lame_encode_buffer_ieee_float"));
    lame.flush = reinterpret_cast<int (*)(void*, unsigned char*, int)>(find("lame_encode_flush"));
    lame.tagFrame = reinterpret_cast<size_t (*)(void*, unsigned char*, size_t)>(find("lame_get_lametag_frame"));
    lame.close = reinterpret_cast<int (*)(void*)>(find("lame_close"));
    // Each pointer is checked here, so EncodeMP3 can call them without testing any. One missing
    // symbol makes the whole load fail.
    const bool complete = lame.init && lame.setChannels && lame.setInRate && lame.setOutRate && lame.setBitRate &&
                          lame.setMode && lame.setWriteTag && lame.initParams && lame.encodeFloat && lame.flush &&
                          lame.tagFrame && lame.close;
    if (!complete && why != nullptr)
        *why = "libmp3lame.so.0 lacks an entry point";
    return complete;
}
} // namespace

// An empty result means failure. The reason is written only when the library could not be loaded,
// not when the encoder refuses its settings or the samples.
std::vector<uint8_t> EncodeMP3(const std::vector<float>& samples, int channels, int rate, std::string* why)
{
    std::vector<uint8_t> out;
    Lame lame{};
    if (!LoadLame(lame, why))
        return out;
    void* encoder = lame.init();
    constexpr int kMonoMode = 3;
    constexpr int kJointStereoMode = 1;
    lame.setChannels(encoder, channels);
    lame.setInRate(encoder, rate);
    lame.setOutRate(encoder, rate);
    lame.setBitRate(encoder, 128);
    lame.setMode(encoder, channels == 1 ? kMonoMode : kJointStereoMode);
    // The tag frame carries the encoder delay and padding, for gapless decoding.
    lame.setWriteTag(encoder, 1);
    if (lame.initParams(encoder) < 0)
    {
        lame.close(encoder);
        return out;
    }
    const size_t frames = samples.size() / size_t(channels);
    std::vector<float> left(frames), right(frames);
    for (size_t i = 0; i < frames; ++i)
    {
        left[i] = samples[i * size_t(channels)];
        // With one channel the offset is 0, so right repeats left; with two it picks the second
        // sample of the frame.
        right[i] = samples[i * size_t(channels) + size_t(channels - 1)];
    }
    // 1.25 bytes a frame plus 7200 is LAME's stated worst case for one call, with room added on
    // top. For 44100 frames that is 55125 + 7200 + 16384 = 78709 bytes.
    std::vector<unsigned char> buffer(frames * 5 / 4 + 7200 + 16384);
    const int written = lame.encodeFloat(encoder, left.data(), right.data(), int(frames), buffer.data(),
                                         int(buffer.size()));
    if (written < 0)
    {
        lame.close(encoder);
        return out;
    }
    // Copied out before the flush, which writes into the same buffer from its start.
    out.assign(buffer.begin(), buffer.begin() + written);
    const int flushed = lame.flush(encoder, buffer.data(), int(buffer.size()));
    if (flushed > 0)
        out.insert(out.end(), buffer.begin(), buffer.begin() + flushed);
    unsigned char tag[8192];
    // The tag is complete only after the flush, when the totals are known, and must be fetched
    // before the encoder is closed. It replaces the placeholder frame that the encoder put at the
    // start of the stream, so it overwrites bytes and does not insert any.
    const size_t tagBytes = lame.tagFrame(encoder, tag, sizeof(tag));
    if (tagBytes > 0 && tagBytes <= out.size())
        std::memcpy(out.data(), tag, tagBytes);
    lame.close(encoder);
    return out;
}

// Lays out a four-channel module: a 20-byte title, 31 sample headers of 30 bytes, the song length
// and restart bytes, 128 orders, the signature, one pattern and the sample data. That makes 2364
// bytes in all. One note in the first row starts the only sample that has data.
std::vector<uint8_t> WriteMOD()
{
    std::vector<uint8_t> out(20, 0);
    std::memcpy(out.data(), "nexil test", 10);
    // Module files count sample lengths in 16-bit words, so 128 stands for the 256 bytes appended
    // at the end.
    constexpr int kSampleWords = 128;
    for (int sample = 0; sample < 31; ++sample)
    {
        std::vector<uint8_t> header(30, 0);
        if (sample == 0)
        {
            std::memcpy(header.data(), "square", 6);
            header[22] = uint8_t(kSampleWords >> 8);
            header[23] = uint8_t(kSampleWords & 0xFF);
            header[25] = 64;                            // volume
            // The loop start stays 0 and the loop is as long as the sample, so the note sounds on
            // instead of ending after 256 bytes.
            header[28] = uint8_t(kSampleWords >> 8);    // loop length
            header[29] = uint8_t(kSampleWords & 0xFF);
        }
        out.insert(out.end(), header.begin(), header.end());
    }
    out.push_back(1);   // song length
    out.push_back(127); // restart
    std::vector<uint8_t> orders(128, 0);
    out.insert(out.end(), orders.begin(), orders.end());
    PutText(out, "M.K.");
    std::vector<uint8_t> pattern(64 * 4 * 4, 0);
    constexpr int kPeriod = 428;
    // A cell splits the sample number around the 12-bit period. Sample 1 with period 428, which is
    // 0x1AC, gives the bytes 01 AC 10 and an empty effect byte.
    pattern[0] = uint8_t((1 & 0xF0) | (kPeriod >> 8));
    pattern[1] = uint8_t(kPeriod & 0xFF);
    pattern[2] = uint8_t((1 & 0x0F) << 4);
    out.insert(out.end(), pattern.begin(), pattern.end());
    // Samples are signed bytes: 16 of +96 and 16 of -96 make one square cycle, and the 256 bytes
    // hold eight whole cycles, so the loop closes without a break.
    for (int i = 0; i < kSampleWords * 2; ++i)
        out.push_back(uint8_t(i % 32 < 16 ? 0x60 : 0xA0));
    return out;
}

float Peak(const std::vector<float>& frames, int channels, int channel, size_t first)
{
    float peak = 0.0f;
    // The start is given in frames, not samples: from frame 100 of a stereo buffer, channel 1
    // begins at index 201. If nothing lies in range, the peak is 0.
    for (size_t i = first * size_t(channels) + size_t(channel); i < frames.size(); i += size_t(channels))
        peak = std::max(peak, std::fabs(frames[i]));
    return peak;
}

// Returns a frame index, so index 7 in a stereo buffer gives frame 3. The sample must exceed the
// threshold, not just equal it, and -1 means that none does.
long FirstAbove(const std::vector<float>& frames, int channels, int channel, float threshold)
{
    for (size_t i = size_t(channel); i < frames.size(); i += size_t(channels))
        if (std::fabs(frames[i]) > threshold)
            return long(i / size_t(channels));
    return -1;
}
} // namespace audiotest
