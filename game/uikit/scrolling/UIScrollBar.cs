using NexilEngine;

// A scroll bar of two sprite widgets: the track (background) and the thumb
// (foreground). It shows a value from 0 to 1 and a thumb size from 0 to 1,
// lays the thumb out inside the track's borders, and lets the player press
// the track to make the thumb jump there or drag the thumb. Value and size
// changes call valueChanged at once and take their layout on the next frame.
// It knows nothing of what it scrolls. Main thread only.
public class UIScrollBar : MonoBehaviour
{
    // Between these the thumb is snapped to whole pixels; at the ends it is
    // left where the layout puts it.
    private const float kSnapMin = 0.001f;
    private const float kSnapMax = 0.999f;
    // Below this opacity the sprites' objects are deactivated.
    private const float kVisibleOpacity = 0.001f;

    [SerializeField] private UISpriteWidget m_Background;
    [SerializeField] private UISpriteWidget m_Foreground;

    private Transform m_CachedTransform;
    private Camera m_CachedCamera;

    // Told of every change of the value or the thumb size.
    public System.Action<UIScrollBar> valueChanged;
    // Called when a press on either sprite is released.
    public System.Action dragEnded;

    [SerializeField] private UIScrollBarOrientation m_Orientation = UIScrollBarOrientation.Horizontal;
    // The value runs right to left, or bottom to top.
    [SerializeField] private bool m_Reversed;
    [SerializeField] private float m_Value;
    // A share of the track's inner length.
    [SerializeField] private float m_ThumbSize = 1f;

    private bool m_Dirty;
    // Where the thumb's centre was on screen when it was pressed.
    private Vector2 m_ThumbScreenPoint;

    public UISpriteWidget backgroundWidget
    {
        get { return m_Background; }
        set
        {
            if (m_Background == value)
                return;
            m_Background = value;
            m_Dirty = true;
        }
    }

    public UISpriteWidget foregroundWidget
    {
        get { return m_Foreground; }
        set
        {
            if (m_Foreground == value)
                return;
            m_Foreground = value;
            m_Dirty = true;
        }
    }

    // A change that the track's shape does not suit turns the track (its
    // scale's x and y swap), lays the bar out at once and refits the sprites'
    // colliders.
    public UIScrollBarOrientation orientation
    {
        get { return m_Orientation; }
        set
        {
            if (m_Orientation == value)
                return;
            m_Orientation = value;
            m_Dirty = true;
            if (m_Background == null)
                return;
            Transform track = m_Background.cachedTransform;
            Vector3 scale = track.localScale;
            bool wide = scale.x > scale.y;
            bool tall = scale.x < scale.y;
            if ((value == UIScrollBarOrientation.Vertical && wide) ||
                (value == UIScrollBarOrientation.Horizontal && tall))
            {
                track.localScale = new Vector3(scale.y, scale.x, scale.z);
                Relayout();
                RefitCollider(m_Background);
                RefitCollider(m_Foreground);
            }
        }
    }

    public bool reversed
    {
        get { return m_Reversed; }
        set
        {
            if (m_Reversed == value)
                return;
            m_Reversed = value;
            m_Dirty = true;
        }
    }

    public float value
    {
        get { return m_Value; }
        set
        {
            float v = Mathf.Clamp01(value);
            if (m_Value == v)
                return;
            m_Value = v;
            m_Dirty = true;
            if (valueChanged != null)
                valueChanged(this);
        }
    }

    public float thumbSize
    {
        get { return m_ThumbSize; }
        set
        {
            float v = Mathf.Clamp01(value);
            if (m_ThumbSize == v)
                return;
            m_ThumbSize = v;
            m_Dirty = true;
            if (valueChanged != null)
                valueChanged(this);
        }
    }

    // The thumb's alpha, else the track's, else 0.
    public float opacity
    {
        get
        {
            if (m_Foreground != null)
                return m_Foreground.color.a;
            if (m_Background != null)
                return m_Background.color.a;
            return 0f;
        }
        set
        {
            Fade(m_Foreground, value);
            Fade(m_Background, value);
        }
    }

    private Transform cachedTransform
    {
        get
        {
            if (m_CachedTransform == null)
                m_CachedTransform = transform;
            return m_CachedTransform;
        }
    }

    private Camera cachedCamera
    {
        get
        {
            if (m_CachedCamera == null)
                m_CachedCamera = UITools.FindLayerCamera(gameObject.layer);
            return m_CachedCamera;
        }
    }

    private static void Fade(UIWidget w, float alpha)
    {
        if (w == null)
            return;
        w.SetAlpha(alpha);
        UITools.SetSelfActive(w.cachedGameObject, alpha > kVisibleOpacity);
    }

    private static void RefitCollider(UIWidget w)
    {
        if (w != null && w.GetComponent<Collider>() != null)
            UITools.FitWidgetCollider(w.cachedGameObject);
    }

    protected void Start()
    {
        if (m_Background != null && m_Background.GetComponent<Collider>() != null)
        {
            UIEventRelay relay = UIEventRelay.Get(m_Background.cachedGameObject);
            relay.press += BackgroundPressed;
            relay.drag += BackgroundDragged;
        }
        if (m_Foreground != null && m_Foreground.GetComponent<Collider>() != null)
        {
            UIEventRelay relay = UIEventRelay.Get(m_Foreground.cachedGameObject);
            relay.press += ThumbPressed;
            relay.drag += ThumbDragged;
        }
        Relayout();
    }

