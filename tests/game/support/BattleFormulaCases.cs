using System;
using System.Collections.Generic;

// A unit whose attributes are zero floats unless set; the ints the damage
// formula reads are zero ints. Every read is recorded.
internal class TestUnit : IAttributeHolder
{
    private static readonly int[] kIntAttributes = { 100065, 100075, 100104 };

    public readonly Dictionary<int, object> Values = new Dictionary<int, object>();
    public readonly List<int> Reads = new List<int>();

    public TestUnit Set(int id, object value)
    {
        Values[id] = value;
        return this;
    }

    public object GetAttribute(int id)
    {
        Reads.Add(id);
        return ValueOf(id);
    }

    private object ValueOf(int id)
    {
        object value;
        if (Values.TryGetValue(id, out value))
            return value;
        return Array.IndexOf(kIntAttributes, id) >= 0 ? (object)0 : 0f;
    }

    // The same unit with its set values in attribute slots as well (as a
    // battle unit has them); the others are read through GetAttribute.
    public SlotTestUnit WithSlots()
    {
        SlotTestUnit slotted = new SlotTestUnit();
        foreach (KeyValuePair<int, object> entry in Values)
        {
            slotted.Set(entry.Key, entry.Value);
            slotted.AttributeSlots.Put(new PropertyItem(entry.Key, entry.Value));
        }
        return slotted;
    }

    // The same unit with every id it has been read by in slots, set or not.
    public SlotTestUnit WithEveryReadInSlots()
    {
        SlotTestUnit slotted = new SlotTestUnit();
        foreach (int id in Reads)
        {
            slotted.Set(id, ValueOf(id));
            slotted.AttributeSlots.Put(new PropertyItem(id, ValueOf(id)));
        }
        return slotted;
    }

    // The same as a unit that owns its slots, as the battle's units do: the
    // formula finds these by their class.
    public OwnedSlotTestUnit WithEveryReadInOwnedSlots()
    {
        OwnedSlotTestUnit owned = new OwnedSlotTestUnit();
        foreach (int id in Reads)
            owned.Put(id, ValueOf(id));
        return owned;
    }
}

internal sealed class SlotTestUnit : TestUnit, IAttributeSlotsHolder
{
    private readonly AttributeSlots m_Slots = new AttributeSlots();

    public AttributeSlots AttributeSlots
    {
        get { return m_Slots; }
    }
}

internal sealed class OwnedSlotTestUnit : AttributeSlotsOwner, IAttributeHolder
{
    private readonly TestUnit m_Values = new TestUnit();
    private readonly Dictionary<int, PropertyItem> m_Items = new Dictionary<int, PropertyItem>();

    public object GetAttribute(int id)
    {
        return m_Values.GetAttribute(id);
    }

    public void Put(int id, object value)
    {
        m_Values.Set(id, value);
        m_Items[id] = new PropertyItem(id, value);
        AttributeSlots.Put(m_Items[id]);
    }

    // The item's value stored again as an equal value in a new box, which
    // leaves its number not kept.
    public void WriteAgain(int id)
    {
        object value = m_Items[id].Value;
        m_Items[id].SetValueSilently(value is int ? (object)(int)value : (float)value);
    }
}

// The one table of damage cases that the managed tests check under the JIT
// and that the ahead-of-time check runs both ways, bit for bit. A case whose
// Expected is NaN has fractions no float holds: only the two runs' agreement
// says it is right, the managed tests check its order of rounding.
internal static class BattleFormulaCases
{
    internal class Case
    {
        public string Name;
        public TestUnit Attacker;
        public TestUnit Defender;
        public float Rate;
        public int Type;
        public float Expected;

        public float Run()
        {
            return new BattleFormula().CalcDamage(Attacker, Defender, Rate, Type);
        }

        // The case between the units' copies that have attribute slots.
        public float RunThroughSlots()
        {
            return new BattleFormula().CalcDamage(Attacker.WithSlots(), Defender.WithSlots(), Rate, Type);
        }

        // The case between copies that hold every attribute it reads in
        // slots, the second time: the first keeps every number, so the
        // second reads kept numbers alone.
        public float RunThroughKeptSlots()
        {
            Run();
            SlotTestUnit a = Attacker.WithEveryReadInSlots();
            SlotTestUnit d = Defender.WithEveryReadInSlots();
            BattleFormula formula = new BattleFormula();
            formula.CalcDamage(a, d, Rate, Type);
            return formula.CalcDamage(a, d, Rate, Type);
        }

        // The same between copies that own their slots, as the battle's
        // units do.
        public float RunThroughKeptOwners()
        {
            return RunThroughOwners(false);
        }

        // The same, with the defender's first number read written again
        // between the two hits: the second finds the attack kept and that
        // number not, and goes to the reads.
        public float RunThroughOwnersAfterAWrite()
        {
            return RunThroughOwners(true);
        }

        private float RunThroughOwners(bool writeBetween)
        {
            Run();
            OwnedSlotTestUnit a = Attacker.WithEveryReadInOwnedSlots();
            OwnedSlotTestUnit d = Defender.WithEveryReadInOwnedSlots();
            BattleFormula formula = new BattleFormula();
            formula.CalcDamage(a, d, Rate, Type);
            // A case of no damage kind reads nothing.
            if (writeBetween && Defender.Reads.Count > 0)
                d.WriteAgain(Defender.Reads[0]);
            return formula.CalcDamage(a, d, Rate, Type);
        }
    }

