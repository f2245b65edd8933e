using System.Text;
using NexilEngine;

// Text layout with the font: printing a string into quads, measuring it,
// wrapping it into a box, finding the tail that fits a width and aligning
// printed lines. All arithmetic is in whole pixels of the font until the
// final scale; the quads are in units of the line size (x and y divided by
// lineSize), y up, the pen starting at 0 and moving down one line height per
// line. Each operation runs on the end of the substitute chain, except
// AlignLine and BreakLine.
public partial class UIBitmapFont
{
    public const string NoGlyphsError = "The font has no glyphs to print with";

    // A width or height of 0, and any larger than this many lines, is no limit.
    public const float UnlimitedLines = 100000f;
    private const int kUnlimitedLineCount = 999999;

    // A glyph of a packed texture: the print colour keeps this share, and the
    // glyph's channel gets the rest on top, so a shader can tell it apart.
    private const float kPackedColorShare = 0.49f;
    private const float kPackedChannelMark = 0.51f;

    private const char kNewline = '\n';
    private const char kSpace = ' ';
    private const int kFirstPrintable = 32;

    private static readonly Color32 s_White = new Color32(255, 255, 255, 255);

    // Appends the text's quads to the lists: four vertices (z 0), texture
    // coordinates and colours each. With codes interpreted, colour codes
    // recolour what follows and are not drawn, and symbols (unless the mode is
    // Off) are drawn as their sprites. Lines other than Left are aligned
    // within lineWidth pixels.
    public void WriteGlyphQuads(string text, Color32 color, UIList<Vector3> vertices, UIList<Vector2> uvs,
                                UIList<Color32> colors, bool interpretCodes, UISymbolMode symbolMode,
                                UITextAlignment alignment, int lineWidth, bool premultiply)
    {
        UIBitmapFont at = target;
        if (!ReferenceEquals(at, this))
        {
            at.WriteGlyphQuads(text, color, vertices, uvs, colors, interpretCodes, symbolMode, alignment, lineWidth,
                               premultiply);
            return;
        }
        if (text == null)
            return;
        if (!hasGlyphs)
        {
            Debug.LogError(NoGlyphsError, this);
            return;
        }
        Font dynamic = m_DynamicFont;
        bool isDynamic = dynamic != null;
        if (isDynamic)
            dynamic.RequestCharactersInTexture(text, m_DynamicSize);

        UIList<Color> stack = m_ColorStack;
        stack.Clear();
        stack.Add(color);
        Color32 printColor = color;

        int size = lineSize;
        float scale = size > 0 ? 1f / size : 1f;
        int lineStart = vertices.count;
        int x = 0;
        int y = 0;
        int prev = 0;
        int lineHeight = size + m_SpacingY;
        int spacing = m_SpacingX;

        Rect rect = textureRect;
        float invX = rect.width / textureWidth;
        float invY = rect.height / textureHeight;
        float rectTop = rect.y + rect.height;
        bool useSymbols = interpretCodes && symbolMode != UISymbolMode.Off && m_Symbols.Count > 0 && sprite != null;
        UIBitmapFontData data = m_FontData;
        int dynamicSizeUsed = m_DynamicSize;
        int dynamicStyleUsed = m_DynamicStyle;
        float baseline = m_DynamicBaseline;

        int textLength = text.Length;
        for (int i = 0; i < textLength; ++i)
        {
            char ch = text[i];
            if (ch == kNewline)
            {
                if (alignment != UITextAlignment.Left)
                {
                    AlignLine(vertices, lineStart, alignment, x, lineWidth);
                    lineStart = vertices.count;
                }
                x = 0;
                y += lineHeight;
                prev = 0;
                continue;
            }
            if (ch < kFirstPrintable)
            {
                prev = 0;
                continue;
            }
            if (interpretCodes && ch == '[')
            {
                int consumed = UITools.ParseColorSymbol(text, i, stack, premultiply);
                if (consumed > 0)
                {
                    printColor = stack[stack.count - 1];
                    i += consumed - 1;
                    continue;
                }
            }

            if (isDynamic)
            {
                if (!dynamic.GetCharacterInfo(ch, out s_GlyphInfo, dynamicSizeUsed, dynamicStyleUsed))
                    continue;
                Rect vert = s_GlyphInfo.vert;
                Rect uv = s_GlyphInfo.uv;
                float left = scale * (x + vert.x);
                float top = -scale * ((y - (vert.height + vert.y)) + baseline);
                float right = left + scale * vert.width;
                float bottom = top - scale * vert.height;
                x += spacing + (int)s_GlyphInfo.width;
                vertices.Add(new Vector3(right, top, 0f));
                vertices.Add(new Vector3(left, top, 0f));
                vertices.Add(new Vector3(left, bottom, 0f));
                vertices.Add(new Vector3(right, bottom, 0f));
                float u0x = uv.x;
                float u0y = uv.y;
                float u1x = uv.x + uv.width;
                float u1y = uv.y + uv.height;
                if (s_GlyphInfo.flipped)
                {
                    uvs.Add(new Vector2(u0x, u1y));
                    uvs.Add(new Vector2(u0x, u0y));
                    uvs.Add(new Vector2(u1x, u0y));
                    uvs.Add(new Vector2(u1x, u1y));
                }
                else
                {
                    uvs.Add(new Vector2(u1x, u0y));
                    uvs.Add(new Vector2(u0x, u0y));
                    uvs.Add(new Vector2(u0x, u1y));
                    uvs.Add(new Vector2(u1x, u1y));
                }
                AddColors(colors, printColor);
                continue;
            }

            UIBitmapSymbol symbol = useSymbols ? FindSymbolAt(text, i, textLength) : null;
            if (symbol == null)
            {
                UIGlyph glyph = data.FindGlyph(ch);
                if (glyph == null)
                    continue;
                if (prev != 0)
                    x += glyph.KerningAfter(prev);
                if (ch == kSpace)
                {
                    x += spacing + glyph.advance;
                    prev = kSpace;
                    continue;
                }
                float left = scale * (x + glyph.offsetX);
                float top = -scale * (y + glyph.offsetY);
                float right = left + scale * glyph.width;
                float bottom = top - scale * glyph.height;
                float uLeft = rect.x + invX * glyph.x;
                float vTop = rectTop - invY * glyph.y;
                float uRight = uLeft + invX * glyph.width;
                float vBottom = vTop - invY * glyph.height;
                x += spacing + glyph.advance;
                prev = ch;
                AddQuad(vertices, uvs, left, top, right, bottom, uLeft, vTop, uRight, vBottom);
                int channel = glyph.channel;
                if (channel == 0 || channel == 15)
                    AddColors(colors, printColor);
                else
                    AddColors(colors, PackedColor(printColor, channel));
            }
            else
            {
                float left = scale * (x + symbol.offsetX);
                float top = -scale * (y + symbol.offsetY);
                float right = left + scale * symbol.width;
                float bottom = top - scale * symbol.height;
                Rect r = symbol.uvRect;
                x += spacing + symbol.advance;
                i += symbol.length - 1;
                prev = 0;
                AddQuad(vertices, uvs, left, top, right, bottom, r.x, r.y + r.height, r.x + r.width, r.y);
                if (symbolMode == UISymbolMode.Tinted)
                {
                    AddColors(colors, printColor);
                }
                else
                {
                    Color32 white = s_White;
                    white.a = printColor.a;
                    AddColors(colors, white);
                }
            }
        }
        if (alignment != UITextAlignment.Left && lineStart < vertices.count)
            AlignLine(vertices, lineStart, alignment, x, lineWidth);
    }

