/*
 * Turns encoded image bytes into a texture by trying the JPEG decoder, then the PNG decoder, and
 * finally a built-in picture. Both decoders write through a target object that prepares the
 * texture's storage once the image size is known. Pixels are uploaded after decoding, as the last
 * step. Creating a texture from bytes makes a small placeholder first and sends it down the same
 * path.
 */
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
                // Row 3, column 3 is an R, so the three bytes from (3 * 8 + 3) * 3 = 81 become
                // 255, 0, 0; a W gives 255 in all three.
                const bool red = kFallbackPicture[row][column] == 'R';
                std::uint8_t* pixel = bytes + (row * kFallbackImageSize + column) * 3;
                pixel[0] = 255;
                pixel[1] = red ? 0 : 255;
                pixel[2] = red ? 0 : 255;
            }
    }
};
// Re-initialises the texture only when its size or format differs from the
// image's, keeping its mip setting, and hands out image 0, level 0.
class TextureImageTarget final : public DecodedImageTarget
{
public:
    explicit TextureImageTarget(Texture2D& texture) : m_Texture(texture) {}
    bool Prepare(int width, int height, int format, ImageRef& out) override
    {
        // Missing pixels also force a new initialisation, even when size and format match, because
        // the decoder needs memory to write to.
        if (m_Texture.GetSourceWidth() != width || m_Texture.GetSourceHeight() != height ||
            m_Texture.GetTextureFormat() != format || m_Texture.GetRawImageData() == nullptr)
        {
            const int flags = m_Texture.HasMipLevels() ? kTextureInitMipMap : 0;
            if (!m_Texture.InitTextureData(width, height, TextureFormat(format), flags, 1, 0))
                return false;
        }
        return m_Texture.GetImageReference(out, 0, 0);
    }

private:
    // Not owned; the texture must outlive the target.
    Texture2D& m_Texture;
};
} // namespace

bool DecodeJPEGIntoTexture(Texture2D& texture, const std::uint8_t* data, std::size_t size)
{
    TextureImageTarget target(texture);
    return DecodeJPEG(data, size, target);
}

bool DecodePNGIntoTexture(Texture2D& texture, const std::uint8_t* data, std::size_t size)
{
    TextureImageTarget target(texture);
    return DecodePNG(data, size, target);
}

const std::uint8_t* GetFallbackImagePixels()
{
    static const FallbackPixels pixels;
    return pixels.bytes;
}

bool LoadImageIntoTexture(Texture2D& texture, const std::uint8_t* data, std::size_t size, bool /*compress*/,
                          bool markNonReadable)
{
    // The PNG decoder runs only after JPEG decoding has failed. A JPEG that breaks off after its
    // header was accepted may already have resized the texture, which the next initialisation
    // corrects.
    if (!DecodeJPEGIntoTexture(texture, data, size) && !DecodePNGIntoTexture(texture, data, size))
    {
        // Passes no mip flag, so unlike a decoded image the fallback drops the texture's mip
        // setting.
        if (texture.InitTextureData(kFallbackImageSize, kFallbackImageSize, RGB24, 0, 1, 0))
            std::memcpy(texture.GetRawImageData(), GetFallbackImagePixels(),
                        kFallbackImageSize * kFallbackImageSize * 3);
    }
    const TextureFormat format = texture.GetTextureFormat();
    // Leaves before the commit, so nothing is uploaded in this case.
    if (format == DXT1 || format == DXT3 || format == DXT5)
        return false;
    // The flags are set before the commit so that they already hold when the pixels are sent.
    if (markNonReadable)
    {
        texture.SetIsReadable(false);
        texture.SetMadeUnreadable(true);
    }
    texture.CommitPixels();
    return true;
}

Texture2D* CreateTextureFromImageBytes(const std::uint8_t* data, std::size_t size)
{
    auto* texture = static_cast<Texture2D*>(
        Object::Produce(Texture2D::kClassID, 0, kMemTexture, ObjectCreationMode::CreateDefault));
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    // As a script's new 2 x 2 texture: mip levels, resized to the image when it is decoded.
    if (!texture->InitTextureData(2, 2, ARGB32, kTextureInitMipMap, 1, 0))
    {
        // The object exists by now but has no storage, so it is destroyed here and not handed to
        // the caller.
        DeleteObjectImmediate(texture);
        return nullptr;
    }
    texture->AwakeAfterLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    // The result can be ignored: decoding leaves RGB24 or ARGB32, neither of them
    // block-compressed. Undecodable bytes therefore yield a texture with the fallback picture and
    // not null.
    LoadImageIntoTexture(*texture, data, size, false, false);
    return texture;
}
