/*
 * Creates the textures and renderbuffers that rendering draws into, and caches the framebuffers
 * that combine them. A framebuffer request is looked up by its setup; on a miss the cache binds a
 * new framebuffer and asks each surface to attach itself through its virtual methods. Setups hold
 * plain surface pointers and are compared by address, so a surface's framebuffers have to be
 * removed before the surface is deleted, or a new surface at the same address could match an old
 * entry. The last part wraps the platform's own textures and renderbuffers as back-buffer
 * surfaces.
 */
#include "Runtime/graphics/gles/RenderSurfaceGLES30.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/gles/GfxDeviceGLES30.h"
#include "Runtime/graphics/image/TextureFormat.h"

#include <algorithm>
#include <string>

namespace
{
// A setup that names no cube face carries -1, which becomes face 0 here, so a cube surface then
// attaches its positive X face.
int ClampFace(int face)
{
    return std::clamp(face, 0, 5);
}

bool IsPackedDepthStencil(GLenum format)
{
    return format == GL_DEPTH24_STENCIL8 || format == GL_DEPTH32F_STENCIL8;
}

// A packed format goes to the combined attachment point, so one call attaches both parts. With
// GL_DEPTH_ATTACHMENT alone the framebuffer would have no stencil buffer.
GLenum DepthAttachment(GLenum format)
{
    return IsPackedDepthStencil(format) ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
}

// The cast is unchecked: the current device must be the OpenGL ES 3.0 one.
GfxDeviceGLES30& DeviceGLES30()
{
    return static_cast<GfxDeviceGLES30&>(GetGfxDevice());
}
} // namespace

RenderSurfaceGLES30::RenderSurfaceGLES30(int32_t surfaceKind, GLenum format, int surfaceWidth, int surfaceHeight,
                                         int surfaceSamples)
    : kind(surfaceKind), internalFormat(format)
{
    // These members belong to the base class, so they cannot be set in the initialiser list.
    width = surfaceWidth;
    height = surfaceHeight;
    samples = surfaceSamples;
}

// --- Textures

RenderTexture2DGLES30::RenderTexture2DGLES30(GfxDeviceGLES& device, int id, GLenum format, int surfaceWidth,
                                             int surfaceHeight, bool skipAllocation)
    : RenderSurfaceGLES30(kTexture2D, format, surfaceWidth, surfaceHeight, 1), m_Device(device)
{
    textureID = id;
    // A texture supplied by the platform already has its storage, and a TexImage2D call would
    // replace it.
    if (skipAllocation)
        return;
    GetGLTextureName(textureID);
    // TexImage2D takes no texture name but works on the bound texture, so the texture is set on
    // the device before the allocation.
    m_Device.SetTexture(kShaderFragment, 0, 0, textureID, kTexDim2D, 0.0f);
    GLenum dataFormat = 0;
    GLenum type = 0;
    // OpenGL ES 3.0 checks the format and type against the internal format even when no data is
    // passed. GL_RGBA16F, for example, needs GL_RGBA with GL_HALF_FLOAT.
    GetFormatAndTypeGLES30(internalFormat, dataFormat, type);
    GLES().TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, dataFormat, type,
                      nullptr);
}

RenderTexture2DGLES30::~RenderTexture2DGLES30()
{
    // The device is held by reference, so it must outlive the surface.
    m_Device.DeleteTexture(textureID);
}

void RenderTexture2DGLES30::AttachColor(int index, int)
{
    GLES().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index), GL_TEXTURE_2D,
                                GetGLTextureName(textureID), 0);
}

void RenderTexture2DGLES30::AttachDepthStencil(int)
{
    GLES().FramebufferTexture2D(GL_FRAMEBUFFER, DepthAttachment(internalFormat), GL_TEXTURE_2D,
                                GetGLTextureName(textureID), 0);
}

RenderTextureCubeGLES30::RenderTextureCubeGLES30(GfxDeviceGLES& device, int id, GLenum format, int surfaceWidth,
                                                 int surfaceHeight)
    : RenderSurfaceGLES30(kTextureCube, format, surfaceWidth, surfaceHeight, 1)
{
    textureID = id;
    GetGLTextureName(textureID);
    device.SetTexture(kShaderFragment, 0, 0, textureID, kTexDimCube, 0.0f);
    GLenum dataFormat = 0;
    GLenum type = 0;
    GetFormatAndTypeGLES30(internalFormat, dataFormat, type);
    // The six face targets are consecutive values, so adding 3 to the positive X target gives
    // negative Y. GL accepts only square cube faces, so width and height must be equal.
    for (GLenum face = 0; face < 6; ++face)
        GLES().TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, static_cast<GLint>(internalFormat), width, height,
                          0, dataFormat, type, nullptr);
}

