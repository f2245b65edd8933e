/*
 * Translates sets of colour and depth surfaces into GL framebuffer objects and switches between
 * them lazily. Choosing targets stores a pending setup; applying it later finds or builds the
 * matching framebuffer, binds it, runs postponed clears and refreshes the mipmaps of the colour
 * target just left. The pending setup, the applied setup and the framebuffer cache live in one
 * shared global. The cache is keyed by surface addresses, so destroying a surface must also purge
 * the framebuffers that use it. Initialisation must come first, because the default setup points
 * at back-buffer records inside that global.
 */
#include "Runtime/graphics/gles/RenderTargetsGLES20.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "Runtime/graphics/gles/GfxDeviceGLES20.h"
#include "Runtime/graphics/image/TextureFormat.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <map>
#include <tuple>

namespace
{
struct RenderTargetsGLES2
{
    // Setup most recently asked for. It differs from appliedSetup between a change of targets and
    // the next apply.
    RenderTargetSetupGLES2 pendingSetup;
    // Setup of the last apply. Its surfaces are read again at the next switch for discards and
    // mipmap generation, so it must not keep a pointer to a destroyed surface.
    RenderTargetSetupGLES2 appliedSetup;
    bool targetApplied = false;
    RenderColorSurfaceGLES2 emptyColorSurface;
    RenderDepthSurfaceGLES2 emptyDepthSurface;
    // The back-buffer records are overwritten in place and never reallocated: defaultSetup, the
    // cache key made from it and the device all hold their addresses.
    RenderColorSurfaceGLES2 backBufferColor;
    RenderDepthSurfaceGLES2 backBufferDepth;
    RenderTargetSetupGLES2 defaultSetup;
    // False until the platform's framebuffer name has been read from GL or supplied by
    // SetBackBufferSurfacesGLES2. Until then the cache entry for defaultSetup is a provisional 0.
    bool defaultFramebufferRecorded = false;
    int backBufferColorFormat = kRTFormatARGB32;
    std::map<RenderTargetSetupGLES2, GLuint> framebufferCache;
};

RenderTargetsGLES2 gTargets;

// One key serves both equality and ordering, so the two cannot disagree inside the map. Surfaces
// compare by address, and all four colour slots count whatever colorCount is: setups that differ
// in an unused slot get separate framebuffers.
auto Key(const RenderTargetSetupGLES2& s)
{
    return std::tie(s.color[0], s.color[1], s.color[2], s.color[3], s.depth, s.colorCount, s.mipLevel, s.cubeFace);
}

// The cast is unchecked. The caller must know from colorSurface, or from the slot the pointer came
// from, that this is a colour record.
RenderColorSurfaceGLES2* AsColor(RenderSurfaceBase* surface)
{
    return static_cast<RenderColorSurfaceGLES2*>(surface);
}

RenderDepthSurfaceGLES2* AsDepth(RenderSurfaceBase* surface)
{
    return static_cast<RenderDepthSurfaceGLES2*>(surface);
}

GLuint TextureName(int textureID)
{
    return static_cast<GLuint>(FindRegisteredNativeTexture(textureID));
}

// RegisterFramebufferGLES2 and SetBackBufferSurfacesGLES2 both build their keys here, so the same
// pair of surfaces, nulls included, leads to the same cache entry.
RenderTargetSetupGLES2 SingleColorSetup(RenderSurfaceBase* color, RenderSurfaceBase* depth)
{
    RenderTargetSetupGLES2 setup;
    setup.color[0] = color != nullptr ? color : &gTargets.emptyColorSurface;
    setup.depth = depth != nullptr ? depth : &gTargets.emptyDepthSurface;
    setup.colorCount = 1;
    return setup;
}

// The result serves as both internal format and format of TexImage2D, which ES 2.0 requires to
// match. One- and two-channel float formats are therefore stored as RGBA and differ from the
// default in type alone.
void ColorFormatAndType(int format, GLenum& glFormat, GLenum& type)
{
    glFormat = GL_RGBA;
    type = GL_UNSIGNED_BYTE;
    switch (format)
    {
    case kRTFormatARGBHalf:
    case kRTFormatRGHalf:
    case kRTFormatRHalf:
        type = GL_HALF_FLOAT_OES;
        break;
    case kRTFormatRGB565:
        glFormat = GL_RGB;
        type = GL_UNSIGNED_SHORT_5_6_5;
        break;
    case kRTFormatARGB4444:
        type = GL_UNSIGNED_SHORT_4_4_4_4;
        break;
    case kRTFormatARGB1555:
        type = GL_UNSIGNED_SHORT_5_5_5_1;
        break;
    case kRTFormatARGBFloat:
    case kRTFormatRGFloat:
    case kRTFormatRFloat:
        type = GL_FLOAT;
        break;
    default:
        break;
    }
}

// Renderbuffer storage takes sized formats, unlike the unsized ones used for textures. A format
// without its own case gets 8-bit RGBA.
GLenum ColorRenderbufferFormat(int format)
{
    switch (format)
    {
    case kRTFormatRGB565:
        return GL_RGB565;
    case kRTFormatARGB4444:
        return GL_RGBA4;
    case kRTFormatARGB1555:
        return GL_RGB5_A1;
    default:
        return GL_RGBA8_OES;
    }
}

// Writes the new name into buffer and leaves it bound to GL_RENDERBUFFER. One sample or fewer, or
// a device without the multisample entry point, gets plain storage.
void MakeRenderbuffer(GLuint& buffer, GLenum internalFormat, int width, int height, int samples)
{
    GLESCallTable& gl = GLES();
    gl.GenRenderbuffers(1, &buffer);
    gl.BindRenderbuffer(GL_RENDERBUFFER, buffer);
    const GLESExtensionEntryPoints& entry = GetActiveGLESEntryPoints();
    if (samples > 1 && GetGraphicsCaps().hasMultiSample && entry.renderbufferStorageMultisample != nullptr)
        entry.renderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalFormat, width, height);
    else
        gl.RenderbufferStorage(GL_RENDERBUFFER, internalFormat, width, height);
}

