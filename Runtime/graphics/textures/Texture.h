#pragma once

#include "Runtime/graphics/device/GfxDeviceTypes.h"
#include "Runtime/objects/NamedObject.h"
#include "Runtime/objects/ObjectDefines.h"
#include "Runtime/serialize/SerializeTraits.h"

#include <vector>

class ImageRef;
namespace Prismal
{
class TexEnv;
}

// Sampler settings every texture keeps and hands to the device.
struct GLTextureSettings
{
    // kFilterPoint, kFilterBilinear or kFilterTrilinear; kept in 0..2.
    int m_FilterMode = kFilterBilinear;
    // Requested anisotropy level; 0 means none.
    int m_Aniso = 1;
    float m_MipBias = 0.0f;
    // kWrapRepeat or kWrapClamp; kept in 0..1.
    int m_WrapMode = kWrapRepeat;

    static const char* GetTypeString() { return "GLTextureSettings"; }
    void Reset() { *this = GLTextureSettings(); }
    // Clamps the filter and wrap modes into their ranges.
    void CheckConsistency();
    // The anisotropy the device gets under the process-wide limits.
    int EffectiveAnisotropy() const;
    // SetTextureParams on the global device with the effective anisotropy.
    void Apply(int textureID, int dimension, bool hasMipMap, int colorSpace) const;

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }
};

// The base of every texture: sampler settings, the device texture ID, the
// texel size and UV scale shaders read, and the texture environments bound to
// it. Holds the process-wide anisotropy limits and the texture-quality mip
// limit. Main thread, except construction (the loading thread constructs
// textures too: texture IDs come from an atomic counter).
class Texture : public NamedObject
{
    NEXIL_DECLARE_OBJECT_CLASS(Texture, NamedObject, 27, true)

public:
    Texture(MemoryLabel label, ObjectCreationMode mode);
    ~Texture() override;

    static void ClassRegistrationStub();

    bool PrepareForDestruction() override;
    void CheckConsistency() override;
    void Reset() override;

    virtual int GetDimension() const = 0;
    // Copies one image into the view, scaled to the view's size.
    virtual bool CopyImageInto(ImageRef& destination, int imageIndex) = 0;
    virtual int GetUnstretchedTextureID() const { return m_TextureID; }
    virtual int GetSourceWidth() const = 0;
    virtual int GetSourceHeight() const = 0;
    virtual bool CanUseNonPowerOfTwoSize() const { return false; }
    virtual int GetGLWidth() const { return GetSourceWidth(); }
    virtual int GetGLHeight() const { return GetSourceHeight(); }
    virtual bool HasMipLevels() const = 0;
    virtual int GetMipLevelCount() const = 0;
    virtual void ApplySamplerSettings();
    virtual void ReleaseFromDevice(bool forceAll) = 0;
    virtual void RestoreOnDevice() = 0;

    int GetTextureID() const { return m_TextureID; }
    const GLTextureSettings& GetSettings() const { return m_TextureSettings; }
    GLTextureSettings& GetSettings() { return m_TextureSettings; }
    int GetFilterMode() const { return m_TextureSettings.m_FilterMode; }
    int GetWrapMode() const { return m_TextureSettings.m_WrapMode; }
    float GetMipBias() const { return m_TextureSettings.m_MipBias; }
    int GetLightmapFormat() const { return m_LightmapFormat; }
    int GetStoredColorSpace() const { return m_ColorSpace; }
    float GetTexelSizeX() const { return m_TexelSizeX; }
    float GetTexelSizeY() const { return m_TexelSizeY; }
    float GetUVScaleX() const { return m_UVScaleX; }
    float GetUVScaleY() const { return m_UVScaleY; }

    // Each stores a changed value and then applies the settings.
    void SetFilterMode(int mode);
    void SetWrapMode(int mode);
    void SetMipBias(float bias);
    void SetLightmapFormat(int format);
    void SetStoredColorSpaceAndApply(int colorSpace);
    // Stores a changed value without applying it.
    void SetStoredColorSpace(int colorSpace);

    // Without bottom-up texture coordinates on the device, makes texelSizeY
    // positive or negative; true when it was already negative and negative
    // was asked. With them nothing changes and the answer is true.
    bool SetVerticalTexelSizeSign(bool positive);

    void AddTexEnvUser(Prismal::TexEnv* texEnv);
    void RemoveTexEnvUser(Prismal::TexEnv* texEnv, int index);
    const std::vector<Prismal::TexEnv*>& GetTexEnvUsers() const { return m_TexEnvUsers; }
    void NotifyMipBiasChanged();
    void NotifyUVScaleChanged();

    // Mode 0 off, 1 per texture, 2 forced; re-applies every texture's settings
    // unless the mode is unchanged and force is clear.
    static void SetAnisotropicFilteringMode(int mode, bool force = false);
    static int GetAnisotropicFilteringMode();
    // Stores both values, logging assertions for a minimum below 1 and a
    // maximum above 16.
    static void SetGlobalAnisoLimits(int minimum, int maximum);
    static void GetGlobalAnisoLimits(int& minimum, int& maximum);
    // The number of top mip levels 2D uploads skip.
    static void SetTextureQualityLimit(int limit, bool reloadTextures);
    static int GetTextureQualityLimit();
    static void ReloadAllTextures(bool unload, bool load, bool forceUnload);
    // What ReloadAllTextures runs after the ordinary textures: the procedural
    // materials reload their own (null: there are none).
    static void SetProceduralTextureReload(void (*reload)(bool unload, bool load));

    // The texture that uploaded under a device texture ID; null when none.
    static Texture* FindTextureByID(int textureID);
    // Enters (ID, texture) unless the ID is present already.
    static void RegisterTextureID(int textureID, Texture* texture);
    static void UnregisterTextureID(int textureID);

    // The colour space handed to the device: the stored one while the
    // project renders in linear space, else 0.
    int GetDeviceColorSpace() const;

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }

protected:
    GLTextureSettings m_TextureSettings;
    int m_TextureID = 0;
    int m_LightmapFormat = 0;
    int m_ColorSpace = 0;
    float m_UVScaleX = 1.0f;
    float m_UVScaleY = 1.0f;
    float m_TexelSizeX = 1.0f;
    float m_TexelSizeY = 1.0f;
    std::vector<Prismal::TexEnv*> m_TexEnvUsers;

private:
    bool m_Prepared = false;
};

// What the textures give the shader language: the description of a texture
// and its list of environments, filled into the shader language's table (the
// application builds the table).
struct ShaderLanguageHooks;
void AddTextureShaderLanguageHooks(ShaderLanguageHooks& language);
