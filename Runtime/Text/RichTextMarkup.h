#pragma once

#include "Runtime/Utilities/UTF8ToUTF16.h"
#include "Runtime/foundation/math/ColorRGBA32.h"

#include <vector>

// Bits of MarkupTag::flags.
enum MarkupFlags : int
{
    kMarkupBold = 0x1,
    kMarkupItalic = 0x2,
    kMarkupColor = 0x4,
    kMarkupSize = 0x8,
    kMarkupMaterial = 0x10,
    kMarkupQuad = 0x20,
    kMarkupClosing = 0x8000,
};

// One tag of a text's inline markup, in text order. The text itself keeps
// its tags; layout skips their characters. A quad tag is followed by its own
// closing record of length 0.
struct MarkupTag
{
    // Index of the '<'.
    int start = 0;
    // Code units from '<' to '>' inclusive.
    int length = 0;
    ColorRGBA32 color{255, 255, 255, 255};
    int size = 0;
    int material = 0;
    // A quad's image rect in texture coordinates.
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
    int flags = 0;
};

// Fills tags with the markup of the text. Sizes are multiplied by scale and
// rounded. Markup that does not nest leaves the list empty: the whole text
// is then shown as it stands. Malformed markup never fails.
void ParseRichTextMarkup(const UTF16* text, int length, std::vector<MarkupTag>& tags, float scale);

// The colour of a tag's value: #rgb, #rgba, #rrggbb, #rrggbbaa or one of the
// named colours (case-insensitive); white for anything else.
ColorRGBA32 ParseMarkupColor(const char* value, int length);
