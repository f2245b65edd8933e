// A camera's image filters and the blits they draw with, on the OpenGL ES
// device of the context (as Mesa comes, and forced to OpenGL ES 2.0: "es2.").

#include "Runtime/Rendering/ImageFilters.h"
#include "Runtime/PlatformIOS/ScreenManager.h"
#include "Runtime/Rendering/LowerResBlit.h"
#include "Runtime/Rendering/RenderLoop.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/textures/LowerResBlitTexture.h"
#include "tests/Runtime/Rendering/RenderPathsGLESFixture.h"
#include "tests/support/LogCapture.h"

#include <map>
#include <vector>

namespace
{
// out = source * _Scale + _Offset.
std::string ScaleOffsetShaderText()
{
    const std::string body = std::string(FullScreenQuadVertexText()) + R"(#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform mediump vec4 _Scale;
uniform mediump vec4 _Offset;
void main() { gl_FragColor = texture2D(_MainTex, uv) * _Scale + _Offset; }
#endif
)";
    const std::string api = GLESTestContext::API() == 3 ? "!!GLES3\n" : "!!GLES\n";
    return R"(Shader "Test/ScaleOffset" { Properties { _MainTex ("", 2D) = "white" {} _Scale ("", Vector) = (1, 1, 1, 1)
        _Offset ("", Vector) = (0, 0, 0, 0) } SubShader { Pass { ZTest Always Cull Off ZWrite Off
        Program "vp" { SubProgram { ")" +
           api + body + R"(" } } } } })";
}

// Three passes whose result depends on their order: write 0.5, add 0.25, halve.
std::string ThreePassShaderText()
{
    const auto pass = [](const char* blend, const char* value)
    {
        const std::string api = GLESTestContext::API() == 3 ? "!!GLES3\n" : "!!GLES\n";
        return std::string("Pass { ZTest Always Cull Off ZWrite Off ") + blend + " Program \"vp\" { SubProgram { \"" +
               api +
               "#ifdef VERTEX\nattribute highp vec4 _glesVertex;\nuniform highp mat4 glstate_matrix_mvp;\n"
               "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n#endif\n"
               "#ifdef FRAGMENT\nvoid main() { gl_FragColor = vec4(" +
               value + "); }\n#endif\n\" } } } ";
    };
    return "Shader \"Test/ThreePasses\" { SubShader { " + pass("Blend One Zero", "0.5, 0.5, 0.5, 1.0") +
           pass("Blend One One", "0.25, 0.25, 0.25, 0.0") + pass("Blend DstColor Zero", "0.5, 0.5, 0.5, 1.0") +
           "} }";
}

struct FilterStep
{
    Behaviour* behaviour;
    RenderTexture* source;
    RenderTexture* destination;
    int sourceFormat;
    int destinationFormat;
    int takenTextures;
};
std::vector<FilterStep> gFilterSteps;
std::map<const Behaviour*, Material*> gFilterMaterials;

// Records the step and blits through the behaviour's scale-and-offset material.
void RecordingFilter(Behaviour& behaviour, RenderTexture* source, RenderTexture* destination)
{
    gFilterSteps.push_back({&behaviour, source, destination, source != nullptr ? source->GetColorFormat() : -1,
                            destination != nullptr ? destination->GetColorFormat() : -1,
                            GetRenderTextureTempPool()->GetTakenCount()});
    ImageFilters::Blit(source, destination, gFilterMaterials[&behaviour], -1, true);
}

class ImageFiltersGLESTest : public RenderPathsGLESTest
{
protected:
    void SetUp() override
    {
        RenderPathsGLESTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        gFilterSteps.clear();
        gFilterMaterials.clear();
        m_ScaleOffset = NewSupportedShader(ScaleOffsetShaderText());
        m_Camera = &AddCamera(Vector3f(0, 0, -3), Camera::kRenderPathForward, ColorRGBAf(0.4f, 0.4f, 0.4f, 1.0f));
    }

    // A behaviour on the camera's game object, after the components already
    // there: a light, a flare layer, then a light probe group, as a game
    // object holds one of each.
    Behaviour& AddFilterBehaviour(const Vector4f& scale, const Vector4f& offset)
    {
        GameObject& gameObject = *m_Camera->GetGameObject();
        Behaviour& behaviour = m_FilterBehaviours == 0   ? static_cast<Behaviour&>(Add<Light>(gameObject))
                               : m_FilterBehaviours == 1 ? static_cast<Behaviour&>(Add<FlareLayer>(gameObject))
                                                         : static_cast<Behaviour&>(Add<LightProbeGroup>(gameObject));
        ++m_FilterBehaviours;
        Material* material = Material::CreateMaterial(m_ScaleOffset, 0);
        material->SetColor(Prismal::FastPropertyName("_Scale").index, ColorRGBAf(scale.x, scale.y, scale.z, scale.w));
        material->SetColor(Prismal::FastPropertyName("_Offset").index,
                           ColorRGBAf(offset.x, offset.y, offset.z, offset.w));
        gFilterMaterials[&behaviour] = material;
        return behaviour;
    }

