using System.Runtime.CompilerServices;
using NexilEngine;

// Widget corners and the bounds of the widgets under an object, in world
// space or in another object's local space. Only enabled widgets count.
public static partial class UIMathUtil
{
    // Top-left, bottom-left, bottom-right, top-right, in world space, with
    // the widget's padding around its rectangle.
    public static Vector3[] WidgetWorldCorners(UIWidget w)
    {
        Vector2 s = w.relativeSize;
        Vector2 o = w.pivotOffset;
        Vector4 p = w.sizePadding;
        float x0 = o.x * s.x - p.x;
        float y0 = o.y * s.y + p.y;
        float x1 = x0 + s.x + p.x + p.z;
        float y1 = y0 - s.y - p.y - p.w;
        Transform t = w.cachedTransform;
        return new Vector3[]
        {
            t.TransformPoint(x0, y0, 0f),
            t.TransformPoint(x0, y1, 0f),
            t.TransformPoint(x1, y1, 0f),
            t.TransformPoint(x1, y0, 0f),
        };
    }

    // Zero-size bounds at t's position when no widget under t is enabled.
    public static Bounds CalculateWorldBounds(Transform t)
    {
        Vector3 min;
        Vector3 max;
        if (!WidgetExtremes(t, false, Matrix4x4.identity, out min, out max))
            return new Bounds(t.position, Vector3.zero);
        return BoundsFromExtremes(min, max);
    }

    // Zero bounds at the origin when no widget under content is enabled.
    public static Bounds CalculateRelativeBoundsTo(Transform relativeTo, Transform content)
    {
        Vector3 min;
        Vector3 max;
        Matrix4x4 worldToLocal = relativeTo.worldToLocalMatrix;
        if (!WidgetExtremes(content, true, worldToLocal, out min, out max))
            return new Bounds(Vector3.zero, Vector3.zero);
        return BoundsFromExtremes(min, max);
    }

    public static Bounds CalculateRelativeBounds(Transform t)
    {
        return CalculateRelativeBoundsTo(t, t);
    }

    // The widgets CalculateRelativeBounds(t) reads, enabled or not, into the
    // buffer (replaced when too short); returns their count.
    internal static int FindWidgets(Transform t, ref UIWidget[] buffer)
    {
        return t.gameObject.GetComponentsInChildrenNonAlloc<UIWidget>(false, ref buffer);
    }

    // The x and y of CalculateRelativeBounds(t), centre and extents, from the
    // same float operations but with no Bounds built, measured over the first
    // count widgets FindWidgets(t) found: layouts measure every cell, the
    // bounds' vector methods are calls, and the matrix property copies the
    // matrix twice on its way.
    internal static void CalculateRelativeBoundsXY(Transform t, UIWidget[] widgets, int count, out float cx,
                                                   out float cy, out float ex, out float ey)
    {
        Vector3 min;
        Vector3 max;
        Matrix4x4 worldToLocal;
        t.INTERNAL_get_worldToLocalMatrix(out worldToLocal);
        if (!WidgetExtremes(widgets, count, true, ref worldToLocal, out min, out max))
        {
            cx = 0f;
            cy = 0f;
            ex = 0f;
            ey = 0f;
            return;
        }
        AxisFromExtremes(min.x, max.x, out cx, out ex);
        AxisFromExtremes(min.y, max.y, out cy, out ey);
    }

    // One axis of BoundsFromExtremes: a box of no size at min (whose min and
    // max are min - 0 and min + 0, which differ for -0) grown to max.
    // Mathf.Min and Mathf.Max as conditional stores, which the runtime's
    // compiler turns into one branch each and no merged temporary.
    private static void AxisFromExtremes(float min, float max, out float center, out float extent)
    {
        float zero = 0f;
        float lo = min - zero;
        float hi = min + zero;
        if (!(lo < max))
            lo = max;
        if (!(hi > max))
            hi = max;
        extent = (hi - lo) * 0.5f;
        center = lo + extent;
    }

    // A sliced sprite's area inside its borders (the border widths are in
    // pixels, so they are divided by the local scale); any other sprite's
    // whole bounds. The sprite's enabled state is not asked.
    public static Bounds CalculateInnerBoundsTo(Transform relativeTo, UISpriteWidget s)
    {
        if (s.kind != UISpriteWidget.UISpriteKind.Sliced)
            return CalculateRelativeBoundsTo(relativeTo, s.cachedTransform);
        Transform t = s.cachedTransform;
        Vector3 scale = t.localScale;
        Vector4 b = s.border;
        if (scale.x != 0f)
        {
            b.x /= scale.x;
            b.z /= scale.x;
        }
        if (scale.y != 0f)
        {
            b.y /= scale.y;
            b.w /= scale.y;
        }
        float cx;
        float cy;
        float hx;
        float hy;
        WidgetBox(s, out cx, out cy, out hx, out hy);
        float x0 = cx - hx + b.x;
        float x1 = cx + hx - b.z;
        float y0 = cy - hy + b.y;
        float y1 = cy + hy - b.w;
        Matrix4x4 worldToLocal = relativeTo.worldToLocalMatrix;
        Bounds bounds = new Bounds(worldToLocal.MultiplyPoint3x4(t.TransformPoint(x0, y0, 0f)), Vector3.zero);
        bounds.Encapsulate(worldToLocal.MultiplyPoint3x4(t.TransformPoint(x0, y1, 0f)));
        bounds.Encapsulate(worldToLocal.MultiplyPoint3x4(t.TransformPoint(x1, y1, 0f)));
        bounds.Encapsulate(worldToLocal.MultiplyPoint3x4(t.TransformPoint(x1, y0, 0f)));
        return bounds;
    }

