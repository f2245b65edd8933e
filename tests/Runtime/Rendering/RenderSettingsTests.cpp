/*
 * Checks what the render settings send to the graphics device, to global shader properties and to
 * halos, along with their defaults, clamping and stored form. Each test works on one settings
 * object, reset to its defaults and placed in the render settings manager slot. Results are read
 * back from a recording device, from the global property sheet or from the halo manager. The
 * colour space comes from a file-wide switch that a test may flip between cases. SetUp registers
 * the classes before it initialises them, and TearDown empties the manager slots before the
 * objects go.
 */
#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/Rendering/Camera.h"
#include "Runtime/Rendering/GraphicsSettings.h"
#include "Runtime/Rendering/HaloManager.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/graphics/materials/ScriptMapper.h"
#include "Runtime/graphics/shaderruntime/ShaderRuntimeHooks.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Cubemap.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/graphics/textures/Texture3D.h"
#include "Runtime/objects/ComponentRequirements.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/GameObjectUtility.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/SerializedObjectCopy.h"
#include "Runtime/serialize/TypeTreeTransfer.h"
#include "tests/Runtime/graphics/device/TestGfxDevice.h"
#include "tests/Runtime/graphics/materials/MaterialTestSupport.h"
#include "tests/support/ObjectModelFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace
{
// Keeps the last ambient colour and the last index passed to DisableLights. An empty vector means
// no colour has arrived since it was cleared, and -1 means DisableLights was not called.
class AmbientRecordingDevice final : public TestGfxDevice
{
public:
    // Copies the four floats, so the recorded colour does not depend on the caller's array after
    // the call.
    void SetAmbient(const float color[4]) override { ambient.assign(color, color + 4); }
    void DisableLights(int firstIndex) override { disabledFrom = firstIndex; }
    std::vector<float> ambient;
    int disabledFrom = -1;
};

// Read through ColorSpaceOfTheTest whenever the colour space is asked for, so a test can flip it
// without installing a new source.
bool s_Linear = false;
int ColorSpaceOfTheTest()
{
    return s_Linear ? kLinearColorSpace : kGammaColorSpace;
}
// Answers yes in both cases, so that s_Linear alone decides the colour space.
bool LinearSupported()
{
    return true;
}

// Finds the index of a built-in vector by its shader name, and reports a name that is not one as a
// test failure.
int VectorSlot(const char* name)
{
    int slot = -1;
    EXPECT_TRUE(IsBuiltinVectorParam(name, &slot)) << name;
    return slot;
}

// The expected gamma to linear curve in three parts: a straight line up to 0.04045, the offset
// power curve below 1, and a plain power from 1 up. The last two both give 1 at 1, so they meet
// there. For example 0.5 gives about 0.214 and 2 gives about 5.28.
float Linear(float v)
{
    if (v <= 0.04045f)
        return v / 12.92f;
    if (v < 1.0f)
        return std::pow((v + 0.055f) / 1.055f, 2.4f);
    return std::pow(v, 2.4f);
}

class RenderSettingsTests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeObjectRegistry();
        RegisterSceneBaseClassCallbacks();
        Camera::ClassRegistrationStub();
        GraphicsSettings::ClassRegistrationStub();
        Light::ClassRegistrationStub();
        RenderSettings::ClassRegistrationStub();
        // The built-in textures include a cube and volumes.
        Cubemap::ClassRegistrationStub();
        Texture3D::ClassRegistrationStub();
        world.Start(device);
        // Passes read the settings' fog mode through the runtime's table, as in the player.
        Prismal::ShaderRuntimeHooks runtime = Prismal::GetShaderRuntimeHooks();
        // The table starts as a copy of the current hooks and only this entry is replaced, so the
        // others keep working.
        runtime.getGlobalFogMode = &GetActiveFogMode;
        fogLink.emplace(runtime);
        CreateMessageHandler();
        // Comes after all the registrations above, and before any object of those classes is made.
        Object::InitializeAllClasses();
        GetMessageHandler().Initialize();
        ColorSpaceSource source;
        source.playerSettingsColorSpace = &ColorSpaceOfTheTest;
        source.linearRenderingSupported = &LinearSupported;
        SetColorSpaceSource(source);
        s_Linear = false;
        // The colour space is known once player settings exist; any object stands in for them.
        SetManagerInSlot(ManagerContext::kPlayerSettings, world.New<ScriptMapper>());

        settings = world.New<RenderSettings>();
        // The tests count on these defaults, such as the halo strength of 0.5, wherever they set
        // no value of their own.
        settings->Reset();
        // SetupRenderSettingsAmbientAndFog takes no argument; it works on the settings found
        // through this slot.
        SetManagerInSlot(ManagerContext::kRenderSettings, settings);
    }
    void TearDown() override
    {
        // The slots refer to objects made through the world, so they are emptied before the world
        // stops and the classes are cleaned up.
        SetManagerInSlot(ManagerContext::kRenderSettings, nullptr);
        SetManagerInSlot(ManagerContext::kPlayerSettings, nullptr);
        // Puts a default source back, so that later tests do not ask this file's functions for the
        // colour space.
        SetColorSpaceSource(ColorSpaceSource());
        ForgetBuiltinTextures();
        fogLink.reset();
        world.Stop();
        CleanupHaloManager();
        DestroyMessageHandler();
        Object::CleanupAllClasses();
        CleanupObjectRegistry();
    }

    Vector4f DeviceVector(const char* name) const { return device.GetBuiltinParamValues().vectors[VectorSlot(name)]; }
    // Returns null both when the name has no texture property and when the property has no
    // texture, so a test for null covers both.
    static Texture* GlobalTexture(const char* name)
    {
        Prismal::TexEnv* env = Prismal::GetGlobalProperties()->GetTexEnv(Prismal::FastPropertyName(name).index);
        return env != nullptr ? env->GetTexture() : nullptr;
    }
    // Sets the fields directly and calls Precalc last, once the light has its range, its halo
    // switch and a game object to belong to.
    Light* NewLightWithHalo(int type)
    {
        const char* components[] = {"Transform", nullptr};
        GameObject* gameObject = CreateGameObject("Light", components);
        Light* light = world.New<Light>();
        light->Reset();
        light->m_Type = type;
        light->m_Range = 10.0f;
        light->m_DrawHalo = true;
        gameObject->AttachComponent(*light);
        light->Precalc();
        return light;
    }
    // Gives -1 unless there is exactly one halo, so a missing or doubled halo fails the size
    // comparison and the empty list is not indexed.
    static float HaloSize()
    {
        const std::vector<HaloEntry>& halos = GetHaloManager().GetHalos();
        return halos.size() == 1 ? halos[0].size : -1.0f;
    }

    // Members are destroyed in reverse order, so the device outlives the world that was started on
    // it.
    AmbientRecordingDevice device;
    MaterialWorld world;
    std::optional<Prismal::ShaderRuntimeLink> fogLink;
    RenderSettings* settings = nullptr;
};

