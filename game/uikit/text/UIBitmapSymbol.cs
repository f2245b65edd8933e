using NexilEngine;

// A character sequence of text that is drawn as an atlas sprite instead of
// its glyphs (an emoticon, an icon). Its pixel placement is worked out from
// the sprite once and kept until MarkAsDirty; a symbol whose sprite is
// missing stays invalid and is looked up again at every Validate.
[System.Serializable]
public class UIBitmapSymbol
{
    public string sequence;
    public string spriteName;

    private UIAtlasSprite m_Sprite;
    private bool m_IsValid;
    private int m_OffsetX;
    private int m_OffsetY;
    private int m_Width;
    private int m_Height;
    private int m_Advance;
    private Rect m_UvRect;

    // Read from the sequence itself, so that a renamed symbol matches its
    // new characters.
    public int length
    {
        get { return sequence != null ? sequence.Length : 0; }
    }

    public bool isValid
    {
        get { return m_IsValid; }
    }

    public UIAtlasSprite sprite
    {
        get { return m_Sprite; }
    }

    public int offsetX
    {
        get { return m_OffsetX; }
    }

    public int offsetY
    {
        get { return m_OffsetY; }
    }

    public int width
    {
        get { return m_Width; }
    }

    public int height
    {
        get { return m_Height; }
    }

    public int advance
    {
        get { return m_Advance; }
    }

    public Rect uvRect
    {
        get { return m_UvRect; }
    }

    public void MarkAsDirty()
    {
        m_IsValid = false;
    }

    // Looks the sprite up in the atlas and places it like a glyph: its
    // paddings (fractions of the sprite's width, the vertical one too) move
    // it from the pen and widen its advance. True when a sprite is held.
    public bool Validate(UIAtlas atlas)
    {
        if (atlas == null)
            return false;
        if (!m_IsValid)
        {
            if (string.IsNullOrEmpty(spriteName))
                return false;
            m_Sprite = atlas.GetSprite(spriteName);
            if (m_Sprite != null)
            {
                Texture texture = atlas.texture;
                if (texture == null)
                {
                    m_Sprite = null;
                }
                else
                {
                    Rect outer = m_Sprite.outer;
                    m_UvRect = outer;
                    if (atlas.coordinates == UIAtlas.UIAtlasCoordinates.TexCoords)
                        outer = UIMathUtil.UvToPixels(outer, texture.width, texture.height, true);
                    else
                        m_UvRect = UIMathUtil.PixelsToUv(m_UvRect, texture.width, texture.height);
                    float w = outer.width;
                    m_OffsetX = Mathf.RoundToInt(m_Sprite.paddingLeft * w);
                    m_OffsetY = Mathf.RoundToInt(m_Sprite.paddingTop * w);
                    m_Width = Mathf.RoundToInt(w);
                    m_Height = Mathf.RoundToInt(outer.height);
                    m_Advance = Mathf.RoundToInt(w + (m_Sprite.paddingRight + m_Sprite.paddingLeft) * w);
                    m_IsValid = true;
                }
            }
        }
        return m_Sprite != null;
    }
}
