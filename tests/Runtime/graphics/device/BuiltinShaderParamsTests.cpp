/*
 * Checks three things that lie between shaders and the device: which built-in parameters a shader
 * is recorded as reading, how vertex channels are wired to inputs, and which light values land in
 * the device's built-in vectors. The parameter and channel tests work on plain objects. The light
 * tests store a view matrix in the device's value block before SetupVertexLightParams runs,
 * because the expected positions and directions are in the space of that view.
 */
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/graphics/device/BuiltinShaderParamIndices.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/device/VertexLightParams.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"

#include <gtest/gtest.h>

TEST(BuiltinShaderParamIndicesTests, Construction_UsesNoParameter)
{
    BuiltinShaderParamIndices indices;
    for (const auto& matrix : indices.matrices)
    {
        // An index of -1 means that the shader takes no such parameter, so zero-filling the record
        // would not give the same start state.
        EXPECT_EQ(matrix.index, -1);
        EXPECT_EQ(matrix.cbID, -1);
        EXPECT_EQ(matrix.rowCount, 0);
    }
    EXPECT_EQ(indices.vector.index, -1);
}

TEST(BuiltinShaderParamIndicesTests, CheckMatrixParam_RecordsOnlyPerDrawMatrices)
{
    BuiltinShaderParamIndices indices;
    // The digit in the name picks the slot: texture3 goes to kShaderInstanceMatTexture0 + 3. The
    // numbers are index, rows, columns and constant buffer, in that order.
    EXPECT_TRUE(indices.CheckMatrixParam("glstate_matrix_texture3", 7, 4, 4, 12));
    const auto& texture3 = indices.matrices[kShaderInstanceMatTexture0 + 3];
    EXPECT_EQ(texture3.index, 7);
    EXPECT_EQ(texture3.rowCount, 4);
    EXPECT_EQ(texture3.colCount, 4);
    EXPECT_EQ(texture3.cbID, 12);

    // A matrix of the device's value block is no per-draw value.
    EXPECT_FALSE(indices.CheckMatrixParam("glstate_matrix_projection", 3, 4, 4, -1));
    // This name belongs to a vector, so the matrix check refuses it, while the vector check below
    // accepts it.
    EXPECT_FALSE(indices.CheckMatrixParam("nexil_Scale", 3, 4, 4, -1));
    EXPECT_EQ(indices.matrices[kShaderInstanceMatMVP].index, -1);

    EXPECT_TRUE(indices.CheckVectorParam("nexil_Scale", 2, 4, -1));
    EXPECT_EQ(indices.vector.index, 2);
    EXPECT_EQ(indices.vector.dimension, 4);
    // A refused name must leave the record alone: the index stays 2 and does not become 5.
    EXPECT_FALSE(indices.CheckVectorParam("glstate_matrix_mvp", 5, 4, -1));
    EXPECT_EQ(indices.vector.index, 2);
}

// The renderer and the device write these slots by number, and shaders read
// them by name: each number must be the slot of the name it stands for.
TEST(BuiltinShaderParamIndicesTests, NamedSlots_AreTheSlotsOfTheirNames)
{
    struct NamedSlot
    {
        int slot;
        const char* name;
    };
    // The entry at kShaderVec4LightPosX0 + 3 pins down a layout as well as a name: the attenuation
    // slot must stay three after the X positions.
    const NamedSlot vectors[] = {
        {kShaderVecLightColor0, "nexil_LightColor0"},
        {kShaderVecLightPosition0, "nexil_LightPosition0"},
        {kShaderVecSpotDirection0, "nexil_SpotDirection0"},
        {kShaderVecLightAtten0, "nexil_LightAtten0"},
        {kShaderVecLightModelAmbient, "glstate_lightmodel_ambient"},
        {kShaderVecWorldSpaceLightPos0, "_WorldSpaceLightPos0"},
        {kShaderVecPixelLightColor0, "_LightColor0"},
        {kShaderVecProjectionParams, "_ProjectionParams"},
        {kShaderVec4LightPosX0, "nexil_4LightPosX0"},
        {kShaderVec4LightPosX0 + 3, "nexil_4LightAtten0"},
        {kShaderVecFFColor, "_glesFFColor"},
        {kShaderVecFFTextureEnvColor0, "_glesTextureEnvColor0"},
        {kShaderVecFFFogParams, "_glesFogParams"},
    };
    for (const NamedSlot& entry : vectors)
        EXPECT_EQ(FindBuiltinVectorParam(entry.name), entry.slot) << entry.name;
    const NamedSlot matrices[] = {
        {kShaderMatView, "nexil_MatrixV"},
        {kShaderMatProj, "glstate_matrix_projection"},
        {kShaderMatViewProj, "nexil_MatrixVP"},
        {kShaderMatGUIClipTexture, "_GUIClipTextureMatrix"},
        {kShaderMatLight0, "_LightMatrix0"},
    };
    for (const NamedSlot& entry : matrices)
        EXPECT_EQ(FindBuiltinMatrixParam(entry.name), entry.slot) << entry.name;
}

