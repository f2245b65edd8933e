// The markup parser: tag records, values, colours and the nesting check.
#include "Runtime/Text/RichTextMarkup.h"
#include "tests/Runtime/Text/TextTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Runs the parser over a text's UTF-16 units and returns its records in text order. An empty
// result means that the text holds no markup or that the parser has switched it off. The scale
// applies to sizes.
std::vector<MarkupTag> Parse(const std::string& text, float scale = 1.0f)
{
    const std::vector<UTF16> units = TextUnits(text);
    std::vector<MarkupTag> tags;
    ParseRichTextMarkup(units.data(), int(units.size()), tags, scale);
    return tags;
}

// Turns a colour into a vector of ints in the order red, green, blue, alpha, so that it can be
// compared with a table row and printed as numbers on failure.
std::vector<int> Bytes(ColorRGBA32 c)
{
    return {c.r, c.g, c.b, c.a};
}

// Positions count units of the whole text, tags included: the opening tag covers 0 to 2, the word
// 3 to 6, and the closing tag begins at 7. A closing record has its opening record's flag with
// 0x8000 added.
TEST(RichTextMarkupTest, BoldRun_GivesAnOpeningAndAClosingRecord)
{
    const std::vector<MarkupTag> tags = Parse("<b>bold</b>");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].start, 0);
    EXPECT_EQ(tags[0].length, 3);
    EXPECT_EQ(tags[0].flags, 0x1);
    EXPECT_EQ(tags[1].start, 7);
    EXPECT_EQ(tags[1].length, 4);
    EXPECT_EQ(tags[1].flags, 0x8001);
}

// Three and four digit forms double each digit, so f80 reads as FF, 88, 00. Where no alpha is
// given, it is FF. A value that cannot be read gives opaque white, yet the tag still counts as a
// colour tag and keeps its record.
TEST(RichTextMarkupTest, ColourValues_ReadAsTheirBytes)
{
    struct Case
    {
        const char* text;
        std::vector<int> rgba;
    };
    // Quotes around a value are dropped, and neither tag names nor colour names depend on case.
    // Five digits fit none of the accepted lengths, so that row reads as white.
    const Case cases[] = {
        {"<color=#FF000080>x</color>", {0xFF, 0x00, 0x00, 0x80}},
        {"<color=#00ff00>x</color>", {0x00, 0xFF, 0x00, 0xFF}},
        {"<color=#f80>x</color>", {0xFF, 0x88, 0x00, 0xFF}},
        {"<color=#f808>x</color>", {0xFF, 0x88, 0x00, 0x88}},
        {"<color=\"#0000ff\">x</color>", {0x00, 0x00, 0xFF, 0xFF}},
        // The value runs to the '>': the space makes it no known name.
        {"<color=red >x</color>", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"<color=#12345>x</color>", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"<color=#zzzzzz>x</color>", {0xFF, 0xFF, 0xFF, 0xFF}},
        {"<COLOR=Red>x</color>", {0xFF, 0x00, 0x00, 0xFF}},
    };
    for (const Case& c : cases)
    {
        const std::vector<MarkupTag> tags = Parse(c.text);
        ASSERT_EQ(tags.size(), 2u) << c.text;
        EXPECT_EQ(tags[0].flags, 0x4) << c.text;
        EXPECT_EQ(Bytes(tags[0].color), c.rgba) << c.text;
    }
}

TEST(RichTextMarkupTest, EveryNamedColour_IsFoundWithoutRegardToCase)
{
    struct Named
    {
        const char* name;
        std::vector<int> rgb;
    };
    const Named names[] = {
        {"red", {0xFF, 0, 0}},          {"cyan", {0, 0xFF, 0xFF}},      {"blue", {0, 0, 0xFF}},
        {"darkblue", {0, 0, 0xA0}},     {"lightblue", {0xAD, 0xD8, 0xE6}}, {"purple", {0x80, 0, 0x80}},
        {"yellow", {0xFF, 0xFF, 0}},    {"lime", {0, 0xFF, 0}},         {"fuchsia", {0xFF, 0, 0xFF}},
        {"white", {0xFF, 0xFF, 0xFF}},  {"silver", {0xC0, 0xC0, 0xC0}}, {"grey", {0x80, 0x80, 0x80}},
        {"black", {0, 0, 0}},           {"orange", {0xFF, 0xA5, 0}},    {"brown", {0xA5, 0x2A, 0x2A}},
        {"maroon", {0x80, 0, 0}},       {"green", {0, 0x80, 0}},        {"olive", {0x80, 0x80, 0}},
        {"navy", {0, 0, 0x80}},         {"teal", {0, 0x80, 0x80}},      {"aqua", {0, 0xFF, 0xFF}},
        {"magenta", {0xFF, 0, 0xFF}},
    };
    // Guards the table itself: a row dropped by mistake fails here and would otherwise go
    // unnoticed.
    ASSERT_EQ(std::size(names), 22u);
    for (const Named& n : names)
    {
        std::string upper = n.name;
        // Plain letter arithmetic is enough, because the names in the table consist of lower-case
        // a to z.
        for (char& ch : upper)
            ch = char(ch - 'a' + 'A');
        for (const std::string& name : {std::string(n.name), upper})
        {
            const ColorRGBA32 c = ParseMarkupColor(name.c_str(), int(name.size()));
            EXPECT_EQ(Bytes(c), (std::vector<int>{n.rgb[0], n.rgb[1], n.rgb[2], 0xFF})) << name;
        }
    }
    // An unknown name falls back to opaque white, as a malformed hex value does.
    EXPECT_EQ(Bytes(ParseMarkupColor("pink", 4)), (std::vector<int>{0xFF, 0xFF, 0xFF, 0xFF}));
}

