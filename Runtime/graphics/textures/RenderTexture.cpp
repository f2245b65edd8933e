/*
 * Manages textures the device can render into. The setters change the description while no
 * surfaces exist, AwakeAfterLoad brings loaded values into range, and Create turns the description
 * into colour, resolve and depth surfaces. SetActive binds those surfaces, creating them on
 * demand, or falls back to the back buffer. Release drops the surfaces but keeps the object and
 * its texture IDs, so the next use can create them again. A shared list of awakened textures lets
 * ReleaseAll reach them, and a device counter follows the memory of the created surfaces.
 */
#include "Runtime/graphics/textures/RenderTexture.h"

#include "Runtime/Player/ModuleInterfaces.h"
#include "Runtime/ShaderLanguage/FastPropertyName.h"
#include "Runtime/ShaderLanguage/GlobalProperties.h"
#include "Runtime/ShaderLanguage/PropertySheet.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/PowerOfTwo.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/device/RenderSurface.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/graphics/textures/RenderTextureRenderHooks.h"

#include <algorithm>
#include <limits>

namespace
{
// Every render texture loaded or created, in order of its last awake. Main thread.
std::list<RenderTexture*>& RenderTextures()
{
    // A function-local static is built on first use, so the list is ready however early the first
    // texture awakes.
    static std::list<RenderTexture*> s_List;
    return s_List;
}

constexpr int kMinHalvedSize = 4;
constexpr int kSmallestUsableMaxSize = 3;
// The pool marks its render textures' depth surfaces with this creation flag.
constexpr uint32_t kDepthSurfaceFlagBit = 0x20;
// SetSurfaceHint: the discard hint with its value.
constexpr int kSurfaceHintDiscard = 2;
constexpr int kSurfaceHintDiscardValue = -4;

bool IsValidAntiAliasing(int samples)
{
    return samples == 1 || samples == 2 || samples == 4 || samples == 8;
}

// Depth and half-float formats, which sample with point filtering unless the
// device filters half floats.
bool NeedsPointFilter(int colorFormat)
{
    switch (colorFormat)
    {
    case kRTFormatDepth:
    case kRTFormatARGBHalf:
    case kRTFormatShadowMap:
    case kRTFormatRGHalf:
    case kRTFormatRHalf:
        return true;
    default:
        return false;
    }
}

// A missing colour surface counts as the back buffer, so SetActiveTargets treats a call without
// colour targets as drawing to the window.
bool IsBackBufferOrNull(RenderSurfaceHandle surface)
{
    return surface == nullptr || surface->backBuffer;
}

// The texture's own ID is kept by the depth surface when the format is a
// depth format the device samples natively.
bool IsNativeDepthFormat(int colorFormat, const GraphicsCapabilities& caps)
{
    return (colorFormat == kRTFormatDepth && caps.hasNativeDepthTexture) ||
           (colorFormat == kRTFormatShadowMap && caps.hasNativeShadowMap);
}
} // namespace

// Colour is multiplied by faces or slices, while depth is counted once. For example, a 1024 by 512
// cube at 4 colour bytes a pixel takes 2,097,152 bytes a face and 12,582,912 in all; mip levels
// raise that to 16,777,216, and the depth bytes come on top. A native depth format has no colour
// share, since its pixels live in the depth surface.
std::int64_t CalculateRenderTextureMemorySize(int width, int height, int volumeDepth, int colorFormat, int depthFormat,
                                              int dimension, bool mipMap)
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    // Widened before multiplying, so large sizes do not overflow a 32-bit int.
    const std::int64_t pixels = std::int64_t(width) * height;
    std::int64_t color = IsNativeDepthFormat(colorFormat, caps)
                             ? 0
                             : std::int64_t(GetRenderTextureFormatBytesPerPixel(colorFormat)) * pixels;
    if (dimension == kRenderTextureDimensionCube)
        color *= 6;
    else if (dimension == kRenderTextureDimension3D)
        color *= volumeDepth;
    // Each level has a quarter of the pixels of the one before, and 1/4 + 1/16 + ... approaches
    // 1/3.
    if (caps.hasMipMappedRenderTextures && mipMap)
        color += color / 3;
    return color + pixels * GetDepthFormatBytesPerPixel(depthFormat);
}

