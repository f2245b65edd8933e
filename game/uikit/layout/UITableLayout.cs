using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NexilEngine;

// Lays the children of its object out in a table whose columns are as wide
// as their widest cell and whose rows are as tall as their tallest, each
// measured from the children's widgets, plus the padding on each side. Each
// child keeps its local z. It arranges when it starts, on the frame after
// arrangePending is set, and whenever game code calls Arrange; a call before
// the start only sets the request. When confined to its panel it keeps
// itself inside the clip area.
public class UITableLayout : MonoBehaviour
{
    // Called at the end of every arrange.
    public System.Action arranged;

    // Looked up once, at start, when confineToPanel is set.
    private UIWidgetPanel m_ClipPanel;
    private UIDragScrollPanel m_DragPanel;
    private readonly List<Transform> m_Children = new List<Transform>();
    private readonly UICellWidgets m_CellWidgets = new UICellWidgets();

    // Cells per row; 0 or less: every child in one row.
    public int columnCount;
    public UITableGrowth growth = UITableGrowth.Down;
    // On each side of a cell.
    public Vector2 cellPadding = Vector2.zero;
    public bool sortByName;
    public bool skipInactive = true;
    // A one-shot request to arrange on the next frame.
    public bool arrangePending;
    public bool confineToPanel;

    private bool m_Started;

    public static int CompareNames(Transform a, Transform b)
    {
        return UIGridLayout.CompareNames(a, b);
    }

    protected void Start()
    {
        m_Started = true;
        if (confineToPanel)
        {
            m_ClipPanel = UIWidgetPanel.Find(transform, false);
            m_DragPanel = UITools.FindUpward<UIDragScrollPanel>(gameObject);
        }
        Arrange();
    }

    protected void Update()
    {
        if (!arrangePending)
            return;
        arrangePending = false;
        Arrange();
    }

    // The children to arrange, in order; gathered again when empty.
    public List<Transform> ArrangedChildren()
    {
        if (m_Children.Count == 0)
        {
            Transform t = transform;
            for (int i = 0, n = t.childCount; i < n; ++i)
            {
                Transform child = t.GetChild(i);
                if (child == null)
                    continue;
                if (skipInactive && !UITools.IsActiveInHierarchy(child.gameObject))
                    continue;
                m_Children.Add(child);
            }
            if (sortByName)
                m_Children.Sort(CompareNames);
        }
        return m_Children;
    }

    public void Arrange()
    {
        if (!m_Started)
        {
            arrangePending = true;
            return;
        }
        m_Children.Clear();
        List<Transform> children = ArrangedChildren();
        if (children.Count > 0)
            ArrangeVariableCells(children);
        if (m_DragPanel != null)
        {
            m_DragPanel.RefreshScrollBars(true);
            m_DragPanel.ConstrainToClip(true);
        }
        else if (m_ClipPanel != null)
        {
            m_ClipPanel.ConstrainTarget(transform, true);
        }
        if (arranged != null)
            arranged();
    }

