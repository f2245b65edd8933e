/*
 * Checks lights from their raw settings to what the device and the shaders receive. Tests write
 * member fields directly, then CheckConsistency corrects them and Precalc derives texture, matrix
 * kind, keyword and colour, in that order; SetColor refreshes the derived state by itself. The
 * setup calls push that state into built-in shader parameters, global keywords and the global
 * property sheet, or into a device that records vertex lights. Other tests cover the serialized
 * layout, the manager's list and the cached position. Textures, property sheet and colour space
 * are global, so the fixture and a scoped guard install and remove them.
 */
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/Prismal.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Cubemap.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/Texture3D.h"
#include "Runtime/graphics/device/LightAttenuation.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/Rendering/LightingTestFixture.h"
#include "tests/Runtime/Rendering/RenderingTestDevice.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
// The linear colour space in force while it lives: player settings that ask
// for it, on a device that allows it.
class LinearColorSpace
{
public:
    LinearColorSpace()
    {
        // The class has to be registered before Produce can create an object from its class ID.
        PlayerSettings::ClassRegistrationStub();
        Object::RegisterAllClasses();
        SetManagerInSlot(ManagerContext::kPlayerSettings,
                         Object::Produce(PlayerSettings::kClassID, 0, kMemBaseObject, ObjectCreationMode::CreateDefault));
        ColorSpaceSource source;
        // Neither callback captures anything, so they hold no reference to this constructor's
        // locals.
        source.playerSettingsColorSpace = [] { return kLinearColorSpace; };
        source.linearRenderingSupported = [] { return true; };
        SetColorSpaceSource(source);
    }
    // Puts back a default source and empties the slot, so that tests run later do not inherit
    // linear colour.
    ~LinearColorSpace()
    {
        SetColorSpaceSource(ColorSpaceSource());
        SetManagerInSlot(ManagerContext::kPlayerSettings, nullptr);
    }
    // A copy would undo the global settings in its own destructor while the first guard still
    // counts on them.
    LinearColorSpace(const LinearColorSpace&) = delete;
    LinearColorSpace& operator=(const LinearColorSpace&) = delete;
};

// Textures a light may take: a 64 x 64 and a 64 x 32 2D texture and a cube
// map, the built-in attenuation texture, and the global property sheet.
class LightTests : public LightingFixture
{
protected:
    // The order matters: the base fixture comes first, the texture classes are registered before
    // any texture is created, and the attenuation texture is looked up only after the built-in
    // textures exist.
    void SetUp() override
    {
        LightingFixture::SetUp();
        Texture::ClassRegistrationStub();
        Texture2D::ClassRegistrationStub();
        Cubemap::ClassRegistrationStub();
        Texture3D::ClassRegistrationStub();
        Object::RegisterAllClasses();
        square = NewTexture(64, 64);
        wide = NewTexture(64, 32);
        auto* cubemap = NewObject<Cubemap>();
        // Six images, one for each cube face, where NewTexture passes 1.
        EXPECT_TRUE(cubemap->InitTextureData(64, 64, RGBA32, 0, 6, 0));
        cube = cubemap->GetInstanceID();
        InitializeBuiltinTextures();
        // 0 stands for "no texture" here; the test that depends on this ID asserts that it is not
        // 0.
        attenuation = GetLightAttenuationTexture() != nullptr ? GetLightAttenuationTexture()->GetInstanceID() : 0;
        Prismal::InitPrismal();
    }
    // Undoes SetUp in reverse order, with the base fixture last.
    void TearDown() override
    {
        Prismal::CleanupPrismal();
        ForgetBuiltinTextures();
        LightingFixture::TearDown();
    }

    // Returns the instance ID because that is what a light's cookie reference is set from. The
    // check is an EXPECT since gtest's ASSERT macros need a function returning void.
    SInt32 NewTexture(int width, int height)
    {
        auto* texture = NewObject<Texture2D>();
        EXPECT_TRUE(texture->InitTextureData(width, height, RGBA32, 0, 1, 0));
        return texture->GetInstanceID();
    }

    static SInt32 GlobalLightTexture()
    {
        // A function-local static is looked up on the first call, which comes after SetUp has run
        // InitPrismal; at namespace scope the lookup would run before that.
        static const int kLightTexture0 = Prismal::FastPropertyName("_LightTexture0").index;
        const Prismal::TexEnv* env = Prismal::GetGlobalProperties()->GetTexEnv(kLightTexture0);
        // A missing entry and an entry without a texture both give 0.
        return env != nullptr && env->GetTexture() != nullptr ? env->GetTexture()->GetInstanceID() : 0;
    }

