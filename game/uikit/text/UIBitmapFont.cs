using System.Collections.Generic;
using NexilEngine;

// The toolkit's font asset, kept on a prefab and referenced by labels. Its
// glyphs come from a bitmap glyph table whose rectangles lie in one texture
// (usually a sprite of an atlas, so that text and sprites share one draw
// call), or from an engine font rasterised on demand (dynamic). A font may
// stand in for another: with a substitute set, nearly every property and
// operation is answered by the end of the substitute chain, so that a game
// switches fonts by changing one reference. It also holds symbols
// (sequences drawn as atlas sprites) and the spacing and scale that layout
// needs; layout itself is the other part of the class. Main thread only.
public partial class UIBitmapFont : MonoBehaviour
{
    public enum UITextAlignment
    {
        Left,
        Center,
        Right,
    }

    public enum UISymbolMode
    {
        // Symbols are not recognised.
        Off,
        // Drawn white with the text's alpha.
        White,
        // Drawn in the current text colour.
        Tinted,
    }

    public const string CycleError = "A font cannot stand in for a font whose substitutes lead back to it";
    public const string ChainTooLongError = "The font's chain of substitutes is too long or loops; it ends here";

    // Longest chain of substitutes followed; a longer one (or a loop in
    // stored data) ends where the limit is reached.
    public const int MaxSubstituteChain = 8;

    public const float MinPixelScale = 0.25f;
    public const float MaxPixelScale = 4f;
    public const int MinDynamicSize = 4;
    public const int MaxDynamicSize = 128;

    // Measured for the baseline of dynamic glyphs: it must hold a letter that
    // reaches below the baseline.
    private const string kBaselineProbe = "j";
    private const char kBaselineProbeChar = 'j';
    private const int kUnknown = -1;

    [SerializeField] private Material m_Material;
    [SerializeField] private UIBitmapFontData m_FontData = new UIBitmapFontData();
    [SerializeField] private UIAtlas m_Atlas;
    [SerializeField] private UIBitmapFont m_Substitute;
    [SerializeField] private List<UIBitmapSymbol> m_Symbols = new List<UIBitmapSymbol>();
    [SerializeField] private Font m_DynamicFont;
    [SerializeField] private Rect m_TextureRect = new Rect(0f, 0f, 1f, 1f);
    [SerializeField] private int m_SpacingX;
    [SerializeField] private int m_SpacingY;
    [SerializeField] private float m_PixelScale = 1f;
    [SerializeField] private int m_DynamicSize = 16;
    // The engine's font style.
    [SerializeField] private int m_DynamicStyle;

    private UIAtlasSprite m_CachedSprite;
    // The colours of the colour codes while text prints; the caller's at the bottom.
    private readonly UIList<Color> m_ColorStack = new UIList<Color>();
    private float m_DynamicBaseline;
    // -1 not yet known, 0 no, 1 yes.
    private int m_PremultipliedState = kUnknown;
    private bool m_SpriteResolved;
    private bool m_ChainReported;

    // Scratch records of the engine's character information, shared by all
    // fonts: layout is not re-entrant.
    private static CharacterInfo s_ProbeInfo;
    private static CharacterInfo s_GlyphInfo;

    // The font that answers for this one: the end of the substitute chain.
    private UIBitmapFont target
    {
        get
        {
            UIBitmapFont at = this;
            for (int hops = 0; !ReferenceEquals(at.m_Substitute, null) && at.m_Substitute != null; ++hops)
            {
                if (hops == MaxSubstituteChain)
                {
                    if (!m_ChainReported)
                    {
                        m_ChainReported = true;
                        Debug.LogError(ChainTooLongError, this);
                    }
                    break;
                }
                at = at.m_Substitute;
            }
            return at;
        }
    }

    public UIBitmapFontData fontData
    {
        get { return target.m_FontData; }
    }

    // 1 without a table or with a table of no width, so that texture
    // coordinates stay finite.
    public int textureWidth
    {
        get
        {
            UIBitmapFontData data = target.m_FontData;
            return data != null && data.texWidth > 0 ? data.texWidth : 1;
        }
    }

    public int textureHeight
    {
        get
        {
            UIBitmapFontData data = target.m_FontData;
            return data != null && data.texHeight > 0 ? data.texHeight : 1;
        }
    }

