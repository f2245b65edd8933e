using System.Collections.Generic;

// Orders curve entries by where their curves start (sampled just after 0)
// and, for entries that start together, by where they end (just before 1).
public class CurveInfoComparer : IComparer<CurveInfo>
{
    public static float sampleTime = 0.03f;
    public static float sampleDivisor = 5f;

    public static float EarlySample
    {
        get { return sampleTime / sampleDivisor; }
    }

    public int Compare(CurveInfo a, CurveInfo b)
    {
        float early = EarlySample;
        float d = a.curve.Evaluate(early) - b.curve.Evaluate(early);
        if (System.Math.Abs(d) < sampleTime)
            d = b.curve.Evaluate(1f - early) - a.curve.Evaluate(1f - early);
        if (System.Math.Abs(d) < sampleTime || float.IsNaN(d))
            return 0;
        // Saturated: a curve may reach any value.
        double scaled = System.Math.Max(int.MinValue, System.Math.Min(int.MaxValue, (double)d * 1000.0));
        return (int)scaled;
    }
}
