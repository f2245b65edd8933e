#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

// Log types: what the log callback, the log handlers and the console hook receive.
enum LogType : int
{
    kLogTypeError = 0,
    kLogTypeAssert = 1,
    kLogTypeWarning = 2,
    kLogTypeLog = 3,
    kLogTypeException = 4,
};

// Channel of plain console text (PrintConsole).
constexpr int kConsoleChannelPlain = 5;

// Mode bits of LogString. The log type and the console channel are derived
// from the bits (LogTypeFromMode, ConsoleChannelFromMode); bits that choose
// neither only travel to the hooks. These are the common ones; callers pass
// the exact words their messages use (0x8011 for out-of-memory errors, 0x4100,
// 0x4200 and 0x4400 for scripts' own errors, warnings and messages).
enum LogMode : int
{
    kLogModeError = 0x1,
    kLogModeAssert = 0x2,
    kLogModeLog = 0x4,
    kLogModeWarning = 0x200,
    kLogModeException = 0x20000,
};

LogType LogTypeFromMode(int mode);
int ConsoleChannelFromMode(int mode);

// The one logging call. File may be empty; instanceID names the object the
// message concerns (0 for none); identifier is passed on to the detail callback.
// Never fails towards its caller; a message logged from inside logging on the
// same thread is dropped.
void LogString(const char* message, int errorNum, const char* file, int line, int mode, int instanceID = 0,
               int identifier = 0);

using LogCallback = void (*)(const std::string& message, const std::string& trace, LogType type);
using PreLogHook = void (*)(std::string& message, std::string& callbackTrace, std::string& consoleTrace, int errorNum,
                            std::string& file, int& line, int mode, int instanceID);
using LogDetailCallback = void (*)(const std::string& detail, int errorNum, const char* file, int line, int mode,
                                   int instanceID, int identifier);
using LogHandler = void (*)(LogType type, const char* format, va_list args);
// Returns 1 to let the text through to standard output as well.
using ConsoleHook = int (*)(int channel, const char* format, va_list args);
using ReloadCallback = int (*)(int value);

// What a console hook returns to let the text through to the console stream.
constexpr int kConsoleHookPassThrough = 1;

// The log callback is called for a message logged on the main thread, and for
// one logged on any other thread only when installed as callable from any
// thread. Install and replace it while no other thread logs (at start-up or on
// the main thread): the two words are not exchanged as one.
void SetLogCallback(LogCallback callback, bool mayBeCalledFromAnyThread);
void SetPreLogHook(PreLogHook hook);
void SetLogDetailCallback(LogDetailCallback callback);
void AddLogHandler(LogHandler handler);
void ClearLogHandlers();
void SetConsoleHook(ConsoleHook hook);
// The stream console text goes to; standard output unless set. A null stream
// prints nothing.
void SetConsoleOutputStream(FILE* stream);
// The slot RunReloadCallback calls; nothing in the engine fills it.
void SetReloadCallback(ReloadCallback callback);

int PrintConsoleCore(int channel, const char* format, va_list args) __attribute__((format(printf, 2, 0)));
void PrintConsole(const char* format, ...) __attribute__((format(printf, 1, 2)));
void PrintConsoleLog(const char* format, ...) __attribute__((format(printf, 1, 2)));     // channel 3
void PrintConsoleWarning(const char* format, ...) __attribute__((format(printf, 1, 2))); // channel 2
void PrintConsoleAssert(const char* format, ...) __attribute__((format(printf, 1, 2)));  // channel 1
void PrintConsoleError(const char* format, ...) __attribute__((format(printf, 1, 2)));   // channel 0
// Prints a long text line by line; a maximum of -1 means 1023 characters a line.
void PrintLongConsoleText(const char* text, int maximumLineLength);

// Calls the reload slot with the value and returns its result; an empty slot
// returns the value.
int RunReloadCallback(int value);

// Call-site forms: the message is logged with the caller's file and line.
#define ErrorString(message) LogString((message), 0, __FILE__, __LINE__, kLogModeError)
#define ErrorStringObject(message, instanceID) LogString((message), 0, __FILE__, __LINE__, kLogModeError, (instanceID))
#define WarningString(message) LogString((message), 0, __FILE__, __LINE__, kLogModeWarning)
#define AssertString(message) LogString((message), 0, __FILE__, __LINE__, kLogModeAssert)
#define LogMessageString(message) LogString((message), 0, __FILE__, __LINE__, kLogModeLog)
