#include "Runtime/graphics/device/GraphicsCapabilities.h"

#include "Runtime/graphics/device/GfxDeviceTypes.h"

namespace
{
// Formats 0 to 14 (the uncompressed ones and DXT) count as native until the
// context says otherwise.
constexpr int kFirstNonDefaultTextureFormat = 15;
} // namespace

GraphicsCapabilities::GraphicsCapabilities()
{
    for (int format = 0; format < kTexFormatCount; ++format)
        supportsTextureFormat[format] = format < kFirstNonDefaultTextureFormat;
    for (bool& supported : supportsRenderTextureFormat)
        supported = false;
    supportsRenderTextureFormat[kRTFormatDefault] = true;
    supportsRenderTextureFormat[kRTFormatRGB111110Float] = true;
}

GraphicsCapabilities& GetGraphicsCaps()
{
    // Filled on the main thread before any other thread reads it.
    static GraphicsCapabilities s_Caps;
    return s_Caps;
}