    SInt32 square = 0, wide = 0, cube = 0, attenuation = 0;
};

// Keeps the records in call order, so lights[n] belongs to the n-th SetLight call, counted from 0,
// whatever light index was passed.
class RecordingLightDevice final : public TestGfxDevice
{
public:
    void SetLight(int index, const GfxVertexLight& light) override { lights.emplace_back(index, light); }
    void DisableLights(int firstIndex) override { disabledFrom = firstIndex; }
    std::vector<std::pair<int, GfxVertexLight>> lights;
    int disabledFrom = -1;
};
} // namespace

TEST_F(LightTests, CheckConsistency_ClampsSettings)
{
    struct Case
    {
        float spotAngle, range, bias, softness, fade;
        float expectAngle, expectRange, expectBias, expectSoftness, expectFade;
    };
    // Five inputs, then the five values expected from them. The first row falls below the lower
    // limits (angle 0 becomes 1, fade 0 becomes 0.1), the second exceeds the upper ones (angle 200
    // becomes 179, bias 20 becomes 10) except for its range, and the third must pass unchanged.
    const Case cases[] = {
        {0.0f, -3.0f, -1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 0.1f},
        {200.0f, 5.0f, 20.0f, 9.0f, 6.0f, 179.0f, 5.0f, 10.0f, 8.0f, 5.0f},
        {45.0f, 2.0f, 0.5f, 2.0f, 1.0f, 45.0f, 2.0f, 0.5f, 2.0f, 1.0f},
    };
    for (const Case& c : cases)
    {
        Light* light = NewObject<Light>();
        light->Reset();
        light->m_SpotAngle = c.spotAngle;
        light->m_Range = c.range;
        light->m_Shadows.m_Bias = c.bias;
        light->m_Shadows.m_Softness = c.softness;
        light->m_Shadows.m_SoftnessFade = c.fade;
        // The same negative size goes into every row, so its expected result, 0, is not in the
        // table.
        light->m_CookieSize = -1.0f;
        light->CheckConsistency();
        EXPECT_EQ(light->m_SpotAngle, c.expectAngle);
        EXPECT_EQ(light->m_Range, c.expectRange);
        EXPECT_EQ(light->m_Shadows.m_Bias, c.expectBias);
        EXPECT_EQ(light->m_Shadows.m_Softness, c.expectSoftness);
        EXPECT_EQ(light->m_Shadows.m_SoftnessFade, c.expectFade);
        EXPECT_EQ(light->m_CookieSize, 0.0f);
    }
}

TEST_F(LightTests, IsValidToRender_NeedsRangeAndAngle)
{
    Light* light = NewObject<Light>();
    light->Reset();
    // CheckConsistency raises this to 0, and a range of 0 is what makes the light invalid.
    light->m_Range = -1.0f;
    light->CheckConsistency();
    EXPECT_FALSE(light->IsValidToRender());
    light->m_Type = Light::kSpot;
    light->m_Range = 5.0f;
    // Set without another CheckConsistency, which would raise the angle to 1. With the range at 5,
    // the tiny angle alone makes the spot light invalid.
    light->m_SpotAngle = 0.0005f;
    EXPECT_FALSE(light->IsValidToRender());
    light->m_Type = Light::kDirectional;
    // The angle is still 0.0005 as well, so this shows that a directional light depends on neither
    // value.
    light->m_Range = 0.0f;
    EXPECT_TRUE(light->IsValidToRender());
}

TEST_F(LightTests, CheckConsistency_DropsCookiesOfTheWrongKind)
{
    LogCapture log;
    struct Case
    {
        int type;
        SInt32 cookie;
        SInt32 expected;
        int errors;
    };
    // A point light keeps only the cube map, the other two types only 2D textures. A texture of
    // the wrong dimension is dropped silently; the non-square one is dropped with an error for a
    // spot light, yet kept by a directional light.
    const Case cases[] = {
        {Light::kPoint, square, 0, 0}, {Light::kPoint, cube, cube, 0}, {Light::kDirectional, cube, 0, 0},
        {Light::kSpot, wide, 0, 1},    {Light::kSpot, square, square, 0}, {Light::kDirectional, wide, wide, 0},
    };
    for (const Case& c : cases)
    {
        // The count covers everything captured so far, so an earlier row's error would otherwise
        // be counted again.
        log.Clear();
        Light* light = NewObject<Light>();
        light->Reset();
        light->m_Type = c.type;
        light->m_Cookie.m_InstanceID = c.cookie;
        light->CheckConsistency();
        EXPECT_EQ(light->m_Cookie.m_InstanceID, c.expected) << "type " << c.type << " cookie " << c.cookie;
        EXPECT_EQ(log.CountOf("Spotlight cookies must be square (width and height must be equal)"), c.errors);
    }
}

