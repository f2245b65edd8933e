#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// A number read from outside as an int32: NaN gives 0, values beyond the
// range give its nearest end, others are cut toward zero.
inline int32_t SaturatingInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (value <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(value);
}
