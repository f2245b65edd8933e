using System.Collections.Generic;
using NexilEngine;

// Easing of numbers and vectors, and point sequences that a caller pulls one
// by one: a frame timer, a counter, an eased move, an eased Bezier curve and a
// Catmull-Rom spline. Each sequence call makes an independent iterator that
// reads its nodes and steps only while it is enumerated.
public static class KxInterpolation
{
    public delegate float EaseFunction(float start, float distance, float elapsed, float duration);
    public delegate Vector3 ToVector3<T>(T node);

    private const float Pi = (float)System.Math.PI;
    private const float HalfPi = Pi * 0.5f;

    private static readonly EaseFunction[] s_Eases =
    {
        Linear, QuadIn, QuadOut, QuadInOut, CubicIn, CubicOut, CubicInOut, QuartIn, QuartOut, QuartInOut, QuintIn,
        QuintOut, QuintInOut, SineIn, SineOut, SineInOut, ExpoIn, ExpoOut, ExpoInOut, CircIn, CircOut, CircInOut,
    };

    public static EaseFunction GetEaseFunction(KxEaseKind kind)
    {
        int index = (int)kind;
        return index >= 0 && index < s_Eases.Length ? s_Eases[index] : null;
    }

    public static Vector3 EaseVector(EaseFunction ease, Vector3 start, Vector3 distance, float elapsed, float duration)
    {
        return new Vector3(ease(start.x, distance.x, elapsed, duration), ease(start.y, distance.y, elapsed, duration),
                           ease(start.z, distance.z, elapsed, duration));
    }

    // ---- the easing functions: elapsed is clamped to the duration ----

    // The normalised time of a one-sided ease, and of an in-out one (0..2).
    private static float Once(float t, float d)
    {
        return t > d ? 1f : t / d;
    }

    private static float Twice(float t, float d)
    {
        return t > d ? 2f : t / (d / 2f);
    }

    public static float Linear(float b, float c, float t, float d)
    {
        return c * Once(t, d) + b;
    }

    public static float QuadIn(float b, float c, float t, float d)
    {
        t = Once(t, d);
        return c * t * t + b;
    }

    public static float QuadOut(float b, float c, float t, float d)
    {
        t = Once(t, d);
        return -c * t * (t - 2f) + b;
    }

    public static float QuadInOut(float b, float c, float t, float d)
    {
        t = Twice(t, d);
        if (t < 1f)
            return c / 2f * t * t + b;
        t -= 1f;
        return -c / 2f * (t * (t - 2f) - 1f) + b;
    }

    public static float CubicIn(float b, float c, float t, float d)
    {
        t = Once(t, d);
        return c * t * t * t + b;
    }

    public static float CubicOut(float b, float c, float t, float d)
    {
        t = Once(t, d) - 1f;
        return c * (t * t * t + 1f) + b;
    }

    public static float CubicInOut(float b, float c, float t, float d)
    {
        t = Twice(t, d);
        if (t < 1f)
            return c / 2f * t * t * t + b;
        t -= 2f;
        return c / 2f * (t * t * t + 2f) + b;
    }

    public static float QuartIn(float b, float c, float t, float d)
    {
        t = Once(t, d);
        return c * t * t * t * t + b;
    }

    public static float QuartOut(float b, float c, float t, float d)
    {
        t = Once(t, d) - 1f;
        return -c * (t * t * t * t - 1f) + b;
    }

    public static float QuartInOut(float b, float c, float t, float d)
    {
        t = Twice(t, d);
        if (t < 1f)
            return c / 2f * t * t * t * t + b;
        t -= 2f;
        return -c / 2f * (t * t * t * t - 2f) + b;
    }

    public static float QuintIn(float b, float c, float t, float d)
    {
        t = Once(t, d);
        return c * t * t * t * t * t + b;
    }

    public static float QuintOut(float b, float c, float t, float d)
    {
        t = Once(t, d) - 1f;
        return c * (t * t * t * t * t + 1f) + b;
    }