// The first colour is the back buffer's and framebuffer 0 is bound: the default-framebuffer names.
bool UsesDefaultFramebufferNames()
{
    const RenderSurfaceBase* color = gTargets.pendingSetup.color[0];
    if (color == nullptr || !color->backBuffer)
        return false;
    // The back buffer may itself be a framebuffer object with a nonzero name, as when the platform
    // registers one, so the surface flag alone does not decide and GL is asked.
    GLint bound = 0;
    GLES().GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound == 0;
}

// Acts on the framebuffer bound at the time of the call, so it has to run before another one is
// bound. Without the extension, or with nothing to discard, it does nothing.
void Discard(bool color, bool depth)
{
    const GLESExtensionEntryPoints& entry = GetActiveGLESEntryPoints();
    if (!GetGraphicsCaps().hasDiscardFramebuffer || entry.discardFramebuffer == nullptr || (!color && !depth))
        return;
    const bool defaultNames = UsesDefaultFramebufferNames();
    // Three entries are enough: one for colour, and two for depth because stencil is dropped along
    // with it.
    GLenum attachments[3];
    GLsizei count = 0;
    if (color)
        attachments[count++] = defaultNames ? GL_COLOR_EXT : GL_COLOR_ATTACHMENT0;
    if (depth)
    {
        attachments[count++] = defaultNames ? GL_DEPTH_EXT : GL_DEPTH_ATTACHMENT;
        attachments[count++] = defaultNames ? GL_STENCIL_EXT : GL_STENCIL_ATTACHMENT;
    }
    entry.discardFramebuffer(GL_FRAMEBUFFER, count, attachments);
}

// Carries out discards requested through DiscardContentsGLES2 on the surfaces being left. The
// flags are cleared whether or not the device can discard, so each request counts once.
void PerformPendingDiscards()
{
    RenderSurfaceBase* color = gTargets.appliedSetup.color[0];
    RenderSurfaceBase* depth = gTargets.appliedSetup.depth;
    bool discardColor = false;
    bool discardDepth = false;
    if (color != nullptr)
    {
        discardColor = color->shouldDiscard;
        color->shouldDiscard = false;
    }
    if (depth != nullptr)
    {
        discardDepth = depth->shouldDiscard;
        depth->shouldDiscard = false;
    }
    Discard(discardColor, discardDepth);
}

// Clears the bound framebuffer, so it must follow the bind. Both flags are reset even when the
// device does not want clears on activation; otherwise an old request would fire at a later
// switch.
void PerformPendingClears(GfxDeviceGLES20& device)
{
    RenderSurfaceBase* color = gTargets.appliedSetup.color[0];
    RenderSurfaceBase* depth = gTargets.appliedSetup.depth;
    uint32_t flags = 0;
    if (color != nullptr && color->shouldClear)
        flags |= kGfxClearColor;
    if (depth != nullptr && depth->shouldClear)
        flags |= kGfxClearDepth | kGfxClearStencil;
    if (color != nullptr)
        color->shouldClear = false;
    if (depth != nullptr)
        depth->shouldClear = false;
    if (flags != 0 && GetGraphicsCaps().clearRenderTargetsOnActivate)
    {
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        device.Clear(flags, black, 1.0f, 0);
    }
}

// Runs its body once per context, before the first bind of another framebuffer, while GL still
// holds the platform's own. The name need not be 0. The back buffer's colour and depth formats are
// read at the same moment because they too describe the bound framebuffer.
void RecordDefaultFramebuffer(GfxDeviceGLES20& device)
{
    if (gTargets.defaultFramebufferRecorded)
        return;
    gTargets.defaultFramebufferRecorded = true;
    GLint bound = 0;
    GLES().GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    gTargets.framebufferCache[gTargets.defaultSetup] = static_cast<GLuint>(bound);
    gTargets.backBufferColorFormat = ReadBackBufferColorFormatGLES2();
    device.SetBackBufferDepthFormat(ReadBackBufferDepthFormat());
}

void BindSetup(GfxDeviceGLES20& device, const RenderTargetSetupGLES2& setup)
{
    // The explicit bind is needed even though building a framebuffer binds it: on a cache hit
    // FramebufferForSetupGLES2 leaves the binding alone.
    GLES().BindFramebuffer(GL_FRAMEBUFFER, FramebufferForSetupGLES2(setup));
    device.ResendViewportAndScissor();
}

