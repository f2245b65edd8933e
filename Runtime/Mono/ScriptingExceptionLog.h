#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

#include <string>

// What a script exception shows in the log.
struct ScriptingExceptionStrings
{
    std::string message;
    std::string processedStackTrace;
    std::string rawStackTrace;
    int reserved = 0;
    std::string file;
    // -1 when unknown.
    int line = -1;
};

// Through StackTraceUtility.ExtractStringFromExceptionInternal; the record stays
// empty when that is unavailable or throws (the second exception is logged).
void ExtractScriptingExceptionStrings(MonoObject* exception, ScriptingExceptionStrings& out);
// The file and line of the first "(at file:line)" frame, or of the first later
// frame with a relative path when the first one names an absolute path outside
// the current directory. File stays empty and line unchanged when there is none.
void ParseStackTraceLocation(const std::string& trace, int& line, std::string& file);
// Logs the exception (mode 0x20104) with its message (after the prefix), its
// traces, file and line, naming the engine object of the instance ID.
void LogScriptingException(MonoObject* exception, int contextInstanceID = 0, const char* prefix = "");