    void AddFilter(Behaviour& behaviour, bool transformsToLDR = false, bool opaque = false)
    {
        ImageFilter filter;
        filter.behaviour = &behaviour;
        filter.callback = &RecordingFilter;
        filter.transformsToLDR = transformsToLDR;
        filter.opaque = opaque;
        m_Camera->GetRenderLoop().imageFilters.AddImageFilter(filter);
    }

    int CentreRed() { return At(ReadTarget(), kSize / 2, kSize / 2)[0]; }

    Shader* m_ScaleOffset = nullptr;
    Camera* m_Camera = nullptr;
    int m_FilterBehaviours = 0;
};

const Vector4f kHalve(0.5f, 0.5f, 0.5f, 1.0f);
const Vector4f kDouble(2.0f, 2.0f, 2.0f, 1.0f);
const Vector4f kKeep(1.0f, 1.0f, 1.0f, 1.0f);
const Vector4f kNone(0.0f, 0.0f, 0.0f, 0.0f);
const Vector4f kAddQuarter(0.25f, 0.25f, 0.25f, 0.0f);

TEST_F(ImageFiltersGLESTest, FinalFiltersRunInComponentOrderThroughTwoTemporaryTexturesIntoTheTarget)
{
    Behaviour& halve = AddFilterBehaviour(kHalve, kNone);
    Behaviour& addQuarter = AddFilterBehaviour(kKeep, kAddQuarter);
    Behaviour& twice = AddFilterBehaviour(kDouble, kNone);
    // Added out of order: they still run as their components stand.
    AddFilter(twice);
    AddFilter(halve);
    AddFilter(addQuarter);
    RenderFrame();

    ASSERT_EQ(gFilterSteps.size(), 3u);
    EXPECT_EQ(gFilterSteps[0].behaviour, &halve);
    EXPECT_EQ(gFilterSteps[1].behaviour, &addQuarter);
    EXPECT_EQ(gFilterSteps[2].behaviour, &twice);
    // temp -> temp -> target, each step reading what the one before wrote,
    // the two temporary textures taking turns.
    for (size_t i = 1; i < gFilterSteps.size(); ++i)
        EXPECT_EQ(gFilterSteps[i].source, gFilterSteps[i - 1].destination) << i;
    EXPECT_NE(gFilterSteps[0].destination, m_Target);
    EXPECT_NE(gFilterSteps[0].destination, gFilterSteps[0].source);
    EXPECT_EQ(gFilterSteps[1].destination, gFilterSteps[0].source);
    EXPECT_EQ(gFilterSteps[2].destination, m_Target);
    // ((0.4 / 2) + 0.25) * 2 = 0.9; any other order gives another value.
    EXPECT_NEAR(CentreRed(), Byte(0.9f), 2);
    EXPECT_EQ(GetRenderTextureTempPool()->GetTakenCount(), 0);
}

TEST_F(ImageFiltersGLESTest, AFilterAddedForAnEqualComponentIndexRunsAfterTheEarlierOne)
{
    Behaviour& first = AddFilterBehaviour(kHalve, kNone);
    AddFilter(first);
    ImageFilter second;
    second.behaviour = &first;
    second.callback = [](Behaviour& behaviour, RenderTexture* source, RenderTexture* destination)
    {
        gFilterSteps.push_back({nullptr, source, destination, 0, 0, 0});
        ImageFilters::Blit(source, destination, gFilterMaterials[&behaviour], -1, true);
    };
    m_Camera->GetRenderLoop().imageFilters.AddImageFilter(second);
    RenderFrame();
    ASSERT_EQ(gFilterSteps.size(), 2u);
    EXPECT_EQ(gFilterSteps[0].behaviour, &first);
    EXPECT_EQ(gFilterSteps[1].behaviour, nullptr);
    EXPECT_NEAR(CentreRed(), Byte(0.1f), 2);

    // Removing takes out every entry of the behaviour and that callback only.
    m_Camera->GetRenderLoop().imageFilters.RemoveImageFilter(&first, &RecordingFilter);
    gFilterSteps.clear();
    RenderFrame();
    ASSERT_EQ(gFilterSteps.size(), 1u);
    EXPECT_EQ(gFilterSteps[0].behaviour, nullptr);
}

