#pragma once

#include "Runtime/foundation/math/ColorRGBAf.h"
#include "Runtime/foundation/math/Matrix4x4f.h"
#include "Runtime/foundation/math/Vector3f.h"
#include "Runtime/graphics/device/VertexLightParams.h"
#include "Runtime/objects/Behaviour.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/serialize/BitField.h"
#include "Runtime/serialize/SerializationTypes.h"

class GfxDevice;

// A stored reference by instance ID, written as "PPtr<TypeName>".
template <const char* const* TypeName> struct LightAssetReference
{
    SInt32 m_InstanceID = 0;

    static const char* GetTypeString() { return *TypeName; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.TransferPPtr(m_InstanceID); }
};
extern const char* const kLightTexturePPtrName;
extern const char* const kLightFlarePPtrName;
using LightTextureReference = LightAssetReference<&kLightTexturePPtrName>;
using LightFlareReference = LightAssetReference<&kLightFlarePPtrName>;

struct ShadowSettings
{
    // The values of m_Type.
    static constexpr int kNoShadows = 0;
    static constexpr int kHardShadows = 1;
    static constexpr int kSoftShadows = 2;

    int m_Type = kNoShadows;
    int m_Resolution = -1;
    float m_Strength = 1.0f;
    float m_Bias = 0.05f;
    float m_Softness = 4.0f;
    float m_SoftnessFade = 1.0f;

    static const char* GetTypeString() { return "ShadowSettings"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Type, "m_Type", 2048);
        transfer.Transfer(m_Resolution, "m_Resolution");
        transfer.Transfer(m_Strength, "m_Strength");
        transfer.Transfer(m_Bias, "m_Bias");
        transfer.Transfer(m_Softness, "m_Softness");
        transfer.Transfer(m_SoftnessFade, "m_SoftnessFade");
    }
};

// 25 / range²: the quadratic attenuation of a light of that range.
inline float QuadAttenuationFromRange(float range)
{
    return 25.0f / (range * range);
}

// The sRGB curve on r, g and b; alpha stays.
ColorRGBAf GammaToLinear(const ColorRGBAf& color);
// m_Color, linearised when the linear colour space is in force.
ColorRGBAf LightColorForRendering(const ColorRGBAf& color);

