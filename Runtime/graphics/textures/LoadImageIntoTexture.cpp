#include "Runtime/graphics/textures/ImageFileCodecs.h"
#include "Runtime/graphics/textures/Texture2D.h"

#include <cstring>

namespace
{
// A red question mark on white, row 0 at the bottom.
constexpr char kFallbackPicture[kFallbackImageSize][kFallbackImageSize + 1] = {
    "WWWRRWWW", // 0 (bottom)
    "WWWRRWWW", // 1
    "WWWWWWWW", // 2
    "WWWRRWWW", // 3
    "WWWWRRWW", // 4
    "WRRWWRRW", // 5
    "WRRWWRRW", // 6
    "WWRRRRWW", // 7 (top)
};

struct FallbackPixels
{
    std::uint8_t bytes[kFallbackImageSize * kFallbackImageSize * 3];
    FallbackPixels()
    {
        for (int row = 0; row < kFallbackImageSize; ++row)
            for (int column = 0; column < kFallbackImageSize; ++column)
            {
                const bool red = kFallbackPicture[row][column] == 'R';
                std::uint8_t* pixel = bytes + (row * kFallbackImageSize + column) * 3;
                pixel[0] = 255;
                pixel[1] = red ? 0 : 255;
                pixel[2] = red ? 0 : 255;
            }
    }
};
} // namespace

const std::uint8_t* GetFallbackImagePixels()
{
    static const FallbackPixels pixels;
    return pixels.bytes;
}

bool LoadImageIntoTexture(Texture2D& texture, const std::uint8_t* data, std::size_t size, bool /*compress*/,
                          bool markNonReadable)
{
    if (!DecodeJPEGIntoTexture(texture, data, size) && !DecodePNGIntoTexture(texture, data, size))
    {
        if (texture.InitTextureData(kFallbackImageSize, kFallbackImageSize, RGB24, 0, 1, 0))
            std::memcpy(texture.GetRawImageData(), GetFallbackImagePixels(),
                        kFallbackImageSize * kFallbackImageSize * 3);
    }
    const TextureFormat format = texture.GetTextureFormat();
    if (format == DXT1 || format == DXT3 || format == DXT5)
        return false;
    if (markNonReadable)
    {
        texture.SetIsReadable(false);
        texture.SetMadeUnreadable(true);
    }
    texture.CommitPixels();
    return true;
}
