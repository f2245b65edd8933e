/*
 * Fills a GraphicsCapabilities record from the current OpenGL ES context, with one route for 2.0
 * and one for 3.0. Both routes reset the record, load and activate an entry-point table, read the
 * context's strings, and only then settle the fields that depend on these. That order matters
 * because GPU flags, the renderer string and function pointers feed later decisions, among them
 * whether program binaries can be cached. The 2.0 route mostly asks for extensions and probes
 * render-texture formats, while the 3.0 route sets most features outright. A single file-wide hook
 * can alter the finished record, but neither route runs it; the caller does.
 */
#include "Runtime/graphics/gles/GraphicsCapabilitiesGLES.h"

#include "Runtime/foundation/strings/VersionString.h"
#include "Runtime/graphics/device/GfxDeviceSetup.h"
#include "Runtime/graphics/device/GfxDeviceTypes.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLContextInfo.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/ProgramBinaryCache.h"
#include "Runtime/graphics/gles/RenderTextureFormatProbe.h"
#include "Runtime/graphics/image/TextureFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int kShaderLevelGLES = 30;
constexpr int kMaxLightsGLES = 4;
constexpr int kMaxTextureUnits = 16;
constexpr int kMaxColorTargets = 4;
constexpr int kMaxVertexAttribsGLES3 = 11;
constexpr GLenum kMaxTextureMaxAnisotropy = 0x84FF;
constexpr GLenum kMaxDrawBuffersNV = 0x8824;
constexpr GLenum kMaxSamplesIMG = 0x9135;
// The OES extension and core OpenGL ES 3.0 use different enums for the half-float type, so each
// route stores its own in halfFloatType. Passing one where the other is expected makes GL reject
// the call.
constexpr int kHalfFloatOES = 0x8D61;
constexpr int kHalfFloat = 0x140B;
// The iPad 2 whose system versions need the colour-mask workaround.
constexpr int kColorMaskWorkaroundGeneration = 10;
constexpr const char* kMaliEmulator = "Mali OpenGL ES Emulator";

// Main thread only.
GraphicsCapabilitiesOverride s_Override = nullptr;

bool Has(const char* name)
{
    return QueryGLExtension(name);
}

// Anisotropy, texture units, the size limits and soft shadows (never), the
// same on both contexts.
void ReadCommonLimits(GraphicsCapabilities& caps)
{
    caps.shaderLevel = kShaderLevelGLES;
    caps.maxLights = kMaxLightsGLES;
    caps.noSoftShadows = true;

    caps.hasAnisoFilter = Has("GL_EXT_texture_filter_anisotropic");
    // One means no anisotropic filtering. It stands when the extension is absent, because the enum
    // may only be queried where the extension exists.
    caps.maxAnisoLevel = 1;
    if (caps.hasAnisoFilter)
        ReadGLInteger(kMaxTextureMaxAnisotropy, caps.maxAnisoLevel);

    // The variable starts at the cap, so 16 stands if the query leaves it untouched.
    int units = kMaxTextureUnits;
    ReadGLInteger(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, units);
    // A driver that reports 96 combined units gives 16, and a report of 0 gives 1, so later code
    // can count on at least one unit.
    units = std::clamp(units, 1, kMaxTextureUnits);
    caps.maxTexUnits = units;
    caps.maxTexCoords = units;
    caps.maxTexImageUnits = units;
    ReadGLInteger(GL_MAX_TEXTURE_SIZE, caps.maxTextureSize);
    ReadGLInteger(GL_MAX_CUBE_MAP_TEXTURE_SIZE, caps.maxCubeMapSize);
    ReadGLInteger(GL_MAX_RENDERBUFFER_SIZE, caps.maxRenderTextureSize);
}

// The compressed families that both contexts take from the same extensions.
void ReadCompressedFormats(GraphicsCapabilities& caps)
{
    bool* formats = caps.supportsTextureFormat;
    // The S3TC extension covers all three formats, while each of the other names covers just one.
    // A driver may therefore end up with DXT1 but neither DXT3 nor DXT5.
    const bool s3tc = Has("GL_EXT_texture_compression_s3tc");
    formats[DXT1] = s3tc || Has("GL_EXT_texture_compression_dxt1");
    formats[DXT3] = s3tc || Has("GL_CHROMIUM_texture_compression_dxt3");
    formats[DXT5] = s3tc || Has("GL_CHROMIUM_texture_compression_dxt5");
    const bool pvrtc = Has("GL_IMG_texture_compression_pvrtc");
    // Relies on the PVRTC enumerators being consecutive: a format inserted between the two ends
    // would be switched on with them.
    for (int format = PVRTC_RGB_2BPP; format <= PVRTC_RGBA_4BPP; ++format)
        formats[format] = pvrtc;
    const bool atc = Has("GL_AMD_compressed_ATC_texture") || Has("GL_ATI_texture_compression_atitc");
    formats[ATC_RGB] = atc;
    formats[ATC_RGBA_INTERPOLATED_ALPHA] = atc;
}

