/*
 * Restricts the 2D texture's storage to six equal square faces in one buffer and supplies the
 * steps that must know about faces. Initialisation checks the shape and delegates the allocation,
 * mip rebuilding walks the buffer face by face, and the upload hands the whole buffer to the
 * device. Mip levels have to be rebuilt before the upload, which may release the pixels.
 */
#include "Runtime/graphics/textures/Cubemap.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/PowerOfTwo.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/image/ImageMipMaps.h"

namespace
{
constexpr int kCubeFaceCount = 6;
} // namespace

Cubemap::Cubemap(MemoryLabel label, ObjectCreationMode mode) : Texture2D(label, mode), m_SourceTextures(kCubeFaceCount)
{
}

Cubemap::~Cubemap() = default;

void Cubemap::ClassRegistrationStub()
{
    // Registering the class registers the 2D texture with it when needed.
    Object::RegisterClassCallbacks(kClassID, &Cubemap::RegisterClass, nullptr, nullptr, nullptr);
}

bool Cubemap::InitTextureData(int width, int height, TextureFormat format, int flags, int, uintptr_t nativeTexture)
{
    // Both checks come before the base call, so a refused size leaves the current pixels alone: 48
    // x 48 fails here and 64 x 32 fails the next test.
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height))
    {
        ErrorStringObject("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ErrorStringObject("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    return Texture2D::InitTextureData(width, width, format, flags, kCubeFaceCount, nativeTexture);
}

void Cubemap::SendToDevice(bool forceCreate)
{
    if (m_Data == nullptr)
    {
        ErrorString("No Texture memory available to upload");
        return;
    }
    // Fewer than six faces, or faces of another size, would have the device
    // read past the pixels: such a cube is never uploaded.
    if (GetGLWidth() != GetGLHeight() || m_ImageCount != kCubeFaceCount)
    {
        ErrorString("GetGLWidth() != GetGLHeight() || m_ImageCount != 6");
        return;
    }
    // Returns without an error and without setting m_Uploaded, so a later call still creates the
    // device texture.
    if (!IsGfxDevice() || m_TextureID == 0)
        return;
    GetGfxDevice().UploadTextureCube(m_TextureID, m_Data, kCubeFaceCount * m_CompleteImageSize, m_CompleteImageSize,
                                     GetGLWidth(), m_TextureFormat, GetMipLevelCount(), forceCreate || !m_Uploaded,
                                     GetDeviceColorSpace());
    RegisterTextureID(m_TextureID, this);
    // Overrides whatever wrap mode was set, on every upload.
    m_TextureSettings.m_WrapMode = kWrapClamp;
    ApplySamplerSettings();
    m_Uploaded = true;
    // The pixels may go only now, after the upload has read them.
    if (!m_IsReadable)
    {
        FreePixels();
        m_CompleteImageSize = 0;
    }
}

void Cubemap::RegenerateMipLevels()
{
    if (m_Data == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (m_ImageCount != kCubeFaceCount)
    {
        ErrorStringObject("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    // Each face carries its own mip chain. A 4 x 4 RGBA32 face with all levels takes 64 + 16 + 4 =
    // 84 bytes, so face 2 starts at byte 168.
    for (int face = 0; face < kCubeFaceCount; ++face)
        CreateMipMap(m_Data + size_t(face) * size_t(m_CompleteImageSize), m_Width, m_Width, 1, m_TextureFormat);
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Cubemap)