void DeleteSurfaceTexture(GfxDeviceGLES20& device, RenderSurfaceBase* surface)
{
    if (surface->textureID != 0)
        device.DeleteTexture(surface->textureID);
}
} // namespace

bool RenderTargetSetupGLES2::operator==(const RenderTargetSetupGLES2& other) const
{
    return Key(*this) == Key(other);
}

bool RenderTargetSetupGLES2::operator<(const RenderTargetSetupGLES2& other) const
{
    return Key(*this) < Key(other);
}

bool RenderTargetSetupGLES2::Contains(const RenderSurfaceBase* surface) const
{
    // Unused slots may be null, so a null argument would otherwise match them.
    if (surface == nullptr)
        return false;
    if (depth == surface)
        return true;
    for (int i = 0; i < colorCount && i < 4; ++i)
        if (color[i] == surface)
            return true;
    return false;
}

void InitRenderTargetsGLES2(GfxDeviceGLES20& device)
{
    // The whole state is replaced first. The pointers set below refer to members of gTargets
    // itself, so they hold for as long as nothing assigns over defaultSetup.
    gTargets = RenderTargetsGLES2();
    gTargets.emptyColorSurface.colorSurface = true;
    gTargets.emptyColorSurface.backBuffer = true;
    gTargets.emptyDepthSurface.backBuffer = true;
    // Copied after the flags above are set, so the back-buffer records carry backBuffer and
    // colorSurface as well.
    gTargets.backBufferColor = gTargets.emptyColorSurface;
    gTargets.backBufferDepth = gTargets.emptyDepthSurface;
    gTargets.defaultSetup.color[0] = &gTargets.backBufferColor;
    gTargets.defaultSetup.depth = &gTargets.backBufferDepth;
    gTargets.defaultSetup.colorCount = 1;
    gTargets.pendingSetup = gTargets.appliedSetup = gTargets.defaultSetup;
    // GL holds the platform's binding at creation: that is the default setup,
    // so nothing is bound before the first change of targets or frame.
    gTargets.targetApplied = true;
    gTargets.framebufferCache[gTargets.defaultSetup] = 0;
    device.SetBackBufferColorSurface(&gTargets.backBufferColor);
    device.SetBackBufferDepthSurface(&gTargets.backBufferDepth);
}

// The cached names belonged to the old context, so they are dropped without GL deletes; in the new
// context the same numbers could mean other objects. The platform's framebuffer will be read
// afresh at the next change of targets.
void ForgetFramebuffersGLES2()
{
    gTargets.framebufferCache.clear();
    gTargets.framebufferCache[gTargets.defaultSetup] = 0;
    gTargets.defaultFramebufferRecorded = false;
    // As at creation: the new context holds the platform's binding.
    gTargets.pendingSetup = gTargets.appliedSetup = gTargets.defaultSetup;
    gTargets.targetApplied = true;
}

// Includes the entry for the default setup, so the count is 1 straight after initialisation.
size_t GetFramebufferCountGLES2()
{
    return gTargets.framebufferCache.size();
}

// Chooses the storage by kind: six faces for a cube, a renderbuffer when there is no texture ID,
// otherwise a 2D texture. Returns null if the device lacks render textures or this format. The
// caller owns the record and frees it with DestroyRenderSurfaceGLES2, which deletes the texture
// too.
RenderSurfaceHandle CreateColorSurfaceGLES2(GfxDeviceGLES20& device, int textureID, GLuint renderbuffer, int width,
                                            int height, int dimension, uint32_t flags, int format, int samples)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    // The range test must come before the table lookup, since format is used as the index.
    if (!caps.hasRenderToTexture || format < 0 || format >= kRenderTextureFormatCount ||
        !caps.supportsRenderTextureFormat[format])
        return nullptr;
    RenderColorSurfaceGLES2* surface = new RenderColorSurfaceGLES2;
    surface->textureID = textureID;
    surface->width = width;
    surface->height = height;
    surface->flags = flags;
    surface->format = format;
    surface->dim = dimension;
    surface->buffer = renderbuffer;
    surface->colorSurface = true;
    // A request above the device limit is lowered: 8 samples with a maximum of 4 gives 4.
    surface->samples = std::min(samples, caps.maxSamples);
    if (textureID != 0 && renderbuffer == 0)
        GetGLTextureName(textureID);
    // A colour surface with a depth format gets no storage here. FramebufferForSetupGLES2 later
    // attaches its renderbuffer instead of a texture, and turns the draw buffer off if that is 0.
    if (IsDepthRTFormat(format))
        return surface;

    GLenum glFormat = 0;
    GLenum type = 0;
    ColorFormatAndType(format, glFormat, type);
    GLESCallTable& gl = GLES();
    // Binds the texture to unit 0, because the TexImage2D and TexParameteri calls below work on
    // whatever is bound there.
    if (textureID != 0)
        device.SetTexture(kShaderFragment, 0, 0, textureID, dimension, 0.0f);
    if (dimension == kTexDimCube)
    {
        // The six face targets have consecutive values, so adding 0 to 5 to the positive X face
        // reaches each of them.
        for (GLenum face = 0; face < 6; ++face)
            gl.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, static_cast<GLint>(glFormat), width, height, 0,
                          glFormat, type, nullptr);
    }
    else if (textureID == 0)
    {
        MakeRenderbuffer(surface->buffer, ColorRenderbufferFormat(format), width, height, surface->samples);
        return surface;
    }
    else
    {
        // Core ES 2.0 treats a texture whose size is not a power of two as incomplete unless it
        // clamps to the edge and its minification filter uses no mipmaps.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), width, height, 0, glFormat, type, nullptr);
    }
    // Creates the smaller levels, so that a setup with a mipLevel above 0 has something to attach.
    if (flags & kSurfaceCreateMipmap)
        gl.GenerateMipmap(dimension == kTexDimCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
    return surface;
}

