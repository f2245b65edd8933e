#include "tools/sampledata/atlas/SampleAtlasIcons.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <sstream>

namespace SampleAtlasIcons
{
namespace
{
struct Colour
{
    float r, g, b;
};

// Grades 1 to 6 from white to red, as the grade texts colour names; 0 is
// the grey of a record without a grade.
constexpr Colour kGradeColours[kGrades + 1] = {
    {150, 150, 160}, {235, 235, 235}, {111, 212, 111}, {90, 174, 255},
    {196, 122, 255}, {255, 179, 71},  {255, 92, 92},
};
constexpr Colour kOutline = {24, 22, 34};
constexpr Colour kWhite = {255, 255, 255};

struct Point
{
    float x, y;
};

Colour Scaled(Colour colour, float share)
{
    return {colour.r * share, colour.g * share, colour.b * share};
}

Colour Mix(Colour from, Colour to, float share)
{
    return {from.r + (to.r - from.r) * share, from.g + (to.g - from.g) * share, from.b + (to.b - from.b) * share};
}

float Clamp01(float value)
{
    return std::clamp(value, 0.0f, 1.0f);
}

// Signed distances in texels, negative inside.
float Circle(Point p, Point centre, float radius)
{
    return std::hypot(p.x - centre.x, p.y - centre.y) - radius;
}

float RoundedRect(Point p, Point centre, float halfWidth, float halfHeight, float radius)
{
    const float qx = std::fabs(p.x - centre.x) - (halfWidth - radius);
    const float qy = std::fabs(p.y - centre.y) - (halfHeight - radius);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float RoundedBox(Point p, float half, float radius)
{
    return RoundedRect(p, {0, 0}, half, half, radius);
}

float Polygon(Point p, const std::vector<Point>& points)
{
    float nearest = 1e9f;
    bool inside = false;
    for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
    {
        const Point a = points[j];
        const Point b = points[i];
        const float ex = b.x - a.x;
        const float ey = b.y - a.y;
        const float wx = p.x - a.x;
        const float wy = p.y - a.y;
        const float t = Clamp01((wx * ex + wy * ey) / (ex * ex + ey * ey));
        nearest = std::min(nearest, std::hypot(wx - ex * t, wy - ey * t));
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) * ex / ey)
            inside = !inside;
    }
    return inside ? -nearest : nearest;
}

// The distance from a stroke of the width along the segment from a to b.
float Stroke(Point p, Point a, Point b, float width)
{
    const float ex = b.x - a.x;
    const float ey = b.y - a.y;
    const float t = Clamp01(((p.x - a.x) * ex + (p.y - a.y) * ey) / (ex * ex + ey * ey));
    return std::hypot(p.x - a.x - ex * t, p.y - a.y - ey * t) - width * 0.5f;
}

// The outline of a kind's picture round the cell's centre (y down): a
// medallion for heroes, a box for items, a shield for equipment, a head with
// ears for pets, a gem for treasures, a shard for pieces, a drop for souls,
// a coin for currencies, a pennant for an event's tab and a keep for a
// stage; and the windows' marks.
float KindShape(const std::string& kind, Point p)
{
    if (kind == "hero" || kind == "currency")
        return Circle(p, {0, 0}, 29.0f);
    if (kind == "equipment")
        return Polygon(p, {{-26, -28}, {26, -28}, {26, 2}, {0, 30}, {-26, 2}});
    if (kind == "pet")
    {
        const float head = Circle(p, {0, 6}, 23.0f);
        const float left = Polygon(p, {{-27, -28}, {-5, -15}, {-23, -2}});
        const float right = Polygon(p, {{27, -28}, {5, -15}, {23, -2}});
        return std::min(head, std::min(left, right));
    }
    if (kind == "treasure")
        return Polygon(p, {{0, -30}, {29, 0}, {0, 30}, {-29, 0}});
    if (kind == "piece")
        return Polygon(p, {{-4, -30}, {26, -8}, {12, 29}, {-27, 15}, {-22, -13}});
    // A keep: a stage or an act.
    if (kind == "stage")
        return Polygon(p, {{-24, 28}, {24, 28}, {24, -28}, {12, -28}, {12, -18}, {6, -18}, {6, -28}, {-6, -28},
                           {-6, -18}, {-12, -18}, {-12, -28}, {-24, -28}});
    // A pennant: an event's tab.
    if (kind == "tab")
        return Polygon(p, {{-26, -29}, {26, -29}, {26, 29}, {0, 15}, {-26, 29}});
    if (kind == "soul")
        return std::min(Circle(p, {0, 9}, 20.0f), Polygon(p, {{0, -31}, {18, 0}, {-18, 0}}));
    // The windows' marks: a medal for a rank, a star, a padlock (its
    // body under a shackle with a clear middle).
    if (kind == "medal")
        return Circle(p, {0, 0}, 26.0f);
    if (kind == "star")
    {
        std::vector<Point> points;
        for (int i = 0; i < 10; ++i)
        {
            const float angle = float(i) * 3.14159265f / 5.0f;
            const float radius = i % 2 == 0 ? 31.0f : 13.0f;
            points.push_back({radius * std::sin(angle), -radius * std::cos(angle) + 2.0f});
        }
        return Polygon(p, points);
    }
    // A tick: a thing claimed, done or chosen, in two strokes.
    if (kind == "tick")
        return std::min(Stroke(p, {-21, 0}, {-7, 15}, 13.0f), Stroke(p, {-7, 15}, {23, -18}, 13.0f));
    // A present: its box under a wider lid, with the bow's two loops on top.
    if (kind == "gift")
    {
        const float box = RoundedRect(p, {0, 12}, 23.0f, 16.0f, 3.0f);
        const float lid = RoundedRect(p, {0, -9}, 28.0f, 6.0f, 2.0f);
        const float bow = std::min(Circle(p, {-9, -22}, 7.5f), Circle(p, {9, -22}, 7.5f));
        return std::min(std::min(box, lid), bow);
    }
    // A plus: a free place waiting for what the player adds to it.
    if (kind == "plus")
        return std::min(RoundedRect(p, {0, 0}, 27.0f, 9.0f, 4.0f), RoundedRect(p, {0, 0}, 9.0f, 27.0f, 4.0f));
    if (kind == "lock")
    {
        const float body = RoundedBox({p.x, p.y - 10.0f}, 21.0f, 5.0f);
        // The shackle's arch above its centre, its legs down into the body.
        const float arch = std::fabs(Circle(p, {0, -10}, 14.0f)) - 4.5f;
        const float legs = std::fabs(std::fabs(p.x) - 14.0f) - 4.5f;
        return std::min(body, p.y < -10.0f ? arch : p.y < 0.0f ? legs : body);
    }
    return RoundedBox(p, 28.0f, 10.0f);
}

// A coverage image of one cell, rows from the top.
struct Coverage
{
    int width = 0;
    int height = 0;
    std::vector<float> values;

