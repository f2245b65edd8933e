/*
 * Checks that transform operations called from scripts act on the engine's own transform. Most
 * tests run one managed scenario that performs several steps and returns the results joined by
 * bars, so a single expected string pins the steps in order. The layout test works natively
 * instead, comparing the offsets from GetPositionLayout with the addresses and contents of live
 * fields. Other scenarios read and write positions across parent changes, with children, and after
 * objects are destroyed.
 */
#include "tests/bindings/BindingsTestFixture.h"

#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/Transform.h"

namespace
{
using TransformBindings = BindingsTestFixture;

TEST_F(TransformBindings, GetChild_OutsideTheChildren_RaisesOutOfBounds)
{
    // The three bad lookups raise without ending the scenario, which still goes on to answer Child
    // and 1.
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
    // Looking at its own position gives no direction to turn to, so the first answer records that
    // nothing changed.
    EXPECT_EQ(Call("TransformScenarios", "LookAt"), "True | (0, 1, 0) | (0, 0, 1)");
}

// The managed position getter and setter read and write these offsets of
// the native transform.
TEST_F(TransformBindings, PositionLayout_NamesTheLiveTransformsFieldsThatPositionWritesTouch)
{
    Transform* parent = NewGameObject("Parent")->GetTransform();
    Transform* child = NewGameObject("Child")->GetTransform();
    const Transform::PositionLayout layout = Transform::GetPositionLayout();
    // Offsets count from the start of the Object base, so the pointer is cast to Object before the
    // offset is added. The lambda gives a raw address, which lets one helper serve fields of
    // different types.
    const auto at = [](Transform* transform, int offset)
    { return reinterpret_cast<const char*>(static_cast<Object*>(transform)) + offset; };
    // Taking the address of these getters' results works because they return references to the
    // fields themselves; a getter returning a copy would break the comparison.
    EXPECT_EQ(at(child, layout.localPositionOffset), reinterpret_cast<const char*>(&child->GetLocalPosition()));
    EXPECT_EQ(at(child, layout.fatherOffset), reinterpret_cast<const char*>(&child->GetFatherInternal()));
    // Both lambdas read memory anew on each call, so the same one shows the state before and after
    // SetParent. The parent pointer is read as a plain word: 0 for no parent, otherwise the
    // parent's address.
    const auto fatherWord = [&] { return *reinterpret_cast<const uintptr_t*>(at(child, layout.fatherOffset)); };
    const auto childCount = [&] { return *reinterpret_cast<const uint32_t*>(at(parent, layout.childCountOffset)); };
    EXPECT_EQ(fatherWord(), 0u);
    EXPECT_EQ(childCount(), 0u);
    child->SetParent(parent);
    EXPECT_EQ(fatherWord(), reinterpret_cast<uintptr_t>(parent));
    EXPECT_EQ(childCount(), 1u);

    const auto byte = [&](int offset) { return *at(child, offset); };
    Matrix4x4f world;
    // Computing the matrix fills the cache, and clearing the changed flag gives a known start of 1
    // and 0. The position write must then turn them into 0 and 1; without this preparation the
    // bytes might already hold the final values.
    child->GetLocalToWorldMatrix(world);
    child->SetHasChanged(false);
    ASSERT_TRUE(child->IsWorldMatrixCached());
    EXPECT_EQ(byte(layout.cacheValidOffset), 1);
    EXPECT_EQ(byte(layout.hasChangedOffset), 0);
    child->SetLocalPosition(Vector3f(1, 2, 3));
    EXPECT_EQ(byte(layout.cacheValidOffset), 0);
    EXPECT_EQ(byte(layout.hasChangedOffset), 1);
    // The position write alone leaves this byte at 0. It becomes nonzero once the transform is
    // told that the transform-changed message is handled, and the test does not depend on which
    // bit is set.
    EXPECT_EQ(byte(layout.listenerFlagOffset), 0);
    child->HandledMessagesChanged(kTransformChangedMessageBit);
    EXPECT_NE(byte(layout.listenerFlagOffset), 0);
}

// The writes the managed setters store in the native transform themselves.
TEST_F(TransformBindings, InPlaceWrites_AreTheEnginesPositionAndMarkTheTransformAndItsChildren)
{
    // In the second row the numbers fit a parent 10 along x: local (0, 2, -3) reads as world (10,
    // 2, -3), and a point one further along x as (11, 2, -3).
    const struct
    {
        const char* scenario;
        const char* expected;
    } cases[] = {
        {"LoneRootWritesMarkTheTransform", "(-2.5, 0.25, 8) | True | (1, 1, 1) | (-2.5, 0.25, 8)"},
        {"LocalPositionWritesReachTheEngineAtOnce",
         "(11, 1, 0) (10, 1, 0) | (0, 2, -3) | (10, 2, -3) | (11, 2, -3) | True"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Call("TransformScenarios", c.scenario), c.expected) << c.scenario;
}

TEST_F(TransformBindings, PositionReads_AreTheWorldPositionThroughEveryChangeOfParent)
{
    EXPECT_EQ(Call("TransformScenarios", "PositionReadsFollowTheHierarchy"),
              "True | True | (10, 0, -2) | (20, 0, -2) | True | True | (4, 4, 5) | True | (4, 4, 5)");
}

TEST_F(TransformBindings, PositionWrites_ReachTheEngineAndTheChildrenAtOnce)
{
    EXPECT_EQ(Call("TransformScenarios", "PositionWritesReachTheEngineAtOnce"),
              "True | True | (7.75, 1.5, -1) | (0, 0, 0) | (-0.5, 7.75, 1)");
}

TEST_F(TransformBindings, PositionOfDestroyedObjects_RaisesAsTheEngineDoes)
{
    GameObject* gameObject = NewGameObject("Holder");
    MonoBehaviour* behaviour = AddScript(*gameObject, *NewScript("InvokeTarget"));
    // Each exception is written as its type, a colon, a space and its message. The message is
    // empty here, which leaves two spaces before a bar and one at the end of the text.
    EXPECT_EQ(Call("TransformScenarios", "PositionOfDestroyedObjects", {Wrapper(behaviour)}),
              "System.NullReferenceException:  | True | System.NullReferenceException:  | "
              "System.NullReferenceException:  | System.NullReferenceException:  | System.NullReferenceException: ");
}

TEST_F(TransformBindings, Siblings_FindAndTheChangedFlag)
{
    EXPECT_EQ(Call("TransformScenarios", "SiblingsAndFind"), "0 | 1 | A | True | True | True | True | True");
}
} // namespace