    protected void Update()
    {
        if (m_Dirty)
            Relayout();
    }

    // Places both sprites now: the track at the origin, the thumb inside the
    // track's borders at the value, sized to the thumb size.
    public void Relayout()
    {
        m_Dirty = false;
        if (m_Background == null || m_Foreground == null)
            return;
        m_ThumbSize = Mathf.Clamp01(m_ThumbSize);
        m_Value = Mathf.Clamp01(m_Value);

        Vector4 bb = m_Background.border;
        Vector4 fb = m_Foreground.border;
        Transform track = m_Background.cachedTransform;
        Transform thumb = m_Foreground.cachedTransform;
        Vector3 trackScale = track.localScale;
        float tx = Mathf.Max(0f, trackScale.x - bb.x - bb.z);
        float ty = Mathf.Max(0f, trackScale.y - bb.y - bb.w);
        float v = m_Reversed ? 1f - m_Value : m_Value;

        float fx;
        float fy;
        if (m_Orientation == UIScrollBarOrientation.Horizontal)
        {
            fx = tx * m_ThumbSize;
            fy = ty;
            m_Background.pivot = UIWidget.UIWidgetPivot.Left;
            m_Foreground.pivot = UIWidget.UIWidgetPivot.Left;
            track.localPosition = Vector3.zero;
            thumb.localPosition = new Vector3(bb.x - fb.x + (tx - fx) * v, 0f, 0f);
        }
        else
        {
            fx = tx;
            fy = ty * m_ThumbSize;
            m_Background.pivot = UIWidget.UIWidgetPivot.Top;
            m_Foreground.pivot = UIWidget.UIWidgetPivot.Top;
            track.localPosition = Vector3.zero;
            thumb.localPosition = new Vector3(0f, -bb.y + fb.y - (ty - fy) * v, 0f);
        }
        thumb.localScale = new Vector3(fx + fb.x + fb.z, fy + fb.y + fb.w, 1f);
        if (v > kSnapMin && v < kSnapMax)
            m_Foreground.SnapToPixels();
    }

    // The value that puts the thumb's centre at the point of this object's
    // local space.
    public void ValueFromLocalPoint(Vector2 p)
    {
        if (m_Background == null || m_Foreground == null)
            return;
        Bounds b = UIMathUtil.CalculateInnerBoundsTo(cachedTransform, m_Background);
        Bounds f = UIMathUtil.CalculateInnerBoundsTo(cachedTransform, m_Foreground);
        float v;
        if (m_Orientation == UIScrollBarOrientation.Horizontal)
        {
            float d = b.size.x - f.size.x;
            float start = b.center.x - d * 0.5f;
            v = d > 0f ? (p.x - start) / d : 0f;
        }
        else
        {
            float d = b.size.y - f.size.y;
            float start = b.center.y - d * 0.5f;
            v = d > 0f ? 1f - (p.y - start) / d : 0f;
        }
        if (m_Reversed)
            v = 1f - v;
        value = v;
    }

    // The same for a screen point, through the bar's plane as the camera sees
    // it; a ray that misses the plane changes nothing.
    public void ValueFromScreenPoint(Vector2 s)
    {
        Camera cam = cachedCamera;
        if (cam == null)
            return;
        Transform t = cachedTransform;
        Plane plane = new Plane(t.rotation * Vector3.back, t.position);
        Ray ray = cam.ScreenPointToRay(new Vector3(s.x, s.y, 0f));
        float distance;
        if (!plane.Raycast(ray, out distance))
            return;
        Vector3 local = t.InverseTransformPoint(ray.GetPoint(distance));
        ValueFromLocalPoint(new Vector2(local.x, local.y));
    }

    // A press on the track makes the thumb jump centred under the pointer.
    public void BackgroundPressed(GameObject go, bool pressed)
    {
        m_CachedCamera = UICamera.eventCamera;
        ValueFromScreenPoint(UICamera.lastPointerPosition);
        if (!pressed && dragEnded != null)
            dragEnded();
    }

    public void BackgroundDragged(GameObject go, Vector2 delta)
    {
        m_CachedCamera = UICamera.eventCamera;
        ValueFromScreenPoint(UICamera.lastPointerPosition);
    }

    // The thumb keeps the place where it was grabbed under the pointer.
    public void ThumbPressed(GameObject go, bool pressed)
    {
        if (pressed)
        {
            m_CachedCamera = UICamera.eventCamera;
            Camera cam = cachedCamera;
            if (cam != null && m_Foreground != null)
            {
                Vector3 centre = UIMathUtil.CalculateWorldBounds(m_Foreground.cachedTransform).center;
                Vector3 s = cam.WorldToScreenPoint(centre);
                m_ThumbScreenPoint = new Vector2(s.x, s.y);
            }
        }
        else if (dragEnded != null)
        {
            dragEnded();
        }
    }

    public void ThumbDragged(GameObject go, Vector2 delta)
    {
        m_CachedCamera = UICamera.eventCamera;
        MouseOrTouch touch = UICamera.activePointer;
        if (touch != null)
            ValueFromScreenPoint(m_ThumbScreenPoint + touch.totalDelta);
    }
}
