using System.Runtime.CompilerServices;
using NexilEngine;

// The widgets under each cell of a layout, kept between arranges for the
// cell's relative bounds. A cell's search (which skips inactive objects)
// would find the same widgets in the same order while neither the engine's
// structure count nor its activity count moves, so the kept widgets stand in
// for it until one does; then every cell is searched again. The counts are
// read for each cell, since measuring a widget runs its code, unless the
// cell before was measured in a run (below): its widgets' code changes
// nothing a search sees.
//
// Cells whose widgets are all of the toolkit's kinds that measure without
// touching any transform, enabled state or hierarchy are measured together:
// their rectangles are read in order, and one engine call then measures the
// run, before the next cell whose widget code could change what it reads.
// The engine reads the same values it would have read cell by cell, and the
// crossings and the matrices' shared father part were a fifth of an arrange.
internal sealed class UICellWidgets
{
    private Transform[] m_Cells = new Transform[0];
    private UIWidget[][] m_Widgets = new UIWidget[0][];
    private int[] m_Counts = new int[0];
    private bool[] m_MeasuredInRuns = new bool[0];
    private long m_Structure = -1;
    private long m_Activity = -1;
    // The counts read for the cell before still hold.
    private bool m_CountsHold;

    // The run gathered for the engine: its first cell's index, its cells
    // with their enabled widgets' counts and their column and row, and the
    // widgets' transforms and rectangles.
    private int m_RunFirst;
    private int m_RunCells;
    private int m_RunWidgets;
    private Transform[] m_RunCellTransforms = new Transform[0];
    private int[] m_RunWidgetCounts = new int[0];
    private int[] m_RunPlaces = new int[0];
    private Transform[] m_RunWidgetTransforms = new Transform[0];
    private Vector4[] m_RunRects = new Vector4[0];

    // A new arrange: a run left by one that raised is dropped.
    public void StartMeasuring()
    {
        m_CountsHold = false;
        DropRun();
    }

    // The cell's box as UIMathUtil.CalculateRelativeBoundsXY measures the
    // cell, the index-th of its layout, then scaled and grown into its column
    // x and row y by ScalePlaneBoxAndGrow; stored by FinishMeasuring at the
    // latest.
    public void MeasureAndGrow(int index, Transform cell, int x, int y, Vector4[] boxes, Vector4[] columns,
                               Vector4[] rows)
    {
        Search(index, cell);
        m_CountsHold = m_MeasuredInRuns[index];
        if (m_CountsHold)
        {
            AddToRun(index, cell, x, y);
            return;
        }
        FinishMeasuring(boxes, columns, rows);
        float cx;
        float cy;
        float ex;
        float ey;
        UIMathUtil.CalculateRelativeBoundsXY(cell, m_Widgets[index], m_Counts[index], out cx, out cy, out ex, out ey);
        cell.INTERNAL_CALL_ScalePlaneBoxAndGrow(cx, cy, ex, ey, out boxes[index], ref columns[x], ref rows[y]);
    }

    // Measures the run gathered since the last cell measured alone.
    public void FinishMeasuring(Vector4[] boxes, Vector4[] columns, Vector4[] rows)
    {
        int cells = m_RunCells;
        if (cells == 0)
            return;
        DropRun();
        Transform.INTERNAL_CALL_MeasureCellsAndGrow(m_RunFirst, cells, m_RunCellTransforms, m_RunWidgetCounts,
                                                    m_RunPlaces, m_RunWidgetTransforms, m_RunRects, boxes, columns,
                                                    rows);
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void Search(int index, Transform cell)
    {
        if (index >= m_Cells.Length)
            Grow(index + 1);
        if (!m_CountsHold)
            ReadCounts();
        if (!ReferenceEquals(m_Cells[index], cell))
        {
            int count = UIMathUtil.FindWidgets(cell, ref m_Widgets[index]);
            m_Counts[index] = count;
            m_MeasuredInRuns[index] = MeasureWithoutSideEffects(m_Widgets[index], count);
            m_Cells[index] = cell;
        }
    }

    // Every cell is searched again once either count moved.
    private void ReadCounts()
    {
        long structure = GameObject.structureChangeCount;
        long activity = GameObject.activityChangeCount;
        if (structure != m_Structure || activity != m_Activity)
        {
            System.Array.Clear(m_Cells, 0, m_Cells.Length);
            m_Structure = structure;
            m_Activity = activity;
        }
    }

    private void DropRun()
    {
        m_RunCells = 0;
        m_RunWidgets = 0;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private void AddToRun(int index, Transform cell, int x, int y)
    {
        int k = m_RunCells;
        if (k == 0)
            m_RunFirst = index;
        if (k >= m_RunCellTransforms.Length)
            GrowRun(2 * k + 8);
        int widgets = UIMathUtil.AppendWidgetRects(m_Widgets[index], m_Counts[index], ref m_RunWidgetTransforms,
                                                   ref m_RunRects, m_RunWidgets);
        // The same cells come again arrange after arrange: a reference
        // store into an array of transforms checks its type.
        if (!ReferenceEquals(m_RunCellTransforms[k], cell))
            m_RunCellTransforms[k] = cell;
        m_RunWidgetCounts[k] = widgets;
        m_RunPlaces[2 * k] = x;
        m_RunPlaces[2 * k + 1] = y;
        m_RunWidgets += widgets;
        m_RunCells = k + 1;
    }

    // The toolkit's widgets whose size, padding and enabled state are read
    // from their fields, atlas and transform alone; a text widget lays its
    // text out through the font, and another class runs code of its own.
    private static bool MeasureWithoutSideEffects(UIWidget[] widgets, int count)
    {
        for (int i = 0; i < count; ++i)
        {
            System.Type type = widgets[i].GetType();
            if (type != typeof(UISpriteWidget) && type != typeof(UISlicedSpriteWidget) &&
                type != typeof(UITiledSpriteWidget) && type != typeof(UIFilledSpriteWidget) &&
                type != typeof(UITextureWidget))
                return false;
        }
        return true;
    }

    private void Grow(int length)
    {
        System.Array.Resize(ref m_Cells, length);
        System.Array.Resize(ref m_Widgets, length);
        System.Array.Resize(ref m_Counts, length);
        System.Array.Resize(ref m_MeasuredInRuns, length);
    }

    private void GrowRun(int length)
    {
        System.Array.Resize(ref m_RunCellTransforms, length);
        System.Array.Resize(ref m_RunWidgetCounts, length);
        System.Array.Resize(ref m_RunPlaces, 2 * length);
    }
}
