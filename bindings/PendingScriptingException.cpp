/*
 * Turns a printf-style message into a managed exception and leaves it pending on the calling
 * thread. The variadic entry points only collect their arguments and choose an image, namespace
 * and class; one helper formats the text, creates the exception and sets it. System exceptions
 * come from the runtime's core library, the engine's own from the engine assembly. The variant
 * without a message bypasses the helper, having nothing to format.
 */
#include "bindings/PendingScriptingException.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptions.h"

#include <mono/metadata/exception.h>
#include <mono/metadata/object.h>

#include <cstdio>

namespace
{
// Declared apart from its definition to carry the attribute: 4 is the position of the format
// parameter, and 0 says the arguments come as a va_list that cannot be checked.
void SetPendingInImage(MonoImage* image, const char* nameSpace, const char* className, const char* format,
                       va_list arguments) __attribute__((format(printf, 4, 0)));

void SetPendingInImage(MonoImage* image, const char* nameSpace, const char* className, const char* format,
                       va_list arguments)
{
    char message[kRaisedExceptionMessageSize];
    // Longer text is cut, not overrun: with the 5,120-byte buffer, 6,000 bytes keep their first
    // 5,119 plus the terminator.
    std::vsnprintf(message, sizeof(message), format, arguments);
    MonoException* exception = mono_exception_from_name_msg(image, nameSpace, className, message);
    // False means do not overwrite, which is what lets the first exception win.
    mono_runtime_set_pending_exception(exception, false);
}
} // namespace

#define NEXIL_SET_PENDING_SYSTEM_EXCEPTION(FunctionName, nameSpace, className)                                         \
    void FunctionName(const char* format, ...)                                                                         \
    {                                                                                                                  \
        va_list arguments;                                                                                             \
        va_start(arguments, format);                                                                                   \
        SetPendingInImage(mono_get_corlib(), nameSpace, className, format, arguments);                                 \
        va_end(arguments);                                                                                             \
    }

NEXIL_SET_PENDING_SYSTEM_EXCEPTION(SetPendingNullReferenceException, "System", "NullReferenceException")
NEXIL_SET_PENDING_SYSTEM_EXCEPTION(SetPendingArgumentException, "System", "ArgumentException")
NEXIL_SET_PENDING_SYSTEM_EXCEPTION(SetPendingIndexOutOfRangeException, "System", "IndexOutOfRangeException")
NEXIL_SET_PENDING_SYSTEM_EXCEPTION(SetPendingSecurityException, "System.Security", "SecurityException")

#undef NEXIL_SET_PENDING_SYSTEM_EXCEPTION

void SetPendingNullReferenceExceptionNoMessage()
{
    mono_runtime_set_pending_exception(
        mono_exception_from_name_msg(mono_get_corlib(), "System", "NullReferenceException", ""), false);
}

void SetPendingNexilException(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    MonoManager* manager = GetMonoManagerPtr();
    MonoImage* engineImage =
        manager != nullptr ? manager->GetAssemblyImage(MonoManager::kEngineAssemblyIndex) : nullptr;
    // Without a manager or a loaded engine image the type cannot be found, so the core library's
    // Exception stands in. Only one branch runs, so the va_list is consumed once.
    if (engineImage != nullptr)
        SetPendingInImage(engineImage, "NexilEngine", "NexilException", format, arguments);
    else
        SetPendingInImage(mono_get_corlib(), "System", "Exception", format, arguments);
    va_end(arguments);
}
