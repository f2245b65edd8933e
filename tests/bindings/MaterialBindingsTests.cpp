#include "Runtime/Mono/ScriptingPropertyName.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/materials/Shader.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "tests/Runtime/graphics/support/GLESTestContext.h"
#include "tests/Runtime/graphics/support/GLESTestDrawing.h"
#include "tests/bindings/MaterialBindingsFixture.h"

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace
{
int PropertyID(const char* name)
{
    return Prismal::FastPropertyName(name).index;
}

int NumberAsNoSuchProperty(const char*)
{
    return PropertyID("_NoSuchProperty");
}

class MaterialBindings : public MaterialBindingsFixture
{
protected:
    void SetUp() override
    {
        MaterialBindingsFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AddShader(TintShaderText("Test/Tinted"));
        AddShader(TintShaderText("Test/Transparent", {R"(Tags { "Queue" = "Transparent" })"}));
        AddShader(TintShaderText("Transparent/Diffuse"));
    }
};

TEST_F(MaterialBindings, ShadersAreFoundByTheirNameAndByTheOldNameOfACurrentOne)
{
    EXPECT_EQ(Call("MaterialScenarios", "FindShaders"), "Test/Tinted | Transparent/Diffuse | True | True");
}

TEST_F(MaterialBindings, PropertiesWrittenByNameOrIDReadBackAndReachTheEngineMaterial)
{
    MonoObject* wrapper = Invoke("MaterialScenarios", "Tinted");
    Material* material = EngineObject<Material>(wrapper);
    ASSERT_NE(material, nullptr);
    ASSERT_NE(material->GetShader(), nullptr);
    EXPECT_STREQ(material->GetShader()->GetName(), "Test/Tinted");

    // Defaults of the shader, then: a colour by name and by ID, a vector kept
    // as a colour, a float, and the main texture's offset and scale.
    EXPECT_EQ(Call("MaterialScenarios", "WriteAndReadBack", {wrapper}),
              "Test/Tinted | (1, 1, 1, 1) | 0.5 | True | False | 0 | (0.25, 0.5, 0.75, 1) | (1, 0, 0, 0.5) | "
              "(1, 2, 3, 4) | 0.125 | 0.125 | (0.5, 0.25) | True | False");

    const ColorRGBAf tint = material->GetColor(PropertyID("_Color"));
    EXPECT_EQ((std::array<float, 4>{tint.r, tint.g, tint.b, tint.a}), (std::array<float, 4>{1, 0, 0, 0.5f}));
    const Prismal::PropertySheet& sheet = material->GetProperties();
    const Vector4f extra = sheet.GetVectors().at(PropertyID("_Extra"));
    EXPECT_EQ((std::array<float, 4>{extra.x, extra.y, extra.z, extra.w}), (std::array<float, 4>{1, 2, 3, 4}));
    // Scale then offset, as the shader reads them.
    const Vector4f placement = sheet.GetVectors().at(PropertyID("_MainTex_ST"));
    EXPECT_EQ((std::array<float, 4>{placement.x, placement.y, placement.z, placement.w}),
              (std::array<float, 4>{2, 3, 0.5f, 0.25f}));
    int count = 0;
    const float* moved = sheet.GetArray(PropertyID("_Moved"), &count);
    ASSERT_NE(moved, nullptr);
    ASSERT_EQ(count, 16);
    // Column-major: the translation of m03 is the thirteenth float.
    EXPECT_EQ(moved[12], 5.0f);
    EXPECT_EQ(moved[0], 1.0f);
}

TEST_F(MaterialBindings, TheRenderQueueIsTheShadersUntilScriptsSetOne)
{
    EXPECT_EQ(Call("MaterialScenarios", "RenderQueues"), "3000 | 2500");
    MonoObject* wrapper = Invoke("MaterialScenarios", "Tinted");
    Material* material = EngineObject<Material>(wrapper);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetCustomRenderQueue(), -1);
    EXPECT_EQ(Call("MaterialScenarios", "SwapShaders", {wrapper}), "Test/Transparent | 3000");
    EXPECT_STREQ(material->GetShader()->GetName(), "Test/Transparent");
}

