/*
 * Checks how a shader program stores its keyword variants, picks the best one for a wanted keyword
 * set and caches the answer. Variants are made from parsed text, and the fake device decides by
 * that text whether each one is supported. Keyword sets are bit masks, so a match comes down to
 * comparing bits. Several tests end by comparing the device's created and destroyed counts, which
 * holds only once every program made in the test has been released.
 */
#include "FakeShaderDevice.h"

#include "Runtime/ShaderLanguage/ParserProgram.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/shaderruntime/ShaderProgram.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Prismal;

namespace
{
// The first three are ordinary keywords. Bits 5 and 6 get special treatment: Build skips bit 5
// without the native shadow map capability, and a variant with bit 6 makes the program report
// shadow keywords.
constexpr ShaderKeywordSet kA = 1u << 0;
constexpr ShaderKeywordSet kB = 1u << 1;
constexpr ShaderKeywordSet kC = 1u << 2;
constexpr ShaderKeywordSet kShadowsNative = 1u << 5;
constexpr ShaderKeywordSet kShadowsDepth = 1u << 6;

std::unique_ptr<ParserSubProgram> Parsed(const char* source, ShaderKeywordSet keywords)
{
    auto parsed = std::make_unique<ParserSubProgram>();
    parsed->sourceText = source;
    // The 64-bit set is stored as two words, low half first: kShadowsDepth gives 64 and 0.
    parsed->keywordMask[0] = static_cast<uint32_t>(keywords);
    parsed->keywordMask[1] = static_cast<uint32_t>(keywords >> 32);
    return parsed;
}

class ShaderProgramTests : public testing::Test
{
protected:
    void SetUp() override { InitPrismal(); }

    // A program of the given variants, each "ok" (a supported program).
    Program* Make(std::initializer_list<ShaderKeywordSet> sets)
    {
        // The program takes over each variant, and the caller must Release the program. The parsed
        // text is a temporary gone after each statement, so a variant has to take what it needs
        // while it is constructed.
        Program* program = new Program(static_cast<int>(sets.size()), 1);
        for (ShaderKeywordSet set : sets)
            program->AddSubProgram(new SubProgram(*Parsed("ok", set), nullptr, nullptr), set);
        return program;
    }

    FakeShaderDeviceScope scope;
};
}

// A variant gains 1 for each keyword it shares with the wanted set and loses 16 for each one it
// has that is not wanted. A wanted keyword the variant lacks costs nothing, and a tie goes to the
// earlier variant.
TEST_F(ShaderProgramTests, BestMatch_ScoresMatchedKeywordsAgainstSixteenPerMissingOne)
{
    struct Case
    {
        // Refers to an array that lives as long as the case table, so a Case must not be copied to
        // anything that outlives it.
        std::initializer_list<ShaderKeywordSet> variants;
        ShaderKeywordSet wanted;
        int expected;
    };
    const Case cases[] = {
        {{0, kA}, kA, 1},              // 1 against 0
        {{0, kA}, 0, 0},               // 0 against -16
        {{kA, kB}, 0, 0},              // both -16: the first
        {{kA, kA}, kA, 0},             // equal sets: always the first
        {{kA, kA | kB, kB}, kA | kB, 1}, // the one using most of the wanted keywords
        {{kA | kC, kB}, kA | kB, 1},   // 1 - 16 against 1
    };
    for (const Case& c : cases)
    {
        // A new program per case, so the first query finds an empty cache and really runs the
        // search.
        Program* program = Make(c.variants);
        SubProgram* expected = program->GetSubProgram(c.expected);
        EXPECT_EQ(program->GetMatchingSubProgram(c.wanted), expected) << c.wanted;
        // The second answer comes from the cache and is the same.
        EXPECT_EQ(program->GetMatchingSubProgram(c.wanted), expected) << c.wanted;
        program->Release();
    }
}

