// Lens flares stored in a file, read back through the persistent store, named
// by a light and drawn through the camera loop on the OpenGL ES device of the
// context with the flare shader the player's data ships (as Mesa comes, and
// forced to OpenGL ES 2.0: "es2.").

#include "Runtime/Rendering/Flare.h"
#include "Runtime/Rendering/FlareManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/Rendering/RenderPathsGLESFixture.h"
#include "tools/sampledata/shaders/BuiltinShaders.h"

#include <cstring>

namespace
{
constexpr int kFlareTextureSide = 4;
constexpr unsigned char kFlareTexel[4] = {255, 128, 64, 255};

class FlareGLESTest : public RenderPathsGLESTest
{
protected:
    // A flat-coloured texture and a flare of two elements cut from it, written
    // to a file and read back; the originals are gone.
    Flare* StoredFlare()
    {
        auto* texture = world.New<Texture2D>();
        texture->SetName("Flare Texel");
        EXPECT_TRUE(texture->InitTextureData(kFlareTextureSide, kFlareTextureSide, RGBA32, 0, 1, 0));
        for (int i = 0; i < kFlareTextureSide * kFlareTextureSide; ++i)
            std::memcpy(texture->GetRawImageData() + 4 * i, kFlareTexel, 4);
        auto* flare = world.New<Flare>();
        flare->SetName("Test Flare");
        flare->m_FlareTexture = texture;
        flare->m_TextureLayout = 2;
        flare->m_UseFog = false;
        // At the source, large; at the middle of the view, small and tinted
        // by the light.
        FlareElement source;
        source.size = 30.0f;
        FlareElement middle;
        middle.imageIndex = 0;
        middle.position = 1.0f;
        middle.size = 6.0f;
        middle.color = ColorRGBAf(0.5f, 1.0f, 1.0f, 1.0f);
        middle.useLightColor = true;
        middle.rotate = true;
        middle.zoom = true;
        middle.fade = false;
        flare->m_Elements = {source, middle};

        SerializedFileWriter writer;
        writer.AddReference(texture->GetInstanceID(), 0, 1);
        writer.AddObject(1, *texture);
        writer.AddObject(2, *flare);
        const std::string path = world.PathInFolder("flares.assets");
        EXPECT_TRUE(writer.WriteToFile(path));
        DeleteObjectLocked(flare);
        DeleteObjectLocked(texture);
        return PPtr<Flare>(world.Files().InstanceIDForPathAndLocalID(path, 2));
    }

