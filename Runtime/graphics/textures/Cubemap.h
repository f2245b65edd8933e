#pragma once

#include "Runtime/graphics/textures/Texture2D.h"
#include "Runtime/objects/PPtr.h"

#include <vector>

// A cube texture: six square, power-of-two faces stored as the six images of
// the 2D texture's pixel buffer (+X, -X, +Y, -Y, +Z, -Z) and uploaded as one
// device cube. Everything but initialisation, upload and mip rebuilding is
// the 2D texture's.
class Cubemap : public Texture2D
{
    NEXIL_DECLARE_OBJECT_CLASS(Cubemap, Texture2D, 89, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    Cubemap(MemoryLabel label, ObjectCreationMode mode);
    ~Cubemap() override;

    static void ClassRegistrationStub();

    int GetDimension() const override { return kTexDimCube; }
    // Always six images; imageCount is ignored.
    bool InitTextureData(int width, int height, TextureFormat format, int flags, int imageCount,
                         uintptr_t nativeTexture) override;
    void SendToDevice(bool forceCreate) override;
    void RegenerateMipLevels() override;

    // The textures the faces were made from; kept for the stored form only.
    const std::vector<PPtr<Texture2D>>& GetSourceTextures() const { return m_SourceTextures; }

private:
    std::vector<PPtr<Texture2D>> m_SourceTextures;
};

template <class TransferFunction> void Cubemap::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}