    public bool hasSymbols
    {
        get { return target.m_Symbols.Count > 0; }
    }

    public List<UIBitmapSymbol> symbolList
    {
        get { return target.m_Symbols; }
    }

    // Without an atlas the font keeps drawing from the same texture area: its
    // own material and texture rectangle take over the atlas's.
    public UIAtlas atlas
    {
        get { return target.m_Atlas; }
        set
        {
            UIBitmapFont at = target;
            if (at.m_Atlas == value)
                return;
            if (value == null)
            {
                if (at.m_Atlas != null)
                    at.m_Material = at.m_Atlas.spriteMaterial;
                if (at.sprite != null)
                    at.m_TextureRect = at.textureRect;
            }
            at.m_PremultipliedState = kUnknown;
            at.m_Atlas = value;
            at.NotifyChanged();
        }
    }

    // The atlas's sprite material; else the font's own (carrying the dynamic
    // font's current texture); else the dynamic font's.
    public Material material
    {
        get
        {
            UIBitmapFont at = target;
            if (at.m_Atlas != null)
                return at.m_Atlas.spriteMaterial;
            Font dynamic = at.m_DynamicFont;
            if (at.m_Material != null)
            {
                if (dynamic != null)
                {
                    Material fontMaterial = dynamic.material;
                    if (fontMaterial != null && fontMaterial != at.m_Material)
                        at.m_Material.mainTexture = fontMaterial.mainTexture;
                }
                return at.m_Material;
            }
            return dynamic != null ? dynamic.material : null;
        }
        set
        {
            UIBitmapFont at = target;
            if (at.m_Material == value)
                return;
            at.m_PremultipliedState = kUnknown;
            at.m_Material = value;
            at.NotifyChanged();
        }
    }

    // The size of one texture pixel in UI units: the atlas's with an atlas.
    // A value that is not a number is ignored.
    public float pixelScale
    {
        get
        {
            UIBitmapFont at = target;
            return at.m_Atlas != null ? at.m_Atlas.pixelSize : at.m_PixelScale;
        }
        set
        {
            UIBitmapFont at = target;
            if (at.m_Atlas != null)
            {
                at.m_Atlas.pixelSize = value;
                return;
            }
            if (float.IsNaN(value))
                return;
            float v = Mathf.Clamp(value, MinPixelScale, MaxPixelScale);
            if (at.m_PixelScale == v)
                return;
            at.m_PixelScale = v;
            at.NotifyChanged();
        }
    }

    public bool usesPremultipliedAlpha
    {
        get
        {
            UIBitmapFont at = target;
            if (at.m_Atlas != null)
                return at.m_Atlas.premultipliedAlpha;
            if (at.m_PremultipliedState == kUnknown)
                at.m_PremultipliedState = IsPremultipliedMaterial(at.material) ? 1 : 0;
            return at.m_PremultipliedState == 1;
        }
    }

    // Whether the material's shader blends premultiplied colours.
    public static bool IsPremultipliedMaterial(Material m)
    {
        Shader shader = m != null ? m.shader : null;
        return shader != null && shader.name.Contains(UIAtlas.PremultipliedMarker);
    }

    // The material's main texture when it is a 2D texture.
    public Texture2D texture
    {
        get
        {
            Material m = material;
            return m != null ? m.mainTexture as Texture2D : null;
        }
    }

    // With an atlas, the glyph sprite's outer rectangle in texture
    // coordinates, widened by its paddings (which also trim the glyphs once),
    // worked out at the first request after the sprite cache was dropped.
    public Rect textureRect
    {
        get
        {
            UIBitmapFont at = target;
            if (at.m_Atlas != null && at.m_CachedSprite == null)
            {
                UIAtlasSprite s = at.sprite;
                Texture tex = s != null ? at.m_Atlas.texture : null;
                if (tex != null)
                {
                    Rect r = s.outer;
                    if (at.m_Atlas.coordinates == UIAtlas.UIAtlasCoordinates.Pixels)
                        r = UIMathUtil.PixelsToUv(r, tex.width, tex.height);
                    if (s.hasPadding)
                    {
                        float xMin = r.x - s.paddingLeft * r.width;
                        float yMin = r.y - s.paddingBottom * r.height;
                        float w = r.x + r.width + s.paddingRight * r.width - xMin;
                        float h = r.y + r.height + s.paddingTop * r.height - yMin;
                        r = new Rect(xMin, yMin, w, h);
                    }
                    at.m_TextureRect = r;
                    if (s.hasPadding)
                        at.TrimGlyphs();
                }
            }
            return at.m_TextureRect;
        }
        set
        {
            UIBitmapFont at = target;
            if (at.sprite != null || at.m_TextureRect == value)
                return;
            at.m_TextureRect = value;
            at.NotifyChanged();
        }
    }

