#include "Runtime/graphics/gles/GfxDeviceGLES30.h"

#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/RenderSurfaceGLES30.h"
#include "Runtime/graphics/gles/TransformFeedbackSkinningGLES.h"
#include "Runtime/graphics/image/TextureFormat.h"

#include <algorithm>

namespace
{
RenderSurfaceGLES30* AsGLES30(RenderSurfaceHandle handle)
{
    return static_cast<RenderSurfaceGLES30*>(handle);
}

int ClampSamples(int samples)
{
    return std::min(std::max(samples, 1), std::max(GetGraphicsCaps().maxSamples, 1));
}
} // namespace

GfxDeviceGLES30::~GfxDeviceGLES30()
{
    DeleteTransformFeedbackPrograms();
    delete m_FramebufferCache;
    delete m_BackBufferColorPlaceholder;
    delete m_BackBufferDepthPlaceholder;
}

FramebufferCacheGLES3& GfxDeviceGLES30::GetFramebufferCache()
{
    if (m_FramebufferCache == nullptr)
        m_FramebufferCache = new FramebufferCacheGLES3;
    return *m_FramebufferCache;
}

GLuint GfxDeviceGLES30::GetBackBufferFramebufferName() const
{
    return m_BackBufferFramebuffer != nullptr ? m_BackBufferFramebuffer->name : 0;
}

RenderSurfaceHandle GfxDeviceGLES30::CreateRenderColorSurface(int textureID, int width, int height, int samples, int,
                                                              int dimension, int format, uint32_t createFlags)
{
    RenderSurfaceGLES30* surface = nullptr;
    if (createFlags & kSurfaceCreateNeverUsed)
        surface = new DummyRenderSurfaceGLES30(width, height);
    else
    {
        const GLenum internalFormat = GetColorInternalFormatGLES30(format, createFlags);
        if (textureID != 0 && samples < 2)
        {
            if (dimension == kTexDim2D)
                surface = new RenderTexture2DGLES30(*this, textureID, internalFormat, width, height, false);
            else if (dimension == kTexDimCube)
                surface = new RenderTextureCubeGLES30(*this, textureID, internalFormat, width, height);
        }
        else if (dimension == kTexDim2D)
            surface = new RenderBufferGLES30(internalFormat, width, height, ClampSamples(samples), 0);
        else if (dimension == kTexDimCube)
            surface = new RenderBufferCubeGLES30(internalFormat, width, height, ClampSamples(samples));
    }
    if (surface != nullptr)
        surface->colorSurface = true;
    return surface;
}

