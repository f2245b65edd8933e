/*
 * Checks how a property sheet stores shader values and how lookups fall back when it lacks a
 * fitting one. A lookup tries the built-ins, the sheet and the global sheet and ends at a default,
 * so it still gives a usable pointer and reports the source separately. Texture entries add two
 * derived vectors, scale with offset and texel size, and register their environment with the
 * texture through the hooks. The fixture supplies an initialised library, those hooks and an empty
 * sheet.
 */
#include "FakeTexture.h"

#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Prismal;

namespace
{
int Id(const char* name)
{
    return FastPropertyName().Init(name);
}

class PropertySheetTests : public testing::Test
{
protected:
    void SetUp() override
    {
        InitPrismal();
        global = GetGlobalProperties();
        ASSERT_NE(global, nullptr);
    }

    // Declared before the sheet, and so destroyed after it: the sheet's environments unregister
    // from their textures through these hooks.
    FakeTextureHooks hooks;
    // Owned by the library and valid only between init and cleanup.
    PropertySheet* global = nullptr;
    PropertySheet sheet;
};

std::vector<float> Floats(int count, float start)
{
    std::vector<float> values(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        values[static_cast<size_t>(i)] = start + static_cast<float>(i);
    return values;
}
}

TEST_F(PropertySheetTests, SetFloatArray_ShrinkOverwritesInPlace_GrowMovesToTheEnd)
{
    const int id = Id("_ArrayGrowth");
    sheet.SetFloatArray(id, 16, Floats(16, 0.0f).data());
    sheet.SetFloatArray(id, 8, Floats(8, 100.0f).data());
    EXPECT_EQ(sheet.GetPoolSize(), 16u);
    int count = 0;
    const float* values = sheet.GetArray(id, &count);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(values[7], 107.0f);

    sheet.SetFloatArray(id, 16, Floats(16, 200.0f).data());
    // The array now counts as 8 long, so 16 values do not fit although its old block had 16
    // places. They go to the end of the pool: offset 16, size 16 + 16 = 32.
    EXPECT_EQ(sheet.GetPoolSize(), 32u);
    EXPECT_EQ(sheet.GetArrays().at(id).offset, 16);
    EXPECT_EQ(sheet.GetArray(id, &count)[15], 215.0f);
    EXPECT_EQ(count, 16);
}

TEST_F(PropertySheetTests, FindArrayValue_TooShortForAMatrix_FallsThroughToIdentity)
{
    const int id = Id("_ShortArray");
    sheet.SetFloatArray(id, 8, Floats(8, 1.0f).data());
    int count = 0;
    int source = -1;
    // A matrix needs 16 floats and the sheet holds 8, so the sheet is passed over. Nothing global
    // is set yet, and the identity matrix answers with its own count of 16.
    const float* matrix = sheet.FindArrayValue(id, 16, &count, &source);
    EXPECT_EQ(source, kSourceDefault);
    EXPECT_EQ(count, 16);
    EXPECT_EQ(matrix, PropertySheet::GetIdentityMatrix().m_Data);

    const float* four = sheet.FindArrayValue(id, 4, &count, &source);
    EXPECT_EQ(source, kSourceSheet);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(four[0], 1.0f);

    // More than a matrix asked for: whatever is stored answers.
    sheet.FindArrayValue(id, 20, &count, &source);
    EXPECT_EQ(source, kSourceSheet);
    EXPECT_EQ(count, 8);

    global->SetFloatArray(id, 16, Floats(16, 50.0f).data());
    EXPECT_EQ(sheet.FindArrayValue(id, 16, &count, &source)[0], 50.0f);
    EXPECT_EQ(source, kSourceGlobalSheet);
}

TEST_F(PropertySheetTests, Lookups_ReportTheirSource)
{
    const int own = Id("_OwnValue");
    const int shared = Id("_SharedGlobalValue");
    const int missing = Id("_MissingEverywhere");
    sheet.SetFloat(own, 2.5f);
    // Floats and vectors are stored apart, so one ID can have both.
    sheet.SetVectorXYZW(own, 1, 2, 3, 4);
    global->SetFloat(shared, 7.0f);
    global->SetVector(shared, Vector4f(5, 6, 7, 8));
    BuiltinShaderParamValues& builtins = GetBuiltinShaderParamValues();
    // Slot 63 is _Time, whose ID is 0x4000003F. Read as a float, a vector gives its x, here 9.
    builtins.vectors[63] = Vector4f(9, 10, 11, 12);

    struct Case
    {
        int id;
        float floatValue;
        float vectorW;
        int source;
    };
    const Case cases[] = {
        {own, 2.5f, 4.0f, kSourceSheet},
        {shared, 7.0f, 8.0f, kSourceGlobalSheet},
        {Id("_Time"), 9.0f, 12.0f, kSourceBuiltin},
        {-1, 0.0f, 0.0f, kSourceUnsetName},
        {missing, 0.0f, 0.0f, kSourceDefault},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(FastPropertyName::GetName(c.id));
        int source = -1;
        EXPECT_EQ(*sheet.FindFloatValue(c.id, &source), c.floatValue);
        EXPECT_EQ(source, c.source);
        EXPECT_EQ(sheet.FindVectorValue(c.id, &source)->w, c.vectorW);
        EXPECT_EQ(source, c.source);
    }
}

TEST_F(PropertySheetTests, SetVectorComponent_CreatesAMissingVectorAsZero)
{
    const int id = Id("_ComponentVector");
    sheet.SetVectorComponent(id, 2, 5.0f);
    EXPECT_EQ(sheet.GetVectors().at(id), Vector4f(0, 0, 5, 0));
    // Components run from 0 to 3; 4 is ignored and leaves the vector as it was.
    sheet.SetVectorComponent(id, 4, 1.0f);
    EXPECT_EQ(sheet.GetVectors().at(id), Vector4f(0, 0, 5, 0));
}

TEST_F(PropertySheetTests, TextureProperty_GetsDerivedVectors_BuiltinTexelSizeGoesToTheDevice)
{
    const int mainTex = Id("_MainTex");
    // Assigning null still creates the entry and its vectors, with scale 1, offset 0 and a texel
    // size of all ones.
    sheet.SetTexture(mainTex, nullptr);
    EXPECT_EQ(sheet.GetVectors().at(Id("_MainTex_ST")), Vector4f(1, 1, 0, 0));
    EXPECT_EQ(sheet.GetVectors().at(Id("_MainTex_TexelSize")), Vector4f(1, 1, 1, 1));

    // "white_TexelSize" is one of the device's vectors, so it is not a sheet entry.
    const int white = Id("white");
    Texture texture(11, kTexDim2D, 8, 4);
    sheet.SetTexture(white, &texture);
    EXPECT_EQ(sheet.GetVectors().count(Id("white_TexelSize")), 0u);
    // 1/8, 1/4, 8 and 4 for the 8 by 4 texture, written to vector 85, the slot in
    // white_TexelSize's ID 0x40000055. The entry points at that slot rather than at a copy.
    EXPECT_EQ(GetBuiltinShaderParamValues().vectors[85], Vector4f(0.125f, 0.25f, 8, 4));
    EXPECT_EQ(sheet.GetTextureEntry(white)->texelSizeValue, &GetBuiltinShaderParamValues().vectors[85]);
}

TEST_F(PropertySheetTests, SetTexture_AssignsHandleSizesAndScaleOffset)
{
    const int id = Id("_DetailTex");
    Texture texture(42, kTexDim2D, 64, 32);
    texture.info.uvScaleX = 0.5f;
    // Scale and offset are set before there is a texture and must survive its assignment.
    sheet.SetTextureScale(id, 2.0f, 3.0f);
    sheet.SetTextureOffset(id, 0.25f, 0.5f);
    TexEnv* env = sheet.SetTexture(id, &texture);
    EXPECT_EQ(env->GetTextureID(), 42);
    EXPECT_EQ(env->GetBindID(), 42);
    EXPECT_EQ(env->GetTexture(), &texture);
    ASSERT_EQ(texture.users.size(), 1u);
    // The texture's own uvScaleX multiplies the x scale: 2 * 0.5 = 1. The y scale of 3 and the
    // offset stay as set.
    EXPECT_EQ(*sheet.GetTextureEntry(id)->scaleOffsetValue, Vector4f(1.0f, 3.0f, 0.25f, 0.5f));
    EXPECT_EQ(*sheet.GetTextureEntry(id)->texelSizeValue, Vector4f(1.0f / 64, 1.0f / 32, 64, 32));

    sheet.SetTexture(id, nullptr);
    EXPECT_EQ(env->GetTexture(), nullptr);
    EXPECT_TRUE(texture.users.empty());
    EXPECT_EQ(*sheet.GetTextureEntry(id)->texelSizeValue, Vector4f(1, 1, 1, 1));
}

TEST_F(PropertySheetTests, SetTexture_DimensionMismatch_LogsBothMessagesAndStillAssigns)
{
    const int id = Id("_CubeProperty");
    sheet.GetOrCreateTexEnv(id).texEnv->SetDimensions(kTexDimCube, kTexDimCube);
    Texture texture(5, kTexDim2D);
    LogCapture log;
    TexEnv* env = sheet.SetTexture(id, &texture);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "Error assigning 2D texture to cubemap texture property: Dimensions must match",
                                  "Error assigning 2D texture to cubemap texture property '_CubeProperty': Dimensions "
                                  "must match"}));
    // The mismatch is only reported: the environment takes the texture's ID and its 2D dimension
    // in place of the cube.
    EXPECT_EQ(env->GetTextureID(), 5);
    EXPECT_EQ(env->GetDimension(), kTexDim2D);
}

