#pragma once

#include "Runtime/graphics/device/GfxDeviceTypes.h"
#include "Runtime/graphics/textures/Texture.h"
#include "Runtime/serialize/TransferFunctions.h"

#include <cstdint>
#include <list>

// Dimensions a render texture can have.
constexpr int kRenderTextureDimension2D = 2;
constexpr int kRenderTextureDimension3D = 3;
constexpr int kRenderTextureDimensionCube = 4;

// Bits of the flags of RenderTexture::SetActive and SetActiveTargets.
enum RenderTextureActivateFlags : uint32_t
{
    // Leave the viewport as it is.
    kRTActivateKeepViewport = 0x1,
    // Resolve the previously active anti-aliased texture even when the
    // colour surface does not change; the device gets it as bit 3.
    kRTActivateForceResolve = 0x2,
    // Handed to the device as bits 0 and 1.
    kRTActivateDeviceBits = 0xC,
};

// The bytes a render texture of this description takes on the device, before
// anti-aliasing multiplies it. Depth-only colour formats the device keeps in
// its depth surface count no colour bytes.
std::int64_t CalculateRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat,
                                              int dimension, bool mipMap);

// A texture that can be rendered into. Its description (size, anti-aliasing,
// formats, mip and sRGB flags) turns into device render surfaces on demand:
// on first activation, grab or explicit Create. While it has surfaces
// ("created") the description cannot change. Every render texture that was
// loaded or created sits in one process-wide list, so that a device loss can
// release them all. Main thread only.
class RenderTexture : public Texture
{
    NEXIL_DECLARE_OBJECT_CLASS(RenderTexture, Texture, 84, false)
    NEXIL_DECLARE_OBJECT_SERIALIZE()

public:
    RenderTexture(MemoryLabel label, ObjectCreationMode mode);
    ~RenderTexture() override;

    static void ClassRegistrationStub();

    bool PrepareForDestruction() override;
    void AwakeAfterLoad(int awakeMode) override;
    // The device bytes times the anti-aliasing samples.
    int ReportMemorySize() const override;

    int GetDimension() const override { return m_Dimension; }
    bool CopyImageInto(ImageRef&, int) override { return false; }
    int GetSourceWidth() const override { return m_Width; }
    int GetSourceHeight() const override { return m_Height; }
    bool HasMipLevels() const override { return m_MipMap; }
    int GetMipLevelCount() const override { return 1; }
    void ApplySamplerSettings() override;
    // The surfaces are made again on next use; nothing to unload or upload.
    void ReleaseFromDevice(bool) override {}
    void RestoreOnDevice() override {}

    // Render textures can be used on this device at all.
    static bool IsEnabled();

    // Makes the device surfaces; false (with an error, except when render
    // textures are not usable) when the description cannot be made.
    bool Create();
    bool IsCreated() const { return m_ColorHandle != nullptr || m_DepthHandle != nullptr; }
    // rt when it can be rendered into now (created on demand), else null.
    static RenderTexture* GetAvailable(RenderTexture* texture);
    // Makes the texture (or the screen, for null or an unusable texture) the
    // render target; false when nothing changed.
    static bool SetActive(RenderTexture* texture, int mipLevel = 0, int cubeFace = -1, uint32_t flags = 0);
    static bool SetActiveTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                 RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags);
    // The device's active render texture; null is the screen.
    static RenderTexture* GetActive();
    static void ApplySRGBWrite(RenderTexture* texture);
    // Drops the device surfaces of every render texture (after a device loss);
    // they are made again on next use.
    static void ReleaseAll();
    // Every render texture loaded or created, oldest awake first.
    static const std::list<RenderTexture*>& GetRenderTextureList();

    void ResolveAntiAliasedSurface();
    void DiscardContents();
    static void DiscardContents(RenderTexture* texture, bool color, bool depth);
    // Copies a rectangle of the current frame into the texture at (0, 0).
    void GrabPixels(int x, int y, int width, int height);
    void Release();
    void SetGlobalProperty(const char* name);
    void UpdateTexelSize();

    // Each setter logs an error and changes nothing while the texture is created.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetDepthFormat(int depthFormat);
    void SetColorFormat(int colorFormat);
    void SetDimension(int dimension);
    // The most samples per pixel a render texture takes (1, 2, 4 or 8).
    static constexpr int kMaxAntiAliasing = 8;
    void SetAntiAliasing(int samples);
    void SetMipMap(bool mipMap);
    void SetSRGBReadWrite(bool sRGB);
    void SetGenerateMips(bool generate) { m_GenerateMips = generate; }
    void SetVolumeDepth(int depth) { m_VolumeDepth = depth; }
    // The pool's hints; both are read when the surfaces are made.
    void SetDiscardHint(bool discard) { m_DiscardHint = discard; }
    void SetDepthSurfaceFlag(bool flag) { m_DepthSurfaceFlag = flag; }

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetVolumeDepth() const { return m_VolumeDepth; }
    int GetAntiAliasing() const { return m_AntiAliasing; }
    int GetColorFormat() const { return m_ColorFormat; }
    int GetDepthFormat() const { return m_DepthFormat; }
    bool GetMipMap() const { return m_MipMap; }
    bool GetGenerateMips() const { return m_GenerateMips; }
    bool GetSRGBReadWrite() const { return m_SRGB; }
    bool GetDiscardHint() const { return m_DiscardHint; }
    bool GetDepthSurfaceFlag() const { return m_DepthSurfaceFlag; }
    int GetSecondaryTextureID() const { return m_SecondaryTexID; }
    bool IsDepthTextureInUse() const { return m_DepthTextureInUse; }
    RenderSurfaceHandle GetColorSurfaceHandle() const { return m_ColorHandle; }
    RenderSurfaceHandle GetResolvedColorSurfaceHandle() const { return m_ResolvedColorHandle; }
    RenderSurfaceHandle GetDepthSurfaceHandle() const { return m_DepthHandle; }
    int GetRegisteredMemory() const { return m_RegisteredMemory; }

private:
    void DestroySurfaces();
    void LeaveList();
    // False (with the message as an error) when the texture is created.
    bool RefuseWhileCreated(const char* message) const;

    int m_Width = 256;
    int m_Height = 256;
    // Samples: 1, 2, 4 or 8.
    int m_AntiAliasing = 1;
    int m_VolumeDepth = 1;
    int m_ColorFormat = kRTFormatARGB32;
    int m_DepthFormat = kDepthFormat24;
    int m_Dimension = kRenderTextureDimension2D;
    bool m_MipMap = false;
    bool m_GenerateMips = true;
    bool m_SRGB = false;
    bool m_DiscardHint = false;
    bool m_DepthSurfaceFlag = false;
    // The depth texture's ID when the depth buffer is sampled.
    int m_SecondaryTexID = 0;
    RenderSurfaceHandle m_ColorHandle = nullptr;
    // Single-sampled; receives the resolve of a multi-sampled renderbuffer.
    RenderSurfaceHandle m_ResolvedColorHandle = nullptr;
    RenderSurfaceHandle m_DepthHandle = nullptr;
    // What this texture added to the device's render-texture memory counter.
    int m_RegisteredMemory = 0;
    std::list<RenderTexture*>::iterator m_ListNode;
    bool m_InList = false;
    bool m_DepthTextureInUse = false;
    bool m_PreparedRT = false;
};

template <class TransferFunction> void RenderTexture::Transfer(TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        NamedObject::Transfer(transfer);
        return;
    }
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_AntiAliasing, "m_AntiAliasing");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_GenerateMips, "m_GenerateMips");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}
