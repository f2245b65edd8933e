/*
 * Calls script methods through Mono and turns a returned enumerator into a coroutine.
 * CallMethodOrCoroutine sends the call through InvokeChecked, which picks a direct call, a call
 * with a converted argument or the managed InvokeMember helper by the parameter count and type. It
 * logs a raised exception and otherwise hands the result on to InvokeOrStartCoroutine. The
 * parameterless entry points at the end go through ScriptingInvocationNoArgs and drop the method's
 * result, so they start no coroutine.
 */
#include "Runtime/Mono/MonoBehaviour.h"

#include "Runtime/Mono/Coroutine.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingClassQueries.h"
#include "Runtime/Mono/ScriptingExceptionLog.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingObjects.h"
#include "Runtime/Mono/ScriptingStrings.h"
#include "Runtime/Mono/ScriptingThreadAttach.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/FormatString.h"
#include "Runtime/objects/GameObject.h"

#include <mono/metadata/loader.h>
#include <mono/metadata/metadata.h>

// The calls a script behaviour makes by method: with an argument converted to
// the parameter's type, and starting a coroutine from a returned enumerator.

namespace
{
bool ReturnsEnumerator(const ScriptingMethodHandle& method)
{
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingClassPtr enumerator = manager != nullptr ? manager->GetCommonClasses().iEnumerator : nullptr;
    // The match is exact: a method whose return class is some other type implementing the
    // interface starts no coroutine.
    return enumerator != nullptr && GetScriptingMethodReturnClass(method.method) == enumerator;
}

// Storage for one argument converted to its parameter's type.
union ConvertedValue
{
    // One member is written per conversion, the one of the parameter's type, because the runtime
    // reads the bytes as that type.
    double asDouble;
    float asFloat;
    int32_t asInt;
};

// The pointer the runtime receives for the argument, converted to the
// parameter's type when a rule allows it; null when no rule applies.
void* ConvertArgument(MonoType* parameterType, MonoObject* argument, ConvertedValue& storage)
{
    const int parameterCode = mono_type_get_type(parameterType);
    MonoClass* argumentClass = mono_object_get_class(argument);
    const int argumentCode = mono_type_get_type(mono_class_get_type(argumentClass));
    // Relies on the order of Mono's type codes, where bool, char, the sized integers, float and
    // double are contiguous. Strings, classes and other value types, enums among them, fall
    // outside.
    const bool argumentIsPrimitive = argumentCode >= MONO_TYPE_BOOLEAN && argumentCode <= MONO_TYPE_R8;
    if (parameterCode >= MONO_TYPE_BOOLEAN && parameterCode <= MONO_TYPE_R8)
    {
        // Equal primitive types need no storage: the runtime reads the value straight from the
        // boxed argument.
        if (parameterCode == argumentCode)
            return mono_object_unbox(argument);
        if (!argumentIsPrimitive)
            return nullptr;
        void* value = mono_object_unbox(argument);
        // Only int, float and double convert into one another. An int 3 for a float parameter
        // becomes 3.0f, while a long or a bool for the same parameter gives null and leaves the
        // call to InvokeMember.
        switch (parameterCode)
        {
        case MONO_TYPE_R8:
            if (argumentCode == MONO_TYPE_R4)
                storage.asDouble = *static_cast<float*>(value);
            else if (argumentCode == MONO_TYPE_I4)
                storage.asDouble = *static_cast<int32_t*>(value);
            else
                return nullptr;
            return &storage.asDouble;
        case MONO_TYPE_R4:
            if (argumentCode == MONO_TYPE_R8)
                storage.asFloat = static_cast<float>(*static_cast<double*>(value));
            else if (argumentCode == MONO_TYPE_I4)
                storage.asFloat = static_cast<float>(*static_cast<int32_t*>(value));
            else
                return nullptr;
            return &storage.asFloat;
        case MONO_TYPE_I4:
            // The cast truncates toward zero: 2.9 arrives as 2 and -2.9 as -2.
            if (argumentCode == MONO_TYPE_R8)
                storage.asInt = static_cast<int32_t>(*static_cast<double*>(value));
            else if (argumentCode == MONO_TYPE_R4)
                storage.asInt = static_cast<int32_t>(*static_cast<float*>(value));
            else
                return nullptr;
            return &storage.asInt;
        default:
            return nullptr;
        }
    }
    MonoClass* parameterClass = mono_class_from_mono_type(parameterType);
    switch (parameterCode)
    {
    case MONO_TYPE_STRING:
        return argumentCode == MONO_TYPE_STRING ? argument : nullptr;
    case MONO_TYPE_OBJECT:
        return argument;
    case MONO_TYPE_VALUETYPE:
        // Value types must match exactly and are passed as a pointer to the unboxed data, whereas
        // reference types are passed as the object itself.
        return argumentClass == parameterClass ? mono_object_unbox(argument) : nullptr;
    case MONO_TYPE_CLASS:
        // The false argument leaves interfaces out of the test, so an argument that merely
        // implements an interface parameter gives null here and takes the InvokeMember route.
        return parameterClass != nullptr && (argumentClass == parameterClass ||
                                             mono_class_is_subclass_of(argumentClass, parameterClass, false) != 0)
                   ? argument
                   : nullptr;
    default:
        return nullptr;
    }
}

MonoType* FirstParameterType(MonoMethodSignature* signature)
{
    // A null iterator starts the walk at the first parameter, so the signature must have at least
    // one; the caller checks that the count is 1.
    void* iterator = nullptr;
    return mono_signature_get_params(signature, &iterator);
}
} // namespace

