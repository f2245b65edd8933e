// The content's icons in the sample atlas as the sample data draws them:
// the description they are read from, where every picture lies and that
// every record's picture is one of its own.
#include "tools/sampledata/atlas/SampleAtlasIcons.h"

#include "tools/sampledata/atlas/SampleAtlas.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using SampleAtlasIcons::Icon;
using SampleAtlasIcons::kIconSize;

// The texels of one sprite, RGBA rows from its top.
std::vector<uint8_t> Cut(const std::vector<uint8_t>& texels, int width, const SampleAtlas::Sprite& sprite)
{
    std::vector<uint8_t> cut;
    for (int y = 0; y < sprite.height; ++y)
    {
        const size_t row = 4 * (size_t(sprite.y + y) * size_t(width) + size_t(sprite.x));
        cut.insert(cut.end(), texels.begin() + long(row), texels.begin() + long(row + 4 * size_t(sprite.width)));
    }
    return cut;
}

std::vector<uint8_t> Drawn(const std::vector<Icon>& icons, const SampleAtlasIcons::Layout& layout)
{
    std::vector<uint8_t> texels(size_t(4) * size_t(layout.width) * size_t(layout.height), uint8_t(0));
    if (!SampleAtlasIcons::Draw(icons, layout, NEXIL_ICON_FONT_FILE, texels.data()))
        texels.clear();
    return texels;
}

bool Apart(const SampleAtlas::Sprite& a, const SampleAtlas::Sprite& b, int gap)
{
    return a.x + a.width + gap <= b.x || b.x + b.width + gap <= a.x || a.y + a.height + gap <= b.y ||
           b.y + b.height + gap <= a.y;
}

// The share of the two pictures' texels that differ clearly.
double Difference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    size_t differing = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
    {
        int most = 0;
        for (int c = 0; c < 4; ++c)
            most = std::max(most, std::abs(int(a[i + c]) - int(b[i + c])));
        differing += most > 40 ? 1 : 0;
    }
    return double(differing) / double(a.size() / 4);
}

TEST(SampleAtlasIcons, ReadIcons_KeepsWellFormedEntries_AndNamesEachRefusedOne)
{
    struct Case
    {
        const char* entry;
        bool kept;
    };
    const Case cases[] = {
        {"10010001 hero 2 Kn", true},
        {"11400001 item 0 Po", true},
        {"12130001 piece 6 B12", true},
        {"lock_closed lock 0 -", true},      // a shape alone
        {"10010002 hero 2", false},          // no label
        {"10010003 hero 7 Ma", false},       // no such grade
        {"10010004 hero x Pr", false},       // a grade that is no number
        {"10010005 hero 2 Long", false},     // a label of four
        {"10010006 hero 2 K!", false},       // a label that is not letters or digits
        {"10010008 hero 2 --", false},       // neither a label nor the shape alone
        {"10010007 hero 2 Kn extra", false}, // a word too many
        {"frame_2 item 2 Fr", false},        // the frames' names are the atlas's own
        {"10010001 item 1 Du", false},       // a name given twice
    };
    std::string description;
    for (const Case& c : cases)
        description += std::string(c.entry) + ";";
    std::string errors;
    const std::vector<Icon> icons = SampleAtlasIcons::ReadIcons(description, &errors);
    std::vector<std::string> kept;
    for (const Icon& icon : icons)
        kept.push_back(icon.name + " " + icon.kind + " " + std::to_string(icon.grade) + " " + icon.label);
    size_t next = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        if (c.kept)
        {
            ASSERT_LT(next, kept.size());
            EXPECT_EQ(kept[next++], c.entry);
        }
        else
        {
            EXPECT_NE(errors.find(std::string(c.entry) + "\n"), std::string::npos);
        }
    }
    EXPECT_EQ(next, kept.size());
}

