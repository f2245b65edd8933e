/*
 * Checks that gradient keys refused from a script leave the earlier keys in place and that each
 * kind of refusal is logged once.
 */
#include "tests/bindings/BindingsTestFixture.h"

namespace
{
using GradientBindings = BindingsTestFixture;

TEST_F(GradientBindings, RefusedKeyArraysAreLoggedAndKeepTheKeysThereWere)
{
    // Still black to white: halfway is 127 of 255.
    EXPECT_EQ(Call("GradientScenarios", "RefusedKeysKeepTheOldOnes"), "2 | (0.498, 0.498, 0.498, 1)");
    // Nine keys are one more than the limit of eight.
    for (const char* message : {"Max number of color keys is 8 (given 9)", "Max number of alpha keys is 8 (given 9)",
                                "SetKeys: Invalid input AlphaKey array", "SetKeys: Invalid input ColorKey array"})
        EXPECT_EQ(LoggedContaining(message).size(), 1u) << message;
}
} // namespace
