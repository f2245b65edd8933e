using System;
using NexilEngine;

// A vertical list that keeps only the cells covering its visible area. The
// owning window counts its rows (numberOfCells) and fills the cell of a row
// on demand (cellForIndex: TakeRecycledCell, else CreateCell from its cell
// prefab, then the cell's SetData); after every change of its rows it calls
// Reposition. Cells scrolled out of view park on a recycle stack and come
// back for other rows; the view never destroys one.
//
// Scrolling is the drag panel's: the view finds it (preset, on its own
// object, or made as a child with a 640 x 800 visible area), gives it the
// content's bounds and follows its move event. Main thread only.
public class TableView : UIWidgetPanel
{
    public delegate IListItem CellForIndexHandler(TableView view, int index);

    public delegate int CellCountHandler(TableView view);

    public const string ScrollObjectName = "TableViewScroll";
    public const string RelayObjectName = "TableViewDragRelay";
    public const string NotAMoveText = "A list view's move event carried no move: ";
    public static readonly Vector4 DefaultClipRange = new Vector4(320f, -400f, 640f, 800f);

    public CellForIndexHandler cellForIndex;
    public CellCountHandler numberOfCells;
    // May be preset in the prefab; then its clipping and drag factors stay.
    public UIDragScrollPanel dragPanel;
    public UIDragScrollForwarder dragRelay;
    public float cellWidth;
    public float cellHeight;

    private UIWidgetPanel m_ClipPanel;
    // The drag panel's transform: the content the cells live under.
    private Transform m_Content;
    private readonly TableViewLayout m_Layout = new TableViewLayout();
    private Vector3 m_RelayPosition = Vector3.zero;
    private bool m_SetUp;
    private bool m_Rebuilding;
    // What the content's bounds were last fixed for (its rows, pitch and
    // the visible area), and the visible area the content was last found
    // within: a rebuild that changes none of them leaves the bounds as they
    // are and the content inside, so it need not ask the drag panel again.
    private bool m_Constrained;
    private int m_ConstrainedRows;
    private float m_ConstrainedWidth;
    private float m_ConstrainedHeight;
    private Vector4 m_ConstrainedClip;

    public TableView()
    {
        m_Layout.CountRows = GetCellCount;
        m_Layout.RequestCell = RequestCell;
        m_Layout.Attach = AddVisibleCell;
    }

    public UIWidgetPanel clipPanel
    {
        get { return m_ClipPanel; }
    }

    public TableViewLayout layout
    {
        get { return m_Layout; }
    }

    public int firstIndex
    {
        get { return m_Layout.FirstIndex; }
    }

    // ---- What windows call.

    public void Reposition()
    {
        RebuildContent();
    }

    // A copy of the prefab cell's object under the content; an invalid-cast
    // error when its cell is no list cell (and then nothing is made).
    public IListItem CreateCell(Component prefab)
    {
        if (!(prefab is IListItem))
            throw new InvalidCastException("The list view's cell prefab is no list cell: " + prefab);
        SetUp();
        Component copy = (Component)NexilEngine.Object.Instantiate(prefab);
        IListItem cell = (IListItem)copy;
        AttachCellObject(copy.gameObject);
        return cell;
    }

    public IListItem TakeRecycledCell()
    {
        return m_Layout.TakeRecycledCell();
    }

    // A parked cell, else a new one from the prefab's list cell; null
    // without a prefab that carries one.
    public ListItemBase TakeOrCreateCell(GameObject prefab)
    {
        ListItemBase cell = TakeRecycledCell() as ListItemBase;
        if (cell != null)
            return cell;
        ListItemBase template = prefab != null ? prefab.GetComponent<ListItemBase>() : null;
        return template != null ? CreateCell(template) as ListItemBase : null;
    }

