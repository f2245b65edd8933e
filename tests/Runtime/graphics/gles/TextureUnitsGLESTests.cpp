/*
 * Exercises how the OpenGL ES device drives its texture units: binding, mip bias, sampler
 * parameters, texture matrices with coordinate generation, and combiners. The tests make the
 * device do something and then compare the GL calls a recorder captured, the unit records in the
 * device's state cache, or what GL itself reports. The device filters redundant calls through that
 * cache, so code here that touches GL directly has to invalidate it before the device is used
 * again. Expected values branch on the context's API wherever 2.0 and 3.0 behave differently.
 */
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/foundation/math/MatrixKernels.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/NativeTextureRegistry.h"
#include "Runtime/graphics/gles/GLExtensionQuery.h"
#include "Runtime/graphics/gles/GfxDeviceGLES.h"
#include "tests/Runtime/graphics/support/GLCallRecorder.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/support/LogCapture.h"

#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Passed as the mip bias when a test wants none. The device does not keep the infinity itself in
// the unit record, as the mip bias test shows.
constexpr float kNoBias = std::numeric_limits<float>::infinity();

Matrix4x4f Identity()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// The matrix is stored column by column, so elements 12 to 14 are the top of the last column, and
// element 11, which a test below sets by hand, is the bottom of the third.
Matrix4x4f Translation(float x, float y, float z)
{
    Matrix4x4f m = Identity();
    m[12] = x;
    m[13] = y;
    m[14] = z;
    return m;
}

Matrix4x4f Scale(float s)
{
    Matrix4x4f m = Identity();
    m[0] = m[5] = m[10] = s;
    return m;
}

// Compares with a tolerance, because the device's matrices come out of float arithmetic. The
// printed element is column * 4 + row, so element 13 is row 1 of column 3.
void ExpectMatrixNear(const Matrix4x4f& actual, const Matrix4x4f& expected)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-5f) << "element " << i;
}

// The device of the context's API, installed as the global device (the
// combiner path reaches the units through it), with its own texture IDs.
class TextureUnitsTest : public GLESContextTest
{
protected:
    // Leaves m_Device null when the base class skipped the test, which is what TearDown looks at
    // before it touches GL. The capabilities are saved once the device exists, so a test may
    // overwrite the global copy and TearDown puts back what the test started with.
    void SetUp() override
    {
        GLESContextTest::SetUp();
        if (IsSkipped())
            return;
        m_Device.reset(static_cast<GfxDeviceGLES*>(GLESTestContext::CreateDevice()));
        SetGfxDevice(m_Device.get());
        m_SavedCaps = GetGraphicsCaps();
    }

    // Each GL name is looked up before its ID is forgotten, since the lookup goes by the ID. The
    // global device pointer is cleared before the device is destroyed, so it never points at a
    // dead object.
    void TearDown() override
    {
        if (!m_Device)
            return;
        for (int id : m_TextureIDs)
        {
            const GLuint name = static_cast<GLuint>(FindRegisteredNativeTexture(id));
            if (name != 0)
                glDeleteTextures(1, &name);
            ForgetTextureID(id);
        }
        GetGraphicsCaps() = m_SavedCaps;
        SetGfxDevice(nullptr);
        m_Device.reset();
        ForgetGLExtensionString();
    }

    bool IsES3() const { return GLESTestContext::API() == 3; }
    GfxDeviceGLES& device() { return *m_Device; }
    GLESStateCache& cache() { return m_Device->GetStateCache(); }

    // A texture ID with a GL name and one 1 x 1 level.
    int MakeTexture()
    {
        // Creating the ID does not give it a GL name; the GetGLTextureName call below does. The
        // test for textures without a GL name depends on that difference.
        const int id = device().CreateTextureID();
        m_TextureIDs.push_back(id);
        const GLubyte texel[4] = {255, 255, 255, 255};
        glBindTexture(GL_TEXTURE_2D, GetGLTextureName(id));
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glBindTexture(GL_TEXTURE_2D, 0);
        // What the test did behind the device.
        device().InvalidateState();
        return id;
    }

