using System.Runtime.CompilerServices;
using NexilEngine;

// The base of every drawable element of the toolkit: sprites, labels and
// textures. A widget kind fills quads into the widget's own space; the base
// carries them into the space of the panel that draws the widget, decides
// whether the widget is visible there and tells the panel when its geometry
// must be rebuilt. It owns the colour, pivot and depth, the change flag and
// the panel link. The transform's local scale carries the size in pixels;
// the rectangle extends right and down from its pivot-adjusted top-left
// corner. Main thread only.
public partial class UIWidget : MonoBehaviour
{
    // The point of the widget's rectangle at the transform's origin, row by
    // row from the top-left corner.
    public enum UIWidgetPivot
    {
        TopLeft,
        Top,
        TopRight,
        Left,
        Center,
        Right,
        BottomLeft,
        Bottom,
        BottomRight,
    }

    // Logged, with the widget, when it moves to its panel's layer.
    public const string LayerWarning = "The widget's layer differs from its panel's; it moves to the panel's layer";
    // Follows the widget's type name in the error of a material or texture
    // that the widget kind takes from elsewhere.
    public const string NotSupportedText = " takes its material from elsewhere and cannot be given one";

    [SerializeField] private Color m_Color = Color.white;
    [SerializeField] private UIWidgetPivot m_Pivot = UIWidgetPivot.Center;
    [SerializeField] private int m_Depth;

    private GameObject m_CachedGameObject;
    private Transform m_CachedTransform;
    private UIWidgetPanel m_Panel;
    private readonly UIWidgetGeometry m_Geometry = new UIWidgetGeometry();
    private bool m_IsPlaying = true;
    private bool m_Started;

    private bool m_Changed = true;
    // The colour (or the panel's fade) is all that changed since the last
    // rebuild: every flag of a change to the shape goes through `changed`,
    // which clears it.
    private bool m_RecolourOnly;

    // The geometry must be rebuilt at the next geometry update.
    protected bool changed
    {
        get { return m_Changed; }
        set
        {
            m_Changed = value;
            m_RecolourOnly = false;
        }
    }

    // True while the colour, or the panel's fade, is the only change since
    // the last rebuild.
    protected bool recolourOnly
    {
        get { return m_RecolourOnly; }
    }

    public UIWidgetGeometry geometry
    {
        get { return m_Geometry; }
    }

    // Fetched once: a widget's object and transform live as long as it does.
    public GameObject cachedGameObject
    {
        get
        {
            if (ReferenceEquals(m_CachedGameObject, null))
                m_CachedGameObject = gameObject;
            return m_CachedGameObject;
        }
    }

