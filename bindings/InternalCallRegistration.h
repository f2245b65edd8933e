#pragma once

#include "Runtime/Mono/InternalCallRegistry.h"

// Defines Register_<Class>_<method>, whose whole body registers the native
// <Class>_<method> under "NexilEngine.<Class>::<method>".
#define NEXIL_REGISTER_INTERNAL_CALL(ClassName, MethodName)                                                            \
    void Register_##ClassName##_##MethodName()                                                                         \
    {                                                                                                                  \
        AddInternalCall("NexilEngine." #ClassName "::" #MethodName,                                                    \
                        reinterpret_cast<const void*>(&ClassName##_##MethodName));                                     \
    }

// For a managed name that is not a C++ identifier (".ctor").
#define NEXIL_REGISTER_INTERNAL_CALL_NAMED(ClassName, FunctionPart, ManagedName)                                       \
    void Register_##ClassName##_##FunctionPart()                                                                       \
    {                                                                                                                  \
        AddInternalCall("NexilEngine." #ClassName "::" ManagedName,                                                    \
                        reinterpret_cast<const void*>(&ClassName##_##FunctionPart));                                   \
    }

// For natives shared by several calls (instances of one template).
#define NEXIL_REGISTER_INTERNAL_CALL_FUNCTION(ClassName, MethodName, Function)                                         \
    void Register_##ClassName##_##MethodName()                                                                         \
    {                                                                                                                  \
        AddInternalCall("NexilEngine." #ClassName "::" #MethodName, reinterpret_cast<const void*>(Function));          \
    }
