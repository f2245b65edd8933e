#include "Runtime/Audio/VideoTexture.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/device/GfxDevice.h"
#include "Runtime/graphics/device/GraphicsCapabilities.h"
#include "Runtime/graphics/image/ImageRef.h"
#include "Runtime/graphics/image/TextureFormat.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace
{
std::vector<BaseVideoTexture*>& VideoTextures()
{
    static std::vector<BaseVideoTexture*> s_Textures;
    return s_Textures;
}

int NextPowerOfTwo(int value)
{
    int64_t power = 1;
    while (power < value)
        power *= 2;
    return power > INT_MAX ? INT_MAX : int(power);
}

bool AnyTextureSize()
{
    return GetGraphicsCaps().npotTextureSupport == 2;
}

// A temporary image on the stack up to this size, else on the heap.
constexpr size_t kStackImageBytes = 2000;
} // namespace

BaseVideoTexture::BaseVideoTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    VideoTextures().push_back(this);
}

BaseVideoTexture::~BaseVideoTexture()
{
    ReleaseVideoMemory();
    auto& textures = VideoTextures();
    textures.erase(std::remove(textures.begin(), textures.end(), this), textures.end());
    if (IsGfxDevice())
        GetGfxDevice().DeleteTexture(m_TextureID);
}

int BaseVideoTexture::GetDimension() const
{
    return kTexDim2D;
}

int BaseVideoTexture::GetBufferFormat() const
{
    return ARGB32;
}

int64_t BaseVideoTexture::GetRuntimeMemorySize() const
{
    return int64_t(m_TextureWidth) * m_TextureHeight * 4;
}

void BaseVideoTexture::SetReadable(bool readable)
{
    if (CanSetReadable(readable))
        m_IsReadable = readable;
}

void BaseVideoTexture::InitVideoMemory(int width, int height)
{
    ReleaseVideoMemory();
    m_VideoWidth = width;
    m_VideoHeight = height;
    m_TextureWidth = AnyTextureSize() ? width : NextPowerOfTwo(width);
    m_TextureHeight = AnyTextureSize() ? height : NextPowerOfTwo(height);
    m_PaddedWidth = int(std::min<int64_t>(int64_t(width) + 1, m_TextureWidth));
    m_PaddedHeight = int(std::min<int64_t>(int64_t(height) + 1, m_TextureHeight));
    if (m_IsReadable)
    {
        if (m_PaddedHeight == INT_MAX)
        {
            ErrorString("integer overflow in addition");
            return;
        }
        // The spare row below the buffer's first row takes one row more.
        const int64_t count = int64_t(m_PaddedWidth) * (int64_t(m_PaddedHeight) + 1);
        if (m_PaddedWidth < 0 || m_PaddedHeight < 0 || count >= (int64_t(1) << 30))
        {
            ErrorString("integer overflow in multiplication");
            return;
        }
        m_Allocation.reset(new (std::nothrow) uint32_t[size_t(count)]);
        if (m_Allocation == nullptr)
            return;
        m_ImageBuffer = m_Allocation.get() + m_PaddedWidth;
        std::fill(m_ImageBuffer, m_ImageBuffer + size_t(m_PaddedWidth) * size_t(m_PaddedHeight), 255u);
    }
    CreateGfxTexture(false);
}

void BaseVideoTexture::CreateGfxTexture(bool upload)
{
    if (m_IsReadable)
    {
        if (m_TextureWidth == m_PaddedWidth && m_TextureHeight == m_PaddedHeight)
            UploadFullImage(m_ImageBuffer);
        else
        {
            const size_t count = size_t(m_TextureWidth) * size_t(m_TextureHeight);
            uint32_t stackImage[kStackImageBytes / sizeof(uint32_t)];
            std::vector<uint32_t> heapImage;
            uint32_t* image = stackImage;
            if (count * sizeof(uint32_t) > kStackImageBytes)
            {
                heapImage.assign(count, 255u);
                image = heapImage.data();
            }
            else
                std::fill(stackImage, stackImage + count, 255u);
            UploadFullImage(image);
            if (upload)
                UploadTextureData();
        }
        m_DidUpdateThisFrame = true;
    }
    GetGfxDevice().SetTextureParams(m_TextureID, kTexDim2D, 1, 1, 1, false, GetDeviceColorSpace());
    m_UVScaleX = m_TextureWidth > 0 ? float(m_VideoWidth) / float(m_TextureWidth) : 1.0f;
    m_UVScaleY = m_TextureHeight > 0 ? float(m_VideoHeight) / float(m_TextureHeight) : 1.0f;
    NotifyUVScaleChanged();
}

