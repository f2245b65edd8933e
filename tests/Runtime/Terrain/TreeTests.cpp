// The tree component with the real mesh renderer: the wind at the
// renderer's bounds reaches its shader as "_Wind" in the tree's own space,
// replacing every other custom property, when the renderer is about to draw.
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/Terrain/Tree.h"
#include "Runtime/foundation/math/Quaternionf.h"
#include "Runtime/foundation/noise/WindForce.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "tests/Runtime/MeshRenderer/MeshRendererFixture.h"

#include <cmath>

namespace
{
// Blows along world x from the origin. Both vectors are fixed, so the strength and turbulence that
// a test sets are what varies.
class SteadyWind final : public WindSource
{
public:
    Vector3f GetPosition() const override { return Vector3f(0, 0, 0); }
    Vector3f GetForward() const override { return Vector3f(1, 0, 0); }
};

class TreeTest : public MeshRendererFixture
{
protected:
    // Adds the tree class to those the base fixture registers, so that "Tree" can be named as a
    // component in NewTree.
    void RegisterExtraClasses() override { Tree::ClassRegistrationStub(); }

    // Takes degrees about the up axis and returns the renderer, from which the tests reach the
    // game object, its transform and the custom properties.
    MeshRenderer* NewTree(float turnDegrees)
    {
        // The null ends the list. No Transform is named here, though the rotation below relies on
        // the object having one.
        const char* components[] = {"MeshFilter", "MeshRenderer", "Tree", nullptr};
        GameObject* gameObject = CreateGameObject("tree", components);
        // The rotation is built from radians: 90 degrees becomes about 1.5708.
        gameObject->GetTransform()->SetRotation(
            EulerToQuaternion(Vector3f(0, turnDegrees * 3.14159265f / 180.0f, 0)));
        return static_cast<MeshRenderer*>(gameObject->QueryComponentExact(MeshRenderer::kClassID));
    }

    // Looks up "_Wind" as one row of four floats. A null result means that the property was not
    // set, so callers assert on the pointer before they read through it.
    static const float* Wind(MeshRenderer& renderer)
    {
        return renderer.GetOrCreateCustomProperties().Find(Prismal::FastPropertyName("_Wind").index, 1, 4);
    }
};
} // namespace

TEST_F(TreeTest, WithoutWind_TheShaderGetsZero_AndOtherCustomPropertiesAreGone)
{
    MeshRenderer* renderer = NewTree(0.0f);
    // Seeds a foreign property, so that the count of one further down proves it was removed and
    // not just that "_Wind" was added.
    renderer->GetOrCreateCustomProperties().AddFloat(Prismal::FastPropertyName("_Other").index, 2.0f);
    MessageData none;
    // Sent by hand in place of a draw: this message is what makes the tree write its wind.
    renderer->GetGameObject()->SendMessageAny(kOnWillRenderObject, none);
    const float* wind = Wind(*renderer);
    ASSERT_NE(wind, nullptr);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(wind[i], 0.0f);
    // The one property left is "_Wind", already found above.
    EXPECT_EQ(renderer->GetOrCreateCustomProperties().GetProperties().size(), 1u);
    // The stored hash must equal one computed afresh from the properties; a stale hash would still
    // describe the set that held "_Other".
    EXPECT_EQ(renderer->GetCustomPropertiesHash(), renderer->ComputeCustomPropertiesHash());
}

// Two trees stand in the same wind and differ in their rotation alone, so the straight one's x
// component serves as the measure for the turned one.
TEST_F(TreeTest, ATreeTurnedAQuarterAboutUp_GetsTheWindTurnedTheOtherWay)
{
    SteadyWind source;
    source.m_MainStrength = 2.0f;
    source.m_Turbulence = 0.5f;
    WindSourceList::Node node;
    node.source = &source;
    GetActiveWindSources().push_back(node);
    MeshRenderer* straight = NewTree(0.0f);
    MeshRenderer* turned = NewTree(90.0f);
    MessageData none;
    straight->GetGameObject()->SendMessageAny(kOnWillRenderObject, none);
    turned->GetGameObject()->SendMessageAny(kOnWillRenderObject, none);
    // The node lives on this test's stack while the list of active sources is global. It is
    // unlinked before the first ASSERT, because a failing ASSERT returns at once and would leave
    // the list pointing at a dead node.
    WindSourceList::erase(node);
    const float* a = Wind(*straight);
    const float* b = Wind(*turned);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_GT(a[0], 0.0f) << "the wind blows along x";
    EXPECT_NEAR(a[2], 0.0f, 1e-5f);
    // Turned a quarter, the tree's own x lies across the wind: the force runs along its z.
    EXPECT_NEAR(b[0], 0.0f, 1e-5f);
    // The magnitude is compared here without its sign, which depends on the sense of the rotation.
    // The conversion back to world space below settles the sign.
    EXPECT_NEAR(std::fabs(b[2]), a[0], 1e-5f);
    const Vector3f world = turned->GetGameObject()->GetTransform()->TransformDirection(Vector3f(b[0], b[1], b[2]));
    EXPECT_NEAR(world.x, a[0], 1e-5f) << "back in world space it is the same wind";
    // The fourth component is a scalar and no part of the direction, so the rotation leaves it
    // exactly equal.
    EXPECT_EQ(b[3], a[3]) << "the turbulence is not turned";
}
