/*
 * Draws through the real OpenGL ES device and checks what it prepares for a draw: matrices in
 * plain uniforms or in a constant buffer, the scaled normal matrix, the fixed-function values and
 * the program values. A test makes a program current or leaves the device to fixed function, sets
 * device state, and calls BeforeDrawCall, directly or through DrawQuad. It then reads pixels, GL
 * uniforms or the device's own tables, so the reads must come after that call.
 */
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/graphics/device/GpuProgram.h"
#include "Runtime/graphics/device/GpuProgramParameters.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "Runtime/graphics/gles/GlslGpuProgramGLES.h"
#include "tests/Runtime/graphics/support/GLESDeviceProgramTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetIdentity();
    // The matrix is stored column by column, so elements 12 to 14 are the top of the fourth
    // column, where a translation belongs.
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

Matrix4x4f Scale(float s)
{
    Matrix4x4f m;
    m.SetIdentity();
    // Element 15 stays 1: scaling w as well would cancel out in the perspective divide.
    m[0] = m[5] = m[10] = s;
    return m;
}

// A program whose position comes only from the device's per-draw matrix, and
// whose colour depends on the normal matrix, so that both stay active.
const std::string kTransformedProgram =
    "uniform vec4 _Color;\n"
    "varying vec3 normalLength;\n"
    "#ifdef VERTEX\n"
    "attribute vec4 _glesVertex;\n"
    "uniform mat4 glstate_matrix_mvp;\n"
    "uniform mat3 _glesNormalMatrix;\n"
    "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; normalLength = _glesNormalMatrix * vec3(1.0); }\n"
    "#endif\n"
    "#ifdef FRAGMENT\n"
    "void main() { gl_FragColor = normalLength.x > 1000.0 ? vec4(0.0) : _Color; }\n"
    "#endif\n";

// Draw preparation on the real device, with programs of the test's own.
class DrawPreparationTest : public GLESDeviceProgramTest
{
protected:
    DrawPreparationTest() : GLESDeviceProgramTest("Test/DrawPreparation") {}

    // Makes the program current the way the shader runtime does, with _Color red.
    void UseProgram(const std::string& text)
    {
        Prismal::PropertySheet sheet;
        sheet.SetVector(Prismal::FastPropertyName("_Color").index, Vector4f(1.0f, 0.0f, 0.0f, 1.0f));
        UseProgramWithSheet(text, &sheet);
    }

    // A quad x -0.5..0, y -0.5..0.5 in object space, drawn after the device prepared the draw.
    void DrawQuad()
    {
        // Four corners of x, y, z, w in triangle strip order. A w of 1 lets the translation in the
        // matrix take effect.
        const GLfloat corners[] = {-0.5f, -0.5f, 0.0f, 1.0f, 0.0f, -0.5f, 0.0f, 1.0f,
                                   -0.5f, 0.5f,  0.0f, 1.0f, 0.0f, 0.5f,  0.0f, 1.0f};
        // With no array buffer bound, the attribute pointer below is an address in client memory,
        // so corners must stay alive until the draw.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glEnableVertexAttribArray(0);
        // The position is fed to attribute 0, so a program drawn here must have _glesVertex at
        // that location.
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, corners);
        // Has to run after the state is set and before the GL draw, because it brings the
        // program's matrices and constants up to date.
        device().BeforeDrawCall(false);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
    }

    int RedAt(int x, int y) { return PixelAt(x, y)[0]; }

    GLint Location(const char* name)
    {
        // GL answers -1 for a uniform that is not active in the linked program, so a test program
        // has to use in its output what a test wants to read back.
        return glGetUniformLocation(static_cast<GlslGpuProgramGLES*>(m_Program.get())->GetGLProgram(0), name);
    }
};

TEST_F(DrawPreparationTest, GlslDraw_PlacesTheQuadThroughTheDevicesMatrices)
{
    MakeTarget();
    UseProgram(kTransformedProgram);
    EXPECT_TRUE(device().IsShaderActive());

    device().SetProjectionMatrix(Scale(2.0f));
    device().SetViewMatrix(Translation(0, 0, 0));
    // The quad's x goes through 2 * (x + 0.25): its left edge -0.5 stays at -0.5 and its right
    // edge 0 moves to 0.5.
    device().SetWorldMatrix(Translation(0.25f, 0, 0));
    DrawQuad();
    // Projected, the quad spans x -0.5..0.5: only the middle columns are red.
    EXPECT_EQ(RedAt(4, 4), 255);
    EXPECT_EQ(RedAt(3, 4), 255);
    EXPECT_EQ(RedAt(0, 4), 0);
    EXPECT_EQ(RedAt(7, 4), 0);

    GLfloat mvp[16] = {};
    glGetUniformfv(static_cast<GlslGpuProgramGLES*>(m_Program.get())->GetGLProgram(0), Location("glstate_matrix_mvp"),
                   mvp);
    Matrix4x4f expected;
    // The view is the identity, so projection times world is the whole product. The order matters:
    // the translation is scaled too, giving 2 * 0.25 = 0.5 in element 12.
    MultiplyMatrices4x4(Scale(2.0f), Translation(0.25f, 0, 0), expected);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(mvp[i], expected[i]) << i;
}

