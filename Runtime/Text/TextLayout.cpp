/*
 * Turns one text into quads, index lists and cursor positions by walking a pen over the
 * characters. Prepare must come first: it sizes the per-character arrays and resets the pen, and
 * the placement steps rely on both. LayOutCharacters passes each position through the markup and
 * then to the space, tab, newline or glyph step. Quads are written at the pen at once and
 * corrected afterwards, since a line's alignment, wrapping and height are known only when it ends;
 * Move shifts quads and cursors together for this. Inside the layout, y grows downward from line
 * to line.
 */
#include "Runtime/Text/TextLayout.h"

#include "Runtime/Fonts/Font.h"
#include "Runtime/foundation/logging/Logging.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace
{
bool IsStyleTag(const MarkupTag& tag, int bits)
{
    return (tag.flags & bits) != 0;
}
} // namespace

// Neither the text nor the output vector is copied, so both must outlive the layout.
TextLayout::TextLayout(const TextLayoutSettings& s, std::vector<TextVertex>& output)
    : m_Output(output), m_Font(s.font), m_Text(s.text), m_Length(s.text != nullptr ? std::max(s.length, 0) : 0),
      m_Color(s.color), m_Alignment(s.alignment), m_Width(s.extents.x), m_Height(s.extents.y),
      m_RichText(s.richText), m_PixelCorrect(s.pixelCorrect), m_FontStyle(s.fontStyle), m_TabSize(s.tabSize),
      m_LineSpacing(s.lineSpacing), m_Scale(s.scale)
{
    const int size = s.fontSize != 0 || m_Font == nullptr ? s.fontSize : m_Font->m_FontSize;
    // Rounded half up: size 13 at scale 1.5 gives 19.5 and so 20. Zero, negative, NaN and results
    // too large for an int become 0.
    const double pixel = std::floor(double(m_Scale) * double(size) + 0.5);
    m_PixelSize = pixel > 0.0 && pixel < double(std::numeric_limits<int>::max()) ? int(pixel) : 0;
}

float TextLayout::R(float v) const
{
    return m_PixelCorrect ? std::floor(v + 0.5f) : v;
}

float TextLayout::LineHeightAt(int pixelSize) const
{
    return R(m_Font->LineSpacingForSize(pixelSize) * m_LineSpacing);
}

