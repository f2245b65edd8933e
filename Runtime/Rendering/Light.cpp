/*
 * Implements the light component: it derives render state from the light's settings and transform
 * and hands it to the graphics device. Precalc picks the texture, matrix kind and keyword from the
 * type and cookie, computes the final colour and spot terms, and updates halo and flare.
 * RefreshTransformCache supplies the position and matrices these steps read, so it runs before
 * them. The forward-add path reads the derived state directly, while the vertex path goes through
 * a cached description that is rebuilt after m_VertexLightCacheValid is cleared.
 */
#include "Runtime/Rendering/Light.h"

#include "Runtime/Rendering/Flare.h"
#include "Runtime/Rendering/FlareManager.h"
#include "Runtime/Rendering/HaloManager.h"
#include "Runtime/Rendering/LightManager.h"
#include "Runtime/Rendering/RenderLoop.h"
#include "Runtime/Rendering/RenderSettings.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/Rendering/Shadows/ShadowQuality.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/MathConstants.h"
#include "Runtime/graphics/device/BuiltinShaderParamIndices.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/materials/ColorSpaceConversion.h"
#include "Runtime/graphics/materials/ShaderKeywords.h"
#include "Runtime/graphics/textures/BuiltinTextures.h"
#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/BuiltinMessages.h"
#include "Runtime/objects/GameObject.h"
#include "Runtime/objects/MessageHandler.h"
#include "Runtime/objects/Transform.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <algorithm>

const char* const kLightTexturePPtrName = "PPtr<Texture>";
const char* const kLightFlarePPtrName = "PPtr<Flare>";

namespace
{
constexpr int kLightKeywordCount = 5;
constexpr std::uint32_t kFlareIgnoreLayers = 6;

// The values are keyword indices in the global set. SetLightKeyword clears indices 0 to
// kLightKeywordCount - 1, so a new entry needs a larger count, or it would stay enabled after
// another light is set up.
enum LightKeyword
{
    kKeywordSpot = 0,
    kKeywordDirectional = 1,
    kKeywordDirectionalCookie = 2,
    kKeywordPoint = 3,
    kKeywordPointCookie = 4,
};

void OnLightTransformChanged(Object* receiver, int, MessageData&)
{
    static_cast<Light*>(receiver)->TransformChanged();
}

// Looks among loaded objects and loads nothing itself. An ID that names an object of another class
// gives null through the dynamic cast.
Texture* LiveTexture(SInt32 id)
{
    return id != 0 ? dynamic_cast<Texture*>(Object::FindLoadedObject(id)) : nullptr;
}

// Whether the instance ID names a live texture; fills its kind and size.
bool TextureInfo(SInt32 id, bool* isCubemap, int* width, int* height)
{
    *isCubemap = false;
    *width = *height = 0;
    // The outputs already hold false and zero here, so callers can read them even when the result
    // is false.
    const Texture* texture = LiveTexture(id);
    if (texture == nullptr)
        return false;
    *isCubemap = texture->GetDimension() == Prismal::kTexDimCube;
    *width = texture->GetGLWidth();
    *height = texture->GetGLHeight();
    return true;
}

SInt32 AttenuationTexture()
{
    const Texture2D* texture = GetLightAttenuationTexture();
    return texture != nullptr ? texture->GetInstanceID() : 0;
}

// The defaults apply while there are no render settings.
struct HaloAndFlareStrengths
{
    float halo = 1.0f, flare = 1.0f, flareFadeSpeed = 3.0f;
};

HaloAndFlareStrengths CurrentStrengths()
{
    HaloAndFlareStrengths strengths;
    if (const RenderSettings* settings = GetRenderSettingsPtr())
    {
        strengths.halo = settings->GetHaloStrength();
        strengths.flare = settings->GetFlareStrength();
        strengths.flareFadeSpeed = settings->GetFlareFadeSpeed();
    }
    return strengths;
}

// Returns 0, meaning no texture, when either the settings or their cookie is missing.
SInt32 DefaultSpotCookie()
{
    const RenderSettings* settings = GetRenderSettingsPtr();
    const Texture2D* cookie = settings != nullptr ? settings->GetSpotCookie() : nullptr;
    return cookie != nullptr ? cookie->GetInstanceID() : 0;
}

// Alpha is scaled along with the colour channels.
ColorRGBAf Scaled(const ColorRGBAf& c, float k)
{
    return ColorRGBAf(c.r * k, c.g * k, c.b * k, c.a * k);
}
} // namespace