    // Corners top-right, bottom-right, bottom-left, top-left.
    private static void AddQuad(UIList<Vector3> vertices, UIList<Vector2> uvs, float left, float top, float right,
                                float bottom, float uLeft, float vTop, float uRight, float vBottom)
    {
        vertices.Add(new Vector3(right, top, 0f));
        vertices.Add(new Vector3(right, bottom, 0f));
        vertices.Add(new Vector3(left, bottom, 0f));
        vertices.Add(new Vector3(left, top, 0f));
        uvs.Add(new Vector2(uRight, vTop));
        uvs.Add(new Vector2(uRight, vBottom));
        uvs.Add(new Vector2(uLeft, vBottom));
        uvs.Add(new Vector2(uLeft, vTop));
    }

    private static void AddColors(UIList<Color32> colors, Color32 c)
    {
        colors.Add(c);
        colors.Add(c);
        colors.Add(c);
        colors.Add(c);
    }

    // The print colour of a glyph in one channel of a packed texture.
    private static Color32 PackedColor(Color32 printColor, int channel)
    {
        Color c = printColor;
        c *= kPackedColorShare;
        switch (channel)
        {
            case 1:
                c.b += kPackedChannelMark;
                break;
            case 2:
                c.g += kPackedChannelMark;
                break;
            case 4:
                c.r += kPackedChannelMark;
                break;
            case 8:
                c.a += kPackedChannelMark;
                break;
        }
        return c;
    }

