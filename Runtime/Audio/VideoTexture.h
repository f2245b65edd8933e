#pragma once

#include "Runtime/graphics/textures/Texture.h"

#include <cstdint>
#include <memory>

// The texture that shows a stream of video frames: the frame lives in a
// 32-bit pixel buffer with one spare row and column that repeat its edges (so
// bilinear filtering at the border of a padded texture samples no garbage),
// uploaded to the device each time a frame arrives. Every video texture is in
// one list that the audio module drives each rendered frame. Rows are stored
// bottom row first. Main thread.
class BaseVideoTexture : public Texture
{
public:
    BaseVideoTexture(MemoryLabel label, ObjectCreationMode mode);
    ~BaseVideoTexture() override;

    // Sizes the buffer (filled with the value 255) and the device texture for a video of w x h.
    void InitVideoMemory(int width, int height);
    void CreateGfxTexture(bool upload);
    void UploadFullImage(const uint32_t* pixels);
    // Repeats the edge into the spare row and column and uploads the padded frame.
    void UploadTextureData();
    void ReleaseVideoMemory();

    // Texture
    int GetDimension() const override;
    bool CopyImageInto(ImageRef& destination, int imageIndex) override;
    int GetSourceWidth() const override { return m_VideoWidth; }
    int GetSourceHeight() const override { return m_VideoHeight; }
    int GetGLWidth() const override { return m_TextureWidth; }
    int GetGLHeight() const override { return m_TextureHeight; }
    bool HasMipLevels() const override { return false; }
    int GetMipLevelCount() const override { return 1; }
    void ReleaseFromDevice(bool) override {}
    void RestoreOnDevice() override {}
    // Width x height x 4 bytes of the device texture.
    int64_t GetRuntimeMemorySize() const;

    // Video operations.
    virtual void Update() = 0;
    virtual void Play() { m_IsPlaying = true; }
    virtual void Pause() { m_IsPlaying = false; }
    virtual void Stop() { m_IsPlaying = false; }
    virtual bool IsPlaying() const { return m_IsPlaying; }
    virtual int GetVideoRotationAngle() const { return 0; }
    virtual bool IsVideoVerticallyMirrored() const { return false; }
    // The texture format of the buffer's pixels.
    virtual int GetBufferFormat() const;
    virtual bool CanSetReadable(bool readable) const { return readable; }
    // Changes the readable flag when CanSetReadable allows it.
    void SetReadable(bool readable);

    bool IsReadable() const { return m_IsReadable; }
    bool DidUpdateThisFrame() const { return m_DidUpdateThisFrame; }
    void SetDidUpdateThisFrame(bool updated) { m_DidUpdateThisFrame = updated; }
    uint32_t* GetImageBuffer() const { return m_ImageBuffer; }
    int GetTextureWidth() const { return m_TextureWidth; }
    int GetTextureHeight() const { return m_TextureHeight; }
    int GetPaddedWidth() const { return m_PaddedWidth; }
    int GetPaddedHeight() const { return m_PaddedHeight; }

    // The player loop's operations over every video texture: each frame that
    // renders, when a level starts loading, and at quit.
    static void UpdateVideoTextures();
    static void PauseVideoTextures();
    static void StopVideoTextures();
    static int GetVideoTextureCount();

private:
    std::unique_ptr<uint32_t[]> m_Allocation;
    uint32_t* m_ImageBuffer = nullptr;
    int m_VideoWidth = 16;
    int m_VideoHeight = 16;
    int m_TextureWidth = 16;
    int m_TextureHeight = 16;
    int m_PaddedWidth = 0;
    int m_PaddedHeight = 0;
    bool m_IsPlaying = false;
    bool m_DidUpdateThisFrame = false;
    bool m_IsReadable = true;
};
