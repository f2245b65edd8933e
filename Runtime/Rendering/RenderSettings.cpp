/*
 * Holds a level's ambient light, fog, halo, flare, skybox and spot cookie settings and passes them
 * to the device's built-in shader values and the global shader properties. AwakeAfterLoad applies
 * fog and the global textures, while SetupRenderSettingsAmbientAndFog sends ambient and fog from
 * whichever settings are loaded. ApplyFog also records the mode in a file-wide variable, so
 * GetActiveFogMode answers without a settings object. Colours are converted only on their way to
 * the device; the members keep the values they were given.
 */
#include "Runtime/Rendering/RenderSettings.h"

#include "Runtime/Loading/BuiltinResourceManager.h"
#include "Runtime/Rendering/Light.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/Rendering/RenderLoop.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamNames.h"
#include "Runtime/ShaderLanguage/BuiltinShaderParamValues.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/Material.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/ManagerContext.h"
#include "Runtime/serialize/NameConversionTables.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Written by ApplyFog only.
int gActiveFogMode = 0;
// The built-in spot cookie once found.
PPtr<Texture2D> gBuiltinSpotCookie;

// A slot left at -1 is skipped by ApplyFog, so a missing parameter never indexes the vector array.
struct FogSlots
{
    int start = -1, end = -1, density = -1, color = -1;
};

// The lookup runs once, on the first call, and the slots are kept for the life of the process.
const FogSlots& GetFogSlots()
{
    static const FogSlots slots = []
    {
        FogSlots s;
        IsBuiltinVectorParam("nexil_FogStart", &s.start);
        IsBuiltinVectorParam("nexil_FogEnd", &s.end);
        IsBuiltinVectorParam("nexil_FogDensity", &s.density);
        IsBuiltinVectorParam("nexil_FogColor", &s.color);
        return s;
    }();
    return slots;
}

// The name is looked up on every call, never kept: a second start-up in one
// process empties the name registry, and a kept ID would then stand for
// whatever name registered first afterwards. These run when the settings
// load or change, not per frame.
void SetGlobalTexture(const char* name, Texture* texture)
{
    if (Prismal::PropertySheet* sheet = Prismal::GetGlobalProperties())
        sheet->SetTexture(Prismal::FastPropertyName(name).index, texture);
}

ColorRGBAf InColorSpace(const ColorRGBAf& color)
{
    return IsLinearColorSpace() ? GammaToLinear(color) : color;
}
} // namespace

RenderSettings::RenderSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

RenderSettings::~RenderSettings() = default;

void RenderSettings::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &RenderSettings::RegisterClass, &RenderSettings::InitializeClass,
                                   &RenderSettings::PostInitializeClass, &RenderSettings::CleanupClass);
}

void RenderSettings::InitializeClass()
{
    RegisterFieldNameConversion("RenderSettings", "m_Ambient", "m_AmbientLight");
    InitializeLightManager();
}

void RenderSettings::PostInitializeClass()
{
    if (IsGfxDevice())
        InitializeBuiltinTextures();
}

void RenderSettings::CleanupClass()
{
    CleanupLightManager();
    // These globals outlive the settings object, so they are reset here to keep a later start-up
    // from seeing the old fog mode or cookie.
    gActiveFogMode = 0;
    gBuiltinSpotCookie = PPtr<Texture2D>();
}

void RenderSettings::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    SetGlobalTexture("_LightTextureB0", GetLightAttenuationTexture());
    ApplyFog();
    ApplyHaloTexture();
    if (IsGfxDevice())
        GetGfxDevice().DisableLights(0);
    // A load from disk leaves the lights alone; any other awake sets up their halos and flares
    // again.
    if ((awakeMode & kDidLoadFromDisk) == 0)
        UpdateLights();
}

void RenderSettings::CheckConsistency()
{
    Super::CheckConsistency();
    // The argument order matters: 1.7 becomes 1 and -0.2 becomes 0, and a NaN also ends as 0,
    // because std::max returns its first argument when the comparison fails.
    m_FogDensity = std::min(1.0f, std::max(0.0f, m_FogDensity));
    m_HaloStrength = std::min(1.0f, std::max(0.0f, m_HaloStrength));
}

void RenderSettings::Reset()
{
    Super::Reset();
    m_Fog = false;
    m_FogColor = ColorRGBAf(0.5f, 0.5f, 0.5f, 1.0f);
    // Has no effect while m_Fog is false, since ApplyFog then uses mode 0.
    m_FogMode = kFogExp2;
    m_FogDensity = 0.01f;
    m_LinearFogStart = 0.0f;
    m_LinearFogEnd = 300.0f;
    m_AmbientLight = ColorRGBAf(0.2f, 0.2f, 0.2f, 1.0f);
    m_SkyboxMaterial = PPtr<Material>();
    m_HaloStrength = 0.5f;
    m_FlareStrength = 1.0f;
    m_FlareFadeSpeed = 3.0f;
    m_HaloTexture = PPtr<Texture2D>();
    m_SpotCookie = PPtr<Texture2D>();
}

