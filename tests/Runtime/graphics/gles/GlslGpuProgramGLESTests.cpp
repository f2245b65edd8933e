/*
 * Runs GLSL ES program creation, uniform upload, fog variants and uniform blocks against a live
 * OpenGL ES context, after a few tests of text and fog helpers that need no context. The fixture
 * puts a device in the global slot, and its Make hands program text to that device and keeps both
 * the program and its CreateGpuProgramOutput. A test then usually fills a byte buffer with
 * PrepareValues, passes it to ApplyGpuProgram and reads the result back from GL or from call
 * counters. Global state such as the capabilities, the shader name and the extension string is
 * shared between tests, so TearDown puts it back.
 */
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderChannels.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/gles/GlslGpuProgramGLES.h"
#include "Runtime/graphics/gles/GlslProgramSetup.h"
#include "tests/Classes/support/ConsoleRecorder.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Parameters, property sheets and uniform blocks are keyed by this index rather than by the text,
// so lookups in the tests go through here.
int ID(const char* name)
{
    return Prismal::FastPropertyName(name).index;
}

// An OpenGL ES device of the context's API whose fog state a test can set
// (the fog setters belong to the fixed-function state).
class FogTestDevice final : public GfxDeviceGLES
{
public:
    explicit FogTestDevice(GfxDeviceRenderer renderer) { FinishConstruction(renderer); }
    void BeginFrame() override {}
    void EndFrame() override {}
    // Writes the fog fields directly and makes no GL call. They take effect at the next
    // ApplyGpuProgram, which picks the program for the current mode and, for a fog variant,
    // uploads the fog uniforms.
    void SetFog(int mode, float start, float end, float density, const Vector4f& color)
    {
        m_FogParams.fogMode = mode;
        m_FogParams.start = start;
        m_FogParams.end = end;
        m_FogParams.density = density;
        m_FogParams.color = color;
    }
    // Programs need no vertex buffers: the device lends the one that refuses every chunk.
    DynamicVBO& GetDynamicVBO() override { return GfxDevice::GetDynamicVBO(); }

protected:
    void DisableVertexAttributeArrays() override {}
    DynamicVBO* CreateDynamicVBO() override { return nullptr; }
};

// "#ifdef" blocks of GLSL ES 1.00, which both contexts compile.
std::string Program(const std::string& shared, const std::string& vertex, const std::string& fragment)
{
    // The shared text stands outside both blocks, so each stage sees it: "S\n", "V\n" and "F\n"
    // give "S\n#ifdef VERTEX\nV\n#endif\n#ifdef FRAGMENT\nF\n#endif\n". A non-empty part must end
    // in a newline, or the directive after it would land on the part's last line and no longer be
    // a directive.
    return shared + "#ifdef VERTEX\n" + vertex + "#endif\n#ifdef FRAGMENT\n" + fragment + "#endif\n";
}

const std::string kColorProgram =
    Program("uniform vec4 _Color;\n", "attribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n",
            "void main() { gl_FragColor = _Color; }\n");

// Asks GL for the text it was given, which can differ from what GetSource returns because the
// precision line is added on the way. Returns an empty string when no shader of that stage is
// attached.
std::string ShaderSourceOf(GLuint program, GLenum stage)
{
    GLuint shaders[2] = {0, 0};
    GLsizei count = 0;
    glGetAttachedShaders(program, 2, &count, shaders);
    for (GLsizei i = 0; i < count; ++i)
    {
        GLint type = 0;
        glGetShaderiv(shaders[i], GL_SHADER_TYPE, &type);
        if (static_cast<GLenum>(type) != stage)
            continue;
        // GL cuts a source that does not fit and still ends it with a zero, so a comparison holds
        // for sources of up to 8191 characters.
        std::vector<char> text(8192, '\0');
        glGetShaderSource(shaders[i], static_cast<GLsizei>(text.size()), nullptr, text.data());
        return text.data();
    }
    return std::string();
}

// Reads the driver's own state instead of the device's cache, so a bind that was wrongly skipped
// as redundant shows up.
GLint CurrentProgram()
{
    GLint program = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &program);
    return program;
}

class GlslProgramTest : public GLESContextTest
{
protected:
    void SetUp() override
    {
        GLESContextTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone. Without this check the
        // lines below would run without a usable context.
        if (IsSkipped())
            return;
        // The factory fills the capabilities of the context.
        delete GLESTestContext::CreateDevice();
        // Copied after the factory has filled the record and before a test changes it, because
        // several tests lower limits such as maxVertexAttribs in the global record.
        m_SavedCaps = GetGraphicsCaps();
        m_Device = std::make_unique<FogTestDevice>(IsES3() ? kGfxRendererOpenGLES30 : kGfxRendererOpenGLES20);
        SetGfxDevice(m_Device.get());
        Prismal::GetCurrentShaderName() = "Test/Program";
    }

