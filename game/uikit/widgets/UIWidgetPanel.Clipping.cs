using NexilEngine;

// The panel's clip area and the visibility tests against it, and the
// constraining of content into the area that drag-scrolling uses.
public partial class UIWidgetPanel
{
    // Below this alpha a panel shows nothing.
    private const float kMinVisibleAlpha = 0.001f;
    // After a clip change, widgets count as visible for this long (real time).
    private const float kCullGraceSeconds = 0.15f;
    // The first clip change keeps culling on: a cull time in the past.
    private const float kFirstCullTime = 0.001f;
    // The spring that brings content back into the clip area.
    private const float kConstrainStrength = 13f;

    // x and y the centre, z and w the size; a size of 0 stands for the
    // camera's (or the screen's).
    [SerializeField] private Vector4 m_ClipRange;
    [SerializeField] private UIClipMode m_ClipMode = UIClipMode.ClipNone;
    // The faded border of soft clipping, per axis.
    [SerializeField] private Vector2 m_SoftEdge = new Vector2(40f, 40f);

    // Scratch of the corner test, shared by every panel.
    private static readonly float[] s_CornerScratch = new float[4];

    private Matrix4x4 m_WorldToLocal = Matrix4x4.identity;
    // Real times (seconds since start-up): the culling grace ends at the
    // first; the second is this frame's update; the third the update at which
    // the matrix and clip area were computed (0 forces a recomputation).
    private float m_CullTime;
    private float m_UpdateTime;
    private float m_MatrixTime;
    private Vector2 m_ClipMin;
    private Vector2 m_ClipMax;

    // World to panel space, as of this frame.
    public Matrix4x4 worldToLocal
    {
        get { return m_WorldToLocal; }
    }

    public UIClipMode clipMode
    {
        get { return m_ClipMode; }
        set
        {
            if (m_ClipMode == value)
                return;
            m_ClipMode = value;
            m_MatrixTime = 0f;
            PushDrawCallSettings();
        }
    }

    // Every change after the first suspends culling for the grace time, so
    // that scrolled widgets keep their geometry while the area moves.
    public Vector4 clipRange
    {
        get { return m_ClipRange; }
        set
        {
            if (m_ClipRange == value)
                return;
            m_CullTime = m_CullTime == 0f ? kFirstCullTime : Time.realtimeSinceStartup + kCullGraceSeconds;
            m_ClipRange = value;
            m_MatrixTime = 0f;
            PushDrawCallSettings();
        }
    }

    public Vector2 softEdge
    {
        get { return m_SoftEdge; }
        set
        {
            if (m_SoftEdge == value)
                return;
            m_SoftEdge = value;
            PushDrawCallSettings();
        }
    }

    // The real time until which the widgets count as visible.
    public float cullTime
    {
        get { return m_CullTime; }
    }

    // The clip area's lower-left and upper-right corners in panel space.
    public Vector2 clipMin
    {
        get { return m_ClipMin; }
    }

    public Vector2 clipMax
    {
        get { return m_ClipMax; }
    }

    // At most once per frame.
    private void UpdateClipArea()
    {
        if (m_UpdateTime != 0f && m_MatrixTime == m_UpdateTime)
            return;
        m_MatrixTime = m_UpdateTime;
        m_WorldToLocal = cachedTransform.worldToLocalMatrix;
        if (m_ClipMode == UIClipMode.ClipNone)
            return;
        Vector2 size = new Vector2(m_ClipRange.z, m_ClipRange.w);
        if (size.x == 0f)
            size.x = m_UICamera != null ? m_UICamera.pixelWidth : Screen.width;
        if (size.y == 0f)
            size.y = m_UICamera != null ? m_UICamera.pixelHeight : Screen.height;
        size *= 0.5f;
        m_ClipMin = new Vector2(m_ClipRange.x - size.x, m_ClipRange.y - size.y);
        m_ClipMax = new Vector2(m_ClipRange.x + size.x, m_ClipRange.y + size.y);
    }

