/*
 * Checks the registries that turn shader names into integers: properties, built-in parameters,
 * tags and channels. Tests in one process share these registries, and looking a name up also
 * registers it, so ordinary IDs are compared with each other rather than with fixed numbers. Where
 * absolute numbers matter, a death test starts a fresh process or the parser tables are cleaned up
 * first. IDs must not be carried between tests, because a cleanup frees the names behind them.
 */
#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/ParseShader.h"
#include "Runtime/ShaderLanguage/ShaderChannels.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"
#include "Runtime/ShaderLanguage/ToUpper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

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
    // The threadsafe style runs the test binary again for the child, so names registered by
    // earlier tests do not shift the count.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child reports through its exit status. Asking for _FirstName again after _SecondName
    // must give 0, not 2.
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
    // The lower-case spelling took an ID of its own, and the next new name gets the one after it.
    // This holds only while nothing else registers a name between the two calls.
    EXPECT_EQ(IdOf("_AnotherNewName"), lower + 1);
    EXPECT_FALSE(FastPropertyName::IsBuiltin(mainTex));
    EXPECT_STREQ(FastPropertyName::GetName(mainTex), "_MainTexRegistered");
}

// Names close to each other (prefixes of one another, one byte apart, high
// bytes, the empty name and a null one, which is the empty name) each keep
// one ID, found again in any order, and name themselves.
TEST(FastPropertyNameTests, Init_NearNames_EachKeepTheirOwnID)
{
    // Index 7, the empty name, is used below to check the null name, so new entries belong after
    // it.
    const std::vector<std::string> names = {"_Near", "_NearTex", "_NearTe", "_NearTey", "_Near\xC3\xA9",
                                            "_Near\x7F", "_Near\xFF", "", "_near"};
    std::vector<int> ids;
    for (const std::string& name : names)
        ids.push_back(IdOf(name.c_str()));
    EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), names.size());
    EXPECT_EQ(IdOf(nullptr), ids[7]);
    for (size_t i = names.size(); i-- > 0;)
    {
        EXPECT_EQ(IdOf(names[i].c_str()), ids[i]) << names[i];
        EXPECT_STREQ(FastPropertyName::GetName(ids[i]), names[i].c_str());
    }
}

// The loading thread registers the names of the materials it reads while the
// main thread registers its own: every thread gets the same ID for a name,
// and different names never share one.
TEST(FastPropertyNameTests, Init_FromSeveralThreadsAtOnce_GivesEachNameOneID)
{
    constexpr int kThreads = 4;
    constexpr int kNames = 300;
    // One row per worker plus a last row for the calling thread, sized before any thread starts.
    // Each thread writes its own row, so only the name registry is contended.
    std::vector<std::vector<int>> ids(kThreads + 1, std::vector<int>(kNames));
    auto registerAll = [&ids](int slot)
    {
        for (int i = 0; i < kNames; ++i)
        {
            // Each thread starts at another name, so the first registrations race.
            const int n = (i + slot * 37) % kNames;
            // Results are stored by name number, not by loop step, so a column holds one name in
            // all rows. Slot 2 starts at n = 74 and wraps to 0 at i = 226.
            ids[size_t(slot)][size_t(n)] = IdOf(("_ThreadedName" + std::to_string(n)).c_str());
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(registerAll, t);
    registerAll(kThreads);
    for (std::thread& thread : threads)
        thread.join();
    std::set<int> distinct;
    for (int n = 0; n < kNames; ++n)
    {
        for (int t = 0; t < kThreads; ++t)
            EXPECT_EQ(ids[size_t(t)][size_t(n)], ids[kThreads][size_t(n)]) << "name " << n << ", thread " << t;
        distinct.insert(ids[kThreads][size_t(n)]);
        EXPECT_STREQ(FastPropertyName::GetName(ids[kThreads][size_t(n)]), ("_ThreadedName" + std::to_string(n)).c_str());
    }
    EXPECT_EQ(distinct.size(), size_t(kNames));
}

// The top two bits of a built-in ID give the kind (01 vector, 10 matrix, 11 texture) and the rest
// the slot, so 0x4000003F is vector 63. Spellings can share a slot; GetName then gives the table's
// own, as nexil_World2Shadow0 comes back as _World2Shadow.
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
        // Matrix and texture IDs have the top bit set and are negative as int, so a test for id <
        // 0 would not single out unset names.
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
        // Zero is a valid slot, so only -1 means not found: glstate_light0_diffuse gives vector 0,
        // the slot that nexil_LightColor0 has above.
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
    // -1 has all bits set, kind bits included, so GetName must not take it for a texture index.
    // 0x3FFFFFFF is the largest ID without kind bits.
    EXPECT_STREQ(FastPropertyName::GetName(-1), "<noninit>");
    EXPECT_STREQ(FastPropertyName::GetName(0x3FFFFFFF), "<noninit>");
    // Built-in kinds with an index past their table were never issued either.
    EXPECT_STREQ(FastPropertyName::GetName(static_cast<int>(0xC0000020u)), "<noninit>");
    EXPECT_STREQ(FastPropertyName::GetName(static_cast<int>(0x80000FFFu)), "<noninit>");
    EXPECT_STREQ(FastPropertyName().GetName(), "<noninit>");
}

TEST(FastPropertyNameTests, NameHash_IsZlibCrcMaskedTo28Bits_AndFindsTheName)
{
    // The CRC-32 of "abc" is 0x352441C2; masking to 28 bits drops the leading 3.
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
    // The counter survives although the names are freed, so an ID kept from before the cleanup is
    // not handed to another name.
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
    // _Exit ends the process inside the handler, so the status becomes 3 or 4 instead of the 0
    // given to exit. A status of 0 would mean that the handler never ran.
    std::_Exit(named && restarted ? 3 : 4);
}
}

// A fresh process whose exit handler was registered before the first tag:
// the handler still finds the tags it clears, however the statics are ordered.
TEST(ShaderTagDeathTest, ExitHandlerRegisteredBeforeTheFirstTag_FindsAndClearsThem)
{
    // Exit handlers and static destructors run in reverse order of registration, so a static table
    // first built after the handler was registered would be destroyed before the handler runs.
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
    // The first texture coordinate set has no digit: texcoord is 3 and texcoord1 is 4, while
    // texcoord0 is unknown and gives -1.
    const Case cases[] = {{"vertex", 0}, {"Normal", 1}, {"COLOR", 2}, {"texcoord", 3},
                          {"texcoord1", 4}, {"Tangent", 5}, {"BINORMAL", -1}, {"texcoord0", -1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetShaderChannelFromName(c.name), c.channel);
    }
}
