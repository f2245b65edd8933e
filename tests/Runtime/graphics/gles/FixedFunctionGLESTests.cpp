/*
 * Checks the shaders generated for fixed-function drawing in three steps. Text tests build a state
 * key by hand and compare the generated GLSL; a builder test condenses a state cache into such a
 * key without a device; draw tests run the whole path on a live context, from device state through
 * key and program cache to pixels read back. The capabilities and the program caches are global,
 * so the fixtures restore or clear them around each test. In the draw tests state is set first,
 * then BeforeDrawCall prepares the program, and only then is geometry drawn.
 */
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/device/VertexLightParams.h"
#include "Runtime/graphics/gles/FixedFunctionProgramGLES.h"
#include "Runtime/graphics/gles/FixedFunctionStateGLES.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
// Combiner words: source A at bits 16-17, the operation at 8-15, scale at 24-31.
constexpr uint32_t kScale1 = 1u << 24;
constexpr uint32_t kSourceATexture = 1u << 16;
// The low bits select source B, and zero there means the result of the previous stage. The word is
// 0x01010100: scale 1, source A the texture, operation 1 a multiplication.
constexpr uint32_t kMultiplyTextureByPrevious = kScale1 | kSourceATexture | (1u << 8);
constexpr uint32_t kReplaceTexture = kScale1 | kSourceATexture;
constexpr uint32_t kDot3TextureWithPrevious = kScale1 | kSourceATexture | (6u << 8);

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// A key as the builder leaves it for an unlit draw with no stages.
FixedFunctionStateGLES PlainKey()
{
    FixedFunctionStateGLES key;
    // Unused combiner words and light types are all ones in a built key, so the fill comes first
    // and the fields whose idle value is zero are cleared after it. A texGen left at -1 would
    // differ from the 0 that the builder writes for unused stages.
    std::memset(&key, 0xFF, sizeof(key));
    for (int32_t& texGen : key.texGen)
        texGen = 0;
    key.cubeMask = 0;
    key.flags = 0;
    key.texCoordBits = 0;
    key.stageCount = 0;
    key.lightCount = 0;
    key.fogMode = 0;
    key.alphaFunc = 0;
    return key;
}

// Returns the line for stage 0 alone, so the cases can compare it whole, indentation included.
std::string Combiner(uint32_t word, int target)
{
    std::ostringstream out;
    GenerateFFCombiner(out, 0, word, target);
    return out.str();
}

// The capabilities stay as a test leaves them only for that test.
class FixedFunctionTextTest : public ::testing::Test
{
protected:
    // The capabilities are one global object that the tests write to directly. The copy taken here
    // is put back in TearDown, even after a failed assertion.
    void SetUp() override { m_Saved = GetGraphicsCaps(); }
    void TearDown() override { GetGraphicsCaps() = m_Saved; }
    GraphicsCapabilities m_Saved;
};

TEST_F(FixedFunctionTextTest, UnlitDrawWithoutStagesHasTheShortestTexts)
{
    GetGraphicsCaps().isGLES3Context = false;
    const FixedFunctionStateGLES key = PlainKey();
    // The whole text is compared, so a change of spacing or declaration order fails here as well.
    // The normal is declared even though an unlit draw does not read it. Version 200 writes no
    // version line.
    EXPECT_EQ(GenerateFFVertexShader(key, 200), "    uniform highp mat4 glstate_matrix_mvp;\n"
                                                "attribute highp vec4 _glesVertex;\n"
                                                "attribute mediump vec3 _glesNormal;\n"
                                                "attribute lowp vec4 _glesColor;\n"
                                                "varying lowp vec4 v_color;\n"
                                                "\nvoid main()\n"
                                                "{\n"
                                                "    gl_Position = glstate_matrix_mvp * _glesVertex;\n"
                                                "    vec4 vertexColor = _glesColor;\n"
                                                "    v_color = vertexColor;\n"
                                                "}\n");
    EXPECT_EQ(GenerateFFFragmentShader(key, 200), "varying lowp vec4 v_color;\n"
                                                  "\nvoid main()\n"
                                                  "{\n"
                                                  "    lowp vec4 color = v_color;\n"
                                                  "    gl_FragColor = color;\n"
                                                  "}\n");
}

