#pragma once

#include "Runtime/graphics/gles/GfxDeviceGLES.h"

// The device of an OpenGL ES 3.0 context.
class GfxDeviceGLES30 final : public GfxDeviceGLES
{
public:
    GfxDeviceGLES30();

    // With clearRenderTargetsOnActivate, clears colour (0, 0, 0, 1), depth 1
    // and stencil 0 over a 4096 x 4096 viewport with the scissor test off,
    // then puts the cached viewport and scissor test back; the cache stays valid.
    void BeginFrame() override;
    void EndFrame() override;

    VBO* CreateVBO() override;
    // The buffer pool forgets its buffers, every buffer rebuilds its GL
    // objects from its CPU copies, the dynamic buffer drops its own, and the
    // generated fixed-function programs and the constant buffers go, and the
    // cached state is forgotten.
    void ReleaseResourcesOnLoss() override;

protected:
    DynamicVBO* CreateDynamicVBO() override;
    // Every location below the context's attribute count.
    void DisableVertexAttributeArrays() override;
};

// Fills the capabilities from the current OpenGL ES 3.0 context, then makes
// the device. The platform layer calls it once, with the context current.
GfxDevice* CreateGfxDeviceGLES30();