    // Moves the vertices from start on so that a line printedWidth pixels
    // wide sits right or centred within lineWidth pixels.
    public void AlignLine(UIList<Vector3> vertices, int start, UITextAlignment alignment, int printedWidth,
                          int lineWidth)
    {
        if (alignment == UITextAlignment.Left)
            return;
        int size = lineSize;
        if (size < 1)
            return;
        float pad;
        if (alignment == UITextAlignment.Right)
        {
            pad = Mathf.Max(0, Mathf.RoundToInt(lineWidth - printedWidth)) / (float)size;
        }
        else
        {
            pad = Mathf.Max(0, Mathf.RoundToInt((lineWidth - printedWidth) * 0.5f)) / (float)size;
            if (lineWidth % 2 == 1)
                pad += 0.5f / size;
        }
        Vector3[] items = vertices.items;
        for (int i = start; i < vertices.count; ++i)
            items[i].x += pad;
    }

    // Width and height of the printed text in units of the line size; an
    // empty text of a bitmap font, or a font without glyphs, measures (0, 0).
    public Vector2 MeasureText(string text, bool interpretCodes, UISymbolMode symbolMode)
    {
        UIBitmapFont at = target;
        if (!ReferenceEquals(at, this))
            return at.MeasureText(text, interpretCodes, symbolMode);
        Font dynamic = m_DynamicFont;
        bool isDynamic = dynamic != null;
        if (!isDynamic && (m_FontData == null || !m_FontData.isValid || string.IsNullOrEmpty(text)))
            return Vector2.zero;
        if (text == null)
            text = string.Empty;
        if (interpretCodes)
            text = UITools.StripColorSymbols(text);
        if (isDynamic)
            dynamic.RequestCharactersInTexture(text, m_DynamicSize);

        int maxX = 0;
        int x = 0;
        int y = 0;
        int prev = 0;
        int size = lineSize;
        int lineHeight = size + m_SpacingY;
        int spacing = m_SpacingX;
        bool useSymbols = interpretCodes && symbolMode != UISymbolMode.Off && m_Symbols.Count > 0;
        UIBitmapFontData data = m_FontData;
        int textLength = text.Length;
        for (int i = 0; i < textLength; ++i)
        {
            char ch = text[i];
            if (ch == kNewline)
            {
                maxX = Mathf.Max(maxX, x);
                x = 0;
                y += lineHeight;
                prev = 0;
                continue;
            }
            if (ch < kFirstPrintable)
            {
                prev = 0;
                continue;
            }
            if (isDynamic)
            {
                if (dynamic.GetCharacterInfo(ch, out s_GlyphInfo, m_DynamicSize, m_DynamicStyle))
                    x += (int)(spacing + s_GlyphInfo.width);
                continue;
            }
            UIBitmapSymbol symbol = useSymbols ? FindSymbolAt(text, i, textLength) : null;
            if (symbol != null)
            {
                x += spacing + symbol.width;
                i += symbol.length - 1;
                prev = 0;
                continue;
            }
            UIGlyph glyph = data.FindGlyph(ch);
            if (glyph == null)
                continue;
            x += spacing + glyph.advance;
            if (prev != 0)
                x += glyph.KerningAfter(prev);
            prev = ch;
        }
        float k = size < 1 ? 1f : 1f / size;
        return new Vector2(k * Mathf.Max(maxX, x), k * (y + lineHeight));
    }

