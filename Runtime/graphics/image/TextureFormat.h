#pragma once

#include "Runtime/graphics/image/PixelFormatDesc.h"

#include <cstdint>

// Pixel formats of textures, as stored in serialized textures and passed to the
// device. Every texture and the device's upload code size their images with the
// functions below, so the numbers must match exactly.
enum TextureFormat : int
{
    Alpha8 = 1,
    ARGB4444 = 2,
    RGB24 = 3,
    RGBA32 = 4,
    ARGB32 = 5,
    Float128 = 6,
    RGB565 = 7,
    BGR24 = 8,
    LuminanceAlpha16 = 9,
    DXT1 = 10,
    DXT3 = 11,
    DXT5 = 12,
    RGBA4444 = 13,
    BGRA32 = 14,
    PVRTC_RGB_2BPP = 30,
    PVRTC_RGBA_2BPP = 31,
    PVRTC_RGB_4BPP = 32,
    PVRTC_RGBA_4BPP = 33,
    ETC1_RGB8 = 34,
    ATC_RGB = 35,
    ATC_RGBA_INTERPOLATED_ALPHA = 36,
    EAC_R11 = 41,
    EAC_R11_SIGNED = 42,
    EAC_RG11 = 43,
    EAC_RG11_SIGNED = 44,
    ETC2_RGB8 = 45,
    ETC2_RGB8_PUNCHTHROUGH_ALPHA1 = 46,
    ETC2_RGBA8 = 47,
};

// Formats 38-40 are valid numbers whose image size is 0. The two ASTC sets hold
// the block sizes 4x4, 5x5, 6x6, 8x8, 10x10 and 12x12 in this order and are
// treated alike everywhere.
constexpr int kTexFormatReservedFirst = 38;
constexpr int kTexFormatReservedLast = 40;
constexpr int kTexFormatASTCFirstSet = 48;
constexpr int kTexFormatASTCSecondSet = 54;
constexpr int kTexFormatASTCLast = 59;
constexpr int kTexFormatCount = 60;

// What Texture::GetDimension answers; kTexDimAny stands for every dimension in
// the table of default textures by dimension.
enum TextureDimension : int
{
    kTexDimNone = 0,
    kTexDim2D = 2,
    kTexDim3D = 3,
    kTexDimCube = 4,
    kTexDimAny = 5,
};

// Colour space of a texture's stored data (m_ColorSpace).
enum TextureColorSpace : int
{
    kTexColorSpaceLinear = 0,
    kTexColorSpaceSRGB = 1,
};

// Bytes per pixel of the uncompressed formats; 0 for compressed, invalid and
// out-of-range values.
int GetBytesFromTextureFormat(TextureFormat format);
// width × bytes per pixel, in 64 bits.
std::int64_t GetRowBytesFromWidthAndFormat(int width, TextureFormat format);

bool IsValidTextureFormat(TextureFormat format);
// Valid and not one of the uncompressed formats 1-9, 13, 14.
bool IsCompressedTextureFormat(TextureFormat format);
// The formats an image view keeps pixels for and the blitter handles: 1-8, 13, 14.
bool IsBlittableTextureFormat(TextureFormat format);
// 4 for the 4x4-block formats DXT, ETC, ATC and EAC; 1 for every other value
// (PVRTC and ASTC too).
int GetTextureFormatBlockDimension(TextureFormat format);
// The size to which a decompression target is rounded up.
int GetDecompressionGranularity(TextureFormat format);

// Render-texture formats: the depth formats (1, 3), and those together with
// the 16-bit float formats (1, 2, 3, 13, 15).
bool IsDepthRTFormat(int renderTextureFormat);
bool IsHalfOrDepthRTFormat(int renderTextureFormat);

// Byte sizes, in 64 bits so that sizes read from outside cannot wrap; a
// negative width, height or depth counts as 0.
std::int64_t CalculateImageSize(int width, int height, TextureFormat format);
int CalculateMipMapCount3D(int width, int height, int depth);
// The first mipCount levels; 0 when width or height is 0 or mipCount ≤ 0.
std::int64_t CalculateImageMipMapSize(int width, int height, TextureFormat format, int mipCount);
std::int64_t CalculateMipChainSize(int width, int height, TextureFormat format);

// The bit-mask descriptor of a blittable format; all zero for every other value.
PixelFormatDesc GetTextureFormatPixelDescriptor(TextureFormat format);
