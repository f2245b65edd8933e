/*
 * Builds and tears down the OpenGL ES objects behind a rendering surface and carries a finished
 * frame to its drawable. A frame passes from the multisample framebuffer, if there is one, to the
 * off-screen target, if there is one, and on to the drawable. The builders depend on order: the
 * drawable first, because it sets the color format, then the targets, then the depth buffer, which
 * attaches to whichever framebuffer renders, and last the engine handles, which wrap the ids made
 * so far. The capability flags must be filled in before that, since they decide on multisampling
 * and stencil.
 */
#include "Classes/Nexil/GlesHelper.h"

#include "Classes/Nexil/ShellEntryPoints.h"
#include "Classes/Nexil/AppControllerBridges.h"
#include "Classes/Nexil/CVTextureCache.h"
#include "Classes/Platform/DisplayPlatform.h"
#include "Classes/Platform/GlesContext.h"
#include "Classes/Platform/GlesLayer.h"
#include "Runtime/foundation/logging/Logging.h"

#include <GLES2/gl2ext.h>

namespace
{
// The source name GL errors of these operations are reported under.
constexpr const char* kGlesHelperSource = "Classes/Nexil/GlesHelper";

// Internal formats chosen for the drawable and the depth buffer.
constexpr GLenum kColorFormatRGBA8 = 0x8058;
constexpr GLenum kColorFormatRGB565 = 0x8D62;
constexpr GLenum kDepthFormat16 = 0x81A5;
constexpr GLenum kDepthFormat24 = 0x81A6;
constexpr GLenum kDepthFormat24Stencil8 = 0x88F0;

// The vendor multisample calls of OpenGL ES 2; looked up only when the extension is reported.
using RenderbufferStorageMultisampleAPPLE = void (*)(GLenum, GLsizei, GLenum, GLsizei, GLsizei);
using ResolveMultisampleFramebufferAPPLE = void (*)();
using DiscardFramebufferEXT = void (*)(GLenum, GLsizei, const GLenum*);

// All flags start false, so until they are set no multisample buffers are made and a 24-bit depth
// buffer carries no stencil.
GlesCapabilities s_Capabilities;

int ContextAPI(const NexilRenderingSurface* surface)
{
    return surface->context ? surface->context->API() : 0;
}

// Both halves must hold: 4 samples on a driver without support gives false, and so do 0 or 1
// samples with support. The target and depth builders share this test so that their sample counts
// agree; a framebuffer with mixed counts is incomplete.
bool UsesMultisampling(const NexilRenderingSurface* surface)
{
    return GetGlesCapabilities().supportsMSAA && surface->msaaSamples > 1;
}

// Allocates storage for the renderbuffer currently bound to GL_RENDERBUFFER, so the caller binds
// it first.
void RenderbufferStorageMultisample(int api, GLsizei samples, GLenum format, GLsizei width, GLsizei height)
{
    if (api >= kGlesRenderingAPI3)
    {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
        return;
    }
    // The OpenGL ES 2 entry point is looked up by name on each call; when it is not found, the
    // renderbuffer is left without storage.
    auto storage = reinterpret_cast<RenderbufferStorageMultisampleAPPLE>(
        GetDisplayPlatform().getProcAddress("glRenderbufferStorageMultisampleAPPLE"));
    if (storage != nullptr)
        storage(GL_RENDERBUFFER, samples, format, width, height);
}

// Discards attachments of the framebuffer bound to target.
void DiscardAttachments(int api, GLenum target, GLsizei count, const GLenum* attachments)
{
    if (api >= kGlesRenderingAPI3)
    {
        glInvalidateFramebuffer(target, count, attachments);
        return;
    }
    // On OpenGL ES 2 discarding comes from an extension, so the flag is checked before the lookup.
    // Skipping it leaves the picture the same, as a discard is just a hint that the contents are
    // no longer needed.
    if (!GetGlesCapabilities().supportsDiscardFramebuffer)
        return;
    auto discard =
        reinterpret_cast<DiscardFramebufferEXT>(GetDisplayPlatform().getProcAddress("glDiscardFramebufferEXT"));
    if (discard != nullptr)
        discard(target, count, attachments);
}

// The do/while (0) makes the call and its check one statement, which lets the macro stand under an
// unbraced if. An error left by an earlier unchecked GL call is reported at the next use, so the
// printed line can be later than the cause.
#define GLES_CHK(call)                                                                                                 \
    do                                                                                                                 \
    {                                                                                                                  \
        call;                                                                                                          \
        ReportGLError(kGlesHelperSource, __LINE__);                                                                    \
    } while (0)
} // namespace