// The scene component that lights renderers: its settings, the values derived
// from them and from its transform, its halo and flare, and how it puts itself
// into the shader state and the fixed-function light slots. Listed in the
// light manager while enabled and active. Main thread only.
class Light : public Behaviour
{
    NEXIL_DECLARE_OBJECT_CLASS(Light, Behaviour, 108, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    enum Type
    {
        kSpot = 0,
        kDirectional = 1,
        kPoint = 2,
        kArea = 3,
    };
    enum RenderMode
    {
        kRenderAuto = 0,
        kRenderImportant = 1,
        kRenderNotImportant = 2,
    };
    enum Lightmapping
    {
        kLightmappingRealtimeOnly = 0,
        kLightmappingAuto = 1,
        kLightmappingBakedOnly = 2,
    };
    enum MatrixKind
    {
        kMatrixSpot = 0,
        kMatrixPoint = 1,
        kMatrixDirectionalCookie = 2,
        kMatrixDirectional = 3,
    };

    Light(MemoryLabel label, ObjectCreationMode mode);
    ~Light() override;

    void Reset() override;
    void CheckConsistency() override;
    void AwakeAfterLoad(int awakeMode) override;
    void AddToManager() override;
    void RemoveFromManager() override;

    static void InitializeClass();
    static void ClassRegistrationStub();

    void TransformChanged();
    void Precalc();

    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetFinalColor() const { return m_FinalColor; }

    int GetType() const { return m_Type; }
    bool IsValidToRender() const;
    int GetFinalShadowResolution() const;
    float GetAttenuationForSqrDistance(float sqrDistance) const;

    const Matrix4x4f& GetWorldToLightMatrix() const { return m_WorldToLight; }
    const Vector3f& GetWorldPosition() const { return m_WorldPosition; }
    // Position and rotation, no scale.
    const Matrix4x4f& GetLightToWorldMatrix() const { return m_LightToWorld; }
    // The world direction of the light's local (0, 0, z).
    Vector3f GetWorldDirection(float z) const;
    float GetSpotCotangent() const { return m_SpotCotangent; }
    float GetSpotInverseCosine() const { return m_SpotInverseCosine; }
    int GetMatrixKind() const { return m_MatrixKind; }
    int GetKeywordIndex() const { return m_KeywordIndex; }
    SInt32 GetLightTextureID() const { return m_LightTexture.m_InstanceID; }
    // Whether the cookie names a live texture.
    bool HasCookie() const;
    int GetHaloHandle() const { return m_HaloHandle; }
    int GetFlareHandle() const { return m_FlareHandle; }
    int GetLayer() const;

    void ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const;
    void SetLightProps(GfxDevice& device, float scale) const;
    void SetLightKeyword() const;
    void SetupForwardAddLight(GfxDevice& device, float fade) const;
    void ComputeGfxVertexLight(GfxVertexLight& out) const;
    void SetupVertexLight(GfxDevice& device, int index, float fade);
    // The halo and the flare follow the light and the render settings'
    // strengths (halo and flare strength 1 and fade speed 3 without settings).
    void SetupHalo();
    void SetupFlare();

    ShadowSettings m_Shadows;
    ColorRGBAf m_Color{1, 1, 1, 1};
    LightFlareReference m_Flare;
    LightTextureReference m_Cookie;
    // From here to m_SpotInverseCosine: what light culling reads of each
    // light as it walks the manager's list, kept side by side so that the
    // walk touches a line or two of each light rather than four.
    BitField m_CullingMask{0xFFFFFFFFu};
    float m_Intensity = 1.0f;
    float m_Range = 10.0f;
    float m_SpotAngle = 30.0f;
    float m_CookieSize = 10.0f;
    int m_RenderMode = kRenderAuto;
    int m_Lightmapping = kLightmappingAuto;
    int m_Type = kPoint;
    bool m_DrawHalo = false;
    bool m_ActuallyLightmapped = false;
    // Light manager links.
    Light* m_ManagerPrev = nullptr;
    Light* m_ManagerNext = nullptr;

private:
    bool CookieResolves() const;
    void RefreshTransformCache();
    bool IsEnabledAndActive() const;

    Vector3f m_WorldPosition{0, 0, 0};
    float m_SpotInverseCosine = 1.0352762f;
    Matrix4x4f m_WorldToLight;
    Matrix4x4f m_LightToWorld;
    ColorRGBAf m_FinalColor{0, 0, 0, 0};
    float m_SpotCotangent = 3.7320509f;
    LightTextureReference m_LightTexture;
    int m_MatrixKind = kMatrixPoint;
    int m_KeywordIndex = 1;
    int m_HaloHandle = 0;
    int m_FlareHandle = -1;
    GfxVertexLight m_CachedVertexLight{};
    bool m_VertexLightCacheValid = false;
};

// Inline: light culling asks it of every light on each pass.
inline bool Light::IsValidToRender() const
{
    if (m_Type == kSpot)
        return !(m_Range < 0.001f || m_SpotAngle < 0.001f);
    if (m_Type == kPoint)
        return !(m_Range < 1e-8f);
    return true;
}

// Inline: light culling asks it of every light it keeps, and most have no cookie.
inline bool Light::HasCookie() const
{
    return m_Cookie.m_InstanceID != 0 && CookieResolves();
}

template <class TransferFunction> void Light::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    constexpr int kHiddenInEditor = 2048;
    transfer.Transfer(m_Type, "m_Type", kHiddenInEditor);
    transfer.Transfer(m_Color, "m_Color", kHiddenInEditor | 0x200000);
    transfer.Transfer(m_Intensity, "m_Intensity");
    transfer.Transfer(m_Range, "m_Range", kHiddenInEditor);
    transfer.Transfer(m_SpotAngle, "m_SpotAngle", kHiddenInEditor);
    transfer.Transfer(m_CookieSize, "m_CookieSize");
    transfer.Transfer(m_Shadows, "m_Shadows");
    transfer.Transfer(m_Cookie, "m_Cookie");
    transfer.Transfer(m_DrawHalo, "m_DrawHalo", kHiddenInEditor);
    transfer.Transfer(m_ActuallyLightmapped, "m_ActuallyLightmapped", 0x800000);
    transfer.Align();
    transfer.Transfer(m_Flare, "m_Flare");
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_CullingMask, "m_CullingMask");
    transfer.Transfer(m_Lightmapping, "m_Lightmapping");
}
