using NexilEngine;

// The widget that draws one sprite of an atlas: resolved by name, its
// rectangles kept in texture coordinates, and filled as one quad (simple),
// nine quads whose borders keep their pixel size (sliced), a grid of repeated
// tiles (tiled), or a partial quad cut by a fill amount, straight or as a pie
// wedge (filled). The fills are in the other parts of the class. Main thread
// only.
public partial class UISpriteWidget : UIWidget
{
    public enum UISpriteKind
    {
        Simple,
        Sliced,
        Tiled,
        Filled,
    }

    public enum UIFillShape
    {
        Horizontal,
        Vertical,
        Pie90,
        Pie180,
        Pie360,
    }

    [SerializeField] private UIAtlas m_Atlas;
    [SerializeField] private string m_SpriteName = string.Empty;
    [SerializeField] private bool m_FitScreenWidth;
    [SerializeField] private bool m_DrawCenter = true;
    [SerializeField] private UISpriteKind m_Kind = UISpriteKind.Simple;
    [SerializeField] private UIFillShape m_FillShape = UIFillShape.Pie360;
    [SerializeField] private float m_FillAmount = 1f;
    [SerializeField] private bool m_InvertFill;

    private UIAtlasSprite m_CachedSprite;
    // True when m_CachedSprite was stored through StoreSprite and is trusted.
    private bool m_SpriteSet;
    // The sprite's inner rectangle as the atlas stores it (the tiled fill's
    // tile size), and both rectangles in texture coordinates.
    private Rect m_InnerRect;
    private Rect m_InnerTexRect;
    private Rect m_OuterTexRect;
    // The local scale seen last by the size check of sliced and tiled sprites.
    private Vector3 m_LastScale = Vector3.one;

    // Another atlas makes the sprite leave its panel and resolve its name
    // again there; a sprite without a name takes the atlas's first.
    public UIAtlas atlas
    {
        get { return m_Atlas; }
        set
        {
            if (m_Atlas == value)
                return;
            RemoveFromPanel();
            m_Atlas = value;
            m_SpriteSet = false;
            m_CachedSprite = null;
            if (string.IsNullOrEmpty(m_SpriteName) && value != null && value.spriteList.Count > 0)
            {
                StoreSprite(value.spriteList[0]);
                m_SpriteName = m_CachedSprite != null ? m_CachedSprite.name : string.Empty;
            }
            if (!string.IsNullOrEmpty(m_SpriteName))
            {
                string name = m_SpriteName;
                m_SpriteName = string.Empty;
                spriteName = name;
                MarkAsChanged();
                RefreshRects(true);
            }
        }
    }

    public string spriteName
    {
        get { return m_SpriteName; }
        set
        {
            if (string.IsNullOrEmpty(value))
            {
                if (string.IsNullOrEmpty(m_SpriteName))
                    return;
                m_SpriteName = string.Empty;
                m_CachedSprite = null;
                changed = true;
                m_SpriteSet = false;
                return;
            }
            if (m_SpriteName == value)
                return;
            m_SpriteName = value;
            m_CachedSprite = null;
            changed = true;
            m_SpriteSet = false;
            if (hasSprite)
                RefreshRects(true);
        }
    }

    public bool hasSprite
    {
        get { return ResolveSprite() != null; }
    }

    public Rect innerTexRect
    {
        get
        {
            RefreshRects(false);
            return m_InnerTexRect;
        }
    }

    public Rect outerTexRect
    {
        get
        {
            RefreshRects(false);
            return m_OuterTexRect;
        }
    }

    public bool fitScreenWidth
    {
        get { return m_FitScreenWidth; }
        set { m_FitScreenWidth = value; }
    }

    public bool drawCenter
    {
        get { return m_DrawCenter; }
        set
        {
            if (m_DrawCenter == value)
                return;
            m_DrawCenter = value;
            MarkAsChanged();
        }
    }

    public UIFillShape fillShape
    {
        get { return m_FillShape; }
        set
        {
            if (m_FillShape == value)
                return;
            m_FillShape = value;
            changed = true;
        }
    }

    // 0 to 1.
    public float fillAmount
    {
        get { return m_FillAmount; }
        set
        {
            float v = Mathf.Clamp01(value);
            if (m_FillAmount == v)
                return;
            m_FillAmount = v;
            changed = true;
        }
    }

    public bool invertFill
    {
        get { return m_InvertFill; }
        set
        {
            if (m_InvertFill == value)
                return;
            m_InvertFill = value;
            changed = true;
        }
    }

    // The sliced, tiled and filled sprites fix their kind.
    public virtual UISpriteKind kind
    {
        get { return m_Kind; }
        set
        {
            if (m_Kind == value)
                return;
            m_Kind = value;
            MarkAsChanged();
        }
    }

    public override Material material
    {
        get { return m_Atlas != null ? m_Atlas.spriteMaterial : null; }
    }