// Hands out a mutable reference: the code that detects the driver's features writes through it,
// and the functions here read the same object.
GlesCapabilities& GetGlesCapabilities()
{
    return s_Capabilities;
}

// m_Previous must stay declared before m_Switched in the class, because members are initialised in
// declaration order and m_Switched is computed from it. A null context counts as no switch and
// leaves the current one in place.
ScopedGlesContext::ScopedGlesContext(GlesContext* context)
    : m_Previous(GlesContext::currentContext()), m_Switched(context != nullptr && context != m_Previous)
{
    if (m_Switched)
        GlesContext::setCurrentContext(context);
}

// Nested scopes unwind in reverse. When BuildDrawableBuffers calls DestroyDrawableBuffers, the
// inner scope finds the context already current and restores nothing, so the outer one stays in
// effect for the rest of the build.
ScopedGlesContext::~ScopedGlesContext()
{
    if (m_Switched)
        GlesContext::setCurrentContext(m_Previous);
}

std::unique_ptr<GlesContext> CreateGLContext(GlesContext* share)
{
    DisplayPlatform& platform = GetDisplayPlatform();
    // Contexts can share objects reliably when their API matches, so the share context's version
    // is used with no fallback to another one.
    if (share != nullptr)
        return platform.createContext(share->API(), share);
    for (int api : {static_cast<int>(kGlesRenderingAPI3), static_cast<int>(kGlesRenderingAPI2)})
    {
        if (!IsGraphicsApiAllowed(api))
            continue;
        // A failed creation moves on to the next version: if API 3 is allowed but yields null, API
        // 2 is still tried.
        if (std::unique_ptr<GlesContext> context = platform.createContext(api, nullptr))
            return context;
    }
    return nullptr;
}

void ReportGLError(const char* file, int line)
{
    // glGetError returns one recorded error and clears it. It needs a current context, so the
    // checks belong inside a ScopedGlesContext.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
        PrintConsole("OpenGLES error 0x%04X in %s:%i\n", static_cast<unsigned>(error), file, line);
}

// Does nothing without a context or a layer. Old buffers are destroyed first, which also drops a
// depth buffer attached straight to the drawable, so BuildDepthBuffer has to follow in that case.
void BuildDrawableBuffers(NexilRenderingSurface* surface)
{
    if (!surface->context || surface->layer == nullptr)
        return;
    ScopedGlesContext scope(surface->context.get());
    DestroyDrawableBuffers(surface);

    GlesLayer* layer = surface->layer;
    // The layer is configured before it is handed to renderbufferStorageFromDrawable, so that the
    // storage call sees the new settings.
    layer->opaque = true;
    layer->retainedBacking = false;
    layer->colorFormat = surface->use32bitColor ? kDrawableColorFormatRGBA8 : kDrawableColorFormatRGB565;
    // Follows the same flag as the layer's format. BuildTargetBuffers reads this field for the
    // multisample storage, so the resolve has matching formats on both sides.
    surface->colorFormat = surface->use32bitColor ? kColorFormatRGBA8 : kColorFormatRGB565;

    GLES_CHK(glGenRenderbuffers(1, &surface->systemColorRB));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
    GLES_CHK(surface->context->renderbufferStorageFromDrawable(GL_RENDERBUFFER, layer));

    GLES_CHK(glGenFramebuffers(1, &surface->systemFB));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB));
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->systemColorRB));
}

