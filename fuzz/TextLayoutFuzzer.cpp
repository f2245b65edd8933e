// Hostile text through the markup parser and the layout engine: the first
// byte picks rich text, pixel correction, alignment and wrapping, the second
// the font size and scale, the rest is UTF-16 text (little-endian pairs).
// Tags must lie inside the text and nest; the layout must cap the text,
// write only the vertices it owns, and index only vertices it wrote.
#include "Runtime/Fonts/Font.h"
#include "Runtime/Text/RichTextMarkup.h"
#include "Runtime/Text/TextLayout.h"
#include "Runtime/objects/Object.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace
{
// Aborts instead of using assert, so a broken rule stops the fuzzer in builds with NDEBUG as well.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// Called once, through the static in the entry point, so the class registration is not repeated
// for each input.
Font* MakeFont()
{
    InitializeObjectRegistry();
    Font::ClassRegistrationStub();
    Object::RegisterAllClasses();
    auto* font = static_cast<Font*>(Object::Produce(Font::kClassID, 0, kMemFont, ObjectCreationMode::CreateDefault));
    font->Reset();
    font->m_FontSize = 16;
    font->m_LineSpacing = 20.0f;
    font->m_Ascent = 16.0f;
    // Only 32 to 126 get an entry, so other UTF-16 units test the missing-character path. For 'A'
    // (65), 65 % 7 = 2 gives the sizes 6 and 7.
    for (UInt32 c = 32; c < 127; ++c)
        font->AddCharacterEntry(Rectf(0, 0, 1, 1), Rectf(0, 0, float(c % 7 + 4), -16), float(c % 7 + 5), c, c % 3 == 0,
                                0, 0);
    font->m_KerningValues[{UInt16('A'), UInt16('V')}] = -3.0f;
    font->m_KerningValues[{UInt16('a'), UInt16('a')}] = 2.0f;
    return font;
}

void CheckTags(const std::vector<MarkupTag>& tags, int length)
{
    std::vector<int> open;
    for (const MarkupTag& tag : tags)
    {
        Check(tag.start >= 0 && tag.length >= 0 && tag.start + tag.length <= length);
        if ((tag.flags & kMarkupClosing) == 0)
        {
            open.push_back(tag.flags);
            continue;
        }
        // A closing tag must match the innermost open one, so bold, italic, close bold fails here.
        // The empty test comes first because back() on an empty vector is undefined.
        Check(!open.empty() && open.back() == (tag.flags & ~kMarkupClosing));
        open.pop_back();
    }
    Check(open.empty());
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Font* font = MakeFont();
    // Both option bytes are needed, and size - 2 below would wrap around for a smaller size.
    if (size < 2)
        return 0;
    const uint8_t options = data[0];
    const uint8_t sizing = data[1];
    // An odd last byte is dropped: size 7 gives two units, read from bytes 2 to 5.
    std::vector<UTF16> text((size - 2) / 2);
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = UTF16(data[2 + 2 * i] | (data[3 + 2 * i] << 8));
    const int length = int(text.size());

    const float scales[4] = {1.0f, 0.5f, 3.0f, 0.01f};
    const float scale = scales[sizing & 3];
    std::vector<MarkupTag> tags;
    ParseRichTextMarkup(text.data(), length, tags, scale);
    CheckTags(tags, length);

    TextLayoutSettings settings;
    settings.text = text.data();
    settings.length = length;
    settings.font = font;
    settings.richText = (options & 1) != 0;
    settings.pixelCorrect = (options & 2) != 0;
    // The shift keeps all six upper bits, so alignment is tied to the wrap and height choices:
    // 0x14 gives 5 % 3 = 2 and the wrap width 37.
    settings.alignment = (options >> 2) % 3;
    const float wraps[4] = {0.0f, 37.0f, 1.0f, 400.0f};
    const float heights[4] = {std::numeric_limits<float>::max(), 25.0f, 100.0f, 0.0f};
    settings.extents = Vector2f(wraps[(options >> 4) & 3], heights[(options >> 6) & 3]);
    // Ranges from 0 to 189 and shares bits with the style and tab size: 0x14 gives 5 * 3 = 15 and
    // a tab size of 0.
    settings.fontSize = (sizing >> 2) % 4 == 0 ? 0 : (sizing >> 2) * 3;
    settings.fontStyle = (sizing >> 6) & 3;
    settings.tabSize = (sizing & 0x10) != 0 ? 0 : 16;
    settings.scale = scale;
    std::vector<TextVertex> vertices;
    TextLayout layout(settings, vertices);
    // Bit 6 is also the low bit of the height choice, so true comes only with the heights 25 and
    // 0.
    layout.Run((options & 0x40) != 0);

    const int count = layout.GetCharacterCount();
    Check(count >= 0 && count <= kMaxLaidOutCharacters && count <= length);
    Check(layout.GetMaterialCount() >= 1 && layout.GetMaterialCount() <= kMaxTextMaterials);
    const int written = layout.GetWrittenVertexCount();
    // Four vertices for each character, with room for one more quad.
    Check(written <= 4 * count + 4 && written <= int(vertices.size()));
    for (int m = 0; m < kMaxTextMaterials; ++m)
    {
        const std::vector<uint16_t>& indices = layout.GetIndices(m);
        Check(indices.size() % 6 == 0);
        Check(m < layout.GetMaterialCount() || indices.empty());
        for (uint16_t index : indices)
            Check(index < written);
    }
    Check(layout.GetLineStarts().size() == layout.GetLineHeights().size());
    for (int start : layout.GetLineStarts())
        Check(start >= 0 && start <= count + 1);
    return 0;
}