    public string glyphSpriteName
    {
        get
        {
            UIBitmapFontData data = target.m_FontData;
            return data != null ? data.spriteName : null;
        }
        set
        {
            UIBitmapFont at = target;
            if (at.m_FontData == null || string.Equals(at.m_FontData.spriteName, value))
                return;
            at.m_FontData.spriteName = value;
            at.NotifyChanged();
        }
    }

    public int spacingX
    {
        get { return target.m_SpacingX; }
        set
        {
            UIBitmapFont at = target;
            if (at.m_SpacingX == value)
                return;
            at.m_SpacingX = value;
            at.NotifyChanged();
        }
    }

    public int spacingY
    {
        get { return target.m_SpacingY; }
        set
        {
            UIBitmapFont at = target;
            if (at.m_SpacingY == value)
                return;
            at.m_SpacingY = value;
            at.NotifyChanged();
        }
    }

    // The font's own glyphs, whatever its substitute has.
    public bool hasGlyphs
    {
        get { return m_DynamicFont != null || (m_FontData != null && m_FontData.isValid); }
    }

    // Pixels of one line.
    public int lineSize
    {
        get
        {
            UIBitmapFont at = target;
            if (at.m_DynamicFont != null)
                return at.m_DynamicSize;
            return at.m_FontData != null ? at.m_FontData.charSize : 0;
        }
    }

    // The atlas sprite named by the glyph table, looked up once per drop of
    // the cache (by the table's name, else the font object's name); a name
    // the atlas does not know is cleared.
    public UIAtlasSprite sprite
    {
        get
        {
            UIBitmapFont at = target;
            if (!at.m_SpriteResolved)
                at.m_CachedSprite = null;
            if (at.m_CachedSprite == null)
            {
                UIBitmapFontData data = at.m_FontData;
                if (at.m_Atlas != null && data != null && !string.IsNullOrEmpty(data.spriteName))
                {
                    at.m_CachedSprite = at.m_Atlas.GetSprite(data.spriteName);
                    if (at.m_CachedSprite == null)
                        at.m_CachedSprite = at.m_Atlas.GetSprite(at.name);
                    at.m_SpriteResolved = true;
                    if (at.m_CachedSprite == null)
                        data.spriteName = null;
                }
                List<UIBitmapSymbol> symbols = at.m_Symbols;
                for (int i = 0; i < symbols.Count; ++i)
                {
                    if (symbols[i] != null)
                        symbols[i].MarkAsDirty();
                }
            }
            return at.m_CachedSprite;
        }
    }

    // Two fonts never stand in for each other, and a link whose chain would
    // lead back here is refused.
    public UIBitmapFont substitute
    {
        get { return m_Substitute; }
        set
        {
            UIBitmapFont f = value;
            if (f == this)
                f = null;
            if (m_Substitute == f)
                return;
            if (f != null && f.m_Substitute == this)
                f.substitute = null;
            if (f != null && f.LeadsTo(this))
            {
                Debug.LogError(CycleError, this);
                return;
            }
            if (m_Substitute != null)
                NotifyChanged();
            m_Substitute = f;
            NotifyChanged();
        }
    }

    // The font's own engine font, whatever its substitute has.
    public bool usesDynamicFont
    {
        get { return m_DynamicFont != null; }
    }

    public Font dynamicFont
    {
        get { return target.m_DynamicFont; }
        set
        {
            UIBitmapFont at = target;
            if (at.m_DynamicFont == value)
                return;
            if (at.m_DynamicFont != null)
                at.material = null;
            at.m_DynamicFont = value;
            at.NotifyChanged();
        }
    }

    public int dynamicSize
    {
        get { return target.m_DynamicSize; }
        set
        {
            UIBitmapFont at = target;
            int v = Mathf.Clamp(value, MinDynamicSize, MaxDynamicSize);
            if (at.m_DynamicSize == v)
                return;
            at.m_DynamicSize = v;
            at.NotifyChanged();
        }
    }

