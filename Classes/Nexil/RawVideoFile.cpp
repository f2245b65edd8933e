/*
 * Decodes and encodes the raw video format. Decoding reads the header, checks its fields against
 * each other and the total size against the bytes left, and only then allocates and fills the
 * frames and audio track IDs. Encoding writes the same fields in the same order, so a change to
 * one side needs the matching change to the other.
 */
#include "Classes/Nexil/RawVideoFile.h"

#include <cstring>

namespace
{
constexpr size_t kBytesPerPixel = 4;
// Far more than any fixture; bounds what a corrupt header can make us allocate.
constexpr uint64_t kMaxFrameBytes = uint64_t(64) * 1024 * 1024;

// Reads forward through a byte vector it does not own, which must outlive it. A read that asks for
// more than is left fails without moving the position.
class ByteReader
{
public:
    explicit ByteReader(const std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}

    uint64_t left() const { return m_Bytes.size() - m_Position; }
    bool read(void* out, uint64_t size)
    {
        // Compared with what is left, not by adding to the position, so a huge size cannot wrap
        // around.
        if (size > left())
            return false;
        // An empty destination may be a null pointer, which memcpy never takes.
        if (size == 0)
            return true;
        std::memcpy(out, m_Bytes.data() + m_Position, size_t(size));
        m_Position += size_t(size);
        return true;
    }
    template <class T>
    bool read(T* value)
    {
        uint8_t raw[sizeof(T)];
        if (!read(raw, sizeof(T)))
            return false;
        // The first byte is the lowest: 1E 00 00 00 gives 30. The copy below takes the low bytes
        // of bits, which relies on a little-endian host.
        uint64_t bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            bits |= uint64_t(raw[i]) << (8 * i);
        std::memcpy(value, &bits, sizeof(T));
        return true;
    }

private:
    const std::vector<uint8_t>& m_Bytes;
    size_t m_Position = 0;
};

template <class T>
void Write(std::vector<uint8_t>& out, T value)
{
    uint64_t bits = 0;
    // Takes the value's bit pattern, so signed values keep their two's complement form; this too
    // relies on a little-endian host.
    std::memcpy(&bits, &value, sizeof(T));
    for (size_t i = 0; i < sizeof(T); ++i)
        out.push_back(uint8_t(bits >> (8 * i)));
}
} // namespace

bool DecodeRawVideo(const std::vector<uint8_t>& bytes, VideoContent* content)
{
    ByteReader reader(bytes);
    char magic[4];
    uint32_t videoTracks = 0;
    uint32_t audioTracks = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t timescale = 0;
    int64_t duration = 0;
    uint32_t frameCount = 0;
    if (!reader.read(magic, sizeof(magic)) || std::memcmp(magic, kRawVideoMagic, sizeof(magic)) != 0 ||
        !reader.read(&videoTracks) || !reader.read(&audioTracks) || !reader.read(&width) || !reader.read(&height) ||
        !reader.read(&timescale) || !reader.read(&duration) || !reader.read(&frameCount))
        return false;
    // Times store the timescale as a signed 32-bit number, so larger values are refused.
    if (videoTracks > 1 || timescale == 0 || timescale > uint32_t(INT32_MAX))
        return false;
    if (videoTracks == 0 && (width != 0 || height != 0 || frameCount != 0))
        return false;
    // A picture track has a picture: a zero side would give frames of no pixels
    // that every consumer of the frames would have to special-case.
    if (videoTracks == 1 && (width == 0 || height == 0))
        return false;
    const uint64_t frameBytes = uint64_t(width) * uint64_t(height) * kBytesPerPixel;
    if (frameBytes > kMaxFrameBytes)
        return false;
    const uint64_t recordBytes = sizeof(int64_t) + frameBytes;
    // One 2 x 2 track with 3 frames and 1 audio track needs 3 * (8 + 16) + 4 = 76 bytes. Because
    // this is checked up front, the reads below cannot run short and their results are not tested.
    if (uint64_t(frameCount) * recordBytes + uint64_t(audioTracks) * sizeof(int32_t) > reader.left())
        return false;

    // Filled separately and moved out at the end, so the caller's content stays untouched on
    // failure.
    VideoContent decoded;
    decoded.hasVideoTrack = videoTracks == 1;
    decoded.width = width;
    decoded.height = height;
    decoded.duration = MakeMediaTime(duration, int32_t(timescale));
    decoded.frames.resize(frameCount);
    for (VideoContent::Frame& frame : decoded.frames)
    {
        int64_t time = 0;
        reader.read(&time);
        frame.presentationTime = MakeMediaTime(time, int32_t(timescale));
        frame.bgra.resize(size_t(frameBytes));
        reader.read(frame.bgra.data(), frameBytes);
    }
    decoded.audioTrackIDs.resize(audioTracks);
    for (int32_t& id : decoded.audioTrackIDs)
        reader.read(&id);
    // Bytes after the last track ID make the file invalid.
    if (reader.left() != 0)
        return false;
    *content = std::move(decoded);
    return true;
}

std::vector<uint8_t> EncodeRawVideo(const VideoContent& content)
{
    std::vector<uint8_t> out(kRawVideoMagic, kRawVideoMagic + sizeof(kRawVideoMagic));
    Write<uint32_t>(out, content.hasVideoTrack ? 1 : 0);
    Write<uint32_t>(out, uint32_t(content.audioTrackIDs.size()));
    Write<uint32_t>(out, content.width);
    Write<uint32_t>(out, content.height);
    // The duration's timescale is the only one stored, so frame times must use it too: a frame at
    // 15/30 written under timescale 60 would come back as 15/60.
    Write<uint32_t>(out, uint32_t(content.duration.timescale));
    Write<int64_t>(out, content.duration.value);
    Write<uint32_t>(out, uint32_t(content.frames.size()));
    for (const VideoContent::Frame& frame : content.frames)
    {
        Write<int64_t>(out, frame.presentationTime.value);
        // Pixels go out as they are, without a length; each frame must hold exactly width * height
        // * 4 bytes or the result will not decode properly.
        out.insert(out.end(), frame.bgra.begin(), frame.bgra.end());
    }
    for (int32_t id : content.audioTrackIDs)
        Write<int32_t>(out, id);
    return out;
}
