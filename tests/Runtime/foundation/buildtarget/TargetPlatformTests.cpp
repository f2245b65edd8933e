#include "Runtime/foundation/buildtarget/TargetPlatform.h"

#include <gtest/gtest.h>

#include <set>

namespace
{
TEST(TargetUsesWidePointers, HoldsForExactlyFiveTargets)
{
    const std::set<int> wide = {19, 20, 22, 24, 25};
    for (int target = -3; target <= 40; ++target)
        EXPECT_EQ(TargetUsesWidePointers(target), wide.count(target) == 1) << target;
    EXPECT_FALSE(TargetUsesWidePointers(-2));
}
} // namespace