    void AddFlareShader()
    {
        Shader* shader = NewSupportedShader(BuiltinShaderText("Internal-Flare.shader"));
        world.Mapper().AddShader(shader, shader->GetName());
    }
};

TEST_F(FlareGLESTest, AStoredFlare_ReadsBackWithEveryField)
{
    Flare* flare = StoredFlare();
    ASSERT_NE(flare, nullptr);
    EXPECT_EQ(flare->GetName(), std::string("Test Flare"));
    EXPECT_EQ(flare->m_TextureLayout, 2);
    EXPECT_FALSE(flare->m_UseFog);
    const Texture* texture = flare->m_FlareTexture;
    ASSERT_NE(texture, nullptr) << "the texture reference resolves to the texture of the file";
    EXPECT_EQ(texture->GetName(), std::string("Flare Texel"));
    ASSERT_EQ(flare->m_Elements.size(), 2u);
    const FlareElement& first = flare->m_Elements[0];
    EXPECT_EQ(first.imageIndex, 0);
    EXPECT_EQ(first.position, 0.0f);
    EXPECT_EQ(first.size, 30.0f);
    EXPECT_FALSE(first.useLightColor || first.rotate || first.zoom);
    EXPECT_TRUE(first.fade);
    const FlareElement& second = flare->m_Elements[1];
    EXPECT_EQ(second.position, 1.0f);
    EXPECT_EQ(second.size, 6.0f);
    EXPECT_EQ(second.color.r, 0.5f);
    EXPECT_EQ(second.color.g, 1.0f);
    EXPECT_TRUE(second.useLightColor && second.rotate && second.zoom);
    EXPECT_FALSE(second.fade);

    // The half-texel size is not stored: worked out from the texture on first use.
    EXPECT_EQ(flare->m_HalfTexelX, -1.0f);
    float hx = 0, hy = 0;
    flare->GetHalfTexelSize(hx, hy);
    EXPECT_FLOAT_EQ(hx, 0.5f / kFlareTextureSide);
    EXPECT_FLOAT_EQ(hy, 0.5f / kFlareTextureSide);
}

// A point light right of the view axis naming the stored flare: its first
// element sits at the light, its second at the middle of the view, both the
// texture's colour times the element's. A light with no flare, or naming
// something that is not a flare, draws none; nor is anything drawn while the
// shader is missing.
TEST_F(FlareGLESTest, ALightsFlare_IsDrawnAlongTheLineThroughTheViewCentre)
{
    RenderSettings* settings = NewLevelRenderSettings();
    settings->AwakeAfterLoad(kDefaultAwakeFromLoad);
    Flare* flare = StoredFlare();
    ASSERT_NE(flare, nullptr);
    const Pixel background = {0, 0, 0, 255};
    Camera& camera = AddCamera(Vector3f(0, 0, -3), Camera::kRenderPathForward, ColorRGBAf(0, 0, 0, 1));
    Add<FlareLayer>(*camera.GetGameObject());
    ASSERT_NE(FlareManager::Get().GetBrightness(&camera), nullptr);

    Light& plain = AddLight(Light::kPoint, Vector3f(-1, 0, 0), ColorRGBAf(1, 1, 1, 1), 1.0f, 1.0f);
    plain.SetupFlare();
    Light& notAFlare = AddLight(Light::kPoint, Vector3f(-1, 0, 0), ColorRGBAf(1, 1, 1, 1), 1.0f, 1.0f);
    notAFlare.m_Flare.m_InstanceID = flare->m_FlareTexture.GetInstanceID();
    notAFlare.SetupFlare();
    EXPECT_EQ(plain.GetFlareHandle(), -1);
    EXPECT_EQ(notAFlare.GetFlareHandle(), -1);

    Light& light = AddLight(Light::kPoint, Vector3f(1, 0, 0), ColorRGBAf(0.5f, 0.5f, 1.0f, 1), 1.0f, 1.0f);
    light.m_Flare.m_InstanceID = flare->GetInstanceID();
    light.SetupFlare();
    ASSERT_NE(light.GetFlareHandle(), -1);

    RenderFrame();
    EXPECT_TRUE(Near(At(ReadTarget(), kSize / 2, kSize / 2), background, 0)) << "no flare shader, no flare";

    AddFlareShader();
    RenderFrame();
    const std::vector<Pixel> pixels = ReadTarget();
    // One unit right of the axis, three away under the camera's 60 degrees:
    // some 18 pixels right of the middle. The source element's half-size is
    // 0.9 units, some 17 pixels.
    const int sourceX = kSize / 2 + 18;
    const Pixel atSource = At(pixels, sourceX, kSize / 2);
    EXPECT_TRUE(Near(atSource, {kFlareTexel[0], kFlareTexel[1], kFlareTexel[2], 255}, 3)) << Describe(atSource);
    EXPECT_TRUE(Near(At(pixels, sourceX, 2), background, 0)) << Describe(At(pixels, sourceX, 2));
    EXPECT_TRUE(Near(At(pixels, 2, kSize / 2), background, 0)) << "nothing left of the middle";
    // The middle element, clear of the source's: texture × element colour ×
    // light colour, unfaded.
    const Pixel middle = At(pixels, kSize / 2 - 2, kSize / 2);
    EXPECT_TRUE(Near(middle, {Byte(0.25f), Byte(0.5f * 128 / 255.0f), Byte(64 / 255.0f), 255}, 3)) << Describe(middle);

    // The light goes: its flare slot is freed and nothing is drawn.
    light.m_Flare.m_InstanceID = 0;
    light.SetupFlare();
    EXPECT_EQ(light.GetFlareHandle(), -1);
    RenderFrame();
    EXPECT_TRUE(Near(At(ReadTarget(), sourceX, kSize / 2), background, 0));
}
} // namespace

namespace
{
// The sun shining towards the camera: its flare's source lies straight ahead,
// so the source element covers the middle of the view. Turned to shine the
// way the camera looks, the source is behind the camera: nothing is drawn.
TEST_F(FlareGLESTest, ADirectionalLightsFlare_ShowsWhileTheCameraLooksTowardsTheSource)
{
    RenderSettings* settings = NewLevelRenderSettings();
    settings->AwakeAfterLoad(kDefaultAwakeFromLoad);
    Flare* flare = StoredFlare();
    ASSERT_NE(flare, nullptr);
    AddFlareShader();
    Camera& camera = AddCamera(Vector3f(0, 0, -3), Camera::kRenderPathForward, ColorRGBAf(0, 0, 0, 1));
    Add<FlareLayer>(*camera.GetGameObject());
    Light& sun = AddLight(Light::kDirectional, Vector3f(0, 5, 5), ColorRGBAf(1, 1, 1, 1), 1.0f, 1.0f);
    Quaternionf towardsCamera;
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(0, 0, -1), Vector3f(0, 1, 0), towardsCamera));
    sun.GetGameObject()->GetTransform()->SetRotation(towardsCamera);
    sun.m_Flare.m_InstanceID = flare->GetInstanceID();
    sun.SetupFlare();
    ASSERT_NE(sun.GetFlareHandle(), -1);

    RenderFrame();
    const Pixel seen = At(ReadTarget(), kSize / 2 + 6, kSize / 2 + 6);
    EXPECT_GT(seen[0], 200) << Describe(seen);

    Quaternionf away;
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(0, 0, 1), Vector3f(0, 1, 0), away));
    sun.GetGameObject()->GetTransform()->SetRotation(away);
    sun.SetupFlare();
    RenderFrame();
    const Pixel behind = At(ReadTarget(), kSize / 2 + 6, kSize / 2 + 6);
    EXPECT_TRUE(Near(behind, {0, 0, 0, 255}, 0)) << Describe(behind);
}
} // namespace
