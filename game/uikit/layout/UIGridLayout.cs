using System.Collections.Generic;
using NexilEngine;

// Puts the children of its object on a fixed cell pitch, filling lines of
// perLine cells, each child keeping its local z. It arranges when it starts,
// on the frame after arrangePending is set, and whenever game code calls
// Arrange; a call before the start only sets the request. Afterwards the
// enclosing drag-scroll panel refreshes its scroll bars.
public class UIGridLayout : MonoBehaviour
{
    public UIGridFlow flow = UIGridFlow.Horizontal;
    // 0 or less: one line without end.
    public int perLine;
    public float cellPitchX = 200f;
    public float cellPitchY = 200f;
    // A one-shot request to arrange on the next frame.
    public bool arrangePending;
    public bool sortByName;
    // Children inactive in the hierarchy take no cell.
    public bool skipInactive = true;

    private bool m_Started;
    private readonly List<Transform> m_Sorted = new List<Transform>();

    // The names' order by the current culture's comparison (case-sensitive,
    // not ordinal).
    public static int CompareNames(Transform a, Transform b)
    {
        return string.Compare(a.name, b.name, System.StringComparison.CurrentCulture);
    }

    protected void Start()
    {
        m_Started = true;
        Arrange();
    }

    protected void Update()
    {
        if (!arrangePending)
            return;
        arrangePending = false;
        Arrange();
    }

    public void Arrange()
    {
        if (!m_Started)
        {
            arrangePending = true;
            return;
        }
        Transform t = transform;
        int x = 0;
        int y = 0;
        if (sortByName)
        {
            m_Sorted.Clear();
            for (int i = 0, n = t.childCount; i < n; ++i)
            {
                Transform child = t.GetChild(i);
                if (child != null && Takes(child))
                    m_Sorted.Add(child);
            }
            m_Sorted.Sort(CompareNames);
            for (int i = 0; i < m_Sorted.Count; ++i)
                Place(m_Sorted[i], ref x, ref y);
            m_Sorted.Clear();
        }
        else
        {
            for (int i = 0, n = t.childCount; i < n; ++i)
            {
                Transform child = t.GetChild(i);
                if (Takes(child))
                    Place(child, ref x, ref y);
            }
        }
        UIDragScrollPanel dragPanel = UITools.FindUpward<UIDragScrollPanel>(gameObject);
        if (dragPanel != null)
            dragPanel.RefreshScrollBars(true);
    }

    private bool Takes(Transform child)
    {
        return !skipInactive || UITools.IsActiveInHierarchy(child.gameObject);
    }

    // Cell x of line y; then the next cell.
    private void Place(Transform child, ref int x, ref int y)
    {
        float z = child.localPosition.z;
        child.localPosition = flow == UIGridFlow.Horizontal
                                  ? new Vector3(cellPitchX * x, -cellPitchY * y, z)
                                  : new Vector3(cellPitchX * y, -cellPitchY * x, z);
        if (++x >= perLine && perLine > 0)
        {
            x = 0;
            ++y;
        }
    }
}