TEST_F(LightTests, Precalc_ChoosesTextureMatrixKindAndKeyword)
{
    struct Case
    {
        int type;
        SInt32 cookie;
        SInt32 texture;
        int kind;
        int keyword;
    };
    // If the ID were 0, the first row could not tell the attenuation texture from no texture, so
    // the test stops here.
    ASSERT_NE(attenuation, 0);
    const Case cases[] = {
        {Light::kPoint, 0, attenuation, Light::kMatrixPoint, 3},
        {Light::kPoint, cube, cube, Light::kMatrixPoint, 4},
        {Light::kDirectional, 0, 0, Light::kMatrixDirectional, 1},
        {Light::kDirectional, square, square, Light::kMatrixDirectionalCookie, 2},
        // Without render settings there is no default spot cookie.
        {Light::kSpot, 0, 0, Light::kMatrixSpot, 0},
        {Light::kSpot, square, square, Light::kMatrixSpot, 0},
    };
    for (const Case& c : cases)
    {
        Light* light = NewObject<Light>();
        light->Reset();
        light->m_Type = c.type;
        light->m_Cookie.m_InstanceID = c.cookie;
        light->CheckConsistency();
        light->Precalc();
        EXPECT_EQ(light->GetLightTextureID(), c.texture);
        EXPECT_EQ(light->GetMatrixKind(), c.kind);
        EXPECT_EQ(light->GetKeywordIndex(), c.keyword);
    }
    // A point light whose 2D cookie was dropped uses the attenuation texture.
    Light* light = NewObject<Light>();
    // No type is set below, so this case relies on Reset leaving a point light.
    light->Reset();
    light->m_Cookie.m_InstanceID = square;
    light->CheckConsistency();
    light->Precalc();
    EXPECT_EQ(light->GetLightTextureID(), attenuation);
    EXPECT_EQ(light->GetKeywordIndex(), ShaderKeywords::GetKeywordIndex("POINT"));
}

TEST_F(LightTests, Precalc_LinearisesColourAndAppliesIntensity)
{
    // Must be alive before SetColor, which computes the final colour in the colour space then in
    // force.
    LinearColorSpace linear;
    Light* light = NewObject<Light>();
    light->Reset();
    light->m_Intensity = 2.0f;
    light->SetColor(ColorRGBAf(0.5f, 0.02f, 1.0f, 0.5f));
    // Intensity multiplies the linearised value: 0.5 becomes 0.214041 and then doubles. Scaling
    // first would give 1.0. Green, 0.02, lies on the straight part of the sRGB curve, hence the
    // division by 12.92. Alpha is not linearised: 0.5 * 2 = 1.
    EXPECT_NEAR(light->GetFinalColor().r, 0.214041f * 2.0f, 2e-6f);
    EXPECT_NEAR(light->GetFinalColor().g, 0.02f / 12.92f * 2.0f, 1e-7f);
    EXPECT_FLOAT_EQ(light->GetFinalColor().b, 2.0f);
    EXPECT_FLOAT_EQ(light->GetFinalColor().a, 1.0f);
    // The cotangent and inverse cosine of 15 degrees, half of the 30 degree spot angle that Reset
    // leaves.
    EXPECT_NEAR(light->GetSpotCotangent(), 3.73205066f, 1e-5f);
    EXPECT_NEAR(light->GetSpotInverseCosine(), 1.03527617f, 1e-6f);
}