// Can be called on a half-built surface: each id is tested before deletion and zeroed after it, so
// a second call deletes nothing twice.
void DestroyDrawableBuffers(NexilRenderingSurface* surface)
{
    if (!surface->context)
        return;
    ScopedGlesContext scope(surface->context.get());
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, 0));
    if (surface->systemColorRB != 0)
    {
        // The storage call takes a binding target and not an id, so the renderbuffer must be bound
        // again before its link to the layer is replaced by null.
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->systemColorRB));
        GLES_CHK(surface->context->renderbufferStorageFromDrawable(GL_RENDERBUFFER, nullptr));
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, 0));
        GLES_CHK(glDeleteRenderbuffers(1, &surface->systemColorRB));
        surface->systemColorRB = 0;
    }
    // Without a target the depth buffer is attached to the drawable's framebuffer and goes with it.
    if (surface->depthRB != 0 && surface->targetFB == 0 && surface->msaaFB == 0)
    {
        GLES_CHK(glDeleteRenderbuffers(1, &surface->depthRB));
        surface->depthRB = 0;
    }
    if (surface->systemFB != 0)
    {
        GLES_CHK(glDeleteFramebuffers(1, &surface->systemFB));
        surface->systemFB = 0;
    }
}

// Makes up to two framebuffers: a texture target and a multisample one. Neither is made when the
// sizes match, no texture cache is asked for and multisampling is off; rendering then goes
// straight to systemFB.
void BuildTargetBuffers(NexilRenderingSurface* surface)
{
    if (!surface->context)
        return;
    ScopedGlesContext scope(surface->context.get());
    DestroyTargetBuffers(surface);
    const GLsizei targetW = static_cast<GLsizei>(surface->targetW);
    const GLsizei targetH = static_cast<GLsizei>(surface->targetH);

    // A 1280x720 target on a 1920x1080 drawable needs the texture, which is scaled up at present
    // time. With equal sizes it is made just for a requested texture cache.
    if (surface->systemW != surface->targetW || surface->systemH != surface->targetH || surface->useCVTextureCache)
    {
        if (surface->useCVTextureCache)
        {
            surface->cvTextureCache = CreateCVTextureCache();
            if (surface->cvTextureCache != nullptr)
            {
                surface->cvTextureCacheTexture = CreateRenderTargetFromCVTextureCache(surface->cvTextureCache, targetW,
                                                                                      targetH, &surface->cvPixelBuffer);
                surface->targetColorRT = GetCVTextureName(surface->cvTextureCacheTexture);
            }
        }
        // Without a cache (always, on this platform) the target is a plain texture.
        if (surface->targetColorRT == 0)
            GLES_CHK(glGenTextures(1, &surface->targetColorRT));

        GLES_CHK(glBindTexture(GL_TEXTURE_2D, surface->targetColorRT));
        // The default minifying filter expects mipmaps, and this texture has level 0 alone, so it
        // would be incomplete without GL_LINEAR. Clamping is likewise required on plain OpenGL ES
        // 2 for sizes that are not powers of two.
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
        GLES_CHK(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
        // Storage is allocated here unless a cache texture already supplies it.
        if (surface->cvTextureCacheTexture == nullptr)
        {
            // OpenGL ES 2 wants the internal format equal to the pixel format, so the unsized
            // names are used and the type selects the depth: 4 bytes a pixel for 32-bit color, 2
            // for 5-6-5.
            const GLenum format = surface->use32bitColor ? GL_RGBA : GL_RGB;
            const GLenum type = surface->use32bitColor ? GL_UNSIGNED_BYTE : GL_UNSIGNED_SHORT_5_6_5;
            GLES_CHK(
                glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), targetW, targetH, 0, format, type, nullptr));
        }
        GLES_CHK(glGenFramebuffers(1, &surface->targetFB));
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB));
        GLES_CHK(
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, surface->targetColorRT, 0));
        GLES_CHK(glBindTexture(GL_TEXTURE_2D, 0));
    }

    // Independent of the texture above: with equal sizes this framebuffer resolves directly into
    // systemFB, otherwise into targetFB. Its size is the target's in both cases.
    if (UsesMultisampling(surface))
    {
        GLES_CHK(glGenRenderbuffers(1, &surface->msaaColorRB));
        GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->msaaColorRB));
        GLES_CHK(glGenFramebuffers(1, &surface->msaaFB));
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->msaaFB));
        GLES_CHK(RenderbufferStorageMultisample(ContextAPI(surface), surface->msaaSamples, surface->colorFormat,
                                                targetW, targetH));
        GLES_CHK(
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->msaaColorRB));
    }
}

