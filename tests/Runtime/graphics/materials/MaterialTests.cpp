/*
 * Tests materials on a fake device, so nothing here needs GL. A material holds its values twice:
 * in saved maps, which are serialized, and in a runtime sheet, which BuildProperties makes from
 * the shader's defaults and the saved maps. Most tests change one side and look at the other, or
 * follow both through copying, instantiation, a change of shader and a round trip through bytes.
 * Others cover keywords, the render queue, the render state key, the error shader and the layout
 * of the type trees.
 */
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/shaderruntime/RuntimeShader.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/BinaryReadTransfer.h"
#include "Runtime/serialize/BinaryWriteTransfer.h"
#include "Runtime/serialize/BlockMemoryCacheWriter.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/Runtime/graphics/shaderruntime/FakeShaderDevice.h"
#include "tests/support/ByteBlocks.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// Read through a plain function pointer, so it cannot be a fixture member. SetUp puts it back to
// gamma because its value outlives a test.
int s_MaterialColorSpace = kGammaColorSpace;
int MaterialColorSpace()
{
    return s_MaterialColorSpace;
}
bool MaterialLinearSupported()
{
    return true;
}

// The property's index for a name. The same text gives the same index, so tests can look it up
// afresh wherever they need it.
int Name(const char* name)
{
    return Prismal::FastPropertyName(name).index;
}

// One property of each kind a material saves: a colour, a float and a texture. The values differ
// from zero so that a default can be told from a missing entry.
const char* const kTintedProperties =
    R"(_Color ("Tint", Color) = (1, 0.5, 0.25, 1) _Cutoff ("Cutoff", Float) = 0.5 _MainTex ("Base", 2D) = "white" {})";

// The world refers to the fake device between Start and Stop, so the device is a member of the
// same fixture and outlives that span.
class MaterialTest : public ObjectModelFixture
{
protected:
    void SetUp() override
    {
        ObjectModelFixture::SetUp();
        world.Start(device);
        ColorSpaceSource source;
        source.playerSettingsColorSpace = &MaterialColorSpace;
        source.linearRenderingSupported = &MaterialLinearSupported;
        SetColorSpaceSource(source);
        s_MaterialColorSpace = kGammaColorSpace;
        // The colour space is known once player settings exist; any object stands in for them.
        SetManagerInSlot(ManagerContext::kPlayerSettings, world.New<ScriptMapper>());
    }
    void TearDown() override
    {
        // world.Stop deletes all live objects, the one standing in for the player settings
        // included, so the slot is emptied first.
        SetManagerInSlot(ManagerContext::kPlayerSettings, nullptr);
        SetColorSpaceSource(ColorSpaceSource());
        world.Stop();
        ObjectModelFixture::TearDown();
    }

    Shader* Tinted() { return world.NewShader(FakeProgramShader("Tinted", kTintedProperties, "")); }

    FakeShaderDevice device;
    MaterialWorld world;
};

} // namespace

