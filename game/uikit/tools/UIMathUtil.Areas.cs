using NexilEngine;

// The rectangles that anchors and stretching measure, each as its lower-left
// corner and its size: a panel's clip area in panel space, and a widget's
// rectangle in its parent's space.
public static partial class UIMathUtil
{
    // The clip range's centre and size as a rectangle; the caller checks
    // that the panel clips.
    public static Rect ClipArea(UIWidgetPanel panel)
    {
        Vector4 c = panel.clipRange;
        return new Rect(c.x - c.z * 0.5f, c.y - c.w * 0.5f, c.z, c.w);
    }

    public static Rect WidgetArea(UIWidget w)
    {
        Transform t = w.cachedTransform;
        Vector3 s = t.localScale;
        Vector3 p = t.localPosition;
        Vector2 size = w.relativeSize;
        // The pivot offset locates the top-left corner; one size lower is
        // the bottom.
        Vector2 o = w.pivotOffset;
        o.y -= 1f;
        return new Rect(p.x + o.x * size.x * s.x, p.y + o.y * size.y * s.y, size.x * s.x, size.y * s.y);
    }
}
