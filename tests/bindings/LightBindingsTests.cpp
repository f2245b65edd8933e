/*
 * Checks that a light's colour set by a script is read back unchanged, and that using a destroyed
 * light raises.
 */
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightManager.h"
#include "tests/bindings/BindingsTestFixture.h"

namespace
{
class LightBindings : public BindingsTestFixture
{
protected:
    void RegisterExtraClasses() override { Light::ClassRegistrationStub(); }
    void TearDown() override
    {
        // The base teardown runs first, so the light manager is cleaned up after the scripting
        // side is done with its lights.
        BindingsTestFixture::TearDown();
        CleanupLightManager();
    }
};

TEST_F(LightBindings, ColourSetByAScriptReachesTheEngineLight)
{
    EXPECT_EQ(Call("LightScenarios", "ColorRoundTrips"), "(1, 1, 1, 1) | (0.25, 0.5, 0.75, 0.125) | True");
}

TEST_F(LightBindings, DestroyedLightRaises)
{
    EXPECT_EQ(Call("LightScenarios", "DestroyedLightRaises"), "NullReferenceException");
}
} // namespace
