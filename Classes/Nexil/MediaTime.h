#pragma once

#include <cstdint>

// The media framework's rational time: value / timescale seconds.
constexpr uint32_t kMediaTimeFlagValid = 1;

struct MediaTime
{
    int64_t value = 0;
    int32_t timescale = 0;
    uint32_t flags = 0;
    int64_t epoch = 0;
};

// A valid time of value / timescale seconds.
constexpr MediaTime MakeMediaTime(int64_t value, int32_t timescale)
{
    return MediaTime{value, timescale, kMediaTimeFlagValid, 0};
}

// Zero seconds, valid.
constexpr MediaTime kMediaTimeZero = MediaTime{0, 1, kMediaTimeFlagValid, 0};

// The seconds at the timescale, truncated toward zero: at timescale 1 only
// whole seconds are reached.
MediaTime MakeMediaTimeWithSeconds(double seconds, int32_t timescale);

// The time in seconds; 0 for an invalid time or a zero timescale.
double MediaTimeGetSeconds(const MediaTime& time);

// -1, 0 or 1 as a is before, at or after b. Times compare by their rational
// value across timescales; invalid times equal each other and come after
// every valid time.
int CompareMediaTimes(const MediaTime& a, const MediaTime& b);
