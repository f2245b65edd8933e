/*
 * Turns PNG data into ARGB32 pixels and images back into PNG data through libpng. Decoding checks
 * the signature, lets StartPNG read the header and set the conversions, asks the target for a
 * buffer of that size and then lets ReadPNGRows fill it. Encoding copies the source into a format
 * libpng can write and collects the output in a vector, which can then go to a file in one write.
 * Both directions list the rows in reverse, since images here keep their bottom row first.
 */
#include "Runtime/graphics/image/Image.h"
#include "Runtime/graphics/textures/ImageFileCodecs.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>

// Library errors long-jump back into the function that set the recovery
// point. Only plain C state lives in those functions between setjmp and the
// library calls, so a jump skips no destructor.
namespace
{
// At four bytes a pixel the largest picture takes 10000 * 10000 * 4 = 400,000,000 bytes, which
// still fits an int.
constexpr int kMaxDecodedSide = 10000;
constexpr std::size_t kPNGSignatureSize = 8;
constexpr std::size_t kEncodeReserve = 4096;
constexpr double kScreenGamma = 2.0;

struct PNGMemorySource
{
    const std::uint8_t* next;
    std::size_t left;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<PNGMemorySource*>(png_get_io_ptr(png));
    // With 4 bytes left and 10 asked for, 4 are copied and the error below ends the decode.
    const std::size_t copied = count < source->left ? count : source->left;
    std::memcpy(out, source->next, copied);
    source->next += copied;
    source->left -= copied;
    // What the library asked for beyond the data would be read uninitialised.
    if (copied < count)
        png_error(png, "Read past the end of the PNG data");
}

void IgnoreWarning(png_structp, png_const_charp) {}

// Plain C state of one decode.
struct PNGDecode
{
    png_structp png;
    png_infop info;
    // libpng keeps a pointer to this member, so the struct must stay in place until the read
    // struct is destroyed.
    PNGMemorySource source;
    png_uint_32 width;
    png_uint_32 height;
    int passes;
};

bool StartPNG(PNGDecode& decode)
{
    // The null error handler leaves libpng's default, which jumps to the recovery point. After a
    // failure here the caller destroys whatever was created.
    decode.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, &IgnoreWarning);
    if (decode.png == nullptr)
        return false;
    decode.info = png_create_info_struct(decode.png);
    if (decode.info == nullptr)
        return false;
    if (setjmp(png_jmpbuf(decode.png)) != 0)
        return false;
    png_set_read_fn(decode.png, &decode.source, &ReadFromMemory);
    png_read_info(decode.png, decode.info);
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colorType = 0, interlace = 0;
    png_get_IHDR(decode.png, decode.info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
    if (width == 0 || height == 0 || width > png_uint_32(kMaxDecodedSide) || height > png_uint_32(kMaxDecodedSide))
        return false;
    // The conversions from here on bring the colour types to 8 bits a channel with alpha first,
    // the byte order of ARGB32.
    png_set_strip_16(decode.png);
    png_set_packing(decode.png);
    if (colorType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(decode.png);
    if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8)
        png_set_expand_gray_1_2_4_to_8(decode.png);
    if (png_get_valid(decode.png, decode.info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(decode.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(decode.png);
    png_set_swap_alpha(decode.png);
    // Pictures with neither an alpha channel nor a transparency chunk get an opaque 0xFF byte in
    // front, so 3 byte pixels become 4.
    if ((colorType & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(decode.png, decode.info, PNG_INFO_tRNS))
        png_set_filler(decode.png, 0xFF, PNG_FILLER_BEFORE);
    double fileGamma = 0.0;
    if (png_get_gAMA(decode.png, decode.info, &fileGamma))
        png_set_gamma(decode.png, kScreenGamma, fileGamma);
    // One pass for a plain picture, seven for an interlaced one. It has to be set before the
    // update below fixes the row layout.
    decode.passes = png_set_interlace_handling(decode.png);
    png_read_update_info(decode.png, decode.info);
    // Every transformed row must be exactly four bytes a pixel.
    if (png_get_rowbytes(decode.png, decode.info) != png_size_t(width) * 4)
        return false;
    decode.width = width;
    decode.height = height;
    return true;
}

bool ReadPNGRows(PNGDecode& decode, png_bytepp rows)
{
    // StartPNG has returned, so its recovery point is dead and a new one must be set before
    // reading on.
    if (setjmp(png_jmpbuf(decode.png)) != 0)
        return false;
    // Each pass of an interlaced picture fills in more pixels of the same rows, so the buffers
    // must keep their contents between passes.
    for (int pass = 0; pass < decode.passes; ++pass)
        png_read_rows(decode.png, rows, nullptr, decode.height);
    png_read_end(decode.png, nullptr);
    return true;
}

void AppendToVector(png_structp png, png_bytep data, png_size_t count)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}

void FlushNothing(png_structp) {}

bool WritePNGImage(std::vector<std::uint8_t>* out, const ImageRef* image, int colorType, bool swapRedBlue,
                   png_bytepp rows)
{
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    // Neither pointer changes after setjmp, so both still hold their values when an error jumps
    // back here to free them.
    if (info == nullptr || setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, &AppendToVector, &FlushNothing);
    png_set_compression_level(png, 1);
    png_set_IHDR(png, info, png_uint_32(image->GetWidth()), png_uint_32(image->GetHeight()), 8, colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    if (swapRedBlue)
        png_set_bgr(png);
    png_write_image(png, rows);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
} // namespace

bool DecodePNG(const std::uint8_t* data, std::size_t size, DecodedImageTarget& target)
{
    if (data == nullptr || size < kPNGSignatureSize || png_sig_cmp(data, 0, kPNGSignatureSize) != 0)
        return false;
    PNGDecode decode;
    // Null pointers tell the cleanup at the end how far StartPNG got.
    std::memset(&decode, 0, sizeof(decode));
    decode.source.next = data;
    decode.source.left = size;
    bool ok = StartPNG(decode);
    if (ok)
    {
        ImageRef view;
        // ReadPNGRows writes width * 4 bytes to each row without a check, so a view of another
        // size or format is refused.
        ok = target.Prepare(int(decode.width), int(decode.height), ARGB32, view) &&
             view.GetWidth() == int(decode.width) && view.GetHeight() == int(decode.height) &&
             view.GetFormat() == ARGB32 && view.GetImageData() != nullptr;
        if (ok)
        {
            // PNG row 0 is the top: it lands in the view's top row.
            const int height = view.GetHeight();
            std::vector<png_bytep> rows(static_cast<std::size_t>(height));
            for (int i = 0; i < height; ++i)
                rows[std::size_t(i)] = view.GetRowPtr(height - 1 - i);
            ok = ReadPNGRows(decode, rows.data());
        }
    }
    if (decode.png != nullptr)
        png_destroy_read_struct(&decode.png, decode.info != nullptr ? &decode.info : nullptr, nullptr);
    return ok;
}

bool EncodeToPNG(const ImageRef& source, std::vector<std::uint8_t>& out)
{
    if (source.GetImageData() == nullptr || source.GetWidth() <= 0 || source.GetHeight() <= 0)
        return false;
    const TextureFormat sourceFormat = source.GetFormat();
    // RGB565 widens to RGB24, BGR24 stays and is swapped by libpng while writing, and other
    // formats become RGBA32.
    TextureFormat format = RGBA32;
    if (sourceFormat == RGB24 || sourceFormat == RGB565)
        format = RGB24;
    else if (sourceFormat == BGR24)
        format = BGR24;
    Image image(source.GetWidth(), source.GetHeight(), format);
    if (image.GetImageData() == nullptr)
        return false;
    image.BlitImage(source, BlitMode::Copy);
    std::vector<png_bytep> rows(std::size_t(image.GetHeight()));
    for (int i = 0; i < image.GetHeight(); ++i)
        rows[std::size_t(i)] = image.GetRowPtr(image.GetHeight() - 1 - i);
    out.clear();
    out.reserve(kEncodeReserve);
    const int colorType = format == RGBA32 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    const bool ok = WritePNGImage(&out, &image, colorType, format == BGR24, rows.data());
    return ok && !out.empty();
}

bool WritePNGToFile(const ImageRef& image, const std::string& path)
{
    std::vector<std::uint8_t> bytes;
    // Encoding comes first, so a failure leaves an existing file at the path untouched.
    if (!EncodeToPNG(image, bytes))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // fclose stands first in the condition, so the file is closed even after a short write.
    return std::fclose(file) == 0 && written;
}
