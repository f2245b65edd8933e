#pragma once

#include "Runtime/foundation/math/Vector2f.h"

#include <cmath>

// Small numeric helpers of the 2D physics. Values from data may be NaN: a
// plain clamp would keep it and hand it to the world, so every clamp here
// names what a NaN becomes.

constexpr float kDegreesToRadians2D = 0.017453292f;
constexpr float kRadiansToDegrees2D = 57.29578f;
constexpr float kTwoPi2D = 6.2831855f;

// value within [low, high]; a NaN becomes nanValue.
inline float ClampOr(float value, float low, float high, float nanValue)
{
    if (std::isnan(value))
        return nanValue;
    return value < low ? low : (value > high ? high : value);
}

// True when both are finite.
inline bool IsFinite2(float x, float y)
{
    return std::isfinite(x) && std::isfinite(y);
}

inline float Cross2D(const Vector2f& a, const Vector2f& b)
{
    return a.x * b.y - a.y * b.x;
}

inline float SqrMagnitude2D(const Vector2f& v)
{
    return v.x * v.x + v.y * v.y;
}
