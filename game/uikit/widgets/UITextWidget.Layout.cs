using System.Text;
using NexilEngine;

// The label's layout (wrapping, masking, shrinking to fit), its fill with
// the font's glyph quads and the shadow and outline copies under them, and
// its pixel snapping.
public partial class UITextWidget
{
    // The effect offset is at most this many pixels either way; a value that
    // is not a number counts as 0.
    public const float MaxEffectOffset = 64f;
    // Shrinking to fit starts at most from this scale (pixels of a line), so
    // that an outsized scale cannot make it step down for ever.
    public const float MaxShrinkScale = 1024f;

    // Wraps (or masks) the text with the scale as the line's pixel size,
    // measures it and, with fitByShrinking, lowers the scale a pixel at a
    // time until the text fits (then keeps its width within lineWidth). A
    // scale that is not a positive number is repaired: it becomes the font's
    // line size and the layout is empty this time. Nothing without a font.
    public void LayOutText()
    {
        if (m_Font == null)
            return;
        changed = true;
        m_NeedsLayout = false;
        Transform t = cachedTransform;
        float s = Mathf.Abs(t.localScale.x);
        if (!(s > 0f) || float.IsInfinity(s))
        {
            m_LayoutSize = Vector2.one;
            s = m_Font.lineSize;
            t.localScale = new Vector3(s, s, 1f);
            m_LayoutText = string.Empty;
        }
        else
        {
            if (m_FitByShrinking && s > MaxShrinkScale)
                s = MaxShrinkScale;
            for (;;)
            {
                bool fits = true;
                if (!m_Masked)
                {
                    if (m_LineWidth > 0 || m_MaxHeight > 0)
                        fits = m_Font.WrapToLines(m_Text, out m_LayoutText, m_LineWidth / s, m_MaxHeight / s,
                                                  m_MaxLines, m_InterpretCodes, m_SymbolMode);
                    else
                        m_LayoutText = m_Text;
                }
                else
                {
                    fits = m_Font.WrapToLines(MaskedText(), out m_LayoutText, m_LineWidth / s, m_MaxHeight / s,
                                              m_MaxLines, false, UIBitmapFont.UISymbolMode.Off);
                }
                m_LayoutSize = string.IsNullOrEmpty(m_LayoutText)
                                   ? Vector2.one
                                   : m_Font.MeasureText(m_LayoutText, m_InterpretCodes, m_SymbolMode);
                if (!m_FitByShrinking || fits)
                    break;
                s = Mathf.Round(s - 1f);
                if (s <= 1f)
                    break;
            }
            if (m_FitByShrinking)
            {
                if (m_LineWidth > 0)
                {
                    float m = m_LineWidth / s;
                    float capped = m_LayoutSize.x * s > m ? m / m_LayoutSize.x * s : s;
                    s = Mathf.Min(capped, s);
                }
                s = Mathf.Round(s);
                t.localScale = new Vector3(s, s, 1f);
            }
            m_LayoutSize.x = Mathf.Max(m_LayoutSize.x, s > 0f ? m_LineWidth / s : 1f);
            m_LayoutSize.y = Mathf.Max(m_LayoutSize.y, s > 0f ? m_MaxHeight / s : 1f);
        }
        m_LayoutSize.y = Mathf.Max(Mathf.Max(m_LayoutSize.y, 1f), s > 0f ? m_MaxHeight / s : 0f);
    }

    // MaskText once for every character of the text, the last one shown as
    // it is with revealLastChar.
    private string MaskedText()
    {
        int n = m_Text.Length;
        StringBuilder masked = new StringBuilder(n);
        for (int i = 0; i < n; ++i)
        {
            if (m_RevealLastChar && i == n - 1)
                masked.Append(m_Text[i]);
            else
                masked.Append(MaskText);
        }
        return masked.ToString();
    }