    void TearDown() override
    {
        // Programs go first, while the device that made them still exists; then their outputs, and
        // the device last.
        m_Programs.clear();
        m_Outputs.clear();
        // After a skipped SetUp there is no device and m_SavedCaps was never filled, so copying it
        // back would overwrite the global record with defaults.
        if (m_Device)
            GetGraphicsCaps() = m_SavedCaps;
        m_Device.reset();
        ForgetGLExtensionString();
        Prismal::GetCurrentShaderName().clear();
        // glGetError hands back one recorded error per call, so it is called until none is left.
        // An error left over would otherwise fail the GL_NO_ERROR check of a later test on the
        // same context.
        while (glGetError() != GL_NO_ERROR)
        {
        }
    }

    bool IsES3() const { return GLESTestContext::API() == 3; }

    // Made through the device's program creation, as the shader runtime does.
    GlslGpuProgramGLES* Make(const std::string& text)
    {
        // The output lives on the heap, so references taken from output() stay valid when another
        // Make grows the vector.
        m_Outputs.push_back(std::make_unique<CreateGpuProgramOutput>());
        CreateGpuProgramOutput& output = *m_Outputs.back();
        GpuProgram* program = m_Device->CreateGpuProgram((IsES3() ? "!!GLES3" : "!!GLES") + text, output);
        // The vector takes ownership, and the returned pointer is good until TearDown. The cast is
        // unchecked and passes a null through, which is why tests assert on the pointer first.
        m_Programs.emplace_back(static_cast<GlslGpuProgramGLES*>(program));
        return m_Programs.back().get();
    }
    // Belongs to the latest Make, and needs at least one, since back() on an empty vector is
    // undefined.
    CreateGpuProgramOutput& output() { return *m_Outputs.back(); }

    std::unique_ptr<FogTestDevice> m_Device;
    GraphicsCapabilities m_SavedCaps;
    std::vector<std::unique_ptr<CreateGpuProgramOutput>> m_Outputs;
    std::vector<std::unique_ptr<GlslGpuProgramGLES>> m_Programs;
};

// One input text with the two results expected from it: body is the returned block, rest is what
// remains of the text once the block is cut out.
struct BlockCase
{
    const char* name;
    const char* text;
    const char* body;
    const char* rest;
};

// The body starts right after the macro name, so it keeps the newline that ended the #ifdef line,
// while the newline after the closing #endif goes away with the block. In the plain case "a\n" and
// "b\n" therefore join to "a\nb\n" with no blank line. An inner #if must be paired with its own
// #endif first, and a block that is never closed counts as no block.
TEST(ExtractDefineBlockTest, FindsTheMatchingEndif)
{
    const BlockCase cases[] = {
        {"plain", "a\n#ifdef VERTEX\nv\n#endif\nb\n", "\nv\n", "a\nb\n"},
        {"nested blocks stay in the body", "#ifdef VERTEX\n#if X\n1\n#endif\n2\n#endif\nz", "\n#if X\n1\n#endif\n2\n",
         "z"},
        {"no block", "shared only\n", "", "shared only\n"},
        {"no endif", "s\n#ifdef VERTEX\nv\n", "", "s\n#ifdef VERTEX\nv\n"},
        {"endif at the very end", "#ifdef VERTEX\nv\n#endif", "\nv\n", ""},
    };
    for (const BlockCase& item : cases)
    {
        SCOPED_TRACE(item.name);
        // Starts as the full text, so the cases without a complete block can show that it is left
        // untouched.
        std::string rest = item.text;
        EXPECT_EQ(ExtractDefineBlock("VERTEX", item.text, &rest), item.body);
        EXPECT_EQ(rest, item.rest);
    }
}

// GLSL ES wants #extension lines ahead of other code, so the precision statement goes after the
// leading directives and blank lines. The flag chooses highp when true and mediump when false.
TEST(InsertFragmentPrecisionTest, KeepsLeadingDirectivesAhead)
{
    EXPECT_EQ(InsertFragmentPrecision("\n#extension A : enable\n#define B 1\nvoid main(){}", false),
              "\n#extension A : enable\n#define B 1\nprecision mediump float;\nvoid main(){}");
    EXPECT_EQ(InsertFragmentPrecision("void main(){}", true), "precision highp float;\nvoid main(){}");
    // A text that ends inside a directive line: the skip stops at the end.
    EXPECT_EQ(InsertFragmentPrecision("#define X", false), "#define Xprecision mediump float;\n");
}

