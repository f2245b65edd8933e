/*
 * Keeps a volume's voxels in one CPU block and uploads them to the graphics device. InitTexture
 * allocates and fills the block; once the caller has changed the voxels, Apply rebuilds the
 * smaller levels if asked and calls SendToDevice. m_Uploaded tells whether a device copy exists,
 * and so whether the next upload creates the texture or updates it. Loaded data goes through
 * CheckLoadedData, which drops voxels whose byte count doesn't match the fields.
 */
#include "Runtime/graphics/textures/Texture3D.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/image/ImageMipMaps.h"
#include "Runtime/graphics/image/ImageRef.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace
{
constexpr int kVolumeAlignment = 32;
constexpr int kMaxVolumeSide = 1024;
constexpr int kLastVolumeFormat = 9;
constexpr std::uint8_t kNewVoxelFill = 0xCD;

// 0 passes: an empty volume is a valid size.
bool IsPowerOfTwoOrZero(int value)
{
    // Clearing the lowest set bit leaves 0 just for powers of two and 0: 64 & 63 is 0, 96 & 95 is
    // 64. The sign test comes first because value - 1 would overflow for the smallest int.
    return value >= 0 && (value & (value - 1)) == 0;
}

bool IsVolumeFormat(int format)
{
    return format >= 1 && format <= kLastVolumeFormat && IsValidTextureFormat(TextureFormat(format));
}

std::int64_t VolumeChainSize(int width, int height, int depth, TextureFormat format, int levels)
{
    // This 64-bit first factor makes the whole product 64-bit. A 4x4x2 volume of 4-byte texels
    // with 3 levels takes 128 + 16 + 4 = 148 bytes.
    const std::int64_t pixel = GetBytesFromTextureFormat(format);
    std::int64_t total = 0;
    for (int i = 0; i < levels; ++i)
        total += pixel * std::max(width >> i, 1) * std::max(height >> i, 1) * std::max(depth >> i, 1);
    return total;
}
} // namespace

Texture3D::Texture3D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

Texture3D::~Texture3D()
{
    FreeData();
    ReleaseDeviceCopy();
}

void Texture3D::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &Texture3D::RegisterClass, nullptr, nullptr, nullptr);
}

int Texture3D::GetMipLevelCount() const
{
    return m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, m_Depth) : 1;
}

