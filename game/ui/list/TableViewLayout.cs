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
//
// The layout keeps the place it gave every cell it holds (on screen or
// parked) and whether it switched a parked one off: a pass reads no cell's
// transform, switches on only cells it switched off, and moves only cells
// that are not where their row goes. A cell it did not hand out (a new one)
// is read once when it joins. Cells are placed by the layout alone.
public sealed class TableViewLayout
{
    // A parked cell with the place it had on screen, and whether it is off.
    private struct Parked
    {
        public IListItem cell;
        public float x;
        public float y;
        public float z;
        // The layout gave the cell its place (it was on screen).
        public bool placed;
        public bool off;
    }

    public const string NoCellText = "A list view got no cell for row ";
    public const string BadPitchText = "A list view cannot lay out rows of no height: ";

    public Func<int> CountRows;
    public Func<int, IListItem> RequestCell;
    public Action<IListItem> Attach;
    public float cellWidth;
    public float cellHeight;

    private readonly List<IListItem> m_Visible = new List<IListItem>();
    // The places of the visible cells, in the same order (kept as numbers:
    // vectors handed around cost the pass more than the numbers' use).
    private float[] m_X = new float[16];
    private float[] m_Y = new float[16];
    private float[] m_Z = new float[16];
    // The recycle stack, its top at m_ParkedCount - 1.
    private Parked[] m_Parked = new Parked[16];
    private int m_ParkedCount;
    // The cell TakeRecycledCell handed out last (until a row takes it), with
    // its place when the layout gave it one. Kept field by field: a copy of
    // the whole slot costs a pass more than the rest of a cell's handling.
    private IListItem m_TakenCell;
    private float m_TakenX;
    private float m_TakenY;
    private float m_TakenZ;
    private bool m_TakenPlaced;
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
        get { return m_ParkedCount; }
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
        if (m_ParkedCount == 0)
            return null;
        int top = --m_ParkedCount;
        Parked[] parked = m_Parked;
        // A copy on the stack needs no write barrier; the slot's own cell
        // reference is dropped.
        Parked slot = parked[top];
        parked[top].cell = null;
        IListItem cell = slot.cell;
        m_TakenCell = cell;
        m_TakenX = slot.x;
        m_TakenY = slot.y;
        m_TakenZ = slot.z;
        m_TakenPlaced = slot.placed;
        if (slot.off)
            cell.SetActive(true);
        return cell;
    }

    // The cell stays on and in place until the pass ends. A cell the layout
    // never placed keeps the place it has.
    public void RecycleCell(IListItem cell)
    {
        ReserveParked(1);
        m_Parked[m_ParkedCount].cell = cell;
        m_Parked[m_ParkedCount].placed = false;
        m_Parked[m_ParkedCount].off = false;
        m_ParkedCount++;
    }

    private void ReserveParked(int more)
    {
        int length = m_Parked.Length;
        while (m_ParkedCount + more > length)
            length *= 2;
        if (length != m_Parked.Length)
            System.Array.Resize(ref m_Parked, length);
    }

    // The visible cells from the position on parked (the first of them on
    // top), with their places; the visible list itself is left as it is.
    private void ParkFrom(int position)
    {
        int visible = m_Visible.Count;
        ReserveParked(visible - position);
        Parked[] parked = m_Parked;
        int top = m_ParkedCount;
        for (int i = visible - 1; i >= position; i--)
        {
            ParkAt(parked, top, i);
            top++;
        }
        m_ParkedCount = top;
    }

    private void ParkAt(Parked[] parked, int top, int position)
    {
        parked[top].cell = m_Visible[position];
        parked[top].x = m_X[position];
        parked[top].y = m_Y[position];
        parked[top].z = m_Z[position];
        parked[top].placed = true;
        parked[top].off = false;
    }

    private void ParkFirst()
    {
        ReserveParked(1);
        ParkAt(m_Parked, m_ParkedCount, 0);
        m_ParkedCount++;
        int rest = m_Visible.Count - 1;
        m_Visible.RemoveAt(0);
        // A short list: a loop moves the places faster than a copy call.
        for (int i = 0; i < rest; i++)
        {
            m_X[i] = m_X[i + 1];
            m_Y[i] = m_Y[i + 1];
            m_Z[i] = m_Z[i + 1];
        }
    }

    private void ParkLast()
    {
        ParkFrom(m_Visible.Count - 1);
        m_Visible.RemoveAt(m_Visible.Count - 1);
    }

    // Only at the end of a pass, so that a cell parked and handed out again
    // within the pass never switches off. Cells parked off stay off.
    public void HideRecycledCells()
    {
        for (int i = m_ParkedCount - 1; i >= 0 && !m_Parked[i].off; i--)
        {
            m_Parked[i].cell.SetActive(false);
            m_Parked[i].off = true;
        }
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
        GetCellCount();
        FindFirstIndex(clip);
    }

    // A rebuild at the position: the first row found and the rows laid
    // anew, the count read once.
    public void Rebuild(Vector4 clip)
    {
        GetCellCount();
        if (HasUsablePitch())
            FindFirstIndex(clip);
        LayOut(clip);
    }

    // Of the count read at the start of the pass.
    private void FindFirstIndex(Vector4 clip)
    {
        m_PreviousFirstIndex = m_FirstIndex;
        float s = ScrolledDistance(clip);
        int count = m_Count;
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
    // The visible list is rewritten in place: a cell that comes back to its
    // own position is not stored again.
    public void LayoutVisibleCells(Vector4 clip)
    {
        GetCellCount();
        LayOut(clip);
    }

    private void LayOut(Vector4 clip)
    {
        ParkFrom(0);
        int count = m_Count;
        if (count == 0 || !HasUsablePitch())
        {
            m_Visible.Clear();
            HideRecycledCells();
            return;
        }
        // Every row from the first to the last one has the pitch.
        float height = clip.w;
        float pitch = cellHeight;
        float offset = m_FirstOffset;
        int most = count - m_FirstIndex;
        int rows = 0;
        float covered = 0f;
        while (rows < most && covered - offset < height)
        {
            covered += pitch;
            rows++;
        }
        float y = m_FirstOffset - ScrolledDistance(clip);
        int placed = 0;
        for (; placed < rows; placed++)
        {
            IListItem cell = Request(m_FirstIndex + placed);
            if (cell == null)
                break;
            if (placed > 0)
                y -= pitch;
            Join(placed, cell, y, true);
        }
        if (placed < m_Visible.Count)
            m_Visible.RemoveRange(placed, m_Visible.Count - placed);
        HideRecycledCells();
    }

    // The content moved by the delta: the rows that crossed an edge change.
    public void OnScrolled(Vector4 clip, Vector3 delta)
    {
        if (!HasUsablePitch())
            return;
        GetCellCount();
        FindFirstIndex(clip);
        if (delta.y > 0f)
            Forward(clip);
        else if (delta.y < 0f)
            Backward(clip);
    }

    // Content moved up: rows leave at the top and come in at the bottom.
    public void FillForward(Vector4 clip)
    {
        GetCellCount();
        Forward(clip);
    }

    // Content moved down: rows leave at the bottom and come in at the top.
    public void FillBackward(Vector4 clip)
    {
        GetCellCount();
        Backward(clip);
    }

    private void Forward(Vector4 clip)
    {
        float top = clip.y + clip.w * 0.5f;
        float bottom = clip.y - clip.w * 0.5f;
        if (AllCellsFit(clip))
            return;
        while (m_Visible.Count > 1)
        {
            if (top >= m_Y[0] - GetCellHeight(m_Visible[0].Index))
                break;
            ParkFirst();
        }
        if (!HasCells())
            return;
        // A move longer than the visible area leaves a cell that is not the
        // new first row: rows appended below it would be numbered from the
        // new first row in the old places, so the rows are laid anew.
        if (m_Visible.Count > 0 && m_Visible[0].Index != m_FirstIndex)
        {
            LayOut(clip);
            return;
        }
        AppendRows(clip, bottom);
        HideRecycledCells();
    }

    private void Backward(Vector4 clip)
    {
        float bottom = clip.y - clip.w * 0.5f;
        if (AllCellsFit(clip))
            return;
        while (m_Visible.Count > 1)
        {
            if (m_Y[m_Visible.Count - 1] >= bottom)
                break;
            ParkLast();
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
        if (anchor.Index != m_PreviousFirstIndex || m_Y[0] < bottom)
        {
            LayOut(clip);
            return;
        }
        for (int k = 1; m_PreviousFirstIndex - k >= m_FirstIndex; k++)
        {
            int index = m_PreviousFirstIndex - k;
            IListItem cell = Request(index);
            if (cell == null)
                break;
            float y = m_Y[0] + GetCellHeight(m_Visible[0].Index - 1);
            Join(0, cell, y, false);
        }
        HideRecycledCells();
    }

    // Rows after the last visible one until the bottom edge is covered.
    private void AppendRows(Vector4 clip, float bottom)
    {
        int count = m_Count;
        while (true)
        {
            int visible = m_Visible.Count;
            if (visible > 0 && bottom >= m_Y[visible - 1] - GetCellHeight(m_Visible[visible - 1].Index))
                break;
            int index = m_FirstIndex + visible;
            if (index > count - 1 || !AppendCell(clip, index))
                break;
        }
    }

    private bool AppendCell(Vector4 clip, int index)
    {
        IListItem cell = Request(index);
        if (cell == null)
            return false;
        int visible = m_Visible.Count;
        float y = visible == 0
            ? m_FirstOffset - ScrolledDistance(clip)
            : m_Y[visible - 1] - GetCellHeight(m_Visible[visible - 1].Index);
        Join(visible, cell, y, false);
        return true;
    }

    // The requested cell on screen at the position (inserted there, or in
    // place of the one there when rewriting), x 0 and its own depth; moved
    // only when it is not there already. A cell from the stack keeps the
    // place it was given; any other one is read and adopted.
    private void Join(int position, IListItem cell, float y, bool rewrite)
    {
        bool known = m_TakenPlaced && ReferenceEquals(cell, m_TakenCell);
        float x;
        float z;
        if (known)
        {
            x = m_TakenX;
            z = m_TakenZ;
        }
        else
        {
            Vector3 own = cell.LocalPosition;
            x = own.x;
            z = own.z;
        }
        if (!known || x != 0f || m_TakenY != y)
            cell.LocalPosition = new Vector3(0f, y, z);
        m_TakenCell = null;
        m_TakenPlaced = false;
        int visible = m_Visible.Count;
        if (visible == m_X.Length)
        {
            System.Array.Resize(ref m_X, visible * 2);
            System.Array.Resize(ref m_Y, visible * 2);
            System.Array.Resize(ref m_Z, visible * 2);
        }
        if (rewrite && position < visible)
        {
            if (!ReferenceEquals(m_Visible[position], cell))
                m_Visible[position] = cell;
        }
        else if (position < visible)
        {
            for (int i = visible; i > position; i--)
            {
                m_X[i] = m_X[i - 1];
                m_Y[i] = m_Y[i - 1];
                m_Z[i] = m_Z[i - 1];
            }
            m_Visible.Insert(position, cell);
        }
        else
        {
            m_Visible.Add(cell);
        }
        m_X[position] = 0f;
        m_Y[position] = y;
        m_Z[position] = z;
        if (!known && Attach != null)
            Attach(cell);
    }

    // A visible cell moved by its owner: the layout keeps the new place.
    public void MoveVisibleCell(int position, Vector3 place)
    {
        m_X[position] = place.x;
        m_Y[position] = place.y;
        m_Z[position] = place.z;
        m_Visible[position].LocalPosition = place;
    }

    // Null (and logged) when the owner made no cell for the row.
    private IListItem Request(int index)
    {
        IListItem cell = RequestCell != null ? RequestCell(index) : null;
        if (cell == null)
        {
            m_TakenCell = null;
            m_TakenPlaced = false;
            LogUtil.LogError(NoCellText + index.ToString(System.Globalization.CultureInfo.InvariantCulture));
            return null;
        }
        cell.Index = index;
        return cell;
    }
}