// Prepares what the rest of the 2.0 route reads. The table is loaded before
// DetectMultisampleSupport adds its functions to it, and made active before InitProgramBinaryCache
// fetches functions through the active table. ReadGLContextInfo comes before the cache check and
// the precision choice, which need the renderer string and the GPU flags.
void InitGLES20ContextCapabilities(GraphicsCapabilities& caps)
{
    GLESExtensionEntryPoints& entryPoints = GetGLES20EntryPoints();
    LoadGLES20ExtensionFunctions(entryPoints);
    SetActiveGLESEntryPoints(&entryPoints);

    DetectMultisampleSupport(caps);
    // Only the render-to-texture form resolves by itself; the APPLE form needs an explicit resolve
    // call, so it counts for hasMultiSample but not for automatic resolve.
    caps.hasMultiSampleAutoResolve = caps.hasMultisampleRenderToTexture;
    caps.hasMultiSample = caps.hasAppleMultisample || caps.hasMultisampleRenderToTexture;

    ReadGLContextInfo(caps);
    caps.halfFloatType = kHalfFloatOES;
    // The extension is tested first, so without it the cache is not initialised at all and no
    // folder is created.
    caps.hasProgramBinary = Has("GL_OES_get_program_binary") && InitProgramBinaryCache(caps);
    caps.isGLES3Context = false;
    caps.useHighpDefaultPrecision = caps.isTegra || caps.isAdreno;
}

// Decides 2.0 render-texture support in three ways: ARGB32 is taken as given, R8 follows its
// extension, and the 16-bit and float formats must pass a trial on a framebuffer. Formats whose
// extensions are missing are not tried and keep the value the reset gave them.
void ProbeGLES20RenderTextureFormats(GraphicsCapabilities& caps)
{
    bool* formats = caps.supportsRenderTextureFormat;
    formats[kRTFormatARGB32] = true;
    const bool rg = Has("GL_EXT_texture_rg");
    formats[kRTFormatR8] = rg;

    FormatProbeFramebuffer probe;
    formats[kRTFormatRGB565] = probe.Probe(GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5);
    formats[kRTFormatARGB4444] = probe.Probe(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4);
    formats[kRTFormatARGB1555] = probe.Probe(GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1);
    // Both extensions are needed before trying: one allows float textures to exist, the other
    // allows rendering to them. The probe still has the last word for each format.
    if (Has("GL_OES_texture_float") && Has("GL_EXT_color_buffer_float"))
    {
        formats[kRTFormatARGBFloat] = probe.Probe(GL_RGBA, GL_RGBA, GL_FLOAT);
        // GL_RED and GL_RG are valid texture formats on 2.0 only with the rg extension, so the
        // one- and two-channel trials are skipped without it.
        if (rg)
        {
            formats[kRTFormatRFloat] = probe.Probe(GL_RED, GL_RED, GL_FLOAT);
            formats[kRTFormatRGFloat] = probe.Probe(GL_RG, GL_RG, GL_FLOAT);
        }
    }
    if (Has("GL_OES_texture_half_float") && Has("GL_EXT_color_buffer_half_float"))
    {
        // Needs halfFloatType to be set already, which InitGLES20ContextCapabilities does before
        // this function runs.
        const GLenum half = static_cast<GLenum>(caps.halfFloatType);
        formats[kRTFormatARGBHalf] = probe.Probe(GL_RGBA, GL_RGBA, half);
        if (rg)
        {
            formats[kRTFormatRHalf] = probe.Probe(GL_RED, GL_RED, half);
            formats[kRTFormatRGHalf] = probe.Probe(GL_RG, GL_RG, half);
        }
    }
    formats[kRTFormatA2R10G10B10] = false;
    formats[kRTFormatDefaultHDR] = false;
}
} // namespace