void RenderTextureCubeGLES30::AttachColor(int index, int face)
{
    GLES().FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index),
                                GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(ClampFace(face)),
                                GetGLTextureName(textureID), 0);
}

void RenderTextureCubeGLES30::AttachDepthStencil(int face)
{
    GLES().FramebufferTexture2D(GL_FRAMEBUFFER, DepthAttachment(internalFormat),
                                GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(ClampFace(face)),
                                GetGLTextureName(textureID), 0);
}

// --- Renderbuffers

RenderBufferGLES30::RenderBufferGLES30(GLenum format, int surfaceWidth, int surfaceHeight, int surfaceSamples,
                                       GLuint existing)
    : RenderSurfaceGLES30(kRenderbuffer, format, surfaceWidth, surfaceHeight, surfaceSamples), renderbuffer(existing)
{
    // For a wrapped renderbuffer the format, size and sample count are only recorded, not checked
    // against the real storage, so the caller must pass matching values.
    if (existing != 0)
        return;
    GLESCallTable& gl = GLES();
    gl.GenRenderbuffers(1, &renderbuffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // Sample counts 0 and 1 both mean plain storage; a count of 4 takes the multisample call.
    if (samples < 2)
        gl.RenderbufferStorage(GL_RENDERBUFFER, internalFormat, width, height);
    else
        gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalFormat, width, height);
}

RenderBufferGLES30::~RenderBufferGLES30()
{
    // The name is 0 after ForgetNames, and then there is nothing left to delete in GL.
    if (renderbuffer != 0)
        GLES().DeleteRenderbuffers(1, &renderbuffer);
}

void RenderBufferGLES30::AttachColor(int index, int)
{
    GLES().FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(index), GL_RENDERBUFFER,
                                   renderbuffer);
}

void RenderBufferGLES30::AttachDepthStencil(int)
{
    GLES().FramebufferRenderbuffer(GL_FRAMEBUFFER, DepthAttachment(internalFormat), GL_RENDERBUFFER, renderbuffer);
}

RenderBufferCubeGLES30::RenderBufferCubeGLES30(GLenum format, int surfaceWidth, int surfaceHeight, int surfaceSamples)
    : RenderSurfaceGLES30(kRenderbufferCube, format, surfaceWidth, surfaceHeight, surfaceSamples)
{
    // GL has no cube renderbuffer, so each face is a renderbuffer of its own, owned by this
    // object. Attaching a face picks one of the six.
    for (RenderBufferGLES30*& face : faces)
        face = new RenderBufferGLES30(format, surfaceWidth, surfaceHeight, surfaceSamples, 0);
}

RenderBufferCubeGLES30::~RenderBufferCubeGLES30()
{
    for (RenderBufferGLES30* face : faces)
        delete face;
}

void RenderBufferCubeGLES30::AttachColor(int index, int face)
{
    // The face is already chosen by the array index, and RenderBufferGLES30 ignores its face
    // argument, so -1 is just a filler.
    faces[ClampFace(face)]->AttachColor(index, -1);
}

void RenderBufferCubeGLES30::AttachDepthStencil(int face)
{
    faces[ClampFace(face)]->AttachDepthStencil(-1);
}

// The cache skips a placeholder by its kind when it attaches colours, but not for depth, where the
// empty AttachDepthStencil does the same job.
DummyRenderSurfaceGLES30::DummyRenderSurfaceGLES30(int surfaceWidth, int surfaceHeight)
    : RenderSurfaceGLES30(kPlaceholder, 0, surfaceWidth, surfaceHeight, 1)
{
}

// --- Formats

