/*
 * Checks how script log calls, console text and unhandled exceptions reach the engine. Tests call
 * static methods of the scenario or engine assembly through the fixture and compare the entries
 * that its log capture holds. The console test installs a hook that gathers text in a shared
 * string, and the unhandled-exception tests install a terminator that counts its calls in a shared
 * counter. Both are set through free functions and would outlast the test, so each is taken out
 * again once it has served.
 */
#include "tests/api/Engine/ApiEngineFixture.h"

#include "Runtime/foundation/logging/Logging.h"
#include "bindings/DebugBindings.h"

#include <mutex>

namespace
{
using LoggingApi = ApiEngineFixture;

// Modes expected for script messages of the three levels. The first test also feeds them to
// LogTypeFromMode, which ties them to the log, warning and error types.
constexpr int kScriptLogMode = 0x4400;
constexpr int kScriptWarningMode = 0x4200;
constexpr int kScriptErrorMode = 0x4100;
// Script messages carry this fixed file and line wherever the script made the call, so one pair
// serves all rows of the table.
constexpr const char* kDebugFile = "NexilEngineDebug";
constexpr int kDebugLine = 49;

TEST_F(LoggingApi, DebugOverloads_ReachTheLogWithTheirLevelsModesAndContext)
{
    GameObject* context = NewGameObject("Context");
    ASSERT_EQ(Call("LoggingScenarios", "EveryOverload", {Wrapper(context)}), "logged");

    // One row per logged message, in the order the scenario logs them; reordering the script's
    // calls means reordering the rows.
    struct Expected
    {
        const char* message;
        int mode;
        bool withContext;
    };
    const Expected expected[] = {
        {"plain", kScriptLogMode, false},    {"described by ToString", kScriptLogMode, true},
        {"Null", kScriptWarningMode, false}, {"warned", kScriptWarningMode, true},
        {"failed", kScriptErrorMode, false}, {"Null", kScriptErrorMode, true},
        {"Null", kScriptLogMode, false},
    };
    const std::vector<LogCapture::Entry> entries = Log().Entries();
    // Has to stop the test on a mismatch: the loop indexes the table by entry, and an eighth entry
    // would read past its seven rows.
    ASSERT_EQ(entries.size(), std::size(expected)) << "DrawLine logs nothing";
    for (size_t i = 0; i < entries.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i].message, expected[i].message);
        EXPECT_EQ(entries[i].mode, expected[i].mode);
        EXPECT_EQ(entries[i].file, kDebugFile);
        EXPECT_EQ(entries[i].line, kDebugLine);
        // An entry without a context object carries instance ID 0.
        EXPECT_EQ(entries[i].instanceID, expected[i].withContext ? context->GetInstanceID() : 0);
    }
    EXPECT_EQ(LogTypeFromMode(kScriptLogMode), kLogTypeLog);
    EXPECT_EQ(LogTypeFromMode(kScriptWarningMode), kLogTypeWarning);
    EXPECT_EQ(LogTypeFromMode(kScriptErrorMode), kLogTypeError);
}

TEST_F(LoggingApi, LevelsBeyondWarning_AreErrors)
{
    // A level past the known ones and a negative level both count as errors, so neither is dropped
    // or taken for a plain message.
    for (int level : {2, 5, -1})
    {
        SCOPED_TRACE(level);
        // Entries pile up within a test; without this the second level would find two of them.
        Log().Clear();
        // The runtime takes a value type by address and a string as the object itself, so the
        // level needs a variable that lives through the call.
        int32_t managedLevel = level;
        ASSERT_EQ(CallEngine("Debug", "Internal_Log", {&managedLevel, ManagedString("x"), nullptr}), "<null>");
        ASSERT_EQ(Log().Entries().size(), 1u);
        EXPECT_EQ(Log().Entries()[0].mode, kScriptErrorMode);
        EXPECT_EQ(Log().Entries()[0].instanceID, 0);
    }
}

TEST_F(LoggingApi, LogException_LogsTheScriptExceptionWithItsTraceAndContext)
{
    GameObject* context = NewGameObject("Context");
    ASSERT_EQ(Call("LoggingScenarios", "LogExceptionWithContext", {Wrapper(context)}), "logged");
    const std::vector<LogCapture::Entry> entries = Log().Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(LogTypeFromMode(entries[0].mode), kLogTypeException);
    // Searching backwards from position 0 can match only at the start, so this is a prefix check;
    // the trace follows the newline.
    EXPECT_EQ(entries[0].message.rfind("InvalidOperationException: scripted failure\n", 0), 0u) << entries[0].message;
    EXPECT_NE(entries[0].message.find("LoggingScenarios.cs:"), std::string::npos) << entries[0].message;
    EXPECT_EQ(entries[0].instanceID, context->GetInstanceID());
}