TEST_F(LightTests, Attenuation_FollowsTheCurve)
{
    // The curve is 1 / (1 + 25x), so 0.64 gives 1 / 17. Beyond 0.64 it is also faded linearly to 0
    // at x = 1: 0.82 lies halfway, which explains the factor 0.5.
    const struct
    {
        float x, expected;
    } cases[] = {{0.0f, 1.0f}, {0.64f, 1.0f / 17.0f}, {1.0f, 0.0f}, {1.5f, 0.0f}, {0.82f, 0.5f / (1 + 25 * 0.82f)}};
    for (const auto& c : cases)
        EXPECT_NEAR(ComputeLightAttenuation(c.x), c.expected, 1e-5f) << c.x;
    Light* light = NewObject<Light>();
    light->Reset();
    light->m_Range = 5.0f;
    // Squared distance 25 is exactly at range 5, where the quadratic factor is 25 / 25 = 1, giving
    // 1 / (1 + 25). Unlike ComputeLightAttenuation, this function does not fade to 0 at the range.
    EXPECT_FLOAT_EQ(light->GetAttenuationForSqrDistance(25.0f), 1.0f / 26.0f);
    EXPECT_FLOAT_EQ(QuadAttenuationFromRange(5.0f), 1.0f);
}

TEST_F(LightTests, TypeTree_ListsTheStoredFieldsInOrder)
{
    Light* light = NewObject<Light>();
    light->Reset();
    TypeTree tree;
    GenerateTypeTree(*light, tree, 0);
    EXPECT_EQ(tree.version, 3);
    std::vector<std::string> fields;
    // Skips the children listed before the light's own fields, which start at m_Type. Only direct
    // children are visited, so the m_Type inside m_Shadows cannot be mistaken for it.
    bool after = false;
    for (const TypeTree& child : tree.children)
    {
        if (child.name == "m_Type")
            after = true;
        // The mask keeps three flag bits, 0x800000, 0x200000 and 0x800, and ignores the others.
        // For example, m_Color's 2099200 is 0x200000 + 0x800.
        if (after)
            fields.push_back(child.name + ":" + child.type + ":" + std::to_string(child.metaFlags & 0xA00800));
    }
    EXPECT_EQ(fields, (std::vector<std::string>{"m_Type:int:2048", "m_Color:ColorRGBA:2099200", "m_Intensity:float:0",
                                                "m_Range:float:2048", "m_SpotAngle:float:2048", "m_CookieSize:float:0",
                                                "m_Shadows:ShadowSettings:0", "m_Cookie:PPtr<Texture>:0",
                                                "m_DrawHalo:bool:2048", "m_ActuallyLightmapped:bool:8388608",
                                                "m_Flare:PPtr<Flare>:0", "m_RenderMode:int:0",
                                                "m_CullingMask:BitField:0", "m_Lightmapping:int:0"}));
    const TypeTree* shadows = tree.FindChildByPath("m_Shadows");
    // Stops the test before the loop below would dereference a null pointer.
    ASSERT_NE(shadows, nullptr);
    std::vector<std::string> shadowFields;
    for (const TypeTree& child : shadows->children)
        shadowFields.push_back(child.name + ":" + child.type);
    EXPECT_EQ(shadowFields, (std::vector<std::string>{"m_Type:int", "m_Resolution:int", "m_Strength:float",
                                                      "m_Bias:float", "m_Softness:float", "m_SoftnessFade:float"}));
}

TEST_F(LightTests, BinaryForm_RoundTripsTheSettings)
{
    Light* light = NewObject<Light>();
    light->Reset();
    light->m_Type = Light::kSpot;
    light->m_Color = ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f);
    light->m_SpotAngle = 60.0f;
    light->m_Shadows.m_Type = 2;
    light->m_Shadows.m_Resolution = 3;
    light->m_DrawHalo = true;
    light->m_ActuallyLightmapped = true;
    light->m_RenderMode = Light::kRenderImportant;
    light->m_CullingMask.m_Bits = 0x30;
    light->m_Lightmapping = Light::kLightmappingBakedOnly;
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*light, bytes, 0);
    Light* copy = NewObject<Light>();
    // Gives the copy default settings first, so a field that is not transferred shows up as a
    // default, such as a spot angle of 30 instead of 60.
    copy->Reset();
    ReadObjectFromArray(*copy, bytes, 0);
    EXPECT_EQ(copy->m_Type, Light::kSpot);
    EXPECT_EQ(copy->m_Color, light->m_Color);
    EXPECT_EQ(copy->m_SpotAngle, 60.0f);
    EXPECT_EQ(copy->m_Shadows.m_Type, 2);
    EXPECT_EQ(copy->m_Shadows.m_Resolution, 3);
    EXPECT_TRUE(copy->m_DrawHalo);
    EXPECT_TRUE(copy->m_ActuallyLightmapped);
    EXPECT_EQ(copy->m_RenderMode, Light::kRenderImportant);
    EXPECT_EQ(copy->m_CullingMask.m_Bits, 0x30u);
    EXPECT_EQ(copy->m_Lightmapping, Light::kLightmappingBakedOnly);
}

