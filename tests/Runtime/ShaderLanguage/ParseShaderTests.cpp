/*
 * Feeds small shader texts to the parser and checks the parsed shader, the error list and the
 * state left behind. The parser works on one shared state, so a test looks at that state after a
 * failed parse and then parses again to show that nothing carries over. The later tests call the
 * channel binding functions directly and take the library through init, cleanup and init.
 */
#include "ShaderParseTestSupport.h"

#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/ParserChannelBindings.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/ShaderParseState.h"
#include "Runtime/ShaderLanguage/ShaderTags.h"

#include <gtest/gtest.h>

#include <thread>

using namespace Prismal;
using Strings = std::vector<std::string>;

TEST(ParseShaderTests, ByteOrderMark_IsSkippedOnlyWhenTheTextIsLonger)
{
    const std::string bom = "\xEF\xBB\xBF";
    ParseOutcome marked = ParseText(bom + "Shader \"Marked\" { }");
    ASSERT_NE(marked.shader, nullptr);
    EXPECT_EQ(marked.shader->name, "Marked");

    // Just the mark: an empty text, which lacks the "Shader" keyword.
    ParseOutcome onlyMark = ParseText(bom);
    EXPECT_EQ(onlyMark.shader, nullptr);
    EXPECT_EQ(ErrorTexts(onlyMark.errors), Strings{"1: Parse error: syntax error"});

    // Two bytes are not a mark and reach the scanner as characters.
    ShaderErrors errors;
    EXPECT_EQ(ScanTokens("\xEF\xBB", &errors), (Strings{"Other", "Other"}));
}

TEST(ParseShaderTests, DirectiveMessages_DoNotStopTheParse)
{
    ParseOutcome outcome = ParseText("Shader \"D\" {\n#warning precision\n#error compiler said no\n}");
    ASSERT_NE(outcome.shader, nullptr);
    // The line break that ends a directive is not counted, so both report line 2.
    EXPECT_EQ(ErrorTexts(outcome.errors), (Strings{"2: compiler said no", "2: warning: precision"}));
    // A shader can come back together with errors, so a caller has to check the list as well as
    // the pointer.
    EXPECT_TRUE(HasShaderErrors(outcome.errors));
}

TEST(ParseShaderTests, FailedParse_LeavesNothingBehind_NextParseStartsClean)
{
    // The text ends inside a Pass, with Cull Front from the Category still in force, so the parser
    // has open states to unwind.
    ParseOutcome failed = ParseText("Shader \"Broken\" { Category { Cull Front SubShader { Pass { ZWrite");
    EXPECT_EQ(failed.shader, nullptr);
    EXPECT_TRUE(GetShaderParseState().stateStack.empty());
    EXPECT_FALSE(GetShaderParseState().parsing);
    for (const auto& program : GetShaderParseState().pendingPrograms)
        EXPECT_EQ(program, nullptr);

    ParseOutcome next = ParseText("Shader \"Next\" { SubShader { Pass { } } }");
    ASSERT_NE(next.shader, nullptr);
    const ParserPass* pass = FirstPass(next);
    ASSERT_NE(pass, nullptr);
    // 2 is the value a pass has without any Cull command; Cull Front from the broken text must not
    // show up here.
    EXPECT_EQ(pass->state.cull.value, 2.0f);
    EXPECT_TRUE(next.errors.empty());
}

TEST(ParseShaderTests, NullErrorListAndNullText_AreAccepted)
{
    const std::string text = "Shader \"Quiet\" { ! }";
    EXPECT_EQ(ParseShader(text.data(), text.size(), kPlatformGLES, nullptr), nullptr);
    EXPECT_EQ(ParseShader(nullptr, 10, kPlatformGLES, nullptr), nullptr);
}

TEST(ParseShaderTests, ParseFromAnotherThread_IsRefused)
{
    const std::string text = "Shader \"Elsewhere\" { }";
    // Starting from true, the flag turns false only if the worker ran and was refused. The join
    // comes before the read, so the two threads do not race on it.
    bool parsed = true;
    std::thread worker([&] { parsed = ParseShader(text.data(), text.size(), kPlatformGLES, nullptr) != nullptr; });
    worker.join();
    EXPECT_FALSE(parsed);
}

TEST(ChannelBindingTests, CheckChannelBinding_AllowsTheDocumentedPairs)
{
    struct Case
    {
        int source;
        int target;
        bool allowed;
    };
    // -1 is the unknown source. It is accepted for targets 0 and 16 but not for 4, so it does not
    // bypass the pair check.
    const Case cases[] = {
        {0, 1, true},  {1, 3, true},  {2, 2, true},   {3, 4, true},  {4, 8, true},   {5, 12, true},
        {-1, 0, true}, {-1, 16, true}, {2, 28, true}, {1, 2, false}, {0, 3, false}, {2, 5, false},
        {5, 1, false}, {-1, 4, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.source << " to " << c.target);
        ShaderErrors errors;
        EXPECT_EQ(CheckChannelBinding(c.source, c.target, errors), c.allowed);
        EXPECT_EQ(errors.empty(), c.allowed);
        if (!c.allowed)
        {
            EXPECT_EQ(ErrorTexts(errors), Strings{"0: Invalid channel binding (" + std::to_string(c.source) + " to " +
                                                  std::to_string(c.target) + ")"});
        }
    }
}

TEST(ChannelBindingTests, AddChannelBinding_UnknownSourceSetsOnlyTheTargetBit)
{
    ShaderErrors errors;
    ParserChannelBindings bindings;
    AddChannelBinding(bindings, -1, 16, true, errors);
    EXPECT_EQ(bindings.targetMask, 1 << 16);
    EXPECT_EQ(bindings.sourceMask, 0);
    // Target 0 adds no target bit: the mask stays 1 << 16 while source 2 sets bit 2.
    AddChannelBinding(bindings, 2, 0, true, errors);
    EXPECT_EQ(bindings.targetMask, 1 << 16);
    EXPECT_EQ(bindings.sourceMask, 1 << 2);
    // 1 to 2 is a refused pair. With true it is checked, logged and left unset; with false it is
    // stored without a check, which is why one error remains at the end instead of two.
    AddChannelBinding(bindings, 1, 2, true, errors);
    EXPECT_EQ(bindings.sourceOfTarget[2], -1);
    AddChannelBinding(bindings, 1, 2, false, errors);
    EXPECT_EQ(bindings.sourceOfTarget[2], 1);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(PrismalTests, CleanupAndInit_RebuildTheGlobals)
{
    InitPrismal();
    EXPECT_EQ(GetGlobalMaximumShaderLOD(), kNoShaderLODLimit);
    ParseText("Shader \"Named\" { }");
    EXPECT_EQ(GetCurrentShaderName(), "Named");
    GetShaderTagID("TagBeforeCleanup");
    CleanupPrismal();
    // The global sheet is gone after a cleanup, so a pointer fetched earlier must be fetched again
    // after the next init.
    EXPECT_EQ(GetGlobalProperties(), nullptr);
    EXPECT_TRUE(GetCurrentShaderName().empty());
    EXPECT_EQ(GetShaderTagID("FirstTagAfterCleanup"), 0);
    InitPrismal();
    EXPECT_NE(GetGlobalProperties(), nullptr);
    EXPECT_EQ(GetGlobalMaximumShaderLOD(), kNoShaderLODLimit);
}