    public static float QuintInOut(float b, float c, float t, float d)
    {
        t = Twice(t, d);
        if (t < 1f)
            return c / 2f * t * t * t * t * t + b;
        t -= 2f;
        return c / 2f * (t * t * t * t * t + 2f) + b;
    }

    public static float SineIn(float b, float c, float t, float d)
    {
        if (t > d)
            t = d;
        return -c * Mathf.Cos(t / d * HalfPi) + c + b;
    }

    public static float SineOut(float b, float c, float t, float d)
    {
        if (t > d)
            t = d;
        return c * Mathf.Sin(t / d * HalfPi) + b;
    }

    public static float SineInOut(float b, float c, float t, float d)
    {
        if (t > d)
            t = d;
        return -c / 2f * (Mathf.Cos(Pi * t / d) - 1f) + b;
    }

    public static float ExpoIn(float b, float c, float t, float d)
    {
        return c * Mathf.Pow(2f, 10f * (Once(t, d) - 1f)) + b;
    }

    public static float ExpoOut(float b, float c, float t, float d)
    {
        return c * (-Mathf.Pow(2f, -10f * Once(t, d)) + 1f) + b;
    }

    public static float ExpoInOut(float b, float c, float t, float d)
    {
        t = Twice(t, d);
        if (t < 1f)
            return c / 2f * Mathf.Pow(2f, 10f * (t - 1f)) + b;
        t -= 1f;
        return c / 2f * (-Mathf.Pow(2f, -10f * t) + 2f) + b;
    }

    public static float CircIn(float b, float c, float t, float d)
    {
        t = Once(t, d);
        return -c * (Mathf.Sqrt(1f - t * t) - 1f) + b;
    }

    public static float CircOut(float b, float c, float t, float d)
    {
        t = Once(t, d) - 1f;
        return c * Mathf.Sqrt(1f - t * t) + b;
    }

    public static float CircInOut(float b, float c, float t, float d)
    {
        t = Twice(t, d);
        if (t < 1f)
            return -c / 2f * (Mathf.Sqrt(1f - t * t) - 1f) + b;
        t -= 2f;
        return c / 2f * (Mathf.Sqrt(1f - t * t) + 1f) + b;
    }

    // ---- sequences ----

    // The elapsed time at every frame until the duration, and once more the
    // first elapsed time that reaches it.
    public static IEnumerable<float> NewTimer(float duration)
    {
        float elapsed = 0f;
        while (elapsed < duration)
        {
            yield return elapsed;
            elapsed += Time.deltaTime;
            if (elapsed >= duration)
                yield return elapsed;
        }
    }

    // start, start + step, ... while not above end; a step of 0 or less
    // yields start alone rather than never ending.
    public static IEnumerable<float> NewCounter(int start, int end, int step)
    {
        if (step <= 0)
        {
            if (start <= end)
                yield return start;
            yield break;
        }
        for (long value = start; value <= end; value += step)
            yield return value;
    }

    public static IEnumerable<Vector3> NewEase(EaseFunction ease, Vector3 start, Vector3 end, float total,
                                               IEnumerable<float> steps)
    {
        Vector3 distance = end - start;
        foreach (float s in steps)
            yield return EaseVector(ease, start, distance, s, total);
    }

    public static IEnumerable<Vector3> NewEase(EaseFunction ease, Vector3 start, Vector3 end, float duration)
    {
        return NewEase(ease, start, end, duration, NewTimer(duration));
    }

    public static IEnumerable<Vector3> NewEase(EaseFunction ease, Vector3 start, Vector3 end, int slices)
    {
        int steps = Steps(slices);
        return NewEase(ease, start, end, steps, NewCounter(0, steps, 1));
    }

    public static IEnumerable<Vector3> NewBezier<T>(EaseFunction ease, IList<T> nodes, ToVector3<T> position,
                                                    float maxStep, IEnumerable<float> steps)
    {
        if (nodes.Count < 2)
            yield break;
        Vector3[] work = new Vector3[nodes.Count];
        foreach (float s in steps)
        {
            for (int i = 0; i < work.Length; i++)
                work[i] = position(nodes[i]);
            yield return Bezier(ease, work, s, maxStep);
        }
    }

