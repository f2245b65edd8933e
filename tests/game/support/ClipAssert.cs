using NexilEngine;
using NUnit.Framework;

// Whether what a list places under its clipping panel is seen whole: the
// drawn extent of a part (its enabled widgets, in the panel's own space)
// between the clip rectangle's top and bottom edges. A slot whose frame or
// name sticks out is cut where the panel clips it.
internal static class ClipAssert
{
    private const float Tolerance = 0.01f;

    public static void InsideVertically(UIWidgetPanel panel, Transform part, string what)
    {
        Bounds drawn = UIMathUtil.CalculateRelativeBoundsTo(panel.transform, part);
        Vector4 clip = panel.clipRange;
        float top = clip.y + clip.w * 0.5f;
        float bottom = clip.y - clip.w * 0.5f;
        Assert.LessOrEqual(drawn.max.y, top + Tolerance, what + ": its top is cut by the clip");
        Assert.GreaterOrEqual(drawn.min.y, bottom - Tolerance, what + ": its bottom is cut by the clip");
    }

    public static void InsideHorizontally(UIWidgetPanel panel, Transform part, string what)
    {
        Bounds drawn = UIMathUtil.CalculateRelativeBoundsTo(panel.transform, part);
        Vector4 clip = panel.clipRange;
        Assert.LessOrEqual(drawn.max.x, clip.x + clip.z * 0.5f + Tolerance, what + ": its right is cut by the clip");
        Assert.GreaterOrEqual(drawn.min.x, clip.x - clip.z * 0.5f - Tolerance, what + ": its left is cut by the clip");
    }
}
