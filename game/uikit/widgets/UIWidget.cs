using NexilEngine;

// The base of every drawable element of the toolkit: its colour, pivot and
// depth, its geometry buffer, and the size, padding and border that the
// toolkit's math and tools read. The panel membership and the per-frame
// geometry update that panels drive build on this base; a widget kind
// replaces the virtual members.
public class UIWidget : MonoBehaviour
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

    [SerializeField] private Color m_Color = Color.white;
    [SerializeField] private UIWidgetPivot m_Pivot = UIWidgetPivot.Center;
    [SerializeField] private int m_Depth;

    private Transform m_CachedTransform;
    private GameObject m_CachedGameObject;
    private readonly UIWidgetGeometry m_Geometry = new UIWidgetGeometry();

    // The geometry must be rebuilt.
    protected bool changed = true;

    public UIWidgetGeometry geometry
    {
        get { return m_Geometry; }
    }

    public Transform cachedTransform
    {
        get
        {
            if (m_CachedTransform == null)
                m_CachedTransform = transform;
            return m_CachedTransform;
        }
    }

    public GameObject cachedGameObject
    {
        get
        {
            if (m_CachedGameObject == null)
                m_CachedGameObject = gameObject;
            return m_CachedGameObject;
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
            changed = true;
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

    public UIWidgetPivot pivot
    {
        get { return m_Pivot; }
        set
        {
            if (m_Pivot == value)
                return;
            m_Pivot = value;
            changed = true;
        }
    }

    // Lower depths draw first.
    public int depth
    {
        get { return m_Depth; }
        set { m_Depth = value; }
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
        get { return Vector2.one; }
    }

    // Sizes and places the transform on whole pixels for the widget's content.
    public virtual void SnapToPixels()
    {
    }

    public virtual void MarkAsChanged()
    {
        changed = true;
    }

    public void Invalidate()
    {
        changed = true;
    }

    // Called by the toolkit after the widget's object was re-parented.
    public virtual void ParentHasChanged()
    {
    }
}
