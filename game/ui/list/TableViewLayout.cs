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
    // A cell with the place the layout gave it (x 0), on screen or parked.
    // The cells are kept in these slots rather than in arrays of the cell
    // interface: storing into those checks the element's type every time.
    private struct Slot
    {
        public IListItem cell;
        public float y;
        public float z;
        // The layout gave the cell its place (else it is read when it joins).
        public bool placed;
        // Parked and switched off.
        public bool off;
    }

    public const string NoCellText = "A list view got no cell for row ";
    public const string BadPitchText = "A list view cannot lay out rows of no height: ";

    public Func<int> CountRows;
    public Func<int, IListItem> RequestCell;
    public Action<IListItem> Attach;
    public float cellWidth;
    public float cellHeight;

    // The cells on screen, for the owner; the layout reads m_Shown, which
    // holds the same cells in the same order.
    private readonly List<IListItem> m_Visible = new List<IListItem>();
    private Slot[] m_Shown = new Slot[16];
    private int m_ShownCount;
    // The recycle stack, its top at m_ParkedCount - 1.
    private Slot[] m_Parked = new Slot[16];
    private int m_ParkedCount;
    // While a pass lays the rows anew: the cells that were on screen, which
    // stay in their slots above the stack (the first of them on top) without
    // being copied onto it; m_OldNext is the next one handed out. A slot is
    // rewritten only once its cell was handed out.
    private int m_OldNext;
    private int m_OldCount;
    // The cell TakeRecycledCell handed out last (until a row takes it), with
    // its place when the layout gave it one. Kept field by field: a copy of
    // the whole slot costs a pass more than the rest of a cell's handling.
    private IListItem m_TakenCell;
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
        get { return m_ParkedCount + m_OldCount - m_OldNext; }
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
        if (m_OldNext < m_OldCount)
        {
            // A cell that was on screen: on, and where the layout put it.
            int next = m_OldNext++;
            IListItem shown = m_Shown[next].cell;
            m_TakenCell = shown;
            m_TakenY = m_Shown[next].y;
            m_TakenZ = m_Shown[next].z;
            m_TakenPlaced = m_Shown[next].placed;
            return shown;
        }
        if (m_ParkedCount == 0)
            return null;
        int top = --m_ParkedCount;
        Slot[] parked = m_Parked;
        IListItem cell = parked[top].cell;
        m_TakenCell = cell;
        m_TakenY = parked[top].y;
        m_TakenZ = parked[top].z;
        m_TakenPlaced = parked[top].placed;
        parked[top].cell = null;
        if (parked[top].off)
            cell.SetActive(true);
        return cell;
    }

    // The cell stays on and in place until the pass ends. A cell the layout
    // never placed keeps the place it has.
    public void RecycleCell(IListItem cell)
    {
        ParkOld();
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

    // The shown slots from..end-1 onto the stack with their places, the last
    // first (so the first of them is on top); the slots are left as they are.
    private void ParkShown(int from, int end)
    {
        ReserveParked(end - from);
        Slot[] parked = m_Parked;
        Slot[] shown = m_Shown;
        int top = m_ParkedCount;
        for (int i = end - 1; i >= from; i--)
        {
            parked[top] = shown[i];
            parked[top].off = false;
            top++;
        }
        m_ParkedCount = top;
    }

    private void ParkFirst()
    {
        int rest = m_ShownCount - 1;
        ParkShown(0, 1);
        Slot[] shown = m_Shown;
        // A short list: a loop moves the slots faster than a copy call.
        for (int i = 0; i < rest; i++)
            shown[i] = shown[i + 1];
        shown[rest].cell = null;
        m_ShownCount = rest;
        m_Visible.RemoveAt(0);
    }

    private void ParkLast()
    {
        int last = m_ShownCount - 1;
        ParkShown(last, m_ShownCount);
        m_Shown[last].cell = null;
        m_ShownCount = last;
        m_Visible.RemoveAt(last);
    }

    // The cells that were on screen and were not handed out again onto the
    // stack, in their order (the first of them on top).
    private void ParkOld()
    {
        if (m_OldCount - m_OldNext <= 0)
            return;
        ParkShown(m_OldNext, m_OldCount);
        m_OldNext = m_OldCount;
    }

    // Only at the end of a pass, so that a cell parked and handed out again
    // within the pass never switches off. Cells parked off stay off.
    public void HideRecycledCells()
    {
        ParkOld();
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
    public void LayoutVisibleCells(Vector4 clip)
    {
        GetCellCount();
        LayOut(clip);
    }

    // The cells on screen are rewritten in place: a cell that comes back to
    // its own position is neither moved nor stored again.
    private void LayOut(Vector4 clip)
    {
        int before = m_ShownCount;
        m_OldCount = before;
        m_OldNext = 0;
        m_ShownCount = 0;
        int count = m_Count;
        int placed = 0;
        if (count > 0 && HasUsablePitch())
        {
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
            float y = offset - ScrolledDistance(clip);
            for (; placed < rows; placed++)
            {
                IListItem cell = Request(m_FirstIndex + placed);
                if (cell == null)
                    break;
                if (placed > 0)
                    y -= pitch;
                Place(placed, cell, y, placed < before);
                m_ShownCount = placed + 1;
            }
        }
        ParkOld();
        for (int i = placed; i < before; i++)
            m_Shown[i].cell = null;
        m_OldCount = 0;
        m_OldNext = 0;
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
        while (m_ShownCount > 1)
        {
            if (top >= m_Shown[0].y - GetCellHeight(m_Shown[0].cell.Index))
                break;
            ParkFirst();
        }
        if (!HasCells())
            return;
        // A move longer than the visible area leaves a cell that is not the
        // new first row: rows appended below it would be numbered from the
        // new first row in the old places, so the rows are laid anew.
        if (m_ShownCount > 0 && m_Shown[0].cell.Index != m_FirstIndex)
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
        while (m_ShownCount > 1)
        {
            if (m_Shown[m_ShownCount - 1].y >= bottom)
                break;
            ParkLast();
        }
        if (m_ShownCount == 0)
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
        if (m_Shown[0].cell.Index != m_PreviousFirstIndex || m_Shown[0].y < bottom)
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
            float y = m_Shown[0].y + GetCellHeight(m_Shown[0].cell.Index - 1);
            InsertShown(0);
            Place(0, cell, y, false);
        }
        HideRecycledCells();
    }

    // Rows after the last visible one until the bottom edge is covered.
    private void AppendRows(Vector4 clip, float bottom)
    {
        int count = m_Count;
        while (true)
        {
            int shown = m_ShownCount;
            if (shown > 0 && bottom >= m_Shown[shown - 1].y - GetCellHeight(m_Shown[shown - 1].cell.Index))
                break;
            int index = m_FirstIndex + shown;
            if (index > count - 1)
                break;
            IListItem cell = Request(index);
            if (cell == null)
                break;
            float y = shown == 0
                ? m_FirstOffset - ScrolledDistance(clip)
                : m_Shown[shown - 1].y - GetCellHeight(m_Shown[shown - 1].cell.Index);
            ReserveShown();
            m_ShownCount++;
            Place(shown, cell, y, false);
        }
    }

    private void ReserveShown()
    {
        if (m_ShownCount == m_Shown.Length)
            System.Array.Resize(ref m_Shown, m_Shown.Length * 2);
    }

    // A free slot at the position, the ones after it moved down by one.
    private void InsertShown(int position)
    {
        ReserveShown();
        Slot[] shown = m_Shown;
        for (int i = m_ShownCount; i > position; i--)
            shown[i] = shown[i - 1];
        m_ShownCount++;
    }

    // The requested cell on screen in the slot at the position, x 0 and its
    // own depth; moved only when it is not there already. A cell from the
    // stack keeps the place it was given; any other one is read and
    // adopted. `rewrite`: the owner's list has a cell at the position
    // already (replaced unless it is this one); else the cell is inserted.
    private void Place(int position, IListItem cell, float y, bool rewrite)
    {
        // A slot whose cell was not handed out yet keeps it on the stack.
        if (position >= m_OldNext && position < m_OldCount)
            ParkOld();
        bool known = m_TakenPlaced && ReferenceEquals(cell, m_TakenCell);
        m_TakenPlaced = false;
        float z;
        if (known)
        {
            z = m_TakenZ;
            if (m_TakenY != y)
                cell.LocalPosition = new Vector3(0f, y, z);
        }
        else
        {
            z = cell.LocalPosition.z;
            cell.LocalPosition = new Vector3(0f, y, z);
        }
        if (rewrite)
        {
            // The cell the owner's list holds there: the one on screen there
            // before the pass, still in the slot.
            Slot[] slots = m_Shown;
            if (ReferenceEquals(slots[position].cell, cell))
            {
                // Back in its own slot: only a new place is written.
                if (slots[position].y != y || slots[position].z != z || !slots[position].placed)
                {
                    slots[position].y = y;
                    slots[position].z = z;
                    slots[position].placed = true;
                }
                return;
            }
            m_Visible[position] = cell;
        }
        else if (position < m_Visible.Count)
        {
            m_Visible.Insert(position, cell);
        }
        else
        {
            m_Visible.Add(cell);
        }
        if (position >= m_Shown.Length)
            System.Array.Resize(ref m_Shown, Math.Max(m_Shown.Length * 2, position + 1));
        Slot[] shown = m_Shown;
        shown[position].cell = cell;
        shown[position].y = y;
        shown[position].z = z;
        shown[position].placed = true;
        if (!known && Attach != null)
            Attach(cell);
    }

    // A visible cell moved by its owner: the layout keeps the new place;
    // off the column (x not 0) the cell is read again when it next joins.
    public void MoveVisibleCell(int position, Vector3 place)
    {
        m_Shown[position].y = place.y;
        m_Shown[position].z = place.z;
        m_Shown[position].placed = place.x == 0f;
        m_Shown[position].cell.LocalPosition = place;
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
