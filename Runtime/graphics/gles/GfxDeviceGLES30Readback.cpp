#include "Runtime/graphics/gles/GfxDeviceGLES30.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/RenderSurfaceGLES30.h"
#include "Runtime/graphics/image/ImageRef.h"
#include "Runtime/graphics/image/TextureFormat.h"

#include <vector>

namespace
{
bool IsScreenshotFormat(GLenum format)
{
    switch (format)
    {
    case GL_RGB8:
    case GL_RGBA4:
    case GL_RGB5_A1:
    case GL_RGBA8:
    case GL_RGB10_A2:
    case GL_R8:
    case GL_RG8:
    case GL_SRGB8:
    case GL_SRGB8_ALPHA8:
    case GL_RGB565:
        return true;
    default:
        return false;
    }
}

bool IsBackBufferMultisampled()
{
    GLint sampleBuffers = 0;
    GLint samples = 0;
    GLES().GetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    GLES().GetIntegerv(GL_SAMPLES, &samples);
    return sampleBuffers > 0 || samples > 1;
}

// The first colour slot of the setup holding a surface, or -1.
int FirstColorSlot(const RenderTargetSetupGLES3& setup)
{
    for (int i = 0; i < setup.colorCount; ++i)
        if (setup.color[i] != nullptr)
            return i;
    return -1;
}

const GLenum kColorAttachment0 = GL_COLOR_ATTACHMENT0;
} // namespace

bool GfxDeviceGLES30::IsCurrentTargetMultisampled()
{
    if (m_CurrentFramebuffer == nullptr)
        return IsBackBufferMultisampled();
    const int slot = FirstColorSlot(m_CurrentFramebuffer->setup);
    return slot >= 0 && m_CurrentFramebuffer->setup.color[slot]->samples > 1;
}

bool GfxDeviceGLES30::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32Out)
{
    GLESCallTable& gl = GLES();
    if (m_CurrentFramebuffer != nullptr)
    {
        const int slot = FirstColorSlot(m_CurrentFramebuffer->setup);
        RenderSurfaceGLES30* surface = slot >= 0 ? m_CurrentFramebuffer->setup.color[slot] : nullptr;
        if (surface == nullptr || !IsScreenshotFormat(surface->internalFormat))
        {
            ErrorString("Active FBO is not compatible with screenshots");
            return false;
        }
        const GLenum readBuffer = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(slot);
        if (surface->samples <= 1)
        {
            gl.ReadBuffer(readBuffer);
            gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32Out);
            return true;
        }
        FramebufferGLES3* scratch =
            GetFramebufferCache().FindScratchFramebuffer(surface->internalFormat, 0, surface->width, surface->height);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, scratch->name);
        gl.DrawBuffers(1, &kColorAttachment0);
        gl.ReadBuffer(readBuffer);
        gl.BlitFramebuffer(0, 0, x + width, y + height, 0, 0, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, scratch->name);
        gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
        gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32Out);
        BindFramebuffer(m_CurrentFramebuffer);
        return true;
    }

    if (!IsBackBufferMultisampled())
    {
        gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32Out);
        return true;
    }
    FramebufferGLES3* scratch =
        GetFramebufferCache().FindScratchFramebuffer(GetBackBufferColorFormatGLES30(), 0, x + width, y + height);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, scratch->name);
    gl.DrawBuffers(1, &kColorAttachment0);
    gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    gl.BlitFramebuffer(0, 0, x + width, y + height, 0, 0, x + width, y + height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, scratch->name);
    gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32Out);
    BindBackBuffer();
    gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    return true;
}

bool GfxDeviceGLES30::ReadbackImage(ImageRef& image, int x, int y, int width, int height, int destX, int destY)
{
    // The rectangle must lie inside the image: it is written without clipping.
    if (width <= 0 || height <= 0 || destX < 0 || destY < 0 || image.GetImageData() == nullptr ||
        destX + width > image.GetWidth() || destY + height > image.GetHeight())
        return false;
    if (image.GetFormat() == RGBA32 && destX == 0 && image.GetRowBytes() == width * 4)
        return CaptureScreenshot(x, y, width, height, image.GetRowPtr(destY));
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    const bool captured = CaptureScreenshot(x, y, width, height, pixels.data());
    if (captured)
        image.BlitImageAt(destX, destY, ImageRef(width, height, width * 4, RGBA32, pixels.data()));
    return captured;
}