    // Two passes over the children in order: the first measures each cell
    // and grows its column and row around it (and around the origin), the
    // second places each cell at its column's left edge and centred in its
    // row's band.
    public void ArrangeVariableCells(List<Transform> children)
    {
        int n = children.Count;
        // With a positive column count a full last row leaves one empty row.
        int rowCount = columnCount > 0 ? n / columnCount + 1 : 1;
        int colCount = columnCount > 0 ? columnCount : n;
        CellBox[] cells = new CellBox[n];
        CellBox[] columns = new CellBox[colCount];
        CellBox[] rows = new CellBox[rowCount];

        int x = 0;
        int y = 0;
        for (int i = 0; i < n; ++i)
        {
            Transform child = children[i];
            float mcx;
            float mcy;
            float mex;
            float mey;
            m_CellWidgets.Measure(i, child, out mcx, out mcy, out mex, out mey);
            Vector3 scale = child.localScale;
            CellBox b = CellBox.Scaled(mcx, mcy, mex, mey, scale);
            cells[i] = b;
            columns[x].Encapsulate(b);
            rows[y].Encapsulate(b);
            if (++x >= columnCount && columnCount > 0)
            {
                x = 0;
                ++y;
            }
        }

        x = 0;
        y = 0;
        float xOffset = 0f;
        float yOffset = 0f;
        for (int i = 0; i < n; ++i)
        {
            Transform child = children[i];
            CellBox b = cells[i];
            CellBox c = columns[x];
            CellBox r = rows[y];
            Vector3 position = child.localPosition;
            position.x = xOffset + b.ex - b.cx + (b.MinX - c.MinX) + cellPadding.x;
            if (growth == UITableGrowth.Down)
                position.y = -yOffset - b.ey - b.cy;
            else
                position.y = yOffset + b.ey - b.cy;
            position.y += ((b.MaxY - b.MinY) - r.MaxY + r.MinY) * 0.5f - cellPadding.y;
            xOffset += (c.MaxX - c.MinX) + 2f * cellPadding.x;
            child.localPosition = position;
            if (++x >= columnCount && columnCount > 0)
            {
                x = 0;
                ++y;
                xOffset = 0f;
                yOffset += r.ey * 2f + 2f * cellPadding.y;
            }
        }
    }

    // The x and y of a Bounds (centre and extents; the placement reads no z),
    // with its operations written out in floats in the same order, so the
    // cells land where the Bounds arithmetic puts them, bit for bit: the
    // runtime's compiler calls the small vector methods instead of inlining
    // them, and they were most of an arrange.
    private struct CellBox
    {
        public float cx;
        public float cy;
        public float ex;
        public float ey;

        public float MinX
        {
            get { return cx - ex; }
        }

        public float MinY
        {
            get { return cy - ey; }
        }

        public float MaxX
        {
            get { return cx + ex; }
        }

        public float MaxY
        {
            get { return cy + ey; }
        }

        // The bounds (x and y of centre and extents) with both corners scaled:
        // Bounds.SetMinMax(Scale(min), Scale(max)), the extents first and the
        // centre from them.
        public static CellBox Scaled(float cx, float cy, float ex, float ey, Vector3 scale)
        {
            float minX = (cx - ex) * scale.x;
            float maxX = (cx + ex) * scale.x;
            float minY = (cy - ey) * scale.y;
            float maxY = (cy + ey) * scale.y;
            CellBox box;
            box.ex = (maxX - minX) * 0.5f;
            box.ey = (maxY - minY) * 0.5f;
            box.cx = minX + box.ex;
            box.cy = minY + box.ey;
            return box;
        }

        // Bounds.Encapsulate(Bounds): Bounds.Encapsulate(Vector3) of the
        // other's minimum corner, then of its maximum, each with Mathf.Min and
        // Mathf.Max and SetMinMax. The axes never mix, so each grows by both
        // corners in turn: every column and row grows by every cell, and the
        // runtime's compiler keeps a struct's fields in memory, not registers.
        public void Encapsulate(CellBox other)
        {
            GrowAxis(ref cx, ref ex, other.cx - other.ex, other.cx + other.ex);
            GrowAxis(ref cy, ref ey, other.cy - other.ey, other.cy + other.ey);
        }

        // One axis of Bounds.Encapsulate(Vector3) by lo and then by hi, in
        // locals. Mathf.Min keeps the value so far unless the point's is
        // smaller (Mathf.Max: larger); written as a conditional store, which
        // the runtime's compiler turns into one branch and no merged temporary.
        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        private static void GrowAxis(ref float center, ref float extent, float lo, float hi)
        {
            float e = extent;
            float min = center - e;
            float max = center + e;
            if (!(min < lo))
                min = lo;
            if (!(max > lo))
                max = lo;
            e = (max - min) * 0.5f;
            float c = min + e;
            min = c - e;
            max = c + e;
            if (!(min < hi))
                min = hi;
            if (!(max > hi))
                max = hi;
            e = (max - min) * 0.5f;
            center = min + e;
            extent = e;
        }
    }
}