    // Unused by the game's windows: the visible cells stacked from (0, 0)
    // one pitch apart again.
    public void ResetLayout()
    {
        if (dragPanel != null)
            dragPanel.ResetPosition();
        System.Collections.Generic.List<IListItem> cells = m_Layout.VisibleCells;
        if (cells.Count == 0)
            return;
        Vector3 first = cells[0].LocalPosition;
        m_Layout.MoveVisibleCell(0, new Vector3(0f, 0f, first.z));
        for (int i = 1; i < cells.Count; i++)
        {
            Vector3 above = cells[i - 1].LocalPosition;
            Vector3 own = cells[i].LocalPosition;
            m_Layout.MoveVisibleCell(i, above.x != 0f
                ? new Vector3(above.x + cellWidth, above.y, own.z)
                : new Vector3(0f, above.y - GetCellHeight(cells[i - 1].Index), own.z));
        }
    }

    // ---- The engine's messages.

    protected override void Start()
    {
        base.Start();
        SetUp();
    }

    protected override void OnEnable()
    {
        base.OnEnable();
        if (m_SetUp)
            OnReactivated();
    }

    protected virtual void Update()
    {
        if (m_SetUp)
            TrackVisibleArea();
    }

    protected virtual void OnDestroy()
    {
        if (dragPanel != null)
            dragPanel.RemoveMoveListener(OnPanelMoved);
    }

    // Once, before the first use.
    public void SetUp()
    {
        if (m_SetUp)
            return;
        m_SetUp = true;
        if (dragPanel == null)
        {
            dragPanel = GetComponent<UIDragScrollPanel>();
            if (dragPanel == null)
            {
                GameObject scroll = new GameObject(ScrollObjectName);
                scroll.transform.parent = transform;
                scroll.transform.localPosition = Vector3.zero;
                scroll.transform.localScale = Vector3.one;
                scroll.layer = gameObject.layer;
                // The drag panel takes the object's panel when it wakes.
                scroll.AddComponent<UIWidgetPanel>();
                dragPanel = scroll.AddComponent<UIDragScrollPanel>();
                UIWidgetPanel made = scroll.GetComponent<UIWidgetPanel>();
                made.clipMode = UIClipMode.ClipHard;
                made.clipRange = DefaultClipRange;
                dragPanel.axisFactor = new Vector3(0f, 1f, 0f);
            }
        }
        m_ClipPanel = dragPanel.GetComponent<UIWidgetPanel>();
        m_Content = dragPanel.transform;
        Vector4 clip = Clip();
        if (dragRelay == null && m_ClipPanel != null)
        {
            GameObject relay = new GameObject(RelayObjectName);
            dragRelay = relay.AddComponent<UIDragScrollForwarder>();
            dragRelay.scrollPanel = dragPanel;
            BoxCollider box = relay.AddComponent<BoxCollider>();
            relay.transform.parent = m_ClipPanel.transform;
            relay.transform.localPosition = Vector3.zero;
            relay.transform.localScale = Vector3.one;
            relay.layer = m_ClipPanel.gameObject.layer;
            box.center = new Vector3(clip.x, clip.y, 1f);
            box.size = new Vector3(clip.z, clip.w, 1f);
        }
        UIScrollBar bar = dragPanel.verticalBar;
        if (bar != null)
        {
            float thickness = bar.foregroundWidget != null ? bar.foregroundWidget.transform.localScale.x : 0f;
            Vector3 at = bar.transform.localPosition;
            bar.transform.localPosition = new Vector3(clip.z - thickness, 0f, at.z);
            if (bar.backgroundWidget != null)
            {
                Transform back = bar.backgroundWidget.transform;
                Vector3 scale = back.localScale;
                back.localScale = new Vector3(scale.x, clip.w, scale.z);
            }
        }
        // The view alone says how tall the content is.
        dragPanel.FixContentBounds(ContentBounds(0, clip));
        m_Constrained = false;
        dragPanel.AddMoveListener(OnPanelMoved);
    }

    public void OnReactivated()
    {
        if (dragPanel == null || dragPanel.transform.childCount == 0)
            return;
        dragPanel.RefreshScrollBars(true);
        RebuildContent();
        if (dragPanel.verticalBar != null)
            dragPanel.verticalBar.opacity = 0f;
    }

