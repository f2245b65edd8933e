// Scripts' 2D queries and the 2D collider's natives, driven from C# in the
// engine's host against the real 2D world.
#include "Runtime/Physics2D/BoxCollider2D.h"
#include "Runtime/Physics2D/Physics2DModule.h"
#include "Runtime/Physics2D/Physics2DSettings.h"
#include "Runtime/Physics2D/Rigidbody2D.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/Transform.h"
#include "tests/bindings/BindingsTestFixture.h"

// Declared at global scope, ahead of the unnamed namespace: a declaration inside that namespace
// would name a different function, local to this translation unit, and fail to link.
Component* AddComponentByClassID(GameObject& gameObject, int classID);

namespace
{
class Physics2DBindings : public BindingsTestFixture
{
protected:
    void RegisterExtraClasses() override { RegisterPhysics2DModuleClasses(); }

    void SetUp() override
    {
        BindingsTestFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // looked for here before its host is used.
        if (HasFatalFailure())
            return;
        auto* settings = static_cast<Physics2DSettings*>(NewLooseObject(Physics2DSettings::kClassID));
        settings->Reset();
        // The settings sit in their manager slot before they are awakened and before the first
        // body or collider is added.
        SetManagerInSlot(ManagerContext::kPhysics2DSettings, settings);
        settings->AwakeAfterLoad(0);
        // "near" at z 1, "middle" on a body at z 2 (layer 9), "far" at z 3.
        const struct
        {
            const char* name;
            float z;
            bool withBody;
        } boxes[] = {{"far", 3.0f, false}, {"near", 1.0f, false}, {"middle", 2.0f, true}};
        // Boxes are created far, near, middle, an order that matches neither rising nor falling
        // depth, so a nearest-first answer cannot come from creation order.
        for (const auto& box : boxes)
        {
            GameObject* gameObject = NewGameObject(box.name);
            gameObject->GetTransform()->SetLocalScale(Vector3f(1, 1, 1));
            gameObject->GetTransform()->SetPosition(Vector3f(0, 0, box.z));
            if (box.withBody)
            {
                // The body goes on before the collider, so the collider joins an object that
                // already has one; AttachedBodies then expects "middle" as its body.
                AddComponentByClassID(*gameObject, Rigidbody2D::kClassID);
                gameObject->SetLayer(9);
            }
            AddComponentByClassID(*gameObject, BoxCollider2D::kClassID);
        }
    }

    void TearDown() override
    {
        SetManagerInSlot(ManagerContext::kPhysics2DSettings, nullptr);
        BindingsTestFixture::TearDown();
    }
};
} // namespace

TEST_F(Physics2DBindings, RayIntersection_FillsTheScriptsArrayNearestFirst_UpToItsLength)
{
    EXPECT_EQ(Call("Physics2DScenarios", "RayHits"), "2 near body=none, middle body=middle | 3 far body=none | True");
}

TEST_F(Physics2DBindings, RayIntersection_PassesOverLayersOutsideTheMask)
{
    EXPECT_EQ(Call("Physics2DScenarios", "MaskedRayHits"), "2 near far");
}

// The body listens to its root transform: a script's position write reaches
// it through the engine's notification.
TEST_F(Physics2DBindings, ScriptPositionWrite_MovesTheBodyOfAListenedRoot)
{
    Transform* transform = FindGameObjectByPath("/middle");
    ASSERT_NE(transform, nullptr);
    auto* body = static_cast<Rigidbody2D*>(transform->GetGameObject()->QueryComponentExact(Rigidbody2D::kClassID));
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetBody(), nullptr);
    const Transform::PositionLayout layout = Transform::GetPositionLayout();
    // The offset counts from the Object base, hence the cast before the byte is read. A zero flag
    // would mean that nobody listens, and the position check below would prove nothing.
    ASSERT_NE(reinterpret_cast<const char*>(static_cast<Object*>(transform))[layout.listenerFlagOffset], 0);
    float x = 4.0f, y = -1.5f, z = 2.0f;
    EXPECT_EQ(Call("TransformScenarios", "MoveTo", {Wrapper(transform), &x, &y, &z}), "(4, -1.5, 2)");
    EXPECT_EQ(transform->GetLocalPosition(), Vector3f(4.0f, -1.5f, 2.0f));
    // No simulation step runs between the script's write and this read, so the body has to have
    // moved during the write itself.
    const Vector3f moved = body->GetBodyPosition();
    EXPECT_FLOAT_EQ(moved.x, 4.0f);
    EXPECT_FLOAT_EQ(moved.y, -1.5f);
}

TEST_F(Physics2DBindings, AttachedRigidbody_IsTheFixturesBody_NoneOnTheGround_AndADestroyedColliderRefuses)
{
    EXPECT_EQ(Call("Physics2DScenarios", "AttachedBodies"), "middle True refused");
}