// The saved maps are keyed by SavedPropertyName, while the material's getters take the bare index.
// The test checks the defaults from both sides.
TEST_F(MaterialTest, NewMaterial_SavesTheShaderDefaultsOfEveryKind)
{
    Shader* shader = Tinted();
    ASSERT_TRUE(shader->IsSupported());
    Material* material = Material::CreateMaterial(shader, 0);
    EXPECT_STREQ(material->GetName(), "Tinted");
    const NexilPropertySheet& saved = material->GetSavedProperties();
    ASSERT_EQ(saved.m_Floats.count(SavedPropertyName(Name("_Cutoff"))), 1u);
    EXPECT_EQ(saved.m_Floats.at(SavedPropertyName(Name("_Cutoff"))), 0.5f);
    ASSERT_EQ(saved.m_Colors.count(SavedPropertyName(Name("_Color"))), 1u);
    EXPECT_EQ(saved.m_Colors.at(SavedPropertyName(Name("_Color"))).g, 0.5f);
    // The texture's derived vectors are not saved as colours.
    EXPECT_EQ(saved.m_Colors.count(SavedPropertyName(Name("_MainTex_ST"))), 0u);
    ASSERT_EQ(saved.m_TexEnvs.count(SavedPropertyName(Name("_MainTex"))), 1u);
    const NexilTexEnv& slot = saved.m_TexEnvs.at(SavedPropertyName(Name("_MainTex")));
    // A texture slot starts with scale 1 and offset 0, and "white" is not stored as a texture: the
    // saved pointer is null.
    EXPECT_EQ(slot.m_Scale.x, 1.0f);
    EXPECT_EQ(slot.m_Scale.y, 1.0f);
    EXPECT_EQ(slot.m_Offset.x, 0.0f);
    EXPECT_TRUE(slot.m_Texture.IsNull());

    EXPECT_EQ(material->GetFloat(Name("_Cutoff")), 0.5f);
    // A name the material lacks reads as 0, just like a property set to 0; HasProperty is what
    // tells the two apart.
    EXPECT_EQ(material->GetFloat(Name("_Missing")), 0.0f);
    EXPECT_TRUE(material->HasProperty(Name("_MainTex")));
    EXPECT_FALSE(material->HasProperty(Name("_Missing")));
}

// _Cutoff is in the shader's properties and so has a saved entry; _Unsaved has none. Setting a
// float never adds a saved entry, so the value of _Unsaved lives in the runtime sheet alone.
TEST_F(MaterialTest, Setters_ChangeSavedEntriesOnlyWhenSavedAndTheRuntimeSheetAlways)
{
    Material* material = Material::CreateMaterial(Tinted(), 0);
    material->SetFloat(Name("_Cutoff"), 0.75f);
    material->SetFloat(Name("_Unsaved"), 3.0f);
    const NexilPropertySheet& saved = material->GetSavedProperties();
    EXPECT_EQ(saved.m_Floats.at(SavedPropertyName(Name("_Cutoff"))), 0.75f);
    EXPECT_EQ(saved.m_Floats.count(SavedPropertyName(Name("_Unsaved"))), 0u);
    EXPECT_EQ(material->GetFloat(Name("_Unsaved")), 3.0f);
    // An unsaved value is lost when the sheet is built again; the saved one stays.
    material->BuildProperties();
    EXPECT_EQ(material->GetFloat(Name("_Unsaved")), 0.0f);
    EXPECT_EQ(material->GetFloat(Name("_Cutoff")), 0.75f);

    material->SetTextureOffset(Name("_MainTex"), Vector2f{0.25f, 0.5f});
    // Component 0 is the x of the scale. The offset set on the line before must survive, as both
    // live in the same saved slot.
    material->SetTextureScaleOffsetComponent(Name("_MainTex"), 0, 2.0f);
    const NexilTexEnv& slot = saved.m_TexEnvs.at(SavedPropertyName(Name("_MainTex")));
    EXPECT_EQ(slot.m_Offset.y, 0.5f);
    EXPECT_EQ(slot.m_Scale.x, 2.0f);
    EXPECT_EQ(material->GetTextureOffset(Name("_MainTex")).x, 0.25f);
    // An unknown texture reads as offset 0.
    EXPECT_EQ(material->GetTextureOffset(Name("_Nothing")).x, 0.0f);
}

