/*
 * Checks the values that state commands leave in a pass: blending, tests, colours, material and
 * fog, texture stages, channel bindings and whole numbers. Most tests go through PassState, which
 * parses the commands in one pass and returns that pass's state. An expected value is built with
 * Literal for a number or with Property for a bracketed name, so a test sees whether a command
 * stored a value or a reference. Tables of cases parse anew for each row, so no state carries over
 * between rows.
 */
#include "ShaderParseTestSupport.h"

#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ShaderParser.h"

#include <gtest/gtest.h>

using namespace Prismal;

namespace
{
// Properties are stored by ID, so expected names are turned into IDs the same way.
int Id(const char* name)
{
    return FastPropertyName().Init(name);
}

ParserValue Literal(float value)
{
    return ParserValue(value);
}

// The number stays 0 beside the ID, as the parser leaves it for a bracketed name.
ParserValue Property(const char* name)
{
    ParserValue value(0.0f);
    value.propertyID = Id(name);
    return value;
}

// One pass with the given state commands; its state.
ParserShaderState PassState(const std::string& commands)
{
    // The outcome owns the pass and ends with this function, so the state is returned as a copy.
    // When there is no pass the test is marked failed and a default state comes back, which lets
    // the caller's comparisons run on without a null access.
    ParseOutcome outcome = ParsePass(commands);
    const ParserPass* pass = FirstPass(outcome);
    EXPECT_NE(pass, nullptr) << commands;
    return pass ? pass->state : ParserShaderState();
}
}

TEST(ShaderStateCommandTests, RootState_HasTheDefaultsAndTheFogProperties)
{
    // An empty pass shows what commands start from. Fog is the special case: its start, density
    // and colour are references to named properties and not numbers, and its mode is -1 until a
    // command sets one.
    const ParserShaderState state = PassState("");
    EXPECT_EQ(state.zTest, Literal(4));
    EXPECT_EQ(state.cull, Literal(2));
    EXPECT_EQ(state.colorMask, Literal(15));
    EXPECT_EQ(state.stencilComp, Literal(8));
    EXPECT_EQ(state.stencilReadMask, Literal(255));
    EXPECT_EQ(state.color, ParserColor(0, 0, 0, 1));
    EXPECT_EQ(state.fogMode, -1);
    EXPECT_EQ(state.fogStart.propertyID, Id("nexil_FogStart"));
    EXPECT_EQ(state.fogDensity.propertyID, Id("nexil_FogDensity"));
    EXPECT_EQ(state.fogColor.wholePropertyID, Id("nexil_FogColor"));
    EXPECT_EQ(state.gpuProgramID, -1);
}