TEST_F(RenderSettingsTests, FogGoesToTheDeviceVectorsAndTheActiveModeOnlyWhileOn)
{
    // start, end and density are the values expected on the device, not the input: each case
    // stores 5, 50 and 0.3. With fog off the device must still get 10000, 20000 and 0, and the
    // active mode must be 0.
    const struct
    {
        const char* name;
        bool fog;
        int mode;
        float start, end, density;
        int activeMode;
    } cases[] = {
        // Fog off replaces all three values, whatever the stored mode.
        {"off", false, kFogExp2, 10000.0f, 20000.0f, 0.0f, 0},
        // Linear fog pushes the density too.
        {"linear", true, kFogLinear, 5.0f, 50.0f, 0.3f, kFogLinear},
        {"exponential squared", true, kFogExp2, 5.0f, 50.0f, 0.3f, kFogExp2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        settings->SetFogMode(c.mode);
        settings->SetLinearFogStart(5.0f);
        settings->SetLinearFogEnd(50.0f);
        settings->SetFogDensity(0.3f);
        // Goes last because storing a value need not push it: SetLinearFogStart, for one, leaves
        // the device's vector as it was.
        settings->SetUseFog(c.fog);
        // Each scalar fills all four components of its vector.
        EXPECT_EQ(DeviceVector("nexil_FogStart"), Vector4f(c.start, c.start, c.start, c.start));
        EXPECT_EQ(DeviceVector("nexil_FogEnd"), Vector4f(c.end, c.end, c.end, c.end));
        EXPECT_EQ(DeviceVector("nexil_FogDensity"), Vector4f(c.density, c.density, c.density, c.density));
        EXPECT_EQ(GetActiveFogMode(), c.activeMode);
        // Passes without a fog mode of their own take it.
        EXPECT_EQ(Prismal::GetGlobalFogMode(), c.activeMode);
    }
}

TEST_F(RenderSettingsTests, ColoursAreLinearisedInTheLinearColourSpace_AmbientIsHalved)
{
    const ColorRGBAf ambient(0.5f, 0.04f, 2.0f, 0.8f);
    const ColorRGBAf fog(0.5f, 0.04f, 1.0f, 0.6f);
    // In gamma space the ambient colour is only halved: 0.5 gives 0.25 and 2 gives 1. In linear
    // space each colour channel is converted first and halved after, and the three ambient
    // channels take one part of the curve each: 0.5 the offset power, 0.04 the straight line, 2
    // the plain power. Alpha is not converted, so 0.8 gives 0.4 both times. Fog is converted but
    // not halved, and its alpha stays 0.6.
    const struct
    {
        bool linear;
        std::vector<float> ambient;
        Vector4f fog;
    } cases[] = {
        {false, {0.25f, 0.02f, 1.0f, 0.4f}, Vector4f(0.5f, 0.04f, 1.0f, 0.6f)},
        {true,
         {Linear(0.5f) * 0.5f, 0.04f / 12.92f * 0.5f, std::pow(2.0f, 2.4f) * 0.5f, 0.4f},
         Vector4f(Linear(0.5f), 0.04f / 12.92f, 1.0f, 0.6f)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.linear ? "linear" : "gamma");
        // Flipped before the setters and the pushes, so the whole case runs in one colour space.
        s_Linear = c.linear;
        settings->SetAmbientLight(ambient);
        settings->SetFogColor(fog);
        settings->SetupAmbient();
        settings->ApplyFog();
        ASSERT_EQ(device.ambient.size(), 4u);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(device.ambient[i], c.ambient[i], 1e-6f) << i;
        const Vector4f pushed = DeviceVector("nexil_FogColor");
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(pushed[i], c.fog[i], 1e-6f) << i;
    }
    // The defaults: (0.2, 0.2, 0.2, 1) in gamma space.
    s_Linear = false;
    settings->Reset();
    settings->SetupAmbient();
    // Half of the default 0.2 is 0.1, and half of the alpha of 1 is 0.5.
    EXPECT_EQ(device.ambient, (std::vector<float>{0.1f, 0.1f, 0.1f, 0.5f}));
    // The render loops' call reaches the loaded level's settings, fog included.
    device.ambient.clear();
    settings->SetFogMode(kFogLinear);
    settings->SetUseFog(true);
    settings->SetLinearFogStart(7.0f);
    // The start of 7 is stored but not yet pushed. The device still has the default 0, which was
    // current when fog was switched on.
    EXPECT_EQ(DeviceVector("nexil_FogStart"), Vector4f(0, 0, 0, 0));
    SetupRenderSettingsAmbientAndFog();
    EXPECT_EQ(device.ambient.size(), 4u);
    EXPECT_EQ(DeviceVector("nexil_FogStart"), Vector4f(7, 7, 7, 7));
    EXPECT_EQ(GetActiveFogMode(), kFogLinear);
}

TEST_F(RenderSettingsTests, CheckConsistencyClampsDensityAndHaloStrength)
{
    // Values outside 0 to 1 go to the nearer limit: 1.5 becomes 1 and -0.2 becomes 0, while 0.4 is
    // kept.
    const struct
    {
        float value, expected;
    } cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.4f, 0.4f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.value);
        settings->SetFogDensity(c.value);
        settings->SetHaloStrength(c.value);
        settings->SetLinearFogEnd(-5.0f);
        settings->CheckConsistency();
        EXPECT_EQ(settings->GetFogDensity(), c.expected);
        EXPECT_EQ(settings->GetHaloStrength(), c.expected);
        // A negative fog end is not clamped; it comes through the check unchanged.
        EXPECT_EQ(settings->GetLinearFogEnd(), -5.0f);
    }
}

