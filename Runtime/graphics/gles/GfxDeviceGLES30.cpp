#include "Runtime/graphics/gles/GfxDeviceGLES30.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GpuResourceReload.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/DataBufferGLES30.h"
#include "Runtime/graphics/gles/DynamicGLES3VBO.h"
#include "Runtime/graphics/gles/FixedFunctionProgramGLES.h"
#include "Runtime/graphics/gles/GLES3VBO.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GraphicsCapabilitiesGLES.h"
#include "Runtime/graphics/gles/RenderSurfaceGLES30.h"
#include "Runtime/graphics/gles/VertexAttribsGLES.h"

namespace
{
// Larger than any target the device renders to.
constexpr GLsizei kFrameClearSize = 4096;
} // namespace

GfxDeviceGLES30::GfxDeviceGLES30()
{
    PrintConsole("Creating OpenGL ES 3.0 graphics device\n");
    FinishConstruction(kGfxRendererOpenGLES30);
    m_BackBufferColorPlaceholder = new DummyRenderSurfaceGLES30(0, 0);
    m_BackBufferColorPlaceholder->colorSurface = true;
    m_BackBufferColorPlaceholder->backBuffer = true;
    m_BackBufferDepthPlaceholder = new DummyRenderSurfaceGLES30(0, 0);
    m_BackBufferDepthPlaceholder->backBuffer = true;
    SetBackBufferColorSurface(m_BackBufferColorPlaceholder);
    SetBackBufferDepthSurface(m_BackBufferDepthPlaceholder);
}

void GfxDeviceGLES30::BeginFrame()
{
    m_InsideFrame = true;
    GetDataBufferManagerGLES30().OnFrameBegin();
    if (!GetGraphicsCaps().clearRenderTargetsOnActivate)
        return;
    GLESCallTable& gl = GLES();
    const bool scissor = m_State.scissorEnabled == 1;
    if (scissor)
        gl.Disable(GL_SCISSOR_TEST);
    gl.Viewport(0, 0, kFrameClearSize, kFrameClearSize);
    gl.ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl.ClearStencil(0);
    gl.ClearDepthf(1.0f);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    const int* viewport = m_State.viewport;
    gl.Viewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor)
        gl.Enable(GL_SCISSOR_TEST);
}

void GfxDeviceGLES30::EndFrame()
{
    if (m_CurrentFramebuffer == nullptr)
    {
        // Framebuffer 0 names its depth GL_DEPTH, any other by its attachment.
        // Without a registered back buffer, GL is asked what is bound.
        GLint bound = static_cast<GLint>(GetBackBufferFramebufferName());
        if (bound == 0)
            GLES().GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        const GLenum depth = bound != 0 ? GL_DEPTH_ATTACHMENT : GL_DEPTH;
        GLES().InvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
    }
    GetDataBufferManagerGLES30().OnFrameEnd();
    m_InsideFrame = false;
}

void GfxDeviceGLES30::DisableVertexAttributeArrays()
{
    DisableAllVertexAttribsGLES3();
}

VBO* GfxDeviceGLES30::CreateVBO()
{
    VBO* vbo = new GLES3VBO(*this);
    m_VBOList.Link(*vbo);
    return vbo;
}

DynamicVBO* GfxDeviceGLES30::CreateDynamicVBO()
{
    return new DynamicGLES3VBO(*this);
}

void GfxDeviceGLES30::ReleaseResourcesOnLoss()
{
    GetDataBufferManagerGLES30().ForgetAll();
    RecreateAllVBOs();
    ReloadGpuResources(kReloadAllGpuResources);
    GetFixedFunctionCachesGLES(true).Clear();
    m_ConstantBuffers.ForgetBuffers();
    if (m_FramebufferCache != nullptr)
    {
        m_FramebufferCache->ForgetNames();
        m_FramebufferCache->Clear();
    }
    m_CurrentFramebuffer = nullptr;
    m_BackBufferFramebuffer = nullptr;
    UpdateActiveColorTarget();
    ForgetImmediateBuffers();
    InvalidateState();
}

GfxDevice* CreateGfxDeviceGLES30()
{
    GraphicsCapabilities& caps = GetGraphicsCaps();
    InitGraphicsCapabilitiesGLES30(caps);
    ApplyGraphicsCapabilitiesOverride(caps);
    return new GfxDeviceGLES30();
}
