/*
 * Turns raw texture data into GL texture levels for 2D, cube and 3D textures, on an OpenGL ES 2.0
 * or 3.0 path chosen by IsGLES3. An upload resolves the format against the device's capabilities,
 * binds through BindTextureForUpload, then walks the mip chain from the largest level down, moving
 * the data pointer on by each level's stored size. Levels go up as stored, decompressed to RGBA32
 * or converted, through scratch buffers that live for one call. A completed full upload ends in
 * RecordTextureBytes, whose memory record DeleteTexture removes. Rectangle updates need an already
 * registered texture and leave that record alone.
 */
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/gles/TextureFormatsGLES.h"
#include "Runtime/graphics/image/ImageRef.h"
#include "Runtime/graphics/image/TextureDecompression.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Infinity marks "no bias given": SetTexture compares against it and then leaves the unit's
// recorded mip bias as it was.
constexpr float kNoMipBias = std::numeric_limits<float>::infinity();

void LogUploadError(const std::string& message)
{
    LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeError);
}

bool WantsSRGB(int colorSpace)
{
    return colorSpace == 1 || colorSpace == 2;
}

// Levels never shrink below one pixel.
int HalveSize(int size)
{
    return std::max(size / 2, 1);
}

// Rounds up to a multiple of four, the block edge of DXT-style formats: 5 gives (5 + 3) & ~3 = 8,
// 8 stays 8, and zero or less gives 4.
int RoundUpToFour(int size)
{
    return (std::max(size, 1) + 3) & ~3;
}

// The level's bytes in the format as the texture stores them.
std::int64_t LevelBytes(int width, int height, TextureFormat format)
{
    // A negative size is taken as 0, so the callers' data pointers can only move forward and their
    // totals never shrink.
    return std::max<std::int64_t>(CalculateImageSize(width, height, format), 0);
}

// A scratch buffer made once per upload call and reused for every level:
// levels only shrink, so the first size fits them all. Grown buffers are
// zero-filled, so a level nothing could fill uploads as black, never as
// stale memory.
class ScratchBuffer
{
public:
    // The pointer is good only until the next Get on the same buffer, which may move the storage.
    // When the buffer does not grow, it still holds the previous level's bytes, so users overwrite
    // or clear what they need.
    std::uint8_t* Get(std::int64_t bytes)
    {
        if (bytes > static_cast<std::int64_t>(m_Bytes.size()))
            m_Bytes.assign(static_cast<size_t>(bytes), 0);
        return m_Bytes.data();
    }

private:
    std::vector<std::uint8_t> m_Bytes;
};

// Decodes one level into RGBA32 of the level's own size inside a buffer of at
// least `bufferWidth` x `bufferHeight` pixels; a format the decoder cannot
// take leaves the level zero-filled. False on failure.
bool DecompressLevel(TextureFormat format, const std::uint8_t* source, int width, int height, int bufferWidth,
                     int bufferHeight, ScratchBuffer& scratch, std::uint8_t*& pixels)
{
    // The larger of the buffer and level sizes counts, at four bytes a pixel: a 1x1 level with a
    // 4x4 buffer gets 64 bytes, which leaves room for a whole decoded block. The 64-bit arithmetic
    // keeps large sizes from overflowing int.
    const std::int64_t bytes = std::int64_t(std::max(bufferWidth, width)) * std::max(bufferHeight, height) * 4;
    // Set before decoding, so the caller has a buffer it can upload even when the result is false.
    pixels = scratch.Get(bytes);
    if (DecompressNativeTextureFormat(format, width, height, source, width, height, pixels))
        return true;
    // The buffer may hold an earlier level or a half-finished decode, so the level's own pixels
    // are cleared here instead of relying on the zero fill in Get.
    std::memset(pixels, 0, static_cast<size_t>(std::int64_t(width) * height * 4));
    return false;
}

