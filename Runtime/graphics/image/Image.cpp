#include "Runtime/graphics/image/Image.h"

#include "Runtime/foundation/memory/MemoryManager.h"

#include <limits>
#include <utility>

namespace
{
// The byte size the keep-or-reallocate rule compares: bytes per pixel plus the
// rows, as images have always measured it.
std::int64_t ComparedSize(TextureFormat format, int height, int rowBytes)
{
    return GetBytesFromTextureFormat(format) + std::int64_t(height) * rowBytes;
}
} // namespace

Image::Image(int width, int height, TextureFormat format)
{
    SetImage(width, height, format, true);
}

Image::~Image()
{
    FreeBuffer();
}

Image::Image(Image&& other) noexcept
{
    TakeBuffer(other);
}

Image& Image::operator=(Image&& other) noexcept
{
    if (this != &other)
    {
        FreeBuffer();
        TakeBuffer(other);
    }
    return *this;
}

void Image::FreeBuffer()
{
    MemFree(m_Buffer, kImageDataMemoryLabel);
    m_Buffer = nullptr;
    m_BufferBytes = 0;
}

void Image::TakeBuffer(Image& other)
{
    SetView(other.m_Width, other.m_Height, other.m_RowBytes, other.m_Format, other.m_Buffer);
    m_Buffer = std::exchange(other.m_Buffer, nullptr);
    m_BufferBytes = std::exchange(other.m_BufferBytes, 0);
    other.SetView(0, 0, 0, other.m_Format, nullptr);
}

void Image::SetImage(int width, int height, TextureFormat format, bool exactSize)
{
    const std::int64_t oldSize = ComparedSize(m_Format, m_Height, m_RowBytes);

    // Sizes come from outside (textures read from files): the row length is
    // formed in 64 bits and an image whose row does not fit 32 bits gets no
    // pixels.
    const std::int64_t rowBytes = GetRowBytesFromWidthAndFormat(width, format);
    const bool rowFits = rowBytes >= 0 && rowBytes <= std::numeric_limits<int>::max();
    const int storedRowBytes = rowFits ? static_cast<int>(rowBytes) : 0;
    const bool hasPixels = rowFits && width > 0 && height > 0 && IsBlittableTextureFormat(format);
    const std::size_t needed = hasPixels ? static_cast<std::size_t>(rowBytes) * static_cast<std::size_t>(height) : 0;

    const std::int64_t newSize = ComparedSize(format, height, storedRowBytes);
    const bool sizeRuleKeeps = exactSize ? oldSize == newSize : oldSize >= newSize;
    const bool bufferHolds = needed == 0 || (m_Buffer != nullptr && m_BufferBytes >= needed);
    if (!(sizeRuleKeeps && bufferHolds))
    {
        FreeBuffer();
        if (needed > 0)
        {
            m_Buffer = static_cast<std::uint8_t*>(MemAllocEx(needed + kImageDataPadding, kImageDataAlignment,
                                                             kImageDataMemoryLabel,
                                                             kAllocateOptionReturnNullIfOutOfMemory, "", 0));
            m_BufferBytes = m_Buffer != nullptr ? needed : 0;
        }
    }
    // A kept buffer stays hidden while the new size or format has no pixels.
    SetView(width, height, storedRowBytes, format, hasPixels ? m_Buffer : nullptr);
}

void Image::ReformatImage(const ImageRef& source, int width, int height, TextureFormat format, BlitMode mode)
{
    Image converted(width, height, format);
    converted.BlitImage(source, mode);
    FreeBuffer();
    TakeBuffer(converted);
}

void Image::ReformatImage(int width, int height, TextureFormat format, BlitMode mode)
{
    if (width == m_Width && height == m_Height && format == m_Format)
        return;
    ReformatImage(*this, width, height, format, mode);
}
