#pragma once

#include "Runtime/foundation/glsl/FogPatching.h"
#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/objects/GameManager.h"
#include "Runtime/objects/PPtr.h"
#include "Runtime/serialize/SerializationTypes.h"

class Material;
class Texture2D;

// The scene-wide look of one level: fog, ambient light, the skybox material,
// the strengths of light halos and lens flares, the halo falloff texture and
// the default spot-light cookie. It pushes fog and ambient light to the
// graphics device, publishes two global textures and answers lights, halos
// and flares. Main thread only.
class RenderSettings : public LevelGameManager
{
    NEXIL_DECLARE_OBJECT_CLASS(RenderSettings, LevelGameManager, 104, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    RenderSettings(MemoryLabel label, ObjectCreationMode mode);
    ~RenderSettings() override;

    static void ClassRegistrationStub();
    static void InitializeClass();
    static void PostInitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(int awakeMode) override;
    void CheckConsistency() override;
    void Reset() override;

    // The ambient light to the device: linearised in the linear colour
    // space, then all four channels halved.
    void SetupAmbient() const;
    // The fog values to the device's built-in vectors (fog off: start 10000,
    // end 20000, density 0) and the engine-wide fog mode.
    void ApplyFog() const;
    void SetUseFog(bool useFog);
    // The exponential-squared fog amount at a distance, in [0, 1); 0 without fog.
    float CalcFogFactor(float distance) const;
    // The own spot cookie, else the built-in "Soft.psd" (remembered while it lives).
    Texture2D* GetSpotCookie() const;
    // "_HaloFalloff" := the halo texture, or the built-in 64 x 64 falloff.
    void ApplyHaloTexture() const;
    // Every light sets its halo and flare up again with the current strengths.
    static void UpdateLights();

    bool GetUseFog() const { return m_Fog; }
    int GetFogMode() const { return m_FogMode; }
    void SetFogMode(int mode) { m_FogMode = mode; }
    const ColorRGBAf& GetFogColor() const { return m_FogColor; }
    void SetFogColor(const ColorRGBAf& color) { m_FogColor = color; }
    float GetFogDensity() const { return m_FogDensity; }
    void SetFogDensity(float density) { m_FogDensity = density; }
    float GetLinearFogStart() const { return m_LinearFogStart; }
    void SetLinearFogStart(float start) { m_LinearFogStart = start; }
    float GetLinearFogEnd() const { return m_LinearFogEnd; }
    void SetLinearFogEnd(float end) { m_LinearFogEnd = end; }
    // In gamma space, as stored.
    const ColorRGBAf& GetAmbientLight() const { return m_AmbientLight; }
    void SetAmbientLight(const ColorRGBAf& color) { m_AmbientLight = color; }
    Material* GetSkyboxMaterial() const;
    void SetSkyboxMaterial(Material* material);
    float GetHaloStrength() const { return m_HaloStrength; }
    void SetHaloStrength(float strength) { m_HaloStrength = strength; }
    float GetFlareStrength() const { return m_FlareStrength; }
    void SetFlareStrength(float strength) { m_FlareStrength = strength; }
    float GetFlareFadeSpeed() const { return m_FlareFadeSpeed; }
    void SetFlareFadeSpeed(float speed) { m_FlareFadeSpeed = speed; }
    void SetHaloTexture(Texture2D* texture);
    void SetSpotCookie(Texture2D* texture);

private:
    bool m_Fog = false;
    ColorRGBAf m_FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    SInt32 m_FogMode = kFogExp2;
    float m_FogDensity = 0.01f;
    float m_LinearFogStart = 0.0f;
    float m_LinearFogEnd = 300.0f;
    ColorRGBAf m_AmbientLight{0.2f, 0.2f, 0.2f, 1.0f};
    PPtr<Material> m_SkyboxMaterial;
    float m_HaloStrength = 0.5f;
    float m_FlareStrength = 1.0f;
    float m_FlareFadeSpeed = 3.0f;
    PPtr<Texture2D> m_HaloTexture;
    PPtr<Texture2D> m_SpotCookie;
};

template <class TransferFunction> void RenderSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    constexpr int kSceneLook = 0x800;
    transfer.Transfer(m_Fog, "m_Fog", kSceneLook);
    transfer.Align();
    transfer.Transfer(m_FogColor, "m_FogColor", kSceneLook);
    transfer.Transfer(m_FogMode, "m_FogMode", kSceneLook);
    transfer.Transfer(m_FogDensity, "m_FogDensity", kSceneLook);
    transfer.Transfer(m_LinearFogStart, "m_LinearFogStart", kSceneLook);
    transfer.Transfer(m_LinearFogEnd, "m_LinearFogEnd", kSceneLook);
    transfer.Transfer(m_AmbientLight, "m_AmbientLight", kSceneLook);
    transfer.Transfer(m_SkyboxMaterial, "m_SkyboxMaterial", kSceneLook);
    transfer.Transfer(m_HaloStrength, "m_HaloStrength");
    transfer.Transfer(m_FlareStrength, "m_FlareStrength");
    transfer.Transfer(m_FlareFadeSpeed, "m_FlareFadeSpeed");
    transfer.Transfer(m_HaloTexture, "m_HaloTexture");
    transfer.Transfer(m_SpotCookie, "m_SpotCookie");
}

// The render settings of the loaded level (null before one is loaded).
RenderSettings* GetRenderSettingsPtr();
RenderSettings& GetRenderSettings();

// 0 without fog, else the fog mode in force; shader passes without a fog
// mode of their own take it (the shader runtime's table names it).
int GetActiveFogMode();

// Pushes the ambient light and the fog of the loaded level's settings to the
// device (nothing without settings); the render loops call it before they
// draw.
void SetupRenderSettingsAmbientAndFog();
// The loaded level's ambient light as stored (black without settings).
ColorRGBAf GetRenderSettingsAmbientLight();
