/*
 * Recognises sound data held in memory and turns it into interleaved float frames, whatever its
 * format. OpenDecoder picks the type, from the caller or from DetectSoundType, and builds one of
 * four decoders; WAV and AIFF are first reduced by a parser to a PCMLayout that points into the
 * caller's bytes. A decoder has to be opened successfully before Read or Rewind, since opening
 * sets the channel count, frequency and length they depend on. The PCM, Vorbis and MPEG decoders
 * keep reading from the caller's buffer, so it must stay alive and unchanged as long as they do.
 */
#include "Runtime/Audio/Kit/AudioDecoders.h"

#include <libopenmpt/libopenmpt.h>
#include <mpg123.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <vector>

namespace audiokit
{
// Codes with a text of their own return from the switch. Of the rest, a negative code or one above
// kKitLastKnownResult is unknown, and a code inside the range gets the general message. The
// strings are literals, so the caller never frees them.
const char* KitResultText(int code)
{
    switch (code)
    {
    case kKitOK:
        return "No errors.";
    case kKitErrCannotSeek:
        return "The data cannot be seeked to that position.";
    case kKitErrEndOfFile:
        return "End of the data reached while reading.";
    case kKitErrFormat:
        return "The data is of an unsupported or malformed sound format.";
    case kKitErrInvalidHandle:
        return "The channel is not valid (it has finished or was stolen).";
    case kKitErrInvalidParam:
        return "An invalid parameter was passed.";
    case kKitErrMemory:
        return "Not enough memory.";
    case kKitErrNotReady:
        return "The data is not ready yet.";
    case kKitErrOutputInit:
        return "The sound output could not be started.";
    case kKitErrUninitialized:
        return "The sound system is not started.";
    default:
        break;
    }
    if (code > kKitLastKnownResult || code < 0)
        return "Unknown error.";
    return "An error occurred in the sound system.";
}

// Returns 0 for kSampleFormatNone and anything else unlisted. Callers divide by this width, so
// they either test for 0 or pass the layout through ValidShape first.
int BytesPerSample(int format)
{
    switch (format)
    {
    case kSampleFormatPCM8:
        return 1;
    case kSampleFormatPCM16:
        return 2;
    case kSampleFormatPCM24:
        return 3;
    case kSampleFormatPCM32:
    case kSampleFormatFloat:
        return 4;
    default:
        return 0;
    }
}

// These are the same four types OpenDecoder sends to TrackerDecoder; a new tracker type has to be
// added in both places.
bool IsTrackerType(int type)
{
    return type == kSoundTypeIT || type == kSoundTypeMOD || type == kSoundTypeS3M || type == kSoundTypeXM;
}

// Counts whole frames only: 10 bytes of 16-bit stereo have 4-byte frames and give 2, with the last
// 2 bytes ignored. A layout without a usable format or channel count gives 0 instead of dividing
// by zero.
uint64_t PCMLayout::FrameCount() const
{
    const int frameBytes = BytesPerSample(format) * channels;
    return frameBytes > 0 ? byteCount / size_t(frameBytes) : 0;
}

namespace
{
// Upper limits for what a header may claim. ValidShape and VorbisDecoder::Open both apply them,
// which also keeps the products of sample width and channels small.
constexpr int kMaxChannels = 8;
constexpr int kMaxFrequency = 384000;

// Assembling the value byte by byte works at any alignment and on a host of either byte order;
// chunk fields in a file need not be aligned.
uint32_t LE32(const uint8_t* p)
{
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t LE16(const uint8_t* p)
{
    return uint16_t(p[0] | p[1] << 8);
}
uint32_t BE32(const uint8_t* p)
{
    return uint32_t(p[3]) | uint32_t(p[2]) << 8 | uint32_t(p[1]) << 16 | uint32_t(p[0]) << 24;
}
uint16_t BE16(const uint8_t* p)
{
    return uint16_t(p[1] | p[0] << 8);
}

// Once this passes, the frame size is at least 1 byte, so the parsers and the raw case of
// OpenDecoder can divide by it. It does not look at the data pointer or the byte count.
bool ValidShape(const PCMLayout& layout)
{
    return layout.format != kSampleFormatNone && layout.channels >= 1 && layout.channels <= kMaxChannels &&
           layout.frequency >= 1 && layout.frequency <= kMaxFrequency;
}

// The 80-bit extended float of AIFF's sample rate; 0 for values out of range.
int ExtendedToInt(const uint8_t* p)
{
    // The low 15 bits are the exponent with a bias of 16383, and the top bit is the sign. For
    // 44100 the first bytes are 40 0E, so the exponent is 16398 - 16383 = 15. Negative numbers,
    // values below 1 and exponents above 31 yield 0, which ValidShape then refuses as a frequency.
    const int exponent = ((p[0] & 0x7F) << 8 | p[1]) - 16383;
    if ((p[0] & 0x80) != 0 || exponent < 0 || exponent > 31)
        return 0;
    uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa = mantissa << 8 | p[2 + i];
    // The mantissa carries its integer bit explicitly at bit 63, hence the shift by exponent - 63.
    // With exponent 15 and a mantissa starting AC 44 the shift is -48, which leaves 0xAC44 =
    // 44100. Adding 0.5 below rounds to the nearest integer.
    const double value = std::ldexp(double(mantissa), exponent - 63);
    return value > double(kMaxFrequency) ? 0 : int(value + 0.5);
}
} // namespace

// Walks the chunks until it meets the data chunk, which must come after a valid format chunk. On
// success the layout points into the input and nothing is copied; on failure the layout may be
// partly filled and should not be used.
int ParseWAV(const uint8_t* bytes, size_t size, PCMLayout& layout)
{
    layout = PCMLayout();
    if (bytes == nullptr || size < 12 || std::memcmp(bytes, "RIFF", 4) != 0 || std::memcmp(bytes + 8, "WAVE", 4) != 0)
        return kKitErrFormat;
    // The RIFF size bounds the chunks; a file cut short is read as far as it goes.
    const size_t end = std::min<size_t>(size, size_t(LE32(bytes + 4)) + 8);
    bool haveFormat = false;
    size_t pos = 12;
    // Testing end >= 8 first keeps end - 8 from wrapping around, and the second test leaves room
    // for a whole 8-byte chunk header. A RIFF size of 0 gives end = 8, so the loop never runs and
    // the result is a format error.
    while (end >= 8 && pos <= end - 8)
    {
        const uint8_t* chunk = bytes + pos;
        const size_t chunkSize = LE32(chunk + 4);
        const size_t available = end - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0)
        {
            if (chunkSize < 16 || chunkSize > available)
                return kKitErrFormat;
            uint16_t tag = LE16(chunk + 8);
            const int channels = LE16(chunk + 10);
            // A rate of 2^31 or more turns negative here and is refused by ValidShape.
            const int frequency = int(LE32(chunk + 12));
            const int bits = LE16(chunk + 22);
            // The extensible form names the real tag in its sub-format.
            if (tag == 0xFFFE)
            {
                if (chunkSize < 40)
                    return kKitErrFormat;
                // The sub-format starts 24 bytes into the chunk body and its first two bytes hold
                // the tag. It is 16 bytes long, which is why the body must have at least 40.
                tag = LE16(chunk + 8 + 24);
            }
            layout.channels = channels;
            layout.frequency = frequency;
            // Tag 1 is integer PCM and tag 3 is IEEE float, accepted at 32 bits only. An integer
            // depth other than these four becomes kSampleFormatNone, so ValidShape rejects the
            // file.
            if (tag == 1)
                layout.format = bits == 8    ? kSampleFormatPCM8
                                : bits == 16 ? kSampleFormatPCM16
                                : bits == 24 ? kSampleFormatPCM24
                                : bits == 32 ? kSampleFormatPCM32
                                             : kSampleFormatNone;
            else if (tag == 3 && bits == 32)
                layout.format = kSampleFormatFloat;
            // WAV stores 8-bit samples unsigned with silence at 128, while its wider integer
            // samples are signed. ReadPCMSample and CopyPCMToStorage use this flag to recentre
            // them.
            layout.unsignedBytes = layout.format == kSampleFormatPCM8;
            if (!ValidShape(layout))
                return kKitErrFormat;
            haveFormat = true;
        }
        else if (std::memcmp(chunk, "data", 4) == 0)
        {
            if (!haveFormat)
                return kKitErrFormat;
            const size_t frameBytes = size_t(BytesPerSample(layout.format) * layout.channels);
            // A data chunk cut short is still played, unlike a truncated format chunk. The size is
            // then rounded down to whole frames: 10 available bytes of 16-bit stereo become 8, so
            // no reader ever meets half a frame.
            const size_t dataBytes = std::min(chunkSize, available);
            layout.data = chunk + 8;
            layout.byteCount = dataBytes / frameBytes * frameBytes;
            return kKitOK;
        }
        // Any other chunk that runs past the end leaves nothing to walk to, so the search stops
        // and the file counts as malformed.
        if (chunkSize > available)
            break;
        // Chunks are padded to even sizes.
        pos += 8 + chunkSize + (chunkSize & 1);
    }
    return kKitErrFormat;
}

// The same walk as ParseWAV, but with big-endian sizes and stricter: a chunk of any kind that
// overruns the end fails the file. COMM has to precede SSND because the frame size is needed to
// measure the sound data.
int ParseAIFF(const uint8_t* bytes, size_t size, PCMLayout& layout)
{
    layout = PCMLayout();
    if (bytes == nullptr || size < 12 || std::memcmp(bytes, "FORM", 4) != 0)
        return kKitErrFormat;
    const bool compressed = std::memcmp(bytes + 8, "AIFC", 4) == 0;
    if (!compressed && std::memcmp(bytes + 8, "AIFF", 4) != 0)
        return kKitErrFormat;
    const size_t end = std::min<size_t>(size, size_t(BE32(bytes + 4)) + 8);
    bool haveCommon = false;
    uint64_t declaredFrames = 0;
    size_t pos = 12;
    while (end >= 8 && pos <= end - 8)
    {
        const uint8_t* chunk = bytes + pos;
        const size_t chunkSize = BE32(chunk + 4);
        const size_t available = end - pos - 8;
        if (chunkSize > available)
            return kKitErrFormat;
        if (std::memcmp(chunk, "COMM", 4) == 0)
        {
            // The plain COMM body is 18 bytes: channels 2, frames 4, bits 2, rate 10. AIFC adds a
            // 4-byte compression code behind them, hence 22.
            if (chunkSize < 18 || (compressed && chunkSize < 22))
                return kKitErrFormat;
            const uint8_t* body = chunk + 8;
            layout.channels = BE16(body);
            declaredFrames = BE32(body + 2);
            const int bits = BE16(body + 6);
            layout.frequency = ExtendedToInt(body + 8);
            layout.bigEndian = true;
            layout.format = bits == 8    ? kSampleFormatPCM8
                            : bits == 16 ? kSampleFormatPCM16
                            : bits == 24 ? kSampleFormatPCM24
                            : bits == 32 ? kSampleFormatPCM32
                                         : kSampleFormatNone;
            // AIFC can also hold uncompressed samples, and only those kinds are taken: sowt is
            // little-endian integer, fl32 is big-endian float, and NONE keeps what was set above.
            // Any other code would need a codec and is refused.
            if (compressed)
            {
                const uint8_t* kind = body + 18;
                if (std::memcmp(kind, "sowt", 4) == 0)
                    layout.bigEndian = false;
                else if (std::memcmp(kind, "fl32", 4) == 0 || std::memcmp(kind, "FL32", 4) == 0)
                    layout.format = bits == 32 ? kSampleFormatFloat : kSampleFormatNone;
                else if (std::memcmp(kind, "NONE", 4) != 0)
                    return kKitErrFormat;
            }
            if (!ValidShape(layout))
                return kKitErrFormat;
            haveCommon = true;
        }
        else if (std::memcmp(chunk, "SSND", 4) == 0)
        {
            if (!haveCommon || chunkSize < 8)
                return kKitErrFormat;
            // The SSND body opens with two 4-byte fields, the offset and the block size, and
            // samples begin offset bytes after them. Checking the offset against chunkSize - 8
            // keeps the subtraction below from wrapping and the data pointer inside the chunk.
            const size_t offset = BE32(chunk + 8);
            if (offset > chunkSize - 8)
                return kKitErrFormat;
            const size_t frameBytes = size_t(BytesPerSample(layout.format) * layout.channels);
            // With 16-bit stereo, a chunk of 108 bytes and offset 0, 100 bytes or 25 frames
            // remain; if COMM declares 24 frames, the count drops to 96 bytes.
            size_t dataBytes = (chunkSize - 8 - offset) / frameBytes * frameBytes;
            // Never more than the header declares.
            dataBytes = size_t(std::min<uint64_t>(dataBytes, declaredFrames * frameBytes));
            layout.data = chunk + 16 + offset;
            layout.byteCount = dataBytes;
            return kKitOK;
        }
        // An odd-sized chunk is followed by a pad byte that its size leaves out: size 5 advances
        // by 8 + 5 + 1 = 14.
        pos += 8 + chunkSize + (chunkSize & 1);
    }
    return kKitErrFormat;
}

// Looks at signatures only, so a match does not promise that the data will open. Each comparison
// beyond the first 4 bytes is guarded by its own size test, which must be kept when a format is
// added.
int DetectSoundType(const uint8_t* bytes, size_t size)
{
    if (bytes == nullptr || size < 4)
        return kSoundTypeUnknown;
    if (size >= 12 && std::memcmp(bytes, "RIFF", 4) == 0 && std::memcmp(bytes + 8, "WAVE", 4) == 0)
        return kSoundTypeWAV;
    // Any FORM container is reported as AIFF here; ParseAIFF checks the kind at byte 8 and refuses
    // the others.
    if (size >= 12 && std::memcmp(bytes, "FORM", 4) == 0)
        return kSoundTypeAIFF;
    if (std::memcmp(bytes, "OggS", 4) == 0)
        return kSoundTypeOggVorbis;
    // MPEG data starts either with an ID3 tag or directly with a frame, whose header begins with
    // 11 set bits. FF FB passes, because FB & E0 is E0.
    if (std::memcmp(bytes, "ID3", 3) == 0 || (bytes[0] == 0xFF && (bytes[1] & 0xE0) == 0xE0))
        return kSoundTypeMPEG;
    // The MOD signature sits behind the title and sample headers at byte 1080, so 1084 bytes are
    // needed to read it.
    if (size >= 1084 && std::memcmp(bytes + 1080, "M.K.", 4) == 0)
        return kSoundTypeMOD;
    if (size >= 17 && std::memcmp(bytes, "Extended Module: ", 17) == 0)
        return kSoundTypeXM;
    if (std::memcmp(bytes, "IMPM", 4) == 0)
        return kSoundTypeIT;
    if (size >= 48 && std::memcmp(bytes + 44, "SCRM", 4) == 0)
        return kSoundTypeS3M;
    return kSoundTypeUnknown;
}

// Scales integers by their full negative range, so the result lies from -1 up to just under 1.
// Unsigned 8-bit 0 gives -1, 128 gives 0 and 255 gives 127 / 128 = 0.992. Float samples pass
// through unscaled and unclamped.
float ReadPCMSample(const uint8_t* s, int format, bool bigEndian, bool unsignedBytes)
{
    switch (format)
    {
    case kSampleFormatPCM8:
        return float(unsignedBytes ? int(s[0]) - 128 : int(int8_t(s[0]))) * (1.0f / 128.0f);
    case kSampleFormatPCM16:
    {
        const uint16_t v = bigEndian ? BE16(s) : LE16(s);
        return float(int16_t(v)) * (1.0f / 32768.0f);
    }
    case kSampleFormatPCM24:
    {
        const uint32_t v = bigEndian ? uint32_t(s[0]) << 16 | uint32_t(s[1]) << 8 | s[2]
                                     : uint32_t(s[2]) << 16 | uint32_t(s[1]) << 8 | s[0];
        // Moving the 24 bits to the top of the word puts their sign bit at bit 31, and the shift
        // back copies it down: FFFFFF becomes FFFFFF00 and then -1.
        const int32_t signedValue = int32_t(v << 8) >> 8;
        return float(signedValue) * (1.0f / 8388608.0f);
    }
    case kSampleFormatPCM32:
    {
        const uint32_t v = bigEndian ? BE32(s) : LE32(s);
        return float(double(int32_t(v)) * (1.0 / 2147483648.0));
    }
    case kSampleFormatFloat:
    {
        const uint32_t v = bigEndian ? BE32(s) : LE32(s);
        float f;
        // Copying the bits reinterprets them as a float without breaking the aliasing rules; a
        // cast of the value would convert the integer instead.
        std::memcpy(&f, &v, 4);
        return f;
    }
    default:
        return 0.0f;
    }
}

// Writes samples as signed little-endian, keeping their width. The destination needs room for all
// whole samples and must not overlap the source: both the plain copy and the byte reversal rely on
// that.
void CopyPCMToStorage(const PCMLayout& layout, uint8_t* destination)
{
    const int width = BytesPerSample(layout.format);
    const size_t samples = width > 0 ? layout.byteCount / size_t(width) : 0;
    if (samples == 0)
        return;
    if (!layout.bigEndian && !layout.unsignedBytes)
    {
        std::memcpy(destination, layout.data, samples * size_t(width));
        return;
    }
    for (size_t i = 0; i < samples; ++i)
    {
        const uint8_t* in = layout.data + i * size_t(width);
        uint8_t* out = destination + i * size_t(width);
        // Flipping the top bit equals subtracting 128: 0x80, silence, becomes 0x00, and 0x00
        // becomes 0x80, which is -128. One byte is written per sample, so the flag suits 8-bit
        // data only. The other branch mirrors the bytes of big-endian samples.
        if (layout.unsignedBytes)
            out[0] = uint8_t(in[0] ^ 0x80);
        else
            for (int b = 0; b < width; ++b)
                out[b] = in[width - 1 - b];
    }
}

namespace
{
// Converts samples on demand straight from the layout's bytes. It expects a layout that has passed
// ValidShape and whose byte count is covered by the buffer.
class PCMDecoder final : public Decoder
{
public:
    explicit PCMDecoder(const PCMLayout& layout) : m_Layout(layout)
    {
        m_Channels = layout.channels;
        m_Frequency = layout.frequency;
        m_Length = layout.FrameCount();
    }
    size_t Read(float* out, size_t frames) override
    {
        // The position never passes the length, so the difference cannot wrap; at the end the
        // count is 0, which tells the caller there is no more. The position counts frames, so
        // frame 10 of 16-bit stereo starts at byte 10 * 2 * 2 = 40.
        const size_t count = size_t(std::min<uint64_t>(frames, m_Length - m_Position));
        const int width = BytesPerSample(m_Layout.format);
        const uint8_t* in = m_Layout.data + size_t(m_Position) * size_t(width * m_Channels);
        for (size_t i = 0; i < count * size_t(m_Channels); ++i)
            out[i] = ReadPCMSample(in + i * size_t(width), m_Layout.format, m_Layout.bigEndian, m_Layout.unsignedBytes);
        m_Position += count;
        return count;
    }
    bool Rewind() override
    {
        m_Position = 0;
        return true;
    }

private:
    PCMLayout m_Layout;
    uint64_t m_Position = 0;
};

// Vorbis through vorbisfile, reading from memory.
class VorbisDecoder final : public Decoder
{
public:
    VorbisDecoder(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}
    ~VorbisDecoder() override
    {
        // Only a file that vorbisfile opened is cleared. That includes one Open then refused for
        // its shape, because the flag is set before those checks.
        if (m_Open)
            ov_clear(&m_File);
    }
    int Open()
    {
        ov_callbacks callbacks;
        callbacks.read_func = &ReadCallback;
        callbacks.seek_func = &SeekCallback;
        // There is nothing to close, since the bytes belong to the caller.
        callbacks.close_func = nullptr;
        callbacks.tell_func = &TellCallback;
        // The library keeps this pointer and hands it to the callbacks, so the object must not
        // change its address after Open. OpenDecoder creates it on the heap and moves only the
        // owning pointer.
        if (ov_open_callbacks(this, &m_File, nullptr, 0, callbacks) != 0)
            return kKitErrFormat;
        m_Open = true;
        const vorbis_info* info = ov_info(&m_File, -1);
        // The total over all links of the stream needs a seekable source; a negative value is an
        // error code and fails the open.
        const ogg_int64_t total = ov_pcm_total(&m_File, -1);
        if (info == nullptr || info->channels < 1 || info->channels > kMaxChannels || info->rate < 1 ||
            info->rate > kMaxFrequency || total < 0)
            return kKitErrFormat;
        m_Channels = info->channels;
        m_Frequency = int(info->rate);
        m_Length = uint64_t(total);
        return kKitOK;
    }
    size_t Read(float* out, size_t frames) override
    {
        size_t done = 0;
        while (done < frames)
        {
            float** pcm = nullptr;
            // One call may return fewer frames than asked for, hence the loop. The cap of 4096
            // also keeps the request within an int.
            const int want = int(std::min<size_t>(frames - done, 4096));
            const long got = ov_read_float(&m_File, &pcm, want, &m_Section);
            // A hole reports a gap in the data, not the end, so reading goes on with what follows.
            // Zero is the end and other negative values are errors; both return the frames
            // gathered so far.
            if (got == OV_HOLE)
                continue;
            if (got <= 0)
                break;
            const vorbis_info* info = ov_info(&m_File, -1);
            // A chained stream that changes its channel count is cut there.
            if (info == nullptr || info->channels != m_Channels)
                break;
            // Vorbis delivers one array per channel and the output is interleaved. In stereo with
            // 2 frames done, frame 1 of channel 1 goes to (2 + 1) * 2 + 1 = 7.
            for (long f = 0; f < got; ++f)
                for (int c = 0; c < m_Channels; ++c)
                    out[(done + size_t(f)) * size_t(m_Channels) + size_t(c)] = pcm[c][f];
            done += size_t(got);
        }
        return done;
    }
    bool Rewind() override { return ov_raw_seek(&m_File, 0) == 0; }

private:
    static size_t ReadCallback(void* ptr, size_t size, size_t count, void* source)
    {
        auto* self = static_cast<VorbisDecoder*>(source);
        if (size == 0)
            return 0;
        // SeekCallback keeps the position between 0 and the size, so this subtraction cannot wrap.
        // As with fread, the result counts items, not bytes, and is 0 at the end.
        const size_t bytes = std::min(size * count, self->m_Size - self->m_Position);
        if (bytes == 0)
            return 0;
        std::memcpy(ptr, self->m_Bytes + self->m_Position, bytes);
        self->m_Position += bytes;
        return bytes / size;
    }
    static int SeekCallback(void* source, ogg_int64_t offset, int whence)
    {
        auto* self = static_cast<VorbisDecoder*>(source);
        ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(self->m_Position)
                                                                        : ogg_int64_t(self->m_Size);
        const ogg_int64_t target = base + offset;
        // Seeking exactly to the end is allowed, and vorbisfile does so to find the size of the
        // stream. A target outside leaves the position as it was.
        if (target < 0 || target > ogg_int64_t(self->m_Size))
            return -1;
        self->m_Position = size_t(target);
        return 0;
    }
    static long TellCallback(void* source) { return long(static_cast<VorbisDecoder*>(source)->m_Position); }

