/*
 * Moves pixels between float colours, plain images and a 2D texture's CPU memory. SetPixels checks
 * the texture, mip level and image index, then SetImagePixels checks the rectangle and encodes
 * each colour. The reading methods locate a level and copy it directly, or decode it into a
 * temporary RGBA32 image first; CopyCompressedLevelInto passes the data on in its block format. A
 * level's address is m_Data plus the level's offset within an image, plus the image index times
 * m_CompleteImageSize where an index is given.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/graphics/image/BlockImage.h"
#include "Runtime/graphics/image/Image.h"
#include "Runtime/graphics/image/TextureDecompression.h"
#include "Runtime/graphics/textures/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
const char kUnsupportedFormatMessage[] = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";

// Gives the exponent of the smallest power of two that is not below the value: 64 gives 6, 65
// gives 7. Zero and negative input give -1. The shift is 64-bit because values above 2^30 need bit
// 31, which a 32-bit int can't hold.
int HighestBitOfPowerOfTwoCeiling(int value)
{
    if (value <= 0)
        return -1;
    int bit = 0;
    while ((1LL << bit) < value)
        ++bit;
    return bit;
}

std::uint8_t ToByte(float value)
{
    // Adding 0.5 before the cast rounds to nearest, as the cast alone drops the fraction: 0.5
    // becomes 127.5, then 128.
    return std::uint8_t(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

int ToBits(float value, int maximum)
{
    return int(std::clamp(value, 0.0f, 1.0f) * float(maximum) + 0.5f);
}

int RoundUpTo(int value, int multiple)
{
    return (value + multiple - 1) / multiple * multiple;
}
} // namespace

// Takes the larger of the two exponent differences, so a 256x256 source and a 60x60 target give 8
// - 6 = 2, the 64x64 level. With unequal proportions the other side can come out below its target:
// 256x64 for 64x64 also gives level 2, which is 64x16. The result isn't limited to existing
// levels, so the callers cap it.
int GetMipLevelForSize(int width, int height, int targetWidth, int targetHeight)
{
    const int w = HighestBitOfPowerOfTwoCeiling(width);
    const int h = HighestBitOfPowerOfTwoCeiling(height);
    const int tw = HighestBitOfPowerOfTwoCeiling(targetWidth);
    const int th = HighestBitOfPowerOfTwoCeiling(targetHeight);
    return std::max({0, w - tw, h - th});
}

bool Texture2D::CheckReadable() const
{
    if (m_Data != nullptr)
        return true;
    std::string message(512, '\0');
    const int length =
        m_IsReadable
            ? std::snprintf(message.data(), message.size(), "Texture '%s' has no data", GetName())
            : std::snprintf(message.data(), message.size(),
                            "Texture '%s' is not readable, the texture memory can not be accessed from scripts. You "
                            "can make the texture readable in the Texture Import Settings.",
                            GetName());
    // snprintf returns the length the full text would have had, or a negative number on failure.
    // The clamp turns both into a valid size: 600 leaves 511 characters, a failure leaves an empty
    // string.
    message.resize(size_t(std::clamp(length, 0, int(message.size()) - 1)));
    ErrorStringObject(message.c_str(), GetInstanceID());
    return false;
}

void SetImagePixels(std::uint8_t* levelData, int levelWidth, int levelHeight, TextureFormat format, int x, int y,
                    int width, int height, int pixelCount, const ColorRGBAf* colors)
{
    if (IsCompressedTextureFormat(format))
    {
        ErrorString(kUnsupportedFormatMessage);
        return;
    }
    if (width < 1 || height < 1)
    {
        ErrorString("Width and height must be positive");
        return;
    }
    // The products and sums in these checks are 64-bit so that large arguments can't wrap round
    // and pass. The pixel loop relies on them and makes no bounds test of its own.
    if (std::int64_t(width) * height > pixelCount)
    {
        ErrorString("Array size must be at least width*height");
        return;
    }
    if (x < 0 || y < 0 || std::int64_t(x) + width > levelWidth || std::int64_t(y) + height > levelHeight)
    {
        ErrorString("Texture rectangle is out of bounds");
        return;
    }
    if (format != Alpha8 && format != RGB24 && format != RGBA32 && format != ARGB32 && format != RGB565)
    {
        ErrorString(kUnsupportedFormatMessage);
        return;
    }
    const std::int64_t rowBytes = GetRowBytesFromWidthAndFormat(levelWidth, format);
    for (int j = 0; j < height; ++j)
    {
        std::uint8_t* row = levelData + (std::int64_t(y) + j) * rowBytes;
        const ColorRGBAf* source = colors + std::int64_t(j) * width;
        for (int i = 0; i < width; ++i)
        {
            const ColorRGBAf& c = source[i];
            const int column = x + i;
            switch (format)
            {
            case Alpha8:
                row[column] = ToByte(c.a);
                break;
            case RGB24:
                row[column * 3 + 0] = ToByte(c.r);
                row[column * 3 + 1] = ToByte(c.g);
                row[column * 3 + 2] = ToByte(c.b);
                break;
            case RGBA32:
                row[column * 4 + 0] = ToByte(c.r);
                row[column * 4 + 1] = ToByte(c.g);
                row[column * 4 + 2] = ToByte(c.b);
                row[column * 4 + 3] = ToByte(c.a);
                break;
            case ARGB32:
                row[column * 4 + 0] = ToByte(c.a);
                row[column * 4 + 1] = ToByte(c.r);
                row[column * 4 + 2] = ToByte(c.g);
                row[column * 4 + 3] = ToByte(c.b);
                break;
            default:
            {
                // Only RGB565 gets here, since other formats were refused above. Red takes the top
                // 5 bits, green 6 and blue the low 5, stored low byte first: pure red is 31 << 11
                // = 0xF800, written as 00 F8.
                const int word = (ToBits(c.r, 31) << 11) | (ToBits(c.g, 63) << 5) | ToBits(c.b, 31);
                row[column * 2 + 0] = std::uint8_t(word & 0xFF);
                row[column * 2 + 1] = std::uint8_t(word >> 8);
                break;
            }
            }
        }
    }
}

void Texture2D::SetPixels(int x, int y, int width, int height, int pixelCount, const ColorRGBAf* colors, int mipLevel,
                          int imageIndex)
{
    // An empty rectangle is accepted silently, even on an unreadable texture; a negative size goes
    // on and is reported by SetImagePixels.
    if (width == 0 || height == 0)
        return;
    if (!CheckReadable())
        return;
    if (mipLevel < 0 || mipLevel >= GetMipLevelCount() || mipLevel >= CountSourceMipLevels())
    {
        ErrorString("Invalid mip level");
        return;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
    {
        char message[128];
        std::snprintf(message, sizeof(message), "SetPixels called on an undefined image (valid values are 0 - %d",
                      m_ImageCount - 1);
        ErrorString(message);
        return;
    }
    std::uint8_t* level = m_Data + CalculateImageMipMapSize(m_Width, m_Height, m_TextureFormat, mipLevel) +
                          std::int64_t(imageIndex) * m_CompleteImageSize;
    SetImagePixels(level, std::max(m_Width >> mipLevel, 1), std::max(m_Height >> mipLevel, 1), m_TextureFormat, x, y,
                   width, height, pixelCount, colors);
}

// Writes the level of image 0 as tightly packed RGBA32, so out needs room for width * height * 4
// bytes, counted in that level's size.
bool Texture2D::GetPixels32(int mipLevel, std::uint8_t* out) const
{
    if (m_Data == nullptr || mipLevel < 0 || mipLevel >= CountSourceMipLevels())
        return false;
    const int width = std::max(m_Width >> mipLevel, 1);
    const int height = std::max(m_Height >> mipLevel, 1);
    ImageRef destination(width, height, width * 4, RGBA32, out);
    if (!IsCompressedTextureFormat(m_TextureFormat))
    {
        ImageRef source;
        if (GetImageReference(source, 0, mipLevel))
            destination.BlitImage(source, BlitMode::Copy);
        return true;
    }
    // The decoder writes whole granules; the caller's buffer holds only the
    // level's own size, so the level is decoded aside and copied out.
    const int granularity = std::max(GetDecompressionGranularity(m_TextureFormat), 1);
    // A 2x1 level with a granularity of 4 is decoded into 4x4 pixels, of which just the 2x1 corner
    // is copied out.
    const int decodedWidth = RoundUpTo(std::max(width, granularity), granularity);
    const int decodedHeight = RoundUpTo(std::max(height, granularity), granularity);
    const std::uint8_t* level = m_Data + CalculateImageMipMapSize(m_Width, m_Height, m_TextureFormat, mipLevel);
    Image decoded(decodedWidth, decodedHeight, RGBA32);
    if (decoded.GetImageData() == nullptr)
        return true;
    if (DecompressNativeTextureFormat(m_TextureFormat, width, height, level, decodedWidth, decodedHeight,
                                      decoded.GetImageData()))
        destination.BlitImage(decoded.SubImage(0, 0, width, height), BlitMode::Copy);
    return true;
}

bool Texture2D::ReadLevelInto(ImageRef& destination, bool scale, int imageIndex) const
{
    if (m_Data == nullptr)
    {
        ErrorString("Texture is not accessible.");
        return false;
    }
    if (imageIndex < 0 || imageIndex >= m_ImageCount)
        return false;
    // The cap covers textures with fewer levels than the target size asks for; one with a single
    // level is read at level 0.
    const int level = std::min(CountSourceMipLevels() - 1,
                               GetMipLevelForSize(m_Width, m_Height, destination.GetWidth(), destination.GetHeight()));
    const int sw = std::max(m_Width >> level, 1);
    const int sh = std::max(m_Height >> level, 1);
    std::uint8_t* data = m_Data + CalculateImageMipMapSize(m_Width, m_Height, m_TextureFormat, level) +
                         std::int64_t(imageIndex) * m_CompleteImageSize;
    // The plain and the decoded path share this last step. Without scaling, the pixels keep their
    // size and PadEdges is given the size of the level that was copied.
    const auto copyInto = [&](const ImageRef& source) {
        if (scale)
            destination.BlitImage(source, BlitMode::BilinearScale);
        else
        {
            destination.BlitImage(source, BlitMode::Copy);
            destination.PadEdges(sw, sh);
        }
    };
    if (!IsCompressedTextureFormat(m_TextureFormat))
    {
        copyInto(ImageRef(sw, sh, int(GetRowBytesFromWidthAndFormat(sw, m_TextureFormat)), m_TextureFormat, data));
        return true;
    }
    Image decoded(RoundUpTo(sw, 4), RoundUpTo(sh, 4), RGBA32);
    if (decoded.GetImageData() == nullptr ||
        !DecompressNativeTextureFormat(m_TextureFormat, sw, sh, data, decoded.GetWidth(), decoded.GetHeight(),
                                       decoded.GetImageData()))
        return false;
    copyInto(decoded.SubImage(0, 0, sw, sh));
    return true;
}

// The data stays in its block format, so the destination must be laid out for this texture's
// format at width x height.
void Texture2D::CopyCompressedLevelInto(std::uint8_t* destination, int width, int height, int imageIndex) const
{
    if (m_Data == nullptr)
    {
        ErrorString("Texture data can not be accessed");
        return;
    }
    const int level = std::min(CountSourceMipLevels() - 1, GetMipLevelForSize(m_Width, m_Height, width, height));
    const std::uint8_t* data = m_Data + CalculateImageMipMapSize(m_Width, m_Height, m_TextureFormat, level) +
                               std::int64_t(imageIndex) * m_CompleteImageSize;
    CopyBlockImage(m_TextureFormat, data, std::max(m_Width >> level, 1), std::max(m_Height >> level, 1), destination,
                   width, height, true);
}
