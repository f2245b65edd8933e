/*
 * Checks what Program blocks leave in a pass: their parameters, bindings, keyword bits and source
 * text, and which subprograms a platform keeps. A parse fills the pass's programs array, and the
 * Program helper picks one slot of it, where 1 is "vp" and 2 is "fp". Keyword bits depend on a
 * hook that the parser calls, so a test that expects bits must create a FakeKeywordTable before it
 * parses.
 */
#include "ShaderParseTestSupport.h"

#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

using namespace Prismal;
using Strings = std::vector<std::string>;

namespace
{
// A keyword table for these tests: the light keywords first, as the engine's.
class FakeKeywordTable
{
public:
    // The name map is static and outlives each object, so it is emptied first. The five light
    // names then take the indexes 0 to 4 in this order, and the first new keyword in a parsed text
    // gets 5.
    FakeKeywordTable()
    {
        names().clear();
        for (const char* name : {"SPOT", "DIRECTIONAL", "DIRECTIONAL_COOKIE", "POINT", "POINT_COOKIE"})
            Index(name);
        // Starts from the current hooks so that just the keyword lookup is replaced and the others
        // stay as they are.
        ShaderLanguageHooks hooks = GetShaderLanguageHooks();
        hooks.getKeywordIndex = Index;
        m_Link.emplace(hooks);
    }
    FakeKeywordTable(const FakeKeywordTable&) = delete;
    FakeKeywordTable& operator=(const FakeKeywordTable&) = delete;

    // Static, so it can serve as the hook without an object. A known name gives its old index
    // again and a new one gets the next free index. With 64 names stored, a further name gets 64,
    // one past the last valid index, and is not stored.
    static int Index(const char* name)
    {
        auto& table = names();
        const auto it = table.find(name);
        if (it != table.end())
            return it->second;
        if (table.size() >= 64)
            return 64;
        const int index = static_cast<int>(table.size());
        table.emplace(name, index);
        return index;
    }

private:
    static std::map<std::string, int>& names()
    {
        static std::map<std::string, int> table;
        return table;
    }
    // Optional because the link can be built only once the constructor has put the hooks together.
    std::optional<ShaderLanguageLink> m_Link;
};

// Null when the first pass is not a normal one as well as when the slot is empty. The result
// belongs to the outcome, which must outlive it.
const ParserProgram* Program(const ParseOutcome& outcome, int type)
{
    const ParserPass* pass = FirstPass(outcome);
    return pass ? pass->programs[type].get() : nullptr;
}
}

TEST(ShaderProgramBlockTests, SubPrograms_RecordParametersBindingsAndKeywords)
{
    FakeKeywordTable keywords;
    // The order of the lines matters: value and matrix parameters before ConstBuffer go to the
    // subprogram itself, those after it to that buffer. Textures stay with the subprogram even
    // behind the buffer line.
    ParseOutcome outcome = ParsePass(R"(Program "vp" { SubProgram "gles " {
        Keywords { "POINT" "LIGHTMAP_ON" }
        Bind "vertex" Vertex
        Bind "texcoord1" TexCoord1
        Bind "tangent" Attr2
        Vector 0 [_Color]
        Matrix 4 [_Object2World] 3
        ScalarBool 9 [_Flag]
        SetBuffer 2 [_Buffer]
        BindCB "$Globals" 1
        ConstBuffer "$Globals" 96
        Vector 3 [_Tint] 3
        VectorInt 5 [_Counts] 2
        Matrix 8 [_Extra]
        SetTexture 0 [_MainTex] 2D 1
        SetTexture [_A] 2D
        SetTexture [_B] Cube
        "!!GLES first" "!!GLES
        second"
    } })");
    const ParserProgram* program = Program(outcome, 1);
    ASSERT_NE(program, nullptr) << testing::PrintToString(ErrorTexts(outcome.errors));
    ASSERT_EQ(program->subPrograms.size(), 1u);
    const ParserSubProgram& sub = *program->subPrograms[0];

    // The second source text replaces the first and keeps its line break and indentation.
    EXPECT_EQ(sub.sourceText, "!!GLES\n        second");
    // POINT has index 3 and LIGHTMAP_ON is the first new name, index 5, so the mask is 8 + 32 =
    // 40.
    EXPECT_EQ(sub.keywordMask[0], (1u << 3) | (1u << 5));
    EXPECT_EQ(sub.keywordMask[1], 0u);
    EXPECT_EQ(sub.channels.sourceOfTarget[1], 0);
    EXPECT_EQ(sub.channels.sourceOfTarget[6], 4);
    // Not checked: a tangent may feed a generic attribute.
    EXPECT_EQ(sub.channels.sourceOfTarget[15], 5);

    ASSERT_EQ(sub.valueParams.size(), 2u);
    EXPECT_EQ(sub.valueParams[0].name, "_Color");
    // Without a count a vector has 4 components; _Tint below asks for 3.
    EXPECT_EQ(sub.valueParams[0].componentCount, 4);
    EXPECT_EQ(sub.valueParams[1].kind, 2);
    ASSERT_EQ(sub.matrixParams.size(), 1u);
    EXPECT_EQ(sub.matrixParams[0].rowCount, 3);

    ASSERT_EQ(sub.constantBuffers.size(), 1u);
    const ParserConstantBuffer& buffer = sub.constantBuffers[0];
    EXPECT_EQ(buffer.size, 96);
    ASSERT_EQ(buffer.valueParams.size(), 2u);
    EXPECT_EQ(buffer.valueParams[0].index, 3);
    EXPECT_EQ(buffer.valueParams[0].componentCount, 3);
    EXPECT_EQ(buffer.valueParams[1].kind, 1);
    EXPECT_EQ(buffer.valueParams[1].componentCount, 2);
    ASSERT_EQ(buffer.matrixParams.size(), 1u);
    // Likewise a matrix without a count has 4 rows, while _Object2World asked for 3.
    EXPECT_EQ(buffer.matrixParams[0].rowCount, 4);

    ASSERT_EQ(sub.textureParams.size(), 3u);
    EXPECT_EQ(sub.textureParams[0].samplerIndex, 1);
    // The SetTexture lines without numbers take the next indexes, 1 and 2, and the sampler of _A
    // follows its index.
    EXPECT_EQ(sub.textureParams[1].index, 1);
    EXPECT_EQ(sub.textureParams[1].samplerIndex, 1);
    EXPECT_EQ(sub.textureParams[2].index, 2);
    EXPECT_EQ(sub.textureParams[2].dimension, 4);
    ASSERT_EQ(sub.bufferParams.size(), 1u);
    EXPECT_EQ(sub.bufferParams[0].index, 2);
    ASSERT_EQ(sub.cbBindings.size(), 1u);
    EXPECT_EQ(sub.cbBindings[0].name, "$Globals");
}

