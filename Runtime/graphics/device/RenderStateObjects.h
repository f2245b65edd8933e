#pragma once

#include <cstdint>
#include <cstring>

// Render state as the shader runtime describes it per pass, and the immutable
// objects the device makes from the descriptions. The values of these
// enumerations are stored in compiled shaders; they stay as they are.

enum CompareFunction : int
{
    // For depth: the test switched off. Elsewhere it compares as always.
    kFuncDisabled = 0,
    kFuncNever = 1,
    kFuncLess = 2,
    kFuncEqual = 3,
    kFuncLEqual = 4,
    kFuncGreater = 5,
    kFuncNotEqual = 6,
    kFuncGEqual = 7,
    kFuncAlways = 8,
    kFuncCount = 9,
};

enum BlendMode : int
{
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendDstColor = 2,
    kBlendSrcColor = 3,
    kBlendOneMinusDstColor = 4,
    kBlendSrcAlpha = 5,
    kBlendOneMinusSrcColor = 6,
    kBlendDstAlpha = 7,
    kBlendOneMinusDstAlpha = 8,
    kBlendSrcAlphaSaturate = 9,
    kBlendOneMinusSrcAlpha = 10,
    kBlendCount = 11,
};

// 5 to 20 are logic operations, which no OpenGL ES device accepts.
enum BlendOp : int
{
    kBlendOpAdd = 0,
    kBlendOpSub = 1,
    kBlendOpRevSub = 2,
    kBlendOpMin = 3,
    kBlendOpMax = 4,
    kBlendOpCount = 5,
};

enum StencilOp : int
{
    kStencilOpKeep = 0,
    kStencilOpZero = 1,
    kStencilOpReplace = 2,
    kStencilOpIncrSat = 3,
    kStencilOpDecrSat = 4,
    kStencilOpInvert = 5,
    kStencilOpIncrWrap = 6,
    kStencilOpDecrWrap = 7,
    kStencilOpCount = 8,
};

enum CullMode : int
{
    kCullOff = 0,
    kCullFront = 1,
    kCullBack = 2,
};

// Bits of the colour write mask.
enum ColorWriteMask : int
{
    kColorWriteA = 1,
    kColorWriteB = 2,
    kColorWriteG = 4,
    kColorWriteR = 8,
    kColorWriteAll = 15,
};

// What GfxDevice::Clear clears.
enum GfxClearFlags : uint32_t
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = 7,
};

// The descriptions are plain records that the device's caches compare byte
// for byte, so each constructor zero-fills the whole record (padding
// included) before setting fields; a copy keeps the bytes.
struct BlendStateDesc
{
    BlendStateDesc()
    {
        std::memset(static_cast<void*>(this), 0, sizeof(*this));
        srcBlend = kBlendOne;
        dstBlend = kBlendZero;
        srcBlendAlpha = kBlendOne;
        dstBlendAlpha = kBlendZero;
        blendOp = kBlendOpAdd;
        blendOpAlpha = kBlendOpAdd;
        renderTargetWriteMask = kColorWriteAll;
        alphaTest = kFuncDisabled;
        alphaToMask = 0;
    }

    int32_t srcBlend;
    int32_t dstBlend;
    int32_t srcBlendAlpha;
    int32_t dstBlendAlpha;
    int32_t blendOp;
    int32_t blendOpAlpha;
    int32_t renderTargetWriteMask;
    int32_t alphaTest;
    // Set by the shader runtime from the pass; the OpenGL ES devices keep it
    // without reading it. A bool in a 32-bit slot.
    int32_t alphaToMask;
};
static_assert(sizeof(BlendStateDesc) == 36, "nine 32-bit fields, no padding");

struct DepthStateDesc
{
    DepthStateDesc()
    {
        std::memset(static_cast<void*>(this), 0, sizeof(*this));
        depthWrite = true;
        depthFunc = kFuncLEqual;
    }

    bool depthWrite;
    int32_t depthFunc;
};
static_assert(sizeof(DepthStateDesc) == 8, "a bool padded to 4 bytes, then the function");

struct StencilStateDesc
{
    StencilStateDesc()
    {
        std::memset(static_cast<void*>(this), 0, sizeof(*this));
        stencilEnable = false;
        readMask = 0xFF;
        writeMask = 0xFF;
        stencilFuncFront = kFuncAlways;
        stencilPassOpFront = kStencilOpKeep;
        stencilFailOpFront = kStencilOpKeep;
        stencilZFailOpFront = kStencilOpKeep;
        stencilFuncBack = kFuncAlways;
        stencilPassOpBack = kStencilOpKeep;
        stencilFailOpBack = kStencilOpKeep;
        stencilZFailOpBack = kStencilOpKeep;
    }

    bool stencilEnable;
    uint8_t readMask;
    uint8_t writeMask;
    int32_t stencilFuncFront;
    int32_t stencilPassOpFront;
    int32_t stencilFailOpFront;
    int32_t stencilZFailOpFront;
    int32_t stencilFuncBack;
    int32_t stencilPassOpBack;
    int32_t stencilFailOpBack;
    int32_t stencilZFailOpBack;
};
static_assert(sizeof(StencilStateDesc) == 36, "three bytes padded to 4, then eight 32-bit fields");

struct RasterStateDesc
{
    RasterStateDesc()
    {
        std::memset(static_cast<void*>(this), 0, sizeof(*this));
        cullMode = kCullBack;
        depthBias = 0;
        slopeScaledDepthBias = 0.0f;
    }

    int32_t cullMode;
    int32_t depthBias;
    float slopeScaledDepthBias;
};
static_assert(sizeof(RasterStateDesc) == 12, "three 32-bit fields");

// The state objects: made once per distinct description by the device, owned
// by it and never changed or freed before it. Callers hold them by pointer.
struct BlendStateObject
{
    BlendStateDesc sourceState;
};

struct DepthStateObject
{
    DepthStateDesc sourceState;
    // The GL compare function of depthFunc.
    uint32_t glFunc = 0;
};

struct StencilStateObject
{
    StencilStateDesc sourceState;
    // GL values: front function, fail, depth-fail and pass operations, then the same for the back.
    uint32_t glFuncFront = 0;
    uint32_t glFailFront = 0;
    uint32_t glZFailFront = 0;
    uint32_t glPassFront = 0;
    uint32_t glFuncBack = 0;
    uint32_t glFailBack = 0;
    uint32_t glZFailBack = 0;
    uint32_t glPassBack = 0;
};

struct RasterStateObject
{
    RasterStateDesc sourceState;
};

// Orders descriptions by their bytes, for the device's object maps.
template <typename Desc> struct RenderStateDescLess
{
    bool operator()(const Desc& a, const Desc& b) const { return std::memcmp(&a, &b, sizeof(Desc)) < 0; }
};
