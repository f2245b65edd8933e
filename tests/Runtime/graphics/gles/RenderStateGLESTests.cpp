/*
 * Checks how the device turns blend, depth, stencil and raster descriptions into GL calls, and how
 * it clears and handles viewport and scissor. A description goes through a Create call that
 * returns a shared object, and the matching Set call compares that object with the state cache
 * before it sends anything. The recorder shows which calls were sent, cache() what the device
 * believes, and glGet or glIsEnabled what the driver holds. The cache carries over from one call
 * to the next, so the order of steps inside a test is part of its expectations. Tests also switch
 * global capabilities to force a path, and the fixture puts them back.
 */
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/gles/GraphicsCapabilitiesGLES.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace
{
// The token expected in glEnable when the alpha test goes through the QCOM extension.
constexpr GLenum kAlphaTestQCOM = 0x0BC0;

// Colour and alpha get the same factors and operation, so the expected BlendFuncSeparate calls
// repeat each pair. The write mask and the alpha test keep their defaults.
BlendStateDesc Blend(int src, int dst, int op = kBlendOpAdd)
{
    BlendStateDesc desc;
    desc.srcBlend = desc.srcBlendAlpha = src;
    desc.dstBlend = desc.dstBlendAlpha = dst;
    desc.blendOp = desc.blendOpAlpha = op;
    return desc;
}

DepthStateDesc Depth(bool write, int function)
{
    DepthStateDesc desc;
    desc.depthWrite = write;
    desc.depthFunc = function;
    return desc;
}

// The two offsets reach glPolygonOffset in the opposite order, slope first: a bias of 2 with slope
// 0 is expected as PolygonOffset(0.0, 2.0).
RasterStateDesc Raster(int cull, int bias, float slope)
{
    RasterStateDesc desc;
    desc.cullMode = cull;
    desc.depthBias = bias;
    desc.slopeScaledDepthBias = slope;
    return desc;
}

// Starts at zero, because a query that raises a GL error leaves the variable untouched.
GLint Integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// The device of the context's API, with the capabilities as the context
// reports them; a test may change them and they are restored afterwards.
class RenderStateTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        // Saved after the device exists, so that what its creation writes into the capabilities is
        // part of the copy.
        m_SavedCaps = GetGraphicsCaps();
    }

    void TearDown() override
    {
        // Without a device SetUp ended early and saved nothing; restoring then would overwrite the
        // global capabilities with defaults.
        if (m_Device)
            GetGraphicsCaps() = m_SavedCaps;
        m_Device.reset();
        ForgetGLExtensionString();
        // GL errors stay pending until they are read, so they are drained here and do not fail a
        // later test that expects none.
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }

    GfxDeviceGLES& device() { return *m_Device; }
    GLESStateCache& cache() { return m_Device->GetStateCache(); }
    bool IsES3() const { return GLESTestContext::API() == 3; }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    GraphicsCapabilities m_SavedCaps;
};

// State objects are shared by content, which lets the Set calls detect a repeat by comparing
// pointers. A lookup that took in padding bytes would give equal descriptions separate objects and
// defeat that.
TEST_F(RenderStateTest, EqualDescriptions_GiveOneObject_WhateverTheirPadding)
{
    // Two descriptions made over memory holding different garbage.
    alignas(StencilStateDesc) unsigned char first[sizeof(StencilStateDesc)];
    alignas(StencilStateDesc) unsigned char second[sizeof(StencilStateDesc)];
    std::memset(first, 0xAB, sizeof(first));
    std::memset(second, 0x5C, sizeof(second));
    StencilStateDesc* a = new (first) StencilStateDesc();
    StencilStateDesc* b = new (second) StencilStateDesc();
    a->stencilEnable = b->stencilEnable = true;
    a->stencilFuncFront = b->stencilFuncFront = kFuncEqual;
    // Padding a caller wrote after construction is ignored as well.
    std::memset(reinterpret_cast<unsigned char*>(b) + 3, 0x77, 1);
    const StencilStateObject* objectA = device().CreateStencilState(*a);
    EXPECT_EQ(device().CreateStencilState(*b), objectA);
    // The object already holds GL's own constants, translated when it was created.
    EXPECT_EQ(objectA->glFuncFront, static_cast<uint32_t>(GL_EQUAL));
    // The back side was not set, so this is the translated default.
    EXPECT_EQ(objectA->glPassBack, static_cast<uint32_t>(GL_KEEP));

    const BlendStateObject* alpha = device().CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha));
    EXPECT_EQ(device().CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha)), alpha);
    EXPECT_NE(device().CreateBlendState(Blend(kBlendOne, kBlendOne)), alpha);
    EXPECT_EQ(device().CreateDepthState(Depth(true, kFuncLess))->glFunc, static_cast<uint32_t>(GL_LESS));
    EXPECT_EQ(device().CreateRasterState(Raster(kCullOff, 1, 2.0f)),
              device().CreateRasterState(Raster(kCullOff, 1, 2.0f)));
    // The objects outlive a state reset.
    device().InvalidateState();
    // The same pointer again, so callers may keep state objects across a reset.
    EXPECT_EQ(device().CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha)), alpha);
}

