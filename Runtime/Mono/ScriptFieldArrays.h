#pragma once

#include "Runtime/Mono/TransferCommand.h"

// Access to one array or List<T> field of one instance as an array handle.
// A list field that is null is served by a new list, which reaches the field
// only through WriteBack.
struct ScriptArrayAccessor
{
    const TransferCommand* command = nullptr;
    ScriptTransferContext owner;
    // Null for a plain array; the list object otherwise.
    MonoObject* list = nullptr;
    ScriptingFieldPtr itemsField = nullptr;
    ScriptingFieldPtr sizeField = nullptr;
    ScriptingClassPtr elementClass = nullptr;
    // False when the context has no instance (type trees).
    bool hasOwner = false;
};

ScriptArrayAccessor MakeArrayAccessor(const TransferCommand& command, const ScriptTransferContext& context);
ArrayHandle GetArray(const ScriptArrayAccessor& accessor);
// Stores the handle's array into the data field; for a list also its count and the list into the field.
void WriteBack(const ScriptArrayAccessor& accessor, const ArrayHandle& handle);

// The context of element index of an array of a nested class: in place for a
// struct, the element object for a class (a null element gets a new
// constructed object, stored into the array).
ScriptTransferContext GetArrayElementContext(const ArrayHandle& handle, ScriptingClassPtr elementClass, int index);

// The managed wrapper of the object with the instance ID, or null: for 0, for
// an object that cannot be had, and for an object whose wrapper is not of the
// expected class. threaded: the loading thread's path.
MonoObject* ResolveScriptReference(int32_t instanceID, ScriptingClassPtr expectedClass, bool threaded);
// The instance ID of the object in a field, 0 for null.
int32_t ScriptReferenceInstanceID(MonoObject* wrapper);
// The bytes one element of the kind occupies in a managed array.
int ManagedElementSize(ScriptFieldKind kind);
