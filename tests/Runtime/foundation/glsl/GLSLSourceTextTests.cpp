/*
 * Checks the GLSL text helpers with tables of sources and expected answers, and with direct calls
 * where a position or string is changed in place. Each table row runs under its own trace, so a
 * failure shows the input behind it. Offsets are compared through the text that remains after
 * them, which makes a wrong offset readable.
 */
#include "Runtime/foundation/glsl/GLSLSourceText.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
TEST(GetGLSLVersion, ReadsALeadingVersionDirectiveOnly)
{
    struct Case
    {
        const char* source;
        int version;
    };
    // Blanks and line breaks may precede the '#', and blanks may follow it, but another directive
    // in front hides the version. The answer is 0 when no number can be read, as for "#version"
    // alone.
    const Case cases[] = {
        {"#version 300 es\nvoid main() {}", 300},
        {"  \n\t#  version   150\n", 150},
        {"\r\n#version 100\n", 100},
        {"void main() {}", 0},
        {"#define X 1\n#version 300 es\n", 0},
        {"#versio 300", 0},
        {"", 0},
        {"#", 0},
        {"#version", 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        EXPECT_EQ(GetGLSLVersion(c.source), c.version);
    }
}

TEST(SkipLeadingDirectives, StopsAtTheFirstCharacterOutsideDirectiveLines)
{
    struct Case
    {
        const char* source;
        const char* rest;
    };
    // A lone '\r' ends a directive line just as '\n' or "\r\n" does, and blanks before the first
    // other character are skipped too.
    const Case cases[] = {
        {"#version 300 es\n\n#define FOO 1\nprecision mediump float;", "precision mediump float;"},
        {"  void main() {}", "void main() {}"},
        {"#ifdef A\r#endif\r\n  uniform x;", "uniform x;"},
        {"#version 100", ""},
        {"", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        const std::string source = c.source;
        // substr accepts an offset equal to the size and throws beyond it, so "#version 100" must
        // give at most 12.
        EXPECT_EQ(source.substr(SkipLeadingDirectives(source)), c.rest);
    }
}

TEST(AdvancePastStatement, MovesPastTheSemicolonAndTheLineBreaksAfterIt)
{
    const std::string source = "  gl_Position = p;\r\n  x = 1;";
    size_t position = 2;
    EXPECT_TRUE(AdvancePastStatement(source, position));
    // The semicolon is at 17 and the line break takes 18 and 19, so the position becomes 20 and
    // the next line keeps its indentation.
    EXPECT_EQ(source.substr(position), "  x = 1;");

    // This statement does have a semicolon; the result is false because no text follows it.
    EXPECT_FALSE(AdvancePastStatement(source, position));
    EXPECT_EQ(position, source.size());

    size_t noSemicolon = 0;
    EXPECT_FALSE(AdvancePastStatement("gl_Position = p", noSemicolon));
}

TEST(ReplaceAllFrom, ReplacesFromTheStartOnAndResumesAfterEachReplacement)
{
    std::string text = "ab ab ab";
    // Starting at 1 skips the match at 0. The replacement contains the search text, so scanning
    // must resume after it or it would match again without end.
    ReplaceAllFrom(text, "ab", "xab", 1);
    EXPECT_EQ(text, "ab xab xab");

    std::string unchanged = "abc";
    ReplaceAllFrom(unchanged, "", "x", 0);
    EXPECT_EQ(unchanged, "abc");
    ReplaceAllFrom(unchanged, "abc", "x", 1);
    EXPECT_EQ(unchanged, "abc");
}

TEST(IsArrayUniformName, AnswersForFirstElementNamesAndArraySizes)
{
    struct Case
    {
        const char* name;
        int arraySize;
        bool result;
        bool isArray;
    };
    // The flag reports a "[0]" suffix with a name before it, while the result is also true for a
    // size above 1. That is why "_Color" with size 4 gives true and false.
    const Case cases[] = {
        {"_Colors[0]", 1, true, true}, {"_Color", 1, false, false}, {"_Color", 4, true, false},
        {"a[0]", 1, true, true},       {"[0]", 1, false, false},    {"_Colors[1]", 1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected value, so a call that leaves the flag unwritten
        // fails.
        bool isArray = !c.isArray;
        EXPECT_EQ(IsArrayUniformName(c.name, static_cast<int>(std::strlen(c.name)), c.arraySize, &isArray), c.result);
        EXPECT_EQ(isArray, c.isArray);
        EXPECT_EQ(IsArrayUniformName(c.name, static_cast<int>(std::strlen(c.name)), c.arraySize, nullptr), c.result);
    }
}
} // namespace