TEST(ShaderStateCommandTests, Blend_SetsColourAndAlphaFactors)
{
    struct Case
    {
        const char* commands;
        ParserValue src, dst, srcAlpha, dstAlpha;
    };
    // One pair of factors sets colour and alpha alike; a second pair after the comma sets alpha
    // alone, so "One One, Zero DstAlpha" gives 1, 1, 0, 7. Blend Off puts back the factors 1 and
    // 0, overriding the Blend before it.
    const Case cases[] = {
        {"Blend SrcAlpha OneMinusSrcAlpha", Literal(5), Literal(10), Literal(5), Literal(10)},
        {"Blend [_Src] [_Dst]", Property("_Src"), Property("_Dst"), Property("_Src"), Property("_Dst")},
        {"Blend One One, Zero DstAlpha", Literal(1), Literal(1), Literal(0), Literal(7)},
        {"Blend DstColor Zero Blend Off", Literal(1), Literal(0), Literal(1), Literal(0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.commands);
        const ParserShaderState state = PassState(c.commands);
        EXPECT_EQ(state.blendSrc, c.src);
        EXPECT_EQ(state.blendDst, c.dst);
        EXPECT_EQ(state.blendSrcAlpha, c.srcAlpha);
        EXPECT_EQ(state.blendDstAlpha, c.dstAlpha);
    }
}

TEST(ShaderStateCommandTests, Switches_CompareAndCullValues)
{
    struct Case
    {
        const char* commands;
        // A pointer to member lets one table check different fields, so a command that sets
        // several appears once per field.
        ParserValue ParserShaderState::*field;
        ParserValue expected;
    };
    // On and Off stand for comparisons in ZTest, 4 and 0. AlphaTest Off changes the function
    // alone: after "Less 0.3" the reference is still 0.3. A single BlendOp also sets the alpha
    // operation (RevSub, 2), while after a comma the second one does (Max, 4). In the stencil
    // block, Pass Replace gives 2, and ZFailBack sets the back side's value, here 6.
    const Case cases[] = {
        {"ZTest On", &ParserShaderState::zTest, Literal(4)},
        {"ZTest Off", &ParserShaderState::zTest, Literal(0)},
        {"ZTest Greater", &ParserShaderState::zTest, Literal(5)},
        {"ZTest [_ZTest]", &ParserShaderState::zTest, Property("_ZTest")},
        {"ZWrite Off", &ParserShaderState::zWrite, Literal(0)},
        {"AlphaToMask [_A2M]", &ParserShaderState::alphaToMask, Property("_A2M")},
        {"AlphaTest Greater 0.5", &ParserShaderState::alphaTestFunc, Literal(5)},
        {"AlphaTest Greater 0.5", &ParserShaderState::alphaTestRef, Literal(0.5f)},
        {"AlphaTest On [_Cutoff]", &ParserShaderState::alphaTestRef, Property("_Cutoff")},
        {"AlphaTest Less 0.3 AlphaTest Off", &ParserShaderState::alphaTestFunc, Literal(0)},
        {"AlphaTest Less 0.3 AlphaTest Off", &ParserShaderState::alphaTestRef, Literal(0.3f)},
        {"Cull Off", &ParserShaderState::cull, Literal(0)},
        {"Cull Front", &ParserShaderState::cull, Literal(1)},
        {"ColorMask RGB", &ParserShaderState::colorMask, Literal(14)},
        {"ColorMask Off", &ParserShaderState::colorMask, Literal(0)},
        {"ColorMask [_Mask]", &ParserShaderState::colorMask, Property("_Mask")},
        {"BlendOp RevSub", &ParserShaderState::blendOpAlpha, Literal(2)},
        {"BlendOp Add, Max", &ParserShaderState::blendOpAlpha, Literal(4)},
        {"Offset -1, [_Units]", &ParserShaderState::offsetFactor, Literal(-1)},
        {"Offset -1, [_Units]", &ParserShaderState::offsetUnits, Property("_Units")},
        {"Material { Shininess 0.7 }", &ParserShaderState::shininess, Literal(0.7f)},
        {"Stencil { Ref 2 Comp Equal Pass Replace ZFailBack IncrWrap }", &ParserShaderState::stencilComp, Literal(3)},
        {"Stencil { Ref 2 Comp Equal Pass Replace ZFailBack IncrWrap }", &ParserShaderState::stencilPass, Literal(2)},
        {"Stencil { Ref 2 Comp Equal Pass Replace ZFailBack IncrWrap }", &ParserShaderState::stencilZFailBack,
         Literal(6)},
        {"Stencil { ReadMask [_Read] }", &ParserShaderState::stencilReadMask, Property("_Read")},
        {"Fog { Density 0.25 }", &ParserShaderState::fogDensity, Literal(0.25f)},
        {"Fog { Range 1, 10 }", &ParserShaderState::fogEnd, Literal(10)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.commands);
        // The field is read from a temporary state, which lives until the end of this statement.
        EXPECT_EQ(PassState(c.commands).*c.field, c.expected);
    }
}

TEST(ShaderStateCommandTests, Colours_MissingAlphaIsOne_PropertyTakesAllFour)
{
    ParserShaderState state = PassState("Color (1, 0.5, 0)");
    EXPECT_EQ(state.color, ParserColor(1, 0.5f, 0, 1));

    // A single property stands for the whole colour: its ID goes into wholePropertyID and the
    // components stay at literal 0, without the alpha of 1 that a bracketed list gets.
    state = PassState("Color [_Tint]");
    EXPECT_EQ(state.color.r, Literal(0));
    EXPECT_EQ(state.color.a, Literal(0));
    EXPECT_EQ(state.color.wholePropertyID, Id("_Tint"));

    // Properties inside the brackets belong to single components, so wholePropertyID stays -1.
    state = PassState("Color ([_R], 1, 1, [_A])");
    EXPECT_EQ(state.color.r, Property("_R"));
    EXPECT_EQ(state.color.a, Property("_A"));
    EXPECT_EQ(state.color.wholePropertyID, -1);
}

TEST(ShaderStateCommandTests, MaterialAndFogBlocks_KeepWhatTheyDoNotName)
{
    // The subshader's blocks set most of the values, and the pass's blocks then name just a few.
    // Diffuse comes from the pass, while ambient, specular, emission and shininess must survive
    // from outside.
    ParseOutcome outcome = ParseSubShader(R"(
        Material { Ambient (0.1, 0.2, 0.3) Specular (1, 1, 1, 1) Emission [_Glow] Shininess 2 }
        Fog { Mode Linear Color (1, 0, 0, 1) }
        Pass { Material { Diffuse (0, 1, 0) } Fog { Mode Global } Lighting On SeparateSpecular On
               ColorMaterial AmbientAndDiffuse GpuProgramID 7.9 LOD 150.6 })");
    const ParserPass* pass = FirstPass(outcome);
    ASSERT_NE(pass, nullptr);
    const ParserShaderState& state = pass->state;
    EXPECT_EQ(state.diffuse, ParserColor(0, 1, 0, 1));
    EXPECT_EQ(state.ambient, ParserColor(0.1f, 0.2f, 0.3f, 1));
    EXPECT_EQ(state.specular, ParserColor(1, 1, 1, 1));
    EXPECT_EQ(state.emission.wholePropertyID, Id("_Glow"));
    EXPECT_EQ(state.shininess, Literal(2));
    // Mode Global in the pass puts the mode back to -1 in place of the inherited Linear, yet the
    // red fog colour remains.
    EXPECT_EQ(state.fogMode, -1);
    EXPECT_EQ(state.fogColor, ParserColor(1, 0, 0, 1));
    EXPECT_TRUE(state.lighting);
    EXPECT_TRUE(state.separateSpecular);
    EXPECT_EQ(state.colorMaterial, 2);
    // Fractions are cut off and not rounded: 7.9 becomes 7, and the LOD of 150.6 below becomes
    // 150.
    EXPECT_EQ(state.gpuProgramID, 7);
    EXPECT_EQ(state.lod, 150);
}

TEST(ShaderStateCommandTests, TextureStages_EncodeTheirCombiners)
{
    struct Case
    {
        const char* combine;
        int color;
        int alpha;
    };
    // The arguments are scale, first source, operation and last source. Sources are previous 0,
    // texture 1, constant 2 and primary 3; the alpha form adds 4 and "One -" adds 8, so "One -
    // texture" is 9. With three sources the middle one sits in the low bits of the operation:
    // "texture * primary + previous" is 0xA0 + 3, with previous (0) last. In lerp(previous) that
    // gives 128 + 0.
    const Case cases[] = {
        {"texture", MakeCombiner(1, 1, 0, 0), MakeCombiner(1, 1, 0, 0)},
        {"previous * texture, texture", MakeCombiner(1, 0, 1, 1), MakeCombiner(1, 5, 0, 4)},
        {"One - texture * primary", MakeCombiner(1, 9, 1, 3), MakeCombiner(1, 9, 1, 3)},
        {"texture lerp(previous) primary quad", MakeCombiner(4, 1, 128, 3), MakeCombiner(4, 1, 128, 3)},
        {"texture * primary double", MakeCombiner(2, 1, 1, 3), MakeCombiner(2, 1, 1, 3)},
        {"texture + primary", MakeCombiner(1, 1, 2, 3), MakeCombiner(1, 1, 2, 3)},
        {"texture +- primary", MakeCombiner(1, 1, 3, 3), MakeCombiner(1, 1, 3, 3)},
        {"texture - constant", MakeCombiner(1, 1, 4, 2), MakeCombiner(1, 1, 4, 2)},
        {"texture dot3 primary", MakeCombiner(1, 1, 6, 3), MakeCombiner(1, 1, 6, 3)},
        {"texture dot3rgba primary", MakeCombiner(1, 1, 7, 3), MakeCombiner(1, 1, 7, 3)},
        {"texture * primary + previous", MakeCombiner(1, 1, 0xA3, 0), MakeCombiner(1, 1, 0xA3, 0)},
        {"texture * constant +- previous", MakeCombiner(1, 1, 0xC2, 0), MakeCombiner(1, 1, 0xC2, 0)},
        {"texture * primary - One - previous", MakeCombiner(1, 1, 0xE3, 8), MakeCombiner(1, 1, 0xE3, 8)},
        {"texture alpha * primary, previous", MakeCombiner(1, 5, 1, 3), MakeCombiner(1, 4, 0, 4)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.combine);
        ParseOutcome outcome = ParsePass(std::string("SetTexture [_MainTex] { combine ") + c.combine + " }");
        const ParserPass* pass = FirstPass(outcome);
        ASSERT_NE(pass, nullptr);
        ASSERT_EQ(pass->texStages.size(), 1u);
        EXPECT_EQ(pass->texStages[0].colorCombiner, c.color);
        // Without a comma alpha repeats the colour code. After a comma a plain source takes its
        // alpha form, so ", texture" gives 5, and the unused last source is 4.
        EXPECT_EQ(pass->texStages[0].alphaCombiner, c.alpha);
    }
}

TEST(ShaderStateCommandTests, TextureStages_TakeTexturesMatricesAndConstantColours)
{
    // The first SetTexture has no block, so that stage shows what is filled in by default; the
    // second names a constant colour, a matrix and a combiner. Stages are kept in the order of the
    // text.
    ParseOutcome outcome = ParsePass(R"(SetTexture [_MainTex] SetTexture [_Detail] {
        ConstantColor [_TintColor] Matrix [_DetailMatrix] combine texture * constant })");
    const ParserPass* pass = FirstPass(outcome);
    ASSERT_NE(pass, nullptr);
    ASSERT_EQ(pass->texStages.size(), 2u);
    const ParserTexStage& plain = pass->texStages[0];
    EXPECT_EQ(plain.textureProperty, Id("_MainTex"));
    EXPECT_EQ(plain.matrixProperty, -1);
    EXPECT_EQ(plain.colorCombiner, MakeCombiner(1, 1, 0, 0));
    // This default differs from an explicit "combine texture", where alpha would repeat the colour
    // code (1, 1, 0, 0).
    EXPECT_EQ(plain.alphaCombiner, MakeCombiner(1, 5, 0, 4));
    EXPECT_FALSE(plain.hasConstantColor);
    const ParserTexStage& detail = pass->texStages[1];
    EXPECT_EQ(detail.matrixProperty, Id("_DetailMatrix"));
    EXPECT_TRUE(detail.hasConstantColor);
    EXPECT_EQ(detail.constantColor.wholePropertyID, Id("_TintColor"));
}

