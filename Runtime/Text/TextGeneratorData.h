#pragma once

#include "Runtime/Text/TextLayout.h"
#include "Runtime/foundation/math/ColorRGBA32.h"
#include "Runtime/foundation/math/Vector2f.h"

#include <cstdint>
#include <vector>

// One character of a populated text generator: its cursor position and
// advance (the scripts' UICharInfo).
struct TextCharacterInfo
{
    Vector2f cursorPosition;
    float advance;
};
static_assert(sizeof(TextCharacterInfo) == 12, "the scripts read 12-byte character records");

// One line of a populated text generator: its first character and height (the scripts' UILineInfo).
struct TextLineInfo
{
    int32_t startCharIdx;
    int32_t height;
};
static_assert(sizeof(TextLineInfo) == 8, "the scripts read 8-byte line records");

// How PopulateTextGenerator sizes the text.
enum TextFitMode
{
    // The given size, in the given extents.
    kTextFitNone = 0,
    // The given size, unbounded; the extents become the text's.
    kTextFitExtents = 1,
    // Smaller until it fits.
    kTextFitShrink = 2,
    // Larger while it fits.
    kTextFitGrow = 3,
    // Whichever of the two finds the largest size that fits.
    kTextFitBest = 4,
};

// What lies behind one script text generator: its vertices, characters and
// lines from the last populate, and whether that populate produced output.
struct TextGeneratorData
{
    std::vector<TextVertex> vertices;
    std::vector<TextCharacterInfo> characters;
    std::vector<TextLineInfo> lines;
    bool populated = false;
    Vector2f extents{0.0f, 0.0f};
    int vertexCount = 0;
};

// Lays the text out into the data with the anchor and pivot inside the
// extents, sizing it by the fit mode; y grows upward in the output. Modes 2 to
// 4 need a dynamic font and act as 0 otherwise. Sizes never grow past the
// largest glyph size the fonts render.
void PopulateTextGenerator(TextGeneratorData& data, const UTF16* text, int length, Font* font, ColorRGBA32 color,
                           int fontSize, int fontStyle, bool richText, int fitMode, int anchor, Vector2f& extents,
                           const Vector2f& pivot);
