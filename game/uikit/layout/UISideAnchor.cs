using NexilEngine;

// Keeps its object on one of nine points (a corner, an edge's midpoint or the
// centre) of a rectangle, every frame: a panel's clip area (or, for a panel
// that does not clip, the UI root's whole virtual screen), a widget's
// rectangle, or a camera's pixel rectangle. It keeps buttons and bars at a
// screen corner or edge whatever the screen's size.
public class UISideAnchor : MonoBehaviour
{
    public enum UIAnchorSide
    {
        BottomLeft = 0,
        Left = 1,
        TopLeft = 2,
        Top = 3,
        TopRight = 4,
        Right = 5,
        BottomRight = 6,
        Bottom = 7,
        Center = 8,
    }

    // Platforms whose pixel centres sit half a pixel off, on devices below
    // this shader level.
    private const int kHalfPixelPlatformA = 2;
    private const int kHalfPixelPlatformB = 5;
    private const int kHalfPixelPlatformC = 7;
    private const int kHalfPixelPlatformD = 10;
    private const int kHalfPixelShaderLevel = 40;

    private Transform m_CachedTransform;
    private Behaviour m_CachedAnimation;
    private UIScaleRoot m_Root;
    private bool m_NeedsHalfPixelOffset;

    // Whose pixel rectangle is used when no container is set; the first
    // camera that draws this object's layer when left empty.
    public Camera uiCamera;
    public UIWidget widgetContainer;
    // Takes precedence over the widget.
    public UIWidgetPanel panelContainer;
    public UIAnchorSide side = UIAnchorSide.Center;
    public bool halfPixelOffset = true;
    // Removes the component after its first placement.
    public bool runOnlyOnce;
    // In units of the rectangle's width and height.
    public Vector2 relativeOffset = Vector2.zero;
    // In pixels, added after rounding.
    public Vector2 pixelOffset = Vector2.zero;

    private Rect m_Rect;

    // The rectangle of the last placement.
    public Rect rect
    {
        get { return m_Rect; }
    }

    protected virtual void Awake()
    {
        m_CachedTransform = transform;
        m_CachedAnimation = UILayoutAnimation.Find(gameObject);
    }

    protected virtual void Start()
    {
        m_Root = UITools.FindUpward<UIScaleRoot>(gameObject);
        int platform = (int)Application.platform;
        bool halfPixelPlatform = platform == kHalfPixelPlatformA || platform == kHalfPixelPlatformB ||
                                 platform == kHalfPixelPlatformC || platform == kHalfPixelPlatformD;
        m_NeedsHalfPixelOffset = halfPixelPlatform && SystemInfo.graphicsShaderLevel < kHalfPixelShaderLevel;
        if (uiCamera == null)
            uiCamera = UITools.FindLayerCamera(gameObject.layer);
        Update();
    }

    protected virtual void Update()
    {
        // The animation owns the position while it plays.
        if (UILayoutAnimation.IsPlaying(m_CachedAnimation))
            return;

        bool useCamera = false;
        if (panelContainer != null)
        {
            if (panelContainer.clipMode != UIClipMode.ClipNone)
            {
                m_Rect = UIMathUtil.ClipArea(panelContainer);
            }
            else
            {
                // The root's whole virtual screen, centred on the panel.
                float w = Screen.width;
                float h = Screen.height;
                float s = m_Root != null ? 0.5f * (m_Root.virtualHeight / h) : 0.5f;
                m_Rect = new Rect(-w * s, -h * s, 2f * w * s, 2f * h * s);
            }
        }
        else if (widgetContainer != null)
        {
            m_Rect = UIMathUtil.WidgetArea(widgetContainer);
        }
        else if (uiCamera != null)
        {
            useCamera = true;
            m_Rect = uiCamera.pixelRect;
        }
        else
        {
            return;
        }

        Vector3 p = SidePoint(m_Rect, side);
        p.x += relativeOffset.x * m_Rect.width;
        p.y += relativeOffset.y * m_Rect.height;

        if (useCamera)
        {
            // A perspective camera's points are not on the pixel grid.
            if (uiCamera.orthographic)
            {
                p.x = Mathf.Round(p.x) + pixelOffset.x;
                p.y = Mathf.Round(p.y) + pixelOffset.y;
                if (halfPixelOffset && m_NeedsHalfPixelOffset)
                {
                    p.x -= 0.5f;
                    p.y += 0.5f;
                }
            }
            p.z = uiCamera.WorldToScreenPoint(m_CachedTransform.position).z;
            p = uiCamera.ScreenToWorldPoint(p);
        }
        else
        {
            p.x = Mathf.Round(p.x) + pixelOffset.x;
            p.y = Mathf.Round(p.y) + pixelOffset.y;
            if (panelContainer != null)
            {
                p = panelContainer.cachedTransform.TransformPoint(p);
            }
            else
            {
                Transform parent = widgetContainer.cachedTransform.parent;
                if (parent != null)
                    p = parent.TransformPoint(p);
            }
            p.z = m_CachedTransform.position.z;
        }

        if (m_CachedTransform.position != p)
            m_CachedTransform.position = p;
        if (runOnlyOnce && Application.isPlaying)
            Destroy(this);
    }

    // The side's point of the rectangle, at z 0.
    private static Vector3 SidePoint(Rect r, UIAnchorSide side)
    {
        Vector3 p = new Vector3(r.x + r.width * 0.5f, r.y + r.height * 0.5f, 0f);
        if (side == UIAnchorSide.Center)
            return p;
        if (side == UIAnchorSide.Right || side == UIAnchorSide.TopRight || side == UIAnchorSide.BottomRight)
            p.x = r.x + r.width;
        else if (side != UIAnchorSide.Top && side != UIAnchorSide.Bottom)
            p.x = r.x;
        if (side == UIAnchorSide.Top || side == UIAnchorSide.TopRight || side == UIAnchorSide.TopLeft)
            p.y = r.y + r.height;
        else if (side != UIAnchorSide.Left && side != UIAnchorSide.Right)
            p.y = r.y;
        return p;
    }
}
