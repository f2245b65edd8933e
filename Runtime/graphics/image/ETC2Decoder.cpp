/*
 * Turns ETC2 colour blocks and EAC alpha blocks into RGBA32 pixels on the CPU. One shared walker
 * steps over the 4x4 blocks, fetches each through a bounds check, decodes it into small colour and
 * alpha arrays on the stack and copies out the part that lies inside the destination. The colour
 * decoder reads a block as one 64-bit number, picks one of five modes from it and hands over to
 * that mode's function; all of these end in the same pixel writer, which clamps. No state is kept
 * between blocks or calls.
 */
#include "Runtime/graphics/image/ETC2Decoder.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace
{
// Intensity modifiers {a, b}, applied as +a, +b, -a, -b for the pixel index
// values 0 to 3.
constexpr int kIntensityModifiers[8][2] = {{2, 8},   {5, 17},  {9, 29},  {13, 42},
                                           {18, 60}, {24, 80}, {33, 106}, {47, 183}};
// Distances of the T and H modes.
constexpr int kPaintDistances[8] = {3, 6, 11, 16, 23, 32, 41, 64};
// The row is chosen by the low four bits of an alpha block's second byte, the column by a pixel's
// 3-bit index. Columns 0 to 3 hold negative steps, columns 4 to 7 zero or positive ones.
constexpr int kEACModifiers[16][8] = {
    {-3, -6, -9, -15, 2, 5, 8, 14}, {-3, -7, -10, -13, 2, 6, 9, 12}, {-2, -5, -8, -13, 1, 4, 7, 12},
    {-2, -4, -6, -13, 1, 3, 5, 12}, {-3, -6, -8, -12, 2, 5, 7, 11}, {-3, -7, -9, -11, 2, 6, 8, 10},
    {-4, -7, -8, -11, 3, 6, 7, 10}, {-3, -5, -8, -11, 2, 4, 7, 10}, {-2, -6, -8, -10, 1, 5, 7, 9},
    {-2, -5, -8, -10, 1, 4, 7, 9},  {-2, -4, -8, -10, 1, 3, 7, 9},  {-2, -5, -7, -10, 1, 4, 6, 9},
    {-3, -4, -7, -10, 2, 3, 6, 9},  {-1, -2, -3, -10, 0, 1, 2, 9},  {-4, -6, -8, -9, 3, 5, 7, 8},
    {-3, -5, -7, -9, 2, 4, 6, 8}};

// The pixel index value that punch-through blocks turn transparent.
constexpr int kTransparentIndex = 2;

// The block as the format defines it: a big-endian 64-bit value.
std::uint64_t ReadBigEndian64(const std::uint8_t* p)
{
    // Building the value byte by byte gives the same result on either host byte order and needs no
    // alignment of p.
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = v << 8 | p[i];
    return v;
}

// Positions count from the low end of the 64-bit value, so bit 63 is the top bit of the block's
// first byte.
class BlockBits
{
public:
    explicit BlockBits(std::uint64_t bits) : m_Bits(bits) {}
    // Bits high down to low, as an unsigned value.
    int Get(int high, int low) const
    {
        // The range must be narrower than 64 bits, since a shift by 64 is undefined. Get(39, 37)
        // shifts by 37 and masks with 7.
        return static_cast<int>((m_Bits >> low) & ((std::uint64_t(1) << (high - low + 1)) - 1));
    }
    int Bit(int index) const { return Get(index, index); }

private:
    std::uint64_t m_Bits;
};

// These four widen a value to 8 bits by repeating its top bits at the bottom, so that zero stays 0
// and the largest value becomes 255. Extend5(16) is 128 | 4 = 132.
int Extend4(int v) { return v << 4 | v; }
int Extend5(int v) { return v << 3 | v >> 2; }
int Extend6(int v) { return v << 2 | v >> 4; }
int Extend7(int v) { return v << 1 | v >> 6; }
// Three-bit two's complement: 0 to 3 stay as they are, 4 to 7 become -4 to -1.
int SignExtend3(int v) { return v >= 4 ? v - 8 : v; }
std::uint8_t Clamp255(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); }