// The four bytes of every pixel reversed.
void SwapDXTChannels(std::uint8_t* pixels, int width, int height)
{
    PrintConsole("swapping DXT channels\n");
    // Swaps in place on tightly packed RGBA32, so it must run on decoded pixels and never on the
    // caller's source data.
    const std::int64_t count = std::int64_t(width) * height;
    for (std::int64_t i = 0; i < count; ++i)
    {
        std::uint8_t* p = pixels + i * 4;
        std::swap(p[0], p[3]);
        std::swap(p[1], p[2]);
    }
}

// The level converted to another uncompressed format. A source the blitter
// cannot read leaves the level zero-filled.
std::uint8_t* ConvertLevel(TextureFormat from, TextureFormat to, const std::uint8_t* source, int width, int height,
                           ScratchBuffer& scratch)
{
    const std::int64_t rowBytes = GetRowBytesFromWidthAndFormat(width, to);
    // Sized by the target format, since the converted level can be larger than its source: a
    // three-byte pixel widened to four needs a third more room.
    std::uint8_t* pixels = scratch.Get(rowBytes * height);
    ImageRef destination(width, height, static_cast<int>(rowBytes), to, pixels);
    // The cast is there because the view takes a non-const pointer; the view itself is const and
    // serves only as the source of the blit.
    const ImageRef sourceView(width, height, static_cast<int>(GetRowBytesFromWidthAndFormat(width, from)), from,
                              const_cast<std::uint8_t*>(source));
    // The buffer is reused between levels, so without this clear an unreadable level would show
    // the pixels of the one before it.
    if (sourceView.GetImageData() == nullptr)
        std::memset(pixels, 0, static_cast<size_t>(rowBytes * height));
    else
        destination.BlitImage(sourceView);
    return pixels;
}

// The compressed level as GL wants it: whole blocks. A level stored in fewer
// bytes than that is copied into a zero-padded buffer.
const std::uint8_t* PadCompressedLevel(const std::uint8_t* source, std::int64_t storedBytes, std::int64_t glBytes,
                                       ScratchBuffer& padded)
{
    // With enough stored bytes the source goes to GL untouched and uncopied; GL reads just the
    // first glBytes of it.
    if (glBytes <= storedBytes)
        return source;
    // This buffer must not be the one that holds the source, because Get may reallocate it before
    // the copy. That is why callers keep a separate padding buffer beside their scratch buffer.
    std::uint8_t* pixels = padded.Get(glBytes);
    std::memcpy(pixels, source, static_cast<size_t>(storedBytes));
    // Only the tail needs clearing, but it does need it: a reused buffer still has a larger
    // level's blocks there. With 8 bytes stored and 16 wanted, bytes 8 to 15 become zero.
    std::memset(pixels + storedBytes, 0, static_cast<size_t>(glBytes - storedBytes));
    return pixels;
}

// The OpenGL ES 2.0 size rules; a native DXT3 level takes DXT5's 16 bytes per block.
std::int64_t CompressedSizeGLES20(TextureFormat format, int width, int height)
{
    return GetCompressedLevelSizeGLES(format, width, height);
}

// GL numbers the six faces consecutively as +X, -X, +Y, -Y, +Z, -Z, so face 3 is the negative Y
// target. The face must be 0 to 5.
GLenum CubeFaceTarget(int face)
{
    return GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(face);
}

// How OpenGL ES 2.0 uploads one prepared level on a target; false (after the
// error) when the upload format has no GL format.
struct LevelUploadGLES20
{
    // Picks the table row and the block size for compressed uploads; uncompressed uploads go by
    // resolved.uploadFormat instead.
    TextureFormat sourceFormat;
    ResolvedTextureFormat resolved;
    // Chooses the table's sRGB column. On this path a missing sRGB entry makes the upload fail,
    // whereas the OpenGL ES 3.0 path falls back to the plain format.
    bool srgb;
};

