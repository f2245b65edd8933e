/*
 * Holds a texture's pixels on the CPU, works out the size the device can take and uploads them
 * there. Pixels arrive from InitTextureData or from a load, pass through the mip rebuild when
 * asked, and reach the device in SendToDevice, which may drop the CPU copy afterwards. Textures
 * loaded on the loading thread wait in a mutex-guarded queue until the main thread drains it. Each
 * texture owns two device IDs, one for the main copy and one used when that copy had to be
 * stretched, and a flag for each records whether it is uploaded.
 */
#include "Runtime/graphics/textures/Texture2D.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/PowerOfTwo.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Mutex.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/image/BlockImage.h"
#include "Runtime/graphics/image/ImageMipMaps.h"
#include "Runtime/serialize/PersistentManager.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
constexpr int kMaxTextureSide = 10000;
// A 2D texture holds one image; a cubemap six.
constexpr int kMaxImageCount = 6;
constexpr int kPixelBufferAlignment = 32;
// Every byte of a new buffer gets this value, so an 8-bit channel nobody has written yet reads
// 205.
constexpr std::uint8_t kNewPixelFill = 0xCD;

// The upload queue of textures loaded on the loading thread.
Mutex& UploadQueueMutex()
{
    // A function-local static is built on first use, and C++ makes that thread-safe, so either
    // thread may get here first.
    static Mutex mutex;
    return mutex;
}
// Guarded by UploadQueueMutex.
std::vector<Texture2D*>& UploadQueue()
{
    static std::vector<Texture2D*> queue;
    return queue;
}
// Main thread.
bool s_LastUploadHeldLock = false;

// The smallest power of two not below the value: 100 gives 128, 128 stays 128, 0 gives 1. The
// second bound ends the loop at 2^30, before the shift could overflow an int.
int NextPowerOfTwo(int value)
{
    int result = 1;
    while (result < value && result < (1 << 30))
        result <<= 1;
    return result;
}

// Integer division drops the remainder after the value has been raised by multiple - 1: side 10
// with blocks of 4 becomes 13 / 4 * 4 = 12.
int RoundUpToMultiple(int value, int multiple)
{
    return multiple > 1 ? (value + multiple - 1) / multiple * multiple : value;
}

// AllocatePixels and FreePixels both take their label from here, so a buffer is freed under the
// label it was allocated with.
MemoryLabel PixelLabel(MemoryLabel objectLabel)
{
    return objectLabel == kMemTextureCache ? kMemTextureCache : kMemTexture;
}
} // namespace

// Takes a second device ID besides the base's m_TextureID. Without a device it stays 0.
Texture2D::Texture2D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    m_UnstretchedTextureID = IsGfxDevice() ? GetGfxDevice().CreateTextureID() : 0;
}

// PrepareForDestruction may have run already; its own flag makes the repeat harmless here. The
// pixels are freed last and only here, as PrepareForDestruction leaves them alone.
Texture2D::~Texture2D()
{
    Texture2D::PrepareForDestruction();
    FreePixels();
}

void Texture2D::ClassRegistrationStub()
{
    Object::RegisterClassCallbacks(kClassID, &Texture2D::RegisterClass, nullptr, nullptr, nullptr);
}

bool Texture2D::PrepareForDestruction()
{
    if (!m_Prepared2D)
    {
        m_Prepared2D = true;
        // The copies are deleted by ID, so this must come before the ID is given back and zeroed.
        ReleaseDeviceCopies();
        UnregisterTextureID(m_UnstretchedTextureID);
        if (IsGfxDevice())
            GetGfxDevice().FreeTextureID(m_UnstretchedTextureID);
        m_UnstretchedTextureID = 0;
    }
    return Texture::PrepareForDestruction();
}

void Texture2D::Reset()
{
    Texture::Reset();
    m_TextureSettings.Reset();
}

// Uncompressed buffers get room for one pixel beyond the requested bytes. Returns null for a
// negative size or one that exceeds a signed 32-bit count with that extra pixel, so callers must
// check.
std::uint8_t* Texture2D::AllocatePixels(std::int64_t bytes, TextureFormat format)
{
    const std::int64_t extra = IsCompressedTextureFormat(format) ? 0 : GetBytesFromTextureFormat(format);
    if (bytes < 0 || bytes + extra > std::numeric_limits<std::int32_t>::max())
        return nullptr;
    return static_cast<std::uint8_t*>(
        MemAlloc(size_t(bytes + extra), PixelLabel(GetMemoryLabel()), kPixelBufferAlignment, __FILE__, __LINE__));
}