TEST_F(RenderStateTest, SetBlendState_SendsOnlyWhatDiffers)
{
    const BlendStateObject* alpha = device().CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha));
    // Started after the object is created, so it records the Set calls alone.
    GLCallRecorder recorder;
    // Nothing has been set on this device yet, so the mask, factors, equation and enable are all
    // sent.
    device().SetBlendState(alpha, 0.5f);
    EXPECT_EQ(
        recorder.Calls(),
        (std::vector<std::string>{
            GLCall("ColorMask", 1, 1, 1, 1),
            GLCall("BlendFuncSeparate", GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA),
            GLCall("BlendEquationSeparate", GL_FUNC_ADD, GL_FUNC_ADD), GLCall("Enable", GL_BLEND)}));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // Asks the driver itself, which also shows that recorded calls still reach GL.
    EXPECT_EQ(Integer(GL_BLEND_SRC_RGB), GL_SRC_ALPHA);

    recorder.Clear();
    // The same object with the same reference is a repeat and sends nothing.
    device().SetBlendState(alpha, 0.5f);
    EXPECT_TRUE(recorder.Calls().empty());

    // Another object with the same equations changes only the factors.
    device().SetBlendState(device().CreateBlendState(Blend(kBlendOne, kBlendOne)), 0.5f);
    // The mask, the equation and the enabled blending already match, so they are not sent again.
    EXPECT_EQ(recorder.Calls(),
              (std::vector<std::string>{GLCall("BlendFuncSeparate", GL_ONE, GL_ONE, GL_ONE, GL_ONE)}));
}

// The alpha reference is not part of the state object. It is passed separately, so the same object
// with another reference must not be skipped as a repeat.
TEST_F(RenderStateTest, SetBlendState_WithANewReferenceRunsAgain)
{
    // Turned on whatever the driver supports; an error from an unknown token is drained in
    // TearDown.
    GetGraphicsCaps().hasAlphaTestQCOM = true;
    // One and zero leave the source unchanged, so blending stays off and the Enable counted below
    // belongs to the alpha test.
    BlendStateDesc desc = Blend(kBlendOne, kBlendZero);
    desc.alphaTest = kFuncGreater;
    const BlendStateObject* state = device().CreateBlendState(desc);
    GLCallRecorder recorder;
    device().SetBlendState(state, 0.5f);
    EXPECT_EQ(recorder.Count("Enable"), 1);
    recorder.Clear();
    device().SetBlendState(state, 0.5f);
    EXPECT_TRUE(recorder.Calls().empty());
    device().SetBlendState(state, 0.25f);
    // The alpha test is enabled again although it is already on: a changed reference sends this
    // part anew.
    EXPECT_EQ(recorder.CallsOf("Enable"), std::vector<std::string>{GLCall("Enable", kAlphaTestQCOM)});
    EXPECT_EQ(cache().alphaReference, 0.25f);
    EXPECT_EQ(cache().alphaFunction, kFuncGreater);
}

// With factors one and zero the result is the source itself. The device then switches blending off
// and ignores the requested operation.
TEST_F(RenderStateTest, NoBlendFactors_DisableBlendingAndSendNoEquation)
{
    // Puts blending on with the add equation first, so that there is something to switch off and
    // an equation to keep.
    device().SetBlendState(device().CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha)), 0.0f);
    GLCallRecorder recorder;
    device().SetBlendState(device().CreateBlendState(Blend(kBlendOne, kBlendZero, kBlendOpMax)), 0.0f);
    EXPECT_EQ(recorder.Calls(), std::vector<std::string>{GLCall("Disable", GL_BLEND)});
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    // The max operation was not sent, so the driver still has the equation of the state before.
    EXPECT_EQ(Integer(GL_BLEND_EQUATION_RGB), GL_FUNC_ADD);
}