TEST(ShaderStateCommandTests, BindChannels_CheckEachLine_PassMergesOverItsCategory)
{
    // The pass starts with the category's bindings and adds its own line by line. An invalid line
    // is reported and skipped without failing the parse, and the line after it still takes effect.
    ParseOutcome outcome = ParseText(R"(Shader "B" { Category {
        BindChannels { Bind "vertex", vertex Bind "texcoord", texcoord0 }
        SubShader { Pass {
            BindChannels { Bind "texcoord1", TexCoord3 Bind "normal", Color Bind "texcoord1", texcoord0 }
        } } } })");
    const ParserPass* pass = FirstPass(outcome);
    ASSERT_NE(pass, nullptr);
    const ParserChannelBindings& channels = pass->state.channels;
    EXPECT_EQ(channels.sourceOfTarget[1], 0); // vertex to Vertex, from the category
    EXPECT_EQ(channels.sourceOfTarget[5], 4); // the pass's line wins for TexCoord0
    EXPECT_EQ(channels.sourceOfTarget[8], 4); // texcoord1 to TexCoord3
    EXPECT_EQ(channels.sourceOfTarget[2], -1); // normal to Color was dropped
    // Targets 1, 5 and 8 are bound: 2 + 32 + 256 = 290.
    EXPECT_EQ(channels.targetMask, (1 << 1) | (1 << 5) | (1 << 8));
    // Bit 3, texcoord, stays set from the category although target 5 now takes its data from
    // source 4.
    EXPECT_EQ(channels.sourceMask, (1 << 0) | (1 << 3) | (1 << 4));
    // The message gives source and target by number: normal is 1 and Color is 2.
    EXPECT_EQ(ErrorTexts(outcome.errors), std::vector<std::string>{"0: Invalid channel binding (1 to 2)"});
}

TEST(ShaderStateCommandTests, IntegerNumbers_TruncateTowardZeroAndStayInRange)
{
    struct Case
    {
        float number;
        int expected;
    };
    // -2.7 becomes -2, not -3. Values beyond the int range stop at its limits, where a plain C++
    // cast would be undefined. The lowest int is written as a difference because 2147483648 itself
    // does not fit an int.
    const Case cases[] = {{150.6f, 150}, {-2.7f, -2}, {1e20f, 2147483647}, {-1e20f, -2147483647 - 1}, {0.0f, 0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(TruncateShaderNumber(c.number), c.expected);
    }
    // The same limit checked from text to state, with a number above even the largest float, about
    // 3.4e38.
    EXPECT_EQ(PassState("LOD 99999999999999999999999999999999999999999999999999").lod, 2147483647);
}
