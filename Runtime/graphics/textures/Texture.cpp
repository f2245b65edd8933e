/*
 * Holds what texture classes share: a device texture ID, sampler settings, and links to the shader
 * environments that use the texture. A changed setting is stored and then sent to the device by
 * ApplySamplerSettings, which also passes the mip bias to the linked environments. An environment
 * is told its index in the texture's user list, so both sides must be updated together.
 * Process-wide anisotropy and quality limits act on live textures by reapplying their settings or
 * reloading them. A map leads from a device ID back to its texture.
 */
#include "Runtime/graphics/textures/Texture.h"

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/ShaderLanguage/ShaderLanguageHooks.h"
#include "Runtime/ShaderLanguage/TexEnv.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/objects/EngineClassIDs.h"

#include <algorithm>
#include <map>

namespace
{
// Process-wide; main thread only.
int s_UserMinAniso = 1;
// The limits 1 and 16 are those of mode 1, the initial mode, so the three agree before the first
// mode change.
int s_UserMaxAniso = 16;
int s_AnisotropicMode = 1;
constexpr int kForcedMinAniso = 9;
constexpr int kModeMaxAniso = 16;
int s_TextureQualityLimit = 0;
// Device texture ID → the texture that uploaded under it.
std::map<int, Texture*> s_TextureRegistry;

// Main thread only.
void (*s_ProceduralTextureReload)(bool unload, bool load) = nullptr;

// The returned list is a snapshot of plain pointers, so use it at once and delete no texture while
// walking it.
std::vector<Texture*> LiveTextures()
{
    std::vector<Object*> objects;
    Object::FindAllDerivedObjectPointers(Texture::kClassID, &objects, true);
    std::vector<Texture*> textures;
    textures.reserve(objects.size());
    // Other classes may stand in under the texture class IDs (tests register
    // such stand-ins); only real textures are touched.
    for (Object* object : objects)
        if (auto* texture = dynamic_cast<Texture*>(object))
            textures.push_back(texture);
    return textures;
}

void DescribeTextureForShaders(const Texture* texture, TexEnvTextureInfo& info)
{
    info.textureID = texture->GetTextureID();
    info.dimension = texture->GetDimension();
    info.width = texture->GetGLWidth();
    info.height = texture->GetGLHeight();
    info.texelSizeX = texture->GetTexelSizeX();
    info.texelSizeY = texture->GetTexelSizeY();
    info.uvScaleX = texture->GetUVScaleX();
    info.uvScaleY = texture->GetUVScaleY();
    info.mipBias = texture->GetMipBias();
}

void AddUserHook(Texture* texture, Prismal::TexEnv* texEnv)
{
    texture->AddTexEnvUser(texEnv);
}

// The environment supplies the index it was given when added, which spares a search of the user
// list.
void RemoveUserHook(Texture* texture, Prismal::TexEnv* texEnv)
{
    texture->RemoveTexEnvUser(texEnv, texEnv->GetUserIndex());
}
} // namespace

// Out-of-range values are pulled to the nearest limit: a filter mode of 5 becomes 2 and a wrap
// mode of -1 becomes 0.
void GLTextureSettings::CheckConsistency()
{
    m_FilterMode = std::clamp(m_FilterMode, 0, 2);
    m_WrapMode = std::clamp(m_WrapMode, 0, 1);
}

// An aniso of 0 or a filter mode of 0 gives 1 whatever the limits say. With limits 9 and 16, a
// value of 4 becomes 9 and 12 stays; with limits 1 and 1, 12 becomes 1.
int GLTextureSettings::EffectiveAnisotropy() const
{
    if (m_Aniso == 0 || m_FilterMode == 0)
        return 1;
    if (m_Aniso < s_UserMinAniso)
        return s_UserMinAniso;
    return std::min(m_Aniso, s_UserMaxAniso);
}

void GLTextureSettings::Apply(int textureID, int dimension, bool hasMipMap, int colorSpace) const
{
    if (!IsGfxDevice())
        return;
    GetGfxDevice().SetTextureParams(textureID, dimension, m_FilterMode, m_WrapMode, EffectiveAnisotropy(), hasMipMap,
                                    colorSpace);
}