    Coverage(int w, int h) : width(w), height(h), values(size_t(w) * size_t(h), 0.0f) {}

    float& At(int x, int y) { return values[size_t(y) * size_t(width) + size_t(x)]; }
    float At(int x, int y) const { return values[size_t(y) * size_t(width) + size_t(x)]; }
};

class LabelFont
{
public:
    explicit LabelFont(const std::string& file)
    {
        if (FT_Init_FreeType(&m_Library) != 0)
        {
            m_Library = nullptr;
            return;
        }
        if (FT_New_Face(m_Library, file.c_str(), 0, &m_Face) != 0)
            m_Face = nullptr;
    }

    ~LabelFont()
    {
        if (m_Face != nullptr)
            FT_Done_Face(m_Face);
        if (m_Library != nullptr)
            FT_Done_FreeType(m_Library);
    }

    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

    bool IsOpen() const { return m_Face != nullptr; }

    // The label centred in a cell of the size, at the pixel size or
    // smaller, so that it is at most the widest.
    Coverage Render(const std::string& label, int width, int height, int size, int widest)
    {
        const int measured = Measure(label, size);
        if (measured > widest)
            size = std::max(10, size * widest / measured);
        return Place(label, width, height, size);
    }

private:
    int Measure(const std::string& label, int size)
    {
        FT_Set_Pixel_Sizes(m_Face, 0, FT_UInt(size));
        int width = 0;
        for (const char character : label)
        {
            if (FT_Load_Char(m_Face, FT_ULong(static_cast<unsigned char>(character)), FT_LOAD_DEFAULT) == 0)
                width += int(m_Face->glyph->advance.x >> 6);
        }
        return width;
    }