GLenum GetColorInternalFormatGLES30(int format, uint32_t createFlags)
{
    // The sRGB flag overrides the requested format, so even a half-float request gets 8 bits a
    // channel.
    if (createFlags & kSurfaceCreateSRGB)
        return GL_SRGB8_ALPHA8;
    // The index is the render texture format. Entries 1 and 3 are 0, meaning no colour format,
    // whereas a number outside the table, such as -1 or 20, falls back to GL_RGBA8 below.
    static const GLenum kFormats[] = {
        GL_RGBA8,          0,        GL_RGBA16F, 0,        GL_RGB565, GL_RGBA4, GL_RGB5_A1, GL_RGBA8, GL_RGB10_A2,
        GL_R11F_G11F_B10F, GL_RGBA8, GL_RGBA32F, GL_RG32F, GL_RG16F,  GL_R32F,  GL_R16F,    GL_R8,    GL_RGBA32I,
        GL_RG32I,          GL_R32I,
    };
    if (format < 0 || format >= static_cast<int>(sizeof(kFormats) / sizeof(kFormats[0])))
        return GL_RGBA8;
    return kFormats[format];
}

GLenum GetDepthInternalFormatGLES30(int depthFormat, bool shadowMap)
{
    // Without shadowMap the result carries stencil: stencil alone when no depth is asked for, else
    // packed with 24-bit depth.
    if (!shadowMap)
        return depthFormat == kDepthFormatNone ? GL_STENCIL_INDEX8 : GL_DEPTH24_STENCIL8;
    if (depthFormat == kDepthFormat24)
        return GL_DEPTH_COMPONENT24;
    if (depthFormat == kDepthFormat16)
        return GL_DEPTH_COMPONENT16;
    // A shadow map of any other depth format has no match, and 0 tells the caller so.
    return 0;
}

