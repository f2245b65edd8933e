using NexilEngine;

// The widget that shows text with a bitmap font: every caption, number and
// message of the windows. It keeps the text as set and a laid-out copy
// (masked, wrapped, cut to the allowed lines) that is printed; the layout is
// redone lazily, only after something it depends on changed, and gives the
// label's size, which places the pivot. Windows set texts very often, so
// setting an unchanged value costs one comparison. The transform's local
// scale is the font's pixel size of one line; lineWidth and maxHeight are
// pixels. Laying out, filling and the effects are the other part of the
// class. Main thread only.
public partial class UITextWidget : UIWidget
{
    public enum UITextEffect
    {
        NoEffect,
        DropShadow,
        Outline,
    }

    // A line break written as an escape in data files; it becomes NewlineText.
    public const string EscapedLineBreak = UIByteReader.EscapedLineBreak;
    public const string NewlineText = "\n";
    // Stands for each character of masked text.
    public const string MaskText = "*";

    [SerializeField] private UIBitmapFont m_Font;
    [SerializeField] private string m_Text = string.Empty;
    [SerializeField] private int m_LineWidth;
    [SerializeField] private int m_MaxHeight;
    // False shows colour codes and symbols as the characters they are: the
    // setting for text from players or the server, so that it cannot pass
    // for the game's own coloured lines.
    [SerializeField] private bool m_InterpretCodes = true;
    [SerializeField] private int m_MaxLines;
    [SerializeField] private bool m_Masked;
    [SerializeField] private bool m_RevealLastChar;
    [SerializeField] private UITextEffect m_Effect = UITextEffect.NoEffect;
    [SerializeField] private Color m_EffectTint = Color.black;
    [SerializeField] private UIBitmapFont.UISymbolMode m_SymbolMode = UIBitmapFont.UISymbolMode.White;
    [SerializeField] private Vector2 m_EffectOffset = Vector2.one;
    [SerializeField] private bool m_FitByShrinking;
    // The line width and multi-line flag of data saved by an older version,
    // moved to lineWidth and maxLines at start.
    [SerializeField] private float m_LegacyLineWidth;
    [SerializeField] private bool m_LegacyMultiLine = true;

    private string m_LayoutText;
    private bool m_NeedsLayout = true;
    // The local scale when the layout was last checked.
    private Vector3 m_LayoutScale = Vector3.one;
    // The laid-out text's size in units of the font's line size.
    private Vector2 m_LayoutSize = Vector2.zero;
    private bool m_PremultipliedAlpha;
    // False until the text was set here: loaded text may hold escapes.
    private bool m_TextFreeOfEscapes;
    // The engine font whose texture rebuilds this label follows, if any.
    private Font m_WatchedFont;

    // Another font makes the label leave its panel (it is batched again with
    // the new material) and lay its text out again.
    public UIBitmapFont font
    {
        get { return m_Font; }
        set
        {
            if (m_Font == value)
                return;
            StopWatchingFont();
            RemoveFromPanel();
            m_Font = value;
            needsLayout = true;
            if (value != null && value.dynamicFont != null)
            {
                WatchFont(value.dynamicFont);
                value.PrepareCharacters(m_Text);
            }
            MarkAsChanged();
        }
    }

    // Null and empty both clear the text, and mark the layout each time.
    public string text
    {
        get { return m_Text; }
        set
        {
            if (string.IsNullOrEmpty(value))
            {
                if (!string.IsNullOrEmpty(m_Text))
                    m_Text = string.Empty;
                needsLayout = true;
                return;
            }
            // A text set here holds no escape, so an equal text is unchanged
            // without a search for one; only loaded text may still hold one.
            if (m_TextFreeOfEscapes && string.Equals(value, m_Text))
                return;
            if (value.IndexOf(EscapedLineBreak, System.StringComparison.Ordinal) >= 0)
                value = value.Replace(EscapedLineBreak, NewlineText);
            m_TextFreeOfEscapes = true;
            if (string.Equals(value, m_Text))
                return;
            m_Text = value;
            needsLayout = true;
            if (m_Font != null)
                m_Font.PrepareCharacters(value);
            if (m_FitByShrinking)
                SnapToPixels();
        }
    }

    public bool interpretCodes
    {
        get { return m_InterpretCodes; }
        set
        {
            if (m_InterpretCodes == value)
                return;
            m_InterpretCodes = value;
            needsLayout = true;
            if (value)
                m_Masked = false;
        }
    }

    public UIBitmapFont.UISymbolMode symbolMode
    {
        get { return m_SymbolMode; }
        set
        {
            if (m_SymbolMode == value)
                return;
            m_SymbolMode = value;
            needsLayout = true;
        }
    }

    // Pixels; 0 does not wrap by width.
    public int lineWidth
    {
        get { return m_LineWidth; }
        set
        {
            if (m_LineWidth == value)
                return;
            m_LineWidth = value;
            needsLayout = true;
            if (m_FitByShrinking)
                SnapToPixels();
        }
    }

    // Pixels; 0 is no limit.
    public int maxHeight
    {
        get { return m_MaxHeight; }
        set
        {
            if (m_MaxHeight == value)
                return;
            m_MaxHeight = value;
            needsLayout = true;
            if (m_FitByShrinking)
                SnapToPixels();
        }
    }

