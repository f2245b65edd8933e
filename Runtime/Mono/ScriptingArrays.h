#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

#include <cstdint>

// Element access of managed arrays. Indices are checked with assertions in
// debug builds only: callers (the internal calls) check them against the
// length first.

// 0 for a null array.
int GetScriptingArrayLength(MonoArray* array);
// A new zero-filled array of the element class in the current domain.
MonoArray* CreateScriptingArray(ScriptingClassPtr elementClass, int length);
void* GetScriptingArrayElementPtr(MonoArray* array, int index, int elementSize);
// For 4-byte elements.
void* GetScriptingArrayElementAddress(MonoArray* array, int index);
// Stores a reference into an array of references, with the collector's write barrier.
void SetScriptingArrayElementPtr(MonoArray* array, int index, MonoObject* value);
// For arrays of one-word references.
MonoObject* GetScriptingArrayObject(MonoArray* array, int index);
int32_t GetScriptingArrayInt(MonoArray* array, int index);