    public static IEnumerable<Vector3> NewBezier(EaseFunction ease, Transform[] nodes, float duration)
    {
        return NewBezier<Transform>(ease, nodes, TransformPosition, duration, NewTimer(duration));
    }

    public static IEnumerable<Vector3> NewBezier(EaseFunction ease, Transform[] nodes, int slices)
    {
        int steps = Steps(slices);
        return NewBezier<Transform>(ease, nodes, TransformPosition, steps, NewCounter(0, steps, 1));
    }

    public static IEnumerable<Vector3> NewBezier(EaseFunction ease, Vector3[] nodes, float duration)
    {
        return NewBezier<Vector3>(ease, nodes, IdentityPosition, duration, NewTimer(duration));
    }

    public static IEnumerable<Vector3> NewBezier(EaseFunction ease, Vector3[] nodes, int slices)
    {
        int steps = Steps(slices);
        return NewBezier<Vector3>(ease, nodes, IdentityPosition, steps, NewCounter(0, steps, 1));
    }

    // De Casteljau's construction with every blend eased; overwrites points.
    public static Vector3 Bezier(EaseFunction ease, Vector3[] points, float elapsed, float duration)
    {
        for (int j = points.Length - 1; j > 0; j--)
        {
            for (int i = 0; i < j; i++)
            {
                points[i] = EaseVector(ease, points[i], points[i + 1] - points[i], elapsed, duration);
            }
        }
        return points[0];
    }

    // The first node, then slices + 1 points per segment, each segment ending
    // exactly on its end node; at open ends the end node stands in for the
    // missing neighbour. A looping spline never ends. Negative slices count as
    // 0, so a looping spline still yields its nodes.
    public static IEnumerable<Vector3> NewCatmullRom<T>(IList<T> nodes, ToVector3<T> position, int slices, bool loop)
    {
        if (nodes.Count < 2)
            yield break;
        yield return position(nodes[0]);
        int steps = Steps(slices);
        int last = nodes.Count - 1;
        int index = 0;
        while (loop || index < last)
        {
            if (loop && index > last)
                index = 0;
            int previous = index == 0 ? (loop ? last : 0) : index - 1;
            int start = index;
            int end = index == last ? (loop ? 0 : last) : index + 1;
            int next = end == last ? (loop ? 0 : last) : end + 1;
            for (int step = 1; step <= steps; step++)
                yield return CatmullRom(position(nodes[previous]), position(nodes[start]), position(nodes[end]),
                                        position(nodes[next]), step, steps);
            index++;
        }
    }

    public static IEnumerable<Vector3> NewCatmullRom(Transform[] nodes, int slices, bool loop)
    {
        return NewCatmullRom<Transform>(nodes, TransformPosition, slices, loop);
    }

    public static IEnumerable<Vector3> NewCatmullRom(Vector3[] nodes, int slices, bool loop)
    {
        return NewCatmullRom<Vector3>(nodes, IdentityPosition, slices, loop);
    }

    // The uniform Catmull-Rom curve from p1 (elapsed 0) to p2 (the duration).
    public static Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float elapsed, float duration)
    {
        float u = elapsed / duration;
        float u2 = u * u;
        float u3 = u2 * u;
        return p0 * (-0.5f * u3 + u2 - 0.5f * u) + p1 * (1.5f * u3 - 2.5f * u2 + 1f) +
               p2 * (-1.5f * u3 + 2f * u2 + 0.5f * u) + p3 * (0.5f * u3 - 0.5f * u2);
    }

    public static Vector3 IdentityPosition(Vector3 v)
    {
        return v;
    }

    public static Vector3 TransformPosition(Transform t)
    {
        return t.position;
    }

    private static int Steps(int slices)
    {
        return (slices < 0 ? 0 : slices) + 1;
    }
}