RenderSurfaceHandle GfxDeviceGLES30::CreateRenderDepthSurface(int textureID, int width, int height, int samples,
                                                              int dimension, int depthFormat, uint32_t createFlags)
{
    if (depthFormat == kDepthFormatNone || (createFlags & kSurfaceCreateNeverUsed))
        return new DummyRenderSurfaceGLES30(width, height);
    const bool shadowMap = (createFlags & kSurfaceCreateShadowmap) != 0;
    const GLenum internalFormat = GetDepthInternalFormatGLES30(depthFormat, shadowMap);
    if (textureID == 0 || samples >= 2)
    {
        if (dimension == kTexDimCube)
            return new RenderBufferCubeGLES30(internalFormat, width, height, ClampSamples(samples));
        if (dimension == kTexDim2D)
            return new RenderBufferGLES30(internalFormat, width, height, ClampSamples(samples), 0);
        return nullptr;
    }
    RenderSurfaceGLES30* surface = nullptr;
    if (dimension == kTexDim2D)
        surface = new RenderTexture2DGLES30(*this, textureID, internalFormat, width, height, false);
    else if (dimension == kTexDimCube)
        surface = new RenderTextureCubeGLES30(*this, textureID, internalFormat, width, height);
    if (surface != nullptr && shadowMap)
    {
        const GLenum target = dimension == kTexDimCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
        GLES().TexParameteri(target, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        GLES().TexParameteri(target, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    }
    return surface;
}

void GfxDeviceGLES30::DestroyRenderSurface(RenderSurfaceHandle& handle)
{
    RenderSurfaceGLES30* surface = AsGLES30(handle);
    if (surface == nullptr)
        return;
    if (m_CurrentFramebuffer != nullptr && m_CurrentFramebuffer->setup.Contains(surface))
    {
        m_CurrentFramebuffer = nullptr;
        BindBackBuffer();
        UpdateActiveColorTarget();
    }
    if (m_BackBufferFramebuffer != nullptr && m_BackBufferFramebuffer->setup.Contains(surface))
        m_BackBufferFramebuffer = nullptr;
    if (m_FramebufferCache != nullptr)
        m_FramebufferCache->RemoveSurface(surface);
    if (surface == m_BackBufferColorPlaceholder)
        m_BackBufferColorPlaceholder = nullptr;
    if (surface == m_BackBufferDepthPlaceholder)
        m_BackBufferDepthPlaceholder = nullptr;
    if (m_BackBufferColorSurface == surface)
        m_BackBufferColorSurface = nullptr;
    if (m_BackBufferDepthSurface == surface)
        m_BackBufferDepthSurface = nullptr;
    delete surface;
    handle = nullptr;
}

void GfxDeviceGLES30::SetRenderTargets(int count, const RenderSurfaceHandle* colorHandles,
                                       RenderSurfaceHandle depthHandle, int, int cubeFace)
{
    RenderSurfaceGLES30* firstColor = count > 0 && colorHandles != nullptr ? AsGLES30(colorHandles[0]) : nullptr;
    RenderSurfaceGLES30* depth = AsGLES30(depthHandle);
    if (firstColor != nullptr && depth != nullptr && firstColor->backBuffer && depth->backBuffer)
    {
        if (m_CurrentFramebuffer == nullptr)
            return;
        m_CurrentFramebuffer = nullptr;
        BindBackBuffer();
        ++m_Stats.renderTargetChanges;
        UpdateActiveColorTarget();
        return;
    }

    RenderTargetSetupGLES3 setup;
    setup.colorCount = std::clamp(count, 0, 4);
    for (int i = 0; i < setup.colorCount; ++i)
        setup.color[i] = AsGLES30(colorHandles[i]);
    setup.depth = depth;
    setup.cubeFace = cubeFace;
    FramebufferGLES3* framebuffer = GetFramebufferCache().Find(setup);
    if (framebuffer == m_CurrentFramebuffer)
        return;
    BindFramebuffer(framebuffer);
    m_CurrentFramebuffer = framebuffer;
    ++m_Stats.renderTargetChanges;
    UpdateActiveColorTarget();
}

void GfxDeviceGLES30::BindFramebuffer(FramebufferGLES3* framebuffer)
{
    GLenum drawBuffers[4];
    GLsizei drawCount = 0;
    GLenum invalidate[6];
    GLsizei invalidateCount = 0;
    const bool defaultFramebuffer = framebuffer->name == 0;
    const RenderTargetSetupGLES3& setup = framebuffer->setup;
    for (int k = 0; k < setup.colorCount; ++k)
    {
        RenderSurfaceGLES30* surface = setup.color[k];
        if (surface == nullptr)
            continue;
        drawBuffers[drawCount++] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(k);
        if (surface->invalidatePending & 1u)
        {
            invalidate[invalidateCount++] =
                defaultFramebuffer ? GL_COLOR : GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(k);
            surface->invalidatePending &= ~1u;
        }
    }
    RenderSurfaceGLES30* depth = setup.depth;
    if (depth != nullptr && (depth->invalidatePending & 1u) && depth->kind != RenderSurfaceGLES30::kPlaceholder)
    {
        invalidate[invalidateCount++] = defaultFramebuffer ? GL_DEPTH : GL_DEPTH_ATTACHMENT;
        invalidate[invalidateCount++] = defaultFramebuffer ? GL_STENCIL : GL_STENCIL_ATTACHMENT;
        depth->invalidatePending &= ~1u;
    }
    GLESCallTable& gl = GLES();
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer->name);
    gl.DrawBuffers(drawCount, drawBuffers);
    if (invalidateCount > 0)
        gl.InvalidateFramebuffer(GL_FRAMEBUFFER, invalidateCount, invalidate);
}

void GfxDeviceGLES30::BindBackBuffer()
{
    const GLuint name = GetBackBufferFramebufferName();
    GLESCallTable& gl = GLES();
    gl.BindFramebuffer(GL_FRAMEBUFFER, name);
    // The default framebuffer takes GL_BACK: it has no colour attachments.
    const GLenum drawBuffer = name != 0 ? GL_COLOR_ATTACHMENT0 : GL_BACK;
    gl.DrawBuffers(1, &drawBuffer);
}

void GfxDeviceGLES30::RebindCurrent()
{
    if (m_CurrentFramebuffer != nullptr)
        BindFramebuffer(m_CurrentFramebuffer);
    else
        BindBackBuffer();
}

void GfxDeviceGLES30::UpdateActiveColorTarget()
{
    if (m_CurrentFramebuffer == nullptr)
    {
        SetActiveColorTarget(true, 1);
        return;
    }
    const RenderSurfaceGLES30* color =
        m_CurrentFramebuffer->setup.colorCount > 0 ? m_CurrentFramebuffer->setup.color[0] : nullptr;
    const bool takesColor = color != nullptr && color->kind != RenderSurfaceGLES30::kPlaceholder;
    SetActiveColorTarget(takesColor, color != nullptr ? color->samples : 1);
}

void GfxDeviceGLES30::ResolveColorSurface(RenderSurfaceHandle sourceHandle, RenderSurfaceHandle destinationHandle)
{
    RenderSurfaceGLES30* source = AsGLES30(sourceHandle);
    RenderSurfaceGLES30* destination = AsGLES30(destinationHandle);
    if (source == nullptr || destination == nullptr)
        return;
    RenderTargetSetupGLES3 setup;
    setup.colorCount = 1;
    setup.color[0] = destination;
    FramebufferGLES3* draw = GetFramebufferCache().Find(setup);
    setup.color[0] = source;
    FramebufferGLES3* read = GetFramebufferCache().Find(setup);
    GLESCallTable& gl = GLES();
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, read->name);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, draw->name);
    gl.BlitFramebuffer(0, 0, destination->width, destination->height, 0, 0, destination->width, destination->height,
                       GL_COLOR_BUFFER_BIT, GL_NEAREST);
    gl.BindFramebuffer(GL_FRAMEBUFFER,
                       m_CurrentFramebuffer != nullptr ? m_CurrentFramebuffer->name : GetBackBufferFramebufferName());
}

