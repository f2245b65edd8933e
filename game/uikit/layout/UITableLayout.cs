using System.Collections.Generic;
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
    // The last children gathered, before any sorting, exactly as many as
    // were found, and what they were gathered under.
    private Transform[] m_Gathered = new Transform[0];
    private long m_GatheredStructure = -1;
    private long m_GatheredActivity = -1;
    private bool m_GatheredSkipInactive;
    private Vector4[] m_CellBoxes;
    private Vector4[] m_ColumnBoxes;
    private Vector4[] m_RowBoxes;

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
            GatherChildren();
            if (sortByName)
                m_Children.Sort(CompareNames);
        }
        return m_Children;
    }

    // The children in their order, without the inactive ones when asked. The
    // same would be found while neither the engine's structure count (a child
    // added, removed, moved or destroyed) nor its activity count moves and
    // skipInactive stays, so the last gathering stands in for a new one: a
    // table arranges every cell, and asking each child was a tenth of that.
    // It is copied in whole, since adding child by child checked each store.
    private void GatherChildren()
    {
        long structure = GameObject.structureChangeCount;
        long activity = GameObject.activityChangeCount;
        if (structure == m_GatheredStructure && activity == m_GatheredActivity &&
            skipInactive == m_GatheredSkipInactive)
        {
            m_Children.AddRange(m_Gathered);
            return;
        }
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
        if (m_Gathered.Length != m_Children.Count)
            m_Gathered = new Transform[m_Children.Count];
        m_Children.CopyTo(m_Gathered);
        m_GatheredStructure = structure;
        m_GatheredActivity = activity;
        m_GatheredSkipInactive = skipInactive;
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
    // row's band. The boxes are the x and y of a Bounds (the placement reads
    // no z): the centre in x and y, the extents in z and w. The engine scales
    // and grows them in the Bounds' float operations, so the cells land where
    // the Bounds arithmetic puts them, bit for bit: that arithmetic was a
    // fifth of an arrange in the runtime's compiled code.
    public void ArrangeVariableCells(List<Transform> children)
    {
        int n = children.Count;
        // With a positive column count a full last row leaves one empty row.
        int rowCount = columnCount > 0 ? n / columnCount + 1 : 1;
        int colCount = columnCount > 0 ? columnCount : n;
        Vector4[] cells = TakeBoxes(ref m_CellBoxes, n);
        Vector4[] columns = TakeBoxes(ref m_ColumnBoxes, colCount);
        Vector4[] rows = TakeBoxes(ref m_RowBoxes, rowCount);

        int x = 0;
        int y = 0;
        m_CellWidgets.StartMeasuring();
        for (int i = 0; i < n; ++i)
        {
            m_CellWidgets.MeasureAndGrow(i, children[i], x, y, cells, columns, rows);
            if (++x >= columnCount && columnCount > 0)
            {
                x = 0;
                ++y;
            }
        }
        m_CellWidgets.FinishMeasuring(cells, columns, rows);

        x = 0;
        y = 0;
        float xOffset = 0f;
        float yOffset = 0f;
        for (int i = 0; i < n; ++i)
        {
            Transform child = children[i];
            Vector4 b = cells[i];
            Vector4 c = columns[x];
            Vector4 r = rows[y];
            float cellMinX = b.x - b.z;
            float cellMinY = b.y - b.w;
            float cellMaxY = b.y + b.w;
            float columnMinX = c.x - c.z;
            float columnMaxX = c.x + c.z;
            Vector3 position = child.localPosition;
            position.x = xOffset + b.z - b.x + (cellMinX - columnMinX) + cellPadding.x;
            if (growth == UITableGrowth.Down)
                position.y = -yOffset - b.w - b.y;
            else
                position.y = yOffset + b.w - b.y;
            position.y += ((cellMaxY - cellMinY) - (r.y + r.w) + (r.y - r.w)) * 0.5f - cellPadding.y;
            xOffset += (columnMaxX - columnMinX) + 2f * cellPadding.x;
            child.localPosition = position;
            if (++x >= columnCount && columnCount > 0)
            {
                x = 0;
                ++y;
                xOffset = 0f;
                yOffset += r.w * 2f + 2f * cellPadding.y;
            }
        }
        m_CellBoxes = cells;
        m_ColumnBoxes = columns;
        m_RowBoxes = rows;
    }

    // The kept boxes, taken while in use (an arrange that a widget's code
    // starts inside this one gets its own), with at least length empty boxes
    // from the start: arranging every frame made garbage of three arrays.
    private static Vector4[] TakeBoxes(ref Vector4[] kept, int length)
    {
        Vector4[] boxes = kept;
        kept = null;
        if (boxes == null || boxes.Length < length)
            return new Vector4[length];
        System.Array.Clear(boxes, 0, length);
        return boxes;
    }
}
