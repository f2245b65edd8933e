using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// The widget's per-frame geometry update that its panel drives, its pixel
// snapping and the look-up of the widgets under a screen point.
public partial class UIWidget
{
    // At or below this final alpha a widget draws nothing.
    private const float kMinVisibleAlpha = 0.001f;
    // Panel-space corner movement (squared) below which a widget is not rebuilt.
    private const float kMinCornerShift = 0.000001f;

    private static readonly System.Comparison<UIWidget> s_TopmostFirst = delegate(UIWidget a, UIWidget b)
    { return b.m_Depth.CompareTo(a.m_Depth); };

    // Widget space to panel space, as of the last update that computed it.
    private Matrix4x4 m_LocalToPanel;
    private bool m_VisibleByPanel = true;
    private float m_LastFinalAlpha;
    private bool m_LastForceVisible;
    // The rectangle's top-left and bottom-right corners in panel space at the
    // last movement check.
    private Vector3 m_LastPanelCorner0;
    private Vector3 m_LastPanelCorner1;
    private int m_GeometryVersion;
    private int m_ColourVersion;
    // What the panel-space vertices were last built from: the panel, and the
    // pivot shift of the local vertices. Once the transform's change flag
    // was seen set after that build, a rebuild must take the matrix again.
    private UIWidgetPanel m_BuiltPanel;
    private Vector2 m_BuiltShift;
    private bool m_MovedSinceBuild = true;

    // Counts the rebuilds of the geometry (refills and clears): a panel
    // keeps a widget's vertices in its buffers for as long as it holds.
    internal int geometryVersion
    {
        get { return m_GeometryVersion; }
    }

    // Counts the rewrites of the colours alone, between rebuilds that keep
    // the geometry's vertices and uvs: a panel then copies only the colours.
    internal int colourVersion
    {
        get { return m_ColourVersion; }
    }

    // Brings the widget's panel-space geometry up to date; true when the
    // panel must refill the widget's material. forceVisible keeps the widget
    // drawn whatever the panel's clipping says (the panel's grace time after
    // its clip area moved). Called by the panel once per frame.
    public bool UpdateGeometry(UIWidgetPanel p, bool forceVisible)
    {
        // The panel passes itself: only a missing reference needs checking.
        if (ReferenceEquals(p, null))
            return false;
        if (IsQuiet(p, forceVisible))
            return false;
        if (material == null)
            return false;
        m_Panel = p;
        bool matrixComputed = false;
        float a = finalAlpha;
        bool alphaVisible = a > kMinVisibleAlpha;
        bool visible = forceVisible || m_VisibleByPanel;
        Transform t = cachedTransform;
        if (t.hasChanged)
        {
            t.hasChanged = false;
            m_MovedSinceBuild = true;
            if (!p.staticWidgets)
            {
                Vector2 size = relativeSize;
                Vector2 offset = pivotOffset;
                Vector4 padding = sizePadding;
                float x0 = offset.x * size.x - padding.x;
                float y0 = offset.y * size.y + padding.y;
                float x1 = x0 + size.x + padding.x + padding.z;
                float y1 = y0 - size.y - padding.y - padding.w;
                m_LocalToPanel = p.worldToLocal * t.localToWorldMatrix;
                matrixComputed = true;
                Vector3 c0 = m_LocalToPanel.MultiplyPoint3x4(new Vector3(x0, y0, 0f));
                Vector3 c1 = m_LocalToPanel.MultiplyPoint3x4(new Vector3(x1, y1, 0f));
                if ((m_LastPanelCorner0 - c0).sqrMagnitude > kMinCornerShift ||
                    (m_LastPanelCorner1 - c1).sqrMagnitude > kMinCornerShift)
                {
                    changed = true;
                    m_LastPanelCorner0 = c0;
                    m_LastPanelCorner1 = c1;
                }
            }
            if (alphaVisible || m_LastForceVisible != forceVisible)
            {
                m_LastForceVisible = forceVisible;
                visible = forceVisible || p.IsVisible(this);
            }
        }
        else if (alphaVisible && m_LastForceVisible != forceVisible)
        {
            // The frame in which forcing starts still takes the panel's answer.
            m_LastForceVisible = forceVisible;
            visible = p.IsVisible(this);
        }

        if (m_VisibleByPanel != visible)
        {
            m_VisibleByPanel = visible;
            changed = true;
        }
        // A new final alpha changes the colours only.
        if (m_VisibleByPanel && m_LastFinalAlpha != a)
            MarkRecoloured();
        m_LastFinalAlpha = a;

        if (!changed)
            return false;
        bool recolour = recolourOnly;
        changed = false;
        // isVisible, from the final alpha already read.
        if (m_VisibleByPanel && a > kMinVisibleAlpha)
        {
            if (recolour && RecolourInPlace(p))
            {
                ++m_ColourVersion;
                return true;
            }
            ++m_GeometryVersion;
            m_MovedSinceBuild = false;
            m_BuiltPanel = p;
            m_Geometry.Clear();
            FillGeometry(m_Geometry.vertices, m_Geometry.uvs, m_Geometry.colors);
            if (m_Geometry.HasVertices)
            {
                Vector2 offset = pivotOffset;
                Vector2 size = relativeSize;
                if (!matrixComputed)
                    m_LocalToPanel = p.worldToLocal * t.localToWorldMatrix;
                m_BuiltShift = new Vector2(offset.x * size.x, offset.y * size.y);
                m_Geometry.OffsetVertices(new Vector3(m_BuiltShift.x, m_BuiltShift.y, 0f));
                m_Geometry.TransformToPanel(m_LocalToPanel);
            }
            return true;
        }
        if (m_Geometry.HasVertices)
        {
            ++m_GeometryVersion;
            m_Geometry.Clear();
            return true;
        }
        return false;
    }