    public int dynamicStyle
    {
        get { return target.m_DynamicStyle; }
        set
        {
            UIBitmapFont at = target;
            if (at.m_DynamicStyle == value)
                return;
            at.m_DynamicStyle = value;
            at.NotifyChanged();
        }
    }

    // The offset of dynamic glyphs from the line's top to their baseline, as
    // last measured by PrepareCharacters.
    public float dynamicBaseline
    {
        get { return target.m_DynamicBaseline; }
    }

    public Texture dynamicFontTexture
    {
        get
        {
            Font dynamic = target.m_DynamicFont;
            Material m = dynamic != null ? dynamic.material : null;
            return m != null ? m.mainTexture : null;
        }
    }

    // The substitutes hear first, then this font; every enabled, active label
    // of a related font takes its font again (leaving its panel and laying
    // out anew), and the symbols are placed again.
    public void NotifyChanged()
    {
        UIBitmapFont[] chain = new UIBitmapFont[MaxSubstituteChain + 1];
        int length = 0;
        for (UIBitmapFont f = this; f != null && length < chain.Length; f = f.m_Substitute)
            chain[length++] = f;
        UITextWidget[] labels = UITools.FindAllOfType<UITextWidget>();
        for (int c = length - 1; c >= 0; --c)
            chain[c].RefreshOwnLabels(labels);
    }

    private void RefreshOwnLabels(UITextWidget[] labels)
    {
        m_CachedSprite = null;
        for (int i = 0; i < labels.Length; ++i)
        {
            UITextWidget label = labels[i];
            if (label == null || !label.enabled || !UITools.IsActiveInHierarchy(label.gameObject))
                continue;
            UIBitmapFont used = label.font;
            if (!AreRelated(this, used))
                continue;
            label.font = null;
            label.font = used;
        }
        List<UIBitmapSymbol> symbols = symbolList;
        for (int i = 0; i < symbols.Count; ++i)
        {
            if (symbols[i] != null)
                symbols[i].MarkAsDirty();
        }
    }

    // This font or one on its chain of substitutes.
    public bool LeadsTo(UIBitmapFont font)
    {
        if (font == null)
            return false;
        UIBitmapFont at = this;
        for (int hops = 0; at != null && hops <= MaxSubstituteChain; ++hops)
        {
            if (at == font)
                return true;
            at = at.m_Substitute;
        }
        return false;
    }

    // Two dynamic fonts over the same first system font are related, as are
    // fonts of which one leads to the other.
    public static bool AreRelated(UIBitmapFont a, UIBitmapFont b)
    {
        if (a == null || b == null)
            return false;
        if (a.usesDynamicFont && b.usesDynamicFont)
        {
            string[] namesA = a.m_DynamicFont.fontNames;
            string[] namesB = b.m_DynamicFont.fontNames;
            if (namesA != null && namesB != null && namesA.Length > 0 && namesB.Length > 0 &&
                string.Equals(namesA[0], namesB[0]))
                return true;
        }
        return a == b || a.LeadsTo(b) || b.LeadsTo(a);
    }

    // Every bitmap font whose atlas is related to this one takes its atlas
    // again, then every label whose font's atlas is related takes its font
    // again: they resolve their glyph sprites anew.
    public static void RefreshFontsOfAtlas(UIAtlas changed)
    {
        UIBitmapFont[] fonts = UITools.FindAllOfType<UIBitmapFont>();
        for (int i = 0; i < fonts.Length; ++i)
        {
            UIBitmapFont font = fonts[i];
            UIAtlas used = font.atlas;
            if (!UIAtlas.CheckIfRelated(used, changed))
                continue;
            font.atlas = null;
            font.atlas = used;
        }
        UITextWidget[] labels = UITools.FindAllOfType<UITextWidget>();
        for (int i = 0; i < labels.Length; ++i)
        {
            UITextWidget label = labels[i];
            UIBitmapFont used = label.font;
            if (used == null || !UIAtlas.CheckIfRelated(used.atlas, changed))
                continue;
            label.font = null;
            label.font = used;
        }
    }