void Texture2D::FreePixels()
{
    if (m_Data != nullptr)
        MemFree(m_Data, PixelLabel(GetMemoryLabel()));
    m_Data = nullptr;
}

// Deletes the uploaded copies but keeps their IDs, so a later SendToDevice uploads under the same
// ones. Clearing the flags keeps a copy from being deleted twice and makes the next upload count
// as a first one.
void Texture2D::ReleaseDeviceCopies()
{
    if (!IsGfxDevice())
        return;
    if (m_Uploaded)
    {
        GetGfxDevice().DeleteTexture(m_TextureID);
        m_Uploaded = false;
    }
    if (m_UnstretchedUploaded)
    {
        GetGfxDevice().DeleteTexture(m_UnstretchedTextureID);
        m_UnstretchedUploaded = false;
    }
}

// Support level 2 covers textures with and without mip levels, level 1 only those without, level 0
// neither.
bool Texture2D::IsNonPowerOfTwoSupported(bool hasMips)
{
    const int support = GetGraphicsCaps().npotTextureSupport;
    return hasMips ? support == 2 : support > 0;
}

// For side 100 in a format with 4-pixel blocks, rounding leaves 100. With support level 2 that is
// the answer; at level 1 a compressed format goes to 128 even without mips, and at level 0 every
// format does. Side 0 stays 0 where the size may be kept, otherwise it becomes 1.
int Texture2D::GetGLSize(int size, bool hasMips, TextureFormat format)
{
    const int support = GetGraphicsCaps().npotTextureSupport;
    size = RoundUpToMultiple(size, GetTextureFormatBlockDimension(format));
    if (IsCompressedTextureFormat(format) && support <= 1)
        size = NextPowerOfTwo(size);
    if ((hasMips && support == 2) || (!hasMips && support > 0))
        return size;
    return NextPowerOfTwo(size);
}

bool Texture2D::CanUseNonPowerOfTwoSize() const
{
    const GraphicsCapabilities& caps = GetGraphicsCaps();
    if (caps.npotTextureSupport == 0)
        return false;
    if (caps.npotTextureSupport == 1 && caps.npotRestrictedExcludesCompressed &&
        IsCompressedTextureFormat(m_TextureFormat))
        return false;
    return m_MipMap ? caps.npotTextureSupport == 2 : caps.npotTextureSupport > 0;
}

// Counts levels of the device size, which can differ from CountSourceMipLevels: a 100x60 source
// has 7 levels, but stretched to 128x64 it has 8.
int Texture2D::GetMipLevelCount() const
{
    return m_MipMap ? CalculateMipMapCount3D(m_GLWidth, m_GLHeight, 1) : 1;
}

int Texture2D::CountSourceMipLevels() const
{
    return m_MipMap ? CalculateMipMapCount3D(m_Width, m_Height, 1) : 1;
}

void Texture2D::UpdatePowerOfTwo()
{
    m_IsPowerOfTwo = IsPowerOfTwo(m_Width) && IsPowerOfTwo(m_Height);
    // Support level 1 forces wrap mode 1 on such textures. The stored setting itself is
    // overwritten, so a later resize to power-of-two sides does not bring the former mode back.
    if (!m_IsPowerOfTwo && !m_MipMap && GetGraphicsCaps().npotTextureSupport == 1)
        m_TextureSettings.m_WrapMode = 1;
}

void Texture2D::UpdateDeviceSize()
{
    m_GLWidth = GetGLSize(m_Width, m_MipMap, m_TextureFormat);
    m_GLHeight = GetGLSize(m_Height, m_MipMap, m_TextureFormat);
    // A side of 0 can come out of GetGLSize as 0, and the guard avoids dividing by it.
    m_TexelSizeX = m_GLWidth > 0 ? 1.0f / float(m_GLWidth) : 1.0f;
    m_TexelSizeY = m_GLHeight > 0 ? 1.0f / float(m_GLHeight) : 1.0f;
}

