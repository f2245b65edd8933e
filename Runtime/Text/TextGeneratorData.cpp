/*
 * Lays out a text, searching for a font size if the fit mode asks for it, and stores the vertices,
 * cursors and lines in a TextGeneratorData. PopulateTextGenerator builds the settings and picks a
 * size by repeated calls to Sizing::Layout; Output then moves the chosen run to its anchor and
 * flips y. All runs share data.vertices, so the run handed to Output has to be the last one laid
 * out.
 */
#include "Runtime/Text/TextGeneratorData.h"

#include "Runtime/Fonts/Font.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
// The results of one layout run that the output reads.
struct Run
{
    // The size search takes this to mean that the text fits.
    bool complete = false;
    int written = 0;
    Rectf rect{0, 0, 0, 0};
    float lineHeight = 0.0f;
    std::vector<Vector2f> cursors;
    std::vector<float> advances;
    std::vector<int> lineStarts;
    std::vector<float> lineHeights;
};

struct Sizing
{
    TextGeneratorData& data;
    TextLayoutSettings settings;
    int baseSize;

    Run Layout(int size, bool stopEarly) const
    {
        TextLayoutSettings s = settings;
        s.fontSize = baseSize;
        // The font size stays at the base and the tried size becomes a scale: 25 on a base of 20
        // gives 1.25. The base must be above 0.
        s.scale = float(size) / float(baseSize);
        TextLayout layout(s, data.vertices);
        Run run;
        run.complete = layout.Run(stopEarly);
        run.written = layout.GetWrittenVertexCount();
        run.rect = layout.GetTextRect();
        run.lineHeight = layout.GetCurrentLineHeight();
        run.cursors = layout.GetCursorPositions();
        run.advances = layout.GetAdvances();
        run.lineStarts = layout.GetLineStarts();
        run.lineHeights = layout.GetLineHeights();
        return run;
    }
};

float Rounded(float v)
{
    return std::floor(v + 0.5f);
}

void Output(TextGeneratorData& data, const Run& run, int fitMode, int anchor, Vector2f& extents,
            const Vector2f& pivot)
{
    // A box shorter than one line drops anchors 3 to 8 to the first three with the same alignment:
    // 7 becomes 1.
    if (extents.y < run.lineHeight && anchor >= 3 && anchor <= 8)
        anchor %= 3;
    // Has to come before the slack and offset, which use the new extents. The caller receives them
    // too, through the reference.
    if (fitMode == kTextFitExtents)
        extents = Vector2f(Rounded(run.rect.width), Rounded(run.rect.height));
    data.extents = extents;
    // Height left over in the box, 0 when the text overflows it.
    const float slack = std::max(extents.y - run.rect.height, 0.0f);
    const Vector3f offset = GetTextAnchorOffset(extents, slack, anchor, pivot, false);

    data.vertices.resize(size_t(run.written));
    for (TextVertex& v : data.vertices)
    {
        v.position.x += offset.x;
        // Layout y and the offset are added first and then negated: 10 with an offset of 5 becomes
        // -15.
        v.position.y = -(v.position.y + offset.y);
    }
    data.characters.resize(run.cursors.size());
    for (size_t i = 0; i < run.cursors.size(); ++i)
    {
        data.characters[i].cursorPosition =
            Vector2f(run.cursors[i].x + offset.x, -(run.cursors[i].y + offset.y));
        data.characters[i].advance = i < run.advances.size() ? run.advances[i] : 0.0f;
    }
    data.lines.resize(run.lineStarts.size());
    for (size_t i = 0; i < run.lineStarts.size(); ++i)
    {
        const float h = run.lineHeights[i];
        data.lines[i].startCharIdx = run.lineStarts[i];
        // Converting a non-finite or too large float to int32_t would be undefined, so such
        // heights become 0; others lose their fraction.
        data.lines[i].height = std::isfinite(h) && std::fabs(h) < 2.0e9f ? int32_t(h) : 0;
    }
    data.vertexCount = run.written;
    data.populated = true;
}
} // namespace