TEST_F(PropertySheetTests, FindTexEnv_UnknownCube_GivesTheDefaultCubeEnvironment)
{
    int source = -1;
    TexEnv* env = sheet.FindTexEnv(Id("_NoSuchCube"), kTexDimCube, &source);
    EXPECT_EQ(source, kSourceDefault);
    EXPECT_EQ(env, &GetDefaultTexEnv(kTexDimCube));
    EXPECT_EQ(env->GetDimension(), kTexDimCube);
}

TEST_F(PropertySheetTests, FindTexEnv_SearchesBuiltinsThenSheetThenGlobal)
{
    const int id = Id("_SearchedTex");
    Texture own(1), shared(2), builtinWhite(3);
    int source = -1;

    global->SetTexture(id, &shared);
    EXPECT_EQ(sheet.FindTexEnv(id, kTexDim2D, &source)->GetTextureID(), 2);
    EXPECT_EQ(source, kSourceGlobalSheet);

    // An entry of the sheet without a texture does not fit: the global one answers.
    TexEnv* entry = sheet.GetOrCreateTexEnv(id).texEnv;
    EXPECT_EQ(sheet.FindTexEnv(id, kTexDim2D, &source)->GetTextureID(), 2);
    EXPECT_EQ(source, kSourceGlobalSheet);

    sheet.SetTexture(id, &own);
    EXPECT_EQ(sheet.FindTexEnv(id, kTexDim2D, &source), entry);
    EXPECT_EQ(source, kSourceSheet);
    // Asked as a cube, the 2D textures do not fit.
    sheet.FindTexEnv(id, kTexDimCube, &source);
    EXPECT_EQ(source, kSourceDefault);

    // The ID of white is 0xC0000000, texture kind with slot 0, hence texEnvs[0].
    TexEnv& builtin = GetBuiltinShaderParamValues().texEnvs[0];
    builtin.SetTexture(&builtinWhite, nullptr, -1);
    EXPECT_EQ(sheet.FindTexEnv(Id("white"), kTexDimAny, &source), &builtin);
    EXPECT_EQ(source, kSourceBuiltin);
    int dimension = 0, texGen = 0;
    sheet.FindTexEnvDimAndTexGen(Id("white"), &dimension, &texGen);
    EXPECT_EQ(dimension, kTexDim2D);
    EXPECT_EQ(texGen, kTexGenNone);
    // The built-in table outlives the test, so slot 0 is emptied for the tests that follow.
    builtin.SetTexture(nullptr, nullptr, -1);
}

