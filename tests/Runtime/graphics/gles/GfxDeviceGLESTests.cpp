/*
 * Drives a freshly created GLES device through its state setters and frame calls, and compares the
 * result with the state cache, the built-in shader values and the recorded GL calls. The fixture
 * creates the device through its factory and keeps the text printed meanwhile. Many tests change
 * the global capabilities after creation, which works because the device reads those values when
 * it is called. A recorder sees the calls made during its own lifetime, so the point where a test
 * creates it decides what is checked. Expected values differ between ES 2 and ES 3, and tests for
 * one API skip on the other.
 */
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/graphics/device/GfxDeviceSetup.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/VertexLightParams.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/gles/GraphicsCapabilitiesGLES.h"
#include "tests/Classes/support/ConsoleRecorder.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Tolerance for comparing matrix products, which may differ from the expected ones by rounding.
constexpr float kExact = 1e-6f;

// Elements 12 to 14 are the fourth column of a column-major matrix, where the translation is.
Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetIdentity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

// Scales the three axes and leaves element 15 at 1, so the matrix stays affine.
Matrix4x4f Scale(float s)
{
    Matrix4x4f m;
    m.SetIdentity();
    m[0] = m[5] = m[10] = s;
    return m;
}

// The device of the context's API, made fresh for each test through its factory.
class GfxDeviceGLESTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        // Has to exist before the device is created, or the creation lines are missed.
        ConsoleRecorder console;
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        m_CreationText = console.text();
    }

    // The capability override and the extension string are global and would carry over into the
    // next test's device.
    void TearDown() override
    {
        m_Device.reset();
        SetGraphicsCapabilitiesOverride(nullptr);
        ForgetGLExtensionString();
    }

    GfxDeviceGLES& device() { return *m_Device; }
    GLESStateCache& cache() { return m_Device->GetStateCache(); }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    std::string m_CreationText;
};

// Keeps the order in which the calls were sent, because the tests compare order as well as
// content.
std::vector<std::string> AttributeDisables(const GLCallRecorder& recorder)
{
    return recorder.CallsOf("DisableVertexAttribArray");
}

// The disables of the listed locations, then of every location from..to.
std::vector<std::string> Disables(std::vector<int> locations, int from = 1, int to = 0)
{
    // The default range 1 to 0 is empty, so just the listed locations remain. Disables({0, 2, 1},
    // 3, 15) gives 0, 2, 1 and then 3 up to 15.
    for (int location = from; location <= to; ++location)
        locations.push_back(location);
    std::vector<std::string> calls;
    for (int location : locations)
        calls.push_back(GLCall("DisableVertexAttribArray", location));
    return calls;
}
} // namespace

// Ties the printed lines to the reported renderer and the capability flag for the API in use, then
// checks the state of a device that has not begun a frame.
TEST_F(GfxDeviceGLESTest, Creation_PrintsItsLinesAndSetsTheRendererFields)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    EXPECT_NE(m_CreationText.find("Renderer: " + caps.rendererString + "\n"), std::string::npos);
    if (GLESTestContext::API() == 3)
    {
        EXPECT_NE(m_CreationText.find("Creating OpenGL ES 3.0 graphics device\n"), std::string::npos);
        EXPECT_EQ(device().GetRenderer(), kGfxRendererOpenGLES30);
        EXPECT_TRUE(caps.isGLES3Context);
    }
    else
    {
        EXPECT_NE(m_CreationText.find("Creating OpenGLES2.0 graphics device\n"), std::string::npos);
        EXPECT_EQ(device().GetRenderer(), kGfxRendererOpenGLES20);
        EXPECT_FALSE(caps.isGLES3Context);
    }
    // The capabilities come first, then the device.
    EXPECT_LT(m_CreationText.find("Renderer: "), m_CreationText.find("Creating "));
    EXPECT_TRUE(device().IsThreadable());
    EXPECT_TRUE(device().UsesBottomUpTextureCoords());
    EXPECT_FALSE(device().IsInsideFrame());
    EXPECT_EQ(GetCurrentGLESStateCache(), &cache());
    EXPECT_TRUE(device().PresentsAtFrameEnd());
    EXPECT_TRUE(device().IsValidState());

    // Destroying the device must also withdraw its state cache, or the global pointer would
    // dangle.
    m_Device.reset();
    EXPECT_EQ(GetCurrentGLESStateCache(), nullptr);
}

