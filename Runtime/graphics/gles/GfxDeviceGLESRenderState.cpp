// The render-state operations of the OpenGL ES devices: state objects and
// their set operations, clears, viewport and scissor. Every set compares with
// the state cache and sends only what differs.
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLESCallTable.h"
#include "Runtime/graphics/gles/GLESEntryPoints.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"

#include <GLES2/gl2ext.h>

namespace
{
// The alpha test of the Qualcomm extension.
constexpr GLenum kAlphaTestQCOM = 0x0BC0;
// Greater-than alpha tests at or below this reference pass everything that
// is visible, and the devices that ask for it skip them.
constexpr double kAlphaTestNearZero = 0.01;

const RenderStateGLValues& GLValues()
{
    return kRenderStateGLValues;
}

bool IsMinOrMax(int op)
{
    return op == kBlendOpMin || op == kBlendOpMax;
}

GLboolean Bit(int mask, int bit)
{
    return (mask & bit) != 0 ? GL_TRUE : GL_FALSE;
}
} // namespace

const BlendStateObject* GfxDeviceGLES::CreateBlendState(const BlendStateDesc& desc)
{
    // The setters recognise a repeated state by its pointer, so they save work only when equal
    // descriptions yield the same object.
    return m_State.stateObjects.FindOrCreate(desc);
}

const DepthStateObject* GfxDeviceGLES::CreateDepthState(const DepthStateDesc& desc)
{
    return m_State.stateObjects.FindOrCreate(desc);
}

const StencilStateObject* GfxDeviceGLES::CreateStencilState(const StencilStateDesc& desc)
{
    return m_State.stateObjects.FindOrCreate(desc);
}

const RasterStateObject* GfxDeviceGLES::CreateRasterState(const RasterStateDesc& desc)
{
    return m_State.stateObjects.FindOrCreate(desc);
}

void GfxDeviceGLES::SetBlendState(const BlendStateObject* state, float alphaRef)
{
    // Comes first because the colour mask below depends on whether the active target takes colour
    // and on its sample count.
    ApplyPendingRenderTargets();
    if (state == m_State.blendState && alphaRef == m_State.alphaReference)
        return;
    m_State.blendState = state;
    // A null state is remembered but sends nothing and leaves the alpha reference alone. The next
    // real state then differs from the cached pointer and is processed.
    if (!state)
        return;

    const BlendStateDesc& desc = state->sourceState;
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    GLESCallTable& gl = GLES();
    const bool gles3 = IsGLES3();

    // The operations do not count: One/Zero on both sides is no blending.
    const bool blendOff = desc.srcBlend == kBlendOne && desc.dstBlend == kBlendZero &&
                          desc.srcBlendAlpha == kBlendOne && desc.dstBlendAlpha == kBlendZero;

    // A target that takes no colour gets an empty mask. On ES 2 devices that need the workaround,
    // a partial mask is widened to all channels when blending into a multisampled target; an empty
    // mask stays empty.
    int mask = m_ActiveTargetTakesColor ? desc.renderTargetWriteMask : 0;
    if (!gles3 && caps.needsColorMaskWorkaround && mask != 0 && mask != kColorWriteAll && !blendOff &&
        m_ActiveTargetSamples > 1)
        mask = kColorWriteAll;
    if (mask != m_State.colorWriteMask)
    {
        gl.ColorMask(Bit(mask, kColorWriteR), Bit(mask, kColorWriteG), Bit(mask, kColorWriteB),
                     Bit(mask, kColorWriteA));
        m_State.colorWriteMask = mask;
    }

    if (blendOff)
    {
        // Tested against 0 here and against 1 below, so a cached value that is neither makes both
        // paths issue their call.
        if (m_State.blendEnabled != 0)
        {
            gl.Disable(GL_BLEND);
            m_State.blendEnabled = 0;
        }
    }
    else
    {
        // Factors and equations are compared as GL values, the form in which the cache holds them.
        // They are left untouched while blending is off, so turning it back on with the same
        // factors needs only the enable.
        const RenderStateGLValues& values = GLValues();
        const int src = static_cast<int>(values.blendFactors[desc.srcBlend]);
        const int dst = static_cast<int>(values.blendFactors[desc.dstBlend]);
        const int srcAlpha = static_cast<int>(values.blendFactors[desc.srcBlendAlpha]);
        const int dstAlpha = static_cast<int>(values.blendFactors[desc.dstBlendAlpha]);
        if (src != m_State.srcBlend || dst != m_State.dstBlend || srcAlpha != m_State.srcBlendAlpha ||
            dstAlpha != m_State.dstBlendAlpha)
        {
            gl.BlendFuncSeparate(src, dst, srcAlpha, dstAlpha);
            m_State.srcBlend = src;
            m_State.dstBlend = dst;
            m_State.srcBlendAlpha = srcAlpha;
            m_State.dstBlendAlpha = dstAlpha;
        }
        const int op = static_cast<int>(values.blendEquations[desc.blendOp]);
        const int opAlpha = static_cast<int>(values.blendEquations[desc.blendOpAlpha]);
        if (op != m_State.blendOp || opAlpha != m_State.blendOpAlpha)
        {
            // Without the min/max extension the equations in effect stay.
            const bool unsupported =
                !gles3 && !caps.hasBlendMinMax && (IsMinOrMax(desc.blendOp) || IsMinOrMax(desc.blendOpAlpha));
            // The cache is updated only when the call is made, so it keeps describing the
            // equations GL really uses.
            if (!unsupported)
            {
                gl.BlendEquationSeparate(op, opAlpha);
                m_State.blendOp = op;
                m_State.blendOpAlpha = opAlpha;
            }
        }
        if (m_State.blendEnabled != 1)
        {
            gl.Enable(GL_BLEND);
            m_State.blendEnabled = 1;
        }
    }

    int alphaTest = desc.alphaTest;
    // The comparison is made in double: the float nearest to 0.01 is about 0.0099999998, so a
    // reference of 0.01f counts as near zero.
    if (!gles3 && caps.disableAlphaTestNearZero && alphaTest == kFuncGreater &&
        static_cast<double>(alphaRef) <= kAlphaTestNearZero)
        alphaTest = kFuncDisabled;

    // Has to run before the two assignments at the end, because it compares with the previous
    // function and reference.
    if (caps.hasAlphaTestQCOM && (alphaTest != m_State.alphaFunction || alphaRef != m_State.alphaReference))
    {
        if (alphaTest != kFuncDisabled)
        {
            const PFNGLALPHAFUNCQCOMPROC alphaFunc = GetActiveGLESEntryPoints().alphaFuncQCOM;
            if (alphaFunc)
                alphaFunc(GLValues().compareFunctions[alphaTest], alphaRef);
            gl.Enable(kAlphaTestQCOM);
        }
        else
        {
            gl.Disable(kAlphaTestQCOM);
        }
    }
    // Kept in every case: without the extension the generated fixed-function
    // programs test alpha themselves from these.
    m_State.alphaFunction = static_cast<int8_t>(alphaTest);
    // The function kept is the one after the near-zero replacement, so a skipped test is also off
    // for the generated programs. The reference takes part in the early return at the top as well.
    m_State.alphaReference = alphaRef;
}