TEST_F(PropertySheetTests, FindTexEnv_BuiltinIDsOfOtherKinds_NeverReadPastTheTextureTable)
{
    int source = -1;
    // _glesFogParams is vector slot 117; the texture table has 14 slots.
    EXPECT_EQ(sheet.FindTexEnv(Id("_glesFogParams"), kTexDim2D, &source), &GetDefaultTexEnv(kTexDim2D));
    EXPECT_EQ(source, kSourceDefault);
    int count = 0;
    EXPECT_EQ(sheet.FindArrayValue(Id("_glesFogParams"), 16, &count, &source),
              PropertySheet::GetIdentityMatrix().m_Data);
    EXPECT_EQ(source, kSourceDefault);
    int dimension = 0, texGen = 0;
    sheet.FindTexEnvDimAndTexGen(Id("_glesFogParams"), &dimension, &texGen);
    // -1 means that no environment was found; the 0 set before shows that the call wrote it.
    EXPECT_EQ(dimension, -1);
}

TEST_F(PropertySheetTests, CopiedSheet_OwnsCopiesOfTheDerivedVectors)
{
    const int id = Id("_CopiedTex");
    Texture texture(9);
    Material material;
    // Sheets are reference counted and start at 1, so they live on the heap and a single Release
    // below destroys each.
    auto* source = new PropertySheet();
    source->SetOwner(&material);
    source->SetTexture(id, &texture);
    source->SetTextureScale(id, 4.0f, 2.0f);
    source->SetFloat(Id("_CopiedFloat"), 3.0f);
    source->AddColorProperty(Id("_CopiedColor"));

    auto* copy = new PropertySheet(*source);
    EXPECT_EQ(copy->GetOwner(), nullptr);
    EXPECT_EQ(copy->GetRefCount(), 1);
    EXPECT_TRUE(copy->IsColorProperty(Id("_CopiedColor")));
    PropertySheet::TextureEntry* entry = copy->GetTextureEntry(id);
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->scaleOffsetValue, source->GetTextureEntry(id)->scaleOffsetValue);
    EXPECT_EQ(*entry->scaleOffsetValue, Vector4f(4, 2, 0, 0));
    EXPECT_EQ(entry->texEnv->GetOwner(), copy);
    EXPECT_EQ(entry->texEnv->GetScaleOffsetValue(), entry->scaleOffsetValue);
    EXPECT_EQ(texture.users.size(), 2u);

    // Removing the source's environment moves the last user, the copy's, from index 1 to 0. Its
    // stored index has to follow, or its own removal below would use a wrong place.
    source->Release();
    EXPECT_EQ(texture.users.size(), 1u);
    // The copy's environment writes its own vector, not the released sheet's.
    entry->texEnv->SetTexelScale(0.5f, 1.0f);
    // 4 * 0.5 = 2 for x and 2 * 1 = 2 for y.
    EXPECT_EQ(*entry->scaleOffsetValue, Vector4f(2, 2, 0, 0));
    copy->Release();
    EXPECT_TRUE(texture.users.empty());
}