// Writes into the 2.0 table directly, not through the active one, so it may run before that table
// is activated. A form is accepted only when the extension is listed and both of its functions
// resolve.
void DetectMultisampleSupport(GraphicsCapabilities& caps)
{
    GLESExtensionEntryPoints& entryPoints = GetGLES20EntryPoints();
    if (Has("GL_APPLE_framebuffer_multisample"))
    {
        entryPoints.renderbufferStorageMultisample = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC>(
            LookupGLEntryPoint("glRenderbufferStorageMultisampleAPPLE"));
        entryPoints.resolveMultisampleFramebuffer = reinterpret_cast<PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC>(
            LookupGLEntryPoint("glResolveMultisampleFramebufferAPPLE"));
        // The two functions are useful only as a pair: storage without a resolve would leave
        // samples that cannot be read back. If one is missing, both are cleared.
        if (entryPoints.renderbufferStorageMultisample != nullptr &&
            entryPoints.resolveMultisampleFramebuffer != nullptr)
        {
            caps.hasAppleMultisample = true;
            caps.maxSamplesQueryEnum = GL_MAX_SAMPLES;
        }
        else
        {
            entryPoints.renderbufferStorageMultisample = nullptr;
            entryPoints.resolveMultisampleFramebuffer = nullptr;
        }
    }

    // IMG wins when both extensions are listed. The same flag then picks both function names and
    // the sample-count enum, so the two vendors' variants are never mixed.
    const bool img = Has("GL_IMG_multisampled_render_to_texture");
    if (!img && !Has("GL_EXT_multisampled_render_to_texture"))
        return;
    entryPoints.renderbufferStorageMultisample = reinterpret_cast<PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC>(
        LookupGLEntryPoint(img ? "glRenderbufferStorageMultisampleIMG" : "glRenderbufferStorageMultisampleEXT"));
    entryPoints.framebufferTexture2DMultisample = reinterpret_cast<PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEIMGPROC>(
        LookupGLEntryPoint(img ? "glFramebufferTexture2DMultisampleIMG" : "glFramebufferTexture2DMultisampleEXT"));
    if (entryPoints.renderbufferStorageMultisample != nullptr && entryPoints.framebufferTexture2DMultisample != nullptr)
    {
        caps.hasMultisampleRenderToTexture = true;
        // Stores which enum to query, not the sample count itself, because the IMG form has an
        // enum of its own.
        caps.maxSamplesQueryEnum = img ? static_cast<int>(kMaxSamplesIMG) : static_cast<int>(GL_MAX_SAMPLES);
        return;
    }
    // Whatever storage entry came before goes as well.
    entryPoints.renderbufferStorageMultisample = nullptr;
    entryPoints.framebufferTexture2DMultisample = nullptr;
}

