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

    // Render targets (GfxDeviceGLES20Surfaces.cpp): bound lazily, at the next
    // draw, clear, blend-state change or readback.
    RenderSurfaceHandle CreateRenderColorSurface(int textureID, int width, int height, int samples, int depth,
                                                 int dimension, int format, uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(int textureID, int width, int height, int samples, int dimension,
                                                 int depthFormat, uint32_t createFlags) override;
    // Back-buffer surfaces (and their handles) are left alone.
    void DestroyRenderSurface(RenderSurfaceHandle& handle) override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                          int mipLevel, int cubeFace) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle& handle) override;
    // The pending first colour (the index is ignored) and depth.
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;

    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32Out) override;
    bool ReadbackImage(ImageRef& image, int x, int y, int width, int height, int destX, int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle colorSurface, RenderSurfaceHandle depthSurface, int x, int y,
                               int width, int height) override;

    // For the render-target layer.
    void SetBackBufferDepthFormat(int depthFormat) { m_BackBufferDepthFormat = depthFormat; }
    void ResendViewportAndScissor();
    // Either of the device's two spare framebuffers, made on first use when
    // the context renders to textures; 0 without.
    GLuint GetDeviceFramebuffer(int index);

    VBO* CreateVBO() override;
    // Every buffer forgets its GL names (meshes re-send their data), the
    // dynamic buffer makes new ones, and the cached state is forgotten.
    void ReleaseResourcesOnLoss() override;

protected:
    DynamicVBO* CreateDynamicVBO() override;
    // Locations 0, 2 and 1 (position, colour, normal), then one per texture
    // unit from 3 while below the context's attribute count.
    void DisableVertexAttributeArrays() override;
    void ApplyPendingRenderTargets() override;
    bool AreRenderTargetsApplied() const override;

private:
    void EnsureDeviceFramebuffers();

    // False until the render-target layer is set up for this device.
    bool m_TargetsReady = false;
};

// Fills the capabilities from the current OpenGL ES 2.0 context, then makes
// the device. The platform layer calls it once, with the context current.
GfxDevice* CreateGfxDeviceGLES20();