TEST_F(GfxDeviceGLESTest, InvalidateState_SendsTheResetCalls)
{
    GLCallRecorder recorder;
    device().InvalidateState();
    const std::vector<std::string> calls = recorder.Calls();
    const std::vector<std::string> others = {GLCall("FrontFace", GL_CW), GLCall("DepthFunc", GL_NEVER),
                                             GLCall("Disable", GL_DEPTH_TEST), GLCall("DepthMask", GL_FALSE)};
    // The attribute calls depend on the API, so they are taken out here and compared separately
    // below.
    std::vector<std::string> nonAttribute;
    for (const std::string& call : calls)
        if (call.rfind("DisableVertexAttribArray(", 0) != 0)
            nonAttribute.push_back(call);
    EXPECT_EQ(nonAttribute, others);
    // The front face comes before the attributes, the depth state after them.
    EXPECT_EQ(calls.front(), GLCall("FrontFace", GL_CW));
    // The depth state is the last three calls, so the first of them is third from the end.
    EXPECT_EQ(calls[calls.size() - 3], GLCall("DepthFunc", GL_NEVER));

    // ES 3 disables locations 0 to 10 in rising order. ES 2 starts with 0, 2, 1 and goes on with
    // the texture attributes from 3.
    if (GLESTestContext::API() == 3)
        EXPECT_EQ(AttributeDisables(recorder), Disables({}, 0, 10));
    else
        EXPECT_EQ(AttributeDisables(recorder), Disables({0, 2, 1}, 3, 15));
}

TEST_F(GfxDeviceGLESTest, InvalidateState_StopsTheTextureAttributesAtTheAttributeCount)
{
    SKIP_UNLESS_GLES_API(2);
    // Three locations are taken before the texture attributes start, so 6 attributes leave room
    // for 3 of the 8 units: locations 3, 4 and 5.
    GetGraphicsCaps().maxVertexAttribs = 6;
    GetGraphicsCaps().maxTexUnits = 8;
    GLCallRecorder recorder;
    device().InvalidateState();
    EXPECT_EQ(AttributeDisables(recorder), Disables({0, 2, 1, 3, 4, 5}));

    GetGraphicsCaps().maxVertexAttribs = 16;
    // Now the units are the limit: 2 units give locations 3 and 4, although 16 attributes would
    // allow more.
    GetGraphicsCaps().maxTexUnits = 2;
    // Drops the first reset's calls, which would otherwise be counted again.
    recorder.Clear();
    device().InvalidateState();
    EXPECT_EQ(AttributeDisables(recorder), Disables({0, 2, 1, 3, 4}));
}

