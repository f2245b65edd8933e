#pragma once

// The blitter's row functions and what they share: pixel loads and stores, and
// the derivation of the shift-and-mask steps of a conversion. Only the blitter
// and its row-function files include this.

#include "Runtime/graphics/image/Blitter.h"

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian words");

template <int Bytes>
inline std::uint32_t LoadPixel(const std::uint8_t* p)
{
    if constexpr (Bytes == 1)
        return *p;
    else if constexpr (Bytes == 2)
    {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    else if constexpr (Bytes == 3)
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16;
    else
    {
        static_assert(Bytes == 4);
        std::uint32_t v;
        std::memcpy(&v, p, 4);
        return v;
    }
}

template <int Bytes>
inline void StorePixel(std::uint8_t* p, std::uint32_t value)
{
    if constexpr (Bytes == 1)
        *p = static_cast<std::uint8_t>(value);
    else if constexpr (Bytes == 2)
    {
        const std::uint16_t v = static_cast<std::uint16_t>(value);
        std::memcpy(p, &v, 2);
    }
    else if constexpr (Bytes == 3)
    {
        p[0] = static_cast<std::uint8_t>(value);
        p[1] = static_cast<std::uint8_t>(value >> 8);
        p[2] = static_cast<std::uint8_t>(value >> 16);
    }
    else
    {
        static_assert(Bytes == 4);
        std::memcpy(p, &value, 4);
    }
}

// Built with the descriptor's constructor, in the order of StandardPixelFormat.
inline constexpr PixelFormatDesc kStandardPixelFormats[kStandardPixelFormatCount] = {
    PixelFormatDesc(8, 0xE0, 0x1C, 0x03, 0, kPixelFormatInteger),
    PixelFormatDesc(16, 0xF800, 0x07E0, 0x001F, 0, kPixelFormatInteger),
    PixelFormatDesc(24, 0xFF0000, 0x00FF00, 0x0000FF, 0, kPixelFormatInteger),
    PixelFormatDesc(16, 0x7C00, 0x03E0, 0x001F, 0x8000, kPixelFormatInteger),
    PixelFormatDesc(16, 0x0F00, 0x00F0, 0x000F, 0xF000, kPixelFormatInteger),
    PixelFormatDesc(32, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF000000, kPixelFormatInteger),
};

// Index of the highest set bit plus one; 0 for 0.
constexpr int BitLength(std::uint32_t mask) { return HighestBitIndex(mask) + 1; }

constexpr std::uint32_t ShiftMask(std::uint32_t mask, std::uint32_t left, std::uint32_t right)
{
    return static_cast<std::uint32_t>(BlitStep::ShiftLeft(BlitStep::ShiftRight(mask, right), left));
}

// A step that moves a value whose top bit is at bitlen "from" to bitlen "to".
constexpr BlitStep AlignStep(int from, int to)
{
    const int n = to - from;
    BlitStep step;
    if (n >= 1)
        step.left = static_cast<std::uint32_t>(n);
    else
        step.right = static_cast<std::uint32_t>(-n);
    return step;
}

// One channel towards a colour destination: the top bits of the two masks meet;
// a narrower channel widens with zero low bits, a wider one keeps its top bits.
constexpr BlitStep ChannelStep(std::uint32_t sourceMask, std::uint32_t destinationMask)
{
    if (sourceMask == 0 || destinationMask == 0)
        return {};
    BlitStep step = AlignStep(BitLength(sourceMask), BitLength(destinationMask));
    step.mask = destinationMask & ShiftMask(sourceMask, step.left, step.right);
    return step;
}

// The steps of a conversion from source to destination (any integer formats),
// written into the blitter's step fields.
constexpr void DeriveConversionSteps(Blitter& steps, const PixelFormatDesc& destination, const PixelFormatDesc& source)
{
    // A luminance source's grey channel stands for red, green and blue alike.
    const bool greySource = source.IsLuminance();
    const std::uint32_t sourceRed = greySource ? source.blueMask : source.redMask;
    const std::uint32_t sourceGreen = greySource ? source.blueMask : source.greenMask;
    const std::uint32_t sourceBlue = source.blueMask;

    if (!destination.IsLuminance())
    {
        steps.red = ChannelStep(sourceRed, destination.redMask);
        steps.green = ChannelStep(sourceGreen, destination.greenMask);
        steps.blue = ChannelStep(sourceBlue, destination.blueMask);
    }
    else
    {
        // Each colour channel as an 8-bit value, then the weighted grey moved
        // into the destination's grey mask.
        const std::uint32_t colourMasks[3] = {sourceRed, sourceGreen, sourceBlue};
        BlitStep* colourSteps[3] = {&steps.red, &steps.green, &steps.blue};
        for (int c = 0; c < 3; ++c)
        {
            const std::uint32_t s = colourMasks[c];
            if (s == 0)
                continue;
            BlitStep step = AlignStep(BitLength(s), 8);
            step.mask = ShiftMask(s, step.left, step.right) & 0xFFu;
            *colourSteps[c] = step;
        }
        const std::uint32_t d = destination.blueMask;
        if (d != 0)
        {
            BlitStep step = AlignStep(8, BitLength(d));
            step.mask = d & ShiftMask(0xFFu, step.left, step.right);
            steps.luminance = step;
        }
    }
    steps.alpha = ChannelStep(source.alphaMask, destination.alphaMask);
    steps.alphaFill = source.alphaMask == 0 ? destination.alphaMask : 0;
}

// The steps of a same-format bilinear scale: each channel reads as the 8 bits
// below its top bit; an absent channel shifts out entirely.
constexpr BlitStep FilterStep(std::uint32_t sourceMask)
{
    if (sourceMask == 0)
        return {0, 32, 0};
    const int bits = BitLength(sourceMask);
    BlitStep step;
    step.right = static_cast<std::uint32_t>(bits > 8 ? bits - 8 : 0);
    step.left = static_cast<std::uint32_t>(bits < 8 ? 8 - bits : 0);
    step.mask = sourceMask & ShiftMask(0xFFu >> step.left, step.right, 0);
    return step;
}

// Row functions start with copies of the Blitter and the BlitRow in locals:
// stores through the rows' byte pointers may alias anything, so fields read
// through the references would be reloaded for every pixel.

// Generic row functions; each returns null for a pixel size outside 1..4.
BlitRowFunc GetGenericNearestCopyRow(int bytesPerPixel);
BlitRowFunc GetGenericConvertRow(int sourceBytes, int destinationBytes, bool luminanceDestination);
BlitRowFunc GetGenericScaleConvertRow(int sourceBytes, int destinationBytes, bool luminanceDestination);
BlitRowFunc GetGenericBilinearRow(int bytesPerPixel);

// Specialised row functions between two different standard formats.
BlitRowFunc GetSpecialisedConvertRow(StandardPixelFormat source, StandardPixelFormat destination);
BlitRowFunc GetSpecialisedScaleConvertRow(StandardPixelFormat source, StandardPixelFormat destination);
// Null for RGB332, which takes the generic bilinear row.
BlitRowFunc GetSpecialisedBilinearRow(StandardPixelFormat format);