TEST(FogParamsVectorTest, FollowsTheModeAndTheRange)
{
    float v[4];
    // For linear fog v[2] is -1 / (end - start) and v[3] is end / (end - start): here -1 / 10 =
    // -0.1 and 20 / 10 = 2. Depth * v[2] + v[3] then runs from 1 at depth 10 to 0 at depth 20.
    ComputeFogParamsVector(kFogLinear, 10.0f, 20.0f, 0.0f, v);
    EXPECT_FLOAT_EQ(v[2], -0.1f);
    EXPECT_FLOAT_EQ(v[3], 2.0f);
    // Start equal to end would divide by zero, so both linear terms are expected to be exactly 0.
    ComputeFogParamsVector(kFogLinear, 5.0f, 5.0f, 1.0f, v);
    EXPECT_EQ(v[2], 0.0f);
    EXPECT_EQ(v[3], 0.0f);
    // Outside linear mode the range is ignored: 10 to 20 leaves v[2] and v[3] at 0, while density
    // 2 gives v[0] = 2.4022448 and v[1] = 2.88539.
    ComputeFogParamsVector(kFogExp2, 10.0f, 20.0f, 2.0f, v);
    EXPECT_FLOAT_EQ(v[0], 2.0f * 1.2011224f);
    EXPECT_FLOAT_EQ(v[1], 2.0f * 1.442695f);
    EXPECT_EQ(v[2], 0.0f);
    EXPECT_EQ(v[3], 0.0f);
}

TEST_F(GlslProgramTest, Creation_PutsTheSharedPartFirstAndThePrecisionAfterDirectives)
{
    const std::string vertexBody = "\nattribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n";
    const std::string fragmentBody = "\n#define TINT 1.0\nvoid main() { gl_FragColor = _Color * TINT; }\n";
    // No newline follows the macro names here because both bodies begin with one. That is also the
    // form in which the extracted bodies come back, so the same strings serve as the expected
    // text.
    GlslGpuProgramGLES* program = Make("#version 100\nuniform vec4 _Color;\n#ifdef VERTEX" + vertexBody +
                                       "#endif\n#ifdef FRAGMENT" + fragmentBody + "#endif\n");
    ASSERT_NE(program, nullptr);
    EXPECT_TRUE(program->IsSupported());
    EXPECT_EQ(program->GetKind(), kGpuProgramGLSLES);
    EXPECT_TRUE(output().perFogModeParams);
    const std::string shared = "#version 100\nuniform vec4 _Color;\n";
    EXPECT_EQ(program->GetVertexSource(), shared + vertexBody);
    EXPECT_EQ(program->GetSource(), shared + fragmentBody);

    // The expected text below is chosen by API, so the test stops here if the capability disagrees
    // with that choice.
    ASSERT_EQ(GetGraphicsCaps().useHighpDefaultPrecision, IsES3());
    const std::string precision = IsES3() ? "precision highp float;\n" : "precision mediump float;\n";
    // The stored source above has no precision line; it appears only in the text given to GL. It
    // follows #version, which must come first, and precedes the uniform. The #define in the
    // fragment body is not a leading directive, since a declaration stands before it, so it does
    // not move the insertion point.
    EXPECT_EQ(ShaderSourceOf(program->GetGLProgram(0), GL_FRAGMENT_SHADER),
              "#version 100\n" + precision + "uniform vec4 _Color;\n" + fragmentBody);
    ASSERT_NE(output().params, nullptr);
    EXPECT_NE(output().params->FindParam(ID("_Color")), nullptr);
}

TEST_F(GlslProgramTest, CompileError_LogsTheStageTheSourceAndTheLog)
{
    // Must be set before Make, because the messages about a failed creation carry the current
    // shader name.
    Prismal::GetCurrentShaderName() = "Test/Broken";
    LogCapture log;
    ConsoleRecorder console;
    GlslGpuProgramGLES* program =
        Make(Program("", "attribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n",
                     "void main() { gl_FragColor = missing_value; }\n"));
    // A compile error still yields a program object. Callers learn of the failure from
    // IsSupported, not from a null pointer.
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->IsSupported());
    EXPECT_EQ(log.CountOf("-------- Test/Broken\n"), 1);
    EXPECT_EQ(log.CountOf("-------- failed compiling fragment shader:\n"), 1);
    const std::vector<std::string> glslErrors = log.MessagesContaining("-------- GLSL error: ");
    ASSERT_EQ(glslErrors.size(), 1u);
    // rfind with start position 0 can match only at the beginning, so this is a "starts with"
    // test. The next check wants a blank line after the GLSL log.
    EXPECT_EQ(glslErrors[0].rfind("-------- GLSL error: ", 0), 0u);
    EXPECT_EQ(glslErrors[0].substr(glslErrors[0].size() - 2), "\n\n");
    EXPECT_TRUE(console.contains("void main() { gl_FragColor = missing_value; }\n"));
    EXPECT_TRUE(console.contains("Warning: Creation of shader 'Test/Broken' failed."));
}