void GetFormatAndTypeGLES30(GLenum internalFormat, GLenum& format, GLenum& type)
{
    struct Row
    {
        GLenum internal;
        GLenum format;
        GLenum type;
    };
    // Integer formats need the _INTEGER variants, and sRGB formats share the pair of their linear
    // counterparts. A new internal format needs a row here before textures of it can be allocated.
    static const Row kRows[] = {
        {GL_RGB8, GL_RGB, GL_UNSIGNED_BYTE},
        {GL_SRGB8, GL_RGB, GL_UNSIGNED_BYTE},
        {GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {GL_SRGB8_ALPHA8, GL_RGBA, GL_UNSIGNED_BYTE},
        {GL_R8, GL_RED, GL_UNSIGNED_BYTE},
        {GL_RG8, GL_RG, GL_UNSIGNED_BYTE},
        {GL_R8_SNORM, GL_RED, GL_BYTE},
        {GL_RG8_SNORM, GL_RG, GL_BYTE},
        {GL_RGB8_SNORM, GL_RGB, GL_BYTE},
        {GL_RGBA8_SNORM, GL_RGBA, GL_BYTE},
        {GL_RGBA4, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4},
        {GL_RGB5_A1, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1},
        {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
        {GL_RGB10_A2, GL_RGBA, GL_UNSIGNED_INT_2_10_10_10_REV},
        {GL_RGB10_A2UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT_2_10_10_10_REV},
        {GL_R11F_G11F_B10F, GL_RGB, GL_UNSIGNED_INT_10F_11F_11F_REV},
        {GL_RGB9_E5, GL_RGB, GL_UNSIGNED_INT_5_9_9_9_REV},
        {GL_R16F, GL_RED, GL_HALF_FLOAT},
        {GL_RG16F, GL_RG, GL_HALF_FLOAT},
        {GL_RGB16F, GL_RGB, GL_HALF_FLOAT},
        {GL_RGBA16F, GL_RGBA, GL_HALF_FLOAT},
        {GL_R32F, GL_RED, GL_FLOAT},
        {GL_RG32F, GL_RG, GL_FLOAT},
        {GL_RGB32F, GL_RGB, GL_FLOAT},
        {GL_RGBA32F, GL_RGBA, GL_FLOAT},
        {GL_R8I, GL_RED_INTEGER, GL_BYTE},
        {GL_R8UI, GL_RED_INTEGER, GL_UNSIGNED_BYTE},
        {GL_R16I, GL_RED_INTEGER, GL_SHORT},
        {GL_R16UI, GL_RED_INTEGER, GL_UNSIGNED_SHORT},
        {GL_R32I, GL_RED_INTEGER, GL_INT},
        {GL_R32UI, GL_RED_INTEGER, GL_UNSIGNED_INT},
        {GL_RG8I, GL_RG_INTEGER, GL_BYTE},
        {GL_RG8UI, GL_RG_INTEGER, GL_UNSIGNED_BYTE},
        {GL_RG16I, GL_RG_INTEGER, GL_SHORT},
        {GL_RG16UI, GL_RG_INTEGER, GL_UNSIGNED_SHORT},
        {GL_RG32I, GL_RG_INTEGER, GL_INT},
        {GL_RG32UI, GL_RG_INTEGER, GL_UNSIGNED_INT},
        {GL_RGB8I, GL_RGB_INTEGER, GL_BYTE},
        {GL_RGB8UI, GL_RGB_INTEGER, GL_UNSIGNED_BYTE},
        {GL_RGB16I, GL_RGB_INTEGER, GL_SHORT},
        {GL_RGB16UI, GL_RGB_INTEGER, GL_UNSIGNED_SHORT},
        {GL_RGB32I, GL_RGB_INTEGER, GL_INT},
        {GL_RGB32UI, GL_RGB_INTEGER, GL_UNSIGNED_INT},
        {GL_RGBA8I, GL_RGBA_INTEGER, GL_BYTE},
        {GL_RGBA8UI, GL_RGBA_INTEGER, GL_UNSIGNED_BYTE},
        {GL_RGBA16I, GL_RGBA_INTEGER, GL_SHORT},
        {GL_RGBA16UI, GL_RGBA_INTEGER, GL_UNSIGNED_SHORT},
        {GL_RGBA32I, GL_RGBA_INTEGER, GL_INT},
        {GL_RGBA32UI, GL_RGBA_INTEGER, GL_UNSIGNED_INT},
        {GL_DEPTH_COMPONENT16, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT},
        {GL_DEPTH_COMPONENT24, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT},
        {GL_DEPTH_COMPONENT32F, GL_DEPTH_COMPONENT, GL_FLOAT},
        {GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8},
        {GL_DEPTH32F_STENCIL8, GL_DEPTH_STENCIL, GL_FLOAT_32_UNSIGNED_INT_24_8_REV},
    };
    for (const Row& row : kRows)
    {
        if (row.internal == internalFormat)
        {
            format = row.format;
            type = row.type;
            return;
        }
    }
    format = 0;
    type = 0;
}

GLenum GetBackBufferColorFormatGLES30()
{
    // GL reports these bit counts for the bound draw framebuffer, so the back buffer must be bound
    // when this is called.
    GLint bits[4] = {0, 0, 0, 0};
    GLESCallTable& gl = GLES();
    gl.GetIntegerv(GL_RED_BITS, &bits[0]);
    gl.GetIntegerv(GL_GREEN_BITS, &bits[1]);
    gl.GetIntegerv(GL_BLUE_BITS, &bits[2]);
    gl.GetIntegerv(GL_ALPHA_BITS, &bits[3]);
    struct Row
    {
        GLint r, g, b, a;
        GLenum format;
    };
    static const Row kRows[] = {
        {4, 4, 4, 4, GL_RGBA4}, {5, 5, 5, 1, GL_RGB5_A1}, {5, 6, 5, 0, GL_RGB565},
        {8, 8, 8, 0, GL_RGB8},  {8, 8, 8, 8, GL_RGBA8},
    };
    // All four counts must match exactly: 8, 8, 8, 0 gives GL_RGB8, while 10, 10, 10, 2 matches no
    // row and gives 0.
    for (const Row& row : kRows)
        if (bits[0] == row.r && bits[1] == row.g && bits[2] == row.b && bits[3] == row.a)
            return row.format;
    return 0;
}

const char* GetFramebufferStatusText(GLenum status)
{
    switch (status)
    {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT:
        return "INCOMPLETE_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT:
        return "INCOMPLETE_MISSING_ATTACHMENT";
    case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS:
        return "INCOMPLETE_DIMENSIONS";
    case GL_FRAMEBUFFER_UNSUPPORTED:
        return "UNSUPPORTED";
    // Other statuses, such as GL_FRAMEBUFFER_INCOMPLETE_MULTISAMPLE, end up here.
    default:
        return "unknown error";
    }
}

// --- Framebuffers

bool RenderTargetSetupGLES3::Contains(const RenderSurfaceGLES30* surface) const
{
    // Unused slots are null, so without this test a null surface would match every setup that has
    // no depth.
    if (surface == nullptr)
        return false;
    if (depth == surface)
        return true;
    // Slots at or beyond colorCount do not count, even if they still hold a pointer.
    for (int i = 0; i < colorCount && i < 4; ++i)
        if (color[i] == surface)
            return true;
    return false;
}

FramebufferCacheGLES3::~FramebufferCacheGLES3()
{
    Clear();
}

FramebufferGLES3* FramebufferCacheGLES3::Find(const RenderTargetSetupGLES3& setup, GLuint suppliedName)
{
    auto found = m_Framebuffers.find(setup);
    if (found != m_Framebuffers.end())
    {
        // The newest supplied name replaces the stored one. The object stays the same, so pointers
        // returned earlier see the new name.
        if (suppliedName != 0)
            found->second->name = suppliedName;
        return found->second;
    }

    FramebufferGLES3* framebuffer = new FramebufferGLES3;
    framebuffer->setup = setup;
    // Here the surfaces serve only as the lookup key; the framebuffer is neither bound nor checked
    // for completeness.
    if (suppliedName != 0)
    {
        framebuffer->name = suppliedName;
        m_Framebuffers.emplace(setup, framebuffer);
        return framebuffer;
    }

    GLESCallTable& gl = GLES();
    // Surfaces attach to whatever framebuffer is bound, so the new one has to be bound while it is
    // built. The caller's binding is read first and put back at the end.
    GLint saved = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
    gl.GenFramebuffers(1, &framebuffer->name);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer->name);
    for (int i = 0; i < setup.colorCount && i < 4; ++i)
    {
        RenderSurfaceGLES30* surface = setup.color[i];
        // A skipped slot leaves its attachment point empty without shifting the others: with
        // color[0] null, color[1] still goes to GL_COLOR_ATTACHMENT1.
        if (surface != nullptr && surface->kind != RenderSurfaceGLES30::kPlaceholder)
            surface->AttachColor(i, setup.cubeFace);
    }
    if (setup.depth != nullptr)
        setup.depth->AttachDepthStencil(setup.cubeFace);

    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    // An incomplete framebuffer is logged but still cached and returned, so the error appears once
    // per build and not at each later lookup.
    if (status != GL_FRAMEBUFFER_COMPLETE)
        ErrorString((std::string("Framebuffer is not complete: ") + GetFramebufferStatusText(status)).c_str());

    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved));
    m_Framebuffers.emplace(setup, framebuffer);
    return framebuffer;
}