RenderTexture::RenderTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    // Made without a device (the data tools, the player before its display):
    // no secondary ID, as the texture base gets none.
    m_SecondaryTexID = IsGfxDevice() ? GetGfxDevice().CreateTextureID() : 0;
    m_TextureSettings.m_WrapMode = kWrapClamp;
}

RenderTexture::~RenderTexture()
{
    // The qualified call names the version that runs, as virtual dispatch no longer reaches
    // derived classes here. If the cleanup has already run, m_PreparedRT skips this class's part
    // of it.
    RenderTexture::PrepareForDestruction();
}

void RenderTexture::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &RenderTexture::RegisterClass, nullptr, nullptr, nullptr);
}

bool RenderTexture::PrepareForDestruction()
{
    if (!m_PreparedRT)
    {
        m_PreparedRT = true;
        // The surfaces go before the secondary ID, because the depth surface may have been created
        // on that ID.
        Release();
        LeaveList();
        UnregisterTextureID(m_SecondaryTexID);
        if (IsGfxDevice() && m_SecondaryTexID != 0)
            GetGfxDevice().FreeTextureID(m_SecondaryTexID);
        m_SecondaryTexID = 0;
    }
    return Texture::PrepareForDestruction();
}

void RenderTexture::LeaveList()
{
    // Erasing through a stale iterator is undefined, so m_InList must be true exactly while
    // m_ListNode points into the list.
    if (!m_InList)
        return;
    RenderTextures().erase(m_ListNode);
    m_InList = false;
}

const std::list<RenderTexture*>& RenderTexture::GetRenderTextureList()
{
    return RenderTextures();
}

int RenderTexture::ReportMemorySize() const
{
    const std::int64_t bytes = CalculateRenderTextureMemorySize(m_Width, m_Height, m_VolumeDepth, m_ColorFormat,
                                                                m_DepthFormat, m_Dimension, m_MipMap) *
                               m_AntiAliasing;
    // The sum can exceed an int: 8192 * 8192 pixels at 16 bytes with 8 samples is 8,589,934,592
    // bytes, which is reported as the largest int.
    return int(std::min<std::int64_t>(bytes, std::numeric_limits<int>::max()));
}

void RenderTexture::AwakeAfterLoad(int awakeMode)
{
    Super::AwakeAfterLoad(awakeMode);
    // Loaded data may hold any numbers. Later steps divide by the size and multiply by the depth
    // and sample count, so each is at least 1 from here on.
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    m_VolumeDepth = std::max(m_VolumeDepth, 1);
    m_AntiAliasing = std::clamp(m_AntiAliasing, 1, kMaxAntiAliasing);

    const bool depthFormat = IsDepthRTFormat(m_ColorFormat);
    if (depthFormat)
        m_MipMap = false;
    // Cube faces are square and Create refuses unequal sides, so the height follows the width.
    if (m_Dimension == kRenderTextureDimensionCube)
        m_Height = m_Width;
    // Repeat wrapping is kept only when both sides are powers of two: 512 by 256 keeps it, 640 by
    // 512 changes to clamp. Depth formats get clamp whatever their size.
    if (depthFormat ||
        (m_TextureSettings.m_WrapMode == kWrapRepeat && (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height))))
        m_TextureSettings.m_WrapMode = kWrapClamp;
    if (NeedsPointFilter(m_ColorFormat) && !GetGraphicsCaps().hasHalfFloatLinearFilter)
        m_TextureSettings.m_FilterMode = kFilterPoint;

    // An object can awake more than once. Leaving first keeps it to a single entry, moved to the
    // end.
    LeaveList();
    m_ListNode = RenderTextures().insert(RenderTextures().end(), this);
    m_InList = true;
    UpdateTexelSize();
}

void RenderTexture::ApplySamplerSettings()
{
    if (IsDepthRTFormat(m_ColorFormat) || m_DepthTextureInUse)
        m_TextureSettings.m_Aniso = 0;
    const int colorSpace = GetDeviceColorSpace();
    m_TextureSettings.Apply(m_TextureID, m_Dimension, m_MipMap, colorSpace);
    // With the depth texture in use, the secondary ID is a second texture that can be sampled, so
    // it needs the same settings.
    if (m_DepthTextureInUse)
        m_TextureSettings.Apply(m_SecondaryTexID, m_Dimension, m_MipMap, colorSpace);
    NotifyMipBiasChanged();
}

