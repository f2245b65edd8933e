#pragma once

#include "Runtime/graphics/gles/GfxDeviceGLES.h"

class FramebufferCacheGLES3;
struct FramebufferGLES3;
struct RenderTargetSetupGLES3;
class RenderSurfaceGLES30;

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

    // Render surfaces (GfxDeviceGLES30Surfaces.cpp): framebuffers are built
    // once per setup and bound at once; binding skips the current one.
    ~GfxDeviceGLES30() override;
    RenderSurfaceHandle CreateRenderColorSurface(int textureID, int width, int height, int samples, int depth,
                                                 int dimension, int format, uint32_t createFlags) override;
    RenderSurfaceHandle CreateRenderDepthSurface(int textureID, int width, int height, int samples, int dimension,
                                                 int depthFormat, uint32_t createFlags) override;
    // Back-buffer surfaces are destroyed like any other.
    void DestroyRenderSurface(RenderSurfaceHandle& handle) override;
    void SetRenderTargets(int count, const RenderSurfaceHandle* colorHandles, RenderSurfaceHandle depthHandle,
                          int mipLevel, int cubeFace) override;
    void ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination) override;
    void DiscardContents(RenderSurfaceHandle& handle) override;
    RenderSurfaceHandle GetActiveRenderColorSurface(int index) override;
    RenderSurfaceHandle GetActiveRenderDepthSurface() override;
    void ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle) override;

    // Readback (GfxDeviceGLES30Readback.cpp): multi-sampled sources are first
    // blitted into scratch renderbuffers.
    bool CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32Out) override;
    bool ReadbackImage(ImageRef& image, int x, int y, int width, int height, int destX, int destY) override;
    void GrabIntoRenderTexture(RenderSurfaceHandle colorSurface, RenderSurfaceHandle depthSurface, int x, int y,
                               int width, int height) override;

    // The platform layer's framebuffer for the pair, used as it stands.
    void RegisterFramebuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth, GLuint framebuffer);
    // The pair's framebuffer becomes the back buffer's and is bound.
    void SetBackBufferSurfaces(RenderSurfaceHandle color, RenderSurfaceHandle depth);
    // Made on first use.
    FramebufferCacheGLES3& GetFramebufferCache();
    // Null while the back buffer is bound.
    FramebufferGLES3* GetCurrentFramebuffer() const { return m_CurrentFramebuffer; }
    GLuint GetBackBufferFramebufferName() const;

    VBO* CreateVBO() override;
    // The buffer pool forgets its buffers, every buffer rebuilds its GL
    // objects from its CPU copies, the dynamic buffer drops its own, and the
    // generated fixed-function programs and the constant buffers go, and the
    // cached state is forgotten.
    void ReleaseResourcesOnLoss() override;

    // Skinning by transform feedback (TransformFeedbackSkinningGLES.cpp): an
    // info per skinned mesh while the context can skin that way, else null.
    GPUSkinningInfo* CreateGPUSkinningInfo() override;

protected:
    DynamicVBO* CreateDynamicVBO() override;
    // Every location below the context's attribute count.
    void DisableVertexAttributeArrays() override;

private:
    void BindFramebuffer(FramebufferGLES3* framebuffer);
    void BindBackBuffer();
    // Rebinds what is current: the current framebuffer, or the back buffer.
    void RebindCurrent();
    void UpdateActiveColorTarget();
    // Whether what is bound now is multi-sampled.
    bool IsCurrentTargetMultisampled();

    FramebufferCacheGLES3* m_FramebufferCache = nullptr;
    FramebufferGLES3* m_CurrentFramebuffer = nullptr;
    FramebufferGLES3* m_BackBufferFramebuffer = nullptr;
    // The stand-ins for the back buffer until the platform hands its own over.
    RenderSurfaceGLES30* m_BackBufferColorPlaceholder = nullptr;
    RenderSurfaceGLES30* m_BackBufferDepthPlaceholder = nullptr;
};

// Fills the capabilities from the current OpenGL ES 3.0 context, then makes
// the device. The platform layer calls it once, with the context current.
GfxDevice* CreateGfxDeviceGLES30();
