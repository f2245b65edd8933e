/*
 * Fills one device texture from a one-texel placeholder, from baked pixels loaded with the object,
 * or from images generated for its material. All three paths go through Upload, which sets the
 * flag that UnloadFromDevice tests before deleting, and then record the source and shape of what
 * was uploaded. UploadGenerated compares that shape with the next image to choose between
 * refilling the device texture and replacing it. A clone copies no pixels; it is bound into its
 * material when its first generated image arrives.
 */
#include "Runtime/graphics/procedural/ProceduralTexture.h"

#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/procedural/ProceduralMaterial.h"
#include "Runtime/graphics/procedural/ProceduralSystem.h"
#include "Runtime/graphics/procedural/SubstanceTypes.h"
#include "Runtime/serialize/PersistentManager.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/ShaderLanguage/TexEnv.h"

#include <algorithm>
#include <cstring>

namespace
{
// One opaque blue ARGB32 texel.
constexpr std::uint8_t kPlaceholderTexel[4] = {0xFF, 0x00, 0x00, 0xFF};
constexpr int kLightmapRGBM = 3;
constexpr int kLightmapDoubleLDR = 4;
} // namespace

ProceduralTexture::ProceduralTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

ProceduralTexture::~ProceduralTexture()
{
    // Entered with the object registry locked and left the same way; the lock is given up for the
    // call so that other threads can use the registry meanwhile. Jobs hold textures by pointer, so
    // the system must let go before the object is gone.
    if (ProceduralSubstanceSystem* system = GetSubstanceSystem())
    {
        UnlockObjectRegistry();
        system->ReleaseTexture(this);
        LockObjectRegistry();
    }
    UnloadFromDevice();
}

ProceduralMaterial* ProceduralTexture::GetMaterial() const
{
    // Never loads: a texture being destroyed or uploaded must not pull its material in.
    Object* object = Object::FindLoadedObject(m_SubstanceMaterial.GetInstanceID());
    // The ID may name an object of another class, so the class is checked before the cast.
    if (object == nullptr || !Object::IsDerivedFromClassID(object->GetCachedClassID(), ProceduralMaterial::kClassID))
        return nullptr;
    return static_cast<ProceduralMaterial*>(object);
}

void ProceduralTexture::SetMaterial(ProceduralMaterial* material)
{
    m_SubstanceMaterial = PPtr<ProceduralMaterial>(material != nullptr ? material->GetInstanceID() : 0);
}

void ProceduralTexture::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &ProceduralTexture::RegisterClass, nullptr, nullptr, nullptr);
}

ProceduralTexture* ProceduralTexture::Produce(int awakeMode, MemoryLabel label)
{
    return ProduceProceduralObject<ProceduralTexture>(awakeMode, label);
}

// Stored format 0 gives PVRTC with alpha and 2 gives PVRTC without; every other value, 1 included,
// falls back to RGBA32.
TextureFormat ProceduralTexture::FormatToTextureFormat(int format)
{
    if (format == 0)
        return PVRTC_RGBA_4BPP;
    if (format == 2)
        return PVRTC_RGB_4BPP;
    return RGBA32;
}

ProceduralTexture* ProceduralTexture::Clone(const ProceduralTexture& source, ProceduralMaterial* owner)
{
    ProceduralTexture* copy = Produce(kInstantiateOrCreateFromCodeAwakeFromLoad, kMemBaseObject);
    if (copy == nullptr)
        return nullptr;
    copy->SetMaterial(owner);
    copy->m_SubstanceTextureUID = source.m_SubstanceTextureUID;
    copy->m_Type = source.m_Type;
    copy->m_AlphaSource = source.m_AlphaSource;
    copy->m_AlphaSourceUID = source.m_AlphaSourceUID;
    copy->m_AlphaSourceIsGrayscale = source.m_AlphaSourceIsGrayscale;
    copy->m_Mipmaps = source.m_Mipmaps;
    copy->m_Format = source.m_Format;
    copy->m_TextureFormat = source.m_TextureFormat;
    // The cloned material's property sheet can still name the source's texture ID. It is kept
    // here, with the rebind flag below, so that RebindInMaterial can find those entries and point
    // them at the copy.
    copy->m_SourceTextureID = source.GetTextureID();
    copy->SetName(source.GetName());
    copy->m_UploadFlags |= kProceduralNeedsRebind;
    copy->SetLightmapFormat(source.GetLightmapFormat());
    copy->SetStoredColorSpaceAndApply(source.GetStoredColorSpace());
    return copy;
}