bool RenderTexture::IsEnabled()
{
    return GetGraphicsCaps().hasRenderToTexture;
}

bool RenderTexture::Create()
{
    if (!IsEnabled())
        return false;
    // Old surfaces go first, which also takes their bytes off the device counter. A check that
    // fails further down therefore leaves the texture without surfaces, not with the previous
    // ones.
    DestroySurfaces();

    const GraphicsCapabilities& caps = GetGraphicsCaps();
    GfxDevice& device = GetGfxDevice();
    const bool cube = m_Dimension == kRenderTextureDimensionCube;
    const bool volume = m_Dimension == kRenderTextureDimension3D;
    const bool depthFormat = IsDepthRTFormat(m_ColorFormat);

    if (m_Width < 1 || m_Height < 1)
    {
        ErrorStringObject("RenderTexture.Create failed: width & height must be larger than 0", GetInstanceID());
        return false;
    }
    if (cube && (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height) || m_Width != m_Height))
    {
        ErrorStringObject("RenderTexture.Create failed: cube maps must be power of two and width must match height",
                          GetInstanceID());
        return false;
    }
    if (!device.IsRenderTargetSizeSupported(m_Width, m_Height, m_ColorFormat, m_DepthFormat))
    {
        // Only power-of-two sizes are reduced to fit; other sizes fail at once, as halving them
        // could give uneven results such as 333 to 166.
        if (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height))
        {
            ErrorStringObject("RenderTexture.Create failed: requested size is too large.", GetInstanceID());
            return false;
        }
        if (caps.maxRenderTextureSize <= kSmallestUsableMaxSize)
        {
            ErrorStringObject("RenderTexture.Create failed: maxRenderTextureSize is too small", GetInstanceID());
            return false;
        }
        // Halving stops at the minimum, so a device that refuses even that
        // size ends the loop with the minimum (and fails when surfaces are made).
        do
        {
            // The smaller size replaces the requested one in the fields, which is why Create
            // updates the texel size at its end. On a device that accepts sides up to 1024, 4096
            // by 8 becomes 2048 by 4 and then 1024 by 4, the short side resting at the minimum.
            m_Width = std::max(m_Width / 2, kMinHalvedSize);
            m_Height = std::max(m_Height / 2, kMinHalvedSize);
        } while (!device.IsRenderTargetSizeSupported(m_Width, m_Height, m_ColorFormat, m_DepthFormat) &&
                 (m_Width > kMinHalvedSize || m_Height > kMinHalvedSize));
    }
    // The range test must stand before the table lookup, since the format is used as an index.
    if (m_ColorFormat < 0 || m_ColorFormat >= kRenderTextureFormatCount ||
        !caps.supportsRenderTextureFormat[m_ColorFormat])
    {
        ErrorStringObject("RenderTexture.Create failed: format unsupported.", GetInstanceID());
        return false;
    }
    if (caps.npotRenderTextureSupport == 0 && (!IsPowerOfTwo(m_Width) || !IsPowerOfTwo(m_Height)))
    {
        ErrorStringObject("RenderTexture.Create failed: non-power-of-two sizes not supported.", GetInstanceID());
        return false;
    }
    if (cube && (!caps.hasRenderToCubemap || depthFormat))
    {
        ErrorStringObject("RenderTexture.Create failed: cubemap not supported.", GetInstanceID());
        return false;
    }
    if (volume && !(caps.has3DTextures && caps.hasRenderTo3D))
    {
        ErrorStringObject("RenderTexture.Create failed: volume texture not supported.", GetInstanceID());
        return false;
    }

    // The fallback to one sample is local: m_AntiAliasing keeps the requested count. Multisampling
    // is used for 2D textures only.
    int samples = std::clamp(m_AntiAliasing, 1, kMaxAntiAliasing);
    if (!caps.hasMultiSample || m_Dimension != kRenderTextureDimension2D)
        samples = 1;
    // Mip levels need a power-of-two size and a single sample. If a condition fails, the texture
    // is created without them and no error is logged.
    const bool mipmapped =
        m_MipMap && caps.hasMipMappedRenderTextures && IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height) && samples < 2;
    // Without automatic resolve, the multisampled surface cannot be read as a texture, so a second
    // surface with one sample receives the resolved picture.
    const bool separateResolve = samples > 1 && !caps.hasMultiSampleAutoResolve;

    int colorID = 0;
    int resolvedID = 0;
    int depthID = 0;
    // Cleared because an earlier Create may have set it under other settings.
    m_DepthTextureInUse = false;
    // The texture's own ID goes to the surface that shaders will sample: the depth surface for a
    // native depth format, the resolve surface when resolving is separate, otherwise the colour
    // surface. The others keep ID 0, except for the depth case below.
    if (IsNativeDepthFormat(m_ColorFormat, caps))
    {
        depthID = m_TextureID;
    }
    else
    {
        if (separateResolve)
            resolvedID = m_TextureID;
        else
            colorID = m_TextureID;
        // Giving the depth surface the secondary ID makes depth readable as a texture beside the
        // colour. This needs a 2D texture with a depth format, one sample and a device that can
        // keep stencil in a depth texture.
        if (m_Dimension == kRenderTextureDimension2D && m_DepthFormat != kDepthFormatNone &&
            caps.hasStencilInDepthTexture && samples <= 1)
        {
            depthID = m_SecondaryTexID;
            m_DepthTextureInUse = true;
        }
    }

    uint32_t colorFlags = 0;
    if (mipmapped)
        colorFlags |= kSurfaceCreateMipmap;
    if (m_GenerateMips)
        colorFlags |= kSurfaceCreateAutoGenMips;
    if (m_SRGB)
        colorFlags |= kSurfaceCreateSRGB;
    // With one sample, colour lacks an ID when a native depth format has taken it, so nothing will
    // sample this surface. A multisampled surface without an ID is still drawn to and resolved,
    // hence the sample test.
    if (colorID == 0 && samples < 2)
        colorFlags |= kSurfaceCreateNeverUsed;

    m_ColorHandle = device.CreateRenderColorSurface(colorID, m_Width, m_Height, samples, m_VolumeDepth, m_Dimension,
                                                    m_ColorFormat, colorFlags);
    if (separateResolve)
        m_ResolvedColorHandle = device.CreateRenderColorSurface(resolvedID, m_Width, m_Height, 1, m_VolumeDepth,
                                                                m_Dimension, m_ColorFormat, colorFlags);
    uint32_t depthFlags = m_ColorFormat == kRTFormatShadowMap ? uint32_t(kSurfaceCreateShadowmap) : 0u;
    if (m_DepthSurfaceFlag)
        depthFlags |= kDepthSurfaceFlagBit;
    m_DepthHandle =
        device.CreateRenderDepthSurface(depthID, m_Width, m_Height, samples, m_Dimension, m_DepthFormat, depthFlags);

    // Creation fails only when both handles are null; one surface alone is enough to go on.
    if (m_ColorHandle == nullptr && m_DepthHandle == nullptr)
    {
        device.DestroyRenderSurface(m_ResolvedColorHandle);
        m_DepthTextureInUse = false;
        ErrorStringObject("RenderTexture.Create failed", GetInstanceID());
        return false;
    }

    // The figure is stored because DestroySurfaces must subtract exactly what was added here, and
    // AwakeAfterLoad can change the fields while surfaces exist.
    m_RegisteredMemory = ReportMemorySize();
    device.GetFrameStats().renderTextureBytes += m_RegisteredMemory;
    if (m_DiscardHint)
    {
        device.SetSurfaceHint(m_ColorHandle, kSurfaceHintDiscard, kSurfaceHintDiscardValue);
        device.SetSurfaceHint(m_DepthHandle, kSurfaceHintDiscard, kSurfaceHintDiscardValue);
    }
    SetStoredColorSpace(m_SRGB ? 1 : 0);
    // Runs after m_DepthTextureInUse is settled, so that the secondary ID gets its sampler
    // settings too.
    ApplySamplerSettings();
    UpdateTexelSize();
    return true;
}

