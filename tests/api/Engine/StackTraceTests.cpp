/*
 * Checks how managed exceptions and call stacks become the text the engine shows. Helpers on the
 * test class hand strings, flags and by-reference results to the managed stack-trace utility,
 * while free functions look up expected line numbers from marker comments in the scenario source,
 * so that edits there do not break the tests. Exception tests extract message and trace, and the
 * chain test then post-processes its trace; a table of input and output texts covers
 * post-processing alone. The project folder is state held by the managed side, so tests whose
 * expected paths depend on it set it first.
 */
#include "tests/api/Engine/ApiEngineFixture.h"

#include <fstream>
#include <sstream>

namespace
{
class StackTraceApi : public ApiEngineFixture
{
protected:
    void SetProjectFolder(const std::string& folder)
    {
        // An assertion in a helper leaves only the helper: a failure is recorded here, but the
        // calling test runs on.
        ASSERT_EQ(CallEngine("StackTraceUtility", "SetProjectFolder", {ManagedString(folder)}), "<null>");
    }

    std::string Postprocess(const std::string& text, bool strip)
    {
        // The flag is passed by address in the runtime's own boolean type, so it has to stay in
        // scope until the call returns.
        MonoBoolean managedStrip = strip ? 1 : 0;
        return CallEngine("StackTraceUtility", "PostprocessStacktrace", {ManagedString(text), &managedStrip});
    }

