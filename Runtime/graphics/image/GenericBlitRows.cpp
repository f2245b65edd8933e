// The generic row functions: any pair of integer formats of 1 to 4 bytes per
// pixel, through the shift-and-mask steps of the Blitter. One instance per pixel
// size combination, so that loads and stores are of the natural width.

#include "Runtime/graphics/image/BlitRowFunctions.h"

namespace
{
// The destination kind is a template parameter, so the choice is made at compile time and costs
// nothing per pixel.
template <bool LuminanceDestination>
inline std::uint32_t ConvertPixel(const Blitter& b, std::uint32_t p)
{
    // Each step moves one channel to its destination place, so the parts can be joined with OR;
    // alphaFill adds its constant bits to every pixel.
    if constexpr (!LuminanceDestination)
        return b.red.Apply(p) | b.green.Apply(p) | b.blue.Apply(p) | b.alpha.Apply(p) | b.alphaFill;
    else
    {
        // The three steps here produce indices into gGreyWeights rather than destination bits. The
        // weights are summed first, and the luminance step then places the sum in the pixel.
        const std::uint32_t grey = std::uint32_t(gGreyWeights[b.red.Apply(p)].red) +
                                   gGreyWeights[b.green.Apply(p)].green + gGreyWeights[b.blue.Apply(p)].blue;
        return b.luminance.Apply(grey) | b.alpha.Apply(p) | b.alphaFill;
    }
}

// Pixels are copied unchanged, so the Blitter goes unused; it stays in the signature so that this
// function fits BlitRowFunc like the others.
template <int Bytes>
void NearestCopyRow(const Blitter&, const BlitRow& row)
{
    const BlitRow r = row;
    // Source position in 16.16 fixed point, the column in the upper 16 bits. With start 0 and step
    // 0x18000 (1.5), the columns read are 0, 1, 3, 4.
    std::uint32_t x = r.xStart;
    for (int i = 0; i < r.pixelCount; ++i, x += r.xStep)
        StorePixel<Bytes>(r.destination + i * Bytes, LoadPixel<Bytes>(r.source + (x >> 16) * Bytes));
}

// Unscaled conversion: source and destination both advance one pixel at a time, and xStart and
// xStep are ignored.
template <int SourceBytes, int DestinationBytes, bool LuminanceDestination>
void ConvertRow(const Blitter& blitter, const BlitRow& row)
{
    // Stores through a byte pointer may alias the caller's structures. Local copies let the
    // compiler keep the fields in registers throughout the loop.
    const Blitter b = blitter;
    const BlitRow r = row;
    for (int i = 0; i < r.pixelCount; ++i)
        StorePixel<DestinationBytes>(r.destination + i * DestinationBytes,
                                     ConvertPixel<LuminanceDestination>(b, LoadPixel<SourceBytes>(r.source + i * SourceBytes)));
}

// Nearest-pixel scaling and conversion in one pass, with the column stepping of NearestCopyRow.
template <int SourceBytes, int DestinationBytes, bool LuminanceDestination>
void ScaleConvertRow(const Blitter& blitter, const BlitRow& row)
{
    const Blitter b = blitter;
    const BlitRow r = row;
    std::uint32_t x = r.xStart;
    for (int i = 0; i < r.pixelCount; ++i, x += r.xStep)
        StorePixel<DestinationBytes>(
            r.destination + i * DestinationBytes,
            ConvertPixel<LuminanceDestination>(b, LoadPixel<SourceBytes>(r.source + (x >> 16) * SourceBytes)));
}

// The 8 bits below a channel's top bit (for a channel narrower than 8 bits they
// include bits of the channel below, or zeros at the bottom of the pixel).
inline std::uint32_t FilterInput(const BlitStep& s, std::uint32_t p) { return ((p >> s.right) << s.left) & 0xFFu; }

// Source and destination share one format here. Each channel is blended across the two
// neighbouring columns in both rows, then between the rows.
template <int Bytes>
void BilinearRow(const Blitter& b, const BlitRow& row)
{
    // Only the present channels are filtered.
    BlitStep steps[4];
    // Counts the steps that were filled in; the entries after them stay unused.
    int presentCount = 0;
    for (const BlitStep* s : {&b.red, &b.green, &b.blue, &b.alpha})
        if (s->mask != 0)
            steps[presentCount++] = *s;

    const BlitRow r = row;
    // Weight of the lower row in 1/65536 units; at 0 only the upper row counts.
    const std::uint32_t fy = r.rowFraction;
    std::uint32_t x = r.xStart;
    for (int i = 0; i < r.pixelCount; ++i, x += r.xStep)
    {
        const std::uint32_t column = x >> 16;
        const std::uint32_t fx = x & 0xFFFFu;
        const std::uint8_t* top = r.source + column * Bytes;
        const std::uint8_t* bottom = r.nextSource + column * Bytes;
        const std::uint32_t l0 = LoadPixel<Bytes>(top);
        const std::uint32_t l1 = LoadPixel<Bytes>(bottom);
        // Only the last column is sampled with a zero fraction and no right
        // neighbour; with fx 0 the neighbour's weight is 0, so it is not read.
        const std::uint32_t r0 = fx != 0 ? LoadPixel<Bytes>(top + Bytes) : l0;
        const std::uint32_t r1 = fx != 0 ? LoadPixel<Bytes>(bottom + Bytes) : l1;

        // Starting from zero leaves bits that belong to no present channel at 0; alphaFill is not
        // applied in this function.
        std::uint32_t out = 0;
        for (int k = 0; k < presentCount; ++k)
        {
            const BlitStep& s = steps[k];
            // The two weights add up to 65536, so the sum is at most 255 * 65536 and fits 32 bits.
            // Inputs 100 and 200 with fx 0x4000 give (100 * 49152 + 200 * 16384) >> 16 = 125.
            const std::uint32_t upper = (FilterInput(s, l0) * (65536u - fx) + FilterInput(s, r0) * fx) >> 16;
            const std::uint32_t lower = (FilterInput(s, l1) * (65536u - fx) + FilterInput(s, r1) * fx) >> 16;
            const std::uint32_t v = (upper * (65536u - fy) + lower * fy) >> 16;
            // Undoes the shifts of FilterInput. The mask drops the bits picked up from the channel
            // below: with right 3, left 0 and mask 0x7E0, the lowest two bits of v disappear.
            out |= ((v >> s.left) << s.right) & s.mask;
        }
        StorePixel<Bytes>(r.destination + i * Bytes, out);
    }
}

// A function template cannot be passed as a template template argument, so this struct and the
// next wrap their row functions for kRowTable.
template <int S, int D, bool L>
struct ConvertRowOf
{
    static constexpr BlitRowFunc value = &ConvertRow<S, D, L>;
};
template <int S, int D, bool L>
struct ScaleConvertRowOf
{
    static constexpr BlitRowFunc value = &ScaleConvertRow<S, D, L>;
};

// Rows by [luminance destination][source bytes - 1][destination bytes - 1].
template <template <int, int, bool> class RowOf>
constexpr BlitRowFunc kRowTable[2][4][4] = {
    {{RowOf<1, 1, false>::value, RowOf<1, 2, false>::value, RowOf<1, 3, false>::value, RowOf<1, 4, false>::value},
     {RowOf<2, 1, false>::value, RowOf<2, 2, false>::value, RowOf<2, 3, false>::value, RowOf<2, 4, false>::value},
     {RowOf<3, 1, false>::value, RowOf<3, 2, false>::value, RowOf<3, 3, false>::value, RowOf<3, 4, false>::value},
     {RowOf<4, 1, false>::value, RowOf<4, 2, false>::value, RowOf<4, 3, false>::value, RowOf<4, 4, false>::value}},
    {{RowOf<1, 1, true>::value, RowOf<1, 2, true>::value, RowOf<1, 3, true>::value, RowOf<1, 4, true>::value},
     {RowOf<2, 1, true>::value, RowOf<2, 2, true>::value, RowOf<2, 3, true>::value, RowOf<2, 4, true>::value},
     {RowOf<3, 1, true>::value, RowOf<3, 2, true>::value, RowOf<3, 3, true>::value, RowOf<3, 4, true>::value},
     {RowOf<4, 1, true>::value, RowOf<4, 2, true>::value, RowOf<4, 3, true>::value, RowOf<4, 4, true>::value}},
};

// Guards the table lookups, which index by size minus one.
constexpr bool IsPixelSize(int bytes) { return bytes >= 1 && bytes <= 4; }
} // namespace

