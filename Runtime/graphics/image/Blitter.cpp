/*
 * Copies, converts and scales pixels between two images in memory, row by row. Blit compares
 * formats and sizes to pick a kind. An unscaled blit of equal formats is plain row copying;
 * otherwise CreateBlitter chooses a row function and derives the shift-and-mask steps where that
 * function needs them, and Blit calls it once per destination row with source positions in 16.16
 * fixed point. BlitAt clips first and passes the overlap to Blit as two smaller views. The Blitter
 * and BlitRow live on the stack and the grey table is constant, so calls share no mutable state
 * here.
 */
#include "Runtime/graphics/image/Blitter.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/graphics/image/BlitRowFunctions.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
// The products are truncated one by one, so the weights can add up to less than i: 255 gives 29,
// 149 and 76, which is 254.
constexpr std::array<GreyWeight, 256> BuildGreyWeights()
{
    std::array<GreyWeight, 256> table{};
    for (int i = 0; i < 256; ++i)
    {
        const float v = static_cast<float>(i);
        table[i].blue = static_cast<std::uint8_t>(v * 0.114f);
        table[i].green = static_cast<std::uint8_t>(v * 0.587f);
        table[i].red = static_cast<std::uint8_t>(v * 0.299f);
        table[i].unused = 0;
    }
    return table;
}

// Destination pixel i reads the source at start + i * step in 16.16 fixed point: the upper bits
// give the source pixel, the low 16 bits the fraction towards the next one.
struct AxisSampling
{
    std::int64_t start;
    std::int64_t step;
};

// Start and step of one scaled axis, from source size s to destination size d.
// Computed in 64 bits: s × 65536 leaves 32 bits from s = 32768 on.
AxisSampling SampleAxis(int s, int d, bool filtered)
{
    const std::int64_t source = s;
    const std::int64_t destination = d;
    if (!filtered || destination < source)
    {
        // Four pixels to two give a step of 131072. Nearest sampling starts at 65536 and reads
        // pixels 1 and 3; filtering starts at 32768, position 0.5, and blends 0 with 1, then 2
        // with 3. The filtered start cannot be negative, because filtering gets here only with a
        // step of at least 65536.
        const std::int64_t step = source * 65536 / destination;
        // Nearest sampling takes sample centres; a filtered downscale puts its
        // two-pixel window across the centre.
        return {filtered ? step / 2 - 32768 : step / 2, step};
    }
    // Filtered upscale: the first and last pixels meet the source's.
    return {0, (source * 65536 - 65536) / (destination > 1 ? destination - 1 : 1)};
}

// The 64-bit row makes the product 64-bit too, so large images do not overflow an int.
std::uint8_t* RowAt(void* data, std::int64_t row, int rowBytes)
{
    return static_cast<std::uint8_t*>(data) + static_cast<std::ptrdiff_t>(row * rowBytes);
}

// Blit relies on this check for the divisions in SampleAxis and for positive sizes before they
// become std::size_t.
bool IsEmpty(const BlitView& view) { return view.width <= 0 || view.height <= 0 || view.data == nullptr; }
} // namespace

// Built by the compiler: no thread can see the table unfilled.
constinit const std::array<GreyWeight, 256> gGreyWeights = BuildGreyWeights();

const PixelFormatDesc& GetStandardPixelFormat(StandardPixelFormat format)
{
    return kStandardPixelFormats[static_cast<int>(format)];
}

int FindStandardPixelFormat(const PixelFormatDesc& format)
{
    // The index doubles as the StandardPixelFormat value, so the table and the enum must keep the
    // same order.
    for (int i = 0; i < kStandardPixelFormatCount; ++i)
        if (kStandardPixelFormats[i].Equals(format))
            return i;
    return -1;
}

