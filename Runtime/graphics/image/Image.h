#pragma once

#include "Runtime/foundation/memory/MemoryLabel.h"
#include "Runtime/graphics/image/ImageRef.h"

#include <cstddef>

// Extra bytes at the end of every image buffer, so that row functions may read
// a little past the last pixel.
constexpr int kImageDataPadding = 16;
constexpr int kImageDataAlignment = 16;
// Image pixels count with textures: the fixed label table has no label of its own
// for them.
constexpr MemoryLabel kImageDataMemoryLabel = kMemTexture;

// An image view that owns its buffer: rowBytes = width × bytes per pixel, the
// buffer rowBytes × height + kImageDataPadding bytes, 16-byte aligned. No buffer
// exists for a non-blittable format or a non-positive size, and none when the
// allocation fails or the row would not fit a 32-bit row length: the image then
// has no data.
class Image : public ImageRef
{
public:
    Image() = default;
    Image(int width, int height, TextureFormat format);
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;
    Image(Image&& other) noexcept;
    Image& operator=(Image&& other) noexcept;

    // Stores the new size and format, then keeps the buffer when exactSize is
    // set and the old and new byte sizes are equal, or when exactSize is clear
    // and the old size is at least the new one; otherwise reallocates. Kept
    // pixels are untouched and new buffers are not cleared.
    void SetImage(int width, int height, TextureFormat format, bool exactSize);
    // Blits the source into a new buffer of the given size and format, then
    // takes that buffer in place of the old one.
    void ReformatImage(const ImageRef& source, int width, int height, TextureFormat format,
                       BlitMode mode = BlitMode::Copy);
    // The same with this image as the source, only when size or format differ.
    void ReformatImage(int width, int height, TextureFormat format, BlitMode mode = BlitMode::Copy);

private:
    void FreeBuffer();
    void TakeBuffer(Image& other);

    // Owned. The view's data is this buffer whenever the view invariant allows.
    std::uint8_t* m_Buffer = nullptr;
    std::size_t m_BufferBytes = 0; // usable bytes, without the padding
};