TEST_F(RenderSettingsTests, FogFactorIsTheExponentialSquaredCurveWhateverTheMode)
{
    // The factor is 1 - exp(-(density * distance)^2). With 0.01 and 100 the product is 1, which
    // gives 1 - exp(-1). With 0.02 and -50 it is -1, and squaring drops the sign, so a negative
    // distance gives the same factor. A distance of 0 gives 0, and so does any distance with fog
    // off.
    const struct
    {
        bool fog;
        int mode;
        float density, distance, expected;
    } cases[] = {
        {true, kFogExp2, 0.01f, 100.0f, 1.0f - std::exp(-1.0f)},
        {true, kFogLinear, 0.01f, 100.0f, 1.0f - std::exp(-1.0f)},
        {true, kFogExp, 0.02f, -50.0f, 1.0f - std::exp(-1.0f)},
        {true, kFogExp2, 0.01f, 0.0f, 0.0f},
        {false, kFogExp2, 0.01f, 100.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "fog " << c.fog << " mode " << c.mode << " at " << c.distance);
        settings->SetUseFog(c.fog);
        settings->SetFogMode(c.mode);
        settings->SetFogDensity(c.density);
        EXPECT_NEAR(settings->CalcFogFactor(c.distance), c.expected, 1e-6f);
    }
    // Ties the expression used in the table to a plain number: exp(-1) is about 0.368.
    EXPECT_NEAR(1.0f - std::exp(-1.0f), 0.632f, 1e-3f);
}

