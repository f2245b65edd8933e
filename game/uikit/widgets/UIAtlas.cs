using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// One texture atlas: the material whose main texture holds many small images
// and the named sprite rectangles inside it. An atlas may be redirected to a
// replacement (another resolution, say); every question to a redirected atlas
// is answered by the end of its chain of replacements. Main thread only.
public class UIAtlas : MonoBehaviour
{
    // The unit of the sprite rectangles: texels (y down from the top) or
    // texture coordinates (0 to 1, v up from the bottom).
    public enum UIAtlasCoordinates
    {
        Pixels,
        TexCoords,
    }

    // In the name of every shader that blends premultiplied colours.
    public const string PremultipliedMarker = "Premultiplied";
    public const string NoTextureError = "The atlas's sprites cannot change units without a material with a main texture";
    public const string CycleError = "An atlas cannot be replaced by an atlas that leads back to it";
    public const string ChainTooLongError = "The atlas's chain of replacements is too long or loops; it ends here";

    // Longest chain of replacements followed; a longer one (or a loop in
    // stored data) ends where the limit is reached.
    public const int MaxReplacementChain = 8;

    private const float kMinPixelSize = 0.25f;
    private const float kMaxPixelSize = 4f;
    private const int kUnknown = -1;

    [SerializeField] private Material m_Material;
    [SerializeField] private List<UIAtlasSprite> m_Sprites = new List<UIAtlasSprite>();
    [SerializeField] private UIAtlas m_Replacement;
    [SerializeField] private UIAtlasCoordinates m_Coordinates = UIAtlasCoordinates.Pixels;
    [SerializeField] private float m_PixelSize = 1f;

    // -1 not yet known, 0 no, 1 yes.
    private int m_PremultipliedState = kUnknown;
    private bool m_ChainReported;