// The cache starts at 32 buckets and doubles when an insertion would fill more than half of them.
TEST_F(ShaderProgramTests, Cache_StoresEachSetOnce_NeverTheAllOnesSet_AndGrowsPastHalfFull)
{
    Program* program = Make({0, kA});
    program->GetMatchingSubProgram(kA);
    program->GetMatchingSubProgram(kA);
    EXPECT_EQ(program->GetCacheEntryCount(), 1u);

    // The all-ones set is the empty-bucket marker: searched every time, never stored.
    EXPECT_EQ(program->GetMatchingSubProgram(kAllShaderKeywords), program->GetSubProgram(1));
    EXPECT_EQ(program->GetMatchingSubProgram(kAllShaderKeywords), program->GetSubProgram(1));
    EXPECT_EQ(program->GetCacheEntryCount(), 1u);

    EXPECT_EQ(program->GetCacheBucketCount(), 32u);
    // Fifteen new sets join kA and make 16. The shift clears the low bits, so none equals kA or
    // contains it.
    for (ShaderKeywordSet set = 100; set < 115; ++set)
        program->GetMatchingSubProgram(set << 8);
    EXPECT_EQ(program->GetCacheEntryCount(), 16u);
    EXPECT_EQ(program->GetCacheBucketCount(), 32u); // exactly half full is allowed
    program->GetMatchingSubProgram(115u << 8);
    EXPECT_EQ(program->GetCacheEntryCount(), 17u);
    EXPECT_EQ(program->GetCacheBucketCount(), 64u); // the 17th is more than half: rebuilt first
    // Every stored answer survives the rebuild.
    EXPECT_EQ(program->GetMatchingSubProgram(kA), program->GetSubProgram(1));
    // Without kA in the wanted set, variant 0 scores 0 against -16 for variant 1.
    EXPECT_EQ(program->GetMatchingSubProgram(100u << 8), program->GetSubProgram(0));
    program->Release();
}

// The expected value stays an unsigned expression, so it wraps modulo 2^32 just as the hash does.
TEST_F(ShaderProgramTests, Hash_FollowsTheMixingSteps)
{
    // Worked by hand: t = 0x7ED55D16; t ^ (t >> 19) = 0x7ED55D16 ^ 0xFDA = 0x7ED552CC;
    // ^ 0xC761C23C = 0xB9B490F0; * 33 + 0x165667B1 (mod 2^32).
    EXPECT_EQ(HashShaderKeywordSet(0), 0xB9B490F0u * 33u + 0x165667B1u);
    EXPECT_NE(HashShaderKeywordSet(kA), HashShaderKeywordSet(kB));
}

// With no variants and no program ID the query returns before it touches the cache. Setting an ID
// makes the program count as supported and sends the query through the cache, although the answer
// is still null.
TEST_F(ShaderProgramTests, EmptyProgram_AnswersNull_UnlessItHasAGpuProgramID)
{
    Program program(0, 1);
    EXPECT_EQ(program.GetMatchingSubProgram(kA), nullptr);
    EXPECT_EQ(program.GetCacheEntryCount(), 0u);
    EXPECT_FALSE(program.IsSupported());
    program.SetGpuProgramID(3);
    EXPECT_EQ(program.GetMatchingSubProgram(kA), nullptr);
    EXPECT_EQ(program.GetCacheEntryCount(), 1u); // a null answer is cached too
    EXPECT_TRUE(program.IsSupported());
}

// What is dropped depends on the platform as well as the text: 'bad' is refused on the first
// platform and kept on platform 4.
TEST_F(ShaderProgramTests, AddSubProgram_DropsUnsupportedVariants_ExceptOnADeviceTakingEverything)
{
    struct Case
    {
        int platform;
        const char* source;
        bool supported;
        int kept;
    };
    const Case cases[] = {
        {kGfxRendererOpenGLES20, "ok", true, 1},
        {kGfxRendererOpenGLES20, "bad", false, 0},
        {kGfxRendererOpenGLES20, "none", false, 0},
        {4, "bad", true, 1},
    };
    for (const Case& c : cases)
    {
        scope.device.SetPlatform(c.platform);
        Program program(1, 1);
        program.AddSubProgram(nullptr, 0); // ignored: nothing offered
        EXPECT_FALSE(program.IsSupported());
        program.AddSubProgram(new SubProgram(*Parsed(c.source, 0), nullptr, nullptr), 0);
        EXPECT_EQ(program.IsSupported(), c.supported) << c.source << " on " << c.platform;
        EXPECT_EQ(program.GetSubProgramCount(), c.kept) << c.source << " on " << c.platform;
    }
    // Each program died at the end of its round. Equal counts show that refused variants were
    // destroyed too, so AddSubProgram owns what it is given even when it does not keep it.
    EXPECT_EQ(scope.device.createdPrograms, scope.device.destroyedPrograms);
}