// ES3 has min and max in its core, so the equation is sent there regardless of the capability. ES2
// has them through an extension alone, and without it the old equation stays.
TEST_F(RenderStateTest, MinWithoutTheMinMaxExtension_KeepsTheEquationsInEffectOnES2)
{
    GetGraphicsCaps().hasBlendMinMax = false;
    device().SetBlendState(device().CreateBlendState(Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha)), 0.0f);
    GLCallRecorder recorder;
    device().SetBlendState(device().CreateBlendState(Blend(kBlendOne, kBlendOne, kBlendOpMin)), 0.0f);
    if (IsES3())
    {
        EXPECT_EQ(recorder.Count("BlendEquationSeparate"), 1);
        EXPECT_EQ(Integer(GL_BLEND_EQUATION_RGB), GL_MIN);
    }
    else
    {
        EXPECT_EQ(recorder.Count("BlendEquationSeparate"), 0);
        EXPECT_EQ(Integer(GL_BLEND_EQUATION_RGB), GL_FUNC_ADD);
        // The cache must agree with the driver here. If it recorded min, a later state could be
        // compared with an equation that is not in effect.
        EXPECT_EQ(cache().blendOp, GL_FUNC_ADD);
    }
    // Just the equation is held back; the factors one and one still turn blending on.
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    // On ES2 without the extension, sending GL_MIN would have raised an invalid enum error.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// With the capability set, ES2 drops the alpha test for references up to 0.01: 0.01 and 0 disable
// it, while 0.011 and 0.5 keep it. ES3 keeps the function in each case.
TEST_F(RenderStateTest, AlphaTestNearZero_IsDroppedOnES2Only)
{
    GetGraphicsCaps().disableAlphaTestNearZero = true;
    BlendStateDesc desc;
    desc.alphaTest = kFuncGreater;
    const BlendStateObject* state = device().CreateBlendState(desc);
    struct Case
    {
        float reference;
        int es2Function;
    };
    const Case cases[] = {{0.01f, kFuncDisabled}, {0.011f, kFuncGreater}, {0.0f, kFuncDisabled}, {0.5f, kFuncGreater}};
    for (const Case& item : cases)
    {
        SCOPED_TRACE(item.reference);
        // The same object each time; the new reference is what makes the call run again.
        device().SetBlendState(state, item.reference);
        EXPECT_EQ(cache().alphaFunction, IsES3() ? kFuncGreater : item.es2Function);
        // The reference is stored as given even when the test itself was dropped.
        EXPECT_EQ(cache().alphaReference, item.reference);
    }
}

