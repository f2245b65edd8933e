using NexilEngine;

// Scales its own transform every frame so that the object follows, covers or
// fits the size of an area: a panel's clip area (or the screen, for a panel
// that does not clip), a widget's rectangle, or a camera's pixel rectangle
// (in the UI root's virtual units when there is a root).
public class UIStretchToArea : MonoBehaviour
{
    public enum UIStretchMode
    {
        Off = 0,
        Width = 1,
        Height = 2,
        WidthAndHeight = 3,
        // Both axes from the height; z follows x.
        ScaleByHeight = 4,
        // Both axes from the width; z follows x.
        ScaleByWidth = 5,
        // The initial size's aspect, covering the area and overflowing it on
        // one axis.
        CoverKeepRatio = 6,
        // The initial size's aspect, inside the area.
        FitKeepRatio = 7,
    }

    private Transform m_CachedTransform;
    private Behaviour m_Animation;
    private UIScaleRoot m_Root;

    // Whose pixel rectangle is the area when no panel or widget is given; the
    // first camera that draws this object's layer when left empty.
    public Camera uiCamera;
    public UIWidget widgetContainer;
    public UIWidgetPanel panelContainer;
    public UIStretchMode mode = UIStretchMode.Off;
    // Removes the component after its first application.
    public bool runOnlyOnce;
    // Factors of the area's width and height.
    public Vector2 relativeSize = Vector2.one;
    // The content's own size, for the two keep-ratio modes.
    public Vector2 initialSize = Vector2.one;

    private Rect m_Area;

    // The area measured last.
    public Rect area
    {
        get { return m_Area; }
    }

    protected virtual void Awake()
    {
        m_Area = new Rect();
        m_CachedTransform = transform;
        m_Animation = UILayoutAnimation.Find(gameObject);
    }

    protected virtual void Start()
    {
        if (uiCamera == null)
            uiCamera = UITools.FindLayerCamera(gameObject.layer);
        m_Root = UITools.FindUpward<UIScaleRoot>(gameObject);
        Update();
    }

    protected virtual void Update()
    {
        if (UILayoutAnimation.IsPlaying(m_Animation) || mode == UIStretchMode.Off)
            return;

        float adjustment = 1f;
        if (panelContainer != null)
        {
            if (panelContainer.clipMode != UIClipMode.ClipNone)
            {
                m_Area = UIMathUtil.ClipArea(panelContainer);
            }
            else
            {
                float sw = Screen.width;
                float sh = Screen.height;
                m_Area = new Rect(-sw * 0.5f, -sh * 0.5f, sw, sh);
            }
        }
        else if (widgetContainer != null)
        {
            m_Area = UIMathUtil.WidgetArea(widgetContainer);
        }
        else if (uiCamera != null)
        {
            m_Area = uiCamera.pixelRect;
            if (m_Root != null)
                adjustment = m_Root.pixelScale;
        }
        else
        {
            return;
        }

        float w = m_Area.width;
        float h = m_Area.height;
        if (adjustment != 1f && h > 1f)
        {
            // Camera pixels to the root's virtual units.
            float k = m_Root.virtualHeight / h;
            w *= k;
            h *= k;
        }

        Vector3 current = m_CachedTransform.localScale;
        Vector3 scale = Stretched(current, w, h);
        if (scale != current)
            m_CachedTransform.localScale = scale;
        if (runOnlyOnce && Application.isPlaying)
            Destroy(this);
    }

    private Vector3 Stretched(Vector3 scale, float w, float h)
    {
        switch (mode)
        {
            case UIStretchMode.Width:
                scale.x = relativeSize.x * w;
                break;
            case UIStretchMode.Height:
                scale.y = relativeSize.y * h;
                break;
            case UIStretchMode.WidthAndHeight:
                scale.x = relativeSize.x * w;
                scale.y = relativeSize.y * h;
                break;
            case UIStretchMode.ScaleByHeight:
                scale.x = relativeSize.x * h;
                scale.y = relativeSize.y * h;
                scale.z = scale.x;
                break;
            case UIStretchMode.ScaleByWidth:
                scale.x = relativeSize.x * w;
                scale.y = relativeSize.y * w;
                scale.z = scale.x;
                break;
            case UIStretchMode.CoverKeepRatio:
            case UIStretchMode.FitKeepRatio:
            {
                float r = w / h;
                float r0 = initialSize.x / initialSize.y;
                // An unordered comparison (a NaN ratio) takes the height.
                bool byWidth = mode == UIStretchMode.CoverKeepRatio ? r0 < r : r < r0;
                if (byWidth)
                {
                    scale.x = w;
                    scale.y = initialSize.y * (w / initialSize.x);
                }
                else
                {
                    scale.x = initialSize.x * (h / initialSize.y);
                    scale.y = h;
                }
                break;
            }
        }
        return scale;
    }
}