TEST_F(FixedFunctionTextTest, Version300KeepsTheMatricesInUniformBlocks)
{
    GetGraphicsCaps().isGLES3Context = true;
    FixedFunctionStateGLES key = PlainKey();
    key.stageCount = 1;
    // Each stage has two bits here: the low one asks for a texture matrix, the high one for a
    // projective lookup. The value 1 gives stage 0 a matrix and leaves its coordinate a vec2.
    key.texCoordBits = 1;
    key.colorCombiner[0] = key.alphaCombiner[0] = kReplaceTexture;
    const std::string vertex = GenerateFFVertexShader(key, 300);
    // A version line must be the very first text of a shader, so the search is anchored at
    // position 0 instead of accepting a match further down.
    EXPECT_EQ(vertex.rfind("#version 300 es\nuniform _ffTransform {\n     highp mat4 glstate_matrix_mvp;\n};\n", 0),
              0u);
    EXPECT_NE(vertex.find("uniform _ffUVTransform {\n     highp mat4 glstate_matrix_texture0;\n};\n"),
              std::string::npos);
    EXPECT_NE(vertex.find("in highp vec4 _glesMultiTexCoord0;\nout mediump vec2 v_texCoord0;\n"), std::string::npos);
    const std::string fragment = GenerateFFFragmentShader(key, 300);
    EXPECT_EQ(fragment.rfind("#version 300 es\nin lowp vec4 v_color;\n", 0), 0u);
    EXPECT_NE(fragment.find("out lowp vec4 _glesFragColor;\n"), std::string::npos);
    // In GLSL a variable comes into scope after its initializer, so the call on the right still
    // reaches the built-in texture function despite the equal name.
    EXPECT_NE(fragment.find("        lowp vec4 texture = texture(u_sampler0, v_texCoord0);\n"), std::string::npos);
    EXPECT_NE(fragment.find("    _glesFragColor = color;\n"), std::string::npos);
}