// Creates the surfaces on first use. The result is null for a null texture, a device without
// render textures or a failed Create, and SetActive then chooses the back buffer. A texture with
// only a depth surface is not created again.
RenderTexture* RenderTexture::GetAvailable(RenderTexture* texture)
{
    if (!IsEnabled() || texture == nullptr)
        return nullptr;
    if (texture->m_ColorHandle != nullptr)
        return texture;
    if (texture->m_DepthHandle == nullptr)
        texture->Create();
    return texture->IsCreated() ? texture : nullptr;
}

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags)
{
    RenderTexture* available = GetAvailable(texture);
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle color = nullptr;
    RenderSurfaceHandle depth = nullptr;
    if (available != nullptr)
    {
        color = available->m_ColorHandle;
        depth = available->m_DepthHandle;
        // A texture without mip levels has only level 0 to draw into, whatever the caller asked
        // for.
        if (!available->m_MipMap)
            mipLevel = 0;
    }
    else
    {
        color = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
        mipLevel = 0;
    }
    // available is null for the back buffer, so the device then records no active render texture.
    return SetActiveTargets(1, &color, depth, available, mipLevel, cubeFace, flags);
}

// Returns false when the same texture surfaces were already bound, and true when the viewport and
// projection state were set up for the targets.
bool RenderTexture::SetActiveTargets(int count, RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                     RenderTexture* texture, int mipLevel, int cubeFace, uint32_t flags)
{
    GfxDevice& device = GetGfxDevice();
    // Declared outside the block because colors may point to it until the targets are set.
    RenderSurfaceHandle backColor = nullptr;
    if (!IsEnabled())
    {
        backColor = device.GetBackBufferColorSurface();
        depth = device.GetBackBufferDepthSurface();
        count = 1;
        colors = &backColor;
    }

    RenderSurfaceHandle first = count > 0 ? colors[0] : nullptr;
    const bool intoTexture = !IsBackBufferOrNull(first);
    const int width = intoTexture ? first->width : 1;
    const int height = intoTexture ? first->height : 1;
    const int mipCount = CalculateMipMapCount3D(width, height, 1);
    // A 256 by 256 surface has nine levels, so 12 becomes 8. The back buffer counts as 1 by 1 and
    // gets level 0. The inner max keeps the upper bound from falling below the lower one, which
    // std::clamp does not allow.
    mipLevel = std::clamp(mipLevel, 0, std::max(mipCount - 1, 0));

    const RenderSurfaceHandle currentColor = device.GetActiveRenderColorSurface(0);
    const RenderSurfaceHandle currentDepth = device.GetActiveRenderDepthSurface();
    // The outgoing texture is resolved while it is still bound and recorded as active; after the
    // switch below its samples would not have reached the surface that shaders read. The force
    // flag does this even when the target stays the same.
    if (currentColor != first || (flags & kRTActivateForceResolve) != 0)
    {
        RenderTexture* previous = device.GetActiveRenderTexture();
        if (previous != nullptr && previous->m_AntiAliasing > 1)
            previous->ResolveAntiAliasedSurface();
    }

    // The caller's device bits sit two places higher than the device expects them. The resolve
    // request has a bit of its own.
    uint32_t deviceFlags = (flags & kRTActivateDeviceBits) >> 2;
    if ((flags & kRTActivateForceResolve) != 0)
        deviceFlags |= 0x8;
    device.SetRenderTargetsWithFlags(count, colors, depth, mipLevel, cubeFace, deviceFlags);

    // The targets were still set above, since the mip level, face or flags may differ. Viewport,
    // projection and active texture then stay as they are. The back buffer does not take this
    // exit, so its viewport is set up again each time.
    if (first == currentColor && depth == currentDepth && intoTexture)
        return false;

    device.SetActiveRenderTexture(texture);
    if (intoTexture)
    {
        // The viewport shrinks with the level: level 2 of a 256 by 128 texture gets 64 by 32.
        if ((flags & kRTActivateKeepViewport) == 0)
            device.SetViewport(0, 0, width >> mipLevel, height >> mipLevel);
        device.SetInvertProjectionMatrix(true);
    }
    else
    {
        if ((flags & kRTActivateKeepViewport) == 0)
            SetupViewportFromWindowRect();
        device.SetInvertProjectionMatrix(false);
    }
    return true;
}