void PopulateTextGenerator(TextGeneratorData& data, const UTF16* text, int length, Font* font, ColorRGBA32 color,
                           int fontSize, int fontStyle, bool richText, int fitMode, int anchor, Vector2f& extents,
                           const Vector2f& pivot)
{
    // Stays false on each early return, such as a missing font or no size that fits.
    data.populated = false;
    if (font == nullptr)
        return;
    TextLayoutSettings settings;
    settings.text = text;
    settings.length = length;
    settings.font = font;
    settings.color = color;
    settings.fontStyle = fontStyle;
    settings.richText = richText;
    settings.alignment = anchor >= 0 ? anchor % 3 : 0;
    settings.lineSpacing = 1.0f;
    settings.tabSize = 4;
    settings.pixelCorrect = false;
    const float largest = std::numeric_limits<float>::max();
    // Here the text is laid out with practically no bounds, and Output sets the extents from what
    // was measured.
    settings.extents = fitMode == kTextFitExtents ? Vector2f(largest, largest) : extents;

    const int baseSize = fontSize != 0 ? fontSize : font->m_FontSize;
    // Sizing steps by whole pixels from a size: without one (or on a static font) the text gets one run.
    if (fitMode >= kTextFitShrink && (!font->IsDynamic() || baseSize <= 0))
        fitMode = kTextFitNone;
    // Without a positive base no scale can be computed, so this run bypasses Sizing.
    if (baseSize <= 0)
    {
        settings.fontSize = fontSize;
        settings.scale = 1.0f;
        TextLayout layout(settings, data.vertices);
        layout.Run(false);
        Run run;
        run.written = layout.GetWrittenVertexCount();
        run.rect = layout.GetTextRect();
        run.lineHeight = layout.GetCurrentLineHeight();
        run.cursors = layout.GetCursorPositions();
        run.advances = layout.GetAdvances();
        run.lineStarts = layout.GetLineStarts();
        run.lineHeights = layout.GetLineHeights();
        Output(data, run, fitMode, anchor, extents, pivot);
        return;
    }

    const Sizing sizing{data, settings, baseSize};
    // Larger sizes stop at the largest the glyph renderer draws: a text that
    // fits at every size would otherwise grow without end.
    const auto grow = [&](int size) {
        for (;; ++size)
        {
            if (size > kMaxGlyphPixelSize)
                return sizing.Layout(size - 1, true);
            Run run = sizing.Layout(size, true);
            // The failed run has overwritten the shared vertices, so the last size that fitted is
            // laid out again: if 24 fits and 25 doesn't, 24 runs twice.
            if (!run.complete)
                return size - 1 > 0 ? sizing.Layout(size - 1, true) : run;
        }
    };
    // Tries sizes down to 1. When none fits, it returns false and leaves out untouched.
    const auto shrink = [&](int size, Run& out) {
        for (; size > 0; --size)
        {
            Run run = sizing.Layout(size, true);
            if (run.complete)
            {
                out = std::move(run);
                return true;
            }
        }
        return false;
    };

    Run result;
    switch (fitMode)
    {
    case kTextFitShrink:
        if (!shrink(baseSize, result))
            return;
        break;
    case kTextFitGrow: {
        // Not stopped early, because if the text doesn't fit, this very run is the output. In the
        // best-fit case below, a run that doesn't fit is only a test and gets replaced.
        result = sizing.Layout(baseSize, false);
        if (result.complete)
            result = grow(baseSize + 1);
        break;
    }
    case kTextFitBest: {
        result = sizing.Layout(baseSize, true);
        if (result.complete)
            result = grow(baseSize + 1);
        else if (!shrink(baseSize - 1, result))
            return;
        break;
    }
    default:
        result = sizing.Layout(baseSize, false);
        break;
    }
    Output(data, result, fitMode, anchor, extents, pivot);
}
