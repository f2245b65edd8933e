#pragma once

// Zero-copy textures from video pixel buffers. This platform has no such
// cache: every operation answers "none" and callers fall back to plain
// textures. The printed failure texts of a real cache would be
// "Error at CVOpenGLESTextureCacheCreate: %d" and
// "Error at CVOpenGLESTextureCacheCreateTextureFromImage: %d".

bool CanUseCVTextureCache();
void* CreateCVTextureCache();
void FlushCVTextureCache(void* cache);
void* CreateTextureFromCVTextureCache(void* cache, void* image, int width, int height, int format, int internalFormat,
                                      int type);
unsigned GetCVTextureName(void* texture);
void* CreateCVPixelBuffer(int width, int height);
void* CreateRenderTargetFromCVTextureCache(void* cache, int width, int height, void** pixelBuffer);
// Releases a cache, cache texture or pixel buffer; null is allowed.
void ReleaseCVObject(void* object);