// The fixed-function programs of OpenGL ES 3 keep their matrices in a block
// like this one: the per-draw matrices must reach it through its buffer.
const std::string kBlockProgram = "#version 300 es\n"
                                  "layout(std140) uniform Transforms { mat4 glstate_matrix_mvp; };\n"
                                  "uniform vec4 _Color;\n"
                                  "#ifdef VERTEX\n"
                                  "in vec4 _glesVertex;\n"
                                  "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                  "#endif\n"
                                  "#ifdef FRAGMENT\n"
                                  "out vec4 color;\n"
                                  "void main() { color = _Color; }\n"
                                  "#endif\n";

TEST_F(DrawPreparationTest, BlockMatrices_GoThroughTheConstantBuffers)
{
    SKIP_UNLESS_GLES_API(3);
    MakeTarget();
    UseProgram(kBlockProgram);
    // The program's single uniform block accounts for the one buffer, which is why index 0 is read
    // below.
    ASSERT_EQ(device().GetConstantBuffers().GetBufferCount(), 1u);
    device().SetProjectionMatrix(Scale(2.0f));
    device().SetViewMatrix(Translation(0, 0, 0));
    device().SetWorldMatrix(Translation(0.25f, 0, 0));
    DrawQuad();
    EXPECT_EQ(RedAt(4, 4), 255);
    EXPECT_EQ(RedAt(0, 4), 0);
    EXPECT_EQ(RedAt(7, 4), 0);
    Matrix4x4f expected;
    MultiplyMatrices4x4(Scale(2.0f), Translation(0.25f, 0, 0), expected);
    // A std140 mat4 is four columns of four floats without padding, 64 bytes in the same order as
    // Matrix4x4f, so the raw bytes can be compared.
    EXPECT_EQ(std::memcmp(device().GetConstantBuffers().GetData(0), expected.GetPtr(), 64), 0);
    // A clean buffer shows that the matrix was uploaded during draw preparation and not merely
    // stored on the CPU.
    EXPECT_FALSE(device().GetConstantBuffers().IsDirty(0));
}

TEST_F(DrawPreparationTest, NormalizationModeOne_ScalesTheNormalMatrixByTheInverseScale)
{
    UseProgram(kTransformedProgram);
    // The uniform scale of 3 appears on the diagonal of the normal matrix, the base value for the
    // cases below.
    device().SetViewMatrix(Scale(3.0f));
    const GLuint program = static_cast<GlslGpuProgramGLES*>(m_Program.get())->GetGLProgram(0);

    struct Case
    {
        int mode;
        float expectedDiagonal;
    };
    // Only mode 1 applies the inverse scale: 3 * 0.5 = 1.5. Modes 0 and 2 leave the diagonal at 3.
    for (const Case& c : {Case{0, 3.0f}, Case{1, 1.5f}, Case{2, 3.0f}})
    {
        device().SetNormalizationBackface(c.mode, false);
        device().SetInverseScale(0.5f);
        // Nothing is drawn: preparing the draw sets the uniform, which can then be read back from
        // the program.
        device().BeforeDrawCall(false);
        GLfloat normal[9] = {};
        glGetUniformfv(program, Location("_glesNormalMatrix"), normal);
        // In a 3x3 matrix stored as nine floats, 0, 4 and 8 are the diagonal. Element 1 lies off
        // it and must stay zero.
        EXPECT_FLOAT_EQ(normal[0], c.expectedDiagonal) << c.mode;
        EXPECT_FLOAT_EQ(normal[4], c.expectedDiagonal) << c.mode;
        EXPECT_FLOAT_EQ(normal[8], c.expectedDiagonal) << c.mode;
        EXPECT_FLOAT_EQ(normal[1], 0.0f) << c.mode;
    }
}

