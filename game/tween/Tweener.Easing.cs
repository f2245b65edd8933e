using NexilEngine;

// The easing curves: each maps a progress t to a value between start and end
// (c = end - start below). Progress is not clamped unless a curve says so.
public partial class Tweener
{
    public enum EaseKind
    {
        QuadraticIn = 0,
        QuadraticOut = 1,
        QuadraticInOut = 2,
        CubicIn = 3,
        CubicOut = 4,
        CubicInOut = 5,
        QuarticIn = 6,
        QuarticOut = 7,
        QuarticInOut = 8,
        QuinticIn = 9,
        QuinticOut = 10,
        QuinticInOut = 11,
        SineIn = 12,
        SineOut = 13,
        SineInOut = 14,
        ExponentialIn = 15,
        ExponentialOut = 16,
        ExponentialInOut = 17,
        CircularIn = 18,
        CircularOut = 19,
        CircularInOut = 20,
        Linear = 21,
        Spring = 22,
        BounceIn = 23,
        BounceOut = 24,
        BounceInOut = 25,
        BackIn = 26,
        BackOut = 27,
        BackInOut = 28,
        ElasticIn = 29,
        ElasticOut = 30,
        ElasticInOut = 31,
        // The punch steps use PunchCurve; no easing function is selected.
        Punch = 32,
    }

    private const float kPi = 3.1415927f;
    private const float kTwoPi = 6.2831855f;
    private const float kHalfPi = 1.5707964f;
    private const float kBounce = 7.5625f;
    private const float kBackOvershoot = 1.70158f;
    private const float kBackInOutOvershoot = kBackOvershoot * 1.525f;
    private const float kElasticPeriod = 0.3f;
    private const float kElasticShift = kElasticPeriod / 4f;

    // Indexed by EaseKind, built from method groups (no reflection, so it holds
    // under full ahead-of-time compilation).
    private static readonly EasingFunction[] s_Easings =
    {
        QuadraticIn, QuadraticOut, QuadraticInOut, CubicIn, CubicOut, CubicInOut, QuarticIn, QuarticOut,
        QuarticInOut, QuinticIn, QuinticOut, QuinticInOut, SineIn, SineOut, SineInOut, ExponentialIn,
        ExponentialOut, ExponentialInOut, CircularIn, CircularOut, CircularInOut, Linear, Spring, BounceIn,
        BounceOut, BounceInOut, BackIn, BackOut, BackInOut, ElasticIn, ElasticOut, ElasticInOut,
    };

    // The function of easeKind, or nothing for Punch and values outside the
    // table (easingFn then keeps what it had).
    public void SelectEasing()
    {
        EasingFunction selected = EasingFor(easeKind);
        if (selected != null)
            easingFn = selected;
    }

    // Null for Punch and values outside the table.
    public static EasingFunction EasingFor(EaseKind kind)
    {
        int index = (int)kind;
        return index >= 0 && index < s_Easings.Length ? s_Easings[index] : null;
    }

    public static float QuadraticIn(float start, float end, float t)
    {
        return (end - start) * t * t + start;
    }

    public static float QuadraticOut(float start, float end, float t)
    {
        return -(end - start) * t * (t - 2f) + start;
    }

    public static float QuadraticInOut(float start, float end, float t)
    {
        float c = end - start;
        float u = t / 0.5f;
        if (u < 1f)
            return c / 2f * u * u + start;
        u -= 1f;
        return -c / 2f * (u * (u - 2f) - 1f) + start;
    }

    public static float CubicIn(float start, float end, float t)
    {
        return (end - start) * t * t * t + start;
    }

    public static float CubicOut(float start, float end, float t)
    {
        float u = t - 1f;
        return (end - start) * (u * u * u + 1f) + start;
    }

    public static float CubicInOut(float start, float end, float t)
    {
        float c = end - start;
        float u = t / 0.5f;
        if (u < 1f)
            return c / 2f * u * u * u + start;
        u -= 2f;
        return c / 2f * (u * u * u + 2f) + start;
    }