// A script may take filters off the camera while its own runs: the run goes
// on over the list it started with, copying the picture through where a
// filter is gone.
Behaviour* gFilterToRemove = nullptr;
ImageFilters* gFiltersOfTheRun = nullptr;
void RemovingFilter(Behaviour& behaviour, RenderTexture* source, RenderTexture* destination)
{
    RecordingFilter(behaviour, source, destination);
    gFiltersOfTheRun->RemoveImageFilter(gFilterToRemove, &RecordingFilter);
}

TEST_F(ImageFiltersGLESTest, AFilterTakenOffDuringTheRunIsCopiedThroughInItsPlace)
{
    Behaviour& halve = AddFilterBehaviour(kHalve, kNone);
    Behaviour& addQuarter = AddFilterBehaviour(kKeep, kAddQuarter);
    Behaviour& twice = AddFilterBehaviour(kDouble, kNone);
    ImageFilters& filters = m_Camera->GetRenderLoop().imageFilters;
    ImageFilter removing;
    removing.behaviour = &halve;
    removing.callback = &RemovingFilter;
    filters.AddImageFilter(removing);
    AddFilter(addQuarter);
    AddFilter(twice);
    gFilterToRemove = &addQuarter;
    gFiltersOfTheRun = &filters;
    RenderFrame();

    ASSERT_EQ(gFilterSteps.size(), 2u);
    EXPECT_EQ(gFilterSteps[0].behaviour, &halve);
    EXPECT_EQ(gFilterSteps[1].behaviour, &twice);
    // (0.4 / 2) * 2: the quarter never added, the three steps still chained.
    EXPECT_NEAR(CentreRed(), Byte(0.4f), 2);
    EXPECT_EQ(filters.GetFinalFilters().size(), 2u);
    EXPECT_EQ(GetRenderTextureTempPool()->GetTakenCount(), 0);
}

TEST_F(ImageFiltersGLESTest, AnHDRChainContinuesInLDRAfterAFilterThatTransformsToLDR)
{
    m_Camera->SetHDR(true);
    ASSERT_TRUE(m_Camera->CalculateUsingHDR()) << "the device renders into HDR textures";
    const int hdr = int(m_Device->GetDefaultHDRRTFormat());
    const int ldr = int(m_Device->GetDefaultRTFormat());
    AddFilter(AddFilterBehaviour(kHalve, kNone));
    AddFilter(AddFilterBehaviour(kKeep, kAddQuarter), true);
    AddFilter(AddFilterBehaviour(kDouble, kNone));
    RenderFrame();

    ASSERT_EQ(gFilterSteps.size(), 3u);
    const struct
    {
        int source, destination;
    } formats[] = {{hdr, hdr}, {hdr, ldr}, {ldr, m_Target->GetColorFormat()}};
    for (size_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(gFilterSteps[i].sourceFormat, formats[i].source);
        EXPECT_EQ(gFilterSteps[i].destinationFormat, formats[i].destination);
    }
    // After the LDR filter its HDR source went back to the pool: the last
    // step runs with one texture fewer taken than the one before.
    EXPECT_EQ(gFilterSteps[2].takenTextures, gFilterSteps[1].takenTextures - 1);
    EXPECT_NEAR(CentreRed(), Byte(0.9f), 2);
    EXPECT_EQ(GetRenderTextureTempPool()->GetTakenCount(), 0);
}

TEST_F(ImageFiltersGLESTest, OpaqueFiltersRunBeforeTheFinalOnesIntoTheSecondTexture)
{
    Behaviour& opaque = AddFilterBehaviour(kHalve, kNone);
    Behaviour& final = AddFilterBehaviour(kKeep, kAddQuarter);
    AddFilter(final);
    AddFilter(opaque, false, true);
    RenderFrame();
    ASSERT_EQ(gFilterSteps.size(), 2u);
    EXPECT_EQ(gFilterSteps[0].behaviour, &opaque);
    EXPECT_EQ(gFilterSteps[1].behaviour, &final);
    EXPECT_NE(gFilterSteps[0].destination, m_Target);
    EXPECT_EQ(gFilterSteps[1].source, gFilterSteps[0].destination);
    EXPECT_EQ(gFilterSteps[1].destination, m_Target);
    EXPECT_NEAR(CentreRed(), Byte(0.45f), 2);
}

TEST_F(ImageFiltersGLESTest, WithoutNonPowerOfTwoTargetsFiltersAreSkippedAndTheErrorLoggedOnce)
{
    AddFilter(AddFilterBehaviour(kHalve, kNone));
    GetGraphicsCaps().npotRenderTextureSupport = 0;
    LogCapture log;
    RenderFrame();
    RenderFrame();
    EXPECT_TRUE(gFilterSteps.empty());
    EXPECT_EQ(log.CountOf("can't use image filters (npot-RT are not supported or RT are disabled completely)"), 1);
}