// Leaves depthRB alone, even though it may have been attached to a framebuffer deleted here;
// BuildDepthBuffer or AttachDepthBuffer has to connect it to the framebuffer that renders next.
void DestroyTargetBuffers(NexilRenderingSurface* surface)
{
    if (!surface->context)
        return;
    ScopedGlesContext scope(surface->context.get());
    if (surface->targetColorRT != 0 && surface->cvTextureCache == nullptr)
        GLES_CHK(glDeleteTextures(1, &surface->targetColorRT));
    // Zero matters to the next build, which generates a plain texture when it finds no id here.
    surface->targetColorRT = 0;
    // The texture and pixel buffer are released before the cache they came from. The loop also
    // passes null pointers, so ReleaseCVObject has to accept them.
    for (void** object : {&surface->cvTextureCacheTexture, &surface->cvPixelBuffer, &surface->cvTextureCache})
    {
        ReleaseCVObject(*object);
        *object = nullptr;
    }
    for (unsigned* framebuffer : {&surface->targetFB, &surface->msaaFB})
    {
        if (*framebuffer != 0)
            GLES_CHK(glDeleteFramebuffers(1, framebuffer));
        *framebuffer = 0;
    }
    if (surface->msaaColorRB != 0)
        GLES_CHK(glDeleteRenderbuffers(1, &surface->msaaColorRB));
    surface->msaaColorRB = 0;
}

// Run this after the targets are built: size, sample count and the framebuffer to attach to all
// come from them.
void BuildDepthBuffer(NexilRenderingSurface* surface)
{
    if (!surface->context)
        return;
    ScopedGlesContext scope(surface->context.get());
    DestroyDepthBuffer(surface);
    // Three outcomes: 16-bit depth without stencil when use24bitDepth is off, 24-bit depth with
    // 8-bit stencil when packing is supported, and plain 24-bit depth otherwise.
    const bool packed = GetGlesCapabilities().supportsPackedDepthStencil;
    if (!surface->use24bitDepth)
        surface->depthFormat = kDepthFormat16;
    else
        surface->depthFormat = packed ? kDepthFormat24Stencil8 : kDepthFormat24;

    const GLsizei targetW = static_cast<GLsizei>(surface->targetW);
    const GLsizei targetH = static_cast<GLsizei>(surface->targetH);
    GLES_CHK(glGenRenderbuffers(1, &surface->depthRB));
    GLES_CHK(glBindRenderbuffer(GL_RENDERBUFFER, surface->depthRB));
    if (UsesMultisampling(surface))
        GLES_CHK(RenderbufferStorageMultisample(ContextAPI(surface), surface->msaaSamples, surface->depthFormat,
                                                targetW, targetH));
    else
        GLES_CHK(glRenderbufferStorage(GL_RENDERBUFFER, surface->depthFormat, targetW, targetH));
    AttachDepthBuffer(surface);
}

void AttachDepthBuffer(NexilRenderingSurface* surface)
{
    if (!surface->context || surface->depthRB == 0)
        return;
    ScopedGlesContext scope(surface->context.get());
    // The same precedence as renderingFB in BuildEngineSurfaceHandles; change both together, or
    // the engine would draw into a framebuffer that lacks the depth buffer.
    const unsigned framebuffer =
        surface->msaaFB != 0 ? surface->msaaFB : (surface->targetFB != 0 ? surface->targetFB : surface->systemFB);
    GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
    GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, surface->depthRB));
    // Repeats the condition under which BuildDepthBuffer picks the packed format. Attaching a
    // depth-only renderbuffer as stencil would make the framebuffer incomplete.
    if (GetGlesCapabilities().supportsPackedDepthStencil && surface->use24bitDepth)
        GLES_CHK(glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_STENCIL_ATTACHMENT, GL_RENDERBUFFER, surface->depthRB));
}

// The id is deleted whichever framebuffer it was attached to, and zeroing it turns a later
// AttachDepthBuffer into a no-op.
void DestroyDepthBuffer(NexilRenderingSurface* surface)
{
    if (!surface->context || surface->depthRB == 0)
        return;
    ScopedGlesContext scope(surface->context.get());
    GLES_CHK(glDeleteRenderbuffers(1, &surface->depthRB));
    surface->depthRB = 0;
}