    Coverage Place(const std::string& label, int cellWidth, int cellHeight, int size)
    {
        Coverage cover(cellWidth, cellHeight);
        const int width = Measure(label, size);
        // The glyphs' tallest top and lowest bottom above the baseline, so
        // that the ink, not the line, is centred.
        int top = -1000;
        int bottom = 1000;
        for (const char character : label)
        {
            if (FT_Load_Char(m_Face, FT_ULong(static_cast<unsigned char>(character)), FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot glyph = m_Face->glyph;
            top = std::max(top, glyph->bitmap_top);
            bottom = std::min(bottom, glyph->bitmap_top - int(glyph->bitmap.rows));
        }
        if (top < bottom)
            return cover;
        const int baseline = cellHeight / 2 + (top + bottom) / 2;
        int pen = (cellWidth - width) / 2;
        for (const char character : label)
        {
            if (FT_Load_Char(m_Face, FT_ULong(static_cast<unsigned char>(character)), FT_LOAD_RENDER) != 0)
                continue;
            const FT_GlyphSlot glyph = m_Face->glyph;
            const FT_Bitmap& bitmap = glyph->bitmap;
            for (int row = 0; row < int(bitmap.rows); ++row)
            {
                for (int column = 0; column < int(bitmap.width); ++column)
                {
                    const int x = pen + glyph->bitmap_left + column;
                    const int y = baseline - glyph->bitmap_top + row;
                    if (x < 0 || y < 0 || x >= cellWidth || y >= cellHeight)
                        continue;
                    const uint8_t value = bitmap.buffer[row * bitmap.pitch + column];
                    float& at = cover.At(x, y);
                    at = std::max(at, value / 255.0f);
                }
            }
            pen += int(glyph->advance.x >> 6);
        }
        return cover;
    }

    FT_Library m_Library = nullptr;
    FT_Face m_Face = nullptr;
};

// The coverage grown by the radius: the dark edge that keeps a label
// readable on every grade's colour.
Coverage Grown(const Coverage& cover, float radius)
{
    Coverage grown(cover.width, cover.height);
    const int reach = int(std::ceil(radius));
    for (int y = 0; y < cover.height; ++y)
    {
        for (int x = 0; x < cover.width; ++x)
        {
            float most = 0.0f;
            for (int dy = -reach; dy <= reach; ++dy)
            {
                for (int dx = -reach; dx <= reach; ++dx)
                {
                    const int sx = x + dx;
                    const int sy = y + dy;
                    if (sx < 0 || sy < 0 || sx >= cover.width || sy >= cover.height)
                        continue;
                    const float fall = Clamp01(radius + 0.5f - std::hypot(float(dx), float(dy)));
                    most = std::max(most, cover.At(sx, sy) * fall);
                }
            }
            grown.At(x, y) = most;
        }
    }
    return grown;
}

class Pixels
{
public:
    Pixels(uint8_t* texels, int width) : m_Texels(texels), m_Width(width) {}

    void Put(const SampleAtlas::Sprite& cell, int x, int y, Colour colour, float alpha)
    {
        uint8_t* at = &m_Texels[4 * (size_t(cell.y + y) * size_t(m_Width) + size_t(cell.x + x))];
        at[0] = uint8_t(std::clamp(colour.r, 0.0f, 255.0f) + 0.5f);
        at[1] = uint8_t(std::clamp(colour.g, 0.0f, 255.0f) + 0.5f);
        at[2] = uint8_t(std::clamp(colour.b, 0.0f, 255.0f) + 0.5f);
        at[3] = uint8_t(Clamp01(alpha) * 255.0f + 0.5f);
    }

private:
    uint8_t* m_Texels;
    int m_Width;
};

Point CellPoint(int x, int y)
{
    return {x + 0.5f - kIconSize * 0.5f, y + 0.5f - kIconSize * 0.5f};
}

// The kind's shape in the grade's colour, darker below, with a bright rim,
// a dark edge and the label over it.
void DrawIcon(Pixels& pixels, const SampleAtlas::Sprite& cell, const Icon& icon, LabelFont& font)
{
    const Colour grade = kGradeColours[std::clamp(icon.grade, 0, kGrades)];
    const int sizes[] = {34, 27, 22};
    const Coverage label = icon.label == kNoLabel
                               ? Coverage(kIconSize, kIconSize)
                               : font.Render(icon.label, kIconSize, kIconSize,
                                             sizes[std::min<size_t>(icon.label.size(), 3) - 1], 48);
    const Coverage outline = Grown(label, 2.5f);
    constexpr float kRim = 3.5f;
    for (int y = 0; y < kIconSize; ++y)
    {
        for (int x = 0; x < kIconSize; ++x)
        {
            const Point p = CellPoint(x, y);
            const float d = KindShape(icon.kind, p);
            const float cover = Clamp01(0.5f - d);
            const float ink = label.At(x, y);
            const float edge = outline.At(x, y) * 0.85f;
            // The label reaches past a narrow shape: there it is drawn on
            // its dark edge alone.
            if (cover <= 0.0f)
            {
                pixels.Put(cell, x, y, Mix(kOutline, kWhite, edge > 0.0f ? ink / std::max(edge, ink) : 0.0f),
                           std::max(edge, ink));
                continue;
            }
            Colour colour = Mix(Scaled(grade, 0.62f), Scaled(grade, 0.34f), Clamp01(float(y) / kIconSize));
            if (d > -kRim)
                colour = Mix(colour, grade, Clamp01(kRim + d));
            if (d > -1.0f)
                colour = Mix(colour, Scaled(grade, 0.3f), Clamp01(1.0f + d));
            // A coin's inner ring.
            if (icon.kind == "currency" && d < -8.0f && d > -10.5f)
                colour = Scaled(grade, 0.9f);
            // A present's ribbon down its middle and its bow, in gold, and
            // the dark line where the lid ends.
            if (icon.kind == "gift" && d < -1.0f)
            {
                if (std::fabs(p.x) < 5.0f || p.y < -15.0f)
                    colour = Mix(kGradeColours[5], Scaled(kGradeColours[5], 0.7f), Clamp01(float(y) / kIconSize));
                else if (p.y > -3.5f && p.y < -1.5f)
                    colour = Scaled(grade, 0.3f);
            }
            colour = Mix(colour, kOutline, edge);
            colour = Mix(colour, kWhite, ink);
            pixels.Put(cell, x, y, colour, std::max(cover, std::max(edge, ink)));
        }
    }
}

// A rounded ring of the grade's colour with a clear middle, lighter at the
// top: it lies over an icon of any kind.
void DrawFrame(Pixels& pixels, const SampleAtlas::Sprite& cell, int gradeIndex)
{
    const Colour grade = kGradeColours[gradeIndex];
    constexpr float kRing = 5.0f;
    for (int y = 0; y < kIconSize; ++y)
    {
        for (int x = 0; x < kIconSize; ++x)
        {
            const float d = RoundedBox(CellPoint(x, y), kIconSize * 0.5f - 0.5f, 10.0f);
            const float alpha = Clamp01(0.5f - d) - Clamp01(0.5f - (d + kRing));
            Colour colour = Mix(Mix(grade, kWhite, 0.25f), Scaled(grade, 0.7f), Clamp01(float(y) / kIconSize));
            if (d > -1.0f || d < -kRing + 1.0f)
                colour = Scaled(grade, 0.35f);
            pixels.Put(cell, x, y, colour, alpha);
        }
    }
}

// A digit in white with a dark edge on a clear cell: the windows' numbers
// drawn as sprites (levels, VIP levels, counts).
void DrawDigit(Pixels& pixels, const SampleAtlas::Sprite& cell, char digit, LabelFont& font)
{
    const Coverage ink = font.Render(std::string(1, digit), cell.width, cell.height, kDigitHeight - 4, cell.width - 6);
    const Coverage edge = Grown(ink, 2.0f);
    for (int y = 0; y < cell.height; ++y)
    {
        for (int x = 0; x < cell.width; ++x)
        {
            const float shade = edge.At(x, y) * 0.9f;
            const float white = ink.At(x, y);
            pixels.Put(cell, x, y, Mix(kOutline, kWhite, shade > 0.0f ? white / std::max(shade, white) : 0.0f),
                       std::max(shade, white));
        }
    }
}

bool IsLabel(const std::string& label)
{
    if (label == kNoLabel)
        return true;
    if (label.empty() || label.size() > 3)
        return false;
    return std::all_of(label.begin(), label.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

std::vector<Icon> ReadIcons(const std::string& description, std::string* errors)
{
    std::vector<Icon> icons;
    std::set<std::string> names;
    std::stringstream entries(description);
    std::string entry;
    while (std::getline(entries, entry, ';'))
    {
        if (entry.empty())
            continue;
        std::stringstream words(entry);
        Icon icon;
        std::string grade;
        std::string extra;
        const bool read = static_cast<bool>(words >> icon.name >> icon.kind >> grade >> icon.label) && !(words >> extra);
        const bool gradeValid = grade.size() == 1 && grade[0] >= '0' && grade[0] <= char('0' + kGrades);
        const bool fresh = read && icon.name.rfind(kFramePrefix, 0) != 0 && names.count(icon.name) == 0;
        if (!read || !gradeValid || !IsLabel(icon.label) || !fresh)
        {
            if (errors != nullptr)
                *errors += "an icon is not \"name kind grade label\" of a new name, a grade of 0 to 6 and a label of "
                           "one to three letters or digits: " + entry + "\n";
            continue;
        }
        icon.grade = grade[0] - '0';
        names.insert(icon.name);
        icons.push_back(icon);
    }
    return icons;
}

Layout Arrange(const std::vector<Icon>& icons, int top)
{
    Layout layout;
    // The digits along the first row, then the frames and icons in cells.
    for (int d = 0; d < kDigits; ++d)
    {
        SampleAtlas::Sprite sprite;
        sprite.name = std::string(1, char('0' + d));
        sprite.x = d * (kDigitWidth + 2 * kGutter) + kGutter;
        sprite.y = top + kGutter;
        sprite.width = kDigitWidth;
        sprite.height = kDigitHeight;
        layout.digits.push_back(sprite);
    }
    const int cellsTop = top + kDigitHeight + 2 * kGutter;
    const int columns = layout.width / kCell;
    const size_t count = size_t(kGrades + 1) + icons.size();
    for (size_t i = 0; i < count; ++i)
    {
        SampleAtlas::Sprite sprite;
        const bool frame = i <= size_t(kGrades);
        sprite.name = frame ? kFramePrefix + std::to_string(i) : icons[i - kGrades - 1].name;
        sprite.x = int(i % size_t(columns)) * kCell + kGutter;
        sprite.y = cellsTop + int(i / size_t(columns)) * kCell + kGutter;
        sprite.width = kIconSize;
        sprite.height = kIconSize;
        sprite.border = frame ? kFrameBorder : 0;
        (frame ? layout.frames : layout.icons).push_back(sprite);
    }
    const int rows = int((count + size_t(columns) - 1) / size_t(columns));
    layout.height = 1;
    while (layout.height < cellsTop + rows * kCell)
        layout.height *= 2;
    return layout;
}

std::vector<SampleAtlas::Sprite> Layout::All() const
{
    std::vector<SampleAtlas::Sprite> all = digits;
    all.insert(all.end(), frames.begin(), frames.end());
    all.insert(all.end(), icons.begin(), icons.end());
    return all;
}

bool Draw(const std::vector<Icon>& icons, const Layout& layout, const std::string& fontFile, uint8_t* texels)
{
    LabelFont font(fontFile);
    if (!font.IsOpen())
        return false;
    Pixels pixels(texels, layout.width);
    for (size_t d = 0; d < layout.digits.size(); ++d)
        DrawDigit(pixels, layout.digits[d], char('0' + d), font);
    for (size_t grade = 0; grade < layout.frames.size(); ++grade)
        DrawFrame(pixels, layout.frames[grade], int(grade));
    for (size_t i = 0; i < layout.icons.size() && i < icons.size(); ++i)
        DrawIcon(pixels, layout.icons[i], icons[i], font);
    return true;
}
} // namespace SampleAtlasIcons
