#pragma once

#include <string>
#include <vector>

// An exception that nothing caught: its type name, its text and the call
// stack where it ended the thread.
struct UncaughtException
{
    std::string name;
    std::string reason;
    std::vector<std::string> callStackSymbols;
};

// The process's handler of uncaught exceptions (null for none).
using UncaughtExceptionHandlerFunction = void (*)(const UncaughtException& exception);
UncaughtExceptionHandlerFunction GetUncaughtExceptionHandler();
void SetUncaughtExceptionHandler(UncaughtExceptionHandlerFunction handler);

// Remembers the current handler and installs HandleUncaughtException; also
// routes C++ exceptions that reach std::terminate to the handler, before the
// previous terminate handler runs.
void InstallUncaughtExceptionHandler();
// Logs "Uncaught exception: <name>: <reason>\n<stack>", then calls the handler
// remembered at installation, if any.
void HandleUncaughtException(const UncaughtException& exception);

// Where the handler's log line goes; standard error unless set (tests).
using ExceptionLogSink = void (*)(const std::string& line);
void SetExceptionLogSink(ExceptionLogSink sink);

// The exception's own description for the handler, from the exception in flight.
UncaughtException DescribeCurrentException();
