using NexilEngine;

// The widgets under each cell of a layout, kept between arranges for the
// cell's relative bounds. A cell's search (which skips inactive objects)
// would find the same widgets in the same order while neither the engine's
// structure count nor its activity count moves, so the kept widgets stand in
// for it until one does; then every cell is searched again. The counts are
// read for each cell, since measuring a widget runs its code.
internal sealed class UICellWidgets
{
    private Transform[] m_Cells = new Transform[0];
    private UIWidget[][] m_Widgets = new UIWidget[0][];
    private int[] m_Counts = new int[0];
    private long m_Structure = -1;
    private long m_Activity = -1;

    // UIMathUtil.CalculateRelativeBoundsXY of the cell, the index-th of its layout.
    public void Measure(int index, Transform cell, out float cx, out float cy, out float ex, out float ey)
    {
        if (index >= m_Cells.Length)
            Grow(index + 1);
        long structure = GameObject.structureChangeCount;
        long activity = GameObject.activityChangeCount;
        if (structure != m_Structure || activity != m_Activity)
        {
            System.Array.Clear(m_Cells, 0, m_Cells.Length);
            m_Structure = structure;
            m_Activity = activity;
        }
        if (!ReferenceEquals(m_Cells[index], cell))
        {
            m_Counts[index] = UIMathUtil.FindWidgets(cell, ref m_Widgets[index]);
            m_Cells[index] = cell;
        }
        UIMathUtil.CalculateRelativeBoundsXY(cell, m_Widgets[index], m_Counts[index], out cx, out cy, out ex, out ey);
    }

    private void Grow(int length)
    {
        System.Array.Resize(ref m_Cells, length);
        System.Array.Resize(ref m_Widgets, length);
        System.Array.Resize(ref m_Counts, length);
    }
}