// Values that differ from the reset state are written first, so a field the reset forgets is
// noticed.
TEST_F(GfxDeviceGLESTest, InvalidateState_ResetsTheCacheAndTheFixedFunctionValues)
{
    BuiltinShaderParamValues& values = device().GetBuiltinParamValues();
    values.vectors[kShaderVecFFMatDiffuse] = Vector4f(0.2f, 0.2f, 0.2f, 0.2f);
    values.vectors[kShaderVecFFFogParams] = Vector4f(5, 5, 5, 5);
    // Seven slots past the first colour, to show that the reset covers more than the start of the
    // array.
    values.vectors[kShaderVecFFTextureEnvColor0 + 7] = Vector4f(3, 3, 3, 3);
    values.vectors[kShaderVecFFColor] = Vector4f(0, 0, 0, 0);
    cache().blendEnabled = 1;
    cache().viewport[2] = 640;
    cache().scissorEnabled = 1;
    cache().programName = 12;
    cache().lightTypes[2] = 0;
    cache().activeTextureUnit = 3;
    cache().materialShininess = 12.0f;

    device().InvalidateState();

    // The material slots are consecutive and are set to one, as is the constant colour. The slots
    // checked after them are set to zero.
    for (int slot = kShaderVecFFMatEmission; slot <= kShaderVecFFMatShininess; ++slot)
        EXPECT_EQ(values.vectors[slot], Vector4f(1, 1, 1, 1)) << slot;
    EXPECT_EQ(values.vectors[kShaderVecFFColor], Vector4f(1, 1, 1, 1));
    for (int slot : {int(kShaderVecFFAlphaTestRef), int(kShaderVecFFFogColor), int(kShaderVecFFFogParams),
                     int(kShaderVecFFTextureEnvColor0), kShaderVecFFTextureEnvColor0 + 7})
        EXPECT_EQ(values.vectors[slot], Vector4f(0, 0, 0, 0)) << slot;
    // No real setting is -1, so the cache cannot match a later request by accident and hold back a
    // call that GL needs.
    EXPECT_EQ(cache().blendEnabled, -1);
    EXPECT_EQ(cache().viewport[2], 0);
    EXPECT_EQ(cache().scissorEnabled, -1);
    EXPECT_EQ(cache().programName, -1);
    EXPECT_EQ(cache().lightTypes[2], 1);
    EXPECT_EQ(cache().activeTextureUnit, -1);
    EXPECT_FLOAT_EQ(cache().materialShininess, -1.0f);
    EXPECT_FLOAT_EQ(cache().polygonOffsetFactor, -1000.0f);
    // Marks the transforms as changed, so products derived from them are computed afresh.
    EXPECT_EQ(cache().transformDirty, uint32_t(kAllTransformsDirty));
    EXPECT_EQ(device().GetFogParams().fogMode, kFogUnknown);
    EXPECT_FLOAT_EQ(device().GetFogParams().density, -1.0f);
}

TEST_F(GfxDeviceGLESTest, CapabilityOverride_AppliesBeforeTheDeviceIsBuilt)
{
    // The old device goes first, since the override takes effect when the next one is created.
    m_Device.reset();
    SetGraphicsCapabilitiesOverride([](GraphicsCapabilities& caps) {
        caps.maxVertexAttribs = 4;
        caps.maxTexUnits = 1;
    });
    // Creation itself resets the GL state, so the recorder is started before it to catch the
    // disables.
    GLCallRecorder recorder;
    ConsoleRecorder quiet;
    m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
    // Four attributes and one texture unit: both APIs reach locations 0 to 3, ES 2 in its own
    // order with 3 as the one texture attribute.
    if (GLESTestContext::API() == 3)
        EXPECT_EQ(AttributeDisables(recorder), Disables({0, 1, 2, 3}));
    else
        EXPECT_EQ(AttributeDisables(recorder), Disables({0, 2, 1, 3}));
    EXPECT_EQ(GetGraphicsCaps().maxVertexAttribs, 4);
}