bool TextLayout::Prepare()
{
    m_Tags.clear();
    if (m_RichText)
        ParseRichTextMarkup(m_Text, m_Length, m_Tags, m_Scale);

    m_MaterialCount = 1;
    for (MarkupTag& tag : m_Tags)
    {
        if (!IsStyleTag(tag, kMarkupMaterial | kMarkupQuad))
            continue;
        // The number later picks one of the index lists, so it must stay in range. Only opening
        // tags warn, which keeps a pair to one message.
        if (tag.material >= kMaxTextMaterials || tag.material < 0)
        {
            if ((tag.flags & kMarkupClosing) == 0)
            {
                char message[64];
                std::snprintf(message, sizeof(message), "Only %d materials are allowed per TextMesh.",
                              kMaxTextMaterials);
                LogString(message, 0, "", 0, kLogModeWarning);
            }
            tag.material = 0;
        }
        m_MaterialCount = std::max(m_MaterialCount, tag.material + 1);
    }

    // Each character takes four vertices and the closing newline four more. 16382 characters need
    // 65532, which 16 bits can number; 16383 would need 65536, so longer texts are cut.
    m_Count = std::min(m_Length, 4 * m_Length + 4 > 65535 ? kMaxLaidOutCharacters : m_Length);

    if (m_Font != nullptr)
    {
        std::vector<TextFormatChange> changes;
        changes.reserve(m_Tags.size());
        for (const MarkupTag& tag : m_Tags)
        {
            TextFormatChange change;
            change.position = tag.start;
            change.length = tag.length;
            change.color = tag.color.GetWord();
            change.size = tag.size;
            change.material = tag.material;
            change.flags = UInt32(tag.flags & (kMarkupBold | kMarkupItalic | kMarkupColor | kMarkupSize |
                                              kMarkupMaterial));
            change.closing = (tag.flags & kMarkupClosing) != 0;
            changes.push_back(change);
        }
        m_Font->RequestCharacters(m_Text, m_Count, m_PixelSize, m_FontStyle, changes);
    }

    // The base height comes from the smallest size in use; lines with taller content are pushed
    // down later by their excess over it.
    int smallest = m_PixelSize;
    for (const MarkupTag& tag : m_Tags)
    {
        if ((tag.flags & kMarkupSize) == 0 || (tag.flags & kMarkupClosing) != 0)
            continue;
        const double size = tag.size == 0 ? double(m_PixelSize) : std::floor(double(tag.size) * m_Scale);
        smallest = std::min(smallest, size < double(std::numeric_limits<int>::max()) ? int(size) : smallest);
    }
    m_BaseLineHeight = m_Font != nullptr ? LineHeightAt(smallest) : 0.0f;
    m_LineHeight = m_BaseLineHeight;

    m_PenX = m_PenY = m_PenZ = 0.0f;
    m_Formats.assign(1, Format{m_FontStyle, m_Color, m_PixelSize, 0});
    m_Heights.assign(size_t(m_Count) + 1, 0.0f);
    m_Cursors.assign(size_t(m_Count) + 1, Vector2f(0.0f, 0.0f));
    m_Advances.assign(size_t(m_Count) + 1, 0.0f);
    m_LineStarts.clear();
    m_LineHeights.clear();
    m_Output.assign(size_t(m_Count) * 4 + 4, TextVertex{Vector3f(0, 0, 0), m_Color, Vector2f(0, 0)});
    m_Written = 0;
    m_NextTag = 0;
    m_Previous = -1;
    m_FirstLine = true;
    m_WordStart = m_LineStart = m_RunStart = 0;
    m_FirstLineOffset = m_LineWidth = m_WordWidth = m_RunStartX = m_WordX = m_RunWidth = m_Widest = 0.0f;
    return m_BaseLineHeight <= m_Height;
}

void TextLayout::ReserveFirstIndexList(int capacity)
{
    m_Indices[0].reserve(size_t(std::max(capacity, 0)));
}

bool TextLayout::Run(bool stopEarly)
{
    const bool fits = Prepare();
    if (stopEarly && !fits)
        return false;
    return LayOutCharacters();
}

bool TextLayout::LayOutCharacters()
{
    if (m_Font == nullptr)
        return false;
    // Runs one step past the last character, where a newline is assumed, so the last line is
    // aligned, measured and recorded by the same code as the others.
    for (int i = 0; i <= m_Count; ++i)
    {
        // May carry i forward over tags, so the cursor and the character must be taken after it.
        ApplyMarkupAt(i);
        m_Cursors[size_t(i)] = Vector2f(m_PenX, m_PenY);
        const uint16_t c = i < m_Count ? m_Text[i] : uint16_t('\n');
        switch (c)
        {
        case '\t':
            PlaceTab(i);
            break;
        case ' ':
            PlaceSpace(i);
            break;
        case '\n':
            // No room for another line ends the layout. After the closing newline nothing is left
            // to place, so the text counts as whole.
            if (!PlaceNewLine(i))
                return i >= m_Count;
            break;
        default:
            if (!PlaceGlyph(i, c))
                return false;
            break;
        }
    }
    return true;
}

// Puts all four vertices at the pen and adds no indices: nothing is drawn, yet character i keeps
// vertices 4i to 4i+3.
void TextLayout::EmptyQuad(int i)
{
    const Format& top = m_Formats.back();
    const TextVertex v{Vector3f(m_PenX, m_PenY, m_PenZ), top.color, Vector2f(0.0f, 0.0f)};
    TextVertex* quad = &m_Output[size_t(i) * 4];
    quad[0] = quad[1] = quad[2] = quad[3] = v;
    m_Written = std::max(m_Written, 4 * i + 4);
}

