/*
 * Provides the recorders and the shared storage that logging tests plug into the logging setters.
 * Each recorder takes s_Mutex, notes its stage name in s_Stages and then copies its arguments into
 * its own vector, so a test can check both content and order. Functions and data are static so
 * that the recorders can be passed as plain function pointers.
 */
#pragma once

#include "Runtime/foundation/logging/Logging.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

// Records everything logging hands out: console lines through the console hook,
// log callback calls, handler calls and detail callback calls, plus the order in
// which the stages ran. Everything is reset around each test, so the
// process-wide logging state never leaks between tests.
class LoggingTest : public ::testing::Test
{
public:
    struct ConsoleLine
    {
        int channel;
        std::string format;
        std::string text;
    };
    struct CallbackCall
    {
        std::string message;
        std::string trace;
        LogType type;
    };
    struct HandlerCall
    {
        LogType type;
        std::string format;
        std::string text;
    };
    struct DetailCall
    {
        std::string detail;
        int errorNum;
        // A string and not the pointer that came in, so the record does not depend on how long the
        // caller's text lives.
        std::string file;
        int line;
        int mode;
        int instanceID;
        int identifier;
    };

    // All recorded data is guarded by s_Mutex; the records are read by the test
    // body after the logging threads are joined.
    static inline std::mutex s_Mutex;
    static inline std::vector<ConsoleLine> s_Console;
    static inline std::vector<CallbackCall> s_Callbacks;
    static inline std::vector<HandlerCall> s_Handlers;
    static inline std::vector<DetailCall> s_Details;
    static inline std::vector<std::string> s_Stages;
    // What RecordingConsoleHook returns. With 0 the console text does not go on to the output
    // stream; a test sets 1 to let it through.
    static inline int s_ConsoleHookResult = 0;

    // Formats in two passes: the first only measures, the second writes. Measuring uses a copy
    // because vsnprintf uses up the va_list it is given. The caller's args are used up by the
    // second pass and must not be read again.
    __attribute__((format(printf, 1, 0))) static std::string Format(const char* format, va_list args)
    {
        va_list copy;
        va_copy(copy, args);
        const int length = std::vsnprintf(nullptr, 0, format, copy);
        va_end(copy);
        std::string text(static_cast<size_t>(length), '\0');
        // The extra byte is for the terminator, which lands on the string's own. "value %d of
        // %s\n" with 7 and "seven" measures 17, so 18 is passed.
        std::vsnprintf(text.data(), text.size() + 1, format, args);
        return text;
    }

    __attribute__((format(printf, 2, 0))) static int RecordingConsoleHook(int channel, const char* format, va_list args)
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Stages.push_back("console");
        s_Console.push_back({channel, format, Format(format, args)});
        return s_ConsoleHookResult;
    }

    static void RecordingLogCallback(const std::string& message, const std::string& trace, LogType type)
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Stages.push_back("callback");
        s_Callbacks.push_back({message, trace, type});
    }

    __attribute__((format(printf, 2, 0))) static void RecordingLogHandler(LogType type, const char* format,
                                                                          va_list args)
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Stages.push_back("handler");
        s_Handlers.push_back({type, format, Format(format, args)});
    }

    static void RecordingDetailCallback(const std::string& detail, int errorNum, const char* file, int line, int mode,
                                        int instanceID, int identifier)
    {
        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Stages.push_back("detail");
        s_Details.push_back({detail, errorNum, file, line, mode, instanceID, identifier});
    }

protected:
    void SetUp() override { ResetLogging(); }
    void TearDown() override { ResetLogging(); }

    // Runs before and after each test, so a test starts from the same state even if an earlier one
    // stopped at a failed ASSERT.
    static void ResetLogging()
    {
        SetLogCallback(nullptr, false);
        SetPreLogHook(nullptr);
        SetLogDetailCallback(nullptr);
        ClearLogHandlers();
        SetReloadCallback(nullptr);
        SetConsoleOutputStream(stdout);
        // Together with s_ConsoleHookResult at 0 this keeps logged text off stdout while tests
        // run.
        SetConsoleHook(&RecordingConsoleHook);
        // Taken only after the setters have returned, so no logging function is called while the
        // mutex is held.
        std::lock_guard<std::mutex> lock(s_Mutex);
        s_Console.clear();
        s_Callbacks.clear();
        s_Handlers.clear();
        s_Details.clear();
        s_Stages.clear();
        s_ConsoleHookResult = 0;
    }
};