    // The relay's touch box stays over the visible area as the content scrolls.
    public void TrackVisibleArea()
    {
        if (dragPanel == null)
            return;
        Vector3 factor = dragPanel.axisFactor;
        factor.y = 1f;
        dragPanel.axisFactor = factor;
        if (dragRelay == null || m_ClipPanel == null)
            return;
        Vector4 clip = m_ClipPanel.clipRange;
        Transform relay = dragRelay.transform;
        m_RelayPosition.y = clip.y + clip.w * 0.5f;
        m_RelayPosition.z = relay.localPosition.z;
        relay.localPosition = m_RelayPosition;
    }

    // ---- The content and the cells.

    public void RebuildContent()
    {
        SetUp();
        if (dragPanel == null)
            return;
        // The restriction below moves the content and raises a move event
        // of its own: the rows are laid out once, after it.
        int rows = GetCellCount();
        Vector4 clip = Clip();
        if (!m_Constrained || rows != m_ConstrainedRows || cellWidth != m_ConstrainedWidth ||
            cellHeight != m_ConstrainedHeight || !SameArea(clip, m_ConstrainedClip))
        {
            m_Rebuilding = true;
            try
            {
                dragPanel.FixContentBounds(ContentBounds(rows, clip));
                dragPanel.ConstrainToClip(true);
            }
            finally
            {
                m_Rebuilding = false;
            }
            m_Constrained = true;
            m_ConstrainedRows = rows;
            m_ConstrainedWidth = cellWidth;
            m_ConstrainedHeight = cellHeight;
            m_ConstrainedClip = Clip();
        }
        Vector4 now = Clip();
        m_Layout.cellWidth = cellWidth;
        m_Layout.cellHeight = cellHeight;
        m_Layout.Rebuild(now);
    }

    public void OnPanelMoved(object sender, EventArgs args)
    {
        if (m_Rebuilding || GetCellCount() == 0)
            return;
        ValueEventArgs move = args as ValueEventArgs;
        if (move == null || !(move.Value is Vector3))
            throw new InvalidCastException(NotAMoveText + args);
        m_Layout.cellWidth = cellWidth;
        m_Layout.cellHeight = cellHeight;
        m_Layout.OnScrolled(Clip(), (Vector3)move.Value);
    }

    public int GetCellCount()
    {
        return numberOfCells != null ? Math.Max(0, numberOfCells(this)) : 0;
    }

    public float GetCellHeight(int index)
    {
        return index < 0 || index >= GetCellCount() ? 0f : cellHeight;
    }

    private IListItem RequestCell(int index)
    {
        return cellForIndex != null ? cellForIndex(this, index) : null;
    }

    private Bounds ContentBounds(int rows, Vector4 clip)
    {
        float width = Math.Max(cellWidth, clip.z);
        float height = Math.Max(rows * cellHeight, clip.w);
        return new Bounds(new Vector3(0f, -height * 0.5f, 0f), new Vector3(width, height, 0f));
    }

    // Exactly equal: the vector's own == is approximate.
    private static bool SameArea(Vector4 a, Vector4 b)
    {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }

    private Vector4 Clip()
    {
        return m_ClipPanel != null ? m_ClipPanel.clipRange : DefaultClipRange;
    }

    // A visible cell lives under the content, where it keeps its place and scale.
    private void AddVisibleCell(IListItem cell)
    {
        Component component = cell as Component;
        if (component == null || m_Content == null)
            return;
        Transform t = component.transform;
        Transform parent = t.parent;
        if (!ReferenceEquals(parent, m_Content) && parent != m_Content)
            Reparent(t);
    }

    private void AttachCellObject(GameObject cellObject)
    {
        Reparent(cellObject.transform);
        UIButtonTint[] tints = cellObject.GetComponentsInChildren<UIButtonTint>(true);
        for (int i = 0; i < tints.Length; i++)
            tints[i].adaptScale = false;
    }

    private void Reparent(Transform t)
    {
        Vector3 position = t.localPosition;
        Vector3 scale = t.localScale;
        t.parent = m_Content;
        t.localPosition = position;
        t.localScale = scale;
    }
}