TEST_F(PropertySheetTests, DestroyedTexture_ClearsItsEnvironments)
{
    const int id = Id("_DyingTex");
    // On the heap, so the texture can die while the sheet still refers to it. ~Texture sets the
    // texture of its users to null, without which the later SetTexture would unregister from a
    // dead object.
    auto texture = std::make_unique<Texture>(13);
    TexEnv* env = sheet.SetTexture(id, texture.get());
    texture.reset();
    EXPECT_EQ(env->GetTexture(), nullptr);
    // The environment has nothing left to unregister from.
    sheet.SetTexture(id, nullptr);
}

TEST_F(PropertySheetTests, MemoryUsage_CountsEveryEntry)
{
    EXPECT_EQ(sheet.GetMemoryUsage(), 172);
    sheet.SetFloat(Id("_UsageFloat"), 1.0f);
    sheet.SetVectorXYZW(Id("_UsageVector"), 0, 0, 0, 0);
    sheet.SetFloatArray(Id("_UsageArray"), 4, Floats(4, 0.0f).data());
    sheet.AddColorProperty(Id("_UsageVector"));
    sheet.SetTexture(Id("_UsageTex"), nullptr); // one texture and its two vectors
    // 172 for the empty sheet, 8 for the float, 20 for each of three vectors (one set here, two
    // from the texture), 12 for the array plus its four floats, 8 for the colour mark and 16 for
    // the texture: 292.
    EXPECT_EQ(sheet.GetMemoryUsage(), 172 + 8 + 3 * 20 + 12 + 4 * 4 + 8 + 16);
}

TEST_F(PropertySheetTests, FindBufferValue_SkipsZeroHandles)
{
    int source = -1;
    // The lookup gives a pointer to 0, not a null pointer; the source tells a missing value from
    // an unset name.
    EXPECT_EQ(*sheet.FindBufferValue(Id("_NoBuffer"), &source), 0);
    EXPECT_EQ(source, kSourceDefault);
    EXPECT_EQ(*sheet.FindBufferValue(-1, &source), 0);
    EXPECT_EQ(source, kSourceUnsetName);
}