TEST(ChannelAssignsTests, Construction_BindsNothingAndIsDirectlyWired)
{
    ChannelAssigns assigns;
    EXPECT_EQ(assigns.targetMap, 0u);
    EXPECT_EQ(assigns.sourceMap, 0u);
    // With nothing bound there is no pair that departs from the standard wiring, so the flag
    // starts out true.
    EXPECT_TRUE(assigns.IsDirectlyWired());
    for (int target = 0; target < kVertexCompCount; ++target)
        EXPECT_EQ(assigns.GetSourceForTarget(target), -1);
}

TEST(ChannelAssignsTests, BindAndUnbind_FollowTheStandardPairs)
{
    ChannelAssigns assigns;
    assigns.Bind(kShaderChannelColor, kVertexCompColor);
    assigns.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    EXPECT_TRUE(assigns.IsDirectlyWired());

    // Binding an input a second time replaces its source. Second texture coordinates on the first
    // input are no standard pair, so the flag drops.
    assigns.Bind(kShaderChannelTexCoord1, kVertexCompTexCoord0);
    EXPECT_FALSE(assigns.IsDirectlyWired());
    EXPECT_EQ(assigns.GetSourceForTarget(kVertexCompTexCoord0), kShaderChannelTexCoord1);

    // Removing the one odd pair brings the flag back, since the remaining colour pair is standard.
    assigns.Unbind(kVertexCompTexCoord0);
    EXPECT_TRUE(assigns.IsDirectlyWired());
    EXPECT_EQ(assigns.targetMap, 1u << kVertexCompColor);
    // The channels once bound stay in the source map.
    EXPECT_EQ(assigns.sourceMap,
              (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0) | (1u << kShaderChannelTexCoord1));

    // Tangents go to the third texture coordinate input.
    assigns.Bind(kShaderChannelTangent, kVertexCompTexCoord2);
    EXPECT_TRUE(assigns.IsDirectlyWired());
}

TEST(ChannelAssignsTests, BindToInputZero_RecordsOnlyTheSource)
{
    ChannelAssigns assigns;
    // The source bit is set although no input receives the channel, and the binding still counts
    // as not directly wired.
    assigns.Bind(kShaderChannelNormal, kVertexCompNone);
    EXPECT_EQ(assigns.targetMap, 0u);
    EXPECT_EQ(assigns.sourceMap, 1u << kShaderChannelNormal);
    EXPECT_EQ(assigns.GetSourceForTarget(kVertexCompNone), -1);
    EXPECT_FALSE(assigns.IsDirectlyWired());
}

TEST(ChannelAssignsTests, Equality_ComparesTheMapsAndChannelsButNotTheFlag)
{
    ChannelAssigns a;
    ChannelAssigns b;
    a.Bind(kShaderChannelVertex, kVertexCompVertex);
    b.Bind(kShaderChannelVertex, kVertexCompVertex);
    EXPECT_TRUE(a == b);
    // The flag is changed by hand here, leaving the maps equal, to show that the comparison
    // ignores it.
    b.directlyWired = false;
    EXPECT_TRUE(a == b);
    b.Bind(kShaderChannelNormal, kVertexCompNormal);
    EXPECT_FALSE(a == b);
}

