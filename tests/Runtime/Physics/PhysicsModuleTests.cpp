// The physics module as the engine's lower layers reach it, and the character
// controller's stored capsule.
#include "Runtime/Physics/CapsuleCollider.h"
#include "Runtime/Physics/CharacterController.h"
#include "Runtime/Physics/PhysicsClasses.h"
#include "Runtime/foundation/meshphysics/IPhysics.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "tests/Runtime/Physics/PhysicsFixture.h"
#include "tests/support/LogCapture.h"

#include <iterator>
#include <string>
#include <vector>

using PhysicsModuleTests = PhysicsFixture;

TEST_F(PhysicsModuleTests, CapsuleHeight_ReachesTheCollider_AndResizesItsShape)
{
    IPhysics* module = GetIPhysics();
    ASSERT_NE(module, nullptr) << "registered while the physics classes are set up";
    GameObject* gameObject = NewGameObject("capsule");
    auto* capsule = Add<CapsuleCollider>(*gameObject);
    capsule->SetRadius(0.5f);
    capsule->SetHeight(1.0f);
    module->SetCapsuleHeight(*capsule, 3.0f);
    EXPECT_FLOAT_EQ(capsule->GetHeight(), 3.0f);
    Vector3f minimum;
    Vector3f maximum;
    capsule->GetShapeIfExists()->GetWorldBounds(minimum, maximum);
    ExpectVectorNear(maximum, Vector3f(0.5f, 1.5f, 0.5f), 1e-5f);
    // A mesh cooks into no shape: there is no mesh collider to use one.
    EXPECT_EQ(module->RecookShape(IPhysics::kShapeKind0, nullptr), nullptr);
}

TEST_F(PhysicsModuleTests, Gravity_IsTheManagersAsItChanges)
{
    IPhysics* module = GetIPhysics();
    ASSERT_NE(module, nullptr);
    ExpectVectorNear(module->GetGravity(), physics->GetGravity(), 0.0f);
    physics->SetGravity(Vector3f(1, -3, 2));
    ExpectVectorNear(module->GetGravity(), Vector3f(1, -3, 2), 0.0f);
}

TEST_F(PhysicsModuleTests, CharacterController_StoresComponentFieldsThenItsCapsule)
{
    GameObject* gameObject = NewGameObject("walker");
    auto* controller = Add<CharacterController>(*gameObject);
    TypeTree tree;
    GenerateTypeTree(*controller, tree, 0);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.children)
        names.push_back(child.name);
    // The collider base's material, trigger and enabled flag are not stored.
    EXPECT_EQ(names, (std::vector<std::string>{"m_GameObject", "m_Height", "m_Radius", "m_SlopeLimit", "m_StepOffset",
                                               "m_SkinWidth", "m_MinMoveDistance", "m_Center"}));
    EXPECT_EQ(tree.version, 2);
}

TEST_F(PhysicsModuleTests, CharacterController_WithoutAKitController_HasNoShapeAndDoesNotMove)
{
    GameObject* gameObject = NewGameObject("walker", Vector3f(1, 2, 3));
    auto* controller = Add<CharacterController>(*gameObject);
    // Made from code: no mesh to fit around, so radius 0.5 and height 2.
    EXPECT_FLOAT_EQ(controller->GetRadius(), 0.5f);
    EXPECT_FLOAT_EQ(controller->GetHeight(), 2.0f);
    EXPECT_EQ(controller->GetShapeIfExists(), nullptr);
    EXPECT_EQ(controller->Move(Vector3f(0, 0, 5)), 0);
    ExpectVectorNear(TransformOf(*gameObject).GetPosition(), Vector3f(1, 2, 3), 0.0f);
    Vector3f centre;
    Vector3f extents;
    controller->GetBounds(centre, extents);
    ExpectVectorNear(centre, Vector3f(1, 2, 3), 0.0f);
    ExpectVectorNear(extents, Vector3f(0, 0, 0), 0.0f);

    LogCapture log;
    controller->SetIsTrigger(true);
    EXPECT_FALSE(controller->GetIsTrigger());
    EXPECT_EQ(log.CountContaining("A Character Controller cannot be a trigger."), 1);
}
