// A light's halo drawn by the level's halo manager through the camera loop
// on the OpenGL ES device of the context, with the halo shader the player's
// data ships (as Mesa comes, and forced to OpenGL ES 2.0: "es2.").

#include "Runtime/Rendering/HaloManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "tests/Runtime/Rendering/RenderPathsGLESFixture.h"
#include "tools/sampledata/shaders/BuiltinShaders.h"

namespace
{
class HaloGLESTest : public RenderPathsGLESTest
{
protected:
    void TearDown() override
    {
        if (!IsSkipped())
            CleanupHaloManager();
        RenderPathsGLESTest::TearDown();
    }
};

// The halo is a square fan around the light, faded by the render settings'
// radial falloff: full at the light, dimmer half-way to its rim, nothing
// beyond it. Without the shader nothing is drawn.
TEST_F(HaloGLESTest, ALightsHalo_IsDrawnWithTheShippedShaderAndTheRadialFalloff)
{
    CleanupHaloManager();
    RenderSettings* settings = NewLevelRenderSettings();
    settings->SetHaloStrength(1.0f);
    settings->AwakeAfterLoad(kDefaultAwakeFromLoad);
    const Pixel background = {0, 0, 0, 255};
    AddCamera(Vector3f(0, 0, -3), Camera::kRenderPathForward, ColorRGBAf(0, 0, 0, 1));
    Light& light = AddLight(Light::kPoint, Vector3f(0, 0, 0), ColorRGBAf(1, 1, 1, 1), 1.0f, 1.0f);
    light.m_DrawHalo = true;
    light.SetupHalo();
    ASSERT_EQ(GetHaloManager().GetHalos().size(), 1u);

    RenderFrame();
    EXPECT_TRUE(Near(At(ReadTarget(), kSize / 2, kSize / 2), background, 0)) << "no halo shader, no halo";

    Shader* halo = NewSupportedShader(BuiltinShaderText("Internal-Halo.shader"));
    world.Mapper().AddShader(halo, halo->GetName());
    RenderFrame();
    const std::vector<Pixel> pixels = ReadTarget();
    // The halo's half-size of one unit, three units away under the camera's
    // 60 degrees, is some 18 pixels.
    const Pixel centre = At(pixels, kSize / 2, kSize / 2);
    const Pixel halfWay = At(pixels, kSize / 2 + 9, kSize / 2);
    EXPECT_GE(centre[0], 240) << Describe(centre);
    EXPECT_TRUE(Near(centre, {centre[0], centre[0], centre[0], 255}, 2)) << "white light: " << Describe(centre);
    EXPECT_LT(halfWay[0], centre[0] - 20) << Describe(halfWay);
    EXPECT_GT(halfWay[0], 100) << Describe(halfWay);
    EXPECT_TRUE(Near(At(pixels, 2, 2), background, 0)) << Describe(At(pixels, 2, 2));
    EXPECT_TRUE(Near(At(pixels, kSize / 2 + 24, kSize / 2), background, 0));
}
} // namespace
