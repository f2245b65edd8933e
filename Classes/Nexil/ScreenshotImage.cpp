#include "Classes/Nexil/ScreenshotImage.h"

#include "Runtime/foundation/files/WholeFile.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <png.h>

#include <climits>
#include <cstring>
#include <utility>

namespace
{
int BytesPerPixel(ScreenshotImageFormat format)
{
    return format == kScreenshotImageRGB24 ? 3 : 4;
}

void AppendPngBytes(png_structp png, png_bytep data, size_t length)
{
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushPngBytes(png_structp) {}

// libpng reports a failure by long-jumping back here; no object with a
// destructor lives in this frame, so the jump skips nothing.
bool WritePng(const ScreenshotImage& image, std::vector<uint8_t>* png)
{
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (writer == nullptr)
        return false;
    png_infop info = png_create_info_struct(writer);
    if (info == nullptr)
    {
        png_destroy_write_struct(&writer, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(writer)))
    {
        png_destroy_write_struct(&writer, &info);
        return false;
    }
    png_set_write_fn(writer, png, AppendPngBytes, FlushPngBytes);
    const int colorType = image.format() == kScreenshotImageRGB24 ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA;
    png_set_IHDR(writer, info, static_cast<png_uint_32>(image.width()), static_cast<png_uint_32>(image.height()), 8,
                 colorType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(writer, info);
    const uint8_t* row = image.pixels();
    for (int y = 0; y < image.height(); ++y, row += image.rowBytes())
        png_write_row(writer, row);
    png_write_end(writer, nullptr);
    png_destroy_write_struct(&writer, &info);
    return true;
}
} // namespace

ScreenshotImage::~ScreenshotImage()
{
    Free();
}

ScreenshotImage::ScreenshotImage(ScreenshotImage&& other) noexcept
{
    *this = std::move(other);
}

ScreenshotImage& ScreenshotImage::operator=(ScreenshotImage&& other) noexcept
{
    if (this != &other)
    {
        Free();
        m_Format = other.m_Format;
        m_Width = std::exchange(other.m_Width, 0);
        m_Height = std::exchange(other.m_Height, 0);
        m_RowBytes = std::exchange(other.m_RowBytes, 0);
        m_Pixels = std::exchange(other.m_Pixels, nullptr);
    }
    return *this;
}

bool ScreenshotImage::Init(int width, int height, ScreenshotImageFormat format)
{
    Free();
    if (width < 1 || height < 1)
        return false;
    const uint64_t rowBytes = uint64_t(width) * uint64_t(BytesPerPixel(format));
    const uint64_t size = rowBytes * uint64_t(height);
    if (rowBytes > uint64_t(INT_MAX) || size > kMaxScreenshotImageBytes || size > uint64_t(SIZE_MAX))
        return false;
    void* pixels = MemAllocEx(static_cast<size_t>(size), kDefaultMemoryAlignment, kMemTexture,
                              kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (pixels == nullptr)
        return false;
    std::memset(pixels, 0, static_cast<size_t>(size));
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = static_cast<int>(rowBytes);
    m_Pixels = static_cast<uint8_t*>(pixels);
    return true;
}

void ScreenshotImage::Free()
{
    if (m_Pixels != nullptr)
        MemFree(m_Pixels, kMemTexture);
    m_Pixels = nullptr;
    m_Width = 0;
    m_Height = 0;
    m_RowBytes = 0;
}

void ScreenshotImage::ConvertToRGB24()
{
    if (m_Format == kScreenshotImageRGB24 || m_Pixels == nullptr)
    {
        m_Format = kScreenshotImageRGB24;
        return;
    }
    // Each RGB pixel lands at or before its RGBA source, so one forward pass
    // over the whole buffer never overwrites a byte it still has to read.
    const size_t pixelCount = size_t(m_Width) * size_t(m_Height);
    uint8_t* to = m_Pixels;
    const uint8_t* from = m_Pixels;
    for (size_t i = 0; i < pixelCount; ++i, from += 4, to += 3)
    {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    }
    m_Format = kScreenshotImageRGB24;
    m_RowBytes = m_Width * 3;
}

bool EncodeImageAsPNG(const ScreenshotImage& image, std::vector<uint8_t>& png)
{
    png.clear();
    if (image.pixels() == nullptr || image.width() < 1 || image.height() < 1)
        return false;
    if (!WritePng(image, &png))
    {
        png.clear();
        return false;
    }
    return true;
}

bool SaveImageAsPNG(const ScreenshotImage& image, const std::string& path)
{
    std::vector<uint8_t> png;
    if (!EncodeImageAsPNG(image, png))
        return false;
    return WriteBytesToFile(png.data(), png.size(), path);
}
