#pragma once

#include "Runtime/Mono/ScriptingMethodHandle.h"

#include <cstddef>
#include <cstdint>

class ScriptingArgumentBlock;

// Thin forms of the runtime's object, handle and call operations.

// A new object in the current domain, no constructor run.
MonoObject* NewScriptingObject(ScriptingClassPtr klass);
// The same; null for no class.
MonoObject* NewScriptingObjectOrNull(ScriptingClassPtr klass);
inline MonoObject* ScriptingNullObject()
{
    return nullptr;
}

// A new pinned handle; 0 for a null object.
uint32_t NewScriptingGCHandle(MonoObject* object);
// 0 is ignored.
void FreeScriptingGCHandle(uint32_t handle);
// Null for 0 or a collected target.
MonoObject* GetScriptingGCHandleTarget(uint32_t handle);

ScriptingClassPtr GetScriptingObjectClass(MonoObject* object);
// The System.Type object of the class in the current domain.
MonoObject* GetScriptingTypeObject(ScriptingClassPtr klass);

// The method's direct entry when it has one, else the runtime's invoke with
// the block's argument pointers (none for a null block).
MonoObject* InvokeScriptingMethod(const ScriptingMethodHandle& method, MonoObject* object,
                                  ScriptingArgumentBlock* arguments, MonoException** exception);

// Runs the first parameterless ".ctor" of the object's class; the exception
// slot is cleared when there is none. Refused with an error when the calling
// thread is not attached.
void CallDefaultConstructor(MonoObject* object, MonoException** exception);
// Nothing for null; a thrown exception is logged without context.
void CallDefaultConstructorLogged(MonoObject* object);

// The object in a class-typed field of an instance; when null, a new instance
// of the field's class with its parameterless constructor run, stored back
// (with the collector's write barrier) when store is 1.
MonoObject* GetOrCreateFieldObject(ScriptingFieldPtr field, MonoObject* instance, int store);
// Non-null, a boxed System.Boolean, holding true.
bool IsBoxedBooleanTrue(MonoObject* object);

// The named field of the object's class set from value (the field's bytes;
// for a reference field the object pointer itself); nothing when the class
// has no such field. Records the engine fills are written by name: the
// runtime orders a class's fields as it likes (references first), so no
// native mirror of the declaration would hold.
void SetScriptingFieldByName(MonoObject* object, const char* name, void* value);
// The same for a value of the value type held unboxed at `value` (an
// element being built in a buffer): size bytes of data into the named field.
void SetUnboxedFieldByName(ScriptingClassPtr klass, void* value, const char* name, const void* data, size_t size);