void GfxDeviceGLES30::GrabIntoRenderTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle, int x, int y,
                                            int width, int height)
{
    RenderSurfaceGLES30* surface = static_cast<RenderSurfaceGLES30*>(colorHandle);
    if (surface == nullptr)
        return;
    if (surface->samples >= 2)
    {
        ErrorString("GrabIntoRenderTexture(): Grabbing to MSAA RenderSurfaces is not supported");
        return;
    }
    GLESCallTable& gl = GLES();
    const bool multisampled = IsCurrentTargetMultisampled();
    if (surface->kind == RenderSurfaceGLES30::kTexture2D && m_CurrentFramebuffer == nullptr && !multisampled)
    {
        GetGLTextureName(surface->textureID);
        SetTexture(kShaderFragment, 0, 0, surface->textureID, kTexDim2D, 0.0f);
        gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
        return;
    }

    RenderTargetSetupGLES3 setup;
    setup.colorCount = 1;
    setup.color[0] = surface;
    FramebufferGLES3* destination = GetFramebufferCache().Find(setup);

    GLenum sourceFormat = 0;
    int sourceWidth = x + width;
    int sourceHeight = y + height;
    GLuint sourceName = GetBackBufferFramebufferName();
    GLenum sourceReadBuffer = GL_COLOR_ATTACHMENT0;
    if (m_CurrentFramebuffer != nullptr)
    {
        const int slot = FirstColorSlot(m_CurrentFramebuffer->setup);
        if (slot < 0)
            return;
        const RenderSurfaceGLES30* source = m_CurrentFramebuffer->setup.color[slot];
        sourceFormat = source->internalFormat;
        sourceWidth = source->width;
        sourceHeight = source->height;
        sourceName = m_CurrentFramebuffer->name;
        sourceReadBuffer = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(slot);
    }
    else
        sourceFormat = GetBackBufferColorFormatGLES30();

    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, sourceName);
    gl.ReadBuffer(sourceReadBuffer);
    if (sourceFormat != surface->internalFormat || x != 0 || y != 0)
    {
        FramebufferGLES3* scratch =
            GetFramebufferCache().FindScratchFramebuffer(sourceFormat, 0, sourceWidth, sourceHeight);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, scratch->name);
        gl.DrawBuffers(1, &kColorAttachment0);
        gl.BlitFramebuffer(0, 0, sourceWidth, sourceHeight, 0, 0, sourceWidth, sourceHeight, GL_COLOR_BUFFER_BIT,
                           GL_NEAREST);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, scratch->name);
        gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
    }
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, destination->name);
    gl.DrawBuffers(1, &kColorAttachment0);
    gl.BlitFramebuffer(x, y, x + width, y + height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    RebindCurrent();
    gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
}

void GfxDeviceGLES30::ResolveDepthIntoTexture(RenderSurfaceHandle colorHandle, RenderSurfaceHandle depthHandle)
{
    RenderSurfaceGLES30* depth = static_cast<RenderSurfaceGLES30*>(depthHandle);
    if (depth == nullptr)
        return;
    RenderTargetSetupGLES3 setup;
    setup.colorCount = 1;
    setup.color[0] = static_cast<RenderSurfaceGLES30*>(colorHandle);
    setup.depth = depth;
    FramebufferGLES3* target = GetFramebufferCache().Find(setup);
    GLESCallTable& gl = GLES();
    gl.BindFramebuffer(GL_FRAMEBUFFER, target->name);
    gl.ReadBuffer(GL_NONE);
    // With the back buffer current the depth comes from the back buffer's framebuffer.
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER,
                       m_CurrentFramebuffer != nullptr ? m_CurrentFramebuffer->name : GetBackBufferFramebufferName());
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, target->name);
    gl.BlitFramebuffer(0, 0, depth->width, depth->height, 0, 0, depth->width, depth->height, GL_DEPTH_BUFFER_BIT,
                       GL_NEAREST);
    RebindCurrent();
}