void TextLayout::Move(int first, int end, float dx, float dy)
{
    if (dx == 0.0f && dy == 0.0f)
        return;
    end = std::min(end, m_Count + 1);
    for (int j = std::max(first, 0); j < end; ++j)
    {
        TextVertex* quad = &m_Output[size_t(j) * 4];
        for (int k = 0; k < 4; ++k)
        {
            quad[k].position.x += dx;
            quad[k].position.y += dy;
        }
        m_Cursors[size_t(j)].x += dx;
        m_Cursors[size_t(j)].y += dy;
    }
}

// Lines are laid out rightward from x 0. A width of 25 moves left by 12.5 when centred, by 13 with
// pixel rounding, and by 25 when right-aligned.
void TextLayout::AlignLine(int first, int end, float width)
{
    if (m_Alignment == kTextAlignCenter)
        Move(first, end, -R(width * 0.5f), 0.0f);
    else if (m_Alignment == kTextAlignRight)
        Move(first, end, -width, 0.0f);
}

float TextLayout::FirstLineOffset(float height) const
{
    const float own = m_Font->m_LineSpacing;
    if (own == 0.0f)
        return 0.0f;
    return R(m_Font->m_Ascent * (height / own - 1.0f));
}

float TextLayout::MaxHeight(int first, int end) const
{
    float tallest = 0.0f;
    for (int j = std::max(first, 0); j < end && j <= m_Count; ++j)
        tallest = std::max(tallest, m_Heights[size_t(j)]);
    return tallest;
}

// Consumes the tags that start at or before i and leaves i on the first character after them. Tag
// characters get empty quads, so the vertex numbering has no gaps.
void TextLayout::ApplyMarkupAt(int& i)
{
    while (m_NextTag < m_Tags.size() && m_Tags[m_NextTag].start <= i)
    {
        const MarkupTag& tag = m_Tags[m_NextTag++];
        const int first = i;
        i += tag.length;
        if (i > m_Count)
        {
            for (int j = first; j < m_Count; ++j)
            {
                EmptyQuad(j);
                m_Cursors[size_t(j)] = Vector2f(m_PenX, m_PenY);
                m_Heights[size_t(j)] = m_LineHeight;
            }
            i = m_Count;
            m_Heights[size_t(i)] = m_LineHeight;
            return;
        }
        for (int j = first; j < i; ++j)
        {
            EmptyQuad(j);
            m_Cursors[size_t(j)] = Vector2f(m_PenX, m_PenY);
            m_Heights[size_t(j)] = m_LineHeight;
        }
        if ((tag.flags & kMarkupClosing) != 0)
        {
            // The base format at the bottom is never popped, so back() stays valid with more
            // closing than opening tags.
            if (m_Formats.size() > 1)
                m_Formats.pop_back();
            continue;
        }
        Format format = m_Formats.back();
        if (tag.flags & kMarkupBold)
            format.style |= kFontStyleBold;
        if (tag.flags & kMarkupItalic)
            format.style |= kFontStyleItalic;
        if (tag.flags & kMarkupColor)
            format.color = tag.color;
        if (tag.flags & kMarkupSize)
            format.pixelSize = tag.size;
        if (tag.flags & kMarkupMaterial)
            format.material = tag.material;
        m_Formats.push_back(format);

        // The quad goes to the tag's last character, i - 1; at i == 0 there is no such character.
        if ((tag.flags & kMarkupQuad) == 0 || i == 0)
            continue;
        const Format& top = m_Formats.back();
        const int ownSize = m_Font->m_FontSize;
        const int topSize = top.pixelSize != 0 ? top.pixelSize : ownSize;
        float h = m_Font->m_Ascent;
        // The ascent is scaled to the current size: 12 at font size 16 becomes 24 at size 32. The
        // width then follows from the tag's width to height ratio.
        if (ownSize != 0)
            h = m_Font->m_Ascent * float(topSize) / float(ownSize);
        const float w = tag.height != 0.0f ? h * (tag.width / tag.height) : 0.0f;
        const float ascent = m_Font->m_Ascent;
        TextVertex* quad = &m_Output[size_t(i - 1) * 4];
        quad[0] = {Vector3f(m_PenX, ascent + m_PenY - h, m_PenZ), top.color, Vector2f(tag.x, tag.y + tag.height)};
        quad[1] = {Vector3f(m_PenX + w, ascent + m_PenY - h, m_PenZ), top.color,
                   Vector2f(tag.x + tag.width, tag.y + tag.height)};
        quad[2] = {Vector3f(m_PenX + w, ascent + m_PenY, m_PenZ), top.color, Vector2f(tag.x + tag.width, tag.y)};
        quad[3] = {Vector3f(m_PenX, ascent + m_PenY, m_PenZ), top.color, Vector2f(tag.x, tag.y)};
        const int n = 4 * i;
        std::vector<uint16_t>& list = m_Indices[top.material];
        for (int k : {n - 3, n - 2, n - 4, n - 2, n - 1, n - 4})
            list.push_back(uint16_t(k));
        m_PenX += R(w);
        m_LineWidth = m_PenX;
        m_LineHeight = std::max(m_LineHeight, w);
    }
    m_Heights[size_t(i)] = LineHeightAt(m_Formats.back().pixelSize);
}