// Checks and allocation come before any field changes, so a false return leaves the previous size,
// format and pixels in place. Nothing is uploaded here; the caller follows with a commit.
bool Texture2D::InitTextureData(int width, int height, TextureFormat format, int flags, int imageCount,
                                uintptr_t nativeTexture)
{
    if (width < 0 || height < 0 || width > kMaxTextureSide || height > kMaxTextureSide)
    {
        ErrorStringObject("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorStringObject("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    const bool mipMap = (flags & kTextureInitMipMap) != 0;
    const std::int64_t imageSize =
        mipMap ? CalculateMipChainSize(width, height, format) : CalculateImageSize(width, height, format);
    const std::int64_t total = std::int64_t(imageCount) * imageSize;
    const std::int64_t extra = IsCompressedTextureFormat(format) ? 0 : GetBytesFromTextureFormat(format);
    // The sums are 64-bit, so they can be compared before narrowing to int. At 4 bytes a pixel, a
    // 10000x10000 image takes 400,000,000 bytes: five images fit under 2,147,483,647, six do not.
    if (imageCount < 0 || imageSize > std::numeric_limits<std::int32_t>::max() ||
        total + extra > std::numeric_limits<std::int32_t>::max())
        return false;

    std::uint8_t* data = nullptr;
    if (nativeTexture != 0 && IsGfxDevice())
    {
        GfxDevice& device = GetGfxDevice();
        device.SetNativeTexture(m_TextureID, device.WrapNativeTexture(nativeTexture));
    }
    else
    {
        data = AllocatePixels(total, format);
        if (data == nullptr)
            return false;
        std::memset(data, kNewPixelFill, size_t(total + extra));
    }
    if ((flags & kTextureInitKeepPrevious) == 0)
    {
        FreePixels();
        ReleaseDeviceCopies();
    }
    else if (m_Data != nullptr && data != nullptr)
    {
        // The previous buffer stays with its owner only until replaced here.
        FreePixels();
    }

    m_TextureDimension = kTexDim2D;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_CompleteImageSize = int(imageSize);
    m_Data = data;
    m_MipMap = mipMap;
    m_InitFlags = flags;
    m_ImageCount = imageCount;
    UpdatePowerOfTwo();
    UpdateDeviceSize();
    return true;
}

// Runs after a load has filled the fields and the buffer, because later code computes addresses
// from them without checking again. A bad shape empties the texture entirely; a good shape with
// wrong bytes loses only its pixels and keeps its sides and format.
void Texture2D::CheckLoadedPixels(std::int64_t byteCount)
{
    const bool shapeValid = IsValidTextureFormat(m_TextureFormat) && m_Width >= 0 && m_Height >= 0 &&
                            m_Width <= kMaxTextureSide && m_Height <= kMaxTextureSide && m_ImageCount >= 1 &&
                            m_ImageCount <= kMaxImageCount && m_CompleteImageSize >= 0;
    // Pixels need both sides: the views of a level are at least 1x1, and a
    // chain sized for a zero side holds none of their bytes.
    bool valid = shapeValid && byteCount >= 0 && (byteCount == 0 || (m_Width >= 1 && m_Height >= 1));
    if (valid)
    {
        const std::int64_t chain = m_MipMap ? CalculateMipChainSize(m_Width, m_Height, m_TextureFormat)
                                            : CalculateImageSize(m_Width, m_Height, m_TextureFormat);
        // The stored image size may exceed the computed chain but not fall short of it, since
        // level offsets come from the sides and format. A 4x4 image at 4 bytes a pixel needs 64
        // bytes, so six such images must come with exactly 384 when 64 is the stored size.
        valid = byteCount == std::int64_t(m_CompleteImageSize) * m_ImageCount && m_CompleteImageSize >= chain;
    }
    if (!valid)
    {
        if (byteCount != 0 || !shapeValid)
            ErrorStringObject("Texture data does not match the texture's size and format", GetInstanceID());
        FreePixels();
        m_CompleteImageSize = 0;
        if (!shapeValid)
        {
            m_Width = m_Height = 0;
            m_ImageCount = 0;
            m_TextureFormat = ARGB32;
        }
    }
    if (m_TextureDimension == 0 && m_Width > 0)
        m_TextureDimension = kTexDim2D;
    // Needs the corrected sides and format, so it follows the repairs above.
    UpdateDeviceSize();
    UpdatePowerOfTwo();
}

void Texture2D::UploadChain(int textureID, const std::uint8_t* data, int imageBytes, int width, int height,
                            TextureFormat format, bool firstUpload)
{
    const int mipCount = m_MipMap ? CalculateMipMapCount3D(width, height, 1) : 1;
    // Bit 1 marks a first upload and bit 2 the hint from the init flags, so a hinted first upload
    // passes 3.
    const int uploadFlags = (firstUpload ? 1 : 0) + ((m_InitFlags & kTextureInitUploadHint) != 0 ? 2 : 0);
    // At least one level remains to upload: a quality limit of 2 skips two levels of an 8-level
    // chain, but none of a texture with a single level.
    const int skip = std::max(0, std::min(Texture::GetTextureQualityLimit(), mipCount - 1));
    GetGfxDevice().UploadTexture2D(textureID, GetDimension(), data, imageBytes, width, height, format, mipCount,
                                   uploadFlags, skip, m_LightmapFormat, GetDeviceColorSpace());
}

// Uploads the pixels as they are when the device can take their size, otherwise builds
// device-sized copies first. Missing pixels log an error, while a zero side or no device returns
// quietly; in all these cases the CPU copy is left untouched.
void Texture2D::SendToDevice(bool forceCreate)
{
    if (m_Data == nullptr)
    {
        ErrorString("No Texture memory available to upload");
        return;
    }
    if (m_Width == 0 || m_Height == 0)
        return;
    // Without a device (or made before it) there is nothing to upload to.
    if (!IsGfxDevice() || m_TextureID == 0)
        return;
    if (m_TextureDimension == 1)
        m_TextureDimension = kTexDim2D;

    const int block = GetTextureFormatBlockDimension(m_TextureFormat);
    const bool compressed = IsCompressedTextureFormat(m_TextureFormat);
    // Even a power-of-two texture fails this when smaller than a block: 2x2 with 4-pixel blocks is
    // rebuilt at 4x4.
    const bool direct =
        m_Width % block == 0 && m_Height % block == 0 && (m_IsPowerOfTwo || CanUseNonPowerOfTwoSize());

    const std::uint8_t* mainData = m_Data;
    const std::uint8_t* unscaledData = m_Data;
    int mainWidth = m_Width, mainHeight = m_Height, mainBytes = m_CompleteImageSize;
    TextureFormat mainFormat = m_TextureFormat;
    std::vector<std::uint8_t> mainBuffer;
    std::vector<std::uint8_t> unscaledBuffer;
    if (direct)
    {
        // Replaces the size UpdateDeviceSize guessed, which can be larger. A compressed 100x100
        // texture without mips at support level 1 is put at 128 by GetGLSize, yet goes up as 100
        // when the device does not exclude compressed formats.
        m_GLWidth = m_Width;
        m_GLHeight = m_Height;
        m_TexelSizeX = 1.0f / float(m_Width);
        m_TexelSizeY = 1.0f / float(m_Height);
    }
    else
    {
        const int glWidth = GetGLSize(m_Width, m_MipMap, m_TextureFormat);
        const int glHeight = GetGLSize(m_Height, m_MipMap, m_TextureFormat);
        // Must be set before GetMipLevelCount, which counts from these two fields.
        m_GLWidth = glWidth;
        m_GLHeight = glHeight;
        const int levels = GetMipLevelCount();
        // The stretched copy of a compressed texture is built as RGBA32, while the unscaled copy
        // keeps the block format.
        mainFormat = compressed ? RGBA32 : m_TextureFormat;
        const auto chainBytes = [&](TextureFormat format) {
            return m_MipMap ? CalculateMipChainSize(glWidth, glHeight, format)
                            : CalculateImageSize(glWidth, glHeight, format);
        };
        mainBytes = int(chainBytes(mainFormat));
        const int unscaledBytes = int(chainBytes(m_TextureFormat));
        mainBuffer.assign(size_t(mainBytes) * size_t(m_ImageCount) + 16, 0);
        unscaledBuffer.assign(size_t(unscaledBytes) * size_t(m_ImageCount) + 16, 0);
        for (int image = 0; image < m_ImageCount; ++image)
        {
            for (int level = 0; level < levels; ++level)
            {
                const int lw = std::max(glWidth >> level, 1);
                const int lh = std::max(glHeight >> level, 1);
                std::uint8_t* mainLevel = mainBuffer.data() + size_t(image) * size_t(mainBytes) +
                                          size_t(CalculateImageMipMapSize(glWidth, glHeight, mainFormat, level));
                ImageRef mainView(lw, lh, int(GetRowBytesFromWidthAndFormat(lw, mainFormat)), mainFormat, mainLevel);
                ReadLevelInto(mainView, true, image);
                std::uint8_t* unscaledLevel =
                    unscaledBuffer.data() + size_t(image) * size_t(unscaledBytes) +
                    size_t(CalculateImageMipMapSize(glWidth, glHeight, m_TextureFormat, level));
                if (compressed)
                    CopyCompressedLevelInto(unscaledLevel, lw, lh, image);
                else
                {
                    ImageRef unscaledView(lw, lh, int(GetRowBytesFromWidthAndFormat(lw, m_TextureFormat)),
                                          m_TextureFormat, unscaledLevel);
                    ReadLevelInto(unscaledView, false, image);
                }
            }
        }
        mainData = mainBuffer.data();
        unscaledData = unscaledBuffer.data();
        mainWidth = glWidth;
        mainHeight = glHeight;
    }

    UploadChain(m_TextureID, mainData, mainBytes, mainWidth, mainHeight, mainFormat, forceCreate || !m_Uploaded);
    RegisterTextureID(m_TextureID, this);
    m_TextureSettings.Apply(m_TextureID, GetDimension(), m_MipMap, GetDeviceColorSpace());
    m_Uploaded = true;

    if (m_Width != m_GLWidth || m_Height != m_GLHeight)
    {
        // Read before the flag is set below. The flag in turn must be set before the upload,
        // because GetUnstretchedTextureID returns the main ID until then and the main copy would
        // be overwritten.
        const bool first = forceCreate || !m_UnstretchedUploaded;
        m_UnstretchedUploaded = true;
        const int unscaledBytes = int(m_MipMap ? CalculateMipChainSize(m_GLWidth, m_GLHeight, m_TextureFormat)
                                               : CalculateImageSize(m_GLWidth, m_GLHeight, m_TextureFormat));
        UploadChain(GetUnstretchedTextureID(), unscaledData, unscaledBytes, m_GLWidth, m_GLHeight, m_TextureFormat,
                    first);
        RegisterTextureID(m_UnstretchedTextureID, this);
        m_TextureSettings.Apply(m_UnstretchedTextureID, GetDimension(), m_MipMap, GetDeviceColorSpace());
    }

    // From here on the pixels exist only on the device, and RestoreOnDevice has to go back to the
    // file for them.
    if (!m_IsReadable)
    {
        FreePixels();
        m_CompleteImageSize = 0;
    }
}

void Texture2D::CommitPixels()
{
    RegenerateMipLevels();
    SendToDevice(false);
}

void Texture2D::CommitPixelsKeepMipLevels()
{
    SendToDevice(false);
}

// Rebuilds the smaller levels of each image from its largest one, overwriting whatever they held.
// Does nothing without pixels or mip levels.
void Texture2D::RegenerateMipLevels()
{
    if (m_Data == nullptr || !m_MipMap)
        return;
    if (IsCompressedTextureFormat(m_TextureFormat))
    {
        ErrorString("Rebuilding mipmaps of compressed textures is not supported");
        return;
    }
    for (int image = 0; image < m_ImageCount; ++image)
        CreateMipMap(m_Data + size_t(image) * size_t(m_CompleteImageSize), m_Width, m_Height, 1, m_TextureFormat);
}

void Texture2D::Apply(bool updateMipmaps, bool makeNoLongerReadable)
{
    // Set before the commit, so that the upload below already frees the CPU copy. m_MadeUnreadable
    // then stops an ordinary release from deleting the device copy and stops a restore from
    // replacing it with the file's pixels.
    if (makeNoLongerReadable)
    {
        m_IsReadable = false;
        m_MadeUnreadable = true;
    }
    if (!IsCompressedTextureFormat(m_TextureFormat) && updateMipmaps)
        CommitPixels();
    else
        CommitPixelsKeepMipLevels();
}

// Does not rescale the old picture: the pixels and device copies are dropped and the new buffer
// holds only fill bytes. The caller writes pixels and then calls Apply to upload them.
bool Texture2D::Resize(int width, int height, TextureFormat format, bool mipmap)
{
    if (!m_IsReadable)
    {
        ErrorString("Texture is not readable.");
        return false;
    }
    if (IsCompressedTextureFormat(format))
    {
        ErrorStringObject("Can't resize to a compressed texture format", GetInstanceID());
        return false;
    }
    return InitTextureData(width, height, format, mipmap ? kTextureInitMipMap : 0, 1, 0);
}

// The view points into m_Data and copies nothing, so it is good only until the pixels are freed or
// replaced. For an 8x8 image with mips at 4 bytes a pixel, a chain is 256 + 64 + 16 + 4 = 340
// bytes, and level 1 of image 1 starts at 256 + 340 = 596.
bool Texture2D::GetImageReference(ImageRef& view, int imageIndex, int mipLevel) const
{
    if (m_Data == nullptr || IsCompressedTextureFormat(m_TextureFormat) || imageIndex < 0 ||
        imageIndex >= m_ImageCount || mipLevel < 0 || mipLevel >= CountSourceMipLevels())
        return false;
    const int width = std::max(m_Width >> mipLevel, 1);
    const int height = std::max(m_Height >> mipLevel, 1);
    std::uint8_t* level = m_Data + CalculateImageMipMapSize(m_Width, m_Height, m_TextureFormat, mipLevel) +
                          std::int64_t(imageIndex) * m_CompleteImageSize;
    view = ImageRef(width, height, int(GetRowBytesFromWidthAndFormat(width, m_TextureFormat)), m_TextureFormat, level);
    return true;
}

void Texture2D::ApplySamplerSettings()
{
    Texture::ApplySamplerSettings();
    if (m_UnstretchedUploaded)
        m_TextureSettings.Apply(m_UnstretchedTextureID, GetDimension(), m_MipMap, GetDeviceColorSpace());
}

void Texture2D::ReleaseFromDevice(bool forceAll)
{
    if (m_MadeUnreadable && !forceAll)
        return;
    ReleaseDeviceCopies();
}

void Texture2D::RestoreOnDevice()
{
    if (m_MadeUnreadable)
        return;
    if (m_Data != nullptr || m_IsReadable)
    {
        SendToDevice(true);
        return;
    }
    // The pixels went after upload: read them again from the file, keeping the
    // sampler settings changed at run time.
    const GLTextureSettings settings = m_TextureSettings;
    if (GetPersistentManagerPtr() != nullptr)
        GetPersistentManager().ReloadFromDisk(this);
    m_TextureSettings = settings;
    ApplySamplerSettings();
}

void Texture2D::AwakeAfterLoad(int awakeMode)
{
    // Modes 0 and 4 tolerate a texture without pixels, which SendToDevice would report as an
    // error. With bit 2 set, a texture that is already uploaded, for instance through the queue,
    // is not sent again.
    if (((awakeMode == 0 || awakeMode == 4) && m_Data == nullptr) || ((awakeMode & 2) != 0 && m_Uploaded))
        return;
    SendToDevice(false);
}

// Only queues the texture and leaves the device alone; UploadPendingTextures does the upload on
// the main thread. The sleep follows the unlock, so it does not keep the queue closed.
void Texture2D::AwakeAfterLoadThreaded()
{
    UploadQueueMutex().Lock();
    UploadQueue().push_back(this);
    UploadQueueMutex().Unlock();
    Thread::Sleep(0.001);
}

void Texture2D::UploadPendingTextures()
{
    Mutex& mutex = UploadQueueMutex();
    mutex.Lock();
    std::vector<Texture2D*> pending;
    // The swap empties the shared queue while it is locked, so the batch can be worked through
    // without the lock.
    pending.swap(UploadQueue());
    std::int64_t total = 0;
    // Summed before any upload, because SendToDevice zeroes the size of textures that are not
    // readable. Two 256x256 images at 4 bytes a pixel make exactly 524,288 bytes and release the
    // lock early; anything more holds it.
    for (const Texture2D* texture : pending)
        total += texture->m_CompleteImageSize;
    const bool holdLock = total > kUploadQueueUnlockedBytes;
    s_LastUploadHeldLock = holdLock;
    if (!holdLock)
        mutex.Unlock();
    for (Texture2D* texture : pending)
    {
        // A queued texture may have no pixels, and SendToDevice would log an error for it.
        if (texture->m_Data != nullptr)
            texture->SendToDevice(false);
    }
    if (holdLock)
        mutex.Unlock();
}

// Describes the latest drain only: draining an empty queue sums to 0 and sets this back to false.
bool Texture2D::LastUploadHeldQueueLock()
{
    return s_LastUploadHeldLock;
}

NEXIL_IMPLEMENT_OBJECT_SERIALIZE(Texture2D)