void GfxDeviceGLES30::DiscardContents(RenderSurfaceHandle& handle)
{
    RenderSurfaceGLES30* surface = AsGLES30(handle);
    if (surface == nullptr)
        return;
    if (m_CurrentFramebuffer != nullptr && m_CurrentFramebuffer->setup.Contains(surface))
    {
        const RenderTargetSetupGLES3& setup = m_CurrentFramebuffer->setup;
        GLenum attachments[5];
        GLsizei count = 0;
        for (int i = 0; i < setup.colorCount; ++i)
            if (setup.color[i] == surface)
                attachments[count++] = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        if (setup.depth == surface)
            attachments[count++] = GL_DEPTH_STENCIL_ATTACHMENT;
        GLES().InvalidateFramebuffer(GL_FRAMEBUFFER, count, attachments);
        return;
    }
    surface->invalidatePending |= 1u;
}

RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderColorSurface(int index)
{
    if (m_CurrentFramebuffer == nullptr || index < 0 || index >= 4)
        return nullptr;
    return m_CurrentFramebuffer->setup.color[index];
}

RenderSurfaceHandle GfxDeviceGLES30::GetActiveRenderDepthSurface()
{
    return m_CurrentFramebuffer != nullptr ? m_CurrentFramebuffer->setup.depth : nullptr;
}

void GfxDeviceGLES30::RegisterFramebuffer(RenderSurfaceHandle color, RenderSurfaceHandle depth, GLuint framebuffer)
{
    RenderTargetSetupGLES3 setup;
    setup.colorCount = 1;
    setup.color[0] = AsGLES30(color);
    setup.depth = AsGLES30(depth);
    GetFramebufferCache().Find(setup, framebuffer);
}

void GfxDeviceGLES30::SetBackBufferSurfaces(RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    RenderTargetSetupGLES3 setup;
    setup.colorCount = 1;
    setup.color[0] = AsGLES30(color);
    setup.depth = AsGLES30(depth);
    m_BackBufferFramebuffer = GetFramebufferCache().Find(setup);
    SetBackBufferColorSurface(color);
    SetBackBufferDepthSurface(depth);
    m_CurrentFramebuffer = nullptr;
    BindBackBuffer();
    UpdateActiveColorTarget();
}