// The mask sent to GL is worked out from the description, the bound target and the API, so one
// state object can lead to different ColorMask calls.
TEST_F(RenderStateTest, ColorMask_FollowsTheTargetAndTheMultisampleWorkaround)
{
    BlendStateDesc desc = Blend(kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
    // Red and alpha alone, expected in GL as 1, 0, 0, 1.
    desc.renderTargetWriteMask = kColorWriteR | kColorWriteA;
    const BlendStateObject* state = device().CreateBlendState(desc);
    GLCallRecorder recorder;
    device().SetBlendState(state, 0.0f);
    EXPECT_EQ(recorder.CallsOf("ColorMask"), std::vector<std::string>{GLCall("ColorMask", 1, 0, 0, 1)});

    // A target without colour takes no colour writes.
    recorder.Clear();
    device().SetActiveColorTarget(false, 1);
    // Setting null in between makes the next call differ from the one before it, so the mask is
    // worked out anew for the changed target.
    device().SetBlendState(nullptr, 0.0f);
    device().SetBlendState(state, 0.0f);
    EXPECT_EQ(recorder.CallsOf("ColorMask"), std::vector<std::string>{GLCall("ColorMask", 0, 0, 0, 0)});

    // A partial mask while blending into a multisampled surface writes all channels on ES2.
    recorder.Clear();
    GetGraphicsCaps().needsColorMaskWorkaround = true;
    // Four samples make the surface multisampled. The state also blends and has a partial mask,
    // which completes the conditions for the workaround.
    device().SetActiveColorTarget(true, 4);
    device().SetBlendState(nullptr, 0.0f);
    device().SetBlendState(state, 0.0f);
    EXPECT_EQ(recorder.CallsOf("ColorMask"),
              std::vector<std::string>{IsES3() ? GLCall("ColorMask", 1, 0, 0, 1) : GLCall("ColorMask", 1, 1, 1, 1)});
}

// Stencil state is sent as a whole and not field by field. Null sends nothing, but makes the
// device forget the last object.
TEST_F(RenderStateTest, SetStencilState_NullThenTheSameObjectSendsEverything)
{
    StencilStateDesc desc;
    desc.stencilEnable = true;
    desc.readMask = 0x0F;
    desc.writeMask = 0xF0;
    desc.stencilFuncFront = kFuncEqual;
    desc.stencilPassOpFront = kStencilOpReplace;
    desc.stencilFuncBack = kFuncNotEqual;
    // Front and back get different functions and operations, so a mix-up of the two sides would
    // show in the calls.
    desc.stencilZFailOpBack = kStencilOpIncrWrap;
    const StencilStateObject* state = device().CreateStencilState(desc);
    GLCallRecorder recorder;
    device().SetStencilState(state, 3);
    // The reference 3 and the read mask 0x0F go into both StencilFuncSeparate calls. The write
    // mask 0xF0 is sent once for both sides.
    const std::vector<std::string> full = {GLCall("Enable", GL_STENCIL_TEST),
                                           GLCall("StencilFuncSeparate", GL_FRONT, GL_EQUAL, 3, 0x0F),
                                           GLCall("StencilOpSeparate", GL_FRONT, GL_KEEP, GL_KEEP, GL_REPLACE),
                                           GLCall("StencilFuncSeparate", GL_BACK, GL_NOTEQUAL, 3, 0x0F),
                                           GLCall("StencilOpSeparate", GL_BACK, GL_KEEP, GL_INCR_WRAP, GL_KEEP),
                                           GLCall("StencilMask", 0xF0)};
    // The list above holds for two-sided devices alone, so the test stops here on others.
    ASSERT_TRUE(GetGraphicsCaps().hasTwoSidedStencil);
    EXPECT_EQ(recorder.Calls(), full);
    EXPECT_EQ(Integer(GL_STENCIL_BACK_FUNC), GL_NOTEQUAL);

    recorder.Clear();
    device().SetStencilState(state, 3);
    EXPECT_TRUE(recorder.Calls().empty());
    // No GL call is made, so the driver keeps the old values although the device no longer
    // remembers the object.
    device().SetStencilState(nullptr, 3);
    EXPECT_TRUE(recorder.Calls().empty());
    device().SetStencilState(state, 3);
    // All six calls come again, even though the driver still holds these very values.
    EXPECT_EQ(recorder.Calls(), full);

    // One-sided devices set the front only.
    recorder.Clear();
    GetGraphicsCaps().hasTwoSidedStencil = false;
    // The new reference makes the call run without a null in between. The back function and
    // operation from the description are not sent.
    device().SetStencilState(state, 4);
    EXPECT_EQ(recorder.Calls(), (std::vector<std::string>{
                                    GLCall("Enable", GL_STENCIL_TEST), GLCall("StencilFunc", GL_EQUAL, 4, 0x0F),
                                    GLCall("StencilOp", GL_KEEP, GL_KEEP, GL_REPLACE), GLCall("StencilMask", 0xF0)}));
}

// Each step lists what changes against the step before it, so reordering or removing one alters
// the expected calls of the next. Equal descriptions share an object and send nothing. Disabling
// the test sends a single call, and enabling it again sends the function and the mask as well.
TEST_F(RenderStateTest, SetDepthState_ComparesWithTheObjectBefore)
{
    struct Step
    {
        DepthStateDesc desc;
        std::vector<std::string> calls;
    };
    // After the reset the depth test is off without writes.
    const Step steps[] = {
        {Depth(true, kFuncLEqual),
         {GLCall("Enable", GL_DEPTH_TEST), GLCall("DepthFunc", GL_LEQUAL), GLCall("DepthMask", 1)}},
        {Depth(true, kFuncLEqual), {}},
        {Depth(true, kFuncLess), {GLCall("DepthFunc", GL_LESS)}},
        {Depth(false, kFuncLess), {GLCall("DepthMask", 0)}},
        {Depth(false, kFuncDisabled), {GLCall("Disable", GL_DEPTH_TEST)}},
        {Depth(true, kFuncAlways),
         {GLCall("Enable", GL_DEPTH_TEST), GLCall("DepthFunc", GL_ALWAYS), GLCall("DepthMask", 1)}},
    };
    GLCallRecorder recorder;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(std::to_string(step.desc.depthFunc) + (step.desc.depthWrite ? " write" : " no write"));
        recorder.Clear();
        // Creation lies inside the recorded span too, so this also shows that making a state
        // object sends no GL calls.
        device().SetDepthState(device().CreateDepthState(step.desc));
        EXPECT_EQ(recorder.Calls(), step.calls);
    }
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_EQ(Integer(GL_DEPTH_FUNC), GL_ALWAYS);
}