TEST_F(GlslProgramTest, Uniforms_ArraysMatricesSamplersAndTheTangent)
{
    // The shaders below use each of these uniforms, including c[0] to c[2], because GL does not
    // report uniforms that the linker finds unused and may shorten an array to the elements in
    // use.
    const std::string shared =
        "uniform vec4 c[3];\nuniform mat3 _M3;\nuniform sampler2D _A;\nuniform samplerCube _B;\n";
    GlslGpuProgramGLES* program = Make(
        Program(shared,
                "attribute vec4 _glesVertex;\nattribute vec4 _glesTANGENT;\n"
                "void main() { gl_Position = _glesVertex + _glesTANGENT + c[0] + c[1] + c[2] + vec4(_M3[1], 0.0); }\n",
                "void main() { gl_FragColor = texture2D(_A, vec2(0.5)) + textureCube(_B, vec3(1.0)); }\n"));
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsSupported());
    const GLuint gl = program->GetGLProgram(0);
    GpuProgramParameters& params = *output().params;
    for (int k = 0; k < 3; ++k)
    {
        // Array elements become separate parameters named without brackets: GL's "c[1]" is found
        // as "c1" and has a location of its own. The bare name "c" finds nothing.
        const std::string name = "c" + std::to_string(k);
        SCOPED_TRACE(name);
        const GpuProgramParameters::ValueParameter* element = params.FindParam(ID(name.c_str()));
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->index, glGetUniformLocation(gl, ("c[" + std::to_string(k) + "]").c_str()));
        EXPECT_EQ(element->colCount, 4);
    }
    EXPECT_EQ(params.FindParam(ID("c")), nullptr);
    const GpuProgramParameters::ValueParameter* matrix = params.FindParam(ID("_M3"));
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(matrix->rowCount, 3);
    // Three vectors of 16 bytes, 68 for the matrix and 80 for each of the two textures make 276. A
    // mat3 takes the same 68 bytes as a mat4.
    EXPECT_EQ(params.GetValuesSize(), 3 * 16 + 68 + 2 * 80);

    // Samplers take units 0, 1 in GL's order, and GL holds the unit.
    ASSERT_EQ(params.GetTextureParams().size(), 2u);
    for (int unit = 0; unit < 2; ++unit)
    {
        const GpuProgramParameters::TextureParameter& texture = params.GetTextureParams()[static_cast<size_t>(unit)];
        EXPECT_EQ(texture.index, unit);
        EXPECT_EQ(texture.samplerIndex, -1);
        // GL may list the two samplers in either order, so the expected dimension follows from the
        // name and not from the unit: 2 for sampler2D, 4 for samplerCube.
        EXPECT_EQ(texture.dimension, texture.nameID == ID("_A") ? 2 : 4);
        // Starts at a value that is no unit, so a query that writes nothing fails the comparison
        // instead of passing for unit 0.
        GLint bound = -1;
        glGetUniformiv(gl, glGetUniformLocation(gl, Prismal::FastPropertyName::GetName(texture.nameID)), &bound);
        EXPECT_EQ(bound, unit);
    }

    // Position at 0; the tangent on the first free texture-coordinate input.
    EXPECT_EQ(glGetAttribLocation(gl, "_glesVertex"), 0);
    EXPECT_EQ(glGetAttribLocation(gl, "_glesTANGENT"), 5);
    ASSERT_NE(output().channels, nullptr);
    // Channel targets and attribute locations are numbered differently: the tangent has location 5
    // but target 7, and the position has location 0 but target 1.
    EXPECT_EQ(output().channels->GetSourceForTarget(7), kShaderChannelTangent);
    EXPECT_EQ(output().channels->GetSourceForTarget(1), kShaderChannelVertex);
}

