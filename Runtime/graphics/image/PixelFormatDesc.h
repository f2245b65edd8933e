#pragma once

#include <cstdint>

// Flag bits of a pixel format's first word; bits 0-15 hold the bits per pixel.
constexpr std::uint32_t kPixelFormatBitsMask = 0xFFFFu;
constexpr std::uint32_t kPixelFormatLuminance = 1u << 27;
constexpr std::uint32_t kPixelFormatChannelInfo = 1u << 28;
constexpr std::uint32_t kPixelFormatFloat = 1u << 29;
constexpr std::uint32_t kPixelFormatInteger = 1u << 31;

// Channel order of the width and top-bit arrays.
enum PixelFormatChannel : int
{
    kPixelChannelBlue = 0,
    kPixelChannelGreen = 1,
    kPixelChannelRed = 2,
    kPixelChannelAlpha = 3,
};

struct ChannelMaskInfo
{
    int topBit; // index of the highest set bit; -1 for an empty mask
    int width;  // top bit - bottom bit + 1; 0 for an empty mask (gaps inside count)
};

constexpr int HighestBitIndex(std::uint32_t value)
{
    int index = -1;
    while (value != 0)
    {
        value >>= 1;
        ++index;
    }
    return index;
}

constexpr int LowestBitIndex(std::uint32_t value)
{
    if (value == 0)
        return -1;
    int index = 0;
    while ((value & 1u) == 0)
    {
        value >>= 1;
        ++index;
    }
    return index;
}

constexpr ChannelMaskInfo GetChannelMaskInfo(std::uint32_t mask)
{
    if (mask == 0)
        return {-1, 0};
    const int top = HighestBitIndex(mask);
    return {top, top - LowestBitIndex(mask) + 1};
}

// A pixel described by bit masks over an unsigned little-endian word of 1 to 4
// bytes (a 3-byte pixel holds bits 0-7 in its first byte). For a luminance
// format the blue mask holds the one grey channel.
struct PixelFormatDesc
{
    std::uint32_t flags = 0;
    std::uint32_t redMask = 0;
    std::uint32_t greenMask = 0;
    std::uint32_t blueMask = 0;
    std::uint32_t alphaMask = 0;
    // Derived data for users other than the blitter, in the order of
    // PixelFormatChannel; the blitter reads only the flags and the masks.
    std::uint8_t channelWidth[4] = {0, 0, 0, 0};
    std::int8_t channelTopBit[4] = {-1, -1, -1, -1};

    constexpr PixelFormatDesc() = default;

    // The flags word becomes bits | extraFlags | kPixelFormatChannelInfo.
    constexpr PixelFormatDesc(std::uint32_t bits, std::uint32_t red, std::uint32_t green, std::uint32_t blue,
                              std::uint32_t alpha, std::uint32_t extraFlags)
        : flags(bits | extraFlags | kPixelFormatChannelInfo), redMask(red), greenMask(green), blueMask(blue),
          alphaMask(alpha)
    {
        FillChannelInfo();
    }

    // A descriptor whose first word is written whole (no kPixelFormatChannelInfo
    // unless the word has it); the channel information is derived all the same.
    static constexpr PixelFormatDesc WithFlagsWord(std::uint32_t flagsWord, std::uint32_t red, std::uint32_t green,
                                                   std::uint32_t blue, std::uint32_t alpha)
    {
        PixelFormatDesc desc;
        desc.flags = flagsWord;
        desc.redMask = red;
        desc.greenMask = green;
        desc.blueMask = blue;
        desc.alphaMask = alpha;
        desc.FillChannelInfo();
        return desc;
    }

    constexpr void FillChannelInfo()
    {
        const std::uint32_t masks[4] = {blueMask, greenMask, redMask, alphaMask};
        for (int c = 0; c < 4; ++c)
        {
            const ChannelMaskInfo info = GetChannelMaskInfo(masks[c]);
            channelWidth[c] = static_cast<std::uint8_t>(info.width);
            channelTopBit[c] = static_cast<std::int8_t>(info.topBit);
        }
    }

    // The flags word and the four masks; the derived data takes no part.
    constexpr bool Equals(const PixelFormatDesc& other) const
    {
        return flags == other.flags && redMask == other.redMask && greenMask == other.greenMask &&
               blueMask == other.blueMask && alphaMask == other.alphaMask;
    }

    constexpr int GetBitsPerPixel() const { return static_cast<int>(flags & kPixelFormatBitsMask); }
    constexpr int GetBytesPerPixel() const { return static_cast<int>((flags >> 3) & 0x1FFFu); }
    constexpr bool IsInteger() const { return (flags & kPixelFormatInteger) != 0; }
    constexpr bool IsLuminance() const { return (flags & kPixelFormatLuminance) != 0; }
};