// A change of culling is sent apart from a change of offset. The last step alters the offset
// alone, so no cull call appears in it.
TEST_F(RenderStateTest, SetRasterState_CullsAndOffsetsOnChange)
{
    struct Step
    {
        RasterStateDesc desc;
        std::vector<std::string> calls;
    };
    // The offset is enabled when either of its parts is nonzero: by the bias of 2 in the third
    // step and by the slope of -1.5 in the fourth. Going from back to front culling repeats the
    // enable although culling is already on.
    const Step steps[] = {
        {Raster(kCullBack, 0, 0.0f),
         {GLCall("CullFace", GL_BACK), GLCall("Enable", GL_CULL_FACE), GLCall("PolygonOffset", 0.0, 0.0),
          GLCall("Disable", GL_POLYGON_OFFSET_FILL)}},
        {Raster(kCullBack, 0, 0.0f), {}},
        {Raster(kCullFront, 2, 0.0f),
         {GLCall("CullFace", GL_FRONT), GLCall("Enable", GL_CULL_FACE), GLCall("PolygonOffset", 0.0, 2.0),
          GLCall("Enable", GL_POLYGON_OFFSET_FILL)}},
        {Raster(kCullOff, 0, -1.5f),
         {GLCall("Disable", GL_CULL_FACE), GLCall("PolygonOffset", -1.5, 0.0),
          GLCall("Enable", GL_POLYGON_OFFSET_FILL)}},
        {Raster(kCullOff, 0, 0.0f), {GLCall("PolygonOffset", 0.0, 0.0), GLCall("Disable", GL_POLYGON_OFFSET_FILL)}},
    };
    GLCallRecorder recorder;
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.desc.cullMode);
        recorder.Clear();
        device().SetRasterState(device().CreateRasterState(step.desc));
        EXPECT_EQ(recorder.Calls(), step.calls);
    }
    recorder.Clear();
    // Null sends nothing, so GL stays as the last step left it, with the offset disabled.
    device().SetRasterState(nullptr);
    EXPECT_TRUE(recorder.Calls().empty());
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
}

// A GL clear obeys the write masks, so the device has to open the depth or colour mask before it
// clears. These changes bypass the state objects, and the cache has to follow them for the next
// Set call to send the right things.
TEST_F(RenderStateTest, DepthOnlyClear_LeavesColourAloneAndDepthWritesOn)
{
    BlendStateDesc desc;
    desc.renderTargetWriteMask = kColorWriteR;
    const BlendStateObject* redOnly = device().CreateBlendState(desc);
    device().SetBlendState(redOnly, 0.0f);
    // Turns depth writes off, so that the clear has a closed mask to open.
    device().SetDepthState(device().CreateDepthState(Depth(false, kFuncLess)));
    const float color[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    GLCallRecorder recorder;
    device().Clear(kGfxClearDepth, color, 1.0f, 0);
    // The test is switched off and the mask opened before the clear. No colour call may appear
    // among them.
    EXPECT_EQ(recorder.Calls(),
              (std::vector<std::string>{GLCall("DepthFunc", GL_NEVER), GLCall("Disable", GL_DEPTH_TEST),
                                        GLCall("DepthMask", 1), GLCall("ClearDepthf", 1.0),
                                        GLCall("Clear", GL_DEPTH_BUFFER_BIT)}));
    EXPECT_EQ(cache().colorWriteMask, kColorWriteR);
    // Depth alone was cleared, so the blend state is still in effect and remembered.
    EXPECT_EQ(cache().blendState, redOnly);
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    // The clear does not put the old mask back: depth writes stay on although the last depth state
    // had them off.
    EXPECT_EQ(depthWrites, GL_TRUE);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));

    // A colour clear opens the mask and makes the next blend state apply in full.
    recorder.Clear();
    device().Clear(kGfxClearColor | kGfxClearStencil, color, 1.0f, 7);
    EXPECT_EQ(recorder.Calls(),
              (std::vector<std::string>{GLCall("ColorMask", 1, 1, 1, 1), GLCall("ClearColor", 0.0, 0.0, 0.0, 1.0),
                                        GLCall("ClearStencil", 7),
                                        GLCall("Clear", GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT)}));
    // The clear opened the colour mask behind the blend state's back. Forgetting the object keeps
    // the next Set from being skipped as a repeat.
    EXPECT_EQ(cache().blendState, nullptr);
    recorder.Clear();
    device().SetBlendState(redOnly, 0.0f);
    // Without the forgotten object the mask would have stayed open and this red-only state would
    // write all the channels.
    EXPECT_EQ(recorder.CallsOf("ColorMask"), std::vector<std::string>{GLCall("ColorMask", 1, 0, 0, 0)});

    // A target without colour drops the colour bit.
    recorder.Clear();
    device().SetActiveColorTarget(false, 1);
    device().Clear(kGfxClearColor, color, 1.0f, 0);
    // The clear is still issued, but with no bits. The colour mask and the clear colour are not
    // touched.
    EXPECT_EQ(recorder.Calls(), std::vector<std::string>{GLCall("Clear", 0)});
}