void InitGraphicsCapabilitiesGLES20(GraphicsCapabilities& caps)
{
    caps = GraphicsCapabilities();
    // Has to come before the first extension test, so that the answers describe this context and
    // not an earlier one.
    ForgetGLExtensionString();
    InitGLES20ContextCapabilities(caps);

    ReadCommonLimits(caps);
    caps.hasMipLevelBias = Has("GL_EXT_texture_lod_bias");
    caps.hasMipMaxLevel = Has("GL_APPLE_texture_max_level");
    caps.hasBlendMinMax = Has("GL_EXT_blend_minmax");
    caps.hasSrcDstColorBlendFactors = true;
    caps.hasSeparateAlphaBlend = true;
    caps.hasBlendSub = true;
    caps.hasMipMappedRenderTextures = true;
    caps.has3DTextures = false;

    // The conditional applies to the whole "or" expression: either extension gives 2, neither
    // gives 1.
    caps.npotTextureSupport = Has("GL_OES_texture_npot") || Has("GL_ARB_texture_non_power_of_two") ? 2 : 1;
    caps.npotRenderTextureSupport = caps.npotTextureSupport;
    caps.hasRenderToTexture = true;
    caps.hasRenderToCubemap = true;

    bool* formats = caps.supportsTextureFormat;
    formats[BGRA32] = Has("GL_APPLE_texture_format_BGRA8888") || Has("GL_EXT_texture_format_BGRA8888");
    formats[ARGB32] = false;
    formats[BGR24] = false;
    formats[LuminanceAlpha16] = false;
    ReadCompressedFormats(caps);
    formats[ETC1_RGB8] = Has("GL_OES_compressed_ETC1_RGB8_texture");

    ProbeGLES20RenderTextureFormats(caps);

    // One extension decides all three stencil flags; the Adreno case below then withdraws only the
    // render-target one.
    const bool packedDepthStencil = Has("GL_OES_packed_depth_stencil");
    caps.hasRenderTargetStencil = packedDepthStencil;
    caps.hasTwoSidedStencil = packedDepthStencil;
    caps.hasStencil = packedDepthStencil;
    if (caps.isAdreno && !Has("GL_OES_depth_texture_cube_map"))
        caps.hasRenderTargetStencil = false;
    caps.hasNativeDepthTexture = Has("GL_OES_depth_texture") || Has("GL_GOOGLE_depth_texture");
    // Computed after the Adreno exception on purpose of order: an Adreno with packed depth-stencil
    // and depth textures but no cube-map depth has hasRenderTargetStencil false by now, so this is
    // false too, while hasStencil stays true.
    caps.hasStencilInDepthTexture = caps.hasRenderTargetStencil && caps.hasNativeDepthTexture;
    caps.hasDepth24 = Has("GL_OES_depth24");
    caps.hasNativeShadowMap = Has("GL_EXT_shadow_samplers");
    caps.hasHalfFloatVertex = Has("GL_OES_vertex_half_float");
    // Depth and shadow-map formats are not probed; they mirror the two flags, which must therefore
    // be set first.
    caps.supportsRenderTextureFormat[kRTFormatDepth] = caps.hasNativeDepthTexture;
    caps.supportsRenderTextureFormat[kRTFormatShadowMap] = caps.hasNativeShadowMap;

    // This is the 2.0 table that InitGLES20ContextCapabilities loaded and activated. The features
    // below need both the extension name and a resolved function, so code that sees a flag set can
    // call through the pointer without a null test.
    const GLESExtensionEntryPoints& entryPoints = GetActiveGLESEntryPoints();
    caps.hasSRGBReadWrite = Has("GL_EXT_sRGB") && Has("GL_NV_sRGB_formats");
    caps.hasDepthNonlinear = Has("GL_NV_depth_nonlinear");
    caps.hasMapBuffer =
        Has("GL_OES_mapbuffer") && entryPoints.mapBuffer != nullptr && entryPoints.unmapBuffer != nullptr;
    caps.hasMapBufferRange =
        Has("GL_EXT_map_buffer_range") && entryPoints.mapBufferRange != nullptr && entryPoints.unmapBuffer != nullptr;
    caps.hasNVDrawBuffers =
        Has("GL_NV_draw_buffers") && Has("GL_NV_fbo_color_attachments") && entryPoints.drawBuffers != nullptr;
    if (caps.hasNVDrawBuffers)
    {
        ReadGLInteger(kMaxDrawBuffersNV, caps.maxMRTs);
        // A driver that offers 8 targets gives 4, and one that reports 0 gives 1. Without the
        // extensions maxMRTs keeps its reset value.
        caps.maxMRTs = std::clamp(caps.maxMRTs, 1, kMaxColorTargets);
    }

    const GfxDevicePlatform& platform = GetGfxDevicePlatform();
    // All three tests must hold. The version range includes 4.3 and excludes 5.0.
    caps.needsColorMaskWorkaround = platform.deviceGeneration == kColorMaskWorkaroundGeneration &&
                                    CompareVersionStrings(platform.systemVersion, "4.3") >= 0 &&
                                    CompareVersionStrings(platform.systemVersion, "5.0") < 0;

    caps.disableAlphaTestNearZero = caps.isPowerVR || caps.isAdreno;
    caps.hasDiscardFramebuffer = Has("GL_EXT_discard_framebuffer") && entryPoints.discardFramebuffer != nullptr;
    caps.hasHalfFloatLinearFilter = Has("GL_OES_texture_half_float_linear");
    // Comes out true for PowerVR, Adreno and Mali, and false for any other GPU.
    caps.useClientMemoryForDynamicData = (caps.isPowerVR || caps.isAdreno) ? true : caps.isMali;
    caps.allowClientIndexArrays = true;
    // Comes out true for Adreno alone.
    caps.flushAfterTextureUpload = (caps.isPowerVR || caps.isAdreno) ? caps.isAdreno : false;
    caps.dynamicVBOUsesBufferObjects = false;
}

