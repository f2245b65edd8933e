using System.Collections.Generic;
using NexilEngine;

// The finger on a carousel's model: a drag moves the model row with it (or,
// at the last unit, pushes the info panel out or back), the release steps
// the selected index by the directions seen and posts the swipe, and a tap
// right after a drag is only the drag's end. The model items of both
// carousels keep one each.
public class CarouselSwipe
{
    // A movement of a unit or less is no drag.
    public const float DragThreshold = 1f;

    public bool draggedRight;
    public bool draggedLeft;
    public bool dragHappened;

    private readonly CarouselAccess m_State;

    public CarouselSwipe(CarouselAccess state)
    {
        m_State = state;
    }

    public void Drag(Vector2 delta)
    {
        float dx = delta.x * CarouselAccess.DragScale();
        Transform row = m_State.ModelRow != null ? m_State.ModelRow.transform : null;
        Transform panel = m_State.InfoPanel != null ? m_State.InfoPanel.transform : null;
        bool atLast = m_State.SelectedIndex == m_State.Count - 1;
        if (dx > DragThreshold)
        {
            draggedRight = true;
            dragHappened = true;
            if (panel != null && panel.localPosition.x < 0f)
            {
                if (atLast)
                    MoveX(panel, System.Math.Min(panel.localPosition.x + dx, 0f));
            }
            else if (row != null)
            {
                MoveX(row, row.localPosition.x + dx);
            }
        }
        else if (dx < -DragThreshold)
        {
            draggedLeft = true;
            dragHappened = true;
            if (atLast && row != null && row.localPosition.x <= -(m_State.Count - 1) * m_State.Spacing)
            {
                if (panel != null)
                    MoveX(panel, panel.localPosition.x + dx);
            }
            else if (row != null)
            {
                MoveX(row, row.localPosition.x + dx);
            }
        }
    }

    // Left raises the index (up to the last page), right lowers it again: a
    // drag both ways leaves it where it was. The release posts the swipe.
    public void Press(bool pressed, object sender)
    {
        if (m_State.SelectedIndex < m_State.Count && draggedLeft)
            m_State.SelectedIndex++;
        if (m_State.SelectedIndex > 0 && draggedRight)
            m_State.SelectedIndex--;
        if (!pressed)
            NotificationCenter.Instance.PostNotification(CarouselNotices.Swiped, sender, null, false);
        draggedLeft = false;
        draggedRight = false;
    }

    // False (and the flag cleared) for the tap that ends a drag.
    public bool TakeClick()
    {
        if (!dragHappened)
            return true;
        dragHappened = false;
        return false;
    }

    private static void MoveX(Transform moved, float x)
    {
        Vector3 at = moved.localPosition;
        moved.localPosition = new Vector3(x, at.y, at.z);
    }
}

// Keeps the selected tab of a carousel's tab strip in view: a tab near an
// edge of the strip's clip area scrolls the strip so that it is well inside.
public static class CarouselTabScroll
{
    public const float EdgeMargin = 30f;
    public const float FirstShift = 38f;
    public const float LeftShift = 20f;
    public const float RightShift = 55f;
    public const float MoveTime = 0.1f;

    // The strip's scroll panel, the half width of its clip area and the
    // selected tab's local x: where the strip moves to, or false to stay. A
    // tab within the margin of an edge (or past it) moves in until it is the
    // shift inside; the second rule then sees the tab where the first moved
    // it, so a tab far off one edge is not thrown past the other.
    public static bool Target(Vector3 position, float halfWidth, float tabX, out Vector3 target)
    {
        target = position;
        float v = position.x + tabX;
        bool moved = false;
        if (v - EdgeMargin < -halfWidth)
        {
            target.x += -halfWidth - v + FirstShift;
            moved = true;
        }
        else if (v + EdgeMargin > halfWidth)
        {
            target.x -= v - halfWidth + FirstShift;
            moved = true;
        }
        v = target.x + tabX;
        if (v < -halfWidth)
        {
            target.x += -halfWidth - v + LeftShift;
            moved = true;
        }
        else if (v > halfWidth)
        {
            target.x -= v - halfWidth + RightShift;
            moved = true;
        }
        return moved;
    }

    // Nothing for an index past the tabs or a strip without its panels.
    public static void ScrollToSelected(Component tabRow, List<GameObject> tabs, int selected)
    {
        if (tabRow == null || tabs == null || selected < 0 || selected >= tabs.Count || tabs[selected] == null)
            return;
        UIDragScrollPanel scroll = tabRow.GetComponent<UIDragScrollPanel>() ??
                                   UITools.FindUpward<UIDragScrollPanel>(tabRow.gameObject);
        UIWidgetPanel clip = scroll != null ? scroll.GetComponent<UIWidgetPanel>() : null;
        if (scroll == null || clip == null)
            return;
        Vector3 target;
        if (Target(scroll.transform.localPosition, clip.clipRange.z * 0.5f, tabs[selected].transform.localPosition.x,
                   out target))
            scroll.BeginMoveTo(MoveTime, target);
    }
}