TEST_F(ImageFiltersGLESTest, ABlitDrawsEveryPassInOrderForPassMinusOneAndNothingForAnInvalidPass)
{
    Material* material = Material::CreateMaterial(NewSupportedShader(ThreePassShaderText()), 0);
    const struct
    {
        int pass;
        float expected;
        int errors;
    } cases[] = {
        // (0.5 + 0.25) * 0.5: the three passes, in their order.
        {-1, 0.375f, 0},
        {1, 0.25f, 0},
        {3, 0.0f, 1},
        {-2, 0.0f, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.pass);
        RenderTexture::SetActive(m_Target);
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(kGfxClearColor, black, 1.0f, 0);
        LogCapture log;
        ImageFilters::Blit(nullptr, m_Target, material, c.pass, true);
        EXPECT_NEAR(CentreRed(), Byte(c.expected), 2);
        EXPECT_EQ(log.CountOf("Invalid pass number for Graphics.Blit"), c.errors);
    }
}

TEST_F(ImageFiltersGLESTest, BlitCopyKeepsASourceUprightOnADeviceWithBottomUpTextureCoordinates)
{
    ASSERT_TRUE(m_Device->UsesBottomUpTextureCoords());
    // A source red in its lower half and green in its upper half.
    RenderTexture* source = NewDepthRenderTexture(world, kSize);
    RenderTexture::SetActive(source);
    const float red[4] = {1, 0, 0, 1};
    m_Device->Clear(kGfxClearColor, red, 1.0f, 0);
    m_Device->SetScissorRect(0, kSize / 2, kSize, kSize / 2);
    const float green[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearColor, green, 1.0f, 0);
    m_Device->DisableScissor();

    // Asking for a negative vertical texel size changes nothing here: the
    // texture keeps a positive one and the copy is not flipped.
    for (const bool positive : {true, false})
    {
        SCOPED_TRACE(positive);
        source->SetVerticalTexelSizeSign(positive);
        EXPECT_GT(source->GetTexelSizeY(), 0.0f);
        RenderTexture::SetActive(m_Target);
        const float black[4] = {0, 0, 0, 1};
        m_Device->Clear(kGfxClearColor, black, 1.0f, 0);
        ImageFilters::BlitCopy(source, m_Target);
        const auto pixels = ReadTarget();
        EXPECT_EQ(At(pixels, kSize / 2, 4), (Pixel{255, 0, 0, 255}));
        EXPECT_EQ(At(pixels, kSize / 2, kSize - 4), (Pixel{0, 255, 0, 255}));
    }
}
// A frame rendered below the window's resolution reaches the whole back
// buffer: a 2 x 2 image, red below and green above with a blue top-right
// pixel, fills the 64 x 64 buffer upright and unmirrored, and the render
// manager's window and the viewport are put back afterwards.
TEST_F(ImageFiltersGLESTest, LowerResTarget_IsCopiedUprightOverTheWholeBackBuffer)
{
    InstallLowerResBlitTextureFactory();
    ASSERT_NE(InitScreenManager(), nullptr);
    const unsigned char image[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255};
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, image);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    m_Device->InvalidateState();

    // The target stands for the window's drawable, which the display binds
    // as the back buffer before the copy (inside a frame here: a frame the
    // copy began itself would bind the context's own buffer, which a context
    // without a window lacks).
    RenderTexture::SetActive(m_Target);
    m_Device->BeginFrame();
    RenderTexture::SetActive(m_Target);
    GetRenderManager().SetWindowRect(Rectf(0, 0, 20, 10));
    m_Device->SetViewport(1, 2, 20, 10);

    BlitLowerResTargetToBackBuffer(texture, 2, 2, kSize, kSize);
    m_Device->EndFrame();
    int viewport[4];
    m_Device->GetViewport(viewport);
    const Rectf window = GetRenderManager().GetWindowRect();
    LowerResBlitTexture* blit = GetScreenManagerPtr()->GetLowerResBlitTexture();
    EXPECT_EQ(blit->GetSourceWidth(), 2);
    EXPECT_EQ(blit->GetTexelSizeY(), 0.5f);

    const auto pixels = ReadTarget();
    EXPECT_EQ(At(pixels, 4, 4), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(pixels, kSize - 4, 4), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(pixels, 4, kSize - 4), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(pixels, kSize - 4, kSize - 4), (Pixel{0, 0, 255, 255}));
    EXPECT_EQ((std::vector<int>(viewport, viewport + 4)), (std::vector<int>{1, 2, 20, 10}));
    EXPECT_EQ(window.width, 20.0f);
    EXPECT_EQ(window.height, 10.0f);

    ForgetTextureID(blit->GetTextureID());
    glDeleteTextures(1, &texture);
    ReleaseScreenManager();
    SetLowerResBlitTextureFactory(nullptr);
}
} // namespace