// Follows the matrices through the setters: the projection is stored at once, the view matrix
// brings the combined product up to date, and the world-view product is computed on request.
TEST_F(GfxDeviceGLESTest, Transforms_FollowTheViewAndKeepTheirDirtyBits)
{
    BuiltinShaderParamValues& values = device().GetBuiltinParamValues();
    const Matrix4x4f projection = Scale(2.0f);
    const Matrix4x4f view = Translation(0, 0, -5);
    const Matrix4x4f world = Translation(1, 2, 3);

    device().SetProjectionMatrix(projection);
    EXPECT_EQ(values.matrices[kShaderMatProj][0], 2.0f);
    // View-projection waits for the next view matrix.
    EXPECT_EQ(values.matrices[kShaderMatViewProj][0], 0.0f);
    EXPECT_EQ(device().GetProjectionMatrix()[0], 2.0f);
    EXPECT_EQ(device().GetDeviceProjectionMatrix()[0], 2.0f);

    // Set before the view matrix on purpose: SetViewMatrix puts the world matrix back to identity,
    // so a world matrix has to be set after the view.
    device().SetWorldMatrix(world);
    device().SetViewMatrix(view);
    Matrix4x4f identity;
    identity.SetIdentity();
    EXPECT_TRUE(CompareApproximately(device().GetWorldMatrix(), identity, kExact));
    EXPECT_TRUE(CompareApproximately(device().GetViewMatrix(), view, kExact));
    Matrix4x4f viewProjection;
    // The projection is the left operand, so a point is moved by the view first.
    MultiplyMatrices4x4(projection, view, viewProjection);
    EXPECT_TRUE(CompareApproximately(values.matrices[kShaderMatViewProj], viewProjection, kExact));

    device().SetWorldMatrix(world);
    Matrix4x4f worldView;
    device().GetWorldViewMatrix(worldView);
    Matrix4x4f expected;
    // View on the left, world on the right: the translations add up to (1, 2, -2).
    MultiplyMatrices4x4(view, world, expected);
    EXPECT_TRUE(CompareApproximately(worldView, expected, kExact));

    // Without a new world or view matrix the product is not computed again.
    values.matrices[kShaderMatView] = Translation(100, 0, 0);
    // The view slot was overwritten without its setter, so no dirty bit is set. A fresh product
    // would show the shift of 100.
    device().GetWorldViewMatrix(worldView);
    EXPECT_TRUE(CompareApproximately(worldView, expected, kExact));
    // The first GetWorldViewMatrix cleared both bits; leaving them set would repeat the
    // multiplication on each request.
    EXPECT_EQ(cache().transformDirty & (kWorldMatrixDirty | kViewMatrixDirty), 0u);
}

// The winding follows two switches, the transform's mirroring and the user's mode. Neither gives
// GL_CW, one gives GL_CCW, and both together give GL_CW again.
TEST_F(GfxDeviceGLESTest, FrontFace_IsSentOnlyWhenTheWindingChanges)
{
    GLCallRecorder recorder;
    // The winding stays as creation left it, so the new normalization value is stored without a GL
    // call.
    device().SetNormalizationBackface(1, false);
    EXPECT_EQ(recorder.Count("FrontFace"), 0);
    EXPECT_EQ(cache().normalization, 1);

    // Both types count as mirrored, so the second call finds the winding already set and one
    // FrontFace is sent.
    device().SetWorldMatrixAndType(Translation(0, 0, 0), 5);
    device().SetWorldMatrixAndType(Translation(0, 0, 0), 4);
    EXPECT_EQ(recorder.CallsOf("FrontFace"), std::vector<std::string>{GLCall("FrontFace", GL_CCW)});

    // Mirrored rendering on top of a mirrored transform winds the usual way again.
    device().SetUserBackfaceMode(true);
    // Repeating the same mode must not add a call.
    device().SetUserBackfaceMode(true);
    EXPECT_EQ(recorder.CallsOf("FrontFace"),
              (std::vector<std::string>{GLCall("FrontFace", GL_CCW), GLCall("FrontFace", GL_CW)}));
    // The transform is no longer mirrored but the user mode still is, so one switch remains and
    // the winding goes back to GL_CCW.
    device().SetNormalizationBackface(2, false);
    EXPECT_EQ(recorder.CallsOf("FrontFace").back(), GLCall("FrontFace", GL_CCW));
}

// These setters accept their arguments and drop them: the getters still answer false and GL hears
// nothing, even with a null surface.
TEST_F(GfxDeviceGLESTest, IgnoredOperations_SendNothing)
{
    GLCallRecorder recorder;
    device().SetInvertProjectionMatrix(true);
    device().SetSRGBWrite(true);
    device().SetUserRenderMode(true);
    device().SetSurfaceHint(nullptr, 1, 2);
    EXPECT_FALSE(device().GetInvertProjectionMatrix());
    EXPECT_FALSE(device().GetSRGBWrite());
    EXPECT_FALSE(device().GetUserRenderMode());
    EXPECT_TRUE(recorder.Calls().empty());
}