    public static float QuarticIn(float start, float end, float t)
    {
        return (end - start) * t * t * t * t + start;
    }

    public static float QuarticOut(float start, float end, float t)
    {
        float u = t - 1f;
        return -(end - start) * (u * u * u * u - 1f) + start;
    }

    public static float QuarticInOut(float start, float end, float t)
    {
        float c = end - start;
        float u = t / 0.5f;
        if (u < 1f)
            return c / 2f * u * u * u * u + start;
        u -= 2f;
        return -c / 2f * (u * u * u * u - 2f) + start;
    }

    public static float QuinticIn(float start, float end, float t)
    {
        return (end - start) * t * t * t * t * t + start;
    }

    public static float QuinticOut(float start, float end, float t)
    {
        float u = t - 1f;
        return (end - start) * (u * u * u * u * u + 1f) + start;
    }

    public static float QuinticInOut(float start, float end, float t)
    {
        float c = end - start;
        float u = t / 0.5f;
        if (u < 1f)
            return c / 2f * u * u * u * u * u + start;
        u -= 2f;
        return c / 2f * (u * u * u * u * u + 2f) + start;
    }

    public static float SineIn(float start, float end, float t)
    {
        float c = end - start;
        return -c * Mathf.Cos(t * kHalfPi) + c + start;
    }

    public static float SineOut(float start, float end, float t)
    {
        return (end - start) * Mathf.Sin(t * kHalfPi) + start;
    }

    public static float SineInOut(float start, float end, float t)
    {
        return -(end - start) / 2f * (Mathf.Cos(kPi * t) - 1f) + start;
    }

    public static float ExponentialIn(float start, float end, float t)
    {
        return (end - start) * Mathf.Pow(2f, 10f * (t - 1f)) + start;
    }

    public static float ExponentialOut(float start, float end, float t)
    {
        return (end - start) * (1f - Mathf.Pow(2f, -10f * t)) + start;
    }

    public static float ExponentialInOut(float start, float end, float t)
    {
        float c = end - start;
        float u = t / 0.5f;
        if (u < 1f)
            return c / 2f * Mathf.Pow(2f, 10f * (u - 1f)) + start;
        u -= 1f;
        return c / 2f * (2f - Mathf.Pow(2f, -10f * u)) + start;
    }

    // Not a number for t above 1 (a negative root).
    public static float CircularIn(float start, float end, float t)
    {
        return -(end - start) * (Mathf.Sqrt(1f - t * t) - 1f) + start;
    }

    public static float CircularOut(float start, float end, float t)
    {
        float u = t - 1f;
        return (end - start) * Mathf.Sqrt(1f - u * u) + start;
    }

    public static float CircularInOut(float start, float end, float t)
    {
        float c = end - start;
        float u = t / 0.5f;
        if (u < 1f)
            return -c / 2f * (Mathf.Sqrt(1f - u * u) - 1f) + start;
        u -= 2f;
        return c / 2f * (Mathf.Sqrt(1f - u * u) + 1f) + start;
    }

    // Clamps t to 0..1.
    public static float Linear(float start, float end, float t)
    {
        return Mathf.Lerp(start, end, t);
    }

    // Clamps t to 0..1; overshoots and settles.
    public static float Spring(float start, float end, float t)
    {
        t = Mathf.Clamp01(t);
        t = (Mathf.Sin(t * kPi * (0.2f + 2.5f * t * t * t)) * Mathf.Pow(1f - t, 2.2f) + t) * (1f + 1.2f * (1f - t));
        return start + (end - start) * t;
    }

    public static float BounceIn(float start, float end, float t)
    {
        float c = end - start;
        return c - BounceOut(0f, c, 1f - t) + start;
    }

