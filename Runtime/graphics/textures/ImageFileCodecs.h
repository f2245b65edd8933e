#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ImageRef;
class Texture2D;
struct jpeg_decompress_struct;

// Decodes a JPEG (RGB24) or PNG (ARGB32) file held in memory into the texture,
// resized to the image and keeping its mip setting, then uploads it. Input that
// is neither gives the 8x8 RGB24 question-mark picture, uploaded all the same.
// False only when the texture ends up block-compressed. compress is honoured
// only by devices that compress on load, which the OpenGL ES devices do not.
bool LoadImageIntoTexture(Texture2D& texture, const std::uint8_t* data, std::size_t size, bool compress,
                          bool markNonReadable);

// A new texture made from code, with mip levels, holding the image decoded as
// LoadImageIntoTexture decodes it (readable, uploaded); null when no texture
// can be made.
Texture2D* CreateTextureFromImageBytes(const std::uint8_t* data, std::size_t size);

// The image as an 8-bit PNG: RGB for RGB24, RGB565 and BGR24 sources, RGBA
// for the rest. True when bytes came out.
bool EncodeToPNG(const ImageRef& image, std::vector<std::uint8_t>& out);
// EncodeToPNG, then the bytes to the file at path.
bool WritePNGToFile(const ImageRef& image, const std::string& path);

// Points the decompressor at bytes in memory. Running out of data gives the
// library's premature-end warning and an end-of-image marker, so truncated
// files decode as far as they go.
void SetJPEGMemorySource(jpeg_decompress_struct* decompressor, const std::uint8_t* data, std::size_t size);

// The picture shown for input that decodes as nothing: 8x8 RGB24, row 0 at
// the bottom.
constexpr int kFallbackImageSize = 8;
const std::uint8_t* GetFallbackImagePixels();

// Where a decoder puts its pixels. Asked once the image's size is known, it
// answers a view of exactly that size and format to fill, or false.
class DecodedImageTarget
{
public:
    virtual ~DecodedImageTarget() = default;
    virtual bool Prepare(int width, int height, int format, ImageRef& out) = 0;
};

// The two decoders on their own: each answers false when the bytes are not its
// format or do not decode. JPEG fills RGB24 (grey copied into all three), PNG
// ARGB32; both fill the view from its top row down, so the picture is upright.
bool DecodeJPEG(const std::uint8_t* data, std::size_t size, DecodedImageTarget& target);
bool DecodePNG(const std::uint8_t* data, std::size_t size, DecodedImageTarget& target);
// The decoders into a texture, resized and reformatted only when it differs.
bool DecodeJPEGIntoTexture(Texture2D& texture, const std::uint8_t* data, std::size_t size);
bool DecodePNGIntoTexture(Texture2D& texture, const std::uint8_t* data, std::size_t size);