// The width goes into m_RunWidth and not into m_LineWidth; the next glyph adds it. Spaces before a
// newline therefore do not count when the line is aligned.
void TextLayout::PlaceSpace(int i)
{
    EmptyQuad(i);
    const Format& top = m_Formats.back();
    const float a = R(m_Font->GetAdvance(' ', top.pixelSize, unsigned(top.style)));
    m_Advances[size_t(i)] = a;
    if (m_RunWidth == 0.0f)
    {
        m_RunStartX = m_PenX;
        m_RunStart = i;
    }
    m_RunWidth += a;
    m_WordStart = i + 1;
    m_WordWidth = 0.0f;
    m_PenX += a;
    m_WordX = m_PenX;
}

void TextLayout::PlaceTab(int i)
{
    if (m_RunWidth == 0.0f)
    {
        m_RunStartX = m_PenX;
        m_RunStart = i;
    }
    m_RunWidth = 0.0f;
    // A tab size of 0 or less has no stops: the tab does not move the pen.
    const float tab = float(m_TabSize);
    // The next stop strictly to the right: with a tab size of 16 the pen goes from 20 to 32, and
    // from 32 to 48.
    const float stop = tab > 0.0f ? tab * (std::floor(m_PenX / tab) + 1.0f) : m_PenX;
    // The stop lies beyond the wrap width: the line ends at the tab, and the next one starts one
    // tab in.
    if (m_Width > 0.0f && m_Width < stop)
    {
        EmptyQuad(i);
        m_Advances[size_t(i)] = 0.0f;
        AlignLine(m_LineStart, i, m_LineWidth);
        m_LineStarts.push_back(m_LineStart);
        m_LineHeights.push_back(m_LineHeight);
        m_LineHeight = m_BaseLineHeight;
        m_PenY += m_BaseLineHeight;
        m_LineWidth = m_PenX = std::max(tab, 0.0f);
        m_LineStart = m_WordStart = m_RunStart = i + 1;
        m_WordX = m_PenX;
        m_Widest = std::max(m_Widest, m_LineWidth);
        return;
    }
    m_PenX = m_LineWidth = stop;
    EmptyQuad(i);
    m_WordStart = i + 1;
    m_WordWidth = 0.0f;
    m_WordX = m_PenX;
}