namespace
{
// The direction is already of unit length and the range of 10 shows up squared, as 100, in the
// attenuation vector.
GfxVertexLight MakeLight(int type, float spotAngle)
{
    GfxVertexLight light{};
    light.position = Vector4f(1.0f, 2.0f, 3.0f, 0.0f);
    light.spotDirection = Vector4f(0.0f, 0.0f, 1.0f, 0.0f);
    light.color = Vector4f(0.5f, 0.25f, 1.0f, 1.0f);
    light.range = 10.0f;
    light.quadAtten = 0.3f;
    light.spotAngle = spotAngle;
    light.type = type;
    return light;
}

// A view that moves the world by (0, 0, -5) and mirrors x.
Matrix4x4f MakeView()
{
    Matrix4x4f view;
    view.SetIdentity();
    // Element 0 scales x and element 14 is the z translation, so the point (1, 2, 3) becomes (-1,
    // 2, -2).
    view[0] = -1.0f;
    view[14] = -5.0f;
    return view;
}
} // namespace

TEST(VertexLightParamsTests, PointLight_IsPlacedInViewSpaceWithoutACone)
{
    TestGfxDevice device;
    // This is a reference into the device, so the checks below read through it what the setup call
    // wrote.
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    values.matrices[kShaderMatView] = MakeView();
    SetupVertexLightParams(device, 2, MakeLight(kLightPoint, 0.0f));

    EXPECT_EQ(values.vectors[kShaderVecLightColor0 + 2], Vector4f(0.5f, 0.25f, 1.0f, 1.0f));
    // The light came in with w = 0; a placed light gets w = 1, which tells it from a directional
    // one.
    EXPECT_EQ(values.vectors[kShaderVecLightPosition0 + 2], Vector4f(-1.0f, 2.0f, -2.0f, 1.0f));
    EXPECT_EQ(values.vectors[kShaderVecSpotDirection0 + 2], Vector4f(0.0f, 0.0f, 1.0f, 0.0f));
    // Without a cone the first two terms are -1 and 1. The others are the quadratic factor and the
    // squared range, 10 * 10.
    EXPECT_EQ(values.vectors[kShaderVecLightAtten0 + 2], Vector4f(-1.0f, 1.0f, 0.3f, 100.0f));
    // Other lights keep their start values.
    EXPECT_EQ(values.vectors[kShaderVecLightPosition0 + 1], Vector4f(1.0f, 0.0f, 0.0f, 0.0f));
}

TEST(VertexLightParamsTests, DirectionalLight_PointsBackAlongItsRotatedDirection)
{
    TestGfxDevice device;
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    values.matrices[kShaderMatView] = MakeView();
    SetupVertexLightParams(device, 0, MakeLight(kLightDirectional, 0.0f));
    // The translation does not apply to a direction.
    EXPECT_EQ(values.vectors[kShaderVecLightPosition0], Vector4f(1.0f, -2.0f, -3.0f, 0.0f));
}

TEST(VertexLightParamsTests, SpotLightOf90Degrees_GetsItsConeTerms)
{
    TestGfxDevice device;
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    values.matrices[kShaderMatView] = MakeView();
    SetupVertexLightParams(device, 1, MakeLight(kLightSpot, 90.0f));

    const Vector4f& atten = values.vectors[kShaderVecLightAtten0 + 1];
    // The first term is the cosine of half the angle, cos 45 = 0.7071. The second is 1 / (cos 22.5
    // - cos 45) = 1 / (0.9239 - 0.7071), about 4.613.
    EXPECT_NEAR(atten.x, 0.7071f, 1e-4f);
    EXPECT_NEAR(atten.y, 4.6131f, 1e-3f);
    EXPECT_FLOAT_EQ(atten.z, 0.3f);
    EXPECT_FLOAT_EQ(atten.w, 100.0f);
    EXPECT_EQ(values.vectors[kShaderVecSpotDirection0 + 1], Vector4f(-0.0f, -0.0f, -1.0f, 0.0f));
}