// Four names meet a limit of four and the last one still fails, so the limit is not a plain count
// of names. Attributes handled before the failure keep their channels: target 5 holds TexCoord0
// while target 6 stays at None.
TEST_F(GlslProgramTest, BindVertexAttributes_StopsAtTheAttributeCount)
{
    GetGraphicsCaps().maxVertexAttribs = 4;
    LogCapture log;
    ChannelAssigns channels;
    // An empty program is enough, since attribute locations may be bound before shaders are
    // attached or the program is linked. It is not in m_Programs, so the test deletes it itself.
    const GLuint program = glCreateProgram();
    EXPECT_FALSE(
        BindVertexAttributes("_glesVertex _glesNormal _glesMultiTexCoord0 _glesMultiTexCoord1", channels, program));
    EXPECT_EQ(log.CountOf("Shader uses too many vertex attributes for this platform"), 1);
    EXPECT_EQ(channels.GetSourceForTarget(5), kShaderChannelTexCoord0);
    EXPECT_EQ(channels.GetSourceForTarget(6), kShaderChannelNone);
    glDeleteProgram(program);
}

TEST_F(GlslProgramTest, TooManySamplers_MarkTheProgramUnsupported)
{
    // Has to be lowered before Make, because the samplers are counted during creation. With one
    // unit allowed, the second sampler has nowhere to go.
    GetGraphicsCaps().maxTexUnits = 1;
    Prismal::GetCurrentShaderName() = "Test/Units";
    ConsoleRecorder console;
    GlslGpuProgramGLES* program =
        Make(Program("uniform sampler2D _A;\nuniform sampler2D _B;\n",
                     "attribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n",
                     "void main() { gl_FragColor = texture2D(_A, vec2(0.5)) + texture2D(_B, vec2(0.5)); }\n"));
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(program->IsSupported());
    // The GL program was compiled and linked and is kept; the limit changes only the supported
    // flag.
    EXPECT_NE(program->GetGLProgram(0), 0u);
    EXPECT_EQ(console.text(),
              "Warning: Shader 'Test/Units' exceeds the number of texture image units, marking as unsupported.");
}

TEST_F(GlslProgramTest, ApplyGpuProgram_UploadsOnlyChangedValuesAndTruncatesIntegers)
{
    GlslGpuProgramGLES* program =
        Make(Program("uniform vec4 _Color;\nuniform int _Count;\n",
                     "attribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n",
                     "void main() { gl_FragColor = _Color * float(_Count); }\n"));
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsSupported());
    GpuProgramParameters& params = *output().params;
    const GLuint gl = program->GetGLProgram(0);

    // Values travel from the sheet through PrepareValues into a byte buffer of GetValuesSize
    // bytes, and ApplyGpuProgram reads them back out by the same parameter layout. The buffer must
    // therefore be prepared with the parameters it is applied with.
    Prismal::PropertySheet sheet;
    sheet.SetVector(ID("_Color"), Vector4f(0.25f, 0.5f, 0.75f, 1.0f));
    sheet.SetFloat(ID("_Count"), 2.7f);
    std::vector<uint8_t> values(static_cast<size_t>(params.GetValuesSize()));
    params.PrepareValues(&sheet, values.data(), values.data());

    // Created after the program, so calls made during creation are not in the counts.
    GLCallRecorder recorder;
    EXPECT_EQ(program->ApplyGpuProgram(params, values.data()), 0);
    // The same values again must reach no uniform call, because the program's cache already holds
    // them. The result 0 means that the program as written was used and no fog variant.
    EXPECT_EQ(program->ApplyGpuProgram(params, values.data()), 0);
    EXPECT_EQ(recorder.Count("Uniform4fv"), 1);
    EXPECT_EQ(recorder.Count("Uniform1iv"), 1);
    EXPECT_EQ(CurrentProgram(), static_cast<GLint>(gl));
    GLint count = 0;
    glGetUniformiv(gl, glGetUniformLocation(gl, "_Count"), &count);
    EXPECT_EQ(count, 2);
    GLfloat color[4] = {};
    glGetUniformfv(gl, glGetUniformLocation(gl, "_Color"), color);
    EXPECT_EQ(color[2], 0.75f);

    // Truncation goes toward zero, so -2.7 becomes -2 where rounding down would give -3. The
    // colour is unchanged and is not sent again, which keeps the Uniform4fv count at 1.
    sheet.SetFloat(ID("_Count"), -2.7f);
    params.PrepareValues(&sheet, values.data(), values.data());
    program->ApplyGpuProgram(params, values.data());
    glGetUniformiv(gl, glGetUniformLocation(gl, "_Count"), &count);
    EXPECT_EQ(count, -2);
    EXPECT_EQ(recorder.Count("Uniform4fv"), 1);
}