TEST(ShaderProgramBlockTests, WithoutAKeywordTable_NoKeywordBitIsSet)
{
    // The keyword is still accepted and the subprogram is kept; it merely gets no bit. This holds
    // as long as no fake table is installed.
    ParseOutcome outcome = ParsePass(R"(Program "fp" { SubProgram { Keywords { "POINT" } } })");
    const ParserProgram* program = Program(outcome, 2);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->subPrograms[0]->keywordMask[0], 0u);
}

TEST(ShaderProgramBlockTests, SubPrograms_ForOtherPlatformsAreSkipped)
{
    struct Case
    {
        int platform;
        Strings kept;
    };
    // Each source text is one letter, so the list of kept letters shows which subprograms passed
    // the platform test, and in what order. The unnamed one, E, is kept for each platform tried.
    const std::string text = R"(Shader "P" { SubShader { Pass { Program "vp" {
        SubProgram "opengl " { "A" }
        SubProgram "gles " { "B" }
        SubProgram "gles3 " { "C" }
        SubProgram "glesdesktop " { "D" }
        SubProgram { "E" }
    } } } })";
    const Case cases[] = {
        {kPlatformGLES, {"B", "E"}}, // neither "gles3 " nor "glesdesktop " contains "gles "
        {kPlatformGLESDesktop, {"D", "E"}},
        {kPlatformAcceptsAll, {"A", "B", "C", "D", "E"}},
        {kPlatformGLES3, {"A", "B", "C", "D", "E"}},
        {kPlatformOpenGL, {"A", "E"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.platform);
        ParseOutcome outcome = ParseText(text, c.platform);
        const ParserProgram* program = Program(outcome, 1);
        ASSERT_NE(program, nullptr);
        Strings kept;
        for (const auto& sub : program->subPrograms)
            kept.push_back(sub->sourceText);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST(ShaderProgramBlockTests, SubProgramPlatformTest)
{
    EXPECT_TRUE(SubProgramMatchesPlatform(kPlatformGLES, "gles "));
    EXPECT_FALSE(SubProgramMatchesPlatform(kPlatformGLES, "gles3"));
    // Null stands for a subprogram without a platform name, which fits.
    EXPECT_TRUE(SubProgramMatchesPlatform(kPlatformGLES, nullptr));
    EXPECT_TRUE(SubProgramMatchesPlatform(kPlatformGLESDesktop, "glesdesktop "));
    EXPECT_FALSE(SubProgramMatchesPlatform(kPlatformGLESDesktop, "gles "));
    EXPECT_FALSE(SubProgramMatchesPlatform(kPlatformD3D9, "D3D9"));
    // For these numbers, negative ones included, the name plays no part.
    for (int platform : {4, 5, 7, 11, -1, 15})
        EXPECT_TRUE(SubProgramMatchesPlatform(platform, "anything"));
}

TEST(ShaderProgramBlockTests, ProgramTypes_DuplicatesAndUnknownsAreRecorded)
{
    ParseOutcome outcome = ParsePass(R"(
        Program "vp" { SubProgram { "first" } }
        Program "vp" { SubProgram { "second" } }
        Program "xp" { SubProgram { "lost" } }
        Program "fp" {
        })");
    ASSERT_NE(outcome.shader, nullptr);
    EXPECT_EQ(ErrorTexts(outcome.errors),
              (Strings{"3: Shader program of type 'vp' already exists", "4: Shader program had errors"}));
    const ParserPass* pass = FirstPass(outcome);
    ASSERT_NE(pass->programs[1], nullptr);
    EXPECT_EQ(pass->programs[1]->subPrograms[0]->sourceText, "second");
    ASSERT_NE(pass->programs[2], nullptr);
    // An empty Program block still fills its slot, so callers must expect a program without
    // subprograms.
    EXPECT_TRUE(pass->programs[2]->subPrograms.empty());
    EXPECT_EQ(pass->programs[0], nullptr);
    EXPECT_EQ(pass->programs[3], nullptr);
}

TEST(ShaderProgramBlockTests, ProgramsOutsideAPass_AreDroppedAtTheNextPass)
{
    // Programs are accepted between subshader commands, but unlike state they are not inherited by
    // the pass that follows.
    ParseOutcome outcome = ParseSubShader(R"(Program "vp" { SubProgram { "outside" } } Pass { })");
    const ParserPass* pass = FirstPass(outcome);
    ASSERT_NE(pass, nullptr);
    EXPECT_EQ(pass->programs[1], nullptr);
}