// Components are plain ints because modifiers and distances can push them below 0 or above 255
// before SetPixel clamps them.
struct Rgb
{
    int r;
    int g;
    int b;
};

// Index bits run column by column: pixel index i is column i / 4, row i % 4;
// its high bit is bit 16 + i and its low bit bit i.
int PixelIndexValue(const BlockBits& bits, int x, int y)
{
    const int i = x * 4 + y;
    return bits.Bit(16 + i) << 1 | bits.Bit(i);
}

void SetPixel(std::uint8_t colours[16][3], std::uint8_t* alphas, int x, int y, Rgb c, bool transparent)
{
    // Output runs row by row although the block's indices run column by column: pixel x 1, y 2
    // reads index 6 and is written at 9.
    const int i = y * 4 + x;
    colours[i][0] = transparent ? 0 : Clamp255(c.r);
    colours[i][1] = transparent ? 0 : Clamp255(c.g);
    colours[i][2] = transparent ? 0 : Clamp255(c.b);
    if (alphas != nullptr)
        alphas[i] = transparent ? 0 : 255;
}

// Individual and differential modes: two sub-blocks (side by side, or one
// above the other with the flip bit), each a base colour and a modifier row.
void DecodeSubBlocks(const BlockBits& bits, Rgb base1, Rgb base2, bool opaque, std::uint8_t colours[16][3],
                     std::uint8_t* alphas)
{
    // With flip set the split lies between rows 1 and 2, otherwise between columns 1 and 2.
    const bool flip = bits.Bit(32) != 0;
    const int table[2] = {bits.Get(39, 37), bits.Get(36, 34)};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int sub = flip ? (y >= 2) : (x >= 2);
            const int index = PixelIndexValue(bits, x, y);
            const int* modifiers = kIntensityModifiers[table[sub]];
            // Bit 0 of the index chooses the size and bit 1 the sign: with table 0, index 1 gives
            // +8 and index 3 gives -8.
            int modifier = (index & 1) ? modifiers[1] : modifiers[0];
            if (index & 2)
                modifier = -modifier;
            // Without the opaque bit, index 0 carries no modifier and index 2
            // is a transparent pixel.
            if (!opaque && index == 0)
                modifier = 0;
            const Rgb base = sub ? base2 : base1;
            SetPixel(colours, alphas, x, y, {base.r + modifier, base.g + modifier, base.b + modifier},
                     !opaque && index == kTransparentIndex);
        }
}

// T and H modes: four paint colours chosen directly by the pixel index.
void DecodePaintColours(const BlockBits& bits, const Rgb paint[4], bool opaque, std::uint8_t colours[16][3],
                        std::uint8_t* alphas)
{
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            const int index = PixelIndexValue(bits, x, y);
            SetPixel(colours, alphas, x, y, paint[index], !opaque && index == kTransparentIndex);
        }
}

Rgb Offset(Rgb c, int d) { return {c.r + d, c.g + d, c.b + d}; }

void DecodeTMode(const BlockBits& bits, bool opaque, std::uint8_t colours[16][3], std::uint8_t* alphas)
{
    // Bits 63 to 61 and 58 are left out of the colour. They belong to the red base and delta whose
    // sum has to leave 0..31 for a block to get here.
    const Rgb c1 = {Extend4(bits.Get(60, 59) << 2 | bits.Get(57, 56)), Extend4(bits.Get(55, 52)),
                    Extend4(bits.Get(51, 48))};
    const Rgb c2 = {Extend4(bits.Get(47, 44)), Extend4(bits.Get(43, 40)), Extend4(bits.Get(39, 36))};
    // Bit 33 is stepped over because it is the differential or opaque bit.
    const int d = kPaintDistances[bits.Get(35, 34) << 1 | bits.Bit(32)];
    const Rgb paint[4] = {c1, Offset(c2, d), c2, Offset(c2, -d)};
    DecodePaintColours(bits, paint, opaque, colours, alphas);
}

