#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ParseShader.h"
#include "Runtime/ShaderLanguage/ShaderChannels.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"
#include "Runtime/ShaderLanguage/ToUpper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

using Prismal::FastPropertyName;

namespace
{
int IdOf(const char* name)
{
    return FastPropertyName().Init(name);
}
}

// A fresh process: the very first ordinary names are 0 and 1.
TEST(FastPropertyNameDeathTest, OrdinaryNames_InAFreshProcess_CountFromZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool counted = IdOf("_FirstName") == 0 && IdOf("_SecondName") == 1 && IdOf("_FirstName") == 0;
            std::exit(counted ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(FastPropertyNameTests, Init_SameNameSameID_CaseMatters)
{
    const int mainTex = IdOf("_MainTexRegistered");
    EXPECT_EQ(IdOf("_MainTexRegistered"), mainTex);
    const int lower = IdOf("_maintexregistered");
    EXPECT_NE(lower, mainTex);
    EXPECT_EQ(IdOf("_AnotherNewName"), lower + 1);
    EXPECT_FALSE(FastPropertyName::IsBuiltin(mainTex));
    EXPECT_STREQ(FastPropertyName::GetName(mainTex), "_MainTexRegistered");
}

TEST(FastPropertyNameTests, Init_BuiltinNames_EncodeKindAndSlot)
{
    struct Case
    {
        const char* name;
        uint32_t id;
        const char* named;
    };
    const Case cases[] = {
        {"_Time", 0x4000003Fu, "_Time"},
        {"nexil_LightColor0", 0x40000000u, "nexil_LightColor0"},
        {"glstate_light1_position", 0x40000009u, "nexil_LightPosition1"},
        {"glstate_light3_attenuation", 0x4000001Bu, "nexil_LightAtten3"},
        {"_glesFogParams", 0x40000075u, "_glesFogParams"},
        {"white_TexelSize", 0x40000055u, "white_TexelSize"},
        {"_World2Shadow", 0x80000005u, "_World2Shadow"},
        {"nexil_World2Shadow0", 0x80000005u, "_World2Shadow"},
        {"nexil_World2Shadow3", 0x80000008u, "_World2Shadow3"},
        {"_LightMatrix0", 0x8000000Eu, "_LightMatrix0"},
        {"white", 0xC0000000u, "white"},
        {"nexil_RandomRotation16", 0xC000000Du, "nexil_RandomRotation16"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int id = IdOf(c.name);
        EXPECT_EQ(static_cast<uint32_t>(id), c.id);
        EXPECT_TRUE(FastPropertyName::IsBuiltin(id));
        EXPECT_STREQ(FastPropertyName::GetName(id), c.named);
    }
}

TEST(FastPropertyNameTests, PerDrawNames_AreOrdinaryProperties)
{
    for (const char* name : {"glstate_matrix_mvp", "_Object2World", "glstate_matrix_texture7", "nexil_Scale"})
    {
        SCOPED_TRACE(name);
        EXPECT_FALSE(FastPropertyName::IsBuiltin(IdOf(name)));
    }
    int index = -1;
    EXPECT_TRUE(IsBuiltinInstanceMatrixParam("glstate_matrix_texture7", &index));
    EXPECT_EQ(index, 13);
    EXPECT_TRUE(IsBuiltinInstanceVectorParam("nexil_Scale", &index));
    EXPECT_EQ(index, 0);
}

TEST(FastPropertyNameTests, FindBuiltinParam_GivesTheSlotOrMinusOne)
{
    // Slots by the order of the tables: _LightShadowData is vector 46, _LightMatrix0 matrix 14.
    const struct
    {
        const char* name;
        int vector, matrix;
    } cases[] = {
        {"_LightShadowData", 46, -1},
        {"_LightMatrix0", -1, 14},
        {"glstate_light0_diffuse", 0, -1},
        {"_MainTex", -1, -1},
        {"", -1, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindBuiltinVectorParam(c.name), c.vector);
        EXPECT_EQ(FindBuiltinMatrixParam(c.name), c.matrix);
    }
}

TEST(FastPropertyNameTests, GetName_UnsetAndNeverIssued_AreNoninit)
{
    EXPECT_STREQ(FastPropertyName::GetName(-1), "<noninit>");
    EXPECT_STREQ(FastPropertyName::GetName(0x3FFFFFFF), "<noninit>");
    // Built-in kinds with an index past their table were never issued either.
    EXPECT_STREQ(FastPropertyName::GetName(static_cast<int>(0xC0000020u)), "<noninit>");
    EXPECT_STREQ(FastPropertyName::GetName(static_cast<int>(0x80000FFFu)), "<noninit>");
    EXPECT_STREQ(FastPropertyName().GetName(), "<noninit>");
}

TEST(FastPropertyNameTests, NameHash_IsZlibCrcMaskedTo28Bits_AndFindsTheName)
{
    EXPECT_EQ(Prismal::ComputePropertyNameHash("abc"), 0x052441C2u);
    EXPECT_EQ(Prismal::ComputePropertyNameHash(""), 0u);
    const int id = IdOf("_HashedProperty");
    EXPECT_EQ(Prismal::FindPropertyByNameHash(Prismal::ComputePropertyNameHash("_HashedProperty")), id);
    EXPECT_EQ(Prismal::FindPropertyByNameHash(Prismal::ComputePropertyNameHash("_NeverRegisteredAnywhere")), -1);
}

TEST(ShaderTagTests, Tags_IgnoreCase_KeepFirstSpelling)
{
    const int id = Prismal::GetShaderTagID("LightModeTagTest");
    EXPECT_EQ(Prismal::GetShaderTagID("LIGHTMODETAGTEST"), id);
    EXPECT_EQ(Prismal::GetShaderTagName(id), "LightModeTagTest");
    const int next = Prismal::GetShaderTagID("SomeOtherTagTest");
    EXPECT_EQ(next, id + 1);
    EXPECT_EQ(Prismal::GetShaderTagName(100000), "<unknown tag>");
}

TEST(ShaderTagTests, ParserCleanup_RestartsTags_PropertyIDsKeepCounting)
{
    Prismal::GetShaderTagID("BeforeCleanup");
    const int before = IdOf("_BeforeCleanupName");
    Prismal::CleanupParserTables();
    EXPECT_FALSE(AreBuiltinShaderParamNamesBuilt());
    EXPECT_EQ(Prismal::GetShaderTagID("AfterCleanup"), 0);
    EXPECT_EQ(Prismal::GetShaderTagName(0), "AfterCleanup");
    const int after = IdOf("_AfterCleanupName");
    EXPECT_GT(after, before);
    // The old name was freed with the registry: it is registered anew.
    EXPECT_GT(IdOf("_BeforeCleanupName"), after);
    EXPECT_EQ(static_cast<uint32_t>(IdOf("_Time")), 0x4000003Fu);
}

namespace
{
int s_TagMadeAfterTheExitHandler = -1;

// The engine's exit handler, as the player registers it: before any tag exists.
void CleanUpTablesAtExit()
{
    const bool named = Prismal::GetShaderTagName(s_TagMadeAfterTheExitHandler) == "MadeAfterTheExitHandler";
    Prismal::CleanupParserTables();
    const bool restarted = Prismal::GetShaderTagID("MadeDuringTheExit") == 0;
    Prismal::ClearShaderTags();
    std::_Exit(named && restarted ? 3 : 4);
}
}

// A fresh process whose exit handler was registered before the first tag:
// the handler still finds the tags it clears, however the statics are ordered.
TEST(ShaderTagDeathTest, ExitHandlerRegisteredBeforeTheFirstTag_FindsAndClearsThem)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            std::atexit(&CleanUpTablesAtExit);
            s_TagMadeAfterTheExitHandler = Prismal::GetShaderTagID("MadeAfterTheExitHandler");
            std::exit(0);
        },
        testing::ExitedWithCode(3), "");
}

TEST(ToUpperTests, OnlyAsciiLettersChange)
{
    EXPECT_EQ(Prismal::ToUpper("Base pass_1\xE4"), "BASE PASS_1\xE4");
    std::string text = "forwardBase";
    Prismal::ToUpperInPlace(text);
    EXPECT_EQ(text, "FORWARDBASE");
}

TEST(ShaderChannelTests, ChannelNames_AreMatchedInUpperCase)
{
    struct Case
    {
        const char* name;
        int channel;
    };
    const Case cases[] = {{"vertex", 0}, {"Normal", 1}, {"COLOR", 2}, {"texcoord", 3},
                          {"texcoord1", 4}, {"Tangent", 5}, {"BINORMAL", -1}, {"texcoord0", -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetShaderChannelFromName(c.name), c.channel);
    }
}