    const uint8_t* m_Bytes;
    size_t m_Size;
    size_t m_Position = 0;
    OggVorbis_File m_File{};
    bool m_Open = false;
    int m_Section = 0;
};

// MPEG audio through libmpg123, reading from memory; gapless, so the encoder's
// padding is not heard.
class MPEGDecoder final : public Decoder
{
public:
    MPEGDecoder(const uint8_t* bytes, size_t size) : m_Bytes(bytes), m_Size(size) {}
    ~MPEGDecoder() override
    {
        // The handle exists as soon as mpg123_new succeeds, so this also cleans up after an Open
        // that failed later on.
        if (m_Handle != nullptr)
        {
            mpg123_close(m_Handle);
            mpg123_delete(m_Handle);
        }
    }
    int Open()
    {
        static std::once_flag s_Init;
        // The library is set up once per process, even when several threads open decoders at the
        // same time.
        std::call_once(s_Init, [] { mpg123_init(); });
        int error = MPG123_OK;
        m_Handle = mpg123_new(nullptr, &error);
        if (m_Handle == nullptr)
            return kKitErrMemory;
        mpg123_param(m_Handle, MPG123_FLAGS, MPG123_GAPLESS | MPG123_FORCE_FLOAT | MPG123_QUIET, 0.0);
        // Clearing the format table and then allowing only 32-bit float at the listed rates
        // guarantees the sample type that Read writes directly into the caller's float buffer.
        mpg123_format_none(m_Handle);
        for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
            mpg123_format(m_Handle, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
        // The reader callbacks have to be in place before the handle is opened, because opening
        // already reads through them. This object is the source they receive, so it must stay at
        // its address.
        if (mpg123_replace_reader_handle(m_Handle, &ReadCallback, &SeekCallback, nullptr) != MPG123_OK ||
            mpg123_open_handle(m_Handle, this) != MPG123_OK)
            return kKitErrFormat;
        long rate = 0;
        int channels = 0;
        int encoding = 0;
        if (mpg123_getformat(m_Handle, &rate, &channels, &encoding) != MPG123_OK || channels < 1 || channels > 2)
            return kKitErrFormat;
        // The scan goes through all frames, so the length asked for next is counted instead of
        // estimated from the beginning of the data.
        if (mpg123_scan(m_Handle) != MPG123_OK)
            return kKitErrFormat;
        const off_t length = mpg123_length(m_Handle);
        if (length <= 0)
            return kKitErrFormat;
        m_Channels = channels;
        m_Frequency = int(rate);
        m_Length = uint64_t(length);
        return kKitOK;
    }
    size_t Read(float* out, size_t frames) override
    {
        size_t done = 0;
        while (done < frames)
        {
            size_t bytes = 0;
            const size_t want = (frames - done) * size_t(m_Channels) * sizeof(float);
            const int result =
                mpg123_read(m_Handle, reinterpret_cast<unsigned char*>(out + done * size_t(m_Channels)), want, &bytes);
            // Frames are counted before the result is examined, because a call that reports the
            // end or a new format may still have delivered some. For stereo, 4096 bytes are 4096 /
            // 8 = 512 frames.
            done += bytes / (size_t(m_Channels) * sizeof(float));
            // A format notice can come with no bytes at all, so it is handled before the
            // empty-read test below, which would otherwise end the sound early. A changed channel
            // count stops the read, as the caller's buffer is laid out for m_Channels.
            if (result == MPG123_NEW_FORMAT)
            {
                long rate = 0;
                int channels = 0;
                int encoding = 0;
                mpg123_getformat(m_Handle, &rate, &channels, &encoding);
                if (channels != m_Channels)
                    break;
                continue;
            }
            if (result != MPG123_OK || bytes == 0)
                break;
        }
        return done;
    }
    bool Rewind() override { return mpg123_seek(m_Handle, 0, SEEK_SET) >= 0; }

private:
    static mpg123_ssize_t ReadCallback(void* source, void* buffer, size_t count)
    {
        auto* self = static_cast<MPEGDecoder*>(source);
        const size_t bytes = std::min(count, self->m_Size - self->m_Position);
        if (bytes == 0)
            return 0;
        std::memcpy(buffer, self->m_Bytes + self->m_Position, bytes);
        self->m_Position += bytes;
        return mpg123_ssize_t(bytes);
    }
    // Unlike the Vorbis callback, which returns 0 for success, this one must return the new
    // position.
    static off_t SeekCallback(void* source, off_t offset, int whence)
    {
        auto* self = static_cast<MPEGDecoder*>(source);
        const off_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? off_t(self->m_Position) : off_t(self->m_Size);
        const off_t target = base + offset;
        if (target < 0 || target > off_t(self->m_Size))
            return -1;
        self->m_Position = size_t(target);
        return target;
    }

    const uint8_t* m_Bytes;
    size_t m_Size;
    size_t m_Position = 0;
    mpg123_handle* m_Handle = nullptr;
};

// Tracker modules through libopenmpt, rendered as stereo at 44.1 kHz.
class TrackerDecoder final : public Decoder
{
public:
    ~TrackerDecoder() override
    {
        if (m_Module != nullptr)
            openmpt_module_destroy(m_Module);
    }
    int Open(const uint8_t* bytes, size_t size)
    {
        m_Module = openmpt_module_create_from_memory2(bytes, size, &openmpt_log_func_silent, nullptr,
                                                      &openmpt_error_func_ignore, nullptr, nullptr, nullptr, nullptr);
        // A module refused further down is still released, by the destructor.
        if (m_Module == nullptr)
            return kKitErrFormat;
        // Play the song once; the channel decides about looping.
        openmpt_module_set_repeat_count(m_Module, 0);
        const double seconds = openmpt_module_get_duration_seconds(m_Module);
        // Written as a negation so that NaN is refused along with zero and negative durations. The
        // limit of 24 hours also shuts out an infinite duration before it is converted to a frame
        // count.
        if (!(seconds > 0.0) || seconds > 24.0 * 3600.0)
            return kKitErrFormat;
        m_Channels = 2;
        m_Frequency = kRate;
        m_Length = uint64_t(seconds * kRate);
        return kKitOK;
    }
    size_t Read(float* out, size_t frames) override
    {
        // The length is fixed by the duration, so reading stops there even if the module could
        // render more. With 100 frames left, a request for 512 returns 100.
        const size_t count = size_t(std::min<uint64_t>(frames, m_Length - std::min(m_Length, m_Position)));
        size_t done = 0;
        while (done < count)
        {
            const size_t got = openmpt_module_read_interleaved_float_stereo(m_Module, kRate, count - done,
                                                                            out + done * 2);
            if (got == 0)
                break;
            done += got;
        }
        // The song may end a little before its stated duration: pad with silence.
        std::fill(out + done * 2, out + count * 2, 0.0f);
        m_Position += count;
        return count;
    }
    bool Rewind() override
    {
        openmpt_module_set_position_seconds(m_Module, 0.0);
        m_Position = 0;
        return true;
    }

private:
    static constexpr int kRate = 44100;
    openmpt_module* m_Module = nullptr;
    uint64_t m_Position = 0;
};
} // namespace

bool TrackerModulesSupported()
{
    return true;
}

void PrepareTrackerModules()
{
    // The library builds its resampling tables when it is first asked to
    // read a module (some 15 ms), whatever the bytes: a read of a few empty
    // bytes, which no format takes, pays that here instead of in the frame
    // that opens the game's first piece of music. Later calls cost little.
    const uint8_t nothing[64] = {};
    openmpt_module* module = openmpt_module_create_from_memory2(nothing, sizeof nothing, &openmpt_log_func_silent,
                                                                nullptr, &openmpt_error_func_ignore, nullptr,
                                                                nullptr, nullptr, nullptr);
    // Should a module come back after all, it is owned here and has to be freed.
    if (module != nullptr)
        openmpt_module_destroy(module);
}

int OpenDecoder(int type, const uint8_t* bytes, size_t size, const PCMLayout* rawLayout,
                std::unique_ptr<Decoder>& decoder)
{
    // Emptying the result first means that a failure leaves the caller with no decoder, never with
    // the previous one.
    decoder.reset();
    if (bytes == nullptr && size != 0)
        return kKitErrInvalidParam;
    // Data that matches no signature stays unknown and ends in the default case as a format error.
    if (type == kSoundTypeUnknown)
        type = DetectSoundType(bytes, size);
    PCMLayout layout;
    switch (type)
    {
    case kSoundTypeWAV:
    case kSoundTypeAIFF:
    {
        const int result = type == kSoundTypeWAV ? ParseWAV(bytes, size, layout) : ParseAIFF(bytes, size, layout);
        if (result != kKitOK)
            return result;
        decoder = std::make_unique<PCMDecoder>(layout);
        return kKitOK;
    }
    case kSoundTypeRaw:
    {
        // Raw data has no header, so its shape must come from the caller. Only the shape is used:
        // the data pointer and byte count are replaced by the given buffer, cut to whole frames.
        // An empty buffer opens as a sound of length 0.
        if (rawLayout == nullptr || !ValidShape(*rawLayout))
            return kKitErrFormat;
        layout = *rawLayout;
        const size_t frameBytes = size_t(BytesPerSample(layout.format) * layout.channels);
        layout.data = bytes;
        layout.byteCount = size / frameBytes * frameBytes;
        decoder = std::make_unique<PCMDecoder>(layout);
        return kKitOK;
    }
    case kSoundTypeOggVorbis:
    {
        auto vorbis = std::make_unique<VorbisDecoder>(bytes, size);
        const int result = vorbis->Open();
        // Ownership passes on only after a successful open; otherwise the local pointer destroys
        // the half-opened decoder on return. The MPEG and tracker cases follow the same pattern.
        if (result == kKitOK)
            decoder = std::move(vorbis);
        return result;
    }
    case kSoundTypeMPEG:
    case kSoundTypeAudioQueue:
    {
        auto mpeg = std::make_unique<MPEGDecoder>(bytes, size);
        const int result = mpeg->Open();
        if (result == kKitOK)
            decoder = std::move(mpeg);
        return result;
    }
    case kSoundTypeIT:
    case kSoundTypeMOD:
    case kSoundTypeS3M:
    case kSoundTypeXM:
    {
        auto tracker = std::make_unique<TrackerDecoder>();
        const int result = tracker->Open(bytes, size);
        if (result == kKitOK)
            decoder = std::move(tracker);
        return result;
    }
    default:
        return kKitErrFormat;
    }
}
} // namespace audiokit