void RenderSettings::SetupAmbient() const
{
    if (!IsGfxDevice())
        return;
    const ColorRGBAf c = InColorSpace(m_AmbientLight);
    // Halved after the conversion, which is not linear, so swapping the two steps would change the
    // result. In gamma space the default 0.2 is sent as 0.1.
    const float halved[4] = {c.r * 0.5f, c.g * 0.5f, c.b * 0.5f, c.a * 0.5f};
    GetGfxDevice().SetAmbient(halved);
}

void RenderSettings::ApplyFog() const
{
    const int mode = m_Fog ? m_FogMode : 0;
    // Recorded before the device test, so the active mode is right even without a device.
    gActiveFogMode = mode;
    if (!IsGfxDevice())
        return;
    BuiltinShaderParamValues& values = GetGfxDevice().GetBuiltinParamValues();
    const FogSlots& slots = GetFogSlots();
    const auto put = [&values](int slot, float v)
    {
        // The value fills all four components, so a shader may read it from any of them.
        if (slot >= 0)
            values.vectors[slot] = Vector4f(v, v, v, v);
    };
    // With fog off, a range of 10000 to 20000 and a density of 0 make fog computed from these
    // values vanish at distances below 10000. The colour is written either way.
    put(slots.start, mode != 0 ? m_LinearFogStart : 10000.0f);
    put(slots.end, mode != 0 ? m_LinearFogEnd : 20000.0f);
    put(slots.density, mode != 0 ? m_FogDensity : 0.0f);
    if (slots.color >= 0)
    {
        const ColorRGBAf c = InColorSpace(m_FogColor);
        values.vectors[slots.color] = Vector4f(c.r, c.g, c.b, c.a);
    }
}

void RenderSettings::SetUseFog(bool useFog)
{
    m_Fog = useFog;
    ApplyFog();
}

float RenderSettings::CalcFogFactor(float distance) const
{
    if (!m_Fog)
        return 0.0f;
    // Exponential-squared fog: 0 at the camera and nearing 1 far away. With density 0.01, distance
    // 100 gives 1 - exp(-1), about 0.63.
    return 1.0f - std::exp(-(m_FogDensity * m_FogDensity * distance * distance));
}

Texture2D* RenderSettings::GetSpotCookie() const
{
    if (Texture2D* own = m_SpotCookie)
        return own;
    Texture2D* builtin = gBuiltinSpotCookie;
    // Reached on the first use, or when the kept pointer no longer resolves. A failed lookup
    // stores null, so the next call tries again.
    if (builtin == nullptr)
    {
        builtin = static_cast<Texture2D*>(GetBuiltinResourceManager().GetResource(Texture2D::kClassID, "Soft.psd"));
        gBuiltinSpotCookie = builtin;
    }
    return builtin;
}

void RenderSettings::ApplyHaloTexture() const
{
    Texture2D* texture = m_HaloTexture;
    SetGlobalTexture("_HaloFalloff", texture != nullptr ? texture : GetBuiltin64x64LookupTexture());
}

void RenderSettings::UpdateLights()
{
    std::vector<int32_t> ids;
    // Collects IDs rather than pointers; each is resolved at its turn, so a light gone by then is
    // skipped.
    Object::FindAllDerivedObjects(Light::kClassID, &ids, false);
    for (int32_t id : ids)
    {
        if (Light* light = PPtr<Light>(id))
        {
            light->SetupHalo();
            light->SetupFlare();
        }
    }
}

Material* RenderSettings::GetSkyboxMaterial() const
{
    return m_SkyboxMaterial;
}

void RenderSettings::SetSkyboxMaterial(Material* material)
{
    m_SkyboxMaterial = material;
}

void RenderSettings::SetHaloTexture(Texture2D* texture)
{
    // Only stores the texture; the global _HaloFalloff follows at the next ApplyHaloTexture.
    m_HaloTexture = texture;
}

void RenderSettings::SetSpotCookie(Texture2D* texture)
{
    m_SpotCookie = texture;
}

RenderSettings* GetRenderSettingsPtr()
{
    return static_cast<RenderSettings*>(GetManagerFromSlotIfExists(ManagerContext::kRenderSettings));
}

RenderSettings& GetRenderSettings()
{
    // Dereferenced without a test, so callers must know that settings are loaded; the others use
    // GetRenderSettingsPtr and check for null.
    return *static_cast<RenderSettings*>(GetManagerFromSlot(ManagerContext::kRenderSettings));
}

int GetActiveFogMode()
{
    return gActiveFogMode;
}

void SetupRenderSettingsAmbientAndFog()
{
    if (const RenderSettings* settings = GetRenderSettingsPtr())
    {
        settings->SetupAmbient();
        settings->ApplyFog();
    }
}

ColorRGBAf GetRenderSettingsAmbientLight()
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    // Without settings the result is black with alpha 0, not the default grey that Reset gives.
    return settings != nullptr ? settings->GetAmbientLight() : ColorRGBAf(0, 0, 0, 0);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(RenderSettings)
