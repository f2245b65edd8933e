// Reading a 50 MB LZMA web archive through the web stream (chunks, feeding
// thread, decompression into payload blocks, directory and CRC check) against
// liblzma's raw decoder alone on the same compressed bytes.
#include "Runtime/Download/CompressedFileStream.h"
#include "Runtime/Download/CRC32.h"
#include "Runtime/Download/FileStream.h"
#include "Runtime/Download/NexilWebStream.h"
#include "tests/support/WebArchiveWriter.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <lzma.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// About 64 MiB of payload over a 64-letter alphabet compresses to about 50 MB.
// The smoke run (scripts/bench.sh sets NEXIL_BENCH_SMOKE) takes 256 KiB files:
// making the full archive took most of its time.
constexpr size_t kFileSize = 16u * 1024u * 1024u;
constexpr size_t kSmokeFileSize = 256u * 1024u;
constexpr int kFileCount = 4;
constexpr size_t kDeliveryPiece = 128 * 1024;

struct Archive
{
    std::vector<uint8_t> bytes;
    size_t headerSize = 0;
    uint32_t payloadSize = 0;
    uint32_t crc = 0;
};

const Archive& BenchmarkArchive()
{
    static const Archive s_Archive = [] {
        WebArchiveWriter writer;
        writer.preset = 0;
        uint32_t state = 12345;
        uint32_t crc = CRC32Begin();
        const char* smoke = std::getenv("NEXIL_BENCH_SMOKE");
        const size_t fileSize = smoke != nullptr && std::string(smoke) == "1" ? kSmokeFileSize : kFileSize;
        for (int i = 0; i < kFileCount; ++i)
        {
            std::vector<uint8_t> bytes(fileSize);
            for (uint8_t& byte : bytes)
            {
                state = state * 1103515245u + 12345u;
                byte = uint8_t('0' + (state >> 16) % 64);
            }
            crc = CRC32Update(crc, bytes.data(), bytes.size());
            writer.files.push_back({"CAB-part" + std::to_string(i), std::move(bytes)});
        }
        Archive archive;
        archive.payloadSize = uint32_t(writer.BuildPayload().size());
        archive.bytes = writer.Build();
        ArchiveHeader header;
        NexilWebStream::ParseHeader(header, archive.bytes.data(), archive.bytes.data() + archive.bytes.size());
        archive.headerSize = header.headerSize;
        archive.crc = CRC32End(crc);
        return archive;
    }();
    return s_Archive;
}

void SetCounters(benchmark::State& state, const Archive& archive)
{
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(archive.bytes.size()));
    state.counters["archive_MB"] = double(archive.bytes.size()) / 1e6;
    state.counters["payload_MB"] = double(archive.payloadSize) / 1e6;
}

// Baseline: the raw LZMA1 decoder over the stored payload into one reused
// output buffer, nothing kept.
void BM_LzmaRawDecoderAlone(benchmark::State& state)
{
    const Archive& archive = BenchmarkArchive();
    const uint8_t* stored = archive.bytes.data() + archive.headerSize;
    const size_t storedSize = archive.bytes.size() - archive.headerSize;
    std::vector<uint8_t> output(CompressedFileStream::kOutputBufferSize);
    for (auto _ : state)
    {
        lzma_filter properties = {LZMA_FILTER_LZMA1, nullptr};
        if (lzma_properties_decode(&properties, nullptr, stored, 5) != LZMA_OK)
        {
            state.SkipWithError("properties refused");
            break;
        }
        lzma_options_lzma options = *static_cast<lzma_options_lzma*>(properties.options);
        free(properties.options);
        options.ext_flags = LZMA_LZMA1EXT_ALLOW_EOPM;
        options.ext_size_low = archive.payloadSize;
        options.ext_size_high = 0;
        const lzma_filter filters[] = {{LZMA_FILTER_LZMA1EXT, &options}, {LZMA_VLI_UNKNOWN, nullptr}};
        lzma_stream decoder = LZMA_STREAM_INIT;
        if (lzma_raw_decoder(&decoder, filters) != LZMA_OK)
        {
            state.SkipWithError("decoder refused");
            break;
        }
        decoder.next_in = stored + 13;
        decoder.avail_in = storedSize - 13;
        size_t produced = 0;
        lzma_ret result = LZMA_OK;
        while (result == LZMA_OK)
        {
            decoder.next_out = output.data();
            decoder.avail_out = output.size();
            result = lzma_code(&decoder, LZMA_RUN);
            produced += output.size() - decoder.avail_out;
        }
        lzma_end(&decoder);
        if (result != LZMA_STREAM_END || produced != archive.payloadSize)
            state.SkipWithError("raw decoding failed");
        benchmark::DoNotOptimize(output.data());
    }
    SetCounters(state, archive);
}
BENCHMARK(BM_LzmaRawDecoderAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The archive delivered in 128 KiB pieces to a web stream with an expected
// CRC, until the stream is done and its four files are listed.
void BM_WebStreamReadsArchive(benchmark::State& state)
{
    const Archive& archive = BenchmarkArchive();
    for (auto _ : state)
    {
        NexilWebStream* stream = NexilWebStream::Create(nullptr, 0, archive.crc);
        stream->Retain();
        for (size_t offset = 0; offset < archive.bytes.size(); offset += kDeliveryPiece)
        {
            const size_t size = std::min(kDeliveryPiece, archive.bytes.size() - offset);
            stream->AppendData(archive.bytes.data() + offset, uint32_t(size), offset + size == archive.bytes.size());
        }
        stream->WaitForThread();
        if (stream->HasFailed() || !stream->IsDone() || stream->GetFileStream()->GetFiles().size() != kFileCount)
            state.SkipWithError(stream->GetError());
        stream->Release();
    }
    SetCounters(state, archive);
}
BENCHMARK(BM_WebStreamReadsArchive)->Unit(benchmark::kMillisecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_WebStreamReadsArchive, BM_LzmaRawDecoderAlone);

// The file stream alone, fed on the calling thread: the cost of the blocks,
// the directory and the CRC without the chunks and the feeding thread.
void BM_CompressedFileStreamAlone(benchmark::State& state)
{
    const Archive& archive = BenchmarkArchive();
    const uint8_t* stored = archive.bytes.data() + archive.headerSize;
    const size_t storedSize = archive.bytes.size() - archive.headerSize;
    for (auto _ : state)
    {
        CompressedFileStreamMemory stream;
        stream.SetExpectedCRC(archive.crc);
        for (size_t offset = 0; offset < storedSize; offset += kDeliveryPiece)
            stream.FeedData(stored + offset, uint32_t(std::min(kDeliveryPiece, storedSize - offset)));
        stream.Finish();
        if (stream.HasError() || stream.GetFiles().size() != kFileCount)
            state.SkipWithError("file stream failed");
    }
    SetCounters(state, archive);
}
BENCHMARK(BM_CompressedFileStreamAlone)->Unit(benchmark::kMillisecond)->UseRealTime();
NEXIL_BENCHMARK_BASELINE(BM_CompressedFileStreamAlone, BM_LzmaRawDecoderAlone);
} // namespace

BENCHMARK_MAIN();