TEST_F(RenderSettingsTests, AwakePublishesTheTexturesTurnsLightsOffAndRefreshesHalosUnlessLoaded)
{
    InitializeBuiltinTextures();
    NewLightWithHalo(Light::kPoint);
    // Strength 0.5 of a range-10 light.
    EXPECT_FLOAT_EQ(HaloSize(), 5.0f);

    settings->SetHaloStrength(0.25f);
    settings->AwakeAfterLoad(kDidLoadFromDisk);
    // Awakening from disk leaves the halo at 5 although the strength is now 0.25; the textures are
    // published and the lights turned off all the same.
    EXPECT_FLOAT_EQ(HaloSize(), 5.0f);
    EXPECT_EQ(device.disabledFrom, 0);
    EXPECT_EQ(GlobalTexture("_LightTextureB0"), GetLightAttenuationTexture());
    EXPECT_EQ(GlobalTexture("_HaloFalloff"), GetBuiltin64x64LookupTexture());
    // Without this, the comparison above would also pass with null on both sides.
    ASSERT_NE(GetBuiltin64x64LookupTexture(), nullptr);

    Texture2D* own = world.New<Texture2D>();
    settings->SetHaloTexture(own);
    settings->AwakeAfterLoad(kDefaultAwakeFromLoad);
    // The default awakening refreshes the halo: 0.25 times the range of 10 is 2.5. The settings'
    // own halo texture now replaces the built-in one.
    EXPECT_FLOAT_EQ(HaloSize(), 2.5f);
    EXPECT_EQ(GlobalTexture("_HaloFalloff"), own);
}

