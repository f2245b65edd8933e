/*
 * Decides how texture data reaches OpenGL ES, with one table per API version indexed by texture
 * format. The Resolve functions combine a table row with the device's capabilities and answer with
 * the format to upload and whether the data must first be decompressed or converted. The size
 * function then tells how many bytes GL wants for a compressed level. The tables are built on
 * first use and not changed afterwards.
 */
#include "Runtime/graphics/gles/TextureFormatsGLES.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <GLES3/gl3.h>

#include <algorithm>
#include <array>

namespace
{
constexpr int kNone = -1;
constexpr int kSRGBExt = 0x8C40;
constexpr int kSRGBAlphaExt = 0x8C42;
constexpr int kHalfFloatOES = 0x8D61;
constexpr int kBGRAExt = 0x80E1;

std::array<TextureFormatGLES20, kTexFormatCount> MakeTableGLES20()
{
    std::array<TextureFormatGLES20, kTexFormatCount> table{};
    // Formats not listed below keep GL format 0, which fails the greater-than-zero test in
    // ResolveTextureFormatGLES20, and fallback 0, which that function reads as RGBA32.
    table.fill({0, 0, kNone, 0});
    table[Alpha8] = {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE, 0};
    table[ARGB4444] = {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    table[RGB24] = {GL_RGB, kSRGBExt, GL_UNSIGNED_BYTE, 0};
    table[RGBA32] = {GL_RGBA, kSRGBAlphaExt, GL_UNSIGNED_BYTE, 0};
    // A GL format of -1 sends the format to its fallback even when the capabilities report it as
    // supported.
    table[ARGB32] = {kNone, kNone, kNone, RGBA32};
    table[Float128] = {GL_RGBA, kSRGBAlphaExt, kHalfFloatOES, RGBA32};
    table[RGB565] = {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0};
    table[BGR24] = {kNone, kNone, kNone, RGB24};
    table[LuminanceAlpha16] = {kNone, kNone, kNone, Alpha8};
    table[DXT1] = {0x83F0, 0x8C4C, kNone, 0};
    table[DXT3] = {0x83F2, 0x8C4E, kNone, 0};
    table[DXT5] = {0x83F3, 0x8C4F, kNone, 0};
    table[RGBA4444] = {GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    table[BGRA32] = {kBGRAExt, kBGRAExt, GL_UNSIGNED_BYTE, 0};
    table[PVRTC_RGB_2BPP] = {0x8C01, kNone, kNone, 0};
    table[PVRTC_RGBA_2BPP] = {0x8C03, kNone, kNone, 0};
    table[PVRTC_RGB_4BPP] = {0x8C00, kNone, kNone, 0};
    table[PVRTC_RGBA_4BPP] = {0x8C02, kNone, kNone, 0};
    table[ETC1_RGB8] = {0x8D64, kNone, kNone, 0};
    table[ATC_RGB] = {0x8C92, kNone, kNone, 0};
    table[ATC_RGBA_INTERPOLATED_ALPHA] = {0x87EE, kNone, kNone, 0};
    return table;
}

std::array<TextureFormatGLES30, kTexFormatCount> MakeTableGLES30()
{
    std::array<TextureFormatGLES30, kTexFormatCount> table{};
    table.fill({kTexUploadNone, 0, 0, 0, 0, 0});
    table[Alpha8] = {kTexUploadUnchanged, GL_ALPHA, 0, GL_ALPHA, GL_UNSIGNED_BYTE, 0};
    table[ARGB4444] = {kTexUploadUnchanged, GL_RGBA4, 0, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4, 0};
    // Copied from the row above, so it must stay below it; the same holds for row 37 and ARGB32.
    table[RGBA4444] = table[ARGB4444];
    table[RGB24] = {kTexUploadUnchanged, GL_RGB8, GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE, 0};
    table[RGBA32] = {kTexUploadUnchanged, GL_RGBA8, GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE, 0};
    table[ARGB32] = {kTexUploadConverted, 0, 0, 0, 0, RGBA32};
    table[37] = table[ARGB32];
    // Camera frames: OpenGL ES 3.0 takes BGRA only through an extension this
    // table does not assume, so they are swizzled like ARGB32.
    table[BGRA32] = {kTexUploadConverted, 0, 0, 0, 0, RGBA32};
    table[Float128] = {kTexUploadUnchanged, GL_RGBA16F, 0, GL_RGBA, GL_HALF_FLOAT, 0};
    table[RGB565] = {kTexUploadUnchanged, GL_RGB565, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, 0};
    table[BGR24] = {kTexUploadConverted, 0, 0, 0, 0, RGB24};
    table[LuminanceAlpha16] = {kTexUploadUnchanged, GL_LUMINANCE_ALPHA, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, 0};
    table[DXT1] = {kTexUploadCompressed, 0x83F0, 0x8C4C, 0, 0, 0};
    table[DXT3] = {kTexUploadCompressed, 0x83F2, 0x8C4E, 0, 0, 0};
    table[DXT5] = {kTexUploadCompressed, 0x83F3, 0x8C4F, 0, 0, 0};
    table[PVRTC_RGB_2BPP] = {kTexUploadCompressed, 0x8C01, 0, 0, 0, 0};
    table[PVRTC_RGBA_2BPP] = {kTexUploadCompressed, 0x8C03, 0, 0, 0, 0};
    table[PVRTC_RGB_4BPP] = {kTexUploadCompressed, 0x8C00, 0, 0, 0, 0};
    table[PVRTC_RGBA_4BPP] = {kTexUploadCompressed, 0x8C02, 0, 0, 0, 0};
    // ETC1 uses the same enum as ETC2_RGB8 below, since ETC2 decoders also read ETC1 data.
    table[ETC1_RGB8] = {kTexUploadCompressed, 0x9274, 0, 0, 0, 0};
    table[ATC_RGB] = {kTexUploadCompressed, 0x8C92, 0, 0, 0, 0};
    table[ATC_RGBA_INTERPOLATED_ALPHA] = {kTexUploadCompressed, 0x87EE, 0, 0, 0, 0};
    // Relies on the EAC formats being numbered in the same order as GL's enums: each step in
    // format adds one to 0x9270.
    for (int format = EAC_R11; format <= EAC_RG11_SIGNED; ++format)
        table[size_t(format)] = {kTexUploadCompressed, 0x9270 + (format - EAC_R11), 0, 0, 0, 0};
    table[ETC2_RGB8] = {kTexUploadCompressed, 0x9274, 0, 0, 0, 0};
    table[ETC2_RGB8_PUNCHTHROUGH_ALPHA1] = {kTexUploadCompressed, 0x9276, 0, 0, 0, 0};
    table[ETC2_RGBA8] = {kTexUploadCompressed, 0x9278, 0, 0, 0, 0};
    // The enums are unevenly spaced, so they are listed instead of computed. Both ASTC sets map to
    // the same six values.
    constexpr int kASTC[6] = {0x93B0, 0x93B2, 0x93B4, 0x93B7, 0x93BB, 0x93BD};
    for (int i = 0; i < 6; ++i)
    {
        table[size_t(kTexFormatASTCFirstSet + i)] = {kTexUploadCompressed, kASTC[i], 0, 0, 0, 0};
        table[size_t(kTexFormatASTCSecondSet + i)] = {kTexUploadCompressed, kASTC[i], 0, 0, 0, 0};
    }
    return table;
}

bool InRange(int value, int first, int last)
{
    return value >= first && value <= last;
}

// Out-of-range values become 0 so that the table lookups stay in bounds. The Resolve functions
// also compare the result with the input to detect such values.
int ClampFormat(TextureFormat format)
{
    return InRange(format, 0, kTexFormatCount - 1) ? int(format) : 0;
}
} // namespace

const TextureFormatGLES20& GetTextureFormatGLES20(TextureFormat format)
{
    // Built once on the first call; the returned reference stays valid for the life of the
    // process.
    static const auto table = MakeTableGLES20();
    return table[size_t(ClampFormat(format))];
}

const TextureFormatGLES30& GetTextureFormatGLES30(TextureFormat format)
{
    static const auto table = MakeTableGLES30();
    return table[size_t(ClampFormat(format))];
}

bool IsBlockCompressedGLES20(TextureFormat format)
{
    return InRange(format, DXT1, DXT5) || InRange(format, PVRTC_RGB_2BPP, ATC_RGBA_INTERPOLATED_ALPHA) ||
           InRange(format, kTexFormatReservedFirst, kTexFormatASTCLast);
}

const char* GetCompressedFormatFamilyName(TextureFormat format)
{
    if (InRange(format, PVRTC_RGB_2BPP, PVRTC_RGBA_4BPP))
        return "PVRTC";
    if (InRange(format, DXT1, DXT5))
        return "DXT";
    if (format == ETC1_RGB8)
        return "ETC1";
    if (InRange(format, ATC_RGB, ATC_RGBA_INTERPOLATED_ALPHA))
        return "ATC";
    if (InRange(format, ETC2_RGB8, ETC2_RGBA8))
        return "ETC2";
    if (InRange(format, EAC_R11, EAC_RG11_SIGNED))
        return "EAC";
    return "UNKNOWN";
}

ResolvedTextureFormat ResolveTextureFormatGLES20(TextureFormat format, const GraphicsCapabilities& caps)
{
    ResolvedTextureFormat result{format, IsBlockCompressedGLES20(format), false, false};
    const TextureFormatGLES20& row = GetTextureFormatGLES20(format);
    // The range check must come first: it keeps an out-of-range format from indexing the
    // capability array.
    const bool supported = ClampFormat(format) == int(format) && caps.supportsTextureFormat[format];
    if (row.glFormat > 0 && supported)
        return result;
    if (result.uploadCompressed)
    {
        // A block format the device lacks is unpacked on the CPU, so its data no longer goes up as
        // compressed.
        result.uploadCompressed = false;
        result.decompress = true;
        if (InRange(format, PVRTC_RGB_2BPP, PVRTC_RGBA_4BPP))
            PrintConsole("WARNING: PVRTC texture format is not supported, decompressing texture\n");
        else if (InRange(format, DXT1, DXT5))
            PrintConsole("WARNING: DXT texture format is not supported, decompressing texture\n");
        else if (format == ETC1_RGB8)
            PrintConsole("WARNING: ETC texture format is not supported, decompressing texture\n");
        else if (InRange(format, ATC_RGB, ATC_RGBA_INTERPOLATED_ALPHA))
            PrintConsole("WARNING: ATC texture format is not supported, decompressing texture\n");
    }
    // Unsupported DXT1 has fallback 0, so it gives RGBA32 with decompress set and convert clear.
    // BGR24 gives RGB24 with convert set. RGBA32 falls back to itself, so neither flag is set.
    result.uploadFormat = row.fallback > 0 ? TextureFormat(row.fallback) : RGBA32;
    result.convert = !result.decompress && result.uploadFormat != format;
    return result;
}

ResolvedTextureFormat ResolveTextureFormatGLES30(TextureFormat format, const GraphicsCapabilities& caps)
{
    ResolvedTextureFormat result{format, false, false, false};
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    const bool supported = ClampFormat(format) == int(format) && caps.supportsTextureFormat[format];
    // Support is consulted for compressed rows alone. Converted rows always convert, while
    // unchanged and not-uploadable rows both return the format as given with no flag set, so a
    // caller has to look at the row's kind to tell those two apart.
    if (row.kind == kTexUploadCompressed)
    {
        if (supported)
            result.uploadCompressed = true;
        else
        {
            result.decompress = true;
            result.uploadFormat = RGBA32;
            PrintConsole("WARNING: %s compressed texture format not supported, decompressing!\n",
                         GetCompressedFormatFamilyName(format));
        }
    }
    else if (row.kind == kTexUploadConverted)
    {
        result.convert = true;
        result.uploadFormat = TextureFormat(row.convertTo);
        PrintConsole("WARNING: no native support for texture format %d, converting to %d!\n", int(format),
                     row.convertTo);
    }
    return result;
}

// Meant for compressed formats: whatever the switch does not name, apart from ASTC, is counted as
// 16 bytes per 4x4 block.
std::int64_t GetCompressedLevelSizeGLES(TextureFormat format, int width, int height)
{
    // Partial blocks count as whole ones: 5x5 gives 2 * 2 = 4 blocks, so 32 bytes at 8 bytes per
    // block and 64 at 16. The cast makes the product 64-bit.
    const std::int64_t blocks = std::int64_t((width + 3) / 4) * ((height + 3) / 4);
    switch (format)
    {
    case PVRTC_RGB_2BPP:
    case PVRTC_RGBA_2BPP:
        // PVRTC has a minimum size, here 16x8, so a 1x1 level takes 16 * 2 * 8 = 256 bits, or 32
        // bytes. The 4-bit case below reaches the same 32 bytes from its 8x8 minimum. Adding 7
        // rounds the bits up to whole bytes.
        return (std::int64_t(std::max(width, 16)) * 2 * std::max(height, 8) + 7) / 8;
    case PVRTC_RGB_4BPP:
    case PVRTC_RGBA_4BPP:
        return (std::int64_t(std::max(width, 8)) * 4 * std::max(height, 8) + 7) / 8;
    case DXT1:
    case ETC1_RGB8:
    case ATC_RGB:
    case EAC_R11:
    case EAC_R11_SIGNED:
    case ETC2_RGB8:
    case ETC2_RGB8_PUNCHTHROUGH_ALPHA1:
        return blocks * 8;
    default:
        // ASTC block footprints vary, so the 4x4 block count above does not apply to them.
        if (InRange(format, kTexFormatASTCFirstSet, kTexFormatASTCLast))
            return CalculateImageSize(width, height, format);
        return blocks * 16;
    }
}
