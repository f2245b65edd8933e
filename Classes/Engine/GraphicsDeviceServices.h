#pragma once

// What the shell needs of the engine's graphics device. The defaults answer
// as if no device existed: no device is made, no surface handle is handed out
// and every other call does nothing.

// The engine's render surface, opaque to the shell.
struct RenderSurfaceBase;
using RenderSurfaceHandle = RenderSurfaceBase*;

// The two OpenGL ES devices; which one an API number goes to is GfxDeviceForAPI's rule.
enum GfxDeviceKind : int
{
    kGfxDeviceGLES2 = 0,
    kGfxDeviceGLES3 = 1,
};

// APIs 1 and 2 use the OpenGL ES 2 device, every other value the OpenGL ES 3 device.
inline GfxDeviceKind GfxDeviceForAPI(int api)
{
    return (api == 1 || api == 2) ? kGfxDeviceGLES2 : kGfxDeviceGLES3;
}

class GraphicsDeviceServices
{
public:
    virtual ~GraphicsDeviceServices() = default;

    // The device factories: the OpenGL ES 3 device for API 3, the OpenGL ES 2 device for 2.
    virtual void* createDevice(int api);
    // Waits until the GPU has finished.
    virtual void finishRendering();

    // Surfaces wrapping GL objects: a texture name or a renderbuffer name (0 for
    // none), the size, the 32-bit colour or 24-bit depth flag, the sample count
    // and one more flag. An existing handle is reused or replaced.
    virtual RenderSurfaceHandle createColorSurface(GfxDeviceKind device, RenderSurfaceHandle existing, unsigned texture,
                                                   unsigned renderbuffer, int width, int height, bool use32bitColor,
                                                   int samples, int flags);
    virtual RenderSurfaceHandle createDepthSurface(GfxDeviceKind device, RenderSurfaceHandle existing, unsigned texture,
                                                   unsigned renderbuffer, int width, int height, bool use24bitDepth,
                                                   int samples, int flags);
    // Null handles are allowed.
    virtual void destroyColorSurface(GfxDeviceKind device, RenderSurfaceHandle surface);
    virtual void destroyDepthSurface(GfxDeviceKind device, RenderSurfaceHandle surface);
    // The GL framebuffer that draws into the pair.
    virtual void registerFramebuffer(GfxDeviceKind device, RenderSurfaceHandle color, RenderSurfaceHandle depth,
                                     unsigned framebuffer);
    virtual void setBackBufferSurfaces(GfxDeviceKind device, RenderSurfaceHandle color, RenderSurfaceHandle depth);

    // The engine's copy of an off-screen target texture over the whole current
    // back buffer (the render manager's window rectangle and viewport set to the
    // system size meanwhile, the screen manager's lower-resolution blit texture
    // pointed at the GL texture, a clear to transparent black and no depth test).
    virtual void blitTargetToSystemBuffer(unsigned texture, int targetWidth, int targetHeight, int systemWidth,
                                          int systemHeight);

    // Whether the current context's GL extension string holds the name.
    virtual bool queryGLExtension(const char* name);
};

// The shell engine link's (ShellEngineServices.h), or the defaults.
GraphicsDeviceServices& GetGraphicsDeviceServices();
