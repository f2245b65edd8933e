#include "tests/bindings/BindingsTestFixture.h"

namespace
{
using TransformBindings = BindingsTestFixture;

TEST_F(TransformBindings, GetChild_OutsideTheChildren_RaisesOutOfBounds)
{
    EXPECT_EQ(Call("TransformScenarios", "ChildBounds"),
              "NexilEngine.NexilException: Transform child out of bounds | "
              "NexilEngine.NexilException: Transform child out of bounds | "
              "NexilEngine.NexilException: Transform child out of bounds | Child | 1");
}

TEST_F(TransformBindings, MovesAndRotations_GoThroughTheEngineTransform)
{
    EXPECT_EQ(Call("TransformScenarios", "MovesAndRotations"),
              "(1, 2, 3) | (1, 2, 3) | (1, 0, 0) | (3, 2, 3) | (0, 0, 1) | (0, 90, 0) | (2, 2, 2) | True");
}

TEST_F(TransformBindings, SetParent_KeepsTheWorldPlacement)
{
    EXPECT_EQ(Call("TransformScenarios", "ReparentKeepsWorldPlacement"),
              "(1, 2, 3) | (-3, 2, -9) | (11, 2, 3) | True | (11, 2, 3) | True | True | "
              "System.NullReferenceException: ");
}

TEST_F(TransformBindings, DetachChildren_LeavesEveryChildAtRootWithItsWorldPosition)
{
    EXPECT_EQ(Call("TransformScenarios", "DetachChildrenKeepsWorldPositions"), "0 | True | True | (1, 0, 0)");
}

TEST_F(TransformBindings, LookAt_OwnPositionChangesNothingAndATargetAboveTurnsZUp)
{
    EXPECT_EQ(Call("TransformScenarios", "LookAt"), "True | (0, 1, 0) | (0, 0, 1)");
}

TEST_F(TransformBindings, Siblings_FindAndTheChangedFlag)
{
    EXPECT_EQ(Call("TransformScenarios", "SiblingsAndFind"), "0 | 1 | A | True | True | True | True | True");
}
} // namespace
