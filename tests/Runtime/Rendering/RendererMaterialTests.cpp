/*
 * Tests how per-renderer overrides reach rendering state. The material tests fill a
 * MaterialPropertyBlock, attach it to a stub renderer and call ApplyCustomPropertiesToMaterial,
 * then read the material back to see which values arrived. Both build their shaders from the same
 * property text, so the declared defaults (0.5 for _Cutoff, 7 for _Unread) show that nothing was
 * written. The LOD fade test instead checks process-wide keywords and the device's per-draw
 * vector, so it has to save and restore the global keyword set.
 */
#include "Runtime/Rendering/BaseRenderer.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/device/ChannelAssigns.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "tests/Runtime/Rendering/RenderingTestDevice.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
int PropertyID(const char* name)
{
    return Prismal::FastPropertyName(name).index;
}

// A renderer that only carries custom properties.
class PropertyRenderer final : public BaseRenderer
{
public:
    PropertyRenderer() : BaseRenderer(1) {}
    void Render(int, const ChannelAssigns&) override {}
    void UpdateTransformInfo() override {}
    int GetLayer() const override { return 0; }
    int GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int) const override { return PPtr<Material>(); }
};

// The base fixture is set up before the world starts and torn down after it stops, so the world
// runs entirely inside the object model's lifetime.
class RendererMaterialTests : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        ObjectModelFixture::SetUp();
        world.Start(device);
    }
    void TearDown() override
    {
        world.Stop();
        ObjectModelFixture::TearDown();
    }

    // Declared before world, so it is destroyed after it; world is started with a reference to
    // this device.
    FakeShaderDevice device;
    MaterialWorld world;
};

// The pass reads _Tint and _Cutoff through its state and _Spin through a
// texture stage; _Unread is declared but read by no pass.
const char* const kReadingProperties =
    R"(_Tint ("Tint", Color) = (1, 1, 1, 1) _Cutoff ("Cutoff", Float) = 0.5 _Unread ("Unread", Float) = 7 _MainTex ("Base", 2D) = "white" {})";
const char* const kReadingPass =
    R"(Color [_Tint] AlphaTest Greater [_Cutoff] SetTexture [_MainTex] { Matrix [_Spin] combine texture })";

std::string ReadingShader()
{
    return std::string("Shader \"Reading\" { Properties { ") + kReadingProperties + " } SubShader { Pass { " +
           kReadingPass + " } } }";
}

TEST_F(RendererMaterialTests, CustomProperties_ReachTheMaterialOnlyForNamesTheSubshaderReads)
{
    Shader* shader = world.NewShader(ReadingShader());
    ASSERT_NE(shader->GetRuntimeShader(), nullptr) << MaterialWorld::TakeConsole();
    Material* material = world.New<Material>();
    material->SetShader(shader);

    MaterialPropertyBlock block;
    const float tint[4] = {0.25f, 0.5f, 0.75f, 0.5f};
    Matrix4x4f spin;
    spin.SetTranslate(Vector3f(3, 4, 5));
    block.AddVector(PropertyID("_Tint"), tint);
    // Differs from the declared default of 7, so the later check for 7 proves this value was
    // dropped.
    block.AddFloat(PropertyID("_Unread"), 4.0f);
    block.AddFloat(PropertyID("_Cutoff"), 0.125f);
    // _Spin is missing from the Properties block; being read by the pass's texture stage is enough
    // for it to be applied.
    block.AddMatrix(PropertyID("_Spin"), spin.GetPtr());
    // Two floats under a read name: a shape no material setter takes.
    const float pair[2] = {9.0f, 9.0f};
    // Added after the valid 0.125 under the same name, so the check for 0.125 also shows that this
    // entry did not replace it.
    block.AddProperty(PropertyID("_Cutoff"), pair, 1, 2, 1);
    PropertyRenderer renderer;
    renderer.SetCustomProperties(&block);

    ApplyCustomPropertiesToMaterial(renderer, material, shader, 0);
    EXPECT_EQ(material->GetColor(PropertyID("_Tint")), ColorRGBAf(0.25f, 0.5f, 0.75f, 0.5f));
    EXPECT_EQ(material->GetFloat(PropertyID("_Cutoff")), 0.125f);
    EXPECT_EQ(material->GetFloat(PropertyID("_Unread")), 7.0f);
    int count = 0;
    // The matrix is stored as 16 floats in column order, so the translation (3, 4, 5) sits at
    // indices 12, 13 and 14.
    const float* matrix = material->GetProperties().GetArray(PropertyID("_Spin"), &count);
    ASSERT_NE(matrix, nullptr);
    ASSERT_EQ(count, 16);
    EXPECT_EQ(matrix[12], 3.0f);
    EXPECT_EQ(matrix[14], 5.0f);
}