    // The widget's rectangle in its own space, padding left out: centre and half size.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static void WidgetBox(UIWidget w, out float cx, out float cy, out float hx, out float hy)
    {
        Vector2 s = w.relativeSize;
        Vector2 o = w.pivotOffset;
        cx = (o.x + 0.5f) * s.x;
        cy = (o.y - 0.5f) * s.y;
        hx = s.x * 0.5f;
        hy = s.y * 0.5f;
    }

    // The widgets under the searched object, kept between searches; taken
    // while in use, so a nested search gets its own.
    private static UIWidget[] s_Widgets;

    private static bool WidgetExtremes(Transform content, bool relative, Matrix4x4 worldToLocal, out Vector3 min,
                                       out Vector3 max)
    {
        UIWidget[] widgets = s_Widgets;
        s_Widgets = null;
        int count = content.gameObject.GetComponentsInChildrenNonAlloc<UIWidget>(false, ref widgets);
        bool any = WidgetExtremes(widgets, count, relative, ref worldToLocal, out min, out max);
        for (int i = 0; i < count; ++i)
            widgets[i] = null;
        s_Widgets = widgets;
        return any;
    }

    // The smallest and largest coordinates of the enabled widgets' corners,
    // in world space or, when relative, through worldToLocal; false when none
    // is enabled. Each widget's corners go through its transform and the
    // matrix and into the extremes in one engine call, in the order of the
    // matrix and vector operations it stands for (their results bit for bit):
    // layouts measure every cell this way, and the runtime's compiler calls
    // rather than inlines the small vector methods.
    private static bool WidgetExtremes(UIWidget[] widgets, int count, bool relative, ref Matrix4x4 worldToLocal,
                                       out Vector3 min, out Vector3 max)
    {
        min = new Vector3(float.MaxValue, float.MaxValue, float.MaxValue);
        max = new Vector3(float.MinValue, float.MinValue, float.MinValue);
        bool any = false;
        for (int i = 0; i < count; ++i)
        {
            UIWidget w = widgets[i];
            if (!w.enabled)
                continue;
            any = true;
            float x0;
            float y0;
            float x1;
            float y1;
            WidgetRect(w, out x0, out y0, out x1, out y1);
            w.cachedTransform.INTERNAL_CALL_GrowByRectCorners(x0, y0, x1, y1, relative, ref worldToLocal, ref min,
                                                              ref max);
        }
        return any;
    }

    // The rectangle whose corners measure the widget, from the bottom-left
    // to the top-right.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static void WidgetRect(UIWidget w, out float x0, out float y0, out float x1, out float y1)
    {
        float cx;
        float cy;
        float hx;
        float hy;
        WidgetBox(w, out cx, out cy, out hx, out hy);
        x0 = cx - hx;
        y0 = cy - hy;
        x1 = cx + hx;
        y1 = cy + hy;
    }

    // What WidgetExtremes reads of the first count widgets, in its order and
    // by the same getters, for Transform.INTERNAL_CALL_MeasureCellsAndGrow:
    // each enabled widget's transform and rectangle, stored from index at
    // (the buffers grown when short). Returns how many were stored.
    internal static int AppendWidgetRects(UIWidget[] widgets, int count, ref Transform[] transforms,
                                          ref Vector4[] rects, int at)
    {
        int stored = 0;
        for (int i = 0; i < count; ++i)
        {
            UIWidget w = widgets[i];
            if (!w.enabled)
                continue;
            float x0;
            float y0;
            float x1;
            float y1;
            WidgetRect(w, out x0, out y0, out x1, out y1);
            int slot = at + stored;
            if (slot >= rects.Length)
            {
                System.Array.Resize(ref transforms, 2 * slot + 8);
                System.Array.Resize(ref rects, 2 * slot + 8);
            }
            // The same widgets come again measure after measure: a reference
            // store into an array of transforms checks its type.
            Transform t = w.cachedTransform;
            if (!ReferenceEquals(transforms[slot], t))
                transforms[slot] = t;
            // Stored field by field: the runtime calls rather than inlines
            // the constructor.
            rects[slot].x = x0;
            rects[slot].y = y0;
            rects[slot].z = x1;
            rects[slot].w = y1;
            ++stored;
        }
        return stored;
    }

    private static Bounds BoundsFromExtremes(Vector3 min, Vector3 max)
    {
        Bounds bounds = new Bounds(min, Vector3.zero);
        bounds.Encapsulate(max);
        return bounds;
    }
}
