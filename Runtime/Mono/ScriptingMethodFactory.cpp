#include "Runtime/Mono/ScriptingMethodFactory.h"

#include "Runtime/Mono/RegisterAotModulesAndPlugins.h"
#include "Runtime/foundation/logging/Logging.h"

#include <mono/metadata/debug-helpers.h>

#include <cstring>
#include <new>
#include <string>

namespace
{
// Value types come back from a compiled entry in registers the entry type does
// not describe, so only methods returning nothing or a reference get one.
bool ReturnsNothingOrReference(MonoMethodSignature* signature, bool& returnsObject)
{
    MonoType* returnType = mono_signature_get_return_type(signature);
    const int kind = returnType != nullptr ? mono_type_get_type(returnType) : MONO_TYPE_VOID;
    returnsObject = false;
    if (kind == MONO_TYPE_VOID)
        return true;
    if (mono_type_is_reference(returnType))
    {
        returnsObject = true;
        return true;
    }
    return false;
}
// The runtime cannot make an unmanaged entry for an open generic method
// (Component.GetComponents<T> and the like): it aborts. Its full name shows
// the type parameters between the method name and the parameter list.
bool IsGenericMethodDefinition(MonoMethod* method)
{
    char* fullName = mono_method_full_name(method, 1);
    if (fullName == nullptr)
        return false;
    const std::string name(fullName);
    mono_free(fullName);
    const std::string::size_type nameStart = name.rfind(':', name.find('('));
    const std::string::size_type angle = name.find('<', nameStart == std::string::npos ? 0 : nameStart);
    return angle != std::string::npos && angle < name.find('(');
}
} // namespace

bool ScriptingMethodPassesFlags(const ScriptingMethodHandle& handle, int flags)
{
    if ((flags & kScriptingMethodStaticOnly) && handle.isInstance)
        return false;
    if ((flags & kScriptingMethodInstanceOnly) && !handle.isInstance)
        return false;
    if ((flags & kScriptingMethodNoParameters) && handle.parameterCount != 0)
        return false;
    return true;
}

ScriptingMethodHandle* ScriptingMethodFactory_Mono::FindMethod(ScriptingClassPtr klass, const char* name, int flags)
{
    void* iterator = nullptr;
    while (MonoMethod* method = mono_class_get_methods(klass, &iterator))
    {
        if (std::strcmp(mono_method_get_name(method), name) != 0)
            continue;
        MonoMethodSignature* signature = mono_method_signature(method);
        if (signature == nullptr)
            continue;
        ScriptingMethodHandle probe;
        probe.isInstance = mono_signature_is_instance(signature) != 0;
        probe.parameterCount = int(mono_signature_get_param_count(signature));
        if (ScriptingMethodPassesFlags(probe, flags))
            return CreateScriptingMethod(method);
    }
    return nullptr;
}

ScriptingMethodHandle* ScriptingMethodFactory_Mono::CreateScriptingMethod(ScriptingMethodPtr method)
{
    if (method == nullptr)
        return nullptr;
    MonoMethodSignature* signature = mono_method_signature(method);
    if (signature == nullptr)
    {
        // The runtime of this build keeps no readable loader error to show.
        std::string message = "Failed to read the signature of method ";
        message += mono_method_get_name(method);
        LogString(message.c_str(), 0, __FILE__, __LINE__, kLogModeError);
        return nullptr;
    }
    ScriptingMethodHandle* handle = new (std::nothrow) ScriptingMethodHandle();
    if (handle == nullptr)
        return nullptr;
    handle->method = method;
    handle->isInstance = mono_signature_is_instance(signature) != 0;
    handle->parameterCount = int(mono_signature_get_param_count(signature));
    bool returnsObject = false;
    if (UseDirectAotCalls != 0 && handle->isInstance && handle->parameterCount == 0 &&
        ReturnsNothingOrReference(signature, returnsObject))
    {
        handle->directEntryState.store(ScriptingMethodHandle::kDirectEntryNotYetMade, std::memory_order_relaxed);
        handle->directEntryReturnsObject = returnsObject;
    }
    return handle;
}

ScriptingDirectEntry DirectEntryOf(const ScriptingMethodHandle& handle)
{
    uint8_t state = handle.directEntryState.load(std::memory_order_acquire);
    if (state == ScriptingMethodHandle::kDirectEntryNotYetMade)
    {
        // Two threads calling at once may both make it: the runtime answers
        // the same entry, so either store is right.
        ScriptingDirectEntry entry = nullptr;
        if (!IsGenericMethodDefinition(handle.method))
            entry = reinterpret_cast<ScriptingDirectEntry>(mono_method_get_unmanaged_thunk(handle.method));
        state = entry != nullptr ? ScriptingMethodHandle::kDirectEntryMade : ScriptingMethodHandle::kNoDirectEntry;
        handle.directEntry.store(entry, std::memory_order_relaxed);
        handle.directEntryState.store(state, std::memory_order_release);
    }
    return state == ScriptingMethodHandle::kDirectEntryMade ? handle.directEntry.load(std::memory_order_relaxed)
                                                            : nullptr;
}

void ScriptingMethodFactory_Mono::DestroyScriptingMethod(ScriptingMethodHandle* handle)
{
    delete handle;
}
