using System.Collections.Generic;

// The glyph set of one bitmap font: the glyphs as saved, the line size, and
// the atlas sprite and texture area their rectangles lie in. The look-up by
// character code is built from the list at the first search after loading
// or clearing; glyphs added to the list directly after that are found only
// through FindGlyph's creation.
[System.Serializable]
public class UIBitmapFontData
{
    // Pixels: the height of one line.
    public int charSize;
    public int baseOffset;
    // Pixels of the texture area the glyph rectangles refer to.
    public int texWidth;
    public int texHeight;
    // The atlas sprite that holds the glyphs.
    public string spriteName;
    public List<UIGlyph> glyphs = new List<UIGlyph>();

    [System.NonSerialized] private Dictionary<int, UIGlyph> m_GlyphIndex = new Dictionary<int, UIGlyph>();

    public bool isValid
    {
        get { return glyphs != null && glyphs.Count > 0; }
    }

    public int glyphTotal
    {
        get { return isValid ? glyphs.Count : 0; }
    }

    public UIGlyph FindGlyph(int index)
    {
        return FindGlyph(index, false);
    }

    // The glyph of the character code; with createIfMissing a missing one is
    // made (all else zero) and added. Of two saved glyphs with one code the
    // first is found.
    public UIGlyph FindGlyph(int index, bool createIfMissing)
    {
        if (m_GlyphIndex == null)
            m_GlyphIndex = new Dictionary<int, UIGlyph>();
        if (m_GlyphIndex.Count == 0 && glyphs != null)
        {
            for (int i = 0; i < glyphs.Count; ++i)
            {
                UIGlyph g = glyphs[i];
                if (g != null && !m_GlyphIndex.ContainsKey(g.index))
                    m_GlyphIndex.Add(g.index, g);
            }
        }
        UIGlyph found;
        if (m_GlyphIndex.TryGetValue(index, out found))
            return found;
        if (!createIfMissing)
            return null;
        found = new UIGlyph();
        found.index = index;
        if (glyphs == null)
            glyphs = new List<UIGlyph>();
        glyphs.Add(found);
        m_GlyphIndex.Add(index, found);
        return found;
    }

    public void Clear()
    {
        if (m_GlyphIndex != null)
            m_GlyphIndex.Clear();
        if (glyphs != null)
            glyphs.Clear();
    }

    // Cuts every glyph to the pixel area (UIGlyph.Trim).
    public void Trim(int xMin, int yMin, int xMax, int yMax)
    {
        if (!isValid)
            return;
        for (int i = 0; i < glyphs.Count; ++i)
        {
            UIGlyph g = glyphs[i];
            if (g != null)
                g.Trim(xMin, yMin, xMax, yMax);
        }
    }
}