// Alpha is not a colour value and passes through unconverted.
ColorRGBAf GammaToLinear(const ColorRGBAf& color)
{
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
}

ColorRGBAf LightColorForRendering(const ColorRGBAf& color)
{
    return IsLinearColorSpace() ? GammaToLinear(color) : color;
}

Light::Light(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode)
{
    m_WorldToLight.SetIdentity();
    m_LightToWorld.SetIdentity();
    m_CachedVertexLight.position = Vector4f(0, 0, 0, 1);
    m_CachedVertexLight.spotDirection = Vector4f(0, 0, 1, 1);
    m_CachedVertexLight.color = Vector4f(0, 0, 0, 1);
    m_CachedVertexLight.type = kLightDirectional;
}

// The manager may already be gone, hence the pointer form and the null test.
Light::~Light()
{
    if (LightManager* manager = GetLightManagerPtr())
        manager->RemoveLight(this);
    m_ManagerPrev = m_ManagerNext = nullptr;
}

void Light::InitializeClass()
{
    MessageHandler::RegisterMessageCallback(kClassID, kOnTransformChanged, &OnLightTransformChanged,
                                            MessageIdentifier::kIntParameter);
}

void Light::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &Light::RegisterClass, &Light::InitializeClass, nullptr, nullptr);
}

void Light::Reset()
{
    Behaviour::Reset();
    m_Color = ColorRGBAf(1, 1, 1, 1);
    m_Intensity = 1.0f;
    m_Range = 10.0f;
    m_SpotAngle = 30.0f;
    m_CookieSize = 10.0f;
    // These two match the 30 degree spot angle above: the cotangent of 15 degrees and one over its
    // cosine. They keep the derived values consistent until Precalc computes them again.
    m_SpotCotangent = 3.7320509f;
    m_SpotInverseCosine = 1.0352762f;
    m_Lightmapping = kLightmappingAuto;
    m_RenderMode = kRenderAuto;
    m_DrawHalo = false;
    m_Type = kPoint;
    m_CullingMask.m_Bits = 0xFFFFFFFFu;
    m_Shadows = ShadowSettings();
}

// Brings loaded or edited settings back into the ranges the rest of the class relies on. A cookie
// whose texture is not loaded cannot be judged and is kept as it is.
void Light::CheckConsistency()
{
    Behaviour::CheckConsistency();
    bool isCubemap = false;
    int width = 0, height = 0;
    if (TextureInfo(m_Cookie.m_InstanceID, &isCubemap, &width, &height))
    {
        // Point lights need a cubemap cookie and the other types must not have one; a mismatch
        // drops the cookie.
        if (m_Type == kPoint ? !isCubemap : isCubemap)
            m_Cookie.m_InstanceID = 0;
        else if (m_Type == kSpot && width != height)
        {
            ErrorStringObject("Spotlight cookies must be square (width and height must be equal)", GetInstanceID());
            m_Cookie.m_InstanceID = 0;
        }
    }
    m_Range = std::max(m_Range, 0.0f);
    // The limits keep the half angle between 0.5 and 89.5 degrees, where sine and cosine are both
    // above zero. Precalc divides by each of them.
    m_SpotAngle = std::min(std::max(m_SpotAngle, 1.0f), 179.0f);
    m_CookieSize = std::max(m_CookieSize, 0.0f);
    m_Shadows.m_Bias = std::min(std::max(m_Shadows.m_Bias, 0.0f), 10.0f);
    m_Shadows.m_Softness = std::min(std::max(m_Shadows.m_Softness, 1.0f), 8.0f);
    m_Shadows.m_SoftnessFade = std::min(std::max(m_Shadows.m_SoftnessFade, 0.1f), 5.0f);
}

