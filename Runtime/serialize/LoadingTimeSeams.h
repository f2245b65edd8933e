#pragma once

// The clock and the sleep that threaded loading waits with. The defaults are
// CLOCK_MONOTONIC and a real sleep; tests install their own. Set before
// loading starts; read without a lock afterwards.
using MonotonicClockFunction = double (*)();
using LoadingSleepFunction = void (*)(double seconds);

double GetMonotonicSeconds();
// Null restores the default; returns the previous clock.
MonotonicClockFunction SetMonotonicClock(MonotonicClockFunction clock);

void LoadingSleep(double seconds);
// Null restores the default; returns the previous sleep.
LoadingSleepFunction SetLoadingSleep(LoadingSleepFunction sleep);
