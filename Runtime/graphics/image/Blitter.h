#pragma once

#include "Runtime/graphics/image/PixelFormatDesc.h"

#include <array>
#include <cstdint>

// The one CPU path that copies, converts and scales pixels between two images
// in memory. It knows pixel formats only as bit-mask descriptors.

// One image as the blitter sees it. Rows are rowBytes apart; data is not owned.
struct BlitView
{
    int width = 0;
    int height = 0;
    int rowBytes = 0;
    PixelFormatDesc format;
    void* data = nullptr;

    BlitView() = default;
    BlitView(int inWidth, int inHeight, int inRowBytes, const PixelFormatDesc& inFormat, void* inData)
        : width(inWidth), height(inHeight), rowBytes(inRowBytes), format(inFormat), data(inData)
    {
    }
};

struct BlitRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    BlitRect() = default;
    BlitRect(int inX, int inY, int inWidth, int inHeight) : x(inX), y(inY), width(inWidth), height(inHeight) {}
};

// What the caller asks for. Any other value acts as Copy.
enum class BlitMode : int
{
    Copy = 0,          // no scaling: the overlap from row 0, column 0 of both images
    Scale = 1,         // nearest sampling to the destination size
    BilinearScale = 2, // bilinear filtering to the destination size between equal formats, else nearest
};

// What Blit chooses. Bit 0 marks scaling, bit 1 conversion, bit 2 filtering.
enum BlitKind : int
{
    kBlitKindCopy = 0,
    kBlitKindScaleCopy = 1,
    kBlitKindConvert = 2,
    kBlitKindScaleConvert = 3,
    kBlitKindFilteredScale = 5,
};

// ((v >> right) << left) & mask, where a shift by 32 or more gives 0.
struct BlitStep
{
    std::uint32_t left = 0;
    std::uint32_t right = 0;
    std::uint32_t mask = 0;

    // Shift amounts never exceed 32, so on the 64-bit value a shift by 32
    // already gives 0 and the masking of the amounts changes nothing.
    constexpr std::uint32_t Apply(std::uint32_t value) const
    {
        return static_cast<std::uint32_t>((std::uint64_t(value) >> (right & 63u)) << (left & 63u)) & mask;
    }

    static constexpr std::uint64_t ShiftRight(std::uint64_t value, std::uint32_t amount)
    {
        return amount >= 32 ? 0 : value >> amount;
    }
    static constexpr std::uint64_t ShiftLeft(std::uint64_t value, std::uint32_t amount)
    {
        return amount >= 32 ? 0 : value << amount;
    }
};

struct Blitter;

// The arguments of one row-function call. Positions are unsigned 16.16 fixed
// point in source pixels.
struct BlitRow
{
    std::uint8_t* destination = nullptr;
    const std::uint8_t* source = nullptr;
    const std::uint8_t* nextSource = nullptr; // the row below; bilinear rows only
    int pixelCount = 0;
    std::uint32_t xStart = 0;
    std::uint32_t xStep = 0;
    std::uint32_t rowFraction = 0; // low 16 bits of the source y; bilinear rows only
};

// Writes pixelCount destination pixels starting at the destination row.
using BlitRowFunc = void (*)(const Blitter& blitter, const BlitRow& row);

// Prepared for one blit on the caller's stack; nothing in it is shared.
struct Blitter
{
    BlitStep red;
    BlitStep green;
    BlitStep blue;
    BlitStep alpha;
    BlitStep luminance;
    std::uint32_t alphaFill = 0;
    PixelFormatDesc destinationFormat;
    PixelFormatDesc sourceFormat;
    BlitKind kind = kBlitKindCopy;
    BlitRowFunc rowFunc = nullptr;
};

// Grey weights of one 8-bit channel value i: int(i × 0.114), int(i × 0.587) and
// int(i × 0.299) in single precision, truncated. The three weights of any i add
// up to at most i, so a grey sum always fits in 8 bits.
struct GreyWeight
{
    std::uint8_t blue;
    std::uint8_t green;
    std::uint8_t red;
    std::uint8_t unused;
};
extern const std::array<GreyWeight, 256> gGreyWeights;

// The six formats that have specialised row functions.
enum class StandardPixelFormat : int
{
    RGB332 = 0,
    RGB565,
    BGR24,
    ARGB1555,
    ARGB4444,
    BGRA32,
};
constexpr int kStandardPixelFormatCount = 6;

const PixelFormatDesc& GetStandardPixelFormat(StandardPixelFormat format);
// -1 when the descriptor equals none of the standard formats.
int FindStandardPixelFormat(const PixelFormatDesc& format);

// Scaled blits address source pixels in unsigned 16.16 fixed point, so a scaled
// source may be at most this many pixels wide and tall.
constexpr int kMaxScaledBlitSourceSize = 65535;

void Blit(const BlitView& destination, const BlitView& source, BlitMode mode);
// The whole source with its first pixel at column x, row y of the destination,
// clipped to the destination, converted but never scaled.
void BlitAt(const BlitView& destination, int x, int y, const BlitView& source);
// Leaves the row function empty when the kind or the formats cannot be handled.
void CreateBlitter(Blitter& out, const PixelFormatDesc& destination, const PixelFormatDesc& source, BlitKind kind);
// Right and bottom edges are inclusive. Returns 1 and the intersection when the
// rectangles overlap, else 0 (out is then undefined).
int IntersectBlitRects(BlitRect& out, const BlitRect& a, const BlitRect& b);