// The pixels must already have been through PrepareLevelGLES20, because nothing is converted here.
// The stored byte count matters only for compressed data, where it decides whether the level needs
// padding.
bool UploadLevelGLES20(const LevelUploadGLES20& upload, GLenum target, int level, int width, int height,
                       const std::uint8_t* pixels, std::int64_t storedBytes, ScratchBuffer& padded)
{
    GLESCallTable& gl = GLES();
    if (upload.resolved.uploadCompressed)
    {
        const TextureFormatGLES20& row = GetTextureFormatGLES20(upload.sourceFormat);
        const int internal = upload.srgb ? row.srgbFormat : row.glFormat;
        // Zero or less in the table means that GL has no such format, so the check has to come
        // before the cast to GLenum.
        if (internal <= 0)
        {
            LogUploadError(FormatString("Format not supported: %u!", unsigned(upload.resolved.uploadFormat)));
            return false;
        }
        const std::int64_t glBytes = CompressedSizeGLES20(upload.sourceFormat, width, height);
        gl.CompressedTexImage2D(target, level, static_cast<GLenum>(internal), width, height, 0,
                                static_cast<GLsizei>(glBytes), PadCompressedLevel(pixels, storedBytes, glBytes, padded));
        return true;
    }
    const TextureFormat format = upload.resolved.uploadFormat;
    const TextureFormatGLES20& row = GetTextureFormatGLES20(format);
    const int glFormat = upload.srgb ? row.srgbFormat : row.glFormat;
    if (glFormat <= 0)
    {
        LogUploadError(FormatString("Format not supported: %u!", unsigned(format)));
        return false;
    }
    // OpenGL ES 2.0 wants the internal format to equal the external one, so both come from the
    // same table entry. BGRA32 is the exception: it is stored as GL_RGBA while the table's format
    // still describes the incoming bytes.
    const GLint internal = format == BGRA32 ? GL_RGBA : glFormat;
    gl.TexImage2D(target, level, internal, width, height, 0, static_cast<GLenum>(glFormat),
                  static_cast<GLenum>(row.glType), pixels);
    return true;
}

// One level made ready for OpenGL ES 2.0: decompressed, converted or as stored.
const std::uint8_t* PrepareLevelGLES20(const LevelUploadGLES20& upload, const std::uint8_t* source, int width,
                                       int height, bool swapDXT, ScratchBuffer& scratch)
{
    // Decompression is tested before conversion because the blitter path works on uncompressed
    // pixels, and a decoded level needs no further format change.
    if (upload.resolved.decompress)
    {
        std::uint8_t* pixels = nullptr;
        // The result is ignored on purpose of the buffer's contract: a level that fails to decode
        // is all zero and still uploads. The 4x4 minimum gives the small tail levels room for one
        // block, so a 2x2 level gets 64 bytes, not 16.
        DecompressLevel(upload.sourceFormat, source, width, height, 4, 4, scratch, pixels);
        if (swapDXT && (upload.sourceFormat == DXT3 || upload.sourceFormat == DXT5))
            SwapDXTChannels(pixels, width, height);
        return pixels;
    }
    // Here the returned pixels live in the scratch buffer and last until the next level is
    // prepared; in the case below they are the caller's own data.
    if (upload.sourceFormat != upload.resolved.uploadFormat)
        return ConvertLevel(upload.sourceFormat, upload.resolved.uploadFormat, source, width, height, scratch);
    return source;
}

