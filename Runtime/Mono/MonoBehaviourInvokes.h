#pragma once

#include "Runtime/Mono/ScriptingTypes.h"

class MonoBehaviour;

// The text of the exception scripts get for a refused repeat rate.
extern const char* const kInvokeRepeatRateError;

// Schedules the behaviour's parameterless method of that name after the delay
// (0: at the next delayed-call pass), then every rate seconds while the rate
// is not 0. A rate neither above 0.00001 nor exactly 0 is refused: nothing is
// scheduled and false comes back, for the caller to raise NexilEngine.NexilException
// with kInvokeRepeatRateError. Disabled behaviours and inactive game objects
// are called too; a behaviour without script instance keeps its call pending.
// Main thread.
bool InvokeRepeating(MonoBehaviour& behaviour, MonoString* methodName, float delay, float repeatRate);
