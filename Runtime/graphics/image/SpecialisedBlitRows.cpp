// Conversion and nearest-scaled conversion rows for every ordered pair of two
// different standard formats. Each computes the generic conversion with shifts
// and masks fixed at compile time, except where alpha widens differently: a
// set ARGB1555 alpha bit becomes a full alpha (to ARGB4444 and BGRA32), and an
// ARGB4444 alpha nibble becomes nibble × 0x11 (to BGRA32).

#include "Runtime/graphics/image/BlitRowFunctions.h"

#include <array>
#include <utility>

namespace
{
constexpr const PixelFormatDesc& Desc(StandardPixelFormat format) { return kStandardPixelFormats[int(format)]; }

enum class AlphaRule
{
    Generic,
    SpreadBit,     // one alpha bit to a full alpha mask
    NibbleTimes11, // a 4-bit alpha to 8 bits by repeating the nibble
};

constexpr AlphaRule AlphaRuleOf(StandardPixelFormat source, StandardPixelFormat destination)
{
    if (source == StandardPixelFormat::ARGB1555 &&
        (destination == StandardPixelFormat::ARGB4444 || destination == StandardPixelFormat::BGRA32))
        return AlphaRule::SpreadBit;
    if (source == StandardPixelFormat::ARGB4444 && destination == StandardPixelFormat::BGRA32)
        return AlphaRule::NibbleTimes11;
    return AlphaRule::Generic;
}

constexpr bool ShiftsFitInWord(const BlitStep& s) { return s.left < 32 && s.right < 32; }

template <StandardPixelFormat Source, StandardPixelFormat Destination>
struct FixedConversion
{
    static constexpr int kSourceBytes = Desc(Source).GetBytesPerPixel();
    static constexpr int kDestinationBytes = Desc(Destination).GetBytesPerPixel();
    static constexpr Blitter kSteps = []() {
        Blitter steps;
        DeriveConversionSteps(steps, Desc(Destination), Desc(Source));
        return steps;
    }();
    static constexpr AlphaRule kAlphaRule = AlphaRuleOf(Source, Destination);
    static_assert(ShiftsFitInWord(kSteps.red) && ShiftsFitInWord(kSteps.green) && ShiftsFitInWord(kSteps.blue) &&
                  ShiftsFitInWord(kSteps.alpha));

    // Spread = 0x10001 converts two 16-bit pixels held in one word at once: the
    // channels of the two halves never reach each other, since every mask bit
    // of a step comes from a source channel bit of the same half.
    template <std::uint32_t Spread, BlitStep S>
    static inline std::uint32_t Channel(std::uint32_t p)
    {
        return ((p >> S.right) << S.left) & (S.mask * Spread);
    }

    template <std::uint32_t Spread>
    static inline std::uint32_t Convert(std::uint32_t p)
    {
        std::uint32_t out = Channel<Spread, kSteps.red>(p) | Channel<Spread, kSteps.green>(p) |
                            Channel<Spread, kSteps.blue>(p);
        if constexpr (kAlphaRule == AlphaRule::SpreadBit)
            out |= ((p >> 15) & Spread) * Desc(Destination).alphaMask;
        else if constexpr (kAlphaRule == AlphaRule::NibbleTimes11)
            out |= (((p >> 12) & 0xFu) * 0x11u) << 24;
        else
            out |= Channel<Spread, kSteps.alpha>(p) | kSteps.alphaFill * Spread;
        return out;
    }
};

template <StandardPixelFormat Source, StandardPixelFormat Destination>
void ConvertRowFixed(const Blitter&, const BlitRow& row)
{
    using F = FixedConversion<Source, Destination>;
    constexpr int kIn = F::kSourceBytes;
    constexpr int kOut = F::kDestinationBytes;
    const BlitRow r = row;
    int i = 0;
    if constexpr (kIn == 2 && kOut == 2)
    {
        // Two pixels per 32-bit load and store when both rows share their
        // address parity modulo 4: a lone leading pixel brings the source to a
        // word boundary, a lone trailing pixel ends an odd count.
        const auto sourceAddress = reinterpret_cast<std::uintptr_t>(r.source);
        const auto destinationAddress = reinterpret_cast<std::uintptr_t>(r.destination);
        if (((sourceAddress ^ destinationAddress) & 3u) == 0)
        {
            if ((sourceAddress & 3u) == 2 && r.pixelCount > 0)
            {
                StorePixel<2>(r.destination, F::template Convert<1>(LoadPixel<2>(r.source)));
                i = 1;
            }
            for (; i + 1 < r.pixelCount; i += 2)
                StorePixel<4>(r.destination + i * 2, F::template Convert<0x10001u>(LoadPixel<4>(r.source + i * 2)));
        }
    }
    for (; i < r.pixelCount; ++i)
        StorePixel<kOut>(r.destination + i * kOut, F::template Convert<1>(LoadPixel<kIn>(r.source + i * kIn)));
}

template <StandardPixelFormat Source, StandardPixelFormat Destination>
void ScaleConvertRowFixed(const Blitter&, const BlitRow& row)
{
    using F = FixedConversion<Source, Destination>;
    constexpr int kIn = F::kSourceBytes;
    constexpr int kOut = F::kDestinationBytes;
    const BlitRow r = row;
    std::uint32_t x = r.xStart;
    for (int i = 0; i < r.pixelCount; ++i, x += r.xStep)
        StorePixel<kOut>(r.destination + i * kOut, F::template Convert<1>(LoadPixel<kIn>(r.source + (x >> 16) * kIn)));
}

template <int Index, bool Scaled>
constexpr BlitRowFunc Entry()
{
    constexpr auto source = static_cast<StandardPixelFormat>(Index / kStandardPixelFormatCount);
    constexpr auto destination = static_cast<StandardPixelFormat>(Index % kStandardPixelFormatCount);
    if constexpr (source == destination)
        return nullptr;
    else if constexpr (Scaled)
        return &ScaleConvertRowFixed<source, destination>;
    else
        return &ConvertRowFixed<source, destination>;
}

template <bool Scaled, int... I>
constexpr std::array<BlitRowFunc, sizeof...(I)> MakeTable(std::integer_sequence<int, I...>)
{
    return {Entry<I, Scaled>()...};
}

constexpr int kPairCount = kStandardPixelFormatCount * kStandardPixelFormatCount;
// Indexed by source × 6 + destination; the diagonal is empty.
constexpr auto kConvertRows = MakeTable<false>(std::make_integer_sequence<int, kPairCount>());
constexpr auto kScaleConvertRows = MakeTable<true>(std::make_integer_sequence<int, kPairCount>());
} // namespace

BlitRowFunc GetSpecialisedConvertRow(StandardPixelFormat source, StandardPixelFormat destination)
{
    return kConvertRows[int(source) * kStandardPixelFormatCount + int(destination)];
}

BlitRowFunc GetSpecialisedScaleConvertRow(StandardPixelFormat source, StandardPixelFormat destination)
{
    return kScaleConvertRows[int(source) * kStandardPixelFormatCount + int(destination)];
}
