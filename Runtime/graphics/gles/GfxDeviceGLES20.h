#pragma once

#include "Runtime/graphics/gles/GfxDeviceGLES.h"

// The device of an OpenGL ES 2.0 context.
class GfxDeviceGLES20 final : public GfxDeviceGLES
{
public:
    GfxDeviceGLES20();

    void BeginFrame() override;
    void EndFrame() override;
    // The back buffer's format (8-bit RGBA) while no render surface is
    // active, when the context renders it; else 8-bit RGBA.
    RenderTextureFormat GetDefaultRTFormat() override;
    // 16-bit float RGBA when the context renders it, else the default format.
    RenderTextureFormat GetDefaultHDRRTFormat() override;

    VBO* CreateVBO() override;
    // Every buffer forgets its GL names (meshes re-send their data), the
    // dynamic buffer makes new ones, and the cached state is forgotten.
    void ReleaseResourcesOnLoss() override;

protected:
    DynamicVBO* CreateDynamicVBO() override;
    // Locations 0, 2 and 1 (position, colour, normal), then one per texture
    // unit from 3 while below the context's attribute count.
    void DisableVertexAttributeArrays() override;
};

// Fills the capabilities from the current OpenGL ES 2.0 context, then makes
// the device. The platform layer calls it once, with the context current.
GfxDevice* CreateGfxDeviceGLES20();
