/*
 * Prints vectors in failure messages and compares them within a tolerance per axis.
 */
#pragma once

#include "Runtime/foundation/math/Vector3f.h"

#include <gtest/gtest.h>

#include <ostream>

inline std::ostream& operator<<(std::ostream& stream, const Vector3f& v)
{
    return stream << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}

inline ::testing::AssertionResult NearVector(const Vector3f& actual, const Vector3f& expected, float tolerance)
{
    for (int axis = 0; axis < 3; ++axis)
    {
        /* Written as a negated <= so that a NaN difference, which compares false, is reported as a
           failure. */
        if (!(std::fabs(actual[axis] - expected[axis]) <= tolerance))
            return ::testing::AssertionFailure() << actual << " is not within " << tolerance << " of " << expected;
    }
    return ::testing::AssertionSuccess();
}