TEST(SampleAtlasIcons, Arrange_PutsEveryFrameAndPictureInsideTheTexture_NoneOverAnother)
{
    // More pictures than fit a row many times over: the texture grows.
    std::vector<Icon> icons;
    for (int i = 0; i < 150; ++i)
        icons.push_back({std::to_string(20000000 + i), "item", i % 7, "It"});
    constexpr int kTop = 64;
    const SampleAtlasIcons::Layout layout = SampleAtlasIcons::Arrange(icons, kTop);
    ASSERT_EQ(layout.icons.size(), icons.size());
    ASSERT_EQ(layout.frames.size(), size_t(SampleAtlasIcons::kGrades + 1));
    ASSERT_EQ(layout.digits.size(), size_t(SampleAtlasIcons::kDigits));
    EXPECT_EQ(layout.height & (layout.height - 1), 0) << "not a power of two: " << layout.height;
    for (int grade = 0; grade <= SampleAtlasIcons::kGrades; ++grade)
        EXPECT_EQ(layout.frames[size_t(grade)].name, "frame_" + std::to_string(grade));
    for (int digit = 0; digit < SampleAtlasIcons::kDigits; ++digit)
        EXPECT_EQ(layout.digits[size_t(digit)].name, std::to_string(digit));
    const std::vector<SampleAtlas::Sprite> all = layout.All();
    for (size_t i = 0; i < all.size(); ++i)
    {
        const SampleAtlas::Sprite& a = all[i];
        SCOPED_TRACE(a.name);
        EXPECT_GE(a.x, SampleAtlasIcons::kGutter);
        EXPECT_GE(a.y, kTop + SampleAtlasIcons::kGutter);
        EXPECT_LE(a.x + a.width + SampleAtlasIcons::kGutter, layout.width);
        EXPECT_LE(a.y + a.height + SampleAtlasIcons::kGutter, layout.height);
        for (size_t j = i + 1; j < all.size(); ++j)
        {
            const SampleAtlas::Sprite& b = all[j];
            // Apart by the two gutters at least, so that sampling never bleeds.
            EXPECT_TRUE(Apart(a, b, 2 * SampleAtlasIcons::kGutter)) << b.name;
        }
    }
}

TEST(SampleAtlasIcons, Draw_GivesEachRecordAPictureOfItsOwn_ByKindGradeAndLabel)
{
    // Pairs that differ in one thing only: the label, the kind or the grade.
    const std::vector<Icon> icons = {
        {"a", "hero", 2, "Kn"},  {"b", "hero", 2, "Ar"},  {"c", "item", 2, "Kn"},      {"d", "hero", 4, "Kn"},
        {"e", "pet", 3, "EF"},   {"f", "soul", 3, "EF"},  {"g", "treasure", 3, "EF"}, {"h", "piece", 3, "EF"},
        {"i", "equipment", 3, "EF"}, {"j", "currency", 3, "EF"},
        // The windows' marks, shapes alone or lettered.
        {"k", "lock", 0, "-"},   {"l", "star", 0, "-"},   {"m", "star", 5, "-"},     {"n", "medal", 5, "1"},
        {"o", "mark", 2, "OK"},
        // A tick against the plain mark of its grade it would fall back to.
        {"p", "tick", 2, "-"},   {"q", "mark", 2, "-"},   {"r", "gift", 6, "-"},
    };
    const SampleAtlasIcons::Layout layout = SampleAtlasIcons::Arrange(icons, 0);
    const std::vector<uint8_t> texels = Drawn(icons, layout);
    ASSERT_FALSE(texels.empty());
    std::vector<std::vector<uint8_t>> pictures;
    for (size_t i = 0; i < icons.size(); ++i)
        pictures.push_back(Cut(texels, layout.width, layout.icons[i]));
    for (size_t i = 0; i < pictures.size(); ++i)
    {
        for (size_t j = i + 1; j < pictures.size(); ++j)
        {
            SCOPED_TRACE(icons[i].name + " against " + icons[j].name);
            EXPECT_GT(Difference(pictures[i], pictures[j]), 0.03);
        }
    }
    // The label is drawn: white ink in the middle of the picture.
    int white = 0;
    const std::vector<uint8_t>& knight = pictures[0];
    for (int y = kIconSize / 4; y < 3 * kIconSize / 4; ++y)
    {
        for (int x = kIconSize / 4; x < 3 * kIconSize / 4; ++x)
        {
            const uint8_t* t = &knight[4 * size_t(y * kIconSize + x)];
            white += t[0] > 230 && t[1] > 230 && t[2] > 230 && t[3] > 230 ? 1 : 0;
        }
    }
    EXPECT_GT(white, 40);
}

