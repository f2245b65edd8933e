using System;
using System.Runtime.CompilerServices;

// The arithmetic of one strike's outcome. The chances are taken in double
// from the single-precision attributes and rounded to float before rounding
// up, so the JIT and ahead-of-time code agree: evasion 0.10 against accuracy
// 0.05 is a dodge chance of 5, not 6.
public static class BattleHitMath
{
    public const int Dodged = 0;
    public const int Blocked = 1;
    public const int Critical = 2;
    public const int Plain = 3;

    // Inlined, as the other Percent: a strike takes three.
    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public static int Percent(float value, float minus)
    {
        return CeilToInt((float)((double)value * 100.0 - (double)minus * 100.0));
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    public static int Percent(float value)
    {
        return CeilToInt((float)((double)value * 100.0));
    }

    // T1, T2 and T3 of the roll; all 0 while the settings turn the outcomes off.
    public static void Thresholds(BattleSettings settings, int dodge, int block, int critical,
                                  out int t1, out int t2, out int t3)
    {
        t1 = settings.DodgeThreshold(dodge, 0);
        t2 = settings.BlockThreshold(block, t1);
        t3 = settings.CriticalThreshold(critical, t2);
    }

    public static int Outcome(int roll, int t1, int t2, int t3)
    {
        if (roll < t1)
            return Dodged;
        if (roll < t2)
            return Blocked;
        if (roll < t3)
            return Critical;
        return Plain;
    }

    public static float Apply(BattleSettings settings, float damage, int outcome)
    {
        if (outcome == Blocked)
            return (float)((double)damage * (1.0 - settings.BlockDamageReduction / 100.0));
        if (outcome == Critical)
            return (float)((double)damage * (1.0 + settings.CriticalDamageBonus / 100.0));
        return damage;
    }

    [MethodImpl(MethodImplOptions.AggressiveInlining)]
    private static int CeilToInt(float value)
    {
        return (int)Math.Ceiling((double)value);
    }
}
