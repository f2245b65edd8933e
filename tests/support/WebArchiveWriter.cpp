/*
 * Builds web archives in memory: a header followed by a payload, stored plain or LZMA-compressed.
 * The payload is a directory of names, offsets and sizes, then the file bytes at aligned offsets;
 * ArchiveFileOffsets supplies the offsets for both parts. Build makes the payload first, because
 * the header records its plain and stored sizes. Optional members replace single computed values,
 * so an archive can be made to disagree with its own content.
 */
#include "tests/support/WebArchiveWriter.h"

#include <lzma.h>

#include <algorithm>
#include <stdexcept>

namespace
{
constexpr uint32_t kLevelBlockKeptValue = 0;

// Most significant byte first: 0x01020304 is appended as 01 02 03 04.
void Append32(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

// No length is written; the zero byte alone ends the string, so a zero inside the text would cut
// it short for a reader.
void AppendString(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}
} // namespace

uint32_t AlignArchiveOffset(uint32_t offset)
{
    // Rounds up by integer division. With an alignment of 4, 13 becomes (13 + 3) / 4 * 4 = 16, and
    // 16 stays 16.
    return (offset + kArchiveFileAlignment - 1) / kArchiveFileAlignment * kArchiveFileAlignment;
}

std::vector<uint32_t> ArchiveFileOffsets(const std::vector<WebArchiveFile>& files)
{
    // Has to match what BuildArchiveDirectory writes: 4 bytes for the count, then for each file
    // its name, a zero byte and two 32-bit values. One file named "a" gives 4 + 1 + 1 + 8 = 14.
    uint32_t directorySize = 4;
    for (const WebArchiveFile& file : files)
        directorySize += uint32_t(file.name.size()) + 1 + 8;
    std::vector<uint32_t> offsets;
    uint32_t offset = AlignArchiveOffset(directorySize);
    for (const WebArchiveFile& file : files)
    {
        offsets.push_back(offset);
        // An empty file takes no room, so the file after it gets the same offset.
        offset = AlignArchiveOffset(offset + uint32_t(file.bytes.size()));
    }
    return offsets;
}

std::vector<uint8_t> BuildArchiveDirectory(const std::vector<WebArchiveFile>& files)
{
    const std::vector<uint32_t> offsets = ArchiveFileOffsets(files);
    std::vector<uint8_t> out;
    Append32(out, uint32_t(files.size()));
    for (size_t i = 0; i < files.size(); ++i)
    {
        AppendString(out, files[i].name);
        Append32(out, offsets[i]);
        Append32(out, uint32_t(files[i].bytes.size()));
    }
    return out;
}

// Writes the 13-byte header by hand and appends a raw LZMA1 stream. announcedSize goes only into
// the header, while the encoder works from the real size, so the two may differ. Throws
// std::runtime_error when liblzma reports a failure.
std::vector<uint8_t> EncodeLzmaAlone(const std::vector<uint8_t>& bytes, bool endMarker, uint32_t dictionarySize,
                                     uint64_t announcedSize, uint32_t preset)
{
    lzma_options_lzma options;
    if (lzma_lzma_preset(&options, preset) != 0)
        throw std::runtime_error("lzma preset");
    options.dict_size = dictionarySize;
    // Without an end marker the encoder needs the exact size.
    options.ext_flags = 0;
    options.ext_size_low = uint32_t(bytes.size());
    options.ext_size_high = uint32_t(uint64_t(bytes.size()) >> 32);
    // As a raw encoder, plain LZMA1 ends its stream with an end marker. LZMA1EXT with ext_flags 0
    // leaves the marker out and relies on the size set above.
    const lzma_filter filters[] = {{endMarker ? LZMA_FILTER_LZMA1 : LZMA_FILTER_LZMA1EXT, &options},
                                   {LZMA_VLI_UNKNOWN, nullptr}};

    // One properties byte, four bytes of dictionary size and eight of uncompressed size.
    std::vector<uint8_t> out(13);
    lzma_filter propertiesFilter = filters[0];
    propertiesFilter.id = LZMA_FILTER_LZMA1;
    if (lzma_properties_encode(&propertiesFilter, out.data()) != LZMA_OK)
        throw std::runtime_error("lzma properties");
    // Least significant byte first, unlike the archive's own fields: 300 is stored as 2C 01 and
    // six zero bytes.
    for (int i = 0; i < 8; ++i)
        out[5 + size_t(i)] = uint8_t(announcedSize >> (8 * i));

    lzma_stream stream = LZMA_STREAM_INIT;
    if (lzma_raw_encoder(&stream, filters) != LZMA_OK)
        throw std::runtime_error("lzma encoder");
    stream.next_in = bytes.data();
    stream.avail_in = bytes.size();
    std::vector<uint8_t> buffer(1 << 16);
    // All input is handed over at once with LZMA_FINISH, so the further rounds only drain output,
    // up to 64 KiB at a time.
    for (;;)
    {
        stream.next_out = buffer.data();
        stream.avail_out = buffer.size();
        const lzma_ret result = lzma_code(&stream, LZMA_FINISH);
        // Taken before the result is checked, since the call that returns LZMA_STREAM_END can also
        // deliver the last bytes.
        out.insert(out.end(), buffer.data(), buffer.data() + (buffer.size() - stream.avail_out));
        if (result == LZMA_STREAM_END)
            break;
        if (result != LZMA_OK)
        {
            // lzma_stream has no destructor, so its memory must be released before the exception
            // leaves.
            lzma_end(&stream);
            throw std::runtime_error("lzma encode");
        }
    }
    lzma_end(&stream);
    return out;
}

std::vector<uint8_t> WebArchiveWriter::BuildPayload() const
{
    // A directory set by the caller replaces only the directory bytes; the files are still placed
    // by the computed offsets.
    std::vector<uint8_t> payload = directory ? *directory : BuildArchiveDirectory(files);
    const std::vector<uint32_t> offsets = ArchiveFileOffsets(files);
    for (size_t i = 0; i < files.size(); ++i)
    {
        // Fills the gap up to the file's offset with zeros. The max keeps resize from shrinking
        // the payload: a custom directory longer than the first offset stays whole, and the file
        // bytes then follow it.
        payload.resize(std::max<size_t>(payload.size(), offsets[i]), 0);
        payload.insert(payload.end(), files[i].bytes.begin(), files[i].bytes.end());
    }
    return payload;
}

std::vector<uint8_t> WebArchiveWriter::BuildStoredPayload() const
{
    const std::vector<uint8_t> payload = BuildPayload();
    if (!compressed)
        return payload;
    return EncodeLzmaAlone(payload, endMarker, dictionarySize, announcedPayloadSize.value_or(payload.size()), preset);
}

std::vector<uint8_t> WebArchiveWriter::BuildHeader(uint32_t storedPayloadSize, uint32_t payloadSize) const
{
    // With no level ends given, one block covers the whole payload, unless noLevelBlocks asks for
    // a count of 0.
    const std::vector<uint32_t> ends =
        levelEnds.empty() && !noLevelBlocks ? std::vector<uint32_t>{payloadSize} : levelEnds;
    std::vector<uint8_t> fields;
    AppendString(fields, compressed ? "NexilWeb" : "NexilRaw");
    Append32(fields, formatVersion);
    AppendString(fields, versionString1);
    AppendString(fields, versionString2);
    Append32(fields, value5);
    const size_t headerSizeAt = fields.size();
    // A placeholder: the header's size is known only once all fields are in, so it is written over
    // these four bytes below.
    Append32(fields, 0);
    Append32(fields, levelsNeeded);
    Append32(fields, uint32_t(ends.size()));
    for (uint32_t end : ends)
    {
        Append32(fields, kLevelBlockKeptValue);
        Append32(fields, end);
    }
    const size_t completeSizeAt = fields.size();
    // Version 2 adds one 32-bit field and version 3 a second, which stays 0. Both count towards
    // the header size.
    if (formatVersion >= 2)
        Append32(fields, 0);
    if (formatVersion >= 3)
        Append32(fields, 0);

    const uint32_t size = headerSize.value_or(uint32_t(fields.size()));
    for (int i = 0; i < 4; ++i)
        fields[headerSizeAt + size_t(i)] = uint8_t(size >> (24 - 8 * i));
    if (formatVersion >= 2)
    {
        // Header plus payload as stored, so for a compressed archive the compressed size counts.
        const uint32_t complete = completeSize.value_or(uint32_t(fields.size()) + storedPayloadSize);
        for (int i = 0; i < 4; ++i)
            fields[completeSizeAt + size_t(i)] = uint8_t(complete >> (24 - 8 * i));
    }
    return fields;
}

std::vector<uint8_t> WebArchiveWriter::Build() const
{
    const std::vector<uint8_t> payload = BuildPayload();
    const std::vector<uint8_t> stored =
        compressed ? EncodeLzmaAlone(payload, endMarker, dictionarySize, announcedPayloadSize.value_or(payload.size()), preset)
                   : payload;
    std::vector<uint8_t> archive = BuildHeader(uint32_t(stored.size()), uint32_t(payload.size()));
    archive.insert(archive.end(), stored.begin(), stored.end());
    return archive;
}
