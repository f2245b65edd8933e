#include "Runtime/graphics/gles/GfxDeviceGLES20.h"

#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/RenderTargetsGLES20.h"
#include "Runtime/graphics/image/ImageRef.h"
#include "Runtime/graphics/image/TextureFormat.h"

#include <GLES2/gl2ext.h>

#include <vector>

void GfxDeviceGLES20::ApplyPendingRenderTargets()
{
    if (m_TargetsReady)
        ApplyPendingRenderTargetsGLES2(*this);
}

bool GfxDeviceGLES20::AreRenderTargetsApplied() const
{
    return !m_TargetsReady || AreRenderTargetsAppliedGLES2();
}

void GfxDeviceGLES20::ResendViewportAndScissor()
{
    GLESCallTable& gl = GLES();
    const int* viewport = m_State.viewport;
    gl.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    const int* scissor = m_State.scissorRect;
    gl.Scissor(scissor[0], scissor[1], scissor[2], scissor[3]);
}

GLuint GfxDeviceGLES20::GetDeviceFramebuffer(int index)
{
    GLuint& name = m_State.deviceFramebuffers[index];
    if (name == 0 && GetGraphicsCaps().hasRenderToTexture)
        GLES().GenFramebuffers(1, &name);
    return name;
}

void GfxDeviceGLES20::EnsureDeviceFramebuffers()
{
    GetDeviceFramebuffer(0);
    GetDeviceFramebuffer(1);
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderColorSurface(int textureID, int width, int height, int samples, int,
                                                              int dimension, int format, uint32_t createFlags)
{
    return CreateColorSurfaceGLES2(*this, textureID, 0, width, height, dimension, createFlags, format, samples);
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderDepthSurface(int textureID, int width, int height, int samples, int,
                                                              int depthFormat, uint32_t createFlags)
{
    return CreateDepthSurfaceGLES2(*this, textureID, 0, width, height, createFlags, depthFormat, samples);
}

void GfxDeviceGLES20::DestroyRenderSurface(RenderSurfaceHandle& handle)
{
    DestroyRenderSurfaceGLES2(*this, handle);
}

void GfxDeviceGLES20::SetRenderTargets(int count, const RenderSurfaceHandle* colorHandles,
                                       RenderSurfaceHandle depthHandle, int mipLevel, int cubeFace)
{
    EnsureDeviceFramebuffers();
    // The colour write mask depends on whether the new target takes colour.
    if (SetPendingRenderTargetsGLES2(*this, count, colorHandles, depthHandle, mipLevel, cubeFace))
        m_State.blendState = nullptr;
}

void GfxDeviceGLES20::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    EnsureDeviceFramebuffers();
    ResolveColorSurfaceGLES2(*this, source, destination);
}

void GfxDeviceGLES20::DiscardContents(RenderSurfaceHandle& handle)
{
    DiscardContentsGLES2(handle);
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderColorSurface(int)
{
    return GetPendingColorGLES2();
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderDepthSurface()
{
    return GetPendingDepthGLES2();
}

bool GfxDeviceGLES20::CaptureScreenshot(int x, int y, int width, int height, uint8_t* rgba32Out)
{
    GLES().ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32Out);
    return true;
}

namespace
{
// The GL pair an image format reads as; false for formats that cannot be read.
bool ReadableFormat(TextureFormat format, GLenum& glFormat, GLenum& type, int& bytes)
{
    switch (format)
    {
    case Alpha8:
        glFormat = GL_ALPHA;
        type = GL_UNSIGNED_BYTE;
        bytes = 1;
        return true;
    case RGB24:
        glFormat = GL_RGB;
        type = GL_UNSIGNED_BYTE;
        bytes = 3;
        return true;
    case RGBA32:
        glFormat = GL_RGBA;
        type = GL_UNSIGNED_BYTE;
        bytes = 4;
        return true;
    case ARGB32:
        // No GL pair: always through the RGBA buffer.
        glFormat = 0;
        type = 0;
        bytes = 4;
        return true;
    case RGB565:
        glFormat = GL_RGB;
        type = GL_UNSIGNED_SHORT_5_6_5;
        bytes = 2;
        return true;
    default:
        return false;
    }
}
} // namespace

bool GfxDeviceGLES20::ReadbackImage(ImageRef& image, int x, int y, int width, int height, int destX, int destY)
{
    GLenum glFormat = 0;
    GLenum type = 0;
    int bytes = 0;
    if (!ReadableFormat(image.GetFormat(), glFormat, type, bytes))
        return false;
    // The rectangle must lie inside the image: it is written without clipping.
    if (width <= 0 || height <= 0 || destX < 0 || destY < 0 || image.GetImageData() == nullptr ||
        destX + width > image.GetWidth() || destY + height > image.GetHeight())
        return false;

    EnsureDeviceFramebuffers();
    ApplyPendingRenderTargets();
    GLESCallTable& gl = GLES();
    GLint bound = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    RenderSurfaceHandle copy = MakeTemporaryResolveCopyGLES2(*this);

    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    uint8_t* destination = image.GetRowPtr(destY) + static_cast<ptrdiff_t>(destX) * bytes;
    GLint readFormat = 0;
    GLint readType = 0;
    gl.GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_FORMAT, &readFormat);
    gl.GetIntegerv(GL_IMPLEMENTATION_COLOR_READ_TYPE, &readType);
    if (glFormat != 0 && static_cast<GLenum>(readFormat) == glFormat && static_cast<GLenum>(readType) == type &&
        width == image.GetWidth())
        gl.ReadPixels(x, y, width, height, glFormat, type, destination);
    else
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
        gl.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        image.BlitImageAt(destX, destY, ImageRef(width, height, width * 4, RGBA32, pixels.data()));
    }

    if (copy != nullptr)
    {
        gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        DestroyTemporaryResolveCopyGLES2(*this, copy);
    }
    return true;
}

void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceHandle colorSurface, RenderSurfaceHandle, int x, int y,
                                            int width, int height)
{
    if (colorSurface == nullptr || colorSurface->backBuffer)
        return;
    EnsureDeviceFramebuffers();
    ApplyPendingRenderTargets();
    GLESCallTable& gl = GLES();
    GLint bound = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    RenderSurfaceHandle copy = nullptr;
    const RenderSurfaceHandle pending = GetPendingColorGLES2();
    if (pending != nullptr && pending->samples > 1 && GetGraphicsCaps().hasAppleMultisample)
    {
        if (x == 0 && y == 0 && width == pending->width && height == pending->height)
        {
            ResolveIntoGLES2(*this, colorSurface);
            gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
            return;
        }
        copy = MakeTemporaryResolveCopyGLES2(*this);
    }
    SetTexture(kShaderFragment, 0, 0, colorSurface->textureID, kTexDim2D, 0.0f);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.CopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, x, y, width, height);
    if (copy != nullptr)
    {
        gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
        DestroyTemporaryResolveCopyGLES2(*this, copy);
    }
}
