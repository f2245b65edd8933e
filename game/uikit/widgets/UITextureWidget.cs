using NexilEngine;

// The widget that draws one texture, or a rectangle of it, as one quad. It
// draws with a material it is given, or with a private material of its own
// built around a shader and the texture it is given. Main thread only.
public class UITextureWidget : UIWidget
{
    // The shader of the private material when none is given.
    public const string DefaultShaderName = "UIKit/Transparent Colored";

    // The objects the widget makes for itself are never saved.
    private const HideFlags kDontSave = (HideFlags)4;
    private const int kUnknown = -1;

    [SerializeField] private Shader m_Shader;
    [SerializeField] private Texture m_Texture;
    [SerializeField] private Material m_Material;
    [SerializeField] private Rect m_UvRect = new Rect(0f, 0f, 1f, 1f);
    [SerializeField] private bool m_FitToScreen = true;

    private Material m_DynamicMaterial;
    // Up while the private material is being built.
    private bool m_CreatingMaterial;
    // -1 not yet known, 0 no, 1 yes.
    private int m_PremultipliedState = kUnknown;

    // The part of the texture shown, in texture coordinates.
    public Rect uvRect
    {
        get { return m_UvRect; }
        set
        {
            if (m_UvRect == value)
                return;
            m_UvRect = value;
            MarkAsChanged();
        }
    }

    // Hands the widget to the game's screen fitting at its start.
    public bool fitToScreen
    {
        get { return m_FitToScreen; }
        set { m_FitToScreen = value; }
    }

    public bool hasDynamicMaterial
    {
        get { return m_DynamicMaterial != null; }
    }

    // The material's shader, else the default one; a new shader goes onto
    // the material at once.
    public Shader shader
    {
        get
        {
            if (m_Shader == null)
            {
                Material m = material;
                if (m != null)
                    m_Shader = m.shader;
                if (m_Shader == null)
                    m_Shader = Shader.Find(DefaultShaderName);
            }
            return m_Shader;
        }
        set
        {
            if (m_Shader == value)
                return;
            m_Shader = value;
            Material m = material;
            if (m != null)
                m.shader = value;
            m_PremultipliedState = kUnknown;
        }
    }

    // Whether the material's shader blends premultiplied colours; asked once
    // per material or shader.
    public bool premultipliedAlpha
    {
        get
        {
            if (m_PremultipliedState == kUnknown)
            {
                Material m = material;
                Shader s = m != null ? m.shader : null;
                m_PremultipliedState = s != null && s.name.Contains(UIAtlas.PremultipliedMarker) ? 1 : 0;
            }
            return m_PremultipliedState == 1;
        }
    }

    // The given material, else the private one, built on first use.
    public override Material material
    {
        get
        {
            if (m_Material != null)
                return m_Material;
            if (m_DynamicMaterial != null)
                return m_DynamicMaterial;
            if (!m_CreatingMaterial)
            {
                m_CreatingMaterial = true;
                if (m_Shader == null)
                    m_Shader = Shader.Find(DefaultShaderName);
                DestroyDynamicMaterial();
                m_DynamicMaterial = new Material(m_Shader);
                m_DynamicMaterial.hideFlags = kDontSave;
                m_DynamicMaterial.mainTexture = m_Texture;
                m_PremultipliedState = kUnknown;
                m_CreatingMaterial = false;
            }
            return m_DynamicMaterial;
        }
        set
        {
            if (m_Material == value)
                return;
            // The old material's draw call must drop this widget's quad.
            RemoveFromPanel();
            DestroyDynamicMaterial();
            m_Material = value;
            m_PremultipliedState = kUnknown;
            MarkAsChanged();
        }
    }

    public override Texture mainTexture
    {
        get
        {
            if (m_Material != null)
                return m_Material.mainTexture;
            return m_Texture != null ? m_Texture : null;
        }
        set
        {
            RemoveFromPanel();
            Material m = material;
            if (m == null)
                return;
            panel = null;
            m_Texture = value;
            m.mainTexture = value;
            if (enabled)
                CreatePanel();
        }
    }

    private void DestroyDynamicMaterial()
    {
        if (m_DynamicMaterial == null)
            return;
        UITools.DestroySafely(m_DynamicMaterial);
        m_DynamicMaterial = null;
    }

    public override void FillGeometry(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors)
    {
        Color c = color;
        c.a = finalAlpha;
        if (premultipliedAlpha)
            c = UITools.PremultiplyAlpha(c);
        Color32 c32 = c;
        Rect r = m_UvRect;
        vertices.Add(new Vector3(1f, 0f, 0f));
        vertices.Add(new Vector3(1f, -1f, 0f));
        vertices.Add(new Vector3(0f, -1f, 0f));
        vertices.Add(new Vector3(0f, 0f, 0f));
        uvs.Add(new Vector2(r.x + r.width, r.y + r.height));
        uvs.Add(new Vector2(r.x + r.width, r.y));
        uvs.Add(new Vector2(r.x, r.y));
        uvs.Add(new Vector2(r.x, r.y + r.height));
        for (int i = 0; i < 4; ++i)
            colors.Add(c32);
    }

    // The texture's size in pixels over the shown rectangle, then whole pixels.
    public override void SnapToPixels()
    {
        Texture tex = mainTexture;
        if (tex != null)
            cachedTransform.localScale = new Vector3(tex.width * m_UvRect.width, tex.height * m_UvRect.height, 1f);
        base.SnapToPixels();
    }

    protected override void Start()
    {
        base.Start();
        if (m_FitToScreen && UIKitHooks.fitTextureToScreen != null)
            UIKitHooks.fitTextureToScreen(this);
    }

    protected override void OnDestroy()
    {
        base.OnDestroy();
        DestroyDynamicMaterial();
    }
}