TEST_F(FixedFunctionTextTest, CombinerLines)
{
    struct Case
    {
        uint32_t word;
        int target;
        std::string line;
    };
    // The target decides the swizzle: the same multiply word gives .rgba or .a. The signed
    // addition reads as operation 3, operand modifier 3 in bits 2 and up, and source 2. Bit 15
    // marks an interpolation, with source B as the first argument of mix and source A as the
    // second. The dot product assigns all four components whatever the colour target, which is why
    // its alpha line is empty.
    const Case cases[] = {
        {kMultiplyTextureByPrevious, kFFCombineRGBA, "        color = (texture).rgba * (prev).rgba;\n"},
        {kMultiplyTextureByPrevious, kFFCombineAlpha, "        color.a = (texture).a * (prev).a;\n"},
        {(2u << 24) | kSourceATexture | (1u << 8), kFFCombineRGBA,
         "        color = (texture).rgba * (prev).rgba * float(2.0);\n"},
        // Source B the constant colour with one minus alpha, added signed.
        {kScale1 | kSourceATexture | (3u << 8) | (3u << 2) | 2u, kFFCombineRGB,
         "        color.rgb = ((texture).rgb + (vec4(1.0) - _glesTextureEnvColor0).aaa - vec3(0.5));\n"},
        // Interpolate the vertex colour and the texture by the texture's alpha.
        {kScale1 | kSourceATexture | (1u << 15) | (1u << 8) | 3u, kFFCombineRGBA,
         "        color = mix((v_color).rgba, (texture).rgba, (texture).a);\n"},
        {kDot3TextureWithPrevious, kFFCombineRGB,
         "        color = vec4(vec3(4.0 * dot((texture).rgb - vec3(0.5), (prev).rgb - vec3(0.5))), (texture).a);\n"},
        // An alpha line of a dot product writes nothing.
        {kDot3TextureWithPrevious, kFFCombineAlpha, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Combiner(c.word, c.target), c.line) << std::hex << c.word;

    LogCapture log;
    // An unknown operation does not stop generation: the stage becomes opaque white, the shader
    // stays valid, and the error is logged once.
    EXPECT_EQ(Combiner(kScale1 | kSourceATexture | (9u << 8), kFFCombineRGBA), "        color = vec4(1.0);\n");
    EXPECT_EQ(log.CountOf("Error: Unsupported combiner operation 9\n"), 1);
}

TEST_F(FixedFunctionTextTest, DifferentColourAndAlphaWordsWriteTwoLines)
{
    GetGraphicsCaps().isGLES3Context = false;
    FixedFunctionStateGLES key = PlainKey();
    key.stageCount = 1;
    // With equal words one line covers all four components; different words give a colour line and
    // an alpha line. The dot product also writes alpha, so the alpha line has to come second to
    // replace it.
    key.colorCombiner[0] = kDot3TextureWithPrevious;
    key.alphaCombiner[0] = kMultiplyTextureByPrevious;
    const std::string fragment = GenerateFFFragmentShader(key, 200);
    EXPECT_NE(fragment.find("        color = vec4(vec3(4.0 * dot("), std::string::npos);
    EXPECT_NE(fragment.find("        color.a = (texture).a * (prev).a;\n"), std::string::npos);
    EXPECT_NE(fragment.find("        lowp vec4 texture = texture2D(u_sampler0, v_texCoord0);\n"), std::string::npos);
    // The constant colour is declared for the stage although neither of the two words reads it.
    EXPECT_NE(fragment.find("uniform lowp vec4 _glesTextureEnvColor0;\n"), std::string::npos);
}

TEST_F(FixedFunctionTextTest, AlphaTestRejectsWithTheOppositeComparison)
{
    GetGraphicsCaps().isGLES3Context = false;
    // The key holds the comparison that lets a fragment pass, while the shader tests for the one
    // that discards it. Function 5 passes on greater, so the text discards on <=.
    const std::pair<int, std::string> cases[] = {
        {2, ">="}, {3, "!="}, {4, ">"}, {5, "<="}, {6, "=="}, {7, "<"},
    };
    for (const auto& [function, comparison] : cases)
    {
        FixedFunctionStateGLES key = PlainKey();
        key.alphaFunc = static_cast<uint8_t>(function);
        const std::string fragment = GenerateFFFragmentShader(key, 200);
        EXPECT_NE(fragment.find("uniform lowp float _glesAlphaTestReference;\n"), std::string::npos);
        // The colour is written before the test, and the search string spans both statements to
        // fix that order.
        EXPECT_NE(fragment.find("    gl_FragColor = color;\n    if (color.a " + comparison +
                                "_glesAlphaTestReference)\n        discard;\n}\n"),
                  std::string::npos)
            << function;
    }
    FixedFunctionStateGLES never = PlainKey();
    // Function 1 passes nothing, so the discard has no condition. Function 8, below, passes
    // everything and needs neither the test nor its reference uniform.
    never.alphaFunc = 1;
    EXPECT_NE(GenerateFFFragmentShader(never, 200).find("    gl_FragColor = color;\n        discard;\n}\n"),
              std::string::npos);
    FixedFunctionStateGLES always = PlainKey();
    always.alphaFunc = 8;
    EXPECT_EQ(GenerateFFFragmentShader(always, 200).find("_glesAlphaTestReference"), std::string::npos);
}

TEST_F(FixedFunctionTextTest, OnlyFourLightsAreLitAndTheEyePositionFollowsTheirTypes)
{
    GetGraphicsCaps().isGLES3Context = false;
    FixedFunctionStateGLES key = PlainKey();
    key.flags = kFFLighting | kFFAllLightsDirectional;
    key.lightCount = 5;
    // Each light takes four bits, light 0 the lowest. Here five lights of type 1, directional, are
    // followed by unused entries of F.
    key.lightTypes = 0xFFF11111u;
    std::string vertex = GenerateFFVertexShader(key, 200);
    EXPECT_NE(vertex.find("LightSourceParameters light3;"), std::string::npos);
    EXPECT_EQ(vertex.find("LightSourceParameters light4;"), std::string::npos);
    // Directional lights need only the normal, so no eye-space position is computed.
    EXPECT_EQ(vertex.find("eyePosition  ="), std::string::npos);
    EXPECT_NE(vertex.find("    color += computeDirLight(light0, eyeNormal, vertexColor);\n"), std::string::npos);

    // The fifth light is a point light: it gets no code, but the eye position is declared.
    key.flags = kFFLighting;
    // Read from the lowest four bits: light 0 is a spot light, lights 1 to 3 are directional and
    // light 4 is a point light. The flag for all lights directional is therefore left out above.
    key.lightTypes = 0xFFF21110u;
    vertex = GenerateFFVertexShader(key, 200);
    EXPECT_NE(vertex.find("    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n"),
              std::string::npos);
    EXPECT_NE(vertex.find("    color += computeSpotLight(light0, eyePosition, eyeNormal, vertexColor);\n"),
              std::string::npos);
    EXPECT_EQ(vertex.find("LightSourceParameters light4;"), std::string::npos);
}

// The builder on a plain state cache (no device or context needed).
TEST_F(FixedFunctionTextTest, BuilderCondensesTheStateCache)
{
    GetGraphicsCaps().hasAlphaTestQCOM = false;
    GLESStateCache cache;
    cache.Reset();
    cache.lightingEnabled = true;
    cache.separateSpecular = true;
    cache.colorMaterial = 2;
    cache.activeLights = 2;
    cache.lightTypes[0] = kLightDirectional;
    cache.lightTypes[1] = kLightPoint;
    cache.textureUnitsInUse = 2;
    SetTextureUnitTexGen(cache.textureUnits[0], kTexGenNone);
    cache.textureUnits[0].colorCombiner = 7;
    cache.textureUnits[0].alphaCombiner = 8;
    cache.textureUnits[1].dimension = Prismal::kTexDimCube;
    SetTextureUnitTexGen(cache.textureUnits[1], kTexGenCubeReflect);
    cache.textureUnits[1].projectiveMatrix = true;
    cache.alphaFunction = 5;
    SetCurrentPrimitiveType(cache, 5);

    FixedFunctionStateGLES key;
    // The second argument is the fog mode; -1 stands for none and becomes 0 in the key.
    BuildFixedFunctionStateGLES(cache, -1, key);
    EXPECT_EQ(key.lightCount, 2);
    // Light 0 is directional, 1, and light 1 is a point light, 2, which gives 0x21 in the low
    // byte. The other six entries stay F.
    EXPECT_EQ(key.lightTypes, 0xFFFFFF21u);
    // The point light keeps the flag for all lights directional out, and the primitive type set
    // above brings in kFFPoints.
    EXPECT_EQ(key.flags, kFFLighting | kFFSeparateSpecular | kFFColorMaterialAmbientDiffuse | kFFPoints);
    EXPECT_EQ(key.stageCount, 2);
    EXPECT_EQ(key.cubeMask, 2);
    // Unit 1 owns bits 2 and 3. Generated coordinates need its matrix and the projective matrix
    // sets the other bit, so 4 + 8 = 0xC; unit 0 has neither and adds nothing.
    EXPECT_EQ(key.texCoordBits, 0xCu);
    EXPECT_EQ(key.texGen[1], kTexGenCubeReflect);
    EXPECT_EQ(key.texGen[2], 0);
    EXPECT_EQ(key.colorCombiner[0], 7u);
    // Only two units are in use, so the word of the third keeps the fill value. Leftovers of idle
    // units would otherwise make equal states look different.
    EXPECT_EQ(key.colorCombiner[2], 0xFFFFFFFFu);
    EXPECT_EQ(key.fogMode, 0);
    EXPECT_EQ(key.alphaFunc, 5);

    // A hardware alpha test, and the values that test nothing, emulate none.
    GetGraphicsCaps().hasAlphaTestQCOM = true;
    // The same key object is filled again, so the builder has to overwrite every field that an
    // earlier call set.
    BuildFixedFunctionStateGLES(cache, 2, key);
    EXPECT_EQ(key.alphaFunc, 0);
    EXPECT_EQ(key.fogMode, 2);
    GetGraphicsCaps().hasAlphaTestQCOM = false;
    // Here 8 always passes, and 0 and -1 count as no test. All three map to 0, so they share one
    // program and add no discard.
    for (int8_t function : {int8_t(0), int8_t(8), int8_t(-1)})
    {
        cache.alphaFunction = function;
        BuildFixedFunctionStateGLES(cache, 0, key);
        EXPECT_EQ(key.alphaFunc, 0) << int(function);
    }

    // Without lighting nothing about lights enters the key.
    cache.lightingEnabled = false;
    BuildFixedFunctionStateGLES(cache, 0, key);
    EXPECT_EQ(key.lightCount, 0);
    EXPECT_EQ(key.lightTypes, 0xFFFFFFFFu);
    // Separate specular and colour material are still set in the cache but are dropped with
    // lighting off, so unlit draws do not split into variants that generate the same text.
    EXPECT_EQ(key.flags, kFFPoints);

    LogCapture log;
    cache.lightingEnabled = true;
    cache.colorMaterial = 7;
    BuildFixedFunctionStateGLES(cache, 0, key);
    EXPECT_EQ(log.CountOf("Unsupported color material mode"), 1);
}

// Generated programs on the context, through the real device.
class FixedFunctionDrawTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        // When the base class skips the test no device is made, and TearDown takes the empty
        // pointer as its sign to return at once.
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        // The device is also published globally here and withdrawn in TearDown before it is
        // destroyed, so that the global pointer does not outlive it. The caches are cleared at
        // both ends because they are global and would otherwise carry programs from one test into
        // the next.
        SetGfxDevice(m_Device.get());
        caches().Clear();
    }

    void TearDown() override
    {
        if (!m_Device)
            return;
        caches().Clear();
        for (int id : m_TextureIDs)
        {
            // The GL name must be looked up before ForgetTextureID, which drops the link between
            // the ID and that name.
            const GLuint name = static_cast<GLuint>(FindRegisteredNativeTexture(id));
            glDeleteTextures(1, &name);
            ForgetTextureID(id);
        }
        if (m_Framebuffer != 0)
        {
            // The default framebuffer is bound again before the test's own framebuffer and its
            // texture are deleted.
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            glDeleteFramebuffers(1, &m_Framebuffer);
            glDeleteTextures(1, &m_Target);
        }
        if (m_Combiners)
            m_Device->DeleteTextureCombiners(m_Combiners);
        SetGfxDevice(nullptr);
        m_Device.reset();
        ForgetGLExtensionString();
    }

    bool IsES3() const { return GLESTestContext::API() == 3; }
    int Version() const { return IsES3() ? 300 : 200; }
    GfxDeviceGLES& device() { return *m_Device; }
    // There is one set of caches for each API version. Tests go through this accessor so that
    // their counts refer to the set the device uses.
    FixedFunctionCachesGLES& caches() { return GetFixedFunctionCachesGLES(IsES3()); }

    // Fixed function: no program from the shader runtime.
    void UseFixedFunction()
    {
        // With all program slots null the device falls back to generated programs. The draw tests
        // that leave this call out rely on a new device starting in that state.
        GpuProgram* programs[kShaderTypeCount] = {};
        GpuProgramParameters* params[kShaderTypeCount] = {};
        const uint8_t* values[kShaderTypeCount] = {};
        size_t sizes[kShaderTypeCount] = {};
        device().SetShadersThreadable(programs, params, values, sizes);
    }

    // A 2 x 1 texture, red on the left and green on the right, sampled NEAREST;
    // uploaded straight through GL, as nothing else uploads textures yet.
    int MakeTexture(int wrapMode = 1)
    {
        const int id = device().CreateTextureID();
        m_TextureIDs.push_back(id);
        // Two RGBA texels of four bytes each, so one row is 8 bytes and meets GL's default unpack
        // alignment of 4.
        const GLubyte texels[8] = {255, 0, 0, 255, 0, 255, 0, 255};
        glBindTexture(GL_TEXTURE_2D, GetGLTextureName(id));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
        // The bind above went past the device's state cache. Without the invalidation the device
        // could take its remembered binding for the real one and skip a bind that is needed.
        device().InvalidateState();
        device().SetTextureParams(id, Prismal::kTexDim2D, 0, wrapMode, 1, false, 0);
        return id;
    }

    // Makes an 8 x 8 target, small enough that each half of the quad is four pixels wide. The
    // tests read x = 1 or 6, well away from the middle seam.
    void MakeTarget()
    {
        glGenTextures(1, &m_Target);
        glBindTexture(GL_TEXTURE_2D, m_Target);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glGenFramebuffers(1, &m_Framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_Framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_Target, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        // The framebuffer and texture were bound behind the device's back, so its cached state has
        // to be dropped before the viewport is set through it.
        device().InvalidateState();
        device().SetViewport(0, 0, 8, 8);
        // Opaque black is what later reads expect wherever nothing was drawn, hence the 255 in
        // alpha.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // A full-viewport quad facing +z, with white vertex colours and texture
    // coordinates 0..1, drawn after the device prepared the draw.
    void DrawQuad()
    {
        const GLfloat positions[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
        const GLfloat normals[] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
        const GLfloat colors[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
        const GLfloat uvs[] = {0, 0, 1, 0, 0, 1, 1, 1};
        // With no buffer bound, the pointers below are client addresses instead of offsets. The
        // arrays are locals, so the attributes are disabled again before they go out of scope.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        // Locations 0 to 3 are position, colour, normal and texture coordinate. They are not
        // queried, so the generated programs must bind their attributes to these numbers.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, positions);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 0, colors);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, 0, normals);
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, 0, uvs);
        // Picks or builds the program for the current state and applies its values, so it has to
        // come after every state change and right before the GL draw.
        device().BeforeDrawCall(false);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        for (GLuint location = 0; location < 4; ++location)
            glDisableVertexAttribArray(location);
    }

    // Coordinates count from the bottom left corner, as in GL. Returning a vector lets a test
    // compare all four channels at once.
    std::vector<int> Pixel(int x, int y)
    {
        GLubyte rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    // One directional light of the colour shining along -z onto the quad,
    // white diffuse material and nothing else.
    void LightTheQuad(float intensity)
    {
        const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        const float black[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        device().SetFFLighting(true, false, 0);
        device().SetMaterial(black, white, black, black, 0.0f);
        device().SetAmbient(black);
        GfxVertexLight light{};
        // The light's vector is the direction it shines in, with w = 0. It points against the
        // quad's +z normal, so the diffuse factor is 1 and the lit colour equals the intensity.
        light.position = Vector4f(0.0f, 0.0f, -1.0f, 0.0f);
        light.color = Vector4f(intensity, intensity, intensity, 1.0f);
        light.type = kLightDirectional;
        device().SetLight(0, light);
        // Leaves light 0 as the only one shining.
        device().DisableLights(1);
    }

    // One stage multiplying the sheet's texture by the lit colour.
    void TextureTheQuad(int textureID)
    {
        // The stage finds its texture by property name in the sheet, so both must use the same
        // index. Stage and sheet are fixture members and live until TearDown has deleted the
        // combiners.
        m_Stage.textureName.index = Prismal::FastPropertyName("_MainTex").index;
        m_Stage.textureFlags = static_cast<uint32_t>(Prismal::FastPropertyName::kUninitialized);
        m_Stage.colorCombiner = m_Stage.alphaCombiner = kMultiplyTextureByPrevious;
        m_Combiners = device().CreateTextureCombiners(1, &m_Stage);
        ASSERT_NE(m_Combiners, nullptr);
        // The sizes belong together: a width of 2 has a texel size of 0.5, a height of 1 has 1.0.
        m_Sheet.SetTextureWithExplicitSize(m_Stage.textureName.index, textureID, 2, 1, 0.5f, 1.0f, 2.0f, 1.0f);
        device().SetTextureCombiners(m_Combiners, &m_Sheet);
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    std::vector<int> m_TextureIDs;
    GLuint m_Framebuffer = 0;
    GLuint m_Target = 0;
    TextureCombinerStage m_Stage;
    TextureCombiners* m_Combiners = nullptr;
    Prismal::PropertySheet m_Sheet;
};

// Compiles one shader without linking it. A failure adds the GL log and the full source to the
// test output, since the text is generated and cannot be looked up. The shader object is deleted
// on both paths.
bool Compiles(GLenum stage, const std::string& text)
{
    const GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint status = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE)
    {
        char log[2048] = {};
        // At most 2,047 characters of the log are kept; GL terminates the text when it cuts it
        // short.
        glGetShaderInfoLog(shader, sizeof(log), nullptr, log);
        ADD_FAILURE() << log << "\n" << text;
    }
    glDeleteShader(shader);
    return status == GL_TRUE;
}

TEST_F(FixedFunctionDrawTest, EveryVariantCompilesAndLinks)
{
    // Lights (none, directional, all three types with separate specular and
    // colour material) x stages (none, one 2D, a 2D and a cube) x coordinate
    // generation (none, object linear, cube reflection, projective matrix)
    // x fog (four modes) x alpha test (off, greater, never).
    struct Lights
    {
        bool lit;
        int count;
        uint32_t types;
        uint8_t flags;
    };
    // The fourth row has five lights, one more than get code. From the lowest four bits 0xFFF21012
    // reads point, directional, spot, directional, point, so all three light functions appear in
    // one shader.
    const Lights lights[] = {
        {false, 0, 0xFFFFFFFFu, 0},
        {true, 0, 0xFFFFFFFFu, kFFAllLightsDirectional},
        {true, 1, 0xFFFFFFF1u, kFFAllLightsDirectional},
        {true, 5, 0xFFF21012u, kFFSeparateSpecular | kFFColorMaterialAmbientDiffuse},
        {true, 2, 0xFFFFFF20u, kFFColorMaterialEmission | kFFPoints},
    };
    int variants = 0;
    for (const Lights& l : lights)
        for (int stages = 0; stages <= 2; ++stages)
            for (int texGen : {0, 2, 4, -1})
                for (int fog = 0; fog <= 3; ++fog)
                    for (int alpha : {0, 5, 1})
                    {
                        // Without stages there is no coordinate generation to vary.
                        if (stages == 0 && texGen != 0)
                            continue;
                        FixedFunctionStateGLES key = PlainKey();
                        key.flags = static_cast<uint8_t>(l.flags | (l.lit ? kFFLighting : 0));
                        key.lightCount = static_cast<uint8_t>(l.count);
                        key.lightTypes = l.types;
                        key.stageCount = static_cast<uint8_t>(stages);
                        for (int i = 0; i < stages; ++i)
                        {
                            key.colorCombiner[i] = kMultiplyTextureByPrevious;
                            key.alphaCombiner[i] = i == 0 ? kMultiplyTextureByPrevious : kReplaceTexture;
                            // texGen -1 here stands for a projective texture matrix.
                            key.texGen[i] = texGen < 0 ? 0 : texGen;
                            // Stage 1 with a projective matrix sets bits 2 and 3. Two such stages
                            // give 0xF, while two stages with plain generated coordinates give
                            // 0x5.
                            if (texGen != 0)
                                key.texCoordBits |= 1u << (2 * i);
                            if (texGen < 0)
                                key.texCoordBits |= 1u << (2 * i + 1);
                        }
                        // Cube reflection belongs to the cube stage.
                        if (stages == 2 || (texGen == 4 && stages > 0))
                            key.cubeMask = static_cast<uint8_t>(1u << (stages - 1));
                        // Two stages give a cube mask of 1 << 1 = 2, which leaves stage 0
                        // two-dimensional. A single stage with cube reflection gives 1.
                        key.fogMode = static_cast<uint8_t>(fog);
                        key.alphaFunc = static_cast<uint8_t>(alpha);
                        SCOPED_TRACE(testing::Message() << "lights " << l.count << " stages " << stages << " texgen "
                                                        << texGen << " fog " << fog << " alpha " << alpha);
                        ASSERT_TRUE(Compiles(GL_VERTEX_SHADER, GenerateFFVertexShader(key, Version())));
                        ASSERT_TRUE(Compiles(GL_FRAGMENT_SHADER, GenerateFFFragmentShader(key, Version())));
                        // The texts compiled above were thrown away; Find builds the pair again,
                        // links it and stores it. Linking also catches varyings that do not match
                        // between the two stages.
                        FixedFunctionProgramGLES* program = caches().Find(key, Version());
                        ASSERT_NE(program->GetGLProgram(), 0u);
                        ++variants;
                    }
    // Without stages there is one coordinate case, with one or two stages there are four each: 5 x
    // 9 x 4 x 3 = 540. An equal number of cached programs shows that no two of these keys were
    // taken for the same state.
    EXPECT_EQ(variants, 5 * (1 + 2 * 4) * 4 * 3);
    EXPECT_EQ(caches().programs.size(), static_cast<size_t>(variants));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(FixedFunctionDrawTest, EqualStatesCompileOnceAndAlphaTestsShareTheVertexShader)
{
    MakeTarget();
    UseFixedFunction();
    GLCallRecorder recorder;
    DrawQuad();
    DrawQuad();
    // The first draw compiles one vertex and one fragment shader and links them; the second finds
    // the same key and compiles nothing.
    EXPECT_EQ(recorder.Count("CompileShader"), 2);
    EXPECT_EQ(recorder.Count("LinkProgram"), 1);
    EXPECT_EQ(caches().programs.size(), 1u);

    // Only the alpha test differs: a new fragment shader and program, the same vertex shader.
    device().GetStateCache().alphaFunction = 5;
    recorder.Clear();
    DrawQuad();
    EXPECT_EQ(recorder.Count("CompileShader"), 1);
    EXPECT_EQ(caches().vertexShaders.size(), 1u);
    EXPECT_EQ(caches().fragmentShaders.size(), 2u);
    EXPECT_EQ(caches().programs.size(), 2u);
    // Asking for fixed function again finds the cached program.
    UseFixedFunction();
    recorder.Clear();
    DrawQuad();
    EXPECT_EQ(recorder.Count("CompileShader"), 0);
    EXPECT_FALSE(device().IsShaderActive());
}

TEST_F(FixedFunctionDrawTest, LitTexturedQuadReadsBackTheTextureTimesTheLight)
{
    MakeTarget();
    const int texture = MakeTexture();
    // Lights are placed against the view matrix set when they are.
    device().SetProjectionMatrix(Identity());
    device().SetViewMatrix(Identity());
    LightTheQuad(0.5f);
    TextureTheQuad(texture);
    DrawQuad();
    ASSERT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    // Half the light on the texture: red on the left, green on the right.
    for (int y : {1, 6})
    {
        // Pixel 1 has its centre at u = 1.5 / 8 = 0.19, in the red texel, and pixel 6 at 6.5 / 8 =
        // 0.81, in the green one. With NEAREST sampling the other channel is exactly 0.
        const std::vector<int> left = Pixel(1, y);
        const std::vector<int> right = Pixel(6, y);
        // Half of 255 is 127.5, and the tolerance covers rounding in the shader and in the target.
        EXPECT_NEAR(left[0], 128, 2);
        EXPECT_EQ(left[1], 0);
        EXPECT_NEAR(right[1], 128, 2);
        EXPECT_EQ(right[0], 0);
        EXPECT_EQ(left[2], 0);
        EXPECT_EQ(right[2], 0);
    }

    // Turning the light away leaves the quad black.
    GfxVertexLight away{};
    // Shining along +z, the light meets the quad from behind. The diffuse factor is clamped at 0
    // and, with black ambient and emission, no colour is left.
    away.position = Vector4f(0.0f, 0.0f, 1.0f, 0.0f);
    away.color = Vector4f(1.0f, 1.0f, 1.0f, 1.0f);
    away.type = kLightDirectional;
    device().SetLight(0, away);
    glClear(GL_COLOR_BUFFER_BIT);
    DrawQuad();
    EXPECT_EQ(Pixel(1, 1), (std::vector<int>{0, 0, 0, 255}));
}

TEST_F(FixedFunctionDrawTest, TextureMatrixMovesTheCoordinates)
{
    MakeTarget();
    // Wrap mode 0 repeats. The default of 1 would not bring the shifted right half back to the red
    // texel.
    const int texture = MakeTexture(0);
    device().SetProjectionMatrix(Identity());
    device().SetViewMatrix(Identity());
    device().SetFFLighting(false, false, 0);
    TextureTheQuad(texture);
    // Half a texture to the right, repeating: the two colours swap sides.
    Matrix4x4f shift = Identity();
    // Element 12 is the x translation of a column-major matrix. Pixel 1 moves from u = 0.19 to
    // 0.69, which is green, and pixel 6 from 0.81 to 1.31, which wraps to 0.31, red.
    shift[12] = 0.5f;
    device().SetTextureTransform(0, Prismal::kTexDim2D, kTexGenNone, false, shift.GetPtr());
    DrawQuad();
    EXPECT_EQ(Pixel(1, 4), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(6, 4), (std::vector<int>{255, 0, 0, 255}));
    // The generated program declares the unit's matrix (in a block on OpenGL ES 3.0).
    const BuiltinShaderParamIndices::MatrixParam& matrix =
        device().GetBuiltinParamIndices(kShaderVertex)->matrices[kShaderInstanceMatTexture0];
    EXPECT_NE(matrix.index, -1);
    // A cbID of -1 means a plain uniform outside any block, which is the case on OpenGL ES 2.0.
    EXPECT_EQ(matrix.cbID != -1, IsES3());
}

TEST_F(FixedFunctionDrawTest, UnlitDrawTakesTheVertexColourAndTheWorldMatrix)
{
    MakeTarget();
    UseFixedFunction();
    device().SetFFLighting(false, false, 0);
    device().SetViewMatrix(Identity());
    device().SetProjectionMatrix(Identity());
    Matrix4x4f halfRight;
    halfRight.SetIdentity();
    // Maps x to 0.5x + 0.5, so -1 to 1 becomes 0 to 1 and the quad covers only the right half.
    // Pixel 1 keeps the clear colour and pixel 6 shows the white vertex colour.
    halfRight[0] = 0.5f;
    halfRight[12] = 0.5f;
    device().SetWorldMatrix(halfRight);
    DrawQuad();
    EXPECT_EQ(Pixel(1, 4), (std::vector<int>{0, 0, 0, 255}));
    EXPECT_EQ(Pixel(6, 4), (std::vector<int>{255, 255, 255, 255}));
}

TEST_F(FixedFunctionDrawTest, DeviceLossDropsTheGeneratedProgramsAndConstantBuffers)
{
    MakeTarget();
    UseFixedFunction();
    DrawQuad();
    ASSERT_EQ(caches().programs.size(), 1u);
    if (IsES3())
    {
        // Only OpenGL ES 3.0 keeps the matrices in uniform blocks, so only there must the draw
        // have made constant buffers.
        EXPECT_GT(device().GetConstantBuffers().GetBufferCount(), 0u);
    }
    // Shaders, programs and constant buffers must go together: a cached program left behind would
    // be found by its key and used after its GL object was lost.
    device().ReleaseResourcesOnLoss();
    EXPECT_TRUE(caches().programs.empty());
    EXPECT_TRUE(caches().vertexShaders.empty());
    EXPECT_TRUE(caches().fragmentShaders.empty());
    EXPECT_EQ(device().GetConstantBuffers().GetBufferCount(), 0u);

    // The next draw builds everything again and still renders.
    device().SetViewport(0, 0, 8, 8);
    device().SetViewMatrix(Identity());
    device().SetProjectionMatrix(Identity());
    glClear(GL_COLOR_BUFFER_BIT);
    DrawQuad();
    EXPECT_EQ(caches().programs.size(), 1u);
    EXPECT_EQ(Pixel(4, 4), (std::vector<int>{255, 255, 255, 255}));
}
} // namespace
