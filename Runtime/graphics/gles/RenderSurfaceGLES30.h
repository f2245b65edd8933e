#pragma once

#include "Runtime/graphics/device/RenderSurface.h"

#include <GLES3/gl3.h>

#include <map>
#include <tuple>

class GfxDeviceGLES;

// An OpenGL ES 3.0 render surface: a small object that knows how to attach
// itself to the bound framebuffer. Surfaces keep flags at 0 and never use
// shouldDiscard / shouldClear.
class RenderSurfaceGLES30 : public RenderSurfaceBase
{
public:
    enum Kind : int32_t
    {
        kTexture2D = 0,
        kTextureCube = 1,
        kRenderbuffer = 2,
        kRenderbufferCube = 3,
        kPlaceholder = 4,
    };

    virtual ~RenderSurfaceGLES30() = default;
    virtual void AttachColor(int index, int face) = 0;
    virtual void AttachDepthStencil(int face) = 0;

    int32_t kind;
    GLenum internalFormat;
    // Bit 0: the contents may be invalidated the next time a framebuffer
    // holding the surface is bound.
    uint32_t invalidatePending = 0;

protected:
    RenderSurfaceGLES30(int32_t surfaceKind, GLenum format, int surfaceWidth, int surfaceHeight, int surfaceSamples);
};

class RenderTexture2DGLES30 final : public RenderSurfaceGLES30
{
public:
    // Unless skipAllocation, level 0 of the texture is allocated without data.
    RenderTexture2DGLES30(GfxDeviceGLES& device, int textureID, GLenum format, int width, int height,
                          bool skipAllocation);
    // Deletes the texture and forgets its ID.
    ~RenderTexture2DGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepthStencil(int face) override;

private:
    GfxDeviceGLES& m_Device;
};

class RenderTextureCubeGLES30 final : public RenderSurfaceGLES30
{
public:
    // Allocates the six faces; the texture is left to its owner.
    RenderTextureCubeGLES30(GfxDeviceGLES& device, int textureID, GLenum format, int width, int height);
    void AttachColor(int index, int face) override;
    void AttachDepthStencil(int face) override;
};

class RenderBufferGLES30 final : public RenderSurfaceGLES30
{
public:
    // With an existing name it only wraps it; else makes and stores one.
    RenderBufferGLES30(GLenum format, int width, int height, int samples, GLuint existing);
    ~RenderBufferGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepthStencil(int face) override;

    GLuint renderbuffer = 0;
};

class RenderBufferCubeGLES30 final : public RenderSurfaceGLES30
{
public:
    RenderBufferCubeGLES30(GLenum format, int width, int height, int samples);
    ~RenderBufferCubeGLES30() override;
    void AttachColor(int index, int face) override;
    void AttachDepthStencil(int face) override;

    RenderBufferGLES30* faces[6];
};

// Stands in for a surface that is never rendered: no GL object at all.
class DummyRenderSurfaceGLES30 final : public RenderSurfaceGLES30
{
public:
    DummyRenderSurfaceGLES30(int width, int height);
    void AttachColor(int, int) override {}
    void AttachDepthStencil(int) override {}
};

// Sized internal formats.
GLenum GetColorInternalFormatGLES30(int renderTextureFormat, uint32_t createFlags);
GLenum GetDepthInternalFormatGLES30(int depthFormat, bool shadowMap);
// The (format, type) pair a texture level of the internal format is allocated with; (0, 0) when unknown.
void GetFormatAndTypeGLES30(GLenum internalFormat, GLenum& format, GLenum& type);
// The back buffer's colour format from GL's bit counts; 0 when they match none.
GLenum GetBackBufferColorFormatGLES30();
// The status text of "Framebuffer is not complete: %s".
const char* GetFramebufferStatusText(GLenum status);

// What one framebuffer binds: the mip level of SetRenderTargets is not part of it.
struct RenderTargetSetupGLES3
{
    int colorCount = 0;
    RenderSurfaceGLES30* color[4] = {nullptr, nullptr, nullptr, nullptr};
    RenderSurfaceGLES30* depth = nullptr;
    int cubeFace = -1;

    bool Contains(const RenderSurfaceGLES30* surface) const;
};

struct RenderTargetSetupGLES3Less
{
    bool operator()(const RenderTargetSetupGLES3& a, const RenderTargetSetupGLES3& b) const
    {
        return std::tie(a.colorCount, a.depth, a.cubeFace, a.color[0], a.color[1], a.color[2], a.color[3]) <
               std::tie(b.colorCount, b.depth, b.cubeFace, b.color[0], b.color[1], b.color[2], b.color[3]);
    }
};

struct FramebufferGLES3
{
    GLuint name = 0;
    RenderTargetSetupGLES3 setup;
};

// The device's framebuffers, one per setup, and the scratch renderbuffers
// of copies, one per (internal format, width, height).
class FramebufferCacheGLES3
{
public:
    ~FramebufferCacheGLES3();

    // The framebuffer of the setup, built on a miss. A supplied name is used
    // as it stands, with nothing attached (the platform's framebuffer).
    FramebufferGLES3* Find(const RenderTargetSetupGLES3& setup, GLuint suppliedName = 0);
    // Deletes and forgets every framebuffer whose setup holds the surface.
    void RemoveSurface(const RenderSurfaceGLES30* surface);
    // A single-sampled renderbuffer for copies, made on the first request.
    RenderBufferGLES30* FindScratchRenderbuffer(GLenum internalFormat, int width, int height);
    // The framebuffer of scratch renderbuffers of each non-zero format.
    FramebufferGLES3* FindScratchFramebuffer(GLenum colorFormat, GLenum depthFormat, int width, int height);
    // Deletes every GL framebuffer with a name, then every scratch renderbuffer.
    void Clear();
    // After a context loss: the names went with the context, so emptying
    // deletes no GL object.
    void ForgetNames();
    size_t GetFramebufferCount() const { return m_Framebuffers.size(); }

private:
    std::map<RenderTargetSetupGLES3, FramebufferGLES3*, RenderTargetSetupGLES3Less> m_Framebuffers;
    std::map<std::tuple<GLenum, int, int>, RenderBufferGLES30*> m_Scratch;
};

// The platform layer's back-buffer functions (the OpenGL ES 3.0 device must exist).
RenderSurfaceHandle CreateBackBufferColorSurfaceGLES3(RenderSurfaceHandle surface, GLuint textureName,
                                                      GLuint renderbufferName, int width, int height, bool is32Bit,
                                                      int samples, bool isBackBuffer);
RenderSurfaceHandle CreateBackBufferDepthSurfaceGLES3(RenderSurfaceHandle surface, GLuint textureName,
                                                      GLuint renderbufferName, int width, int height, bool is24Bit,
                                                      int samples, bool isBackBuffer);
void DestroyBackBufferSurfaceGLES3(RenderSurfaceHandle surface);
void RegisterFramebufferGLES3(RenderSurfaceHandle color, RenderSurfaceHandle depth, GLuint framebuffer);
void SetBackBufferSurfacesGLES3(RenderSurfaceHandle color, RenderSurfaceHandle depth);
