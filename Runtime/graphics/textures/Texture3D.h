#pragma once

#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cstdint>

// A volume texture: width x height x depth texels of one uncompressed format
// (1 to 9), optionally with a chain that halves all three sides, uploaded as
// a 3D texture on devices that have them. The levels lie back to back,
// largest first, each level's slices back to back.
class Texture3D : public Texture
{
    NEXIL_DECLARE_OBJECT_CLASS(Texture3D, Texture, 117, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    Texture3D(MemoryLabel label, ObjectCreationMode mode);
    ~Texture3D() override;

    static void ClassRegistrationStub();

    // Sides are powers of two (or 0) of at most 1024; fills with 0xCD.
    bool InitTexture(int width, int height, int depth, TextureFormat format, bool mipmap);
    void Apply(bool updateMipmaps);
    void RegenerateMipLevels();
    // False on a device without 3D textures.
    bool SendToDevice(bool forceCreate);

    bool PrepareForDestruction() override;
    void AwakeAfterLoad(int awakeMode) override;
    void Reset() override;
    int ReportMemorySize() const override { return int(m_DataSize); }

    int GetDimension() const override { return kTexDim3D; }
    // The first slice, scaled into the destination.
    bool CopyImageInto(ImageRef& destination, int imageIndex) override;
    int GetSourceWidth() const override { return m_Width; }
    int GetSourceHeight() const override { return m_Height; }
    bool HasMipLevels() const override { return m_MipMap; }
    int GetMipLevelCount() const override;
    void ReleaseFromDevice(bool forceAll) override;
    void RestoreOnDevice() override { SendToDevice(true); }

    int GetDepth() const { return m_Depth; }
    TextureFormat GetFormat() const { return TextureFormat(m_Format); }
    std::uint32_t GetDataSize() const { return m_DataSize; }
    std::uint8_t* GetData() { return m_Data; }
    const std::uint8_t* GetData() const { return m_Data; }
    bool IsUploaded() const { return m_Uploaded; }

private:
    // The bytes of every level the fields describe; -1 when they describe no
    // volume this class can hold.
    std::int64_t ExpectedDataSize() const;
    std::uint8_t* Allocate(std::int64_t bytes, TextureFormat format);
    void FreeData();
    void ReleaseDeviceCopy();
    void UpdateTexelSize();
    // Keeps the pixels just read when they fit what the fields declare.
    void CheckLoadedData();

    std::int32_t m_Width = 0;
    std::int32_t m_Height = 0;
    std::int32_t m_Depth = 0;
    std::uint32_t m_Format = ARGB32;
    std::uint8_t* m_Data = nullptr;
    std::uint32_t m_DataSize = 0;
    bool m_MipMap = false;
    bool m_Uploaded = false;
    bool m_Prepared3D = false;
};

template <class TransferFunction> void Texture3D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width", kNotEditableMask);
    transfer.Transfer(m_Height, "m_Height", kNotEditableMask);
    transfer.Transfer(m_Depth, "m_Depth", kNotEditableMask);
    transfer.Transfer(m_Format, "m_Format", kNotEditableMask);
    transfer.Transfer(m_MipMap, "m_MipMap", kNotEditableMask);
    transfer.Align();
    transfer.Transfer(m_DataSize, "m_DataSize", kNotEditableMask);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");

    if constexpr (TransferFunction::IsTypeTreeTransfer())
    {
        transfer.TransferTypelessData(0, "image data", 0);
    }
    else if constexpr (TransferFunction::IsReading())
    {
        UInt32 byteCount = 0;
        transfer.TransferTypelessDataHeader(byteCount);
        FreeData();
        ReleaseDeviceCopy();
        m_DataSize = byteCount;
        m_Data = byteCount > 0 ? Allocate(byteCount, TextureFormat(m_Format)) : nullptr;
        transfer.TransferTypelessData(byteCount, m_Data);
        CheckLoadedData();
    }
    else if constexpr (TransferFunction::IsWriting())
    {
        UInt32 byteCount = m_Data != nullptr ? m_DataSize : 0;
        transfer.TransferTypelessDataHeader(byteCount);
        transfer.TransferTypelessData(byteCount, m_Data);
    }
}