    public bool WrapToLines(string text, out string result, float width, float height, int maxLines)
    {
        return WrapToLines(text, out result, width, height, maxLines, false, UISymbolMode.Off);
    }

    public bool WrapToLines(string text, out string result, float width, float height, int maxLines,
                            bool interpretCodes)
    {
        return WrapToLines(text, out result, width, height, maxLines, interpretCodes, UISymbolMode.Off);
    }

    // Word-wraps the text into a box width x height (units of the line size;
    // 0, or more than UnlimitedLines, is no limit) of at most maxLines lines
    // (0 or less: no limit). A word too long for a line of its own breaks at
    // its last character that fits. False when the text did not fit in the
    // allowed lines, and an empty result for a box without room.
    public bool WrapToLines(string text, out string result, float width, float height, int maxLines,
                            bool interpretCodes, UISymbolMode symbolMode)
    {
        UIBitmapFont at = target;
        if (!ReferenceEquals(at, this))
            return at.WrapToLines(text, out result, width, height, maxLines, interpretCodes, symbolMode);
        if (text == null)
            text = string.Empty;
        if (width == 0f || width > UnlimitedLines)
            width = UnlimitedLines;
        if (height == 0f || height > UnlimitedLines)
            height = UnlimitedLines;
        int size = lineSize;
        int lineWidth = Mathf.FloorToInt(width * size);
        int heightPixels = Mathf.FloorToInt(height * size);
        if (lineWidth < 1 || heightPixels < 1)
        {
            result = string.Empty;
            return false;
        }
        int maxLineCount = maxLines > 0 ? maxLines : kUnlimitedLineCount;
        maxLineCount = Mathf.Min(maxLineCount, Mathf.FloorToInt(height));
        if (maxLineCount == 0)
        {
            result = string.Empty;
            return false;
        }
        Font dynamic = m_DynamicFont;
        bool isDynamic = dynamic != null;
        if (isDynamic)
            dynamic.RequestCharactersInTexture(text, m_DynamicSize);

        StringBuilder sb = new StringBuilder(text.Length + 8);
        int remaining = lineWidth;
        int prev = 0;
        int start = 0;
        int offset = 0;
        bool lineIsEmpty = true;
        bool multiline = maxLines != 1;
        int lineCount = 1;
        bool useSymbols = interpretCodes && symbolMode != UISymbolMode.Off && m_Symbols.Count > 0;
        UIBitmapFontData data = m_FontData;
        int spacing = m_SpacingX;
        int textLength = text.Length;

        for (; offset < textLength; ++offset)
        {
            char ch = text[offset];
            if (ch == kNewline)
            {
                if (!multiline || lineCount == maxLineCount)
                    break;
                remaining = lineWidth;
                if (start < offset)
                    sb.Append(text, start, offset - start + 1);
                else
                    sb.Append(ch);
                lineIsEmpty = true;
                ++lineCount;
                start = offset + 1;
                prev = 0;
                continue;
            }
            if (ch == kSpace && prev != kSpace && start < offset)
            {
                sb.Append(text, start, offset - start + 1);
                lineIsEmpty = false;
                start = offset + 1;
                prev = kSpace;
            }
            if (interpretCodes && ch == '[' && offset + 2 < textLength)
            {
                if (text[offset + 1] == '-' && text[offset + 2] == ']')
                {
                    offset += 2;
                    continue;
                }
                if (offset + 7 < textLength && text[offset + 7] == ']' && IsHexColorText(text, offset + 1))
                {
                    offset += 7;
                    continue;
                }
            }

            UIBitmapSymbol symbol = useSymbols ? FindSymbolAt(text, offset, textLength) : null;
            int w = spacing;
            if (isDynamic)
            {
                if (dynamic.GetCharacterInfo(ch, out s_GlyphInfo, m_DynamicSize, m_DynamicStyle))
                    w += Mathf.RoundToInt(s_GlyphInfo.width);
            }
            else if (symbol != null)
            {
                w += symbol.advance;
            }
            else
            {
                UIGlyph glyph = data.FindGlyph(ch);
                if (glyph == null)
                    continue;
                w += glyph.advance;
                if (prev != 0)
                    w += glyph.KerningAfter(prev);
            }

            remaining -= w;
            if (remaining < 0)
            {
                if (lineIsEmpty || !multiline || lineCount == maxLineCount)
                {
                    // The word has the line to itself: it breaks here.
                    if (start < offset)
                        sb.Append(text, start, offset - start);
                    if (!multiline || lineCount == maxLineCount)
                    {
                        start = offset;
                        break;
                    }
                    BreakLine(sb);
                    lineIsEmpty = true;
                    ++lineCount;
                    if (ch == kSpace)
                    {
                        start = offset + 1;
                        remaining = lineWidth;
                    }
                    else
                    {
                        start = offset;
                        remaining = lineWidth - w;
                    }
                    prev = 0;
                }
                else
                {
                    // The word moves to a new line and is laid out again there.
                    while (start < textLength && text[start] == kSpace)
                        ++start;
                    lineIsEmpty = true;
                    remaining = lineWidth;
                    offset = start - 1;
                    prev = 0;
                    ++lineCount;
                    BreakLine(sb);
                    continue;
                }
            }
            else
            {
                prev = ch;
            }
            if (!isDynamic && symbol != null)
            {
                offset += symbol.length - 1;
                prev = 0;
            }
        }
        if (start < offset)
            sb.Append(text, start, offset - start);
        result = sb.ToString();
        return !multiline || offset == textLength || (maxLines > 0 && lineCount <= maxLines);
    }