// Build keeps one variant per keyword set. The set's first appearance fixes its position, and
// support decides which of its variants fills it.
TEST_F(ShaderProgramTests, Build_OrdersBySetPrefersSupportedAndSkipsNativeShadowsWithoutTheCapability)
{
    ParserProgram parsed;
    parsed.subPrograms.push_back(Parsed("bad 1", kB));
    parsed.subPrograms.push_back(Parsed("ok 1", kA));
    parsed.subPrograms.push_back(Parsed("ok 2", kB));
    parsed.subPrograms.push_back(Parsed("ok native", kShadowsNative));
    parsed.subPrograms.push_back(Parsed("bad only", kC));
    parsed.subPrograms.push_back(Parsed("!!GLES3 other renderer", 0));

    GetGraphicsCaps().hasNativeShadowMap = false;
    Program* program = Program::Build(parsed, 2, 7, nullptr, nullptr);
    // Sets in order of first appearance: B (its supported variant), A, then C whose
    // only variant is unsupported and marks the program.
    ASSERT_EQ(program->GetSubProgramCount(), 2);
    EXPECT_EQ(program->GetKeywords(0), kB);
    // 'bad 1' came first and reserved slot 0 for B, but the later supported variant fills it.
    EXPECT_EQ(program->GetSubProgram(0)->GetGpuProgram()->GetSource(), "ok 2");
    EXPECT_EQ(program->GetKeywords(1), kA);
    EXPECT_EQ(program->GetGpuProgramID(), 7);
    EXPECT_EQ(program->GetProgramType(), 2);
    // Set C has no supported variant, and that alone marks the whole program unsupported. The
    // skipped native shadow variant and the text for another renderer do not count against it.
    EXPECT_FALSE(program->IsSupported());
    program->Release();

    GetGraphicsCaps().hasNativeShadowMap = true;
    // Removes the other renderer's text from the end, then 'bad only' at index 4. What remains is
    // B twice, A and the native shadow set: three sets, all supported.
    parsed.subPrograms.pop_back();
    parsed.subPrograms.erase(parsed.subPrograms.begin() + 4);
    program = Program::Build(parsed, 2, 7, nullptr, nullptr);
    ASSERT_EQ(program->GetSubProgramCount(), 3);
    EXPECT_EQ(program->GetKeywords(2), kShadowsNative);
    EXPECT_TRUE(program->IsSupported());
    program->Release();
    // This fixture keeps no copy of the capabilities, so the flag is cleared by hand.
    GetGraphicsCaps().hasNativeShadowMap = false;
    EXPECT_EQ(scope.device.createdPrograms, scope.device.destroyedPrograms);
}

// The program's channels are the union of what its variants read, and they grow as variants are
// added.
TEST_F(ShaderProgramTests, GetChannels_OrsTheVariantsAndNotesShadowKeywords)
{
    auto withNormal = Parsed("ok", kShadowsDepth);
    // The three fields must agree: target 3 reads source 1, so bit 3 is set in the target mask and
    // bit 1 in the source mask.
    withNormal->channels.sourceOfTarget[3] = 1; // normal -> normal input
    withNormal->channels.targetMask = 1 << 3;
    withNormal->channels.sourceMask = 1 << 1;
    Program program(2, 1);
    program.AddSubProgram(new SubProgram(*Parsed("ok", 0), nullptr, nullptr), 0);
    EXPECT_EQ(program.GetChannels(), 1u << kShaderChannelVertex); // the default: position only
    EXPECT_FALSE(program.UsesShadowKeywords());
    program.AddSubProgram(new SubProgram(*withNormal, nullptr, nullptr), kShadowsDepth);
    EXPECT_EQ(program.GetChannels(), (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal));
    EXPECT_TRUE(program.UsesShadowKeywords());
}