// Console text seen through the console hook, which swallows it.
std::mutex s_ConsoleMutex;
std::string s_ConsoleText; // guarded by s_ConsoleMutex

int RecordConsole(int, const char* format, va_list args)
{
    char buffer[1024];
    // One call's text is cut after 1023 characters, as the last byte holds the terminator.
    std::vsnprintf(buffer, sizeof(buffer), format, args);
    std::lock_guard<std::mutex> lock(s_ConsoleMutex);
    // Appending joins text that arrives in several writes into the one string the test compares.
    s_ConsoleText += buffer;
    return 0;
}

TEST_F(LoggingApi, LogWriter_SendsConsoleTextToTheEngineConsoleOnly)
{
    // The writer's own Init and the class library's initialization install it alike.
    for (const char* scenario : {"ConsoleThroughTheWriter", "ConsoleAfterClassLibraryInit"})
    {
        SCOPED_TRACE(scenario);
        s_ConsoleText.clear();
        SetConsoleHook(&RecordConsole);
        const std::string encoding = Call("LoggingScenarios", scenario);
        SetConsoleHook(nullptr);
        EXPECT_EQ(encoding, "utf-8");
        EXPECT_EQ(s_ConsoleText, "to the engine!");
        EXPECT_TRUE(Log().Entries().empty()) << "no log entry, so no log callback";
    }
}

// Atomic because an unhandled exception can also surface on a thread other than the test's.
std::atomic<int> s_Terminations{0};

void RecordTermination()
{
    s_Terminations.fetch_add(1);
}

// Keeps the test program alive through an unhandled exception by counting terminations instead.
// The counter is zeroed before the terminator goes in, and the terminator comes out before the
// base fixture is torn down.
class UnhandledExceptions : public ApiEngineFixture
{
protected:
    void SetUp() override
    {
        ApiEngineFixture::SetUp();
        s_Terminations = 0;
        SetUnhandledExceptionTerminator(&RecordTermination);
    }
    void TearDown() override
    {
        SetUnhandledExceptionTerminator(nullptr);
        ApiEngineFixture::TearDown();
    }
};

TEST_F(UnhandledExceptions, OnTheMainThread_EachLevelIsAnErrorOuterFirst_ThenTheProcessEnds)
{
    ASSERT_EQ(Call("LoggingScenarios", "UnhandledChainOnThisThread"), "handled");
    const std::vector<LogCapture::Entry> entries = Log().Entries();
    // Three nested exceptions make three entries, yet the counter below expects a single
    // termination for the whole chain.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].message.rfind("Unhandled Exception: System.InvalidOperationException: outer", 0), 0u)
        << entries[0].message;
    EXPECT_EQ(entries[1].message.rfind("Inner Exception: System.ArgumentException: middle", 0), 0u)
        << entries[1].message;
    EXPECT_EQ(entries[2].message.rfind("Inner Exception: NexilEngine.NexilException: inner", 0), 0u)
        << entries[2].message;
    for (const LogCapture::Entry& entry : entries)
        EXPECT_EQ(entry.mode, kScriptErrorMode);
    EXPECT_EQ(s_Terminations.load(), 1);
}

TEST_F(UnhandledExceptions, ANonExceptionObject_LogsNothingButStillEndsTheProcess)
{
    ASSERT_EQ(Call("LoggingScenarios", "UnhandledNonExceptionOnThisThread"), "handled");
    EXPECT_TRUE(Log().Entries().empty());
    EXPECT_EQ(s_Terminations.load(), 1);
}

TEST_F(UnhandledExceptions, OnAnotherThread_TheErrorIsLoggedAndTheProcessGoesOn)
{
    ASSERT_EQ(Call("LoggingScenarios", "UnhandledOnAnotherThread"), "handled");
    EXPECT_EQ(Log().CountContaining("Unhandled Exception: System.InvalidOperationException: worker"), 1);
    // The same kind of failure on the calling thread would have counted one termination.
    EXPECT_EQ(s_Terminations.load(), 0);
}

using UnhandledExceptionsDeathTest = ApiEngineFixture;

// Runs on the plain fixture, so the counting terminator is not installed and the process really
// ends.
TEST_F(UnhandledExceptionsDeathTest, TheDefaultTerminatorAbortsTheProcess)
{
    // The child starts the test program afresh, which avoids carrying on in a fork of a process
    // whose managed runtime may already have several threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(Call("LoggingScenarios", "UnhandledNonExceptionOnThisThread"), "");
}
} // namespace