// The saved colour stays as the caller gave it and the runtime sheet holds the linear one. This
// keeps repeated rebuilds from converting a colour twice.
TEST_F(MaterialTest, LinearSpace_ColoursAreSavedAsGivenAndRenderedLinear)
{
    s_MaterialColorSpace = kLinearColorSpace;
    Material* material = Material::CreateMaterial(Tinted(), 0);
    const int color = Name("_Color");
    material->SetColor(color, ColorRGBAf{0.5f, 0.5f, 0.5f, 0.5f});
    const ColorRGBAf& saved = material->GetSavedProperties().m_Colors.at(SavedPropertyName(color));
    EXPECT_EQ(saved.r, 0.5f);
    EXPECT_EQ(saved.a, 0.5f);
    const Vector4f& runtime = material->GetProperties().GetVectors().at(color);
    // Setting a whole colour converts 0.5 to about 0.2140 in red, green and blue but leaves alpha
    // at 0.5; GetColor converts back.
    EXPECT_NEAR(runtime.x, 0.2140f, 1e-4f);
    EXPECT_EQ(runtime.w, 0.5f);
    const ColorRGBAf back = material->GetColor(color);
    EXPECT_NEAR(back.r, 0.5f, 1e-4f);
    EXPECT_EQ(back.a, 0.5f);

    // One component, alpha included, converts too.
    material->SetColorIndexed(color, 3, 0.5f);
    // Index 3 is alpha. Set on its own it goes through the curve like the others, so the sheet now
    // has 0.2140 where the saved colour has 0.5.
    EXPECT_NEAR(material->GetProperties().GetVectors().at(color).w, 0.2140f, 1e-4f);
    EXPECT_EQ(material->GetSavedProperties().m_Colors.at(SavedPropertyName(color)).a, 0.5f);

    // A rebuild converts the saved colour again.
    material->BuildProperties();
    // The result is 0.2140 again because the rebuild starts from the saved 0.5. Starting from the
    // linear value would give a darker colour.
    EXPECT_NEAR(material->GetProperties().GetVectors().at(color).x, 0.2140f, 1e-4f);
    EXPECT_EQ(material->GetColor(Name("_Absent")).a, 0.0f);
}

// A renderer's first request makes a copy that records it as the owner; asking again with that
// copy returns the copy itself.
TEST_F(MaterialTest, Instantiation_CopiesOncePerOwnerUnderTheInstanceName)
{
    Material* material = Material::CreateMaterial(Tinted(), 0);
    material->SetName("M");
    material->SetShaderKeywords({"LIGHTMAP_ON"});
    material->SetCustomRenderQueue(2450);
    // The owner is known by its instance ID, so a shader object can play the renderer here.
    Object* renderer = world.New<Shader>();

    Material* copy = Material::GetInstantiatedMaterial(material, renderer, true);
    ASSERT_NE(copy, material);
    EXPECT_STREQ(copy->GetName(), "M (Instance)");
    EXPECT_EQ(copy->GetOwner(), renderer->GetInstanceID());
    // The copy takes over shader, keywords and custom queue along with the values.
    EXPECT_EQ(copy->GetShader(), material->GetShader());
    EXPECT_EQ(copy->GetShaderKeywordSet(), material->GetShaderKeywordSet());
    EXPECT_EQ(copy->GetRenderQueue(), 2450);
    // The copy's sheet is its own.
    ASSERT_NE(copy->GetPropertiesIfBuilt(), nullptr);
    EXPECT_NE(copy->GetPropertiesIfBuilt(), material->GetPropertiesIfBuilt());
    // The sheet points back to its material, so a copied sheet must name the copy as its owner.
    EXPECT_EQ(copy->GetPropertiesIfBuilt()->GetOwner(), copy);
    // Without this rule each access would add another copy, and another "(Instance)" to the name.
    EXPECT_EQ(Material::GetInstantiatedMaterial(copy, renderer, true), copy);

    // Without an owner the shared material is its own answer.
    EXPECT_EQ(Material::GetInstantiatedMaterial(material, nullptr, true), material);
}

TEST_F(MaterialTest, RenderQueue_IsTheShadersUntilACustomQueueIsSet)
{
    Shader* shader = world.NewShader(R"(Shader "Queued" { SubShader { Tags { "Queue" = "Transparent" } Pass {
        Program "vp" { SubProgram { "ok v" } } } } })");
    Material* material = Material::CreateMaterial(shader, 0);
    EXPECT_EQ(material->GetRenderQueue(), shader->GetRuntimeShader()->renderQueue);
    // The queue named "Transparent" is 3000.
    EXPECT_EQ(material->GetRenderQueue(), 3000);
    // 0 is a custom queue like any other. Just -1 stands for none and brings back the shader's
    // 3000.
    material->SetCustomRenderQueue(0);
    EXPECT_EQ(material->GetRenderQueue(), 0);
    material->SetCustomRenderQueue(-1);
    EXPECT_EQ(material->GetRenderQueue(), 3000);
    EXPECT_EQ(material->GetTag("Queue", false, "none"), "Transparent");
    // The shader sets no RenderType tag, so the caller's fallback text is returned.
    EXPECT_EQ(material->GetTag("RenderType", true, "none"), "none");
}

