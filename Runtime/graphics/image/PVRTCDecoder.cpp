#include "Runtime/graphics/image/PVRTCDecoder.h"

#include "Runtime/foundation/math/PowerOfTwo.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
constexpr int kStandardWeights[4] = {0, 3, 5, 8};
constexpr int kPunchThroughWeights[4] = {0, 4, 4, 8};
// Modulation weights are out of this.
constexpr int kWeightScale = 8;

struct Block
{
    std::uint32_t modulation;
    std::uint32_t colour;
};

// Colours A and B with 5-bit red, green and blue and 4-bit alpha.
struct BlockColours
{
    int a[4];
    int b[4];
};

std::uint32_t ReadLittleEndian32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

// A 4-bit channel to 5 bits, and a 3-bit one, by repeating their top bits.
int Widen4To5(int v) { return v << 1 | v >> 3; }
int Widen3To5(int v) { return v << 2 | v >> 1; }

// Colour B: bits 16-31 of the colour word; colour A: bits 1-15 (bit 0 is the
// block's mode bit). Top bit set: opaque 5-5-5 (A's blue 4 bits); clear:
// 3-bit alpha and 4-4-4 (A's blue 3 bits).
void UnpackColourB(std::uint32_t word, int out[4])
{
    const std::uint32_t c = word >> 16;
    if (c & 0x8000u)
    {
        out[0] = (c >> 10) & 0x1F;
        out[1] = (c >> 5) & 0x1F;
        out[2] = c & 0x1F;
        out[3] = 0xF;
    }
    else
    {
        out[0] = Widen4To5((c >> 8) & 0xF);
        out[1] = Widen4To5((c >> 4) & 0xF);
        out[2] = Widen4To5(c & 0xF);
        out[3] = ((c >> 12) & 0x7) << 1;
    }
}

void UnpackColourA(std::uint32_t word, int out[4])
{
    const std::uint32_t c = word & 0xFFFFu;
    if (c & 0x8000u)
    {
        out[0] = (c >> 10) & 0x1F;
        out[1] = (c >> 5) & 0x1F;
        out[2] = Widen4To5((c >> 1) & 0xF);
        out[3] = 0xF;
    }
    else
    {
        out[0] = Widen4To5((c >> 8) & 0xF);
        out[1] = Widen4To5((c >> 4) & 0xF);
        out[2] = Widen3To5((c >> 1) & 0x7);
        out[3] = ((c >> 12) & 0x7) << 1;
    }
}

enum class Interpolation
{
    Both,       // the average of all four neighbours
    Horizontal, // of the left and right neighbours
    Vertical,   // of the upper and lower neighbours
};

class PVRTCImage
{
public:
    // Sides are powers of two, so the grid's are too: positions wrap by masks
    // and divide by shifts.
    PVRTCImage(const std::uint8_t* source, std::int64_t sourceBytes, int width, int height, bool twoBitsPerPixel)
        : m_Source(source), m_SourceBytes(sourceBytes), m_TwoBits(twoBitsPerPixel),
          m_BlockShift(twoBitsPerPixel ? 3 : 2), m_BlockWidth(1 << m_BlockShift),
          m_BlocksWide(std::max(2, width >> m_BlockShift)), m_BlocksHigh(std::max(2, height / kBlockHeight)),
          m_GridWidthMask(m_BlocksWide * m_BlockWidth - 1), m_GridHeightMask(m_BlocksHigh * kBlockHeight - 1)
    {
    }

    void DecodePixel(int x, int y, std::uint8_t out[4]);

private:
    static constexpr int kBlockHeight = 4;
    static constexpr int kBlockHeightShift = 2;

    Block ReadBlock(int bx, int by) const;
    // The block holding pixel (x, y), remembered for the next pixels.
    Block ReadBlockOfPixel(int x, int y) const;
    int ModulationWeight(int x, int y, bool& punchThrough) const;
    int StoredWeight2bpp(int x, int y) const;
    void FetchColours(int x, int y);

    const std::uint8_t* m_Source;
    std::int64_t m_SourceBytes;
    bool m_TwoBits;
    int m_BlockShift;
    int m_BlockWidth;
    int m_BlocksWide;
    int m_BlocksHigh;
    int m_GridWidthMask;
    int m_GridHeightMask;
    mutable int m_LastBlockX = -1;
    mutable int m_LastBlockY = -1;
    mutable Block m_LastBlock = {};
    // The unpacked colours of the four blocks last fetched; consecutive pixels
    // mostly use the same four.
    int m_CachedX = -1;
    int m_CachedY = -1;
    BlockColours m_Cached[4] = {};
};

