#pragma once

#include "Runtime/graphics/device/GfxDeviceTypes.h"

#include <cstdint>

// Creation flags of render surfaces (bits of a 32-bit word).
enum RenderSurfaceFlags : uint32_t
{
    kSurfaceCreateMipmap = 0x02,
    kSurfaceCreateSRGB = 0x04,
    kSurfaceCreateShadowmap = 0x08,
    // Carried to the device unchanged on depth surfaces; the OpenGL ES devices ignore it.
    kSurfaceCreatePassThrough = 0x20,
    kSurfaceCreateNeverUsed = 0x40,
    kSurfaceCreateAutoGenMips = 0x80,
};

// The common head of every device's render surface: one colour or one depth
// buffer, backed by the GL texture of textureID or by a renderbuffer alone
// (textureID 0). Each device appends its own fields.
struct RenderSurfaceBase
{
    int textureID = 0;
    int width = 0;
    int height = 0;
    // 1 = no anti-aliasing; never more than the capabilities' maxSamples.
    int samples = 1;
    uint32_t flags = 0;
    bool colorSurface = false;
    // Made by the platform layer for its drawable, not by a render texture.
    bool backBuffer = false;
    // OpenGL ES 2.0: the contents are dropped before the target is left.
    bool shouldDiscard = false;
    // OpenGL ES 2.0: cleared when the surface next becomes the target.
    bool shouldClear = false;
};

// Colour formats 1 and 3 carry no colour: the depth surface holds the data.
inline bool IsDepthRTFormat(int format)
{
    return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

// The bytes per pixel of a render-texture colour format and of a depth
// format, as memory accounting counts them.
int GetRenderTextureFormatBytesPerPixel(int format);
int GetDepthFormatBytesPerPixel(int depthFormat);