// A material's keywords are merged into the global ones while its pass is being set, and must not
// stay there afterwards.
TEST_F(MaterialTest, Keywords_SetTheirBitsAndOnlyForTheDurationOfAPass)
{
    // Takes all the indices left after the built-in keywords, each under a name with its own
    // number. "FILL40" thus gets bit 40, and no index remains for a new word.
    for (int i = ShaderKeywords::kBuiltinKeywordCount; i < ShaderKeywords::kMaxKeywords; ++i)
        ShaderKeywords::GetKeywordIndex("FILL" + std::to_string(i));
    Material* material = Material::CreateMaterial(Tinted(), 0);
    // "SPOT" has bit 0 and "FILL40" bit 40. "BEYOND_THE_LIMIT" finds no free index and adds no
    // bit, so the expected set has two.
    material->SetShaderKeywords({"SPOT", "FILL40", "BEYOND_THE_LIMIT"});
    ShaderKeywordSet expected = 0;
    EnableShaderKeyword(expected, 0);
    EnableShaderKeyword(expected, 40);
    EXPECT_EQ(material->GetShaderKeywordSet(), expected);

    // Bit 5 is set globally and belongs to none of the material's keywords. Finding exactly that
    // bit after SetPass shows that nothing was added or lost.
    SetGlobalShaderKeywords(ShaderKeywordSet(1) << 5);
    EXPECT_NE(material->SetPass(0, 0), nullptr);
    EXPECT_EQ(GetGlobalShaderKeywords(), ShaderKeywordSet(1) << 5);
}

TEST_F(MaterialTest, SerializedForm_RoundTripsAndADuplicateNameKeepsTheFirstValue)
{
    Shader* shader = Tinted();
    Material* material = Material::CreateMaterial(shader, 0);
    material->SetFloat(Name("_Cutoff"), 0.25f);
    material->SetShaderKeywords({"SPOT", "MY_WORD"});
    material->SetCustomRenderQueue(1999);
    const std::vector<UInt8> bytes = StoredBytesOf(*material);

    Material* copy = world.New<Material>();
    // Reading fills the stored fields. AwakeAfterLoad has to follow before the values derived from
    // them, such as the keyword bits and the state key, are compared.
    ReadStoredBytes(*copy, bytes);
    copy->AwakeAfterLoad(kDidLoadFromDisk);
    EXPECT_EQ(copy->GetShader(), shader);
    EXPECT_EQ(copy->GetShaderKeywords(), (std::vector<std::string>{"SPOT", "MY_WORD"}));
    EXPECT_EQ(copy->GetShaderKeywordSet(), material->GetShaderKeywordSet());
    EXPECT_EQ(copy->GetCustomRenderQueue(), 1999);
    EXPECT_EQ(copy->GetFloat(Name("_Cutoff")), 0.25f);
    // Equal values give equal keys, so the copy selects the same render state as its source.
    EXPECT_EQ(copy->GetStateKey(), material->GetStateKey());

    // A float map of two entries that share a name: the first value is kept.
    const int a = Name("_DupA");
    const int b = Name("_DupB");
    // A map cannot hold one name twice, so the material is stored with two different names and its
    // bytes are changed afterwards.
    Material* twice = world.New<Material>();
    twice->GetSavedProperties().m_Floats[SavedPropertyName(a)] = 1.0f;
    twice->GetSavedProperties().m_Floats[SavedPropertyName(b)] = 2.0f;
    std::vector<UInt8> twiceBytes = StoredBytesOf(*twice);
    // Rename "_DupB" to "_DupA" in place: both names have the same length.
    const std::string from = "_DupB";
    // Finds the second name in the stored bytes. The assertion below guards the write, which would
    // otherwise go past the end if the name were absent.
    auto at = std::search(twiceBytes.begin(), twiceBytes.end(), from.begin(), from.end());
    ASSERT_NE(at, twiceBytes.end());
    // Offset 4 is the last letter of "_DupB". The length stored with the string stays right
    // because no byte is added or removed.
    at[4] = 'A';
    Material* read = world.New<Material>();
    ReadStoredBytes(*read, twiceBytes);
    // The two entries collapse into one, and the later value 2 is dropped.
    ASSERT_EQ(read->GetSavedProperties().m_Floats.size(), 1u);
    EXPECT_EQ(read->GetSavedProperties().m_Floats.at(SavedPropertyName(a)), 1.0f);
}

