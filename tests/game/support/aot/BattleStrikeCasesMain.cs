using System;

// Prints a fixed run of battle strikes (chances, thresholds, outcome, damage
// and the health left) as the bits of their numbers, one line each, and fails
// when the worked hit table is off. The ahead-of-time check runs it under the
// JIT and fully ahead of time and compares the two prints. The rolls come
// from a xorshift of its own, drawn as the engine draws.
internal static class BattleStrikeCasesMain
{
    private static uint s_X = 123456789, s_Y = 362436069, s_Z = 521288629, s_W = 88675123;

    private static uint Next()
    {
        uint t = s_X ^ (s_X << 11);
        s_X = s_Y;
        s_Y = s_Z;
        s_Z = s_W;
        s_W = s_W ^ (s_W >> 19) ^ t ^ (t >> 8);
        return s_W;
    }

    private static int Roll()
    {
        return 1 + (int)(Next() % 99u);
    }

    private static float Range(float min, float max)
    {
        float u = (Next() & 0x7fffff) / (float)0x7fffff;
        return min * u + max * (1f - u);
    }

    private static string Bits(float value)
    {
        return BitConverter.ToInt32(BitConverter.GetBytes(value), 0).ToString("x8");
    }

    private static int Main()
    {
        int failed = 0;
        BattleSettings settings = BattleSettings.Instance;
        int t1, t2, t3;
        BattleHitMath.Thresholds(settings, BattleHitMath.Percent(0.10f, 0.05f), BattleHitMath.Percent(0f),
                                 BattleHitMath.Percent(0f, 0f), out t1, out t2, out t3);
        if (t1 != 6 || t2 != 7 || t3 != 10)
            failed++;
        Console.WriteLine("worked " + t1 + " " + t2 + " " + t3);
        BattleFormula formula = new BattleFormula();
        float[] evasions = { 0.10f, 0.07f, 0.333f, 0.05f };
        float[] accuracies = { 0.05f, 0.029f, 0.1f, 0.011f };
        float health = 1e6f;
        for (int i = 0; i < 400; i++)
        {
            float evasion = evasions[i % 4], accuracy = accuracies[(i / 4) % 4];
            float block = 0.01f * (i % 7), critical = 0.013f * (i % 11), resistance = 0.007f * (i % 5);
            TestUnit attacker = new TestUnit().Set(100012, 90f + i % 13).Set(10004, 10f).Set(10005, 10f)
                                              .Set(100011, 1000f).Set(100031, 0.5f * (i % 3));
            TestUnit target = new TestUnit().Set(100013, 40f + i % 17).Set(10004, 9f).Set(10005, 9f).Set(100011, health)
                                            .Set(100033, 0.01f * (i % 4));
            BattleHitMath.Thresholds(settings, BattleHitMath.Percent(evasion, accuracy), BattleHitMath.Percent(block),
                                     BattleHitMath.Percent(critical, resistance), out t1, out t2, out t3);
            int roll = Roll();
            int outcome = BattleHitMath.Outcome(roll, t1, t2, t3);
            float baseValue = (float)(Range((float)(0.9f * 10.0), (float)(1.3f * 10.0)) * 0.1);
            float damage = BattleHitMath.Apply(settings, formula.CalcDamage(attacker, target, baseValue, i % 2), outcome);
            if (outcome != BattleHitMath.Dodged)
                health = (float)(health - damage);
            Console.WriteLine(i + " " + t1 + " " + t2 + " " + t3 + " " + roll + " " + outcome + " " + Bits(baseValue) +
                              " " + Bits(damage) + " " + Bits(health));
        }
        return failed == 0 ? 0 : 1;
    }
}
