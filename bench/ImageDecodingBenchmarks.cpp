// Decoding a 2048x2048 PNG and JPEG into a texture against libpng and libjpeg
// reading the same files straight into a buffer with the same transforms.
#include "Runtime/graphics/textures/ImageFileCodecs.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "bench/BenchmarkBaseline.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"
#include "tests/Runtime/graphics/textures/ImageFileFixtures.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace
{
// Four benchmarks time decoding, two through the engine and two through the libraries directly.
// The encoded files are built on first call and kept in statics, and each benchmark fetches its
// file before its loop, so encoding stays out of the timings. The engine pair shares one texture,
// while each library benchmark fills its own preallocated buffer with rows placed bottom up. All
// four count pixels as items, so their rates compare directly.
constexpr int kSide = 2048;

const std::vector<std::uint8_t>& PNGFile()
{
    static const std::vector<std::uint8_t> file = [] {
        std::vector<std::uint8_t> rgba(size_t(kSide) * kSide * 4);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
            {
                // Widening to size_t first keeps the offset from overflowing int if kSide grows;
                // at 2048 the whole image is 16,777,216 bytes.
                std::uint8_t* p = rgba.data() + (size_t(y) * kSide + size_t(x)) * 4;
                p[0] = std::uint8_t(x);
                p[1] = std::uint8_t(y);
                // The cast keeps the low eight bits. At x = 10, y = 3 this is (70 + 39) ^ 1 = 108,
                // and the pixel becomes 10, 3, 108, 255.
                p[2] = std::uint8_t((x * 7 + y * 13) ^ (x >> 3));
                p[3] = 255;
            }
        return MakePNG(kSide, kSide, PngKind::RGBA, rgba);
    }();
    return file;
}

const std::vector<std::uint8_t>& JPEGFile()
{
    static const std::vector<std::uint8_t> file = MakeJPEG(kSide, kSide, false, false);
    return file;
}

// One texture of the image's size and format, so each decode fills it in place.
Texture2D& BenchTexture()
{
    // Static, because SetGfxDevice is handed its address and the texture made below outlives this
    // call.
    static TestGfxDevice device;
    static Texture2D* texture = [] {
        // The texture is produced by class ID, so the registry and both classes are set up before
        // Produce runs.
        InitializeObjectRegistry();
        Texture::ClassRegistrationStub();
        Texture2D::ClassRegistrationStub();
        Object::RegisterAllClasses();
        SetGfxDevice(&device);
        return static_cast<Texture2D*>(
            Object::Produce(Texture2D::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
    }();
    return *texture;
}

void BM_EngineDecodePNG(benchmark::State& state)
{
    const std::vector<std::uint8_t>& file = PNGFile();
    Texture2D& texture = BenchTexture();
    for (auto _ : state)
    {
        const bool ok = DecodePNGIntoTexture(texture, file.data(), file.size());
        benchmark::DoNotOptimize(ok);
    }
    // The product starts from the 64-bit iteration count; in int, 512 iterations of 4,194,304
    // pixels would already overflow.
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// A cursor over a file in memory that it does not own; next and left move together.
struct PNGReader
{
    const std::uint8_t* next;
    size_t left;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count)
{
    // libpng expects exactly count bytes and has no short-read result, so running out goes through
    // png_error, which does not return. With 3 bytes left and 4 wanted, nothing is copied.
    auto* reader = static_cast<PNGReader*>(png_get_io_ptr(png));
    if (count > reader->left)
        png_error(png, "short");
    std::memcpy(out, reader->next, count);
    reader->next += count;
    reader->left -= count;
}

void BM_LibpngDecodePNG(benchmark::State& state)
{
    const std::vector<std::uint8_t>& file = PNGFile();
    std::vector<std::uint8_t> pixels(size_t(kSide) * kSide * 4);
    std::vector<png_bytep> rows(kSide);
    // File row 0 lands in the last buffer row, at byte 2047 * 8192 = 16,769,024, and row 2047 at
    // byte 0.
    for (int y = 0; y < kSide; ++y)
        rows[size_t(y)] = pixels.data() + size_t(kSide - 1 - y) * kSide * 4;
    for (auto _ : state)
    {
        PNGReader reader{file.data(), file.size()};
        png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(png);
        // A libpng error jumps back here with a nonzero value, skips the block and still reaches
        // the destroy call. The png and info pointers are set before setjmp and unchanged after
        // it, so they stay valid there.
        if (setjmp(png_jmpbuf(png)) == 0)
        {
            png_set_read_fn(png, &reader, &ReadBytes);
            png_read_info(png, info);
            png_set_strip_16(png);
            png_set_packing(png);
            // Moves alpha to the front: 10, 3, 108, 255 is written as 255, 10, 3, 108. Transforms
            // must be requested before png_read_update_info, which applies them to the row layout.
            png_set_swap_alpha(png);
            png_read_update_info(png, info);
            png_read_image(png, rows.data());
            png_read_end(png, nullptr);
        }
        png_destroy_read_struct(&png, &info, nullptr);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_EngineDecodeJPEG(benchmark::State& state)
{
    const std::vector<std::uint8_t>& file = JPEGFile();
    Texture2D& texture = BenchTexture();
    for (auto _ : state)
    {
        const bool ok = DecodeJPEGIntoTexture(texture, file.data(), file.size());
        benchmark::DoNotOptimize(ok);
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_LibjpegDecodeJPEG(benchmark::State& state)
{
    const std::vector<std::uint8_t>& file = JPEGFile();
    std::vector<std::uint8_t> pixels(size_t(kSide) * kSide * 3);
    for (auto _ : state)
    {
        jpeg_decompress_struct info;
        jpeg_error_mgr error;
        // The error manager has to be in place before jpeg_create_decompress, which may already
        // report through it.
        info.err = jpeg_std_error(&error);
        jpeg_create_decompress(&info);
        // libjpeg reads from this memory without copying it, so the file must outlive the decode;
        // it is a static.
        jpeg_mem_src(&info, file.data(), file.size());
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height)
        {
            // Computed before the read, which advances output_scanline. Scanline 0 goes to byte
            // 2047 * 6144 = 12,576,768, the last row.
            JSAMPROW row = pixels.data() + size_t(kSide - 1 - int(info.output_scanline)) * kSide * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}
} // namespace

BENCHMARK(BM_EngineDecodePNG)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibpngDecodePNG)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineDecodeJPEG)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LibjpegDecodeJPEG)->Unit(benchmark::kMillisecond);
NEXIL_BENCHMARK_BASELINE(BM_EngineDecodePNG, BM_LibpngDecodePNG);
NEXIL_BENCHMARK_BASELINE(BM_EngineDecodeJPEG, BM_LibjpegDecodeJPEG);

BENCHMARK_MAIN();