    // Puts the text's characters into a dynamic font's texture and measures
    // the baseline; nothing for a bitmap font or an empty text.
    public void PrepareCharacters(string text)
    {
        if (string.IsNullOrEmpty(text))
            return;
        UIBitmapFont at = target;
        Font dynamic = at.m_DynamicFont;
        if (dynamic == null)
            return;
        int size = at.m_DynamicSize;
        int style = at.m_DynamicStyle;
        dynamic.RequestCharactersInTexture(kBaselineProbe, size, style);
        dynamic.GetCharacterInfo(kBaselineProbeChar, out s_ProbeInfo, size, style);
        at.m_DynamicBaseline = size + (s_ProbeInfo.vert.height + s_ProbeInfo.vert.y);
        dynamic.RequestCharactersInTexture(text, size, style);
    }

    // Cuts the glyphs to the atlas sprite's own area inside the padded
    // texture rectangle; the font's own atlas, whatever its substitute has.
    public void TrimGlyphs()
    {
        Texture tex = m_Atlas != null ? m_Atlas.texture : null;
        if (tex == null || m_CachedSprite == null || m_FontData == null)
            return;
        int w = tex.width;
        int h = tex.height;
        Rect full = UIMathUtil.UvToPixels(m_TextureRect, w, h, true);
        Rect trim = m_CachedSprite.outer;
        if (m_Atlas.coordinates == UIAtlas.UIAtlasCoordinates.TexCoords)
            trim = UIMathUtil.UvToPixels(trim, w, h, true);
        m_FontData.Trim(Mathf.RoundToInt(trim.xMin - full.xMin), Mathf.RoundToInt(trim.yMin - full.yMin),
                        Mathf.RoundToInt(trim.xMax - full.xMin), Mathf.RoundToInt(trim.yMax - full.yMin));
    }

    // The first of the font's own symbols with the sequence; with create, a
    // new one is added when there is none.
    public UIBitmapSymbol LookupSymbol(string sequence, bool create)
    {
        for (int i = 0; i < m_Symbols.Count; ++i)
        {
            UIBitmapSymbol s = m_Symbols[i];
            if (s != null && string.Equals(s.sequence, sequence))
                return s;
        }
        if (!create)
            return null;
        UIBitmapSymbol made = new UIBitmapSymbol();
        made.sequence = sequence;
        m_Symbols.Add(made);
        return made;
    }

    // The first of the font's own symbols whose sequence starts at text[index]
    // (case-sensitive, list order: a longer sequence must come before a
    // shorter one that begins it) and whose sprite resolves.
    public UIBitmapSymbol FindSymbolAt(string text, int index, int textLength)
    {
        for (int s = 0; s < m_Symbols.Count; ++s)
        {
            UIBitmapSymbol symbol = m_Symbols[s];
            if (symbol == null)
                continue;
            int n = symbol.length;
            if (n == 0 || textLength - index < n)
                continue;
            string sequence = symbol.sequence;
            bool match = true;
            for (int j = 0; j < n && match; ++j)
                match = text[index + j] == sequence[j];
            if (match && symbol.Validate(atlas))
                return symbol;
        }
        return null;
    }

    public void DefineSymbol(string sequence, string spriteName)
    {
        UIBitmapSymbol s = LookupSymbol(sequence, true);
        s.spriteName = spriteName;
        s.MarkAsDirty();
        NotifyChanged();
    }

    public void DropSymbol(string sequence)
    {
        UIBitmapSymbol s = LookupSymbol(sequence, false);
        if (s != null)
            symbolList.Remove(s);
        NotifyChanged();
    }

    public void ChangeSymbolSequence(string sequence, string newSequence)
    {
        UIBitmapSymbol s = LookupSymbol(sequence, false);
        if (s != null)
            s.sequence = newSequence;
        NotifyChanged();
    }

    // Whether the glyphs or a symbol draw from the sprite of that name.
    public bool ReferencesSprite(string spriteName)
    {
        if (string.IsNullOrEmpty(spriteName))
            return false;
        if (string.Equals(spriteName, glyphSpriteName))
            return true;
        List<UIBitmapSymbol> symbols = symbolList;
        for (int i = 0; i < symbols.Count; ++i)
        {
            if (symbols[i] != null && string.Equals(spriteName, symbols[i].spriteName))
                return true;
        }
        return false;
    }
}