TEST_F(LightTests, ShaderState_LightPropsKeywordAndMatrix)
{
    RenderingTestDevice device;
    Light* directional = NewLight(Light::kDirectional);
    directional->m_Intensity = 0.5f;
    // The intensity was written directly, so the cached colour is stale until this call.
    directional->Precalc();
    // With every bit set beforehand, the test can see both that the light's own keyword group is
    // cleared down to one bit and that the bits above it are preserved.
    SetGlobalShaderKeywords(~ShaderKeywordSet(0));
    directional->SetupForwardAddLight(device, 0.5f);
    // A reference, so the checks after the point light's setup read the new values through it.
    const BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    // Intensity 0.5 times the argument 0.5, on a white light; the fourth component is scaled in
    // the same way.
    EXPECT_EQ(values.vectors[34].x, 0.25f);
    EXPECT_EQ(values.vectors[34].w, 0.25f);
    // No light texture: "_LightTexture0" is left as it was.
    EXPECT_EQ(GlobalLightTexture(), 0);
    // Bits 0-4 hold only the light's keyword; the others stay.
    EXPECT_EQ(GetGlobalShaderKeywords() & 0x1F, ShaderKeywordSet(1) << 1);
    EXPECT_EQ(GetGlobalShaderKeywords() >> 5, ~ShaderKeywordSet(0) >> 5);
    // An unrotated light shines along +z: the direction towards it is -z.
    EXPECT_EQ(values.vectors[33].z, -1.0f);
    // w is 0 for a direction and 1 for a position, as the point light shows below.
    EXPECT_EQ(values.vectors[33].w, 0.0f);

    Light* point = NewLight(Light::kPoint, Vector3f(1, 2, 3));
    point->m_Range = 4.0f;
    point->Precalc();
    point->SetupForwardAddLight(device, 1.0f);
    EXPECT_EQ(GlobalLightTexture(), attenuation);
    EXPECT_EQ(values.vectors[33].x, 1.0f);
    EXPECT_EQ(values.vectors[33].w, 1.0f);
    // The light matrix maps a world point one range away to distance 1.
    const Vector3f mapped = values.matrices[14].MultiplyPoint3(Vector3f(5, 2, 3));
    // The offset from the light is (4, 0, 0), and dividing by the range 4 gives (1, 0, 0).
    EXPECT_FLOAT_EQ(mapped.x, 1.0f);
    EXPECT_FLOAT_EQ(mapped.y, 0.0f);
}

TEST_F(LightTests, VertexLight_RecordPerTypeAndFade)
{
    RecordingLightDevice device;
    Light* spot = NewLight(Light::kSpot, Vector3f(1, 2, 3));
    spot->m_Range = 5.0f;
    spot->m_SpotAngle = 40.0f;
    spot->Precalc();
    spot->SetupVertexLight(device, 2, 0.5f);
    ASSERT_EQ(device.lights.size(), 1u);
    // Refers into the device's vector, which may reallocate when another light is recorded, so it
    // must not be used after the next SetupVertexLight call.
    const GfxVertexLight& record = device.lights[0].second;
    EXPECT_EQ(device.lights[0].first, 2);
    EXPECT_EQ(record.type, Light::kSpot);
    EXPECT_EQ(record.position.x, 1.0f);
    EXPECT_EQ(record.position.w, 1.0f);
    // This is the direction in which the light shines, not the direction towards it that the
    // forward path stores.
    EXPECT_EQ(record.spotDirection.z, 1.0f);
    EXPECT_EQ(record.spotDirection.w, 0.0f);
    EXPECT_EQ(record.spotAngle, 40.0f);
    EXPECT_FLOAT_EQ(record.quadAtten, 1.0f);
    // The fade scales the colour but leaves w at 1, whereas the forward path scales all four
    // components.
    EXPECT_EQ(record.color.x, 0.5f);
    EXPECT_EQ(record.color.w, 1.0f);

    Light* directional = NewLight(Light::kDirectional);
    directional->SetupVertexLight(device, 0, 1.0f);
    EXPECT_EQ(device.lights[1].second.position.w, 0.0f);
    // A light that is not a spot is recorded with angle -1, and a directional one has no distance
    // falloff.
    EXPECT_EQ(device.lights[1].second.spotAngle, -1.0f);
    EXPECT_EQ(device.lights[1].second.quadAtten, 0.0f);

    // A colour change refreshes the cached record.
    directional->SetColor(ColorRGBAf(0, 1, 0, 1));
    // No Precalc is called in between: SetColor alone has to update what is sent.
    directional->SetupVertexLight(device, 0, 1.0f);
    EXPECT_EQ(device.lights[2].second.color.x, 0.0f);
    EXPECT_EQ(device.lights[2].second.color.y, 1.0f);
}

