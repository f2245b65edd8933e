#pragma once

// Seconds of the monotonic clock since the first reading; never decreasing.
// The application shell may install its own source; the default reads
// CLOCK_MONOTONIC.
double GetMonotonicSeconds();

using MonotonicSecondsSource = double (*)();
// Null restores the CLOCK_MONOTONIC source.
void SetMonotonicSecondsSource(MonotonicSecondsSource source);