TEST_F(DrawPreparationTest, BuiltIns_FollowLightingFogAndTheAlphaReference)
{
    // Points into the device's live table, so the results of each later BeforeDrawCall show
    // through it without fetching it again.
    Vector4f* vectors = device().GetBuiltinParamValues().vectors;
    const float ambient[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    const float diffuse[4] = {0.5f, 0.6f, 0.7f, 0.8f};
    device().SetMaterial(ambient, diffuse, ambient, ambient, 0.5f);

    // With lighting off the material stays out of the built-ins.
    device().SetFFLighting(false, false, 0);
    device().BeforeDrawCall(false);
    // White stands in for the diffuse colour while lighting is off, although a material has been
    // set.
    EXPECT_EQ(vectors[kShaderVecFFMatDiffuse], Vector4f(1.0f, 1.0f, 1.0f, 1.0f));

    // The material set earlier was kept, so switching lighting on is enough for the next draw to
    // pick it up.
    device().SetFFLighting(true, false, 0);
    GfxFogParams fog;
    fog.fogMode = kFogLinear;
    fog.start = 10.0f;
    fog.end = 20.0f;
    fog.color = Vector4f(0.25f, 0.5f, 0.75f, 1.0f);
    device().EnableFog(fog);
    const float color[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    device().SetColor(color);
    device().BeforeDrawCall(false);
    // This test makes no program current, so the draw is prepared for fixed function.
    EXPECT_FALSE(device().IsShaderActive());
    EXPECT_EQ(vectors[kShaderVecFFMatDiffuse], Vector4f(0.5f, 0.6f, 0.7f, 0.8f));
    // The fourth component comes out as 1, not as the 0.4 that was passed in.
    EXPECT_EQ(vectors[kShaderVecFFMatAmbient], Vector4f(0.1f, 0.2f, 0.3f, 1.0f));
    // The shininess of 0.5 arrives as 0.5 * 128 = 64, repeated in all four components.
    EXPECT_EQ(vectors[kShaderVecFFMatShininess], Vector4f(64.0f, 64.0f, 64.0f, 64.0f));
    EXPECT_EQ(vectors[kShaderVecFFFogColor], fog.color);
    // For linear fog z is -1 / (20 - 10) = -0.1 and w is 20 / (20 - 10) = 2. The factor z *
    // distance + w is then 1 at distance 10 and 0 at 20.
    EXPECT_FLOAT_EQ(vectors[kShaderVecFFFogParams].z, -0.1f);
    EXPECT_FLOAT_EQ(vectors[kShaderVecFFFogParams].w, 2.0f);
    EXPECT_EQ(vectors[kShaderVecFFColor], Vector4f(0.2f, 0.4f, 0.6f, 0.8f));
    // Read from the state cache because this test sets no reference itself; the value is expected
    // in all four components.
    const float reference = device().GetStateCache().alphaReference;
    EXPECT_EQ(vectors[kShaderVecFFAlphaTestRef], Vector4f(reference, reference, reference, reference));
}

TEST_F(DrawPreparationTest, SetShaders_CopiesTheValuesAndFallsBackToFixedFunction)
{
    UseProgram(kTransformedProgram);
    ASSERT_TRUE(device().IsShaderActive());
    // Held by reference, so it also shows what the later SetShaders call does to the cache.
    const GLESStateCache& cache = device().GetStateCache();
    EXPECT_EQ(cache.programValuesLength, m_Values.size());
    EXPECT_NE(cache.programValues, m_Values.data());
    // The device draws with its copy: changing the caller's buffer afterwards changes nothing.
    std::vector<uint8_t> copy(cache.programValues, cache.programValues + cache.programValuesLength);
    // Overwrites the caller's values in place: a device still reading them would fail the next
    // comparison.
    std::fill(m_Values.begin(), m_Values.end(), uint8_t(0xAB));
    EXPECT_EQ(std::vector<uint8_t>(cache.programValues, cache.programValues + cache.programValuesLength), copy);

    device().BeforeDrawCall(false);
    // Compared by address: a draw with a program uses the table inside that program's parameters,
    // not a copy of it.
    EXPECT_EQ(device().GetBuiltinParamIndices(kShaderVertex), &m_Output.params->GetBuiltinParams());

    // A vertex entry that is no GLSL ES program makes the next draw fixed function.
    SetShaders(nullptr);
    EXPECT_FALSE(device().IsShaderActive());
    EXPECT_EQ(cache.programValues, nullptr);
    // Its table is the generated program's.
    device().BeforeDrawCall(false);
    // The fixed-function draw brings its own table, distinct from the earlier program's and from
    // the default one. An index other than -1 means that the generated program has a place for the
    // combined matrix.
    const BuiltinShaderParamIndices* generated = device().GetBuiltinParamIndices(kShaderVertex);
    EXPECT_NE(generated, &m_Output.params->GetBuiltinParams());
    EXPECT_NE(generated, &device().GetDefaultBuiltinParamIndices());
    EXPECT_NE(generated->matrices[kShaderInstanceMatMVP].index, -1);
}
} // namespace
