using System.Globalization;
using NexilEngine;

// Descriptions of the rendering scenarios' value types, three decimals at most.
internal static partial class Probe
{
    public static string N(float value)
    {
        return value.ToString("0.###", CultureInfo.InvariantCulture);
    }

    public static string Text(Vector3 v)
    {
        return "(" + N(v.x) + ", " + N(v.y) + ", " + N(v.z) + ")";
    }

    public static string Text(Vector4 v)
    {
        return "(" + N(v.x) + ", " + N(v.y) + ", " + N(v.z) + ", " + N(v.w) + ")";
    }

    public static string Text(Rect r)
    {
        return "(" + N(r.x) + ", " + N(r.y) + ", " + N(r.width) + ", " + N(r.height) + ")";
    }

    public static string Text(Bounds b)
    {
        return Text(b.center) + " " + Text(b.extents);
    }

    public static string Names(Object[] objects)
    {
        if (objects == null)
            return "<null array>";
        string[] names = new string[objects.Length];
        for (int i = 0; i < objects.Length; ++i)
            names[i] = objects[i] == null ? "<null>" : objects[i].name;
        return "[" + string.Join(", ", names) + "]";
    }
}
