using System;
using System.Collections.Generic;
using NexilEngine;

// The arithmetic of the recycling list view, apart from the engine: which
// rows cover the visible area, where their cells go, and which cells park on
// the recycle stack. Rows are one pitch apart; row i's top edge lies at
// y = -i * pitch in the content's space, the visible area is the clip range
// (centre x, centre y, width, height) in the same space, and the scrolled
// distance is s = -(cy + h / 2).
//
// The owner hands in the clip range with every call, counts the rows
// (CountRows) and makes or reuses the cell of a row (RequestCell: usually
// TakeRecycledCell, else a new cell); Attach, when set, adopts a cell that
// joins the visible ones. Main thread only; a pass allocates nothing once
// the pool holds enough cells.
public sealed class TableViewLayout
{
    public const string NoCellText = "A list view got no cell for row ";
    public const string BadPitchText = "A list view cannot lay out rows of no height: ";

    public Func<int> CountRows;
    public Func<int, IListItem> RequestCell;
    public Action<IListItem> Attach;
    public float cellWidth;
    public float cellHeight;

    private readonly List<IListItem> m_Visible = new List<IListItem>();
    private readonly Stack<IListItem> m_Recycled = new Stack<IListItem>();
    private int m_FirstIndex;
    private int m_PreviousFirstIndex;
    private float m_FirstOffset;
    private bool m_PitchLogged;
    // The row count, read once at the start of every pass.
    private int m_Count;

    public int FirstIndex
    {
        get { return m_FirstIndex; }
    }

    public int PreviousFirstIndex
    {
        get { return m_PreviousFirstIndex; }
    }

    public float FirstOffset
    {
        get { return m_FirstOffset; }
    }

    // The cells on screen, in row order with consecutive indexes.
    public List<IListItem> VisibleCells
    {
        get { return m_Visible; }
    }

    public int RecycledCount
    {
        get { return m_Recycled.Count; }
    }

    public int GetCellCount()
    {
        m_Count = CountRows != null ? Math.Max(0, CountRows()) : 0;
        return m_Count;
    }

    // Every row is one pitch high; outside the list a row has no height.
    // Within a pass, of the count read at its start.
    public float GetCellHeight(int index)
    {
        return index < 0 || index >= m_Count ? 0f : cellHeight;
    }

    public bool AllCellsFit(Vector4 clip)
    {
        return Mathf.CeilToInt(clip.w / cellHeight) >= m_Count;
    }

    public bool HasCells()
    {
        return m_Count > 0;
    }

    // The top of the stack, switched on again; null when the stack is empty.
    public IListItem TakeRecycledCell()
    {
        if (m_Recycled.Count == 0)
            return null;
        IListItem cell = m_Recycled.Pop();
        cell.SetActive(true);
        return cell;
    }

    // The cell stays on and in place until the pass ends.
    public void RecycleCell(IListItem cell)
    {
        m_Recycled.Push(cell);
    }

    // Only at the end of a pass, so that a cell parked and handed out again
    // within the pass never switches off.
    public void HideRecycledCells()
    {
        foreach (IListItem cell in m_Recycled)
            cell.SetActive(false);
    }

    // A pitch of 0 or less (or not a number) would place every row at once
    // and divide by zero: such a list shows nothing and says so once.
    public bool HasUsablePitch()
    {
        if (cellHeight > 0f)
            return true;
        if (!m_PitchLogged)
        {
            m_PitchLogged = true;
            LogUtil.LogError(BadPitchText + cellHeight.ToString(System.Globalization.CultureInfo.InvariantCulture));
        }
        return false;
    }

    public static float ScrolledDistance(Vector4 clip)
    {
        return -(clip.y + clip.w * 0.5f);
    }

    // The row holding the top edge (the row whose bottom touches it at a
    // whole multiple of the pitch) and the distance scrolled past its top.
    public void UpdateFirstIndex(Vector4 clip)
    {
        m_PreviousFirstIndex = m_FirstIndex;
        float s = ScrolledDistance(clip);
        int count = GetCellCount();
        m_FirstIndex = Mathf.CeilToInt(s / cellHeight) - 1;
        if (m_FirstIndex < 0)
            m_FirstIndex = 0;
        if (m_FirstIndex > count - 1)
            m_FirstIndex = count - 1;
        // Measured from the row actually chosen, so that a fresh layout puts
        // every row at its own place: at a whole multiple the row above the
        // edge is hidden a full pitch, not placed a pitch too low, and past
        // the end the last row keeps its place.
        m_FirstOffset = (float)(s - (double)m_FirstIndex * cellHeight);
    }