TEST_F(MaterialBindings, CopiesTakeTheSourcesValuesAndAMissingSourceIsOnlyLogged)
{
    EXPECT_EQ(Call("MaterialScenarios", "Copies"),
              "Source | Test/Tinted | (0, 1, 0, 1) | False | (0, 1, 0, 1) | Test/Transparent | ok | ok | "
              "System.NullReferenceException: ");
    EXPECT_EQ(LoggedContaining("Trying to copy properties from null material.").size(), 2u);
}

TEST_F(MaterialBindings, MaterialsWithoutASourceOrDestroyedRaiseTheMissingObject)
{
    std::vector<Object*> before;
    Object::FindAllDerivedObjectPointers(Material::kClassID, &before, false);
    EXPECT_EQ(Call("MaterialScenarios", "MissingObjects"),
              "System.NullReferenceException:  | System.NullReferenceException:  | System.NullReferenceException:  | "
              "System.NullReferenceException: ");
    // The one made to be destroyed is gone; the refused ones were never made.
    std::vector<Object*> after;
    Object::FindAllDerivedObjectPointers(Material::kClassID, &after, false);
    EXPECT_EQ(after.size(), before.size());
}

TEST_F(MaterialBindings, TheMainTextureIsTheMainTextureSlotAndADestroyedMaterialRaises)
{
    EXPECT_EQ(Call("MaterialScenarios", "MainTextures"),
              "True | True | True | True | True | System.NullReferenceException: ");
}

// A numbering put in place of the shader language's is asked, and the
// shader language's again once it is back.
TEST_F(MaterialBindings, WhileAnotherNumberingIsInstalled_TheMainTextureIsReadUnderItsID)
{
    MonoObject* material = Invoke("MaterialScenarios", "WithMainTexture");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(Call("MaterialScenarios", "MainTextureWidth", {material}), "3");
    const PropertyNameToID shaderNumbering = SetPropertyNameToID(&NumberAsNoSuchProperty);
    EXPECT_EQ(Call("MaterialScenarios", "MainTextureWidth", {material}), "none");
    SetPropertyNameToID(shaderNumbering);
    EXPECT_EQ(Call("MaterialScenarios", "MainTextureWidth", {material}), "3");
}

// A second start-up in one process empties the name registry: the main
// texture is then read under the ID its name has since, not the one it had.
TEST_F(MaterialBindings, AfterTheNameRegistryIsEmptied_TheMainTextureIsReadUnderTheNamesNewID)
{
    MonoObject* material = Invoke("MaterialScenarios", "WithMainTexture");
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(Call("MaterialScenarios", "MainTextureWidth", {material}), "3");
    const int before = PropertyID("_MainTex");

    Prismal::CleanupFastPropertyNames();
    // Names that take the IDs the old ones had.
    for (const char* name : {"_Shifted0", "_Shifted1", "_Shifted2", "_Shifted3"})
        (void)PropertyID(name);
    ASSERT_NE(PropertyID("_MainTex"), before);

    // The texture stays under the old ID, which no name has now.
    EXPECT_EQ(Call("MaterialScenarios", "MainTextureWidth", {material}), "none");
}

