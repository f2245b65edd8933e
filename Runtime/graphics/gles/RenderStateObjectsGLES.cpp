/*
 * Turns render-state descriptions into shared state objects, translating depth and stencil
 * enumerations into GL values once, when an object is made. Each lookup first normalises the
 * caller's description through a Key overload, then searches the map of that state type, and fills
 * the object only if the key was new. Later lookups of an equal description return the same
 * pointer without touching the table again.
 */
#include "Runtime/graphics/gles/RenderStateObjectsGLES.h"

#include <GLES2/gl2ext.h>

// Each row is indexed directly by the enumeration's number, so its order must follow the
// enumeration. Compare function 4 gives GL_LEQUAL, stencil operation 2 gives GL_REPLACE and blend
// factor 5 gives GL_SRC_ALPHA.
const RenderStateGLValues kRenderStateGLValues = {
    {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS},
    {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR_WRAP, GL_DECR_WRAP},
    {GL_ZERO, GL_ONE, GL_DST_COLOR, GL_SRC_COLOR, GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR,
     GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA},
    {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN_EXT, GL_MAX_EXT},
};

namespace
{
// A field added to the description must be copied here too. Otherwise two descriptions that differ
// only in that field would get the same key and share one object. The same holds for the other Key
// overloads.
BlendStateDesc Key(const BlendStateDesc& desc)
{
    BlendStateDesc key;
    key.srcBlend = desc.srcBlend;
    key.dstBlend = desc.dstBlend;
    key.srcBlendAlpha = desc.srcBlendAlpha;
    key.dstBlendAlpha = desc.dstBlendAlpha;
    key.blendOp = desc.blendOp;
    key.blendOpAlpha = desc.blendOpAlpha;
    key.renderTargetWriteMask = desc.renderTargetWriteMask;
    key.alphaTest = desc.alphaTest;
    key.alphaToMask = desc.alphaToMask;
    return key;
}

DepthStateDesc Key(const DepthStateDesc& desc)
{
    DepthStateDesc key;
    key.depthWrite = desc.depthWrite;
    key.depthFunc = desc.depthFunc;
    return key;
}

StencilStateDesc Key(const StencilStateDesc& desc)
{
    StencilStateDesc key;
    key.stencilEnable = desc.stencilEnable;
    key.readMask = desc.readMask;
    key.writeMask = desc.writeMask;
    key.stencilFuncFront = desc.stencilFuncFront;
    key.stencilPassOpFront = desc.stencilPassOpFront;
    key.stencilFailOpFront = desc.stencilFailOpFront;
    key.stencilZFailOpFront = desc.stencilZFailOpFront;
    key.stencilFuncBack = desc.stencilFuncBack;
    key.stencilPassOpBack = desc.stencilPassOpBack;
    key.stencilFailOpBack = desc.stencilFailOpBack;
    key.stencilZFailOpBack = desc.stencilZFailOpBack;
    return key;
}

RasterStateDesc Key(const RasterStateDesc& desc)
{
    RasterStateDesc key;
    key.cullMode = desc.cullMode;
    key.depthBias = desc.depthBias;
    key.slopeScaledDepthBias = desc.slopeScaledDepthBias;
    return key;
}

// The value is used as an index without a range check, so it must lie in 0 to kFuncCount - 1.
GLenum GLFunc(int function)
{
    return kRenderStateGLValues.compareFunctions[function];
}

GLenum GLStencilOp(int op)
{
    return kRenderStateGLValues.stencilOps[op];
}
} // namespace

const BlendStateObject* RenderStateObjectMaps::FindOrCreate(const BlendStateDesc& desc)
{
    const BlendStateDesc key = Key(desc);
    // try_emplace builds a default object only when the key is absent, so one search serves both
    // the lookup and the insertion.
    auto [it, inserted] = m_Blend.try_emplace(key);
    if (inserted)
        it->second.sourceState = key;
    return &it->second;
}

const DepthStateObject* RenderStateObjectMaps::FindOrCreate(const DepthStateDesc& desc)
{
    const DepthStateDesc key = Key(desc);
    auto [it, inserted] = m_Depth.try_emplace(key);
    if (inserted)
    {
        it->second.sourceState = key;
        it->second.glFunc = GLFunc(key.depthFunc);
    }
    return &it->second;
}

const StencilStateObject* RenderStateObjectMaps::FindOrCreate(const StencilStateDesc& desc)
{
    const StencilStateDesc key = Key(desc);
    auto [it, inserted] = m_Stencil.try_emplace(key);
    if (inserted)
    {
        // Front and back faces are translated separately, so a two-sided stencil state needs no
        // further lookup in the table.
        StencilStateObject& object = it->second;
        object.sourceState = key;
        object.glFuncFront = GLFunc(key.stencilFuncFront);
        object.glFailFront = GLStencilOp(key.stencilFailOpFront);
        object.glZFailFront = GLStencilOp(key.stencilZFailOpFront);
        object.glPassFront = GLStencilOp(key.stencilPassOpFront);
        object.glFuncBack = GLFunc(key.stencilFuncBack);
        object.glFailBack = GLStencilOp(key.stencilFailOpBack);
        object.glZFailBack = GLStencilOp(key.stencilZFailOpBack);
        object.glPassBack = GLStencilOp(key.stencilPassOpBack);
    }
    return &it->second;
}

const RasterStateObject* RenderStateObjectMaps::FindOrCreate(const RasterStateDesc& desc)
{
    const RasterStateDesc key = Key(desc);
    auto [it, inserted] = m_Raster.try_emplace(key);
    if (inserted)
        it->second.sourceState = key;
    return &it->second;
}
