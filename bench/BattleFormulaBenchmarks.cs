using System.Collections.Generic;

namespace GameBattle.Benchmarks
{
    // A unit as the battle keeps it: attributes by id, each a boxed int or
    // float; an id it does not hold reads as a float 0.
    public class BenchUnit : IAttributeHolder
    {
        private static readonly object s_Zero = 0f;
        private readonly Dictionary<int, object> m_Attributes = new Dictionary<int, object>();

        public BenchUnit(float hitPoints, float attack, float defence, float level)
        {
            m_Attributes[BattleFormula.HitPoints] = hitPoints;
            m_Attributes[BattleFormula.AttackPower] = attack;
            m_Attributes[100013] = defence;
            m_Attributes[10004] = level;
            m_Attributes[100031] = 12f;
            m_Attributes[100039] = 0.05f;
            m_Attributes[100043] = 0.02f;
            m_Attributes[100071] = 0.03f;
            m_Attributes[100047] = 0.1f;
            m_Attributes[100070] = 0.03f;
            m_Attributes[BattleFormula.Invulnerable] = 0;
            m_Attributes[100104] = 1;
            m_Attributes[100075] = 0;
        }

        public object GetAttribute(int id)
        {
            object value;
            return m_Attributes.TryGetValue(id, out value) ? value : s_Zero;
        }
    }

    // The managed halves of the damage benchmark: the formula over two units
    // per hit against the same arithmetic over plain fields, which is what
    // the formula would cost without its attribute reads.
    public static class BattleFormulaBenchmarks
    {
        private static readonly BattleFormula s_Formula = new BattleFormula();
        private static readonly BenchUnit s_Attacker = new BenchUnit(900f, 150f, 60f, 12f);
        private static readonly BenchUnit s_Defender = new BenchUnit(1200f, 90f, 110f, 10f);

        // The ids the formula reads of a unit in a physical hit.
        private static readonly int[] s_ReadIds =
        {
            BattleFormula.HitPoints, BattleFormula.AttackPower, BattleFormula.Invulnerable, 100013, 100015, 100016,
            100031, 100033, 100034, 100039, 100043, 100047, 100048, 100069, 100070, 100071, 100075, 100094, 100095,
            100104, 10004,
        };
        // Made after the ids (fields start in their order).
        private static readonly SpriteBattleData s_BattleAttacker = BattleUnit(s_Attacker);
        private static readonly SpriteBattleData s_BattleDefender = BattleUnit(s_Defender);

        // A computed battle's unit with the bench unit's values: the holder
        // the formula reads in a battle, through its attribute slots.
        private static SpriteBattleData BattleUnit(BenchUnit values)
        {
            SpriteBattleData unit = new SpriteBattleData();
            foreach (int id in s_ReadIds)
                unit.AddProperty(id, values.GetAttribute(id));
            return unit;
        }

        // Per step: one physical hit between two battle units, its rate
        // varying as a skill's does.
        public static float CalcDamageHits(int count)
        {
            float total = 0f;
            for (int i = 0; i < count; i++)
                total += s_Formula.CalcDamage(s_BattleAttacker, s_BattleDefender, 0.9f + (i & 7) * 0.025f, 0);
            return total;
        }

        // Per step: the same hit between two holders that have only the
        // boxed read (the units on the ground, a plain table of attributes).
        public static float CalcDamageBoxedHits(int count)
        {
            float total = 0f;
            for (int i = 0; i < count; i++)
                total += s_Formula.CalcDamage(s_Attacker, s_Defender, 0.9f + (i & 7) * 0.025f, 0);
            return total;
        }

        // Baseline, per step: the same product, in the same order and
        // precision, over values already at hand.
        public static float InlineArithmeticHits(int count)
        {
            float attack = 150f, pen = 12f, def = 110f, b1 = 0.05f, b2 = 0.02f, b3 = 0.03f, h1 = 0.1f, h2 = 0.03f;
            float l1 = 12f, l2 = 10f;
            float total = 0f;
            for (int i = 0; i < count; i++)
            {
                float rate = 0.9f + (i & 7) * 0.025f;
                double atk = (float)(attack + pen);
                double result = atk * atk / (atk + def) * rate * (1 + (double)b1) * (1 - (double)b2) * (1 + 0.0) *
                                (1 - 0.0) * (1 + (double)h1) * (1 - (double)h2) * (1 - 0.0) * ((double)l1 / l2) *
                                (1 + (double)b3) * (1 + 0.0) * (1 - 0.0) + 0.0 - 0.0;
                float rounded = (float)result;
                total += rounded > 0 ? rounded : 1f;
            }
            return total;
        }
    }
}