    // Six hexadecimal digits from offset: a colour code's body.
    private static bool IsHexColorText(string text, int offset)
    {
        for (int i = offset; i < offset + 6; ++i)
        {
            char c = text[i];
            bool digit = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
            if (!digit)
                return false;
        }
        return true;
    }

    // Ends the builder's line: a trailing space becomes the line break.
    public static void BreakLine(StringBuilder sb)
    {
        int n = sb.Length;
        if (n > 1 && sb[n - 1] == kSpace)
            sb[n - 1] = kNewline;
        else
            sb.Append(kNewline);
    }

    // The end of the text that fits into the width (units of the line size),
    // each position measured on its own; the whole text for a width below one
    // pixel.
    public string TailThatFits(string text, float width, bool interpretCodes, UISymbolMode symbolMode)
    {
        UIBitmapFont at = target;
        if (!ReferenceEquals(at, this))
            return at.TailThatFits(text, width, interpretCodes, symbolMode);
        int remaining = Mathf.RoundToInt(width * lineSize);
        if (remaining < 1 || string.IsNullOrEmpty(text))
            return text;
        Font dynamic = m_DynamicFont;
        bool isDynamic = dynamic != null;
        if (isDynamic)
            dynamic.RequestCharactersInTexture(text, m_DynamicSize);
        bool useSymbols = interpretCodes && symbolMode != UISymbolMode.Off && m_Symbols.Count > 0;
        UIBitmapFontData data = m_FontData;
        UIGlyph next = null;
        int textLength = text.Length;
        int i = textLength;
        while (i > 0 && remaining > 0)
        {
            char ch = text[--i];
            UIBitmapSymbol symbol = useSymbols ? FindSymbolAt(text, i, textLength) : null;
            int w = m_SpacingX;
            if (isDynamic)
            {
                if (dynamic.GetCharacterInfo(ch, out s_GlyphInfo, m_DynamicSize, m_DynamicStyle))
                    w += (int)s_GlyphInfo.width;
            }
            else if (symbol != null)
            {
                w += symbol.advance;
            }
            else
            {
                UIGlyph glyph = data.FindGlyph(ch);
                if (glyph != null)
                {
                    w += glyph.advance;
                    if (next != null)
                        w += next.KerningAfter(ch);
                }
                else
                {
                    // A character the font lacks takes no room.
                    w = 0;
                }
                next = glyph;
            }
            remaining -= w;
        }
        if (remaining < 0)
            ++i;
        return text.Substring(i);
    }
}
