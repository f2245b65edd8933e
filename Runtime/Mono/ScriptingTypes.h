#pragma once

#include "Runtime/objects/ScriptingHooks.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/class.h>
#include <mono/metadata/image.h>
#include <mono/metadata/object.h>

// The managed runtime's handles as the bridge passes them around. The object
// model keeps managed objects as the opaque ScriptingObjectPtr; inside the
// bridge they are the runtime's own MonoObject.
using ScriptingClassPtr = MonoClass*;
using ScriptingMethodPtr = MonoMethod*;
using ScriptingFieldPtr = MonoClassField*;
using ScriptingTypePtr = MonoType*;
using ScriptingImagePtr = MonoImage*;
using ScriptingDomainPtr = MonoDomain*;
using ScriptingStringPtr = MonoString*;
using ScriptingArrayPtr = MonoArray*;
using ScriptingExceptionPtr = MonoException*;

inline MonoObject* ToMonoObject(ScriptingObjectPtr object)
{
    return reinterpret_cast<MonoObject*>(object);
}

inline ScriptingObjectPtr ToScriptingObject(MonoObject* object)
{
    return reinterpret_cast<ScriptingObjectPtr>(object);
}

// The log mode of "Thread is not attached to scripting runtime": an error that
// also travels to the scripting hooks.
constexpr int kLogModeScriptingThreadNotAttached = 0x40001;
// The log mode of exceptions thrown by scripts.
constexpr int kLogModeScriptingException = 0x20104;
// The log mode of script-class and signature errors (the script-compile kind).
constexpr int kLogModeScriptCompileError = 2052;

extern const char* const kThreadNotAttachedMessage;