void CreateBlitter(Blitter& out, const PixelFormatDesc& destination, const PixelFormatDesc& source, BlitKind kind)
{
    // The reset clears rowFunc, so each return that sets none leaves a blitter that Blit
    // recognises as unusable.
    out = Blitter();
    if ((destination.flags & 0xFFF8u) > 32 || (source.flags & 0xFFF8u) > 32)
        return;
    out.kind = kind;
    out.destinationFormat = destination;
    out.sourceFormat = source;

    const int sourceBytes = source.GetBytesPerPixel();
    const int destinationBytes = destination.GetBytesPerPixel();
    const int standardSource = FindStandardPixelFormat(source);
    const int standardDestination = FindStandardPixelFormat(destination);

    switch (kind)
    {
    case kBlitKindScaleCopy:
        out.rowFunc = GetGenericNearestCopyRow(sourceBytes);
        return;
    case kBlitKindConvert:
    case kBlitKindScaleConvert:
    {
        // The specialised functions cover pairs of different formats only and get no derived
        // steps; those fields stay zero. Any other pair goes on to the derived steps below.
        if (standardSource >= 0 && standardDestination >= 0 && standardSource != standardDestination)
        {
            const auto s = static_cast<StandardPixelFormat>(standardSource);
            const auto d = static_cast<StandardPixelFormat>(standardDestination);
            out.rowFunc = kind == kBlitKindConvert ? GetSpecialisedConvertRow(s, d) : GetSpecialisedScaleConvertRow(s, d);
            return;
        }
        DeriveConversionSteps(out, destination, source);
        const bool luminance = destination.IsLuminance();
        out.rowFunc = kind == kBlitKindConvert ? GetGenericConvertRow(sourceBytes, destinationBytes, luminance)
                                               : GetGenericScaleConvertRow(sourceBytes, destinationBytes, luminance);
        return;
    }
    case kBlitKindFilteredScale:
    {
        if (standardSource >= 0)
        {
            out.rowFunc = GetSpecialisedBilinearRow(static_cast<StandardPixelFormat>(standardSource));
            // Null is not a failure here: control goes on to the filter steps and the generic row.
            // Only the source format is consulted, since Blit asks for this kind only between
            // equal formats.
            if (out.rowFunc != nullptr)
                return;
        }
        out.red = FilterStep(source.redMask);
        out.green = FilterStep(source.greenMask);
        out.blue = FilterStep(source.blueMask);
        out.alpha = FilterStep(source.alphaMask);
        out.rowFunc = GetGenericBilinearRow(sourceBytes);
        return;
    }
    // kBlitKindCopy ends here without a row function; Blit does that copy itself before it needs a
    // Blitter.
    default:
        return;
    }
}

void Blit(const BlitView& destination, const BlitView& source, BlitMode mode)
{
    if (IsEmpty(destination) || IsEmpty(source))
        return;

    const bool same = source.format.Equals(destination.format);
    const bool sizesDiffer = source.width != destination.width || source.height != destination.height;
    // The sums below rely on the bits of BlitKind. A bilinear resize adds 5, giving 5 for equal
    // formats and 7 for different ones; 7 is no enumerator and loses its filter bit further down.
    // A nearest resize adds 1, giving 1 or 3. Equal sizes add nothing, so they are not resampled
    // in any mode.
    int kind = same ? kBlitKindCopy : kBlitKindConvert;
    if (mode == BlitMode::BilinearScale)
        kind += sizesDiffer ? kBlitKindFilteredScale : 0;
    else if (mode == BlitMode::Scale && sizesDiffer)
        kind += kBlitKindScaleCopy;

    // Used by the unscaled paths only; a scaled blit fills the whole destination.
    const int rows = std::min(destination.height, source.height);
    const int columns = std::min(destination.width, source.width);

    // This stands before the integer check, so equal formats are copied as raw bytes whatever
    // their channel type.
    if (kind == kBlitKindCopy)
    {
        const std::size_t bytes =
            static_cast<std::size_t>(columns) * static_cast<std::size_t>(destination.format.GetBytesPerPixel());
        for (int j = 0; j < rows; ++j)
            std::memmove(RowAt(destination.data, j, destination.rowBytes), RowAt(source.data, j, source.rowBytes), bytes);
        return;
    }

    if (!destination.format.IsInteger() || !source.format.IsInteger())
    {
        LogString("Float blitting is not supported in the standalone player", 0, "", 0, kLogModeError);
        return;
    }

    const bool scaled = (kind & 1) != 0;
    // Steps are passed on in 32 bits: 65535 * 65536 is 4294901760 and still fits, while a side of
    // 65536 reduced to one pixel would wrap to 0.
    if (scaled && (source.width > kMaxScaledBlitSourceSize || source.height > kMaxScaledBlitSourceSize))
    {
        LogString("Scaled blits support source images of at most 65535 pixels a side", 0, "", 0, kLogModeError);
        return;
    }

    Blitter blitter;
    // A filtered blit between two formats is a nearest-sampled conversion.
    constexpr int kFilterBit = 4;
    // For different formats 7 & ~4 is 3, kBlitKindScaleConvert; an unscaled 2 stays 2.
    CreateBlitter(blitter, destination.format, source.format, static_cast<BlitKind>(same ? kind : kind & ~kFilterBit));
    if (blitter.rowFunc == nullptr)
        return;

    BlitRow row;
    if (!scaled)
    {
        row.pixelCount = columns;
        // 65536 is 1.0, one source pixel per destination pixel, from an xStart left at 0.
        row.xStep = 65536;
        for (int j = 0; j < rows; ++j)
        {
            row.destination = RowAt(destination.data, j, destination.rowBytes);
            row.source = RowAt(source.data, j, source.rowBytes);
            row.nextSource = row.source;
            blitter.rowFunc(blitter, row);
        }
        return;
    }

    // Read from the prepared kind, not from mode: a bilinear request between two formats has
    // become a conversion and needs nearest positions.
    const bool filtered = blitter.kind == kBlitKindFilteredScale;
    const AxisSampling x = SampleAxis(source.width, destination.width, filtered);
    const AxisSampling y = SampleAxis(source.height, destination.height, filtered);
    row.pixelCount = destination.width;
    row.xStart = static_cast<std::uint32_t>(x.start);
    row.xStep = static_cast<std::uint32_t>(x.step);
    const std::int64_t lastSourceRow = source.height - 1;
    for (int j = 0; j < destination.height; ++j)
    {
        const std::int64_t position = y.start + j * y.step;
        const std::int64_t sourceRow = position >> 16;
        row.destination = RowAt(destination.data, j, destination.rowBytes);
        row.source = RowAt(source.data, sourceRow, source.rowBytes);
        // The last source row is paired with itself, or the pointer would leave the image. Two
        // rows filtered to four step by 21845 and end at 65535, which is row 0 with a fraction
        // just short of row 1.
        row.nextSource = RowAt(source.data, std::min(sourceRow + 1, lastSourceRow), source.rowBytes);
        row.rowFraction = static_cast<std::uint32_t>(position & 0xFFFF);
        blitter.rowFunc(blitter, row);
    }
}