    // Whether the rectangle of four world points overlaps the clip area;
    // touching its border counts.
    public bool IsVisible(Vector3 a, Vector3 b, Vector3 c, Vector3 d)
    {
        UpdateClipArea();
        a = m_WorldToLocal.MultiplyPoint3x4(a);
        b = m_WorldToLocal.MultiplyPoint3x4(b);
        c = m_WorldToLocal.MultiplyPoint3x4(c);
        d = m_WorldToLocal.MultiplyPoint3x4(d);
        s_CornerScratch[0] = a.x;
        s_CornerScratch[1] = b.x;
        s_CornerScratch[2] = c.x;
        s_CornerScratch[3] = d.x;
        float minX = Mathf.Min(s_CornerScratch);
        float maxX = Mathf.Max(s_CornerScratch);
        s_CornerScratch[0] = a.y;
        s_CornerScratch[1] = b.y;
        s_CornerScratch[2] = c.y;
        s_CornerScratch[3] = d.y;
        float minY = Mathf.Min(s_CornerScratch);
        float maxY = Mathf.Max(s_CornerScratch);
        return !(maxX < m_ClipMin.x || maxY < m_ClipMin.y || m_ClipMax.x < minX || m_ClipMax.y < minY);
    }

    // Whether a world point lies inside the clip area (the UI camera's hit test).
    public bool IsVisible(Vector3 worldPoint)
    {
        if (m_Alpha < kMinVisibleAlpha)
            return false;
        if (m_ClipMode == UIClipMode.ClipNone)
            return true;
        UpdateClipArea();
        Vector3 p = m_WorldToLocal.MultiplyPoint3x4(worldPoint);
        return !(p.x < m_ClipMin.x || p.y < m_ClipMin.y || p.x > m_ClipMax.x || p.y > m_ClipMax.y);
    }

    // Whether the widget shows through the panel: its own colour's alpha
    // counts, and the rectangle without its padding.
    public bool IsVisible(UIWidget w)
    {
        if (m_Alpha < kMinVisibleAlpha)
            return false;
        if (!w.enabled || !UITools.IsActiveInHierarchy(w.cachedGameObject))
            return false;
        if (w.color.a < kMinVisibleAlpha)
            return false;
        if (m_ClipMode == UIClipMode.ClipNone)
            return true;
        Vector2 size = w.relativeSize;
        Vector2 offset = w.pivotOffset;
        Vector2 a = new Vector2(offset.x * size.x, offset.y * size.y);
        Vector2 b = a;
        a.x += size.x;
        a.y -= size.y;
        Transform t = w.cachedTransform;
        return IsVisible(t.TransformPoint(a.x, a.y, 0f), t.TransformPoint(a.x, b.y, 0f),
                         t.TransformPoint(b.x, a.y, 0f), t.TransformPoint(b.x, b.y, 0f));
    }

    // The move, in panel space, that brings the rectangle inside the clip
    // area (less the soft edge when clipping softly).
    public Vector3 ConstrainOffset(Vector2 min, Vector2 max)
    {
        Vector2 half = new Vector2(m_ClipRange.z * 0.5f, m_ClipRange.w * 0.5f);
        Vector2 areaMin = new Vector2(m_ClipRange.x - half.x, m_ClipRange.y - half.y);
        Vector2 areaMax = new Vector2(m_ClipRange.x + half.x, m_ClipRange.y + half.y);
        if (m_ClipMode == UIClipMode.ClipSoft)
        {
            areaMin += m_SoftEdge;
            areaMax -= m_SoftEdge;
        }
        Vector2 offset = UIMathUtil.OffsetIntoArea(min, max, areaMin, areaMax);
        return new Vector3(offset.x, offset.y, 0f);
    }

    // Moves the target so that the bounds come inside the clip area: at once
    // (the bounds follow) or on a spring; false when they are already inside.
    public bool ConstrainTarget(Transform target, ref Bounds bounds, bool immediate)
    {
        Vector3 offset = ConstrainOffset(new Vector2(bounds.min.x, bounds.min.y),
                                         new Vector2(bounds.max.x, bounds.max.y));
        if (!(offset.magnitude > 0f))
            return false;
        if (immediate)
        {
            target.localPosition += offset;
            bounds.center += offset;
            SpringPosition.Stop(target.gameObject);
        }
        else
        {
            SpringPosition spring = SpringPosition.Begin(target.gameObject, target.localPosition + offset,
                                                         kConstrainStrength);
            spring.ignoreTimeScale = true;
            spring.worldSpace = false;
        }
        return true;
    }

    // With the bounds of the widgets under the target, in panel space.
    public bool ConstrainTarget(Transform target, bool immediate)
    {
        Bounds bounds = UIMathUtil.CalculateRelativeBoundsTo(cachedTransform, target);
        return ConstrainTarget(target, ref bounds, immediate);
    }
}
