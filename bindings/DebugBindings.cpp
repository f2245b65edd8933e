// Natives of scripts' logging: NexilEngine.Debug's entries and exceptions,
// NexilLogWriter's console text and UnhandledExceptionHandler's reaction to
// an exception no script caught.
#include "bindings/DebugBindings.h"

#include "bindings/CoreBindings.h"
#include "bindings/InternalCallRegistration.h"

#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingWrapper.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/Thread.h"

#include <mono/metadata/object.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <string>

namespace
{
// Where script entries say they come from: the generated Debug bindings.
constexpr const char* kDebugBindingsFile = "NexilEngineDebug";
// Each entry logged through Debug_Internal_Log carries this fixed file and line, not the position
// of the calling script.
constexpr int kDebugBindingsLine = 49;

constexpr int kScriptLogLevelLog = 0;
constexpr int kScriptLogLevelWarning = 1;
// The three modes share the bit 0x4000 and differ in one other bit.
constexpr int kScriptLogModeLog = 0x4400;
constexpr int kScriptLogModeWarning = 0x4200;
constexpr int kScriptLogModeError = 0x4100;

// The runtime's own abort handler would first write a native crash report,
// which says nothing about the script exception already logged.
void AbortProcess()
{
    // std::abort raises SIGABRT and does not return, so the default action has to be back in place
    // before it is called.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

// Never null: it starts as AbortProcess and the setter swaps null for that, so the native calls it
// without a check.
std::atomic<UnhandledExceptionTerminator> s_Terminator{&AbortProcess};

// Level 0 gives 0x4400 and level 1 gives 0x4200; any other value, such as 2 or -1, is logged as an
// error with 0x4100.
int ScriptLogMode(int level)
{
    if (level == kScriptLogLevelLog)
        return kScriptLogModeLog;
    if (level == kScriptLogLevelWarning)
        return kScriptLogModeWarning;
    return kScriptLogModeError;
}

// Drawing a line does nothing here, but the call is still registered so that scripts using it find
// a native.
void Debug_INTERNAL_CALL_DrawLine(void*, void*, void*, float, MonoBoolean) {}

void Debug_Internal_Log(int level, MonoString* msg, MonoObject* obj)
{
    // Kept in a local so that the characters stay valid while LogString runs.
    const std::string message = ScriptingStringToStdString(msg);
    LogString(message.c_str(), 0, kDebugBindingsFile, kDebugBindingsLine, ScriptLogMode(level),
              GetInstanceIDFromScriptingWrapper(obj), 0);
}

void Debug_Internal_LogException(MonoObject* exception, MonoObject* obj)
{
    LogScriptingException(exception, GetInstanceIDFromScriptingWrapper(obj), "");
}

void NexilLogWriter_WriteStringToNexilLog(MonoString* s)
{
    if (s == nullptr)
        return;
    const std::string text = ScriptingStringToStdString(s);
    // The text is an argument, not the format, so a percent sign in a script's message prints as
    // it is.
    PrintConsole("%s", text.c_str());
}

// On any other thread this returns without effect and the process goes on.
void UnhandledExceptionHandler_NativeUnhandledExceptionHandler()
{
    if (Thread::CurrentThreadIsMainThread())
        s_Terminator.load(std::memory_order_acquire)();
}

NEXIL_REGISTER_INTERNAL_CALL(Debug, INTERNAL_CALL_DrawLine)
NEXIL_REGISTER_INTERNAL_CALL(Debug, Internal_Log)
NEXIL_REGISTER_INTERNAL_CALL(Debug, Internal_LogException)
NEXIL_REGISTER_INTERNAL_CALL(NexilLogWriter, WriteStringToNexilLog)
NEXIL_REGISTER_INTERNAL_CALL(UnhandledExceptionHandler, NativeUnhandledExceptionHandler)
} // namespace

void SetUnhandledExceptionTerminator(UnhandledExceptionTerminator terminator)
{
    // The release store pairs with the acquire load in the native.
    s_Terminator.store(terminator != nullptr ? terminator : &AbortProcess, std::memory_order_release);
}

// Each macro line above defines one of these Register functions; it takes effect only when called
// here.
void RegisterDebugBindings()
{
    Register_Debug_INTERNAL_CALL_DrawLine();
    Register_Debug_Internal_Log();
    Register_Debug_Internal_LogException();
    Register_NexilLogWriter_WriteStringToNexilLog();
    Register_UnhandledExceptionHandler_NativeUnhandledExceptionHandler();
}