// One OpenGL ES 3.0 level on a target, by the resolved path. Returns the
// bytes the GL texture holds for it, or -1 when the format cannot be uploaded.
std::int64_t UploadLevelGLES30(TextureFormat format, const ResolvedTextureFormat& resolved, bool srgb, GLenum target,
                               int level, int width, int height, const std::uint8_t* source, int bufferWidth,
                               int bufferHeight, ScratchBuffer& scratch, ScratchBuffer& padded)
{
    GLESCallTable& gl = GLES();
    const std::int64_t storedBytes = LevelBytes(width, height, format);
    if (resolved.decompress)
    {
        std::uint8_t* pixels = nullptr;
        // A failed decode is logged but not fatal. The zeroed level is uploaded anyway, so the mip
        // chain has no gap that would make the texture incomplete.
        if (!DecompressLevel(format, source, width, height, bufferWidth, bufferHeight, scratch, pixels))
            LogUploadError(FormatString("Decompressing level %d failed!", level));
        gl.TexImage2D(target, level, srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                      pixels);
        // Counts what GL holds, not what was stored: a 16x16 level is 1024 bytes here however
        // small its compressed source was.
        return std::int64_t(width) * height * 4;
    }
    const TextureFormatGLES30& row = GetTextureFormatGLES30(format);
    if (resolved.uploadCompressed)
    {
        // A zero sRGB entry means that the format has no sRGB variant, so the level falls back to
        // the linear internal format rather than failing.
        const int internal = srgb && row.srgbInternalFormat != 0 ? row.srgbInternalFormat : row.internalFormat;
        const std::int64_t glBytes = GetCompressedLevelSizeGLES(format, width, height);
        gl.CompressedTexImage2D(target, level, static_cast<GLenum>(internal), width, height, 0,
                                static_cast<GLsizei>(glBytes), PadCompressedLevel(source, storedBytes, glBytes, padded));
        // The padding added for GL is left out of the count.
        return storedBytes;
    }
    if (resolved.convert)
    {
        // From here on the target format's row supplies the GL enums; the source row would
        // describe bytes that are no longer the ones being sent.
        const TextureFormatGLES30& to = GetTextureFormatGLES30(resolved.uploadFormat);
        const std::uint8_t* pixels = ConvertLevel(format, resolved.uploadFormat, source, width, height, scratch);
        const int internal = srgb && to.srgbInternalFormat != 0 ? to.srgbInternalFormat : to.internalFormat;
        gl.TexImage2D(target, level, internal, width, height, 0, static_cast<GLenum>(to.glFormat),
                      static_cast<GLenum>(to.glType), pixels);
        return LevelBytes(width, height, resolved.uploadFormat);
    }
    // Decompressed, compressed and converted levels have returned by now, so any kind but an
    // unchanged upload has no usable GL format.
    if (row.kind != kTexUploadUnchanged)
    {
        LogUploadError(FormatString("Format not supported: %u!", unsigned(format)));
        return -1;
    }
    const int internal = srgb && row.srgbInternalFormat != 0 ? row.srgbInternalFormat : row.internalFormat;
    gl.TexImage2D(target, level, internal, width, height, 0, static_cast<GLenum>(row.glFormat),
                  static_cast<GLenum>(row.glType), source);
    return storedBytes;
}
} // namespace

// Makes the texture ID into a pointer-shaped key for the allocation records; it is not an address
// to read from. Going through unsigned keeps a negative ID from being sign-extended, so -1 becomes
// 0xFFFFFFFF on 64-bit builds too.
const void* TextureMemoryKeyGLES(int textureID)
{
    return reinterpret_cast<const void*>(static_cast<uintptr_t>(static_cast<unsigned>(textureID)));
}

void GfxDeviceGLES::BindTextureForUpload(int textureID, int dimension)
{
    // The name must exist before SetTexture, which on OpenGL ES 3.0 returns without binding when
    // the ID has no GL name.
    GetGLTextureName(textureID);
    SetTexture(kShaderFragment, 0, 0, textureID, dimension, kNoMipBias);
    // Rows in the data follow each other without padding. At GL's default alignment of 4, a row of
    // three RGB24 pixels would be read as 12 bytes instead of 9 and the image would shear.
    GLES().PixelStorei(GL_UNPACK_ALIGNMENT, 1);
}

void GfxDeviceGLES::RecordTextureBytes(int textureID, std::int64_t bytes)
{
    const void* key = TextureMemoryKeyGLES(textureID);
    // The old record goes first, so that uploading the same texture again replaces its size
    // instead of adding a second entry.
    UnregisterAllocation(key);
    RegisterAllocation(key, static_cast<size_t>(std::max<std::int64_t>(bytes, 0)), this, __FILE__, __LINE__);
}