// The key stands for the property values that the pass's state refers to, here the two blend
// factors. A property outside them must not change it, or materials would switch state for
// nothing.
TEST_F(MaterialTest, StateKey_FollowsTheValuesTheRenderStateReads)
{
    Shader* shader = world.NewShader(FakeProgramShader(
        "Blended",
        R"(_SrcBlend ("Source", Float) = 1 _DstBlend ("Destination", Float) = 0 _Other ("Other", Float) = 0)",
        "Blend [_SrcBlend] [_DstBlend]"));
    Material* material = Material::CreateMaterial(shader, 0);
    const std::uint32_t opaque = material->GetStateKey();
    // _Other is a float like the blend factors but no state reads it.
    material->SetFloat(Name("_Other"), 5.0f);
    EXPECT_EQ(material->GetStateKey(), opaque);
    material->SetFloat(Name("_DstBlend"), 1.0f);
    const std::uint32_t additive = material->GetStateKey();
    EXPECT_NE(additive, opaque);
    // Putting the old value back gives the old key: it depends on the current values and not on
    // how many times they changed.
    material->SetFloat(Name("_DstBlend"), 0.0f);
    EXPECT_EQ(material->GetStateKey(), opaque);

    // The state the material's key selects is the one made from its values.
    material->SetFloat(Name("_DstBlend"), 1.0f);
    ASSERT_NE(material->SetPass(0, 0), nullptr);
    // The fake device remembers the blend state bound last. Its sourceState shows the factors the
    // state was made from.
    ASSERT_NE(device.boundBlend, nullptr);
    EXPECT_EQ(device.boundBlend->sourceState.dstBlend, 1);
    // The same pass is set again with factor 0, so a state kept from the call before would still
    // show 1.
    material->SetFloat(Name("_DstBlend"), 0.0f);
    ASSERT_NE(material->SetPass(0, 0), nullptr);
    EXPECT_EQ(device.boundBlend->sourceState.dstBlend, 0);
}

// The error shader is installed first, because a material created with a null shader looks to it
// as the replacement.
TEST_F(MaterialTest, WithoutShader_DrawsWithTheErrorShaderAndKeepsItsSavedValues)
{
    Shader* errorShader = world.InstallErrorShader(FakeProgramShader("Hidden/Error", "", ""));
    ASSERT_NE(errorShader, nullptr);
    Material* material = Material::CreateMaterial(nullptr, 13);
    // A null shader is not handed back to the caller: GetShader answers with the error shader,
    // which also supplies the single pass.
    EXPECT_EQ(material->GetShader(), errorShader);
    EXPECT_EQ(material->GetHideFlags(), 13);
    EXPECT_NE(material->SetPass(0, 0), nullptr);
    EXPECT_EQ(material->GetPassCount(), 1);

    Material* defaultMaterial = Material::GetDefault();
    // The default material is made once and kept, so a second request returns the same object.
    EXPECT_EQ(Material::GetDefault(), defaultMaterial);
    EXPECT_EQ(defaultMaterial->GetHideFlags(), 13);
    // No shader named "Diffuse": the error shader.
    Material* diffuse = Material::GetDefaultDiffuseMaterial();
    EXPECT_EQ(diffuse->GetShader(), errorShader);
    // The ID is noted before the deletion, since the object cannot be asked for it afterwards.
    const int diffuseID = diffuse->GetInstanceID();
    DeleteObjectLocked(diffuse);
    // Made again once the kept one is gone.
    Material* again = Material::GetDefaultDiffuseMaterial();
    EXPECT_NE(again->GetInstanceID(), diffuseID);
}

