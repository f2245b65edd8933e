using System;
using System.Collections;
using NexilEngine;

// A window's list of cells placed by the window itself (no table view): the
// cells are copies of one cell prefab under the list's content object, each
// at a fixed start plus a fixed step per entry. Made in the window's build
// step, it keeps the scrolled object's local position and the clipping
// panel's clip range of that moment, and every refill starts from them again,
// wherever the player had scrolled.
public class WindowList
{
    // Where a sliding cell starts, to the right of its place, and its timing.
    public const float SlideOffsetX = 300f;
    public const float SlideFirstDelay = 0.1f;
    public const float SlideDelayStep = 0.1f;
    public const float SlideDuration = 0.5f;

    private readonly GameObject m_Content;
    private readonly UIDragScrollPanel m_Scroll;
    private readonly UIWidgetPanel m_Clip;
    private readonly Transform m_Scrolled;
    private readonly Vector3 m_SavedPosition;
    private readonly Vector4 m_SavedClip;

    // The scrolled object is the drag panel's (or, without one, the clipping
    // panel's, else the content's own).
    public WindowList(GameObject content, UIDragScrollPanel scroll, UIWidgetPanel clip)
    {
        m_Content = content;
        m_Scroll = scroll;
        m_Clip = clip;
        if (scroll != null)
            m_Scrolled = scroll.transform;
        else if (clip != null)
            m_Scrolled = clip.transform;
        else if (content != null)
            m_Scrolled = content.transform;
        if (m_Scrolled != null)
            m_SavedPosition = m_Scrolled.localPosition;
        if (clip != null)
            m_SavedClip = clip.clipRange;
    }

    public GameObject Content
    {
        get { return m_Content; }
    }

    public Vector3 SavedPosition
    {
        get { return m_SavedPosition; }
    }

    public Vector4 SavedClipRange
    {
        get { return m_SavedClip; }
    }

    public int Count
    {
        get { return m_Content != null ? m_Content.transform.childCount : 0; }
    }

    public static Vector3 Place(Vector3 start, Vector3 step, int index)
    {
        return start + step * index;
    }

    // Every cell goes at once, so that a refill in the same frame finds only
    // its own; the scroll and the clip range go back to the saved ones.
    public void Clear()
    {
        if (m_Content != null)
        {
            Transform content = m_Content.transform;
            for (int i = content.childCount - 1; i >= 0; i--)
                DestroyNow(content.GetChild(i).gameObject);
        }
        if (m_Scroll != null)
            m_Scroll.SetDragAmount(0f, 0f, false);
        if (m_Scrolled != null)
            m_Scrolled.localPosition = m_SavedPosition;
        if (m_Clip != null)
            m_Clip.clipRange = m_SavedClip;
    }

    // The copy's cell of class T gets the entry, then the copy its place.
    // Null when the prefab makes nothing; a copy without the cell class is
    // still placed.
    public T Add<T>(GameObject prefab, object entry, Vector3 position) where T : ListItemBase
    {
        if (m_Content == null || prefab == null)
            return null;
        GameObject copy = UITools.AddChild(m_Content, prefab);
        if (copy == null)
            return null;
        T cell = copy.GetComponent<T>();
        if (cell != null)
            cell.SetData(entry);
        copy.transform.localPosition = position;
        return cell;
    }

    // Clear, then one cell per entry in list order.
    public void Fill<T>(GameObject prefab, IList entries, Vector3 start, Vector3 step) where T : ListItemBase
    {
        Clear();
        if (entries == null)
            return;
        for (int i = 0; i < entries.Count; i++)
            Add<T>(prefab, entries[i], Place(start, step, i));
    }

    // The first cell whose record matches gets the new one; no other cell
    // changes. False when no cell matched.
    public bool UpdateInPlace<T>(Predicate<T> matches, object entry) where T : ListItemBase
    {
        if (m_Content == null || matches == null)
            return false;
        Transform content = m_Content.transform;
        for (int i = 0; i < content.childCount; i++)
        {
            T cell = content.GetChild(i).GetComponent<T>();
            if (cell != null && matches(cell))
            {
                cell.SetData(entry);
                return true;
            }
        }
        return false;
    }

    // The cell waits to the right of its place and moves in, the later rows later.
    public static void SlideIn(GameObject cell, int index)
    {
        if (cell == null)
            return;
        Transform moved = cell.transform;
        Vector3 home = moved.localPosition;
        moved.localPosition = new Vector3(home.x + SlideOffsetX, home.y, home.z);
        Tweener.MoveTo(cell, Tweener.MakeArgs(Tweener.Key.Position, home, Tweener.Key.Local, true, Tweener.Key.Delay,
                                              SlideFirstDelay + SlideDelayStep * index, Tweener.Key.Duration,
                                              SlideDuration));
    }

    // Every cell of the kind under the parent goes at once (hidden ones
    // too), so that a list built next in the same frame counts only its own.
    public static void DestroyCells<T>(GameObject parent) where T : Component
    {
        if (parent == null)
            return;
        foreach (T cell in parent.GetComponentsInChildren<T>(true))
            DestroyNow(cell.gameObject);
    }

    private static void DestroyNow(GameObject target)
    {
        NexilEngine.Object.DestroyImmediate(target);
    }
}