// The surface is only compared by address, never dereferenced.
void FramebufferCacheGLES3::RemoveSurface(const RenderSurfaceGLES30* surface)
{
    for (auto it = m_Framebuffers.begin(); it != m_Framebuffers.end();)
    {
        if (!it->second->setup.Contains(surface))
        {
            ++it;
            continue;
        }
        if (it->second->name != 0)
            GLES().DeleteFramebuffers(1, &it->second->name);
        delete it->second;
        // erase returns the next entry, so the iterator advances either here or in the branch
        // above, never in both.
        it = m_Framebuffers.erase(it);
    }
}

RenderBufferGLES30* FramebufferCacheGLES3::FindScratchRenderbuffer(GLenum internalFormat, int width, int height)
{
    // Requests of the same format and size share one buffer, so its contents last only until the
    // next copy that uses it. A 64 x 64 and a 64 x 32 request get different buffers.
    const auto key = std::make_tuple(internalFormat, width, height);
    auto found = m_Scratch.find(key);
    if (found != m_Scratch.end())
        return found->second;
    RenderBufferGLES30* buffer = new RenderBufferGLES30(internalFormat, width, height, 1, 0);
    m_Scratch.emplace(key, buffer);
    return buffer;
}

FramebufferGLES3* FramebufferCacheGLES3::FindScratchFramebuffer(GLenum colorFormat, GLenum depthFormat, int width,
                                                                int height)
{
    // Scratch buffers keep their addresses until Clear, so the same arguments build an equal setup
    // and the second call finds the framebuffer of the first. A format of 0 leaves its slot empty.
    RenderTargetSetupGLES3 setup;
    if (colorFormat != 0)
    {
        setup.colorCount = 1;
        setup.color[0] = FindScratchRenderbuffer(colorFormat, width, height);
    }
    if (depthFormat != 0)
        setup.depth = FindScratchRenderbuffer(depthFormat, width, height);
    return Find(setup);
}

