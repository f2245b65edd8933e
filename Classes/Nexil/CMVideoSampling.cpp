/*
 * Turns decoded BGRA frames into GL textures and remembers which texture holds the newest one.
 * InitVideoSampling chooses the path once: a texture cache when CanUseCVTextureCache says yes,
 * else two generated texture names. SampleVideoFrame follows the path whose handle is set, and
 * ReleaseVideoSampling frees either kind and zeroes the handles, so a second release finds nothing
 * left to delete.
 */
#include "Classes/Nexil/CMVideoSampling.h"

#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/CVTextureCache.h"
#include "Classes/Nexil/GlesHelper.h"
#include "Classes/Nexil/MediaFramework.h"

#include <GLES2/gl2ext.h>

#include <utility>
#include <vector>

namespace
{
constexpr const char* kSourceName = "Classes/Nexil/CMVideoSampling";
constexpr const char* kBGRAExtension = "GL_EXT_texture_format_BGRA8888";

// A macro rather than a function, so that __LINE__ gives the line of the check itself.
#define CHECK_GL_ERROR() ReportGLError(kSourceName, __LINE__)

// Fills whatever texture is bound to GL_TEXTURE_2D, so the caller has to bind its target first.
void UploadBGRA(const SampleBuffer& buffer, int width, int height)
{
    // Frames come as BGRA. Drivers with the BGRA extension take them as they
    // are (the extension wants BGRA as internal format too); others get the
    // bytes swapped to RGBA first.
    if (ShellHasGLExtension(kBGRAExtension))
    {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_BGRA_EXT, width, height, 0, GL_BGRA_EXT, GL_UNSIGNED_BYTE, buffer.bgra);
        CHECK_GL_ERROR();
        return;
    }
    // Widened before multiplying, so that the product is not computed in int.
    const size_t pixelCount = size_t(width) * size_t(height);
    std::vector<uint8_t> rgba(pixelCount * 4);
    for (size_t i = 0; i < pixelCount; ++i)
    {
        // Red and blue trade places: the bytes 10 20 30 255 become 30 20 10 255.
        rgba[i * 4 + 0] = buffer.bgra[i * 4 + 2];
        rgba[i * 4 + 1] = buffer.bgra[i * 4 + 1];
        rgba[i * 4 + 2] = buffer.bgra[i * 4 + 0];
        rgba[i * 4 + 3] = buffer.bgra[i * 4 + 3];
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    CHECK_GL_ERROR();
}
} // namespace

// Overwrites the struct without releasing what it held, so one already in use needs
// ReleaseVideoSampling first.
void InitVideoSampling(CMVideoSampling* sampling)
{
    *sampling = CMVideoSampling{};
    if (!CanUseCVTextureCache())
    {
        glGenTextures(2, sampling->glTex);
        CHECK_GL_ERROR();
    }
    else
    {
        sampling->cvTextureCache = CreateCVTextureCache();
    }
}

void ReleaseVideoSampling(CMVideoSampling* sampling)
{
    ReleaseCVObject(sampling->cvTextureCacheTexture);
    sampling->cvTextureCacheTexture = nullptr;
    ReleaseCVObject(sampling->cvTextureCache);
    sampling->cvTextureCache = nullptr;
    if (sampling->glTex[0] != 0 || sampling->glTex[1] != 0)
    {
        glDeleteTextures(2, sampling->glTex);
        CHECK_GL_ERROR();
    }
    sampling->glTex[0] = 0;
    sampling->glTex[1] = 0;
}

GLuint SampleVideoFrame(CMVideoSampling* sampling, const SampleBuffer& buffer, int width, int height)
{
    if (buffer.bgra == nullptr || width <= 0 || height <= 0 || width > buffer.width || height > buffer.height)
        return 0;
    GLuint texture = 0;
    if (sampling->cvTextureCache != nullptr)
    {
        // The previous frame's texture is let go before the cache is flushed and asked for the
        // next one.
        ReleaseCVObject(sampling->cvTextureCacheTexture);
        FlushCVTextureCache(sampling->cvTextureCache);
        sampling->cvTextureCacheTexture =
            CreateTextureFromCVTextureCache(sampling->cvTextureCache, const_cast<uint8_t*>(buffer.bgra), width,
                                            height, GL_BGRA_EXT, GL_RGBA, GL_UNSIGNED_BYTE);
        texture = sampling->cvTextureCacheTexture != nullptr ? GetCVTextureName(sampling->cvTextureCacheTexture) : 0;
    }
    else
    {
        // Fill the older texture, then swap: with names {5, 6} the frame goes into 6 and the pair
        // becomes {6, 5}, so the next frame goes into 5.
        texture = sampling->glTex[1];
        glBindTexture(GL_TEXTURE_2D, texture);
        CHECK_GL_ERROR();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        UploadBGRA(buffer, width, height);
        std::swap(sampling->glTex[0], sampling->glTex[1]);
    }
    if (texture == 0)
        return 0;
    glBindTexture(GL_TEXTURE_2D, texture);
    CHECK_GL_ERROR();
    // Only level 0 is uploaded, while GL's default minifying filter expects mipmaps; without a
    // plain filter the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    CHECK_GL_ERROR();
    glBindTexture(GL_TEXTURE_2D, 0);
    CHECK_GL_ERROR();
    return texture;
}

GLuint LastSampledVideoTexture(const CMVideoSampling* sampling)
{
    if (sampling->cvTextureCacheTexture != nullptr)
        return GetCVTextureName(sampling->cvTextureCacheTexture);
    return sampling->glTex[0];
}