void DecodeHMode(const BlockBits& bits, bool opaque, std::uint8_t colours[16][3], std::uint8_t* alphas)
{
    // Bits 63, 55 to 53 and 50 carry no colour: the red sum must stay in range and the green sum
    // must leave it for this mode to be chosen.
    const int r1 = bits.Get(62, 59);
    const int g1 = bits.Get(58, 56) << 1 | bits.Bit(52);
    const int b1 = bits.Bit(51) << 3 | bits.Get(49, 47);
    const int r2 = bits.Get(46, 43);
    const int g2 = bits.Get(42, 39);
    const int b2 = bits.Get(38, 35);
    // The distance's lowest bit is the ordering of the two base colours.
    const int order = (r1 << 8 | g1 << 4 | b1) >= (r2 << 8 | g2 << 4 | b2) ? 1 : 0;
    // With bit 34 set, bit 32 clear and the first colour not the smaller one, the index is 4 + 0 +
    // 1 = 5 and the distance 32.
    const int d = kPaintDistances[bits.Bit(34) << 2 | bits.Bit(32) << 1 | order];
    const Rgb c1 = {Extend4(r1), Extend4(g1), Extend4(b1)};
    const Rgb c2 = {Extend4(r2), Extend4(g2), Extend4(b2)};
    const Rgb paint[4] = {Offset(c1, d), Offset(c1, -d), Offset(c2, d), Offset(c2, -d)};
    DecodePaintColours(bits, paint, opaque, colours, alphas);
}

// Planar mode: a colour at the origin, one step right and one step down, every
// pixel interpolated from them. Always opaque.
void DecodePlanarMode(const BlockBits& bits, std::uint8_t colours[16][3], std::uint8_t* alphas)
{
    // The three colours fill 57 bits, including bits 31 to 0 that hold pixel indices in the other
    // modes, so a planar block has no indices.
    const Rgb o = {Extend6(bits.Get(62, 57)), Extend7(bits.Bit(56) << 6 | bits.Get(54, 49)),
                   Extend6(bits.Bit(48) << 5 | bits.Get(44, 43) << 3 | bits.Get(41, 39))};
    const Rgb h = {Extend6(bits.Get(38, 34) << 1 | bits.Bit(32)), Extend7(bits.Get(31, 25)),
                   Extend6(bits.Get(24, 19))};
    const Rgb v = {Extend6(bits.Get(18, 13)), Extend7(bits.Get(12, 6)), Extend6(bits.Get(5, 0))};
    auto plane = [](int origin, int horizontal, int vertical, int x, int y) {
        // The horizontal and vertical colours would be reached at x 4 and y 4, just outside the
        // block; adding 2 rounds the division by 4. Origin 0, horizontal 255 and vertical 0 give
        // (765 + 2) >> 2 = 191 at x 3. With vertical 255 as well, pixel 3, 3 reaches 383, which
        // SetPixel clamps.
        return (x * (horizontal - origin) + y * (vertical - origin) + 4 * origin + 2) >> 2;
    };
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixel(colours, alphas, x, y,
                     {plane(o.r, h.r, v.r, x, y), plane(o.g, h.g, v.g, x, y), plane(o.b, h.b, v.b, x, y)}, false);
}

// The block at index, or a zero-padded copy of what is left of it.
const std::uint8_t* BlockAt(const std::uint8_t* source, std::int64_t sourceBytes, std::int64_t index, int blockBytes,
                            std::uint8_t* padded)
{
    const std::int64_t offset = index * blockBytes;
    if (offset + blockBytes <= sourceBytes)
        return source + offset;
    // The buffer is reused between blocks, so it is cleared before the partial copy. With 20
    // source bytes and 8-byte blocks, index 2 starts at 16: four bytes are copied and four stay
    // zero.
    std::memset(padded, 0, static_cast<std::size_t>(blockBytes));
    if (offset < sourceBytes)
        std::memcpy(padded, source + offset, static_cast<std::size_t>(sourceBytes - offset));
    // This result is good only until the next call with the same buffer.
    return padded;
}