// A second start-up in one process empties the property-name registry; the
// names registered after it get other IDs, and the textures must follow them.
TEST_F(RenderSettingsTests, AfterTheNameRegistryIsEmptied_TheTexturesArePublishedUnderTheNamesNewIDs)
{
    InitializeBuiltinTextures();
    // Publishes once under the first IDs, so that an ID remembered from this call would be out of
    // date after the registry is emptied.
    settings->AwakeAfterLoad(kDefaultAwakeFromLoad);
    const int haloBefore = Prismal::FastPropertyName("_HaloFalloff").index;

    Prismal::CleanupFastPropertyNames();
    // The sheet is keyed by name ID, so its old entries must go with the names; otherwise they
    // would show up under whichever names get those IDs next.
    Prismal::ResetGlobalProperties();
    // Names that take the IDs the two textures had.
    for (const char* name : {"_Shifted0", "_Shifted1", "_Shifted2", "_Shifted3"})
        (void)Prismal::FastPropertyName(name).index;
    // Guards the test itself: if the name got its old ID back, the checks below would prove
    // nothing.
    ASSERT_NE(Prismal::FastPropertyName("_HaloFalloff").index, haloBefore);

    Texture2D* own = world.New<Texture2D>();
    settings->SetHaloTexture(own);
    settings->AwakeAfterLoad(kDefaultAwakeFromLoad);
    EXPECT_EQ(GlobalTexture("_LightTextureB0"), GetLightAttenuationTexture());
    EXPECT_EQ(GlobalTexture("_HaloFalloff"), own);
    // A texture published under a remembered ID would turn up under one of these names.
    EXPECT_EQ(GlobalTexture("_Shifted0"), nullptr);
    EXPECT_EQ(GlobalTexture("_Shifted1"), nullptr);
}

TEST_F(RenderSettingsTests, SpotCookieFallsBackToTheBuiltinSoftTextureFoundOnce)
{
    BuiltinResourceManager& resources = GetBuiltinResourceManager();
    resources.SetResourcePath(BuiltinResourceManager::kResourcePath);
    resources.SetAllowAccess(true);
    resources.RegisterResource(10001, "Soft.psd", "Texture2D");
    resources.FinishRegistration();
    ASSERT_EQ(resources.GetResources().size(), 1u);
    // Makes the texture under the instance ID that the table assigned, so the lookup by name leads
    // to an object that already exists.
    auto* soft = static_cast<Texture2D*>(Object::Produce(Texture2D::kClassID, resources.GetResources()[0].instanceID,
                                                         kMemBaseObject, ObjectCreationMode::CreateDefault));
    ASSERT_NE(soft, nullptr);

    EXPECT_EQ(settings->GetSpotCookie(), soft);
    // A spot light without a cookie of its own takes it.
    Light* spot = NewLightWithHalo(Light::kSpot);
    // The light reports the fallback by instance ID, although no cookie was set on the light
    // itself.
    EXPECT_EQ(spot->GetLightTextureID(), soft->GetInstanceID());

    // Found once: with the table gone the remembered texture still answers.
    resources.Clear();
    EXPECT_EQ(settings->GetSpotCookie(), soft);
    // The settings' own cookie comes first.
    Texture2D* own = world.New<Texture2D>();
    settings->SetSpotCookie(own);
    EXPECT_EQ(settings->GetSpotCookie(), own);
    // Clears the settings' own cookie, so that the last check goes through the fallback again.
    settings->SetSpotCookie(nullptr);
    // Once the remembered one is gone it is looked up again, here in vain.
    DestroyObjectByInstanceID(soft->GetInstanceID());
    // The table was cleared and the texture destroyed, so neither the remembered object nor a new
    // lookup can answer.
    EXPECT_EQ(settings->GetSpotCookie(), nullptr);
}

TEST_F(RenderSettingsTests, ResetRestoresTheDefaults)
{
    // Each value checked below, apart from the skybox material, is first moved off its default, so
    // a Reset that skipped one would show.
    settings->SetUseFog(true);
    settings->SetFogColor(ColorRGBAf(1, 0, 0, 1));
    settings->SetFogMode(kFogLinear);
    settings->SetFogDensity(0.5f);
    settings->SetLinearFogStart(3.0f);
    settings->SetLinearFogEnd(4.0f);
    settings->SetAmbientLight(ColorRGBAf(1, 1, 1, 1));
    settings->SetHaloStrength(0.9f);
    settings->SetFlareStrength(0.3f);
    settings->SetFlareFadeSpeed(7.0f);
    settings->Reset();
    EXPECT_FALSE(settings->GetUseFog());
    EXPECT_EQ(settings->GetFogColor(), ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(settings->GetFogMode(), kFogExp2);
    EXPECT_EQ(settings->GetFogDensity(), 0.01f);
    EXPECT_EQ(settings->GetLinearFogStart(), 0.0f);
    EXPECT_EQ(settings->GetLinearFogEnd(), 300.0f);
    EXPECT_EQ(settings->GetAmbientLight(), ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f));
    EXPECT_EQ(settings->GetSkyboxMaterial(), nullptr);
    EXPECT_EQ(settings->GetHaloStrength(), 0.5f);
    EXPECT_EQ(settings->GetFlareStrength(), 1.0f);
    EXPECT_EQ(settings->GetFlareFadeSpeed(), 3.0f);
}