std::uint8_t* Texture3D::Allocate(std::int64_t bytes, TextureFormat format)
{
    // Reserves one texel more than asked. During loading the format hasn't been checked yet, so an
    // unknown one gets a fixed 16 bytes instead.
    const std::int64_t extra = IsVolumeFormat(format) ? GetBytesFromTextureFormat(format) : 16;
    // The total must fit a signed 32-bit integer, as SendToDevice passes the size as int:
    // 1024x1024x1024 fits at 1 byte per texel and is refused at 4.
    if (bytes < 0 || bytes + extra > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    return static_cast<std::uint8_t*>(MemAlloc(size_t(bytes + extra), kMemTexture, kVolumeAlignment, __FILE__, __LINE__));
}

// Leaves m_DataSize as it is, so callers must set it themselves.
void Texture3D::FreeData()
{
    if (m_Data != nullptr)
        MemFree(m_Data, kMemTexture);
    m_Data = nullptr;
}

void Texture3D::ReleaseDeviceCopy()
{
    if (!m_Uploaded)
        return;
    if (IsGfxDevice())
        GetGfxDevice().DeleteTexture(m_TextureID);
    // The flag is cleared even when there is no device, so a repeated call does nothing and the
    // next SendToDevice creates the texture anew.
    m_Uploaded = false;
}

void Texture3D::UpdateTexelSize()
{
    m_TexelSizeX = m_Width > 0 ? 1.0f / float(m_Width) : 1.0f;
    m_TexelSizeY = m_Height > 0 ? 1.0f / float(m_Height) : 1.0f;
}

bool Texture3D::InitTexture(int width, int height, int depth, TextureFormat format, bool mipmap)
{
    if (!IsPowerOfTwoOrZero(width) || !IsPowerOfTwoOrZero(height) || !IsPowerOfTwoOrZero(depth))
    {
        ErrorStringObject("Texture3D has non-power of two size", GetInstanceID());
        return false;
    }
    if (!IsVolumeFormat(format))
    {
        ErrorStringObject("Invalid texture format for Texture3D", GetInstanceID());
        return false;
    }
    if (width > kMaxVolumeSide || height > kMaxVolumeSide || depth > kMaxVolumeSide)
    {
        ErrorStringObject("Texture3D has out of range width / height / depth", GetInstanceID());
        return false;
    }
    const int levels = mipmap ? CalculateMipMapCount3D(width, height, depth) : 1;
    const std::int64_t bytes = VolumeChainSize(width, height, depth, format, levels);
    // The new block is obtained before any field changes, so a failed call leaves the old volume
    // whole.
    std::uint8_t* data = Allocate(bytes, format);
    if (data == nullptr)
        return false;
    std::memset(data, kNewVoxelFill, size_t(bytes));

    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = std::uint32_t(format);
    m_MipMap = mipmap;
    FreeData();
    ReleaseDeviceCopy();
    m_Data = data;
    m_DataSize = std::uint32_t(bytes);
    UpdateTexelSize();
    return true;
}

void Texture3D::Apply(bool updateMipmaps)
{
    if (updateMipmaps)
        RegenerateMipLevels();
    SendToDevice(false);
}

void Texture3D::RegenerateMipLevels()
{
    if (!m_MipMap || m_Data == nullptr)
        return;
    if (IsCompressedTextureFormat(TextureFormat(m_Format)))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    CreateMipMap(m_Data, m_Width, m_Height, m_Depth, TextureFormat(m_Format));
}

bool Texture3D::SendToDevice(bool forceCreate)
{
    if (!GetGraphicsCaps().has3DTextures || !IsGfxDevice() || m_TextureID == 0 || m_Data == nullptr)
        return false;
    // The last argument asks for creation: when forced, as by RestoreOnDevice, or when no device
    // copy exists, as after InitTexture.
    GetGfxDevice().UploadTexture3D(m_TextureID, m_Data, int(m_DataSize), m_Width, m_Height, m_Depth,
                                   int(m_Format), GetMipLevelCount(), forceCreate || !m_Uploaded);
    RegisterTextureID(m_TextureID, this);
    ApplySamplerSettings();
    m_Uploaded = true;
    return true;
}

void Texture3D::ReleaseFromDevice(bool)
{
    ReleaseDeviceCopy();
}

bool Texture3D::PrepareForDestruction()
{
    // The device copy is released just on the first call, while the base class is called each
    // time.
    if (!m_Prepared3D)
    {
        m_Prepared3D = true;
        ReleaseDeviceCopy();
    }
    return Texture::PrepareForDestruction();
}

void Texture3D::AwakeAfterLoad(int awakeMode)
{
    if ((awakeMode == 0 || awakeMode == 4) && m_Data == nullptr)
        return;
    SendToDevice(false);
}

void Texture3D::Reset()
{
    Texture::Reset();
    m_TextureSettings.Reset();
}

bool Texture3D::CopyImageInto(ImageRef& destination, int)
{
    if (m_Data == nullptr)
        return false;
    const TextureFormat format = TextureFormat(m_Format);
    // Level 0 starts at m_Data with its first slice, so that slice can be read from there as a
    // flat image. The image index is not used.
    const ImageRef slice(m_Width, m_Height, m_Width * GetBytesFromTextureFormat(format), format, m_Data);
    destination.BlitImage(slice, BlitMode::BilinearScale);
    return true;
}

std::int64_t Texture3D::ExpectedDataSize() const
{
    if (!IsVolumeFormat(int(m_Format)) || !IsPowerOfTwoOrZero(m_Width) || !IsPowerOfTwoOrZero(m_Height) ||
        !IsPowerOfTwoOrZero(m_Depth) || m_Width > kMaxVolumeSide || m_Height > kMaxVolumeSide ||
        m_Depth > kMaxVolumeSide)
        return -1;
    return VolumeChainSize(m_Width, m_Height, m_Depth, TextureFormat(m_Format), GetMipLevelCount());
}

void Texture3D::CheckLoadedData()
{
    // A file that lies about the size or format keeps no voxels: the upload
    // and every reader would run past them.
    // A volume with a zero side holds no voxels at all, although the level
    // sizes count each side as at least one: a record that keeps data for it
    // is refused like any other mismatch.
    const bool empty = m_Width == 0 || m_Height == 0 || m_Depth == 0;
    const std::int64_t expected = ExpectedDataSize();
    // A 4x4x4 volume of 4-byte texels without smaller levels must bring exactly 256 bytes. If only
    // the data is wrong, the size and format fields stay; if the fields themselves are invalid,
    // they are reset to an empty ARGB32 volume.
    if (expected < 0 || m_Data == nullptr || empty || std::int64_t(m_DataSize) != expected)
    {
        // Having no data is not reported as long as the fields are valid.
        if (m_DataSize != 0 || expected < 0)
            ErrorStringObject("Texture data does not match the texture's size and format", GetInstanceID());
        FreeData();
        m_DataSize = 0;
        if (expected < 0)
        {
            m_Width = m_Height = m_Depth = 0;
            m_Format = ARGB32;
        }
    }
    UpdateTexelSize();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Texture3D)