void GfxDeviceGLES::UploadTexture2D(int textureID, int dimension, const std::uint8_t* data, int, int width, int height,
                                    int format, int mipCount, int, int skipMipLevels, int, int colorSpace)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    const TextureFormat sourceFormat = TextureFormat(format);
    const bool srgb = WantsSRGB(colorSpace);
    GLESCallTable& gl = GLES();
    ScratchBuffer scratch;
    ScratchBuffer padded;

    if (!IsGLES3())
    {
        // Checked before anything is bound, so a refused call leaves GL and the memory record
        // unchanged.
        if (dimension != kTexDim2D)
        {
            LogUploadError(FormatString("Incorrect texture dimension! (dimension = %d)", dimension));
            return;
        }
        const LevelUploadGLES20 upload{sourceFormat, ResolveTextureFormatGLES20(sourceFormat, caps), srgb};
        BindTextureForUpload(textureID, dimension);
        // Limits the skip so that at least the last level remains: 5 levels with a skip of 7 give
        // 4. The outer max turns the -1 of an empty chain into 0.
        const int skip = std::max(std::min(mipCount - 1, skipMipLevels), 0);
        if (caps.hasMipMaxLevel)
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipCount - 1);
        if (mipCount - 1 < 0)
        {
            RecordTextureBytes(textureID, 0);
            return;
        }
        std::int64_t total = 0;
        int dropped = 0;
        const std::uint8_t* level = data;
        // The sizes are halved in the loop header so that a skipped or dropped level shrinks them
        // as well.
        for (int i = 0; i < mipCount; ++i, width = HalveSize(width), height = HalveSize(height))
        {
            const std::int64_t levelBytes = LevelBytes(width, height, sourceFormat);
            const std::uint8_t* source = level;
            // The pointer moves on before either continue below; otherwise the next level would
            // read the bytes of a skipped one.
            level += levelBytes;
            total += levelBytes;
            if (i < skip)
                continue;
            // Levels too large for the device are left out instead of failing the upload. Sizes
            // only shrink, so these levels come before the first one that fits.
            if (width > caps.maxTextureSize || height > caps.maxTextureSize)
            {
                ++dropped;
                continue;
            }
            const std::uint8_t* pixels = PrepareLevelGLES20(upload, source, width, height, true, scratch);
            // GL's numbering closes up over levels left out, so the first one sent is level 0:
            // with a skip of 1 and one level dropped, i = 2 gives 2 - 1 - 1 = 0.
            if (!UploadLevelGLES20(upload, GL_TEXTURE_2D, i - skip - dropped, width, height, pixels, levelBytes,
                                   padded))
                return;
            // Flushing after every level hands the commands to the driver one level at a time on
            // devices whose capabilities ask for it.
            if (caps.flushAfterTextureUpload)
                gl.Flush();
        }
        RecordTextureBytes(textureID, total);
        return;
    }

    const ResolvedTextureFormat resolved = ResolveTextureFormatGLES30(sourceFormat, caps);
    BindTextureForUpload(textureID, dimension);
    // Besides recording an empty texture, this keeps the clamp below valid, since its upper bound
    // mipCount - 1 must not fall under 0.
    if (mipCount <= 0)
    {
        RecordTextureBytes(textureID, 0);
        return;
    }
    // At least the last level stays: a texture with no level at all would
    // leave GL with a negative highest level.
    const int skip = std::clamp(skipMipLevels, 0, mipCount - 1);
    // Moves the data and the size together to the first kept level: a 256x256 RGBA32 texture with
    // a skip of 1 moves on 262144 bytes and starts at 128x128.
    for (int i = 0; i < skip; ++i, width = HalveSize(width), height = HalveSize(height))
        data += LevelBytes(width, height, sourceFormat);
    mipCount -= skip;

    // Measured after the skip, so it fits the largest level that is really sent. Passing the same
    // size for each level makes the scratch buffer reach its full size at once.
    const int bufferWidth = RoundUpToFour(width);
    const int bufferHeight = RoundUpToFour(height);
    std::int64_t total = 0;
    for (int i = 0; i < mipCount; ++i, width = HalveSize(width), height = HalveSize(height))
    {
        const std::int64_t bytes = UploadLevelGLES30(sourceFormat, resolved, srgb, GL_TEXTURE_2D, i, width, height, data,
                                                     bufferWidth, bufferHeight, scratch, padded);
        if (bytes < 0)
            return;
        total += bytes;
        data += LevelBytes(width, height, sourceFormat);
    }
    // Tells GL where the chain ends. Without it a 64x64 texture with three levels would count as
    // incomplete under a mipmap filter, because GL would expect levels down to 1x1.
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, mipCount - 1);
    RecordTextureBytes(textureID, total);
}

