/*
 * Converts between seconds and rational times and orders such times exactly. Conversion goes
 * through double, while comparison stays in integers, so times at different timescales compare
 * without rounding.
 */
#include "Classes/Nexil/MediaTime.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace
{
__extension__ typedef __int128 Int128;
} // namespace

MediaTime MakeMediaTimeWithSeconds(double seconds, int32_t timescale)
{
    if (!std::isfinite(seconds) || timescale <= 0)
        return MediaTime{};
    const double value = std::trunc(seconds * double(timescale));
    // As a double, the largest int64_t rounds up to 2^63, which the cast cannot hold, hence >=.
    if (value >= double(std::numeric_limits<int64_t>::max()) || value <= double(std::numeric_limits<int64_t>::min()))
        return MediaTime{};
    return MakeMediaTime(static_cast<int64_t>(value), timescale);
}

double MediaTimeGetSeconds(const MediaTime& time)
{
    if ((time.flags & kMediaTimeFlagValid) == 0 || time.timescale == 0)
        return 0.0;
    return double(time.value) / double(time.timescale);
}

int CompareMediaTimes(const MediaTime& a, const MediaTime& b)
{
    // A timescale of zero or below counts as invalid despite the flag, as a negative one would
    // reverse the cross-multiplied order.
    const bool aValid = (a.flags & kMediaTimeFlagValid) != 0 && a.timescale > 0;
    const bool bValid = (b.flags & kMediaTimeFlagValid) != 0 && b.timescale > 0;
    if (!aValid || !bValid)
        return aValid == bValid ? 0 : (aValid ? -1 : 1);
    // Cross-multiplied in 128 bits, so no product of a 64-bit value and a 32-bit timescale overflows.
    const Int128 left = static_cast<Int128>(a.value) * b.timescale;
    const Int128 right = static_cast<Int128>(b.value) * a.timescale;
    return left < right ? -1 : (left > right ? 1 : 0);
}