// CreateMaterialCopy takes name, shader and saved values. Keywords and the custom queue start
// afresh, unlike with GetInstantiatedMaterial, which carries them over.
TEST_F(MaterialTest, Copies_TakeTheSavedValuesButNeitherKeywordsNorQueue)
{
    Material* source = Material::CreateMaterial(Tinted(), 0);
    source->SetName("Source");
    source->SetFloat(Name("_Cutoff"), 0.125f);
    source->SetShaderKeywords({"SPOT"});
    source->SetCustomRenderQueue(2100);

    Material* copy = Material::CreateMaterialCopy(*source, 0);
    EXPECT_STREQ(copy->GetName(), "Source");
    EXPECT_EQ(copy->GetShader(), source->GetShader());
    EXPECT_EQ(copy->GetFloat(Name("_Cutoff")), 0.125f);
    EXPECT_TRUE(copy->GetShaderKeywords().empty());
    // -1 means that the queue follows the shader.
    EXPECT_EQ(copy->GetCustomRenderQueue(), -1);

    // Copying properties replaces the saved maps and the sheet; the keywords stay.
    Material* target = Material::CreateMaterial(Tinted(), 0);
    target->SetShaderKeywords({"POINT"});
    // This value is in the source's runtime sheet and not in its saved maps. Finding it in the
    // target shows that the sheet is copied as well.
    source->SetFloat(Name("_Unsaved"), 4.0f);
    target->CopyPropertiesFromMaterial(*source);
    EXPECT_EQ(target->GetFloat(Name("_Cutoff")), 0.125f);
    EXPECT_EQ(target->GetFloat(Name("_Unsaved")), 4.0f);
    EXPECT_EQ(target->GetShaderKeywords(), std::vector<std::string>{"POINT"});
    EXPECT_EQ(target->GetPropertiesIfBuilt()->GetOwner(), target);
    // The sheets are separate objects, so later changes to one material do not reach the other.
    EXPECT_NE(target->GetPropertiesIfBuilt(), source->GetPropertiesIfBuilt());

    // A null shader is stored and the sheet kept; a shader rebuilds the sheet from its defaults.
    const Prismal::PropertySheet* kept = target->GetPropertiesIfBuilt();
    target->SetShader(nullptr);
    EXPECT_EQ(target->GetPropertiesIfBuilt(), kept);
    target->SetShader(source->GetShader());
    // The copied run-time value 4 is lost in the rebuild and reads as 0, while the saved 0.125 is
    // put back over the shader's default of 0.5.
    EXPECT_EQ(target->GetFloat(Name("_Unsaved")), 0.0f);
    EXPECT_EQ(target->GetFloat(Name("_Cutoff")), 0.125f);
}

// Copying a material onto itself must leave it alone. Replacing the sheet would free the one being
// copied from, and rebuilding it would lose the 4 that was never saved.
TEST_F(MaterialTest, CopyPropertiesFromItself_KeepsItsSheetAndRunTimeValues)
{
    Material* material = Material::CreateMaterial(Tinted(), 0);
    material->SetFloat(Name("_Cutoff"), 0.25f);
    material->SetFloat(Name("_Unsaved"), 4.0f);
    const Prismal::PropertySheet* sheet = material->GetPropertiesIfBuilt();

    material->CopyPropertiesFromMaterial(*material);
    // The same address shows that the sheet was kept and not made anew with equal contents.
    EXPECT_EQ(material->GetPropertiesIfBuilt(), sheet);
    EXPECT_EQ(material->GetFloat(Name("_Unsaved")), 4.0f);
    EXPECT_EQ(material->GetFloat(Name("_Cutoff")), 0.25f);
}