TEST_F(GlslProgramTest, UniformCache_SkipsAValueEqualToAFreshSlotAndSendsOutOfRangeLocations)
{
    GpuProgramParameters params;
    params.AddVectorParam(2, kShaderParamFloat, 4, "_Slot", -1, nullptr);
    UniformCache cache;
    // The highest location decides the size: the parameter sits at 2 and the third argument is 4,
    // so slots 0 to 4 make 5. The -1 adds no slot.
    MakeUniformCache(cache, params, 4, -1);
    EXPECT_EQ(cache.slotCount, 5);
    GLCallRecorder recorder;
    float allOnes[4];
    const uint32_t ones = 0xFFFFFFFFu;
    // A fresh slot holds words with all bits set. As a float that pattern is a NaN, which is
    // unequal even to itself, so the cache has to compare bits and the test builds the pattern
    // with memcpy.
    for (float& word : allOnes)
        std::memcpy(&word, &ones, sizeof(word));
    SetUniformCached4(cache, false, 2, allOnes);
    EXPECT_EQ(recorder.Count("Uniform4fv"), 0);
    const float value[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    // Only the compared words count: a scalar equal in its first word is skipped.
    SetUniformCached4(cache, false, 2, value);
    // Shares just the first word, 1.0, with the cached vector. The scalar setter compares that one
    // word and sends nothing.
    const float sameFirst[4] = {1.0f, 9.0f, 9.0f, 9.0f};
    SetUniformCached1(cache, false, 2, sameFirst);
    EXPECT_EQ(recorder.Count("Uniform4fv"), 1);
    EXPECT_EQ(recorder.Count("Uniform1fv"), 0);
    // A location the cache has no slot for is sent every time.
    SetUniformCached4(cache, false, 40, value);
    SetUniformCached4(cache, false, 40, value);
    // One call for slot 2 and two for location 40, which lies beyond the 5 slots and so cannot be
    // remembered.
    EXPECT_EQ(recorder.Count("Uniform4fv"), 3);
    FreeUniformCache(cache);
    EXPECT_EQ(cache.slotCount, 0);
}

TEST_F(GlslProgramTest, FogVariant_IsBuiltOnceAndFedTheFogUniforms)
{
    GlslGpuProgramGLES* program = Make(kColorProgram);
    ASSERT_NE(program, nullptr);
    CreateGpuProgramOutput& created = output();
    // A variant is a separately linked GL program whose uniform locations can differ, so it fills
    // a parameter set of its own.
    GpuProgramParameters expParams;
    EXPECT_EQ(program->CreateFogVariant(kFogExp, expParams, *created.channels), kFogExp);
    const GLuint variant = program->GetGLProgram(kFogExp);
    ASSERT_NE(variant, 0u);
    EXPECT_NE(variant, program->GetGLProgram(0));
    // A repeated request returns the same mode and must leave the GL program already built in
    // place.
    EXPECT_EQ(program->CreateFogVariant(kFogExp, expParams, *created.channels), kFogExp);
    EXPECT_EQ(program->GetGLProgram(kFogExp), variant);
    EXPECT_NE(program->GetFogParamsLocation(kFogExp), -1);
    // The variant keeps the attribute locations of the program as written.
    EXPECT_EQ(glGetAttribLocation(variant, "_glesVertex"), 0);
    // Fog uniforms are the device's, not parameters.
    EXPECT_EQ(expParams.FindParam(ID("_nexil_FogParams")), nullptr);
    EXPECT_NE(expParams.FindParam(ID("_Color")), nullptr);

    // ApplyGpuProgram chooses by the device's fog mode, so this has to come before it. Density 2
    // gives the factors checked below.
    m_Device->SetFog(kFogExp, 0.0f, 0.0f, 2.0f, Vector4f(0.0f, 0.0f, 1.0f, 1.0f));
    std::vector<uint8_t> values(static_cast<size_t>(expParams.GetValuesSize()));
    // No sheet is given, because the test looks at the fog uniforms alone and those come from the
    // device.
    expParams.PrepareValues(nullptr, values.data(), values.data());
    EXPECT_EQ(program->ApplyGpuProgram(expParams, values.data()), kFogExp);
    EXPECT_EQ(CurrentProgram(), static_cast<GLint>(variant));
    GLfloat fog[4] = {};
    glGetUniformfv(variant, program->GetFogParamsLocation(kFogExp), fog);
    EXPECT_FLOAT_EQ(fog[0], 2.0f * 1.2011224f);
    EXPECT_FLOAT_EQ(fog[1], 2.0f * 1.442695f);
    EXPECT_EQ(fog[2], 0.0f);
}

TEST_F(GlslProgramTest, UnpatchableProgram_DrawsWithTheProgramAsWritten)
{
    // A fragment program that writes no colour output cannot take fog.
    GlslGpuProgramGLES* program = Make(Program(
        "", "attribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }\n", "void main() { discard; }\n"));
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsSupported());
    GpuProgramParameters fogParams;
    ConsoleRecorder console;
    // 0 is the mode of the program as written, so a failed patch tells the caller to go on without
    // fog.
    EXPECT_EQ(program->CreateFogVariant(kFogLinear, fogParams, *output().channels), 0);
    EXPECT_EQ(console.text(), "failed to patch fog code into shader");
    EXPECT_TRUE(program->FogVariantFailed(kFogLinear));
    // Never tried again.
    EXPECT_EQ(program->CreateFogVariant(kFogLinear, fogParams, *output().channels), 0);
    // The recorder holds everything printed since it was created, so an unchanged text shows that
    // the second request did not print the message again.
    EXPECT_EQ(console.text(), "failed to patch fog code into shader");

    m_Device->SetFog(kFogLinear, 0.0f, 10.0f, 0.0f, Vector4f(1.0f, 1.0f, 1.0f, 1.0f));
    // Unbinds the program without telling the device. InvalidateState then makes the device drop
    // what it remembers, so the apply below must really bind.
    glUseProgram(0);
    m_Device->InvalidateState();
    // Set again so that linear fog is on during the apply, whatever InvalidateState does to the
    // fog fields.
    m_Device->SetFog(kFogLinear, 0.0f, 10.0f, 0.0f, Vector4f(1.0f, 1.0f, 1.0f, 1.0f));
    // Null is enough for the values, since this program declares no uniforms to read from them.
    EXPECT_EQ(program->ApplyGpuProgram(*output().params, nullptr), 0);
    EXPECT_EQ(CurrentProgram(), static_cast<GLint>(program->GetGLProgram(0)));
}

