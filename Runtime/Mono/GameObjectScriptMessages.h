#pragma once

#include "Runtime/Mono/ScriptMethodName.h"
#include "Runtime/Mono/ScriptingTypes.h"

class GameObject;

// Script messages by method name: the engine's way to call scripts by name
// (the scripts' SendMessage family and the script-message queue). Main thread.

// Only a game object active in the hierarchy receives. Each script behaviour
// (class 114 exactly) with a script instance and a method of that exact name
// is called with the argument, in component order (the method may take the
// argument or nothing; one returning an enumerator starts a coroutine);
// delivery stops at once when a call destroyed the game object. True when a
// behaviour had the method. A message no script has is not an error.
bool SendScriptMessage(GameObject& gameObject, const ScriptMethodName& methodName, MonoObject* argument);
// The object, then each ancestor's game object, nearest first.
bool SendScriptMessageUpwards(GameObject& gameObject, const ScriptMethodName& methodName, MonoObject* argument);
// The object, then every descendant's game object, depth first in child order.
bool BroadcastScriptMessage(GameObject& gameObject, const ScriptMethodName& methodName, MonoObject* argument);

// The same by a zero-terminated name; a null name reaches nobody.
bool SendScriptMessage(GameObject& gameObject, const char* methodName, MonoObject* argument);
bool SendScriptMessageUpwards(GameObject& gameObject, const char* methodName, MonoObject* argument);
bool BroadcastScriptMessage(GameObject& gameObject, const char* methodName, MonoObject* argument);