RenderTexture* RenderTexture::GetActive()
{
    return GetGfxDevice().GetActiveRenderTexture();
}

void RenderTexture::ApplySRGBWrite(RenderTexture* texture)
{
    // A null texture means the back buffer, which follows the active colour space alone; a render
    // texture must also have been marked sRGB.
    GetGfxDevice().SetSRGBWrite(GetActiveColorSpace() == 1 && (texture == nullptr || texture->m_SRGB));
}

void RenderTexture::ResolveAntiAliasedSurface()
{
    // Only Create's separate resolve path sets this handle, so the call does nothing for textures
    // with one sample or on devices that resolve by themselves.
    if (m_ResolvedColorHandle != nullptr)
        GetGfxDevice().ResolveColorSurface(m_ColorHandle, m_ResolvedColorHandle);
}

void RenderTexture::DiscardContents()
{
    if (IsCreated())
        DiscardContents(this, true, true);
}

// A null texture stands for the back buffer, which has no resolve surface here. Colour and
// resolved colour are discarded together, depth on its own request.
void RenderTexture::DiscardContents(RenderTexture* texture, bool color, bool depth)
{
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle colorSurface = texture != nullptr ? texture->m_ColorHandle : device.GetBackBufferColorSurface();
    RenderSurfaceHandle resolved = texture != nullptr ? texture->m_ResolvedColorHandle : nullptr;
    RenderSurfaceHandle depthSurface = texture != nullptr ? texture->m_DepthHandle : device.GetBackBufferDepthSurface();
    // The device takes the handles by reference; copies keep the texture's own.
    if (color)
    {
        if (colorSurface != nullptr)
            device.DiscardContents(colorSurface);
        if (resolved != nullptr)
            device.DiscardContents(resolved);
    }
    if (depth && depthSurface != nullptr)
        device.DiscardContents(depthSurface);
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    if (!IsCreated())
        Create();
    RenderSurfaceHandle target = m_AntiAliasing > 1 ? m_ResolvedColorHandle : m_ColorHandle;
    if (target == nullptr)
        return;
    // Clipping a negative origin also shortens the area: x = -10 with width 100 becomes x = 0 with
    // width 90.
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    GfxDevice& device = GetGfxDevice();
    device.GrabIntoRenderTexture(target, m_DepthHandle, x, y, width, height);
    device.GetFrameStats().renderTargetChanges += 1;
}