// The type tree describes the stored layout, so a changed name, type, order or version here means
// that the serialized form has changed too.
TEST_F(MaterialTest, TypeTrees_NameTheStoredFieldsAndTheirVersions)
{
    // A path that is not in the tree yields "<missing>", so the comparison fails with a readable
    // text instead of going through a null pointer.
    const auto typeAt = [](const TypeTree& tree, const char* path)
    {
        const TypeTree* node = tree.FindChildByPath(path);
        return node != nullptr ? node->type : std::string("<missing>");
    };
    Material* material = Material::CreateMaterial(Tinted(), 0);
    TypeTree materialTree;
    GenerateTypeTree(*material, materialTree, 0);
    EXPECT_EQ(materialTree.version, 3);
    std::vector<std::string> fields;
    // The fields are joined as name:type in tree order, so one comparison checks names, types,
    // order and number.
    for (const TypeTree& field : materialTree.children)
        fields.push_back(field.name + ":" + field.type);
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Name:string", "m_Shader:PPtr<Shader>", "m_ShaderKeywords:vector",
                                                "m_CustomRenderQueue:int", "m_SavedProperties:NexilPropertySheet"}));
    const TypeTree* saved = materialTree.FindChildByPath("m_SavedProperties");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->version, 2);
    // In these paths a container's elements are found under Array.data, and a map's key and value
    // under first and second below that.
    const struct
    {
        const char* path;
        const char* type;
    } nodes[] = {
        {"m_ShaderKeywords.Array.data", "string"},
        {"m_SavedProperties.m_TexEnvs", "map"},
        {"m_SavedProperties.m_TexEnvs.Array.data.first", "FastPropertyName"},
        {"m_SavedProperties.m_TexEnvs.Array.data.first.name", "string"},
        {"m_SavedProperties.m_TexEnvs.Array.data.second", "NexilTexEnv"},
        {"m_SavedProperties.m_TexEnvs.Array.data.second.m_Texture", "PPtr<Texture>"},
        {"m_SavedProperties.m_TexEnvs.Array.data.second.m_Scale", "Vector2f"},
        {"m_SavedProperties.m_TexEnvs.Array.data.second.m_Offset", "Vector2f"},
        {"m_SavedProperties.m_Floats.Array.data.second", "float"},
        {"m_SavedProperties.m_Colors.Array.data.second", "ColorRGBA"},
    };
    for (const auto& node : nodes)
    {
        // Adds the path to a failure message, since all entries share one check.
        SCOPED_TRACE(node.path);
        EXPECT_EQ(typeAt(materialTree, node.path), node.type);
    }

    TypeTree shaderTree;
    GenerateTypeTree(*material->GetShader(), shaderTree, 0);
    // The vector still holds the material's fields and is used again for the shader's.
    fields.clear();
    for (const TypeTree& field : shaderTree.children)
        fields.push_back(field.name + ":" + field.type);
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Name:string", "m_Script:string", "m_PathName:string",
                                                "m_Dependencies:vector", "m_ShaderIsBaked:bool"}));
    EXPECT_EQ(typeAt(shaderTree, "m_Dependencies.Array.data"), "PPtr<Shader>");

    TypeTree mapperTree;
    GenerateTypeTree(world.Mapper(), mapperTree, 0);
    // The mapper keeps its shaders in a map from the object to its name, so the pointer is the key
    // and the string the value.
    EXPECT_EQ(typeAt(mapperTree, "m_Shaders"), "NameToObjectMap");
    EXPECT_EQ(typeAt(mapperTree, "m_Shaders.m_ObjectToName"), "map");
    EXPECT_EQ(typeAt(mapperTree, "m_Shaders.m_ObjectToName.Array.data.first"), "PPtr<Shader>");
    EXPECT_EQ(typeAt(mapperTree, "m_Shaders.m_ObjectToName.Array.data.second"), "string");
}
