using System.Globalization;
using NexilEngine;

// Texts of the colours and vectors the material, texture and mesh scenarios
// read back, to three decimals.
internal static partial class Probe
{
    public static string Text(Color c)
    {
        return string.Format(CultureInfo.InvariantCulture, "({0:0.###}, {1:0.###}, {2:0.###}, {3:0.###})", c.r, c.g,
                             c.b, c.a);
    }

    public static string Text(Vector4 v)
    {
        return string.Format(CultureInfo.InvariantCulture, "({0:0.###}, {1:0.###}, {2:0.###}, {3:0.###})", v.x, v.y,
                             v.z, v.w);
    }

    public static string Text(Vector3 v)
    {
        return string.Format(CultureInfo.InvariantCulture, "({0:0.###}, {1:0.###}, {2:0.###})", v.x, v.y, v.z);
    }

    public static string Text(Vector2 v)
    {
        return string.Format(CultureInfo.InvariantCulture, "({0:0.###}, {1:0.###})", v.x, v.y);
    }
}