Block PVRTCImage::ReadBlock(int bx, int by) const
{
    const std::int64_t offset = std::int64_t(PVRTCTwiddleIndex(m_BlocksWide, m_BlocksHigh, bx, by)) * kPVRTCBlockBytes;
    std::uint8_t bytes[kPVRTCBlockBytes] = {};
    if (offset < m_SourceBytes)
        std::memcpy(bytes, m_Source + offset,
                    static_cast<std::size_t>(std::min<std::int64_t>(kPVRTCBlockBytes, m_SourceBytes - offset)));
    return {ReadLittleEndian32(bytes), ReadLittleEndian32(bytes + 4)};
}

Block PVRTCImage::ReadBlockOfPixel(int x, int y) const
{
    const int bx = x >> m_BlockShift;
    const int by = y >> kBlockHeightShift;
    if (bx != m_LastBlockX || by != m_LastBlockY)
    {
        m_LastBlock = ReadBlock(bx, by);
        m_LastBlockX = bx;
        m_LastBlockY = by;
    }
    return m_LastBlock;
}

void PVRTCImage::FetchColours(int blockX, int blockY)
{
    if (blockX == m_CachedX && blockY == m_CachedY)
        return;
    m_CachedX = blockX;
    m_CachedY = blockY;
    const int nextX = (blockX + 1) & (m_BlocksWide - 1);
    const int nextY = (blockY + 1) & (m_BlocksHigh - 1);
    const int xs[4] = {blockX, nextX, blockX, nextX};
    const int ys[4] = {blockY, blockY, nextY, nextY};
    for (int k = 0; k < 4; ++k)
    {
        const Block block = ReadBlock(xs[k], ys[k]);
        UnpackColourA(block.colour, m_Cached[k].a);
        UnpackColourB(block.colour, m_Cached[k].b);
    }
}

// The weight a stored 2-bit-per-pixel modulation value gives: every pixel of a
// block in 1-bit mode, and the pixels with x + y even of a block in
// interpolated mode.
int PVRTCImage::StoredWeight2bpp(int x, int y) const
{
    const Block block = ReadBlockOfPixel(x, y);
    const int lx = x & (m_BlockWidth - 1);
    const int ly = y & (kBlockHeight - 1);
    if ((block.colour & 1u) == 0)
        return ((block.modulation >> (ly * 8 + lx)) & 1u) ? kWeightScale : 0;
    // Interpolated mode stores 16 values in checkerboard order; bit 0 (and,
    // for the one-direction averages, bit 20) holds a flag, and the value there
    // is a 1-bit one whose bit is repeated from the bit above it.
    std::uint32_t m = block.modulation;
    if (m & 1u)
        m = (m & ~(1u << 20)) | (((m >> 21) & 1u) << 20);
    m = (m & ~1u) | ((m >> 1) & 1u);
    const int stored = ly * 4 + lx / 2;
    return kStandardWeights[(m >> (2 * stored)) & 3u];
}

int PVRTCImage::ModulationWeight(int x, int y, bool& punchThrough) const
{
    punchThrough = false;
    const Block block = ReadBlockOfPixel(x, y);
    const bool modeBit = (block.colour & 1u) != 0;
    if (!m_TwoBits)
    {
        const int value = (block.modulation >> (2 * ((y & (kBlockHeight - 1)) * 4 + (x & (m_BlockWidth - 1))))) & 3u;
        punchThrough = modeBit && value == 2;
        return modeBit ? kPunchThroughWeights[value] : kStandardWeights[value];
    }
    if (!modeBit || ((x ^ y) & 1) == 0)
        return StoredWeight2bpp(x, y);

    Interpolation interpolation = Interpolation::Both;
    if (block.modulation & 1u)
        interpolation = (block.modulation & (1u << 20)) ? Interpolation::Vertical : Interpolation::Horizontal;
    const int left = StoredWeight2bpp((x - 1) & m_GridWidthMask, y);
    const int right = StoredWeight2bpp((x + 1) & m_GridWidthMask, y);
    const int up = StoredWeight2bpp(x, (y - 1) & m_GridHeightMask);
    const int down = StoredWeight2bpp(x, (y + 1) & m_GridHeightMask);
    switch (interpolation)
    {
    case Interpolation::Horizontal:
        return (left + right + 1) / 2;
    case Interpolation::Vertical:
        return (up + down + 1) / 2;
    default:
        return (left + right + up + down + 2) / 4;
    }
}

