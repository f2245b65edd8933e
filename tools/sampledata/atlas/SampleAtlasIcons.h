#pragma once

#include "tools/sampledata/atlas/SampleAtlas.h"

#include <cstdint>
#include <string>
#include <vector>

// The sample content's icons, drawn into the sample atlas at build time
// from the list of records the content's tables give pictures to: one
// picture per record, its shape by the record's kind, its colour by its
// grade and the record's initials over it; a frame per grade; and the ten
// digits the windows draw numbers with. The list comes from the content
// ("name kind grade label" per record, separated by ';'), so a record added
// to a table gets its icon without anything drawn by hand.
namespace SampleAtlasIcons
{
struct Icon
{
    std::string name;
    // "hero", "item", "equipment", "pet", "treasure", "piece", "soul",
    // "currency", "tab" or "stage"; another kind is drawn as an item.
    std::string kind;
    // 0 (none) to kGrades.
    int grade = 0;
    // One to three letters or digits drawn over the shape, or kNoLabel.
    std::string label;
};

// The label of a picture that is its shape alone (a window's star or lock).
constexpr const char* kNoLabel = "-";

constexpr int kGrades = 6;
// The side of one picture, in texels, and the clear gutter round each, so
// that bilinear sampling at a picture's edge never reaches its neighbour.
constexpr int kIconSize = 64;
constexpr int kGutter = 2;
constexpr int kCell = kIconSize + 2 * kGutter;
// The frames' slice border: the ring keeps its width at any size.
constexpr int kFrameBorder = 14;
constexpr const char* kFramePrefix = "frame_";
// The digits the windows show their numbers with, by their own names.
constexpr int kDigits = 10;
constexpr int kDigitWidth = 28;
constexpr int kDigitHeight = 36;

// The icons of the description; an entry that is not "name kind grade label"
// with a grade of 0 to kGrades and a label of one to three letters or digits
// (or kNoLabel) is left out and named in errors (one line each).
std::vector<Icon> ReadIcons(const std::string& description, std::string* errors);

struct Layout
{
    int width = SampleAtlas::kWidth;
    int height = 0;
    // The digits "0" to "9", the frames of grades 0 to kGrades and the
    // icons in order.
    std::vector<SampleAtlas::Sprite> digits;
    std::vector<SampleAtlas::Sprite> frames;
    std::vector<SampleAtlas::Sprite> icons;

    std::vector<SampleAtlas::Sprite> All() const;
};

// Where every digit, frame and icon lies: the digits along a row at the
// given texel row, the frames and icons in rows of cells below them, the
// height the next power of two that holds them all.
Layout Arrange(const std::vector<Icon>& icons, int top);

// Draws the digits, frames and icons into their rectangles of the texels (RGBA,
// rows of layout.width from the top, layout.height of them); false, and
// nothing drawn, when the label font cannot be read.
bool Draw(const std::vector<Icon>& icons, const Layout& layout, const std::string& fontFile, uint8_t* texels);
} // namespace SampleAtlasIcons
