#pragma once

#include "Runtime/graphics/image/TextureFormat.h"

#include <string>

constexpr int kRenderTextureFormatCount = 20;

// What the GL context offers: limits, extension flags, per-format support and
// the GPU family. One process-wide record, filled once while the device is
// made (before the device object exists) and read-only afterwards; the
// shadow decision of the device initialisation is its last write.
struct GraphicsCapabilities
{
    GraphicsCapabilities();

    std::string rendererString;
    std::string vendorString;
    std::string versionString;
    std::string fullVersionString;
    std::string driverVersionString;

    int shaderLevel = 20;
    float videoMemoryMB = 16.0f;
    int maxLights = 8;
    int maxAnisoLevel = 1;
    int maxTexUnits = 8;
    int maxTexCoords = 1;
    int maxTexImageUnits = 1;
    int maxTextureSize = 256;
    int maxCubeMapSize = 64;
    int maxRenderTextureSize = 128;
    int maxMRTs = 1;

    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool hasFixedFunction = true;
    bool hasMultiSample = false;
    bool hasMultiSampleAutoResolve = false;
    bool hasSrcDstColorBlendFactors = false;
    bool hasSeparateAlphaBlend = false;
    bool hasBlendSub = false;
    bool hasBlendMinMax = false;
    bool hasBlendLogicOps = false;
    bool hasCompressOnLoad = false;
    bool hasMipMappedRenderTextures = false;

    // Indexed by texture format number: formats the upload may send natively.
    bool supportsTextureFormat[kTexFormatCount];
    // Indexed by RenderTextureFormat: colour formats that can be rendered to.
    bool supportsRenderTextureFormat[kRenderTextureFormatCount];

    bool has3DTextures = false;
    // 0 none, 1 restricted, 2 full.
    int npotTextureSupport = 0;
    int npotRenderTextureSupport = 0;
    bool npotRestrictedExcludesCompressed = false;
    bool hasSRGBReadWrite = false;
    bool hasRenderToTexture = false;
    bool hasRenderToCubemap = false;
    bool hasRenderTo3D = false;
    bool hasStencil = false;
    bool hasRenderTargetStencil = false;
    bool hasNativeDepthTexture = false;
    bool hasStencilInDepthTexture = false;
    bool hasNativeShadowMap = false;
    bool clearRenderTargetsOnActivate = false;
    bool hasTwoSidedStencil = false;
    bool hasHalfFloatVertex = false;
    bool hasShadows = false;
    // Shadow maps: set when the device draws no soft shadows (the screen-space
    // blur; both OpenGL ES devices set it), when spot lights take plain depth
    // maps instead of compared ones, and when compared maps are never filtered.
    bool noSoftShadows = false;
    bool noNativeShadowMapsForSpotLights = false;
    bool noFilteredShadowMaps = false;
    // The device runs the light pre-pass render loop (the OpenGL ES 3
    // device); elsewhere pre-pass cameras render forward.
    bool hasPrePassRenderLoop = false;

    // The OpenGL ES part.
    int maxVertexAttribs = 0;
    int maxVaryingVectors = 0;
    int maxSamples = 0;
    int maxVertexTextureUnits = 0;
    int maxSamplesQueryEnum = 0;
    int halfFloatType = 0;
    // Set on every context after the family detection, whatever the renderer.
    bool isPowerVR = false;
    bool isMali = false;
    bool isAdreno = false;
    bool isTegra = false;
    bool hasProgramBinary = false;
    bool isGLES3Context = false;
    bool hasDebugMarker = false;
    bool useHighpDefaultPrecision = false;
    bool useBufferDataForUpdates = false;
    bool hasAlphaTestQCOM = false;
    bool hasKHRDebug = false;
    bool dynamicVBOUsesBufferObjects = false;
    bool disableAlphaTestNearZero = false;
    bool useClientMemoryForDynamicData = false;
    bool allowClientIndexArrays = false;
    bool hasDepth24 = false;
    bool hasMapBuffer = false;
    bool hasMapBufferRange = false;
    bool hasDiscardFramebuffer = false;
    bool hasHalfFloatLinearFilter = false;
    bool hasAppleMultisample = false;
    bool hasMultisampleRenderToTexture = false;
    bool needsColorMaskWorkaround = false;
    bool flushAfterTextureUpload = false;
    bool hasDepthNonlinear = false;
    bool hasNVDrawBuffers = false;
    int maxUniformBlockSize = 0;
    int maxVertexUniformComponents = 0;
    bool useMapBufferRangeForUpdates = false;
    bool hasTransformFeedbackSkinning = false;
    // Dynamic batches are not made for passes that read tangents (draws go one by one).
    bool dynamicBatchingSkipsTangents = false;
    bool useUniformBlockBones = false;
    bool isAdrenoGLES3 = false;
    bool isMaliEmulator = false;
};

GraphicsCapabilities& GetGraphicsCaps();
