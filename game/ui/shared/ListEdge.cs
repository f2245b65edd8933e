using NexilEngine;

// Where the first row of a list placed by a window goes: the local y at
// which the row's touch box meets the top of the visible area.
public static class ListEdge
{
    // Half the clip height, less the drag panel's own y, less the row's box
    // (half its height and its centre). A row without a box meets the top
    // with its origin; a missing panel counts as an unclipped one.
    public static float GetEdgeOffset(UIWidgetPanel panel, UIDragScrollPanel drag, GameObject row)
    {
        float top = panel != null ? panel.clipRange.w * 0.5f : 0f;
        if (drag != null)
            top -= drag.transform.localPosition.y;
        BoxCollider box = row != null ? row.GetComponent<BoxCollider>() : null;
        if (box != null)
            top -= box.size.y * 0.5f + box.center.y;
        return top;
    }
}