void PVRTCImage::DecodePixel(int x, int y, std::uint8_t out[4])
{
    // The four blocks around the pixel: the one holding the pixel half a block
    // up and left, and its neighbours in +x, +y and the diagonal.
    const int px = (x - m_BlockWidth / 2) & m_GridWidthMask;
    const int py = (y - kBlockHeight / 2) & m_GridHeightMask;
    FetchColours(px >> m_BlockShift, py >> kBlockHeightShift);

    const int wx = px & (m_BlockWidth - 1);
    const int wy = py & (kBlockHeight - 1);
    const int weights[4] = {(m_BlockWidth - wx) * (kBlockHeight - wy), wx * (kBlockHeight - wy),
                            (m_BlockWidth - wx) * wy, wx * wy};
    // The weights add up to 16 (4 bits per pixel) or 32 (2 bits per pixel);
    // colours are brought to 8-bit scale (5-bit value × 8) and alpha to 4-bit
    // value × 16 before their top bits fill the low ones.
    const int colourShift = m_TwoBits ? 2 : 1;
    const int alphaShift = m_TwoBits ? 1 : 0;
    int a[4];
    int b[4];
    for (int c = 0; c < 4; ++c)
    {
        int sumA = 0;
        int sumB = 0;
        for (int k = 0; k < 4; ++k)
        {
            sumA += m_Cached[k].a[c] * weights[k];
            sumB += m_Cached[k].b[c] * weights[k];
        }
        if (c < 3)
        {
            const int va = sumA >> colourShift;
            const int vb = sumB >> colourShift;
            a[c] = va + (va >> 5);
            b[c] = vb + (vb >> 5);
        }
        else
        {
            const int va = sumA >> alphaShift;
            const int vb = sumB >> alphaShift;
            a[c] = va + (va >> 4);
            b[c] = vb + (vb >> 4);
        }
    }

    bool punchThrough = false;
    const int weight = ModulationWeight(x, y, punchThrough);
    for (int c = 0; c < 4; ++c)
        out[c] = static_cast<std::uint8_t>((a[c] * (kWeightScale - weight) + b[c] * weight) / kWeightScale);
    if (punchThrough)
        out[3] = 0;
}
} // namespace

std::uint32_t PVRTCTwiddleIndex(int blocksWide, int blocksHigh, int x, int y)
{
    // Bits 0-15 of v moved to the even bit positions.
    auto spread = [](std::uint32_t v) {
        v &= 0xFFFFu;
        v = (v | v << 8) & 0x00FF00FFu;
        v = (v | v << 4) & 0x0F0F0F0Fu;
        v = (v | v << 2) & 0x33333333u;
        return (v | v << 1) & 0x55555555u;
    };
    // The number of interleaved bit pairs: the bits below the shorter side.
    const int shorter = std::min(blocksWide, blocksHigh);
    int shift = 0;
    while ((1 << shift) < shorter)
        ++shift;
    const std::uint32_t low = (1u << shift) - 1;
    const std::uint32_t twiddled = spread(std::uint32_t(y) & low) | spread(std::uint32_t(x) & low) << 1;
    const std::uint32_t rest = static_cast<std::uint32_t>(blocksWide < blocksHigh ? y : x) >> shift;
    return twiddled | rest << (2 * shift);
}

bool DecompressPVRTC(std::uint8_t* destination, const std::uint8_t* source, std::int64_t sourceBytes, int width,
                     int height, int destinationWidth, int destinationHeight, bool twoBitsPerPixel)
{
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || destination == nullptr || source == nullptr)
        return false;
    PVRTCImage image(source, sourceBytes, width, height, twoBitsPerPixel);
    const int columns = std::min(width, destinationWidth);
    const int rows = std::min(height, destinationHeight);
    const std::int64_t rowBytes = std::int64_t(destinationWidth) * 4;
    for (int y = 0; y < rows; ++y)
    {
        std::uint8_t* out = destination + static_cast<std::ptrdiff_t>(y * rowBytes);
        for (int x = 0; x < columns; ++x, out += 4)
            image.DecodePixel(x, y, out);
    }
    return true;
}