void GfxDeviceGLES::SetDepthState(const DepthStateObject* state)
{
    const DepthStateObject* previous = m_State.depthState;
    // Null is ignored and the previous state stays cached, unlike in the blend, stencil and raster
    // setters, which store it.
    if (state == previous || !state)
        return;
    GLESCallTable& gl = GLES();
    const DepthStateDesc& desc = state->sourceState;
    // Fields are compared with the previous state object, so that object has to match what GL
    // holds; Clear keeps this true by caching a state of its own. With no previous state
    // everything is sent.
    if (!previous || previous->sourceState.depthFunc != desc.depthFunc)
    {
        if (desc.depthFunc == kFuncDisabled)
        {
            gl.Disable(GL_DEPTH_TEST);
        }
        else
        {
            // The enable is needed only when coming from a disabled test. Changing from one
            // comparison to another sends just the function.
            if (!previous || previous->sourceState.depthFunc == kFuncDisabled)
                gl.Enable(GL_DEPTH_TEST);
            gl.DepthFunc(state->glFunc);
        }
    }
    if (!previous || previous->sourceState.depthWrite != desc.depthWrite)
        gl.DepthMask(desc.depthWrite ? GL_TRUE : GL_FALSE);
    m_State.depthState = state;
}

void GfxDeviceGLES::SetStencilState(const StencilStateObject* state, int stencilRef)
{
    // The reference is not part of the state object, so the same object with a new reference still
    // goes through.
    if (state == m_State.stencilState && stencilRef == m_State.stencilReference)
        return;
    m_State.stencilState = state;
    if (!state)
        return;
    const StencilStateDesc& desc = state->sourceState;
    GLESCallTable& gl = GLES();
    // No field is compared from here on: any change of state or reference sends the whole stencil
    // setup again.
    if (desc.stencilEnable)
        gl.Enable(GL_STENCIL_TEST);
    else
        gl.Disable(GL_STENCIL_TEST);
    if (GetGraphicsCaps().hasTwoSidedStencil)
    {
        gl.StencilFuncSeparate(GL_FRONT, state->glFuncFront, stencilRef, desc.readMask);
        gl.StencilOpSeparate(GL_FRONT, state->glFailFront, state->glZFailFront, state->glPassFront);
        gl.StencilFuncSeparate(GL_BACK, state->glFuncBack, stencilRef, desc.readMask);
        gl.StencilOpSeparate(GL_BACK, state->glFailBack, state->glZFailBack, state->glPassBack);
    }
    else
    {
        // Without two-sided stencil the front settings apply to both faces and the back ones go
        // unused.
        gl.StencilFunc(state->glFuncFront, stencilRef, desc.readMask);
        gl.StencilOp(state->glFailFront, state->glZFailFront, state->glPassFront);
    }
    gl.StencilMask(desc.writeMask);
    m_State.stencilReference = stencilRef;
}