void BaseVideoTexture::UploadFullImage(const uint32_t* pixels)
{
    GfxDevice& device = GetGfxDevice();
    device.DeleteTexture(m_TextureID);
    if (pixels == nullptr)
        return;
    const int64_t bytes = int64_t(m_TextureWidth) * m_TextureHeight * 4;
    device.UploadTexture2D(m_TextureID, kTexDim2D, reinterpret_cast<const uint8_t*>(pixels), int(bytes), m_TextureWidth,
                           m_TextureHeight, GetBufferFormat(), 1, 0, 0, 0, GetDeviceColorSpace());
    Texture::RegisterTextureID(m_TextureID, this);
}

void BaseVideoTexture::UploadTextureData()
{
    if (m_ImageBuffer == nullptr)
    {
        m_DidUpdateThisFrame = !m_IsReadable;
        return;
    }
    const size_t stride = size_t(m_PaddedWidth);
    if (m_PaddedHeight > m_VideoHeight && m_PaddedHeight > 1)
        std::copy(m_ImageBuffer + size_t(m_VideoHeight - 1) * stride, m_ImageBuffer + size_t(m_VideoHeight) * stride,
                  m_ImageBuffer + size_t(m_VideoHeight) * stride);
    if (m_PaddedWidth > m_VideoWidth && m_PaddedWidth > 1)
        for (int row = 0; row < m_PaddedHeight; ++row)
            m_ImageBuffer[size_t(row) * stride + size_t(m_VideoWidth)] =
                m_ImageBuffer[size_t(row) * stride + size_t(m_VideoWidth - 1)];
    GetGfxDevice().UploadTextureSubData2D(m_TextureID, reinterpret_cast<const uint8_t*>(m_ImageBuffer), 0, 0, 0,
                                          m_PaddedWidth, m_PaddedHeight, GetBufferFormat(), GetDeviceColorSpace());
    m_DidUpdateThisFrame = true;
}

void BaseVideoTexture::ReleaseVideoMemory()
{
    m_Allocation.reset();
    m_ImageBuffer = nullptr;
}

bool BaseVideoTexture::CopyImageInto(ImageRef& destination, int)
{
    if (m_ImageBuffer == nullptr)
        return false;
    const ImageRef source(m_VideoWidth, m_VideoHeight, m_PaddedWidth * 4, TextureFormat(GetBufferFormat()),
                          m_ImageBuffer);
    destination.BlitImage(source, BlitMode::Scale);
    return true;
}

void BaseVideoTexture::UpdateVideoTextures()
{
    // A texture's update may not add or remove video textures; a copy keeps
    // the walk safe if it ever does.
    const std::vector<BaseVideoTexture*> textures = VideoTextures();
    for (BaseVideoTexture* texture : textures)
    {
        texture->m_DidUpdateThisFrame = false;
        if (texture->IsPlaying())
            texture->Update();
    }
}

void BaseVideoTexture::PauseVideoTextures()
{
    const std::vector<BaseVideoTexture*> textures = VideoTextures();
    for (BaseVideoTexture* texture : textures)
        texture->Pause();
}

void BaseVideoTexture::StopVideoTextures()
{
    const std::vector<BaseVideoTexture*> textures = VideoTextures();
    for (BaseVideoTexture* texture : textures)
    {
        texture->Stop();
        texture->ReleaseFromDevice(false);
        texture->RestoreOnDevice();
    }
}

int BaseVideoTexture::GetVideoTextureCount()
{
    return int(VideoTextures().size());
}