// One fault discards the records of the whole text, including pairs that are sound: "<b>a</b><x>"
// yields nothing because of its last tag. The names x and width are known to the parser, so
// standing alone they count as unclosed tags, whereas the unknown u below is left as text.
TEST(RichTextMarkupTest, MarkupThatDoesNotNest_IsSwitchedOffForTheWholeText)
{
    for (const char* text : {"<b>x</i>", "<b>x", "x</b>", "<b><i>x</b></i>", "<b>a</b><x>", "a<x>b", "<width>"})
        EXPECT_TRUE(Parse(text).empty()) << text;
    // Properly nested, the two pairs give two opening and two closing records.
    EXPECT_EQ(Parse("<b><i>x</i></b>").size(), 4u);
    // Unknown names are plain text and do not break the rest.
    EXPECT_EQ(Parse("<u>x</u><b>y</b>").size(), 2u);
}

// A quad has no closing tag in the text, so the parser adds the closing record itself. That keeps
// records in pairs for the nesting check.
TEST(RichTextMarkupTest, Quad_ReadsItsAttributesAndClosesAtOnce)
{
    const char* text = "<quad material=1 size=40 x=0.5 y=0 width=0.5 height=1>";
    const std::vector<MarkupTag> tags = Parse(text);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(tags[0].flags, 0x38);
    EXPECT_EQ(tags[0].size, 40);
    EXPECT_EQ(tags[0].material, 1);
    EXPECT_FLOAT_EQ(tags[0].x, 0.5f);
    EXPECT_FLOAT_EQ(tags[0].y, 0.0f);
    EXPECT_FLOAT_EQ(tags[0].width, 0.5f);
    EXPECT_FLOAT_EQ(tags[0].height, 1.0f);
    EXPECT_EQ(tags[0].length, int(std::strlen(text)));
    // The added record covers no characters and shares the start of the opening one, so it removes
    // nothing further from the text.
    EXPECT_EQ(tags[1].length, 0);
    EXPECT_EQ(tags[1].flags, 0x38 | 0x8000);
    EXPECT_EQ(tags[1].start, 0);
}

// An unreadable number becomes 0, an infinite width leaves the field at 1, and a negative size
// becomes 0. A negative height is a readable number and passes through as -2.
TEST(RichTextMarkupTest, BadNumbers_ReadAsZeroOrKeepTheirField)
{
    const std::vector<MarkupTag> tags = Parse("<quad x=abc y=nan width=inf height=-2 size=-5>");
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_FLOAT_EQ(tags[0].x, 0.0f);
    EXPECT_FLOAT_EQ(tags[0].y, 0.0f);
    EXPECT_FLOAT_EQ(tags[0].width, 1.0f);
    EXPECT_FLOAT_EQ(tags[0].height, -2.0f);
    EXPECT_EQ(tags[0].size, 0);
    // Twenty digits exceed even a 64-bit integer, so the value has to be limited before it is
    // stored as an int.
    const std::vector<MarkupTag> huge = Parse("<size=99999999999999999999>x</size>");
    ASSERT_EQ(huge.size(), 2u);
    EXPECT_GT(huge[0].size, 0) << "a huge size saturates, it never wraps negative";
}

TEST(RichTextMarkupTest, Sizes_AreScaledAndRounded)
{
    // 21 * 0.5 = 10.5, which rounds up to 11; cutting off the fraction would give 10.
    EXPECT_EQ(Parse("<size=21>x</size>", 0.5f)[0].size, 11);
    EXPECT_EQ(Parse("<size=21>x</size>")[0].size, 21);
    EXPECT_EQ(Parse("<material=3>x</material>")[0].material, 3);
    // Reading stops at the first character that is no digit, so the unit is ignored.
    EXPECT_EQ(Parse("<size=12px>x</size>")[0].size, 12);
}

TEST(RichTextMarkupTest, TagsCutByTheEndOfTheText_StopAtIt)
{
    // "<color=re" is no tag: it never reaches a '>', but its record ends at the text's end.
    const std::vector<MarkupTag> open = Parse("<b>x</b><color=re");
    // The bold pair before it is sound, but the unfinished tag counts as unclosed and switches off
    // the markup of the whole text.
    EXPECT_TRUE(open.empty());
    // The texts end right after the characters that open a tag, so the parser has to check the
    // length before it looks for a name.
    EXPECT_TRUE(Parse("<").empty());
    EXPECT_TRUE(Parse("</").empty());
}
} // namespace