void GfxDeviceGLES::SetRasterState(const RasterStateObject* state)
{
    // There is no early return for a repeated object; the cull mode and the offsets are each
    // compared with cached values instead.
    m_State.rasterState = state;
    if (!state)
        return;
    const RasterStateDesc& desc = state->sourceState;
    GLESCallTable& gl = GLES();
    if (desc.cullMode != m_State.cullMode)
    {
        switch (desc.cullMode)
        {
        case kCullBack:
            gl.CullFace(GL_BACK);
            gl.Enable(GL_CULL_FACE);
            break;
        case kCullFront:
            gl.CullFace(GL_FRONT);
            gl.Enable(GL_CULL_FACE);
            break;
        // Any mode other than back or front turns culling off. The face chosen earlier stays in
        // GL, and both cases above set it again before enabling.
        default:
            gl.Disable(GL_CULL_FACE);
            break;
        }
        m_State.cullMode = desc.cullMode;
    }
    const float factor = desc.slopeScaledDepthBias;
    const float units = static_cast<float>(desc.depthBias);
    // Returns from the whole method, so state added below this line would be skipped whenever the
    // offsets are unchanged.
    if (factor == m_State.polygonOffsetFactor && units == m_State.polygonOffsetUnits)
        return;
    gl.PolygonOffset(factor, units);
    // The fill offset is on when either value is nonzero: factor 0 with units 1 enables it, and
    // two zeros disable it.
    if (factor == 0.0f && units == 0.0f)
        gl.Disable(GL_POLYGON_OFFSET_FILL);
    else
        gl.Enable(GL_POLYGON_OFFSET_FILL);
    m_State.polygonOffsetFactor = factor;
    m_State.polygonOffsetUnits = units;
}

void GfxDeviceGLES::Clear(uint32_t flags, const float color[4], float depth, int stencil)
{
    // The clear has to hit the targets set last, and whether colour is cleared depends on the
    // target that becomes active here.
    ApplyPendingRenderTargets();
    GLESCallTable& gl = GLES();
    GLbitfield bits = 0;
    if ((flags & kGfxClearColor) != 0 && m_ActiveTargetTakesColor)
    {
        // glClear obeys the colour mask, so a partial mask would leave some channels with their
        // old contents.
        if (m_State.colorWriteMask != kColorWriteAll)
        {
            gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            m_State.colorWriteMask = kColorWriteAll;
            // The next blend state then applies in full, its mask included.
            m_State.blendState = nullptr;
        }
        gl.ClearColor(color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if ((flags & kGfxClearDepth) != 0)
    {
        // glClear also obeys the depth mask, so writes are switched on. The matching state object
        // is cached so that the next SetDepthState compares with what GL now holds and enables the
        // test again if it needs it.
        DepthStateDesc writeOnly;
        writeOnly.depthWrite = true;
        writeOnly.depthFunc = kFuncDisabled;
        m_State.depthState = CreateDepthState(writeOnly);
        gl.DepthFunc(GL_NEVER);
        gl.Disable(GL_DEPTH_TEST);
        gl.DepthMask(GL_TRUE);
        gl.ClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if ((flags & kGfxClearStencil) != 0)
    {
        gl.ClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    // The buffers are cleared in one call. If the only flag was colour and the target takes none,
    // the mask is 0 and nothing is cleared.
    gl.Clear(bits);
}

void GfxDeviceGLES::SetViewport(int x, int y, int width, int height)
{
    int* viewport = m_State.viewport;
    viewport[0] = x;
    viewport[1] = y;
    viewport[2] = width;
    viewport[3] = height;
    // While render targets are pending only the record changes, and no GL call is made.
    // GetViewport returns the new values either way.
    if (AreRenderTargetsApplied())
        GLES().Viewport(x, y, width, height);
}

void GfxDeviceGLES::GetViewport(int values[4])
{
    for (int i = 0; i < 4; ++i)
        values[i] = m_State.viewport[i];
}

void GfxDeviceGLES::SetScissorRect(int x, int y, int width, int height)
{
    GLESCallTable& gl = GLES();
    // The test is enabled at once, even while render targets are pending; only the rectangle waits
    // for them.
    if (m_State.scissorEnabled != 1)
    {
        gl.Enable(GL_SCISSOR_TEST);
        m_State.scissorEnabled = 1;
    }
    int* rect = m_State.scissorRect;
    rect[0] = x;
    rect[1] = y;
    rect[2] = width;
    rect[3] = height;
    if (AreRenderTargetsApplied())
        gl.Scissor(x, y, width, height);
}

void GfxDeviceGLES::DisableScissor()
{
    // Only a cached 0 skips the call, so a value that is neither 0 nor 1 still sends the disable.
    // The rectangle is kept.
    if (m_State.scissorEnabled == 0)
        return;
    GLES().Disable(GL_SCISSOR_TEST);
    m_State.scissorEnabled = 0;
}

void GfxDeviceGLES::GetScissorRect(int values[4])
{
    // Returns the last rectangle set, even when the scissor test has been disabled since.
    for (int i = 0; i < 4; ++i)
        values[i] = m_State.scissorRect[i];
}
