/*
 * Fills in the smaller mip levels behind a full-size image or volume, each computed from the level
 * before it. Levels are packed in one buffer without gaps, so the caller's data must have room for
 * the whole chain. Flat levels are halved with a single bilinear blit. Volume levels halve two
 * neighbouring slices, one into the target and one into a scratch slice, and average them byte by
 * byte.
 */
#include "Runtime/graphics/image/ImageMipMaps.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/graphics/image/ImageRef.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace
{
// A slice of w × h pixels as a view; false when its row does not fit 32 bits.
bool SliceView(ImageRef& out, std::uint8_t* data, int w, int h, std::int64_t bytesPerPixel, TextureFormat format)
{
    // bytesPerPixel is 64 bits wide, so the product is too and can be compared with the int limit
    // before it is narrowed.
    const std::int64_t rowBytes = w * bytesPerPixel;
    if (rowBytes > std::numeric_limits<int>::max())
        return false;
    out = ImageRef(w, h, static_cast<int>(rowBytes), format, data);
    return true;
}
} // namespace

void CreateMipMap(std::uint8_t* data, int width, int height, int depth, TextureFormat format)
{
    const std::int64_t bytesPerPixel = GetBytesFromTextureFormat(format);
    if (data == nullptr || !IsBlittableTextureFormat(format) || width <= 0 || height <= 0 || depth <= 0)
        return;

    int w = width;
    int h = height;
    int d = depth;
    const int levels = CalculateMipMapCount3D(w, h, d);

    // One slice of the largest next level plus one pixel, for volumes only.
    std::uint8_t* scratch = nullptr;
    if (d >= 2)
    {
        // Sizes only shrink from level to level, so one allocation serves the whole loop. For 8 x
        // 8 x 4 pixels of 4 bytes it is (4 * 4 + 1) * 4 = 68 bytes.
        const std::int64_t scratchBytes = (std::int64_t(std::max(1, w / 2)) * std::max(1, h / 2) + 1) * bytesPerPixel;
        scratch = static_cast<std::uint8_t*>(MemAllocEx(static_cast<std::size_t>(scratchBytes), 16, kMemTempAlloc,
                                                        kAllocateOptionReturnNullIfOutOfMemory, "", 0));
        // Without scratch memory the smaller levels are left unwritten.
        if (scratch == nullptr)
            return;
    }

    std::uint8_t* level = data;
    // The first level is the input, so one level fewer than the count is produced.
    for (int i = 0; i + 1 < levels; ++i)
    {
        // A side that has reached 1 stays there while the others go on halving; odd sizes round
        // down, so 5 becomes 2.
        const int w2 = std::max(1, w / 2);
        const int h2 = std::max(1, h / 2);
        const int d2 = std::max(1, d / 2);
        const std::int64_t sliceBytes = std::int64_t(w) * h * bytesPerPixel;
        const std::int64_t nextSliceBytes = std::int64_t(w2) * h2 * bytesPerPixel;
        // The next level starts right after all d slices of this one: 8 x 8 x 4 pixels of 4 bytes
        // put it 1024 bytes further on.
        std::uint8_t* next = level + static_cast<std::ptrdiff_t>(sliceBytes * d);

        ImageRef source;
        ImageRef destination;
        if (d < 2)
        {
            if (!SliceView(source, level, w, h, bytesPerPixel, format) ||
                !SliceView(destination, next, w2, h2, bytesPerPixel, format))
                break;
            destination.BlitImage(source, BlitMode::BilinearScale);
        }
        else
        {
            ImageRef half;
            // Target slice k is made from slices 2k and 2k + 1. With d 5, slices 0 to 3 are used
            // and slice 4 is not.
            for (int k = 0; k < d2; ++k)
            {
                std::uint8_t* target = next + static_cast<std::ptrdiff_t>(k * nextSliceBytes);
                if (!SliceView(destination, target, w2, h2, bytesPerPixel, format) ||
                    !SliceView(half, scratch, w2, h2, bytesPerPixel, format))
                    break;
                SliceView(source, level + static_cast<std::ptrdiff_t>(2 * k * sliceBytes), w, h, bytesPerPixel, format);
                destination.BlitImage(source, BlitMode::BilinearScale);
                SliceView(source, level + static_cast<std::ptrdiff_t>((2 * k + 1) * sliceBytes), w, h, bytesPerPixel,
                          format);
                half.BlitImage(source, BlitMode::BilinearScale);
                // The two halved slices average bytewise.
                for (std::int64_t b = 0; b < nextSliceBytes; ++b)
                    target[b] = static_cast<std::uint8_t>((target[b] + scratch[b]) >> 1);
            }
        }
        // The level just written becomes the source of the next one, so levels must be made from
        // largest to smallest.
        level = next;
        w = w2;
        h = h2;
        d = d2;
    }
    MemFree(scratch, kMemTempAlloc);
}