    // A rebuild after a recolour gives the vertices and uvs it already has
    // when they were built for this panel, the transform was not seen to
    // change since, and the pivot shift is the same to the bit: then only the
    // colours are written again, by the kind, and the rest stays.
    private bool RecolourInPlace(UIWidgetPanel p)
    {
        if (m_MovedSinceBuild || !ReferenceEquals(m_BuiltPanel, p) || !m_Geometry.HasPanelVertices)
            return false;
        Vector2 offset = pivotOffset;
        Vector2 size = relativeSize;
        float x = offset.x * size.x;
        float y = offset.y * size.y;
        if (x != m_BuiltShift.x || y != m_BuiltShift.y || (x == 0f && !SameBits(x, m_BuiltShift.x)) ||
            (y == 0f && !SameBits(y, m_BuiltShift.y)))
            return false;
        return RecolourGeometry(m_Geometry.colors);
    }

    // Equal to the bit (NaN never is): a shift of -0 and one of 0 give
    // different vertices at 0. Equal zeros differ only in sign, which their
    // reciprocals, the infinities of that sign, tell apart without storing
    // the floats to read their bits.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    protected static bool SameBits(float a, float b)
    {
        return a == b && (a != 0f || 1f / a == 1f / b);
    }

    // True when an update would change nothing: the widget is not marked, has
    // not moved, keeps its final alpha, and neither forcing nor the panel's
    // last answer changes its visibility. Asks the engine only whether the
    // transform changed, and only when everything else is quiet. Inlined:
    // the panel asks it of every widget every frame.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private bool IsQuiet(UIWidgetPanel p, bool forceVisible)
    {
        return !changed && ReferenceEquals(m_Panel, p) && m_LastForceVisible == forceVisible &&
               (m_VisibleByPanel || !forceVisible) && m_LastFinalAlpha == m_Color.a * p.alpha &&
               !cachedTransform.hasChanged;
    }

    // Appends the widget's panel-space geometry to the panel's buffers;
    // without normals, tangents are left out too.
    public void WriteToBuffers(UIList<Vector3> vertices, UIList<Vector2> uvs, UIList<Color32> colors,
                               UIList<Vector3> normals, UIList<Vector4> tangents)
    {
        m_Geometry.AppendTo(vertices, uvs, colors, normals, normals != null ? tangents : null);
    }

    // Whole-pixel size and position: an odd size centred on an axis puts the
    // position on a half pixel, so that the edges land on pixel borders.
    public virtual void SnapToPixels()
    {
        Transform t = cachedTransform;
        Vector3 scale = t.localScale;
        int w = Mathf.RoundToInt(scale.x);
        int h = Mathf.RoundToInt(scale.y);
        Vector3 position = t.localPosition;
        position.z = Mathf.RoundToInt(position.z);
        if (w % 2 == 1 && IsCentredHorizontally(m_Pivot))
            position.x = Mathf.Floor(position.x) + 0.5f;
        else
            position.x = Mathf.Round(position.x);
        if (h % 2 == 1 && IsCentredVertically(m_Pivot))
            position.y = Mathf.Ceil(position.y) - 0.5f;
        else
            position.y = Mathf.Round(position.y);
        t.localPosition = position;
        t.localScale = new Vector3(w, h, 1f);
    }

    // Top, Center and Bottom.
    protected static bool IsCentredHorizontally(UIWidgetPivot p)
    {
        return p == UIWidgetPivot.Top || p == UIWidgetPivot.Center || p == UIWidgetPivot.Bottom;
    }

    // Left, Center and Right.
    protected static bool IsCentredVertically(UIWidgetPivot p)
    {
        return p == UIWidgetPivot.Left || p == UIWidgetPivot.Center || p == UIWidgetPivot.Right;
    }

    // The widgets under root whose rectangle, seen through the UI camera of
    // root's layer, holds the screen point; the topmost first. Empty without
    // such a camera.
    public static List<UIWidget> RaycastWidgets(GameObject root, Vector2 screenPoint)
    {
        List<UIWidget> hits = new List<UIWidget>();
        UICamera uiCamera = UICamera.FindCameraForLayer(root.layer);
        if (uiCamera == null)
            return hits;
        Camera camera = uiCamera.cachedCamera;
        UIWidget[] widgets = root.GetComponentsInChildren<UIWidget>();
        for (int i = 0; i < widgets.Length; ++i)
        {
            Vector3[] corners = UIMathUtil.WidgetWorldCorners(widgets[i]);
            if (UIMathUtil.DistanceToQuad(corners, screenPoint, camera) == 0f)
                hits.Add(widgets[i]);
        }
        hits.Sort(s_TopmostFirst);
        return hits;
    }
}
