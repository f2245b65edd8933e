// Same-format bilinear rows for five standard formats. They weight with the top
// k bits of the fractions (k = 5 for RGB565 and ARGB1555, 4 for ARGB4444, 8 for
// BGR24 and BGRA32) and truncate after each pass, so they write slightly
// different pixels from the generic bilinear row. Channels are spread over one
// 32-bit word with gaps wide enough for a channel times a weight, so that one
// multiplication weights every channel of a pixel at once.

#include "Runtime/graphics/image/BlitRowFunctions.h"

namespace
{
// One packing: Spread places the channels of a pixel in their gapped word,
// Gather puts them back, Kept carries what is not interpolated (the ARGB1555
// alpha bit of the current row's left sample).
struct Rgb565Packing
{
    static constexpr int kBytes = 2;
    static constexpr int kBits = 5;
    static constexpr std::uint32_t kMask = 0x07E0F81Fu; // green moved to bits 21-26
    static std::uint32_t Spread(std::uint32_t p) { return (p | p << 16) & kMask; }
    static std::uint32_t Gather(std::uint32_t v, std::uint32_t) { return (v & 0xFFFFu) | (v >> 16); }
};

struct Argb1555Packing
{
    static constexpr int kBytes = 2;
    static constexpr int kBits = 5;
    static constexpr std::uint32_t kMask = 0x03E07C1Fu; // green moved to bits 21-25
    static std::uint32_t Spread(std::uint32_t p) { return (p | p << 16) & kMask; }
    static std::uint32_t Gather(std::uint32_t v, std::uint32_t l0)
    {
        return (v & 0x7C1Fu) | ((v >> 16) & 0x03E0u) | (l0 & 0x8000u);
    }
};

struct Argb4444Packing
{
    static constexpr int kBytes = 2;
    static constexpr int kBits = 4;
    static constexpr std::uint32_t kMask = 0x0F0F0F0Fu; // blue, red, green, alpha a byte apart
    static std::uint32_t Spread(std::uint32_t p) { return (p & 0x0F0Fu) | ((p << 12) & 0x0F0F0000u); }
    static std::uint32_t Gather(std::uint32_t v, std::uint32_t) { return (v & 0x0F0Fu) | ((v >> 12) & 0xF0F0u); }
};

template <class P>
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t f)
{
    constexpr std::uint32_t kWeight = 1u << P::kBits;
    return ((a * (kWeight - f) + b * f) >> P::kBits) & P::kMask;
}

template <class P>
void BilinearRow16(const Blitter&, const BlitRow& row)
{
    const BlitRow r = row;
    const std::uint32_t fy = r.rowFraction >> (16 - P::kBits);
    std::uint32_t x = r.xStart;
    for (int i = 0; i < r.pixelCount; ++i, x += r.xStep)
    {
        const std::uint32_t column = x >> 16;
        const std::uint32_t fx = (x >> (16 - P::kBits)) & ((1u << P::kBits) - 1);
        const std::uint8_t* top = r.source + column * P::kBytes;
        const std::uint8_t* bottom = r.nextSource + column * P::kBytes;
        const std::uint32_t l0 = LoadPixel<P::kBytes>(top);
        const std::uint32_t l1 = LoadPixel<P::kBytes>(bottom);
        // The last column is only sampled with a zero fraction: its missing right
        // neighbour would have weight 0.
        const bool hasRight = (x & 0xFFFFu) != 0;
        const std::uint32_t r0 = hasRight ? LoadPixel<P::kBytes>(top + P::kBytes) : l0;
        const std::uint32_t r1 = hasRight ? LoadPixel<P::kBytes>(bottom + P::kBytes) : l1;
        const std::uint32_t upper = Mix<P>(P::Spread(l0), P::Spread(r0), fx);
        const std::uint32_t lower = Mix<P>(P::Spread(l1), P::Spread(r1), fx);
        StorePixel<P::kBytes>(r.destination + i * P::kBytes, P::Gather(Mix<P>(upper, lower, fy), l0));
    }
}

// Eight bits a channel: red and blue in one word, alpha and green in another,
// each channel times a weight of at most 256 fitting its 16 bits.
struct Bytes8Packing
{
    static constexpr int kBits = 8;
    static constexpr std::uint32_t kMask = 0x00FF00FFu;
};

template <int Bytes>
void BilinearRow8(const Blitter&, const BlitRow& row)
{
    using P = Bytes8Packing;
    const BlitRow r = row;
    const std::uint32_t fy = r.rowFraction >> 8;
    std::uint32_t x = r.xStart;
    for (int i = 0; i < r.pixelCount; ++i, x += r.xStep)
    {
        const std::uint32_t column = x >> 16;
        const std::uint32_t fx = (x >> 8) & 0xFFu;
        const std::uint8_t* top = r.source + column * Bytes;
        const std::uint8_t* bottom = r.nextSource + column * Bytes;
        const std::uint32_t l0 = LoadPixel<Bytes>(top);
        const std::uint32_t l1 = LoadPixel<Bytes>(bottom);
        const bool hasRight = (x & 0xFFFFu) != 0;
        const std::uint32_t r0 = hasRight ? LoadPixel<Bytes>(top + Bytes) : l0;
        const std::uint32_t r1 = hasRight ? LoadPixel<Bytes>(bottom + Bytes) : l1;

        const std::uint32_t redBlue =
            Mix<P>(Mix<P>(l0 & P::kMask, r0 & P::kMask, fx), Mix<P>(l1 & P::kMask, r1 & P::kMask, fx), fy);
        const std::uint32_t alphaGreen = Mix<P>(Mix<P>((l0 >> 8) & P::kMask, (r0 >> 8) & P::kMask, fx),
                                                Mix<P>((l1 >> 8) & P::kMask, (r1 >> 8) & P::kMask, fx), fy);
        StorePixel<Bytes>(r.destination + i * Bytes, redBlue | alphaGreen << 8);
    }
}
} // namespace

BlitRowFunc GetSpecialisedBilinearRow(StandardPixelFormat format)
{
    switch (format)
    {
    case StandardPixelFormat::RGB565:
        return &BilinearRow16<Rgb565Packing>;
    case StandardPixelFormat::ARGB1555:
        return &BilinearRow16<Argb1555Packing>;
    case StandardPixelFormat::ARGB4444:
        return &BilinearRow16<Argb4444Packing>;
    case StandardPixelFormat::BGR24:
        return &BilinearRow8<3>;
    case StandardPixelFormat::BGRA32:
        return &BilinearRow8<4>;
    default:
        return nullptr;
    }
}
