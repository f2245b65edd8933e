/*
 * Follows scripting exceptions from the native helpers that raise them to the log entry they end
 * up as. Managed probe methods report which class and message a helper threw. The location parser
 * is then fed hand-written stack traces, and the extraction and logging functions get a real
 * exception left behind by a failed invocation. The last test gives the logger an object that
 * isn't an exception, to see what remains when extraction itself throws.
 */
#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/foundation/files/CurrentDirectory.h"
#include "tests/Runtime/Mono/MonoTestEnvironment.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace
{
class ScriptingExceptionTest : public MonoBridgeTest
{
protected:
    // Runs a static RaiseProbe method with the given integers and returns the string it answers.
    // The probe's text is the only result the tests see, so the exception's class and message have
    // to be part of it.
    static std::string CallProbe(const char* method, std::initializer_list<int> values)
    {
        ScriptingInvocation invocation(MonoTestRuntime::ScriptMethod("RaiseProbe", method));
        for (int value : values)
            invocation.AddInt(value);
        return ScriptingStringToStdString(reinterpret_cast<MonoString*>(invocation.InvokeNoException()));
    }
};
} // namespace

TEST_F(ScriptingExceptionTest, RaisingHelpers_ThrowTheirClassesWithTheFormattedMessage)
{
    struct Case
    {
        int kind;
        const char* expected;
    };
    // The first number selects the helper and the 7 is the value to format. Kinds 0 to 4 show it
    // in their message, while for kind 5 nothing follows the colon.
    const Case cases[] = {
        {0, "NexilEngine.NexilException:nexil 7"},
        {1, "System.IndexOutOfRangeException:index 7"},
        {2, "System.NullReferenceException:null 7"},
        {3, "System.ArgumentException:argument 7"},
        {4, "System.Security.SecurityException:security 7"},
        {5, "System.NullReferenceException:"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.kind);
        EXPECT_EQ(CallProbe("ProbeRaise", {test.kind, 7}), test.expected);
    }
}

TEST_F(ScriptingExceptionTest, RaiseNullReferenceIfZero_AnswersOtherValues)
{
    EXPECT_EQ(CallProbe("ProbeIfZero", {5}), "5");
    EXPECT_EQ(CallProbe("ProbeIfZero", {-3}), "-3");
    // Zero is the one value here that raises. Both 5 and -3 come back unchanged, so negative
    // numbers aren't taken for a missing reference.
    EXPECT_EQ(CallProbe("ProbeIfZero", {0}), "System.NullReferenceException:(null)");
}

TEST_F(ScriptingExceptionTest, ParseStackTraceLocation_PrefersTheFirstProjectFrame)
{
    // The parser tells project files from others by the current directory, so the trace for the
    // inside case has to be built at run time.
    const std::string project = GetCurrentDirectory();
    ASSERT_FALSE(project.empty());
    struct Case
    {
        const char* name;
        std::string trace;
        std::string file;
        int line;
    };
    // A relative path or one below the project directory wins over earlier frames from elsewhere:
    // in the first case x.cs:3 is passed over for Assets/y.cs:7. If no frame qualifies, the first
    // one with a location is used, x.cs:3 and not z.cs:5. Backslashes become forward slashes.
    // Without a usable location the result is an empty file and line -1.
    const Case cases[] = {
        {"absolute outside the project, then relative",
         "A:B () (at /elsewhere/x.cs:3)\nC:D () (at Assets/y.cs:7)\n", "Assets/y.cs", 7},
        {"inside the project", "A:B () (at " + project + "/Scripts/a.cs:12)\nC:D () (at Assets/y.cs:7)\n",
         project + "/Scripts/a.cs", 12},
        {"relative first", "A:B () (at Assets/a.cs:4)\nC:D () (at Assets/b.cs:9)\n", "Assets/a.cs", 4},
        {"absolute only", "A:B () (at /elsewhere/x.cs:3)\nC:D () (at /other/z.cs:5)\n", "/elsewhere/x.cs", 3},
        {"backslashes", "A:B () (at Assets\\Sub\\c.cs:21)\n", "Assets/Sub/c.cs", 21},
        {"no frame", "A:B ()\n", "", -1},
        {"frame without a colon", "A:B () (at nowhere)\n", "", -1},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        int line = -1;
        // Starting from a non-empty name shows that the parser clears the file when it finds no
        // location.
        std::string file = "stale";
        ParseStackTraceLocation(test.trace, line, file);
        EXPECT_EQ(file, test.file);
        EXPECT_EQ(line, test.line);
    }
}

TEST_F(ScriptingExceptionTest, ExtractedStrings_CarryTheMessageTraceFileAndLine)
{
    ScriptingInvocationNoArgs invocation(MonoTestRuntime::ScriptMethod("InvocationTargets", "Throws"));
    // Logging is off because the test wants the exception object itself, which stays in the
    // invocation after the call.
    invocation.logException = false;
    invocation.InvokeNoException();
    ASSERT_NE(invocation.exception, nullptr);

    ScriptingExceptionStrings strings;
    ExtractScriptingExceptionStrings(reinterpret_cast<MonoObject*>(invocation.exception), strings);
    EXPECT_EQ(strings.message, "InvalidOperationException: boom");
    EXPECT_THAT(strings.rawStackTrace, HasSubstr("ThrowDeeper"));
    // The processed trace keeps the "(at file:line)" form that the location parser reads, and the
    // file and line checked below come from such a frame.
    EXPECT_THAT(strings.processedStackTrace, HasSubstr("MonoCoreTests.InvocationTargets.ThrowDeeper () (at "));
    EXPECT_THAT(strings.file, ::testing::EndsWith("Scripts/InvocationTargets.cs"));
    EXPECT_GT(strings.line, 0);
}

TEST_F(ScriptingExceptionTest, LogScriptingException_LogsAnExceptionEntryWithPrefixAndContext)
{
    ScriptingInvocationNoArgs invocation(MonoTestRuntime::ScriptMethod("InvocationTargets", "Throws"));
    invocation.logException = false;
    invocation.InvokeNoException();
    // The invocation has already run with its own logging off, so the single entry expected below
    // can only come from the explicit call.
    ScriptLogCapture log;
    LogScriptingException(reinterpret_cast<MonoObject*>(invocation.exception), 4242, "While testing: ");
    const std::vector<ScriptLogCapture::Entry> entries = log.Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].mode, 0x20104);
    EXPECT_EQ(entries[0].instanceID, 4242);
    // The prefix stands directly before the exception text, and the line break after "boom"
    // separates the message from what follows it.
    EXPECT_THAT(entries[0].message, ::testing::StartsWith("While testing: InvalidOperationException: boom\n"));
    EXPECT_THAT(entries[0].file, ::testing::EndsWith("InvocationTargets.cs"));
}

TEST_F(ScriptingExceptionTest, ExtractionThatThrows_LogsEmptyStringsAndNamesTheSecondException)
{
    ScriptLogCapture log;
    // Not an exception: the managed extraction throws an ArgumentException.
    LogScriptingException(reinterpret_cast<MonoObject*>(CreateScriptingString("not an exception")), 0, "");
    EXPECT_EQ(log.WithMessage("Couldn't extract exception string from exception (another exception of class "
                              "'ArgumentException' was thrown while processing the stack trace)")
                  .size(),
              1u);
    // A failed extraction doesn't suppress the exception entry. One call therefore leaves two
    // records: the note naming the second exception, and this entry without text.
    const std::vector<ScriptLogCapture::Entry> empty = log.WithMessage("");
    ASSERT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty[0].mode, 0x20104);
}