Texture::Texture(MemoryLabel label, ObjectCreationMode mode) : NamedObject(label, mode)
{
    // Textures can be read before there is a device (tools, a player without
    // a display): they keep ID 0 and their pixels, and never reach a device.
    m_TextureID = IsGfxDevice() ? GetGfxDevice().CreateTextureID() : 0;
}

Texture::~Texture()
{
    // The qualified call runs this class's version, since derived parts are already gone by now;
    // it returns at once if preparation was done earlier.
    Texture::PrepareForDestruction();
}

void Texture::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &Texture::RegisterClass, nullptr, nullptr, nullptr);
}

bool Texture::PrepareForDestruction()
{
    if (m_Prepared)
        return true;
    m_Prepared = true;
    // The ID is unregistered and freed before it is zeroed, since both calls need its value.
    UnregisterTextureID(m_TextureID);
    if (IsGfxDevice())
        GetGfxDevice().FreeTextureID(m_TextureID);
    m_TextureID = 0;
    // Users are unlinked directly, not through RemoveTexEnvUser, which would reorder the list
    // under this loop.
    for (Prismal::TexEnv* user : m_TexEnvUsers)
        user->SetTextureUser(nullptr, -1);
    m_TexEnvUsers.clear();
    return true;
}

void Texture::CheckConsistency()
{
    m_TextureSettings.CheckConsistency();
}

void Texture::Reset()
{
    NamedObject::Reset();
    m_LightmapFormat = 0;
    m_ColorSpace = 0;
}

// The stored colour space counts only while the active colour space is 1; otherwise the device
// gets 0.
int Texture::GetDeviceColorSpace() const
{
    return GetActiveColorSpace() == 1 ? m_ColorSpace : 0;
}

void Texture::ApplySamplerSettings()
{
    m_TextureSettings.Apply(m_TextureID, GetDimension(), HasMipLevels(), GetDeviceColorSpace());
    NotifyMipBiasChanged();
}

void Texture::SetFilterMode(int mode)
{
    if (m_TextureSettings.m_FilterMode == mode)
        return;
    m_TextureSettings.m_FilterMode = mode;
    ApplySamplerSettings();
}

void Texture::SetWrapMode(int mode)
{
    if (m_TextureSettings.m_WrapMode == mode)
        return;
    m_TextureSettings.m_WrapMode = mode;
    ApplySamplerSettings();
}

void Texture::SetMipBias(float bias)
{
    if (m_TextureSettings.m_MipBias == bias)
        return;
    m_TextureSettings.m_MipBias = bias;
    ApplySamplerSettings();
}

void Texture::SetLightmapFormat(int format)
{
    if (m_LightmapFormat == format)
        return;
    m_LightmapFormat = format;
    ApplySamplerSettings();
}

void Texture::SetStoredColorSpaceAndApply(int colorSpace)
{
    if (m_ColorSpace == colorSpace)
        return;
    m_ColorSpace = colorSpace;
    ApplySamplerSettings();
}

// Stores without telling the device, so the value takes effect at the next ApplySamplerSettings.
void Texture::SetStoredColorSpace(int colorSpace)
{
    m_ColorSpace = colorSpace;
}

bool Texture::SetVerticalTexelSizeSign(bool positive)
{
    if (IsGfxDevice() && GetGfxDevice().UsesBottomUpTextureCoords())
        return true;
    const bool wasNegative = m_TexelSizeY < 0.0f;
    // Only the sign is replaced: 0.25 asked to be negative becomes -0.25, and asking again leaves
    // it there.
    const float magnitude = wasNegative ? -m_TexelSizeY : m_TexelSizeY;
    m_TexelSizeY = positive ? magnitude : -magnitude;
    return wasNegative && !positive;
}

void Texture::AddTexEnvUser(Prismal::TexEnv* texEnv)
{
    texEnv->SetTextureUser(this, int(m_TexEnvUsers.size()));
    m_TexEnvUsers.push_back(texEnv);
}

