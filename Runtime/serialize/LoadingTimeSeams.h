#pragma once

#include "Runtime/foundation/time/MonotonicClock.h"

// The sleep that threaded loading polls with (its clock is GetMonotonicSeconds).
// The default is a real sleep; tests install their own. Set before loading
// starts; read without a lock afterwards.
using LoadingSleepFunction = void (*)(double seconds);

void LoadingSleep(double seconds);
// Null restores the default; returns the previous sleep.
LoadingSleepFunction SetLoadingSleep(LoadingSleepFunction sleep);
