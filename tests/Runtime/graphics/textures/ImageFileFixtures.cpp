/*
 * Builds PNG and JPEG files in memory with libpng and libjpeg, and unpacks PNG files back into raw
 * samples for comparison. libpng reaches the byte vectors through small callbacks that find their
 * target behind its I/O pointer. Its errors jump back to the setjmp point of the running function,
 * which frees the libpng structures and returns an empty vector. jpeglib.h uses FILE and size_t
 * without declaring them, so <cstdio> has to come before it.
 */
#include "tests/Runtime/graphics/textures/ImageFileFixtures.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace
{
// libpng hands over the file in pieces, and the vector grows with each one.
void Append(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}
// Nothing is buffered here, but the callback must exist: given a null flush function, libpng falls
// back to its own, which treats the I/O pointer as a FILE.
void NoFlush(png_structp) {}

// A cursor over bytes it does not own; the vector must outlive the read.
struct Reader
{
    const std::vector<std::uint8_t>* bytes;
    size_t position;
};
// png_error does not return but jumps to the setjmp point in ReadPNGRowsTopDown, so the copy never
// runs past the end of the data.
void Read(png_structp png, png_bytep out, png_size_t count)
{
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (reader->position + count > reader->bytes->size())
        png_error(png, "short");
    std::memcpy(out, reader->bytes->data() + reader->position, count);
    reader->position += count;
}
} // namespace

// samples must hold width * height * channels bytes; the size is not checked. channels counts
// bytes per pixel here, hence 2 for 16-bit grey, which is a single PNG channel.
std::vector<std::uint8_t> MakePNG(int width, int height, PngKind kind, const std::vector<std::uint8_t>& samples)
{
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, &Append, &NoFlush);
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA, depth = 8, channels = 4;
    int interlace = PNG_INTERLACE_NONE;
    switch (kind)
    {
    case PngKind::RGBA:
        break;
    case PngKind::PaletteWithTRNS:
        colorType = PNG_COLOR_TYPE_PALETTE;
        channels = 1;
        break;
    case PngKind::Grey16:
        colorType = PNG_COLOR_TYPE_GRAY;
        depth = 16;
        channels = 2;
        break;
    case PngKind::InterlacedRGB:
        colorType = PNG_COLOR_TYPE_RGB;
        channels = 3;
        interlace = PNG_INTERLACE_ADAM7;
        break;
    }
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), depth, colorType, interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette and its alpha values have to be set before png_write_info, which writes the
    // chunks that precede the pixels.
    if (kind == PngKind::PaletteWithTRNS)
    {
        png_color palette[2] = {{0, 0, 0}, {0, 255, 0}};
        png_set_PLTE(png, info, palette, 2);
        png_byte alpha[2] = {255, 40};
        png_set_tRNS(png, info, alpha, 2, nullptr);
    }
    png_write_info(png, info);
    // Gives 7 for Adam7 and 1 otherwise. The full set of rows is passed in every pass, and libpng
    // picks the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    std::vector<png_bytep> rows(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
        rows[size_t(y)] = const_cast<png_bytep>(samples.data()) + size_t(y) * size_t(width) * size_t(channels);
    for (int pass = 0; pass < passes; ++pass)
        png_write_rows(png, rows.data(), png_uint_32(height));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<std::uint8_t> MakeJPEG(int width, int height, bool grey, bool progressive)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    // The error manager must be in place before jpeg_create_compress, which may already report
    // errors. The standard one ends the process on a fatal error.
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and may replace it as the file grows, so pointer and size are
    // final only after jpeg_finish_compress. The caller has to free it.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = grey ? 1 : 3;
    info.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, so they come after it and before the quality.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    if (progressive)
        jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * size_t(info.input_components));
    while (info.next_scanline < info.image_height)
    {
        const int y = int(info.next_scanline);
        // With height 8, row 0 gives 255, row 3 gives 255 - 765 / 7 = 146 and row 7 gives 0. A
        // height of 1 would divide by zero and takes 255 instead.
        const JSAMPLE value = JSAMPLE(height > 1 ? 255 - y * 255 / (height - 1) : 255);
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = value;
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    free(buffer);
    return out;
}

// No conversion is requested, so the samples come back as the file stores them. If the header
// cannot be read, channels keeps the caller's value.
std::vector<std::uint8_t> ReadPNGRowsTopDown(const std::vector<std::uint8_t>& bytes, int& channels)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> pixels;
    Reader reader{&bytes, 0};
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return {};
    }
    png_set_read_fn(png, &reader, &Read);
    png_read_info(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    channels = png_get_channels(png, info);
    const size_t rowBytes = png_get_rowbytes(png, info);
    pixels.resize(rowBytes * height);
    for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, pixels.data() + y * rowBytes, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}

// A file that cannot be opened gives an empty vector.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}