// A rectangle can change while the scissor is on without a second enable, and a second disable
// sends nothing.
TEST_F(RenderStateTest, ViewportAndScissor_AreStoredAndToggledOnce)
{
    GLCallRecorder recorder;
    device().SetViewport(1, 2, 30, 40);
    device().SetScissorRect(5, 6, 7, 8);
    device().SetScissorRect(1, 1, 2, 2);
    EXPECT_TRUE(device().IsScissorEnabled());
    device().DisableScissor();
    device().DisableScissor();
    EXPECT_FALSE(device().IsScissorEnabled());
    EXPECT_EQ(recorder.Calls(),
              (std::vector<std::string>{GLCall("Viewport", 1, 2, 30, 40), GLCall("Enable", GL_SCISSOR_TEST),
                                        GLCall("Scissor", 5, 6, 7, 8), GLCall("Scissor", 1, 1, 2, 2),
                                        GLCall("Disable", GL_SCISSOR_TEST)}));
    int values[4] = {};
    device().GetViewport(values);
    EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{1, 2, 30, 40}));
    // Disabling the scissor keeps the last rectangle, which can still be read back.
    device().GetScissorRect(values);
    EXPECT_EQ(std::vector<int>(values, values + 4), (std::vector<int>{1, 1, 2, 2}));
}

// Renders into an 8 by 8 renderbuffer of its own and reads it back, which shows that the clears
// work in the driver and not just in the recorded calls.
TEST_F(RenderStateTest, ColourClear_ReachesThePixels)
{
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // ES2 guarantees no 8-bit renderbuffer format in its core, so RGBA4 is used there. The colours
    // consist of zeros and ones, which four bits per channel hold exactly.
    glRenderbufferStorage(GL_RENDERBUFFER, IsES3() ? GL_RGBA8 : GL_RGBA4, 8, 8);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));

    device().SetViewport(0, 0, 8, 8);
    const float color[4] = {1.0f, 0.0f, 1.0f, 1.0f};
    device().Clear(kGfxClearColor, color, 1.0f, 0);
    // The scissor confines the second clear to one corner pixel.
    device().SetScissorRect(0, 0, 1, 1);
    const float green[4] = {0.0f, 1.0f, 0.0f, 1.0f};
    // A GL clear is limited by the scissor, so one pixel turns green and the other 63 stay
    // magenta.
    device().Clear(kGfxClearColor, green, 1.0f, 0);
    device().DisableScissor();

    // Four bytes per pixel, rows from the bottom up, so pixel (x, y) starts at (y * 8 + x) * 4.
    unsigned char pixels[8 * 8 * 4] = {};
    glReadPixels(0, 0, 8, 8, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    EXPECT_EQ(std::vector<int>(pixels, pixels + 4), (std::vector<int>{0, 255, 0, 255}));
    // Pixel (1, 0), the direct neighbour of the cleared corner, is already outside the scissor.
    EXPECT_EQ(std::vector<int>(pixels + 4, pixels + 8), (std::vector<int>{255, 0, 255, 255}));
    // Offset 252 = 63 * 4 is the last pixel, (7, 7), in the corner opposite the scissor.
    EXPECT_EQ(std::vector<int>(pixels + 252, pixels + 256), (std::vector<int>{255, 0, 255, 255}));

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &renderbuffer);
    glDeleteFramebuffers(1, &framebuffer);
}
} // namespace
