#pragma once

#include "Runtime/graphics/device/RenderStateObjects.h"

#include <GLES3/gl3.h>

#include <map>

// The GL values of the render-state enumerations, in one table: compare
// functions, stencil operations, blend factors, blend equations.
struct RenderStateGLValues
{
    GLenum compareFunctions[kFuncCount];
    GLenum stencilOps[kStencilOpCount];
    GLenum blendFactors[kBlendCount];
    GLenum blendEquations[kBlendOpCount];
};
extern const RenderStateGLValues kRenderStateGLValues;

// The device's state objects, one per distinct description, keyed by the
// description's bytes. Map nodes never move, so the objects' addresses stay
// valid for the device's life; nothing is ever removed. Main thread.
class RenderStateObjectMaps
{
public:
    // The object of an equal description, or a new one. Descriptions are
    // copied field by field into a zero-filled key first, so bytes a caller
    // left in the padding never make a second object.
    const BlendStateObject* FindOrCreate(const BlendStateDesc& desc);
    const DepthStateObject* FindOrCreate(const DepthStateDesc& desc);
    const StencilStateObject* FindOrCreate(const StencilStateDesc& desc);
    const RasterStateObject* FindOrCreate(const RasterStateDesc& desc);

    size_t BlendStateCount() const { return m_Blend.size(); }
    size_t DepthStateCount() const { return m_Depth.size(); }
    size_t StencilStateCount() const { return m_Stencil.size(); }
    size_t RasterStateCount() const { return m_Raster.size(); }

private:
    std::map<BlendStateDesc, BlendStateObject, RenderStateDescLess<BlendStateDesc>> m_Blend;
    std::map<DepthStateDesc, DepthStateObject, RenderStateDescLess<DepthStateDesc>> m_Depth;
    std::map<StencilStateDesc, StencilStateObject, RenderStateDescLess<StencilStateDesc>> m_Stencil;
    std::map<RasterStateDesc, RasterStateObject, RenderStateDescLess<RasterStateDesc>> m_Raster;
};