    std::unique_ptr<GfxDeviceGLES> m_Device;
    GraphicsCapabilities m_SavedCaps;
    std::vector<int> m_TextureIDs;
};

TEST_F(TextureUnitsTest, BindingTheSameTextureTwiceSendsOneBindAndOneUnitSwitch)
{
    const int first = MakeTexture();
    const int second = MakeTexture();
    const GLuint firstName = GetGLTextureName(first);
    const GLuint secondName = GetGLTextureName(second);

    // Created after both textures, so the binds MakeTexture sends are not among the recorded
    // calls.
    GLCallRecorder recorder;
    device().SetTexture(kShaderFragment, 2, 2, first, Prismal::kTexDim2D, kNoBias);
    device().SetTexture(kShaderFragment, 2, 2, first, Prismal::kTexDim2D, kNoBias);
    EXPECT_EQ(recorder.CallsOf("BindTexture"),
              (std::vector<std::string>{GLCall("BindTexture", GL_TEXTURE_2D, firstName)}));
    EXPECT_EQ(recorder.CallsOf("ActiveTexture"), (std::vector<std::string>{GLCall("ActiveTexture", GL_TEXTURE0 + 2)}));
    // The count is the highest unit used plus one, so binding unit 2 alone gives 3.
    EXPECT_EQ(cache().textureUnitsInUse, 3);
    EXPECT_EQ(cache().textureUnits[2].boundName, static_cast<int>(firstName));
    EXPECT_EQ(cache().textureUnits[2].texGen, kTexGenNone);

    // Another texture on the same unit binds again, without switching units.
    recorder.Clear();
    device().SetTexture(kShaderFragment, 2, 2, second, Prismal::kTexDim2D, kNoBias);
    EXPECT_EQ(recorder.CallsOf("BindTexture"),
              (std::vector<std::string>{GLCall("BindTexture", GL_TEXTURE_2D, secondName)}));
    EXPECT_EQ(recorder.Count("ActiveTexture"), 0);

    // Forgetting the records of a deleted name makes the next binding of
    // that name (which GL may hand to a new texture) reach GL again.
    device().ForgetTextureUnitsBoundTo(secondName);
    // The record holds -1 and not 0, because 0 is a binding in its own right (no texture) and
    // would make a later bind of 0 look redundant.
    EXPECT_EQ(cache().textureUnits[2].boundName, -1);
    recorder.Clear();
    device().SetTexture(kShaderFragment, 2, 2, second, Prismal::kTexDim2D, kNoBias);
    EXPECT_EQ(recorder.Count("BindTexture"), 1);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The ID is created but its GL name is never asked for. On 2.0 the unit still counts as used, with
// name 0 bound to it; on 3.0 the device gives up before any GL call and the unit count stays 0.
TEST_F(TextureUnitsTest, TextureWithoutGLNameBindsZeroOnES2AndNothingOnES3)
{
    const int unknown = device().CreateTextureID();
    GLCallRecorder recorder;
    device().SetTexture(kShaderFragment, 0, 0, unknown, Prismal::kTexDim2D, kNoBias);
    if (IsES3())
    {
        EXPECT_TRUE(recorder.Calls().empty());
        EXPECT_EQ(cache().textureUnitsInUse, 0);
    }
    else
    {
        EXPECT_EQ(recorder.CallsOf("BindTexture"), (std::vector<std::string>{GLCall("BindTexture", GL_TEXTURE_2D, 0)}));
        EXPECT_EQ(cache().textureUnitsInUse, 1);
    }
}

TEST_F(TextureUnitsTest, VolumeTexturesBindWhereGLHasThem)
{
    // MakeTexture cannot be used here: it binds the name to GL_TEXTURE_2D, and GL fixes a
    // texture's target at its first bind, so a later bind to GL_TEXTURE_3D would raise an error.
    const int id = device().CreateTextureID();
    m_TextureIDs.push_back(id);
    const GLuint name = GetGLTextureName(id);
    GLCallRecorder recorder;
    device().SetTexture(kShaderFragment, 0, 0, id, Prismal::kTexDim3D, kNoBias);
    std::vector<std::string> expected;
    if (IsES3())
        expected.push_back(GLCall("BindTexture", GL_TEXTURE_3D, name));
    EXPECT_EQ(recorder.CallsOf("BindTexture"), expected);
    // The dimension is recorded on 2.0 as well, although no bind was sent there, so the record
    // alone does not show that GL has a texture on the unit.
    EXPECT_EQ(cache().textureUnits[0].dimension, Prismal::kTexDim3D);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The record holds 1000000 when no bias applies. On 3.0 that is the case for the infinity only,
// while on 2.0 a real bias such as -0.5 ends up as 1000000 too.
TEST_F(TextureUnitsTest, MipBiasIsRecordedOnlyOnES3)
{
    const int id = MakeTexture();
    device().SetTexture(kShaderFragment, 1, 1, id, Prismal::kTexDim2D, -0.5f);
    EXPECT_EQ(cache().textureUnits[1].mipBias, IsES3() ? -0.5f : 1000000.0f);
    device().SetTexture(kShaderFragment, 0, 0, id, Prismal::kTexDim2D, kNoBias);
    EXPECT_EQ(cache().textureUnits[0].mipBias, 1000000.0f);
}

// One filter setting, with or without mips, and the two GL filters it has to turn into.
struct FilterCase
{
    int filter;
    bool hasMips;
    GLint magnification;
    GLint minification;
};

TEST_F(TextureUnitsTest, SamplerParametersFollowFilterWrapAndAnisotropy)
{
    const int id = MakeTexture();
    const GLuint name = GetGLTextureName(id);
    // Set by hand so that the expected calls do not depend on the driver. The request for 16 in
    // the loop is then cut to the maximum of 4.
    GetGraphicsCaps().hasAnisoFilter = true;
    GetGraphicsCaps().maxAnisoLevel = 4;

    // Filters 1 and 2 differ only when there are mips: 1 picks the nearest level and 2 blends
    // between levels. Magnification has no mip variants in GL, so that column depends on the
    // filter alone.
    const FilterCase cases[] = {
        {0, false, GL_NEAREST, GL_NEAREST},
        {1, false, GL_LINEAR, GL_LINEAR},
        {2, false, GL_LINEAR, GL_LINEAR},
        {0, true, GL_NEAREST, GL_NEAREST_MIPMAP_NEAREST},
        {1, true, GL_LINEAR, GL_LINEAR_MIPMAP_NEAREST},
        {2, true, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR},
    };
    for (const FilterCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "filter " << c.filter << " mips " << c.hasMips);
        // A new recorder for each case keeps the calls of earlier cases out. Comparing whole
        // vectors pins the order of the calls as well as their values.
        GLCallRecorder recorder;
        device().SetTextureParams(id, Prismal::kTexDim2D, c.filter, 1, 16, c.hasMips, 0);
        const std::vector<std::string> expected = {
            GLCall("TexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, 4),
            GLCall("TexParameteri", GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE),
            GLCall("TexParameteri", GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE),
            GLCall("TexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, c.magnification),
            GLCall("TexParameteri", GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, c.minification),
        };
        EXPECT_EQ(recorder.CallsOf("TexParameteri"), expected);
        // What the texture object holds (read behind the device, which then forgets its state).
        GLint magnification = 0;
        GLint minification = 0;
        // GL answers the queries for the texture bound to the active unit, so both are chosen
        // explicitly; on 2.0 the device has just left unit 0 empty.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, name);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &magnification);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minification);
        EXPECT_EQ(magnification, c.magnification);
        EXPECT_EQ(minification, c.minification);
        device().InvalidateState();
    }

    // Without the extension nothing about anisotropy is sent; wrap 0 repeats.
    GetGraphicsCaps().hasAnisoFilter = false;
    GLCallRecorder recorder;
    device().SetTextureParams(id, Prismal::kTexDim2D, 0, 0, 16, false, 0);
    // In the loop above the anisotropy call came first, so a wrap call at index 0 shows that it
    // was left out this time.
    EXPECT_EQ(recorder.CallsOf("TexParameteri")[0],
              GLCall("TexParameteri", GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT));
    // OpenGL ES 2.0 leaves unit 0 empty afterwards; 3.0 keeps the texture bound.
    std::vector<std::string> expectedBinds = {GLCall("BindTexture", GL_TEXTURE_2D, name)};
    if (!IsES3())
        expectedBinds.push_back(GLCall("BindTexture", GL_TEXTURE_2D, 0));
    EXPECT_EQ(recorder.CallsOf("BindTexture"), expectedBinds);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(TextureUnitsTest, TransformsRecordProjectionIdentityAndGenerationMasks)
{
    Matrix4x4f projective = Translation(0.25f, 0.0f, 0.0f);
    projective[11] = 1.0f; // bottom row (0, 0, 1, 1)
    device().SetTextureTransform(0, Prismal::kTexDim2D, kTexGenNone, false, projective.GetPtr());
    // The matrix counts as projective because its bottom row is not (0, 0, 0, 1). The three calls
    // write the same unit record, so the later ones also show that the flag is cleared again,
    // first by the cube dimension and then by an affine matrix.
    EXPECT_TRUE(cache().textureUnits[0].projectiveMatrix);
    EXPECT_FALSE(cache().textureUnits[0].identityMatrix);
    device().SetTextureTransform(0, Prismal::kTexDimCube, kTexGenNone, false, projective.GetPtr());
    EXPECT_FALSE(cache().textureUnits[0].projectiveMatrix);
    device().SetTextureTransform(0, Prismal::kTexDim2D, kTexGenNone, false, Translation(0.5f, 0, 0).GetPtr());
    EXPECT_FALSE(cache().textureUnits[0].projectiveMatrix);

    // With identity set, whatever matrix came is replaced.
    device().SetTextureTransform(1, Prismal::kTexDim2D, kTexGenNone, true, projective.GetPtr());
    // A projective matrix was passed on purpose: both flags must describe the identity that was
    // stored, not the argument.
    ExpectMatrixNear(cache().textureUnits[1].matrix, Identity());
    EXPECT_TRUE(cache().textureUnits[1].identityMatrix);
    EXPECT_FALSE(cache().textureUnits[1].projectiveMatrix);

    // The vertex data a generation mode needs: positions for the two linear modes, normals for the
    // sphere map and the cube modes, and nothing without generation.
    struct MaskCase
    {
        int texGen;
        bool positions;
        bool normals;
    };
    const MaskCase cases[] = {
        {kTexGenNone, false, false},     {kTexGenSphereMap, false, true},   {kTexGenObjectLinear, true, false},
        {kTexGenEyeLinear, true, false}, {kTexGenCubeReflect, false, true}, {kTexGenCubeNormal, false, true},
    };
    const int id = MakeTexture();
    // Units 0 and 3 are both put in use. Unit 0 generates nothing and serves as the control, so
    // what the device-wide queries report below can only come from unit 3.
    device().SetTexture(kShaderFragment, 0, 0, id, Prismal::kTexDim2D, kNoBias);
    device().SetTexture(kShaderFragment, 3, 3, id, Prismal::kTexDim2D, kNoBias);
    for (const MaskCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "texgen " << c.texGen);
        // The matrix may be null because identity is set. All cases reuse unit 3, so going from
        // the sphere map to object linear also shows that the normal bit is cleared when the
        // position bit is set.
        device().SetTextureTransform(3, Prismal::kTexDim2D, c.texGen, true, nullptr);
        // Bit n of a mask belongs to unit n, so unit 3 is 1 << 3 = 8.
        EXPECT_EQ((cache().texGenPositionMask & 8u) != 0, c.positions);
        EXPECT_EQ((cache().texGenNormalMask & 8u) != 0, c.normals);
        EXPECT_EQ(device().TexUnitNeedsPositions(3), c.positions);
        EXPECT_EQ(device().TexUnitNeedsNormals(3), c.normals);
        EXPECT_EQ(device().TexGenNeedsPositions(), c.positions);
        EXPECT_EQ(device().TexGenNeedsNormals(), c.normals);
        EXPECT_FALSE(device().TexUnitNeedsNormals(0));
    }
}

TEST_F(TextureUnitsTest, TextureMatricesFollowTheGenerationMode)
{
    const int id = MakeTexture();
    device().SetTexture(kShaderFragment, 0, 0, id, Prismal::kTexDim2D, kNoBias);
    // A pure translation and a pure scale, so that each can be told apart in the matrices below:
    // -5 comes only from the view and 2 only from the world.
    device().SetViewMatrix(Translation(0.0f, 0.0f, -5.0f));
    device().SetWorldMatrix(Scale(2.0f));
    Matrix4x4f worldView;
    device().GetWorldViewMatrix(worldView);
    const Matrix4x4f unitMatrix = Translation(0.25f, 0.5f, 0.0f);

    Matrix4x4f out;
    // Not in use: identity whatever the record holds.
    device().SetTextureTransform(5, Prismal::kTexDim2D, kTexGenEyeLinear, false, unitMatrix.GetPtr());
    // Only unit 0 has been bound, so the count of units in use is 1 and unit 5 lies beyond it.
    device().ComputeTextureMatrix(5, out);
    ExpectMatrixNear(out, Identity());

    device().SetTextureTransform(0, Prismal::kTexDim2D, kTexGenNone, true, unitMatrix.GetPtr());
    device().ComputeTextureMatrix(0, out);
    ExpectMatrixNear(out, Identity());
    device().SetTextureTransform(0, Prismal::kTexDim2D, kTexGenObjectLinear, false, unitMatrix.GetPtr());
    // Object linear coordinates go through the unit's matrix alone; neither the -5 nor the 2 may
    // appear.
    device().ComputeTextureMatrix(0, out);
    ExpectMatrixNear(out, unitMatrix);

    Matrix4x4f expected;
    device().SetTextureTransform(0, Prismal::kTexDim2D, kTexGenEyeLinear, false, unitMatrix.GetPtr());
    device().ComputeTextureMatrix(0, out);
    // The operand order matters. With a scale of 2 in the world matrix, the swapped product would
    // double the unit's offsets of 0.25 and 0.5.
    MultiplyMatrices4x4(unitMatrix, worldView, expected);
    ExpectMatrixNear(out, expected);

    // Cube generation: the world-view rotation with the world scale taken
    // out and no translation; the unit's matrix is not applied.
    device().SetTextureTransform(0, Prismal::kTexDimCube, kTexGenCubeReflect, false, unitMatrix.GetPtr());
    device().ComputeTextureMatrix(0, out);
    // With these inputs nothing is left over: the view has no rotation, the world scale 2 is
    // divided out, the -5 is dropped, and the unit's 0.25 and 0.5 are ignored.
    ExpectMatrixNear(out, Identity());

    // Sphere map: x and y of the rotated normal into 0..1.
    device().SetTextureTransform(0, Prismal::kTexDim2D, kTexGenSphereMap, true, nullptr);
    device().ComputeTextureMatrix(0, out);
    Matrix4x4f sphere = Identity();
    sphere[0] = sphere[5] = 0.5f; // 0.5 / 2 times the world scale 2
    // Only x and y make a coordinate, so z is zeroed. The offset of 0.5 set next completes the
    // mapping: a component of -1 gives -0.5 + 0.5 = 0, and 1 gives 0.5 + 0.5 = 1.
    sphere[10] = 0.0f;
    sphere[12] = sphere[13] = 0.5f;
    ExpectMatrixNear(out, sphere);

    // A mode nobody knows is reported, and the unit's own matrix is used.
    LogCapture log;
    // Storing the mode and computing the matrix must report it once between them, since the
    // capture covers both calls.
    device().SetTextureTransform(0, Prismal::kTexDim2D, 9, false, unitMatrix.GetPtr());
    device().ComputeTextureMatrix(0, out);
    EXPECT_EQ(log.CountOf("Unknown TexGen mode 9"), 1);
    ExpectMatrixNear(out, unitMatrix);
}

TEST_F(TextureUnitsTest, CombinersBindTheSheetTexturesAndResolveTheirColours)
{
    const int id = MakeTexture();
    const int other = MakeTexture();
    // The sheet and the stages refer to a property by the same index, which is how the device
    // finds a stage's texture and colour in the sheet.
    const int mainTex = Prismal::FastPropertyName("_StageTex").index;
    const int detailTex = Prismal::FastPropertyName("_StageDetail").index;
    const int tint = Prismal::FastPropertyName("_StageTint").index;
    const int level = Prismal::FastPropertyName("_StageLevel").index;
    Prismal::PropertySheet sheet;
    sheet.SetTextureWithExplicitSize(mainTex, id, 1, 1, 1.0f, 1.0f, 1.0f, 1.0f);
    sheet.SetTextureWithExplicitSize(detailTex, other, 1, 1, 1.0f, 1.0f, 1.0f, 1.0f);
    sheet.SetVector(tint, Vector4f(0.1f, 0.2f, 0.3f, 0.4f));
    sheet.SetFloat(level, 0.75f);

    TextureCombinerStage stages[2];
    stages[0].textureName.index = mainTex;
    stages[0].textureFlags = static_cast<uint32_t>(Prismal::FastPropertyName::kUninitialized);
    // The two words differ, so storing one in place of the other would show in the unit record.
    stages[0].colorCombiner = 0x01010100u;
    stages[0].alphaCombiner = 0x01010101u;
    // A single vector property supplies all four channels of this stage's colour.
    stages[0].constantColor.colorPropertyID = tint;
    stages[1].textureName.index = detailTex;
    stages[1].textureFlags = static_cast<uint32_t>(Prismal::FastPropertyName::kUninitialized);
    // With no colour property set, each channel is resolved by itself: g looks up the float
    // property, 0.75, and the others are literals, which gives (1, 0.75, 0, 0.5).
    stages[1].constantColor.r.value = 1.0f;
    stages[1].constantColor.g.propertyID = level;
    stages[1].constantColor.b.value = 0.0f;
    stages[1].constantColor.a.value = 0.5f;
    TextureCombiners* combiners = device().CreateTextureCombiners(2, stages);
    ASSERT_NE(combiners, nullptr);

    // A unit above the stages keeps no generation bits.
    device().SetTexture(kShaderFragment, 4, 4, id, Prismal::kTexDim2D, kNoBias);
    device().SetTextureTransform(4, Prismal::kTexDim2D, kTexGenEyeLinear, true, nullptr);
    // Without this check the mask could already be 0, and the later comparison with 0 would not
    // prove that the combiners cleared it.
    ASSERT_NE(cache().texGenPositionMask, 0u);

    GLCallRecorder recorder;
    device().SetTextureCombiners(combiners, &sheet);
    // Unit 4 had raised the count to 5; applying two stages has to bring it down again, not just
    // leave the higher units alone.
    EXPECT_EQ(cache().textureUnitsInUse, 2);
    EXPECT_EQ(cache().texGenPositionMask, 0u);
    EXPECT_EQ(cache().textureUnits[0].boundName, static_cast<int>(GetGLTextureName(id)));
    EXPECT_EQ(cache().textureUnits[1].boundName, static_cast<int>(GetGLTextureName(other)));
    EXPECT_EQ(cache().textureUnits[0].colorCombiner, 0x01010100u);
    EXPECT_EQ(cache().textureUnits[0].alphaCombiner, 0x01010101u);
    // Exact comparison is fine here, because the floats are taken over from the sheet without
    // arithmetic.
    const std::vector<float> tintColor(cache().textureUnits[0].envColor, cache().textureUnits[0].envColor + 4);
    EXPECT_EQ(tintColor, (std::vector<float>{0.1f, 0.2f, 0.3f, 0.4f}));
    const std::vector<float> channels(cache().textureUnits[1].envColor, cache().textureUnits[1].envColor + 4);
    EXPECT_EQ(channels, (std::vector<float>{1.0f, 0.75f, 0.0f, 0.5f}));
    // The device ends on unit 0, and the next draw is fixed function.
    EXPECT_EQ(cache().activeTextureUnit, 0);
    // The switch back has to reach GL as well as the cache, or later calls meant for unit 0 would
    // land on unit 1.
    EXPECT_EQ(recorder.CallsOf("ActiveTexture").back(), GLCall("ActiveTexture", GL_TEXTURE0));
    EXPECT_FALSE(device().IsShaderActive());
    device().DeleteTextureCombiners(combiners);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace
