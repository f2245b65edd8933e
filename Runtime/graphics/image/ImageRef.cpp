/*
 * Views pixels held elsewhere, cuts sub-rectangles from them, passes them to the blitter and
 * repeats edge pixels outward. SetView alone decides here whether a pointer is kept, so the
 * methods that touch pixels need to test only m_Data. Sub-views share their parent's memory, so
 * writing through one changes the other.
 */
#include "Runtime/graphics/image/ImageRef.h"

#include <algorithm>
#include <cstring>

ImageRef::ImageRef(int width, int height, int rowBytes, TextureFormat format, void* data)
{
    SetView(width, height, rowBytes, format, data);
}

void ImageRef::SetView(int width, int height, int rowBytes, TextureFormat format, void* data)
{
    m_Format = format;
    m_Width = width;
    m_Height = height;
    m_RowBytes = rowBytes;
    // The sizes, stride and format above are stored even when the pointer is dropped, so a
    // non-zero width does not prove that there are pixels.
    const bool keepsPixels = width > 0 && height > 0 && IsBlittableTextureFormat(format);
    m_Data = keepsPixels ? static_cast<std::uint8_t*>(data) : nullptr;
}

ImageRef ImageRef::SubImage(int x, int y, int width, int height) const
{
    if (m_Data == nullptr)
        return ImageRef(0, 0, 0, m_Format, nullptr);
    // The upper limit is m_Width itself, so a start beyond the right edge leaves a width of 0. In
    // a view 10 wide, x = 7 with width 5 gives min(12, 10) - 7 = 3.
    const int left = std::clamp(x, 0, m_Width);
    const int bottom = std::clamp(y, 0, m_Height);
    // In 64 bits: x + width may leave 32 bits.
    const auto subWidth = static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(std::int64_t(left) + width, m_Width) - left));
    const auto subHeight =
        static_cast<int>(std::max<std::int64_t>(0, std::min<std::int64_t>(std::int64_t(bottom) + height, m_Height) - bottom));
    const std::int64_t bytesPerPixel = GetBytesFromTextureFormat(m_Format);
    // The parent's stride is kept so that each row steps over the pixels outside the rectangle.
    // For an empty rectangle SetView discards the computed address.
    return ImageRef(subWidth, subHeight, m_RowBytes, m_Format, GetRowPtr(bottom) + left * bytesPerPixel);
}

BlitView ImageRef::GetBlitView() const
{
    return BlitView(m_Width, m_Height, m_RowBytes, GetTextureFormatPixelDescriptor(m_Format), m_Data);
}

void ImageRef::BlitImage(const ImageRef& source, BlitMode mode)
{
    if (m_Data == nullptr || source.m_Data == nullptr)
        return;
    Blit(GetBlitView(), source.GetBlitView(), mode);
}

void ImageRef::BlitImageAt(int x, int y, const ImageRef& source)
{
    if (m_Data == nullptr || source.m_Data == nullptr)
        return;
    BlitAt(GetBlitView(), x, y, source.GetBlitView());
}

void ImageRef::PadEdges(int usedWidth, int usedHeight)
{
    if (m_Data == nullptr)
        return;
    // A used rectangle beyond the view is the whole view; an empty one has no
    // edge pixels to repeat.
    const int usedW = std::min(usedWidth, m_Width);
    const int usedH = std::min(usedHeight, m_Height);
    if (usedW <= 0 || usedH <= 0)
        return;
    const std::size_t bytesPerPixel = static_cast<std::size_t>(GetBytesFromTextureFormat(m_Format));
    for (int row = 0; row < usedH; ++row)
    {
        std::uint8_t* p = GetRowPtr(row);
        const std::uint8_t* edge = p + (usedW - 1) * bytesPerPixel;
        // With 3 used pixels in a row of 5, columns 3 and 4 receive pixel 2.
        for (int column = usedW; column < m_Width; ++column)
            std::memcpy(p + column * bytesPerPixel, edge, bytesPerPixel);
    }
    // Row usedH - 1 is now its used pixels followed by its repeated edge pixel,
    // which is what every row above it receives.
    const std::size_t rowLength = static_cast<std::size_t>(m_Width) * bytesPerPixel;
    for (int row = usedH; row < m_Height; ++row)
        std::memmove(GetRowPtr(row), GetRowPtr(usedH - 1), rowLength);
}
