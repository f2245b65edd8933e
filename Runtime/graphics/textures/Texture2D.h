#pragma once

#include "Runtime/graphics/image/ImageRef.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cstdint>

struct ColorRGBAf;

// Init flags of InitTextureData.
constexpr int kTextureInitMipMap = 1;
// Keeps the previous pixels and device copies.
constexpr int kTextureInitKeepPrevious = 4;
// Adds 2 to the upload flags.
constexpr int kTextureInitUploadHint = 8;

// Uploads of loaded textures whose queued pixels sum to more than this keep
// the queue locked until the batch is uploaded, so the loading thread waits.
constexpr int kUploadQueueUnlockedBytes = 0x80000;

// The pixels of a 2D texture (or of the six faces of a cubemap): one or more
// images back to back, each with its mip levels, largest first. Decides the
// size the device gets, uploads a stretched copy and, when stretching was
// needed, an unscaled one, and frees the CPU copy after upload when the
// texture is not readable. Main thread, except AwakeAfterLoadThreaded.
class Texture2D : public Texture
{
    NEXIL_DECLARE_OBJECT_CLASS(Texture2D, Texture, 28, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    Texture2D(MemoryLabel label, ObjectCreationMode mode);
    ~Texture2D() override;

    static void ClassRegistrationStub();

    bool PrepareForDestruction() override;
    void AwakeAfterLoad(int awakeMode) override;
    void AwakeAfterLoadThreaded() override;
    void Reset() override;
    int ReportMemorySize() const override { return int(sizeof(Texture2D)); }

    int GetDimension() const override { return m_TextureDimension; }
    bool CopyImageInto(ImageRef& destination, int imageIndex) override { return ReadLevelInto(destination, true, imageIndex); }
    int GetUnstretchedTextureID() const override { return m_UnstretchedUploaded ? m_UnstretchedTextureID : m_TextureID; }
    int GetSourceWidth() const override { return m_Width; }
    int GetSourceHeight() const override { return m_Height; }
    bool CanUseNonPowerOfTwoSize() const override;
    int GetGLWidth() const override { return m_GLWidth; }
    int GetGLHeight() const override { return m_GLHeight; }
    bool HasMipLevels() const override { return m_MipMap; }
    int GetMipLevelCount() const override;
    void ApplySamplerSettings() override;
    void ReleaseFromDevice(bool forceAll) override;
    void RestoreOnDevice() override;

    virtual bool InitTextureData(int width, int height, TextureFormat format, int flags, int imageCount,
                                 uintptr_t nativeTexture);
    virtual void SendToDevice(bool forceCreate);
    virtual void CommitPixels();
    virtual void CommitPixelsKeepMipLevels();
    virtual void RegenerateMipLevels();

    void Apply(bool updateMipmaps, bool makeNoLongerReadable);
    bool Resize(int width, int height, TextureFormat format, bool mipmap);
    bool GetImageReference(ImageRef& view, int imageIndex, int mipLevel) const;
    int CountSourceMipLevels() const;

    // Uploads what the loading thread queued. The preload manager calls it.
    static void UploadPendingTextures();
    // The bytes the upload queue held when it was last drained and whether
    // the batch was uploaded with the queue locked.
    static bool LastUploadHeldQueueLock();

    // The device size of one side: block multiple, then power of two where
    // the device's non-power-of-two support demands it.
    static int GetGLSize(int size, bool hasMips, TextureFormat format);
    static bool IsNonPowerOfTwoSupported(bool hasMips);

    // --- Pixel access (the readers and writers behind scripts and uploads)
    // True with a pixel buffer; otherwise logs why there is none.
    bool CheckReadable() const;
    void SetPixels(int x, int y, int width, int height, int pixelCount, const ColorRGBAf* colors, int mipLevel,
                   int imageIndex);
    // RGBA32 pixels of image 0 at the level, rows bottom-up; out holds
    // max(w >> mip, 1) × max(h >> mip, 1) pixels.
    bool GetPixels32(int mipLevel, std::uint8_t* out) const;
    bool ReadLevelInto(ImageRef& destination, bool scale, int imageIndex) const;
    void CopyCompressedLevelInto(std::uint8_t* destination, int width, int height, int imageIndex) const;

    TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    int GetImageCount() const { return m_ImageCount; }
    int GetCompleteImageSize() const { return m_CompleteImageSize; }
    std::uint8_t* GetRawImageData() { return m_Data; }
    const std::uint8_t* GetRawImageData() const { return m_Data; }
    bool IsReadable() const { return m_IsReadable; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    bool IsUploaded() const { return m_Uploaded; }
    bool IsUnstretchedUploaded() const { return m_UnstretchedUploaded; }
    bool WasMadeUnreadable() const { return m_MadeUnreadable; }
    void SetMadeUnreadable(bool value) { m_MadeUnreadable = value; }
    int GetUnstretchedTextureIDRaw() const { return m_UnstretchedTextureID; }

protected:
    // For the cube texture, which stores its faces as the images.
    void FreePixels();
    void ReleaseDeviceCopies();
    void UpdatePowerOfTwo();
    void UpdateDeviceSize();
    void UploadChain(int textureID, const std::uint8_t* data, int imageBytes, int width, int height,
                     TextureFormat format, bool firstUpload);
    std::uint8_t* AllocatePixels(std::int64_t bytes, TextureFormat format);
    // Keeps the pixels just read when they fit what the fields declare;
    // otherwise drops them with an error.
    void CheckLoadedPixels(std::int64_t byteCount);

    std::uint8_t* m_Data = nullptr;
    int m_Width = 0;
    int m_Height = 0;
    TextureFormat m_TextureFormat = ARGB32;
    int m_CompleteImageSize = 0;
    int m_UnstretchedTextureID = 0;
    int m_ImageCount = 0;
    int m_TextureDimension = kTexDimNone;
    int m_GLWidth = 0;
    int m_GLHeight = 0;
    int m_InitFlags = 0;
    bool m_MipMap = false;
    bool m_IsPowerOfTwo = true;
    bool m_Uploaded = false;
    bool m_UnstretchedUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_MadeUnreadable = false;
    bool m_Prepared2D = false;
};

// The level of a chain that is the first no larger than the target.
int GetMipLevelForSize(int width, int height, int targetWidth, int targetHeight);
// Writes a rectangle of colours into one uncompressed level.
void SetImagePixels(std::uint8_t* levelData, int levelWidth, int levelHeight, TextureFormat format, int x, int y,
                    int width, int height, int pixelCount, const ColorRGBAf* colors);

template <class TransferFunction> void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    SInt32 format = m_TextureFormat;
    transfer.Transfer(m_Width, "m_Width", kNotEditableMask);
    transfer.Transfer(m_Height, "m_Height", kNotEditableMask);
    transfer.Transfer(m_CompleteImageSize, "m_CompleteImageSize", kNotEditableMask);
    transfer.Transfer(format, "m_TextureFormat", kHideInEditorMask);
    transfer.Transfer(m_MipMap, "m_MipMap", kNotEditableMask);
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", kNotEditableMask);
    transfer.Align();
    transfer.Transfer(m_ImageCount, "m_ImageCount", kNotEditableMask);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", kHideInEditorMask);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");
    m_TextureFormat = TextureFormat(format);

    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.TransferTypelessData(0, "image data", 0);
    }
    else if constexpr (TransferFunction::IsReading())
    {
        UInt32 byteCount = 0;
        transfer.TransferTypelessDataHeader(byteCount);
        FreePixels();
        ReleaseDeviceCopies();
        m_Data = byteCount > 0 ? AllocatePixels(byteCount, m_TextureFormat) : nullptr;
        transfer.TransferTypelessData(byteCount, m_Data);
        CheckLoadedPixels(m_Data != nullptr ? std::int64_t(byteCount) : -1);
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        UInt32 byteCount = m_Data != nullptr ? UInt32(std::int64_t(m_CompleteImageSize) * m_ImageCount) : 0;
        transfer.TransferTypelessDataHeader(byteCount);
        transfer.TransferTypelessData(byteCount, m_Data);
    }
}