    public override bool hasBorder
    {
        get { return kind == UISpriteKind.Sliced; }
    }

    // In pixels of the atlas's pixel size; only sliced sprites have one.
    public override Vector4 border
    {
        get
        {
            if (kind != UISpriteKind.Sliced)
                return base.border;
            UIAtlasSprite sprite = ResolveSprite();
            if (sprite == null)
                return Vector4.zero;
            Rect o = sprite.outer;
            Rect i = sprite.inner;
            Texture tex = mainTexture;
            if (m_Atlas.coordinates == UIAtlas.UIAtlasCoordinates.TexCoords && tex != null)
            {
                o = UIMathUtil.UvToPixels(o, tex.width, tex.height, true);
                i = UIMathUtil.UvToPixels(i, tex.width, tex.height, true);
            }
            // Pixel rectangles measure y downwards: the second value is the top.
            return new Vector4(i.xMin - o.xMin, i.yMin - o.yMin, o.xMax - i.xMax, o.yMax - i.yMax) * m_Atlas.pixelSize;
        }
    }

    // The sprite's trimmed margins, for simple sprites.
    public override Vector4 sizePadding
    {
        get
        {
            UIAtlasSprite sprite = ResolveSprite();
            if (sprite == null || kind != UISpriteKind.Simple)
                return base.sizePadding;
            // By field: every recolour in place asks, and the runtime's
            // compiler calls the four-argument constructor.
            Vector4 padding;
            padding.x = sprite.paddingLeft;
            padding.y = sprite.paddingTop;
            padding.z = sprite.paddingRight;
            padding.w = sprite.paddingBottom;
            return padding;
        }
    }

    // The sprite record: a record not stored through StoreSprite is looked
    // up again by name, or the atlas's first is taken for a sprite without a
    // name. None without an atlas or for an unknown name.
    public UIAtlasSprite ResolveSprite()
    {
        return ResolveSprite(true);
    }

    // A record found anew refreshes the rectangles when asked; the refresh
    // itself resolves without, since it goes on to do the same work.
    private UIAtlasSprite ResolveSprite(bool refreshFound)
    {
        if (!m_SpriteSet)
            m_CachedSprite = null;
        if (m_CachedSprite == null && m_Atlas != null)
        {
            // string.IsNullOrEmpty, in place (the runtime calls it).
            if (!ReferenceEquals(m_SpriteName, null) && m_SpriteName.Length != 0)
            {
                UIAtlasSprite named = m_Atlas.GetSprite(m_SpriteName);
                if (named == null)
                    return null;
                StoreSprite(named);
            }
            if (m_CachedSprite == null && m_Atlas.spriteList.Count > 0)
            {
                UIAtlasSprite first = m_Atlas.spriteList[0];
                if (first == null)
                    return null;
                StoreSprite(first);
                m_SpriteName = first.name;
            }
            if (m_CachedSprite != null && refreshFound)
                RefreshRects(true);
        }
        return m_CachedSprite;
    }

    // None keeps the name of the record stored before.
    public void StoreSprite(UIAtlasSprite sprite)
    {
        changed = true;
        m_SpriteSet = true;
        if (sprite != null)
        {
            m_CachedSprite = sprite;
            m_SpriteName = sprite.name;
            return;
        }
        m_SpriteName = m_CachedSprite != null ? m_CachedSprite.name : string.Empty;
        m_CachedSprite = null;
    }

    // The size check of sliced and tiled sprites, whose geometry depends on
    // the size; forced, the rectangles of the sprite again (they stay as they
    // were without a sprite or a texture). Each part is its own method: every
    // sprite checks in every quiet frame, and the runtime's compiler clears
    // every struct local of a method as it enters it.
    public virtual void RefreshRects(bool force)
    {
        UISpriteKind k = kind;
        if (k == UISpriteKind.Sliced || k == UISpriteKind.Tiled)
            CheckScale();
        if (force)
            ReadRects();
    }

    private void CheckScale()
    {
        Vector3 scale = cachedTransform.localScale;
        if (scale != m_LastScale)
        {
            m_LastScale = scale;
            changed = true;
        }
    }

    // Each rectangle is stored once, converted or not: the runtime's compiler
    // copies a Rect through the stack at every assignment, and every changed
    // sprite comes here.
    private void ReadRects()
    {
        if (ResolveSprite(false) == null)
            return;
        Texture tex = mainTexture;
        if (tex == null)
            return;
        UIAtlasSprite sprite = m_CachedSprite;
        m_InnerRect = sprite.inner;
        Rect outer = sprite.outer;
        if (m_Atlas.coordinates == UIAtlas.UIAtlasCoordinates.Pixels)
        {
            int width = tex.width;
            int height = tex.height;
            m_OuterTexRect = UIMathUtil.PixelsToUv(outer, width, height);
            m_InnerTexRect = UIMathUtil.PixelsToUv(m_InnerRect, width, height);
            return;
        }
        m_InnerTexRect = m_InnerRect;
        m_OuterTexRect = outer;
    }