// A texture ID gives a sampleable depth texture; without one, a renderbuffer is made unless the
// caller brought its own. The texture path uses format and type, while internalFormat matters to
// the renderbuffer path alone. Returns null if the device has no render textures.
RenderSurfaceHandle CreateDepthSurfaceGLES2(GfxDeviceGLES20& device, int textureID, GLuint renderbuffer, int width,
                                            int height, uint32_t flags, int depthFormat, int samples)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    if (!caps.hasRenderToTexture)
        return nullptr;
    RenderDepthSurfaceGLES2* surface = new RenderDepthSurfaceGLES2;
    surface->textureID = textureID;
    surface->width = width;
    surface->height = height;
    surface->flags = flags;
    surface->depthFormat = depthFormat;
    surface->buffer = renderbuffer;
    surface->samples = std::min(samples, caps.maxSamples);

    GLenum internalFormat = caps.hasDepthNonlinear ? 0x8E2C : GL_DEPTH_COMPONENT16;
    GLenum format = GL_DEPTH_COMPONENT;
    GLenum type = GL_UNSIGNED_SHORT;
    // A 24-bit request tries packed depth and stencil first, then plain 24-bit depth. With neither
    // supported it keeps the defaults chosen above. hasStencil is set in the packed case alone and
    // later decides whether the stencil point is attached.
    if (depthFormat == kDepthFormat24 && caps.hasStencil)
    {
        internalFormat = GL_DEPTH24_STENCIL8_OES;
        format = GL_DEPTH_STENCIL_OES;
        type = GL_UNSIGNED_INT_24_8_OES;
        surface->hasStencil = true;
    }
    else if (depthFormat == kDepthFormat24 && caps.hasDepth24)
    {
        internalFormat = GL_DEPTH_COMPONENT24_OES;
        type = GL_UNSIGNED_INT;
    }

    GLESCallTable& gl = GLES();
    if (textureID != 0)
    {
        GetGLTextureName(textureID);
        device.SetTexture(kShaderFragment, 0, 0, textureID, kTexDim2D, 0.0f);
        gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, type, nullptr);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // With compare mode on, sampling returns the result of comparing the reference depth with
        // the stored one, instead of the depth itself.
        if (flags & kSurfaceCreateShadowmap)
        {
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE_EXT, GL_COMPARE_REF_TO_TEXTURE_EXT);
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC_EXT, GL_LEQUAL);
        }
        // Takes the texture off unit 0 again, so it is not left bound for sampling while it is
        // rendered to.
        device.SetTexture(kShaderFragment, 0, 0, 0, kTexDim2D, 0.0f);
        return surface;
    }
    // No storage is wanted, or the caller supplied it. With no depth format and renderbuffer 0,
    // attaching this record later simply leaves the depth point empty.
    if (depthFormat == kDepthFormatNone || renderbuffer != 0)
        return surface;
    MakeRenderbuffer(surface->buffer, internalFormat, width, height, surface->samples);
    return surface;
}