    // Message and trace of ExtractStringFromExceptionInternal, or what it threw.
    std::string Extract(MonoObject* exception, std::string& message, std::string& trace)
    {
        // The managed method stores its results through the addresses of these two pointers. They
        // start as null so that a call that throws before storing leaves defined values to
        // convert.
        MonoString* managedMessage = nullptr;
        MonoString* managedTrace = nullptr;
        // A normal return reads "<null>" here, as the method hands back nothing else; a throw
        // reads "threw <type>: <message>", which the refusal test compares.
        const std::string result = CallEngine("StackTraceUtility", "ExtractStringFromExceptionInternal",
                                              {exception, &managedMessage, &managedTrace});
        message = ToStdString(managedMessage);
        trace = ToStdString(managedTrace);
        return result;
    }
};

// The line of the scenario source that carries the marker comment "// line:<name>".
int ScenarioLine(const char* name)
{
    std::ifstream source(ApiEngineFixture::ScenarioSource("StackTraceScenarios.cs"));
    const std::string marker = std::string("// line:") + name;
    int number = 0;
    for (std::string line; std::getline(source, line);)
    {
        // Counted before the line is tested, so the first line is 1, as in a stack trace.
        ++number;
        // The first line containing the marker wins, and a part of a name is enough: asking for
        // "in" would also hit "// line:innermost". No marker name may therefore be the beginning
        // of another.
        if (line.find(marker) != std::string::npos)
            return number;
    }
    // Also reached when the source cannot be opened, since the loop then reads no line.
    ADD_FAILURE() << "no marker " << marker;
    return -1;
}

size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // Goes on behind each match, so overlapping matches count once: "aa" is found twice in "aaaa".
    // The part must not be empty, or the search would never advance.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

std::string FirstLine(const std::string& text)
{
    // Without a newline the search gives npos, and the whole text is returned.
    return text.substr(0, text.find('\n'));
}

// Follows one three-level chain through extraction, the joined one-string form and
// post-processing. The expected order in the trace is innermost frames, middle rethrow line,
// middle frames, outer rethrow line, outer frames.
TEST_F(StackTraceApi, ExceptionChain_InnermostMessageAndTraceFirst_EachOuterLevelAfterARethrowLine)
{
    MonoObject* chain = Invoke("ApiScenarios", "StackTraceScenarios", "ThreeLevelChain");
    ASSERT_NE(chain, nullptr);
    std::string message;
    std::string trace;
    ASSERT_EQ(Extract(chain, message, trace), "<null>");

    EXPECT_EQ(message, "InvalidOperationException: innermost");
    // Three levels have two boundaries between them, hence two rethrow lines.
    EXPECT_EQ(CountOf(trace, "Rethrow as "), 2u) << trace;
    const std::string file = ScenarioSource("StackTraceScenarios.cs") + ":";
    const size_t innermost = trace.find(file + std::to_string(ScenarioLine("innermost")));
    const size_t middleRethrow = trace.find("Rethrow as ArgumentException: middle\n");
    const size_t middle = trace.find(file + std::to_string(ScenarioLine("middle")));
    const size_t outerRethrow = trace.find("Rethrow as NexilException: outer\n");
    const size_t outer = trace.find(file + std::to_string(ScenarioLine("outer")));
    ASSERT_NE(innermost, std::string::npos) << trace;
    // The last position needs its own check: npos is the largest value, so a missing outer frame
    // would pass the final "less than". A missing text in the middle of the order fails by itself,
    // because npos is less than nothing.
    ASSERT_NE(outer, std::string::npos) << trace;
    EXPECT_LT(innermost, middleRethrow) << trace;
    EXPECT_LT(middleRethrow, middle) << trace;
    EXPECT_LT(middle, outerRethrow) << trace;
    EXPECT_LT(outerRethrow, outer) << trace;
    EXPECT_EQ(FirstLine(trace).rfind("  at ApiScenarios.StackTraceScenarios.Innermost () [0x", 0), 0u) << trace;

    // The joined form begins with the message, a newline and the trace; the first 40 characters of
    // the trace are enough to show that it follows directly.
    EXPECT_EQ(
        Call("StackTraceScenarios", "JoinedExceptionText", {chain}).rfind(message + "\n" + trace.substr(0, 40), 0), 0u);

    // The engine shows the trace post-processed: file and line in the engine's form.
    SetProjectFolder(std::string(NEXIL_API_SCENARIO_FOLDER) + "/");
    // Turns "  at ...Innermost () [0x...] in <folder>/StackTraceScenarios.cs:<n>" into
    // "...Innermost () (at StackTraceScenarios.cs:<n>)". Rethrow lines pass through unchanged, as
    // the last check of this test shows.
    const std::string shown = Postprocess(trace, true);
    EXPECT_EQ(FirstLine(shown), "ApiScenarios.StackTraceScenarios.Innermost () (at StackTraceScenarios.cs:" +
                                    std::to_string(ScenarioLine("innermost")) + ")")
        << shown;
    EXPECT_NE(shown.find("\nRethrow as ArgumentException: middle\n"), std::string::npos) << shown;
}

TEST_F(StackTraceApi, ExceptionMessage_OfWhiteSpaceOnlyIsTheTypeNameAlone)
{
    MonoObject* exception = Invoke("ApiScenarios", "StackTraceScenarios", "WhiteSpaceMessage");
    std::string message;
    std::string trace;
    ASSERT_EQ(Extract(exception, message, trace), "<null>");
    // With nothing but white space to show, the ": " after the type name is left out as well.
    EXPECT_EQ(message, "InvalidOperationException");
    EXPECT_EQ(trace.rfind("\n", 0), 0u) << "an exception never thrown has no trace of its own: " << trace;
}

TEST_F(StackTraceApi, ExtractStringFromException_RefusesNullAndNonExceptions)
{
    std::string message;
    std::string trace;
    EXPECT_EQ(Extract(nullptr, message, trace),
              "threw System.ArgumentException: ExtractStringFromExceptionInternal called with null exception");
    // A managed string is an object too, so the cast is valid and the method receives a real
    // object of the wrong type.
    EXPECT_EQ(Extract(reinterpret_cast<MonoObject*>(ManagedString("text")), message, trace),
              "threw System.ArgumentException: ExtractStringFromExceptionInternal called with an object that is not a "
              "System.Exception instance.");
}

TEST_F(StackTraceApi, ExtractStackTrace_FormatsFramesWithArgumentTypesAndProjectRelativeFiles)
{
    SetProjectFolder(std::string(NEXIL_API_SCENARIO_FOLDER) + "/");
    const std::string trace = Call("StackTraceScenarios", "CurrentTraceFromCaller");
    std::istringstream lines(trace);
    std::string first;
    std::string second;
    std::getline(lines, first);
    std::getline(lines, second);
    // Frames of a live stack are written differently from those of an exception: a colon between
    // type and method, and argument types by short name without parameter names. Compare
    // "CurrentTrace(String, Int32)" with "Jump (System.Int32 height)" in the table below.
    EXPECT_EQ(first, "ApiScenarios.StackTraceScenarios:CurrentTrace(String, Int32) (at StackTraceScenarios.cs:" +
                         std::to_string(ScenarioLine("current")) + ")");
    EXPECT_EQ(second, "ApiScenarios.StackTraceScenarios:CurrentTraceFromCaller() (at StackTraceScenarios.cs:" +
                          std::to_string(ScenarioLine("caller")) + ")");
}

TEST_F(StackTraceApi, ExtractFormattedStackTrace_KeepsAFolderThatIsNotAPrefix_AndGivesTheLogClassNoLocation)
{
    // A folder that the source path does not start with must leave that path whole, so the last
    // check looks for the full path after "(at ".
    SetProjectFolder("Scenarios/");
    const std::string trace = CallNoLocationTrace();
    // The whole line is compared, so a location after the closing parenthesis would fail.
    EXPECT_EQ(FirstLine(trace), "NexilEngine.Debug:TraceHere()") << trace;
    int32_t count = 1;
    const std::string plain = Call("StackTraceScenarios", "CurrentTrace", {ManagedString("x"), &count});
    EXPECT_NE(plain.find("(at " + ScenarioSource("StackTraceScenarios.cs") + ":"), std::string::npos) << plain;
}

TEST_F(StackTraceApi, IsSystemStacktraceType_MatchesTheEngineAndClassLibraryPrefixes)
{
    EXPECT_EQ(Call("StackTraceScenarios", "SystemTypes"), "True | True | True | True | True | False | False | False");
    // The text lacks the "threw" prefix that Call adds, so the scenario catches the exception
    // itself and returns it as text.
    EXPECT_EQ(Call("StackTraceScenarios", "SystemTypeOfNonString"),
              "System.InvalidCastException: Specified cast is not valid.");
}

TEST_F(StackTraceApi, NexilException_CarriesTheNullPointerResultCode)
{
    // -2147467261 is 0x80004003 read as a signed 32-bit number.
    EXPECT_EQ(Call("StackTraceScenarios", "ExceptionClass"),
              "-2147467261 | A Nexil Runtime error occurred! | -2147467261 | m | True | -2147467261 | True");
}

// One text sent through post-processing and the exact text expected back. The name labels a
// failure, as several inputs look alike.
struct PostprocessCase
{
    const char* name;
    const char* input;
    // Several inputs appear with both settings, because the flag decides the outcome:
    // "[Subsystem]" vanishes when true and stays when false, and the runtime-invoke line ends the
    // trace when true and is an ordinary line when false.
    bool strip;
    // Lines that survive end in a newline even where the input's last line had none: "last" comes
    // back as "last\n".
    const char* output;
};

// Runtime lines as this runtime writes them, and the engine's own frame lines;
// the project folder is "/proj/".
const PostprocessCase kPostprocessCases[] = {
    {"null-like empty", "", true, ""},
    {"runtime frame with file", "  at Game.Player.Jump (System.Int32 height) [0x0001b] in /proj/Assets/Player.cs:12 ",
     true, "Game.Player.Jump (System.Int32 height) (at Assets/Player.cs:12)\n"},
    {"runtime frame without symbols", "  at Game.Player.Jump () [0x00000] in <d15151741c564b2398a30746562ede60>:0 ",
     true, "Game.Player.Jump ()\n"},
    {"unknown file text", "  at Game.Player.Jump () [0x00000] in <filename unknown>:0", true, "Game.Player.Jump ()\n"},
    {"blank lines vanish", "\n   \n  at A.B.C () [0x1] in /x/a.cs:1\n\t\n", true, "A.B.C () (at /x/a.cs:1)\n"},
    {"native stub dropped", "at (wrapper managed-to-native) NexilEngine.Debug.Internal_Log(int,string)\nat A.B ()",
     false, "A.B ()\n"},
    {"delegate stub dropped", "at (wrapper delegate-invoke) System.Action.invoke_void()\nlast", false, "last\n"},
    {"rethrow marker dropped",
     "at A.B ()\n--- End of stack trace from previous location where exception was thrown ---\nat C.D ()", true,
     "A.B ()\nC.D ()\n"},
    {"stop prefix ends the trace when stripping",
     "at A.B ()\nat (wrapper runtime-invoke) object.runtime_invoke_void (object,intptr,intptr,intptr)\nat C.D ()", true,
     "A.B ()\n"},
    {"stop prefix is an ordinary line otherwise",
     "at (wrapper runtime-invoke) object.runtime_invoke_void (object,intptr,intptr,intptr)\nat C.D ()", false,
     "(wrapper runtime-invoke) object.runtime_invoke_void (object,intptr,intptr,intptr)\nC.D ()\n"},
    {"bracketed line dropped when stripping", "[Subsystem]\nat A.B ()", true, "A.B ()\n"},
    {"bracketed line kept otherwise", "[Subsystem]\nat A.B ()", false, "[Subsystem]\nA.B ()\n"},
    {"offset opener without a closer", "at A.B () [0x00 in /proj/a.cs:3", true, "A.B () [0x00 in a.cs:3\n"},
    {"backslashes become slashes", "at A.B () [0x0] in C:\\game\\a.cs:4", true, "A.B () (at C:/game/a.cs:4)\n"},
    {"project folder removed anywhere", "Game.X:Y() (at /proj/a.cs:1) see /proj/b", true,
     "Game.X:Y() (at a.cs:1) see b\n"},
    {"system frame before a system frame dropped",
     "NexilEngine.A:B() (at Engine.cs:1)\nSystem.C:D() (at S.cs:2)\nGame.E:F()", true, "System.C:D()\nGame.E:F()\n"},
    {"system frames kept whole without stripping", "NexilEngine.A:B() (at Engine.cs:1)\nSystem.C:D() (at S.cs:2)",
     false, "NexilEngine.A:B() (at Engine.cs:1)\nSystem.C:D() (at S.cs:2)\n"},
    {"a system frame that is the last line keeps its location", "Game.E:F()\nNexilEngine.A:B() (at Engine.cs:1)", true,
     "Game.E:F()\nNexilEngine.A:B() (at Engine.cs:1)\n"},
};

TEST_F(StackTraceApi, PostprocessStacktrace_FiltersAndRewritesLineByLine)
{
    // The rows assume this folder: "in /proj/Assets/Player.cs:12" comes out as "(at
    // Assets/Player.cs:12)", while "/x/a.cs" lies outside it and stays whole.
    SetProjectFolder("/proj/");
    for (const PostprocessCase& c : kPostprocessCases)
    {
        SCOPED_TRACE(c.name);
        // With stripping, a system frame is judged by the line after it. In "NexilEngine.A:B()",
        // "System.C:D()", "Game.E:F()" the first goes because another system frame follows, the
        // second stays but loses its location, and the third is untouched. A system frame on the
        // last line keeps its location.
        EXPECT_EQ(Postprocess(c.input, c.strip), c.output);
    }
}

TEST_F(StackTraceApi, PostprocessStacktrace_OfNullIsEmpty)
{
    MonoBoolean strip = 1;
    EXPECT_EQ(CallEngine("StackTraceUtility", "PostprocessStacktrace", {nullptr, &strip}), "");
}
} // namespace