    public static float BounceOut(float start, float end, float t)
    {
        float c = end - start;
        if (t < 1f / 2.75f)
            return c * (kBounce * t * t) + start;
        if (t < 2f / 2.75f)
        {
            float u = t - 1.5f / 2.75f;
            return c * (kBounce * u * u + 0.75f) + start;
        }
        if (t < 2.5f / 2.75f)
        {
            float u = t - 2.25f / 2.75f;
            return c * (kBounce * u * u + 0.9375f) + start;
        }
        float w = t - 2.625f / 2.75f;
        return c * (kBounce * w * w + 0.984375f) + start;
    }

    public static float BounceInOut(float start, float end, float t)
    {
        float c = end - start;
        if (t < 0.5f)
            return BounceIn(0f, c, t * 2f) * 0.5f + start;
        return BounceOut(0f, c, t * 2f - 1f) * 0.5f + c * 0.5f + start;
    }

    public static float BackIn(float start, float end, float t)
    {
        const float s = kBackOvershoot;
        return (end - start) * t * t * ((s + 1f) * t - s) + start;
    }

    public static float BackOut(float start, float end, float t)
    {
        const float s = kBackOvershoot;
        float u = t - 1f;
        return (end - start) * (u * u * ((s + 1f) * u + s) + 1f) + start;
    }

    public static float BackInOut(float start, float end, float t)
    {
        const float s = kBackInOutOvershoot;
        float c = end - start;
        float u = t / 0.5f;
        if (u < 1f)
            return c / 2f * (u * u * ((s + 1f) * u - s)) + start;
        u -= 2f;
        return c / 2f * (u * u * ((s + 1f) * u + s) + 2f) + start;
    }

    // Exactly start at 0 and exactly end at 1.
    public static float ElasticIn(float start, float end, float t)
    {
        float c = end - start;
        if (t == 0f)
            return start;
        if (t == 1f)
            return start + c;
        float u = t - 1f;
        return -(c * Mathf.Pow(2f, 10f * u) * Mathf.Sin((u - kElasticShift) * kTwoPi / kElasticPeriod)) + start;
    }

    // Exactly start at 0 and exactly end at 1.
    public static float ElasticOut(float start, float end, float t)
    {
        float c = end - start;
        if (t == 0f)
            return start;
        if (t == 1f)
            return start + c;
        return c * Mathf.Pow(2f, -10f * t) * Mathf.Sin((t - kElasticShift) * kTwoPi / kElasticPeriod) + c + start;
    }

    // Exactly start at 0 and exactly end at 1.
    public static float ElasticInOut(float start, float end, float t)
    {
        float c = end - start;
        if (t == 0f)
            return start;
        float u = t / 0.5f;
        if (u == 2f)
            return start + c;
        float w = u - 1f;
        if (u < 1f)
            return -0.5f * (c * Mathf.Pow(2f, 10f * w) * Mathf.Sin((w - kElasticShift) * kTwoPi / kElasticPeriod)) +
                   start;
        return c * Mathf.Pow(2f, -10f * w) * Mathf.Sin((w - kElasticShift) * kTwoPi / kElasticPeriod) * 0.5f + c +
               start;
    }

    // Angles in degrees, interpolated the shorter way around the circle: 350
    // to 10 moves by 20 degrees, not by 340.
    public static float WrapLerp(float start, float end, float t)
    {
        const float full = 360f;
        const float half = full / 2f;
        float change = end - start;
        if (change < -half)
            return start + (full - start + end) * t;
        if (change > half)
            return start - (full - end + start) * t;
        return start + change * t;
    }

    // A damped oscillation that is 0 at both ends; its first peak, at 0.075,
    // is amplitude × 2^-0.75.
    public static float PunchCurve(float amplitude, float t)
    {
        if (t == 0f || t == 1f)
            return 0f;
        const float period = 0.3f;
        float shift = period / kTwoPi * Mathf.Asin(0f);
        return amplitude * Mathf.Pow(2f, -10f * t) * Mathf.Sin((t - shift) * kTwoPi / period);
    }
}