TEST_F(LightTests, Manager_ListsEnabledLightsInOrder)
{
    Light* a = NewLight(Light::kDirectional);
    Light* b = NewLight(Light::kPoint);
    Light* c = NewLight(Light::kDirectional);
    c->m_CullingMask.m_Bits = 1u << 4;
    LightManager& manager = GetLightManager();
    // The array holds the list's lights in the list's order, after every change.
    auto listed = [&] {
        // Follows the links from First through Next and compares the result with the array, so
        // each call checks that the two forms and the count agree.
        std::vector<Light*> walked;
        for (Light* light = manager.First(); light != nullptr; light = manager.Next(light))
            walked.push_back(light);
        EXPECT_EQ(manager.GetLights(), walked);
        EXPECT_EQ(manager.GetLightCount(), int(walked.size()));
        return walked;
    };
    EXPECT_EQ(listed(), (std::vector<Light*>{a, b, c}));

    std::vector<Light*> found;
    // The third argument is a layer, tested as a bit of the culling mask. Light c has only bit 4,
    // so layer 4 finds a and c but layer 3 only a; b is left out for its type.
    manager.FindLightsOfType(found, Light::kDirectional, 4);
    EXPECT_EQ(found, (std::vector<Light*>{a, c}));
    found.clear();
    manager.FindLightsOfType(found, Light::kDirectional, 3);
    EXPECT_EQ(found, (std::vector<Light*>{a}));
    found.clear();
    // The mask has bits 0 to 31, so layer 32 must match nothing, not even the light that the other
    // layers found.
    manager.FindLightsOfType(found, Light::kDirectional, 32);
    EXPECT_TRUE(found.empty());

    a->SetEnabled(false);
    EXPECT_EQ(listed(), (std::vector<Light*>{b, c}));
    // Enabling again appends at the tail; the earlier place is not restored.
    a->SetEnabled(true);
    EXPECT_EQ(listed(), (std::vector<Light*>{b, c, a}));
    // Adding a listed light again moves it to the tail; removing one that is
    // not listed changes nothing.
    manager.AddLight(b);
    EXPECT_EQ(listed(), (std::vector<Light*>{c, a, b}));
    // Disabling already unlinks c, so the explicit removal that follows meets a light that is no
    // longer listed.
    c->SetEnabled(false);
    manager.RemoveLight(c);
    EXPECT_EQ(listed(), (std::vector<Light*>{a, b}));
    c->SetEnabled(true);
    EXPECT_EQ(listed(), (std::vector<Light*>{a, b, c}));
    // Destruction unlinks a light that is still listed.
    Light* loose = NewObject<Light>();
    // Listed by hand, without being enabled through a game object, so that its deletion is what
    // has to unlink it. A link left behind would point at freed memory on the next walk.
    manager.AddLight(loose);
    EXPECT_EQ(listed(), (std::vector<Light*>{a, b, c, loose}));
    DeleteObjectLocked(loose);
    EXPECT_EQ(listed(), (std::vector<Light*>{a, b, c}));
    // Deactivating the game object takes its light off the list without a SetEnabled call.
    b->GetGameObject()->SetActive(false);
    EXPECT_EQ(listed(), (std::vector<Light*>{a, c}));
}

TEST_F(LightTests, TransformChange_RefreshesTheCachedPosition)
{
    Light* light = NewLight(Light::kPoint, Vector3f(1, 0, 0));
    // Reading the position before the move ensures that a cached value exists which could go
    // stale.
    EXPECT_EQ(light->GetWorldPosition(), Vector3f(1, 0, 0));
    // Nothing is called on the light itself, so the transform change has to reach it for the next
    // read to be right.
    light->GetGameObject()->GetTransform()->SetPosition(Vector3f(0, 5, 0));
    EXPECT_EQ(light->GetWorldPosition(), Vector3f(0, 5, 0));
}