void ProceduralTexture::AwakeAfterLoad(int awakeMode)
{
    // Resolving the pointer can load the material, so it is left out when the object was loaded on
    // a thread.
    if ((awakeMode & kDidLoadThreaded) == 0)
        (void)static_cast<ProceduralMaterial*>(m_SubstanceMaterial);
    if (m_BakedParameters.width != 0 && !m_BakedData.empty())
    {
        // Only an empty texture or the placeholder gives way to baked pixels; a generated image
        // that arrived first stays.
        if (m_UploadState == kProceduralNothingUploaded || m_UploadState == kProceduralPlaceholder)
            UploadBakedData();
    }
    else if (m_UploadState == kProceduralNothingUploaded)
    {
        UploadPlaceholder();
    }
    UpdateTextureFormat();
}

void ProceduralTexture::AwakeAfterLoadThreaded()
{
    UpdateTextureFormat();
}

void ProceduralTexture::UpdateTextureFormat()
{
    m_TextureFormat = FormatToTextureFormat(m_Format);
    // A lightmap format of 3 leaves here as 4. Upload and DescribeOutput both read the field, so
    // the channel layout asked of the linker follows the changed value.
    if (m_LightmapFormat == kLightmapRGBM)
        m_LightmapFormat = kLightmapDoubleLDR;
}

void ProceduralTexture::ResetUploadedParameters()
{
    // Zero sizes match no real image, so the next UploadGenerated replaces the device texture
    // instead of refilling it.
    m_UploadedWidth = 0;
    m_UploadedHeight = 0;
    m_UploadedMipCount = 0;
    m_UploadedFormat = kProceduralNoFormat;
}

void ProceduralTexture::ReleaseFromDevice(bool)
{
    UnloadFromDevice();
}

void ProceduralTexture::RestoreOnDevice()
{
    RestoreFromBakedData();
}

void ProceduralTexture::Upload(const void* data, std::int64_t bytes, int width, int height, TextureFormat format,
                               int mipCount, int uploadFlags, int skipLevels, int colorSpace)
{
    if (IsGfxDevice())
        GetGfxDevice().UploadTexture2D(m_TextureID, GetDimension(), static_cast<const std::uint8_t*>(data),
                                       int(bytes), width, height, format, mipCount, uploadFlags, skipLevels,
                                       m_LightmapFormat, colorSpace);
    Texture::RegisterTextureID(m_TextureID, this);
    m_UploadFlags |= kProceduralHasDeviceTexture;
}

void ProceduralTexture::UploadPlaceholder()
{
    UnloadFromDevice();
    Upload(kPlaceholderTexel, sizeof(kPlaceholderTexel), 1, 1, ARGB32, 1, 1, 0, 0);
    m_UploadState = kProceduralPlaceholder;
    // The texture reports the texel it shows.
    m_UploadedWidth = 1;
    m_UploadedHeight = 1;
    m_UploadedMipCount = 1;
    m_UploadedFormat = ARGB32;
    m_TextureSettings.Apply(m_TextureID, GetDimension(), false, 0);
}

void ProceduralTexture::UploadBakedData()
{
    UnloadFromDevice();
    const TextureParameters& baked = m_BakedParameters;
    Upload(m_BakedData.data(), std::int64_t(m_BakedData.size()), baked.width, baked.height, m_TextureFormat,
           baked.mipLevels, 1, 0, GetDeviceColorSpace());
    m_UploadState = kProceduralFromBakedData;
    m_TextureSettings.Apply(m_TextureID, GetDimension(), baked.mipLevels != 1, GetDeviceColorSpace());
    m_UploadedWidth = baked.width;
    m_UploadedHeight = baked.height;
    m_UploadedMipCount = baked.mipLevels;
    m_UploadedFormat = baked.textureFormat;
    // The pixels are dropped once uploaded, while m_BakedParameters stays: a non-zero width with
    // no data tells RestoreFromBakedData to go back to the disk.
    m_BakedData.clear();
}