TEST(SampleAtlasIcons, Draw_TheTenDigitsAreInkedAndEachItsOwn)
{
    const SampleAtlasIcons::Layout layout = SampleAtlasIcons::Arrange({}, 0);
    const std::vector<uint8_t> texels = Drawn({}, layout);
    ASSERT_FALSE(texels.empty());
    std::vector<std::vector<uint8_t>> digits;
    for (const SampleAtlas::Sprite& digit : layout.digits)
    {
        digits.push_back(Cut(texels, layout.width, digit));
        int opaque = 0;
        for (size_t i = 3; i < digits.back().size(); i += 4)
            opaque += digits.back()[i] > 200 ? 1 : 0;
        EXPECT_GT(opaque, digit.width * digit.height / 10) << digit.name;
    }
    for (size_t i = 0; i < digits.size(); ++i)
        for (size_t j = i + 1; j < digits.size(); ++j)
            EXPECT_GT(Difference(digits[i], digits[j]), 0.05) << i << " against " << j;
}

TEST(SampleAtlasIcons, Draw_FramesAreRingsThatLeaveTheIconSeen)
{
    const SampleAtlasIcons::Layout layout = SampleAtlasIcons::Arrange({}, 0);
    const std::vector<uint8_t> texels = Drawn({}, layout);
    ASSERT_FALSE(texels.empty());
    for (int grade = 0; grade <= SampleAtlasIcons::kGrades; ++grade)
    {
        SCOPED_TRACE(grade);
        const std::vector<uint8_t> frame = Cut(texels, layout.width, layout.frames[size_t(grade)]);
        const auto alpha = [&](int x, int y) { return frame[4 * size_t(y * kIconSize + x) + 3]; };
        EXPECT_EQ(alpha(kIconSize / 2, kIconSize / 2), 0);
        EXPECT_EQ(alpha(kIconSize / 2, SampleAtlasIcons::kFrameBorder), 0);
        EXPECT_EQ(alpha(kIconSize / 2, 2), 255);
        EXPECT_EQ(alpha(2, kIconSize / 2), 255);
    }
}

TEST(SampleAtlasIcons, Draw_WithoutItsFont_GivesNothing)
{
    const std::vector<Icon> icons = {{"a", "hero", 1, "Kn"}};
    const SampleAtlasIcons::Layout layout = SampleAtlasIcons::Arrange(icons, 0);
    std::vector<uint8_t> texels(size_t(4) * size_t(layout.width) * size_t(layout.height), uint8_t(7));
    EXPECT_FALSE(SampleAtlasIcons::Draw(icons, layout, "/nonexistent/font.ttf", texels.data()));
    EXPECT_EQ(texels, std::vector<uint8_t>(texels.size(), uint8_t(7)));
}

// The interface's sprites and the icons share the atlas: none lies over
// another, and each keeps its own name.
TEST(SampleAtlasIcons, TheSampleAtlasDescribesTheInterfaceAndTheIcons_EachApart)
{
    const std::string described = SampleAtlas::Describe("10010001 hero 2 Kn;11400001 item 1 Po");
    std::vector<SampleAtlas::Sprite> sprites;
    std::stringstream entries(described);
    std::string entry;
    while (std::getline(entries, entry, ';'))
    {
        SampleAtlas::Sprite sprite;
        std::stringstream words(entry);
        ASSERT_TRUE(static_cast<bool>(words >> sprite.name >> sprite.x >> sprite.y >> sprite.width >> sprite.height >>
                                      sprite.border))
            << entry;
        sprites.push_back(sprite);
    }
    ASSERT_EQ(sprites.size(),
              SampleAtlas::Sprites().size() + SampleAtlasIcons::kDigits + SampleAtlasIcons::kGrades + 1 + 2);
    EXPECT_EQ(sprites.back().name, "11400001");
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        EXPECT_LE(sprites[i].x + sprites[i].width, SampleAtlas::kWidth) << sprites[i].name;
        for (size_t j = i + 1; j < sprites.size(); ++j)
        {
            EXPECT_NE(sprites[i].name, sprites[j].name);
            EXPECT_TRUE(Apart(sprites[i], sprites[j], 0)) << sprites[i].name << " and " << sprites[j].name;
        }
    }
}
} // namespace
