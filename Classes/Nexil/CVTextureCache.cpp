/*
 * Stands in for a video texture cache on a platform without one: creation yields null, names are
 * 0, and flush and release do nothing.
 */
#include "Classes/Nexil/CVTextureCache.h"

bool CanUseCVTextureCache()
{
    return false;
}

void* CreateCVTextureCache()
{
    return nullptr;
}

void FlushCVTextureCache(void*) {}

void* CreateTextureFromCVTextureCache(void* cache, void* image, int, int, int, int, int)
{
    if (!CanUseCVTextureCache() || cache == nullptr || image == nullptr)
        return nullptr;
    return nullptr;
}

unsigned GetCVTextureName(void*)
{
    return 0;
}

void* CreateCVPixelBuffer(int, int)
{
    return nullptr;
}

// pixelBuffer must not be null, as it is written before the texture is requested. Here both the
// stored buffer and the result are null.
void* CreateRenderTargetFromCVTextureCache(void* cache, int width, int height, void** pixelBuffer)
{
    *pixelBuffer = CreateCVPixelBuffer(width, height);
    // GL_BGRA source, GL_RGBA internal format, unsigned bytes.
    constexpr int kFormatBGRA = 0x80E1;
    constexpr int kInternalFormatRGBA = 0x1908;
    constexpr int kTypeUnsignedByte = 0x1401;
    return CreateTextureFromCVTextureCache(cache, *pixelBuffer, width, height, kFormatBGRA, kInternalFormatRGBA,
                                           kTypeUnsignedByte);
}

void ReleaseCVObject(void*) {}
