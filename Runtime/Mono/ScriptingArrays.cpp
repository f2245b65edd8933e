/*
 * Reads and writes of elements go through one address computation, which asserts the index and
 * scales it by the element size that each typed helper passes.
 */
#include "Runtime/Mono/ScriptingArrays.h"

#include <cassert>

int GetScriptingArrayLength(MonoArray* array)
{
    return array == nullptr ? 0 : int(mono_array_length(array));
}

MonoArray* CreateScriptingArray(ScriptingClassPtr elementClass, int length)
{
    // The sign is tested before the cast below, where -1 would become an enormous unsigned length.
    if (elementClass == nullptr || length < 0)
        return nullptr;
    return mono_array_new(mono_domain_get(), elementClass, uintptr_t(length));
}

void* GetScriptingArrayElementPtr(MonoArray* array, int index, int elementSize)
{
    assert(array != nullptr && index >= 0 && uintptr_t(index) < mono_array_length(array));
    return mono_array_addr_with_size(array, elementSize, uintptr_t(index));
}

void* GetScriptingArrayElementAddress(MonoArray* array, int index)
{
    return GetScriptingArrayElementPtr(array, index, int(sizeof(int32_t)));
}

void SetScriptingArrayElementPtr(MonoArray* array, int index, MonoObject* value)
{
    void* slot = GetScriptingArrayElementPtr(array, index, int(sizeof(MonoObject*)));
    // A plain pointer store would go unnoticed by a generational collector, which could then free
    // or move the value while the array still refers to it.
    mono_gc_wbarrier_set_arrayref(array, slot, value);
}

MonoObject* GetScriptingArrayObject(MonoArray* array, int index)
{
    return *static_cast<MonoObject**>(GetScriptingArrayElementPtr(array, index, int(sizeof(MonoObject*))));
}

int32_t GetScriptingArrayInt(MonoArray* array, int index)
{
    return *static_cast<int32_t*>(GetScriptingArrayElementAddress(array, index));
}