TEST_F(GfxDeviceGLESTest, FinishRendering_WaitsForTheGPU)
{
    GLCallRecorder recorder;
    device().FinishRendering();
    // Compares the whole list, so one Finish and nothing besides it is allowed.
    EXPECT_EQ(recorder.Calls(), std::vector<std::string>{GLCall("Finish")});
}

TEST_F(GfxDeviceGLESTest, GetNativeTexturePointer_AnswersFromTheRegistry)
{
    // An unregistered texture id gives 0 rather than a failure.
    EXPECT_EQ(device().GetNativeTexturePointer(77001), 0u);
    device().SetNativeTexture(77001, 42);
    EXPECT_EQ(device().GetNativeTexturePointer(77001), 42u);
}

TEST_F(GfxDeviceGLESTest, ExternalRendering_ForgetsTheCacheAfterwards)
{
    cache().blendEnabled = 1;
    GLCallRecorder recorder;
    device().BeforeExternalRendering();
    // Dirtied a second time because the call before may already have reset it. The check below
    // then speaks for AfterExternalRendering alone.
    cache().blendEnabled = 1;
    device().AfterExternalRendering();
    EXPECT_EQ(cache().blendEnabled, -1);
    // A state reset sends one FrontFace, so two of them show that the state is reset both before
    // and after the external rendering.
    EXPECT_EQ(recorder.Count("FrontFace"), 2);
}

// Also covers the default render texture formats, which are looked up in the capabilities.
TEST_F(GfxDeviceGLESTest, GLES20Frame_BeginsAndEndsWithoutGLCalls)
{
    SKIP_UNLESS_GLES_API(2);
    GLCallRecorder recorder;
    // The frame only marks the back buffer pending and to be cleared: it is
    // bound (and cleared) by the first draw, clear or read.
    device().BeginFrame();
    EXPECT_TRUE(device().IsInsideFrame());
    EXPECT_TRUE(recorder.Calls().empty());
    device().EndFrame();
    EXPECT_FALSE(device().IsInsideFrame());
    EXPECT_EQ(recorder.Count("BindFramebuffer") + recorder.Count("Clear"), 0);
    EXPECT_EQ(device().GetDefaultRTFormat(), kRTFormatARGB32);
    EXPECT_EQ(device().GetDefaultHDRRTFormat(), kRTFormatARGBHalf);
    // The HDR format is chosen on request: once the half-float format is marked unsupported, the
    // next query falls back to the ordinary one.
    GetGraphicsCaps().supportsRenderTextureFormat[kRTFormatARGBHalf] = false;
    EXPECT_EQ(device().GetDefaultHDRRTFormat(), kRTFormatARGB32);
}

TEST_F(GfxDeviceGLESTest, GLES30BeginFrame_ClearsEverythingAndRestoresTheViewport)
{
    SKIP_UNLESS_GLES_API(3);
    // Written straight into the cache, which is where BeginFrame takes the viewport that it
    // restores.
    cache().viewport[0] = 1;
    cache().viewport[1] = 2;
    cache().viewport[2] = 30;
    cache().viewport[3] = 40;
    GLCallRecorder recorder;
    device().BeginFrame();
    EXPECT_TRUE(device().IsInsideFrame());
    // The large viewport is temporary. The last call puts back 1, 2, 30, 40, and the cache must
    // not keep the temporary size.
    EXPECT_EQ(recorder.Calls(),
              (std::vector<std::string>{GLCall("Viewport", 0, 0, 4096, 4096), GLCall("ClearColor", 0.0, 0.0, 0.0, 1.0),
                                        GLCall("ClearStencil", 0), GLCall("ClearDepthf", 1.0),
                                        GLCall("Clear", GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT |
                                                            GL_STENCIL_BUFFER_BIT),
                                        GLCall("Viewport", 1, 2, 30, 40)}));
    EXPECT_EQ(cache().viewport[2], 30);

    // With the scissor test on, it is off for the clear and on again afterwards.
    cache().scissorEnabled = 1;
    // The count below is for the second frame: the six calls from before plus one Disable in front
    // and one Enable at the end make 8.
    recorder.Clear();
    device().BeginFrame();
    const std::vector<std::string> calls = recorder.Calls();
    ASSERT_EQ(calls.size(), 8u);
    EXPECT_EQ(calls.front(), GLCall("Disable", GL_SCISSOR_TEST));
    EXPECT_EQ(calls.back(), GLCall("Enable", GL_SCISSOR_TEST));
    // The cache has to say "on" again, since GL has the scissor test enabled when BeginFrame
    // returns.
    EXPECT_EQ(cache().scissorEnabled, 1);
}