// Draws a full-target quad through client arrays and reads the middle pixel.
std::vector<int> DrawAndRead(GlslGpuProgramGLES& program, GpuProgramParameters& params, const uint8_t* values)
{
    program.ApplyGpuProgram(params, values);
    const GLfloat corners[] = {-1.0f, -1.0f, 1.0f, 1.0f, 1.0f, -1.0f, 1.0f, 1.0f,
                               -1.0f, 1.0f,  1.0f, 1.0f, 1.0f, 1.0f,  1.0f, 1.0f};
    // With no buffer bound, the attribute pointer is taken as an address in client memory, here
    // the corners array.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(0);
    // Location 0 works for the plain program and its fog variant alike, because both bind
    // _glesVertex there. The corners have z = 1 and w = 1.
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, corners);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(0);
    unsigned char pixel[4] = {};
    glReadPixels(4, 4, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return std::vector<int>(pixel, pixel + 4);
}

TEST_F(GlslProgramTest, Drawing_ShowsTheUniformColourAndTheFogColour)
{
    GLuint framebuffer = 0;
    GLuint renderbuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    glGenRenderbuffers(1, &renderbuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    // RGBA8 is not a core renderbuffer format in OpenGL ES 2. Four bits per channel are still
    // exact here, because the colours tested have components of just 0 or 1.
    glRenderbufferStorage(GL_RENDERBUFFER, IsES3() ? GL_RGBA8 : GL_RGBA4, 8, 8);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    m_Device->SetViewport(0, 0, 8, 8);

    GlslGpuProgramGLES* program = Make(kColorProgram);
    ASSERT_NE(program, nullptr);
    Prismal::PropertySheet sheet;
    sheet.SetVector(ID("_Color"), Vector4f(1.0f, 0.0f, 0.0f, 1.0f));
    GpuProgramParameters& plain = *output().params;
    std::vector<uint8_t> values(static_cast<size_t>(plain.GetValuesSize()));
    plain.PrepareValues(&sheet, values.data(), values.data());
    // Chosen explicitly so that the first draw uses the program as written and shows the plain red
    // of _Color.
    m_Device->SetFog(kFogDisabled, 0.0f, 0.0f, 0.0f, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_EQ(DrawAndRead(*program, plain, values.data()), (std::vector<int>{255, 0, 0, 255}));

    // Dense exponential fog at depth 1 leaves only the fog colour.
    GpuProgramParameters fogParams;
    ASSERT_EQ(program->CreateFogVariant(kFogExp, fogParams, *output().channels), kFogExp);
    // The variant gets a buffer laid out by its own parameters; the sheet with _Color is shared by
    // both draws.
    std::vector<uint8_t> fogValues(static_cast<size_t>(fogParams.GetValuesSize()));
    fogParams.PrepareValues(&sheet, fogValues.data(), fogValues.data());
    m_Device->SetFog(kFogExp, 0.0f, 0.0f, 50.0f, Vector4f(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(DrawAndRead(*program, fogParams, fogValues.data()), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteRenderbuffers(1, &renderbuffer);
    glDeleteFramebuffers(1, &framebuffer);
}
} // namespace

namespace
{
TEST_F(GlslProgramTest, UniformBlocks_AreDiscoveredAndTheirMembersWrittenBeforeTheTextures)
{
    SKIP_UNLESS_GLES_API(3);
    GlslGpuProgramGLES* program =
        Make(Program("#version 300 es\nlayout(std140) uniform Block { vec4 _InBlock; mat4 _BlockMatrix; };\n"
                     "uniform vec4 _Global;\nuniform sampler2D _Tex;\n",
                     "in vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex + _InBlock + _BlockMatrix[1]; }\n",
                     "out vec4 color;\nvoid main() { color = _Global + texture(_Tex, vec2(0.5)); }\n"));
    ASSERT_NE(program, nullptr);
    ASSERT_TRUE(program->IsSupported());
    GpuProgramParameters& params = *output().params;
    ASSERT_EQ(params.GetConstantBuffers().size(), 1u);
    const GpuProgramParameters::ConstantBuffer& block = params.GetConstantBuffers()[0];
    EXPECT_EQ(block.nameID, ID("Block"));
    // Under std140 the vec4 takes bytes 0 to 15 and the mat4 bytes 16 to 79, which makes 80.
    EXPECT_EQ(block.size, 80);
    EXPECT_EQ(block.bindIndex, 0);
    int cbIndex = -1;
    // For a block member cbIndex receives the position of its block, and index is the byte offset
    // inside that block, 16 here, instead of a GL uniform location.
    const GpuProgramParameters::ValueParameter* matrix = params.FindParam(ID("_BlockMatrix"), &cbIndex);
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(cbIndex, 0);
    EXPECT_EQ(matrix->index, 16);
    // _InBlock and _Global at 16 bytes each, 68 for the matrix and 80 for the texture make 180.
    // Block members take space in the value buffer like other parameters.
    EXPECT_EQ(params.GetValuesSize(), 16 + 16 + 68 + 80);

    Prismal::PropertySheet sheet;
    sheet.SetVector(ID("_InBlock"), Vector4f(1.0f, 2.0f, 3.0f, 4.0f));
    const int textureID = m_Device->CreateTextureID();
    const GLuint textureName = GetGLTextureName(textureID);
    sheet.SetTextureWithExplicitSize(ID("_Tex"), textureID, 4, 4, 0.25f, 0.25f, 1.0f, 1.0f);
    sheet.SetVector(ID("_Global"), Vector4f(0.5f, 0.5f, 0.5f, 0.5f));
    std::vector<uint8_t> values(static_cast<size_t>(params.GetValuesSize()));
    params.PrepareValues(&sheet, values.data(), values.data());

    // The texture after the block reaches its unit, and the block member its
    // buffer at its offset.
    ConstantBuffersGLES& buffers = m_Device->GetConstantBuffers();
    program->ApplyGpuProgram(params, values.data(), &buffers);
    const GLESStateCache& cache = m_Device->GetStateCache();
    const GpuProgramParameters::TextureParameter& texture = params.GetTextureParams()[0];
    EXPECT_EQ(cache.textureUnits[texture.index].boundName, static_cast<int>(textureName));
    const int buffer = buffers.FindConstantBuffer(ID("Block"), -1, 80);
    // GetData needs a valid index, so the test stops here if the block has no buffer.
    ASSERT_GE(buffer, 0);
    float member[4] = {};
    // _InBlock is the first member, at offset 0, so the buffer's first 16 bytes are its four
    // floats.
    std::memcpy(member, buffers.GetData(buffer), sizeof(member));
    EXPECT_EQ(std::vector<float>(member, member + 4), (std::vector<float>{1.0f, 2.0f, 3.0f, 4.0f}));
    // The GL texture and the ID that maps to it are released separately, which is why the name was
    // read out earlier.
    glDeleteTextures(1, &textureName);
    ForgetTextureID(textureID);
}
} // namespace