    // Every visible cell back on the stack (the first one on top, so it is
    // the first handed out again) and the rows for the position laid anew.
    public void LayoutVisibleCells(Vector4 clip)
    {
        for (int i = m_Visible.Count - 1; i >= 0; i--)
        {
            RecycleCell(m_Visible[i]);
            m_Visible.RemoveAt(i);
        }
        int count = GetCellCount();
        if (count == 0 || !HasUsablePitch())
        {
            HideRecycledCells();
            return;
        }
        float height = clip.w;
        int rows = 0;
        float covered = 0f;
        while (rows < count - m_FirstIndex && covered - m_FirstOffset < height)
        {
            covered += GetCellHeight(m_FirstIndex + rows);
            rows++;
        }
        for (int i = 0; i < rows; i++)
        {
            if (!AppendCell(clip, m_FirstIndex + i))
                break;
        }
        HideRecycledCells();
    }

    // The content moved by the delta: the rows that crossed an edge change.
    public void OnScrolled(Vector4 clip, Vector3 delta)
    {
        if (!HasUsablePitch())
            return;
        UpdateFirstIndex(clip);
        if (delta.y > 0f)
            FillForward(clip);
        else if (delta.y < 0f)
            FillBackward(clip);
    }

    // Content moved up: rows leave at the top and come in at the bottom.
    public void FillForward(Vector4 clip)
    {
        GetCellCount();
        float top = clip.y + clip.w * 0.5f;
        float bottom = clip.y - clip.w * 0.5f;
        if (AllCellsFit(clip))
            return;
        while (m_Visible.Count > 1)
        {
            IListItem first = m_Visible[0];
            if (top >= first.LocalPosition.y - GetCellHeight(first.Index))
                break;
            RecycleCell(first);
            m_Visible.RemoveAt(0);
        }
        if (!HasCells())
            return;
        // A move longer than the visible area leaves a cell that is not the
        // new first row: rows appended below it would be numbered from the
        // new first row in the old places, so the rows are laid anew.
        if (m_Visible.Count > 0 && m_Visible[0].Index != m_FirstIndex)
        {
            LayoutVisibleCells(clip);
            return;
        }
        AppendRows(clip, bottom);
        HideRecycledCells();
    }

    // Content moved down: rows leave at the bottom and come in at the top.
    public void FillBackward(Vector4 clip)
    {
        GetCellCount();
        float bottom = clip.y - clip.w * 0.5f;
        if (AllCellsFit(clip))
            return;
        while (m_Visible.Count > 1)
        {
            IListItem last = m_Visible[m_Visible.Count - 1];
            if (last.LocalPosition.y >= bottom)
                break;
            RecycleCell(last);
            m_Visible.RemoveAt(m_Visible.Count - 1);
        }
        if (m_Visible.Count == 0)
        {
            if (m_FirstIndex >= m_Count)
                return;
            AppendRows(clip, bottom);
            HideRecycledCells();
            return;
        }
        // The cells are prepended above the first one as the row before the
        // move: when that is not the cell left, or the cell left is below the
        // visible area (a move longer than it), every row between would be
        // made, so the rows are laid anew.
        IListItem anchor = m_Visible[0];
        if (anchor.Index != m_PreviousFirstIndex || anchor.LocalPosition.y < bottom)
        {
            LayoutVisibleCells(clip);
            return;
        }
        for (int k = 1; m_PreviousFirstIndex - k >= m_FirstIndex; k++)
        {
            int index = m_PreviousFirstIndex - k;
            IListItem cell = Request(index);
            if (cell == null)
                break;
            IListItem above = m_Visible[0];
            Vector3 position = cell.LocalPosition;
            position.x = 0f;
            position.y = above.LocalPosition.y + GetCellHeight(above.Index - 1);
            cell.LocalPosition = position;
            m_Visible.Insert(0, cell);
            if (Attach != null)
                Attach(cell);
        }
        HideRecycledCells();
    }

    // Rows after the last visible one until the bottom edge is covered.
    private void AppendRows(Vector4 clip, float bottom)
    {
        int count = m_Count;
        while (true)
        {
            if (m_Visible.Count > 0)
            {
                IListItem last = m_Visible[m_Visible.Count - 1];
                if (bottom >= last.LocalPosition.y - GetCellHeight(last.Index))
                    break;
            }
            int index = m_FirstIndex + m_Visible.Count;
            if (index > count - 1 || !AppendCell(clip, index))
                break;
        }
    }

    private bool AppendCell(Vector4 clip, int index)
    {
        IListItem cell = Request(index);
        if (cell == null)
            return false;
        Vector3 position = cell.LocalPosition;
        if (m_Visible.Count == 0)
        {
            position.y = m_FirstOffset - ScrolledDistance(clip);
        }
        else
        {
            IListItem last = m_Visible[m_Visible.Count - 1];
            position.y = last.LocalPosition.y - GetCellHeight(last.Index);
        }
        position.x = 0f;
        cell.LocalPosition = position;
        m_Visible.Add(cell);
        if (Attach != null)
            Attach(cell);
        return true;
    }

    // Null (and logged) when the owner made no cell for the row.
    private IListItem Request(int index)
    {
        IListItem cell = RequestCell != null ? RequestCell(index) : null;
        if (cell == null)
        {
            LogUtil.LogError(NoCellText + index.ToString(System.Globalization.CultureInfo.InvariantCulture));
            return null;
        }
        cell.Index = index;
        return cell;
    }
}