void FramebufferCacheGLES3::Clear()
{
    // Framebuffers go first because their setups may point at the scratch renderbuffers deleted
    // afterwards. Both maps end up empty, so a second call, such as the destructor's, does
    // nothing.
    for (auto& entry : m_Framebuffers)
    {
        if (entry.second->name != 0)
            GLES().DeleteFramebuffers(1, &entry.second->name);
        delete entry.second;
    }
    m_Framebuffers.clear();
    for (auto& entry : m_Scratch)
        delete entry.second;
    m_Scratch.clear();
}

void FramebufferCacheGLES3::ForgetNames()
{
    // Clear and the renderbuffer destructor both skip a name of 0. An old name kept here could by
    // then belong to an object of the new context, and deleting it would destroy that object.
    for (auto& entry : m_Framebuffers)
        entry.second->name = 0;
    for (auto& entry : m_Scratch)
        entry.second->renderbuffer = 0;
}

// --- The platform's back buffer

namespace
{
int SurfaceTextureID(RenderSurfaceHandle surface, GLuint textureName)
{
    // The ID of the previous surface is reused when it has one, so whatever refers to the back
    // buffer by ID keeps working when the surface is made anew. A null surface, or one with ID 0,
    // gets a fresh ID.
    int id = surface != nullptr ? surface->textureID : 0;
    if (id == 0)
        id = GetGfxDevice().CreateTextureID();
    // Texture surfaces find their GL name through the ID when they attach, so the platform's
    // texture has to be registered under it.
    if (textureName != 0)
        RegisterNativeTexture(id, textureName);
    return id;
}

RenderSurfaceHandle MakeBackBufferSurface(RenderSurfaceGLES30* made, int id, bool color, bool isBackBuffer)
{
    made->textureID = id;
    made->colorSurface = color;
    made->backBuffer = isBackBuffer;
    return made;
}
} // namespace

RenderSurfaceHandle CreateBackBufferColorSurfaceGLES3(RenderSurfaceHandle surface, GLuint textureName,
                                                      GLuint renderbufferName, int width, int height, bool is32Bit,
                                                      int samples, bool isBackBuffer)
{
    // The passed surface is only read for its ID; it is not freed here.
    const int id = SurfaceTextureID(surface, textureName);
    const GLenum format = GetColorInternalFormatGLES30(is32Bit ? kRTFormatARGB32 : kRTFormatRGB565, 0);
    RenderSurfaceGLES30* made = nullptr;
    // A texture name takes precedence over a renderbuffer name, and samples is then ignored
    // because a texture surface always records 1. With both names 0, the renderbuffer constructor
    // makes new storage.
    if (textureName != 0)
        made = new RenderTexture2DGLES30(DeviceGLES30(), id, format, width, height, true);
    else
        made = new RenderBufferGLES30(format, width, height, samples, renderbufferName);
    return MakeBackBufferSurface(made, id, true, isBackBuffer);
}

RenderSurfaceHandle CreateBackBufferDepthSurfaceGLES3(RenderSurfaceHandle surface, GLuint textureName,
                                                      GLuint renderbufferName, int width, int height, bool is24Bit,
                                                      int samples, bool isBackBuffer)
{
    const int id = SurfaceTextureID(surface, textureName);
    // Passing false for shadowMap selects a format that includes stencil.
    const GLenum format = GetDepthInternalFormatGLES30(is24Bit ? kDepthFormat24 : kDepthFormat16, false);
    RenderSurfaceGLES30* made = nullptr;
    if (textureName != 0)
        made = new RenderTexture2DGLES30(DeviceGLES30(), id, format, width, height, true);
    else
        made = new RenderBufferGLES30(format, width, height, samples, renderbufferName);
    return MakeBackBufferSurface(made, id, false, isBackBuffer);
}

void DestroyBackBufferSurfaceGLES3(RenderSurfaceHandle surface)
{
    // The handle must be one of this file's surfaces for the cast to hold. The virtual destructor
    // then runs the right class's cleanup, and a null handle does nothing.
    delete static_cast<RenderSurfaceGLES30*>(surface);
}

void RegisterFramebufferGLES3(RenderSurfaceHandle color, RenderSurfaceHandle depth, GLuint framebuffer)
{
    DeviceGLES30().RegisterFramebuffer(color, depth, framebuffer);
}

void SetBackBufferSurfacesGLES3(RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    DeviceGLES30().SetBackBufferSurfaces(color, depth);
}
