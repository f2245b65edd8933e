#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

// A parameterless instance method's compiled entry point, called without the
// runtime's invoke. It answers the method's result as the machine word the
// method returned.
using ScriptingDirectEntry = MonoObject* (*)(MonoObject* self, MonoException** exception);

// A managed method as the engine keeps it: one per runtime method, owned by
// the method factory and shared by everyone who found it. Immutable once made.
struct ScriptingMethodHandle
{
    ScriptingMethodPtr method = nullptr;
    // Set only for instance methods without parameters that return nothing or
    // a reference, while direct calls are enabled (UseDirectAotCalls).
    ScriptingDirectEntry directEntry = nullptr;
    // The signature has an implicit this.
    bool isInstance = false;
    // The direct entry answers an object reference (else the method returns nothing).
    bool directEntryReturnsObject = false;
    // Copied from the signature when the handle was made.
    int parameterCount = 0;
};