bool TextLayout::PlaceNewLine(int i)
{
    EmptyQuad(i);
    m_Advances[size_t(i)] = 0.0f;
    AlignLine(m_LineStart, i + 1, m_LineWidth);
    float h = 0.0f;
    // The first line of a dynamic font moves by a share of its ascent. The shift is kept so that
    // the height checks and GetTextRect can take it out again.
    if (m_FirstLine && m_Font->IsDynamic())
    {
        const float offset = FirstLineOffset(m_LineHeight);
        m_FirstLineOffset = offset;
        Move(m_LineStart, i + 1, 0.0f, offset);
        m_FirstLine = false;
        h = m_BaseLineHeight + offset;
    }
    else
    {
        if (m_LineHeight > m_BaseLineHeight)
            Move(m_LineStart, i + 1, 0.0f, m_LineHeight - m_BaseLineHeight);
        h = m_LineHeight;
        // With a dynamic font, a later line no taller than the base takes the height of the
        // newline's own format.
        if (!m_FirstLine && h == m_BaseLineHeight)
            h = m_Heights[size_t(i)];
    }
    m_PenY += h;
    m_LineStarts.push_back(m_LineStart);
    m_LineHeights.push_back(h);
    m_LineHeight = m_BaseLineHeight;
    m_Widest = std::max(m_Widest, m_LineWidth);
    // With a base height of 10, a height of 35 and no offset, the pen is at 30 after three lines;
    // a fourth would reach 40, so the layout stops.
    if (m_PenY + m_BaseLineHeight - m_FirstLineOffset > m_Height)
        return false;
    m_PenX = m_LineWidth = m_RunWidth = 0.0f;
    m_WordX = 0.0f;
    m_WordStart = m_LineStart = m_RunStart = i + 1;
    return true;
}

// The last index of each quad is its lowest vertex, so that one entry tells whether the quad
// belongs to first or later.
void TextLayout::DropFrom(int first)
{
    const int firstVertex = 4 * first;
    for (std::vector<uint16_t>& list : m_Indices)
    {
        // Quads are appended in character order: the word's are at the end.
        while (list.size() >= 6 && list[list.size() - 1] >= firstVertex)
            list.resize(list.size() - 6);
    }
    m_Written = std::min(m_Written, firstVertex);
}

// The quad, cursor and advance are written before the wrap test, because a wrap moves the whole
// word, this glyph included.
bool TextLayout::PlaceGlyph(int i, uint16_t c)
{
    const Format& top = m_Formats.back();
    Rectf vert, uv;
    bool flipped = false;
    m_Font->LookupCharacter(c, top.pixelSize, unsigned(top.style), vert, uv, flipped);
    const float a = R(m_Font->GetAdvance(c, top.pixelSize, unsigned(top.style)));
    vert = Rectf(R(vert.x), R(vert.y), R(vert.width), R(vert.height));
    m_Advances[size_t(i)] = a;

    if (!m_Font->m_KerningValues.empty() && m_Previous >= 0)
    {
        const auto pair = m_Font->m_KerningValues.find({UInt16(m_Previous), UInt16(c)});
        if (pair != m_Font->m_KerningValues.end())
        {
            // Pairs are stored for the font's own size: -1.5 at size 16 becomes -3 at pixel size
            // 32.
            float k = pair->second;
            if (m_PixelSize != 0 && m_Font->m_FontSize != 0)
                k *= float(m_PixelSize) / float(m_Font->m_FontSize);
            m_PenX += R(k);
        }
    }

    const float left = vert.x + m_PenX, right = vert.x + vert.width + m_PenX;
    const float upper = m_PenY - vert.y, lower = m_PenY - (vert.y + vert.height);
    const float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
    TextVertex* quad = &m_Output[size_t(i) * 4];
    quad[0] = {Vector3f(left, upper, m_PenZ), top.color, flipped ? Vector2f(u1, v0) : Vector2f(u0, v1)};
    quad[1] = {Vector3f(right, upper, m_PenZ), top.color, Vector2f(u1, v1)};
    quad[2] = {Vector3f(right, lower, m_PenZ), top.color, flipped ? Vector2f(u0, v1) : Vector2f(u1, v0)};
    quad[3] = {Vector3f(left, lower, m_PenZ), top.color, Vector2f(u0, v0)};
    m_Written = std::max(m_Written, 4 * i + 4);
    const int n = 4 * i;
    std::vector<uint16_t>& list = m_Indices[top.material];
    for (int k : {n + 1, n + 2, n, n + 2, n + 3, n})
        list.push_back(uint16_t(k));

    m_LineHeight = std::max(m_LineHeight, m_Heights[size_t(i)]);

    // A glyph that is alone on its line has nothing to break from.
    if (m_Width > 0.0f && m_Width < m_PenX + a && i > m_LineStart)
    {
        // A single word fills the line so far, so it is split before this glyph.
        if (m_WordStart == m_LineStart)
        {
            m_WordStart = i;
            m_WordWidth = 0.0f;
            m_RunStartX = m_PenX;
            m_WordX = m_PenX;
        }
        // The height of what stays on the line, without the word that moves on.
        const float t = MaxHeight(m_LineStart, m_WordStart);
        if (m_FirstLine && m_Font->IsDynamic())
        {
            const float offset = FirstLineOffset(t);
            m_FirstLineOffset = offset;
            Move(m_LineStart, i + 1, 0.0f, offset);
            m_PenY += offset;
            m_FirstLine = false;
        }
        else if (t > m_BaseLineHeight)
        {
            Move(m_LineStart, i + 1, 0.0f, t - m_BaseLineHeight);
            m_PenY += t - m_BaseLineHeight;
        }
        const float n2 = MaxHeight(m_WordStart, i + 1);
        m_LineHeight = n2;
        m_LineStarts.push_back(m_LineStart);
        m_LineHeights.push_back(n2);
        AlignLine(m_LineStart, m_WordStart, m_RunStartX);
        m_Widest = std::max(m_Widest, m_WordX);
        m_PenY += n2;
        if (m_PenY + n2 - m_FirstLineOffset > m_Height)
        {
            DropFrom(m_WordStart);
            return false;
        }
        // At width 100, a word that began at 60 and would reach 105 moves left by 60 and down one
        // line.
        Move(m_WordStart, i + 1, -m_WordX, n2);
        m_PenX -= m_WordX;
        m_LineWidth = m_WordWidth;
        m_LineStart = m_RunStart = m_WordStart;
        m_WordX = 0.0f;
        m_RunWidth = 0.0f;
    }

    m_WordWidth += a;
    m_PenX += a;
    // The spaces before this glyph count now. A wrap has cleared m_RunWidth, so those left on the
    // old line are not carried over.
    m_LineWidth += a + m_RunWidth;
    m_RunWidth = 0.0f;
    m_Previous = c;
    return true;
}