    // Inlined, as isVisible and panel are: a panel's update and refill read
    // them for every widget, and the runtime's compiler calls them otherwise.
    public Transform cachedTransform
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get
        {
            if (ReferenceEquals(m_CachedTransform, null))
                m_CachedTransform = transform;
            return m_CachedTransform;
        }
    }

    // A different colour is stored and marks the widget changed.
    public Color color
    {
        get { return m_Color; }
        set
        {
            if (m_Color.r == value.r && m_Color.g == value.g && m_Color.b == value.b && m_Color.a == value.a)
                return;
            m_Color = value;
            MarkRecoloured();
        }
    }

    public float alpha
    {
        get { return m_Color.a; }
    }

    public void SetAlpha(float a)
    {
        Color c = m_Color;
        c.a = a;
        color = c;
    }

    // The colour's alpha faded by the panel's; the colour's own without a panel.
    public float finalAlpha
    {
        get
        {
            if (ReferenceEquals(m_Panel, null))
                CreatePanel();
            return ReferenceEquals(m_Panel, null) ? m_Color.a : m_Color.a * m_Panel.alpha;
        }
    }

    public bool isVisible
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get { return m_VisibleByPanel && finalAlpha > kMinVisibleAlpha; }
    }

    // Keeps the widget where it is on screen: the transform moves so that the
    // top-left corner stays in place, onto whole units.
    public UIWidgetPivot pivot
    {
        get { return m_Pivot; }
        set
        {
            if (m_Pivot == value)
                return;
            Vector3 before = UIMathUtil.WidgetWorldCorners(this)[0];
            m_Pivot = value;
            changed = true;
            Vector3 after = UIMathUtil.WidgetWorldCorners(this)[0];
            Transform t = cachedTransform;
            float localZ = t.localPosition.z;
            Vector3 position = t.position;
            position.x += before.x - after.x;
            position.y += before.y - after.y;
            t.position = position;
            Vector3 local = t.localPosition;
            local.x = Mathf.Round(local.x);
            local.y = Mathf.Round(local.y);
            local.z = localZ;
            t.localPosition = local;
        }
    }

    // Lower depths draw first; a change re-sorts the panel's widgets.
    public int depth
    {
        get { return m_Depth; }
        set
        {
            if (m_Depth == value)
                return;
            m_Depth = value;
            if (!ReferenceEquals(m_Panel, null))
                m_Panel.MarkMaterialAsChanged(material, true);
        }
    }

    // The top-left corner relative to the pivot, in fractions of the relative size.
    public Vector2 pivotOffset
    {
        get
        {
            Vector4 p = sizePadding;
            float x;
            float y;
            switch (m_Pivot)
            {
                case UIWidgetPivot.Top:
                case UIWidgetPivot.Center:
                case UIWidgetPivot.Bottom:
                    x = (p.x - p.z - 1f) * 0.5f;
                    break;
                case UIWidgetPivot.TopRight:
                case UIWidgetPivot.Right:
                case UIWidgetPivot.BottomRight:
                    x = -1f - p.z;
                    break;
                default:
                    x = p.x;
                    break;
            }
            switch (m_Pivot)
            {
                case UIWidgetPivot.Left:
                case UIWidgetPivot.Center:
                case UIWidgetPivot.Right:
                    y = (p.w - p.y + 1f) * 0.5f;
                    break;
                case UIWidgetPivot.BottomLeft:
                case UIWidgetPivot.Bottom:
                case UIWidgetPivot.BottomRight:
                    y = 1f + p.w;
                    break;
                default:
                    y = -p.y;
                    break;
            }
            return new Vector2(x, y);
        }
    }

    // The panel that draws the widget, looked up when there is none yet.
    public UIWidgetPanel panel
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get
        {
            if (ReferenceEquals(m_Panel, null))
                CreatePanel();
            return m_Panel;
        }
        set { m_Panel = value; }
    }

    // Whether the widget may make a panel be created above it.
    public bool hasStarted
    {
        get { return m_Started; }
    }

    // Appends the quads of the widget's shape, in the widget's space: the
    // rectangle spans x 0 to 1 and y 0 to -1 before the pivot moves it.
    public virtual void FillGeometry(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors)
    {
    }

    // Once, when the widget starts, before it looks for its panel.
    protected virtual void OnWidgetStart()
    {
    }

    public virtual bool hasBorder
    {
        get { return false; }
    }

    // x left, y top, z right, w bottom border widths.
    public virtual Vector4 border
    {
        get { return Vector4.zero; }
    }

    // Left, top, right, bottom margins as fractions of the relative size.
    public virtual Vector4 sizePadding
    {
        get { return Vector4.zero; }
    }

    // The widget's size in units of its transform's scale.
    public virtual Vector2 relativeSize
    {
        get { return new Vector2(1f, 1f); }
    }

    protected virtual void OnDisable()
    {
        RemoveFromPanel();
    }

    // A destroyed panel counts as none.
    protected virtual void Update()
    {
        if (m_Panel == null)
        {
            m_Panel = null;
            CreatePanel();
        }
    }

    // The panel link is found again.
    protected virtual void OnEnable()
    {
        changed = true;
        m_Panel = null;
    }

    protected virtual void Awake()
    {
        m_CachedGameObject = gameObject;
        m_IsPlaying = Application.isPlaying;
    }

    protected virtual void Start()
    {
        m_Started = true;
        OnWidgetStart();
        CreatePanel();
    }

    protected virtual void OnDestroy()
    {
        RemoveFromPanel();
    }

    // Runs the widget's frame step as the engine would, for the panel's
    // rebuild on demand.
    internal void RunUpdate()
    {
        Update();
    }

    // Marks the geometry for rebuilding. Outside play the widget also joins
    // its panel again, so that edited widgets show at once.
    public virtual void MarkAsChanged()
    {
        changed = true;
        if (m_IsPlaying || ReferenceEquals(m_Panel, null) || !enabled ||
            !UITools.IsActiveInHierarchy(cachedGameObject) || material == null)
            return;
        m_Panel.AddWidget(this);
        CheckLayer();
    }

    public void Invalidate()
    {
        changed = true;
    }

    // Marks the geometry for rebuilding after a change of colour alone (the
    // widget's own or its panel's fade): kept a recolour unless the shape
    // changed too.
    internal void MarkRecoloured()
    {
        m_RecolourOnly = m_RecolourOnly || !m_Changed;
        m_Changed = true;
    }

    // After work that set `changed` without touching the shape (a sprite
    // looked up again that came out as before), the change is a recolour
    // again. Only while the geometry is marked.
    protected void KeepRecolourOnly()
    {
        m_RecolourOnly = m_Changed;
    }

    // Writes the colours FillGeometry would give the widget now over the
    // geometry's colours, when the kind's vertices and uvs depend on nothing
    // a recolour can change; false has the geometry rebuilt in full.
    protected virtual bool RecolourGeometry(UIList<Color32> colors)
    {
        return false;
    }

    public virtual Texture mainTexture
    {
        get
        {
            Material m = material;
            return m != null ? m.mainTexture : null;
        }
        set { throw new System.NotImplementedException(GetType().Name + NotSupportedText); }
    }

    public virtual Material material
    {
        get { return null; }
        set { throw new System.NotImplementedException(GetType().Name + NotSupportedText); }
    }

    // Joins the panel above the widget, when the widget is enabled, active
    // and has a material; a started widget may make one be created on its
    // top-most ancestor.
    public void CreatePanel()
    {
        if (!ReferenceEquals(m_Panel, null) || !enabled || !UITools.IsActiveInHierarchy(cachedGameObject) ||
            material == null)
            return;
        m_Panel = UIWidgetPanel.Find(cachedTransform, m_Started);
        if (ReferenceEquals(m_Panel, null))
            return;
        CheckLayer();
        m_Panel.AddWidget(this);
        changed = true;
    }

    // Puts the widget on its panel's layer, with a warning.
    public void CheckLayer()
    {
        if (ReferenceEquals(m_Panel, null))
            return;
        int panelLayer = m_Panel.cachedGameObject.layer;
        if (panelLayer == cachedGameObject.layer)
            return;
        Debug.LogWarning(LayerWarning, this);
        cachedGameObject.layer = panelLayer;
    }

    public void RemoveFromPanel()
    {
        if (ReferenceEquals(m_Panel, null))
            return;
        m_Panel.RemoveWidget(this);
        m_Panel = null;
    }

    // After the widget's object was re-parented: a widget under another panel
    // now moves to it.
    public virtual void ParentHasChanged()
    {
        if (ReferenceEquals(m_Panel, null))
            return;
        UIWidgetPanel found = UIWidgetPanel.Find(cachedTransform, true);
        if (!ReferenceEquals(found, m_Panel))
        {
            RemoveFromPanel();
            CreatePanel();
        }
    }

    public void CheckParent()
    {
        ParentHasChanged();
    }

    // Ascending depth.
    public static int CompareDepth(UIWidget a, UIWidget b)
    {
        if (a.m_Depth > b.m_Depth)
            return 1;
        return a.m_Depth < b.m_Depth ? -1 : 0;
    }
}