    private static TestUnit Attacker(float attack)
    {
        return new TestUnit().Set(100012, attack).Set(10004, 10f).Set(10005, 10f).Set(100011, 1000f);
    }

    private static TestUnit Defender(float def)
    {
        return new TestUnit().Set(100013, def).Set(100014, def).Set(10004, 10f).Set(10005, 10f).Set(100011, 1000f);
    }

    private static Case Make(string name, TestUnit a, TestUnit d, float rate, int type, float expected)
    {
        return new Case { Name = name, Attacker = a, Defender = d, Rate = rate, Type = type, Expected = expected };
    }

    public static List<Case> All()
    {
        List<Case> cases = new List<Case>();
        cases.Add(Make("worked", Attacker(100f), Defender(100f), 1f, 0, 50f));
        cases.Add(Make("def300", Attacker(100f), Defender(300f), 1f, 0, 25f));
        cases.Add(Make("rate1.5", Attacker(100f), Defender(100f), 1.5f, 0, 75f));
        cases.Add(Make("type1", Attacker(100f), Defender(100f), 1f, 1, 50f));
        cases.Add(Make("additive", Attacker(100f).Set(100024, 20f), Defender(0f).Set(100025, 5f), 2f, 2, 250f));
        cases.Add(Make("type3", Attacker(100f), Defender(100f), 1f, 3, 1f));
        cases.Add(Make("invulnerable", Attacker(100f), Defender(100f).Set(100065, 1), 1f, 0, 1f));
        cases.Add(Make("flatD", Attacker(100f), Defender(100f).Set(100016, 60f), 1f, 0, 1f));
        cases.Add(Make("nan", Attacker(100f).Set(10004, 0f), Defender(100f).Set(10004, 0f), 1f, 0, 1f));
        cases.Add(Make("fractions",
                       Attacker(126.644f).Set(100031, 17.43f).Set(100035, 0.066f).Set(100094, 0.005f).Set(100075, 1),
                       Defender(210.8f).Set(100035, 0.037f).Set(100033, 0.0676f).Set(10004, 5.4f).Set(100075, 1),
                       1.37f, 0, float.NaN));
        cases.Add(Make("everyTerm",
                       Attacker(333.3f).Set(100032, 12.7f).Set(100104, 2).Set(100040, 0.11f).Set(100072, 0.03f)
                           .Set(100075, 2).Set(100036, 0.07f).Set(100069, 0.09f).Set(100094, 0.013f).Set(100015, 3.3f)
                           .Set(10005, 17.9f),
                       Defender(151.9f).Set(100104, 1).Set(100044, 0.021f).Set(100075, 1).Set(100036, 0.017f)
                           .Set(100011, 10f).Set(100048, 0.05f).Set(100095, 0.0077f).Set(100034, 0.0191f)
                           .Set(100016, 1.1f).Set(10005, 13.1f),
                       0.83f, 1, float.NaN));
        // The bonus pair applies only when both units have one.
        cases.Add(Make("oneSidedBonus", Attacker(100f).Set(100104, 2).Set(100040, 0.5f).Set(100072, 0.5f),
                       Defender(100f), 1f, 0, 50f));
        cases.Add(Make("invulnerableTwo", Attacker(100f), Defender(100f).Set(100065, 2), 1f, 0, 50f));
        cases.Add(Make("additiveInvulnerable", Attacker(100f).Set(100024, 20f),
                       Defender(0f).Set(100025, 5f).Set(100065, 1), 2f, 2, 250f));
        cases.Add(Make("negativeAttack", Attacker(-300f), Defender(100f), 1f, 0, 1f));
        cases.Add(Make("negativeTerms", Attacker(100f).Set(100094, -0.5f).Set(100015, -5f),
                       Defender(100f).Set(100095, -1f).Set(100016, -5f), 1f, 0, 50f));
        cases.Add(Make("zeroes", Attacker(0f), Defender(0f), 1f, 0, 1f));
        cases.Add(Make("nanTerm", Attacker(100f), Defender(100f).Set(100070, float.NaN), 1f, 0, 1f));
        cases.Add(Make("additiveNaN", Attacker(100f).Set(100024, float.NaN), Defender(0f), 1f, 2, 1f));
        cases.Add(Make("infiniteAttack", Attacker(float.PositiveInfinity), Defender(100f), 1f, 0, 1f));
        cases.Add(Make("infiniteDefence", Attacker(100f), Defender(float.PositiveInfinity), 1f, 0, 1f));
        // Ids computed from the units' numbers, outside the slots' ranges
        // (read as zero) and in the low range.
        cases.Add(Make("farIds", Attacker(100f).Set(100075, -100000), Defender(100f).Set(100075, 5000), 1f, 0, 50f));
        cases.Add(Make("lowIds", Attacker(100f).Set(10006, 0.25f), Defender(100f).Set(100075, 10006 - 100034), 1f, 0,
                       62.5f));
        return cases;
    }
}
