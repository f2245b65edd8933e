#pragma once

#include "Classes/Nexil/NexilRenderingSurface.h"

#include <memory>

class GlesContext;

// What the GL driver offers, set once when the graphics device is up: all
// true on OpenGL ES 3, else from the extensions "GL_EXT_discard_framebuffer",
// "GL_APPLE_framebuffer_multisample" and "GL_OES_packed_depth_stencil".
struct GlesCapabilities
{
    bool supportsDiscardFramebuffer = false;
    bool supportsMSAA = false;
    bool supportsPackedDepthStencil = false;
};

// Process-wide; main thread only.
GlesCapabilities& GetGlesCapabilities();

// Makes a context current for a scope and restores the one that was current
// before; never switches when the context is already current.
class ScopedGlesContext
{
public:
    explicit ScopedGlesContext(GlesContext* context);
    ~ScopedGlesContext();
    ScopedGlesContext(const ScopedGlesContext&) = delete;
    ScopedGlesContext& operator=(const ScopedGlesContext&) = delete;

private:
    GlesContext* m_Previous;
    bool m_Switched;
};

// With a share context: a new context of its API in its share group. Without:
// API 3 first, then API 2, each only when IsGraphicsApiAllowed; the first
// context that initialises wins. Null when none could be made.
std::unique_ptr<GlesContext> CreateGLContext(GlesContext* share);

// The surface operations. Each makes the surface's context current for its
// duration (see ScopedGlesContext), destroys what it replaces, and prints GL
// errors without stopping.
void BuildDrawableBuffers(NexilRenderingSurface* surface);
void DestroyDrawableBuffers(NexilRenderingSurface* surface);
void BuildTargetBuffers(NexilRenderingSurface* surface);
void DestroyTargetBuffers(NexilRenderingSurface* surface);
void BuildDepthBuffer(NexilRenderingSurface* surface);
void DestroyDepthBuffer(NexilRenderingSurface* surface);
// Attaches the existing depth buffer to the framebuffer that renders (the
// first of msaaFB, targetFB, systemFB), as stencil too when it is packed.
void AttachDepthBuffer(NexilRenderingSurface* surface);
void BuildEngineSurfaceHandles(NexilRenderingSurface* surface);
void DestroyEngineSurfaceHandles(NexilRenderingSurface* surface);
// Resolves the multisample buffers, takes a pending screenshot, copies an
// off-screen target to the drawable and discards what need not be kept.
void PreparePresentRenderingSurface(NexilRenderingSurface* surface, GlesContext* mainContext);
void SetSurfaceAsBackBuffer(NexilRenderingSurface* surface);

// Prints "OpenGLES error 0x%04X in %s:%i\n" when the current context has a GL error.
void ReportGLError(const char* file, int line);
