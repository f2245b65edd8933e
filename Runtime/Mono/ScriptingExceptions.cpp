/*
 * Raises managed exceptions from native code. The formatting raisers end in one helper that writes
 * the message into a per-thread buffer, creates the exception by class name from an image and
 * hands it to Mono. Mono then unwinds the native frames without returning, so callers can't rely
 * on statements after a raise or on destructors of their live objects.
 */
#include "Runtime/Mono/ScriptingExceptions.h"

#include "Runtime/Mono/MonoManager.h"

#include <mono/metadata/exception.h>

#include <cstdio>

namespace
{
// Static per thread: nothing that needs destruction may be alive when the
// runtime unwinds out of the raise.
thread_local char t_MessageBuffer[kRaisedExceptionMessageSize];

// Declared apart from the definition because GCC takes such trailing attributes on declarations
// only. The 4 is the position of the format string, and the 0 says that the arguments come as a
// va_list, which can't be checked against it.
[[noreturn]] void RaiseInImage(MonoImage* image, const char* nameSpace, const char* className, const char* format,
                               va_list arguments) __attribute__((format(printf, 4, 0)));

void RaiseInImage(MonoImage* image, const char* nameSpace, const char* className, const char* format,
                  va_list arguments)
{
    // A message longer than the buffer is cut off, still with its terminating zero.
    std::vsnprintf(t_MessageBuffer, sizeof(t_MessageBuffer), format, arguments);
    MonoException* exception = mono_exception_from_name_msg(image, nameSpace, className, t_MessageBuffer);
    mono_raise_exception(exception);
    __builtin_unreachable();
}
} // namespace

void RaiseManagedException(const char* nameSpace, const char* className, const char* format, va_list arguments)
{
    // The class is looked up in the core library, so the namespace and name must be those of an
    // exception class defined there.
    RaiseInImage(mono_get_corlib(), nameSpace, className, format, arguments);
}

void RaiseSystemException(const char* className, const char* format, va_list arguments)
{
    RaiseInImage(mono_get_corlib(), "System", className, format, arguments);
}

void RaiseNexilException(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    MonoManager* manager = GetMonoManagerPtr();
    MonoImage* engineImage =
        manager != nullptr ? manager->GetAssemblyImage(MonoManager::kEngineAssemblyIndex) : nullptr;
    // Without the engine assembly the exception can only be the core library's base class.
    if (engineImage != nullptr)
        RaiseInImage(engineImage, "NexilEngine", "NexilException", format, arguments);
    // Reached only without the engine image, since the raise above does not return; the argument
    // list is therefore consumed just once.
    RaiseInImage(mono_get_corlib(), "System", "Exception", format, arguments);
}

// Each raiser needs its own body because va_start works only in the function that has the
// ellipsis. The namespace is a parameter since SecurityException lives outside plain System.
#define NEXIL_RAISE_SYSTEM_EXCEPTION(FunctionName, nameSpace, className)                                               \
    void FunctionName(const char* format, ...)                                                                         \
    {                                                                                                                  \
        va_list arguments;                                                                                             \
        va_start(arguments, format);                                                                                   \
        RaiseManagedException(nameSpace, className, format, arguments);                                                \
    }

NEXIL_RAISE_SYSTEM_EXCEPTION(RaiseIndexOutOfRangeException, "System", "IndexOutOfRangeException")
NEXIL_RAISE_SYSTEM_EXCEPTION(RaiseNullReferenceException, "System", "NullReferenceException")
NEXIL_RAISE_SYSTEM_EXCEPTION(RaiseArgumentException, "System", "ArgumentException")
NEXIL_RAISE_SYSTEM_EXCEPTION(RaiseSecurityException, "System.Security", "SecurityException")

#undef NEXIL_RAISE_SYSTEM_EXCEPTION

void RaiseNullReferenceExceptionNoMessage()
{
    t_MessageBuffer[0] = '\0';
    mono_raise_exception(mono_exception_from_name_msg(mono_get_corlib(), "System", "NullReferenceException", ""));
    __builtin_unreachable();
}

// Passes a nonzero value through, so the check can stand inside an expression: 7 gives 7, while 0
// raises.
int32_t RaiseNullReferenceIfZero(int32_t value)
{
    if (value == 0)
        RaiseNullReferenceException("(null)");
    return value;
}