void BlitAt(const BlitView& destination, int x, int y, const BlitView& source)
{
    if (IsEmpty(destination) || IsEmpty(source))
        return;
    BlitRect overlap;
    if (!IntersectBlitRects(overlap, BlitRect(0, 0, destination.width, destination.height),
                            BlitRect(x, y, source.width, source.height)))
        return;
    const std::int64_t destinationBytes = destination.format.GetBytesPerPixel();
    const std::int64_t sourceBytes = source.format.GetBytesPerPixel();
    // The overlap is in destination coordinates; subtracting the offset gives source ones. A
    // source 10 wide at x = -3 over a destination 8 wide overlaps in columns 0 to 6 and is read
    // from its column 3.
    const std::int64_t sourceX = std::int64_t(overlap.x) - x;
    const std::int64_t sourceY = std::int64_t(overlap.y) - y;
    // Both parts keep the rowBytes of their full image and only move the data pointer.
    BlitView destinationPart(overlap.width, overlap.height, destination.rowBytes, destination.format,
                             RowAt(destination.data, overlap.y, destination.rowBytes) + overlap.x * destinationBytes);
    BlitView sourcePart(overlap.width, overlap.height, source.rowBytes, source.format,
                        RowAt(source.data, sourceY, source.rowBytes) + sourceX * sourceBytes);
    Blit(destinationPart, sourcePart, BlitMode::Copy);
}

int IntersectBlitRects(BlitRect& out, const BlitRect& a, const BlitRect& b)
{
    // Edges in 64 bits: x + width - 1 may leave 32 bits for rectangles from outside.
    const std::int64_t aRight = std::int64_t(a.x) + a.width - 1;
    const std::int64_t aBottom = std::int64_t(a.y) + a.height - 1;
    const std::int64_t bRight = std::int64_t(b.x) + b.width - 1;
    const std::int64_t bBottom = std::int64_t(b.y) + b.height - 1;
    // With inclusive edges, rectangles that merely touch do not overlap: columns 0 to 3 against a
    // start at 4 stop here, as 3 < 4.
    if (aRight < b.x || aBottom < b.y || bRight < a.x || bBottom < a.y)
        return 0;
    const std::int64_t x = std::max(a.x, b.x);
    const std::int64_t y = std::max(a.y, b.y);
    const std::int64_t right = std::min(aRight, bRight);
    const std::int64_t bottom = std::min(aBottom, bBottom);
    // An empty rectangle can pass the test above: width 0 at x = 5 has its right edge at 4, inside
    // columns 0 to 9, and is caught here because 4 < 5.
    if (right < x || bottom < y)
        return 0;
    // Neither input is read after this point, so out may be the same object as a or b.
    out = BlitRect(static_cast<int>(x), static_cast<int>(y), static_cast<int>(right - x + 1),
                   static_cast<int>(bottom - y + 1));
    return 1;
}