// RGB and PunchThrough have 8-byte blocks; RGBA has 16 bytes, the alpha block before the colour
// block.
enum class EtcKind
{
    RGB,
    PunchThrough,
    RGBA,
};

// width and height describe how the source blocks are laid out; the destination sizes set the row
// stride and the clipping. Destination pixels beyond the source's blocks are left untouched.
void DecompressBlocks(EtcKind kind, std::uint8_t* destination, const std::uint8_t* source, std::int64_t sourceBytes,
                      int width, int height, int destinationWidth, int destinationHeight)
{
    if (width <= 0 || height <= 0 || destinationWidth <= 0 || destinationHeight <= 0 || source == nullptr ||
        destination == nullptr)
        return;
    const int blockBytes = kind == EtcKind::RGBA ? kEACAlphaBlockBytes + kETC2ColourBlockBytes : kETC2ColourBlockBytes;
    // A partial block counts as a whole one, so width 5 gives 2 blocks. The addition is done in 64
    // bits so that it cannot overflow.
    const std::int64_t blocksWide = (std::int64_t(width) + 3) / 4;
    const std::int64_t blocksHigh = (std::int64_t(height) + 3) / 4;
    const std::int64_t rowBytes = std::int64_t(destinationWidth) * 4;
    std::uint8_t padded[kEACAlphaBlockBytes + kETC2ColourBlockBytes];
    std::uint8_t colours[16][3];
    std::uint8_t alphas[16];
    for (std::int64_t by = 0; by < blocksHigh && by * 4 < destinationHeight; ++by)
        for (std::int64_t bx = 0; bx < blocksWide && bx * 4 < destinationWidth; ++bx)
        {
            // The index uses the source's full blocksWide even when the loop stops early at the
            // destination's edge; otherwise the following block rows would be read from the wrong
            // place.
            const std::uint8_t* block = BlockAt(source, sourceBytes, by * blocksWide + bx, blockBytes, padded);
            if (kind == EtcKind::RGBA)
            {
                DecodeEACAlphaBlock(block, alphas);
                // Passing null for the alphas keeps the colour decoder from overwriting the ones
                // just decoded.
                DecodeETC2Block(block + kEACAlphaBlockBytes, colours, nullptr, false);
            }
            else
                DecodeETC2Block(block, colours, alphas, kind == EtcKind::PunchThrough);
            // For destinationWidth 6, the block at bx 1 writes min(4, 6 - 4) = 2 columns.
            const int columns = static_cast<int>(std::min<std::int64_t>(4, destinationWidth - bx * 4));
            const int rows = static_cast<int>(std::min<std::int64_t>(4, destinationHeight - by * 4));
            for (int y = 0; y < rows; ++y)
            {
                std::uint8_t* out = destination + static_cast<std::ptrdiff_t>((by * 4 + y) * rowBytes + bx * 16);
                for (int x = 0; x < columns; ++x, out += 4)
                {
                    const int i = y * 4 + x;
                    out[0] = colours[i][0];
                    out[1] = colours[i][1];
                    out[2] = colours[i][2];
                    out[3] = alphas[i];
                }
            }
        }
}
} // namespace

