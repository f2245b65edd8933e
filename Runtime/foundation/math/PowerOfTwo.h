#pragma once

// Whether value is a positive power of two (1, 2, 4, ...): the sizes that
// every device can wrap, mip-map and compress.
constexpr bool IsPowerOfTwo(int value)
{
    return value > 0 && (value & (value - 1)) == 0;
}