void ProceduralTexture::RestoreFromBakedData()
{
    if (m_BakedParameters.width == 0)
        return;
    if (m_BakedData.empty())
    {
        if (GetPersistentManagerPtr() != nullptr)
            GetPersistentManager().ReloadFromDisk(this);
        return;
    }
    UploadBakedData();
}

void ProceduralTexture::UnloadFromDevice()
{
    // The flag makes a second call do nothing, so the destructor, a device release and a new
    // upload can all come here without deleting twice.
    if ((m_UploadFlags & kProceduralHasDeviceTexture) == 0)
        return;
    if (IsGfxDevice())
        GetGfxDevice().DeleteTexture(m_TextureID);
    m_UploadFlags &= ~kProceduralHasDeviceTexture;
    m_UploadState = kProceduralNothingUploaded;
}

void ProceduralTexture::UploadGenerated(SubstanceOutputImage& image)
{
    if (image.mipCount == 0)
        image.mipCount = std::uint8_t(CalculateMipMapCount3D(image.width, image.height, 1));
    const int width = image.width;
    const int height = image.height;
    const int mipCount = image.mipCount;
    int uploadFlags = 0;
    // An image of the recorded shape refills the device texture with upload flags 0. Any
    // difference deletes it first and uploads with 1, as the other two paths do: after the 1 x 1
    // placeholder, a 256 x 256 image takes this branch.
    if (width != m_UploadedWidth || height != m_UploadedHeight || mipCount != m_UploadedMipCount ||
        int(m_TextureFormat) != m_UploadedFormat)
    {
        UnloadFromDevice();
        uploadFlags = 1;
    }
    const std::int64_t bytes = CalculateImageMipMapSize(width, height, m_TextureFormat, mipCount);
    // At least one level must remain, so the quality limit is capped: a limit of 2 skips 2 levels
    // of a 9-level image, but 0 of a single-level one.
    const int skip = std::min(Texture::GetTextureQualityLimit(), mipCount - 1);
    Upload(image.pixels, bytes, width, height, m_TextureFormat, mipCount, uploadFlags, skip, GetDeviceColorSpace());
    m_UploadedWidth = width;
    m_UploadedHeight = height;
    m_UploadedMipCount = mipCount;
    m_UploadedFormat = int(m_TextureFormat);
    ProceduralMaterial* material = GetMaterial();
    // Only the 32-bit formats are kept because the copy is sized at 4 bytes a texel: 128 x 64
    // gives 32768 bytes, the first level of the image.
    if (material != nullptr && (material->m_Flags & kProceduralKeepBakedImages) != 0 &&
        (m_TextureFormat == RGBA32 || m_TextureFormat == ARGB32) && image.pixels != nullptr)
    {
        // One level is kept, and recorded as one.
        const std::size_t levelBytes = std::size_t(width) * std::size_t(height) * 4;
        m_BakedData.resize(levelBytes);
        std::memcpy(m_BakedData.data(), image.pixels, levelBytes);
        m_BakedParameters = TextureParameters{width, height, 1, int(m_TextureFormat)};
    }
    if ((m_UploadFlags & kProceduralNeedsRebind) != 0)
        RebindInMaterial();
    m_TextureSettings.Apply(m_TextureID, GetDimension(), mipCount != 1, GetDeviceColorSpace());
    m_UploadState = kProceduralFromGenerated;
}

void ProceduralTexture::RebindInMaterial()
{
    if (ProceduralMaterial* material = GetMaterial())
    {
        Prismal::PropertySheet& sheet = material->GetProperties();
        // Names are gathered first because SetTexture may change the table being walked.
        std::vector<int> names;
        for (const auto& entry : sheet.GetTextures())
            if (entry.second.texEnv != nullptr && entry.second.texEnv->GetTextureID() == m_SourceTextureID)
                names.push_back(entry.first);
        for (int name : names)
            material->SetTexture(name, this);
    }
    m_UploadFlags &= ~kProceduralNeedsRebind;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(ProceduralTexture)