void GfxDeviceGLES::UploadTextureSubData2D(int textureID, const std::uint8_t* data, int mipLevel, int x, int y,
                                           int width, int height, int format, int colorSpace)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    const TextureFormat sourceFormat = TextureFormat(format);
    const bool srgb = WantsSRGB(colorSpace);
    GLESCallTable& gl = GLES();
    ScratchBuffer scratch;

    if (!IsGLES3())
    {
        const ResolvedTextureFormat resolved = ResolveTextureFormatGLES20(sourceFormat, caps);
        // Tested before binding, because BindTextureForUpload would create a name for an unknown
        // ID, and that new texture would have no storage to update.
        if (FindRegisteredNativeTexture(textureID) == 0)
            return;
        // Block-compressed rectangles have no path on this device.
        if (IsBlockCompressedGLES20(sourceFormat))
        {
            LogUploadError(FormatString("Format not supported: %u!", unsigned(sourceFormat)));
            return;
        }
        BindTextureForUpload(textureID, kTexDim2D);
        ActivateTextureUnit(0);
        const std::uint8_t* pixels = data;
        // The rectangle has to arrive in the same upload format as the full upload used, so it
        // goes through the same resolver and the same conversion.
        if (sourceFormat != resolved.uploadFormat)
            pixels = ConvertLevel(sourceFormat, resolved.uploadFormat, data, width, height, scratch);
        const TextureFormatGLES20& row = GetTextureFormatGLES20(resolved.uploadFormat);
        const int glFormat = srgb ? row.srgbFormat : row.glFormat;
        if (glFormat <= 0)
        {
            LogUploadError(FormatString("Format not supported: %u!", unsigned(resolved.uploadFormat)));
            return;
        }
        gl.TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, static_cast<GLenum>(glFormat),
                         static_cast<GLenum>(row.glType), pixels);
        if (caps.flushAfterTextureUpload)
            gl.Flush();
        return;
    }

    const ResolvedTextureFormat resolved = ResolveTextureFormatGLES30(sourceFormat, caps);
    if (FindRegisteredNativeTexture(textureID) == 0)
        return;
    BindTextureForUpload(textureID, kTexDim2D);
    const TextureFormatGLES30& row = GetTextureFormatGLES30(sourceFormat);
    if (resolved.uploadCompressed)
    {
        gl.CompressedTexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height,
                                   static_cast<GLenum>(row.internalFormat),
                                   static_cast<GLsizei>(GetCompressedLevelSizeGLES(sourceFormat, width, height)), data);
        return;
    }
    if (resolved.decompress)
    {
        std::uint8_t* pixels = nullptr;
        if (!DecompressLevel(sourceFormat, data, width, height, RoundUpToFour(width), RoundUpToFour(height), scratch,
                             pixels))
            LogUploadError("Decompressing texture data failed!");
        // Matches the RGBA8 storage that UploadLevelGLES30 creates for decompressed formats. The
        // color space plays no part here, as the texture's internal format already fixed it.
        gl.TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        return;
    }
    if (resolved.convert)
    {
        const TextureFormatGLES30& to = GetTextureFormatGLES30(resolved.uploadFormat);
        const std::uint8_t* pixels = ConvertLevel(sourceFormat, resolved.uploadFormat, data, width, height, scratch);
        gl.TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, static_cast<GLenum>(to.glFormat),
                         static_cast<GLenum>(to.glType), pixels);
        return;
    }
    // Reached when the stored bytes are already in a layout that GL accepts, so they are passed on
    // without a copy.
    gl.TexSubImage2D(GL_TEXTURE_2D, mipLevel, x, y, width, height, static_cast<GLenum>(row.glFormat),
                     static_cast<GLenum>(row.glType), data);
}

