#pragma once

// Seconds of the monotonic clock since its first reading; never decreasing.
// The application shell or a test may install its own source before the
// readers start; it is read without a lock afterwards.
double GetMonotonicSeconds();

using MonotonicClockFunction = double (*)();
// Null restores the CLOCK_MONOTONIC source; returns the previous one.
MonotonicClockFunction SetMonotonicClock(MonotonicClockFunction clock);
