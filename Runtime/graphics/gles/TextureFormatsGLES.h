#pragma once

#include "Runtime/graphics/image/TextureFormat.h"

#include <cstdint>

struct GraphicsCapabilities;

// How each texture format reaches OpenGL ES: the GL enums, and whether the
// device takes the data unchanged, converts it to another uncompressed format
// on the CPU or decompresses a block format it lacks. The upload code of both
// devices reads these tables; nothing here calls GL.

// OpenGL ES 2.0: GL format (the internal format for uncompressed data, or the
// compressed internal format), its sRGB variant (0 or less for none), the GL
// type (-1 for compressed formats) and the fallback format (0 or less: RGBA32).
struct TextureFormatGLES20
{
    int glFormat;
    int srgbFormat;
    int glType;
    int fallback;
};
const TextureFormatGLES20& GetTextureFormatGLES20(TextureFormat format);
// 10-12, 30-36 and 38-59.
bool IsBlockCompressedGLES20(TextureFormat format);

// OpenGL ES 3.0: kind 0 not uploadable, 1 unchanged, 2 converted, 3 block-compressed.
enum TextureUploadKindGLES30 : int
{
    kTexUploadNone = 0,
    kTexUploadUnchanged = 1,
    kTexUploadConverted = 2,
    kTexUploadCompressed = 3,
};
struct TextureFormatGLES30
{
    int kind;
    int internalFormat;
    int srgbInternalFormat;
    int glFormat;
    int glType;
    int convertTo;
};
const TextureFormatGLES30& GetTextureFormatGLES30(TextureFormat format);

// The format the data is uploaded in, and how it gets there.
struct ResolvedTextureFormat
{
    TextureFormat uploadFormat;
    bool uploadCompressed;
    bool decompress;
    bool convert;
};
// Each prints the device's console warning when it falls back.
ResolvedTextureFormat ResolveTextureFormatGLES20(TextureFormat format, const GraphicsCapabilities& caps);
ResolvedTextureFormat ResolveTextureFormatGLES30(TextureFormat format, const GraphicsCapabilities& caps);

// "PVRTC", "DXT", "ETC1", "ATC", "ETC2", "EAC" or "UNKNOWN".
const char* GetCompressedFormatFamilyName(TextureFormat format);

// The byte size OpenGL ES expects for one compressed level. For the 4x4 block
// formats this is whole blocks, which can be more than the level's stored
// bytes (a 5x5 ETC1 level is stored in 13 bytes but GL wants 32): the upload
// pads such levels into a buffer of this size.
std::int64_t GetCompressedLevelSizeGLES(TextureFormat format, int width, int height);
