using System.Runtime.CompilerServices;
using NexilEngine;

// Paths: a list of world positions that a move-along-path tween, the path
// queries and the path drawing all follow on one uniform Catmull-Rom curve.
// Each pair of neighbouring points is one section, and every section takes an
// equal share of the fraction whatever its length.
public partial class Tweener
{
    // The spline a running move-along-path tween follows. It keeps its own copy
    // of the control points, so the caller's array may change afterwards.
    public class PathSpline
    {
        public Vector3[] points;

        public PathSpline(Vector3[] controlPoints)
        {
            points = new Vector3[controlPoints.Length];
            System.Array.Copy(controlPoints, points, controlPoints.Length);
        }

        [MethodImpl(MethodImplOptions.AggressiveInlining)]
        public Vector3 Interpolate(float t)
        {
            return InterpolatePath(points, t);
        }
    }

    // The path points with one mirrored extra point before the first and after
    // the last. A path that ends where it starts is a loop: the extra points
    // then wrap round, so the curve passes the joint with one tangent.
    public static Vector3[] PathControlPoints(Vector3[] path)
    {
        int n = path.Length;
        Vector3[] c = new Vector3[n + 2];
        System.Array.Copy(path, 0, c, 1, n);
        c[0] = c[1] + (c[1] - c[2]);
        c[n + 1] = c[n] + (c[n] - c[n - 1]);
        if (c[1] == c[n])
        {
            Vector3[] loop = new Vector3[c.Length];
            System.Array.Copy(c, loop, c.Length);
            loop[0] = loop[n - 1];
            loop[n + 1] = loop[2];
            c = new Vector3[loop.Length];
            System.Array.Copy(loop, c, loop.Length);
        }
        return c;
    }

    // The fraction is not clamped: past 1 the last section's cubic carries on.
    // A fraction below 0 or a path of fewer than two points picks a section
    // that does not exist and fails with an out-of-range error.
    public static Vector3 InterpolatePath(Vector3[] c, float t)
    {
        int sections = c.Length - 3;
        int i = System.Math.Min((int)System.Math.Floor(t * (float)sections), sections - 1);
        float u = t * (float)sections - (float)i;
        float uu = u * u;
        float uuu = uu * u;
        // Each point bound once, by reference: an element read is a bounds
        // check, and a copy would be zeroed and filled on the stack first.
        ref Vector3 a = ref c[i];
        ref Vector3 b = ref c[i + 1];
        ref Vector3 p = ref c[i + 2];
        ref Vector3 d = ref c[i + 3];
        // 0.5 ((-a + 3b - 3c + d) u^3 + (2a - 5b + 4c - d) u^2 + (-a + c) u + 2b),
        // component by component in the vector operators' order and rounding:
        // the operators' calls were most of a path tween's frame. The fields
        // are written directly: the runtime calls the constructor out of line.
        Vector3 point;
        Section(out point.x, ref a.x, ref b.x, ref p.x, ref d.x, ref u, ref uu, ref uuu);
        Section(out point.y, ref a.y, ref b.y, ref p.y, ref d.y, ref u, ref uu, ref uuu);
        Section(out point.z, ref a.z, ref b.z, ref p.z, ref d.z, ref u, ref uu, ref uuu);
        return point;
    }

    // Inlined: a call passes its seven floats through the stack. One
    // expression without locals, each term cast where a local stored it (the
    // cubic, square and linear terms, in that order): the runtime zeroes and
    // spills an inlined method's locals on the stack. For the same reason
    // the numbers come by reference and the result goes out through one: the
    // runtime copies an inlined method's value arguments and its return
    // value through the stack, and reads through a reference directly.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static void Section(out float result, ref float a, ref float b, ref float c, ref float d, ref float u,
                                ref float uu, ref float uuu)
    {
        result = (float)((float)((float)(
                   (float)((float)((float)((float)(-a + (float)(b * 3f)) - (float)(c * 3f)) + d) * uuu) +
                   (float)((float)((float)((float)((float)(a * 2f) - (float)(b * 5f)) + (float)(c * 4f)) - d) * uu)) +
                   (float)((float)(-a + c) * u)) +
               (float)(b * 2f)) *
               0.5f;
    }

    // The curve's length as the sum of n x 20 chords for a path of n points.
    public static float MeasurePath(Vector3[] path)
    {
        Vector3[] c = PathControlPoints(path);
        Vector3 previous = InterpolatePath(c, 0f);
        float sum = 0f;
        int k = path.Length * 20;
        for (int j = 1; j <= k; j++)
        {
            Vector3 current = InterpolatePath(c, (float)j / (float)k);
            sum += Vector3.Distance(previous, current);
            previous = current;
        }
        return sum;
    }

    public static float MeasurePath(Transform[] path)
    {
        return MeasurePath(PositionsOf(path));
    }

    public static Vector3 PathPointAt(Vector3[] path, float t)
    {
        return InterpolatePath(PathControlPoints(path), t);
    }

    public static Vector3 PathPointAt(Transform[] path, float t)
    {
        return PathPointAt(PositionsOf(path), t);
    }

    // Always the world position, whatever the tween settings say.
    public static void PlaceOnPath(Transform target, Vector3[] path, float t)
    {
        target.position = PathPointAt(path, t);
    }

    public static void PlaceOnPath(Transform target, Transform[] path, float t)
    {
        target.position = PathPointAt(path, t);
    }

    public static void PlaceOnPath(GameObject target, Vector3[] path, float t)
    {
        PlaceOnPath(target.transform, path, t);
    }

    public static void PlaceOnPath(GameObject target, Transform[] path, float t)
    {
        PlaceOnPath(target.transform, path, t);
    }

    // The world positions of the transforms, read once, in order.
    private static Vector3[] PositionsOf(Transform[] path)
    {
        Vector3[] points = new Vector3[path.Length];
        for (int i = 0; i < path.Length; i++)
            points[i] = path[i].position;
        return points;
    }
}
