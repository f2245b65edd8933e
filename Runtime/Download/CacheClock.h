#pragma once

#include <cstdint>

// The download cache's wall clock: seconds since 1970. Entry times, the
// cache's expiration time and expiry are all read from it. Kept 64-bit inside
// the engine; the text files hold the decimal number.
int64_t GetCacheTimeNow();

// Replaces the clock (tests); null restores the system's. Set before any cache
// thread runs.
using CacheClockFunction = int64_t (*)();
void SetCacheClock(CacheClockFunction clock);
