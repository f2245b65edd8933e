// gzip and gunzip of 10 MB through the game's CompressHelper against zlib
// called from C on the same bytes (the same generator on both sides), in
// milliseconds per 10 MB. The text gunzip also decodes 10 MB of UTF-8 into a
// string, which zlib does not; the bytes gunzip is the like-for-like pair.

#include "bench/ManagedBenchmarkMain.h"
#include "bench/ManagedSteps.h"
#include "bench/BenchmarkBaseline.h"

#include <benchmark/benchmark.h>
#include <mono/metadata/class.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Times gzip and gunzip of one generated text, through managed methods found by name and through
// zlib called directly. The managed benchmarks hand a method to the step runner, with one pass per
// step. The zlib ones loop here over Gzip and Gunzip, with their input prepared before timing.
// Both managed gunzip benchmarks share the single zlib gunzip as their baseline.
constexpr size_t kTextBytes = 10 * 1024 * 1024;
// gzip framing in zlib's window bits.
constexpr int kGzipWindowBits = 15 + 16;

// Handed to the benchmark runner in main, so methods are looked up inside the benchmark bodies and
// not during static initialisation.
MonoImage* s_Image = nullptr;

// Finds a method taking one parameter, or gives null when the class or the method is missing.
MonoMethod* Method(const char* name)
{
    MonoClass* klass = mono_class_from_name(s_Image, "GameFramework.Benchmarks", "CompressionBenchmarks");
    return klass != nullptr ? mono_class_get_method_from_name(klass, name, 1) : nullptr;
}

// Made once from a fixed seed, so every run compresses the same bytes. Changing the seed, the
// record format or the step of x changes the data and breaks the match with the managed generator.
const std::string& Text()
{
    static const std::string text = [] {
        std::string out;
        // The loop may pass the target by part of one record, which is shorter than 64 bytes, so
        // the string never has to grow.
        out.reserve(kTextBytes + 64);
        uint32_t x = 12345;
        char record[64];
        for (int i = 0; out.size() < kTextBytes; i++)
        {
            // Unsigned overflow wraps and is part of the generator. For i = 0, x becomes
            // 3554416254, x >> 16 is 54236, and the record is {"id":0,"lv":36}, with its closing
            // comma.
            x = x * 1103515245u + 12345u;
            int length = std::snprintf(record, sizeof(record), "{\"id\":%d,\"lv\":%u},", i, (x >> 16) % 100u);
            out.append(record, static_cast<size_t>(length));
        }
        // Cuts to the exact size, which may fall in the middle of a record.
        out.resize(kTextBytes);
        return out;
    }();
    return text;
}

std::vector<unsigned char> Gzip(const std::string& text)
{
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings given to deflateInit2, so it is asked for afterwards. A
    // buffer this large lets a single deflate call with Z_FINISH complete the stream.
    std::vector<unsigned char> out(deflateBound(&stream, text.size()));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string Gunzip(const std::vector<unsigned char>& gzip)
{
    z_stream stream{};
    inflateInit2(&stream, kGzipWindowBits);
    std::string out;
    unsigned char step[4096];
    stream.next_in = const_cast<Bytef*>(gzip.data());
    stream.avail_in = static_cast<uInt>(gzip.size());
    int status = Z_OK;
    // Z_STREAM_END ends the loop normally, and any error code ends it too. Damaged or truncated
    // input therefore returns only what was decoded so far, and the caller has to check the
    // length.
    while (status == Z_OK)
    {
        stream.next_out = step;
        stream.avail_out = sizeof(step);
        status = inflate(&stream, Z_NO_FLUSH);
        // Only the filled part of the buffer is taken, as the last step is usually short.
        out.append(reinterpret_cast<char*>(step), sizeof(step) - stream.avail_out);
    }
    inflateEnd(&stream);
    return out;
}

void BM_GzipTenMegabytes_CompressHelper(benchmark::State& state)
{
    RunManagedSteps(state, Method("GzipText"), 1);
}
BENCHMARK(BM_GzipTenMegabytes_CompressHelper)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_GzipTenMegabytes_CompressHelper, BM_GzipTenMegabytes_Zlib);

void BM_GzipTenMegabytes_Zlib(benchmark::State& state)
{
    const std::string& text = Text();
    for (auto _ : state)
        benchmark::DoNotOptimize(Gzip(text).size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GzipTenMegabytes_Zlib)->Unit(benchmark::kMillisecond);

void BM_GunzipTenMegabytes_CompressHelper(benchmark::State& state)
{
    RunManagedSteps(state, Method("GunzipText"), 1);
}
BENCHMARK(BM_GunzipTenMegabytes_CompressHelper)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_GunzipTenMegabytes_CompressHelper, BM_GunzipTenMegabytes_Zlib);

void BM_GunzipBytesTenMegabytes_CompressHelper(benchmark::State& state)
{
    RunManagedSteps(state, Method("GunzipTextBytes"), 1);
}
BENCHMARK(BM_GunzipBytesTenMegabytes_CompressHelper)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_GunzipBytesTenMegabytes_CompressHelper, BM_GunzipTenMegabytes_Zlib);

void BM_GunzipTenMegabytes_Zlib(benchmark::State& state)
{
    const std::vector<unsigned char> gzip = Gzip(Text());
    for (auto _ : state)
    {
        std::string text = Gunzip(gzip);
        if (text.size() != kTextBytes)
            state.SkipWithError("zlib did not give the text back");
        benchmark::DoNotOptimize(text.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GunzipTenMegabytes_Zlib)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // The paths measured reach no internal call.
    return RunManagedBenchmarkMain(argc, argv, NEXIL_BENCHMARK_ASSEMBLY, nullptr, s_Image);
}