void GfxDeviceGLES::UploadTextureCube(int textureID, const std::uint8_t* data, int, int faceDataSize, int size,
                                      int format, int mipCount, int, int colorSpace)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    const TextureFormat sourceFormat = TextureFormat(format);
    const bool srgb = WantsSRGB(colorSpace);
    GLESCallTable& gl = GLES();
    ScratchBuffer scratch;
    ScratchBuffer padded;
    std::int64_t total = 0;

    if (!IsGLES3())
    {
        const LevelUploadGLES20 upload{sourceFormat, ResolveTextureFormatGLES20(sourceFormat, caps), srgb};
        BindTextureForUpload(textureID, kTexDimCube);
        for (int face = 0; face < 6; ++face)
        {
            // Each face starts at its own multiple of faceDataSize, so padding after a face's last
            // level does no harm. The product is 64-bit because five times a large face can
            // overflow int.
            const std::uint8_t* level = data + std::int64_t(face) * faceDataSize;
            int levelSize = size;
            for (int i = 0; i < mipCount; ++i, levelSize = HalveSize(levelSize))
            {
                const std::int64_t levelBytes = LevelBytes(levelSize, levelSize, sourceFormat);
                // Cube faces pass false for the DXT channel swap, unlike 2D textures.
                const std::uint8_t* pixels = PrepareLevelGLES20(upload, level, levelSize, levelSize, false, scratch);
                if (!UploadLevelGLES20(upload, CubeFaceTarget(face), i, levelSize, levelSize, pixels, levelBytes,
                                       padded))
                    return;
                if (caps.flushAfterTextureUpload)
                    gl.Flush();
                level += levelBytes;
                total += levelBytes;
            }
        }
        RecordTextureBytes(textureID, total);
        return;
    }

    const ResolvedTextureFormat resolved = ResolveTextureFormatGLES30(sourceFormat, caps);
    BindTextureForUpload(textureID, kTexDimCube);
    // Faces are square, so one rounded edge serves as both buffer width and height, and the
    // scratch buffer is reused for all six faces.
    const int bufferSize = RoundUpToFour(size);
    for (int face = 0; face < 6; ++face)
    {
        const std::uint8_t* level = data + std::int64_t(face) * faceDataSize;
        int levelSize = size;
        for (int i = 0; i < mipCount; ++i, levelSize = HalveSize(levelSize))
        {
            const std::int64_t bytes = UploadLevelGLES30(sourceFormat, resolved, srgb, CubeFaceTarget(face), i,
                                                         levelSize, levelSize, level, bufferSize, bufferSize, scratch,
                                                         padded);
            // An unsupported format fails on the first level of the first face, as every face
            // shares the format, so the error is logged once.
            if (bytes < 0)
                return;
            total += bytes;
            level += LevelBytes(levelSize, levelSize, sourceFormat);
        }
    }
    // An empty chain gives 0 here, because GL rejects a negative highest level.
    gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAX_LEVEL, std::max(mipCount - 1, 0));
    RecordTextureBytes(textureID, total);
}