TEST_F(GfxDeviceGLESTest, GLES30BeginFrame_WithoutClearOnActivate_SendsNothing)
{
    SKIP_UNLESS_GLES_API(3);
    // Changed after the device was made and still obeyed, so the flag is read at the start of the
    // frame.
    GetGraphicsCaps().clearRenderTargetsOnActivate = false;
    GLCallRecorder recorder;
    device().BeginFrame();
    EXPECT_TRUE(recorder.Calls().empty());
    // The end of the frame drops the back buffer's depth.
    device().EndFrame();
    EXPECT_EQ(recorder.Count("InvalidateFramebuffer"), 1);
    EXPECT_FALSE(device().IsInsideFrame());
}

// Checks with a pixel, not a recorded call, that the clear reaches whichever framebuffer is bound
// when the frame begins.
TEST_F(GfxDeviceGLESTest, GLES30BeginFrame_ClearsTheBoundTargetToOpaqueBlack)
{
    SKIP_UNLESS_GLES_API(3);
    GLuint framebuffer = 0;
    GLuint color = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &color);
    glBindRenderbuffer(GL_RENDERBUFFER, color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, 8, 8);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    // Reading from an incomplete framebuffer is a GL error, and the pixel checks would then mean
    // nothing.
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), GLenum(GL_FRAMEBUFFER_COMPLETE));
    // Earlier tests may have left the scissor test on in the shared context.
    glDisable(GL_SCISSOR_TEST);
    // Red first, so that black afterwards can only come from BeginFrame.
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    device().BeginFrame();
    unsigned char pixel[4] = {};
    // One pixel well inside the 8 by 8 target. Alpha must be 255, since the clear colour is
    // opaque.
    glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[2], 0);
    EXPECT_EQ(pixel[3], 255);

    // The context is shared with later tests, so the binding and the objects must not be left
    // behind.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &color);
}

TEST_F(GfxDeviceGLESTest, InitializeGfxDevice_InstallsTheDeviceAndDecidesShadows)
{
    GfxDeviceGLES* made = m_Device.get();
    // The factory hands out the device the fixture already owns. The fixture remains the owner,
    // and the raw pointer is used for comparison.
    ASSERT_TRUE(InitializeGfxDevice(GetGfxDevicePlatform(), [made]() -> GfxDevice* { return made; }));
    EXPECT_EQ(&GetGfxDevice(), made);
    // Both of the driver's contexts can render shadows.
    EXPECT_TRUE(GetGraphicsCaps().hasShadows);
    // The global shader values must be the device's own object, not a copy, or values written
    // through one would be missed by the other.
    EXPECT_EQ(&GetBuiltinShaderParamValues(), &made->GetBuiltinParamValues());
    // Destroying the device also uninstalls it, so no global pointer to it is left.
    m_Device.reset();
    EXPECT_FALSE(IsGfxDevice());
}