    // The screen adapter's widening, when the flag asks for it.
    public void FitScreenWidth()
    {
        if (m_FitScreenWidth && UIKitHooks.stretchWidth != null)
            UIKitHooks.stretchWidth(this);
    }

    protected override void OnWidgetStart()
    {
        if (m_Atlas != null)
            RefreshRects(true);
        FitScreenWidth();
    }

    // After a change the sprite is looked up by name again; in quiet frames
    // only the size of sliced and tiled sprites is checked.
    protected override void Update()
    {
        base.Update();
        if (!changed && m_SpriteSet)
        {
            RefreshRects(false);
            return;
        }
        // A recolour looks the sprite up again as well; when the outer
        // rectangle comes out as it was, it stays a recolour (the only kinds
        // that recolour in place read no other; the record's padding is
        // compared by the rebuild, through the pivot shift).
        bool recolour = recolourOnly;
        Rect outer = m_OuterTexRect;
        m_SpriteSet = true;
        m_CachedSprite = null;
        changed = true;
        RefreshRects(true);
        if (recolour && SameRect(outer, m_OuterTexRect))
            KeepRecolourOnly();
    }

    // To the bit; only zeros need their signs compared.
    private static bool SameRect(Rect a, Rect b)
    {
        float x = a.x;
        float y = a.y;
        float w = a.width;
        float h = a.height;
        if (x != b.x || y != b.y || w != b.width || h != b.height)
            return false;
        return (x != 0f || SameBits(x, b.x)) && (y != 0f || SameBits(y, b.y)) && (w != 0f || SameBits(w, b.width)) &&
               (h != 0f || SameBits(h, b.height));
    }

    // Simple and filled quads take only the outer rectangle (compared when
    // the sprite is looked up again), the fill settings and the colour; the
    // sliced and tiled ones also read the texture's size and the atlas's
    // pixel size as they fill, so they rebuild. Every vertex has the one
    // vertex colour.
    protected override bool RecolourGeometry(UIList<Color32> colors)
    {
        UISpriteKind k = kind;
        if (k != UISpriteKind.Simple && k != UISpriteKind.Filled)
            return false;
        Color32 c = VertexColor();
        Color32[] items = colors.items;
        for (int i = 0, n = colors.count; i < n; ++i)
            items[i] = c;
        return true;
    }

    // Whole pixels by kind: sliced sprites keep even sizes, tiled ones whole
    // sizes, the others the sprite's own size in pixels.
    public override void SnapToPixels()
    {
        if (!hasSprite)
            return;
        RefreshRects(false);
        Transform t = cachedTransform;
        Vector3 scale = t.localScale;
        Vector3 position = t.localPosition;
        UISpriteKind k = kind;
        if (k == UISpriteKind.Sliced || k == UISpriteKind.Tiled)
        {
            t.localPosition = UITools.RoundVector(position);
            if (k == UISpriteKind.Sliced)
                t.localScale = new Vector3(2 * Mathf.RoundToInt(scale.x * 0.5f), 2 * Mathf.RoundToInt(scale.y * 0.5f), 1f);
            else
                t.localScale = new Vector3(Mathf.RoundToInt(scale.x), Mathf.RoundToInt(scale.y), 1f);
            return;
        }
        Texture tex = mainTexture;
        if (tex != null)
        {
            Rect r = UIMathUtil.UvToPixels(outerTexRect, tex.width, tex.height, true);
            float pixelSize = m_Atlas.pixelSize;
            scale.x = Mathf.RoundToInt(r.width * pixelSize) * Mathf.Sign(scale.x);
            scale.y = Mathf.RoundToInt(r.height * pixelSize) * Mathf.Sign(scale.y);
            scale.z = 1f;
            t.localScale = scale;
        }
        UIAtlasSprite sprite = m_CachedSprite;
        int w = Mathf.RoundToInt(Mathf.Abs(scale.x) * (1f + sprite.paddingLeft + sprite.paddingRight));
        int h = Mathf.RoundToInt(Mathf.Abs(scale.y) * (1f + sprite.paddingTop + sprite.paddingBottom));
        // Whole pixels, rounding up only past three quarters.
        position.x = Mathf.CeilToInt(position.x * 4f) >> 2;
        position.y = Mathf.CeilToInt(position.y * 4f) >> 2;
        position.z = Mathf.RoundToInt(position.z);
        if (w % 2 == 1 && IsCentredHorizontally(pivot))
            position.x += 0.5f;
        if (h % 2 == 1 && IsCentredVertically(pivot))
            position.y += 0.5f;
        t.localPosition = position;
    }
}
