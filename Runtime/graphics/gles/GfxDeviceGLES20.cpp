#include "Runtime/graphics/gles/GfxDeviceGLES20.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GraphicsCapabilitiesGLES.h"

namespace
{
// The attribute locations of position, normal and colour, and of the first texture coordinate.
constexpr GLuint kVertexAttribute = 0;
constexpr GLuint kNormalAttribute = 1;
constexpr GLuint kColorAttribute = 2;
constexpr GLuint kFirstTexCoordAttribute = 3;
} // namespace

GfxDeviceGLES20::GfxDeviceGLES20()
{
    PrintConsole("Creating OpenGLES2.0 graphics device\n");
    FinishConstruction(kGfxRendererOpenGLES20);
}

void GfxDeviceGLES20::BeginFrame()
{
    m_InsideFrame = true;
}

void GfxDeviceGLES20::EndFrame()
{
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
    GLESCallTable& gl = GLES();
    gl.DisableVertexAttribArray(kVertexAttribute);
    gl.DisableVertexAttribArray(kColorAttribute);
    gl.DisableVertexAttribArray(kNormalAttribute);
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    for (int unit = 0; unit < caps.maxTexUnits; ++unit)
    {
        const GLuint location = kFirstTexCoordAttribute + static_cast<GLuint>(unit);
        if (static_cast<int>(location) >= caps.maxVertexAttribs)
            break;
        gl.DisableVertexAttribArray(location);
    }
}

GfxDevice* CreateGfxDeviceGLES20()
{
    GraphicsCapabilities& caps = GetGraphicsCaps();
    InitGraphicsCapabilitiesGLES20(caps);
    ApplyGraphicsCapabilitiesOverride(caps);
    return new GfxDeviceGLES20();
}
