using System.Runtime.CompilerServices;
using NexilEngine;

// The quads one widget's fill produced, in the widget's local space, and the
// same vertices carried into the space of the panel that batches the widget.
// The widget keeps vertices, uvs and colors of equal count, four per quad;
// the draw batch refuses buffers that break either rule. Every list is reused
// across frames, and the normal and tangent are kept once per widget and only
// expanded per vertex when a draw batch asks for them.
public class UIWidgetGeometry
{
    public readonly UIList<Vector3> vertices = new UIList<Vector3>();
    public readonly UIList<Vector2> uvs = new UIList<Vector2>();
    public readonly UIList<Color32> colors = new UIList<Color32>();
    // Valid after TransformToPanel until the vertices change.
    public readonly UIList<Vector3> panelVertices = new UIList<Vector3>();

    private Vector3 m_Normal;
    private Vector4 m_Tangent;

    // Shared by every vertex of the widget.
    public Vector3 normal
    {
        get { return m_Normal; }
    }

    // Shared by every vertex of the widget; w is always -1.
    public Vector4 tangent
    {
        get { return m_Tangent; }
    }

    public bool HasVertices
    {
        get { return vertices.count > 0; }
    }

    // False when the vertices were refilled to another count since the last
    // TransformToPanel. Inlined: every recolour in place asks.
    public bool HasPanelVertices
    {
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        get { return panelVertices.count > 0 && panelVertices.count == vertices.count; }
    }

    // Counts only; the storage stays for the next fill.
    public void Clear()
    {
        vertices.Clear();
        uvs.Clear();
        colors.Clear();
        panelVertices.Clear();
    }

    // The vector and matrix arithmetic of both steps is written out in
    // floats, in the operators' order (their results bit for bit): every
    // changed widget runs them over all its vertices at each rebuild, and the
    // runtime's compiler calls rather than inlines the small vector methods.
    public void OffsetVertices(Vector3 offset)
    {
        Vector3[] items = vertices.items;
        for (int i = 0, n = vertices.count; i < n; ++i)
        {
            items[i].x = items[i].x + offset.x;
            items[i].y = items[i].y + offset.y;
            items[i].z = items[i].z + offset.z;
        }
    }

    // Without vertices only the panel-space copy is emptied; the normal and
    // tangent keep their last values.
    public void TransformToPanel(Matrix4x4 widgetToPanel)
    {
        panelVertices.Clear();
        int n = vertices.count;
        if (n == 0)
            return;
        Vector3[] items = vertices.items;
        int first = panelVertices.Extend(n);
        Vector3[] panel = panelVertices.items;
        Matrix4x4 m = widgetToPanel;
        for (int i = 0; i < n; ++i)
        {
            // Matrix4x4.MultiplyPoint3x4.
            float x = items[i].x;
            float y = items[i].y;
            float z = items[i].z;
            int at = first + i;
            panel[at].x = m.m00 * x + m.m01 * y + m.m02 * z + m.m03;
            panel[at].y = m.m10 * x + m.m11 * y + m.m12 * z + m.m13;
            panel[at].z = m.m20 * x + m.m21 * y + m.m22 * z + m.m23;
        }
        m_Normal = widgetToPanel.MultiplyVector(Vector3.back).normalized;
        Vector3 right = widgetToPanel.MultiplyVector(Vector3.right).normalized;
        m_Tangent = new Vector4(right.x, right.y, right.z, -1f);
    }

    // The colours, over the storage from at on: the colours of a slot whose
    // vertices and uvs stay (as many as its panel-space vertices). By hand,
    // as AddFirst copies: a slot is a few vertices.
    public void CopyColors(Color32[] to, int at)
    {
        Color32[] from = colors.items;
        for (int i = 0, n = colors.count; i < n; ++i)
            to[at + i] = from[i];
    }

    // Appends the panel-space vertices with their uvs and colours and, when
    // normals is given, one copy of the normal and the tangent per vertex
    // (a caller that passes normals passes tangents too).
    public void AppendTo(UIList<Vector3> v, UIList<Vector2> u, UIList<Color32> c, UIList<Vector3> n, UIList<Vector4> t)
    {
        int count = panelVertices.count;
        if (count == 0)
            return;
        // Block copies: a panel appends every visible widget's vertices at
        // each rebuild, and one add per vertex and channel was most of it.
        v.AddFirst(panelVertices.items, count);
        u.AddFirst(uvs.items, count);
        c.AddFirst(colors.items, count);
        if (n != null)
        {
            for (int i = 0; i < count; ++i)
            {
                n.Add(m_Normal);
                t.Add(m_Tangent);
            }
        }
    }
}
