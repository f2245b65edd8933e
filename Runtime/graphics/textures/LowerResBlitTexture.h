#pragma once

#include "Runtime/graphics/textures/Texture.h"

// Stands for the intermediate image when frames are rendered below the
// native resolution: before presenting, the platform layer sets its data
// size and texel size, maps its texture ID to the GL texture of that image
// and draws it over the screen. It has no pixels of its own and nothing to
// upload. Main thread.
class LowerResBlitTexture : public Texture
{
public:
    LowerResBlitTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

    int GetDimension() const override { return 2; }
    bool CopyImageInto(ImageRef&, int) override { return false; }
    int GetSourceWidth() const override { return m_DataWidth; }
    int GetSourceHeight() const override { return m_DataHeight; }
    bool HasMipLevels() const override { return false; }
    int GetMipLevelCount() const override { return 1; }
    void ApplySamplerSettings() override {}
    void ReleaseFromDevice(bool) override {}
    void RestoreOnDevice() override {}

    // The size of the lower-resolution image; the texel size follows it.
    void SetDataSize(int width, int height);

    // A new hidden, unsaved instance with a runtime instance ID.
    static LowerResBlitTexture* Create();

private:
    int m_DataWidth = 0;
    int m_DataHeight = 0;
};

// Lets the screen manager make its blit texture.
void InstallLowerResBlitTextureFactory();