// Wraps the GL ids for the engine, so it has to run again after a rebuild changes them. The
// previous handle is passed into each create call and replaced by the result.
void BuildEngineSurfaceHandles(NexilRenderingSurface* surface)
{
    if (!surface->context)
        return;
    ScopedGlesContext scope(surface->context.get());
    const int api = ContextAPI(surface);
    const int targetW = static_cast<int>(surface->targetW);
    const int targetH = static_cast<int>(surface->targetH);

    // The defaults describe direct drawing into the drawable. Each branch below leaves one color
    // source non-zero: a renderbuffer for multisampling, a texture for a plain target.
    unsigned renderingFB = surface->systemFB;
    unsigned colorTexture = 0;
    unsigned colorRenderbuffer = surface->systemColorRB;
    if (surface->msaaFB != 0)
    {
        renderingFB = surface->msaaFB;
        colorRenderbuffer = surface->msaaColorRB;
    }
    else if (surface->targetFB != 0)
    {
        renderingFB = surface->targetFB;
        colorTexture = surface->targetColorRT;
        colorRenderbuffer = 0;
    }
    // The surfaces are told they are the ones meant (the last flag, always 1 here).
    constexpr int kSurfaceFlags = 1;
    surface->nexilColorBuffer =
        CreateEngineColorSurface(api, surface->nexilColorBuffer, colorTexture, colorRenderbuffer, targetW, targetH,
                                 surface->use32bitColor, surface->msaaSamples, kSurfaceFlags);
    surface->nexilDepthBuffer =
        CreateEngineDepthSurface(api, surface->nexilDepthBuffer, 0, surface->depthRB, targetW, targetH,
                                 surface->use24bitDepth, surface->msaaSamples, kSurfaceFlags);
    RegisterEngineFramebuffer(api, surface->nexilColorBuffer, surface->nexilDepthBuffer, renderingFB);

    // The engine now draws elsewhere, so the drawable gets its own pair of handles for the final
    // copy. They use the system size and 1 sample, and the depth surface has no GL buffer behind
    // it.
    if (surface->msaaFB != 0 || surface->targetFB != 0)
    {
        const int systemW = static_cast<int>(surface->systemW);
        const int systemH = static_cast<int>(surface->systemH);
        surface->systemColorBuffer =
            CreateEngineColorSurface(api, surface->systemColorBuffer, 0, surface->systemColorRB, systemW, systemH,
                                     surface->use32bitColor, 1, kSurfaceFlags);
        surface->systemDepthBuffer = CreateEngineDepthSurface(api, surface->systemDepthBuffer, 0, 0, systemW, systemH,
                                                              surface->use24bitDepth, 1, kSurfaceFlags);
        RegisterEngineFramebuffer(api, surface->systemColorBuffer, surface->systemDepthBuffer, surface->systemFB);
    }
    else
    {
        // Nothing else draws into the drawable: the handles of an earlier build go.
        DestroyEngineColorSurface(api, surface->systemColorBuffer);
        DestroyEngineDepthSurface(api, surface->systemDepthBuffer);
        surface->systemColorBuffer = nullptr;
        surface->systemDepthBuffer = nullptr;
    }
}

// Also runs without a context, passing 0 as the API, so the handles are cleared in either case.
// The GL objects they wrapped are left to the other destroy functions.
void DestroyEngineSurfaceHandles(NexilRenderingSurface* surface)
{
    const int api = ContextAPI(surface);
    DestroyEngineColorSurface(api, surface->nexilColorBuffer);
    DestroyEngineDepthSurface(api, surface->nexilDepthBuffer);
    DestroyEngineColorSurface(api, surface->systemColorBuffer);
    DestroyEngineDepthSurface(api, surface->systemDepthBuffer);
    surface->nexilColorBuffer = nullptr;
    surface->nexilDepthBuffer = nullptr;
    surface->systemColorBuffer = nullptr;
    surface->systemDepthBuffer = nullptr;
}