bool Light::IsEnabledAndActive() const
{
    GameObject* gameObject = GetGameObject();
    return GetEnabled() && gameObject != nullptr && gameObject->IsActive();
}

void Light::AwakeAfterLoad(int awakeMode)
{
    Behaviour::AwakeAfterLoad(awakeMode);
    // The transform comes first, because the halo and flare are placed from the cached position
    // and direction.
    if ((awakeMode & 1) == 0 && IsEnabledAndActive())
    {
        RefreshTransformCache();
        SetupHalo();
        SetupFlare();
    }
    // The cached vertex light was built from the earlier settings. Precalc then computes the final
    // colour and updates halo and flare once more with it.
    m_VertexLightCacheValid = false;
    Precalc();
}

// TransformChanged leaves the cached transform alone while the light is outside the manager, so
// any movement since then is picked up here before the light is added.
void Light::AddToManager()
{
    RefreshTransformCache();
    GetLightManager().AddLight(this);
    SetupHalo();
    SetupFlare();
}

// A halo handle of 0 and a flare handle of -1 mean none. Both are put back to those values after
// deletion, so a second call does not delete them again.
void Light::RemoveFromManager()
{
    if (LightManager* manager = GetLightManagerPtr())
        manager->RemoveLight(this);
    if (m_HaloHandle != 0)
    {
        GetHaloManager().DeleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
    if (m_FlareHandle != -1)
    {
        FlareManager::Get().DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

// Outside the manager just the vertex cache is marked stale, and AddToManager catches up on the
// transform. Inside it, Precalc follows the refresh so that halo and flare move with the light.
void Light::TransformChanged()
{
    if (IsAddedToManager())
    {
        RefreshTransformCache();
        Precalc();
    }
    m_VertexLightCacheValid = false;
}

// The colour feeds the final colour, the halo and the flare, so storing it alone would leave all
// three outdated.
void Light::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    m_VertexLightCacheValid = false;
    Precalc();
}

void Light::RefreshTransformCache()
{
    GameObject* gameObject = GetGameObject();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    // Without a transform the previous position and matrices stay in place.
    if (transform == nullptr)
        return;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    m_WorldPosition = position;
    // Built from position and rotation without scale, so distances in light space equal world
    // distances and m_Range needs no correction.
    m_WorldToLight.SetTRInverse(position, rotation);
    m_LightToWorld.SetTR(position, rotation);
}

// The factor z sets sign and length: 1 gives the direction the light shines in, -1 the direction
// back towards it.
Vector3f Light::GetWorldDirection(float z) const
{
    // The world-to-light matrix holds the transposed rotation: its third row
    // is the light's local Z axis in world space.
    return Vector3f(m_WorldToLight.Get(2, 0) * z, m_WorldToLight.Get(2, 1) * z, m_WorldToLight.Get(2, 2) * z);
}

bool Light::CookieResolves() const
{
    bool isCubemap;
    int width, height;
    return TextureInfo(m_Cookie.m_InstanceID, &isCubemap, &width, &height);
}

int Light::GetLayer() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr ? int(gameObject->GetLayer()) : 0;
}

// Has to run after a change of type, cookie, colour, intensity or spot angle, since the rendering
// methods read its results and not those settings. A type without a case below keeps its previous
// texture, matrix kind and keyword.
void Light::Precalc()
{
    const bool hasCookie = HasCookie();
    switch (m_Type)
    {
    case kPoint:
        m_MatrixKind = kMatrixPoint;
        if (hasCookie)
        {
            m_LightTexture.m_InstanceID = m_Cookie.m_InstanceID;
            m_KeywordIndex = kKeywordPointCookie;
        }
        else
        {
            // Without a cookie the texture slot carries the distance attenuation instead.
            m_LightTexture.m_InstanceID = AttenuationTexture();
            m_KeywordIndex = kKeywordPoint;
        }
        break;
    case kDirectional:
        if (hasCookie)
        {
            m_LightTexture.m_InstanceID = m_Cookie.m_InstanceID;
            m_MatrixKind = kMatrixDirectionalCookie;
            m_KeywordIndex = kKeywordDirectionalCookie;
        }
        else
        {
            // An ID of 0 makes SetLightProps leave the light texture alone; the plain directional
            // variant is chosen together with it.
            m_LightTexture.m_InstanceID = 0;
            m_MatrixKind = kMatrixDirectional;
            m_KeywordIndex = kKeywordDirectional;
        }
        break;
    case kSpot:
        // A spot light has a single keyword with or without its own cookie, so the default cookie
        // stands in for a missing one.
        m_LightTexture.m_InstanceID = hasCookie ? m_Cookie.m_InstanceID : DefaultSpotCookie();
        m_MatrixKind = kMatrixSpot;
        m_KeywordIndex = kKeywordSpot;
        break;
    default:
        break;
    }
    // The colour is converted before the intensity is applied, so in linear space doubling the
    // intensity doubles the result.
    m_FinalColor = Scaled(LightColorForRendering(m_Color), m_Intensity);

    // Half the cone angle in radians: 30 degrees becomes 15 degrees, about 0.262, which gives a
    // cotangent of about 3.732 and an inverse cosine of about 1.035.
    const float halfAngle = m_SpotAngle * 0.5f / 360.0f * 2.0f * kPI;
    const float c = std::cos(halfAngle);
    m_SpotCotangent = c / std::sin(halfAngle);
    m_SpotInverseCosine = 1.0f / c;

    // These come last because the flare is drawn with m_FinalColor, which was computed above.
    SetupHalo();
    SetupFlare();
}

// A resolution of -1 means the light sets none of its own and follows the shadow quality settings.
int Light::GetFinalShadowResolution() const
{
    if (m_Shadows.m_Resolution != -1)
        return m_Shadows.m_Resolution;
    return GetShadowQuality().shadowResolution;
}

// The falloff does not reach zero at the range. With a range of 10 the result is 1 at the light,
// about 0.14 at distance 5 and 1 / 26, about 0.04, at distance 10.
float Light::GetAttenuationForSqrDistance(float sqrDistance) const
{
    return 1.0f / (1.0f + sqrDistance * 25.0f / (m_Range * m_Range));
}

// Creates, updates or deletes the halo so that it matches the current settings, which lets callers
// run it after any change.
void Light::SetupHalo()
{
    if (m_DrawHalo && IsEnabledAndActive())
    {
        const float s = CurrentStrengths().halo;
        if (m_HaloHandle == 0)
        {
            m_HaloHandle = GetHaloManager().AddHalo();
            // No halo was handed out; the handle stays 0, so the next call tries again.
            if (m_HaloHandle == 0)
                return;
        }
        // Alpha enters both through k and in the alpha channel. With strength 1, intensity 1 and
        // alpha 0.5, the colour is multiplied by 0.5 and the alpha becomes 0.25.
        const float k = s * m_Intensity * m_Color.a;
        const ColorRGBA32 color(ColorRGBAf(m_Color.r * k, m_Color.g * k, m_Color.b * k, k * m_Color.a));
        const int layer = GetLayer();
        // The layer becomes a single-bit mask, so layer 5 gives 32. A layer of 32 or more cannot
        // be shifted into 32 bits and gives an empty mask.
        GetHaloManager().UpdateHalo(m_HaloHandle, m_WorldPosition, color, s * m_Range, layer < 32 ? 1u << layer : 0u);
    }
    else if (m_HaloHandle != 0)
    {
        GetHaloManager().DeleteHalo(m_HaloHandle);
        m_HaloHandle = 0;
    }
}

// Follows the same pattern as the halo, with -1 for no flare. The flare is also deleted when its
// asset no longer resolves, even though the light is still on.
void Light::SetupFlare()
{
    const bool flareResolves = static_cast<Flare*>(PPtr<Flare>(m_Flare.m_InstanceID)) != nullptr;
    if (flareResolves && IsEnabledAndActive())
    {
        const bool infinite = m_Type == kDirectional;
        // A directional light has no place in the world, so the position argument then carries its
        // direction and the infinite flag says so.
        const Vector3f position = infinite ? GetWorldDirection(1.0f) : m_WorldPosition;
        if (m_FlareHandle == -1)
            m_FlareHandle = FlareManager::Get().AddFlare();
        const int layer = GetLayer();
        const HaloAndFlareStrengths strengths = CurrentStrengths();
        FlareManager::Get().UpdateFlare(m_FlareHandle, m_Flare.m_InstanceID, position, infinite, strengths.flare,
                                        m_FinalColor, strengths.flareFadeSpeed, layer < 32 ? 1u << layer : 0u,
                                        kFlareIgnoreLayers);
    }
    else if (m_FlareHandle != -1)
    {
        FlareManager::Get().DeleteFlare(m_FlareHandle);
        m_FlareHandle = -1;
    }
}

// The factors apply from right to left: world to light space first, then the scale, then any
// projection or offset. The matrix kind comes from Precalc. For a plain directional light the
// output is left as the caller passed it.
void Light::ComputeLightMatrix(const Matrix4x4f& worldToLight, Matrix4x4f& out) const
{
    const float inverseRange = 1.0f / m_Range;
    Matrix4x4f scale;
    switch (m_MatrixKind)
    {
    case kMatrixSpot:
    {
        Matrix4x4f projection;
        projection.SetIdentity();
        // Makes w equal to 2 z tan(half angle), so after the division by w the cone's edge lies at
        // 0.5. With 30 degrees and z = 4, the edge is at x = 1.072 and w is 2.144; the range scale
        // applies to both and cancels out.
        projection.Get(3, 2) = 2.0f / m_SpotCotangent;
        projection.Get(3, 3) = 0.0f;
        scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
        out = projection;
        out *= scale;
        out *= worldToLight;
        break;
    }
    case kMatrixPoint:
        // Light-space positions are divided by the range, so a point exactly at the range ends up
        // at length 1.
        scale.SetScale(Vector3f(inverseRange, inverseRange, inverseRange));
        out = scale;
        out *= worldToLight;
        break;
    case kMatrixDirectionalCookie:
    {
        const float inverseSize = 1.0f / m_CookieSize;
        // Moves the cookie's centre to the middle of the texture. With a cookie size of 10, x = -5
        // maps to 0 and x = 5 to 1; depth is flattened to 0 because the cookie does not vary along
        // the light.
        out.SetTranslate(Vector3f(0.5f, 0.5f, 0.0f));
        scale.SetScale(Vector3f(inverseSize, inverseSize, 0.0f));
        out *= scale;
        out *= worldToLight;
        break;
    }
    default:
        break;
    }
}

// The scale dims the colour for this draw alone and leaves m_FinalColor unchanged. When the
// light's texture does not resolve, the global texture property keeps its previous value.
void Light::SetLightProps(GfxDevice& device, float scale) const
{
    const ColorRGBAf c = Scaled(m_FinalColor, scale);
    device.GetBuiltinParamValues().vectors[kShaderVecPixelLightColor0] = Vector4f(c.r, c.g, c.b, c.a);
    bool isCubemap;
    int width, height;
    if (TextureInfo(m_LightTexture.m_InstanceID, &isCubemap, &width, &height))
    {
        // The name is looked up on the first call and the index is reused afterwards.
        static const int kLightTexture0 = Prismal::FastPropertyName("_LightTexture0").index;
        if (Prismal::PropertySheet* sheet = Prismal::GetGlobalProperties())
            sheet->SetTexture(kLightTexture0, LiveTexture(m_LightTexture.m_InstanceID));
    }
}

// Works on a copy of the global set and stores it once. Clearing the whole group first leaves
// exactly one light keyword enabled, whichever light was set up before.
void Light::SetLightKeyword() const
{
    ShaderKeywordSet set = GetGlobalShaderKeywords();
    for (int i = 0; i < kLightKeywordCount; ++i)
        DisableShaderKeyword(set, i);
    EnableShaderKeyword(set, m_KeywordIndex);
    SetGlobalShaderKeywords(set);
}

void Light::SetupForwardAddLight(GfxDevice& device, float fade) const
{
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    // The w component tells the two cases apart: 0 marks a direction pointing towards the light, 1
    // marks a world position.
    if (m_Type == kDirectional)
    {
        const Vector3f d = GetWorldDirection(-1.0f);
        values.vectors[kShaderVecWorldSpaceLightPos0] = Vector4f(d.x, d.y, d.z, 0.0f);
    }
    else
        values.vectors[kShaderVecWorldSpaceLightPos0] =
            Vector4f(m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1.0f);
    ComputeLightMatrix(m_WorldToLight, values.matrices[kShaderMatLight0]);
    SetLightKeyword();
    SetLightProps(device, fade);
}

// Fills the description without any fade, so that it can be cached. An area light sets just type,
// colour and range here, and the other fields keep what they held.
void Light::ComputeGfxVertexLight(GfxVertexLight& out) const
{
    out.type = m_Type;
    switch (m_Type)
    {
    case kSpot:
    {
        const Vector3f d = GetWorldDirection(1.0f);
        out.position = Vector4f(m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1.0f);
        out.spotDirection = Vector4f(d.x, d.y, d.z, 0.0f);
        out.spotAngle = m_SpotAngle;
        out.quadAtten = QuadAttenuationFromRange(m_Range);
        break;
    }
    case kDirectional:
    {
        const Vector3f d = GetWorldDirection(1.0f);
        // Here the vector points the way the light shines, opposite to the one
        // SetupForwardAddLight stores.
        out.position = Vector4f(d.x, d.y, d.z, 0.0f);
        out.spotDirection = Vector4f(1, 0, 0, 0);
        // There is no distance falloff for a directional light, and an angle of -1 marks a light
        // without a cone.
        out.quadAtten = 0.0f;
        out.spotAngle = -1.0f;
        break;
    }
    case kPoint:
        out.position = Vector4f(m_WorldPosition.x, m_WorldPosition.y, m_WorldPosition.z, 1.0f);
        out.spotDirection = Vector4f(1, 0, 0, 0);
        out.spotAngle = -1.0f;
        out.quadAtten = QuadAttenuationFromRange(m_Range);
        break;
    case kArea:
        break;
    default:
        ErrorStringObject("Unsupported light type", GetInstanceID());
        break;
    }
    out.color = Vector4f(m_FinalColor.r, m_FinalColor.g, m_FinalColor.b, m_FinalColor.a);
    out.range = m_Range;
}

// Rebuilds the cached description when it is stale, then sends a copy to the device slot given by
// index.
void Light::SetupVertexLight(GfxDevice& device, int index, float fade)
{
    if (!m_VertexLightCacheValid)
    {
        ComputeGfxVertexLight(m_CachedVertexLight);
        m_VertexLightCacheValid = true;
    }
    // The fade differs from call to call, so it goes into the copy; written to the cache it would
    // affect later draws. Alpha is not faded and comes from the cached colour.
    GfxVertexLight light = m_CachedVertexLight;
    light.color.x = m_FinalColor.r * fade;
    light.color.y = m_FinalColor.g * fade;
    light.color.z = m_FinalColor.b * fade;
    device.SetLight(index, light);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Light)
