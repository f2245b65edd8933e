/*
 * Sets up an OpenGL ES 2.0 device on the current context, brackets its frames for the
 * render-target layer and rebuilds its GL-side state after a context loss. CreateGfxDeviceGLES20
 * settles the capabilities before the constructor runs, and the constructor resets the shared
 * state before it starts the render-target layer.
 */
#include "Runtime/graphics/gles/GfxDeviceGLES20.h"

#include "Runtime/graphics/gles/FixedFunctionProgramGLES.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GpuResourceReload.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/DynamicGLES2VBO.h"
#include "Runtime/graphics/gles/GLES2VBO.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GraphicsCapabilitiesGLES.h"
#include "Runtime/graphics/gles/RenderTargetsGLES20.h"
#include "Runtime/graphics/gles/VertexAttribsGLES.h"

GfxDeviceGLES20::GfxDeviceGLES20()
{
    PrintConsole("Creating OpenGLES2.0 graphics device\n");
    FinishConstruction(kGfxRendererOpenGLES20);
    InitRenderTargetsGLES2(*this);
    // Set last: the state reset in FinishConstruction already calls ApplyPendingRenderTargets, at
    // a time when the layer is not yet set up.
    m_TargetsReady = true;
}

void GfxDeviceGLES20::BeginFrame()
{
    m_InsideFrame = true;
    BeginFrameRenderTargetsGLES2();
}

void GfxDeviceGLES20::EndFrame()
{
    // The flag is cleared only afterwards, so the render-target layer still finds itself inside
    // the frame.
    EndFrameRenderTargetsGLES2();
    m_InsideFrame = false;
}

RenderTextureFormat GfxDeviceGLES20::GetDefaultRTFormat()
{
    const RenderTextureFormat backBufferFormat = kRTFormatARGB32;
    return GetGraphicsCaps().supportsRenderTextureFormat[backBufferFormat] ? backBufferFormat : kRTFormatARGB32;
}

RenderTextureFormat GfxDeviceGLES20::GetDefaultHDRRTFormat()
{
    return GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf] ? kRTFormatARGBHalf : GetDefaultRTFormat();
}

void GfxDeviceGLES20::DisableVertexAttributeArrays()
{
    DisableAllVertexAttribsGLES2();
}

VBO* GfxDeviceGLES20::CreateVBO()
{
    VBO* vbo = new GLES2VBO(*this);
    m_VBOList.Link(*vbo);
    return vbo;
}

DynamicVBO* GfxDeviceGLES20::CreateDynamicVBO()
{
    return new DynamicGLES2VBO(*this);
}

void GfxDeviceGLES20::ReleaseResourcesOnLoss()
{
    MarkAllVBOsLost();
    GetDynamicVBO().ReleaseBuffers();
    ReloadGpuResources(kReloadAllGpuResources);
    GetFixedFunctionCachesGLES(false).Clear();
    ForgetFramebuffersGLES2();
    // Zero means not made yet, so GetDeviceFramebuffer makes new ones instead of returning names
    // of the lost context.
    m_State.deviceFramebuffers[0] = m_State.deviceFramebuffers[1] = 0;
    // Has to precede InvalidateState, whose immediate-mode reset deletes the quad index buffer and
    // would otherwise pass the old context's name to the new one.
    ForgetImmediateBuffers();
    InvalidateState();
}

GfxDevice* CreateGfxDeviceGLES20()
{
    GraphicsCapabilities& caps = GetGraphicsCaps();
    InitGraphicsCapabilitiesGLES20(caps);
    // Applied after detection, so that an override has the last word, and before the device is
    // constructed.
    ApplyGraphicsCapabilitiesOverride(caps);
    return new GfxDeviceGLES20();
}