    public bool multipleLines
    {
        get { return m_MaxLines != 1; }
        set
        {
            if ((m_MaxLines != 1) == value)
                return;
            m_MaxLines = value ? 0 : 1;
            needsLayout = true;
            if (value)
                m_Masked = false;
        }
    }

    // 0 is no limit, 1 a single line; negative counts as 0. Several lines
    // switch masking off.
    public int maxLines
    {
        get { return m_MaxLines; }
        set
        {
            int v = value < 0 ? 0 : value;
            if (m_MaxLines == v)
                return;
            m_MaxLines = v;
            if (v != 1)
                m_Masked = false;
            needsLayout = true;
            if (m_FitByShrinking)
                SnapToPixels();
        }
    }

    // Masked text shows MaskText for every character, on one line and
    // without codes.
    public bool masked
    {
        get { return m_Masked; }
        set
        {
            if (m_Masked == value)
                return;
            if (value)
            {
                m_MaxLines = 1;
                m_InterpretCodes = false;
            }
            m_Masked = value;
            needsLayout = true;
        }
    }

    // With masked, the last character is shown as it is.
    public bool revealLastChar
    {
        get { return m_RevealLastChar; }
        set
        {
            if (m_RevealLastChar == value)
                return;
            m_RevealLastChar = value;
            needsLayout = true;
        }
    }

    public UITextEffect effect
    {
        get { return m_Effect; }
        set
        {
            if (m_Effect == value)
                return;
            m_Effect = value;
            needsLayout = true;
        }
    }

    public Color effectTint
    {
        get { return m_EffectTint; }
        set
        {
            if (m_EffectTint.r == value.r && m_EffectTint.g == value.g && m_EffectTint.b == value.b &&
                m_EffectTint.a == value.a)
                return;
            m_EffectTint = value;
            if (m_Effect != UITextEffect.NoEffect)
                needsLayout = true;
        }
    }

    // Pixels.
    public Vector2 effectOffset
    {
        get { return m_EffectOffset; }
        set
        {
            if (m_EffectOffset.x == value.x && m_EffectOffset.y == value.y)
                return;
            m_EffectOffset = value;
            needsLayout = true;
        }
    }

    public bool fitByShrinking
    {
        get { return m_FitByShrinking; }
        set
        {
            if (m_FitByShrinking == value)
                return;
            m_FitByShrinking = value;
            needsLayout = true;
        }
    }

    // Marking the layout also marks the geometry; clearing it leaves the
    // geometry's flag alone.
    public bool needsLayout
    {
        get { return m_NeedsLayout; }
        set
        {
            if (value)
            {
                m_NeedsLayout = true;
                changed = true;
            }
            else
            {
                m_NeedsLayout = false;
            }
        }
    }

    // The text as printed, laid out again first when something changed or
    // the transform's scale moved.
    public string layoutText
    {
        get
        {
            Vector3 scale = cachedTransform.localScale;
            if (scale != m_LayoutScale)
            {
                m_LayoutScale = scale;
                needsLayout = true;
            }
            if (m_NeedsLayout)
                LayOutText();
            return m_LayoutText;
        }
    }

    // The laid-out size in units of the line size; (1, 1) without a font.
    public override Vector2 relativeSize
    {
        get
        {
            if (m_Font == null)
                return Vector2.one;
            if (m_NeedsLayout)
                LayOutText();
            return m_LayoutSize;
        }
    }

    public override Material material
    {
        get { return m_Font != null ? m_Font.material : null; }
    }

    // Moves older data's line width and multi-line flag to their fields and
    // decides the premultiplied look once.
    protected override void OnWidgetStart()
    {
        if (m_LegacyLineWidth > 0f)
        {
            m_LineWidth = Mathf.RoundToInt(m_LegacyLineWidth);
            m_LegacyLineWidth = 0f;
        }
        if (!m_LegacyMultiLine)
        {
            m_MaxLines = 1;
            m_LegacyMultiLine = true;
        }
        m_PremultipliedAlpha = m_Font != null && UIBitmapFont.IsPremultipliedMaterial(m_Font.material);
        if (m_Font != null)
            m_Font.PrepareCharacters(m_Text);
    }

    protected override void OnEnable()
    {
        if (m_Font != null && m_Font.dynamicFont != null)
            WatchFont(m_Font.dynamicFont);
        base.OnEnable();
    }

    protected override void OnDisable()
    {
        StopWatchingFont();
        base.OnDisable();
    }

    // The engine calls it back whenever it rebuilds a dynamic font's texture
    // (the glyphs' texture coordinates move).
    public override void MarkAsChanged()
    {
        needsLayout = true;
        base.MarkAsChanged();
    }

    // One subscription at most, to one engine font.
    private void WatchFont(Font engineFont)
    {
        StopWatchingFont();
        m_WatchedFont = engineFont;
        engineFont.textureRebuilt += MarkAsChanged;
    }

    private void StopWatchingFont()
    {
        if (ReferenceEquals(m_WatchedFont, null))
            return;
        m_WatchedFont.textureRebuilt -= MarkAsChanged;
        m_WatchedFont = null;
    }
}