// Ambient, specular and emission get alpha 1 whatever is passed in, while diffuse keeps its own
// alpha of 0.25.
TEST_F(GfxDeviceGLESTest, Material_KeepsDiffuseAlphaAndScalesTheClampedShininess)
{
    const float ambient[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float diffuse[4] = {0.5f, 0.6f, 0.7f, 0.25f};
    const float specular[4] = {0.9f, 0.8f, 0.7f, 0.0f};
    const float emissive[4] = {0.3f, 0.2f, 0.1f, 0.5f};
    struct Case
    {
        float shininess;
        float stored;
    };
    // Shininess is clamped to 0..1 and multiplied by 128: 2 becomes 1 and gives 128, -0.5 becomes
    // 0, and 0.25 gives 32.
    for (const Case& c : {Case{2.0f, 128.0f}, Case{-0.5f, 0.0f}, Case{0.25f, 32.0f}})
    {
        device().SetMaterial(ambient, diffuse, specular, emissive, c.shininess);
        EXPECT_EQ(cache().materialShininess, c.stored) << c.shininess;
    }
    EXPECT_EQ(cache().materialAmbient, Vector4f(0.1f, 0.2f, 0.3f, 1.0f));
    EXPECT_EQ(cache().materialDiffuse, Vector4f(0.5f, 0.6f, 0.7f, 0.25f));
    EXPECT_EQ(cache().materialSpecular, Vector4f(0.9f, 0.8f, 0.7f, 1.0f));
    EXPECT_EQ(cache().materialEmission, Vector4f(0.3f, 0.2f, 0.1f, 1.0f));

    const float color[4] = {0.5f, 0.25f, 1.0f, 0.75f};
    device().SetColor(color);
    EXPECT_EQ(cache().constantColor, Vector4f(0.5f, 0.25f, 1.0f, 0.75f));
    // Unlike the material's ambient colour, the scene's keeps its alpha. It is stored in the cache
    // and in the shader values, and the two have to agree.
    device().SetAmbient(color);
    EXPECT_EQ(cache().ambientLight, Vector4f(0.5f, 0.25f, 1.0f, 0.75f));
    EXPECT_EQ(device().GetBuiltinParamValues().vectors[kShaderVecLightModelAmbient],
              Vector4f(0.5f, 0.25f, 1.0f, 0.75f));

    device().SetFFLighting(true, true, 2);
    EXPECT_TRUE(cache().lightingEnabled);
    EXPECT_TRUE(cache().separateSpecular);
    EXPECT_EQ(cache().colorMaterial, 2);
}

// Lights from the given index on are cleared, and the index also becomes the number of active
// lights, up to the maximum.
TEST_F(GfxDeviceGLESTest, Lights_AreCountedClearedAndTypedUpToFour)
{
    GetGraphicsCaps().maxLights = 4;
    Vector4f* vectors = device().GetBuiltinParamValues().vectors;
    const Vector4f lit(1.0f, 1.0f, 1.0f, 1.0f);
    const Vector4f off(0.0f, 0.0f, 0.0f, 0.0f);
    // A cleared light's position is not all zero: its third component is 1.
    const Vector4f down(0.0f, 0.0f, 1.0f, 0.0f);

    struct Case
    {
        int firstIndex;
        int active;
        int firstCleared;
    };
    // Index 2 keeps lights 0 and 1 and clears 2 and 3. Index 6 is cut to the maximum of 4, so no
    // light is cleared.
    for (const Case& c : {Case{0, 0, 0}, Case{2, 2, 2}, Case{6, 4, 4}})
    {
        // Filled again for each case, because the case before has cleared some of the slots.
        for (int i = 0; i < 4; ++i)
            vectors[kShaderVecLightColor0 + i] = vectors[kShaderVecLightPosition0 + i] = lit;
        device().DisableLights(c.firstIndex);
        EXPECT_EQ(cache().activeLights, c.active) << c.firstIndex;
        for (int i = 0; i < 4; ++i)
        {
            const bool cleared = i >= c.firstCleared;
            EXPECT_EQ(vectors[kShaderVecLightColor0 + i], cleared ? off : lit) << c.firstIndex << " light " << i;
            EXPECT_EQ(vectors[kShaderVecLightPosition0 + i], cleared ? down : lit) << c.firstIndex << " light " << i;
        }
    }

    device().SetViewMatrix(Translation(0, 0, 0));
    // The empty braces zero the members that are not set below.
    GfxVertexLight light{};
    light.position = Vector4f(0.0f, 1.0f, 0.0f, 0.0f);
    light.color = Vector4f(0.5f, 0.5f, 0.5f, 1.0f);
    light.range = 10.0f;
    light.type = kLightPoint;
    device().SetLight(1, light);
    EXPECT_EQ(cache().lightTypes[1], kLightPoint);
    // Just tells the light from a cleared one; the exact stored colour is not checked here.
    EXPECT_NE(vectors[kShaderVecLightColor0 + 1], off);

    // Beyond the fixed-function program's four lights nothing changes.
    const Vector4f before[2] = {vectors[kShaderVecLightColor0 + 5], vectors[kShaderVecLightPosition0 + 5]};
    device().SetLight(5, light);
    // The type is still what the device's reset gave it, not the point type passed in.
    EXPECT_EQ(cache().lightTypes[5], kLightDirectional);
    EXPECT_EQ(vectors[kShaderVecLightColor0 + 5], before[0]);
    EXPECT_EQ(vectors[kShaderVecLightPosition0 + 5], before[1]);
}

TEST_F(GfxDeviceGLESTest, Fog_IsCopiedAndSwitchedOffOnce)
{
    GfxFogParams fog;
    fog.fogMode = kFogLinear;
    fog.color = Vector4f(0.25f, 0.5f, 0.75f, 1.0f);
    fog.start = 10.0f;
    fog.end = 20.0f;
    fog.density = 0.3f;
    device().EnableFog(fog);
    EXPECT_EQ(device().GetFogParams().fogMode, kFogLinear);
    EXPECT_EQ(device().GetFogParams().color, fog.color);
    EXPECT_EQ(device().GetFogParams().end, 20.0f);

    // Sets the mode and the density; the start distance is kept.
    device().DisableFog();
    EXPECT_EQ(device().GetFogParams().fogMode, kFogDisabled);
    EXPECT_EQ(device().GetFogParams().density, 0.0f);
    EXPECT_EQ(device().GetFogParams().start, 10.0f);
    // With fog already off the record is left as it is.
    fog.fogMode = kFogDisabled;
    fog.density = 0.7f;
    // The record is stored as given even though its mode says disabled. DisableFog then finds fog
    // already off and returns without zeroing the density, so 0.7 survives.
    device().EnableFog(fog);
    device().DisableFog();
    EXPECT_EQ(device().GetFogParams().density, 0.7f);
}

// Three attributes are set aside besides one for each stage, and the sum must stay below the
// maximum. With 8 attributes, 4 + 3 = 7 is accepted and 5 + 3 = 8 is refused.
TEST_F(GfxDeviceGLESTest, TextureCombiners_MustLeaveRoomForPositionNormalAndColour)
{
    GetGraphicsCaps().maxVertexAttribs = 8;
    TextureCombinerStage stages[6];
    struct Case
    {
        int stageCount;
        bool made;
    };
    // Zero stages are valid and still give an object; null is the answer for too many.
    for (const Case& c : {Case{6, false}, Case{5, false}, Case{4, true}, Case{0, true}})
    {
        TextureCombiners* combiners = device().CreateTextureCombiners(c.stageCount, stages);
        EXPECT_EQ(combiners != nullptr, c.made) << c.stageCount;
        if (combiners == nullptr)
            continue;
        EXPECT_EQ(combiners->stageCount, c.stageCount);
        // The stages are not copied: the object points at the caller's array, which must therefore
        // outlive it.
        EXPECT_EQ(combiners->stages, stages);
        // Takes the pointer by reference and sets it to null, so the caller is not left with a
        // dangling one.
        device().DeleteTextureCombiners(combiners);
        EXPECT_EQ(combiners, nullptr);
    }
}
