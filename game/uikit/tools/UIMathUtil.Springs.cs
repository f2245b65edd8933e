using NexilEngine;

// The springs and damping that drive scrolling, in whole milliseconds of the
// frame's delta so that they do not depend on the frame rate, and the
// distance tests of pointer input.
public static partial class UIMathUtil
{
    // A delta above this many seconds counts as this many.
    private const float kMaxSpringDelta = 1f;

    // Scales the damped travel to the springs' units.
    private const float kDampedTravelScale = 0.06f;

    // Steps of one millisecond in the delta, at most a second's worth.
    private static int SpringSteps(float delta)
    {
        return Mathf.RoundToInt(Mathf.Min(delta, kMaxSpringDelta) * 1000f);
    }

    // How far a spring of that strength moves towards its target in delta
    // seconds, 0 to 1.
    // The millisecond lerps are written out: as calls they cost most of a
    // spring's frame.
    public static float SpringFactor(float strength, float delta)
    {
        int ms = SpringSteps(delta);
        float step = Mathf.Clamp01(0.001f * strength);
        float v = 0f;
        for (int i = 0; i < ms; ++i)
            v += (1f - v) * step;
        return v;
    }

    public static float SpringStep(float from, float to, float strength, float delta)
    {
        int ms = SpringSteps(delta);
        float step = Mathf.Clamp01(0.001f * strength);
        for (int i = 0; i < ms; ++i)
            from += (to - from) * step;
        return from;
    }

    public static Vector2 SpringStep(Vector2 from, Vector2 to, float strength, float delta)
    {
        return Vector2.Lerp(from, to, SpringFactor(strength, delta));
    }

    public static Vector3 SpringStep(Vector3 from, Vector3 to, float strength, float delta)
    {
        return Vector3.Lerp(from, to, SpringFactor(strength, delta));
    }

    public static Quaternion SpringStep(Quaternion from, Quaternion to, float strength, float delta)
    {
        return Quaternion.Slerp(from, to, SpringFactor(strength, delta));
    }

    // Decays the velocity by (1 - strength / 1000) per millisecond and returns
    // the distance it covers meanwhile.
    public static Vector3 DampVelocity(ref Vector3 velocity, float strength, float delta)
    {
        float k = 1f - strength * 0.001f;
        float total = Mathf.Pow(k, SpringSteps(delta));
        Vector3 offset = velocity * ((total - 1f) / Mathf.Log(k));
        velocity *= total;
        return offset * kDampedTravelScale;
    }

    public static Vector2 DampVelocity(ref Vector2 velocity, float strength, float delta)
    {
        float k = 1f - strength * 0.001f;
        float total = Mathf.Pow(k, SpringSteps(delta));
        Vector2 offset = velocity * ((total - 1f) / Mathf.Log(k));
        velocity *= total;
        return offset * kDampedTravelScale;
    }

    public static float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b)
    {
        Vector2 ab = b - a;
        float l2 = ab.sqrMagnitude;
        if (l2 == 0f)
            return (p - a).magnitude;
        float t = Vector2.Dot(p - a, ab) / l2;
        if (t < 0f)
            return (p - a).magnitude;
        if (t > 1f)
            return (p - b).magnitude;
        return (p - (a + ab * t)).magnitude;
    }

    // 0 inside the quadrilateral (even-odd rule), else the distance to its
    // nearest edge.
    public static float DistanceToQuad(Vector2[] corners, Vector2 p)
    {
        bool inside = false;
        int j = 4;
        for (int i = 0; i < 5; ++i)
        {
            Vector2 v0 = corners[WrapIndex(i, 4)];
            Vector2 v1 = corners[WrapIndex(j, 4)];
            if ((v0.y > p.y) != (v1.y > p.y) && p.x < (v1.x - v0.x) * (p.y - v0.y) / (v1.y - v0.y) + v0.x)
                inside = !inside;
            j = i;
        }
        if (inside)
            return 0f;
        float dist = -1f;
        for (int i = 0; i < 4; ++i)
        {
            float d = DistanceToSegment(p, corners[i], corners[WrapIndex(i + 1, 4)]);
            if (d < dist || dist < 0f)
                dist = d;
        }
        return dist;
    }

    // The screen form on the corners projected by the camera.
    public static float DistanceToQuad(Vector3[] worldCorners, Vector2 p, Camera cam)
    {
        Vector2[] screen = new Vector2[4];
        for (int i = 0; i < 4; ++i)
        {
            Vector3 s = cam.WorldToScreenPoint(worldCorners[i]);
            screen[i] = new Vector2(s.x, s.y);
        }
        return DistanceToQuad(screen, p);
    }
}
