#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Pixel formats of a screenshot image; the numbers are the engine's texture
// format codes.
enum ScreenshotImageFormat : uint32_t
{
    kScreenshotImageRGB24 = 3,
    kScreenshotImageRGBA32 = 4,
};

// The largest image a capture may ask for. A super-sampled capture needs
// factor² times the window's pixels; beyond this the request is refused
// rather than left to an allocation that cannot sensibly succeed.
constexpr uint64_t kMaxScreenshotImageBytes = uint64_t(1) << 32;

// An image as the capture and its writer pass it on: rows of rowBytes bytes,
// tightly packed, first row first. It owns its pixels and moves, never copies.
class ScreenshotImage
{
public:
    ScreenshotImage() = default;
    ~ScreenshotImage();
    ScreenshotImage(ScreenshotImage&& other) noexcept;
    ScreenshotImage& operator=(ScreenshotImage&& other) noexcept;
    ScreenshotImage(const ScreenshotImage&) = delete;
    ScreenshotImage& operator=(const ScreenshotImage&) = delete;

    // Allocates zeroed pixels for the size and format; false (and no pixels)
    // when a side is below 1, the size exceeds kMaxScreenshotImageBytes or a
    // row would not fit a signed 32-bit length, or the memory cannot be had.
    bool Init(int width, int height, ScreenshotImageFormat format);
    void Free();

    // Converts 32-bit RGBA in place to 24-bit RGB of the same size (alpha dropped).
    void ConvertToRGB24();

    uint32_t format() const { return m_Format; }
    int width() const { return m_Width; }
    int height() const { return m_Height; }
    int rowBytes() const { return m_RowBytes; }
    uint8_t* pixels() { return m_Pixels; }
    const uint8_t* pixels() const { return m_Pixels; }

private:
    uint32_t m_Format = kScreenshotImageRGBA32;
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    uint8_t* m_Pixels = nullptr;
};

// Encodes pixels as PNG bytes: width x height pixels of the format, rows
// rowBytes apart, the first row in memory the bottom of the picture (as the
// device reads the frame back). The engine's PNG writer, installed by the
// application; the shell holds no encoder of its own.
using ScreenshotPNGEncoder = bool (*)(const uint8_t* pixels, int width, int height, int rowBytes,
                                      ScreenshotImageFormat format, std::vector<uint8_t>& png);
// Null (the default) leaves screenshots unencodable: every write then fails.
// Set before the first capture; the writer thread reads it.
void SetScreenshotPNGEncoder(ScreenshotPNGEncoder encoder);

// PNG bytes of an RGB24 or RGBA32 image through the installed encoder, 8 bits
// per channel. False for an image without pixels, without an encoder or when
// the encoder fails.
bool EncodeImageAsPNG(const ScreenshotImage& image, std::vector<uint8_t>& png);

// Encodes the image and writes the file (created or truncated).
bool SaveImageAsPNG(const ScreenshotImage& image, const std::string& path);