void Texture::RemoveTexEnvUser(Prismal::TexEnv* texEnv, int index)
{
    if (index < 0 || size_t(index) >= m_TexEnvUsers.size() || m_TexEnvUsers[size_t(index)] != texEnv)
        return;
    // Removal fills the gap with the last user: taking B out of A, B, C moves C to index 1 and
    // leaves A, C.
    Prismal::TexEnv* last = m_TexEnvUsers.back();
    m_TexEnvUsers[size_t(index)] = last;
    last->SetTextureUser(this, index);
    m_TexEnvUsers.pop_back();
    // Must come after the relinking above: when the removed environment is itself the last one,
    // that step has just linked it again.
    texEnv->SetTextureUser(nullptr, -1);
}

void Texture::NotifyMipBiasChanged()
{
    for (Prismal::TexEnv* user : m_TexEnvUsers)
        user->SetMipBias(m_TextureSettings.m_MipBias);
}

void Texture::NotifyUVScaleChanged()
{
    for (Prismal::TexEnv* user : m_TexEnvUsers)
        user->SetTexelScale(m_UVScaleX, m_UVScaleY);
}

void Texture::SetAnisotropicFilteringMode(int mode, bool force)
{
    if (mode == s_AnisotropicMode && !force)
        return;
    s_AnisotropicMode = mode;
    if (mode == 0)
        SetGlobalAnisoLimits(1, 1);
    else if (mode == 2)
        SetGlobalAnisoLimits(kForcedMinAniso, kModeMaxAniso);
    else
        SetGlobalAnisoLimits(1, kModeMaxAniso);
    // The limits must be in place first, because EffectiveAnisotropy reads them when a texture's
    // settings are applied.
    for (Texture* texture : LiveTextures())
        texture->ApplySamplerSettings();
}

int Texture::GetAnisotropicFilteringMode()
{
    return s_AnisotropicMode;
}

// A minimum below 1 or a maximum above 16 is logged but still stored. Live textures keep their old
// setting until their settings are applied again.
void Texture::SetGlobalAnisoLimits(int minimum, int maximum)
{
    s_UserMinAniso = minimum;
    s_UserMaxAniso = maximum;
    if (minimum < 1)
        ErrorString("gUserMinAniso < 1");
    if (maximum > 16)
        ErrorString("gUserMaxAniso > 16");
}

void Texture::GetGlobalAnisoLimits(int& minimum, int& maximum)
{
    minimum = s_UserMinAniso;
    maximum = s_UserMaxAniso;
}

void Texture::SetTextureQualityLimit(int limit, bool reloadTextures)
{
    if (limit == s_TextureQualityLimit)
        return;
    s_TextureQualityLimit = limit;
    if (reloadTextures)
        ReloadAllTextures(true, true, false);
}

int Texture::GetTextureQualityLimit()
{
    return s_TextureQualityLimit;
}

void Texture::SetProceduralTextureReload(void (*reload)(bool unload, bool load))
{
    s_ProceduralTextureReload = reload;
}

void Texture::ReloadAllTextures(bool unload, bool load, bool forceUnload)
{
    // Procedural textures are reloaded by their materials, afterwards.
    for (Texture* texture : LiveTextures())
    {
        if (texture->GetClassID() == kProceduralTextureClassID)
            continue;
        if (unload)
            texture->ReleaseFromDevice(forceUnload);
        if (load)
            texture->RestoreOnDevice();
    }
    if (s_ProceduralTextureReload != nullptr)
        s_ProceduralTextureReload(unload, load);
}

Texture* Texture::FindTextureByID(int textureID)
{
    const auto it = s_TextureRegistry.find(textureID);
    return it != s_TextureRegistry.end() ? it->second : nullptr;
}

// The first texture stays when the ID is already registered, so unregister an ID before giving it
// to another texture.
void Texture::RegisterTextureID(int textureID, Texture* texture)
{
    s_TextureRegistry.emplace(textureID, texture);
}

void Texture::UnregisterTextureID(int textureID)
{
    s_TextureRegistry.erase(textureID);
}

void AddTextureShaderLanguageHooks(ShaderLanguageHooks& language)
{
    language.describeTexture = &DescribeTextureForShaders;
    language.addTexEnvUser = &AddUserHook;
    language.removeTexEnvUser = &RemoveUserHook;
}
