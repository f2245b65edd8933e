/*
 * Runs the scanner alone, without the parser, by way of ScanTokens. One group compares token
 * lists, one the final line number, and one the messages of directives and open comments. The
 * scanner remembers what it has read, and the same word can become a different token after another
 * command, so many texts start with the command that sets up the state under test.
 */
#include "ShaderParseTestSupport.h"

#include <gtest/gtest.h>

using Strings = std::vector<std::string>;

namespace
{
// The name becomes part of the test's name in GoogleTest, so it must be unique and made of
// letters, digits and underscores. The text is a std::string because one case contains a zero
// byte.
struct ScanCase
{
    const char* name;
    std::string text;
    Strings tokens;
};

class ScannerTokenTests : public testing::TestWithParam<ScanCase>
{
};
}

// Unexpected characters come out as "Other" and are no error to the scanner, so the list must stay
// empty for those cases as well.
TEST_P(ScannerTokenTests, ScansTheTokens)
{
    Prismal::ShaderErrors errors;
    EXPECT_EQ(ScanTokens(GetParam().text, &errors), GetParam().tokens);
    EXPECT_TRUE(errors.empty());
}

// Numbers have no exponent: "1e5" is 1 followed by the identifier e5. A minus joins its number, a
// plus stays a token. ColorMask GRAB gives 15 and RGB 14, but GRABX is an identifier because the
// whole word must match. After ZTest one comparison word is recognised: a bracketed name leaves
// that state in place, the first Less ends it, and the second Less is an identifier. The zero byte
// case passes its length, 3, since the text would otherwise end at the zero.
INSTANTIATE_TEST_SUITE_P(
    Scanner, ScannerTokenTests,
    testing::Values(
        ScanCase{"KeywordsIgnoreCase", "Properties PROPERTIES properties Propertiesx",
                 {"Properties", "Properties", "Properties", "Identifier:Propertiesx"}},
        ScanCase{"DimensionsBeatNumbers", "2d 20 2 D", {"TextureDimension:2", "Number:20", "Number:2", "Identifier:D"}},
        ScanCase{"Numbers", "-.5 -3. +1 1e5 0.25",
                 {"Number:-0.5", "Number:-3", "+", "Number:1", "Number:1", "Identifier:e5", "Number:0.25"}},
        ScanCase{"BracketedNames", "[_MainTex] [Name (x, y)] [ x]",
                 {"BracketedName:_MainTex", "BracketedName:Name (x, y)", "Other", "Identifier:x", "Other"}},
        ScanCase{"ColorMaskWords", "ColorMask GRAB ColorMask RGB ColorMask 0 ColorMask GRABX",
                 {"ColorMask", "ColorMaskBits:15", "ColorMask", "ColorMaskBits:14", "ColorMask", "ColorMaskBits:0",
                  "ColorMask", "Identifier:GRABX"}},
        ScanCase{"CombinerAlphaSourcesNeedOneSpace", "SetTexture [_T] { combine previous alpha * Previous  Alpha }",
                 {"SetTexture", "BracketedName:_T", "{", "Combine", "CombinerSource:4", "*", "CombinerSource:0",
                  "Identifier:Alpha", "}"}},
        ScanCase{"CompareStateOutlastsABracketedName", "ZTest [_ZMode] Less Less",
                 {"ZTest", "BracketedName:_ZMode", "CompareFunction:2", "Identifier:Less"}},
        ScanCase{"ConstantColorDependsOnTheState", "Blend ConstantColor SetTexture [_T] { ConstantColor }",
                 {"Blend", "BlendFactor:1", "SetTexture", "BracketedName:_T", "{", "ConstantColor", "}"}},
        ScanCase{"ColorIsAChannelAfterBind", "Bind \"vertex\", Color Color",
                 {"Bind", "String:vertex", ",", "VertexChannel:2", "Color"}},
        ScanCase{"StencilBlock", "Stencil { Pass Keep Comp Always } Pass",
                 {"Stencil", "{", "StencilPass", "StencilOperation:0", "Keyword", "CompareFunction:8", "}", "Pass"}},
        ScanCase{"FogBlock", "Fog { Mode Off } Off", {"Fog", "{", "Mode", "FogMode:0", "}", "Off"}},
        ScanCase{"ColorMaterialSkipsToItsWord", "ColorMaterial x\n AmbientAndDiffuse Emission",
                 {"ColorMaterial", "ColorMaterialMode:2", "Keyword"}},
        ScanCase{"TextureOptions", "_MainTex (\"t\", 2D) = \"\" { TexGen CubeNormal }",
                 {"Identifier:_MainTex", "(", "String:t", ",", "TextureDimension:2", ")", "=", "String:", "{",
                  "Keyword", "TexGenMode:5", "}"}},
        // No "{" followed the dimension, so the texture state lasts and "Color" is no keyword there.
        ScanCase{"TextureStateLastsUntilABrace", "2D) = \"\" _B (\"b\", Color) }  Color",
                 {"TextureDimension:2", ")", "=", "String:", "Identifier:_B", "(", "String:b", ",", "Identifier:Color",
                  ")", "}", "Color"}},
        ScanCase{"CommentsNest", "/* a /* b */ c */ X // comment\n Y", {"Identifier:X", "Identifier:Y"}},
        ScanCase{"HashWordsAreIdentifiers", "#pragma # x", {"Identifier:#pragma", "Identifier:#", "Identifier:x"}},
        ScanCase{"UnexpectedCharacters", "a;b!", {"Identifier:a", "Other", "Identifier:b", "Other"}},
        ScanCase{"UnterminatedString", "\"unterminated", {"Other", "Identifier:unterminated"}},
        ScanCase{"ZeroByte", std::string("a\0b", 3), {"Identifier:a", "Other", "Identifier:b"}}),
    [](const testing::TestParamInfo<ScanCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(ScannerLineTests, LineBreaksAndStrings_CountAsTheLanguageSays)
{
    struct Case
    {
        const char* name;
        std::string text;
        int line;
    };
    const Case cases[] = {
        {"string over three lines", "\"a\nb\nc\"", 3},
        {"carriage returns in a string", "\"a\rb\rc\"", 1},
        {"each break form once", "\r\n \n\r \r \n", 5},
        {"line feed, carriage return pair then a line feed", "\n\r\n", 3},
        {"breaks inside a comment", "/* \n\r */", 3},
        {"break after #line is not counted", "#line 40\nX", 40},
        {"#warning keeps its line", "#warning low\nX", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        int line = 0;
        // No error list is passed, so the #warning text of the last case is discarded.
        ScanTokens(c.text, nullptr, &line);
        EXPECT_EQ(line, c.line);
    }
}

TEST(ScannerErrorTests, DirectivesAndComments_ReportTheirMessages)
{
    struct Case
    {
        const char* name;
        std::string text;
        Strings tokens;
        Strings errors;
    };
    // A directive's message is recorded under the directive's own line, and directive names ignore
    // case. #warning needs its text on the same line: with a bare "#warning" the X on the next
    // line is swallowed and no token is left. A line number too large for an int stops at
    // 2147483647. With 255 digits the Y is the character that ends the directive and is lost; with
    // 256 the last digit is, and Y is scanned.
    const Case cases[] = {
        {"open comment", "X /* a", {"Identifier:X"}, {"1: Parse error: Block comment not closed (EOF in comment)"}},
        {"warning", "#warning low precision\nX", {"Identifier:X"}, {"1: warning: low precision"}},
        {"error", "\n#ERROR  bad thing\nX", {"Identifier:X"}, {"2: bad thing"}},
        {"empty warning", "#warning\nX", {}, {"1: Parse error: #warning not terminated"}},
        {"warning at the end", "#warning late", {}, {"1: Parse error: #warning not terminated"}},
        {"error at the end", "#error", {}, {"1: Parse error: #error not terminated"}},
        {"line at the end", "X #line 7", {"Identifier:X"}, {"1: Parse error: EOF in #LINE directive"}},
        {"huge line number", "#line 99999999999999999999\n#warning w\n", {}, {"2147483647: warning: w"}},
        // At most 255 digits are read; the character after them ends the directive.
        {"255 digits, then the end", "#line " + std::string(255, '1') + "Y", {}, {}},
        {"a 256th digit ends it", "#line " + std::string(256, '1') + "Y", {"Identifier:Y"}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Prismal::ShaderErrors errors;
        // The scan must come first, since it fills the list compared below.
        EXPECT_EQ(ScanTokens(c.text, &errors), c.tokens);
        EXPECT_EQ(ErrorTexts(errors), c.errors);
    }
}