// The steps are ordered by what still needs the pixels: resolve, screenshot, delegate notice, copy
// to the drawable, then discards. Moving a discard of color ahead of the copy could lose the
// frame.
void PreparePresentRenderingSurface(NexilRenderingSurface* surface, GlesContext* mainContext)
{
    if (!surface->context)
        return;
    const int api = ContextAPI(surface);
    const GlesCapabilities& caps = GetGlesCapabilities();
    // The single-sample framebuffer that holds the finished image: the target when there is one,
    // else the drawable itself.
    const unsigned resolvedFB = surface->targetFB != 0 ? surface->targetFB : surface->systemFB;
    {
        ScopedGlesContext scope(surface->context.get());
        if (UsesMultisampling(surface))
        {
            const GLenum depthAndStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
            // Read and draw are bound separately because a resolve copies from one to the other.
            GLES_CHK(glBindFramebuffer(GL_READ_FRAMEBUFFER, surface->msaaFB));
            GLES_CHK(glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolvedFB));
            // Just color is resolved, so depth and stencil can be dropped before it, sparing the
            // driver from storing them.
            GLES_CHK(DiscardAttachments(api, GL_READ_FRAMEBUFFER, 2, depthAndStencil));
            const GLint targetW = static_cast<GLint>(surface->targetW);
            const GLint targetH = static_cast<GLint>(surface->targetH);
            if (api >= kGlesRenderingAPI3)
            {
                // OpenGL ES 3 requires identical source and destination rectangles when the source
                // is multisampled. Scaling is therefore left to the later copy.
                GLES_CHK(
                    glBlitFramebuffer(0, 0, targetW, targetH, 0, 0, targetW, targetH, GL_COLOR_BUFFER_BIT, GL_NEAREST));
            }
            else if (auto resolve = reinterpret_cast<ResolveMultisampleFramebufferAPPLE>(
                         GetDisplayPlatform().getProcAddress("glResolveMultisampleFramebufferAPPLE")))
            {
                GLES_CHK(resolve());
            }
        }
        // Comes after the resolve, with resolvedFB bound, because pixels cannot be read directly
        // from a multisampled framebuffer.
        if (surface->allowScreenshot && ShellIsScreenshotPending())
        {
            GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, resolvedFB));
            ShellCaptureScreenshot();
        }
    }

    // Sent for each frame, with or without multisampling. The scope above has closed by now, so
    // the context current on entry is current again.
    ShellNotifyRenderDelegate(kRenderPluginOnFrameResolved);

    if (surface->targetColorRT != 0)
    {
        // The copy runs in the main context while the texture was made in the surface's own; if
        // the two differ, they must share objects for the texture id to be valid.
        ScopedGlesContext scope(mainContext);
        if (surface->systemColorBuffer == nullptr || surface->systemDepthBuffer == nullptr)
        {
            // A target without drawable handles is a build-order fault: skip the copy, keep presenting.
            AssertString("surface->systemColorBuffer != 0 && surface->systemDepthBuffer != 0");
        }
        else
        {
            SetBackBufferSurfaces(api, surface->systemColorBuffer, surface->systemDepthBuffer);
            BlitTargetToSystemBuffer(surface->targetColorRT, static_cast<int>(surface->targetW),
                                     static_cast<int>(surface->targetH), static_cast<int>(surface->systemW),
                                     static_cast<int>(surface->systemH));
        }
    }

    // After the copy the multisample and target contents are no longer needed, so their color goes
    // too. For systemFB the list leaves out color, since that is the image about to be shown.
    if (caps.supportsDiscardFramebuffer)
    {
        ScopedGlesContext scope(surface->context.get());
        const GLenum all[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        const GLenum depthAndStencil[] = {GL_DEPTH_ATTACHMENT, GL_STENCIL_ATTACHMENT};
        if (surface->msaaFB != 0)
        {
            // The read binding is only separate on OpenGL ES 3 (or with the vendor extension).
            GLES_CHK(glBindFramebuffer(GL_READ_FRAMEBUFFER, surface->msaaFB));
            GLES_CHK(DiscardAttachments(api, GL_READ_FRAMEBUFFER, 3, all));
        }
        if (surface->targetFB != 0)
        {
            GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->targetFB));
            GLES_CHK(DiscardAttachments(api, GL_FRAMEBUFFER, 3, all));
        }
        GLES_CHK(glBindFramebuffer(GL_FRAMEBUFFER, surface->systemFB));
        GLES_CHK(DiscardAttachments(api, GL_FRAMEBUFFER, 2, depthAndStencil));
    }
}

// Selects the handles the engine renders into, unlike the present step, which selects the system
// pair. Call it after BuildEngineSurfaceHandles, or the handles are stale or null.
void SetSurfaceAsBackBuffer(NexilRenderingSurface* surface)
{
    if (!surface->context)
        return;
    ScopedGlesContext scope(surface->context.get());
    SetBackBufferSurfaces(ContextAPI(surface), surface->nexilColorBuffer, surface->nexilDepthBuffer);
}