    // The laid-out text's glyph quads in the widget's colour (faded by the
    // panel), aligned by the pivot's column, then the effect's copies.
    public override void FillGeometry(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors)
    {
        UIBitmapFont f = m_Font;
        if (f == null)
            return;
        int start = vertices.count;
        Color col = color;
        col.a = finalAlpha;
        if (f.usesPremultipliedAlpha)
            col = UITools.PremultiplyAlpha(col);
        string printed = layoutText;
        UIBitmapFont.UITextAlignment alignment;
        switch (pivot)
        {
            case UIWidgetPivot.TopLeft:
            case UIWidgetPivot.Left:
            case UIWidgetPivot.BottomLeft:
                alignment = UIBitmapFont.UITextAlignment.Left;
                break;
            case UIWidgetPivot.TopRight:
            case UIWidgetPivot.Right:
            case UIWidgetPivot.BottomRight:
                alignment = UIBitmapFont.UITextAlignment.Right;
                break;
            default:
                alignment = UIBitmapFont.UITextAlignment.Center;
                break;
        }
        int width = alignment == UIBitmapFont.UITextAlignment.Left
                        ? 0
                        : Mathf.RoundToInt(relativeSize.x * f.lineSize);
        f.WriteGlyphQuads(printed, col, vertices, uvs, colors, m_InterpretCodes, m_SymbolMode, alignment, width,
                          m_PremultipliedAlpha);
        if (m_Effect == UITextEffect.NoEffect)
            return;
        float pixel = f.lineSize * f.pixelScale;
        if (!(pixel > 0f))
            return;
        Vector2 offset = ClampedEffectOffset(m_EffectOffset);
        float dx = offset.x / pixel;
        float dy = offset.y / pixel;
        int end = vertices.count;
        AddEffectCopy(vertices, uvs, colors, start, end, dx, -dy);
        if (m_Effect != UITextEffect.Outline)
            return;
        start = end;
        end = vertices.count;
        AddEffectCopy(vertices, uvs, colors, start, end, -dx, dy);
        start = end;
        end = vertices.count;
        AddEffectCopy(vertices, uvs, colors, start, end, dx, dy);
        start = end;
        end = vertices.count;
        AddEffectCopy(vertices, uvs, colors, start, end, -dx, -dy);
    }

    private static Vector2 ClampedEffectOffset(Vector2 offset)
    {
        float x = float.IsNaN(offset.x) ? 0f : Mathf.Clamp(offset.x, -MaxEffectOffset, MaxEffectOffset);
        float y = float.IsNaN(offset.y) ? 0f : Mathf.Clamp(offset.y, -MaxEffectOffset, MaxEffectOffset);
        return new Vector2(x, y);
    }

    // The block from start to end moves by (dx, dy) in the effect's tint
    // (with the widget's faded alpha), and a copy of it as it was goes to the
    // end of the lists: drawn later, the copy lies over the tinted block.
    public void AddEffectCopy(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors, int start,
                              int end, float dx, float dy)
    {
        Color c = m_EffectTint;
        c.a *= finalAlpha;
        if (m_Font != null && m_Font.usesPremultipliedAlpha)
            c = UITools.PremultiplyAlpha(c);
        Color32 tint = c;
        for (int i = start; i < end; ++i)
        {
            vertices.Add(vertices.items[i]);
            uvs.Add(uvs.items[i]);
            colors.Add(colors.items[i]);
            Vector3 v = vertices.items[i];
            v.x += dx;
            v.y += dy;
            vertices.items[i] = v;
            colors.items[i] = tint;
        }
    }

    // The scale becomes the font's pixel size of a line, and the position
    // moves onto the font's pixel grid (down, unless more than three
    // quarters of a pixel up).
    public override void SnapToPixels()
    {
        UIBitmapFont f = m_Font;
        if (f == null)
        {
            base.SnapToPixels();
            return;
        }
        float p = f.pixelScale;
        float size = f.lineSize * p;
        Transform t = cachedTransform;
        Vector3 position = t.localPosition;
        position.x = (Mathf.CeilToInt(4f * position.x / p) >> 2) * p;
        position.y = (Mathf.CeilToInt(4f * position.y / p) >> 2) * p;
        position.z = Mathf.RoundToInt(position.z);
        t.localPosition = position;
        t.localScale = new Vector3(size, size, 1f);
        if (m_FitByShrinking)
            LayOutText();
    }
}