TEST_F(RenderSettingsTests, StoredFormRoundTripsAndNamesItsFieldsAndFlags)
{
    Texture2D* halo = world.New<Texture2D>();
    settings->SetUseFog(true);
    settings->SetFogColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    settings->SetFogMode(kFogLinear);
    settings->SetLinearFogEnd(42.0f);
    settings->SetAmbientLight(ColorRGBAf(0.7f, 0.6f, 0.5f, 1.0f));
    settings->SetFlareFadeSpeed(9.0f);
    settings->SetHaloTexture(halo);
    dynamic_array<UInt8> bytes(kMemTempAlloc);
    WriteObjectToArray(*settings, bytes, 0);
    // One byte of fog switch and three of padding, two colours, an int,
    // six floats and three references.
    EXPECT_EQ(bytes.size(), 4u + 2 * 16 + 4 + 6 * 4 + 3 * 8);

    // A second object takes the bytes, so the values checked on it come from the stored form and
    // not from the setters above.
    auto* other = world.New<RenderSettings>();
    ReadObjectFromArray(*other, bytes, 0);
    EXPECT_TRUE(other->GetUseFog());
    EXPECT_EQ(other->GetFogColor(), ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    EXPECT_EQ(other->GetFogMode(), kFogLinear);
    EXPECT_EQ(other->GetLinearFogEnd(), 42.0f);
    EXPECT_EQ(other->GetAmbientLight(), ColorRGBAf(0.7f, 0.6f, 0.5f, 1.0f));
    EXPECT_EQ(other->GetFlareFadeSpeed(), 9.0f);

    TypeTree tree;
    GenerateTypeTree(*settings, tree, 0);
    EXPECT_EQ(tree.type, "RenderSettings");
    // Lists the fields by path with their stored type and flags. The align flag on m_Fog goes with
    // the three bytes of padding counted above.
    const struct
    {
        const char* path;
        const char* type;
        int metaFlags;
    } fields[] = {
        {"m_Fog", "bool", 0x800 | kAlignBytesFlag},
        {"m_FogColor", "ColorRGBA", 0x800},
        // A field's flags reach its children.
        {"m_FogColor.a", "float", 0x800},
        {"m_FogMode", "int", 0x800},
        {"m_FogDensity", "float", 0x800},
        {"m_LinearFogStart", "float", 0x800},
        {"m_LinearFogEnd", "float", 0x800},
        {"m_AmbientLight", "ColorRGBA", 0x800},
        {"m_SkyboxMaterial", "PPtr<Material>", 0x800},
        {"m_HaloStrength", "float", 0},
        {"m_FlareStrength", "float", 0},
        {"m_FlareFadeSpeed", "float", 0},
        {"m_HaloTexture", "PPtr<Texture2D>", 0},
        {"m_SpotCookie", "PPtr<Texture2D>", 0},
    };
    // One less than the table has rows, because m_FogColor.a is a child of m_FogColor and not a
    // field at the top level: 14 rows, 13 fields.
    ASSERT_EQ(tree.children.size(), std::size(fields) - 1);
    for (const auto& f : fields)
    {
        // Looks each field up by its path, so the order of the rows is not checked here.
        const TypeTree* node = tree.FindChildByPath(f.path);
        ASSERT_NE(node, nullptr) << f.path;
        EXPECT_EQ(node->type, f.type) << f.path;
        EXPECT_EQ(node->metaFlags, f.metaFlags) << f.path;
    }
}
} // namespace