// Returns the cached framebuffer for an equal setup, or builds and caches one. A miss leaves the
// new framebuffer bound and a hit changes no binding, so callers must bind, or restore, what they
// need afterwards.
GLuint FramebufferForSetupGLES2(const RenderTargetSetupGLES2& setup)
{
    auto found = gTargets.framebufferCache.find(setup);
    if (found != gTargets.framebufferCache.end())
        return found->second;

    const GraphicsCapabilities& caps = GetGraphicsCaps();
    const GLESExtensionEntryPoints& entry = GetActiveGLESEntryPoints();
    GLESCallTable& gl = GLES();
    GLuint name = 0;
    gl.GenFramebuffers(1, &name);
    gl.BindFramebuffer(GL_FRAMEBUFFER, name);
    GLenum drawBuffers[4];
    for (int i = 0; i < setup.colorCount && i < 4; ++i)
    {
        const GLenum attachment = GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i);
        RenderColorSurfaceGLES2* color = AsColor(setup.color[i]);
        drawBuffers[i] = attachment;
        if (color == nullptr)
        {
            // The slot keeps its index, so shader outputs still line up. Three colours with the
            // middle one null give attachment 0, none, attachment 2.
            drawBuffers[i] = GL_NONE;
            continue;
        }
        const GLuint texture = TextureName(color->textureID);
        if (color->textureID == 0 || texture == 0 || IsDepthRTFormat(color->format))
        {
            // Taken when the surface has no live texture or has a depth format. A buffer of 0
            // attaches nothing, so its draw buffer is turned off as well.
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, color->buffer);
            if (color->buffer == 0)
                drawBuffers[i] = GL_NONE;
        }
        else if (color->dim == kTexDimCube)
        {
            // Keeps the face target within the six valid values: -1 becomes 0 and 7 becomes 5.
            const GLenum face = static_cast<GLenum>(std::clamp(setup.cubeFace, 0, 5));
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, texture,
                                    setup.mipLevel);
        }
        else if (color->samples > 1 && caps.hasMultisampleRenderToTexture &&
                 entry.framebufferTexture2DMultisample != nullptr)
            entry.framebufferTexture2DMultisample(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, setup.mipLevel,
                                                  color->samples);
        else
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, attachment, GL_TEXTURE_2D, texture, setup.mipLevel);
    }
    // The draw buffer list is part of the framebuffer object's state, so setting it once at
    // creation is enough.
    if (caps.hasNVDrawBuffers && entry.drawBuffers != nullptr)
        entry.drawBuffers(setup.colorCount, drawBuffers);

    RenderDepthSurfaceGLES2* depth = AsDepth(setup.depth);
    if (depth != nullptr)
    {
        const bool stencil = caps.hasStencil && depth->hasStencil;
        const GLuint texture = depth->textureID != 0 ? TextureName(depth->textureID) : 0;
        if (texture != 0)
        {
            // Depth is attached at level 0 whatever mipLevel the setup asks for.
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
            gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_TEXTURE_2D,
                                    caps.hasRenderTargetStencil && stencil ? texture : 0, 0);
        }
        else
        {
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth->buffer);
            // ES 2.0 has no combined attachment point, so a packed buffer is attached twice, once
            // for depth and once for stencil. Name 0 leaves the stencil point empty.
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                       stencil ? depth->buffer : 0);
        }
    }
    // An incomplete framebuffer is cached and bound all the same.
    gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    gTargets.framebufferCache.emplace(setup, name);
    return name;
}

// Stores the request without binding it and returns whether it differs from the pending one. Going
// from A to B and back to A before an apply counts as two changes, and the next apply binds A
// again. The colors array must hold at least count entries, up to four.
bool SetPendingRenderTargetsGLES2(GfxDeviceGLES20& device, int count, const RenderSurfaceHandle* colors,
                                  RenderSurfaceHandle depth, int mipLevel, int cubeFace)
{
    RenderTargetSetupGLES2 setup;
    setup.colorCount = std::clamp(count, 0, 4);
    for (int i = 0; i < setup.colorCount; ++i)
        setup.color[i] = colors[i];
    setup.depth = depth;
    setup.mipLevel = mipLevel;
    setup.cubeFace = cubeFace;
    if (setup == gTargets.pendingSetup)
        return false;
    ++device.GetFrameStats().renderTargetChanges;
    RecordDefaultFramebuffer(device);
    // Must run while the old framebuffer is still bound and before pendingSetup is replaced,
    // because the choice of attachment names reads pendingSetup.
    PerformPendingDiscards();
    gTargets.pendingSetup = setup;
    gTargets.targetApplied = false;
    return true;
}

// Makes the pending setup current in GL. It returns at once if that has been done, so it can be
// called before each use of the targets.
void ApplyPendingRenderTargetsGLES2(GfxDeviceGLES20& device)
{
    if (gTargets.targetApplied)
        return;
    // Set before the work, so that a call back into this function from the device calls below
    // returns immediately.
    gTargets.targetApplied = true;
    // Kept before appliedSetup is overwritten, because the mipmap step at the end needs the target
    // being left.
    RenderSurfaceBase* previousColor = gTargets.appliedSetup.color[0];
    gTargets.appliedSetup = gTargets.pendingSetup;
    // Has to precede the bind, which would replace the platform's framebuffer before its name was
    // read.
    RecordDefaultFramebuffer(device);
    BindSetup(device, gTargets.appliedSetup);
    device.SetActiveColorTarget(CurrentTargetTakesColorGLES2(), gTargets.pendingSetup.color[0] != nullptr
                                                                    ? gTargets.pendingSetup.color[0]->samples
                                                                    : 1);
    PerformPendingClears(device);
    // Rendering wrote one level, so the others are rebuilt once the target is left. Both flags are
    // required. Moving to another face or level of the same surface does not trigger it, as the
    // surface pointer is unchanged.
    if (previousColor != nullptr && previousColor != gTargets.appliedSetup.color[0] &&
        (previousColor->flags & kSurfaceCreateMipmap) && (previousColor->flags & kSurfaceCreateAutoGenMips))
    {
        const int dim = AsColor(previousColor)->dim;
        device.SetTexture(kShaderFragment, 0, 0, previousColor->textureID, dim, 0.0f);
        GLES().GenerateMipmap(dim == kTexDimCube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D);
    }
}

bool AreRenderTargetsAppliedGLES2()
{
    return gTargets.targetApplied;
}

