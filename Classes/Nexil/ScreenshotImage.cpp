/*
 * Manages one owned pixel buffer and passes it to an installed encoder to make PNG bytes or a
 * file. Init allocates, moving transfers the buffer and leaves the source empty, and Free returns
 * the image to that empty state. The encoder pointer is atomic because it is set on one thread and
 * read on another.
 */
#include "Classes/Nexil/ScreenshotImage.h"

#include "Runtime/foundation/files/WholeFile.h"
#include "Runtime/foundation/memory/MemoryManager.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <utility>

namespace
{
int BytesPerPixel(ScreenshotImageFormat format)
{
    return format == kScreenshotImageRGB24 ? 3 : 4;
}

std::atomic<ScreenshotPNGEncoder> s_PNGEncoder{nullptr};
} // namespace

ScreenshotImage::~ScreenshotImage()
{
    Free();
}

// The member initialisers have already made this image empty, so the Free in the assignment finds
// nothing to release.
ScreenshotImage::ScreenshotImage(ScreenshotImage&& other) noexcept
{
    *this = std::move(other);
}

ScreenshotImage& ScreenshotImage::operator=(ScreenshotImage&& other) noexcept
{
    // Without this test a self-move would free the very pixels it is meant to keep.
    if (this != &other)
    {
        Free();
        m_Format = other.m_Format;
        m_Width = std::exchange(other.m_Width, 0);
        m_Height = std::exchange(other.m_Height, 0);
        m_RowBytes = std::exchange(other.m_RowBytes, 0);
        // Nulling the source's pointer keeps its destructor from freeing the buffer a second time.
        m_Pixels = std::exchange(other.m_Pixels, nullptr);
    }
    return *this;
}

bool ScreenshotImage::Init(int width, int height, ScreenshotImageFormat format)
{
    // Old pixels go first, so a failed Init leaves an empty image, not the previous one.
    Free();
    if (width < 1 || height < 1)
        return false;
    // The 64-bit product cannot overflow for int sides. A 16384 × 16384 RGBA image has 65536-byte
    // rows and takes 1 GiB, far beyond what a careless int product could hold.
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
    // Pixel 2, for example, moves from byte 8 to byte 6.
    for (size_t i = 0; i < pixelCount; ++i, from += 4, to += 3)
    {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    }
    m_Format = kScreenshotImageRGB24;
    // Rows are now closer together (400 bytes become 300 at width 100), while the allocation keeps
    // its size.
    m_RowBytes = m_Width * 3;
}

void SetScreenshotPNGEncoder(ScreenshotPNGEncoder encoder)
{
    s_PNGEncoder.store(encoder);
}

bool EncodeImageAsPNG(const ScreenshotImage& image, std::vector<uint8_t>& png)
{
    png.clear();
    const ScreenshotPNGEncoder encoder = s_PNGEncoder.load();
    if (encoder == nullptr || image.pixels() == nullptr || image.width() < 1 || image.height() < 1)
        return false;
    if (!encoder(image.pixels(), image.width(), image.height(), image.rowBytes(),
                 static_cast<ScreenshotImageFormat>(image.format()), png) ||
        png.empty())
    {
        // Drops partial output, so a false result always comes with an empty vector.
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