// AlignLine moved the lines about the origin, so the rectangle starts at minus half the widest
// line when centred and at minus all of it when right-aligned.
Rectf TextLayout::GetTextRect() const
{
    const float height = m_PenY - m_FirstLineOffset;
    switch (m_Alignment)
    {
    case kTextAlignCenter:
        if (m_PixelCorrect)
            return Rectf(-std::floor(m_Widest * 0.5f + 0.5f), 0.0f, std::floor(m_Widest + 0.5f), height);
        return Rectf(-(m_Widest * 0.5f), 0.0f, m_Widest, height);
    case kTextAlignRight: {
        const float w = R(m_Widest);
        return Rectf(-w, 0.0f, std::fabs(w), height);
    }
    default:
        return Rectf(0.0f, 0.0f, R(m_Widest), height);
    }
}

Vector3f GetTextAnchorOffset(const Vector2f& extents, float verticalSlack, int anchor, const Vector2f& pivot,
                             bool round)
{
    const auto rounded = [round](float v) { return round ? std::floor(v + 0.5f) : v; };
    float x = 0.0f, y = 0.0f;
    if (anchor >= 0 && anchor <= 8)
    {
        const int column = anchor % 3, row = anchor / 3;
        x = column == 0 ? 0.0f : column == 1 ? rounded(extents.x * 0.5f) : rounded(extents.x);
        y = row == 0 ? 0.0f : row == 1 ? rounded(verticalSlack * 0.5f) : rounded(verticalSlack);
    }
    x -= extents.x * pivot.x;
    // The pivot's y counts from the bottom while y here runs down. Extents 200 by 50, slack 20,
    // anchor 4 and pivot (0.5, 0.5) give (100 - 100, 10 - 25) = (0, -15).
    y -= extents.y * (1.0f - pivot.y);
    return Vector3f(x, y, 0.0f);
}