    // The atlas that answers for this one: the end of the replacement chain.
    // Most atlases have no replacement: a null reference needs no engine
    // comparison, and no call (every widget asks several times a refill).
    private UIAtlas target
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get { return ReferenceEquals(m_Replacement, null) ? this : EndOfReplacementChain(); }
    }

    private UIAtlas EndOfReplacementChain()
    {
        UIAtlas at = this;
        for (int hops = 0; !ReferenceEquals(at.m_Replacement, null) && at.m_Replacement != null; ++hops)
        {
            if (hops == MaxReplacementChain)
            {
                if (!m_ChainReported)
                {
                    m_ChainReported = true;
                    Debug.LogError(ChainTooLongError, this);
                }
                break;
            }
            at = at.m_Replacement;
        }
        return at;
    }

    // A first material is taken without refreshing anyone; a later one
    // refreshes the widgets before and after the change.
    public Material spriteMaterial
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get { return target.m_Material; }
        set
        {
            UIAtlas at = target;
            if (at.m_Material == null)
            {
                at.m_PremultipliedState = kUnknown;
                at.m_Material = value;
                return;
            }
            at.MarkAsDirty();
            at.m_PremultipliedState = kUnknown;
            at.m_Material = value;
            at.MarkAsDirty();
        }
    }

    // Whether the material's shader blends premultiplied colours; asked once
    // per material.
    public bool premultipliedAlpha
    {
        get
        {
            UIAtlas at = target;
            if (at.m_PremultipliedState == kUnknown)
            {
                Material m = at.m_Material;
                Shader shader = m != null ? m.shader : null;
                at.m_PremultipliedState = shader != null && shader.name.Contains(PremultipliedMarker) ? 1 : 0;
            }
            return at.m_PremultipliedState == 1;
        }
    }

    // True when an atlas replaced by none already knows that its shader does
    // not blend premultiplied colours: premultipliedAlpha is then false
    // without asking the engine anything, even of a destroyed atlas, so a
    // widget may leave out its engine test of the atlas before asking (every
    // vertex colour asks).
    internal bool knownNotPremultiplied
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get { return ReferenceEquals(m_Replacement, null) && m_PremultipliedState == 0; }
    }

    // The setter replaces the list without refreshing anyone.
    public List<UIAtlasSprite> spriteList
    {
        get { return target.m_Sprites; }
        set { target.m_Sprites = value; }
    }

    public Texture texture
    {
        get
        {
            Material m = target.m_Material;
            return m != null ? m.mainTexture : null;
        }
    }

    // Converts every sprite's rectangles to the new unit with the texture's
    // size; without a texture nothing changes.
    public UIAtlasCoordinates coordinates
    {
        get { return target.m_Coordinates; }
        set
        {
            UIAtlas at = target;
            if (at.m_Coordinates == value)
                return;
            Texture tex = at.texture;
            if (tex == null)
            {
                Debug.LogError(NoTextureError, this);
                return;
            }
            at.m_Coordinates = value;
            int w = tex.width;
            int h = tex.height;
            for (int i = 0; i < at.m_Sprites.Count; ++i)
            {
                UIAtlasSprite sprite = at.m_Sprites[i];
                if (sprite == null)
                    continue;
                if (value == UIAtlasCoordinates.TexCoords)
                {
                    sprite.outer = UIMathUtil.PixelsToUv(sprite.outer, w, h);
                    sprite.inner = UIMathUtil.PixelsToUv(sprite.inner, w, h);
                }
                else
                {
                    sprite.outer = UIMathUtil.UvToPixels(sprite.outer, w, h, true);
                    sprite.inner = UIMathUtil.UvToPixels(sprite.inner, w, h, true);
                }
            }
        }
    }

    // The scale of this atlas's pixel measures, 0.25 to 4.
    public float pixelSize
    {
        get { return target.m_PixelSize; }
        set
        {
            UIAtlas at = target;
            float v = Mathf.Clamp(value, kMinPixelSize, kMaxPixelSize);
            if (at.m_PixelSize == v)
                return;
            at.m_PixelSize = v;
            at.MarkAsDirty();
        }
    }

    // An atlas never replaces itself, two atlases never point at each other,
    // and a link whose chain would lead back here is refused.
    public UIAtlas replacement
    {
        get { return m_Replacement; }
        set
        {
            UIAtlas r = value;
            if (r == this)
                r = null;
            if (m_Replacement == r)
                return;
            if (r != null && r.m_Replacement == this)
                r.m_Replacement = null;
            if (r != null && r.References(this))
            {
                Debug.LogError(CycleError, this);
                return;
            }
            if (m_Replacement != null)
                MarkAsDirty();
            m_Replacement = r;
            MarkAsDirty();
        }
    }

    // The first sprite of that name in list order (compared ordinally);
    // none for an empty name. Unnamed sprites never match: no null or empty
    // name equals the name asked for, which is neither.
    public UIAtlasSprite GetSprite(string name)
    {
        // Tested in place: the runtime calls string.IsNullOrEmpty, and every
        // changed sprite looks its name up again.
        if (ReferenceEquals(name, null) || name.Length == 0)
            return null;
        List<UIAtlasSprite> sprites = target.m_Sprites;
        for (int i = 0, n = sprites.Count; i < n; ++i)
        {
            UIAtlasSprite sprite = sprites[i];
            if (sprite != null && string.Equals(sprite.name, name))
                return sprite;
        }
        return null;
    }

    // The names of the named sprites, in list order.
    public List<string> GetListOfSprites()
    {
        List<UIAtlasSprite> sprites = target.m_Sprites;
        List<string> names = new List<string>();
        for (int i = 0, n = sprites.Count; i < n; ++i)
        {
            UIAtlasSprite sprite = sprites[i];
            if (sprite != null && !string.IsNullOrEmpty(sprite.name))
                names.Add(sprite.name);
        }
        return names;
    }

    // The one name equal to match ignoring case, else every name that holds
    // each space-separated word of match, ignoring case, in list order.
    public List<string> GetListOfSprites(string match)
    {
        if (string.IsNullOrEmpty(match))
            return GetListOfSprites();
        List<UIAtlasSprite> sprites = target.m_Sprites;
        List<string> names = new List<string>();
        for (int i = 0, n = sprites.Count; i < n; ++i)
        {
            UIAtlasSprite sprite = sprites[i];
            if (sprite != null && !string.IsNullOrEmpty(sprite.name) &&
                string.Equals(match, sprite.name, System.StringComparison.OrdinalIgnoreCase))
            {
                names.Add(sprite.name);
                return names;
            }
        }
        string[] keywords = match.Split(' ');
        for (int k = 0; k < keywords.Length; ++k)
            keywords[k] = keywords[k].ToLowerInvariant();
        for (int i = 0, n = sprites.Count; i < n; ++i)
        {
            UIAtlasSprite sprite = sprites[i];
            if (sprite == null || string.IsNullOrEmpty(sprite.name))
                continue;
            string lower = sprite.name.ToLowerInvariant();
            bool all = true;
            for (int k = 0; k < keywords.Length && all; ++k)
                all = lower.Contains(keywords[k]);
            if (all)
                names.Add(sprite.name);
        }
        return names;
    }

    // This atlas or one on its chain of replacements.
    public bool References(UIAtlas atlas)
    {
        if (atlas == null)
            return false;
        UIAtlas at = this;
        for (int hops = 0; at != null && hops <= MaxReplacementChain; ++hops)
        {
            if (at == atlas)
                return true;
            at = at.m_Replacement;
        }
        return false;
    }

    public static bool CheckIfRelated(UIAtlas a, UIAtlas b)
    {
        if (a == null || b == null)
            return false;
        return a == b || a.References(b) || b.References(a);
    }

    // Every sprite widget, bitmap font and text label that draws from this
    // atlas, its replacements or an atlas replaced by it resolves its images
    // again; the end of the chain refreshes first.
    public void MarkAsDirty()
    {
        UIAtlas[] chain = new UIAtlas[MaxReplacementChain + 1];
        int length = 0;
        for (UIAtlas at = this; at != null && length < chain.Length; at = at.m_Replacement)
            chain[length++] = at;
        UISpriteWidget[] sprites = UITools.FindAllOfType<UISpriteWidget>();
        for (int c = length - 1; c >= 0; --c)
        {
            UIAtlas at = chain[c];
            for (int i = 0; i < sprites.Length; ++i)
            {
                UISpriteWidget sprite = sprites[i];
                UIAtlas used = sprite.atlas;
                if (!CheckIfRelated(used, at))
                    continue;
                sprite.atlas = null;
                sprite.atlas = used;
            }
            UIBitmapFont.RefreshFontsOfAtlas(at);
        }
    }
}
