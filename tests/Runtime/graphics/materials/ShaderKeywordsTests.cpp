/*
 * Pins down how keyword names get their indices and how those indices become bits of a 64-bit set.
 * A lookup is also a registration: the first one fills in the builtins, and an unknown name then
 * takes the next free index until 64 are in use. The table is shared static state, so the tests
 * depend on it being emptied between them.
 */
#include "Runtime/graphics/materials/ShaderKeywords.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Cleaning up on both sides gives each test an empty table, whatever ran before, and leaves no
// names behind for other tests.
class ShaderKeywordsTest : public ::testing::Test
{
protected:
    void SetUp() override { ShaderKeywords::Cleanup(); }
    void TearDown() override { ShaderKeywords::Cleanup(); }
};
} // namespace

TEST_F(ShaderKeywordsTest, FirstLookup_RegistersTheBuiltinsInTheirFixedOrder)
{
    EXPECT_EQ(ShaderKeywords::GetKeywordCount(), 0);
    // Asking for one builtin registers all of them, so the count goes from 0 to the full number in
    // one call.
    EXPECT_EQ(ShaderKeywords::GetKeywordIndex("LIGHTMAP_ON"), 13);
    EXPECT_EQ(ShaderKeywords::GetKeywordCount(), ShaderKeywords::kBuiltinKeywordCount);
    const struct
    {
        const char* name;
        int index;
    } builtins[] = {{"SPOT", 0},
                    {"DIRECTIONAL", 1},
                    {"POINT_COOKIE", 4},
                    {"SHADOWS_OFF", 5},
                    {"SHADOWS_NATIVE", 11},
                    {"LIGHTMAP_OFF", 12},
                    {"VERTEXLIGHT_ON", 16},
                    {"HDR_LIGHT_PREPASS_ON", 18}};
    for (const auto& builtin : builtins)
    {
        SCOPED_TRACE(builtin.name);
        EXPECT_EQ(ShaderKeywords::GetKeywordIndex(builtin.name), builtin.index);
    }
    // The builtins take 0 to 18, so the first new name gets 19; asking again returns 19 without
    // using up another index.
    EXPECT_EQ(ShaderKeywords::GetKeywordIndex("MY_KEYWORD"), 19);
    EXPECT_EQ(ShaderKeywords::GetKeywordIndex("MY_KEYWORD"), 19);
    EXPECT_EQ(ShaderKeywords::GetKeywordIndex("OTHER"), 20);
}

TEST_F(ShaderKeywordsTest, PastSixtyFourNames_NewNamesGetTheNoKeywordIndexAndAreNotKept)
{
    // Fills the remaining indices 19 to 63 with K19 to K63, so each name carries its own index.
    for (int i = ShaderKeywords::kBuiltinKeywordCount; i < ShaderKeywords::kMaxKeywords; ++i)
        ASSERT_EQ(ShaderKeywords::GetKeywordIndex("K" + std::to_string(i)), i);
    EXPECT_EQ(ShaderKeywords::GetKeywordCount(), 64);
    EXPECT_EQ(ShaderKeywords::GetKeywordIndex("ONE_TOO_MANY"), kNoShaderKeyword);
    EXPECT_EQ(ShaderKeywords::GetKeywordCount(), 64);
    // Known names still answer their own index.
    EXPECT_EQ(ShaderKeywords::GetKeywordIndex("K63"), 63);

    ShaderKeywordSet set = 0;
    // Enabling the no-keyword index leaves the set unchanged, so the result of a failed lookup can
    // be passed on without a check.
    EnableShaderKeyword(set, kNoShaderKeyword);
    EXPECT_EQ(set, 0u);
    // 31 is the top bit of the low word; 32 and 63 are the lowest and highest bits of the high
    // word, giving 0x80000001 there.
    EnableShaderKeyword(set, 63);
    EnableShaderKeyword(set, 31);
    EnableShaderKeyword(set, 32);
    // Keywords 0-31 are the low word, 32-63 the high word.
    EXPECT_EQ(std::uint32_t(set), 0x80000000u);
    EXPECT_EQ(std::uint32_t(set >> 32), 0x80000001u);
    EXPECT_TRUE(IsShaderKeywordEnabled(set, 32));
    EXPECT_FALSE(IsShaderKeywordEnabled(set, 33));
    DisableShaderKeyword(set, 63);
    EXPECT_FALSE(IsShaderKeywordEnabled(set, 63));
}

TEST_F(ShaderKeywordsTest, AfterCleanup_TheMapStartsAgainWithTheBuiltinsOnly)
{
    EXPECT_EQ(ShaderKeywords::GetKeywordIndex("FIRST"), 19);
    EXPECT_EQ(ShaderKeywords::GetKeywordIndex("SECOND"), 20);
    ShaderKeywords::Cleanup();
    // The same name moves from 20 to 19, so an index or set kept from before Cleanup no longer
    // matches the table.
    EXPECT_EQ(ShaderKeywords::GetKeywordIndex("SECOND"), 19);
    EXPECT_EQ(ShaderKeywords::GetKeywordIndex("SPOT"), 0);
}