// One parsed variant with a loose value, a texture and a constant buffer, followed into the
// parameter block.
TEST_F(ShaderProgramTests, SubProgram_AddsParametersAndConstantBuffersAndTakesTheDevicesErrors)
{
    auto parsed = Parsed("error text", 0);
    parsed->valueParams.push_back({"_Color", 0, 0, 4});
    parsed->textureParams.push_back({"_MainTex", 0, 0, 2});
    ParserConstantBuffer buffer;
    buffer.name = "Globals";
    // Sizes round up to a multiple of 16, so 20 becomes the 32 expected below.
    buffer.size = 20;
    buffer.valueParams.push_back({"_Tint", 0, 0, 4});
    parsed->constantBuffers.push_back(buffer);
    parsed->cbBindings.push_back({"Other", 0});
    // The expected bind index is 1, the position of this entry in the list, not the 3 stored in
    // it.
    parsed->cbBindings.push_back({"Globals", 3});

    ShaderErrors errors;
    // Seeded to show that the constructor replaces old errors: one entry is left, and it is the
    // device's.
    AddShaderError(errors, "old", 1, false, true);
    UsedPropertyNames used;
    SubProgram sub(*parsed, &errors, &used);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors.begin()->message, "device says no");

    GpuProgramParameters& params = *sub.GetParams(0);
    // By default all indices share one block, so 0 and 3 give the same address.
    EXPECT_EQ(sub.GetParams(3), &params);
    ASSERT_EQ(params.GetConstantBuffers().size(), 1u);
    EXPECT_EQ(params.GetConstantBuffers()[0].size, 32);
    EXPECT_EQ(params.GetConstantBuffers()[0].bindIndex, 1);
    EXPECT_EQ(params.GetConstantBuffers()[0].valueParams.size(), 1u);
    EXPECT_EQ(params.GetValueParams().size(), 1u);
    EXPECT_EQ(params.GetTextureParams().size(), 1u);
    // _Color, _MainTex and _Tint. The buffer's own name is not counted.
    EXPECT_EQ(used.names.size(), 3u);
    EXPECT_TRUE(sub.IsGpuProgramSupported());
}

// Three textures on two units make the variant unsupported even though the device accepts its
// text.
TEST_F(ShaderProgramTests, SubProgram_MoreTexturesThanUnitsIsUnsupported_SeparateBlocksOnRequest)
{
    auto parsed = Parsed("ok", 0);
    for (int i = 0; i < 3; ++i)
        parsed->textureParams.push_back({"_T" + std::to_string(i), i, i, 2});
    const int units = GetGraphicsCaps().maxTexUnits;
    GetGraphicsCaps().maxTexUnits = 2;
    // Must be set before the variant is constructed, which is when it creates its parameter
    // blocks.
    scope.device.separateParamBlocks = true;
    {
        // The inner scope destroys the variant before the counts are compared.
        SubProgram sub(*parsed, nullptr, nullptr);
        EXPECT_FALSE(sub.IsGpuProgramSupported());
        EXPECT_FALSE(sub.SharesParams());
        EXPECT_NE(sub.GetParams(0), sub.GetParams(1));
    }
    // Restored by hand. The checks above are EXPECTs, which do not leave the test on failure, so
    // this line is still reached.
    GetGraphicsCaps().maxTexUnits = units;
    EXPECT_EQ(scope.device.createdPrograms, scope.device.destroyedPrograms);
}

// A texture's generation mode decides which vertex input its unit needs.
TEST_F(ShaderProgramTests, AddTextureChannels_FollowsEachTexturesGeneration)
{
    PropertySheet sheet;
    const int sphere = FastPropertyName("_SphereTex").index;
    const int linear = FastPropertyName("_LinearTex").index;
    // The texture itself is null; the entry returned for it is enough to carry the mode.
    sheet.SetTexture(sphere, nullptr)->SetTexGenMode(kTexGenSphereMap);
    sheet.SetTexture(linear, nullptr)->SetTexGenMode(kTexGenObject);

    auto parsed = Parsed("ok", 0);
    parsed->textureParams.push_back({"_SphereTex", 0, 0, 2});
    parsed->textureParams.push_back({"_LinearTex", 1, 1, 2});
    parsed->textureParams.push_back({"_Unknown", 2, 2, 2});
    Program program(1, 2);
    program.AddSubProgram(new SubProgram(*parsed, nullptr, nullptr), 0);
    ChannelAssigns channels;
    program.AddTextureChannels(channels, &sheet);
    // Sphere mapping computes coordinates from the normal, so the normal is requested.
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompNormal), kShaderChannelNormal);
    // Object generation on unit 1 needs no texture coordinates from the mesh, so that target stays
    // unassigned.
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompTexCoord0 + 1), kShaderChannelNone);
    // A texture the sheet does not know is treated as ungenerated: unit 2 reads the first
    // coordinate set, not the third.
    EXPECT_EQ(channels.GetSourceForTarget(kVertexCompTexCoord0 + 2), kShaderChannelTexCoord0);
}