void RenderTexture::Release()
{
    // Releasing the active texture is reported but goes ahead. The device's record is cleared
    // first, so it does not name a texture whose surfaces are gone.
    if (IsGfxDevice() && GetGfxDevice().GetActiveRenderTexture() == this)
    {
        ErrorStringObject("Releasing render texture that is set to be RenderTexture.active!", GetInstanceID());
        GetGfxDevice().SetActiveRenderTexture(nullptr);
    }
    DestroySurfaces();
}

void RenderTexture::DestroySurfaces()
{
    // Without surfaces there is nothing to undo, so Create and Release can call this in any state.
    if (!IsCreated())
        return;
    if (!IsGfxDevice())
    {
        // The device went first and took its surfaces with it.
        m_ColorHandle = m_ResolvedColorHandle = m_DepthHandle = nullptr;
        m_RegisteredMemory = 0;
        return;
    }
    GfxDevice& device = GetGfxDevice();
    // Takes back the amount stored by Create; zeroing it afterwards prevents a second subtraction.
    device.GetFrameStats().renderTextureBytes -= m_RegisteredMemory;
    m_RegisteredMemory = 0;
    device.DestroyRenderSurface(m_ColorHandle);
    device.DestroyRenderSurface(m_ResolvedColorHandle);
    device.DestroyRenderSurface(m_DepthHandle);
    // Null handles are what makes GetAvailable create the surfaces again on the next use.
    m_ColorHandle = m_ResolvedColorHandle = m_DepthHandle = nullptr;
}

void RenderTexture::ReleaseAll()
{
    // Switching to the back buffer first means no texture in the loop is the active one, so
    // Release logs no error. Release leaves the list alone, which keeps the iteration valid.
    SetActive(nullptr, 0, -1, 0);
    for (RenderTexture* texture : RenderTextures())
        texture->Release();
}