Coroutine* MonoBehaviour::CallMethodOrCoroutine(ScriptingMethodHandle* method, MonoObject* argument)
{
    if (method == nullptr)
        return nullptr;
    // Read before the call, so logging an exception does not depend on the behaviour, which the
    // script may have destroyed.
    const int32_t instanceID = GetInstanceID();
    MonoException* exception = nullptr;
    MonoObject* result = InvokeChecked(method, argument, &exception);
    if (exception != nullptr)
    {
        LogScriptingException(reinterpret_cast<MonoObject*>(exception), instanceID);
        return nullptr;
    }
    // Null covers a void method, a method that returned null and a call InvokeChecked refused and
    // reported itself; none of them starts a coroutine.
    if (result == nullptr)
        return nullptr;
    return InvokeOrStartCoroutine(method, result);
}

Coroutine* MonoBehaviour::InvokeOrStartCoroutine(ScriptingMethodHandle* method, MonoObject* result)
{
    if (method == nullptr || result == nullptr || !ReturnsEnumerator(*method))
        return nullptr;
    return CreateCoroutine(*this, result, method);
}

MonoObject* MonoBehaviour::InvokeChecked(ScriptingMethodHandle* method, MonoObject* argument, MonoException** exception)
{
    *exception = nullptr;
    if (method == nullptr)
        return nullptr;
    // Tested before the runtime is entered. The refusal leaves the exception null, so the caller
    // sees only a null result.
    if (!IsCurrentThreadAttachedToScripting())
    {
        LogThreadNotAttached();
        return nullptr;
    }
    MonoObject* instance = GetInstance();
    MonoMethodSignature* signature = mono_method_signature(method->method);
    // A method without a signature gets -1, which matches neither call form and ends in the error
    // below.
    const int parameterCount = signature != nullptr ? int(mono_signature_get_param_count(signature)) : -1;

    // An argument given to a parameterless method is dropped without an error.
    if (parameterCount == 0)
        return InvokeScriptingMethod(*method, instance, nullptr, exception);

    if (parameterCount == 1 && argument != nullptr)
    {
        // Must live until the invoke returns, because the converted pointer may point into it.
        ConvertedValue storage{};
        void* converted = ConvertArgument(FirstParameterType(signature), argument, storage);
        MonoObject* raised = nullptr;
        MonoObject* result = nullptr;
        if (converted != nullptr)
        {
            void* arguments[] = {converted};
            result = mono_runtime_invoke(method->method, instance, arguments, &raised);
        }
        else
        {
            // No direct conversion applies, so the managed helper gets the instance, the method's
            // name and the unconverted argument. It is static, hence the null target.
            MonoManager* manager = GetMonoManagerPtr();
            ScriptingMethodHandle* invokeMember =
                manager != nullptr ? manager->GetCommonClasses().setupCoroutine_InvokeMember : nullptr;
            if (invokeMember == nullptr)
                return nullptr;
            void* arguments[] = {instance, CreateScriptingString(GetScriptingMethodName(method->method)), argument};
            result = mono_runtime_invoke(invokeMember->method, nullptr, arguments, &raised);
        }
        *exception = reinterpret_cast<MonoException*>(raised);
        return raised != nullptr ? nullptr : result;
    }

    const char* methodName = GetScriptingMethodName(method->method);
    std::string message =
        FormatString("Failed to call function %s of class %s\n", methodName, GetScriptClassName().c_str());
    // Reached with two or more parameters, or with one parameter and a null argument. A method
    // taking one int called without an argument reports "no parameters but the function requires
    // 1".
    if (argument != nullptr)
        message += FormatString("Calling function %s with 1 parameter but the function requires %d.", methodName,
                                parameterCount);
    else
        message += FormatString("Calling function %s with no parameters but the function requires %d.", methodName,
                                parameterCount);
    ErrorStringObject(message.c_str(), GetInstanceID());
    return nullptr;
}

bool MonoBehaviour::CallMethodChecked(ScriptingMethodHandle* method)
{
    ScriptingInvocationNoArgs invocation(method);
    invocation.object = GetInstance();
    invocation.logContext = GetInstanceID();
    // Refused calls stop here, so a false result means either a failed check or a raised
    // exception.
    if (!invocation.Check())
        return false;
    MonoException* exception = nullptr;
    invocation.Invoke(&exception);
    return exception == nullptr;
}

bool MonoBehaviour::CallMethodInactiveByName(const char* name)
{
    MonoManager* manager = GetMonoManagerPtr();
    ScriptingClassPtr klass = GetClass();
    if (manager == nullptr || klass == nullptr)
        return false;
    // The lookup goes by class and name rather than through the behaviour's method table, so
    // methods that are neither life-cycle nor message entries are found as well.
    ScriptingMethodHandle* method =
        manager->GetScriptingMethodCache().FindMethod(klass, name, kScriptingMethodNoParameters);
    if (method == nullptr)
        return false;
    // The outcome is dropped on purpose of the return value: true says the method exists, even
    // when the call was refused or raised.
    CallMethodChecked(method);
    return true;
}