void DecodeETC2Block(const std::uint8_t* block, std::uint8_t colours[16][3], std::uint8_t* alphas, bool punchThrough)
{
    const BlockBits bits(ReadBigEndian64(block));
    // In punch-through blocks the differential bit is the opaque bit and the
    // differential rules always apply.
    const bool differential = punchThrough || bits.Bit(33) != 0;
    // Outside punch-through, blocks are opaque whatever bit 33 says.
    const bool opaque = !punchThrough || bits.Bit(33) != 0;
    if (!differential)
    {
        // Each of the first three bytes holds one channel, the first base in its high four bits
        // and the second in its low four.
        const Rgb base1 = {Extend4(bits.Get(63, 60)), Extend4(bits.Get(55, 52)), Extend4(bits.Get(47, 44))};
        const Rgb base2 = {Extend4(bits.Get(59, 56)), Extend4(bits.Get(51, 48)), Extend4(bits.Get(43, 40))};
        DecodeSubBlocks(bits, base1, base2, true, colours, alphas);
        return;
    }
    const int r = bits.Get(63, 59);
    const int g = bits.Get(55, 51);
    const int b = bits.Get(47, 43);
    // Red 30 with delta 3 gives 33 and so selects the T mode. The sums are tested in the order
    // red, green, blue, which matters: in a T block the green and blue bits are colour data whose
    // sums may leave the range too.
    const int r2 = r + SignExtend3(bits.Get(58, 56));
    const int g2 = g + SignExtend3(bits.Get(50, 48));
    const int b2 = b + SignExtend3(bits.Get(42, 40));
    // A second base colour that leaves 0..31 selects another mode.
    if (r2 < 0 || r2 > 31)
        DecodeTMode(bits, opaque, colours, alphas);
    else if (g2 < 0 || g2 > 31)
        DecodeHMode(bits, opaque, colours, alphas);
    else if (b2 < 0 || b2 > 31)
        DecodePlanarMode(bits, colours, alphas);
    else
        DecodeSubBlocks(bits, {Extend5(r), Extend5(g), Extend5(b)}, {Extend5(r2), Extend5(g2), Extend5(b2)}, opaque,
                        colours, alphas);
}

void DecodeEACAlphaBlock(const std::uint8_t* block, std::uint8_t alphas[16])
{
    const int base = block[0];
    // A multiplier of 0 gives all sixteen pixels the base value.
    const int multiplier = block[1] >> 4;
    const int* modifiers = kEACModifiers[block[1] & 0xF];
    const BlockBits bits(ReadBigEndian64(block));
    // Sixteen 3-bit indices from bit 47 down, the pixels column by column.
    for (int i = 0; i < 16; ++i)
    {
        // Pixel 0 takes bits 47 to 45 and pixel 15 bits 2 to 0; the base, multiplier and table
        // number lie above them.
        const int index = bits.Get(47 - 3 * i, 45 - 3 * i);
        const int x = i / 4;
        const int y = i % 4;
        // Base 250, multiplier 2 and modifier 14 give 278, which is clamped to 255.
        alphas[y * 4 + x] = Clamp255(base + multiplier * modifiers[index]);
    }
}

// Output alpha is 255 throughout, because these blocks are decoded as opaque.
void DecompressETC2RGB(std::uint8_t* destination, const std::uint8_t* source, std::int64_t sourceBytes, int width,
                       int height, int destinationWidth, int destinationHeight)
{
    DecompressBlocks(EtcKind::RGB, destination, source, sourceBytes, width, height, destinationWidth, destinationHeight);
}

// Alpha is 0 or 255 per pixel, and bit 33 of each block tells whether it may have transparent
// pixels.
void DecompressETC2RGBA1(std::uint8_t* destination, const std::uint8_t* source, std::int64_t sourceBytes, int width,
                         int height, int destinationWidth, int destinationHeight)
{
    DecompressBlocks(EtcKind::PunchThrough, destination, source, sourceBytes, width, height, destinationWidth,
                     destinationHeight);
}

void DecompressETC2RGBA8(std::uint8_t* destination, const std::uint8_t* source, std::int64_t sourceBytes, int width,
                         int height, int destinationWidth, int destinationHeight)
{
    DecompressBlocks(EtcKind::RGBA, destination, source, sourceBytes, width, height, destinationWidth,
                     destinationHeight);
}
