#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

class GameObject;

// Script messages by method name, delivered on the main thread. Only a game
// object active in the hierarchy receives: each script behaviour with a
// script instance and a method of that name is called with the value, in
// component order; delivery on the object stops as soon as a call destroyed
// it. A message no script has is dropped silently. True when a behaviour had
// the method.
bool SendScriptMessage(GameObject& gameObject, const char* methodName, MonoObject* value);
// This object, then each ancestor's game object up to the root.
void SendScriptMessageUpwards(GameObject& gameObject, const char* methodName, MonoObject* value);
// This object, then every descendant's, depth first in child order.
void BroadcastScriptMessage(GameObject& gameObject, const char* methodName, MonoObject* value);