// Returns null for a size outside 1 to 4, as do the three getters below, so the result needs a
// check before it is called.
BlitRowFunc GetGenericNearestCopyRow(int bytesPerPixel)
{
    constexpr BlitRowFunc rows[4] = {&NearestCopyRow<1>, &NearestCopyRow<2>, &NearestCopyRow<3>, &NearestCopyRow<4>};
    return IsPixelSize(bytesPerPixel) ? rows[bytesPerPixel - 1] : nullptr;
}

BlitRowFunc GetGenericConvertRow(int sourceBytes, int destinationBytes, bool luminanceDestination)
{
    if (!IsPixelSize(sourceBytes) || !IsPixelSize(destinationBytes))
        return nullptr;
    // Two source bytes, four destination bytes and no luminance select [0][1][3], which is
    // ConvertRow<2, 4, false>.
    return kRowTable<ConvertRowOf>[luminanceDestination ? 1 : 0][sourceBytes - 1][destinationBytes - 1];
}

BlitRowFunc GetGenericScaleConvertRow(int sourceBytes, int destinationBytes, bool luminanceDestination)
{
    if (!IsPixelSize(sourceBytes) || !IsPixelSize(destinationBytes))
        return nullptr;
    return kRowTable<ScaleConvertRowOf>[luminanceDestination ? 1 : 0][sourceBytes - 1][destinationBytes - 1];
}

BlitRowFunc GetGenericBilinearRow(int bytesPerPixel)
{
    // One size is enough, since filtering does not change the format.
    constexpr BlitRowFunc rows[4] = {&BilinearRow<1>, &BilinearRow<2>, &BilinearRow<3>, &BilinearRow<4>};
    return IsPixelSize(bytesPerPixel) ? rows[bytesPerPixel - 1] : nullptr;
}
