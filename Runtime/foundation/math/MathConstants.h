#pragma once

// Single-precision constants of the math library. The angle constants are the
// float values nearest to their real counterparts; results that are compared
// against stored angles rely on exactly these values.
constexpr float kPI = 3.14159265358979323846f;
constexpr float kHalfPI = 1.57079632679489661923f;
constexpr float kTwoPI = 6.28318530717958647692f;       // 6.2831855 in single precision
constexpr float kThreeHalfPI = 4.71238898038468985769f; // 4.712389 in single precision
constexpr float kInfinity = __builtin_huge_valf();

// Lengths below this count as zero when a direction is derived from a vector.
constexpr float kVectorLengthEpsilon = 0.00001f;
