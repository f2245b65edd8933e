#pragma once

#include <cstdint>

// The platform's monotonic tick counter and the conversion of tick
// differences to nanoseconds through its timebase (ticks * numer / denom).
// On this platform a tick is one nanosecond of CLOCK_MONOTONIC and the
// timebase is 1/1; the timebase query can be replaced to exercise other ratios.

struct MachTimebase
{
    std::uint32_t numer;
    std::uint32_t denom; // never 0
};

using MachTimebaseQuery = MachTimebase (*)();

// Ticks of the monotonic clock; never decreases.
std::uint64_t MachAbsoluteTime();

// The timebase of MachAbsoluteTime: 1/1.
MachTimebase QueryMachTimebase();

// The first call asks the timebase query once and caches the ratio for the
// process; the product wraps modulo 2^64 and the division is unsigned.
std::uint64_t MachTicksToNanoseconds(std::uint64_t ticks);

// Installs a timebase query (null restores QueryMachTimebase) and drops the
// cached ratio, so the next conversion asks the new query.
void SetMachTimebaseQuery(MachTimebaseQuery query);