TEST_F(RendererMaterialTests, CustomProperties_ChangeNothingWithoutAReadingSubshader)
{
    Shader* reading = world.NewShader(ReadingShader());
    Shader* plain = world.NewShader(std::string("Shader \"Plain\" { Properties { ") + kReadingProperties +
                                    " } SubShader { Pass { Cull Off } } }");
    // Without a usable runtime shader, the "passes reading nothing" case would no longer test what
    // its passes read.
    ASSERT_NE(plain->GetRuntimeShader(), nullptr) << MaterialWorld::TakeConsole();
    Material* material = world.New<Material>();
    material->SetShader(reading);
    MaterialPropertyBlock block;
    block.AddFloat(PropertyID("_Cutoff"), 0.125f);
    PropertyRenderer renderer;
    renderer.SetCustomProperties(&block);

    // The reading shader has a single subshader, so index 1 is the first one out of range.
    const struct
    {
        const char* name;
        Shader* shader;
        int subShader;
    } cases[] = {{"no shader", nullptr, 0},
                 {"subshader past the end", reading, 1},
                 {"negative", reading, -1},
                 {"passes reading nothing", plain, 0}};
    // A null material has no result to check; the call only has to return.
    ApplyCustomPropertiesToMaterial(renderer, nullptr, reading, 0);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ApplyCustomPropertiesToMaterial(renderer, material, c.shader, c.subShader);
        EXPECT_EQ(material->GetFloat(PropertyID("_Cutoff")), 0.5f);
    }
    // The shader and subshader are now ones that would accept 0.125, so only the detached block
    // keeps _Cutoff at 0.5.
    renderer.SetCustomProperties(nullptr);
    ApplyCustomPropertiesToMaterial(renderer, material, reading, 0);
    EXPECT_EQ(material->GetFloat(PropertyID("_Cutoff")), 0.5f);
}

TEST(RendererLODFadeTests, LODFade_SwitchesTheGlobalKeywordOffOnlyAtNoFade)
{
    RenderingTestDevice renderingDevice;
    const int keyword = ShaderKeywords::GetKeywordIndex("ENABLE_LOD_FADE");
    // The index is used as a shift count below, so it must be a real keyword.
    ASSERT_LT(keyword, kNoShaderKeyword);
    const ShaderKeywordSet saved = GetGlobalShaderKeywords();
    // Picks a bit other than the tested one: bit 1 if the keyword is 0, otherwise bit 0.
    const ShaderKeywordSet other = ShaderKeywordSet(1) << (keyword == 0 ? 1 : 0);
    SetGlobalShaderKeywords(other);
    // The keyword is off only at 0.999; even 1.0 turns it on. The order makes it switch both ways,
    // since each call starts from the state the previous one left.
    const struct
    {
        float fade;
        bool on;
    } cases[] = {{0.998f, true}, {0.999f, false}, {1.0f, true}, {0.0f, true}, {0.999f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fade);
        SetupLODFade(renderingDevice, c.fade, 0.5f);
        EXPECT_EQ(IsShaderKeywordEnabled(GetGlobalShaderKeywords(), keyword), c.on);
        // The other keywords stay as they were.
        EXPECT_EQ(GetGlobalShaderKeywords() & other, other);
        const Vector4f perDraw = renderingDevice.GetBuiltinParamValues().perDrawVector;
        EXPECT_EQ(perDraw.z, c.fade);
        EXPECT_EQ(perDraw.w, 0.5f);
    }
    // The checks in the loop do not end the test on failure, so this restore still runs and later
    // tests see the original keywords.
    SetGlobalShaderKeywords(saved);
}
} // namespace