// Deletes the texture, every cached framebuffer that uses the surface, the renderbuffer and the
// record, then nulls the caller's handle. Null handles and surfaces marked as back buffer are left
// as they are.
void DestroyRenderSurfaceGLES2(GfxDeviceGLES20& device, RenderSurfaceHandle& handle)
{
    RenderSurfaceBase* surface = handle;
    if (surface == nullptr || surface->backBuffer)
        return;
    DeleteSurfaceTexture(device, surface);

    GLESCallTable& gl = GLES();
    GLint saved = 0;
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &saved);
    // The keys hold the surface's address. If an entry survived, a new surface allocated at that
    // address could match it and be given a framebuffer with dead attachments.
    for (auto it = gTargets.framebufferCache.begin(); it != gTargets.framebufferCache.end();)
    {
        if (!it->first.Contains(surface))
        {
            ++it;
            continue;
        }
        const GLuint name = it->second;
        if (name != 0)
        {
            gl.BindFramebuffer(GL_FRAMEBUFFER, name);
            for (int i = 0; i < it->first.colorCount; ++i)
                gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0 + static_cast<GLenum>(i), GL_TEXTURE_2D, 0,
                                        0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, 0);
            gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
            // The saved framebuffer is about to be deleted, and binding its name afterwards would
            // not bring it back, so the restore below falls to 0.
            if (static_cast<GLint>(name) == saved)
                saved = 0;
            gl.DeleteFramebuffers(1, &name);
        }
        // erase returns the next entry, which is why the iterator is advanced by hand in the
        // skipping branch alone.
        it = gTargets.framebufferCache.erase(it);
    }
    gl.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(saved));

    // The surface is the target in use or about to be. The back buffer is bound here directly, so
    // targetApplied is set to true and no apply remains to be done.
    if (gTargets.pendingSetup.Contains(surface))
    {
        ErrorString("RenderTexture warning: Destroying active render texture. Switching to main context.");
        gTargets.pendingSetup = gTargets.defaultSetup;
        gTargets.appliedSetup = gTargets.defaultSetup;
        gTargets.targetApplied = true;
        BindSetup(device, gTargets.defaultSetup);
        device.SetActiveColorTarget(true, 1);
    }
    else if (gTargets.appliedSetup.Contains(surface))
    {
        // Another target is already pending. Pointing appliedSetup at the default first keeps the
        // apply below from treating the dying surface as the previous colour and reading its
        // flags.
        gTargets.appliedSetup = gTargets.defaultSetup;
        gTargets.targetApplied = false;
        ApplyPendingRenderTargetsGLES2(device);
    }

    // Read before the record is deleted. The colour and depth records each have their own buffer
    // field, so the right type must be chosen, as for the delete below.
    const GLuint buffer = surface->colorSurface ? AsColor(surface)->buffer : AsDepth(surface)->buffer;
    if (buffer != 0)
        gl.DeleteRenderbuffers(1, &buffer);
    if (surface->colorSurface)
        delete AsColor(surface);
    else
        delete AsDepth(surface);
    handle = nullptr;
    device.InvalidateState();
}

// Resolves the framebuffer bound on entry into destination's texture. On return the destination's
// framebuffer is the draw binding and the earlier one the read binding. Does nothing without the
// Apple multisample extension.
void ResolveIntoGLES2(GfxDeviceGLES20&, RenderSurfaceHandle destination)
{
    const GLESExtensionEntryPoints& entry = GetActiveGLESEntryPoints();
    if (!GetGraphicsCaps().hasAppleMultisample || entry.resolveMultisampleFramebuffer == nullptr)
        return;
    RenderSurfaceBase* depth = gTargets.appliedSetup.depth;
    // Issued now, while the multisampled framebuffer is still bound. Clearing the flag stops the
    // next change of targets from discarding again.
    if (depth != nullptr && depth->shouldDiscard)
    {
        Discard(false, true);
        depth->shouldDiscard = false;
    }
    GLESCallTable& gl = GLES();
    GLint bound = 0;
    // Read before FramebufferForSetupGLES2, which binds a new framebuffer when it has to build one
    // and would otherwise hide the source of the resolve.
    gl.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const GLuint draw = FramebufferForSetupGLES2(SingleColorSetup(destination, nullptr));
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER_APPLE, draw);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER_APPLE, static_cast<GLuint>(bound));
    entry.resolveMultisampleFramebuffer();
    Discard(true, false);
    if (gTargets.appliedSetup.color[0] != nullptr)
        gTargets.appliedSetup.color[0]->shouldDiscard = false;
}

// The source is checked but not bound: the resolve reads the framebuffer GL holds at that moment,
// so source must be the current target. It needs a renderbuffer, and destination needs a
// registered texture; otherwise a warning is logged and nothing is copied.
void ResolveColorSurfaceGLES2(GfxDeviceGLES20& device, RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    if (source == nullptr || destination == nullptr || !source->colorSurface || !destination->colorSurface)
    {
        WarningString("RenderTexture: Resolving non-color surfaces.");
        return;
    }
    if (TextureName(destination->textureID) == 0 || AsColor(source)->buffer == 0)
    {
        WarningString("RenderTexture: Resolving NULL buffers.");
        return;
    }
    ResolveIntoGLES2(device, destination);
}