TEST_F(MaterialBindings, GlobalValuesReachTheGlobalSheetAndTheLevelOfDetailReselectsSubshaders)
{
    Shader* layered = AddShader(TintShaderText("Test/Layered", {"LOD 300", "LOD 100"}));
    ASSERT_EQ(layered->GetActiveSubShaderIndex(), 0);
    const int previousLOD = Shader::GetGlobalMaximumLOD();

    Call("MaterialScenarios", "SetGlobals");
    const int scriptLOD = Shader::GetGlobalMaximumLOD();
    const int activeSubShader = layered->GetActiveSubShaderIndex();
    // The level is process-wide: later tests start from the one before.
    Shader::SetGlobalMaximumLOD(previousLOD);
    EXPECT_EQ(scriptLOD, 150);
    EXPECT_EQ(activeSubShader, 1);

    const Prismal::PropertySheet* globals = Prismal::GetGlobalProperties();
    ASSERT_NE(globals, nullptr);
    // Colours go in as they are: no conversion to linear space, no clamping.
    const Vector4f tint = globals->GetVectors().at(PropertyID("_GlobalTint"));
    EXPECT_EQ((std::array<float, 4>{tint.x, tint.y, tint.z, tint.w}), (std::array<float, 4>{0.5f, 0.25f, 2, 1}));
    const Vector4f fog = globals->GetVectors().at(PropertyID("_GlobalFog"));
    EXPECT_EQ((std::array<float, 4>{fog.x, fog.y, fog.z, fog.w}), (std::array<float, 4>{1, 2, 3, 4}));
    EXPECT_EQ(globals->GetFloats().at(PropertyID("_GlobalCut")), 0.75f);
}

using Pixel = std::array<int, 3>;

// A material that scripts made, drawn on the context's device over a 2 x 2
// target, each pixel at the centre of one texel of a 2 x 2 texture.
class MaterialDrawing : public MaterialBindings
{
protected:
    void SetUp() override
    {
        MaterialBindings::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        m_Target = std::make_unique<GLESTestTarget>(2, 2);
        ASSERT_TRUE(m_Target->IsComplete());
        Device().SetViewport(0, 0, 2, 2);
    }
    void TearDown() override
    {
        m_Target.reset();
        MaterialBindings::TearDown();
    }

    // The four pixels, bottom row first, after a quad over the target drawn with the material's pass.
    std::array<Pixel, 4> Draw(Material& material)
    {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        std::array<Pixel, 4> pixels{};
        if (material.SetPass(0, 0) == nullptr)
        {
            ADD_FAILURE() << "the material's pass did not apply";
            return pixels;
        }
        if (!DrawViewportQuad(Device()))
            return pixels;
        for (int i = 0; i < 4; ++i)
        {
            unsigned char pixel[4] = {};
            glReadPixels(i % 2, i / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
            pixels[size_t(i)] = {pixel[0], pixel[1], pixel[2]};
        }
        return pixels;
    }

    std::unique_ptr<GLESTestTarget> m_Target;
};

TEST_F(MaterialDrawing, TheTextureAndTintScriptsGiveAMaterialShowInItsPixels)
{
    MonoObject* wrapper = Invoke("MaterialScenarios", "TexturedMaterial");
    Material* material = EngineObject<Material>(wrapper);
    ASSERT_NE(material, nullptr);
    auto* texture = static_cast<Texture2D*>(material->GetTexture(PropertyID("_MainTex")));
    ASSERT_NE(texture, nullptr);
    EXPECT_TRUE(texture->IsUploaded());
    // Exact texels wherever the sample lands.
    texture->SetFilterMode(0);

    // Magenta keeps red and blue: red, green, blue, white become red, black, blue, magenta.
    EXPECT_EQ(Draw(*material),
              (std::array<Pixel, 4>{Pixel{255, 0, 0}, Pixel{0, 0, 0}, Pixel{0, 0, 255}, Pixel{255, 0, 255}}));
    // Half a texture to the right, repeating, and a green tint: green, red, white, blue, tinted.
    EXPECT_EQ(Call("MaterialScenarios", "Retint", {wrapper}), "2 | (0.5, 0)");
    EXPECT_EQ(Draw(*material),
              (std::array<Pixel, 4>{Pixel{0, 255, 0}, Pixel{0, 0, 0}, Pixel{0, 255, 0}, Pixel{0, 0, 0}}));
}
} // namespace
