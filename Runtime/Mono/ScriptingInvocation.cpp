/*
 * Calls managed methods from native code by two routes. An invocation object is filled with a
 * method handle, target and arguments, may be tested with Check, and then goes through the virtual
 * Invoke to InvokeWithArguments, which resets, keeps and logs the exception. The free functions
 * hold no such state: they resolve a raw runtime method by name and hand it to
 * InvokeMethodChecked. On both routes null can mean a refused call, a raised exception or a method
 * that returned nothing; the exception slot tells only the raised case apart.
 */
#include "Runtime/Mono/ScriptingInvocation.h"

#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"

namespace
{
// The texts around the method name.
void LogInvocationError(const char* before, const ScriptingMethodHandle& method, const char* after, int32_t context)
{
    const std::string message = std::string(before) + mono_method_get_name(method.method) + after;
    LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeError, context);
}
} // namespace

MonoObject* ScriptingInvocationNoArgs::InvokeWithArguments(ScriptingArgumentBlock& arguments, MonoException** out)
{
    *out = nullptr;
    // An invocation object can be used for several calls, so the exception of an earlier one must
    // not outlive it.
    exception = nullptr;
    // Invoke may be called without Check; a missing method is refused the same way.
    if (method == nullptr)
    {
        ErrorString("Failed to call function because it was null");
        return nullptr;
    }
    MonoObject* result = InvokeScriptingMethod(*method, object, &arguments, out);
    if (*out == nullptr)
        return result;
    exception = *out;
    if (logException)
        LogScriptingException(reinterpret_cast<MonoObject*>(*out), logContext, "");
    // Whatever the call left in result is dropped once an exception is set.
    return nullptr;
}

MonoObject* ScriptingInvocationNoArgs::Invoke(MonoException** out)
{
    ScriptingArgumentBlock empty;
    return InvokeWithArguments(empty, out);
}

bool ScriptingInvocationNoArgs::Check()
{
    if (method == nullptr)
    {
        ErrorString("Failed to call function because it was null");
        return false;
    }
    // The null test above has to come first, because this test and the next read through method.
    if (method->isInstance && object == nullptr)
    {
        LogInvocationError("Failed to call instance function ", *method, " because the no object was provided",
                           logContext);
        return false;
    }
    if (!method->isInstance && object != nullptr)
    {
        LogInvocationError("Failed to call static function ", *method, " because an object was provided", logContext);
        return false;
    }
    return true;
}

// Exceptions are still logged if logException is set, and stay readable in the exception field;
// only the out slot is hidden from the caller.
MonoObject* ScriptingInvocationNoArgs::InvokeNoException()
{
    MonoException* privateException = nullptr;
    return Invoke(&privateException);
}

MonoObject* ScriptingInvocationNoArgs::CheckAndInvoke()
{
    // Both calls are virtual, so on a ScriptingInvocation this also checks the added arguments and
    // then passes them.
    if (!Check())
        return nullptr;
    return InvokeNoException();
}

bool ScriptingInvocationNoArgs::InvokeReturnBool()
{
    MonoException* privateException = nullptr;
    MonoObject* result = Invoke(&privateException);
    // The exception is tested before the result, since a raising call also answers null.
    if (privateException != nullptr)
        return false;
    // Direct entries are never made for methods returning a value type, so
    // the result is always the runtime's boxed boolean.
    return IsBoxedBooleanTrue(result);
}

ScriptingInvocation::ScriptingInvocation(ScriptingClassPtr klass, const char* methodName)
{
    MonoManager* manager = GetMonoManagerPtr();
    // Flags 0 filter nothing. Without a manager or a matching method the handle stays null, which
    // Check and Invoke report when the call is tried.
    if (manager != nullptr)
        method = manager->GetScriptingMethodCache().FindMethod(klass, methodName, 0);
}

MonoObject* ScriptingInvocation::Invoke(MonoException** out)
{
    return InvokeWithArguments(arguments, out);
}

bool ScriptingInvocation::Check()
{
    // The base check runs first because CheckArguments is given *method and needs it to be
    // non-null.
    if (!ScriptingInvocationNoArgs::Check())
        return false;
    if (!arguments.CheckArguments(*method))
    {
        LogInvocationError("Failed to call function ", *method, " because the arguments do not match its parameters",
                           logContext);
        return false;
    }
    return true;
}

MonoObject* InvokeMethodChecked(ScriptingMethodPtr method, void** arguments, MonoException** exception)
{
    *exception = nullptr;
    // A refused call leaves the slot null as well, so a null slot does not prove that the method
    // ran.
    if (!IsCurrentThreadAttachedToScripting())
    {
        LogThreadNotAttached();
        return nullptr;
    }
    // Passing a slot makes the runtime hand an exception back here instead of leaving it
    // unhandled. The argument array carries no length, so the caller must supply one entry for
    // each parameter of the method.
    MonoObject* result = mono_runtime_invoke(method, nullptr, arguments, reinterpret_cast<MonoObject**>(exception));
    if (*exception != nullptr)
    {
        LogScriptingException(reinterpret_cast<MonoObject*>(*exception), 0, "");
        return nullptr;
    }
    return result;
}

MonoObject* CallMethodByName(ScriptingClassPtr klass, const char* methodName, void** arguments,
                             MonoException** exception)
{
    *exception = nullptr;
    // With -1 the parameter count is not compared, so overloads cannot be told apart here; the
    // caller's array must fit the one that is found.
    MonoMethod* method = klass != nullptr ? mono_class_get_method_from_name(klass, methodName, -1) : nullptr;
    if (method == nullptr)
    {
        const std::string message = FormatString("Couldn't call method %s in class %s because it wasn't found.",
                                                 methodName, klass != nullptr ? mono_class_get_name(klass) : "");
        ErrorString(message.c_str());
        return nullptr;
    }
    return InvokeMethodChecked(method, arguments, exception);
}

MonoObject* CallMethodByName(ScriptingClassPtr klass, const char* methodName, void** arguments)
{
    // The slot is dropped on return. An exception is still logged by InvokeMethodChecked, but the
    // caller sees just null.
    MonoException* exception = nullptr;
    return CallMethodByName(klass, methodName, arguments, &exception);
}

MonoObject* CallStaticMethodByName(const char* className, const char* methodName, void** arguments,
                                   MonoException** exception)
{
    *exception = nullptr;
    MonoManager* manager = GetMonoManagerPtr();
    // A missing manager takes the same error path as an unknown class or method.
    MonoMethod* method = manager != nullptr ? manager->FindEngineStaticMethod(className, methodName) : nullptr;
    if (method == nullptr)
    {
        const std::string message =
            FormatString("Couldn't call method %s because the class %s or method couldn't be found.", methodName,
                         className);
        ErrorString(message.c_str());
        return nullptr;
    }
    return InvokeMethodChecked(method, arguments, exception);
}

MonoObject* CallStaticMethodByName(const char* className, const char* methodName, void** arguments)
{
    MonoException* exception = nullptr;
    return CallStaticMethodByName(className, methodName, arguments, &exception);
}