// Only marks the surface. The discard happens at the next change of targets and the clear at the
// next apply that uses it. A surface that is not the current first colour or depth gets no
// discard, since its framebuffer is not the one in use.
void DiscardContentsGLES2(RenderSurfaceHandle surface)
{
    if (surface == nullptr)
        return;
    const bool current =
        surface->colorSurface ? surface == gTargets.pendingSetup.color[0] : surface == gTargets.pendingSetup.depth;
    surface->shouldDiscard = current && GetGraphicsCaps().hasDiscardFramebuffer;
    surface->shouldClear = GetGraphicsCaps().clearRenderTargetsOnActivate;
}

RenderSurfaceHandle GetPendingColorGLES2()
{
    return gTargets.pendingSetup.color[0];
}

RenderSurfaceHandle GetPendingDepthGLES2()
{
    return gTargets.pendingSetup.depth;
}

// Makes the back buffer pending and marks it unapplied even if it was current already, so that the
// next apply runs and performs the clears requested here.
void BeginFrameRenderTargetsGLES2()
{
    gTargets.backBufferColor.shouldClear = true;
    gTargets.backBufferDepth.shouldClear = true;
    gTargets.pendingSetup = gTargets.defaultSetup;
    gTargets.targetApplied = false;
}

// Call while the back buffer is still bound, since the discard affects the bound framebuffer.
// Colour is kept for presentation; if another depth surface is applied, nothing is dropped.
void EndFrameRenderTargetsGLES2()
{
    if (gTargets.appliedSetup.depth == &gTargets.backBufferDepth)
        Discard(false, true);
}

// For the back buffer, or with no colour target, the answer is the format read from GL's channel
// sizes, not the one in the record.
int GetCurrentColorFormatGLES2()
{
    const RenderSurfaceBase* color = gTargets.pendingSetup.color[0];
    if (color != nullptr && !color->backBuffer)
        return static_cast<const RenderColorSurfaceGLES2*>(color)->format;
    return gTargets.backBufferColorFormat;
}

bool IsCurrentTargetMultisampledGLES2()
{
    const RenderSurfaceBase* color = gTargets.pendingSetup.color[0];
    return color != nullptr && color->samples > 1;
}

// False for a colour surface that carries a depth format, such as a depth-only render texture. No
// colour surface at all counts as true.
bool CurrentTargetTakesColorGLES2()
{
    const RenderSurfaceBase* color = gTargets.pendingSetup.color[0];
    return color == nullptr || color->backBuffer ||
           !IsDepthRTFormat(static_cast<const RenderColorSurfaceGLES2*>(color)->format);
}

// Gives a single-sample copy of the current multisampled target and leaves the copy's framebuffer
// bound, ready for reading. Null means no copy was made, because the target is not multisampled,
// the extension is absent or creation failed. A copy must be released with
// DestroyTemporaryResolveCopyGLES2.
RenderSurfaceHandle MakeTemporaryResolveCopyGLES2(GfxDeviceGLES20& device)
{
    const RenderColorSurfaceGLES2* color = AsColor(gTargets.pendingSetup.color[0]);
    if (color == nullptr || color->samples <= 1 || !GetGraphicsCaps().hasAppleMultisample)
        return nullptr;
    RenderSurfaceHandle copy = CreateColorSurfaceGLES2(device, device.CreateTextureID(), 0, color->width, color->height,
                                                       kTexDim2D, 0, color->format, 1);
    if (copy == nullptr)
        return nullptr;
    ResolveIntoGLES2(device, copy);
    // The resolve leaves the multisampled framebuffer as the read binding. Binding GL_FRAMEBUFFER
    // sets draw and read together, so reads now come from the copy.
    GLES().BindFramebuffer(GL_FRAMEBUFFER, FramebufferForSetupGLES2(SingleColorSetup(copy, nullptr)));
    return copy;
}

void DestroyTemporaryResolveCopyGLES2(GfxDeviceGLES20& device, RenderSurfaceHandle copy)
{
    if (copy == nullptr)
        return;
    RenderSurfaceHandle handle = copy;
    // Not part of any setup the caller knows: destroying it switches nothing.
    DestroyRenderSurfaceGLES2(device, handle);
}

// Derives the format from the channel sizes of the bound framebuffer, so the back buffer must be
// bound. Sizes 5, 6, 5, 0 give RGB565; 8, 8, 8, 8 and any combination not listed give ARGB32.
int ReadBackBufferColorFormatGLES2()
{
    GLint bits[4] = {0, 0, 0, 0};
    GLESCallTable& gl = GLES();
    gl.GetIntegerv(GL_RED_BITS, &bits[0]);
    gl.GetIntegerv(GL_GREEN_BITS, &bits[1]);
    gl.GetIntegerv(GL_BLUE_BITS, &bits[2]);
    gl.GetIntegerv(GL_ALPHA_BITS, &bits[3]);
    if (bits[0] == 4 && bits[1] == 4 && bits[2] == 4 && bits[3] == 4)
        return kRTFormatARGB4444;
    if (bits[0] == 5 && bits[1] == 6 && bits[2] == 5 && bits[3] == 0)
        return kRTFormatRGB565;
    if (bits[0] == 5 && bits[1] == 5 && bits[2] == 5 && bits[3] == 1)
        return kRTFormatARGB1555;
    return kRTFormatARGB32;
}