void GfxDeviceGLES::UploadTexture3D(int textureID, const std::uint8_t* data, int, int width, int height, int depth,
                                    int format, int mipCount, int)
{
    if (!IsGLES3())
    {
        LogUploadError("3D textures are not supported by OpenGLES!");
        return;
    }
    const TextureFormat sourceFormat = TextureFormat(format);
    const ResolvedTextureFormat resolved = ResolveTextureFormatGLES30(sourceFormat, GetGraphicsCaps());
    BindTextureForUpload(textureID, kTexDim3D);
    const TextureFormatGLES30& row = GetTextureFormatGLES30(sourceFormat);
    // Tests the format's own kind rather than the resolved path, so compressed volumes are refused
    // even on a device that would have decompressed them in 2D.
    if (row.kind == kTexUploadCompressed)
    {
        LogUploadError("Compressed 3D textures are not supported!");
        RecordTextureBytes(textureID, 0);
        return;
    }
    if (row.kind == kTexUploadNone)
    {
        LogUploadError(FormatString("Format not supported: %u!", unsigned(sourceFormat)));
        RecordTextureBytes(textureID, 0);
        return;
    }
    GLESCallTable& gl = GLES();
    const TextureFormatGLES30& uploadRow = resolved.convert ? GetTextureFormatGLES30(resolved.uploadFormat) : row;
    std::vector<std::uint8_t> converted;
    // Sized once for the first level, the largest, and used again by the smaller ones. A depth
    // below 1 still reserves one slice.
    if (resolved.convert)
        converted.assign(static_cast<size_t>(LevelBytes(width, height, resolved.uploadFormat) * std::max(depth, 1)), 0);
    std::int64_t total = 0;
    for (int i = 0; i < mipCount; ++i)
    {
        const std::int64_t sliceBytes = LevelBytes(width, height, sourceFormat);
        const std::uint8_t* pixels = data;
        if (resolved.convert)
        {
            const std::int64_t targetSlice = LevelBytes(width, height, resolved.uploadFormat);
            ScratchBuffer slice;
            // ConvertLevel handles a single 2D image, so a volume is converted slice by slice.
            // Each result is copied out at once because the next slice overwrites the same scratch
            // buffer.
            for (int z = 0; z < depth; ++z)
            {
                const std::uint8_t* done =
                    ConvertLevel(sourceFormat, resolved.uploadFormat, data + z * sliceBytes, width, height, slice);
                std::memcpy(converted.data() + z * targetSlice, done, static_cast<size_t>(targetSlice));
            }
            pixels = converted.data();
            total += targetSlice * depth;
        }
        else
            total += sliceBytes * depth;
        gl.TexImage3D(GL_TEXTURE_3D, i, uploadRow.internalFormat, width, height, depth, 0,
                      static_cast<GLenum>(uploadRow.glFormat), static_cast<GLenum>(uploadRow.glType), pixels);
        // Must come before the halving below, since it steps over the level at its current depth.
        // Depth shrinks with width and height: 32x32x8 is followed by 16x16x4.
        data += sliceBytes * depth;
        width = HalveSize(width);
        height = HalveSize(height);
        depth = HalveSize(depth);
    }
    gl.TexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAX_LEVEL, std::max(mipCount - 1, 0));
    RecordTextureBytes(textureID, total);
}

void GfxDeviceGLES::DeleteTexture(int textureID)
{
    const GLuint name = static_cast<GLuint>(FindRegisteredNativeTexture(textureID));
    // No registered name means that no GL texture was made for this ID, so there is nothing to
    // delete.
    if (name == 0)
        return;
    UnregisterAllocation(TextureMemoryKeyGLES(textureID));
    GLESCallTable& gl = GLES();
    gl.DeleteTextures(1, &name);
    // The emulator needs a name generated after each deletion; it is never used.
    if (IsGLES3() && GetGraphicsCaps().isMaliEmulator)
    {
        GLuint spare = 0;
        gl.GenTextures(1, &spare);
    }
    // GL may hand a deleted name out again. A unit record still holding it would make SetTexture
    // take the new texture for the bound one and skip the bind.
    ForgetTextureUnitsBoundTo(name);
    ForgetTextureID(textureID);
}
