// Writes small TrueType fonts, table by table: a regular and a bold face of
// four glyphs (empty, a triangle, a square with a hole, a composite of the
// triangle) mapped from 'A', 'g' and U+4E2D, with a family name; and a face
// without a name table. Real fonts are far past the fuzzer's input bound.
#include "fuzz/SeedFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<uint8_t>;

// Assembles complete TrueType files in memory from big-endian numbers. U16 and U32 append to a
// byte vector, the glyph functions build outlines, and Font collects the tables in a map by tag,
// then writes the directory and the table data. Glyph order matters throughout, since the
// composite, the metrics and the character map refer to glyphs by index. Several sizes and bounds
// are written out by hand and must follow changes to the glyphs.
void U16(Bytes& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void U32(Bytes& out, uint32_t value)
{
    U16(out, value >> 16);
    U16(out, value & 0xFFFF);
}

// A position in font units, 1000 of which make up the em square set in the head table.
struct Point
{
    int16_t x;
    int16_t y;
};

// A simple glyph of on-curve points with 16-bit coordinate deltas.
Bytes SimpleGlyph(const std::vector<std::vector<Point>>& contours)
{
    Bytes glyph;
    // The bounds start inverted so that the first point sets both ends.
    int16_t xMin = INT16_MAX, yMin = INT16_MAX, xMax = INT16_MIN, yMax = INT16_MIN;
    std::vector<Point> points;
    for (const auto& contour : contours)
        for (const Point& p : contour)
        {
            points.push_back(p);
            xMin = std::min(xMin, p.x);
            yMin = std::min(yMin, p.y);
            xMax = std::max(xMax, p.x);
            yMax = std::max(yMax, p.y);
        }
    U16(glyph, uint16_t(contours.size()));
    for (int16_t v : {xMin, yMin, xMax, yMax})
        U16(glyph, uint16_t(v));
    size_t end = 0;
    for (const auto& contour : contours)
    {
        // Each contour is stored as the index of its last point, counted over the whole glyph: two
        // contours of four points give 3 and 7.
        end += contour.size();
        U16(glyph, uint16_t(end - 1));
    }
    U16(glyph, 0); // no instructions
    for (size_t i = 0; i < points.size(); ++i)
        glyph.push_back(0x01); // on the curve, both coordinates as words
    // Coordinates are stored as differences, all x first and then all y, running on across
    // contours. The triangle's x values 0, 300, 600 become 0, 300, 300, and its y values 0, 700, 0
    // become 0, 700, -700.
    Point last{0, 0};
    for (const Point& p : points)
    {
        U16(glyph, uint16_t(int16_t(p.x - last.x)));
        last.x = p.x;
    }
    for (const Point& p : points)
    {
        U16(glyph, uint16_t(int16_t(p.y - last.y)));
        last.y = p.y;
    }
    return glyph;
}

Bytes CompositeGlyph(uint16_t component, int16_t dx)
{
    Bytes glyph;
    U16(glyph, 0xFFFF); // -1 contours: a composite
    // The box is that of the 600 by 700 triangle moved by dx, so 50 gives 50, 0, 650, 700. A
    // component of another size needs other numbers here.
    for (int16_t v : {int16_t(dx), int16_t(0), int16_t(600 + dx), int16_t(700)})
        U16(glyph, uint16_t(v));
    U16(glyph, 0x0003); // word arguments, as offsets
    U16(glyph, component);
    U16(glyph, uint16_t(dx));
    U16(glyph, 0);
    return glyph;
}

Bytes Font(bool bold, bool named)
{
    const std::vector<Bytes> glyphs = {
        {},
        SimpleGlyph({{{0, 0}, {300, 700}, {600, 0}}}),
        SimpleGlyph(
            {{{100, -200}, {100, 500}, {500, 500}, {500, -200}}, {{200, -100}, {400, -100}, {400, 400}, {200, 400}}}),
        CompositeGlyph(1, 50),
    };
    const uint16_t count = uint16_t(glyphs.size());
    std::map<std::string, Bytes> tables;

    // References into a std::map stay valid while further tables are added.
    Bytes& glyf = tables["glyf"];
    Bytes& loca = tables["loca"];
    for (const Bytes& glyph : glyphs)
    {
        // Short offsets are stored halved, so each glyph must start at an even position; the
        // padding below ensures it. The entries come out as 0, 0, 16, 44 and finally 54, and the
        // two equal ones mark glyph 0 as empty.
        U16(loca, uint16_t(glyf.size() / 2));
        glyf.insert(glyf.end(), glyph.begin(), glyph.end());
        while (glyf.size() % 4 != 0)
            glyf.push_back(0);
    }
    U16(loca, uint16_t(glyf.size() / 2));

    Bytes& head = tables["head"];
    U32(head, 0x00010000);
    U32(head, 0x00010000);
    U32(head, 0);
    U32(head, 0x5F0F3CF5);
    U16(head, 0x000B);
    U16(head, 1000);
    for (int i = 0; i < 4; ++i)
        U32(head, 0); // created, modified
    // The union of all glyph boxes: the square reaches down to -200 and the composite right to
    // 650.
    for (int16_t v : {int16_t(0), int16_t(-200), int16_t(650), int16_t(700)})
        U16(head, uint16_t(v));
    U16(head, bold ? 1 : 0); // mac style
    U16(head, 8);
    U16(head, 2);
    U16(head, 0); // short offsets in loca
    U16(head, 0);

    Bytes& hhea = tables["hhea"];
    U32(hhea, 0x00010000);
    for (int16_t v : {int16_t(800), int16_t(-200), int16_t(0)})
        U16(hhea, uint16_t(v));
    U16(hhea, 700);
    for (int i = 0; i < 3; ++i)
        U16(hhea, 0);
    U16(hhea, 1);
    for (int i = 0; i < 7; ++i)
        U16(hhea, 0);
    // As many full metrics as glyphs, so hmtx needs a pair for each one.
    U16(hhea, count);

    Bytes& maxp = tables["maxp"];
    U32(maxp, 0x00010000);
    U16(maxp, count);
    // The leading 8 and 2 are the points and contours of the largest glyph, the square with its
    // hole.
    for (uint16_t v : {8, 2, 8, 2, 2, 0, 0, 0, 0, 0, 0, 1, 1})
        U16(maxp, v);

    Bytes& hmtx = tables["hmtx"];
    for (uint16_t i = 0; i < count; ++i)
    {
        U16(hmtx, 500 + 50 * i);
        U16(hmtx, 0);
    }

    // One format-4 subtable of the Windows Unicode encoding.
    const std::vector<std::pair<uint16_t, uint16_t>> map = {{'A', 1}, {'g', 2}, {0x4E2D, 3}, {0xFFFF, 0}};
    Bytes sub;
    const uint16_t segments = uint16_t(map.size());
    U16(sub, 4);
    // Seven header words and one padding word take 16 bytes, and four arrays take 2 bytes each per
    // segment: 48 for four segments.
    U16(sub, uint16_t(16 + 8 * segments));
    U16(sub, 0);
    U16(sub, uint16_t(segments * 2));
    U16(sub, 4);
    U16(sub, 1);
    U16(sub, uint16_t(segments * 2 - 4));
    // Each segment covers a single character, so the end codes here equal the start codes below.
    // They must ascend and finish with 0xFFFF.
    for (const auto& entry : map)
        U16(sub, entry.first);
    U16(sub, 0);
    for (const auto& entry : map)
        U16(sub, entry.first);
    // The delta is added to the code modulo 65536: 'A' is 65 and maps to glyph 1, so it stores
    // -64. For 0xFFFF a delta of 1 wraps to glyph 0.
    for (const auto& entry : map)
        U16(sub, entry.first == 0xFFFF ? 1 : uint16_t(entry.second - entry.first));
    for (size_t i = 0; i < map.size(); ++i)
        U16(sub, 0);
    Bytes& cmap = tables["cmap"];
    U16(cmap, 0);
    U16(cmap, 1);
    U16(cmap, 3);
    U16(cmap, 1);
    // The subtable follows the 4-byte header and one 8-byte record.
    U32(cmap, 12);
    cmap.insert(cmap.end(), sub.begin(), sub.end());

    Bytes& post = tables["post"];
    U32(post, 0x00030000);
    for (int i = 0; i < 7; ++i)
        U32(post, 0);

    if (named)
    {
        const std::string family = bold ? "Seed Bold" : "Seed";
        Bytes& name = tables["name"];
        U16(name, 0);
        U16(name, 1);
        // The text begins after a 6-byte header and one 12-byte record.
        U16(name, 18);
        for (uint16_t v : {3, 1, 0x0409, 1})
            U16(name, v);
        // The length is in bytes of UTF-16, so "Seed" takes 8. Widening char by char works because
        // the names are ASCII.
        U16(name, uint16_t(family.size() * 2));
        U16(name, 0);
        for (char c : family)
            U16(name, uint8_t(c));
    }

    Bytes file;
    const uint16_t tableCount = uint16_t(tables.size());
    U32(file, 0x00010000);
    U16(file, tableCount);
    uint16_t power = 1, log = 0;
    // Finds the largest power of two within the table count. Nine tables give power 8 and log 3,
    // so the three search fields are 128, 3 and 16.
    while (power * 2 <= tableCount)
    {
        power *= 2;
        ++log;
    }
    U16(file, uint16_t(power * 16));
    U16(file, log);
    U16(file, uint16_t(tableCount * 16 - power * 16));
    uint32_t offset = 12 + 16 * tableCount;
    // The map iterates by ascending tag, the order the directory needs, and the data loop below
    // repeats it so the offsets hold.
    for (const auto& [tag, bytes] : tables)
    {
        for (char c : tag)
            file.push_back(uint8_t(c));
        uint32_t sum = 0;
        // Adds the table up as big-endian 32-bit words, a missing tail counting as zeros, just
        // like the padding.
        for (size_t i = 0; i < bytes.size(); ++i)
            sum += uint32_t(bytes[i]) << (24 - 8 * (i % 4));
        U32(file, sum);
        U32(file, offset);
        U32(file, uint32_t(bytes.size()));
        // Rounds up to four bytes, so the 10 bytes of loca take 12, while the directory keeps the
        // true length.
        offset += uint32_t((bytes.size() + 3) / 4 * 4);
    }
    for (const auto& entry : tables)
    {
        file.insert(file.end(), entry.second.begin(), entry.second.end());
        while (file.size() % 4 != 0)
            file.push_back(0);
    }
    return file;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
        return 1;
    }
    const std::string folder = argv[1];
    return SaveSeedFile(folder + "/regular.ttf", Font(false, true)) &&
                   SaveSeedFile(folder + "/bold.ttf", Font(true, true)) &&
                   SaveSeedFile(folder + "/unnamed.ttf", Font(false, false))
               ? 0
               : 1;
}
