using System;
using System.Collections.Generic;
using NexilEngine;

// The game's numeric helpers and grade colours.
public static partial class GameUtil
{
    private static int s_SerialCounter;
    private static readonly object s_SerialLock = new object();
    // Seeded from the millisecond tick count; main thread only.
    private static readonly System.Random s_SharedRandom = new System.Random(Environment.TickCount);

    // By grade 1 to 6, in 255ths; any other grade is white.
    private static readonly int[,] kGradeColors =
        { { 115, 120, 119 }, { 218, 218, 218 }, { 68, 186, 49 }, { 55, 126, 205 }, { 97, 36, 223 }, { 219, 162, 40 } };

    public static Color GetGradeColor(int grade)
    {
        if (grade < 1 || grade > 6)
            return new Color(1f, 1f, 1f, 1f);
        return new Color(kGradeColors[grade - 1, 0] / 255f, kGradeColors[grade - 1, 1] / 255f,
                         kGradeColors[grade - 1, 2] / 255f, 1f);
    }

    // 0, 1, 2 ... from any thread.
    public static int NextSerial()
    {
        lock (s_SerialLock)
            return s_SerialCounter++;
    }

    public static int RandomInt()
    {
        return s_SharedRandom.Next();
    }

    // Both bounds inclusive; a max of int.MaxValue cannot be reached past.
    public static int RandomRange(int min, int max)
    {
        if (max < min)
            return min;
        return (int)(min + (long)(s_SharedRandom.NextDouble() * ((long)max - min + 1)));
    }

    public static void AddToCount(int key, int amount, Dictionary<int, int> counts)
    {
        int current;
        counts[key] = counts.TryGetValue(key, out current) ? current + amount : amount;
    }

    // The decimal digits under their place values (1, 10, 100 ...) up to the
    // highest non-zero place; none for 0, negative remainders for a negative n.
    public static Dictionary<int, int> GetDigits(int n)
    {
        Dictionary<int, int> digits = new Dictionary<int, int>();
        long place = 1;
        while (n != 0)
        {
            digits[(int)place] = n % 10;
            n /= 10;
            place *= 10;
        }
        return digits;
    }

    public static bool IsOverTenMillion(int value)
    {
        return value > 10000000;
    }

    public static double RadToDeg(float radians)
    {
        return radians * 180.0 / Math.PI;
    }

    public static double DegToRad(float degrees)
    {
        return degrees / 180.0 * Math.PI;
    }

    public static int PassThrough(int value)
    {
        return value;
    }

    // Nothing for a missing or destroyed object.
    public static void SetActive(GameObject target, bool active)
    {
        if (target != null)
            target.SetActive(active);
    }
}
