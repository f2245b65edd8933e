#pragma once

#include "Runtime/foundation/glsl/FogPatching.h"
#include "Runtime/foundation/math/Vector4f.h"

// Colour formats of render surfaces (also a render texture's serialized colour format).
enum RenderTextureFormat : int
{
    kRTFormatARGB32 = 0,
    kRTFormatDepth = 1,
    kRTFormatARGBHalf = 2,
    kRTFormatShadowMap = 3,
    kRTFormatRGB565 = 4,
    kRTFormatARGB4444 = 5,
    kRTFormatARGB1555 = 6,
    // Replaced by the device's default format when set on a render texture.
    kRTFormatDefault = 7,
    kRTFormatA2R10G10B10 = 8,
    kRTFormatRGB111110Float = 9,
    kRTFormatDefaultHDR = 10,
    kRTFormatARGBFloat = 11,
    kRTFormatRGFloat = 12,
    kRTFormatRGHalf = 13,
    kRTFormatRFloat = 14,
    kRTFormatRHalf = 15,
    kRTFormatR8 = 16,
    kRTFormatARGBInt = 17,
    kRTFormatRGInt = 18,
    kRTFormatRInt = 19,
};

// The sampler modes SetTextureParams takes, also a texture's serialized
// m_FilterMode and m_WrapMode.
constexpr int kFilterPoint = 0;
constexpr int kFilterBilinear = 1;
constexpr int kFilterTrilinear = 2;
constexpr int kWrapRepeat = 0;
constexpr int kWrapClamp = 1;

// Depth buffers of depth surfaces and of the back buffer.
enum DepthBufferFormat : int
{
    kDepthFormatNone = 0,
    kDepthFormat16 = 1,
    kDepthFormat24 = 2,
};

// The renderer a device is; program selection and the shader runtime compare it.
enum GfxDeviceRenderer : int
{
    kGfxRendererOpenGLES20 = 8,
    kGfxRendererOpenGLES30 = 11,
};

// Program types; the device keeps one built-in index table pointer per type.
enum ShaderType : int
{
    kShaderNone = 0,
    kShaderVertex = 1,
    kShaderFragment = 2,
    kShaderGeometry = 3,
    kShaderHull = 4,
    kShaderDomain = 5,
    kShaderTypeCount = 6,
};

// The fog modes (FogMode) are the fog patcher's.

// The device's fog state, as render loops hand it over.
struct GfxFogParams
{
    int fogMode = kFogDisabled;
    Vector4f color{0.0f, 0.0f, 0.0f, 0.0f};
    float start = 0.0f;
    float end = 0.0f;
    float density = 0.0f;
};

// Render surfaces are the device's; other code only holds handles.
struct RenderSurfaceBase;
using RenderSurfaceHandle = RenderSurfaceBase*;
