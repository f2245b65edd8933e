#pragma once

#include "Runtime/graphics/device/RenderSurface.h"

#include <GLES2/gl2.h>

class GfxDeviceGLES20;

struct RenderColorSurfaceGLES2 : RenderSurfaceBase
{
    // The colour renderbuffer when there is no GL texture (or the platform's); 0 = none.
    GLuint buffer = 0;
    int format = 0;
    // 2 or 4.
    int dim = 2;
};

struct RenderDepthSurfaceGLES2 : RenderSurfaceBase
{
    GLuint buffer = 0;
    int depthFormat = 0;
    // The storage is packed depth-stencil.
    bool hasStencil = false;
};

// One framebuffer's worth of targets, compared field by field (so padding never splits a key).
struct RenderTargetSetupGLES2
{
    RenderSurfaceBase* color[4] = {nullptr, nullptr, nullptr, nullptr};
    RenderSurfaceBase* depth = nullptr;
    int colorCount = 0;
    int mipLevel = 0;
    int cubeFace = -1;

    bool operator==(const RenderTargetSetupGLES2& other) const;
    bool operator<(const RenderTargetSetupGLES2& other) const;
    bool Contains(const RenderSurfaceBase* surface) const;
};

// The OpenGL ES 2.0 render-target layer: one set per process, used by the
// one OpenGL ES 2.0 device. Targets are bound lazily: SetRenderTargets only
// records what is wanted, and the next draw, clear, blend-state change or
// readback binds it (ApplyPendingRenderTargetsGLES2).
void InitRenderTargetsGLES2(GfxDeviceGLES20& device);
// Empties the framebuffer cache without deleting GL objects (device reset or loss).
void ForgetFramebuffersGLES2();
size_t GetFramebufferCountGLES2();

RenderSurfaceHandle CreateColorSurfaceGLES2(GfxDeviceGLES20& device, int textureID, GLuint renderbuffer, int width,
                                            int height, int dimension, uint32_t flags, int format, int samples);
RenderSurfaceHandle CreateDepthSurfaceGLES2(GfxDeviceGLES20& device, int textureID, GLuint renderbuffer, int width,
                                            int height, uint32_t flags, int depthFormat, int samples);
void DestroyRenderSurfaceGLES2(GfxDeviceGLES20& device, RenderSurfaceHandle& handle);
// True when the pending setup changed.
bool SetPendingRenderTargetsGLES2(GfxDeviceGLES20& device, int count, const RenderSurfaceHandle* colors,
                                  RenderSurfaceHandle depth, int mipLevel, int cubeFace);
void ApplyPendingRenderTargetsGLES2(GfxDeviceGLES20& device);
bool AreRenderTargetsAppliedGLES2();
void ResolveColorSurfaceGLES2(GfxDeviceGLES20& device, RenderSurfaceHandle source, RenderSurfaceHandle destination);
void DiscardContentsGLES2(RenderSurfaceHandle handle);
RenderSurfaceHandle GetPendingColorGLES2();
RenderSurfaceHandle GetPendingDepthGLES2();
// The frame hooks: at begin the back buffer is pending and to be cleared; at
// end its depth and stencil are dropped when it is the applied depth.
void BeginFrameRenderTargetsGLES2();
void EndFrameRenderTargetsGLES2();
// What the state code asks about the pending first colour.
int GetCurrentColorFormatGLES2();
bool IsCurrentTargetMultisampledGLES2();
bool CurrentTargetTakesColorGLES2();

// A single-sampled copy of a multi-sampled pending target, bound for
// reading; null when the target is not multi-sampled (or the resolve is missing).
RenderSurfaceHandle MakeTemporaryResolveCopyGLES2(GfxDeviceGLES20& device);
void DestroyTemporaryResolveCopyGLES2(GfxDeviceGLES20& device, RenderSurfaceHandle copy);
// The APPLE resolve of the pending target into the colour surface.
void ResolveIntoGLES2(GfxDeviceGLES20& device, RenderSurfaceHandle destination);
GLuint FramebufferForSetupGLES2(const RenderTargetSetupGLES2& setup);

// The back buffer's colour format from GL's bit counts.
int ReadBackBufferColorFormatGLES2();
// 2 for 24 depth bits, 1 for 16, 0 for none.
int ReadBackBufferDepthFormat();

// The platform layer's back-buffer functions.
RenderSurfaceHandle CreateBackBufferColorSurfaceGLES2(RenderSurfaceHandle surface, GLuint textureName,
                                                      GLuint renderbufferName, int width, int height, bool is32Bit,
                                                      int samples, bool isBackBuffer);
RenderSurfaceHandle CreateBackBufferDepthSurfaceGLES2(RenderSurfaceHandle surface, GLuint textureName,
                                                      GLuint renderbufferName, int width, int height, bool is24Bit,
                                                      int samples, bool isBackBuffer);
void RegisterFramebufferGLES2(RenderSurfaceHandle color, RenderSurfaceHandle depth, GLuint framebuffer);
void SetBackBufferSurfacesGLES2(RenderSurfaceHandle color, RenderSurfaceHandle depth);
void DestroyBackBufferSurfaceGLES2(RenderSurfaceHandle surface);
