/*
 * Checks what LogString hands to each of its outputs: the log callback, the handlers, the console
 * and the detail callback. A test plugs the fixture's recorders into the setters it needs, logs,
 * and compares the static vectors the recorders filled; the console recorder is already in place
 * when a test starts. Several tests replace a recorder with a local function that logs again,
 * rewrites its arguments or adds its own stage entry. Worker threads are joined before the vectors
 * are read, because the test bodies read them without the lock.
 */
#include "tests/Runtime/foundation/logging/LoggingTestFixture.h"

#include "Runtime/foundation/threads/Thread.h"

#include <cstdio>
#include <ostream>
#include <thread>

namespace
{
using LogStringTest = LoggingTest;

TEST_F(LogStringTest, MessageWithoutFile_PrintsMessageBlankLineAndFileLineOnErrorChannel)
{
    // With false as second argument the callback runs for messages from the main thread only,
    // which is enough here because the test body logs from there.
    SetLogCallback(&RecordingLogCallback, false);

    LogString("Stale touch detected!", 0, "", 12, 1, 0, 0);

    ASSERT_EQ(s_Console.size(), 1u);
    EXPECT_EQ(s_Console[0].channel, 0);
    EXPECT_EQ(s_Console[0].format, "%s \n(Filename: %s Line: %li)\n\n");
    // The console's first %s receives the message, a line break and the trace. The trace is empty
    // here, so the line break is followed directly by the format's own space and line break.
    EXPECT_EQ(s_Console[0].text, "Stale touch detected!\n \n(Filename:  Line: 12)\n\n");
    ASSERT_EQ(s_Callbacks.size(), 1u);
    EXPECT_EQ(s_Callbacks[0].message, "Stale touch detected!");
    EXPECT_EQ(s_Callbacks[0].trace, "");
    EXPECT_EQ(s_Callbacks[0].type, kLogTypeError);
}

// A nonzero error number changes both formats, but in different ways: the console line gains an
// Error field before the file name, while handlers get the number after the message and no file or
// line.
TEST_F(LogStringTest, ErrorNumber_SelectsErrorFormsForConsoleAndHandlers)
{
    AddLogHandler(&RecordingLogHandler);

    LogString("Disk gone", 5, "Files.cpp", 77, kLogModeError);

    ASSERT_EQ(s_Console.size(), 1u);
    EXPECT_EQ(s_Console[0].format, "%s \n(Error: %li Filename: %s Line: %li)\n\n");
    EXPECT_EQ(s_Console[0].text, "Disk gone\n \n(Error: 5 Filename: Files.cpp Line: 77)\n\n");
    ASSERT_EQ(s_Handlers.size(), 1u);
    EXPECT_EQ(s_Handlers[0].type, kLogTypeError);
    EXPECT_EQ(s_Handlers[0].format, "%s (Error: %d)\n\n");
    EXPECT_EQ(s_Handlers[0].text, "Disk gone (Error: 5)\n\n");
}

// Counterpart of the error number test: with 0 the handler format has no Error part, so "Plain"
// arrives as the text and two line breaks.
TEST_F(LogStringTest, NoErrorNumber_HandlersGetPlainForm)
{
    AddLogHandler(&RecordingLogHandler);

    LogString("Plain", 0, "a.cpp", 1, kLogModeWarning);

    ASSERT_EQ(s_Handlers.size(), 1u);
    EXPECT_EQ(s_Handlers[0].type, kLogTypeWarning);
    EXPECT_EQ(s_Handlers[0].format, "%s\n\n");
    EXPECT_EQ(s_Handlers[0].text, "Plain\n\n");
}

// One row of the mode table: the mode passed in, and the log type and console channel it must lead
// to.
struct ModeCase
{
    int mode;
    LogType type;
    int channel;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ModeCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const ModeCase& c, std::ostream* os)
{
    *os << "mode 0x" << std::hex << c.mode;
}

class LogStringModeTest : public LoggingTest, public ::testing::WithParamInterface<ModeCase>
{
};

// Checks each mode twice, through the two mapping functions directly and through a logged message,
// so LogString cannot drift away from the mapping it is expected to follow.
TEST_P(LogStringModeTest, Mode_SelectsLogTypeAndConsoleChannel)
{
    const ModeCase c = GetParam();
    SetLogCallback(&RecordingLogCallback, false);

    EXPECT_EQ(LogTypeFromMode(c.mode), c.type);
    EXPECT_EQ(ConsoleChannelFromMode(c.mode), c.channel);

    LogString("m", 0, "f", 1, c.mode);
    ASSERT_EQ(s_Callbacks.size(), 1u);
    EXPECT_EQ(s_Callbacks[0].type, c.type);
    ASSERT_EQ(s_Console.size(), 1u);
    EXPECT_EQ(s_Console[0].channel, c.channel);
}

// Type and channel are chosen by separate priorities, so a combined mode may mix them. For
// example, 0x1 alone is an error on channel 0 and 0x200 alone a warning on channel 2, yet 0x201 is
// an error on channel 2. Likewise 0x44 keeps channel 3 from 0x4 while its type becomes error.
INSTANTIATE_TEST_SUITE_P(
    ModeTable, LogStringModeTest,
    ::testing::Values(
        // The modes engine callers use.
        ModeCase{0x1, kLogTypeError, 0}, ModeCase{0x11, kLogTypeError, 0}, ModeCase{0x2, kLogTypeAssert, 1},
        ModeCase{0x4, kLogTypeLog, 3}, ModeCase{0x200, kLogTypeWarning, 2}, ModeCase{0x8011, kLogTypeError, 0},
        ModeCase{0x40001, kLogTypeError, 0}, ModeCase{0x44, kLogTypeError, 3}, ModeCase{0x804, kLogTypeError, 3},
        ModeCase{0x4100, kLogTypeError, 0}, ModeCase{0x4200, kLogTypeWarning, 2}, ModeCase{0x4400, kLogTypeLog, 3},
        // First match wins: exception over error, error over assertion and warning.
        ModeCase{0x20001, kLogTypeException, 0}, ModeCase{0x20004, kLogTypeException, 3},
        ModeCase{0x201, kLogTypeError, 2}, ModeCase{0x82, kLogTypeAssert, 2}, ModeCase{0x1000, kLogTypeWarning, 0},
        ModeCase{0x80, kLogTypeWarning, 2}, ModeCase{0x2000, kLogTypeError, 0}, ModeCase{0x100000, kLogTypeError, 0},
        // Bits that choose neither.
        ModeCase{0x0, kLogTypeLog, 0}, ModeCase{0x4000, kLogTypeLog, 0}, ModeCase{0x8000, kLogTypeLog, 0},
        ModeCase{0x40000, kLogTypeLog, 0}),
    [](const ::testing::TestParamInfo<ModeCase>& param)
    {
        // The test name may hold only letters, digits and underscores and must be unique, so a
        // mode may appear only once in the table. "Mode0x" plus at most eight hex digits fits
        // easily in 32 bytes.
        char name[32];
        std::snprintf(name, sizeof(name), "Mode0x%X", param.param.mode);
        return std::string(name);
    });

TEST_F(LogStringTest, MainThreadOnlyCallback_IsSkippedOnWorkerButConsoleStillPrints)
{
    // The rest of the test means nothing if the body itself does not count as the main thread, so
    // this stops it early.
    ASSERT_TRUE(Thread::CurrentThreadIsMainThread());
    SetLogCallback(&RecordingLogCallback, false);

    std::thread worker([] { LogString("from worker", 0, "w.cpp", 3, kLogModeLog); });
    // The join also makes the worker's records visible to the unlocked reads below.
    worker.join();

    EXPECT_TRUE(s_Callbacks.empty());
    ASSERT_EQ(s_Console.size(), 1u);
    EXPECT_EQ(s_Console[0].text, "from worker\n \n(Filename: w.cpp Line: 3)\n\n");

    LogString("from main", 0, "m.cpp", 4, kLogModeLog);
    // A count of one also shows that the worker's message was skipped for good and not queued
    // until the main thread logged.
    ASSERT_EQ(s_Callbacks.size(), 1u);
    EXPECT_EQ(s_Callbacks[0].message, "from main");
}

TEST_F(LogStringTest, AnyThreadCallback_IsCalledOnWorker)
{
    // True lets the callback run on whichever thread logs; the same worker call with false leaves
    // s_Callbacks empty.
    SetLogCallback(&RecordingLogCallback, true);

    std::thread worker([] { LogString("from worker", 0, "w.cpp", 3, kLogModeWarning); });
    worker.join();

    ASSERT_EQ(s_Callbacks.size(), 1u);
    EXPECT_EQ(s_Callbacks[0].message, "from worker");
    EXPECT_EQ(s_Callbacks[0].type, kLogTypeWarning);
}

TEST_F(LogStringTest, ConcurrentLogging_DeliversEveryMessage)
{
    SetLogCallback(&RecordingLogCallback, true);
    constexpr int kThreads = 4;
    // Being constexpr, the count can be read inside the lambda below without a capture.
    constexpr int kMessagesPerThread = 50;

    std::vector<std::thread> workers;
    for (int i = 0; i < kThreads; ++i)
        workers.emplace_back(
            []
            {
                for (int m = 0; m < kMessagesPerThread; ++m)
                    LogString("busy", 0, "b.cpp", m, kLogModeLog);
            });
    for (std::thread& worker : workers)
        worker.join();

    // 4 threads times 50 messages makes 200 records in each vector. A message lost to another
    // thread's logging would lower the count, so the guard against nested logging must not drop
    // messages from other threads.
    EXPECT_EQ(s_Callbacks.size(), size_t{kThreads * kMessagesPerThread});
    EXPECT_EQ(s_Console.size(), size_t{kThreads * kMessagesPerThread});
}

// Records the outer message, then logs from inside the callback. The recorder has released s_Mutex
// by the time it returns; logging with that non-recursive mutex held could deadlock as soon as a
// nested message reached a recorder.
void LoggingLogCallback(const std::string& message, const std::string& trace, LogType type)
{
    LoggingTest::RecordingLogCallback(message, trace, type);
    LogString("nested from callback", 0, "n.cpp", 1, kLogModeError);
}

// The console counterpart of LoggingLogCallback. In the attribute, 2 is the position of the format
// string and 0 says that the arguments come as a va_list and cannot be checked.
__attribute__((format(printf, 2, 0))) int LoggingConsoleHook(int channel, const char* format, va_list args)
{
    const int result = LoggingTest::RecordingConsoleHook(channel, format, args);
    LogString("nested from console", 0, "n.cpp", 2, kLogModeError);
    return result;
}

// Both outputs try to log again while "outer" is being delivered. If nested messages were let
// through, each would call the same function again and the recursion would not end.
TEST_F(LogStringTest, MessageLoggedFromInsideLogging_IsDropped)
{
    SetLogCallback(&LoggingLogCallback, false);
    SetConsoleHook(&LoggingConsoleHook);

    LogString("outer", 0, "o.cpp", 9, kLogModeError);

    ASSERT_EQ(s_Callbacks.size(), 1u);
    EXPECT_EQ(s_Callbacks[0].message, "outer");
    ASSERT_EQ(s_Console.size(), 1u);
    EXPECT_EQ(s_Console[0].text, "outer\n \n(Filename: o.cpp Line: 9)\n\n");

    // The guard is released afterwards: the next message goes through.
    LogString("second", 0, "o.cpp", 10, kLogModeError);
    // The second message raises each count by exactly one, so its own nested messages are dropped
    // as well.
    EXPECT_EQ(s_Callbacks.size(), 2u);
    EXPECT_EQ(s_Console.size(), 2u);
}

// Writes down the arguments as they arrive and only then overwrites them, so the stage entry shows
// the caller's values and the later records show which of the changes LogString takes over.
void TracingPreLogHook(std::string& message, std::string& callbackTrace, std::string& consoleTrace, int errorNum,
                       std::string& file, int& line, int mode, int instanceID)
{
    std::lock_guard<std::mutex> lock(LoggingTest::s_Mutex);
    LoggingTest::s_Stages.push_back("prelog:" + message + ":" + std::to_string(errorNum) + ":" + file + ":" +
                                    std::to_string(line) + ":" + std::to_string(mode) + ":" +
                                    std::to_string(instanceID));
    // The tests expect this change to have no effect: the callback, handler, console and detail
    // texts still carry the caller's message.
    message = "rewritten by hook";
    callbackTrace = "at Script.Update()";
    consoleTrace = "console trace";
    file = "Script.cs";
    line = 42;
}

TEST_F(LogStringTest, PreLogHook_RunsFirstAndItsFileLineAndTracesReachEveryStage)
{
    SetPreLogHook(&TracingPreLogHook);
    SetLogCallback(&RecordingLogCallback, false);
    AddLogHandler(&RecordingLogHandler);
    SetLogDetailCallback(&RecordingDetailCallback);

    // The mode 0x4100 shows up as 16640 in the stage entry, because std::to_string writes decimal.
    LogString("original", 3, "Engine.cpp", 7, 0x4100, 1234, 99);

    const std::vector<std::string> expectedStages = {"prelog:original:3:Engine.cpp:7:16640:1234", "callback", "handler",
                                                     "console", "detail"};
    EXPECT_EQ(s_Stages, expectedStages);
    ASSERT_EQ(s_Callbacks.size(), 1u);
    EXPECT_EQ(s_Callbacks[0].message, "original");
    EXPECT_EQ(s_Callbacks[0].trace, "at Script.Update()");
    ASSERT_EQ(s_Handlers.size(), 1u);
    EXPECT_EQ(s_Handlers[0].text, "original (Error: 3)\n\n");
    ASSERT_EQ(s_Console.size(), 1u);
    // The two traces go to different places: the console prints consoleTrace, while the callback
    // and the detail text get callbackTrace.
    EXPECT_EQ(s_Console[0].text, "original\nconsole trace \n(Error: 3 Filename: Script.cs Line: 42)\n\n");
    ASSERT_EQ(s_Details.size(), 1u);
    EXPECT_EQ(s_Details[0].detail, "original\nat Script.Update()");
    EXPECT_EQ(s_Details[0].errorNum, 3);
    EXPECT_EQ(s_Details[0].file, "Script.cs");
    EXPECT_EQ(s_Details[0].line, 42);
    EXPECT_EQ(s_Details[0].mode, 0x4100);
    EXPECT_EQ(s_Details[0].instanceID, 1234);
    EXPECT_EQ(s_Details[0].identifier, 99);
}

TEST_F(LogStringTest, PreLogHookRemoved_LogsWithCallersFileAndEmptyTraces)
{
    SetPreLogHook(&TracingPreLogHook);
    // A null hook takes the previous one out, so nothing rewrites the file, the line or the traces
    // any more.
    SetPreLogHook(nullptr);
    SetLogDetailCallback(&RecordingDetailCallback);

    LogString("original", 0, "Engine.cpp", 7, kLogModeError);

    ASSERT_EQ(s_Console.size(), 1u);
    EXPECT_EQ(s_Console[0].text, "original\n \n(Filename: Engine.cpp Line: 7)\n\n");
    ASSERT_EQ(s_Details.size(), 1u);
    // The line break between message and trace stays even when the trace is empty.
    EXPECT_EQ(s_Details[0].detail, "original\n");
}

// Writes only to s_Stages, so one comparison covers both its place in the order and its arguments.
// The type goes through std::to_string as a number, which is why the expected entry holds 1 for
// the assert.
__attribute__((format(printf, 2, 0))) void SecondLogHandler(LogType type, const char* format, va_list args)
{
    std::lock_guard<std::mutex> lock(LoggingTest::s_Mutex);
    LoggingTest::s_Stages.push_back("second handler:" + std::to_string(type) + ":" + LoggingTest::Format(format, args));
}

TEST_F(LogStringTest, Handlers_RunInOrderAddedAndNotAfterClear)
{
    AddLogHandler(&RecordingLogHandler);
    AddLogHandler(&SecondLogHandler);
    // Without hook and stream the console leaves no "console" entry in s_Stages and prints
    // nothing, so only the handlers show up in the order.
    SetConsoleHook(nullptr);
    SetConsoleOutputStream(nullptr);

    LogString("one", 0, "f", 1, kLogModeAssert);
    const std::vector<std::string> expected = {"handler", "second handler:1:one\n\n"};
    EXPECT_EQ(s_Stages, expected);

    ClearLogHandlers();
    LogString("two", 0, "f", 2, kLogModeAssert);
    // Comparing with the same list again proves that neither handler added an entry for "two".
    EXPECT_EQ(s_Stages, expected);
}

TEST_F(LogStringTest, MessageLongerThanStackBuffer_IsPrintedWhole)
{
    // 5000 characters plus the file and line tail must come through uncut, however the text is
    // buffered on the way.
    const std::string message(5000, 'x');

    LogString(message.c_str(), 0, "big.cpp", 5, kLogModeLog);

    ASSERT_EQ(s_Console.size(), 1u);
    EXPECT_EQ(s_Console[0].text, message + "\n \n(Filename: big.cpp Line: 5)\n\n");
}

TEST_F(LogStringTest, ErrorStringMacro_LogsCallersFileAndLineAsError)
{
    SetLogCallback(&RecordingLogCallback, false);
    // The macro call must stay on the very next line: __LINE__ + 1 is the line it is expected to
    // report, and anything inserted between the two breaks the test.
    const int line = __LINE__ + 1;
    ErrorString("macro message");

    ASSERT_EQ(s_Console.size(), 1u);
    EXPECT_EQ(s_Console[0].channel, 0);
    EXPECT_EQ(s_Console[0].text,
              "macro message\n \n(Filename: " + std::string(__FILE__) + " Line: " + std::to_string(line) + ")\n\n");
    ASSERT_EQ(s_Callbacks.size(), 1u);
    EXPECT_EQ(s_Callbacks[0].type, kLogTypeError);
}

int DoublingReload(int value)
{
    return value * 2;
}

TEST_F(LogStringTest, RunReloadCallback_ReturnsValueWhenEmptyAndSlotResultOtherwise)
{
    // The fixture has emptied the slot, so the argument comes back unchanged. With DoublingReload
    // installed the result is -12 * 2 = -24.
    EXPECT_EQ(RunReloadCallback(-12), -12);
    SetReloadCallback(&DoublingReload);
    EXPECT_EQ(RunReloadCallback(-12), -24);
}
} // namespace