// Rounds down to a supported depth: 32 or 24 bits give the 24-bit format, 16 bits the 16-bit one,
// and fewer than 16 count as no depth.
int ReadBackBufferDepthFormat()
{
    GLint bits = 0;
    GLES().GetIntegerv(GL_DEPTH_BITS, &bits);
    if (bits >= 24)
        return kDepthFormat24;
    if (bits >= 16)
        return kDepthFormat16;
    return kDepthFormatNone;
}

// --- The platform's back buffer

// Resets a back-buffer record to its defaults with the platform's objects and
// size, keeping the texture ID it already had (a fresh one the first time).
namespace
{
template <typename Record>
void ResetBackBufferRecord(Record& record, GLuint textureName, GLuint renderbufferName, int width, int height,
                           int samples, bool isBackBuffer)
{
    int id = record.textureID;
    if (id == 0)
        id = GetGfxDevice().CreateTextureID();
    // Keeping the ID while changing the GL name behind it lets holders of the ID reach the new
    // texture. A name of 0 leaves the earlier registration in place.
    if (textureName != 0)
        RegisterNativeTexture(id, textureName);
    record = Record();
    record.textureID = id;
    record.width = width;
    record.height = height;
    record.samples = samples;
    record.buffer = renderbufferName;
    record.backBuffer = isBackBuffer;
}
} // namespace

// Refills the given record, or allocates one if surface is null, and returns it. Reuse keeps the
// address, so cache entries keyed by it still match. The record is released with
// DestroyBackBufferSurfaceGLES2.
RenderSurfaceHandle CreateBackBufferColorSurfaceGLES2(RenderSurfaceHandle surface, GLuint textureName,
                                                      GLuint renderbufferName, int width, int height, bool is32Bit,
                                                      int samples, bool isBackBuffer)
{
    RenderColorSurfaceGLES2* record = surface != nullptr ? AsColor(surface) : new RenderColorSurfaceGLES2;
    ResetBackBufferRecord(*record, textureName, renderbufferName, width, height, samples, isBackBuffer);
    // Set after the reset, which returns these fields to their defaults.
    record->format = is32Bit ? kRTFormatARGB32 : kRTFormatRGB565;
    record->dim = kTexDim2D;
    record->colorSurface = true;
    return record;
}

RenderSurfaceHandle CreateBackBufferDepthSurfaceGLES2(RenderSurfaceHandle surface, GLuint textureName,
                                                      GLuint renderbufferName, int width, int height, bool is24Bit,
                                                      int samples, bool isBackBuffer)
{
    RenderDepthSurfaceGLES2* record = surface != nullptr ? AsDepth(surface) : new RenderDepthSurfaceGLES2;
    ResetBackBufferRecord(*record, textureName, renderbufferName, width, height, samples, isBackBuffer);
    record->depthFormat = is24Bit ? kDepthFormat24 : kDepthFormat16;
    return record;
}

// Enters a framebuffer made elsewhere for this pair, replacing any earlier entry. Call it before
// SetBackBufferSurfacesGLES2 with the same pair; that call then finds this name instead of
// building a framebuffer.
void RegisterFramebufferGLES2(RenderSurfaceHandle color, RenderSurfaceHandle depth, GLuint framebuffer)
{
    gTargets.framebufferCache[SingleColorSetup(color, depth)] = framebuffer;
}

void SetBackBufferSurfacesGLES2(RenderSurfaceHandle color, RenderSurfaceHandle depth)
{
    // Copies the contents rather than the pointer, so the addresses held by defaultSetup and the
    // device stay valid.
    if (color != nullptr)
        gTargets.backBufferColor = *AsColor(color);
    if (depth != nullptr)
        gTargets.backBufferDepth = *AsDepth(depth);
    // Looked up by the caller's surfaces, not by the copies. The name is then stored under
    // defaultSetup too, so two keys share one framebuffer.
    const GLuint name = FramebufferForSetupGLES2(SingleColorSetup(color, depth));
    gTargets.framebufferCache[gTargets.defaultSetup] = name;
    // Stops RecordDefaultFramebuffer from replacing this name with whatever GL has bound at the
    // next switch.
    gTargets.defaultFramebufferRecorded = true;
    // Requested after the copies above, which would overwrite the flags.
    gTargets.backBufferColor.shouldClear = true;
    gTargets.backBufferDepth.shouldClear = true;
    gTargets.pendingSetup = gTargets.defaultSetup;
    gTargets.targetApplied = false;
}

// Frees the record alone and makes no GL calls, so the platform's texture and renderbuffer stay
// alive. It also accepts records marked as back buffer, which DestroyRenderSurfaceGLES2 skips.
void DestroyBackBufferSurfaceGLES2(RenderSurfaceHandle surface)
{
    if (surface == nullptr)
        return;
    if (surface->colorSurface)
        delete AsColor(surface);
    else
        delete AsDepth(surface);
}