void RenderTexture::SetGlobalProperty(const char* name)
{
    Prismal::PropertySheet* sheet = Prismal::GetGlobalProperties();
    if (sheet == nullptr)
        return;
    // A scale of 1 and an offset of 0 map the whole texture.
    sheet->SetTextureWithScaleOffset(Prismal::FastPropertyName(name).index, this, 1.0f, 1.0f, 0.0f, 0.0f);
}

void RenderTexture::UpdateTexelSize()
{
    m_UVScaleX = 1.0f;
    m_UVScaleY = 1.0f;
    NotifyUVScaleChanged();
    // SetWidth and SetHeight accept zero, and the last texel size then stays instead of a division
    // by zero. A width of 512 gives 0.001953125.
    if (m_Width != 0 && m_Height != 0)
    {
        m_TexelSizeX = 1.0f / float(m_Width);
        m_TexelSizeY = 1.0f / float(m_Height);
    }
}

// True tells the setter to stop. The fields describe the existing surfaces, so changing them would
// break that match; Release has to come first.
bool RenderTexture::RefuseWhileCreated(const char* message) const
{
    if (!IsCreated())
        return false;
    ErrorStringObject(message, GetInstanceID());
    return true;
}

void RenderTexture::SetWidth(int width)
{
    if (RefuseWhileCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Width = width;
    UpdateTexelSize();
}

void RenderTexture::SetHeight(int height)
{
    if (RefuseWhileCreated("Resizing of render texture that is loaded not supported!"))
        return;
    m_Height = height;
    UpdateTexelSize();
}

void RenderTexture::SetDepthFormat(int depthFormat)
{
    if (RefuseWhileCreated("Setting depth of render texture that is loaded not supported!"))
        return;
    m_DepthFormat = depthFormat;
}

void RenderTexture::SetColorFormat(int colorFormat)
{
    if (RefuseWhileCreated("Changing format of render texture that is loaded not supported!"))
        return;
    // The default format is replaced by the device's concrete one at this point, so this branch
    // needs a device.
    if (colorFormat == kRTFormatDefault)
        colorFormat = GetGfxDevice().GetDefaultRTFormat();
    m_ColorFormat = colorFormat;
    if (IsDepthRTFormat(colorFormat))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDimension(int dimension)
{
    // Unlike the size setters, an unchanged value is accepted before the created check, so
    // repeating it on a live texture logs no error.
    if (m_Dimension == dimension)
        return;
    if (RefuseWhileCreated("Setting dimension of already created render texture is not supported!"))
        return;
    m_Dimension = dimension;
}

void RenderTexture::SetAntiAliasing(int samples)
{
    if (!IsValidAntiAliasing(samples))
    {
        ErrorStringObject("Invalid antiAliasing value (must be 1, 2, 4 or 8)", GetInstanceID());
        return;
    }
    if (m_AntiAliasing == samples)
        return;
    if (RefuseWhileCreated("Setting anti-aliasing of already created render texture is not supported!"))
        return;
    m_AntiAliasing = samples;
}

void RenderTexture::SetMipMap(bool mipMap)
{
    // The request is reduced to what the device can do before the comparison. Asking for mips on a
    // device without them therefore counts as false and, if they are already off, changes nothing.
    mipMap = mipMap && GetGraphicsCaps().hasMipMappedRenderTextures;
    if (m_MipMap == mipMap)
        return;
    if (RefuseWhileCreated("Setting mipmap mode of render texture that is loaded not supported!"))
        return;
    m_MipMap = mipMap;
}

void RenderTexture::SetSRGBReadWrite(bool sRGB)
{
    if (RefuseWhileCreated("Changing srgb mode of render texture that is loaded not supported!"))
        return;
    // The result depends on the colour format at this moment, so the format must be set before
    // this call. The default HDR format stays without sRGB, as does any format while the active
    // colour space is not 1.
    m_SRGB = sRGB && GetActiveColorSpace() == 1 && m_ColorFormat != GetGfxDevice().GetDefaultHDRRTFormat();
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(RenderTexture)
