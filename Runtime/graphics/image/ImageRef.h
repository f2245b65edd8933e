#pragma once

#include "Runtime/graphics/image/Blitter.h"
#include "Runtime/graphics/image/TextureFormat.h"

#include <cstddef>
#include <cstdint>

// A view of pixels it does not own. Row 0 is the bottom row of the picture;
// rows run upwards in memory, rowBytes apart.
//
// Invariant: the data pointer is non-null only when width > 0, height > 0 and
// the format is blittable (IsBlittableTextureFormat); construction with any
// other combination keeps a null pointer, whatever was passed.
class ImageRef
{
public:
    ImageRef() = default;
    ImageRef(int width, int height, int rowBytes, TextureFormat format, void* data);

    TextureFormat GetFormat() const { return m_Format; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    int GetRowBytes() const { return m_RowBytes; }
    std::uint8_t* GetImageData() const { return m_Data; }
    std::uint8_t* GetRowPtr(int row) const { return m_Data + static_cast<std::ptrdiff_t>(std::int64_t(row) * m_RowBytes); }

    // The view of the rectangle clamped to this view; an empty rectangle has no data.
    ImageRef SubImage(int x, int y, int width, int height) const;
    // Writes the source into this view through the blitter; nothing when either
    // view has no data.
    void BlitImage(const ImageRef& source, BlitMode mode = BlitMode::Copy);
    // Copies the source with its bottom-left corner at (x, y), clipped to both
    // views, converting formats, never scaling.
    void BlitImageAt(int x, int y, const ImageRef& source);
    // Fills what lies outside the used rectangle (from the bottom-left corner)
    // by repeating its edge pixels.
    void PadEdges(int usedWidth, int usedHeight);

    BlitView GetBlitView() const;

protected:
    void SetView(int width, int height, int rowBytes, TextureFormat format, void* data);

    TextureFormat m_Format = TextureFormat(0);
    int m_Width = 0;
    int m_Height = 0;
    int m_RowBytes = 0;
    std::uint8_t* m_Data = nullptr;
};