void InitGraphicsCapabilitiesGLES30(GraphicsCapabilities& caps)
{
    caps = GraphicsCapabilities();
    ForgetGLExtensionString();

    GLESExtensionEntryPoints& entryPoints = GetGLES30EntryPoints();
    LoadGLES30EntryPoints(entryPoints);
    SetActiveGLESEntryPoints(&entryPoints);
    caps.hasMultiSample = true;
    ReadGLContextInfo(caps);
    // Has to follow ReadGLContextInfo, which would otherwise overwrite the limit. A driver count
    // of 16 becomes 11, while a smaller count is kept.
    caps.maxVertexAttribs = std::min(caps.maxVertexAttribs, kMaxVertexAttribsGLES3);
    caps.halfFloatType = kHalfFloat;
    // Program binaries are core in OpenGL ES 3.0, so no extension is asked for. The cache can
    // still refuse, for instance when the driver offers no binary format.
    caps.hasProgramBinary = InitProgramBinaryCache(caps);
    caps.isGLES3Context = true;
    caps.useHighpDefaultPrecision = true;

    ReadCommonLimits(caps);
    int colorAttachments = 0;
    ReadGLInteger(GL_MAX_COLOR_ATTACHMENTS, colorAttachments);
    // OpenGL ES 3.0 guarantees at least 4 colour attachments, so a conforming driver ends up at
    // exactly 4.
    caps.maxMRTs = std::min(colorAttachments, kMaxColorTargets);

    caps.hasMipLevelBias = true;
    caps.hasMipMaxLevel = true;
    caps.hasSrcDstColorBlendFactors = true;
    caps.hasSeparateAlphaBlend = true;
    caps.hasBlendSub = true;
    caps.hasBlendMinMax = true;
    caps.has3DTextures = true;
    caps.hasRenderToTexture = true;
    caps.hasRenderToCubemap = true;
    caps.hasMipMappedRenderTextures = false;
    caps.npotTextureSupport = 2;
    caps.npotRenderTextureSupport = 2;

    bool* formats = caps.supportsTextureFormat;
    formats[BGRA32] = Has("GL_APPLE_texture_format_BGRA8888");
    ReadCompressedFormats(caps);
    // ETC2 decoders also read ETC1 data, and ETC2 is core in OpenGL ES 3.0.
    formats[ETC1_RGB8] = true;
    // Like the ASTC loop below, this needs the enumerators between the two ends to stay
    // consecutive.
    for (int format = EAC_R11; format <= ETC2_RGBA8; ++format)
        formats[format] = true;
    const bool astc = Has("GL_KHR_texture_compression_astc_ldr");
    for (int format = kTexFormatASTCFirstSet; format <= kTexFormatASTCLast; ++format)
        formats[format] = astc;

    bool* renderFormats = caps.supportsRenderTextureFormat;
    // Unlike the 2.0 route, these formats are declared supported without a framebuffer trial.
    for (int format : {kRTFormatARGB32, kRTFormatDepth, kRTFormatShadowMap, kRTFormatRGB565, kRTFormatARGB4444,
                       kRTFormatARGB1555, kRTFormatDefault, kRTFormatA2R10G10B10, kRTFormatRGB111110Float,
                       kRTFormatR8, kRTFormatARGBInt, kRTFormatRGInt, kRTFormatRInt})
        renderFormats[format] = true;
    renderFormats[kRTFormatDefaultHDR] = false;
    // One extension switches the half and full float formats of this list together.
    const bool floatTargets = Has("GL_EXT_color_buffer_float");
    for (int format : {kRTFormatARGBHalf, kRTFormatARGBFloat, kRTFormatRGFloat, kRTFormatRGHalf, kRTFormatRFloat,
                       kRTFormatRHalf})
        renderFormats[format] = floatTargets;

    caps.hasTwoSidedStencil = true;
    caps.hasHalfFloatVertex = true;
    caps.hasNativeShadowMap = true;
    caps.hasStencil = true;
    caps.hasRenderTargetStencil = true;
    caps.hasNativeDepthTexture = true;
    caps.hasStencilInDepthTexture = true;
    caps.hasSRGBReadWrite = false;
    // Depth textures, stencilled targets and the depth resolve it needs.
    caps.hasPrePassRenderLoop = true;

    // The search returns a position, so 0 is a match at the start of the string and only a
    // negative value means absent.
    caps.isMaliEmulator = FindInString(caps.rendererString, kMaliEmulator, 0, int(std::strlen(kMaliEmulator))) >= 0;
    // Adreno is kept off both range mapping for updates and uniform-block bones, so changes to
    // those paths do not reach it.
    caps.useMapBufferRangeForUpdates = !caps.isAdreno;
    caps.useUniformBlockBones = !caps.isAdreno;
    caps.isAdrenoGLES3 = caps.isAdreno;
    caps.hasTransformFeedbackSkinning = true;
    ReadGLInteger(GL_MAX_UNIFORM_BLOCK_SIZE, caps.maxUniformBlockSize);
    ReadGLInteger(GL_MAX_VERTEX_UNIFORM_COMPONENTS, caps.maxVertexUniformComponents);
}

void SetGraphicsCapabilitiesOverride(GraphicsCapabilitiesOverride hook)
{
    // There is room for one hook: a second call replaces the first, and null removes it.
    s_Override = hook;
}

// Has to run after a fill, since both fill functions begin by resetting the record and would wipe
// the hook's changes.
void ApplyGraphicsCapabilitiesOverride(GraphicsCapabilities& caps)
{
    if (s_Override != nullptr)
        s_Override(caps);
}
